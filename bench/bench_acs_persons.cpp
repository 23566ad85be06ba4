// The personnel tab over 5,000 persons. Measured on the GUI thread: showing the tab (the whole
// list read, the table filled and sorted by name, one paint; target 60 ms), one person changed
// by another client (its event handled: the query and the table refreshed; target 15 ms of CPU
// time), and a burst of 1,000 such changes handled one by one (target 15 s, with the resident
// memory before and after reported to show it flat). The changes are made on a thread of their
// own, as another operator's would be, so the service's work stays off the measured thread.

#include "BenchSite.h"
#include "accessctrl_peopleform.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <atomic>
#include <list>
#include <memory>
#include <thread>
#include <vector>

namespace {

const int kPersons = 5000;
const int kBurst = 1000;

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// The demo site grown to 5,000 persons, once per program.
bool PersonsSeeded()
{
    static bool s_bDone = false;
    if (s_bDone)
        return true;
    if (!bench::StartDemoSiteOnce())
        return false;
    std::list<CAcsPerson> lst;
    if (Svc()->GetACSPersonlist(lst) != 0)
        return false;
    const int nMissing = kPersons - static_cast<int>(lst.size());
    s_bDone = nMissing <= 0 || SimControl::SeedPersons(nMissing);
    return s_bDone;
}

std::vector<CAcsPerson> AllPersons()
{
    std::list<CAcsPerson> lst;
    Svc()->GetACSPersonlist(lst);
    return std::vector<CAcsPerson>(lst.begin(), lst.end());
}

long ResidentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts.at(1).toLong() * 4 : 0;
}

// The tab on screen with its list read; null when it did not fill.
std::unique_ptr<AccessCtrlPersonForm> ShownTab()
{
    auto form = std::make_unique<AccessCtrlPersonForm>();
    form->resize(1400, 800);
    form->show();
    auto* pView = form->findChild<QTableView*>(QStringLiteral("tableViewPerson"));
    if (!bench::WaitUntil([&] { return pView->model()->rowCount() >= kPersons; }, 10000))
        return nullptr;
    return form;
}

void BM_ShowTab(benchmark::State& state)
{
    if (!PersonsSeeded())
        return bench::SetUpFailed(state, "the site with 5,000 persons did not start");
    std::unique_ptr<AccessCtrlPersonForm> form = ShownTab();
    if (!form)
        return bench::SetUpFailed(state, "the tab did not list the persons");
    auto* pView = form->findChild<QTableView*>(QStringLiteral("tableViewPerson"));
    double fCpu = 0;
    double fWall = 0;
    int nShows = 0;
    for (auto _ : state) {
        form->hide();
        QApplication::processEvents();
        const double t0 = bench::ThreadCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        form->show();
        form->repaint();
        QApplication::processEvents();
        fWall += wall.nsecsElapsed() / 1e6;
        fCpu += (bench::ThreadCpuSeconds() - t0) * 1e3;
        ++nShows;
        if (pView->model()->rowCount() < kPersons)
            return bench::SetUpFailed(state, "a show lost persons");
    }
    state.counters["show_ms_cpu"] = fCpu / nShows;
    state.counters["show_ms_wall"] = fWall / nShows;
    state.counters["persons"] = pView->model()->rowCount();
}

// The tab on screen, counting the events it has handled; null when the set-up failed.
std::unique_ptr<AccessCtrlPersonForm> CountingTab(benchmark::State& state, std::atomic<int>& nHandled)
{
    if (!PersonsSeeded()) {
        bench::SetUpFailed(state, "the site with 5,000 persons did not start");
        return nullptr;
    }
    std::unique_ptr<AccessCtrlPersonForm> form = ShownTab();
    if (!form) {
        bench::SetUpFailed(state, "the tab did not list the persons");
        return nullptr;
    }
    // Queued after the form's own handling of the same event.
    QObject::connect(
        form.get(), &AccessCtrlPersonForm::EventReportSignal, form.get(), [&nHandled] { ++nHandled; },
        Qt::QueuedConnection);
    return form;
}

void BM_PersonEvent(benchmark::State& state)
{
    std::atomic<int> nHandled(0);
    std::unique_ptr<AccessCtrlPersonForm> form = CountingTab(state, nHandled);
    if (!form)
        return;
    std::vector<CAcsPerson> persons = AllPersons();
    size_t nNext = 0;
    double fCpu = 0;
    int nEvents = 0;
    for (auto _ : state) {
        CAcsPerson person = persons[(nNext++ * 37) % persons.size()];
        person.strTelephone = "139" + std::to_string(nNext);
        const int nBefore = nHandled;
        const double t0 = bench::ThreadCpuSeconds();
        std::thread changer([person]() mutable { Svc()->ACSPersonCtrl(ACS_PERSON_MODIFY, person); });
        const bool bDone = bench::WaitUntil([&] { return nHandled > nBefore; }, 5000, 1);
        fCpu += (bench::ThreadCpuSeconds() - t0) * 1e3;
        changer.join();
        if (!bDone)
            return bench::SetUpFailed(state, "an event was not handled");
        ++nEvents;
    }
    state.counters["event_ms_cpu"] = fCpu / nEvents;
}

void BM_EventBurst(benchmark::State& state)
{
    std::atomic<int> nHandled(0);
    std::unique_ptr<AccessCtrlPersonForm> form = CountingTab(state, nHandled);
    if (!form)
        return;
    const std::vector<CAcsPerson> persons = AllPersons();
    int nRound = 0;
    for (auto _ : state) {
        ++nRound;
        const long nRssBefore = ResidentKb();
        nHandled = 0;
        QElapsedTimer wall;
        wall.start();
        const double t0 = bench::ThreadCpuSeconds();
        std::thread changer([&persons, nRound]() {
            for (int i = 0; i < kBurst; ++i) {
                CAcsPerson person = persons[(static_cast<size_t>(i) * 53) % persons.size()];
                person.strDepartment = "Burst " + std::to_string(nRound) + "-" + std::to_string(i);
                Svc()->ACSPersonCtrl(ACS_PERSON_MODIFY, person);
            }
        });
        const bool bDone = bench::WaitUntil([&] { return nHandled >= kBurst; }, 120000, 5);
        changer.join();
        if (!bDone)
            return bench::SetUpFailed(state, "the burst was not handled");
        state.counters["burst_s_wall"] = wall.nsecsElapsed() / 1e9;
        state.counters["burst_s_gui_cpu"] = bench::ThreadCpuSeconds() - t0;
        state.counters["rss_kb_before"] = nRssBefore;
        state.counters["rss_kb_after"] = ResidentKb();
    }
}

} // namespace

BENCHMARK(BM_ShowTab)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PersonEvent)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_EventBurst)->Unit(benchmark::kSecond)->Iterations(3);

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
