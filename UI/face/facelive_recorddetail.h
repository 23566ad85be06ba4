#pragma once
// One blacklist face alarm in full: the face seen beside the library photo it matched with the
// similarity, the camera and time, the member's personal data and custom attributes. The whole
// scene, face marked, opens full screen; Previous and Next ask the host for the neighbouring
// alarm, which it shows by filling the dialog again.

#include "dialogex.h"

#include <QPixmap>

namespace Ui {
class FaceLiveRecordDetail;
}
class CFaceAlarmLogInfo;
class FacePicFullScreen;
class QLabel;

class FaceLiveRecordDetail : public DialogEx
{
    Q_OBJECT

public:
    explicit FaceLiveRecordDetail(QWidget* parent = nullptr);
    ~FaceLiveRecordDetail() override;

    // Shows the alarm in place of whatever was shown; also while the dialog is open.
    void SetAlarmInfo(const CFaceAlarmLogInfo& info);
    // Lays the similarity strip over the bottom of the picture frame, at its size now.
    void PlaceSimilarLabel();

signals:
    void show_pre();
    void show_next();

private slots:
    void on_btnShowOrgPic_clicked();
    void on_btnCancel_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillAttributes(const CFaceAlarmLogInfo& info);

    // the form, the similarity strip over its picture frame, the full-screen viewer
    Ui::FaceLiveRecordDetail* ui;
    QLabel* m_pSimilarLabel;
    FacePicFullScreen* m_pFullScreen;
    // the scene of the alarm shown, face marked; null when it had none that decoded
    QPixmap m_pixScene;
};
