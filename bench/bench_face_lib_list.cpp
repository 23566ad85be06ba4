// The face library tree with 500 blacklists: one rebuild of the tree (target: 10 ms at most),
// and a burst of 100 library events into three trees at once, as the member page and both task
// tabs hold them (target: 300 ms of GUI-thread CPU in all, from the first event until every
// tree has handled every event and rebuilt after the last). The events are raised from a thread
// of their own, as the service library's are; the GUI thread waits in its event loop, so its CPU
// time is the trees' handling and the delivery that carries it.
// Deleting a blacklist of 10,000 members from the tree's Delete button (target: the GUI thread's
// longest wait at most 50 ms while the library goes): a 1 ms timer on the GUI thread notes the
// longest gap between its ticks from the click until the tree has lost the row.

#include "BenchSite.h"
#include "face_liblist.h"
#include "my_messag_box.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "waitingdlg.h"

#include "RecognitionBeans.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using bench::SetUpFailed;

namespace {

const int kLibraries = 500;
const int kEvents = 100;
const int kTrees = 3;

// The demo site with 500 blacklists, stored once per program run; false when it is not there.
bool FiveHundredLibraries(benchmark::State& state)
{
    static bool s_bTried = false;
    if (!bench::StartDemoSiteOnce()) {
        SetUpFailed(state, "the demo site did not start");
        return false;
    }
    std::list<CFaceLibInfo> lstLib;
    CServiceManager::GetInstance()->FaceGetLib(FACE_LIB_BLACK, lstLib);
    if (!s_bTried) {
        s_bTried = true;
        SimControl::SeedFaceLibraries(FACE_LIB_BLACK, kLibraries - static_cast<int>(lstLib.size()), 0);
        lstLib.clear();
        CServiceManager::GetInstance()->FaceGetLib(FACE_LIB_BLACK, lstLib);
    }
    if (static_cast<int>(lstLib.size()) != kLibraries) {
        SetUpFailed(state, "the 500 blacklists were not stored");
        return false;
    }
    return true;
}

int Rows(FaceLibList& list)
{
    return list.findChild<TreeViewEx*>()->model()->rowCount();
}

void BM_Rebuild(benchmark::State& state)
{
    if (!FiveHundredLibraries(state))
        return;
    FaceLibList list;
    list.resize(300, 800);
    list.show();
    list.SetLibType(FACE_LIB_BLACK);
    if (Rows(list) != kLibraries)
        return SetUpFailed(state, "the tree does not show the 500 blacklists");
    for (auto _ : state) {
        const double t0 = bench::ThreadCpuSeconds();
        list.SetLibType(FACE_LIB_BLACK);
        state.SetIterationTime(bench::ThreadCpuSeconds() - t0);
    }
    state.counters["rows"] = Rows(list);
    state.SetLabel("GUI-thread CPU per rebuild of 500 rows; target <= 10 ms");
}

void BM_EventBurst(benchmark::State& state)
{
    if (!FiveHundredLibraries(state))
        return;
    std::vector<std::unique_ptr<FaceLibList>> lists;
    std::atomic<int> nHandled(0);
    for (int i = 0; i < kTrees; ++i) {
        auto list = std::make_unique<FaceLibList>();
        if (i > 0)
            list->HideButtons();
        list->resize(300, 800);
        list->show();
        list->SetLibType(FACE_LIB_BLACK);
        if (Rows(*list) != kLibraries)
            return SetUpFailed(state, "a tree does not show the 500 blacklists");
        // Queued after the tree's own handling of the same event.
        QObject::connect(
            list.get(), &FaceLibList::report_event, list.get(), [&nHandled] { ++nHandled; }, Qt::QueuedConnection);
        lists.push_back(std::move(list));
    }
    std::list<CFaceLibInfo> lstLib;
    CServiceManager::GetInstance()->FaceGetLib(FACE_LIB_BLACK, lstLib);
    const long long lRenamed = lstLib.back().m_lLibId;
    for (auto _ : state) {
        nHandled = 0;
        SimControl::ResetCallCounts();
        const double t0 = bench::ThreadCpuSeconds();
        std::thread raiser([lRenamed]() {
            for (int i = 0; i < kEvents; ++i)
                SimControl::RaiseEvent(EVENT_GROUP_FACE_LIB, CEventBean(EVENT_FACE_LIB, lRenamed, 2));
        });
        const bool bAll = bench::WaitUntil([&nHandled]() { return nHandled.load() >= kEvents * kTrees; }, 60000, 5);
        raiser.join();
        // A call queued behind every tree's pending rebuild marks the end of the work.
        std::atomic<int> nDone(0);
        for (const auto& list : lists)
            QMetaObject::invokeMethod(
                list.get(), [&nDone] { ++nDone; }, Qt::QueuedConnection);
        const bool bDone = bench::WaitUntil([&nDone]() { return nDone.load() == kTrees; }, 10000, 5);
        const double fGui = bench::ThreadCpuSeconds() - t0;
        if (!bAll || !bDone) {
            SetUpFailed(state, "not every tree handled every event within 60 s");
            break;
        }
        state.SetIterationTime(fGui);
        state.counters["gui_ms"] = fGui * 1e3;
        state.counters["rebuilds"] = SimControl::CallCount("FaceGetLib");
        state.counters["handled"] = nHandled.load();
    }
    state.SetLabel("GUI-thread CPU for 100 events into 3 trees of 500 rows; target <= 300 ms");
}

const int kDeletedMembers = 10000;

// Clicks OK on the question box as soon as it shows.
void AnswerYes()
{
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        auto* pBox = qobject_cast<MyMessagBox*>(pWidget);
        if (pBox && pBox->isVisible()) {
            if (auto* pOk = pBox->findChild<QPushButton*>(QStringLiteral("btnOk")))
                pOk->click();
        }
    }
}

void BM_DeleteLargeLibrary(benchmark::State& state)
{
    if (!bench::StartDemoSiteOnce())
        return SetUpFailed(state, "the demo site did not start");
    CServiceManager* pSvc = CServiceManager::GetInstance();
    double fWorstGap = 0;
    for (auto _ : state) {
        std::list<CFaceLibInfo> lstBefore;
        pSvc->FaceGetLib(FACE_LIB_BLACK, lstBefore);
        if (SimControl::SeedFaceLibraries(FACE_LIB_BLACK, 1, kDeletedMembers) != 1)
            return SetUpFailed(state, "the library of 10,000 members was not stored");
        std::list<CFaceLibInfo> lstAfter;
        pSvc->FaceGetLib(FACE_LIB_BLACK, lstAfter);
        long long lLib = -1;
        for (const CFaceLibInfo& lib : lstAfter)
            lLib = std::max(lLib, lib.m_lLibId);
        CFaceMemberQueryCond cond;
        cond.m_nPageSize = 1;
        int nMembers = 0;
        std::list<CFaceInfo> lstMember;
        pSvc->FaceQueryLib(lLib, cond, nMembers, lstMember);
        if (nMembers != kDeletedMembers)
            return SetUpFailed(state, "the new library does not hold 10,000 members");

        FaceLibList list;
        list.resize(300, 800);
        list.show();
        list.SetLibType(FACE_LIB_BLACK);
        const int nRows = Rows(list);
        auto* pModel = static_cast<TreeModel*>(list.findChild<TreeViewEx*>()->model());
        pModel->SetCurrentItem(QVariant(static_cast<int>(lLib)), TREE_NODE_ANY);
        QCoreApplication::processEvents();

        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, &AnswerYes);
        answer.start();
        // The GUI thread's pulse: the longest time between two ticks of a 1 ms timer.
        QElapsedTimer since;
        qint64 nLongestNs = 0;
        QTimer pulse;
        pulse.setTimerType(Qt::PreciseTimer);
        pulse.setInterval(1);
        QObject::connect(&pulse, &QTimer::timeout, [&]() {
            nLongestNs = std::max(nLongestNs, since.nsecsElapsed());
            since.restart();
        });
        QElapsedTimer whole;
        whole.start();
        since.start();
        pulse.start();
        list.findChild<QPushButton*>(QStringLiteral("ScenebtnDel"))->click();
        const bool bGone = bench::WaitUntil([&]() { return Rows(list) == nRows - 1; }, 120000, 1);
        nLongestNs = std::max(nLongestNs, since.nsecsElapsed());
        pulse.stop();
        answer.stop();
        const double fWhole = whole.nsecsElapsed() * 1e-9;
        bench::WaitUntil([]() { return TaskThread::RunningCount() == 0; }, 10000, 2);
        if (!bGone)
            return SetUpFailed(state, "the library's row did not go within 120 s");
        const double fGap = nLongestNs * 1e-9;
        fWorstGap = std::max(fWorstGap, fGap);
        state.SetIterationTime(fGap);
        state.counters["delete_ms"] = fWhole * 1e3;
        state.counters["gui_longest_wait_ms"] = fGap * 1e3;
    }
    state.counters["worst_wait_ms"] = fWorstGap * 1e3;
    state.SetLabel("GUI thread's longest wait while a library of 10,000 members is deleted; target <= 50 ms");
}

} // namespace

int main(int argc, char* argv[])
{
    benchmark::RegisterBenchmark("FaceLibListRebuild500", BM_Rebuild)
        ->UseManualTime()
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FaceLibListBurst100x3", BM_EventBurst)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FaceLibDelete10000", BM_DeleteLargeLibrary)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    return bench::RunClientBenchmarks(argc, argv);
}
