#pragma once
// The "Edit Item" dialog of one numbered video wall: its keyboard number, tested against the
// numbers of the other entries. The edited entry goes back through sendCurrentWallInfo just
// before the dialog is accepted; the dialog stores nothing itself.

#include "dialogex.h"

#include "DeviceBeans.h"

#include <QList>

namespace Ui {
class KeyboardXWWallModDlg;
}

class KeyboardXWWallModDlg : public DialogEx
{
    Q_OBJECT

public:
    explicit KeyboardXWWallModDlg(QWidget* parent = nullptr);
    ~KeyboardXWWallModDlg() override;

    // Shows the entry and keeps what OK tests against: the numbers of every entry of the list,
    // the edited one's included.
    void SetWallInfo(const CNetKBXWWallInfo& info, const QList<int>& lstUsed);

signals:
    void sendCurrentWallInfo(CNetKBXWWallInfo& info);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    // the form
    Ui::KeyboardXWWallModDlg* ui;
    // the edited entry: numbers in use, its wall and the number it came with
    QList<int> m_lstUsed;
    long long m_llWallId;
    int m_nInitNo;
};
