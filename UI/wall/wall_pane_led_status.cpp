#include "wall_pane_led_status.h"
#include "ui_wall_pane_led_status.h"

WallPaneLedStatus::WallPaneLedStatus(QWidget* parent) : QWidget(parent), ui(new Ui::WallPaneLedStatus)
{
    ui->setupUi(this);
    ui->btnDisable->setCheckable(true);
    // the style sheet gives the parts their look by these names
    ui->btnDisable->setObjectName(QStringLiteral("DisableIcon"));
    ui->btnClose->setObjectName(QStringLiteral("CloseBtn3"));
    ui->btnEdit->setObjectName(QStringLiteral("EditIcon"));
    ui->labelArea->setObjectName(QStringLiteral("labelWndNo"));
}

WallPaneLedStatus::~WallPaneLedStatus()
{
    delete ui;
}

QLabel* WallPaneLedStatus::AreaLabel() const
{
    return ui->labelArea;
}

QPushButton* WallPaneLedStatus::DisableButton() const
{
    return ui->btnDisable;
}

QPushButton* WallPaneLedStatus::EditButton() const
{
    return ui->btnEdit;
}

QPushButton* WallPaneLedStatus::CloseButton() const
{
    return ui->btnClose;
}
