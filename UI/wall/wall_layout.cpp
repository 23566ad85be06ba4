/*
 * Switches the bar between its two uses, and every call hides the other use's pair: the binding
 * pair for the wall definition, or the splice pair for the splice dialog.
 */
#include "wall_layout.h"
#include "ui_wall_layout.h"

WallLayout::WallLayout(QWidget* parent) : QWidget(parent), ui(new Ui::WallLayout)
{
    ui->setupUi(this);
    // The style sheet selects the frame by this object name.
    ui->frame->setObjectName(QStringLiteral("walllayout_background"));
}

WallLayout::~WallLayout()
{
    delete ui;
}

void WallLayout::ShowBindButtons()
{
    ui->Unbind->show();
    ui->BindAll->show();
    ui->splice->hide();
    ui->unsplice->hide();
}

void WallLayout::SetSpliceButtons(bool bSplice, bool bUnsplice, bool bEnable)
{
    ui->Unbind->hide();
    ui->BindAll->hide();
    ui->splice->setVisible(bSplice && !bUnsplice);
    ui->unsplice->setVisible(bSplice && bUnsplice);
    ui->splice->setEnabled(bEnable);
    ui->unsplice->setEnabled(bEnable);
}
