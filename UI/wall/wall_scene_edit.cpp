/*
 * A name dialog for a scene. The line edit is limited by its SetRule call, OK refuses an empty
 * name with a message and otherwise accepts, and Cancel rejects; callers read GetName after it is
 * accepted.
 */
#include "wall_scene_edit.h"
#include "ui_wall_scene_edit.h"

#include "wall_messages.h"

WallSceneEdit::WallSceneEdit(QWidget* parent) : DialogEx(parent), ui(new Ui::WallSceneEdit)
{
    ui->setupUi(this);
    // The rename comes after setupUi, which has already wired on_btnOK_clicked by the old object
    // name, so the click still reaches it.
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->lineEdit->SetRule(1, 20, 1);
}

WallSceneEdit::~WallSceneEdit()
{
    delete ui;
}

QString WallSceneEdit::GetName() const
{
    return ui->lineEdit->text();
}

void WallSceneEdit::SetName(const QString& strName)
{
    ui->lineEdit->setText(strName);
}

void WallSceneEdit::on_btnOK_clicked()
{
    if (ui->lineEdit->text().isEmpty()) {
        ShowWallInfo(tr("The scene name cannot be empty."));
        return;
    }
    accept();
}

void WallSceneEdit::on_btnCancel_clicked()
{
    reject();
}
