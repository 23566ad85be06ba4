// The operation log over 1,000,000 stored records of a month (targets: a count without a
// condition within 500 ms, with a user-name match within 800 ms; a page of 20 within 5 ms at
// offset 0 and at offset 999,980; an export of 100,000 records within 1.5 s in all, with at most
// 10 µs of client time per record on the GUI thread besides the service's fetch).

#include "BenchSite.h"

#include "log_form.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPushButton>

namespace {

const int kRecords = 1000000;
// The site's clock: 2030-05-30 12:00:00 UTC, so that the month and its last three days are the
// same in every run.
const N_TIME_T kNow = 1906372800;

CServiceManager* Site(benchmark::State& state)
{
    static int s_nStarted = -1;
    if (s_nStarted < 0) {
        SimControl::SetNow(kNow);
        s_nStarted = bench::StartSite(bench::ScratchDir().path() + QStringLiteral("/demo/"), QStringLiteral("demo")) &&
                             SimControl::SeedOperationLog(kRecords, 30)
                         ? 1
                         : 0;
    }
    if (s_nStarted != 1) {
        bench::SetUpFailed(state, "no site with 1,000,000 operation-log records");
        return nullptr;
    }
    return CServiceManager::GetInstance();
}

void BM_Count(benchmark::State& state, const char* pszCondition)
{
    CServiceManager* pSvc = Site(state);
    if (pSvc == nullptr)
        return;
    unsigned int nTotal = 0;
    for (auto _ : state) {
        if (pSvc->LogQueryElement(pszCondition, &nTotal) != 0) {
            bench::SetUpFailed(state, "count failed");
            return;
        }
    }
    state.counters["matches"] = nTotal;
}
BENCHMARK_CAPTURE(BM_Count, everything, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Count, user_like, "fl_log_user LIKE '%oper%'")->Unit(benchmark::kMillisecond);

void BM_PageOfTwenty(benchmark::State& state)
{
    CServiceManager* pSvc = Site(state);
    unsigned int nTotal = 0;
    if (pSvc == nullptr || pSvc->LogQueryElement("", &nTotal) != 0 || nTotal < kRecords) {
        bench::SetUpFailed(state, "no count of every record");
        return;
    }
    const int nOffset = static_cast<int>(state.range(0));
    size_t nGot = 0;
    for (auto _ : state) {
        std::list<CLogBean> lst;
        pSvc->LogGetElement(nOffset, 20, lst);
        nGot = lst.size();
    }
    if (nGot != 20)
        bench::SetUpFailed(state, "a page without 20 records");
    state.counters["records"] = static_cast<double>(nGot);
}
BENCHMARK(BM_PageOfTwenty)->Arg(0)->Arg(kRecords - 20)->Unit(benchmark::kMillisecond);

// The last three days of the month hold 100,000 of the records; the page exports them all.
void BM_Export100k(benchmark::State& state)
{
    CServiceManager* pSvc = Site(state);
    if (pSvc == nullptr)
        return;
    const QString strPath = bench::ScratchDir().filePath(QStringLiteral("oplog.csv"));
    LogForm::SetFileChooser([strPath](QWidget*) { return strPath; });
    LogForm page;
    page.findChild<QCheckBox*>(QStringLiteral("timeCheckBox"))->setChecked(true);
    page.findChild<QDateTimeEdit*>(QStringLiteral("startTimeEdit"))
        ->setDateTime(QDateTime::fromSecsSinceEpoch(kNow - 3 * 86400));
    page.findChild<QDateTimeEdit*>(QStringLiteral("endTimeEdit"))->setDateTime(QDateTime::fromSecsSinceEpoch(kNow));
    page.findChild<QPushButton*>(QStringLiteral("btnFirst"))->click();
    // What the service's fetch alone costs the GUI thread: the least of three warm fetches, so
    // that the client's share is not understated.
    double dFetchCpu = 0;
    size_t nRecords = 0;
    for (int i = 0; i < 3; ++i) {
        std::list<CLogBean> lstAll;
        const double dStart = bench::ThreadCpuSeconds();
        pSvc->LogGetElement(0, 0, lstAll);
        const double dSpent = bench::ThreadCpuSeconds() - dStart;
        dFetchCpu = i == 0 ? dSpent : qMin(dFetchCpu, dSpent);
        nRecords = lstAll.size();
    }
    if (nRecords < 99000) {
        bench::SetUpFailed(state, "the last three days do not hold 100,000 records");
        return;
    }
    double dCpu = 0;
    for (auto _ : state) {
        QFile::remove(strPath);
        const double dStart = bench::ThreadCpuSeconds();
        page.findChild<QPushButton*>(QStringLiteral("exportBtn"))->click();
        const double dSpent = bench::ThreadCpuSeconds() - dStart;
        dCpu = dCpu == 0 ? dSpent : qMax(dCpu, dSpent);
    }
    if (QFileInfo(strPath).size() < static_cast<qint64>(nRecords) * 40)
        bench::SetUpFailed(state, "no export file");
    state.counters["records"] = static_cast<double>(nRecords);
    state.counters["fetch_cpu_s"] = dFetchCpu;
    state.counters["client_us_per_record"] = (dCpu - dFetchCpu) * 1e6 / static_cast<double>(nRecords);
}
BENCHMARK(BM_Export100k)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
