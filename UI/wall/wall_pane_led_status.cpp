#include "wall_pane_led_status.h"
#include "ui_wall_pane_led_status.h"

#include <QLayout>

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

QSize WallPaneLedStatus::FittedSize()
{
    // The layouts keep the hints of their items until told, and a bar that is hidden is never
    // told: the frame's cached hint would still be that of the parts shown before.
    ui->labelArea->updateGeometry();
    ui->frame->layout()->invalidate();
    ui->frame->updateGeometry();
    layout()->invalidate();
    return sizeHint();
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
