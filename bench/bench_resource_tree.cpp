// The resource trees on the large site (1,000 recorders, 64,000 cameras): a full load of the
// device tree, a keystroke in its keyword box, a rebuild that keeps the operator's state,
// checking an organisation of 5,000 channels, and a burst of tree-change events.

#include "BenchSite.h"
#include "device_panel.h"
#include "treemodel.h"
#include "treeviewex.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The device tree with its rebuild and load count within reach.
class BenchPanel : public DevicePanel
{
public:
    explicit BenchPanel(bool bCheckable)
    {
        if (bCheckable)
            SetTreeMode(true, true, false, false);
    }
    TreeModel* Model() const { return m_pModel; }
    TreeViewEx* View() const { return findChild<TreeViewEx*>(); }
    void RebuildKeepingState() { RefreshTree(false); }
    int nLoads = 0;
    QElapsedTimer clock;
    qint64 nLastLoadEndMs = 0;

protected:
    void LoadTree() override
    {
        ++nLoads;
        DevicePanel::LoadTree();
        nLastLoadEndMs = clock.isValid() ? clock.elapsed() : 0;
    }
};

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

// Lets a shown panel run the reload that follows its show, and paint.
void WaitForLoads(BenchPanel& panel, int nLoads)
{
    QElapsedTimer wait;
    wait.start();
    while (panel.nLoads < nLoads && wait.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QApplication::processEvents();
}

int CountNodes(TreeModel* pModel)
{
    QList<TreeItem*> lst;
    pModel->GetAllItems(nullptr, lst);
    return lst.size();
}

TreeItem* FindText(TreeModel* pModel, const QString& strPrefix)
{
    QList<TreeItem*> lst;
    pModel->GetAllItems(nullptr, lst);
    for (TreeItem* item : lst) {
        if (item->m_bean.m_strText.startsWith(strPrefix))
            return item;
    }
    return nullptr;
}

void BM_DevicePanelFullLoad(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartLargeSite(*pDir)) {
        state.SkipWithError("the large site did not start");
        return;
    }
    BenchPanel panel(false);
    panel.resize(300, 800);
    for (auto _ : state)
        panel.Reload();
    state.counters["nodes"] = CountNodes(panel.Model());
}

void BM_FilterKeystroke(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartLargeSite(*pDir)) {
        state.SkipWithError("the large site did not start");
        return;
    }
    BenchPanel panel(false);
    panel.resize(300, 800);
    panel.show();
    WaitForLoads(panel, 1);
    // The operator clicks into the box, then types and erases keywords one key at a time.
    auto* pBox = panel.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(pBox, &focusIn);
    const QString strWord = QString::fromLatin1(state.range(0) == 0 ? "camera 123" : "nvr-12");
    QStringList lstSteps;
    for (int i = 1; i <= strWord.size(); ++i)
        lstSteps << strWord.left(i);
    for (int i = strWord.size() - 1; i >= 0; --i)
        lstSteps << strWord.left(i);
    int nStep = 0;
    for (auto _ : state) {
        pBox->setText(lstSteps.at(nStep));
        // The view lays out and paints what the filter left shown.
        QApplication::processEvents();
        nStep = (nStep + 1) % lstSteps.size();
    }
    state.counters["keys"] = lstSteps.size();
}

void BM_KeepStateRebuild(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartLargeSite(*pDir)) {
        state.SkipWithError("the large site did not start");
        return;
    }
    BenchPanel panel(true);
    panel.resize(300, 800);
    TreeModel* pModel = panel.Model();
    // Two regions checked, a few of their recorders opened, a camera current.
    for (const char* region : {"Region 3(", "Region 17("}) {
        TreeItem* item = FindText(pModel, QString::fromLatin1(region));
        pModel->setData(pModel->GetItemIndex(item), Qt::Checked, Qt::CheckStateRole);
        for (int i = 0; i < 5; ++i)
            panel.View()->expand(pModel->GetItemIndex(item->Child(i)));
    }
    for (auto _ : state)
        panel.RebuildKeepingState();
    QList<CHN_ID> lstChecked;
    panel.GetCheckedChannels(lstChecked, false);
    state.counters["checked"] = lstChecked.size();
}

// A model of its own: one organisation of 5,000 cameras on 79 recorders.
void BM_CheckOrganisation(benchmark::State& state)
{
    TreeViewEx view;
    view.resize(300, 800);
    TreeModel model(&view, true, false, true, false, 0, nullptr);
    view.setModel(&model);
    model.BeginUpdate(false);
    TreeItem prototype;
    prototype.m_bean.m_varData = qlonglong(1);
    prototype.m_bean.m_nNodeType = TREE_NODE_ORG;
    prototype.m_bean.m_strText = QStringLiteral("Region");
    TreeItem* org = model.AddItem(prototype, nullptr);
    int nChannels = 0;
    for (int d = 0; nChannels < 5000; ++d) {
        prototype.m_bean.m_varData = qlonglong(100 + d);
        prototype.m_bean.m_nNodeType = TREE_NODE_DEVICE;
        prototype.m_bean.m_strText = QStringLiteral("NVR-%1").arg(d);
        TreeItem* dev = model.AddItem(prototype, org);
        for (int c = 0; c < 64 && nChannels < 5000; ++c, ++nChannels) {
            prototype.m_bean.m_varData = (qlonglong(c) << 32) | (100 + d);
            prototype.m_bean.m_nNodeType = TREE_NODE_CAMERA;
            prototype.m_bean.m_strText = QStringLiteral("Camera %1").arg(nChannels);
            model.AddItem(prototype, dev);
        }
    }
    model.EndUpdate(false, false);
    view.expandAll();
    const QModelIndex orgIndex = model.GetItemIndex(org);
    for (auto _ : state) {
        model.setData(orgIndex, Qt::Checked, Qt::CheckStateRole);
        state.PauseTiming();
        model.setData(orgIndex, Qt::Unchecked, Qt::CheckStateRole);
        state.ResumeTiming();
    }
    state.counters["channels"] = nChannels;
}

// 100 tree-change events within one second, spaced state.range(0) ms apart, while the panel is
// shown; counts the reloads they cause. A reload comes 500 ms after the first event of a burst
// and takes every later change with it, so a burst that lasts longer than that also needs one
// reload for the changes after it.
void BM_EventBurst(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartLargeSite(*pDir)) {
        state.SkipWithError("the large site did not start");
        return;
    }
    BenchPanel panel(false);
    panel.resize(300, 800);
    panel.show();
    WaitForLoads(panel, 1);
    const int nSpacingMs = static_cast<int>(state.range(0));
    int nBursts = 0;
    int nReloads = 0;
    double dSettleMs = 0;
    for (auto _ : state) {
        const int nBefore = panel.nLoads;
        QElapsedTimer& clock = panel.clock;
        clock.start();
        qint64 nLastEventMs = 0;
        for (int i = 0; i < 100; ++i) {
            while (clock.elapsed() < i * nSpacingMs)
                QApplication::processEvents(QEventLoop::AllEvents, 2);
            SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_ORG_TREE));
            nLastEventMs = clock.elapsed();
        }
        SimControl::WaitEventsDelivered();
        // Time for the delayed reloads to land, then a quiet second.
        while (clock.elapsed() < 100 * nSpacingMs + 1500)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        nReloads += panel.nLoads - nBefore;
        // From the burst's last event until its last rebuild is done.
        dSettleMs += static_cast<double>(panel.nLastLoadEndMs - nLastEventMs);
        ++nBursts;
    }
    state.counters["burst_ms"] = 99 * nSpacingMs;
    state.counters["reloads_per_burst"] = nBursts ? double(nReloads) / nBursts : 0.0;
    state.counters["settled_after_last_event_ms"] = nBursts ? dSettleMs / nBursts : 0.0;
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
    benchmark::RegisterBenchmark("DevicePanelFullLoad", BM_DevicePanelFullLoad, &dir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FilterKeystroke", BM_FilterKeystroke, &dir)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("KeepStateRebuild", BM_KeepStateRebuild, &dir)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CheckOrganisationOf5000Channels", BM_CheckOrganisation)
        ->Unit(benchmark::kMillisecond);
    // Spaced 0, 4 and 10 ms: back to back, within the 500 ms of the first reload, over a second.
    benchmark::RegisterBenchmark("EventBurst100", BM_EventBurst, &dir)
        ->Arg(0)
        ->Arg(4)
        ->Arg(10)
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->SessionLogout();
    pSvc->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
