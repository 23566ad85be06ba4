// The tag and lock trees of the playback page's right panel: a rebuild from 16 channels x 1,000
// tags (or locks), and one keyword keystroke filtering that tree.

#include "BenchSite.h"
#include "playback_lock_file.h"
#include "playback_tag_view.h"

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <list>
#include <map>

namespace {

bool StartDemo(const QTemporaryDir& dir)
{
    static bool s_bStarted = false;
    if (s_bStarted)
        return true;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    SimControl::UseSite(dir.path() + QStringLiteral("/demo/"), 1, QStringLiteral("demo"));
    if (pSvc->StartupService() != 0 || pSvc->SessionLogin("admin", "admin123", 0) != 0)
        return false;
    s_bStarted = true;
    return true;
}

QList<CHN_ID> SixteenChannels()
{
    std::list<DEV_ID> lstDev;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->DevGetDeviceList(0, lstDev);
    QList<CHN_ID> lstChn;
    for (DEV_ID lDev : lstDev) {
        std::list<CChannelBean> lst;
        pSvc->DevGetChannelList(lDev, CHN_TYPE_VIDEO, 0, lst);
        for (const CChannelBean& chn : lst) {
            if (lstChn.size() < 16)
                lstChn << chn.m_lChnId;
        }
    }
    return lstChn;
}

std::map<CHN_ID, RECORDTAG_LIST> Tags()
{
    int nDayBegin = 0;
    int nDayEnd = 0;
    CCommonUtil::GetDayBeginEndTime(QDate::currentDate().addDays(-1), nDayBegin, nDayEnd);
    std::map<CHN_ID, RECORDTAG_LIST> map;
    for (CHN_ID lChn : SixteenChannels()) {
        RECORDTAG_LIST& lst = map[lChn];
        for (int i = 0; i < 1000; ++i) {
            CPlaybackTagInfo tag;
            tag.lChnId = lChn;
            tag.strTagId = "tag" + std::to_string(i);
            tag.lTagTime = nDayBegin + i * 80;
            tag.strTagName = "Tag " + std::to_string(i);
            lst.push_back(tag);
        }
    }
    return map;
}

std::map<CHN_ID, RECORDLOCK_LIST> Locks()
{
    int nDayBegin = 0;
    int nDayEnd = 0;
    CCommonUtil::GetDayBeginEndTime(QDate::currentDate().addDays(-1), nDayBegin, nDayEnd);
    std::map<CHN_ID, RECORDLOCK_LIST> map;
    for (CHN_ID lChn : SixteenChannels()) {
        RECORDLOCK_LIST& lst = map[lChn];
        for (int i = 0; i < 1000; ++i) {
            CPlaybackLockInfo lock;
            lock.lChnId = lChn;
            lock.strLockId = "lock" + std::to_string(i);
            lock.lBeginTime = nDayBegin + i * 80;
            lock.lEndTime = lock.lBeginTime + 60;
            lst.push_back(lock);
        }
    }
    return map;
}

void BM_TagViewRebuild(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartDemo(*pDir)) {
        state.SkipWithError("the demo site did not start");
        return;
    }
    const auto map = Tags();
    PlaybackTagView view;
    view.resize(262, 600);
    for (auto _ : state)
        view.SetTagMap(map);
}

void BM_TagViewFilterKeystroke(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartDemo(*pDir)) {
        state.SkipWithError("the demo site did not start");
        return;
    }
    PlaybackTagView view;
    view.resize(262, 600);
    view.SetTagMap(Tags());
    int n = 0;
    for (auto _ : state) {
        // A keyword typed one more character, then cleared: the common edits of the box.
        view.OnFilter(n++ % 2 == 0 ? QStringLiteral("Tag 99") : QString());
    }
}

void BM_LockViewRebuild(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartDemo(*pDir)) {
        state.SkipWithError("the demo site did not start");
        return;
    }
    const auto map = Locks();
    PlaybackLockFile view;
    view.resize(228, 600);
    for (auto _ : state)
        view.SetLockData(map);
}

void BM_LockViewFilterKeystroke(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartDemo(*pDir)) {
        state.SkipWithError("the demo site did not start");
        return;
    }
    PlaybackLockFile view;
    view.resize(228, 600);
    view.SetLockData(Locks());
    int n = 0;
    for (auto _ : state)
        view.OnFilter(n++ % 2 == 0 ? QStringLiteral("09:3") : QString());
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseBuildModuleDir();
    QTemporaryDir dir;
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    benchmark::RegisterBenchmark("TagViewRebuild16x1000", BM_TagViewRebuild, &dir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TagViewFilterKeystroke", BM_TagViewFilterKeystroke, &dir)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LockViewRebuild16x1000", BM_LockViewRebuild, &dir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LockViewFilterKeystroke", BM_LockViewFilterKeystroke, &dir)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->SessionLogout();
    pSvc->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
