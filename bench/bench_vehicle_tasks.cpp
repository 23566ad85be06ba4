// The monitoring task list reloading 1,000 tasks (target: at most 0.3 ms a row, each row with
// its check box, three buttons and the toggle's style sheet). The figure is the GUI thread's
// CPU time of the reload and of the layout pass that follows it on a shown page.

#include "BenchSite.h"
#include "vehicle_configform.h"

#include <QTableWidget>

#include <string>

using bench::SetUpFailed;

namespace {

const int kTasks = 1000;

// The demo site with the tasks stored once per program run: every tenth one disabled, so that
// both toggles are built.
bool Tasks(benchmark::State& state)
{
    static bool s_bStored = false;
    static bool s_bTried = false;
    if (!bench::StartDemoSiteOnce()) {
        SetUpFailed(state, "the demo site did not start");
        return false;
    }
    if (!s_bTried) {
        s_bTried = true;
        std::list<CVehicleTaskInfo> lstHave;
        CServiceManager::GetInstance()->VehicleGetTaskList(lstHave);
        bool bOk = true;
        for (int i = static_cast<int>(lstHave.size()); i < kTasks && bOk; ++i) {
            CVehicleTaskInfo task;
            task.taskName = "Watched " + std::to_string(i);
            task.plateNumber = "京A" + std::to_string(10000 + i);
            task.cause = i % 5;
            task.status = i % 10 == 0 ? 0 : 1;
            task.description = "kept for the benchmark";
            task.startTime = 1900000000;
            task.endTime = 1900086400;
            bOk = SimControl::StoreRawVehicleTask(task) > 0;
        }
        s_bStored = bOk;
    }
    if (!s_bStored)
        SetUpFailed(state, "the tasks were not stored");
    return s_bStored;
}

void BM_ReloadTasks(benchmark::State& state)
{
    if (!Tasks(state))
        return;
    VehicleConfigForm form;
    form.resize(1600, 900);
    form.show();
    auto* pTable = form.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    double dTotal = 0;
    for (auto _ : state) {
        const double dStart = bench::ThreadCpuSeconds();
        form.InitPage();
        QCoreApplication::processEvents();
        const double dSpent = bench::ThreadCpuSeconds() - dStart;
        dTotal += dSpent;
        state.SetIterationTime(dSpent);
    }
    if (pTable == nullptr || pTable->rowCount() != kTasks) {
        SetUpFailed(state, "the table does not hold every task");
        return;
    }
    state.counters["rows"] = pTable->rowCount();
    state.counters["ms_per_row"] = dTotal * 1e3 / (static_cast<double>(state.iterations()) * kTasks);
}
BENCHMARK(BM_ReloadTasks)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
