// The pass-through records page while the operator drags its width: a page of 32 records, the
// page resized across 200 widths (target: 15 ms per rebuild at most, GUI-thread CPU time). A
// width that keeps the column count keeps the grid; the second figure is the cost of a grid laid
// out anew for every width, its column count changing each time.

#include "BenchSite.h"

#include "RecognitionBeans.h"
#include "face_recordpassing.h"
#include "pictablewidget.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>

using bench::SetUpFailed;

namespace {

const int kRecords = 32;
const int kWidths = 200;
const double kTargetMs = 15.0;
const N_TIME_T kRecordTime = 1767225600; // 2026-01-01 00:00 UTC
const char* const kSource = "Bench Passing Cam";

// The page hosted in a plain window with a page of 32 records on show; null when it could not be
// made.
FaceRecordPassing* Page(benchmark::State& state)
{
    static std::unique_ptr<QWidget> s_pWindow;
    static FaceRecordPassing* s_pPage = nullptr;
    if (s_pPage != nullptr)
        return s_pPage;
    if (!bench::StartDemoSiteOnce()) {
        SetUpFailed(state, "the demo site did not start");
        return nullptr;
    }
    for (int i = 0; i < kRecords; ++i) {
        CFaceAlarmLogInfo record;
        record.m_strSrcName = kSource;
        record.m_tTime = kRecordTime + i;
        if (SimControl::AddFaceRecord(record, FACE_RECORD_PASSING) == 0) {
            SetUpFailed(state, "the records were not stored");
            return nullptr;
        }
    }
    s_pWindow.reset(new QWidget);
    s_pWindow->resize(1920, 1000);
    auto* pPage = new FaceRecordPassing(s_pWindow.get());
    pPage->setGeometry(0, 0, 1280, 900);
    s_pWindow->show();
    pPage->InitPage();
    pPage->findChild<QComboBox*>(QStringLiteral("perPageNumberCombo"))->setCurrentIndex(2);
    pPage->findChild<QDateTimeEdit*>(QStringLiteral("oStartTimeEdit"))
        ->setDateTime(QDateTime::fromSecsSinceEpoch(kRecordTime - 60));
    pPage->findChild<QDateTimeEdit*>(QStringLiteral("oEndTimeEdit"))
        ->setDateTime(QDateTime::fromSecsSinceEpoch(kRecordTime + 60));
    pPage->findChild<QLineEdit*>(QStringLiteral("oAlarmSrcEdit"))->setText(QString::fromLatin1(kSource));
    pPage->findChild<QPushButton*>(QStringLiteral("btnFirst"))->click();
    if (pPage->GetRecords().size() != kRecords) {
        SetUpFailed(state, "the page does not hold 32 records");
        return nullptr;
    }
    s_pPage = pPage;
    return s_pPage;
}

int Tiles(PicTableWidget* pGrid)
{
    int nTiles = 0;
    for (int r = 0; r < pGrid->rowCount(); ++r) {
        for (int c = 0; c < pGrid->columnCount(); ++c)
            nTiles += pGrid->cellWidget(r, c) != nullptr ? 1 : 0;
    }
    return nTiles;
}

// 200 widths given by fnWidth(i), each a rebuild of the grid when its column count changes; the
// counter is the mean cost of one width.
void Drag(benchmark::State& state, const std::function<int(int)>& fnWidth)
{
    FaceRecordPassing* pPage = Page(state);
    if (pPage == nullptr)
        return;
    auto* pGrid = pPage->findChild<PicTableWidget*>(QStringLiteral("tableWidget"));
    double dTotal = 0;
    int nRebuilds = 0;
    for (auto _ : state) {
        const double d0 = bench::ThreadCpuSeconds();
        for (int i = 0; i < kWidths; ++i)
            pPage->resize(fnWidth(i), pPage->height());
        QCoreApplication::processEvents();
        const double d = bench::ThreadCpuSeconds() - d0;
        state.SetIterationTime(d);
        dTotal += d;
        nRebuilds += kWidths;
    }
    if (Tiles(pGrid) != kRecords)
        SetUpFailed(state, "the grid lost tiles");
    if (nRebuilds > 0)
        state.counters["ms_per_width"] = dTotal * 1000.0 / nRebuilds;
    state.counters["target_ms"] = kTargetMs;
    state.counters["columns_at_end"] = pGrid->columnCount();
}
// One drag: 200 widths from 1500 pixels down to 505.
void BM_ResizeDrag(benchmark::State& state)
{
    Drag(state, [](int i) { return 1500 - i * 5; });
}
BENCHMARK(BM_ResizeDrag)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// 200 widths that alternate between 4 and 3 columns: every one a new layout of the 32 tiles.
void BM_RebuildEveryWidth(benchmark::State& state)
{
    Drag(state, [](int i) { return i % 2 == 0 ? 1000 : 760; });
}
BENCHMARK(BM_RebuildEveryWidth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
