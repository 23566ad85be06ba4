/*
 * Builds the alarm-records page as a tab widget, with the latest alarms on tab 0 and the history
 * on tab 1. It also supplies the static texts and colours the alarm views use. Type names come
 * from a fixed table, except for two codes whose names are asked of the service by sub-type.
 * Level, group and external-alarm values outside their ranges give empty text, and level colours
 * fall back to white.
 */
#include "alarm_record_form.h"
#include "svc_access.h"

#include "alarm_record_history.h"
#include "alarm_record_latest.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

namespace {

// The two types named by sub-type rather than by the table.
const int kTypePanel = 701;
const int kTypeDoor = 801;

// The alarm types that have a fixed name.
const QHash<int, const char*>& TypeNames()
{
    // Built once, on the first call, and shared by later ones. The entries hold source text only
    // and are translated at lookup.
    static const QHash<int, const char*> s_hash = {
        {1, QT_TRANSLATE_NOOP("AlarmRecordForm", "Disk Offline")},
        {9, QT_TRANSLATE_NOOP("AlarmRecordForm", "Disk Abnormal")},
        {11, QT_TRANSLATE_NOOP("AlarmRecordForm", "Array Back to Normal")},
        {12, QT_TRANSLATE_NOOP("AlarmRecordForm", "Array Damaged")},
        {14, QT_TRANSLATE_NOOP("AlarmRecordForm", "Array Degraded")},
        {16, QT_TRANSLATE_NOOP("AlarmRecordForm", "Disk Online")},
        {18, QT_TRANSLATE_NOOP("AlarmRecordForm", "Device Online")},
        {19, QT_TRANSLATE_NOOP("AlarmRecordForm", "Device Offline")},
        {22, QT_TRANSLATE_NOOP("AlarmRecordForm", "High Temperature")},
        {23, QT_TRANSLATE_NOOP("AlarmRecordForm", "Low Temperature")},
        {24, QT_TRANSLATE_NOOP("AlarmRecordForm", "Temperature Alarm Cleared")},
        {300, QT_TRANSLATE_NOOP("AlarmRecordForm", "Illegal Access")},
        {301, QT_TRANSLATE_NOOP("AlarmRecordForm", "Network Disconnection")},
        {302, QT_TRANSLATE_NOOP("AlarmRecordForm", "Network Disconnection Cleared")},
        {303, QT_TRANSLATE_NOOP("AlarmRecordForm", "IP Conflict")},
        {501, QT_TRANSLATE_NOOP("AlarmRecordForm", "Motion Detection Started")},
        {502, QT_TRANSLATE_NOOP("AlarmRecordForm", "Motion Detection Ended")},
        {503, QT_TRANSLATE_NOOP("AlarmRecordForm", "Tampering Detection Started")},
        {504, QT_TRANSLATE_NOOP("AlarmRecordForm", "Tampering Detection Ended")},
        {505, QT_TRANSLATE_NOOP("AlarmRecordForm", "Video Lost Started")},
        {506, QT_TRANSLATE_NOOP("AlarmRecordForm", "Video Lost Ended")},
        {507, QT_TRANSLATE_NOOP("AlarmRecordForm", "IPC Online")},
        {508, QT_TRANSLATE_NOOP("AlarmRecordForm", "IPC Offline")},
        {601, QT_TRANSLATE_NOOP("AlarmRecordForm", "Alarm Input Started")},
        {602, QT_TRANSLATE_NOOP("AlarmRecordForm", "Alarm Input Ended")},
        {901, QT_TRANSLATE_NOOP("AlarmRecordForm", "Audio Detection Started")},
        {902, QT_TRANSLATE_NOOP("AlarmRecordForm", "Audio Detection Ended")},
        {903, QT_TRANSLATE_NOOP("AlarmRecordForm", "Face Detection")},
        {904, QT_TRANSLATE_NOOP("AlarmRecordForm", "Intrusion Detection")},
        {905, QT_TRANSLATE_NOOP("AlarmRecordForm", "Cross Line Detection")},
        {906, QT_TRANSLATE_NOOP("AlarmRecordForm", "Defocus Detection Started")},
        {907, QT_TRANSLATE_NOOP("AlarmRecordForm", "Defocus Detection Ended")},
        {908, QT_TRANSLATE_NOOP("AlarmRecordForm", "Scene Change Detection")},
        {909, QT_TRANSLATE_NOOP("AlarmRecordForm", "Face Recognition Blacklist")},
        {910, QT_TRANSLATE_NOOP("AlarmRecordForm", "Face Recognition Blacklist Cleared")},
        {911, QT_TRANSLATE_NOOP("AlarmRecordForm", "Face Recognition Whitelist")},
        {912, QT_TRANSLATE_NOOP("AlarmRecordForm", "Face Recognition Whitelist Cleared")},
        {913, QT_TRANSLATE_NOOP("AlarmRecordForm", "People Gathering")},
        {914, QT_TRANSLATE_NOOP("AlarmRecordForm", "Object Left Behind")},
        {915, QT_TRANSLATE_NOOP("AlarmRecordForm", "Auto Tracking")},
        {916, QT_TRANSLATE_NOOP("AlarmRecordForm", "Auto Tracking Alarm Cleared")},
        {917, QT_TRANSLATE_NOOP("AlarmRecordForm", "Loitering Detection")},
        {918, QT_TRANSLATE_NOOP("AlarmRecordForm", "Vehicle Recognition Blacklist")},
        {919, QT_TRANSLATE_NOOP("AlarmRecordForm", "Vehicle Recognition Blacklist Cleared")},
        {920, QT_TRANSLATE_NOOP("AlarmRecordForm", "Enter Area")},
        {921, QT_TRANSLATE_NOOP("AlarmRecordForm", "Leave Area")},
        {922, QT_TRANSLATE_NOOP("AlarmRecordForm", "Object Removed")},
        {1200, QT_TRANSLATE_NOOP("AlarmRecordForm", "Manual Alarm")},
    };
    return s_hash;
}

} // namespace

AlarmRecordForm::AlarmRecordForm(QWidget* parent)
    : PageForm(parent), m_pTabWidget(new QTabWidget(this)), m_pLatest(nullptr), m_pHistory(nullptr)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AlarmRecordForm"));
    resize(983, 706);
    m_pTabWidget->setObjectName(QStringLiteral("tabWidget"));

    auto* pLatestTab = new QWidget(m_pTabWidget);
    pLatestTab->setObjectName(QStringLiteral("tab"));
    auto* pLatestLayout = new QVBoxLayout(pLatestTab);
    pLatestLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    pLatestLayout->setContentsMargins(0, 0, 0, 0);
    // Each page sits in a margin-less layout inside its tab page, so it fills the tab.
    m_pLatest = new AlarmRecordLatest(pLatestTab);
    m_pLatest->setObjectName(QStringLiteral("oLatestForm"));
    pLatestLayout->addWidget(m_pLatest);
    m_pTabWidget->addTab(pLatestTab, tr("Latest Alarm"));

    auto* pHistoryTab = new QWidget(m_pTabWidget);
    pHistoryTab->setObjectName(QStringLiteral("tab_2"));
    auto* pHistoryLayout = new QVBoxLayout(pHistoryTab);
    pHistoryLayout->setObjectName(QStringLiteral("verticalLayout_5"));
    pHistoryLayout->setContentsMargins(0, 0, 0, 0);
    m_pHistory = new AlarmRecordHistory(pHistoryTab);
    m_pHistory->setObjectName(QStringLiteral("oHistoryForm"));
    pHistoryLayout->addWidget(m_pHistory);
    m_pTabWidget->addTab(pHistoryTab, tr("History"));

    // The history stays in front until the first login brings the latest alarms forward.
    m_pTabWidget->setCurrentIndex(1);
    // The tab widget fills the page without margins.
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setObjectName(QStringLiteral("verticalLayout_6"));
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pTabWidget);
}

void AlarmRecordForm::InitPage()
{
    // Both tabs are reset on every call, not only the visible one.
    m_pLatest->Reset();
    m_pHistory->Reset();
    m_pTabWidget->setCurrentIndex(0);
}

void AlarmRecordForm::SetCurrentTab(int nIndex)
{
    // The unsigned cast folds the range check into one test: -1 becomes 4294967295, so only 0 and
    // 1 pass.
    if (static_cast<unsigned>(nIndex) < 2u)
        m_pTabWidget->setCurrentIndex(nIndex);
}

QString AlarmRecordForm::GetAlarmTypeName(int nType, long long lSubType)
{
    // These two types try the service first; a failed lookup falls back to the type's generic
    // name.
    if (nType == kTypePanel || nType == kTypeDoor) {
        std::string strName;
        // Any nonzero result counts as no name.
        if (CServiceManager::GetInstance()->AlarmGetSubTypeName(lSubType, strName) == 0)
            return QString::fromUtf8(strName.c_str());
        return nType == kTypePanel ? tr("Alarm Control Panel") : tr("Door Access Control");
    }
    const auto it = TypeNames().constFind(nType);
    // Example: code 2 is not in the table, so it is logged and the result is empty.
    if (it == TypeNames().constEnd()) {
        UI_LOG(4, QStringLiteral("Invalid alarm type [%1]").arg(nType));
        return QString();
    }
    // tr runs under the AlarmRecordForm context, the one the table's entries were marked with, so
    // the lookup finds their translations.
    return tr(it.value());
}

QString AlarmRecordForm::GetAlarmLevelName(int nLevel)
{
    // Levels are zero-based: 0 is shown as "Level 1" and 4 as "Level 5".
    switch (nLevel) {
    case 0:
        return tr("Level 1");
    case 1:
        return tr("Level 2");
    case 2:
        return tr("Level 3");
    case 3:
        return tr("Level 4");
    case 4:
        return tr("Level 5");
    default:
        UI_LOG(4, QStringLiteral("Invalid alarm level [%1]").arg(nLevel));
        return QString();
    }
}

QString AlarmRecordForm::GetAlarmStatusName(bool bAcknowledged)
{
    return bAcknowledged ? tr("Acknowledged") : tr("Not Acknowledged");
}

QString AlarmRecordForm::GetAlarmGroupName(int nGroup)
{
    switch (nGroup) {
    // Example: 5002 gives "Video Channel". 4999 or 5009 gives an empty text with no log entry,
    // unlike unknown levels.
    case 5000:
        return tr("Device");
    case 5001:
        return tr("System");
    case 5002:
        return tr("Video Channel");
    case 5003:
        return tr("VCA");
    case 5004:
        return tr("Alarm Input");
    case 5005:
        return tr("Alarm Control Panel");
    case 5006:
        return tr("Door Access Control");
    case 5007:
        return tr("External Alarm");
    case 5008:
        return tr("Event");
    default:
        return QString();
    }
}

QString AlarmRecordForm::GetExternalAlarmName(int nKind)
{
    switch (nKind) {
    case 0:
        return tr("Seho Emergency Bell");
    case 1:
        return tr("Hitec Emergency Bell");
    default:
        return QString();
    }
}

QColor AlarmRecordForm::GetAlarmLevelColor(int nLevel)
{
    // Lower levels get stronger colours: 0 is pure red, and each later level up to 4 has more
    // green.
    switch (nLevel) {
    case 0:
        return QColor(255, 0, 0);
    case 1:
        return QColor(250, 66, 9);
    case 2:
        return QColor(255, 120, 0);
    case 3:
        return QColor(254, 173, 16);
    case 4:
        return QColor(255, 206, 57);
    default:
        return QColor(255, 255, 255);
    }
}

int AlarmRecordForm::GetTextWidth(QPainter* painter, const QString& text)
{
    // A null painter gives width 0.
    if (painter == nullptr)
        return 0;
    const QFont& fontPainter = painter->font();
    // Only family and point size are copied, so the weight, style and stretch of the painter's
    // font do not count. A font sized in pixels reports point size -1, which fails the test and
    // leaves the default size.
    QFont font(fontPainter.family());
    if (fontPainter.pointSizeF() > 0)
        font.setPointSizeF(fontPainter.pointSizeF());
    // boundingRect gives the ink extent of the text, which can differ from its horizontal advance.
    return QFontMetrics(font).boundingRect(text).width();
}
