// The tag and lock trees of the playback page's right panel, shown, in the GUI thread's own CPU
// time with the repaint that follows (targets in brackets):
// - TagViewRebuild16x1000: SetTagMap from 16 channels x 1,000 tags (50 ms);
// - TagViewFilterKeystroke: one keystroke in the keyword box over that tree: a keyword typed one
//   character at a time, then erased (20 ms a keystroke; "worst_ms" is the slowest one);
// - LockViewRebuild16x1000, LockViewFilterKeystroke: the lock view alike (50 ms, 20 ms).
// A site without 16 channels, a tree that does not hold the 16,000 rows, or a keyword that does
// not narrow the tree stop the program with a message and exit code 1.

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
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <list>
#include <map>

namespace {

// The full tree is one row per channel plus one per mark: kChannels * (kMarks + 1) = 16 * 1,001 =
// 16,016 rows, the count the rebuild and keystroke checks compare against.
const int kChannels = 16;
const int kMarks = 1000;

using bench::g_bSetUpFailed;
using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

// Rows of the tree the operator can see: channels and the marks under them.
int ShownRows(const QTreeView* pTree, const QModelIndex& parent = QModelIndex())
{
    // Counts every row not hidden by the filter and its not-hidden descendants, recursively. A
    // hidden row drops its whole subtree. Collapsed parents still count, because only isRowHidden
    // is checked.
    const QAbstractItemModel* pModel = pTree->model();
    int n = 0;
    for (int row = 0; row < pModel->rowCount(parent); ++row) {
        if (pTree->isRowHidden(row, parent))
            continue;
        n += 1 + ShownRows(pTree, pModel->index(row, 0, parent));
    }
    return n;
}

bool StartDemo(const QTemporaryDir& dir)
{
    // The site is started once per process, so every benchmark after the first reuses the same
    // service and login. A failed start leaves the flag false, so the next benchmark tries again.
    static bool s_bStarted = false;
    if (s_bStarted)
        return true;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    SimControl::UseSite(dir.path() + QStringLiteral("/demo/"), 1, QStringLiteral("demo"));
    // Both the service startup and the login must return 0.
    if (pSvc->StartupService() != 0 || pSvc->SessionLogin("admin", "admin123", 0) != 0)
        return false;
    s_bStarted = true;
    return true;
}

// Takes video channels in device-list order and stops adding at 16, so a smaller site yields
// fewer. The callers' size check turns that into a set-up failure. Each call queries the service
// again.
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
    // Only the day's begin is used; the marks are laid out from the start of yesterday.
    CCommonUtil::GetDayBeginEndTime(QDate::currentDate().addDays(-1), nDayBegin, nDayEnd);
    std::map<CHN_ID, RECORDTAG_LIST> map;
    for (CHN_ID lChn : SixteenChannels()) {
        RECORDTAG_LIST& lst = map[lChn];
        for (int i = 0; i < 1000; ++i) {
            CPlaybackTagInfo tag;
            tag.lChnId = lChn;
            tag.strTagId = "tag" + std::to_string(i);
            // Tags are 80 s apart, so the last (i = 999) sits at 79,920 s, still inside the 86,400
            // s day.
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
            // Each lock lasts 60 s, so the last one ends at 79,980 s, before the day ends.
            lock.lEndTime = lock.lBeginTime + 60;
            lst.push_back(lock);
        }
    }
    return map;
}

// One rebuild per iteration, laid out and painted.
template <class View, class Map>
void Rebuild(benchmark::State& state, const QTemporaryDir* pDir, int nWidth, const Map& (*make)(),
             void (View::*set)(const Map&))
{
    // The service must be up before make() runs, because building the marks asks it for the
    // channels.
    if (!StartDemo(*pDir) || SixteenChannels().size() != kChannels) {
        SetUpFailed(state, "the demo site did not start with 16 video channels");
        return;
    }
    // make returns a function-local static. The marks are built once and shared by the rebuild and
    // keystroke benchmarks of the same view.
    const Map& map = make();
    View view;
    view.resize(nWidth, 600);
    // Showing and processing events before the loop keeps the first layout and paint out of the
    // timed iterations.
    view.show();
    QApplication::processEvents();
    // The template keyword is needed because the view's type depends on the template parameter.
    auto* pTree = view.template findChild<QTreeView*>();
    for (auto _ : state) {
        // The time is thread CPU time around the set and the event processing that runs the
        // repaint it queues. With UseManualTime this is the reported time.
        const double d0 = ThreadCpuSeconds();
        (view.*set)(map);
        QApplication::processEvents();
        state.SetIterationTime(ThreadCpuSeconds() - d0);
    }
    // The check runs after the loop, so it tests the tree left by the last rebuild.
    if (pTree == nullptr || ShownRows(pTree) != kChannels * (kMarks + 1)) {
        SetUpFailed(state, "the tree does not hold 16 channels x 1,000 marks");
        return;
    }
    state.counters["rows"] = ShownRows(pTree);
    state.counters["target_ms"] = 50;
}

// A keyword typed one character at a time, then erased: one keystroke per iteration.
template <class View, class Map>
void Keystrokes(benchmark::State& state, const QTemporaryDir* pDir, int nWidth, const Map& (*make)(),
                void (View::*set)(const Map&), const QString& strKeyword)
{
    if (!StartDemo(*pDir) || SixteenChannels().size() != kChannels) {
        SetUpFailed(state, "the demo site did not start with 16 video channels");
        return;
    }
    View view;
    view.resize(nWidth, 600);
    view.show();
    (view.*set)(make());
    QApplication::processEvents();
    auto* pTree = view.template findChild<QTreeView*>();
    // The keystrokes are only meaningful over the full tree, so the check runs before any typing.
    if (pTree == nullptr || ShownRows(pTree) != kChannels * (kMarks + 1)) {
        SetUpFailed(state, "the tree does not hold 16 channels x 1,000 marks");
        return;
    }
    // For "Tag 99" the list is "T" … "Tag 99", then "Tag 9" back down to the empty string: 12
    // strokes. The empty string clears the filter, so each cycle ends on the full tree.
    QStringList lstTyped;
    for (int n = 1; n <= strKeyword.size(); ++n)
        lstTyped << strKeyword.left(n);
    for (int n = strKeyword.size() - 1; n >= 0; --n)
        lstTyped << strKeyword.left(n);
    int nStroke = 0;
    // This starts at the full count, so the minimum can only shrink when the whole keyword is in
    // the box.
    int nNarrowest = ShownRows(pTree);
    double dWorst = 0;
    for (auto _ : state) {
        // The modulo wraps the strokes. 48 iterations over 12 strokes, or 32 over the 8 of "09:3",
        // run four full cycles.
        const QString strText = lstTyped.at(nStroke++ % lstTyped.size());
        const double d0 = ThreadCpuSeconds();
        view.OnFilter(strText);
        QApplication::processEvents();
        const double d = ThreadCpuSeconds() - d0;
        state.SetIterationTime(d);
        dWorst = std::max(dWorst, d);
        // Rows are counted after d is taken, so the count is not timed, and only after the
        // complete keyword.
        if (strText == strKeyword)
            nNarrowest = std::min(nNarrowest, ShownRows(pTree));
    }
    // Fails both when the keyword left every row shown and when it hid them all.
    if (nNarrowest >= kChannels * (kMarks + 1) || nNarrowest == 0) {
        SetUpFailed(state, "the keyword did not narrow the tree");
        return;
    }
    state.counters["rows_matching"] = nNarrowest;
    state.counters["worst_ms"] = dWorst * 1e3;
    state.counters["target_ms"] = 20;
}

const std::map<CHN_ID, RECORDTAG_LIST>& TagMap()
{
    // Built on the first call, which comes after the site check in Rebuild or Keystrokes.
    static const std::map<CHN_ID, RECORDTAG_LIST> s_map = Tags();
    return s_map;
}

const std::map<CHN_ID, RECORDLOCK_LIST>& LockMap()
{
    static const std::map<CHN_ID, RECORDLOCK_LIST> s_map = Locks();
    return s_map;
}

void BM_TagViewRebuild(benchmark::State& state, const QTemporaryDir* pDir)
{
    // 262 is the tag view's width; the lock view below uses 228.
    Rebuild<PlaybackTagView>(state, pDir, 262, &TagMap, &PlaybackTagView::SetTagMap);
    state.SetLabel("GUI CPU per SetTagMap 16 x 1,000, shown (target <= 50 ms)");
}

void BM_TagViewFilterKeystroke(benchmark::State& state, const QTemporaryDir* pDir)
{
    Keystrokes<PlaybackTagView>(state, pDir, 262, &TagMap, &PlaybackTagView::SetTagMap, QStringLiteral("Tag 99"));
    state.SetLabel("GUI CPU per keystroke over 16,000 tags (target <= 20 ms)");
}

void BM_LockViewRebuild(benchmark::State& state, const QTemporaryDir* pDir)
{
    Rebuild<PlaybackLockFile>(state, pDir, 228, &LockMap, &PlaybackLockFile::SetLockData);
    state.SetLabel("GUI CPU per SetLockData 16 x 1,000, shown (target <= 50 ms)");
}

void BM_LockViewFilterKeystroke(benchmark::State& state, const QTemporaryDir* pDir)
{
    Keystrokes<PlaybackLockFile>(state, pDir, 228, &LockMap, &PlaybackLockFile::SetLockData, QStringLiteral("09:3"));
    state.SetLabel("GUI CPU per keystroke over 16,000 locks (target <= 20 ms)");
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseBuildModuleDir();
    QTemporaryDir dir;
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    // Manual time takes the per-iteration CPU seconds set above. The keystroke benchmarks fix
    // their iteration counts to whole typing cycles.
    benchmark::RegisterBenchmark("TagViewRebuild16x1000", BM_TagViewRebuild, &dir)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TagViewFilterKeystroke", BM_TagViewFilterKeystroke, &dir)
        ->UseManualTime()
        ->Iterations(48)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LockViewRebuild16x1000", BM_LockViewRebuild, &dir)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LockViewFilterKeystroke", BM_LockViewFilterKeystroke, &dir)
        ->UseManualTime()
        ->Iterations(32)
        ->Unit(benchmark::kMillisecond);
    return bench::RunRegistered(argc, argv);
}
