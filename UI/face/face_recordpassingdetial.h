#pragma once
// The details of a pass-through record beside the picture grid: its scene, fetched from the
// library on each fill, 380 pixels wide with the face boxed in red, its source and time, and a
// button that shows the whole scene, boxed too, full screen.

#include <QPixmap>
#include <QWidget>

class CFaceAlarmLogInfo;
class FacePicFullScreen;

namespace Ui {
class FaceRecordPassingDetial;
}

class FaceRecordPassingDetial : public QWidget
{
    Q_OBJECT

public:
    explicit FaceRecordPassingDetial(QWidget* parent = nullptr);
    ~FaceRecordPassingDetial() override;

    // Fetches the scene into the record and replaces everything shown with it.
    void SetAlarmInfo(CFaceAlarmLogInfo& record);

    // The whole scene with its box; null when the last record's scene did not decode.
    const QPixmap& GetOriginalPixmap() const { return m_pixOriginal; }
    FacePicFullScreen* GetFullScreen() const { return m_pFullScreen; }

private slots:
    void on_btnShowOrgPic_clicked();

private:
    // the form
    Ui::FaceRecordPassingDetial* ui;
    // the viewer of the whole scene, made once and reused
    FacePicFullScreen* m_pFullScreen;
    // the whole scene of the record last filled, with the face box drawn on it
    QPixmap m_pixOriginal;
};
