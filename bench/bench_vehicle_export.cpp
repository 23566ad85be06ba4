// Vehicle record exports and page changes, for passing records (type 0) and plate alarms
// (type 1). Targets: an export of 100,000 records with their plate pictures costs at most 1.5x
// the floor of the same library fetches and the same bytes written in a plain loop; its last
// 1,000 records cost at most 1.2x its first 1,000; its memory stays flat. A page change over
// 1,000,000 matches costs at most 20 ms of GUI-thread CPU time, thumbnails included.
//
// The store holds 2,000,000 records of thirty days, one in twenty also a plate alarm, and
// 1,000,000 plate alarms alone of the same days: 2,000,000 passing records and 1,100,000 alarms,
// so that each type's page change runs over a million matches.

#include "BenchSite.h"

#include "vehicle_recordalarm.h"
#include "vehicle_recordalarmexport.h"
#include "vehicle_recordpassing.h"
#include "vehicle_recordpassingexport.h"

#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <list>
#include <memory>
#include <pthread.h>
#include <time.h>

using bench::SetUpFailed;

namespace {

const int kStored = 2000000;
const int kAlarmsAlone = 1000000;
const int kPaged = 1000000;
const int kExported = 100000;
const int kSegment = 1000;

CServiceManager* Records(benchmark::State& state)
{
    return bench::VehicleRecordsSite(state, kStored, kAlarmsAlone);
}

CAlarmQueryCond All()
{
    return bench::AllVehicleRecords(1);
}

long RssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

std::unique_ptr<VehicleRecordExportThread> MakeExport(int nType, const QString& strPath, int nTotal)
{
    if (nType == 1)
        return std::unique_ptr<VehicleRecordExportThread>(new ExportAlarmRecordThread(strPath, nTotal));
    return std::unique_ptr<VehicleRecordExportThread>(new ExportPassingRecordThread(strPath, nTotal));
}

// The CPU time a thread has used, read from any thread.
double CpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// What one export, or its floor, cost: in all, its first and its last kSegment records (CPU
// time of the thread that did the work), and its resident memory's growth after its first tenth.
struct Costs
{
    double fAll = -1;
    double fFirst = 0;
    double fLast = 0;
    long nLateGrowthKb = 0;
};

// The floor: the same fetches, and the same number of bytes written as one CSV file and one
// picture file a record, without names made safe, quoting or code texts.
Costs PlainLoop(CServiceManager* pSvc, int nType, int nTotal, const QString& strFolder, qint64 nLineBytes)
{
    Costs costs;
    const double t0 = bench::ThreadCpuSeconds();
    QDir().mkpath(strFolder + QStringLiteral("/Image"));
    QFile csv(strFolder + QStringLiteral("/plain.csv"));
    if (!csv.open(QIODevice::WriteOnly))
        return costs;
    const QByteArray baLine(static_cast<int>(nLineBytes), 'x');
    std::list<CVehicleRecordLogInfo> lst;
    double fLastStart = 0;
    for (int i = 0; i < nTotal; ++i) {
        if (i == kSegment)
            costs.fFirst = bench::ThreadCpuSeconds() - t0;
        if (i == nTotal - kSegment)
            fLastStart = bench::ThreadCpuSeconds();
        lst.clear();
        if (pSvc->VehicleRecordGetElement(i, 1, nType, lst) != 0 || lst.empty())
            return costs;
        QFile file(strFolder + QStringLiteral("/Image/%1.png").arg(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(lst.front().platePic) != lst.front().platePic.size())
            return costs;
        csv.write(baLine);
    }
    csv.close();
    const double tEnd = bench::ThreadCpuSeconds();
    costs.fLast = tEnd - fLastStart;
    costs.fAll = tEnd - t0;
    return costs;
}

// The library's fetches alone, a record at a time as the export makes them: its last kSegment
// records against its first, told apart from what writing files costs late in an export.
double FetchLastToFirst(CServiceManager* pSvc, int nType, int nTotal)
{
    std::list<CVehicleRecordLogInfo> lst;
    auto fetch = [&](int nFrom) {
        const double t0 = bench::ThreadCpuSeconds();
        for (int i = nFrom; i < nFrom + kSegment; ++i)
            pSvc->VehicleRecordGetElement(i, 1, nType, lst);
        return bench::ThreadCpuSeconds() - t0;
    };
    double fFirst = 0, fLast = 0;
    // Taken in turns, so that a change of load falls on both.
    for (int nRound = 0; nRound < 3; ++nRound) {
        fFirst += fetch(0);
        fLast += fetch(nTotal - kSegment);
    }
    return fFirst > 0 ? fLast / fFirst : 0;
}

// Runs the export on its own thread and follows it by the fetches it has made.
Costs RunExport(VehicleRecordExportThread& exportThread, int nTotal)
{
    Costs costs;
    // The export thread's CPU clock, learnt on that thread as it starts.
    std::atomic<bool> bClock{false};
    clockid_t clock{};
    QObject::connect(
        &exportThread, &QThread::started, &exportThread,
        [&]() {
            pthread_getcpuclockid(pthread_self(), &clock);
            bClock = true;
        },
        Qt::DirectConnection);
    SimControl::ResetCallCounts();
    exportThread.start();
    while (!bClock)
        QThread::yieldCurrentThread();
    const double t0 = CpuSeconds(clock);
    // The segments hold records only: the first starts with the first fetch, after the files
    // were opened, and the last ends with the last fetch, before the CSV file is put in place
    // (flushed to disk), which the whole export's cost holds.
    double fFirstStart = -1, fLastStart = -1;
    long nRssTenth = -1, nRssPeak = 0;
    // Polled finely: a segment of a thousand records takes tens of milliseconds.
    while (!exportThread.isFinished()) {
        const int nDone = SimControl::CallCount("VehicleRecordGetElement");
        const double t = CpuSeconds(clock);
        if (fFirstStart < 0 && nDone >= 1)
            fFirstStart = t;
        if (costs.fFirst == 0 && nDone > kSegment)
            costs.fFirst = t - fFirstStart;
        if (fLastStart < 0 && nDone > nTotal - kSegment)
            fLastStart = t;
        if (nRssTenth < 0 && nDone > nTotal / 10)
            nRssTenth = RssKb();
        if (nRssTenth >= 0)
            nRssPeak = qMax(nRssPeak, RssKb());
        // Read before the thread's clock goes with the thread.
        costs.fAll = t - t0;
        if (costs.fLast == 0 && nDone >= nTotal)
            costs.fLast = t - fLastStart;
        QThread::usleep(200);
    }
    exportThread.wait();
    costs.nLateGrowthKb = nRssPeak - nRssTenth;
    return costs;
}

void BM_Export(benchmark::State& state)
{
    const int nType = static_cast<int>(state.range(0));
    CServiceManager* pSvc = Records(state);
    if (!pSvc)
        return;
    double fRatio = 0, fSegment = 0, fFloorSegment = 0, fWorstSegment = 0, fFetchSegment = 0;
    long nGrowthMax = 0;
    qint64 nPictureBytes = 0;
    int nRuns = 0;
    for (auto _ : state) {
        QTemporaryDir dir(bench::ScratchDir().path() + QStringLiteral("/exportXXXXXX"));
        int nTotal = 0;
        if (pSvc->VehicleRecordQueryElement(All(), nType, nTotal) != 0 || nTotal < kExported * 95 / 100) {
            SetUpFailed(state, "the records were not counted");
            return;
        }
        nTotal = qMin(nTotal, kExported);
        std::unique_ptr<VehicleRecordExportThread> pExport =
            MakeExport(nType, dir.filePath(QStringLiteral("export.csv")), nTotal);
        const Costs exported = RunExport(*pExport, nTotal);
        if (pExport->m_nResult != 0 || pExport->GetSkipped() != 0 || exported.fFirst <= 0 || exported.fLast <= 0) {
            SetUpFailed(state, "the export failed");
            return;
        }
        const qint64 nLineBytes = QFileInfo(dir.filePath(QStringLiteral("export.csv"))).size() / (nTotal + 1);
        const Costs floor = PlainLoop(pSvc, nType, nTotal, dir.filePath(QStringLiteral("plain")), nLineBytes);
        if (floor.fAll <= 0) {
            SetUpFailed(state, "the plain loop failed");
            return;
        }
        fFetchSegment += FetchLastToFirst(pSvc, nType, nTotal);
        std::list<CVehicleRecordLogInfo> lst;
        pSvc->VehicleRecordGetElement(0, 1, nType, lst);
        nPictureBytes = lst.empty() ? 0 : lst.front().platePic.size();
        state.SetIterationTime(exported.fAll);
        fRatio += exported.fAll / floor.fAll;
        fSegment += exported.fLast / exported.fFirst;
        fFloorSegment += floor.fLast / floor.fFirst;
        fWorstSegment = qMax(fWorstSegment, exported.fLast / exported.fFirst);
        nGrowthMax = qMax(nGrowthMax, exported.nLateGrowthKb);
        ++nRuns;
    }
    if (nRuns == 0)
        return;
    state.counters["ratio_to_plain"] = fRatio / nRuns;
    state.counters["last_to_first_1000"] = fSegment / nRuns;
    state.counters["worst_last_to_first"] = fWorstSegment;
    // The same ratio of the floor: what the library's fetches of late records cost by themselves.
    state.counters["floor_last_to_first"] = fFloorSegment / nRuns;
    // The library's fetches by themselves, without the files.
    state.counters["fetch_last_to_first"] = fFetchSegment / nRuns;
    state.counters["rss_growth_after_tenth_kb"] = nGrowthMax;
    state.counters["picture_bytes"] = nPictureBytes;
}
BENCHMARK(BM_Export)->Arg(0)->Arg(1)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);

// A tab searched over everything of its type, then paged on: each step reads a page of 50 from
// the library and fills the table with its thumbnails, on the GUI thread.
template <typename Tab> void PageChange(benchmark::State& state)
{
    if (!Records(state))
        return;
    Tab tab;
    tab.resize(1280, 800);
    tab.show();
    tab.template findChild<QDateTimeEdit*>(QStringLiteral("oStartTimeEdit"))
        ->setDateTime(QDateTime::currentDateTime().addDays(-31));
    tab.template findChild<QComboBox*>(QStringLiteral("perPageNumberCombo"))->setCurrentText(QStringLiteral("50"));
    tab.template findChild<QPushButton*>(QStringLiteral("btnFirst"))->click();
    if (tab.GetTotal() < kPaged) {
        SetUpFailed(state, "fewer than a million records were counted");
        return;
    }
    auto* pNext = tab.template findChild<QPushButton*>(QStringLiteral("NextPage"));
    auto* pEdit = tab.template findChild<QLineEdit*>(QStringLiteral("pageEdit"));
    int nStep = 0;
    double fStep = 0, fLibrary = 0;
    for (auto _ : state) {
        // Next pages, and now and then a page typed far into the set.
        const bool bTyped = ++nStep % 4 == 0;
        const int nPage = bTyped ? tab.GetTotalPage() - nStep : tab.GetCurPage() + 1;
        // The library's own share first: the stand-in draws the plate pictures of records it has
        // not drawn lately, work that a library which stores its pictures does not do. The step
        // then finds them drawn and costs what the client does with the page.
        double t0 = bench::ThreadCpuSeconds();
        std::list<CVehicleRecordLogInfo> lst;
        CServiceManager::GetInstance()->VehicleRecordGetElement((nPage - 1) * 50, 50, tab.GetRecordType(), lst);
        fLibrary += bench::ThreadCpuSeconds() - t0;
        t0 = bench::ThreadCpuSeconds();
        if (bTyped) {
            pEdit->setText(QString::number(nPage));
            emit pEdit->editingFinished();
        } else {
            pNext->click();
        }
        const double fThis = bench::ThreadCpuSeconds() - t0;
        if (tab.GetRecords().size() != 50 || tab.GetCurPage() != nPage) {
            SetUpFailed(state, "a page was not read");
            return;
        }
        state.SetIterationTime(fThis);
        fStep += fThis;
    }
    state.counters["page_change_ms"] = fStep * 1000.0 / nStep;
    state.counters["target_ms"] = 20.0;
    state.counters["matches"] = tab.GetTotal();
    state.counters["library_pictures_ms"] = fLibrary * 1000.0 / nStep;
    // The whole page change where the library draws the pictures on the calling thread.
    state.counters["with_library_ms"] = (fStep + fLibrary) * 1000.0 / nStep;
}

void BM_PageChangeAlarms(benchmark::State& state)
{
    PageChange<VehicleRecordAlarm>(state);
}
BENCHMARK(BM_PageChangeAlarms)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_PageChangePassing(benchmark::State& state)
{
    PageChange<VehicleRecordPassing>(state);
}
BENCHMARK(BM_PageChangePassing)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
