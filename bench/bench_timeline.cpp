// The playback timeline with three rows of 5,000 recordings each, 1600 px wide: a full repaint
// of the rows and the ruler (targets: 5 ms at 24 h, 1 ms at 5 minutes) and a pointer move over
// the rows, which repaints the ruler and the rows once (target: 2 ms).

#include "play_back_timeline_form.h"
#include "time_line_view_header.h"
#include "timeline_view.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QPushButton>

#include <memory>

namespace {

const int kSegments = 5000;

struct Fixture
{
    Fixture()
    {
        form.resize(1600 + 120, 200);
        form.show();
        const QDate day = QDate::currentDate().addDays(-1);
        const int lStart = static_cast<int>(QDateTime(day, QTime(0, 0)).toSecsSinceEpoch());
        const int nLength = 86400 / kSegments;
        QMap<RECORD_SRC_E, RECORD_LIST> map;
        for (RECORD_SRC_E enSrc : {RECORD_SRC_CENTER, RECORD_SRC_DEVICE, RECORD_SRC_BACKUP}) {
            RECORD_LIST& lst = map[enSrc];
            for (int i = 0; i < kSegments; ++i) {
                CRecordBean rec;
                rec.lBeginTime = lStart + i * nLength;
                rec.lEndTime = rec.lBeginTime + nLength - 2;
                // mostly continuous recording, motion and alarm segments here and there
                rec.enType = (i * 7 + enSrc) % 23 == 0 ? 1 : ((i * 11) % 37 == 0 ? 10 : 0);
                rec.enSrc = enSrc;
                lst.push_back(rec);
            }
        }
        form.SetRecordData(-1, day, map, 18, -1);
        form.SetSourceRowsVisible(true, true, true);
        form.SetPlayTime(lStart + 40000);
        QCoreApplication::processEvents();
    }
    void Zoom(int nInClicks)
    {
        for (int i = 0; i < nInClicks; ++i)
            form.findChild<QPushButton*>("TimelineZoomin")->click();
        QCoreApplication::processEvents();
    }
    void Repaint()
    {
        form.View()->Header()->viewport()->repaint();
        form.View()->viewport()->repaint();
    }
    PlayBackTimelineForm form;
};

void BM_FullRepaint(benchmark::State& state)
{
    Fixture f;
    f.Zoom(static_cast<int>(state.range(0)));
    state.SetLabel(state.range(0) == 0 ? "24 h" : "5 min");
    for (auto _ : state)
        f.Repaint();
}
BENCHMARK(BM_FullRepaint)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_PointerMove(benchmark::State& state)
{
    Fixture f;
    QWidget* vp = f.form.View()->viewport();
    int x = 100;
    for (auto _ : state) {
        x = x >= 1500 ? 100 : x + 7;
        QMouseEvent e(QEvent::MouseMove, QPointF(x, 10), vp->mapToGlobal(QPoint(x, 10)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
        // the repaints the move asked for
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PointerMove)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
