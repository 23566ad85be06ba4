// The list of all own cloud devices of an account holding 1,024 (targets: a sort by "Local Name"
// within 30 ms asking each row's alias at most once; the header's check-all within 5 ms; a status
// filter within 10 ms; a full repaint of the visible rows within 5 ms).

#include "BenchSite.h"
#include "cloud_dev_manage_model_ex.h"
#include "dev_cloud_mine_manage.h"
#include "tableviewex.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const int kOwnDevices = 1024;

// Holds the shown page and two of its children, looked up by object name; a null page means the
// setup failed.
struct Fixture
{
    DevCloudMineManage* page = nullptr;
    TableViewEx* view = nullptr;
    QComboBox* filter = nullptr;
};

// One logged-in site whose demo account is filled up to 1,024 own devices, shown in the list.
Fixture* Page()
{
    // The fixture is built at most once: after the first attempt, every call returns it only if
    // the page survived, so a failed setup is never retried and each benchmark skips.
    static Fixture s_fixture;
    static bool s_bTried = false;
    if (s_bTried)
        return s_fixture.page != nullptr ? &s_fixture : nullptr;
    s_bTried = true;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (pSvc->StartupService() != 0 || pSvc->SessionLogin("admin", "admin123", 0) != 0 ||
        pSvc->MyCloudLogin("cloudtest", "cloud123") != 0)
        return nullptr;
    std::list<CDeviceBean> lstOwn;
    pSvc->DevGetCloudDeviceList(0, lstOwn);
    // Only tops the account up. With 1,000 devices already there, 24 are seeded, and the seeder
    // must report exactly that count. At 1,024 or more, nothing is seeded.
    const int nMissing = kOwnDevices - static_cast<int>(lstOwn.size());
    if (nMissing > 0 && SimControl::SeedCloudDevices("cloudtest", nMissing) != nMissing)
        return nullptr;
    s_fixture.page = new DevCloudMineManage;
    s_fixture.page->resize(1000, 700);
    s_fixture.page->show();
    s_fixture.page->RefreshList();
    s_fixture.view = s_fixture.page->findChild<TableViewEx*>(QStringLiteral("oTableView"));
    s_fixture.filter = s_fixture.page->findChild<QComboBox*>(QStringLiteral("filterBox"));
    QApplication::processEvents();
    // The page counts only if both children were found and the model holds exactly 1,024 rows.
    // Otherwise it is deleted and nulled, so later calls return nullptr.
    if (s_fixture.view == nullptr || s_fixture.filter == nullptr ||
        s_fixture.page->Model()->rowCount() != kOwnDevices) {
        delete s_fixture.page;
        s_fixture.page = nullptr;
        return nullptr;
    }
    return &s_fixture;
}

void BM_SortByLocalName(benchmark::State& state)
{
    Fixture* f = Page();
    if (f == nullptr) {
        state.SkipWithError("no cloud list");
        return;
    }
    CloudDevManageModelEx* pModel = f->page->Model();
    // The direction flips each iteration, so every sort reorders the rows. The call counter is
    // reset before each sort, so nAliasCalls holds only the last sort's calls.
    bool bAscending = false;
    int nAliasCalls = 0;
    for (auto _ : state) {
        bAscending = !bAscending;
        SimControl::ResetCallCounts();
        pModel->sort(CloudDevManageModelEx::ColLocalName, bAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
        nAliasCalls = SimControl::CallCount("MyCloudGetAlias");
    }
    // With 1,024 rows and 1,024 alias calls this reads 1.0, the most the header's target allows.
    state.counters["alias_calls_per_row"] = double(nAliasCalls) / pModel->rowCount();
}

void BM_CheckAllRows(benchmark::State& state)
{
    Fixture* f = Page();
    if (f == nullptr) {
        state.SkipWithError("no cloud list");
        return;
    }
    // Starts from the filter's first entry, the one StatusFilter also restores.
    f->filter->setCurrentIndex(0);
    CloudDevManageModelEx* pModel = f->page->Model();
    for (auto _ : state)
        pModel->CheckAllRows(); // ticks all, then clears them on the next press
    // Clears the checks directly: the iteration count may be odd, which would leave every row
    // ticked for the benchmarks that follow.
    pModel->m_lstChecked.clear();
    state.counters["rows"] = pModel->rowCount();
}

void BM_StatusFilter(benchmark::State& state)
{
    Fixture* f = Page();
    if (f == nullptr) {
        state.SkipWithError("no cloud list");
        return;
    }
    int nIndex = 0;
    for (auto _ : state) {
        // Alternating between 1 and 2 makes each call a real change; setting the current index
        // again would not change the selection.
        nIndex = nIndex == 1 ? 2 : 1; // "Online", then "Offline"
        f->filter->setCurrentIndex(nIndex);
    }
    f->filter->setCurrentIndex(0);
}

void BM_RepaintVisibleRows(benchmark::State& state)
{
    Fixture* f = Page();
    if (f == nullptr) {
        state.SkipWithError("no cloud list");
        return;
    }
    // repaint() paints at once, inside the timed loop, where update() would only schedule a paint.
    for (auto _ : state)
        f->view->viewport()->repaint();
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before QApplication is made, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseBuildModuleDir();
    QTemporaryDir dir;
    // Must be set before Page() starts the service; the temporary directory is removed when main
    // returns.
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    benchmark::RegisterBenchmark("SortByLocalName", BM_SortByLocalName)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CheckAllRows", BM_CheckAllRows)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StatusFilter", BM_StatusFilter)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RepaintVisibleRows", BM_RepaintVisibleRows)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Page() returns the fixture already built, or nullptr, without building it again; the page
    // goes before the session is closed.
    if (Fixture* f = Page())
        delete f->page;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->SessionLogout();
    pSvc->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
