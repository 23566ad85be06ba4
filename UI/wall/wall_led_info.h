#pragma once
// The "LED Configuration" dialog of one virtual LED: content, font, size, spacing, alignment,
// colours, transparency, moving speed and mode, and its area in wall pixels with a live preview
// on the canvas. It stores the LED through the service itself and closes only when the service
// accepted it.

#include "dialogex.h"

#include "SvcTypes.h"
#include "VideoWallBeans.h"

#include <QColor>
#include <QRect>

namespace Ui {
class WallLedInfo;
}

class WallLedInfo : public DialogEx
{
    Q_OBJECT

public:
    explicit WallLedInfo(QWidget* parent = nullptr);
    ~WallLedInfo() override;

    // Loads the dialog; the caller connects the signals first.
    void SetLedInfo(const COMMON_ID& lWallId, const CVideoWallLEDBean& bean, const CADUCapability& cap,
                    const int& nPixelWidth, const int& nPixelHeight);
    const CVideoWallLEDBean& GetLedInfo() const { return m_oLed; }

    // A colour chosen in a colour dialog; invalid when the operator cancelled.
    static QColor PickColor();

signals:
    void sig_AreaChanged(QRect& oArea);
    void convert_pos_2_pixel(const QRect& oArea, QRect& oPixel);
    void convert_pixel_2_pos(const QRect& oPixel, QRect& oArea);
    void sign_CalcAutoSize(CVideoWallLEDBean& oBean);
    void sign_CheckLedArea(COMMON_ID lLedId, QRect& oArea, bool& bOk);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void setMovingSpeedValue(int nValue);
    void setBackParencyValue(int nValue);
    void on_btnFontColor_clicked();
    void on_btnBackColor_clicked();
    void OnCoordTextChanged();
    void OnStartXEditFinished();
    void OnStartYEditFinished();

private:
    // the form, the LED, its wall, the decoder's capability and the wall's pixel size
    Ui::WallLedInfo* ui;
    CVideoWallLEDBean m_oLed;
    COMMON_ID m_lWallId;
    CADUCapability m_oCapability;
    int m_nPixelWidth;
    int m_nPixelHeight;
};
