#pragma once
// "Video Settings": brightness, contrast, saturation and sharpness of the channel a video window
// shows. Every change is sent at once from the global thread pool (no OK step); sends reach the
// library in the order they were made, so the latest value is the one that stays.

#include "DeviceBeans.h"
#include "dialogex.h"

class QLineEdit;
class ImageSlider;

namespace Ui {
class ImageEnhance;
}

class ImageEnhance : public DialogEx
{
    Q_OBJECT

public:
    // lId: the channel whose picture is adjusted (a device id names the device's first channel).
    ImageEnhance(long long lId, QWidget* parent = nullptr);
    ~ImageEnhance() override;

public slots:
    // Takes the record from the sliders, shows it and sends it.
    void SetImageEnhanceInfo();
    // Takes the four typed values into the sliders and sends.
    void SetImageValue();
    void SetToolTip();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_btndefaultvalue_clicked();
    void on_btnClose_clicked();

private:
    void ConnectValueSignals();
    void DisconnectValueSignals();
    // Sends a copy of the id and the record from the global thread pool; nothing comes back.
    void StartSend();
    void WriteValueFields();

    // the form
    Ui::ImageEnhance* ui;
    // the channel, and the record shown and sent
    long long m_lId;
    CImageEnhanceInfo m_info;
    // sliders and value fields in record order: brightness, contrast, saturation, sharpness
    ImageSlider* m_pSliders[4];
    QLineEdit* m_pFields[4];
};
