/*
 * Keeps a bounded list of live alarms that library threads report, and shows it in a table
 * filtered by level. Each report is copied onto the heap and carried by a queued signal to the GUI
 * thread, where it is prepended to m_lstReceived. A one-shot timer then copies that list into
 * m_lstDisplayed, the list the model and the delegate were given, at most once per
 * kRefreshDelayMs; while a press holds the rows, the copy waits for rowsReleased. Acknowledged
 * records leave by id and the table is redrawn at once.
 */
#include "alarm_record_latest.h"

#include "ui_alarm_record_latest.h"

#include "alarm_ack_notice.h"
#include "alarm_common.h"
#include "alarm_delegate.h"
#include "alarm_level_check.h"
#include "alarm_record_confirm_dlg.h"
#include "alarm_record_link_action.h"
#include "alarm_record_model_ex.h"
#include "alarm_record_view_ex.h"
#include "custom_check.h"

#include "ServiceManager.h"

#include <QEvent>
#include <QHeaderView>
#include <QTimer>

namespace {

const int kLevelCount = 5;
const int kRowHeight = 36;

// Style sheets for the sound switch: the on or off picture, and another picture under hover.
const char* const kSoundOnStyle = "QPushButton{background-image: url(:/pic/video/sound_on_normal.png);border:0px;}"
                                  "                                     "
                                  "QPushButton:hover{background-image: url(:/pic/video/sound_on_active.png);}";
const char* const kSoundOffStyle = "QPushButton{background-image: url(:/pic/video/sound_off_normal.png);border:0px;}"
                                   "                                     "
                                   "QPushButton:hover{background-image: url(:/pic/video/sound_off_active.png);}";

} // namespace

AlarmRecordLatest::AlarmRecordLatest(QWidget* parent)
    : QWidget(parent), ui(new Ui::AlarmRecordLatest), m_pModel(nullptr), m_bAlarmSound(false), m_bRefreshPending(false),
      m_bRefreshAfterRelease(false), m_pRefreshTimer(nullptr), m_pSelectAll(nullptr)
{
    // The copies travel by pointer in the queued connection below.
    static const int s_nAlarmPtrType = qRegisterMetaType<CAlarmBean*>("CAlarmBean*");
    Q_UNUSED(s_nAlarmPtrType);
    ui->setupUi(this);
    ui->latestConfirmBTN->setObjectName(QStringLiteral("btnPublic"));
    ui->btnDivider->setObjectName(QStringLiteral("btnRightPanelCtrlLight"));
    ui->btnDivider->setCheckable(true);

    AlarmRecordViewEx* pView = ui->latestTableView;
    // The model and the delegate get the address of the displayed copy; the received list, which
    // every arrival changes, is given to neither.
    m_pModel = new ALarmRecordModelEx(pView, &m_lstDisplayed, nullptr);
    // Newest alarm time on top, from the first refresh on.
    m_pModel->sort(ALarmRecordModelEx::ColTime, Qt::DescendingOrder);
    pView->setModel(m_pModel);
    pView->setItemDelegate(new AlarmDelegate(pView, &m_lstDisplayed, this));
    // One width for each of the six columns, 0 to 5.
    const int kWidths[] = {20, 150, 200, 200, 150, 150};
    for (int column = 0; column < 6; ++column)
        pView->setColumnWidth(column, kWidths[column]);
    pView->setColumnHidden(ALarmRecordModelEx::ColRemark, true);
    // The source's free text takes what the other columns leave.
    pView->SetStretchColumn(ALarmRecordModelEx::ColSource);
    QHeaderView* pHeader = pView->horizontalHeader();
    pView->verticalHeader()->setDefaultSectionSize(kRowHeight);

    m_pRefreshTimer = new QTimer(this);
    m_pRefreshTimer->setSingleShot(true);
    // A coarse timer may fire up to 5% early, which puts two redraws of a flood within one
    // second; a precise one never comes before its second is up.
    m_pRefreshTimer->setTimerType(Qt::PreciseTimer);
    m_bRefreshPending = false;

    m_pSelectAll = new CustomCheck(this);
    m_pSelectAll->setText(tr("Select All"));
    ui->oAlarmLevelLayout->addWidget(m_pSelectAll);
    for (int nLevel = 0; nLevel < kLevelCount; ++nLevel) {
        auto* pCheck = new AlarmLevelCheck(nLevel, this);
        ui->oAlarmLevelLayout->addWidget(pCheck);
        m_lstLevelCheck.append(pCheck);
        connect(pCheck, &AlarmLevelCheck::clicked, this, &AlarmRecordLatest::OnSelectLevel);
    }
    // setChecked emits no clicked, so the slot is called directly to check every level and fill
    // the model's level list.
    m_pSelectAll->setChecked(true);
    OnSelectLevelAll();

    connect(m_pRefreshTimer, &QTimer::timeout, this, &AlarmRecordLatest::OnRefreshAllDelay);
    connect(m_pSelectAll, qOverload<>(&CustomCheck::clicked), this, &AlarmRecordLatest::OnSelectLevelAll);
    connect(ui->btnAlarmSound, &QPushButton::clicked, this, &AlarmRecordLatest::OnClickAlarmSound);
    // The state comes with the signal: the observer's thread writes nothing the GUI reads.
    connect(this, &AlarmRecordLatest::alarmSound_changed, this, &AlarmRecordLatest::UpdateAlarmSound);
    connect(pView, &AlarmRecordViewEx::getAlarmInfoSignal, m_pModel, &ALarmRecordModelEx::getAlarmInfoSlot);
    connect(pView, &AlarmRecordViewEx::openPreviewSig, m_pModel, &ALarmRecordModelEx::openPreviewSlot);
    connect(m_pModel, &ALarmRecordModelEx::openPictureSignal, ui->oLinkAction,
            &AlarmRecordLinkAction::openPictureSignal);
    connect(ui->oLinkAction, &AlarmRecordLinkAction::openPictureResultSignal, m_pModel,
            &ALarmRecordModelEx::openPictureResultSlot);
    connect(pView, &AlarmRecordViewEx::hideViewSig, m_pModel, &ALarmRecordModelEx::hideViewSlot);
    connect(ui->latestConfirmBTN, &QPushButton::clicked, this, &AlarmRecordLatest::latestConfirmBtn_slot);
    connect(pHeader, &QHeaderView::sectionPressed, this, &AlarmRecordLatest::onLateViewHeaderClicked);
    connect(pView, &QAbstractItemView::doubleClicked, this, &AlarmRecordLatest::doubleClickedLatest_slot);
    connect(pView, &QAbstractItemView::entered, this, &AlarmRecordLatest::mouseEnterLatestTableView);
    // A refresh that a press put off runs when the view lets the rows go.
    connect(pView, &AlarmRecordViewEx::rowsReleased, this, [this]() {
        if (m_bRefreshAfterRelease)
            OnRefreshAllDelay();
    });
    // Alarms acknowledged elsewhere (the history) leave this list too.
    connect(AlarmAckNotice::Instance(), &AlarmAckNotice::alarms_acknowledged, this, &AlarmRecordLatest::RemoveRecords);
    // Queued, so OnAlarmReport runs on this object's thread whichever thread emits alarm_report
    // from Update.
    connect(this, &AlarmRecordLatest::alarm_report, this, &AlarmRecordLatest::OnAlarmReport, Qt::QueuedConnection);
    connect(this, &AlarmRecordLatest::ResetCtrlSignal, ui->oLinkAction, &AlarmRecordLinkAction::ResetCtrlSignal);
    // Through the filter, the level spacer is shown and hidden together with the link panel.
    ui->oLinkAction->installEventFilter(this);

    CServiceManager* pSvc = CServiceManager::GetInstance();
    // Both observer interfaces are registered: alarms reach Update(CAlarmBean&), sound changes
    // reach Update(int&).
    pSvc->AlarmAttachEvent(this);
    pSvc->AlarmSoundAttachEvent(this);
    CAlarmParam param;
    pSvc->GetSysConfig(SYS_CFG_ALARM, param);
    UpdateAlarmSound(param.m_bAlarmSound != 0);

    ui->frmLink->hide();
    ui->oLinkAction->hide();
    ui->frmDivider->hide();
    ui->oAlarmLevelSpacer->hide();
}

AlarmRecordLatest::~AlarmRecordLatest()
{
    // Once these return no callback runs or follows; copies still queued die with the object.
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->AlarmSoundDetachEvent(this);
    pSvc->AlarmDetachEvent(this);
    // The timer goes before the model, so no timeout can refresh a deleted model, and the view
    // lets go of the model before the model is deleted.
    delete m_pRefreshTimer;
    m_pRefreshTimer = nullptr;
    ui->latestTableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void AlarmRecordLatest::Update(CAlarmBean& alarm)
{
    // The heap copy outlives this call and is the one the GUI thread receives; OnAlarmReport
    // deletes it.
    emit alarm_report(new CAlarmBean(alarm));
}

void AlarmRecordLatest::Update(int& nState)
{
    emit alarmSound_changed(nState != 0);
}

void AlarmRecordLatest::OnAlarmReport(CAlarmBean* pAlarm)
{
    if (pAlarm == nullptr)
        return;
    m_lstReceived.prepend(*pAlarm);
    delete pAlarm;
    // One record arrives per call, so removing one record holds the list at kMaxAlarms: the 301st
    // arrival drops the oldest, which is the last entry.
    if (m_lstReceived.size() > kMaxAlarms)
        m_lstReceived.removeLast();
    // A hidden list spends nothing on drawing; the next show catches up.
    if (isVisible() && !m_bRefreshPending) {
        // Only the first arrival of a quiet spell starts the timer; forty alarms in the second
        // that follows all appear in the one redraw when it fires.
        m_bRefreshPending = true;
        m_pRefreshTimer->start(kRefreshDelayMs);
    }
}

void AlarmRecordLatest::OnRefreshAllDelay()
{
    // Cleared first, so that any arrival after this point can start the timer again.
    m_bRefreshPending = false;
    // The rows do not move under a press: they change once it is over, and the marker over
    // them counts what waits meanwhile.
    AlarmRecordViewEx* pView = ui->latestTableView;
    m_bRefreshAfterRelease = pView->HoldsRows();
    if (m_bRefreshAfterRelease) {
        // The view is told how many received records are not shown yet, and no copy is made.
        pView->SetWaiting(CountUnlisted(m_lstReceived, m_lstDisplayed));
        return;
    }
    ShowReceived();
}

void AlarmRecordLatest::ShowReceived()
{
    ui->latestTableView->RefreshRows([this]() {
        // Assigning a QList shares its data, so the copy is cheap; when both lists already share
        // their data, nothing has arrived or left since the last copy.
        if (!m_lstDisplayed.isSharedWith(m_lstReceived))
            m_lstDisplayed = m_lstReceived;
        // The marks of the records that left go with them; other marks stay.
        m_pModel->PruneMarks();
    });
}

void AlarmRecordLatest::showEvent(QShowEvent* event)
{
    // Catches up on arrivals that came while the list was hidden, since those started no timer.
    OnRefreshAllDelay();
    QWidget::showEvent(event);
}

void AlarmRecordLatest::Reset()
{
    m_lstReceived.clear();
    m_lstDisplayed.clear();
    m_bRefreshPending = false;
    // The last user's marks never reach the next user's acknowledgement.
    m_pModel->ClearChecked();
    m_pSelectAll->setChecked(true);
    OnSelectLevelAll();
    // The button is enabled only when the permission query answers exactly 1.
    ui->latestConfirmBTN->setEnabled(CServiceManager::GetInstance()->SessionQueryUserPermission(kAckPermission) == 1);
    m_pModel->PruneMarks();
    m_pModel->Refresh();
    // Travels through the link panel to the picture view, which clears its pictures.
    emit ResetCtrlSignal();
}

void AlarmRecordLatest::OnSelectLevelAll()
{
    const bool bAll = m_pSelectAll->isChecked();
    for (AlarmLevelCheck* pCheck : m_lstLevelCheck)
        pCheck->setChecked(bAll);
    OnSelectLevel();
}

void AlarmRecordLatest::OnSelectLevel()
{
    // The level list is rebuilt from the checks. With level 2 unchecked it holds four levels, and
    // four is not five, so Select All goes unchecked.
    m_pModel->m_lstLevel.clear();
    for (AlarmLevelCheck* pCheck : m_lstLevelCheck) {
        if (pCheck->isChecked())
            m_pModel->m_lstLevel.append(pCheck->GetLevel());
    }
    m_pSelectAll->setChecked(m_pModel->m_lstLevel.size() == m_lstLevelCheck.size());
    m_pModel->Refresh();
}

void AlarmRecordLatest::OnClickAlarmSound()
{
    // The library reports the stored state back to every switch, this one included.
    m_bAlarmSound = !m_bAlarmSound;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // The whole alarm config is read, so writing it back changes only the sound flag; the button's
    // picture changes in UpdateAlarmSound, not here.
    CAlarmParam param;
    pSvc->GetSysConfig(SYS_CFG_ALARM, param);
    param.m_bAlarmSound = m_bAlarmSound ? 1 : 0;
    pSvc->SetSysConfig(SYS_CFG_ALARM, param);
}

void AlarmRecordLatest::UpdateAlarmSound(bool bOn)
{
    m_bAlarmSound = bOn;
    ui->btnAlarmSound->setStyleSheet(QLatin1String(bOn ? kSoundOnStyle : kSoundOffStyle));
}

bool AlarmRecordLatest::Acknowledge(const QList<qint64>& lstId)
{
    // A modal dialog with no parent; only Accepted counts, so closing the dialog leaves the
    // records in place.
    AlarmRecordConfirmDlg dlg(nullptr);
    dlg.SetAlarmIds(lstId);
    return dlg.exec() == QDialog::Accepted;
}

void AlarmRecordLatest::latestConfirmBtn_slot()
{
    const QList<qint64> lstId = m_pModel->GetCheckedIds();
    // Nothing checked gives a message of kind 1 and no dialog.
    if (lstId.isEmpty()) {
        ShowAlarmMsg(1, tr("Please select at least one record."));
        return;
    }
    if (Acknowledge(lstId))
        RemoveRecords(lstId);
}

void AlarmRecordLatest::doubleClickedLatest_slot(QModelIndex index)
{
    // Rows past the displayed copy are ignored; the record is looked up in the displayed copy, not
    // in the received list.
    if (!index.isValid() || index.row() >= m_lstDisplayed.size())
        return;
    // A permission answer of 0 refuses; otherwise the single record goes to the same dialog as the
    // button.
    if (CServiceManager::GetInstance()->SessionQueryUserPermission(kAckPermission) == 0) {
        ShowAlarmMsg(1, tr("You do not have permission for this operation."));
        return;
    }
    const qint64 lId = m_lstDisplayed.at(index.row()).m_lAlarmId;
    if (Acknowledge({lId}))
        RemoveRecords({lId});
}

void AlarmRecordLatest::removeData_slot()
{
    // Removes the checked records with no dialog.
    RemoveRecords(m_pModel->GetCheckedIds());
}

void AlarmRecordLatest::RemoveRecords(const QList<qint64>& lstId)
{
    bool bRemoved = false;
    // Only the first record with each id is removed, and ids that are not in the list are ignored;
    // the table is redrawn only when a record left.
    for (qint64 lId : lstId) {
        for (int i = 0; i < m_lstReceived.size(); ++i) {
            if (m_lstReceived.at(i).m_lAlarmId == lId) {
                m_lstReceived.removeAt(i);
                bRemoved = true;
                break;
            }
        }
    }
    if (bRemoved)
        ShowReceived();
}

void AlarmRecordLatest::onLateViewHeaderClicked(int column)
{
    // A press on the header of the check column toggles every check; presses on other headers do
    // nothing here.
    if (column == ALarmRecordModelEx::ColCheck)
        m_pModel->ToggleCheckAll();
}

void AlarmRecordLatest::mouseEnterLatestTableView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

// Connected by name when the form is set up; the button is checked while the link frame is hidden.
void AlarmRecordLatest::on_btnDivider_clicked()
{
    if (ui->frmLink->isVisible()) {
        ui->frmLink->hide();
        ui->btnDivider->setChecked(true);
    } else {
        ui->frmLink->show();
        ui->btnDivider->setChecked(false);
    }
}

bool AlarmRecordLatest::eventFilter(QObject* obj, QEvent* event)
{
    if (obj == ui->oLinkAction) {
        if (event->type() == QEvent::Show)
            ui->oAlarmLevelSpacer->show();
        else if (event->type() == QEvent::Hide)
            ui->oAlarmLevelSpacer->hide();
    }
    // Returns false, so the link panel still handles every event itself.
    return false;
}
