#pragma once
// Names a new face library or renames one. The type is shown, never changed. The dialog saves
// itself and closes only when the service library accepts; the lists learn of the change from
// the library's own event.

#include "RecognitionBeans.h"
#include "dialogex.h"

namespace Ui {
class FaceLibDlg;
}

class FaceLibDlg : public DialogEx
{
    Q_OBJECT

public:
    // A library name holds at most this many characters.
    static const int kMaxNameLength = 20;

    // An id of 0 or less makes a new library of the record's type.
    FaceLibDlg(CFaceLibInfo& info, QWidget* parent = nullptr);
    ~FaceLibDlg() override;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    // the form
    Ui::FaceLibDlg* ui;
    // the dialog's own copy of the record, and whether saving creates it
    CFaceLibInfo m_info;
    bool m_bNew;
};
