/*
 * Lets the operator choose between overwriting the current item and saving under a new name, and
 * holds that choice until the caller reads it. SetCurName decides which choice starts checked, the
 * exclusive button group keeps at most one checked, and OK refuses an empty new name before
 * accepting; GetSaveAsName then reports whether the new-name choice was taken.
 */
#include "view_save_dlg.h"

#include "pop_info.h"
#include "ui_view_save_dlg.h"

#include <QButtonGroup>

ViewSaveDlg::ViewSaveDlg(QWidget* parent) : DialogEx(parent), ui(new Ui::ViewSaveDlg), m_pGroup(nullptr)
{
    ui->setupUi(this);
    // The slots are connected by the form's names; the style sheet addresses these.
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));

    // Exclusive, so checking one choice unchecks the other, and the toggled connection below opens
    // or closes the name field to match.
    m_pGroup = new QButtonGroup(this);
    m_pGroup->setExclusive(true);
    m_pGroup->addButton(ui->btnSave);
    m_pGroup->addButton(ui->btnSaveAs);

    ui->oViewName->SetRule(1, kMaxNameLength, 1);
    // The name is asked for only while a new item is chosen.
    connect(ui->btnSaveAs, &QAbstractButton::toggled, ui->oViewName, &QWidget::setEnabled);
}

ViewSaveDlg::~ViewSaveDlg()
{
    delete m_pGroup;
    delete ui;
}

void ViewSaveDlg::SetCurName(COMMON_ID lId, const QString& strName)
{
    // With no current item (an id of 0 or below) overwriting is impossible: the new-name choice is
    // forced and the name field opened, and the Save caption is left as it is.
    if (lId <= 0) {
        ui->btnSave->setEnabled(false);
        ui->btnSaveAs->setChecked(true);
        ui->oViewName->setEnabled(true);
        return;
    }
    ui->btnSave->setText(tr("Save (%1)").arg(strName));
    ui->btnSave->setChecked(true);
    ui->oViewName->setEnabled(false);
}

bool ViewSaveDlg::GetSaveAsName(QString& strName)
{
    if (!ui->btnSaveAs->isChecked())
        return false;
    strName = ui->oViewName->text();
    return true;
}

void ViewSaveDlg::on_btnOK_clicked()
{
    // Only the new-name choice needs a name; overwriting accepts even with the field empty.
    if (ui->btnSaveAs->isChecked() && ui->oViewName->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("The name cannot be empty."), "", -1, ""));
        return;
    }
    accept();
}

void ViewSaveDlg::on_btnCancel_clicked()
{
    reject();
}
