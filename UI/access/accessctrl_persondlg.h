#pragma once
// "Personal Info": adds a new access-control person or changes an existing one, in one service
// call on OK. It hands back no record; its owner reads its list again after acceptance.

#include "AccessBeans.h"
#include "dialogex.h"

class QButtonGroup;

namespace Ui {
class AccessCtrlPersonDlg;
}

class AccessCtrlPersonDlg : public DialogEx
{
    Q_OBJECT

public:
    // -1 adds a new person; any other id reads that person first.
    AccessCtrlPersonDlg(qint64 personId, QWidget* parent = nullptr);
    ~AccessCtrlPersonDlg() override;

    void LoadPerson();
    // False when the person to edit could not be read: the dialog then stores nothing, since
    // its blank fields would overwrite the person.
    bool IsLoaded() const { return m_bLoaded; }

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    // the form and its gender choice
    Ui::AccessCtrlPersonDlg* ui;
    QButtonGroup* m_pGenderGroup;
    // what is edited: a new person, or the one read at construction
    bool m_bAddMode;
    bool m_bLoaded;
    CAcsPerson m_person;
};
