// The table model base on 10,000 rows of 8 columns: a header click that sorts (target: under
// 100 ms), the refresh a page runs once a second (no visible stall), a filter keystroke and a
// click that moves the check marks.

#include "CommonUtil.h"
#include "modelex.h"
#include "tableviewex.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRandomGenerator>

#include <memory>
#include <vector>

namespace {

const int kColumns = 8;

struct Row
{
    QString cells[kColumns];
    bool bChecked = false;
};

// A device list as the pages have it: name, address, model, state and so on, with a check
// column in front and the address column sorting numerically.
class DeviceListModel : public ModelEx
{
public:
    DeviceListModel(QTableView* view, int nRows) : ModelEx(view, nullptr)
    {
        m_lstHeader << QString() << QStringLiteral("Name") << QStringLiteral("IP Address") << QStringLiteral("Model")
                    << QStringLiteral("Channels") << QStringLiteral("Status") << QStringLiteral("Group")
                    << QStringLiteral("Remarks");
        SetIpColumn(2);
        connect(
            this, &ModelEx::changePos, this, [this](int a, int b) { std::swap(m_vecRows[a], m_vecRows[b]); },
            Qt::DirectConnection);
        static const char* const s_names[] = {"Camera", "Lobby", "Gate", "大厅入口", "停车场", "走廊", "通道", "北门"};
        static const char* const s_models[] = {"TC-PD9", "TN-8016", "TC-FE360", "TC-B2"};
        QRandomGenerator rng(42);
        m_vecRows.resize(static_cast<size_t>(nRows));
        for (Row& row : m_vecRows) {
            row.cells[1] =
                QString::fromUtf8(s_names[rng.bounded(8)]) + QLatin1Char(' ') + QString::number(rng.bounded(100000));
            row.cells[2] = QStringLiteral("%1.%2.%3.%4")
                               .arg(rng.bounded(1, 224))
                               .arg(rng.bounded(256))
                               .arg(rng.bounded(256))
                               .arg(rng.bounded(1, 255));
            row.cells[3] = QString::fromUtf8(s_models[rng.bounded(4)]);
            row.cells[4] = QString::number(rng.bounded(1, 65));
            row.cells[5] = rng.bounded(10) == 0 ? QStringLiteral("Offline") : QStringLiteral("Online");
            row.cells[6] = QStringLiteral("Region %1").arg(rng.bounded(20));
            row.cells[7] = QStringLiteral("remark %1").arg(rng.bounded(1000));
        }
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_vecRows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : kColumns;
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid())
            return QVariant();
        const Row& row = m_vecRows[static_cast<size_t>(index.row())];
        if (role == Qt::DisplayRole)
            return row.cells[index.column()];
        if (role == Qt::CheckStateRole && index.column() == 0)
            return row.bChecked ? Qt::Checked : Qt::Unchecked;
        return ModelEx::data(index, role);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
    {
        if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
            return false;
        m_vecRows[static_cast<size_t>(index.row())].bChecked = value.toInt() == Qt::Checked;
        NotifyCheckChanged(index);
        return true;
    }

private:
    std::vector<Row> m_vecRows;
};

struct Table
{
    explicit Table(int nRows)
    {
        view.reset(new TableViewEx);
        model.reset(new DeviceListModel(view.get(), nRows));
        view->setModel(model.get());
        view->resize(1280, 800);
        view->show();
        QApplication::processEvents();
    }
    ~Table()
    {
        view.reset();
        model.reset();
    }
    std::unique_ptr<TableViewEx> view;
    std::unique_ptr<DeviceListModel> model;
};

// A header click: the view sorts by the section, then repaints.
void BM_HeaderClickSort(benchmark::State& state)
{
    Table table(static_cast<int>(state.range(0)));
    // Select a few rows, as an operator would have, so that the selection travels too.
    for (int row = 0; row < table.model->rowCount(); row += 97)
        table.view->selectionModel()->select(table.model->index(row, 1),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const int sections[] = {1, 2, 3, 1, 6, 2};
    int nClick = 0;
    for (auto _ : state) {
        const int nSection = sections[nClick % 6];
        const Qt::SortOrder order = (nClick / 6) % 2 == 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
        table.view->sortByColumn(nSection, order);
        QApplication::processEvents();
        ++nClick;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HeaderClickSort)->Arg(10000)->Unit(benchmark::kMillisecond);

// The refresh a page runs after its records changed: reset, filter, re-sort, repaint.
void BM_RefreshSorted(benchmark::State& state)
{
    Table table(static_cast<int>(state.range(0)));
    table.view->sortByColumn(1, Qt::AscendingOrder);
    table.model->Filter(QStringLiteral("a"));
    QApplication::processEvents();
    for (auto _ : state) {
        table.model->Refresh();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RefreshSorted)->Arg(10000)->Unit(benchmark::kMillisecond);

// One keystroke in a search box: the filter over every cell, then a repaint.
void BM_FilterKeystroke(benchmark::State& state)
{
    Table table(static_cast<int>(state.range(0)));
    const QString texts[] = {QStringLiteral("ca"), QStringLiteral("cam"), QStringLiteral("c"), QString()};
    int n = 0;
    for (auto _ : state) {
        table.model->Filter(texts[n++ % 4]);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FilterKeystroke)->Arg(10000)->Unit(benchmark::kMillisecond);

// A click on one row while every row is checked: the check marks of all other rows go.
void BM_ClickAfterSelectAll(benchmark::State& state)
{
    Table table(static_cast<int>(state.range(0)));
    const QRect rect = table.view->visualRect(table.model->index(3, 2));
    for (auto _ : state) {
        state.PauseTiming();
        for (int row = 0; row < table.model->rowCount(); ++row)
            table.model->setData(table.model->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        QApplication::processEvents();
        state.ResumeTiming();
        QMouseEvent press(QEvent::MouseButtonPress, rect.center(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, rect.center(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(table.view->viewport(), &press);
        QApplication::sendEvent(table.view->viewport(), &release);
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClickAfterSelectAll)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Run by hand from build/bench/: the readings lie in the build folder above.
    if (qEnvironmentVariableIsEmpty("TORVEL_MODULE_DIR") &&
        !QFile::exists(CCommonUtil::GetModulePath() + QStringLiteral("res/Unihan_Readings.txt")))
        qputenv("TORVEL_MODULE_DIR",
                QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath().toUtf8());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
