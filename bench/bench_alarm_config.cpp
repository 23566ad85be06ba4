// The alarm-configuration page on the large site (1,000 recorders, 64,000 cameras): a full load
// of its camera tree beside a full load of the plain device tree, and the check for pending
// edits of a linkage of 256 rows, which runs before every change of source, type or input.

#include "BenchSite.h"
#include "alarm_config_link_cfg.h"
#include "alarmcfg_camera_panel.h"
#include "device_panel.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

bool StartLargeSite(const QTemporaryDir& dir)
{
    static bool s_bStarted = false;
    if (s_bStarted)
        return true;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    SimControl::UseSite(dir.path() + QStringLiteral("/large/"), 1, QStringLiteral("large"));
    s_bStarted = pSvc->StartupService() == 0 && pSvc->SessionLogin("admin", "admin123", 0) == 0;
    return s_bStarted;
}

void BM_PlainTreeFullLoad(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartLargeSite(*pDir)) {
        state.SkipWithError("the large site did not start");
        return;
    }
    DevicePanel panel;
    for (auto _ : state)
        panel.Reload();
}

void BM_CameraTreeFullLoad(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartLargeSite(*pDir)) {
        state.SkipWithError("the large site did not start");
        return;
    }
    AlarmCfgCameraPanel panel;
    for (auto _ : state)
        panel.Reload();
    std::list<CHN_ID> lstChn;
    panel.GetListedChannels(lstChn);
    state.counters["cameras"] = static_cast<double>(lstChn.size());
}

void BM_AskSaveChanges256Rows(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartLargeSite(*pDir)) {
        state.SkipWithError("the large site did not start");
        return;
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<DEV_ID> lstDev;
    pSvc->DevGetDeviceList(0, lstDev);
    // The first recorder's first camera, linked to 256 recorders for its "Device Offline".
    const CHN_ID lCamera = MakeChnId(lstDev.front(), 0);
    CAlarmLinkActCfg cfg;
    cfg.m_bSendMail = 1;
    int n = 0;
    for (DEV_ID lDev : lstDev) {
        if (n++ == 256)
            break;
        CAlarmLinkActBean act;
        act.m_lTargetId = lDev;
        act.m_nLiveTime = 30;
        cfg.m_mapLinkAct[lDev] = act;
    }
    pSvc->AlarmSetLink(lCamera, std::string(), 19, std::string(), cfg);
    AlarmConfigLinkCfg editor;
    editor.OnSelCamera(lCamera);
    const int nRows = editor.findChild<QTableWidget*>(QStringLiteral("tableWidget"))->rowCount();
    for (auto _ : state)
        editor.AskSaveChanges();
    state.counters["rows"] = nRows;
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
    benchmark::RegisterBenchmark("PlainTreeFullLoad", BM_PlainTreeFullLoad, &dir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AlarmCameraTreeFullLoad", BM_CameraTreeFullLoad, &dir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AskSaveChanges256Rows", BM_AskSaveChanges256Rows, &dir)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->SessionLogout();
    pSvc->CleanupService();
    return 0;
}
