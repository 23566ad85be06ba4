// The playback page's lists: the Recordings list rebuilt from 16 channels x 500 recordings and
// its play-time update inside the marked recording (the common case, once a second per
// window), and the playback channel tree (filter 6) loaded on the large site beside the plain
// device tree's load.

#include "BenchSite.h"
#include "device_panel.h"
#include "playback_file_view.h"
#include "playback_video_chn_panel.h"

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <list>

namespace {

bool StartSite(const QTemporaryDir& dir, const QString& strKind)
{
    return bench::SwitchToSite(dir.path(), strKind);
}

// Sixteen real channels, each with 500 recordings of two minutes over one day.
QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> DayOfRecordings(int& nDayBegin)
{
    int nDayEnd = 0;
    CCommonUtil::GetDayBeginEndTime(QDate::currentDate().addDays(-1), nDayBegin, nDayEnd);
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
    QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> map;
    for (CHN_ID lChn : lstChn) {
        RECORD_LIST& lst = map[lChn][RECORD_SRC_DEVICE];
        for (int i = 0; i < 500; ++i) {
            CRecordBean rec;
            rec.lChnId = lChn;
            rec.lBeginTime = nDayBegin + i * 170;
            rec.lEndTime = rec.lBeginTime + 120;
            rec.enSrc = RECORD_SRC_DEVICE;
            lst.push_back(rec);
        }
    }
    return map;
}

void BM_FileViewRebuild(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartSite(*pDir, QStringLiteral("demo"))) {
        state.SkipWithError("the demo site did not start");
        return;
    }
    int nDayBegin = 0;
    const auto map = DayOfRecordings(nDayBegin);
    PlaybackFileView view;
    view.resize(270, 600);
    for (auto _ : state)
        view.SetRecordMap(map);
    state.counters["channels"] = map.size();
}

void BM_FileViewPlayTimeInside(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartSite(*pDir, QStringLiteral("demo"))) {
        state.SkipWithError("the demo site did not start");
        return;
    }
    int nDayBegin = 0;
    const auto map = DayOfRecordings(nDayBegin);
    PlaybackFileView view;
    view.resize(270, 600);
    view.SetRecordMap(map);
    view.SetPlaySource(RECORD_SRC_DEVICE);
    view.SetPlayTime(nDayBegin + 10);
    int t = 0;
    for (auto _ : state) {
        view.SetPlayTime(nDayBegin + 10 + (t++ % 100));
    }
}

// The two trees load the same site; the playback one asks one filtered list per device.
void BM_PlaybackTreeLoad(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartSite(*pDir, QStringLiteral("large"))) {
        state.SkipWithError("the large site did not start");
        return;
    }
    PlaybackVideoChnPanel panel;
    panel.resize(300, 800);
    for (auto _ : state)
        panel.Reload();
}

void BM_DevicePanelFullLoad(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartSite(*pDir, QStringLiteral("large"))) {
        state.SkipWithError("the large site did not start");
        return;
    }
    DevicePanel panel;
    panel.resize(300, 800);
    for (auto _ : state)
        panel.Reload();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Run by hand from build/bench/: the pinyin readings lie in the build folder above.
    bench::UseBuildModuleDir();
    QTemporaryDir dir;
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    benchmark::RegisterBenchmark("FileViewRebuild16x500", BM_FileViewRebuild, &dir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FileViewPlayTimeInside", BM_FileViewPlayTimeInside, &dir)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PlaybackTreeLoadLarge", BM_PlaybackTreeLoad, &dir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DevicePanelFullLoadLarge", BM_DevicePanelFullLoad, &dir)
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
