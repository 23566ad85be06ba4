#pragma once
// One face snapshot large: the whole scene with the face marked by a red box, the face beside
// it, and the camera and time of the capture. Previous and Next ask the host for the
// neighbouring snapshot, which it shows by filling the dialog again.

#include "dialogex.h"

namespace Ui {
class FaceLiveSnapDetail;
}
class CFaceSnapLogInfo;

class FaceLiveSnapDetail : public DialogEx
{
    Q_OBJECT

public:
    explicit FaceLiveSnapDetail(QWidget* parent = nullptr);
    ~FaceLiveSnapDetail() override;

    // Shows the snapshot in place of whatever was shown; also while the dialog is open.
    void SetSnapInfo(const CFaceSnapLogInfo& info);

signals:
    void show_pre();
    void show_next();

private slots:
    void on_btnCancel_clicked();

private:
    // the form
    Ui::FaceLiveSnapDetail* ui;
};
