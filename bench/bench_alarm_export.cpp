// The alarm history over 1,000,000 stored alarms of a month (targets: an export of 100,000
// records within 1.3 times the floor the 10 ms timer sets, 500 batches, so 6.5 s; the last
// batch's service time at most twice the first's; memory flat; a page change within 20 ms of
// GUI time).

#include "alarm_record_history.h"
#include "request_export.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const int kAlarms = 1000000;

QTemporaryDir& Dir()
{
    static QTemporaryDir s_dir;
    return s_dir;
}

bool Site()
{
    static int s_nStarted = -1;
    if (s_nStarted < 0) {
        CServiceManager* pSvc = CServiceManager::GetInstance();
        SimControl::UseSite(Dir().path() + QStringLiteral("/demo/"), 1, QStringLiteral("demo"));
        s_nStarted = pSvc->StartupService() == 0 && pSvc->SessionLogin("admin", "admin123", 0) == 0 &&
                             SimControl::SeedAlarms(kAlarms, 30)
                         ? 1
                         : 0;
    }
    return s_nStarted == 1;
}

long ResidentKb()
{
    QFile file(QStringLiteral("/proc/self/statm"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lst = file.readAll().split(' ');
    return lst.size() > 1 ? lst.at(1).toLong() * 4 : 0;
}

// The last three days of a month with 1,000,000 alarms hold 100,000 of them.
void LastThreeDays(AlarmRecordHistory& page)
{
    page.findChild<QWidget*>(QStringLiteral("timeCheckBox"))->findChild<QCheckBox*>()->click();
    const QList<QDateTimeEdit*> lstEdit = page.findChildren<QDateTimeEdit*>();
    const QDateTime now = QDateTime::currentDateTime();
    lstEdit.at(0)->setDateTime(now.addDays(-3));
    lstEdit.at(1)->setDateTime(now.addSecs(60));
}

void BM_Export100k(benchmark::State& state)
{
    if (!Site()) {
        state.SkipWithError("no site");
        return;
    }
    const QString strPath = Dir().filePath(QStringLiteral("export.csv"));
    AlarmRecordHistory::SetFileChooser([strPath](QWidget*) { return strPath; });
    for (auto _ : state) {
        AlarmRecordHistory page;
        page.Reset();
        LastThreeDays(page);
        page.findChild<QPushButton*>(QStringLiteral("btnFirst"))->click();
        const int nTotal = page.GetRecordTotal();
        int nBatches = 0;
        QObject::connect(page.GetExportWorker(), &RequestExport::update_progress, [&nBatches]() { ++nBatches; });
        const long lBefore = ResidentKb();
        long lPeak = lBefore;
        QTimer mem;
        QObject::connect(&mem, &QTimer::timeout, [&lPeak]() { lPeak = qMax(lPeak, ResidentKb()); });
        mem.start(50);
        QElapsedTimer clock;
        clock.start();
        page.findChild<QPushButton*>(QStringLiteral("exportBtn"))->click();
        while (page.IsExporting())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        state.SetIterationTime(clock.elapsed() / 1000.0);
        state.counters["records"] = nTotal;
        state.counters["batches"] = nBatches;
        state.counters["floor_s"] = nBatches * AlarmRecordHistory::kExportIntervalMs / 1000.0;
        state.counters["rss_growth_mb"] = (lPeak - lBefore) / 1024.0;
    }
}
BENCHMARK(BM_Export100k)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// One export batch at the start and at the end of the 100,000, each asked as the export asks
// it, right after the batch before it: the service time must not grow with the offset.
void BM_ExportBatchAt(benchmark::State& state)
{
    if (!Site()) {
        state.SkipWithError("no site");
        return;
    }
    AlarmRecordHistory page;
    page.Reset();
    LastThreeDays(page);
    CAlarmQueryCond cond;
    page.BuildQueryCond(RequestExport::kBatchSize, cond);
    const int nAt = static_cast<int>(state.range(0));
    std::list<CAlarmBean> lst;
    for (auto _ : state) {
        state.PauseTiming();
        if (nAt >= RequestExport::kBatchSize) {
            cond.pageStart = nAt - RequestExport::kBatchSize;
            lst.clear();
            CServiceManager::GetInstance()->AlarmQueryElement(cond, lst);
        }
        cond.pageStart = nAt;
        lst.clear();
        state.ResumeTiming();
        CServiceManager::GetInstance()->AlarmQueryElement(cond, lst);
    }
    state.counters["records"] = static_cast<double>(lst.size());
}
BENCHMARK(BM_ExportBatchAt)->Arg(0)->Arg(99800)->Unit(benchmark::kMillisecond);

void BM_PageChange(benchmark::State& state)
{
    if (!Site()) {
        state.SkipWithError("no site");
        return;
    }
    AlarmRecordHistory page;
    page.Reset();
    page.findChild<QComboBox*>(QStringLiteral("perPageNumberCombo"))->setCurrentIndex(2);
    page.findChild<QPushButton*>(QStringLiteral("btnFirst"))->click();
    auto* pEdit = page.findChild<QLineEdit*>(QStringLiteral("pageEdit"));
    int nPage = 1;
    const int nPages = page.GetPageCount();
    for (auto _ : state) {
        // Pages far apart, as an operator typing a page number jumps.
        nPage = (nPage * 7919) % nPages + 1;
        pEdit->setText(QString::number(nPage));
    }
    state.counters["pages"] = nPages;
}
BENCHMARK(BM_PageChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    CServiceManager::GetInstance()->CleanupService();
    return 0;
}
