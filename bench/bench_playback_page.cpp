// The playback page's work on the GUI thread while 16 windows play (targets in brackets), in
// the GUI thread's own CPU time, so a busy machine does not inflate it:
// - PlayTimeTick16Playing2000Records: 16 cameras searched and playing in a 4 x 4 grid, the
//   selected window's day listing 2,000 recordings with the play time inside one: one play-time
//   tick, from the page's request of the play time, through the answer of the window's worker, to
//   the timeline and the Recordings list set and repainted in full (2 ms); the worker's own call
//   into the service runs off the GUI thread and is not counted;
// - SyncRound16Playing: one synchronised-play round over those 16 playing windows (1 ms).
// A site that did not start, or windows that did not all play, stop the program with a message
// and exit code 1.

#include "BenchSite.h"
#include "play_back_form.h"
#include "play_back_timeline_form.h"
#include "playback_file_view.h"
#include "playback_right_panel.h"
#include "video_manager.h"
#include "video_play.h"
#include "video_playback_mgr.h"

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {

const int kWindows = 16;
const int kRecords = 2000;

using bench::g_bSetUpFailed;
using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

bool WaitUntil(const std::function<bool()>& done, int nTimeoutMs = 20000)
{
    return bench::WaitUntil(done, nTimeoutMs);
}

bool StartSite(const QTemporaryDir& dir)
{
    static bool s_bStarted = false;
    if (s_bStarted)
        return true;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    SimControl::UseSite(dir.path() + QStringLiteral("/demo/"), 1, QStringLiteral("demo"));
    s_bStarted = pSvc->StartupService() == 0 && pSvc->SessionLogin("admin", "admin123", 0) == 0;
    return s_bStarted;
}

// The first 16 video channels that record on their device.
QList<CHN_ID> SixteenChannels()
{
    std::list<DEV_ID> lstDev;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->DevGetDeviceList(0, lstDev);
    QList<CHN_ID> lstChn;
    for (DEV_ID lDev : lstDev) {
        std::list<CChannelBean> lst;
        pSvc->DevGetChannelList(lDev, 0, 6, lst);
        for (const CChannelBean& chn : lst) {
            if (chn.m_nChnType == CHN_TYPE_VIDEO && (chn.m_nStoreSrc & RECORD_SRC_DEVICE) && lstChn.size() < kWindows)
                lstChn << chn.m_lChnId;
        }
    }
    return lstChn;
}

} // namespace

// Reaches the page's slots as its timeline and controllers do.
class BenchPlaybackPage
{
public:
    // The page with 16 cameras searched and playing today from 00:00, as "Search" plays them.
    struct Playing
    {
        PlayBackForm page{1, nullptr};
        VideoManager* pGrid = nullptr;
        bool bPlaying = false;

        Playing()
        {
            page.resize(1600, 900);
            page.show();
            QApplication::processEvents();
            pGrid = page.findChild<VideoManager*>(QStringLiteral("oVideoPlay"));
            QList<CHN_ID> lstChn = SixteenChannels();
            if (pGrid == nullptr || lstChn.size() != kWindows) {
                std::fprintf(stderr, "grid %d, %d recording channels\n", pGrid != nullptr,
                             static_cast<int>(lstChn.size()));
                return;
            }
            page.SetCheckedChannels(lstChn);
            page.on_btnQuery_clicked();
            bPlaying = WaitUntil([this] { return PlayingCount() == kWindows; });
            if (!bPlaying)
                std::fprintf(stderr, "%d of %d windows play\n", PlayingCount(), kWindows);
        }
        int PlayingCount() const
        {
            int n = 0;
            for (int i = 0; i < kWindows; ++i) {
                VideoPlay* pPane = pGrid->GetPane(i);
                n += pPane != nullptr && pPane->isVisible() && pPane->GetPlayStatus().bPlaying != 0 ? 1 : 0;
            }
            return n;
        }
    };

    static void PlayTimeTick(benchmark::State& state, const QTemporaryDir* pDir)
    {
        if (!StartSite(*pDir)) {
            SetUpFailed(state, "the demo site did not start");
            return;
        }
        Playing p;
        if (!p.bPlaying) {
            SetUpFailed(state, "the 16 windows did not all play");
            return;
        }
        PlayBackForm& page = p.page;
        const int nPane = page.SelPane();
        VideoPlaybackMgr* pMgr = page.Mgr(nPane);
        auto* pTimeline = page.findChild<PlayBackTimelineForm*>(QStringLiteral("oSearchResult"));
        auto* pPanel = page.findChild<PlaybackRightPanel*>(QStringLiteral("oRightPanel"));
        if (pMgr == nullptr || pTimeline == nullptr || pPanel == nullptr || pPanel->m_pFileView == nullptr) {
            SetUpFailed(state, "no selected window, timeline or Recordings list");
            return;
        }
        // The selected window's day as 2,000 recordings, its play time (today from 00:00) inside
        // the first.
        const QDate day = page.m_oCurDate;
        int nBegin = 0;
        int nEnd = 0;
        CCommonUtil::GetDayBeginEndTime(day, nBegin, nEnd);
        QMap<RECORD_SRC_E, RECORD_LIST> records;
        const CHN_ID lChn = pMgr->GetChnId();
        for (int i = 0; i < kRecords; ++i) {
            CRecordBean rec;
            rec.lChnId = lChn;
            rec.lBeginTime = nBegin + i * 43;
            rec.lEndTime = rec.lBeginTime + 40;
            rec.enSrc = RECORD_SRC_DEVICE;
            records[RECORD_SRC_DEVICE].push_back(rec);
        }
        page.OnRefreshRecord(day, &records, nPane);
        QApplication::processEvents();

        // The answer of the worker reaches the page through this stand-in of its connection, so
        // that the page's handling of it is timed apart from the 16 windows' frames.
        QObject::disconnect(pMgr, &VideoPlaybackMgr::refresh_play_time, &page, &PlayBackForm::OnSetPlayPos);
        double dCpu = 0;
        int nAnswers = 0;
        N_TIME_T lLast = 0;
        QObject::connect(pMgr, &VideoPlaybackMgr::refresh_play_time, &page, [&](N_TIME_T lTime, int nId) {
            const double d0 = ThreadCpuSeconds();
            page.OnSetPlayPos(lTime, nId);
            pTimeline->repaint();
            pPanel->m_pFileView->repaint();
            dCpu += ThreadCpuSeconds() - d0;
            lLast = lTime;
            ++nAnswers;
        });
        for (auto _ : state) {
            const int nBefore = nAnswers;
            dCpu = 0;
            const double d0 = ThreadCpuSeconds();
            page.OnGetPlayTime();
            dCpu += ThreadCpuSeconds() - d0;
            if (!WaitUntil([&] { return nAnswers > nBefore; }, 5000)) {
                SetUpFailed(state, "the selected window did not answer its play time");
                break;
            }
            state.SetIterationTime(dCpu);
        }
        // The ticks ran with the play time inside one of the listed recordings.
        if (lLast < nBegin || lLast >= nBegin + kRecords * 43 || (lLast - nBegin) % 43 > 40) {
            SetUpFailed(state, "the play time is not inside a listed recording");
            return;
        }
        state.counters["playing"] = p.PlayingCount();
        state.counters["records"] = kRecords;
        state.counters["target_ms"] = 2;
        state.SetLabel("GUI CPU per play-time tick, 16 playing (target <= 2 ms)");
    }

    static void SyncRound(benchmark::State& state, const QTemporaryDir* pDir)
    {
        if (!StartSite(*pDir)) {
            SetUpFailed(state, "the demo site did not start");
            return;
        }
        Playing p;
        if (!p.bPlaying) {
            SetUpFailed(state, "the 16 windows did not all play");
            return;
        }
        PlayBackForm& page = p.page;
        page.OnSyncPlay(true);
        QApplication::processEvents();
        int nBegin = 0;
        int nEnd = 0;
        CCommonUtil::GetDayBeginEndTime(page.m_oCurDate, nBegin, nEnd);
        const N_TIME_T lAt = nBegin + 600;
        for (auto _ : state) {
            const double d0 = ThreadCpuSeconds();
            page.OnSyncPlayTime(RECORD_SRC_DEVICE, lAt, 5);
            state.SetIterationTime(ThreadCpuSeconds() - d0);
            // The windows' workers take the round's requests between rounds, as they do between
            // the timeline's five-second rounds.
            state.PauseTiming();
            QApplication::processEvents();
            state.ResumeTiming();
        }
        state.counters["playing"] = p.PlayingCount();
        state.counters["target_ms"] = 1;
        state.SetLabel("GUI CPU per sync round over 16 playing windows (target <= 1 ms)");
    }
};

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseBuildModuleDir();
    QTemporaryDir dir;
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    benchmark::RegisterBenchmark("PlayTimeTick16Playing2000Records", BenchPlaybackPage::PlayTimeTick, &dir)
        ->UseManualTime()
        ->Iterations(100)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SyncRound16Playing", BenchPlaybackPage::SyncRound, &dir)
        ->UseManualTime()
        ->Iterations(200)
        ->Unit(benchmark::kMicrosecond);
    return bench::RunRegistered(argc, argv);
}
