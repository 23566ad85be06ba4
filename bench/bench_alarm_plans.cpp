// The alarm-plan list over 1,000 plans: a reload (the library's list, the model reset, the
// search and sort applied again), a repaint of the rows in view, whose time-template cells ask
// the library for the template's name each time, and the library's read of one plan of 128
// rules with their actions.
//
// Targets: reload <= 30 ms; repaint of the visible rows <= 5 ms; reading a plan of 128 rules
// <= 5 ms (GUI-thread CPU time).
//
// Run from build/bench/: ./bench_alarm_plans (offscreen unless a platform is chosen).

#include "BenchSite.h"

#include "alarmconfig_plan.h"
#include "alarmconfig_plan_model.h"

#include <QTableView>
#include <benchmark/benchmark.h>


using bench::SetUpFailed;

namespace {

const int kPlans = 1000;
const int kRules = 128;

// The demo site with 1,000 plans in all and one more of 128 rules; that plan's id, or -1.
long long PlansOnce()
{
    static long long s_lBig = 0;
    if (s_lBig != 0)
        return s_lBig;
    s_lBig = -1;
    if (!bench::StartDemoSiteOnce())
        return -1;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CAlarmPlanInfo> lst;
    if (pSvc->AlarmGetAllPlans(lst) != 0)
        return -1;
    const int nMissing = kPlans - 1 - static_cast<int>(lst.size());
    if (nMissing < 0 || SimControl::SeedAlarmPlans(nMissing, 2) != nMissing ||
        SimControl::SeedAlarmPlans(1, kRules) != 1)
        return -1;
    lst.clear();
    if (pSvc->AlarmGetAllPlans(lst) != 0 || static_cast<int>(lst.size()) != kPlans)
        return -1;
    s_lBig = lst.back().m_lPlanId;
    return s_lBig;
}

// The list over the plans, shown at the size of a page and loaded.
void ShowList(AlarmConfigPlan& list)
{
    list.resize(1280, 800);
    list.show();
    list.RefreshPlans();
    QCoreApplication::processEvents();
}

void BM_ReloadPlans(benchmark::State& state)
{
    if (PlansOnce() < 0) {
        SetUpFailed(state, "the 1,000 plans were not seeded");
        return;
    }
    AlarmConfigPlan list;
    ShowList(list);
    auto* pModel = static_cast<AlarmConfigPlanModel*>(list.findChild<QTableView*>()->model());
    pModel->sort(1, Qt::AscendingOrder);
    QCoreApplication::processEvents();
    bench::MeasureCpu(state, "reload_ms", 30, [&list, pModel]() {
        list.RefreshPlans();
        return pModel->rowCount() == kPlans;
    });
    state.SetLabel("1,000 plans reloaded, sorted by name (target: <= 30 ms)");
}
BENCHMARK(BM_ReloadPlans)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_RepaintVisibleRows(benchmark::State& state)
{
    if (PlansOnce() < 0) {
        SetUpFailed(state, "the 1,000 plans were not seeded");
        return;
    }
    AlarmConfigPlan list;
    ShowList(list);
    auto* pView = list.findChild<QTableView*>();
    state.counters["rows_painted"] = pView->rowAt(pView->viewport()->height() - 1) - pView->rowAt(0) + 1;
    bench::MeasureCpu(state, "repaint_ms", 5, [pView]() {
        pView->viewport()->repaint();
        return true;
    });
    state.SetLabel("rows in view repainted, a template read per cell (target: <= 5 ms)");
}
BENCHMARK(BM_RepaintVisibleRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_GetPlan128Rules(benchmark::State& state)
{
    const long long lBig = PlansOnce();
    if (lBig < 0) {
        SetUpFailed(state, "the plan of 128 rules was not seeded");
        return;
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    bench::MeasureCpu(state, "get_ms", 5, [pSvc, lBig]() {
        CAlarmPlanBean plan;
        return pSvc->AlarmGetPlan(lBig, plan) == 0 && static_cast<int>(plan.m_listRule.size()) == kRules;
    });
    state.SetLabel("AlarmGetPlan of 128 rules (target: <= 5 ms)");
}
BENCHMARK(BM_GetPlan128Rules)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    qputenv("TORVEL_ALARM_INTERVAL", "0");
    return bench::RunClientBenchmarks(argc, argv);
}
