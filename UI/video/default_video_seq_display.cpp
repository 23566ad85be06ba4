/*
 * Pages a default view through every channel that has the live-view right. LoadChannels numbers
 * those channels 0 .. n-1 from the service's groups. Start takes the page size from the view's
 * layout, and Step moves the offset by whole pages and emits the page through PlayPage. A
 * repeating QTimer calls Step through OnTimeout, and Next and Prev call the same Step by hand.
 */
#include "default_video_seq_display.h"
#include "svc_access.h"
#include "video_manager.h"

#include "CommonUtil.h"
#include "DeviceBeans.h"
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

DefaultVideoSeqDisplay::DefaultVideoSeqDisplay(QObject* parent)
    : QObject(parent), m_pTimer(new QTimer), m_nInterval(5), m_bPaused(0), m_bRunning(0), m_nIndex(0), m_nPageSize(0)
{
    m_pTimer->setSingleShot(false);
    connect(m_pTimer, &QTimer::timeout, this, &DefaultVideoSeqDisplay::OnTimeout);
}

DefaultVideoSeqDisplay::~DefaultVideoSeqDisplay()
{
    delete m_pTimer;
}

void DefaultVideoSeqDisplay::LoadChannels()
{
    m_mapChannels.clear();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CGroupBean> lstGroup;
    pSvc->GroupQueryElement(lstGroup, 0);
    // Keys follow group order and count only channels with the live right; a channel listed in two
    // groups gets two keys.
    int nKey = 0;
    for (const CGroupBean& group : lstGroup) {
        for (CHN_ID lChn : group.m_listChnId) {
            // A fresh record per channel: a failed read must not lend the previous channel's
            // rights to this one.
            CChannelBean chn;
            pSvc->GetChnInfo(lChn, chn);
            if (chn.m_nAbility & CHN_ABILITY_LIVE)
                m_mapChannels[nKey++] = lChn;
        }
    }
}

void DefaultVideoSeqDisplay::Start(CViewBean& oView, int nInterval)
{
    LoadChannels();
    m_bPaused = 0;
    m_bRunning = 1;
    m_nIndex = 0;
    m_oView = oView;
    m_nInterval = nInterval;
    m_nPageSize = VideoManager::GridWndCount(oView.m_enLayout);
    UI_LOG(2, QStringLiteral("Start  default seq display "));
    // With no channel the sequence counts as running but its timer is never started, so only a
    // manual Next or Prev can move it, and only once there are more channels than a page holds.
    if (m_mapChannels.empty())
        return;
    PlayPage();
    RestartTimer();
}

void DefaultVideoSeqDisplay::PlayPage()
{
    const int n = static_cast<int>(m_mapChannels.size());
    if (n == 0)
        return;
    std::list<CHN_ID> lstPage;
    // Example: 10 channels, page size 4 and offset 8 give keys 8, 9, 0, 1; with fewer channels
    // than a page, each channel is listed once.
    for (int i = 0; i < m_nPageSize && i < n; ++i)
        lstPage.push_back(m_mapChannels[(m_nIndex + i) % n]);
    emit defalutseq_play_chnlist(m_oView, lstPage);
}

void DefaultVideoSeqDisplay::RestartTimer()
{
    // Seconds become milliseconds, and start also restarts a running timer; this is how Step and a
    // resume from PauseResume each get a full interval before the next automatic step.
    m_pTimer->start(m_nInterval * 1000);
}

void DefaultVideoSeqDisplay::Step(int nDelta)
{
    LoadChannels();
    // Example with 10 channels and pages of 4: Next from offset 8 gives (8+4)%10 = 2, and Prev
    // from 0 gives (-4%10+10)%10 = 6.
    const int n = static_cast<int>(m_mapChannels.size());
    // Everything fits on one page: there is nothing to page to.
    if (n <= m_nPageSize)
        return;
    // The offset may come from a longer list; a negative remainder is folded back.
    m_nIndex = ((m_nIndex + nDelta * m_nPageSize) % n + n) % n;
    PlayPage();
    // The next automatic step comes a full interval after this one.
    if (!m_bPaused)
        RestartTimer();
}

void DefaultVideoSeqDisplay::Next()
{
    Step(1);
}

void DefaultVideoSeqDisplay::Prev()
{
    Step(-1);
}

void DefaultVideoSeqDisplay::OnTimeout()
{
    Step(1);
}

void DefaultVideoSeqDisplay::PauseResume()
{
    m_bPaused = m_bPaused ? 0 : 1;
    if (m_bPaused)
        m_pTimer->stop();
    else
        RestartTimer();
}

void DefaultVideoSeqDisplay::Stop()
{
    UI_LOG(2, QStringLiteral("Stop default seq display"));
    m_mapChannels.clear();
    m_nIndex = 0;
    m_bPaused = 0;
    m_bRunning = 0;
    m_pTimer->stop();
}
