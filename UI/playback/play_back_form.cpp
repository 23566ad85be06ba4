#include "play_back_form.h"

#include "module_btn.h"
#include "pop_info.h"

#include "AvBeans.h"
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QLabel>
#include <QThread>
#include <QVBoxLayout>

namespace {

void Log(int nLevel, int nLine, const QString& strText)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, __FILE__, nLine,
                            strText);
}

// One row per selector value: the page's playback type and the record type searched.
struct RecordKind
{
    int nValue;
    int nPlaybackType;
    int nSearchType;
};

const RecordKind kRecordKinds[] = {
    {0, 0, RECORD_TYPE_ALL},
    {1000, 1000, RECORD_TYPE_EVENT},
    {1001, 1000, RECORD_TYPE_MOTION},
    {1002, 1000, RECORD_TYPE_ALARM_IN},
    {1003, 1000, RECORD_TYPE_VIDEO_LOSS},
    {3001, 1000, RECORD_TYPE_AUDIO},
    {3000, 3000, RECORD_TYPE_VCA},
    {3002, 3000, 12},
    {3003, 3000, 13},
    {3004, 3000, 14},
    {3005, 3000, 15},
    {3006, 3000, 16},
    {3007, 3000, 17},
};

const RecordKind* FindKind(int nValue)
{
    for (const RecordKind& kind : kRecordKinds) {
        if (kind.nValue == nValue)
            return &kind;
    }
    return nullptr;
}

void ShowInfo(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, strText, "", -1, ""));
}

} // namespace

PlayBackForm::PlayBackForm(int nMode, QWidget* parent) : PageForm(parent), m_pTitle(new QLabel(this))
{
    // The mode decides the playback controls, which are not here yet.
    Q_UNUSED(nMode);
    m_pTitle->setAlignment(Qt::AlignCenter);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTitle);
}

void PlayBackForm::InitPage() {}

void PlayBackForm::showEvent(QShowEvent* event)
{
    if (m_ePage != TAB_PAGE_NONE)
        m_pTitle->setText(ModuleBtn::GetTabName(m_ePage));
    PageForm::showEvent(event);
}

int PlayBackForm::GetPlaybackType(int nValue)
{
    if (const RecordKind* pKind = FindKind(nValue))
        return pKind->nPlaybackType;
    Log(4, __LINE__, QStringLiteral("Invalid playback type (value: %1)").arg(nValue));
    return 0;
}

int PlayBackForm::GetSearchRecordType(int nValue)
{
    if (const RecordKind* pKind = FindKind(nValue))
        return pKind->nSearchType;
    Log(4, __LINE__, QStringLiteral("Invalid playback type %1").arg(nValue));
    return RECORD_TYPE_ALL;
}

bool PlayBackForm::CheckSearchTime(N_TIME_T lBegin, N_TIME_T lEnd, int nMaxSpan)
{
    if (lBegin >= lEnd) {
        ShowInfo(tr("The start time should be earlier than the end time."));
        return false;
    }
    // 64-bit difference: two extreme times must not wrap into a short span.
    if (static_cast<qint64>(lEnd) - static_cast<qint64>(lBegin) > nMaxSpan) {
        ShowInfo(tr("The search time should not exceed one week."));
        return false;
    }
    return true;
}
