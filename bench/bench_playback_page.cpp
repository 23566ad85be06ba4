// The playback page's work on the GUI thread while 16 windows play: the one-second play-time
// tick of the selected window (timeline play mark and Recordings list, 2,000 recordings listed,
// the play time inside a recording) and one synchronised-play round over 16 windows.

#include "BenchSite.h"
#include "play_back_form.h"
#include "video_manager.h"

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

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

CHN_ID FirstVideoChannel()
{
    std::list<DEV_ID> lstDev;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->DevGetDeviceList(0, lstDev);
    for (DEV_ID lDev : lstDev) {
        std::list<CChannelBean> lst;
        pSvc->DevGetChannelList(lDev, CHN_TYPE_VIDEO, 0, lst);
        if (!lst.empty())
            return lst.front().m_lChnId;
    }
    return 0;
}

} // namespace

// Reaches the page's slots as its timeline and controllers do.
class BenchPlaybackPage
{
public:
    static void PlayTimeTick(benchmark::State& state, const QTemporaryDir* pDir)
    {
        if (!StartSite(*pDir)) {
            state.SkipWithError("the demo site did not start");
            return;
        }
        PlayBackForm page(1, nullptr);
        page.resize(1600, 900);
        page.show();
        QApplication::processEvents();
        const CHN_ID lChn = FirstVideoChannel();
        const QDate day = QDate::currentDate().addDays(-1);
        int nBegin = 0;
        int nEnd = 0;
        CCommonUtil::GetDayBeginEndTime(day, nBegin, nEnd);
        QMap<RECORD_SRC_E, RECORD_LIST> records;
        for (int i = 0; i < 2000; ++i) {
            CRecordBean rec;
            rec.lChnId = lChn;
            rec.lBeginTime = nBegin + i * 43;
            rec.lEndTime = rec.lBeginTime + 40;
            rec.enSrc = RECORD_SRC_DEVICE;
            records[RECORD_SRC_DEVICE].push_back(rec);
        }
        page.m_oCurDate = day;
        page.OnRefreshRecord(day, &records, page.SelPane());
        page.OnFinshRecPlay(RECORD_SRC_DEVICE, page.SelPane());
        page.OnSetPlayPos(nBegin + 1, page.SelPane());
        int t = 0;
        for (auto _ : state) {
            page.OnGetPlayTime();
            page.OnSetPlayPos(nBegin + 1 + (t++ % 30), page.SelPane());
            QApplication::processEvents();
        }
    }

    static void SyncRound(benchmark::State& state, const QTemporaryDir* pDir)
    {
        if (!StartSite(*pDir)) {
            state.SkipWithError("the demo site did not start");
            return;
        }
        PlayBackForm page(1, nullptr);
        page.findChild<VideoManager*>(QStringLiteral("oVideoPlay"))->SetPaneLayout(VIDEO_LAYOUT_E(15));
        page.OnSyncPlay(true);
        const N_TIME_T lNow = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch()) - 86400;
        for (auto _ : state)
            page.OnSyncPlayTime(RECORD_SRC_DEVICE, lNow, 5);
        QApplication::processEvents();
    }
};

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseBuildModuleDir();
    QTemporaryDir dir;
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    benchmark::RegisterBenchmark("PlayTimeTick2000Records", BenchPlaybackPage::PlayTimeTick, &dir)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SyncRound16Windows", BenchPlaybackPage::SyncRound, &dir)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->SessionLogout();
    pSvc->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
