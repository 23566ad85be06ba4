#pragma once
// Edits one member of a face library beside its photo: personal data, the identity document
// and the values of the enabled custom attributes. The photo is shown, never sent. The dialog
// saves itself and closes only when the service library accepts.

#include "RecognitionBeans.h"
#include "dialogex.h"

namespace Ui {
class FaceLibMemberDlg;
}

class QLabel;
class QLineEdit;

class FaceLibMemberDlg : public DialogEx
{
    Q_OBJECT

public:
    // The custom attributes a member may carry: ids 1 to this.
    static const int kPropertyCount = 5;

    FaceLibMemberDlg(int nLibId, const CFaceInfo& member, QWidget* parent = nullptr);
    ~FaceLibMemberDlg() override;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    void InitIdTypeCombo();
    void ShowFaceInfo(const CFaceInfo& member);
    // The row of custom attribute k (1 to kPropertyCount).
    QLabel* PropertyLabel(int k) const;
    QLineEdit* PropertyEdit(int k) const;

    // the form
    Ui::FaceLibMemberDlg* ui;
    // the member's library, and the member as opened
    int m_nLibId;
    CFaceInfo m_member;
    // the stored date of birth was read into the date edit; otherwise the edit shows no date
    // and the stored text goes back unless the operator picks a date
    bool m_bBirthShown;
};
