// The Alarm Source step on the large site (1,000 recorders, 64,000 cameras): choosing a
// video-channel alarm type rebuilds the source tree, compared with a full load of the plain
// resource tree; and a repaint of a plan's 128 sources, whose names are read from the library on
// every paint.
//
// Targets: the rebuild within 1.5 times the plain tree's load; repainting 128 rows <= 10 ms
// (GUI-thread CPU time).
//
// Run from build/bench/: ./bench_alarm_sources (offscreen unless a platform is chosen).

#include "BenchSite.h"

#include "alarmconfig_source.h"
#include "alarmconfig_srclist.h"
#include "device_panel.h"
#include "treemodel.h"
#include "treeviewex.h"

#include <QTableView>
#include <benchmark/benchmark.h>

using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

namespace {

const int kRows = 128;

bool LargeSite()
{
    return bench::SwitchToSite(bench::ScratchDir().path(), QStringLiteral("large"));
}

int CountNodes(const QAbstractItemModel* pModel, const QModelIndex& parent = QModelIndex())
{
    int n = pModel->rowCount(parent);
    for (int row = 0; row < pModel->rowCount(parent); ++row)
        n += CountNodes(pModel, pModel->index(row, 0, parent));
    return n;
}

// The type node of the group and value in the step's type tree.
QModelIndex TypeIndex(TreeViewEx* pView, int nGroup, int nValue)
{
    const QAbstractItemModel* pModel = pView->model();
    for (int g = 0; g < pModel->rowCount(); ++g) {
        const QModelIndex group = pModel->index(g, 0);
        if (static_cast<TreeItem*>(group.internalPointer())->m_bean.m_varData.toInt() != nGroup)
            continue;
        for (int t = 0; t < pModel->rowCount(group); ++t) {
            const QModelIndex type = pModel->index(t, 0, group);
            if (static_cast<TreeItem*>(type.internalPointer())->m_bean.m_varData.toInt() == nValue)
                return type;
        }
    }
    return QModelIndex();
}

// Each iteration: a full load of the plain resource tree, then the step's source tree rebuilt
// for "Motion Detection Started" as a click on that type does it.
void BM_VideoTypeRebuild(benchmark::State& state)
{
    if (!LargeSite()) {
        SetUpFailed(state, "the large site did not start");
        return;
    }
    DevicePanel plain;
    plain.resize(300, 800);
    AlarmConfigSource page;
    page.resize(1044, 800);
    page.SetLinkRules({});
    auto* pTypeView = page.findChild<TreeViewEx*>(QStringLiteral("oAlarmTypeTree"));
    QModelIndex motion = TypeIndex(pTypeView, 5002, 501);
    if (!motion.isValid()) {
        SetUpFailed(state, "no Motion Detection Started node");
        return;
    }
    auto* pSrcView = page.findChild<AlarmSrcPanel*>()->findChild<TreeViewEx*>();
    double dPlain = 0;
    double dSource = 0;
    int nRuns = 0;
    for (auto _ : state) {
        const double d0 = ThreadCpuSeconds();
        plain.Reload();
        const double d1 = ThreadCpuSeconds();
        pTypeView->setCurrentIndex(motion);
        page.OnClickAlarmTypeTree(-1, motion);
        const double d2 = ThreadCpuSeconds();
        state.SetIterationTime(d2 - d1);
        dPlain += d1 - d0;
        dSource += d2 - d1;
        ++nRuns;
    }
    const int nNodes = CountNodes(pSrcView->model());
    if (nRuns == 0 || nNodes == 0) {
        SetUpFailed(state, "the source tree stayed empty");
        return;
    }
    state.counters["plain_ms"] = dPlain * 1000.0 / nRuns;
    state.counters["source_ms"] = dSource * 1000.0 / nRuns;
    state.counters["ratio"] = dSource / dPlain;
    state.counters["target_ratio"] = 1.5;
    state.counters["nodes"] = nNodes;
    state.SetLabel("source tree for a video-channel type vs the plain tree (target: ratio <= 1.5)");
}
BENCHMARK(BM_VideoTypeRebuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Repaint128Sources(benchmark::State& state)
{
    if (!LargeSite()) {
        SetUpFailed(state, "the large site did not start");
        return;
    }
    QList<CAlarmSrcBean> lstSrc;
    for (const CChannelBean& chn : bench::SiteVideoChannels()) {
        if (lstSrc.size() == kRows)
            break;
        CAlarmSrcBean src;
        src.m_nAlarmType = 501;
        src.m_lSrcId = chn.m_lChnId;
        lstSrc.append(src);
    }
    AlarmConfigSrcList list;
    list.SetEditable(true);
    // Every row in view: 30 pixels each below the filter bar.
    list.resize(482, kRows * 30 + 120);
    list.show();
    list.SetAlarmSources(lstSrc);
    QCoreApplication::processEvents();
    auto* pView = list.findChild<QTableView*>();
    int nPainted = 0;
    for (int row = 0; row < pView->model()->rowCount(); ++row) {
        if (pView->viewport()->rect().contains(pView->visualRect(pView->model()->index(row, 1))))
            ++nPainted;
    }
    if (lstSrc.size() != kRows || nPainted < kRows) {
        SetUpFailed(state, "128 rows were not in view");
        return;
    }
    state.counters["rows_painted"] = nPainted;
    bench::MeasureCpu(state, "repaint_ms", 10, [pView]() {
        pView->viewport()->repaint();
        return true;
    });
    state.SetLabel("128 source rows repainted, names read per paint (target: <= 10 ms)");
}
BENCHMARK(BM_Repaint128Sources)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
    qputenv("TORVEL_ALARM_INTERVAL", "0");
    return bench::RunClientBenchmarks(argc, argv);
}
