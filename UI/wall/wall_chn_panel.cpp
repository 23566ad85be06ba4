/*
 * Wraps the wall's channel tree in a widget with two play buttons: each button's click is sent on
 * as WallToSel or WallToAll, the tree's favourite requests pass out unchanged, and the widget's
 * hide_chn_col_btn signal reaches the tree's protected OnShowColFlag slot, which the friend
 * declaration in the tree's class permits.
 */
#include "wall_chn_panel.h"
#include "ui_wall_chn_panel.h"

#include "wall_channel_panel.h"

WallChnPanel::WallChnPanel(QWidget* parent) : QWidget(parent), ui(new Ui::WallChnPanel)
{
    ui->setupUi(this);
    // The style sheet knows the tool bar and its buttons by these names.
    ui->frame->setObjectName(QStringLiteral("ScenePanelFrame"));
    ui->btnToSel->setObjectName(QStringLiteral("btnPlayToScreen"));
    ui->btnToAll->setObjectName(QStringLiteral("btnPlayToWall"));
    ui->btnToSel->setToolTip(tr("Play on Screen"));
    ui->btnToAll->setToolTip(tr("Play on Wall"));

    connect(ui->btnToSel, &QPushButton::clicked, this, &WallChnPanel::WallToSel);
    connect(ui->btnToAll, &QPushButton::clicked, this, &WallChnPanel::WallToAll);
    connect(ui->oGroup, &DevicePanel::open_collect_dialog, this, &WallChnPanel::open_collect_dialog);
    connect(ui->oGroup, &DevicePanel::del_collect_chn, this, &WallChnPanel::del_collect_chn);
    connect(this, &WallChnPanel::hide_chn_col_btn, ui->oGroup, &WallChannelPanel::OnShowColFlag);
}

WallChnPanel::~WallChnPanel()
{
    delete ui;
}

WallChannelPanel* WallChnPanel::GetChannelPanel() const
{
    // The tree is owned by the form and lives as long as this widget.
    return ui->oGroup;
}
