#pragma once
// Renames one custom attribute of library members. The enabled flag goes back as it came; the
// panel learns of the change from the library's attribute event.

#include "RecognitionBeans.h"
#include "dialogex.h"

namespace Ui {
class FaceCustomPropertyDlg;
}

class FaceCustomPropertyDlg : public DialogEx
{
    Q_OBJECT

public:
    FaceCustomPropertyDlg(CCustomProperty& property, QWidget* parent = nullptr);
    ~FaceCustomPropertyDlg() override;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    // the form and the dialog's own copy of the attribute
    Ui::FaceCustomPropertyDlg* ui;
    CCustomProperty m_property;
};
