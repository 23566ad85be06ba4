// Sequences on the demo site: loading a 256-entry sequence into the channel list (target: under
// 200 ms; each row reads its channel once and hands the record to its cells), a reload of the
// sequence page over 5,000 stored sequences (target: under 50 ms), and disabling 100 sequences
// in one call until the page shows them all disabled (target: settled within 300 ms; the library
// reports each sequence apart, the page reloads once per burst).

#include "BenchSite.h"
#include "patrol_form.h"
#include "patrol_list.h"

#include "ServiceManager.h"
#include "SimControl.h"
#include "ViewBeans.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

#include <vector>

namespace {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

bool StartSite(const QTemporaryDir& dir)
{
    static bool s_bStarted = false;
    if (s_bStarted)
        return true;
    SimControl::UseSite(dir.path() + QStringLiteral("/demo/"), 1, QString());
    s_bStarted = Svc()->StartupService() == 0 && Svc()->SessionLogin("admin", "admin123", 0) == 0;
    return s_bStarted;
}

std::vector<CHN_ID> VideoChannels()
{
    std::vector<CHN_ID> vec;
    std::list<DEV_ID> lstDev;
    Svc()->DevGetDeviceList(0, lstDev);
    for (DEV_ID lDev : lstDev) {
        std::list<CChannelBean> lstChn;
        Svc()->DevGetChannelList(lDev, 0, 1, lstChn);
        for (const CChannelBean& chn : lstChn)
            vec.push_back(chn.m_lChnId);
    }
    return vec;
}

// Stores sequences until there are nCount; returns the ids of those it stored.
std::vector<COMMON_ID> StoreSequences(int nCount)
{
    std::list<CPatrolBean> lst;
    Svc()->PatrolQueryElement(lst, 1);
    std::vector<COMMON_ID> vecIds;
    for (int i = static_cast<int>(lst.size()); i < nCount; ++i) {
        CPatrolBean patrol;
        patrol.m_strName = "Tour " + std::to_string(i);
        patrol.m_strRemark = "round " + std::to_string(i % 17);
        patrol.m_nInterval = 10;
        if (Svc()->PatrolAddElement(patrol) == 0)
            vecIds.push_back(patrol.m_lId);
    }
    SimControl::WaitEventsDelivered(60000);
    return vecIds;
}

void BM_LoadList256(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartSite(*pDir)) {
        state.SkipWithError("no site");
        return;
    }
    const std::vector<CHN_ID> vecChn = VideoChannels();
    std::vector<CPatrolRes> vecRes(256);
    for (size_t i = 0; i < vecRes.size(); ++i) {
        vecRes[i].m_lChnId = vecChn[i % vecChn.size()];
        vecRes[i].m_nPreset = static_cast<int>(i % 3);
    }
    PatrolList list;
    for (auto _ : state) {
        list.SetResList(vecRes);
        // What the rows posted (layout requests, deferred deletes of the former cells) is part
        // of the load; left queued it would make every later removal slower.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        benchmark::DoNotOptimize(list.GetRowCount());
    }
}

void BM_PageReload5000(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartSite(*pDir)) {
        state.SkipWithError("no site");
        return;
    }
    StoreSequences(5000);
    PatrolForm page;
    for (auto _ : state)
        page.RefreshPatrols();
    state.counters["rows"] = page.findChild<QTableView*>(QStringLiteral("oTableView"))->model()->rowCount();
}

void BM_Disable100Settled(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartSite(*pDir)) {
        state.SkipWithError("no site");
        return;
    }
    std::list<CPatrolBean> lstAll;
    Svc()->PatrolQueryElement(lstAll, 1);
    // A page of a hundred sequences: the first hundred stored ones, the rest removed.
    std::list<CBatchTaskResult> lstDel;
    int n = 0;
    for (const CPatrolBean& p : lstAll) {
        if (++n > 100) {
            CBatchTaskResult r;
            r.m_lId = p.m_lId;
            lstDel.push_back(r);
        }
    }
    Svc()->PatrolDelElements(lstDel);
    StoreSequences(100);
    std::list<CPatrolBean> lst;
    Svc()->PatrolQueryElement(lst, 1);
    PatrolForm page;
    QAbstractItemModel* pModel = page.findChild<QTableView*>(QStringLiteral("oTableView"))->model();
    const QString strDisabled = QCoreApplication::translate("PatrolModel", "Disabled");
    const QString strEnabled = QCoreApplication::translate("PatrolModel", "Enabled");
    const auto allShown = [&](const QString& strStatus) {
        for (int nRow = 0; nRow < pModel->rowCount(); ++nRow) {
            if (pModel->index(nRow, 3).data().toString() != strStatus)
                return false;
        }
        return pModel->rowCount() == 100;
    };
    int nEnable = 0;
    for (auto _ : state) {
        std::list<CBatchTaskResult> lstBatch;
        for (const CPatrolBean& p : lst) {
            CBatchTaskResult r;
            r.m_lId = p.m_lId;
            lstBatch.push_back(r);
        }
        QElapsedTimer timer;
        timer.start();
        Svc()->PatrolEnable(nEnable, lstBatch);
        const QString strWanted = nEnable ? strEnabled : strDisabled;
        while (!allShown(strWanted) && timer.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(200);
        }
        state.SetIterationTime(timer.elapsed() / 1000.0);
        nEnable = 1 - nEnable;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseBuildModuleDir();
    qputenv("TORVEL_ALARM_INTERVAL", "0");
    QTemporaryDir dir;
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    benchmark::RegisterBenchmark("LoadPatrolList256", BM_LoadList256, &dir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Disable100UntilShown", BM_Disable100Settled, &dir)
        ->UseManualTime()
        ->Iterations(4)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PatrolPageReload5000", BM_PageReload5000, &dir)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Svc()->SessionLogout();
    Svc()->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
