// The table model base with its view and delegate: row colours, header labels, flags, sorting
// by pinyin and by address, the filter, refresh, the selection across a sort, and the check
// marks that follow the selection when a row is clicked.

#include "TestMain.h"
#include "common_header.h"
#include "modelex.h"
#include "no_focus_delegate.h"
#include "pinyin_manager.h"
#include "tableviewex.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// One record: its cells (column 0, the check column, shows no text) and its check mark.
struct Record
{
    // The texts, indexed by column. Every SetNames puts an empty string in column 0, so the check
    // column shows nothing and sorting on it changes no order.
    QStringList lstCells;
    // Kept inside the record, so a swap moves the check mark together with its cells.
    bool bChecked = false;
};

// The smallest subclass that keeps the contract of the base: display texts, check states kept
// with the records, and swaps carried out at once.
class RecordModel : public ModelEx
{
    Q_OBJECT

public:
    // Labels the check column with an empty header and the others "Column 1", "Column 2", and so
    // on. m_lstHeader is inherited from ModelEx. With a direct connection each swap requested
    // through changePos has happened by the time the emit returns, so data() already gives the new
    // order when the emitting code continues.
    RecordModel(QTableView* view, int nColumns) : ModelEx(view, nullptr), m_nColumns(nColumns)
    {
        m_lstHeader << QString();
        for (int c = 1; c < nColumns; ++c)
            m_lstHeader << QStringLiteral("Column %1").arg(c);
        connect(this, &ModelEx::changePos, this, &RecordModel::OnChangePos, Qt::DirectConnection);
    }

    // Rows given by the texts of column 1; the other columns repeat it with a suffix.
    void SetNames(const QStringList& lstNames)
    {
        // With three columns, SetNames({"a"}) builds one record with the cells "", "a", "a-2".
        QVector<Record> vec;
        for (const QString& strName : lstNames) {
            Record r;
            r.lstCells << QString() << strName;
            for (int c = 2; c < m_nColumns; ++c)
                r.lstCells << strName + QStringLiteral("-%1").arg(c);
            vec.append(r);
        }
        SetRecords(vec);
    }
    void SetRecords(const QVector<Record>& vec)
    {
        m_vecRecords = vec;
        // Refresh runs after every replacement. The tests show it applies the stored filter again
        // and, once a header has been clicked, sorts the new records.
        Refresh();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A flat table: only the invalid root has rows, and an item has no children.
        return parent.isValid() ? 0 : m_vecRecords.size();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_nColumns;
    }
    // The record answers for display text and for the check state of column 0. Every other role,
    // such as background and foreground, goes to ModelEx::data, which the colour tests exercise.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid())
            return QVariant();
        const Record& r = m_vecRecords.at(index.row());
        if (role == Qt::DisplayRole)
            return r.lstCells.value(index.column());
        if (role == Qt::CheckStateRole && index.column() == 0)
            return r.bChecked ? Qt::Checked : Qt::Unchecked;
        return ModelEx::data(index, role);
    }
    // Only the check state of column 0 can be set. Each accepted call is counted in m_nSetData and
    // passed on to NotifyCheckChanged. How the resulting notices are grouped is checked by
    // oneChangeNoticePerChangedRange.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
    {
        if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
            return false;
        m_vecRecords[index.row()].bChecked = value.toInt() == Qt::Checked;
        ++m_nSetData;
        NotifyCheckChanged(index);
        return true;
    }

    // The texts of column c from top to bottom, used to read the row order after a sort.
    QStringList Column(int c) const
    {
        QStringList lst;
        for (const Record& r : m_vecRecords)
            lst << r.lstCells.value(c);
        return lst;
    }
    // The column-1 names of the checked records, in row order.
    QStringList Checked() const
    {
        QStringList lst;
        for (const Record& r : m_vecRecords) {
            if (r.bChecked)
                lst << r.lstCells.value(1);
        }
        return lst;
    }
    // Sets a check mark without setData, so setting up a test neither counts a call nor sends a
    // notice.
    void SetChecked(int row, bool b) { m_vecRecords[row].bChecked = b; }
    int RowOf(const QString& strName) const { return Column(1).indexOf(strName); }
    QString NameAt(int row) const { return m_vecRecords.value(row).lstCells.value(1); }
    // Together with the next three accessors, exposes state the base class keeps: hover row,
    // stored filter, sort column and sort order.
    int HoverRow() const { return m_nHoverRow; }
    QString StoredFilter() const { return m_strFilter; }
    int SortColumn() const { return m_nSortColumn; }
    int SortOrder() const { return m_nSortOrder; }

    // Counts the swaps done through changePos. Tests reset it to zero just before the sort they
    // measure.
    int m_nSwaps = 0;
    int m_nSetData = 0;

public slots:
    // Swaps the two records as whole units, cells and check mark together.
    void OnChangePos(int a, int b)
    {
        std::swap(m_vecRecords[a], m_vecRecords[b]);
        ++m_nSwaps;
    }

private:
    int m_nColumns;
    QVector<Record> m_vecRecords;
};

// The background colour of one cell. Column 1 is the default, which keeps clear of the check
// column.
QColor Background(const QAbstractItemModel& model, int row, int column = 1)
{
    return model.index(row, column).data(Qt::BackgroundRole).value<QColor>();
}

// The classic sort, for reference: neighbour swaps over all passes, never swapping equals.
QStringList BubbleSorted(QStringList lst, bool bAscending)
{
    const PinyinManager* pPinyin = PinyinManager::GetInstance();
    for (int i = 0; i < lst.size() - 1; ++i) {
        for (int j = 0; j < lst.size() - 1 - i; ++j) {
            const int nCmp = pPinyin->Compare(lst.at(j).section(QLatin1Char('#'), 0, 0),
                                              lst.at(j + 1).section(QLatin1Char('#'), 0, 0));
            // Ascending swaps only when the left key is greater, descending only when it is
            // smaller, and a zero result from Compare never swaps. Keys are the text before '#'.
            // For example, "b#0", "a#1", "b#2" ascending becomes a#1, b#0, b#2.
            if ((bAscending && nCmp > 0) || (!bAscending && nCmp < 0))
                lst.swapItemsAt(j, j + 1);
        }
    }
    return lst;
}

} // namespace

class TestTableModel : public QObject
{
    Q_OBJECT

private slots:
    void rowColours();
    void rowColoursWithoutView();
    void headerLabels();
    void flagsOfTheCheckColumn();

    void sort_data();
    void sort();
    void sortKeepsEqualCellsInOrder();
    void sortGivesTheNeighbourSwapOrder();
    void sortSwapsEachRecordAtMostOnce();
    void ipColumnSortsNumerically_data();
    void ipColumnSortsNumerically();
    void selectionStaysOnItsRecordAcrossSort();

    void filterHidesRowsWithoutMatch();
    void filterWithoutViewChangesNothing();
    void refreshSortsOnlyAfterHeaderClick();

    void clickOutsideCheckColumnChecksTheSelection();
    void clickOnCheckBoxTogglesOnlyItsRow();
    void rightClickChecksMiddleClickDoesNot();
    void oneChangeNoticePerChangedRange();
    void pressBelowRowsClearsCurrentRow();
    void hoverEndsWhenCursorLeavesTheRows();
    void sortIndicatorSparesTheCheckColumn();

    void delegateKeepsModelTextColourAndDrawsCellLine();
    void everyCellHasALineAlongItsBottom();

private:
    // Clicks the centre of the cell's visual rectangle on the viewport, which is where the view
    // receives its mouse events. The rectangle is only meaningful once the view has been shown and
    // laid out.
    static void ClickCell(TableViewEx& view, int row, int column, Qt::MouseButton button = Qt::LeftButton,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void ClickHeader(TableViewEx& view, int section);
};

void TestTableModel::ClickCell(TableViewEx& view, int row, int column, Qt::MouseButton button,
                               Qt::KeyboardModifiers modifiers)
{
    const QRect rect = view.visualRect(view.model()->index(row, column));
    QTest::mouseClick(view.viewport(), button, modifiers, rect.center());
}

// Clicks the middle of a header section. sectionViewportPosition already takes scrolling into
// account, so the point lands on the section even when the header is scrolled.
void TestTableModel::ClickHeader(TableViewEx& view, int section)
{
    QHeaderView* pHeader = view.horizontalHeader();
    const QPoint pos(pHeader->sectionViewportPosition(section) + pHeader->sectionSize(section) / 2,
                     pHeader->height() / 2);
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
}

// Row 1 is current and the cursor is over row 2. The three rows therefore show three different
// colours: plain, current and hover.
void TestTableModel::rowColours()
{
    TableViewEx view;
    RecordModel model(&view, 3);
    view.setModel(&model);
    model.SetNames({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});

    view.setCurrentIndex(model.index(1, 1));
    model.SetHoverRow(2);
    QCOMPARE(Background(model, 0), QColor(0x40, 0x4D, 0x61));
    QCOMPARE(Background(model, 1), QColor(0x4F, 0x63, 0x81));
    QCOMPARE(Background(model, 2), QColor(0x5A, 0x70, 0x91));
    // The current row keeps its colour while the cursor is over it.
    model.SetHoverRow(1);
    QCOMPARE(Background(model, 1, 0), QColor(0x4F, 0x63, 0x81));
    // Once the cursor moves off row 2, that row goes back to the plain colour of row 0.
    QCOMPARE(Background(model, 2), QColor(0x40, 0x4D, 0x61));
    for (int c = 0; c < 3; ++c)
        QCOMPARE(model.index(0, c).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    // An invalid index has no background at all.
    QVERIFY(!model.data(QModelIndex(), Qt::BackgroundRole).isValid());
    // Calling ModelEx::data directly shows that the base supplies neither display text nor
    // tooltip; both are left to the subclass.
    QVERIFY(!model.ModelEx::data(model.index(0, 1), Qt::DisplayRole).isValid());
    QVERIFY(!model.ModelEx::data(model.index(0, 1), Qt::ToolTipRole).isValid());
    // The current-row colour must be fully opaque.
    QCOMPARE(g_clrRowCurrent.alpha(), 255);
}

// Without a view there is no current row, yet the hover colour still applies, and OnMouseLeaveView
// resets the hover row to -1.
void TestTableModel::rowColoursWithoutView()
{
    RecordModel model(nullptr, 2);
    model.SetNames({QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(Background(model, 0), QColor(0x40, 0x4D, 0x61));
    model.SetHoverRow(0);
    QCOMPARE(Background(model, 0), QColor(0x5A, 0x70, 0x91));
    model.OnMouseLeaveView();
    QCOMPARE(model.HoverRow(), -1);
}

void TestTableModel::headerLabels()
{
    RecordModel model(nullptr, 3);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString());
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Column 2"));
    // A section without a label gives an empty value instead of reading past the list.
    QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(-1, Qt::Horizontal).isValid());
    // The vertical header numbers rows starting from 1, so section 0 shows 1.
    QCOMPARE(model.headerData(0, Qt::Vertical).toInt(), 1);
}

// Only column 0 can be checked, and only while the model is checkable. An invalid index has no
// flags. SetCheckable(false) removes the checkable flag and keeps the rest.
void TestTableModel::flagsOfTheCheckColumn()
{
    TableViewEx view;
    RecordModel model(&view, 2);
    model.SetNames({QStringLiteral("a")});
    QCOMPARE(model.flags(model.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    QCOMPARE(model.flags(model.index(0, 1)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    model.SetCheckable(false);
    QCOMPARE(model.flags(model.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QVERIFY(view.isSortingEnabled());
}

// Orders are the Qt::SortOrder values: 0 for ascending, 1 for descending. The value 2 is neither
// and must leave the rows unchanged.
void TestTableModel::sort_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");

    const QStringList bac = {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")};
    QTest::newRow("ascending") << bac << 0 << QStringList{"a", "b", "c"};
    QTest::newRow("descending") << bac << 1 << QStringList{"c", "b", "a"};
    QTest::newRow("unknown order swaps nothing") << bac << 2 << bac;
    QTest::newRow("one row") << QStringList{"x"} << 0 << QStringList{"x"};
    QTest::newRow("no rows") << QStringList() << 1 << QStringList();
    // Digit strings come first and compare as text, so "10" comes before "9". Latin names follow,
    // then the CJK names in pinyin order, with 安 before 北.
    QTest::newRow("pinyin, digits, Latin, CJK")
        << QStringList{QStringLiteral("北门"), QStringLiteral("Beijing"), QStringLiteral("安全出口"),
                       QStringLiteral("9"),    QStringLiteral("10"),      QStringLiteral("beijing 2")}
        << 0 << QStringList{QStringLiteral("10"),        QStringLiteral("9"),        QStringLiteral("Beijing"),
                            QStringLiteral("beijing 2"), QStringLiteral("安全出口"), QStringLiteral("北门")};
}

void TestTableModel::sort()
{
    QFETCH(QStringList, names);
    QFETCH(int, order);
    QFETCH(QStringList, expected);

    TableViewEx view;
    RecordModel model(&view, 3);
    view.setModel(&model);
    model.SetNames(names);
    model.sort(1, static_cast<Qt::SortOrder>(order));
    QCOMPARE(model.Column(1), expected);
    // The base records the column and order of the last sort.
    QCOMPARE(model.SortColumn(), 1);
    QCOMPARE(model.SortOrder(), order);
}

// Compare treats upper and lower case as equal here. "b", "B", "b" are rows 0, 2, 4 and "a", "a",
// "A" are rows 1, 3, 5. Ascending gives 1, 3, 5, 0, 2, 4, with each group still in its original
// order. The descending sort that follows gives 0, 2, 4, 1, 3, 5, so even a reversal keeps equal
// rows in their existing order.
void TestTableModel::sortKeepsEqualCellsInOrder()
{
    RecordModel model(nullptr, 3);
    QVector<Record> vec;
    const QStringList lstKeys = {"b", "a", "B", "a", "b", "A"};
    for (int i = 0; i < lstKeys.size(); ++i) {
        Record r;
        r.lstCells << QString() << QString::number(i) << lstKeys.at(i);
        vec.append(r);
    }
    model.SetRecords(vec);
    model.sort(2, Qt::AscendingOrder);
    QCOMPARE(model.Column(1), QStringList({"1", "3", "5", "0", "2", "4"}));
    model.sort(2, Qt::DescendingOrder);
    QCOMPARE(model.Column(1), QStringList({"0", "2", "4", "1", "3", "5"}));
}

void TestTableModel::sortGivesTheNeighbourSwapOrder()
{
    // Names with many duplicates, each tagged with its first row so that the order of equal
    // names shows.
    const QStringList lstPool = {QStringLiteral("大厅入口"),      QStringLiteral("Lobby"),  QStringLiteral("lobby"),
                                 QStringLiteral("停车场"),        QStringLiteral("安"),     QStringLiteral("氨"),
                                 QStringLiteral("Cam 1"),         QStringLiteral("Cam 10"), QStringLiteral("cam 2"),
                                 QStringLiteral("走廊 Corridor"), QStringLiteral(""),       QStringLiteral("9")};
    // A fixed seed makes the 200 draws from the pool the same on every run.
    QRandomGenerator rng(7);
    QStringList lstNames;
    for (int i = 0; i < 200; ++i)
        lstNames << lstPool.at(static_cast<int>(rng.bounded(lstPool.size()))) + QStringLiteral("#%1").arg(i);

    RecordModel model(nullptr, 3);
    QVector<Record> vec;
    for (const QString& strName : lstNames) {
        Record r;
        // Column 2 holds the bare name, which is the sort key. Column 1 keeps the "#i" tag, which
        // shows where each record started.
        r.lstCells << QString() << strName << strName.section(QLatin1Char('#'), 0, 0);
        vec.append(r);
    }
    model.SetRecords(vec);
    model.sort(2, Qt::AscendingOrder);
    QCOMPARE(model.Column(1), BubbleSorted(lstNames, true));
    model.sort(2, Qt::DescendingOrder);
    // The descending sort starts from the ascending result. Because equal names are already in
    // their original order there, reversing must give the same list whether the reference starts
    // from that state or from the original names.
    QCOMPARE(model.Column(1), BubbleSorted(model.Column(1), false));
    QCOMPARE(model.Column(1), BubbleSorted(lstNames, false));
}

// Names run from "name 0999" down to "name 0000". The four-digit zero padding makes text order
// match numeric order, so ascending order is the exact reverse. The limit of 999 swaps allows at
// most one swap per record moved into place. Swapping neighbours would need 1000 × 999 / 2 =
// 499,500 swaps.
void TestTableModel::sortSwapsEachRecordAtMostOnce()
{
    RecordModel model(nullptr, 2);
    QStringList lstNames;
    for (int i = 0; i < 1000; ++i)
        lstNames << QStringLiteral("name %1").arg(999 - i, 4, 10, QLatin1Char('0'));
    model.SetNames(lstNames);
    model.m_nSwaps = 0;
    model.sort(1, Qt::AscendingOrder);
    QVERIFY(model.m_nSwaps <= 999);
    QStringList lstExpected = lstNames;
    std::reverse(lstExpected.begin(), lstExpected.end());
    QCOMPARE(model.Column(1), lstExpected);
    // A sorted model is left alone.
    model.m_nSwaps = 0;
    // Sorting again in the same order must not swap anything.
    model.sort(1, Qt::AscendingOrder);
    QCOMPARE(model.m_nSwaps, 0);
}

void TestTableModel::ipColumnSortsNumerically_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");
    // 200.0.0.1 and 10.0.0.1 lie more than 2^31 apart.
    const QStringList lstAscending = {"9.255.255.255", "10.0.0.1", "10.0.0.2", "10.0.0.10", "192.168.1.1", "200.0.0.1"};
    QStringList lstDescending = lstAscending;
    std::reverse(lstDescending.begin(), lstDescending.end());
    QTest::newRow("ascending") << 0 << lstAscending;
    QTest::newRow("descending") << 1 << lstDescending;
}

void TestTableModel::ipColumnSortsNumerically()
{
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    RecordModel model(nullptr, 3);
    // Only column 1 is compared as addresses. Column 2 holds the same text with "-2" appended and
    // is compared as plain text.
    model.SetIpColumn(1);
    model.SetNames({"10.0.0.10", "200.0.0.1", "10.0.0.2", "192.168.1.1", "9.255.255.255", "10.0.0.1"});
    model.sort(1, static_cast<Qt::SortOrder>(order));
    QCOMPARE(model.Column(1), expected);
    // Another column of the same texts still sorts as text: "10.0.0.1-2" before "9...".
    model.sort(2, Qt::AscendingOrder);
    QCOMPARE(model.Column(1).first(), QStringLiteral("10.0.0.1"));
    QCOMPARE(model.Column(1).last(), QStringLiteral("9.255.255.255"));
}

void TestTableModel::selectionStaysOnItsRecordAcrossSort()
{
    TableViewEx view;
    RecordModel model(&view, 4);
    view.setModel(&model);
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Column 2 of each record holds its name followed by "-2", so sorting on column 2 gives the
    // same order as sorting on the names.
    model.SetNames({"d", "b", "e", "a", "c", "f"});
    // "a-" appears only in the cells of record "a", so every other row is hidden before the sort.
    model.Filter(QStringLiteral("a-"));
    QVERIFY(view.isRowHidden(model.RowOf("d")));

    QItemSelectionModel* pSel = view.selectionModel();
    pSel->select(model.index(model.RowOf("b"), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    pSel->select(model.index(model.RowOf("e"), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the current index to record e, column 2, without changing the selection.
    pSel->setCurrentIndex(model.index(model.RowOf("e"), 2), QItemSelectionModel::NoUpdate);

    auto selectedNames = [&]() {
        QStringList lst;
        for (const QModelIndex& index : pSel->selectedRows(1))
            lst << model.NameAt(index.row());
        std::sort(lst.begin(), lst.end());
        return lst;
    };
    QCOMPARE(selectedNames(), QStringList({"b", "e"}));

    ClickHeader(view, 2);
    QCOMPARE(model.Column(1), QStringList({"a", "b", "c", "d", "e", "f"}));
    // The selection stays with records b and e, not with the rows they occupied. The current index
    // follows e to its new row and stays in column 2.
    QCOMPARE(selectedNames(), QStringList({"b", "e"}));
    QCOMPARE(model.NameAt(view.currentIndex().row()), QStringLiteral("e"));
    QCOMPARE(view.currentIndex().column(), 2);
    // The current-row colour moves with record e.
    QCOMPARE(Background(model, model.RowOf("e")), QColor(0x4F, 0x63, 0x81));
    // The filter follows the sort: only the row holding "a" is shown.
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(view.isRowHidden(row), model.NameAt(row) != QStringLiteral("a"));

    // A second click on the same header reverses the order, and the selection and current index
    // follow their records once more.
    ClickHeader(view, 2);
    QCOMPARE(model.Column(1), QStringList({"f", "e", "d", "c", "b", "a"}));
    QCOMPARE(selectedNames(), QStringList({"b", "e"}));
    QCOMPARE(model.NameAt(view.currentIndex().row()), QStringLiteral("e"));
}

// A row is shown if any of its cells contains the filter text, ignoring case. "xabcx" and "ABC"
// match. "ab c" contains a space, and "two"/"none" contain no match at all.
void TestTableModel::filterHidesRowsWithoutMatch()
{
    TableViewEx view;
    RecordModel model(&view, 3);
    view.setModel(&model);
    QVector<Record> vec;
    const QList<QStringList> lstRows = {
        {"", "one", "xabcx"}, {"", "two", "none"}, {"", "ABC", "three"}, {"", "four", "ab c"}};
    for (const QStringList& lst : lstRows) {
        Record r;
        r.lstCells = lst;
        vec.append(r);
    }
    model.SetRecords(vec);
    model.Filter(QStringLiteral("ABC"));
    QCOMPARE(model.StoredFilter(), QStringLiteral("ABC"));
    QVERIFY(!view.isRowHidden(0));
    QVERIFY(view.isRowHidden(1));
    QVERIFY(!view.isRowHidden(2));
    QVERIFY(view.isRowHidden(3));
    // Refresh applies the stored filter again, so the same rows stay hidden.
    model.Refresh();
    QVERIFY(!view.isRowHidden(0));
    QVERIFY(view.isRowHidden(1));
    QVERIFY(view.isRowHidden(3));
    // An empty filter shows every row.
    model.Filter(QString());
    for (int row = 0; row < 4; ++row)
        QVERIFY(!view.isRowHidden(row));
}

// Without a view, Filter does not even store the text.
void TestTableModel::filterWithoutViewChangesNothing()
{
    RecordModel model(nullptr, 2);
    model.SetNames({"a", "b"});
    model.Filter(QStringLiteral("a"));
    QCOMPARE(model.StoredFilter(), QString());
}

// Before any header click, SetNames keeps the given order and the sort column stays at -1. After a
// click on column 1 (ascending), new records are sorted as soon as they are set. A second click
// switches to descending.
void TestTableModel::refreshSortsOnlyAfterHeaderClick()
{
    TableViewEx view;
    RecordModel model(&view, 3);
    view.setModel(&model);
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    model.SetNames({"c", "a", "b"});
    QCOMPARE(model.Column(1), QStringList({"c", "a", "b"}));
    QCOMPARE(model.SortColumn(), -1);

    ClickHeader(view, 1);
    QCOMPARE(model.SortColumn(), 1);
    QCOMPARE(model.SortOrder(), 0);
    QCOMPARE(model.Column(1), QStringList({"a", "b", "c"}));
    model.SetNames({"z", "x", "y"});
    QCOMPARE(model.Column(1), QStringList({"x", "y", "z"}));
    ClickHeader(view, 1);
    QCOMPARE(model.Column(1), QStringList({"z", "y", "x"}));
}

void TestTableModel::clickOutsideCheckColumnChecksTheSelection()
{
    TableViewEx view;
    RecordModel model(&view, 4);
    view.setModel(&model);
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    model.SetNames({"r0", "r1", "r2", "r3", "r4", "r5"});
    model.SetChecked(1, true);
    model.SetChecked(2, true);

    // A click outside the check column makes the check marks match the selection. The marks on r1
    // and r2 are removed and only r4 is checked.
    ClickCell(view, 4, 2);
    QCOMPARE(model.Checked(), QStringList({"r4"}));
    // Ctrl adds r5 to the selection, and r5 gets a mark as well.
    ClickCell(view, 5, 1, Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(model.Checked(), QStringList({"r4", "r5"}));
    // The shift-click selects rows 0 to 5, and every selected row ends up checked.
    ClickCell(view, 0, 3, Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(model.Checked(), QStringList({"r0", "r1", "r2", "r3", "r4", "r5"}));
}

void TestTableModel::clickOnCheckBoxTogglesOnlyItsRow()
{
    TableViewEx view;
    RecordModel model(&view, 3);
    view.setModel(&model);
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    model.SetNames({"r0", "r1", "r2", "r3", "r4"});
    model.SetChecked(1, true);
    model.SetChecked(2, true);

    // The centre of the check indicator as the delegate lays it out.
    QStyleOptionViewItem opt;
    opt.initFrom(view.viewport());
    opt.rect = view.visualRect(model.index(4, 0));
    opt.features = QStyleOptionViewItem::HasCheckIndicator;
    opt.checkState = Qt::Unchecked;
    const QRect rectCheck = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &view);
    QVERIFY(rectCheck.isValid());
    // A click on the indicator of row 4 toggles that row alone and leaves r1 and r2 checked, which
    // a click elsewhere in the row would not do.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, rectCheck.center());
    QCOMPARE(model.Checked(), QStringList({"r1", "r2", "r4"}));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, rectCheck.center());
    QCOMPARE(model.Checked(), QStringList({"r1", "r2"}));
}

void TestTableModel::rightClickChecksMiddleClickDoesNot()
{
    TableViewEx view;
    RecordModel model(&view, 3);
    view.setModel(&model);
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    model.SetNames({"r0", "r1", "r2"});
    model.SetChecked(0, true);

    // A right click selects and checks like a left click, replacing r0's mark. A middle click
    // changes nothing.
    ClickCell(view, 2, 1, Qt::RightButton);
    QCOMPARE(model.Checked(), QStringList({"r2"}));
    ClickCell(view, 1, 1, Qt::MiddleButton);
    QCOMPARE(model.Checked(), QStringList({"r2"}));
}

void TestTableModel::oneChangeNoticePerChangedRange()
{
    TableViewEx view;
    RecordModel model(&view, 3);
    view.setModel(&model);
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QStringList lstNames;
    for (int i = 0; i < 100; ++i)
        lstNames << QStringLiteral("r%1").arg(i, 2, 10, QLatin1Char('0'));
    model.SetNames(lstNames);
    for (int row = 10; row < 20; ++row)
        model.SetChecked(row, true);
    model.SetChecked(30, true);
    model.SetChecked(50, true);
    // Scrolls row 50 into view so that the click lands on it.
    view.scrollTo(model.index(50, 1));

    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    model.m_nSetData = 0;
    ClickCell(view, 50, 1);
    QCOMPARE(model.Checked(), QStringList({"r50"}));
    // Rows 10-19 and 30 were unchecked, row 50 kept its mark: two notices, nothing per row.
    QCOMPARE(model.m_nSetData, 11);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<QModelIndex>().row(), 10);
    QCOMPARE(spy.at(0).at(1).value<QModelIndex>().row(), 19);
    QCOMPARE(spy.at(1).at(0).value<QModelIndex>().row(), 30);
    QCOMPARE(spy.at(1).at(1).value<QModelIndex>().row(), 30);

    spy.clear();
    // This time two separate rows change: r50 loses its mark and r60 gains one. They are not next
    // to each other, so there are two notices.
    ClickCell(view, 60, 2);
    QCOMPARE(model.Checked(), QStringList({"r60"}));
    QCOMPARE(spy.count(), 2);

    // Outside a batch a subclass's notice is one dataChanged at once.
    spy.clear();
    model.setData(model.index(3, 0), Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(spy.count(), 1);
}

void TestTableModel::pressBelowRowsClearsCurrentRow()
{
    TableViewEx view;
    RecordModel model(&view, 3);
    view.setModel(&model);
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    model.SetNames({"r0", "r1"});
    ClickCell(view, 1, 1);
    QCOMPARE(view.currentIndex().row(), 1);
    // Rows are 30 pixels tall, so the two rows end at y 60, and y 300 is empty space. Pressing
    // there clears the current index, and row 1 goes back to the plain colour.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 300));
    QVERIFY(!view.currentIndex().isValid());
    QCOMPARE(Background(model, 1), QColor(0x40, 0x4D, 0x61));
}

void TestTableModel::hoverEndsWhenCursorLeavesTheRows()
{
    TableViewEx view;
    RecordModel model(&view, 3);
    view.setModel(&model);
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    model.SetNames({"r0", "r1", "r2"});
    QSignalSpy spyReset(&view, &TableViewEx::mouse_over_reset);

    model.SetHoverRow(1);
    // A move over row 1 keeps the hover row and does not emit mouse_over_reset.
    QMouseEvent overRow(QEvent::MouseMove, view.visualRect(model.index(1, 1)).center(), Qt::NoButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &overRow);
    QCOMPARE(spyReset.count(), 0);
    QCOMPARE(model.HoverRow(), 1);

    // A move below the last row emits the reset once and clears the hover, and row 1 goes back to
    // the plain colour.
    QMouseEvent belowRows(QEvent::MouseMove, QPoint(50, 300), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &belowRows);
    QCOMPARE(spyReset.count(), 1);
    QCOMPARE(model.HoverRow(), -1);
    QCOMPARE(Background(model, 1), QColor(0x40, 0x4D, 0x61));

    model.SetHoverRow(2);
    // A Leave event sent to the view also ends the hover and emits the reset again.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    QCOMPARE(spyReset.count(), 2);
    QCOMPARE(model.HoverRow(), -1);
}

void TestTableModel::sortIndicatorSparesTheCheckColumn()
{
    TableViewEx view;
    RecordModel model(&view, 3);
    view.setModel(&model);
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    model.SetNames({"b", "a"});
    QVERIFY(view.isSortingEnabled());
    QVERIFY(!view.horizontalHeader()->isSortIndicatorShown());

    // Clicking column 1 shows the sort indicator. Clicking the check column hides it while the
    // model is checkable.
    ClickHeader(view, 1);
    QVERIFY(view.horizontalHeader()->isSortIndicatorShown());
    ClickHeader(view, 0);
    QVERIFY(!view.horizontalHeader()->isSortIndicatorShown());
    // Column 0's texts are all empty: its click changes no order.
    QCOMPARE(model.Column(1), QStringList({"a", "b"}));

    // Once the model is not checkable, column 0 sorts like any other column and shows the
    // indicator.
    model.SetCheckable(false);
    ClickHeader(view, 0);
    QVERIFY(view.horizontalHeader()->isSortIndicatorShown());
}

void TestTableModel::delegateKeepsModelTextColourAndDrawsCellLine()
{
    // The model has no view, and the delegate is used on its own with a hand-made option for a
    // selected, focused, active cell.
    RecordModel model(nullptr, 2);
    model.SetNames({QStringLiteral("MMMMMMMMMM")});
    NoFocusDelegate delegate;

    QImage image(240, 40, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QStyleOptionViewItem opt;
    opt.rect = QRect(0, 0, 240, 40);
    opt.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Selected | QStyle::State_HasFocus;
    opt.palette.setColor(QPalette::Highlight, QColor(0, 0, 160));
    opt.palette.setColor(QPalette::HighlightedText, QColor(0, 255, 0));
    QFont font = opt.font;
    font.setPixelSize(20);
    opt.font = font;
    {
        QPainter painter(&image);
        painter.setPen(QColor(1, 2, 3));
        delegate.paint(&painter, opt, model.index(0, 1));
        // The delegate leaves the painter's pen as it found it.
        QCOMPARE(painter.pen().color(), QColor(1, 2, 3));
    }
    int nGreen = 0;
    int nWhite = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            nGreen += c == QColor(0, 255, 0) ? 1 : 0;
            nWhite += c == QColor(255, 255, 255) ? 1 : 0;
        }
    }
    // No pixel has the palette's highlighted-text green, so a selected cell does not recolour its
    // text from the palette. More than 20 white pixels show the text was drawn in white, the
    // model's foreground colour.
    QCOMPARE(nGreen, 0);
    QVERIFY(nWhite > 20);
    // The bottom pixel row carries the line colour at the left edge, the middle and the right
    // edge, so the line spans the full width of the cell.
    for (int x : {0, 120, 239})
        QCOMPARE(image.pixelColor(x, 39), QColor(0x26, 0x30, 0x40));

    QCOMPARE(delegate.sizeHint(opt, model.index(0, 1)), QSize(240, 100));
}

void TestTableModel::everyCellHasALineAlongItsBottom()
{
    TableViewEx view;
    RecordModel model(&view, 3);
    view.setModel(&model);
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    model.SetNames({"r0", "r1", "r2"});
    // Each row is 30 pixels tall, which the visual rectangles below confirm.
    QCOMPARE(view.verticalHeader()->defaultSectionSize(), 30);
    const QImage image = view.viewport()->grab().toImage();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRect rect = view.visualRect(model.index(row, column));
            QCOMPARE(rect.height(), 30);
            // The viewport is grabbed once. The bottom pixel of every cell, at its horizontal
            // centre, must have the line colour.
            QCOMPARE(image.pixelColor(rect.center().x(), rect.bottom()), QColor(0x26, 0x30, 0x40));
        }
    }
}

TORVEL_TEST_MAIN(TestTableModel)
#include "tst_table_model.moc"
