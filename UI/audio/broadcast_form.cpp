/*
 * Shows the broadcast panel: a tree of ticked audio channels, a table of those channels, and the
 * talk bar in broadcast mode. Library events arrive on the library thread and are re-emitted as
 * queued signals, so every table and tree change happens on the GUI thread. While no broadcast
 * runs, OnModifyList builds the table from m_listChn. While one runs, list edits go to the
 * library, and UpdateVoiceState redraws the table from each reported state. Table rows keep their
 * channel id and texts in plain items, and LazyRowWidgets builds the check box, audio box and
 * delete button only when DressRow is asked for a row.
 */
#include "broadcast_form.h"
#include "ui_broadcast_form.h"

#include "broadcast_panel.h"
#include "intercom_play_ctrl.h"
#include "lazy_row_widgets.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "svc_access.h"
#include "txt_err_code.h"
#include "voice_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QTimer>

namespace {

// Caps how many channels OnModifyList keeps in the list and sends to the library.
const int kMaxChannels = 128;
// Both kinds of audio node: of a recorder and of a camera.
const int kAudioNodes = TREE_NODE_DEV_AUDIO | TREE_NODE_CAM_AUDIO;
// Events of the library read here: a broadcast channel's status changed; a deletion notice
// carries 1 as its second value.
const int kEventBroadcastStatus = 39;
// Compared with the third event value whatever the event type, and not only for broadcast status
// events.
const qint64 kDeletionNotice = 1;
// Deferred work on the GUI thread.
const int kMicVolDelayMs = 200;
// Status events that arrive within this window after the first one cause no extra refresh request.
const int kRefreshDelayMs = 500;
// Table columns.
enum { ColCheck, ColNo, ColName, ColType, ColStatus, ColAudio, ColDelete, ColCount };
// What a row's audio box shows, kept on its number item until the row has its widgets.
const int kAudioOnRole = Qt::UserRole + 1;

// Pops the library's error text for a non-zero result code.
void ShowFailure(int nCode)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}

void ShowMessage(int nKind, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, "", -1, ""));
}

void Log(int nLevel, int nLine, const QString& strText)
{
    LogAt("UI/broadcast_form", nLevel, nLine, strText);
}

QList<qint64> ToIds(const QList<CHN_ID>& lstChn)
{
    QList<qint64> lstId;
    lstId.reserve(lstChn.size());
    for (CHN_ID l : lstChn)
        lstId.append(l);
    return lstId;
}

// The record starts with the audio channel type set, so the look-up is made for an audio channel;
// the name is returned even when the look-up fails, and pFound tells the caller whether it can be
// trusted.
QString ChannelName(CHN_ID lChnId, bool* pFound)
{
    CChannelBean chn;
    chn.m_nChnType = CHN_TYPE_AUDIO;
    *pFound = Svc()->GetChnInfo(lChnId, chn) == 0;
    return QString::fromStdString(chn.m_strChnName);
}

} // namespace

// m_bMicVolIdle starts at 0 and turns 1 only at the end of construction, so a volume change
// signalled while the form is still being built schedules no send.
BroadcastForm::BroadcastForm(QWidget* parent)
    : QWidget(parent), ui(new Ui::BroadcastForm), m_bRefreshPending(false), m_bMicVolIdle(0),
      m_nMicVol(0), m_listEventGroup{EVENT_GROUP_BROADCAST, EVENT_GROUP_DEVICE}
{
    ui->setupUi(this);
    // the style sheet styles these names
    ui->btnGroup->setObjectName(QStringLiteral("PanelCtrl"));
    ui->btnList->setObjectName(QStringLiteral("PanelCtrl"));
    ui->oLeftframe->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->oRightPanel_2->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->liveGroupPanel->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"),
                         QString());
    ui->oPlayCtrl->m_bIntercom = false;

    QTableWidget* pTable = ui->tableWidget;
    pTable->setColumnCount(ColCount);
    pTable->setHorizontalHeaderLabels(
        {QStringLiteral("√"), tr("No."), tr("Name"), tr("Type"), tr("Status"), tr("Audio"), tr("Delete")});
    // Six widths cover the columns from the check column to Audio; Delete gets none because, as
    // the last section, it stretches to fill the rest of the header.
    const int widths[] = {25, 50, 220, 95, 200, 150};
    for (int col = 0; col < ColDelete; ++col)
        pTable->setColumnWidth(col, widths[col]);
    pTable->setMouseTracking(true);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    pTable->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    pTable->horizontalHeader()->setStretchLastSection(true);
    pTable->verticalHeader()->setDefaultSectionSize(36);
    pTable->verticalHeader()->hide();

    connect(ui->oGroup, &BroadcastPanel::sel_changed, this, &BroadcastForm::OnSelChanged);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::set_mute, this, &BroadcastForm::OnSetMute);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::set_silent, this, &BroadcastForm::OnSetSilent);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::set_mic_vol, this, &BroadcastForm::OnSetMicVolTimer);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::set_speaker_vol, this, &BroadcastForm::OnSetSpeakerVol);
    connect(ui->oPlayCtrl, &IntercomPlayCtrl::ctrl_broadcast, this, &BroadcastForm::OnCtrlBroadcast);
    // A click on any header section reaches checkAll, which acts only on the check column.
    connect(pTable->horizontalHeader(), &QHeaderView::sectionClicked, this, &BroadcastForm::checkAll);
    // The three self-connections are queued so that a signal emitted on the library thread runs
    // its slot on this object's thread, never on the emitter's.
    connect(this, &BroadcastForm::report_event, this, &BroadcastForm::OnReportEvent, Qt::QueuedConnection);
    connect(this, &BroadcastForm::update_broadcast, this, &BroadcastForm::OnUpDateBroadCast, Qt::QueuedConnection);
    connect(this, &BroadcastForm::service_event, this, &BroadcastForm::OnServiceEvent, Qt::QueuedConnection);

    // Attached last, after the queued connections exist, so that no event the library reports
    // finds its slot unconnected.
    Svc()->AttachServiceEvent(this, m_listEventGroup);
    m_bMicVolIdle = 1;
}

BroadcastForm::~BroadcastForm()
{
    // Detached before the form is deleted, so the library has no way to reach a half-destroyed
    // observer.
    Svc()->DetachServiceEvent(this, m_listEventGroup);
    delete ui;
}

// ---- events and voice states ----

void BroadcastForm::Update(CEventBean& event)
{
    // Whether a broadcast runs is known on the GUI thread only: the decision waits for it.
    emit service_event(event.m_nEventType, event.m_lParam1, event.m_lParam2);
}

// Runs on the GUI thread through the queued service_event. A status event only asks for a
// throttled refresh. A deletion notice unticks the channel through update_broadcast only while no
// broadcast runs; during a broadcast the library's next voice state decides the rows.
void BroadcastForm::OnServiceEvent(int nType, qint64 lObject, qint64 lValue)
{
    if (nType == kEventBroadcastStatus)
        emit report_event();
    if (lValue == kDeletionNotice && !IsBroadcastRunning(m_oVoiceState))
        emit update_broadcast(lObject);
}

// With a broadcast running, the rows and their per-channel results come from the library's list,
// and the tree's ticks are set to match them. When none runs but the state still lists channels,
// the rows are the tree's ticks with result 0. When the state's list is empty, the table is
// emptied while m_listChn is left as it was.
void BroadcastForm::UpdateVoiceState(const CVoiceStateInfo& state)
{
    m_oVoiceState = state;
    std::list<CBatchTaskResult> lstRows;
    if (IsBroadcastRunning(m_oVoiceState)) {
        lstRows = m_oVoiceState.listBroadcastChn;
        QList<qint64> lstId;
        for (const CBatchTaskResult& r : lstRows)
            lstId.append(r.m_lId);
        ui->oGroup->SetCheckedItems(lstId, kAudioNodes, true);
    } else if (!m_oVoiceState.listBroadcastChn.empty()) {
        QList<CHN_ID> lstTicked;
        ui->oGroup->GetCheckedChannels(lstTicked, false);
        for (CHN_ID l : lstTicked)
            lstRows.emplace_back(l, 0);
    }
    ShowRows(lstRows);
    // The bar is updated after the table, for every state, including one that changes no row.
    ui->oPlayCtrl->UpdateStatus(m_oVoiceState);
}

void BroadcastForm::ResetPage()
{
    // Stops through the same path as the bar's stop button, so a failure is shown to the operator.
    OnCtrlBroadcast(false);
    ui->oGroup->Reload();
    m_listChn.clear();
}

void BroadcastForm::RefreshStatus()
{
    ui->oPlayCtrl->UpdateStatus(m_oVoiceState);
}

// ---- the broadcast list ----

void BroadcastForm::OnSelChanged()
{
    ScheduleModifyList();
}

void BroadcastForm::ScheduleModifyList()
{
    // After the tree has settled.
    QTimer::singleShot(0, this, &BroadcastForm::OnModifyList);
}

// Example: 10 ticked gives a list of exactly those 10, in tree order. Now suppose 100 are listed
// and 150 are ticked, 50 of them new. The first 28 new ones join, the list reaches 128, the limit
// message shows, and the loop stops.
void BroadcastForm::OnModifyList()
{
    QList<CHN_ID> lstTicked;
    ui->oGroup->GetCheckedChannels(lstTicked, false);
    bool bCapped = false;
    if (lstTicked.size() <= kMaxChannels) {
        m_listChn = lstTicked;
    } else {
        // Channels listed before stay; new ones join in the tree's order up to the limit.
        bCapped = true;
        for (CHN_ID l : lstTicked) {
            if (m_listChn.size() >= kMaxChannels) {
                // Shown only when the limit is reached while new channels are still being added.
                ShowMessage(0, tr("Up to %1 channels are allowed.").arg(kMaxChannels));
                break;
            }
            if (!m_listChn.contains(l))
                m_listChn.append(l);
        }
    }
    if (IsBroadcastRunning(m_oVoiceState)) {
        // During a broadcast the table is not touched here; it follows the voice state that the
        // library reports after the change.
        const std::list<long long> lstSend(m_listChn.begin(), m_listChn.end());
        if (const int nResult = Svc()->AvModifyBroadcast(lstSend))
            ShowFailure(nResult);
        return;
    }
    std::list<CBatchTaskResult> lstRows;
    for (CHN_ID l : m_listChn)
        lstRows.emplace_back(l, 0);
    ShowRows(lstRows);
    if (bCapped)
        ui->oGroup->SetCheckedItems(ToIds(m_listChn), kAudioNodes, true);
}

void BroadcastForm::ShowRows(const std::list<CBatchTaskResult>& lstRows)
{
    // The table shows exactly these rows, each as a fresh row shows it. Rows already there are
    // filled anew rather than built again, and only the rows in view get their widgets: a
    // report of a large broadcast would otherwise cost hundreds of them.
    QTableWidget* pTable = ui->tableWidget;
    // Every row is refilled with bNew true, so each shown row gets its number, name and kind again
    // and starts unticked.
    const int nRows = static_cast<int>(lstRows.size());
    pTable->setUpdatesEnabled(false);
    // Surplus rows are cut first; the loop below appends one row each time it reaches the current
    // end.
    if (pTable->rowCount() > nRows)
        pTable->setRowCount(nRows);
    int nRow = 0;
    for (const CBatchTaskResult& r : lstRows) {
        if (nRow == pTable->rowCount())
            AppendRow();
        FillRow(nRow++, r, true);
    }
    // The lazy helper is told the new row count, with DressRow as the builder for rows as they
    // come into view.
    LazyRowWidgets::Of(pTable)->Reset(nRows, [this](int row) { DressRow(row); });
    pTable->setUpdatesEnabled(true);
}

// Looks the channel up by the id kept on each row's number item. A row already there keeps its
// number, name and tick and only gets its audio and status refreshed. A new channel gets a fresh
// row at the end.
void BroadcastForm::InsertRow(CBatchTaskResult oBroadcastChn)
{
    QTableWidget* pTable = ui->tableWidget;
    LazyRowWidgets* pLazy = LazyRowWidgets::Of(pTable);
    for (int row = 0; row < pTable->rowCount(); ++row) {
        const QTableWidgetItem* pItem = pTable->item(row, ColNo);
        if (pItem && pItem->data(Qt::UserRole).toLongLong() == oBroadcastChn.m_lId) {
            FillRow(row, oBroadcastChn, false);
            pLazy->Refresh(row);
            return;
        }
    }
    AppendRow();
    FillRow(pTable->rowCount() - 1, oBroadcastChn, true);
    pLazy->Append();
}

void BroadcastForm::AppendRow()
{
    QTableWidget* pTable = ui->tableWidget;
    const int nRow = pTable->rowCount();
    pTable->insertRow(nRow);
    // The check, audio and delete columns get no items; their widgets come later from DressRow.
    for (int col : {ColNo, ColName, ColType, ColStatus})
        pTable->setItem(nRow, col, new QTableWidgetItem());
}

void BroadcastForm::DressRow(int nRow)
{
    QTableWidget* pTable = ui->tableWidget;
    // Made where the view keeps its cell widgets: moving a widget in from elsewhere walks the
    // focus chain of the whole window, which grows with every row.
    QWidget* pViewport = pTable->viewport();
    // A row that already has its widgets keeps them; only the audio box's shown choice is set
    // again each time.
    if (pTable->cellWidget(nRow, ColCheck) == nullptr) {
        auto* pBox = new QCheckBox(pViewport);
        // Takes over the tick that was recorded for the row while it had no check box.
        pBox->setChecked(LazyRowWidgets::TakePendingCheck(pTable, nRow, ColCheck));
        pTable->setCellWidget(nRow, ColCheck, pBox);
    }
    auto* pAudio = qobject_cast<QComboBox*>(pTable->cellWidget(nRow, ColAudio));
    if (pAudio == nullptr) {
        // Its pop-up is the combo box's own list view, made only when it first opens.
        pAudio = new QComboBox(pViewport);
        pAudio->setEditable(false);
        pAudio->addItem(tr("On"), 1);
        pAudio->addItem(tr("Off"), 0);
        connect(pAudio, QOverload<int>::of(&QComboBox::activated), this, &BroadcastForm::OnComboxSelChanged);
        pTable->setCellWidget(nRow, ColAudio, pAudio);
    }
    // Index 0 is the "On" entry; -1 leaves the box showing no choice. Example: a running broadcast
    // with result 0 on a channel that has the broadcast-on ability shows "On"; any other case
    // shows a blank box.
    pAudio->setCurrentIndex(pTable->item(nRow, ColNo)->data(kAudioOnRole).toBool() ? 0 : -1);
    // The box is disabled on every dressing, whatever it shows.
    pAudio->setEnabled(false);
    if (pTable->cellWidget(nRow, ColDelete) == nullptr) {
        auto* pCell = new QWidget(pViewport);
        auto* pLayout = new QHBoxLayout(pCell);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->setAlignment(Qt::AlignCenter);
        auto* pDel = new QPushButton(pCell);
        pDel->setObjectName(QStringLiteral("IconOperatorBtn_Del"));
        pLayout->addWidget(pDel);
        // The button does not know its row; OnDelChn finds the row from the button's position in
        // the viewport.
        connect(pDel, &QPushButton::clicked, this, &BroadcastForm::OnDelChn);
        pTable->setCellWidget(nRow, ColDelete, pCell);
    }
}

// Writes only to items, never to widgets, so it works the same for rows that have no widgets yet.
void BroadcastForm::FillRow(int nRow, const CBatchTaskResult& oBroadcastChn, bool bNew)
{
    QTableWidget* pTable = ui->tableWidget;
    const CHN_ID lId = oBroadcastChn.m_lId;
    CChannelBean chn;
    chn.m_nChnType = CHN_TYPE_AUDIO;
    // A channel the library does not know is listed all the same, with the record as the
    // look-up left it.
    Svc()->GetChnInfo(lId, chn);
    QTableWidgetItem* pNo = pTable->item(nRow, ColNo);
    if (bNew) {
        LazyRowWidgets::SetChecked(pTable, nRow, ColCheck, false);
        pNo->setText(QString::number(nRow + 1));
        // This id is the key that InsertRow, row deletion and the cell widget slots read back.
        pNo->setData(Qt::UserRole, lId);
        QTableWidgetItem* pName = pTable->item(nRow, ColName);
        pName->setText(QString::fromStdString(chn.m_strChnName));
        pName->setData(Qt::UserRole, chn.m_lChnId);
        pTable->item(nRow, ColType)->setText(chn.m_bAudioCam ? tr("IPC") : tr("NVR"));
        // The status item keeps the row index that the row had when it was filled as new.
        pTable->item(nRow, ColStatus)->setData(Qt::UserRole, nRow);
    }

    const bool bRunning = IsBroadcastRunning(m_oVoiceState);
    // the audio column reads "On" only for a channel that switches its sound in a running broadcast
    pNo->setData(kAudioOnRole,
                 bRunning && oBroadcastChn.m_nErrCode == 0 && (chn.m_nAbility & CHN_ABILITY_BROADCAST_ON) != 0);
    QString strStatus;
    if (bRunning) {
        // Example: in a running broadcast a channel with result 0 reads "Broadcast in use", and a
        // non-zero result reads that code's inline error text. With no broadcast running, the
        // status is empty.
        strStatus = oBroadcastChn.m_nErrCode != 0
                        ? TxtErrCode::GetInstance()->GetErrorTextInline(oBroadcastChn.m_nErrCode)
                        : tr("Broadcast in use");
    }
    pTable->item(nRow, ColStatus)->setText(strStatus);
}

// Checks the rows until it finds the first unticked one. If all were ticked, every row is
// unticked; otherwise every row is ticked. Example: 3 rows with 2 ticked ticks all 3. An empty
// table changes nothing.
void BroadcastForm::checkAll(int col)
{
    if (col != ColCheck)
        return;
    QTableWidget* pTable = ui->tableWidget;
    bool bAll = true;
    for (int row = 0; row < pTable->rowCount() && bAll; ++row)
        bAll = LazyRowWidgets::IsChecked(pTable, row, ColCheck);
    for (int row = 0; row < pTable->rowCount(); ++row)
        LazyRowWidgets::SetChecked(pTable, row, ColCheck, !bAll);
}

// ---- removing channels ----

int BroadcastForm::RowOfCellWidget(QWidget* pWidget) const
{
    QWidget* pViewport = ui->tableWidget->viewport();
    // Climbs to the ancestor whose parent is the viewport, which is the cell widget itself,
    // because DressRow parents every cell widget to the viewport; the delete button gets there in
    // one step through its container.
    while (pWidget && pWidget->parentWidget() != pViewport)
        pWidget = pWidget->parentWidget();
    if (!pWidget)
        return -1;
    // indexAt takes viewport coordinates, which the cell widget's pos already uses because it is a
    // child of the viewport.
    return ui->tableWidget->indexAt(pWidget->pos()).row();
}

bool BroadcastForm::ChannelOfCellWidget(QWidget* pWidget, CHN_ID& lChnId) const
{
    const int nRow = RowOfCellWidget(pWidget);
    if (nRow < 0) {
        Log(4, __LINE__, QStringLiteral("Invalid row [%1]").arg(nRow));
        return false;
    }
    const QTableWidgetItem* pItem = ui->tableWidget->item(nRow, ColNo);
    if (!pItem) {
        Log(4, __LINE__, QStringLiteral("pItem is null"));
        return false;
    }
    lChnId = pItem->data(Qt::UserRole).toLongLong();
    return true;
}

// Does not edit m_listChn directly; the tree's new ticks, read back on the next event loop pass by
// OnModifyList, produce the list.
void BroadcastForm::UntickChannels(const QList<CHN_ID>& lstGone)
{
    QList<CHN_ID> lstTicked;
    ui->oGroup->GetCheckedChannels(lstTicked, false);
    for (CHN_ID l : lstGone)
        lstTicked.removeAll(l);
    ui->oGroup->SetCheckedItems(ToIds(lstTicked), kAudioNodes, true);
    ScheduleModifyList();
}

void BroadcastForm::OnDelChn()
{
    CHN_ID lChnId = 0;
    if (ChannelOfCellWidget(qobject_cast<QWidget*>(sender()), lChnId))
        UntickChannels({lChnId});
}

void BroadcastForm::on_btnDel_clicked()
{
    QTableWidget* pTable = ui->tableWidget;
    if (pTable->rowCount() == 0)
        return;
    QList<CHN_ID> lstGone;
    // Only rows whose check reads as ticked, and that have a number item, contribute their channel
    // id.
    for (int row = pTable->rowCount() - 1; row >= 0; --row) {
        const QTableWidgetItem* pItem = pTable->item(row, ColNo);
        if (LazyRowWidgets::IsChecked(pTable, row, ColCheck) && pItem)
            lstGone.append(pItem->data(Qt::UserRole).toLongLong());
    }
    if (lstGone.isEmpty()) {
        ShowMessage(1, tr("Please select at least one record."));
        return;
    }
    UntickChannels(lstGone);
}

void BroadcastForm::OnUpDateBroadCast(CHN_ID lChnId)
{
    UntickChannels({lChnId});
}

void BroadcastForm::OnComboxSelChanged(int nIndex)
{
    auto* pBox = qobject_cast<QComboBox*>(sender());
    CHN_ID lChnId = 0;
    if (!ChannelOfCellWidget(pBox, lChnId))
        return;
    // The library receives the item data of the chosen entry: 1 for "On", 0 for "Off".
    if (const int nResult = Svc()->AvCtrlBroadcastVoice(lChnId, pBox->itemData(nIndex).toInt()))
        ShowFailure(nResult);
}

// ---- start and stop ----

bool BroadcastForm::IsVoiceRequestPending()
{
    // Preset so that, if the query leaves the record untouched, the state matches neither pending
    // case and the method returns false.
    CVoiceOpenState state;
    state.nState = 0;
    state.nChnId = -1;
    Svc()->QueryVoiceStatus(state);
    QString strText;
    if (state.nState == 3)
        strText = tr("Still processing the request to close audio from %1. Please wait.");
    else if (state.nState == 1)
        strText = tr("Still processing the request to start audio from %1. Please wait.");
    else
        return false;
    bool bFound = false;
    const QString strName = ChannelName(state.nChnId, &bFound);
    // When the channel name cannot be found, the method still returns true, so the caller stops,
    // but no message is shown.
    if (bFound)
        MyMessagBox::ShowMsg(MyMessagBox::KindNotice, strText.arg(strName));
    return true;
}

bool BroadcastForm::ConfirmStopIntercom()
{
    // Allows the broadcast when no talk runs, or when the talk's channel is not found; otherwise
    // only a reply of 1 from the yes/no box allows it.
    if (!IsTalkRunning(m_oVoiceState))
        return true;
    bool bFound = false;
    const QString strName = ChannelName(m_oVoiceState.lTalkChnId, &bFound);
    if (!bFound)
        return true;
    return MyMessagBox::ShowMsg(MyMessagBox::KindYesNo,
                                tr("Two-way audio is in use with channel %1. Stop now?").arg(strName)) == 1;
}

void BroadcastForm::OnCtrlBroadcast(bool bStart)
{
    if (!bStart) {
        if (const int nResult = Svc()->AvStopBroadcast())
            ShowFailure(nResult);
        return;
    }
    // The pending check runs first, so the operator is not asked to stop a talk while a request is
    // still waiting.
    if (IsVoiceRequestPending() || !ConfirmStopIntercom())
        return;
    QList<CHN_ID> lstTicked;
    ui->oGroup->GetCheckedChannels(lstTicked, false);
    if (lstTicked.isEmpty()) {
        // The bar is set back from the last state, so its start control does not show a broadcast
        // that never began.
        ui->oPlayCtrl->UpdateStatus(m_oVoiceState);
        ShowMessage(0, tr("Please select at least one audio channel."));
        return;
    }
    // The tree's current ticks are sent, not m_listChn.
    const std::list<long long> lstStart(lstTicked.begin(), lstTicked.end());
    if (const int nResult = Svc()->AvStartBroadcast(lstStart))
        ShowFailure(nResult);
}

// ---- microphone, speaker and status refresh ----

void BroadcastForm::OnSetMute(bool bMute)
{
    if (const int nResult = bMute ? Svc()->AvMicClose() : Svc()->AvMicOpen())
        ShowFailure(nResult);
}

void BroadcastForm::OnSetSilent(bool bSilent)
{
    if (const int nResult = bSilent ? Svc()->AvSpeakerClose() : Svc()->AvSpeakerOpen())
        ShowFailure(nResult);
}

void BroadcastForm::OnSetSpeakerVol(int nValue)
{
    if (const int nResult = Svc()->AvSetSpeakerVolume(nValue))
        ShowFailure(nResult);
}

// Example: the values 10, 20 and 30 arrive within 200 ms. The first one schedules OnSetMicVol, the
// other two only overwrite m_nMicVol, and one request with volume 30 is sent.
void BroadcastForm::OnSetMicVolTimer(int nValue)
{
    // The first change opens a window; later ones inside it only replace the value sent.
    m_nMicVol = nValue;
    if (m_bMicVolIdle) {
        m_bMicVolIdle = 0;
        QTimer::singleShot(kMicVolDelayMs, this, &BroadcastForm::OnSetMicVol);
    }
}

void BroadcastForm::OnSetMicVol()
{
    if (const int nResult = Svc()->AvSetMicVolume(m_nMicVol))
        ShowFailure(nResult);
    // The flag is reopened only after the send, so a change made during the call starts a new
    // window.
    m_bMicVolIdle = 1;
}

// Example: ten status events within 500 ms lead to one AvRefreshBroadcastStatus call, made 500 ms
// after the first event.
void BroadcastForm::OnReportEvent()
{
    if (m_bRefreshPending)
        return;
    m_bRefreshPending = true;
    QTimer::singleShot(kRefreshDelayMs, this, &BroadcastForm::OnRefreshBroadcast);
}

void BroadcastForm::OnRefreshBroadcast()
{
    // Cleared before the request, so an event that arrives during or after it schedules the next
    // refresh.
    m_bRefreshPending = false;
    // The library reports the outcome with the next voice state.
    Svc()->AvRefreshBroadcastStatus();
}
