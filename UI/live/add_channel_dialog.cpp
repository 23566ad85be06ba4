/*
 * Runs the channel-selection dialog for one folder: the constructor sets up the form and passes
 * the use to the tree, Cancel rejects, and OK checks the ticked channels before emitting them with
 * the folder id and accepting.
 */
#include "add_channel_dialog.h"

#include "coll_chn_panel.h"
#include "pop_info.h"
#include "ui_add_channel_dialog.h"

AddChannelDialog::AddChannelDialog(ORG_ID lOrgId, int nMode, QWidget* parent)
    : DialogEx(parent), ui(new Ui::AddChannelDialog), m_lOrgId(lOrgId)
{
    ui->setupUi(this);
    setWindowTitle(tr("Select Channels"));
    // Renamed for the style sheet.
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->oChannel->SetMode(nMode);
    connect(ui->btnCancel, &QPushButton::clicked, this, &AddChannelDialog::OnCancel);
    connect(ui->btnOK, &QPushButton::clicked, this, &AddChannelDialog::OnAddItem);
}

AddChannelDialog::~AddChannelDialog()
{
    delete ui;
}

void AddChannelDialog::OnCancel()
{
    reject();
}

void AddChannelDialog::OnAddItem()
{
    QList<CHN_ID> lstChn;
    // With nothing ticked, or more than kMaxChannels (1025 fails, 1024 passes), a message shows
    // and the dialog stays open, so only a list the limit allows is ever emitted.
    if (!ui->oChannel->GetCheckedChannels(lstChn, true)) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select at least one item."), "", -1, ""));
        return;
    }
    if (lstChn.size() > kMaxChannels) {
        // The ticks stay, so the operator can take some away.
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Up to %1 channels are allowed.").arg(kMaxChannels), "", -1, ""));
        return;
    }
    emit add_channels(m_lOrgId, lstChn);
    accept();
}
