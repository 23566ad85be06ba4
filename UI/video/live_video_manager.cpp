/*
 * Turns play requests from the pages into calls on the grid's VideoPlay windows, and owns the two
 * whole-screen sequences, whose signals come back as OnPlayCustomSeqView and OnPlayDefaultSeqView.
 * Each request slot, except one for an empty group, calls ResetScreen first, which stops a running
 * whole-screen sequence, and then plays or stops windows. The sequence callbacks skip that reset
 * so the sequence keeps running. Windows call back through the signals wired in ConnectPane to
 * play groups or dropped channels and to read or change the sequence state.
 */
#include "live_video_manager.h"
#include "svc_access.h"

#include "custom_video_seq_display.h"
#include "default_video_seq_display.h"
#include "layout_manager.h"
#include "video_play.h"
#include "video_seq_display.h"

#include "CommonUtil.h"
#include "DeviceBeans.h"
#include "ServiceManager.h"

#include <algorithm>

LiveVideoManager::LiveVideoManager(QWidget* parent)
    : VideoManager(parent), m_pCustomSeq(nullptr), m_pDefaultSeq(nullptr), m_nMaxWndNum(kMaxPane)
{
    // Both sequences are children of this object; the destructor deletes them itself, and Qt
    // removes a deleted child from its parent, so they are not deleted twice.
    m_pCustomSeq = new CustomVideoSeqDisplay(this);
    m_pDefaultSeq = new DefaultVideoSeqDisplay(this);
    connect(m_pCustomSeq, &CustomVideoSeqDisplay::customseq_play_view, this, &LiveVideoManager::OnPlayCustomSeqView);
    connect(m_pDefaultSeq, &DefaultVideoSeqDisplay::defalutseq_play_chnlist, this,
            &LiveVideoManager::OnPlayDefaultSeqView);
}

LiveVideoManager::~LiveVideoManager()
{
    delete m_pCustomSeq;
    m_pCustomSeq = nullptr;
    delete m_pDefaultSeq;
    m_pDefaultSeq = nullptr;
}

int LiveVideoManager::WndLimit() const
{
    // A negative setting gives 0 windows and one above kMaxPane gives kMaxPane, so the loops over
    // m_pPlay never index past the grid.
    return qBound(0, m_nMaxWndNum, static_cast<int>(kMaxPane));
}

void LiveVideoManager::StopPaneSeq(int n)
{
    VideoSeqDisplay* pSeq = m_pPlay[n]->GetSeqDisplay();
    // Only a window that reports a sequence id above 0 is stopped; other windows are left for the
    // new play call.
    if (pSeq && pSeq->GetSeqId() > 0)
        pSeq->Stop();
}

// ---------------------------------------------------------------------------------------------
// Windows and the screen

void LiveVideoManager::ConnectPane(int nPaneId)
{
    if (!IsValidPane(nPaneId))
        return;
    VideoManager::ConnectPane(nPaneId);
    VideoPlay* p = m_pPlay[nPaneId];
    connect(p, &VideoPlay::play_group, this, &LiveVideoManager::OnPlayGroup);
    connect(p, &VideoPlay::play_videochn, this, &LiveVideoManager::OnPlayDragVideoChn);
    // Direct: the window reads the answer as soon as its emit returns.
    connect(p, &VideoPlay::sigGetMultiSeqStatus, this, &LiveVideoManager::GetMultiSeqStatus, Qt::DirectConnection);
    connect(p, &VideoPlay::sigSetMultiSeqStatus, this, &LiveVideoManager::SetMultiSeqStatus);
    // A window's instant playback hands back the sequence it paused; one the operator paused
    // stays paused (the window only asks when it did the pausing).
    connect(p, &VideoPlay::resume_multi_seq, this, [this] {
        if (IsSeqRunning() && IsSeqPaused())
            PauseResumeSeq();
        emit sel_pane_refresh();
    });
}

void LiveVideoManager::ResetScreen()
{
    // The sequence is stopped before the windows are reset, so no later step of the sequence
    // replays a view over the new request.
    StopSeq();
    VideoManager::ResetScreen();
    emit sel_pane_refresh();
}

// ---------------------------------------------------------------------------------------------
// Play requests

void LiveVideoManager::OnPlayStream(CHN_ID lChnId, int lStream)
{
    ResetScreen();
    // Only the chosen free window plays. record_history reports the channel to the history panel,
    // while OnPlayHistory below does not report it again.
    const int n = GetFreePane();
    if (!IsValidPane(n))
        return;
    m_pPlay[n]->PlayChannel(lChnId, lStream);
    std::list<CHN_ID> lstChn{lChnId};
    emit record_history(lstChn);
}

void LiveVideoManager::OnPlayHistory(CHN_ID lChnId)
{
    ResetScreen();
    const int n = GetFreePane();
    if (IsValidPane(n))
        m_pPlay[n]->PlayChannel(lChnId, 255);
}

void LiveVideoManager::OnPlayPatrol(COMMON_ID lPatrolId)
{
    ResetScreen();
    const int n = GetFreePane();
    if (IsValidPane(n))
        m_pPlay[n]->PlaySequence(lPatrolId);
}

void LiveVideoManager::OnPlayDragVideoChn(int nWndId, CHN_ID lChnId)
{
    ResetScreen();
    if (!IsValidPane(nWndId))
        return;
    // nWndId is the window the channel was dropped on, and the channel plays there in the current
    // layout.
    m_pPlay[nWndId]->PlayChannel(lChnId, 255);
    std::list<CHN_ID> lstChn{lChnId};
    emit record_history(lstChn);
}

void LiveVideoManager::OnPlayGroup(std::list<CHN_ID>& oChnList)
{
    // An empty group returns before ResetScreen, so the screen and any running sequence stay as
    // they are.
    if (oChnList.empty())
        return;
    ResetScreen();
    const int nLimit = WndLimit();
    const int nCount = std::min(static_cast<int>(oChnList.size()), m_nMaxWndNum);
    // The layout fits the smaller of the group size and m_nMaxWndNum; example: 6 channels pick
    // layout 11, the 3 x 3 grid.
    SetPaneLayout(LayoutManager::GetLayoutByNum(nCount));
    update();
    auto it = oChnList.begin();
    // Channels fill windows in order, and every later window up to WndLimit is stopped; channels
    // past the last window are not played, but the whole list is still reported.
    for (int i = 0; i < nLimit; ++i) {
        if (!m_pPlay[i])
            continue;
        if (it != oChnList.end()) {
            StopPaneSeq(i);
            m_pPlay[i]->PlayLive(*it, 255);
            ++it;
        } else {
            m_pPlay[i]->StopPlay();
        }
    }
    emit record_history(oChnList);
}

void LiveVideoManager::PlayChnList(const QList<CHN_ID>& lstChn)
{
    ResetScreen();
    const int nLimit = WndLimit();
    for (int i = 0; i < nLimit; ++i) {
        if (!m_pPlay[i])
            continue;
        if (i < lstChn.size())
            m_pPlay[i]->PlayLive(lstChn.at(i), 255);
        else
            m_pPlay[i]->StopPlay();
    }
}

void LiveVideoManager::OnPlayView(CViewBean& oBean)
{
    ResetScreen();
    SetPaneLayout(oBean.m_enLayout);
    Svc()->SetLastScreenState(m_nScreenId, m_enLayout, oBean.m_lId);
    // Kind 0 is a default view: its windows are filled from the channel groups instead of from its
    // own resources.
    if (oBean.m_nKind == 0) {
        PlayDefaultView(CViewBean(oBean));
        return;
    }
    const int n = VideoManager::GridWndCount(oBean.m_enLayout);
    const int nLimit = WndLimit();
    for (int i = 0; i < nLimit; ++i) {
        if (!m_pPlay[i])
            continue;
        auto it = oBean.m_mapRes.find(i);
        // A window plays only when it lies inside the layout's window count, has an entry in
        // m_mapRes, and that entry has a channel id above 0 or a non-zero resource type; example:
        // with a four-window layout an entry keyed 5 is ignored and window 5 is stopped.
        const bool bHasRes =
            i < n && it != oBean.m_mapRes.end() && (it->second.m_lChnId > 0 || it->second.m_nResType != 0);
        if (bHasRes) {
            StopPaneSeq(i);
            m_pPlay[i]->PlayRes(it->second);
        } else {
            m_pPlay[i]->StopPlay();
        }
    }
}

void LiveVideoManager::PlayDefaultView(const CViewBean& oView)
{
    const int n = VideoManager::GridWndCount(oView.m_enLayout);
    std::list<CGroupBean> lstGroup;
    Svc()->GroupQueryElement(lstGroup, 0);
    const int nLimit = WndLimit();
    // Every window is stopped first, so windows past the channels found stay empty.
    for (int i = 0; i < nLimit; ++i) {
        if (m_pPlay[i])
            m_pPlay[i]->StopPlay();
    }
    int i = 0;
    for (const CGroupBean& group : lstGroup) {
        for (CHN_ID lChn : group.m_listChnId) {
            // i counts only the channels actually played, so this returns once the layout's n
            // windows are filled; example: with 4 windows and channels A (no live right), B, C, D,
            // E, windows 0-3 get B to E.
            if (i >= n)
                return;
            // A fresh record per channel: a failed read must not lend the previous channel's
            // rights to this one.
            CChannelBean chn;
            Svc()->GetChnInfo(lChn, chn);
            if (!(chn.m_nAbility & CHN_ABILITY_LIVE))
                continue;
            // The window index is also checked against kMaxPane, because n comes from the layout
            // and not from WndLimit.
            if (i < kMaxPane && m_pPlay[i])
                m_pPlay[i]->PlayChannel(lChn, 255);
            ++i;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Whole-screen sequences

void LiveVideoManager::OnPlayCustomViewSeq(QList<qint32>& lstViewId, int nInterval)
{
    ResetScreen();
    // ResetScreen has already stopped any running sequence, so starting one sequence ends the
    // other.
    m_pCustomSeq->Start(lstViewId, nInterval);
    emit sel_pane_refresh();
}

void LiveVideoManager::OnPlayDefaultViewSeq(CViewBean& oView, int nInterval)
{
    ResetScreen();
    m_pDefaultSeq->Start(oView, nInterval);
    emit sel_pane_refresh();
}

void LiveVideoManager::OnPlayCustomSeqView(CViewBean oViewBean)
{
    // There is no ResetScreen here: this is a step of the custom sequence itself, and resetting
    // would stop it.
    SetPaneLayout(oViewBean.m_enLayout);
    Svc()->SetLastScreenState(m_nScreenId, m_enLayout, oViewBean.m_lId);
    const int nLimit = WndLimit();
    for (int i = 0; i < nLimit; ++i) {
        if (m_pPlay[i])
            m_pPlay[i]->StopPlay();
    }
    const int n = VideoManager::GridWndCount(oViewBean.m_enLayout);
    // Windows up to WndLimit were stopped above. This second pass covers every window up to
    // kMaxPane and plays the view's resource in each window inside the layout.
    for (int i = 0; i < kMaxPane; ++i) {
        if (!m_pPlay[i])
            continue;
        auto it = oViewBean.m_mapRes.find(i);
        if (i < n && it != oViewBean.m_mapRes.end())
            m_pPlay[i]->PlayRes(it->second);
        else
            m_pPlay[i]->StopPlay();
    }
    emit setCurPlayView(oViewBean);
}

void LiveVideoManager::OnPlayDefaultSeqView(CViewBean oViewBean, std::list<CHN_ID> lstChn)
{
    SetPaneLayout(oViewBean.m_enLayout);
    Svc()->SetLastScreenState(m_nScreenId, m_enLayout, oViewBean.m_lId);
    // Channels go to windows 0, 1, ... in list order, at most kMaxPane of them;
    // DefaultVideoSeqDisplay sends at most one page.
    int k = 0;
    for (CHN_ID lChn : lstChn) {
        if (k >= kMaxPane)
            break;
        if (m_pPlay[k])
            m_pPlay[k]->PlayChannel(lChn, 255);
        ++k;
    }
}

void LiveVideoManager::StopSeq()
{
    // Both sequences are checked, although starting either one through its slot stops the other.
    if (m_pCustomSeq->IsRunning())
        m_pCustomSeq->Stop();
    if (m_pDefaultSeq->IsRunning())
        m_pDefaultSeq->Stop();
}

void LiveVideoManager::NextSeq()
{
    if (m_pCustomSeq->IsRunning())
        m_pCustomSeq->Next();
    if (m_pDefaultSeq->IsRunning())
        m_pDefaultSeq->Next();
}

void LiveVideoManager::PrevSeq()
{
    if (m_pCustomSeq->IsRunning())
        m_pCustomSeq->Prev();
    if (m_pDefaultSeq->IsRunning())
        m_pDefaultSeq->Prev();
}

void LiveVideoManager::PauseResumeSeq()
{
    if (m_pCustomSeq->IsRunning())
        m_pCustomSeq->PauseResume();
    if (m_pDefaultSeq->IsRunning())
        m_pDefaultSeq->PauseResume();
}

bool LiveVideoManager::IsSeqRunning() const
{
    return m_pCustomSeq->IsRunning() || m_pDefaultSeq->IsRunning();
}

bool LiveVideoManager::IsSeqPaused() const
{
    // Stop clears a sequence's paused flag, so after StopSeq this returns false.
    return m_pCustomSeq->IsPaused() || m_pDefaultSeq->IsPaused();
}

void LiveVideoManager::GetMultiSeqStatus(N_BOOL& bRunning, N_BOOL& bPaused)
{
    bRunning = IsSeqRunning() ? 1 : 0;
    bPaused = IsSeqPaused() ? 1 : 0;
}

void LiveVideoManager::SetMultiSeqStatus(N_BOOL bRunning, N_BOOL bPaused)
{
    if (IsSeqRunning()) {
        // A stop request is handled first; the pause check after it then finds no running sequence
        // and does nothing.
        if (!bRunning)
            StopSeq();
        // Only ever pauses: resuming is the operator's own step.
        if (!IsSeqPaused() && bPaused)
            PauseResumeSeq();
    }
    // The refresh is emitted in every case, whether or not a sequence runs.
    emit sel_pane_refresh();
}
