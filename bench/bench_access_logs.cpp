// The entry/exit records tab over 1,000,000 records of a month. Measured as the operator waits
// for them (wall time; every call runs on the GUI thread): a search of the month with a person
// name condition (target 150 ms) and without one (target 50 ms), the last page of the month
// (target 50 ms), and an export of the 100,000 records of three days (target 3 s) with the
// resident memory before and at its peak reported to show it flat.

#include "BenchSite.h"
#include "accessctrl_rcdform.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int kRecords = 1000000;

// The demo site with a month of 1,000,000 records, once per program.
bool Seeded()
{
    static int s_nDone = -1;
    if (s_nDone < 0)
        s_nDone = bench::StartDemoSiteOnce() && SimControl::SeedAccessLogs(kRecords, 30) ? 1 : 0;
    return s_nDone == 1;
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when it cannot be read.
long StatusKb(const char* pszKey)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(pszKey) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// The export blocks the GUI thread, so its peak is the kernel's high-water mark, reset first.
void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The tab on screen, its range the last nDays days.
std::unique_ptr<AccessCtrlRcdForm> Tab(int nDays, const QString& strName = QString())
{
    auto form = std::make_unique<AccessCtrlRcdForm>();
    form->resize(1400, 800);
    form->show();
    const QList<QDateTimeEdit*> edits = form->findChildren<QDateTimeEdit*>();
    const QDateTime now = QDateTime::currentDateTime();
    edits.at(0)->setDateTime(now.addDays(-nDays));
    edits.at(1)->setDateTime(now.addSecs(3600));
    form->findChild<QLineEdit*>(QStringLiteral("lineEditPersonName"))->setText(strName);
    QApplication::processEvents();
    return form;
}

QPushButton* Button(AccessCtrlRcdForm& form, const char* pszName)
{
    return form.findChild<QPushButton*>(QLatin1String(pszName));
}

void Search(benchmark::State& state, const QString& strName)
{
    if (!Seeded())
        return bench::SetUpFailed(state, "the site with 1,000,000 records did not start");
    std::unique_ptr<AccessCtrlRcdForm> form = Tab(31, strName);
    QDateTimeEdit* pEnd = form->findChildren<QDateTimeEdit*>().at(1);
    double fWall = 0;
    int n = 0;
    for (auto _ : state) {
        // a range one second longer each time: a new search, counted afresh
        pEnd->setDateTime(pEnd->dateTime().addSecs(1));
        QElapsedTimer wall;
        wall.start();
        Button(*form, "btnFirst")->click();
        fWall += wall.nsecsElapsed() / 1e6;
        ++n;
    }
    if (form->GetTotal() == 0)
        return bench::SetUpFailed(state, "the search found nothing");
    state.counters["search_ms"] = fWall / n;
    state.counters["records"] = form->GetTotal();
}

void BM_SearchByName(benchmark::State& state)
{
    Search(state, QStringLiteral("Emma"));
}

void BM_SearchMonth(benchmark::State& state)
{
    Search(state, QString());
}

void BM_LastPage(benchmark::State& state)
{
    if (!Seeded())
        return bench::SetUpFailed(state, "the site with 1,000,000 records did not start");
    std::unique_ptr<AccessCtrlRcdForm> form = Tab(31);
    Button(*form, "btnFirst")->click();
    if (form->GetTotal() < kRecords)
        return bench::SetUpFailed(state, "the month did not hold every record");
    double fWall = 0;
    int n = 0;
    for (auto _ : state) {
        Button(*form, "FirstPage")->click();
        QElapsedTimer wall;
        wall.start();
        Button(*form, "LastPage")->click();
        fWall += wall.nsecsElapsed() / 1e6;
        ++n;
    }
    state.counters["last_page_ms"] = fWall / n;
    state.counters["pages"] = form->GetPageCount();
}

void BM_Export100k(benchmark::State& state)
{
    if (!Seeded())
        return bench::SetUpFailed(state, "the site with 1,000,000 records did not start");
    const QString strPath = bench::ScratchDir().filePath(QStringLiteral("records.csv"));
    AccessCtrlRcdForm::SetFileChooser([strPath](QWidget*) { return strPath; });
    std::unique_ptr<AccessCtrlRcdForm> form = Tab(3);
    Button(*form, "btnFirst")->click();
    const int nTotal = form->GetTotal();
    if (nTotal < 90000)
        return bench::SetUpFailed(state, "three days did not hold about 100,000 records");
    for (auto _ : state) {
        QFile::remove(strPath);
        ResetPeak();
        const long nBefore = StatusKb("VmRSS");
        QElapsedTimer wall;
        wall.start();
        Button(*form, "btnIcon")->click();
        state.counters["export_s"] = wall.nsecsElapsed() / 1e9;
        state.counters["rss_kb_before"] = nBefore;
        state.counters["rss_kb_peak"] = StatusKb("VmHWM");
    }
    QFile file(strPath);
    if (!file.exists() || file.size() < nTotal * 40)
        return bench::SetUpFailed(state, "the export did not write its file");
    state.counters["records"] = nTotal;
    AccessCtrlRcdForm::SetFileChooser(AccessCtrlRcdForm::FileChooser());
}

} // namespace

BENCHMARK(BM_SearchByName)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SearchMonth)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LastPage)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Export100k)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
