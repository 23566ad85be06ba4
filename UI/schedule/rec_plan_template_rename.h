#pragma once
// Asks for a new template name; accepting takes whatever the edit holds, an empty name included.

#include "dialogex.h"

namespace Ui {
class RecPlanTemplateRename;
}

class RecPlanTemplateRename : public DialogEx
{
    Q_OBJECT

public:
    explicit RecPlanTemplateRename(QWidget* pParent = nullptr);
    ~RecPlanTemplateRename() override;

    void SetName(const QString& strName);
    QString GetName() const;

private slots:
    void on_oOkBtn_clicked();
    void on_oCancelBtn_clicked();

private:
    // the form
    Ui::RecPlanTemplateRename* ui;
};
