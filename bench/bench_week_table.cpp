// The week schedule table under the mouse: a drag that sweeps the whole day in one move and
// back over a day of eight periods (target: under 2 ms a move, with the merging, the change
// reports, the strip reload and the repaint), a sweep of 96 one-cell moves (target: under
// 60 ms) and one paint of 24 rows (target: under 2 ms).

#include "BenchSite.h"

#include "plan_day_rules.h"
#include "plan_model.h"
#include "rec_plan_delegate.h"
#include "rec_plan_table_view_ex.h"

#include "ScheduleBeans.h"

#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

using bench::SetUpFailed;
using bench::ThreadCpuSeconds;

// Eight periods of two hours, one every three hours from midnight.
void EightPeriods(tagPlanPeriod* pPeriods)
{
    for (int i = 0; i < plandays::kPeriods; ++i) {
        pPeriods[i].m_strBegin = plandays::TimeText(i * 10800);
        pPeriods[i].m_strEnd = plandays::TimeText(i * 10800 + 7200);
    }
}

// The free quarter right after the first period: a drag from there extends it and never needs
// a ninth period (which would stop the run with a box).
const int kStartCell = 8;

// A shown table of the week, the holiday row and 16 dates, every row with eight periods.
struct BenchTable
{
    BenchTable()
    {
        for (tagPlanDay& day : plan.m_day)
            EightPeriods(day.m_period);
        for (int k = 1; k <= 16; ++k) {
            CExPlanBean holiday;
            holiday.m_nIndex = k;
            holiday.m_strDate = QStringLiteral("2027-12-%1").arg(k, 2, 10, QLatin1Char('0')).toStdString();
            EightPeriods(holiday.m_period);
            plan.m_listHoliday.push_back(holiday);
        }
        auto* pLayout = new QVBoxLayout(&host);
        pLayout->setContentsMargins(0, 0, 0, 0);
        view = new RecPlanTableViewEx(&host);
        pLayout->addWidget(view);
        view->m_pPlan = &plan;
        view->m_pDelegate->m_pPlan = &plan;
        for (int d = 0; d < plandays::kWeekRows; ++d)
            rows << qMakePair(RecPlanTableViewEx::GetDayName(d), QString());
        for (const CExPlanBean& holiday : plan.m_listHoliday)
            rows << qMakePair(QString::fromStdString(holiday.m_strDate), QString());
        model = std::make_unique<PlanModel>(view, &rows);
        view->setModel(model.get());
        for (int row = 0; row < rows.size(); ++row)
            view->setRowHeight(row, 22);
        host.resize(1100, 660);
        host.show();
        bench::WaitUntil([this] { return host.isVisible(); }, 2000);
        QCoreApplication::processEvents();
    }
    QPoint at(int nRow, int nCell) const
    {
        return QPoint(view->columnViewportPosition(1) + (nCell * view->columnWidth(1) + view->columnWidth(1) / 2) / 96,
                      view->rowViewportPosition(nRow) + 11);
    }
    void send(QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, pos, view->viewport()->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    // Opens Monday (a press inside a period, so nothing needs a ninth one), so that the next
    // press edits from its point on.
    void openMonday()
    {
        send(QEvent::MouseButtonPress, at(0, 0), Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at(0, 0), Qt::LeftButton, Qt::NoButton);
        EightPeriods(plan.m_day[1].m_period);
        QCoreApplication::processEvents();
    }

    CPlanBean plan;
    PlanRows rows;
    QWidget host;
    RecPlanTableViewEx* view = nullptr;
    std::unique_ptr<PlanModel> model;
};

BenchTable& TheTable()
{
    // Left to the end of the process: its widgets may not outlive the application object.
    static BenchTable* s_pTable = new BenchTable;
    return *s_pTable;
}

void BM_WholeDaySweep(benchmark::State& state)
{
    BenchTable& t = TheTable();
    t.openMonday();
    for (auto _ : state) {
        EightPeriods(t.plan.m_day[1].m_period);
        const double d0 = ThreadCpuSeconds();
        // Paints the rest of the day in one move, then sweeps back over all of it.
        t.send(QEvent::MouseButtonPress, t.at(0, kStartCell), Qt::LeftButton, Qt::LeftButton);
        t.send(QEvent::MouseMove, t.at(0, 95), Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        t.send(QEvent::MouseMove, t.at(0, 0), Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        t.send(QEvent::MouseButtonRelease, t.at(0, 0), Qt::LeftButton, Qt::NoButton);
        const double dCpu = ThreadCpuSeconds() - d0;
        state.SetIterationTime(dCpu / 2);
        if (plandays::Seconds(t.plan.m_day[1].m_period[0].m_strEnd) != 86400) {
            SetUpFailed(state, "the sweep did not paint the whole day");
            return;
        }
    }
    state.SetLabel("GUI time a whole-day move (target < 2 ms)");
}
BENCHMARK(BM_WholeDaySweep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_CellByCellSweep(benchmark::State& state)
{
    BenchTable& t = TheTable();
    t.openMonday();
    for (auto _ : state) {
        EightPeriods(t.plan.m_day[1].m_period);
        const double d0 = ThreadCpuSeconds();
        // From inside the first period: erases the day a quarter hour at a time, up to the
        // band's right edge.
        t.send(QEvent::MouseButtonPress, t.at(0, 0), Qt::LeftButton, Qt::LeftButton);
        for (int k = 1; k <= 96; ++k) {
            t.send(QEvent::MouseMove, t.at(0, k), Qt::NoButton, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        t.send(QEvent::MouseButtonRelease, t.at(0, 96), Qt::LeftButton, Qt::NoButton);
        const double dCpu = ThreadCpuSeconds() - d0;
        state.SetIterationTime(dCpu);
        if (!plandays::IsEmpty(t.plan.m_day[1].m_period[0])) {
            SetUpFailed(state, "the sweep did not erase the whole day");
            return;
        }
    }
    state.SetLabel("GUI time of 96 one-cell moves (target < 60 ms)");
}
BENCHMARK(BM_CellByCellSweep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_Paint24Rows(benchmark::State& state)
{
    BenchTable& t = TheTable();
    if (t.model->rowCount() != 24 || t.view->rowViewportPosition(23) < 0 ||
        t.view->rowViewportPosition(23) + 22 > t.view->viewport()->height()) {
        SetUpFailed(state, "the 24 rows are not all in sight");
        return;
    }
    for (auto _ : state) {
        const double d0 = ThreadCpuSeconds();
        t.view->viewport()->repaint();
        state.SetIterationTime(ThreadCpuSeconds() - d0);
    }
    state.SetLabel("GUI time of one paint of 24 rows of eight periods (target < 2 ms)");
}
BENCHMARK(BM_Paint24Rows)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunClientBenchmarks(argc, argv);
}
