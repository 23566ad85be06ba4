#include "custom_video_seq_display.h"
#include "svc_access.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <list>

CustomVideoSeqDisplay::CustomVideoSeqDisplay(QObject* parent)
    : QObject(parent), m_pTimer(new QTimer), m_nInterval(5), m_bPaused(0), m_bRunning(0), m_nIndex(0)
{
    m_pTimer->setSingleShot(false);
    connect(m_pTimer, &QTimer::timeout, this, &CustomVideoSeqDisplay::OnTimeout);
}

CustomVideoSeqDisplay::~CustomVideoSeqDisplay()
{
    delete m_pTimer;
}

void CustomVideoSeqDisplay::LoadViews()
{
    m_mapViews.clear();
    std::list<CViewBean> lstView;
    CServiceManager::GetInstance()->ViewQueryElement(lstView, 1);
    int nKey = 0;
    for (const CViewBean& view : lstView) {
        if (view.m_nKind == 1)
            m_mapViews[nKey++] = view;
    }
}

void CustomVideoSeqDisplay::Start(QList<qint32> lstViewId, int nInterval)
{
    Q_UNUSED(lstViewId);
    LoadViews();
    m_bPaused = 0;
    m_bRunning = 1;
    m_nIndex = 0;
    m_nInterval = nInterval;
    UI_LOG(2, QStringLiteral("Start  custom seq display "));
    PlayView();
    RestartTimer();
}

void CustomVideoSeqDisplay::PlayView()
{
    // Without a custom view there is nothing to show: emitting an empty view would make the
    // grid stop every window it plays.
    auto it = m_mapViews.find(m_nIndex);
    if (it == m_mapViews.end())
        return;
    emit customseq_play_view(it->second);
}

void CustomVideoSeqDisplay::RestartTimer()
{
    m_pTimer->start(m_nInterval * 1000);
}

void CustomVideoSeqDisplay::Step(int nDelta)
{
    LoadViews();
    const int n = static_cast<int>(m_mapViews.size());
    if (n == 0)
        return;
    // The index may come from a longer list; a negative remainder is folded back.
    m_nIndex = ((m_nIndex + nDelta) % n + n) % n;
    PlayView();
    // The next automatic step comes a full interval after this one.
    if (!m_bPaused)
        RestartTimer();
}

void CustomVideoSeqDisplay::Next()
{
    Step(1);
}

void CustomVideoSeqDisplay::Prev()
{
    Step(-1);
}

void CustomVideoSeqDisplay::OnTimeout()
{
    Step(1);
}

void CustomVideoSeqDisplay::PauseResume()
{
    m_bPaused = m_bPaused ? 0 : 1;
    if (m_bPaused)
        m_pTimer->stop();
    else
        RestartTimer();
}

void CustomVideoSeqDisplay::Stop()
{
    UI_LOG(2, QStringLiteral("Stop custom seq display"));
    m_mapViews.clear();
    m_nIndex = 0;
    m_bPaused = 0;
    m_bRunning = 0;
    m_pTimer->stop();
}
