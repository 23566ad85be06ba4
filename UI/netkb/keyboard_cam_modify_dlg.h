#pragma once
// The "Edit Item" dialog of one numbered camera: its keyboard number, tested against the
// numbers of the other entries, and the stream the keyboard brings up, among those the camera's
// device offers. The edited entry goes back through sendCurrentCamInfo just before the dialog
// is accepted; the dialog stores nothing itself.

#include "dialogex.h"

#include "DeviceBeans.h"

#include <QList>

namespace Ui {
class KeyboardCamModifyDlg;
}

class KeyboardCamModifyDlg : public DialogEx
{
    Q_OBJECT

public:
    explicit KeyboardCamModifyDlg(QWidget* parent = nullptr);
    ~KeyboardCamModifyDlg() override;

    // Shows the entry and keeps what OK tests against: the numbers of every entry of the list,
    // the edited one's included.
    void SetCameraInfo(const CNetKBCameraInfo& info, const QList<int>& lstUsed);

signals:
    void sendCurrentCamInfo(CNetKBCameraInfo info);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    // the form
    Ui::KeyboardCamModifyDlg* ui;
    // the edited entry: numbers in use, its camera and the number it came with
    QList<int> m_lstUsed;
    long long m_llCameraId;
    int m_nInitNo;
};
