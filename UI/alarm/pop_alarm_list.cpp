#include "pop_alarm_list.h"

#include "alarm_record_form.h"
#include "send_email_thread.h"

#include "ServiceManager.h"

#include <QDateTime>
#include <QHeaderView>
#include <QMetaType>
#include <QMouseEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char* const kAlarmTimeFormat = "yyyy-MM-dd hh:mm:ss";
const int kRowHeight = 36;

} // namespace

PopAlarmModel::PopAlarmModel(QTableView* view, QObject* parent) : ModelEx(view, parent), m_pPreviewParent(view)
{
    SetCheckable(false);
    m_lstHeader << tr("Alarm Time") << tr("Alarm Source") << tr("Alarm Type") << tr("Alarm Level");
    connect(this, &ModelEx::changePos, this, &PopAlarmModel::OnChangePos, Qt::DirectConnection);
}

int PopAlarmModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_lstAlarm.size();
}

int PopAlarmModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant PopAlarmModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lstAlarm.size())
        return QVariant();
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    const CAlarmBean& alarm = m_lstAlarm.at(index.row());
    switch (index.column()) {
    case ColTime:
        return QString::fromUtf8(alarm.m_strAlarmTime.c_str());
    case ColSource:
        return QString::fromUtf8(alarm.m_strAlarmSrc.c_str());
    case ColType:
        return AlarmRecordForm::GetAlarmTypeName(alarm.m_nAlarmType, alarm.m_nSubType);
    case ColLevel:
        return AlarmRecordForm::GetAlarmLevelName(alarm.m_nLevel);
    default:
        return QVariant();
    }
}

void PopAlarmModel::SetAlarms(const QList<CAlarmBean>& lstAlarm)
{
    // The list is never filtered or sorted, so a reset is the whole refresh.
    beginResetModel();
    m_lstAlarm = lstAlarm;
    endResetModel();
}

void PopAlarmModel::OnChangePos(int a, int b)
{
    m_lstAlarm.swapItemsAt(a, b);
}

PopAlarmList::PopAlarmList(QWidget* parent)
    : QWidget(parent), m_pView(new QTableView(this)), m_pModel(new PopAlarmModel(m_pView, this)),
      m_pRefreshTimer(new QTimer(this)), m_bRefreshPending(false), m_pMailThread(new SendEmailThread)
{
    // The copies travel by their type names in the queued connections below.
    static const int s_nAlarmType = qRegisterMetaType<CAlarmBean>("CAlarmBean");
    static const int s_nEventType = qRegisterMetaType<CEventBean>("CEventBean");
    Q_UNUSED(s_nAlarmType);
    Q_UNUSED(s_nEventType);

    setObjectName(QStringLiteral("PopAlarmList"));
    m_pView->setObjectName(QStringLiteral("alarmList"));
    m_pView->setFrameShape(QFrame::NoFrame);
    m_pView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pView->setSortingEnabled(false);
    m_pView->verticalHeader()->hide();
    m_pView->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_pView->horizontalHeader()->setStretchLastSection(true);
    m_pView->setModel(m_pModel);
    m_pView->setColumnWidth(PopAlarmModel::ColTime, 180);
    m_pView->setColumnWidth(PopAlarmModel::ColSource, 200);
    m_pView->setColumnWidth(PopAlarmModel::ColType, 200);
    m_pView->viewport()->installEventFilter(this);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pView);

    connect(this, &PopAlarmList::alarm_report, this, &PopAlarmList::OnAlarmReport, Qt::QueuedConnection);
    connect(this, &PopAlarmList::event_report, this, &PopAlarmList::OnEventReport, Qt::QueuedConnection);
    m_pRefreshTimer->setSingleShot(true);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &PopAlarmList::OnRefreshAllDelay);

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
    SendEmailThread::Dispose(m_pMailThread, kMailStopWaitMs);
    m_pMailThread = nullptr;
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
    m_pModel->SetAlarms(m_lstAlarm);
}

void PopAlarmList::showEvent(QShowEvent* event)
{
    // Alarms that came while the list was hidden are drawn now.
    OnRefreshAllDelay();
    QWidget::showEvent(event);
}

bool PopAlarmList::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pView->viewport() && pEvent->type() == QEvent::MouseButtonDblClick) {
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() == Qt::LeftButton && m_pView->indexAt(pMouse->pos()).isValid())
            emit showAlarmRecSig();
    }
    return QWidget::eventFilter(pWatched, pEvent);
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
    m_pModel->SetAlarms(m_lstAlarm);
}

void PopAlarmList::RemoveOldestAlarm()
{
    // The earliest alarm time wins; an unreadable time counts as earliest, a time in the future
    // does not qualify, and among equal times the one nearer the top goes.
    QDateTime dtBound = QDateTime::currentDateTime();
    int nCandidate = -1;
    for (int i = 0; i < m_lstAlarm.size(); ++i) {
        const QDateTime dt = QDateTime::fromString(QString::fromUtf8(m_lstAlarm.at(i).m_strAlarmTime.c_str()),
                                                   QLatin1String(kAlarmTimeFormat));
        if (!dt.isValid()) {
            nCandidate = i;
            break;
        }
        if (dt < dtBound) {
            dtBound = dt;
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
