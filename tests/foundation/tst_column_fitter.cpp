// Columns that fit what they show: date-times and addresses whole whatever width the page gave,
// headers whole, narrow check columns kept narrow, the width left over in one stretch column, and
// a view that scrolls sideways instead of cutting when the columns need more than it has.

#include "CellsFit.h"
#include "TestMain.h"
#include "column_fitter.h"
#include "tableviewex.h"
#include "treeviewex.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

namespace {

// A list as the pages build one: a check column and three text columns with the page's widths.
struct FitTable
{
    FitTable(const QStringList& lstHeaders, const QList<int>& lstWidths, int nViewWidth)
        : view(new TableViewEx), model(new QStandardItemModel(0, lstHeaders.size()))
    {
        model->setHorizontalHeaderLabels(lstHeaders);
        view->setModel(model.get());
        for (int c = 0; c < lstWidths.size(); ++c)
            view->setColumnWidth(c, lstWidths.at(c));
        view->resize(nViewWidth, 300);
    }
    ~FitTable() { view->setModel(nullptr); }

    void AddRow(const QStringList& lstTexts)
    {
        QList<QStandardItem*> lstItems;
        for (const QString& strText : lstTexts)
            lstItems << new QStandardItem(strText);
        model->appendRow(lstItems);
    }
    bool Show()
    {
        view->show();
        return QTest::qWaitForWindowExposed(view.get());
    }
    // Lets the coalesced layout run.
    void Settle() { QTest::qWait(5); }
    int Width(int nColumn) const { return view->columnWidth(nColumn); }
    // Whether the cell's text is shown whole in its column.
    bool Whole(int nRow, int nColumn) const
    {
        const QString strText = model->index(nRow, nColumn).data().toString();
        return view->fontMetrics().horizontalAdvance(strText) + 4 <= Width(nColumn);
    }

    std::unique_ptr<TableViewEx> view;
    std::unique_ptr<QStandardItemModel> model;
};

// A list read again whole at every change, as live tables are: rows put on top, then a reset.
class ResetTableModel : public QAbstractTableModel
{
public:
    explicit ResetTableModel(const QStringList& lstHeaders) : m_lstHeaders(lstHeaders) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows.size();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_lstHeaders.size();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(m_rows.at(index.row()).value(index.column())) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(m_lstHeaders.value(section))
                                                                        : QVariant();
    }
    void Prepend(const QStringList& lstRow)
    {
        beginResetModel();
        m_rows.prepend(lstRow);
        endResetModel();
    }
    void SetRows(const QList<QStringList>& rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    const QList<QStringList>& Rows() const { return m_rows; }

private:
    QStringList m_lstHeaders;
    QList<QStringList> m_rows;
};

// The widths a view fits for the given rows and font when it first shows them.
QList<int> FreshWidths(const QStringList& lstHeaders, const QList<QStringList>& rows, const QFont& font)
{
    ResetTableModel model(lstHeaders);
    model.SetRows(rows);
    TableViewEx view;
    view.setFont(font);
    view.setModel(&model);
    for (int c = 0; c < lstHeaders.size(); ++c)
        view.setColumnWidth(c, 40);
    view.resize(1200, 300);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return {};
    QTest::qWait(5);
    QList<int> lstWidths;
    for (int c = 0; c + 1 < lstHeaders.size(); ++c)
        lstWidths << view.columnWidth(c);
    view.setModel(nullptr);
    return lstWidths;
}

} // namespace

class TestColumnFitter : public QObject
{
    Q_OBJECT

private slots:
    void fixedFormTexts_data();
    void fixedFormTexts();
    void fixedFormCellsShowWhole_data();
    void fixedFormCellsShowWhole();
    void headersWholeAndCheckColumnNarrow();
    void leftoverGoesToOneStretchColumn();
    void tooNarrowScrollsInsteadOfCutting();
    void narrowViewShowsEveryHeader_data();
    void narrowViewShowsEveryHeader();
    void narrowViewKeepsPicturesAndShortTexts();
    void rowsArrivingLaterWidenButNeverShrink();
    void freeTextWidensOnlyUpToALimit();
    void treeWithHeaderFitsToo();
    void rowsStreamedThroughResetsFitAsAFreshView();
    void changedHeadersAreMeasuredAgain_data();
    void changedHeadersAreMeasuredAgain();
};

void TestColumnFitter::fixedFormTexts_data()
{
    QTest::addColumn<QString>("strText");
    QTest::addColumn<bool>("bFixed");
    QTest::newRow("date-time") << "2026-12-13 23:59:59" << true;
    QTest::newRow("date-time with slashes") << "2026/12/13 00:00:00" << true;
    QTest::newRow("date") << "2026-12-13" << true;
    QTest::newRow("time") << "23:59:59" << true;
    QTest::newRow("duration") << "125:03" << true;
    QTest::newRow("address") << "192.168.100.200" << true;
    QTest::newRow("address with port") << "10.0.0.1:8000" << true;
    QTest::newRow("name") << "Front Door" << false;
    QTest::newRow("version") << "V5.2.0 build 260101" << false;
    QTest::newRow("number") << "12345" << false;
    QTest::newRow("five parts") << "1.2.3.4.5" << false;
}

void TestColumnFitter::fixedFormTexts()
{
    QFETCH(QString, strText);
    QFETCH(bool, bFixed);
    QCOMPARE(ColumnFitter::IsFixedFormText(strText), bFixed);
}

void TestColumnFitter::fixedFormCellsShowWhole_data()
{
    QTest::addColumn<QString>("strText");
    QTest::addColumn<QString>("strWidest"); // what the column must also hold whole
    QTest::newRow("alarm time") << "2026-12-13 23:59:59" << "2026-12-13 23:59:59";
    QTest::newRow("download start") << "2026/12/13 00:00:00" << "2026/12/13 00:00:00";
    QTest::newRow("short address") << "10.0.0.1" << "192.168.100.200";
    QTest::newRow("address and port") << "192.168.100.200:37777" << "192.168.100.200:37777";
    QTest::newRow("duration") << "01:02:03" << "01:02:03";
}

void TestColumnFitter::fixedFormCellsShowWhole()
{
    QFETCH(QString, strText);
    QFETCH(QString, strWidest);
    // The page gave the column 60 pixels, measured with another font.
    FitTable table({QString(), QStringLiteral("Time"), QStringLiteral("Remarks")}, {20, 60, 100}, 700);
    table.AddRow({QString(), strText, QStringLiteral("x")});
    QVERIFY(table.Show());
    table.Settle();
    QVERIFY2(table.view->fontMetrics().horizontalAdvance(strWidest) + 4 <= table.Width(1),
             qPrintable(QStringLiteral("%1 pixels for \"%2\"").arg(table.Width(1)).arg(strWidest)));
}

void TestColumnFitter::headersWholeAndCheckColumnNarrow()
{
    FitTable table({QString(), QStringLiteral("Acknowledged By"), QStringLiteral("Device Configuration"),
                    QStringLiteral("Remarks")},
                   {20, 40, 40, 100}, 900);
    table.view->SetCheckable(true);
    table.AddRow({QString(), QStringLiteral("admin"), QStringLiteral("-"), QString()});
    QVERIFY(table.Show());
    table.Settle();
    QHeaderView* pHeader = table.view->horizontalHeader();
    QCOMPARE(table.Width(0), 20);
    for (int c = 1; c <= 2; ++c) {
        QVERIFY2(pHeader->sectionSizeHint(c) <= table.Width(c),
                 qPrintable(QStringLiteral("header %1: %2 < %3").arg(c).arg(table.Width(c)).arg(pHeader->sectionSizeHint(c))));
    }
    // Clicking a header shows its sort arrow: the texts stay whole.
    pHeader->setSortIndicatorShown(true);
    for (int c = 1; c <= 2; ++c)
        QVERIFY(pHeader->sectionSizeHint(c) <= table.Width(c));
}

void TestColumnFitter::leftoverGoesToOneStretchColumn()
{
    const QStringList lstHeaders{QStringLiteral("Name"), QStringLiteral("State"), QStringLiteral("Note"),
                                 QStringLiteral("Level")};
    {
        // By default the last column takes the rest; the others keep the page's widths.
        FitTable table(lstHeaders, {150, 100, 100, 100}, 800);
        table.AddRow({QStringLiteral("Gate"), QStringLiteral("Online"), QStringLiteral("note"), QStringLiteral("1")});
        QVERIFY(table.Show());
        table.Settle();
        QCOMPARE(table.Width(0), 150);
        QCOMPARE(table.Width(1), 100);
        QCOMPARE(table.Width(2), 100);
        QCOMPARE(table.Width(0) + table.Width(1) + table.Width(2) + table.Width(3), table.view->viewport()->width());
    }
    {
        // A page that names the free-text column gives the rest to it, also after a resize.
        FitTable table(lstHeaders, {150, 100, 100, 100}, 800);
        table.view->SetStretchColumn(2);
        table.AddRow({QStringLiteral("Gate"), QStringLiteral("Online"), QStringLiteral("note"), QStringLiteral("1")});
        QVERIFY(table.Show());
        table.Settle();
        QCOMPARE(table.Width(3), 100);
        QCOMPARE(table.Width(0) + table.Width(1) + table.Width(2) + table.Width(3), table.view->viewport()->width());
        table.view->resize(1000, 300);
        table.Settle();
        QCOMPARE(table.Width(3), 100);
        QCOMPARE(table.Width(0) + table.Width(1) + table.Width(2) + table.Width(3), table.view->viewport()->width());
    }
    {
        // Columns a page stretched no longer share the rest between them (a quarter of the width
        // each): they keep what they need, and the last column takes the rest.
        FitTable table(lstHeaders, {150, 100, 100, 100}, 1200);
        for (int c = 1; c < 4; ++c)
            table.view->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
        table.AddRow({QStringLiteral("Gate"), QStringLiteral("Online"), QStringLiteral("note"), QStringLiteral("1")});
        QVERIFY(table.Show());
        table.Settle();
        QVERIFY2(table.Width(1) < 200 && table.Width(2) < 200,
                 qPrintable(QStringLiteral("%1 and %2").arg(table.Width(1)).arg(table.Width(2))));
        QCOMPARE(table.Width(0) + table.Width(1) + table.Width(2) + table.Width(3), table.view->viewport()->width());
    }
}

void TestColumnFitter::tooNarrowScrollsInsteadOfCutting()
{
    FitTable table({QStringLiteral("Start Time"), QStringLiteral("End Time"), QStringLiteral("IP Address"),
                    QStringLiteral("Remarks")},
                   {80, 80, 80, 80}, 300);
    table.AddRow({QStringLiteral("2026-12-13 00:00:00"), QStringLiteral("2026-12-13 23:59:59"),
                  QStringLiteral("192.168.100.200"), QStringLiteral("x")});
    QVERIFY(table.Show());
    table.Settle();
    for (int c = 0; c < 3; ++c)
        QVERIFY2(table.Whole(0, c), qPrintable(QString::number(c)));
    QVERIFY(table.view->horizontalScrollBar()->maximum() > 0);
}

// A view narrower than the widths the page gave, but wide enough for every header: the columns
// give up what they have beyond their headers so that every header reads whole without
// scrolling: the stretch column first, then the room kept for arrows no header shows yet, then
// long free texts before short ones. Widened again, the view gives them their widths back.
void TestColumnFitter::narrowViewShowsEveryHeader_data()
{
    QTest::addColumn<QStringList>("lstHeaders");
    QTest::addColumn<QList<int>>("lstWidths");
    QTest::addColumn<QStringList>("lstRow");
    QTest::addColumn<bool>("bSorts");
    QTest::addColumn<int>("nSpare"); // the view's width beyond what the headers need
    QTest::addColumn<int>("nWhole"); // a column whose text stays whole
    QTest::addColumn<int>("nKept");  // a column that keeps the page's width (-1: none need to)

    QTest::newRow("stretch column given too much")
        << QStringList{QStringLiteral("Task Name"), QStringLiteral("Status"), QStringLiteral("Operation")}
        << QList<int>{300, 300, 300} << QStringList{QStringLiteral("Gate"), QStringLiteral("Enable"), QString()}
        << false << 450 << 1 << 0;
    QTest::newRow("room for arrows")
        << QStringList{QString(), QStringLiteral("Name"), QStringLiteral("Gender"), QStringLiteral("ID Number"),
                       QStringLiteral("Phone Number"), QStringLiteral("Company"), QStringLiteral("Department"),
                       QStringLiteral("Remarks")}
        << QList<int>{20, 100, 80, 150, 100, 100, 100, 150}
        << QStringList{QString(), QStringLiteral("Ann"), QStringLiteral("Male"), QStringLiteral("11"),
                       QStringLiteral("555"), QStringLiteral("Acme"), QStringLiteral("IT"), QStringLiteral("x")}
        << true << 20 << 1 << -1;
    QTest::newRow("long free text")
        << QStringList{QStringLiteral("Name"), QStringLiteral("Company"), QStringLiteral("Department"),
                       QStringLiteral("Remarks")}
        << QList<int>{60, 60, 60, 60}
        << QStringList{QStringLiteral("Ann Lee"), QStringLiteral("North Gate Logistics Holdings"),
                       QStringLiteral("IT"), QStringLiteral("x")}
        << false << 120 << 0 << -1;
}

void TestColumnFitter::narrowViewShowsEveryHeader()
{
    QFETCH(QStringList, lstHeaders);
    QFETCH(QList<int>, lstWidths);
    QFETCH(QStringList, lstRow);
    QFETCH(bool, bSorts);
    QFETCH(int, nSpare);
    QFETCH(int, nWhole);
    QFETCH(int, nKept);
    FitTable table(lstHeaders, lstWidths, 2000);
    if (bSorts)
        table.view->SetCheckable(true);
    table.AddRow(lstRow);
    QVERIFY(table.Show());
    table.Settle();
    // What the headers need, and what the view has beyond the viewport: its frame.
    QHeaderView* pHeader = table.view->horizontalHeader();
    int nHeaders = 0;
    for (int c = 0; c < lstHeaders.size(); ++c)
        nHeaders += qMax(pHeader->sectionSizeHint(c), table.Width(c) < 30 ? table.Width(c) : 0);
    const int nFrame = table.view->width() - table.view->viewport()->width();
    int nGiven = 0;
    for (int c = 0; c < lstWidths.size(); ++c)
        nGiven += table.Width(c);

    table.view->resize(nHeaders + nSpare + nFrame, 300);
    table.Settle();
    QVERIFY2(table.view->viewport()->width() < nGiven, "the view is as narrow as it should be");
    const QStringList lstCut = CutHeaders(table.view.get());
    QVERIFY2(lstCut.isEmpty(), qPrintable(lstCut.join(QStringLiteral(", "))));
    QCOMPARE(table.view->horizontalScrollBar()->maximum(), 0);
    QVERIFY2(table.Whole(0, nWhole), qPrintable(lstRow.at(nWhole)));
    if (nKept >= 0)
        QCOMPARE(table.Width(nKept), lstWidths.at(nKept));

    // Back to a wide view: the page's widths again.
    table.view->resize(2000, 300);
    table.Settle();
    for (int c = 0; c + 1 < lstWidths.size(); ++c)
        QVERIFY2(table.Width(c) >= lstWidths.at(c), qPrintable(lstHeaders.at(c)));
}

// Narrowed for its headers, a view still shows its pictures and its short texts whole: only the
// long free text is elided.
void TestColumnFitter::narrowViewKeepsPicturesAndShortTexts()
{
    FitTable table({QStringLiteral("P"), QStringLiteral("V"), QStringLiteral("Camera"), QStringLiteral("Note")},
                   {150, 150, 150, 150}, 2000);
    table.view->setIconSize(QSize(120, 30));
    const QString strSpeed = QStringLiteral("120 km/h");
    table.AddRow({QString(), strSpeed, QString(40, QLatin1Char('W')), QStringLiteral("x")});
    QPixmap plate(120, 30);
    plate.fill(Qt::blue);
    table.model->item(0, 0)->setData(plate, Qt::DecorationRole);
    QVERIFY(table.Show());
    table.Settle();
    const int nLong = table.Width(2);
    // Room for the picture, the speed, a little of the long text and the last header.
    const int nFrame = table.view->width() - table.view->viewport()->width();
    const int nRoom = 130 + ColumnFitter::TextNeed(table.view.get(), strSpeed) + 110 +
                      table.view->horizontalHeader()->sectionSizeHint(3);
    table.view->resize(nRoom + nFrame, 300);
    table.Settle();
    QVERIFY2(table.Width(0) >= 124, qPrintable(QString::number(table.Width(0))));
    QVERIFY(table.Whole(0, 1));
    QVERIFY2(table.Width(2) < nLong, qPrintable(QString::number(table.Width(2))));
    QCOMPARE(CutHeaders(table.view.get()), QStringList());
}

void TestColumnFitter::rowsArrivingLaterWidenButNeverShrink()
{
    FitTable table({QStringLiteral("Time"), QStringLiteral("Source"), QStringLiteral("Remarks")}, {60, 100, 100}, 800);
    QVERIFY(table.Show());
    table.Settle();
    table.AddRow({QStringLiteral("2026-12-13 08:00:00"), QStringLiteral("Gate"), QString()});
    table.Settle();
    QVERIFY(table.Whole(0, 0));
    const int nWidth = table.Width(0);
    // A new row on top with a shorter text does not make the column jump under the pointer.
    table.model->insertRow(0, {new QStandardItem(QStringLiteral("08:00")), new QStandardItem, new QStandardItem});
    table.Settle();
    QCOMPARE(table.Width(0), nWidth);
    table.model->removeRows(0, table.model->rowCount());
    table.Settle();
    QCOMPARE(table.Width(0), nWidth);
}

void TestColumnFitter::freeTextWidensOnlyUpToALimit()
{
    FitTable table({QStringLiteral("Type"), QStringLiteral("Remarks")}, {60, 100}, 900);
    table.AddRow({QStringLiteral("Intrusion Detection"), QString()});
    table.AddRow({QString(80, QLatin1Char('W')), QString()});
    QVERIFY(table.Show());
    table.Settle();
    QVERIFY(table.Width(0) >= table.view->fontMetrics().horizontalAdvance(QStringLiteral("Intrusion Detection")));
    QVERIFY2(table.Width(0) <= 280, qPrintable(QString::number(table.Width(0))));
}

void TestColumnFitter::treeWithHeaderFitsToo()
{
    TreeViewEx tree;
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Channel"), QStringLiteral("Start Time"), QStringLiteral("Progress")});
    model.appendRow({new QStandardItem(QStringLiteral("Camera 1")), new QStandardItem(QStringLiteral("2026/12/13 00:00:00")),
                     new QStandardItem(QStringLiteral("50%"))});
    tree.setModel(&model);
    tree.setHeaderHidden(false);
    tree.setColumnWidth(0, 100);
    tree.setColumnWidth(1, 50);
    tree.resize(600, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QTest::qWait(5);
    QVERIFY(tree.columnWidth(1) >= tree.fontMetrics().horizontalAdvance(QStringLiteral("2026/12/13 00:00:00")) + 4);
    tree.setModel(nullptr);
}

// A live table takes one row at a time and is read again whole each time: what was measured
// before is looked up, yet the columns come out as a view shown with those rows at once would fit
// them, also after the view's font grew.
void TestColumnFitter::rowsStreamedThroughResetsFitAsAFreshView()
{
    const QStringList lstHeaders{QStringLiteral("Time"), QStringLiteral("Address"), QStringLiteral("Plate"),
                                 QStringLiteral("Remarks")};
    ResetTableModel model(lstHeaders);
    TableViewEx view;
    view.setModel(&model);
    for (int c = 0; c < lstHeaders.size(); ++c)
        view.setColumnWidth(c, 40);
    view.resize(1200, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const auto widths = [&view, &lstHeaders] {
        QList<int> lstWidths;
        for (int c = 0; c + 1 < lstHeaders.size(); ++c)
            lstWidths << view.columnWidth(c);
        return lstWidths;
    };
    // Rows of every kind of text, the widest neither first nor last; no more than the fitter
    // reads, so that none has left what it measures.
    const QStringList lstTimes{QStringLiteral("08:00"), QStringLiteral("2026-12-13 23:59:59"), QStringLiteral("9:01")};
    const QStringList lstAddresses{QStringLiteral("10.0.0.1"), QStringLiteral("192.168.100.200:37777"),
                                   QStringLiteral("8.8.8.8")};
    const QStringList lstPlates{QStringLiteral("B1"), QStringLiteral("WWWWWWWW"), QStringLiteral("B12345"),
                                QString(60, QLatin1Char('W'))};
    for (int i = 0; i < 24; ++i) {
        model.Prepend({lstTimes.at(i % lstTimes.size()), lstAddresses.at(i % lstAddresses.size()),
                       lstPlates.at(i % lstPlates.size()), QStringLiteral("x")});
        QTest::qWait(1);
    }
    QTest::qWait(5);
    QCOMPARE(widths(), FreshWidths(lstHeaders, model.Rows(), view.font()));

    // A larger font: every text measured again with it.
    QFont font = view.font();
    font.setPixelSize(QFontInfo(font).pixelSize() * 2);
    view.setFont(font);
    model.Prepend({QStringLiteral("08:01"), QStringLiteral("10.0.0.2"), QStringLiteral("B2"), QStringLiteral("x")});
    QTest::qWait(5);
    QCOMPARE(widths(), FreshWidths(lstHeaders, model.Rows(), font));
    view.setModel(nullptr);
}

// Headers are measured once and looked up while rows stream in; a header whose text, own font or
// own style changed is measured again, and its column keeps it whole.
void TestColumnFitter::changedHeadersAreMeasuredAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("text") << "text";
    QTest::newRow("header font") << "font";
    QTest::newRow("header style sheet") << "sheet";
}

void TestColumnFitter::changedHeadersAreMeasuredAgain()
{
    QFETCH(QString, change);
    FitTable table({QStringLiteral("Plate"), QStringLiteral("Lane"), QStringLiteral("Note")}, {40, 40, 100}, 900);
    table.AddRow({QStringLiteral("B1"), QStringLiteral("L1"), QStringLiteral("x")});
    QVERIFY(table.Show());
    table.Settle();
    QHeaderView* pHeader = table.view->horizontalHeader();
    const int nBefore = table.Width(1);
    if (change == QLatin1String("text")) {
        table.model->setHorizontalHeaderItem(1, new QStandardItem(QStringLiteral("Lane of the North Gate Entrance")));
    } else if (change == QLatin1String("font")) {
        QFont font = pHeader->font();
        font.setPixelSize(QFontInfo(font).pixelSize() * 3);
        pHeader->setFont(font);
    } else {
        pHeader->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 0px 60px; }"));
    }
    // the next row fits the table again
    table.AddRow({QStringLiteral("B2"), QStringLiteral("L2"), QStringLiteral("x")});
    table.Settle();
    QVERIFY(pHeader->sectionSizeHint(1) > nBefore);
    QVERIFY2(pHeader->sectionSizeHint(1) <= table.Width(1),
             qPrintable(
                 QStringLiteral("%1 pixels for a header of %2").arg(table.Width(1)).arg(pHeader->sectionSizeHint(1))));
}

TORVEL_TEST_MAIN(TestColumnFitter)
#include "tst_column_fitter.moc"
