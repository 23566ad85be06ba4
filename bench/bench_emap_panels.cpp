// The e-map's overview and hot-point alarm list on the GUI thread, in its own CPU time so a busy
// machine does not inflate the figures (targets in brackets):
// - AlarmListRefresh500: one refresh of the alarm list of a hot point with 500 alarms (under 5 ms);
// - AlarmListHidden: library calls of the hidden list over 1.5 s, in "hidden_calls" (0);
// - OverviewDrag500: a drag of the overview's rectangle over 500 steps, each with its paint, per
//   step (under 1 ms).
// A site that did not start, alarms that were not related to the point, a list that did not show
// them, or a drag that moved or painted nothing stop the program with a message and exit code 1.

#include "BenchSite.h"
#include "map_alarmdlg.h"
#include "map_previewpanel.h"
#include "map_prevwdt.h"

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <list>

namespace {

using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

const int kAlarms = 500;
const int kSteps = 500;
// Motion detection started, the most frequent alarm of a camera.
const int kAlarmType = 501;

// A hot point of the demo's root map with a readable channel and kAlarms alarms related to it;
// its id, or -1.
COMMON_ID PointWithAlarms()
{
    static COMMON_ID s_lPoint = -1;
    if (s_lPoint > 0 || !bench::StartDemoSiteOnce())
        return s_lPoint;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CEmapPointBean> lstRoot;
    pSvc->EmapGetHotZone(0, lstRoot);
    if (lstRoot.empty())
        return -1;
    CEmapBean map;
    if (pSvc->EmapGetElement(lstRoot.front().m_lId, map) != 0)
        return -1;
    for (const CEmapPointBean& elem : map.m_listElement) {
        CChannelBean chn;
        if (elem.m_nKind != 0 || pSvc->GetChnInfo(elem.m_lLinkId, chn) != 0)
            continue;
        for (int i = 0; i < kAlarms; ++i) {
            if (SimControl::RaiseAlarmAt(kAlarmType, elem.m_lLinkId, 2, 1767261600 + 60 * i) == 0)
                return -1;
        }
        std::list<long long> lstAlarm;
        if (pSvc->EmapGetRelatedAlarm(elem.m_lId, lstAlarm) != 0 || lstAlarm.size() < size_t(kAlarms))
            return -1;
        s_lPoint = elem.m_lId;
        break;
    }
    return s_lPoint;
}

bool Refresh(MapAlarmDlg& dlg)
{
    return QMetaObject::invokeMethod(&dlg, "setAlarmTxt", Qt::DirectConnection);
}

// Ten lines, each with an alarm.
bool ListsTenAlarms(const MapAlarmDlg& dlg)
{
    const QTextEdit* pText = dlg.findChild<QTextEdit*>(QStringLiteral("alarmTxt"));
    if (pText == nullptr)
        return false;
    const QStringList lstLines = pText->toPlainText().split(QLatin1Char('\n'));
    if (lstLines.size() != MapAlarmDlg::kLines)
        return false;
    for (const QString& strLine : lstLines) {
        if (strLine.trimmed().isEmpty())
            return false;
    }
    return true;
}

void BM_AlarmListRefresh500(benchmark::State& state)
{
    const COMMON_ID lPoint = PointWithAlarms();
    if (lPoint <= 0) {
        SetUpFailed(state, "no hot point with 500 related alarms");
        return;
    }
    MapAlarmDlg dlg;
    dlg.show();
    dlg.SetPointId(lPoint);
    if (!Refresh(dlg) || !ListsTenAlarms(dlg)) {
        SetUpFailed(state, "the list did not show ten alarms");
        return;
    }
    for (auto _ : state) {
        const double d0 = ThreadCpuSeconds();
        Refresh(dlg);
        state.SetIterationTime(ThreadCpuSeconds() - d0);
    }
    if (!ListsTenAlarms(dlg))
        SetUpFailed(state, "the list lost its alarms");
    state.counters["alarms"] = kAlarms;
    state.counters["target_ms"] = 5;
    state.SetLabel("GUI CPU per refresh of a point with 500 alarms (target < 5 ms)");
}
BENCHMARK(BM_AlarmListRefresh500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_AlarmListHidden(benchmark::State& state)
{
    const COMMON_ID lPoint = PointWithAlarms();
    if (lPoint <= 0) {
        SetUpFailed(state, "no hot point with 500 related alarms");
        return;
    }
    MapAlarmDlg dlg;
    for (auto _ : state) {
        // Shown, the list reads (which proves the count sees its calls) ...
        dlg.show();
        dlg.SetPointId(lPoint);
        SimControl::ResetCallCounts();
        if (!bench::WaitUntil([] { return SimControl::CallCount("EmapGetRelatedAlarm") > 0; }, 3000)) {
            SetUpFailed(state, "the shown list never read its alarms");
            return;
        }
        // ... hidden, it asks nothing.
        dlg.hide();
        SimControl::ResetCallCounts();
        const double d0 = ThreadCpuSeconds();
        bench::WaitUntil([] { return false; }, 1500, 20);
        state.SetIterationTime(ThreadCpuSeconds() - d0);
        state.counters["hidden_calls"] = SimControl::CallCount("EmapGetRelatedAlarm");
    }
    state.counters["target_calls"] = 0;
    state.SetLabel("library calls of the hidden alarm list over 1.5 s (target 0)");
}
BENCHMARK(BM_AlarmListHidden)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    int nPaints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++nPaints;
        return false;
    }
};

void SendMouse(QWidget* pWidget, QEvent::Type type, const QPoint& pt)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pt, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

void BM_OverviewDrag500(benchmark::State& state)
{
    if (!bench::StartDemoSiteOnce()) {
        SetUpFailed(state, "the site did not start");
        return;
    }
    // The thumbnail of a 2:1 plan, as the canvas writes it.
    QDir().mkpath(CCommonUtil::GetPicTempDir());
    QImage plan(280, 140, QImage::Format_RGB32);
    plan.fill(QColor(222, 226, 214));
    {
        QPainter painter(&plan);
        painter.setPen(QPen(QColor(70, 80, 100), 2));
        for (int i = 0; i < 30; ++i)
            painter.drawRect((i * 37) % 250, (i * 23) % 110, 30, 24);
    }
    if (!plan.save(MapPrevWdt::ThumbnailPath(), "JPG", 90)) {
        SetUpFailed(state, "the thumbnail was not written");
        return;
    }
    QWidget host;
    host.resize(1000, 700);
    auto* pPanel = new MapPreviewPanel(&host);
    pPanel->move(1000 - pPanel->width(), 700 - pPanel->height());
    host.show();
    MapPrevWdt* pWdt = pPanel->m_pPrevWdt;
    pWdt->SetThumbnailSize(280, 140);
    pWdt->drawRectSlot(20, 45, 100, 60);
    PaintCounter counter;
    pWdt->installEventFilter(&counter);
    int nMoves = 0;
    QObject::connect(pWdt, &MapPrevWdt::moveMapSig, pWdt, [&nMoves]() { ++nMoves; });
    QApplication::processEvents();

    double dTotal = 0;
    for (auto _ : state) {
        nMoves = 0;
        counter.nPaints = 0;
        const double d0 = ThreadCpuSeconds();
        QPoint pt(100, 100);
        SendMouse(pWdt, QEvent::MouseButtonPress, pt);
        for (int i = 0; i < kSteps; ++i) {
            // Back and forth across the picture, so that some steps are held at its edges.
            pt += QPoint((i / 100) % 2 == 0 ? 2 : -2, (i / 50) % 2 == 0 ? 1 : -1);
            SendMouse(pWdt, QEvent::MouseMove, pt);
            QApplication::processEvents();
        }
        SendMouse(pWdt, QEvent::MouseButtonRelease, pt);
        const double dCpu = ThreadCpuSeconds() - d0;
        if (nMoves != kSteps || counter.nPaints < kSteps / 2) {
            SetUpFailed(state, "the drag did not move or paint the rectangle at every step");
            return;
        }
        dTotal += dCpu;
        state.SetIterationTime(dCpu / kSteps);
    }
    state.counters["steps"] = kSteps;
    state.counters["paints"] = counter.nPaints;
    state.counters["target_ms"] = 1;
    state.SetLabel("GUI CPU per drag step of the overview's rectangle, with its paint (target < 1 ms)");
}
BENCHMARK(BM_OverviewDrag500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    // No generated alarms: the list's point has exactly the benchmark's.
    qputenv("TORVEL_ALARM_INTERVAL", "0");
    return bench::RunClientBenchmarks(argc, argv);
}
