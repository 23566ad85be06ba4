#pragma once
// "Template Info": a schedule editor in its template mode, storing the templates it edits.

#include "dialogex.h"

namespace Ui {
class TemplateDlg;
}

class TemplateDlg : public DialogEx
{
    Q_OBJECT

public:
    explicit TemplateDlg(QWidget* pParent = nullptr);
    ~TemplateDlg() override;

private slots:
    void OnClickOk(bool& bResult);

private:
    // the form, with the hosted editor
    Ui::TemplateDlg* ui;
};
