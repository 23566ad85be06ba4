#pragma once
// Adds or edits one sequence: its name, interval, enabled flag and remarks, and its channels,
// checked in a tree and copied into an ordered list where each gets a stream and a preset. OK
// stores the whole record with one call; the callers learn of it from the change event.

#include "dialogex.h"

namespace Ui {
class PatrolDlg;
}

class CPatrolBean;

class PatrolDlg : public DialogEx
{
    Q_OBJECT

public:
    // The most entries a sequence holds.
    static const int kMaxChannels = 256;

    // A null record adds a new sequence; otherwise the record is copied and OK modifies it.
    explicit PatrolDlg(CPatrolBean* pBean, QWidget* parent = nullptr);
    ~PatrolDlg() override;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_btnAdd_clicked();
    void SelchlChanged();

private:
    void LoadBean();
    bool CollectBean();
    void ShowMsg(int nKind, const QString& strText);

    // the form
    Ui::PatrolDlg* ui;
    // the record being edited, and whether OK adds it
    CPatrolBean* m_pBean;
    bool m_bAdd;
};
