/*
 * Builds the bar's form and hands its label and buttons to the owner, which fills them and
 * connects them.
 */
#include "wall_screen_status.h"
#include "ui_wall_screen_status.h"

WallScreenStatus::WallScreenStatus(QWidget* parent) : QWidget(parent), ui(new Ui::WallScreenStatus)
{
    ui->setupUi(this);
    // the style sheet gives the parts their look by these names
    ui->labelArea->setObjectName(QStringLiteral("labelWndNo"));
    ui->btnEdit->setObjectName(QStringLiteral("EditIcon"));
    ui->btnLock->setObjectName(QStringLiteral("LockIcon"));
    ui->btnClose->setObjectName(QStringLiteral("CloseBtn3"));
}

WallScreenStatus::~WallScreenStatus()
{
    delete ui;
}

// These accessors return the form's own widgets. They live as long as the bar does, so callers
// must not delete them.
QLabel* WallScreenStatus::AreaLabel() const
{
    return ui->labelArea;
}

QPushButton* WallScreenStatus::EditButton() const
{
    return ui->btnEdit;
}

QPushButton* WallScreenStatus::LockButton() const
{
    return ui->btnLock;
}

QPushButton* WallScreenStatus::CloseButton() const
{
    return ui->btnClose;
}
