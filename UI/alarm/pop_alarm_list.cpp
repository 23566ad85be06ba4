#include "pop_alarm_list.h"

#include "ui_pop_alarm_list.h"

#include "alarm_ack_notice.h"
#include "alarm_common.h"
#include "alarm_delegate.h"
#include "alarm_record_form.h"
#include "alarm_record_model_ex.h"
#include "send_email_thread.h"

#include "ServiceManager.h"

#include <QDateTime>
#include <QHeaderView>
#include <QMetaType>
#include <QTimer>

#include <utility>

namespace {

const int kPopRowHeight = 36;

// "yyyy-MM-dd hh:mm:ss" read by hand: Qt's own parsers go through the local time zone, which
// looks at the zone file on every call; an unreadable text gives invalid parts.
std::pair<QDate, QTime> ReadWallClock(const QString& strTime)
{
    static const QString s_strPattern = QStringLiteral("0000-00-00 00:00:00");
    if (strTime.size() != s_strPattern.size())
        return {};
    int aField[6] = {0, 0, 0, 0, 0, 0};
    int nField = 0;
    for (int i = 0; i < strTime.size(); ++i) {
        const QChar ch = strTime.at(i);
        if (s_strPattern.at(i) != QLatin1Char('0')) {
            if (ch != s_strPattern.at(i))
                return {};
            ++nField;
        } else if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            aField[nField] = aField[nField] * 10 + (ch.unicode() - '0');
        } else {
            return {};
        }
    }
    return {QDate(aField[0], aField[1], aField[2]), QTime(aField[3], aField[4], aField[5])};
}

} // namespace

PopAlarmList::PopAlarmList(QWidget* parent)
    : QWidget(parent), ui(new Ui::PopAlarmList), m_pModel(nullptr), m_pRefreshTimer(nullptr), m_bRefreshPending(false),
      m_bRefreshAfterRelease(false), m_pMailThread(nullptr)
{
    // The copies travel by their type names in the queued connections below.
    static const int s_nAlarmType = qRegisterMetaType<CAlarmBean>("CAlarmBean");
    static const int s_nEventType = qRegisterMetaType<CEventBean>("CEventBean");
    Q_UNUSED(s_nAlarmType);
    Q_UNUSED(s_nEventType);

    ui->setupUi(this);
    ui->frame->setObjectName(QStringLiteral("FramePop"));

    AlarmRecordViewEx* pView = ui->alarmList;
    m_pModel = new ALarmRecordModelEx(pView, &m_lstShown, nullptr);
    // Every level is shown here.
    m_pModel->m_lstLevel = {0, 1, 2, 3, 4};
    pView->setModel(m_pModel);
    pView->setItemDelegate(new AlarmDelegate(pView, &m_lstShown, this));
    pView->setColumnHidden(ALarmRecordModelEx::ColCheck, true);
    pView->setColumnWidth(ALarmRecordModelEx::ColTime, 180);
    pView->setColumnWidth(ALarmRecordModelEx::ColSource, 200);
    pView->setColumnWidth(ALarmRecordModelEx::ColType, 200);
    pView->setColumnWidth(ALarmRecordModelEx::ColRemark, 150);
    pView->setColumnHidden(ALarmRecordModelEx::ColRemark, true);
    // The source's free text takes what the other columns leave.
    pView->SetStretchColumn(ALarmRecordModelEx::ColSource);
    pView->verticalHeader()->setDefaultSectionSize(kPopRowHeight);

    connect(this, &PopAlarmList::alarm_report, this, &PopAlarmList::OnAlarmReport, Qt::QueuedConnection);
    connect(this, &PopAlarmList::event_report, this, &PopAlarmList::OnEventReport, Qt::QueuedConnection);
    connect(pView, &AlarmRecordViewEx::hiddenAlarmList, this, &PopAlarmList::showAlarmRecSig);
    connect(pView, &AlarmRecordViewEx::hideViewSig, m_pModel, &ALarmRecordModelEx::hideViewSlot);
    // The list keeps arrival order; the header never sorts it.
    pView->setSortingEnabled(false);
    connect(pView->horizontalHeader(), &QHeaderView::sectionPressed, this, &PopAlarmList::onHeaderClicked);
    connect(pView, &QAbstractItemView::entered, this, &PopAlarmList::mouseEnterListView);
    connect(pView, &AlarmRecordViewEx::openPreviewSig, m_pModel, &ALarmRecordModelEx::openPreviewSlot);
    // An acknowledged alarm waits for no one: it leaves the glance at once.
    connect(AlarmAckNotice::Instance(), &AlarmAckNotice::alarms_acknowledged, this,
            &PopAlarmList::OnAlarmsAcknowledged);
    connect(pView, &AlarmRecordViewEx::rowsReleased, this, [this]() {
        if (m_bRefreshAfterRelease)
            OnRefreshAllDelay();
    });

    m_bRefreshPending = false;
    m_pRefreshTimer = new QTimer;
    m_pRefreshTimer->setSingleShot(true);
    // A coarse timer may fire up to 5% early, which puts two redraws of a flood within one
    // second; a precise one never comes before its second is up.
    m_pRefreshTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &PopAlarmList::OnRefreshAllDelay);

    m_pMailThread = new SendEmailThread;
    m_pMailThread->start(QThread::InheritPriority);

    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->AlarmAttachEvent(this);
    pSvc->AttachServiceEvent(this, EVENT_GROUP_ALARM_MAIL);
}

PopAlarmList::~PopAlarmList()
{
    // Once these return no callback runs or follows; copies still queued die with the object.
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->AlarmDetachEvent(this);
    pSvc->DetachServiceEvent(this, EVENT_GROUP_ALARM_MAIL);
    delete m_pRefreshTimer;
    m_pRefreshTimer = nullptr;
    SendEmailThread::Dispose(m_pMailThread, kMailStopWaitMs);
    m_pMailThread = nullptr;
    ui->alarmList->setModel(nullptr);
    delete ui;
    delete m_pModel;
}

AlarmRecordViewEx* PopAlarmList::GetView() const
{
    return ui->alarmList;
}

void PopAlarmList::Update(CAlarmBean& alarm)
{
    emit alarm_report(alarm);
}

void PopAlarmList::Update(CEventBean& event)
{
    if (event.m_nEventType == EVENT_ALARM_MAIL && event.m_pAlarmTrap)
        emit event_report(event);
}

void PopAlarmList::Clear()
{
    m_lstAlarm.clear();
    m_bRefreshPending = false;
    m_pRefreshTimer->stop();
    OnRefreshAllDelay();
}

void PopAlarmList::showEvent(QShowEvent* event)
{
    // Alarms that came while the list was hidden are drawn now.
    OnRefreshAllDelay();
    QWidget::showEvent(event);
}

void PopAlarmList::showAlarmRecFromView()
{
    emit showAlarmRecSig();
}

void PopAlarmList::onHeaderClicked(int nSection)
{
    Q_UNUSED(nSection);
    ui->alarmList->horizontalHeader()->setSortIndicatorShown(false);
}

void PopAlarmList::mouseEnterListView(const QModelIndex& index)
{
    m_pModel->SetHoverRow(index.row());
}

void PopAlarmList::OnAlarmReport(const CAlarmBean& alarm)
{
    m_lstAlarm.prepend(alarm);
    if (m_lstAlarm.size() > kMaxAlarms)
        RemoveOldestAlarm();
    if (isVisible() && !m_bRefreshPending) {
        m_bRefreshPending = true;
        m_pRefreshTimer->start(kRefreshDelayMs);
    }
}

CEmailLetter PopAlarmList::ComposeMail(const CAlarmTrapBean& trap)
{
    // An unknown device leaves the source empty; the letter still goes.
    CDeviceBean dev;
    CServiceManager::GetInstance()->DevGetElement(trap.m_lDevId, dev);
    const QStringList lstLines{
        tr("Alarm Time: %1").arg(QString::fromUtf8(trap.m_strAlarmTime.c_str()).toHtmlEscaped()),
        tr("Alarm Source: %1").arg(QString::fromUtf8(dev.m_strName.c_str()).toHtmlEscaped()),
        tr("Alarm Type: %1").arg(AlarmRecordForm::GetAlarmTypeName(trap.m_nAlarmType, 0).toHtmlEscaped()),
        tr("Alarm Level: %1").arg(AlarmRecordForm::GetAlarmLevelName(trap.m_nLevel).toHtmlEscaped())};
    CEmailLetter letter;
    letter.m_strSubject = "Alarm Mail";
    letter.m_strBody = lstLines.join(QStringLiteral("<br>")).toUtf8().toStdString();
    return letter;
}

void PopAlarmList::OnEventReport(const CEventBean& event)
{
    if (event.m_pAlarmTrap && m_pMailThread != nullptr)
        m_pMailThread->AddMail(ComposeMail(*event.m_pAlarmTrap));
}

void PopAlarmList::OnRefreshAllDelay()
{
    m_bRefreshPending = false;
    // The rows do not move under a press: they change once it is over, and the marker over them
    // counts what waits meanwhile.
    m_bRefreshAfterRelease = ui->alarmList->HoldsRows();
    if (m_bRefreshAfterRelease) {
        ui->alarmList->SetWaiting(CountUnlisted(m_lstAlarm, m_lstShown));
        return;
    }
    ui->alarmList->RefreshRows([this]() { m_lstShown = m_lstAlarm; });
}

void PopAlarmList::OnAlarmsAcknowledged(const QList<qint64>& lstId)
{
    const int nBefore = m_lstAlarm.size();
    for (qint64 lId : lstId) {
        for (int i = 0; i < m_lstAlarm.size(); ++i) {
            if (m_lstAlarm.at(i).m_lAlarmId == lId) {
                m_lstAlarm.removeAt(i);
                break;
            }
        }
    }
    // A hidden list catches up when shown.
    if (m_lstAlarm.size() != nBefore && isVisible())
        OnRefreshAllDelay();
}

void PopAlarmList::RemoveOldestAlarm()
{
    // The earliest alarm time wins; an unreadable time counts as earliest, a time in the future
    // does not qualify, and among equal times the one nearer the top goes.
    // Wall-clock times compare as they read: no conversion through the time zone per row,
    // which costs a look at the zone file each time and made every arrival slow.
    const QDateTime dtNow = QDateTime::currentDateTime();
    std::pair<QDate, QTime> bound(dtNow.date(), dtNow.time());
    int nCandidate = -1;
    for (int i = 0; i < m_lstAlarm.size(); ++i) {
        const QString strTime = QString::fromUtf8(m_lstAlarm.at(i).m_strAlarmTime.c_str());
        const std::pair<QDate, QTime> time = ReadWallClock(strTime);
        if (!time.first.isValid() || !time.second.isValid()) {
            nCandidate = i;
            break;
        }
        if (time < bound) {
            bound = time;
            nCandidate = i;
        }
    }
    // With every time ahead of this computer's clock (a device clock running fast), the
    // earliest arrival goes, so the list never grows past its cap.
    if (nCandidate < 0 && !m_lstAlarm.isEmpty())
        nCandidate = m_lstAlarm.size() - 1;
    if (nCandidate >= 0)
        m_lstAlarm.removeAt(nCandidate);
}
