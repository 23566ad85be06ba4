// The view editor on the large site with 1,000 stored sequences: opening it on a view of 64
// windows, 32 of them sequences, until its first paint, the channel tree's load included
// (target: under 800 ms); and one rebuild of the sequence tree that the marks schedule 500 ms
// later (target: under 5 ms each).

#include "BenchSite.h"
#include "patrol_panel.h"
#include "viewconfig_dlg.h"

#include "ServiceManager.h"
#include "SimControl.h"
#include "ViewBeans.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// The large site, 1,000 sequences and the view to edit; its id, or -1.
COMMON_ID Prepare(const QTemporaryDir& dir)
{
    // Holds the outcome across both benchmarks: 0 means the site has not been set up yet, -1 that
    // setup failed, and anything else is the stored view's id. The site is therefore built at most
    // once per run.
    static COMMON_ID s_lView = 0;
    if (s_lView != 0)
        return s_lView;
    // Set before any work, so every early return below reports failure and later calls do not
    // repeat a half-done setup.
    s_lView = -1;
    SimControl::UseSite(dir.path() + QStringLiteral("/large/"), 1, QStringLiteral("large"));
    if (Svc()->StartupService() != 0 || Svc()->SessionLogin("admin", "admin123", 0) != 0)
        return s_lView;
    std::list<DEV_ID> lstDev;
    Svc()->DevGetDeviceList(0, lstDev);
    std::vector<CHN_ID> vecChn;
    for (DEV_ID lDev : lstDev) {
        std::list<CChannelBean> lstChn;
        Svc()->DevGetChannelList(lDev, 0, 1, lstChn);
        for (const CChannelBean& chn : lstChn)
            vecChn.push_back(chn.m_lChnId);
        // Checked only after a whole device's channels are added, so the list can pass 256 by part
        // of one device.
        if (vecChn.size() >= 256)
            break;
    }
    if (vecChn.empty())
        return s_lView;
    std::vector<COMMON_ID> vecSeq;
    for (int i = 0; i < 1000; ++i) {
        CPatrolBean patrol;
        patrol.m_strName = "Tour " + std::to_string(i);
        for (int k = 0; k < 4; ++k) {
            CPatrolRes res;
            // Each sequence takes four consecutive channels and wraps around the list. With 256
            // channels, sequence 70 takes indexes 280 to 283 mod 256, which is 24 to 27.
            res.m_lChnId = vecChn[(i * 4 + k) % vecChn.size()];
            patrol.m_vecRes.push_back(res);
        }
        // Only sequences that were stored are kept, using the id the add call leaves in the bean.
        if (Svc()->PatrolAddElement(patrol) == 0)
            vecSeq.push_back(patrol.m_lId);
    }
    CViewBean view;
    view.m_strName = "Sixty-four";
    view.m_enLayout = static_cast<VIDEO_LAYOUT_E>(20);
    for (int i = 0; i < 64; ++i) {
        CViewRes res;
        // Even windows get sequences and odd windows get channels, which makes 32 of each. If no
        // sequence was stored, all 64 windows are channels.
        if (i % 2 == 0 && !vecSeq.empty()) {
            res.m_nResType = 1;
            res.m_lSeqId = vecSeq[static_cast<size_t>(i) % vecSeq.size()];
        } else {
            res.m_lChnId = vecChn[static_cast<size_t>(i) % vecChn.size()];
        }
        view.m_mapRes[i] = res;
    }
    if (Svc()->ViewAddElement(view) == 0)
        s_lView = view.m_lId;
    // Lets the events raised by the setup be delivered before any timed iteration begins.
    SimControl::WaitEventsDelivered(60000);
    return s_lView;
}

void BM_OpenEditor(benchmark::State& state, const QTemporaryDir* pDir)
{
    const COMMON_ID lView = Prepare(*pDir);
    if (lView < 0) {
        state.SkipWithError("no site");
        return;
    }
    CViewBean view;
    Svc()->ViewGetElement(lView, view);
    for (auto _ : state) {
        // A new dialog is made on each iteration, and repaint() forces its first paint, so the
        // timed span ends with a painted dialog.
        ViewConfigDlg dlg(&view);
        dlg.show();
        dlg.repaint();
        state.PauseTiming();
        dlg.hide();
        state.ResumeTiming();
    }
}

void BM_SequenceTreeRebuild(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (Prepare(*pDir) < 0) {
        state.SkipWithError("no site");
        return;
    }
    PatrolPanel panel;
    // The 32 bindings are made once; each iteration times only the rebuild.
    for (int i = 1; i <= 32; ++i)
        panel.AddBindPatrol(i);
    for (auto _ : state)
        panel.ResetModel();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseBuildModuleDir();
    qputenv("TORVEL_ALARM_INTERVAL", "0");
    QTemporaryDir dir;
    // The site's data goes into the temporary directory, which is removed when main returns.
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    benchmark::RegisterBenchmark("OpenViewEditor64", BM_OpenEditor, &dir)->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SequenceTreeRebuild1000", BM_SequenceTreeRebuild, &dir)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The session and service started by Prepare are shared by both benchmarks and are closed only
    // after all of them have run.
    Svc()->SessionLogout();
    Svc()->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
