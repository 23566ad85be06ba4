#include "channel_collect_dialog.h"

#include "collect_panel.h"
#include "ui_channel_collect_dialog.h"

ChannelCollectDialog::ChannelCollectDialog(CHN_ID lChnId, int nMode, QWidget* parent)
    : DialogEx(parent), ui(new Ui::ChannelCollectDialog), m_lChnId(lChnId)
{
    ui->setupUi(this);
    setWindowTitle(tr("Select Favorites"));
    ui->oCollect->SetMode(nMode);
    // Renamed for the style sheet.
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->oCollect->HideButtonBar();
    ui->frame->setObjectName(QStringLiteral("PanelBackgroud"));
    connect(ui->btnCancel, &QPushButton::clicked, this, &ChannelCollectDialog::OnCancel);
    connect(ui->btnOK, &QPushButton::clicked, this, &ChannelCollectDialog::OnAddItem);
    connect(this, &ChannelCollectDialog::add_one_chn, ui->oCollect, &CollectPanel::OnAddOneChn);
}

ChannelCollectDialog::~ChannelCollectDialog()
{
    delete ui;
}

void ChannelCollectDialog::OnCancel()
{
    done(0);
}

void ChannelCollectDialog::OnAddItem()
{
    // Adds to the folder current in the tree (or the folder of its current channel); with
    // nothing current nothing is added, and the dialog closes all the same.
    emit add_one_chn(m_lChnId);
    done(1);
}
