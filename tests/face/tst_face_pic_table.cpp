// Picture tiles and the grid that holds them: tile size and contents, the check box, the
// current tile's frame, the grid's checks, collected ids, clicks and look-up by id, and its tiles
// laid out again for another column count.

#include "TestMain.h"
#include "face_showpictruewdt.h"
#include "pictablewidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace facepictable {

// Style sheet colours that the tests look for in a tile's style sheet: grey marks a tile that is
// not current and orange marks the current one.
const char* const kGrey = "rgb(224, 227, 230)";
const char* const kOrange = "rgb(255, 153, 51)";

// The content is a plain dark cyan fill, because the tests only care whether a label holds a
// non-null pixmap.
QPixmap Picture(int nWidth, int nHeight)
{
    QPixmap pic(nWidth, nHeight);
    pic.fill(Qt::darkCyan);
    return pic;
}

// A grid of rows x columns; the tiles' ids count from 1 row by row, cells listed in
// lstNoCheck hold tiles without a check box, and the last nEmpty cells stay empty.
void Fill(PicTableWidget& grid, int nRows, int nColumns, const QList<int>& lstNoCheck = QList<int>(), int nEmpty = 0)
{
    // Rows and columns are set before any tile is placed. Tile index i goes to row i / nColumns
    // and column i % nColumns, so with three columns id 5 (i = 4) lands at row 1, column 1. The
    // loop stops nEmpty cells short of the end, which leaves the trailing cells without a widget.
    grid.setRowCount(nRows);
    grid.setColumnCount(nColumns);
    for (int i = 0; i < nRows * nColumns - nEmpty; ++i) {
        // The second argument decides whether the tile gets a check box. Ids listed in lstNoCheck
        // get false, and tileCheckBox shows that such a tile returns null from GetCheckBox.
        auto* pTile = new FaceShowPictrueWdt(i + 1, !lstNoCheck.contains(i + 1));
        pTile->SetData({Picture(154, 186)}, {QStringLiteral("Member %1").arg(i + 1)});
        grid.setCellWidget(i / nColumns, i % nColumns, pTile);
    }
}

FaceShowPictrueWdt* Tile(PicTableWidget& grid, int nRow, int nColumn)
{
    // qobject_cast yields null both for an empty cell and for a widget of another type, so callers
    // can compare the result with nullptr.
    return qobject_cast<FaceShowPictrueWdt*>(grid.cellWidget(nRow, nColumn));
}

QStringList LabelTexts(QWidget* pTile)
{
    QStringList lst;
    // Only non-empty texts are collected, which leaves out picture labels and any label left
    // blank.
    for (QLabel* pLabel : pTile->findChildren<QLabel*>()) {
        if (!pLabel->text().isEmpty())
            lst << pLabel->text();
    }
    return lst;
}

} // namespace facepictable

using namespace facepictable;

class TestFacePicTable : public QObject
{
    Q_OBJECT

private slots:
    void tileSize_data();
    void tileSize();
    void tileContents();
    void tileCheckBox();
    void isAllChecked_data();
    void isAllChecked();
    void checkedIdsInRowOrder();
    void setCheckedIds();
    void currentFrame();
    void selectUnknownIdKeepsCurrent();
    void clicksReportTiles();
    void arrangeTilesMovesEachTile_data();
    void arrangeTilesMovesEachTile();
    void arrangedTilesWorkAsBuilt();
};

void TestFacePicTable::tileSize_data()
{
    QTest::addColumn<int>("nWidth");
    QTest::addColumn<int>("nHeight");
    QTest::addColumn<QSize>("size");
    // Without SetPicSize the tile is 182 x 188. With a picture size set, the tile is that size
    // plus 2 each way, so 220 x 270 gives 222 x 272.
    QTest::newRow("default") << 0 << 0 << QSize(182, 188);
    QTest::newRow("220 x 270") << 220 << 270 << QSize(222, 272);
}

void TestFacePicTable::tileSize()
{
    QFETCH(int, nWidth);
    QFETCH(int, nHeight);
    QFETCH(QSize, size);
    FaceShowPictrueWdt tile(1, true);
    // A width of 0 stands for the default row and leaves the tile's own picture size in place.
    if (nWidth > 0)
        tile.SetPicSize(nWidth, nHeight);
    tile.SetData({Picture(40, 40)}, {});
    QCOMPARE(tile.minimumSize(), size);
    QCOMPARE(tile.maximumSize(), size);
    // Each picture sits in a label of the picture size.
    QLabel* pPicture = nullptr;
    for (QLabel* pLabel : tile.findChildren<QLabel*>()) {
        if (!pLabel->pixmap(Qt::ReturnByValue).isNull())
            pPicture = pLabel;
    }
    QVERIFY(pPicture != nullptr);
    // The picture label is the tile less 2 each way, for example 222 x 272 minus 2 giving 220 x
    // 270.
    QCOMPARE(pPicture->size(), size - QSize(2, 2));
}

void TestFacePicTable::tileContents()
{
    FaceShowPictrueWdt tile(9, false);
    tile.SetPicSize(154, 186);
    tile.SetAlarmSource(QStringLiteral("Gate"));
    // Two pictures and three texts, the second of them empty. The expected six non-empty label
    // texts rest on the empty text adding no line.
    tile.SetData({Picture(154, 186), Picture(154, 186)}, {QStringLiteral("Alice"), QString(), QStringLiteral("ID9")});
    tile.SetTime(QStringLiteral("2026/12/13 10:00:00"));
    int nPictures = 0;
    for (QLabel* pLabel : tile.findChildren<QLabel*>())
        nPictures += !pLabel->pixmap(Qt::ReturnByValue).isNull() ? 1 : 0;
    QCOMPARE(nPictures, 2);
    // Empty texts add no line.
    QCOMPARE(LabelTexts(&tile).size(), 6);
    QVERIFY(LabelTexts(&tile).contains(QStringLiteral("Alarm Source")));
    QVERIFY(LabelTexts(&tile).contains(QStringLiteral("Time")));
    // The tile is sized and shown so that its layout gives the labels real positions before their
    // y values are compared.
    tile.resize(tile.sizeHint());
    tile.show();
    // The labelled rows come before texts added later.
    const QLabel* pSource = nullptr;
    const QLabel* pName = nullptr;
    for (QLabel* pLabel : tile.findChildren<QLabel*>()) {
        if (pLabel->text() == QLatin1String("Alarm Source"))
            pSource = pLabel;
        if (pLabel->text() == QLatin1String("Alice"))
            pName = pLabel;
    }
    QVERIFY(pSource && pName);
    QVERIFY(pSource->y() < pName->y());
}

void TestFacePicTable::tileCheckBox()
{
    FaceShowPictrueWdt plain(1, false);
    QVERIFY(plain.GetCheckBox() == nullptr);
    FaceShowPictrueWdt tile(2, true);
    // The spy stays at zero after setChecked from code, so only a real click on the box is
    // expected to emit checkStateChanged.
    QSignalSpy spy(&tile, &FaceShowPictrueWdt::checkStateChanged);
    tile.GetCheckBox()->setChecked(true);
    QCOMPARE(spy.count(), 0);
    tile.show();
    // The indicator's rectangle is taken from the current style, so the click lands on the box
    // itself whatever style is in use. The click turns the box from checked to unchecked.
    QStyleOptionButton option;
    option.initFrom(tile.GetCheckBox());
    const QRect rcBox =
        tile.GetCheckBox()->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, tile.GetCheckBox());
    QTest::mouseClick(tile.GetCheckBox(), Qt::LeftButton, Qt::NoModifier, rcBox.center());
    QCOMPARE(spy.count(), 1);
    QVERIFY(!tile.GetCheckBox()->isChecked());
    // Whatever the style, the check box is expected at (15, 15) inside the tile.
    QCOMPARE(tile.GetCheckBox()->pos(), QPoint(15, 15));
}

void TestFacePicTable::isAllChecked_data()
{
    QTest::addColumn<int>("nTiles");
    QTest::addColumn<QList<int>>("lstNoCheck");
    QTest::addColumn<bool>("bCheckAll");
    QTest::addColumn<int>("nUncheck");
    QTest::addColumn<bool>("bAll");
    // An empty grid counts as all checked. A single tile without a check box makes the answer
    // false even after SetAllChecked(true).
    QTest::newRow("empty grid") << 0 << QList<int>() << false << 0 << true;
    QTest::newRow("all checked") << 5 << QList<int>() << true << 0 << true;
    QTest::newRow("one unchecked") << 5 << QList<int>() << true << 4 << false;
    QTest::newRow("one without a check box") << 5 << QList<int>({3}) << true << 0 << false;
    QTest::newRow("none checked") << 5 << QList<int>() << false << 0 << false;
}

void TestFacePicTable::isAllChecked()
{
    QFETCH(int, nTiles);
    QFETCH(QList<int>, lstNoCheck);
    QFETCH(bool, bCheckAll);
    QFETCH(int, nUncheck);
    QFETCH(bool, bAll);
    PicTableWidget grid;
    // Three columns, the last row partly filled.
    const int nRows = (nTiles + 2) / 3;
    Fill(grid, nRows, 3, lstNoCheck, nRows * 3 - nTiles);
    grid.SetAllChecked(bCheckAll);
    if (nUncheck > 0)
        Tile(grid, (nUncheck - 1) / 3, (nUncheck - 1) % 3)->GetCheckBox()->setChecked(false);
    QCOMPARE(grid.IsAllChecked(), bAll);
}

void TestFacePicTable::checkedIdsInRowOrder()
{
    PicTableWidget grid;
    // A 3 x 3 grid where tile 5 has no check box and cell 9 is empty. Ids are then checked out of
    // order to show that the result follows row order.
    Fill(grid, 3, 3, {5}, 1);
    for (int nId : {8, 2, 6, 4})
        Tile(grid, (nId - 1) / 3, (nId - 1) % 3)->GetCheckBox()->setChecked(true);
    // The list starts with 99, which shows that GetCheckedIds appends to the list it is given
    // rather than replacing it.
    QList<int> lstId{99};
    grid.GetCheckedIds(lstId);
    QCOMPARE(lstId, QList<int>({99, 2, 4, 6, 8}));
}

void TestFacePicTable::setCheckedIds()
{
    PicTableWidget grid;
    Fill(grid, 2, 3);
    Tile(grid, 0, 0)->GetCheckBox()->setChecked(true);
    // An empty list checks nothing and leaves tile 1's existing check in place.
    grid.SetCheckedIds({});
    QList<int> lstId;
    grid.GetCheckedIds(lstId);
    QCOMPARE(lstId, QList<int>({1}));
    // Listed ids are checked; the others keep their state.
    grid.SetCheckedIds({5, 3, 42});
    lstId.clear();
    grid.GetCheckedIds(lstId);
    QCOMPARE(lstId, QList<int>({1, 3, 5}));
}

void TestFacePicTable::currentFrame()
{
    PicTableWidget grid;
    Fill(grid, 2, 3);
    // Before any selection, each tile carries the grey frame.
    QVERIFY(Tile(grid, 0, 1)->styleSheet().contains(QLatin1String(kGrey)));
    grid.SelectById(2);
    QCOMPARE(grid.currentRow(), 0);
    QCOMPARE(grid.currentColumn(), 1);
    QVERIFY(Tile(grid, 0, 1)->styleSheet().contains(QLatin1String(kOrange)));
    grid.SelectById(6);
    QCOMPARE(grid.currentRow(), 1);
    QCOMPARE(grid.currentColumn(), 2);
    QVERIFY(Tile(grid, 1, 2)->styleSheet().contains(QLatin1String(kOrange)));
    QVERIFY(Tile(grid, 0, 1)->styleSheet().contains(QLatin1String(kGrey)));
    QVERIFY(!Tile(grid, 0, 1)->styleSheet().contains(QLatin1String(kOrange)));
}

void TestFacePicTable::selectUnknownIdKeepsCurrent()
{
    PicTableWidget grid;
    Fill(grid, 2, 3, {}, 2);
    // With two empty cells only ids 1 to 4 exist. Id 3 sits at row 0, column 2, and id 77 matches
    // nothing, so the current cell stays where it was.
    grid.SelectById(3);
    grid.SelectById(77);
    QCOMPARE(grid.currentRow(), 0);
    QCOMPARE(grid.currentColumn(), 2);
    QVERIFY(Tile(grid, 0, 2)->styleSheet().contains(QLatin1String(kOrange)));
}

void TestFacePicTable::clicksReportTiles()
{
    PicTableWidget grid;
    Fill(grid, 2, 3, {}, 2);
    // Cells of 190 x 196 leave room for the point (90, 150) to fall on the tile in row 1, column
    // 0.
    for (int i = 0; i < 3; ++i)
        grid.setColumnWidth(i, 190);
    for (int i = 0; i < 2; ++i)
        grid.setRowHeight(i, 196);
    grid.resize(640, 460);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy spy(&grid, &PicTableWidget::picClicked);
    // On a tile: the press reaches the grid through the tile.
    QTest::mouseClick(Tile(grid, 1, 0), Qt::LeftButton, Qt::NoModifier, QPoint(90, 150));
    QCOMPARE(spy.count(), 1);
    // With three columns, the tile at row 1, column 0 holds id 4.
    QCOMPARE(spy.at(0).at(0).toInt(), 4);
    // An empty cell of the last row reports nothing.
    const QRect rcEmpty = grid.visualRect(grid.model()->index(1, 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, rcEmpty.center());
    QCOMPARE(spy.count(), 1);
}

void TestFacePicTable::arrangeTilesMovesEachTile_data()
{
    QTest::addColumn<int>("nTiles");
    QTest::addColumn<int>("nFrom");
    QTest::addColumn<int>("nTo");
    QTest::addColumn<int>("nColumns");
    QTest::newRow("four to three columns") << 32 << 4 << 3 << 3;
    QTest::newRow("three to four, last row part filled") << 10 << 3 << 4 << 4;
    QTest::newRow("to one column") << 5 << 3 << 1 << 1;
    // Asking for zero columns is expected to give one column.
    QTest::newRow("no column asked keeps one") << 5 << 3 << 0 << 1;
    QTest::newRow("fewer tiles than columns") << 2 << 3 << 5 << 5;
    QTest::newRow("empty grid") << 0 << 3 << 2 << 2;
}

void TestFacePicTable::arrangeTilesMovesEachTile()
{
    QFETCH(int, nTiles);
    QFETCH(int, nFrom);
    QFETCH(int, nTo);
    QFETCH(int, nColumns);
    PicTableWidget grid;
    // This is a ceiling division: 32 tiles in 4 columns make 8 rows, and 10 tiles in 3 columns
    // make 4 rows with 2 empty cells.
    const int nRowsBefore = (nTiles + nFrom - 1) / nFrom;
    Fill(grid, nRowsBefore, nFrom, {}, nRowsBefore * nFrom - nTiles);
    // QPointer turns null if the grid deletes a tile, so a deleted tile is caught instead of
    // leaving a dangling pointer.
    QList<QPointer<FaceShowPictrueWdt>> lstTile;
    for (int i = 0; i < nTiles; ++i)
        lstTile << Tile(grid, i / nFrom, i % nFrom);
    // The last tile is made current so the test can check that ArrangeTiles clears the current
    // cell.
    if (nTiles > 0)
        grid.SelectById(nTiles);
    grid.show();

    grid.ArrangeTiles(nTo, 190, 196);
    // Widgets the grid gave up are deleted once the events are delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(grid.columnCount(), nColumns);
    // The expected row count rounds up too: 10 tiles in 4 columns need 3 rows, and 0 tiles need 0
    // rows.
    QCOMPARE(grid.rowCount(), (nTiles + nColumns - 1) / nColumns);
    for (int i = 0; i < nTiles; ++i) {
        QVERIFY2(!lstTile.at(i).isNull(), qPrintable(QStringLiteral("tile %1 deleted").arg(i + 1)));
        QCOMPARE(Tile(grid, i / nColumns, i % nColumns), lstTile.at(i).data());
        QVERIFY(lstTile.at(i)->isVisibleTo(&grid));
        // Nothing is current after a new layout, as after a grid built anew.
        QVERIFY(lstTile.at(i)->styleSheet().contains(QLatin1String(kGrey)));
    }
    QCOMPARE(grid.currentRow(), -1);
    for (int i = nTiles; i < grid.rowCount() * nColumns; ++i)
        QVERIFY(grid.cellWidget(i / nColumns, i % nColumns) == nullptr);
    // Only the columns that hold a tile are checked, so 2 tiles in 5 columns check just two
    // widths.
    for (int c = 0; c < qMin(nTiles, nColumns); ++c)
        QCOMPARE(grid.columnWidth(c), 190);
    for (int r = 0; r < grid.rowCount(); ++r)
        QCOMPARE(grid.rowHeight(r), 196);
    // The viewport holds exactly nTiles tiles, so no tile is left over or duplicated after the
    // move.
    QCOMPARE(grid.viewport()->findChildren<FaceShowPictrueWdt*>().size(), nTiles);
}

void TestFacePicTable::arrangedTilesWorkAsBuilt()
{
    PicTableWidget grid;
    // A 3 x 4 grid with two empty cells holds ten tiles with ids 1 to 10. The tile at (1, 1) is id
    // 6.
    Fill(grid, 3, 4, {}, 2);
    grid.resize(800, 700);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    Tile(grid, 1, 1)->GetCheckBox()->setChecked(true);
    grid.ArrangeTiles(3, 190, 196);
    // Pending events are processed so the moved tiles take their new geometry before positions are
    // compared.
    QCoreApplication::processEvents();
    // Each tile covers its new cell and answers a click there with its own id.
    QSignalSpy spy(&grid, &PicTableWidget::picClicked);
    for (int i = 0; i < 10; ++i) {
        FaceShowPictrueWdt* pTile = Tile(grid, i / 3, i % 3);
        QCOMPARE(pTile->GetId(), i + 1);
        // A tile's top-left must match its cell's visual rectangle, or clicks would reach the
        // wrong cell.
        QCOMPARE(pTile->geometry().topLeft(), grid.visualRect(grid.model()->index(i / 3, i % 3)).topLeft());
        QTest::mouseClick(pTile, Qt::LeftButton, Qt::NoModifier, QPoint(90, 150));
        QCOMPARE(spy.count(), i + 1);
        QCOMPARE(spy.last().at(0).toInt(), i + 1);
    }
    // A tile keeps its check box's state through the move.
    QList<int> lstId;
    grid.GetCheckedIds(lstId);
    // Tile 6 was checked before the move and now sits at row 1, column 2 of three columns.
    QCOMPARE(lstId, QList<int>{6});
    grid.SelectById(5);
    // In three columns id 5 sits at row 1, column 1.
    QVERIFY(Tile(grid, 1, 1)->styleSheet().contains(QLatin1String(kOrange)));

    // The grid emptied in the ordinary way still deletes its tiles.
    QPointer<FaceShowPictrueWdt> pTile = Tile(grid, 0, 0);
    // clear() followed by setRowCount(0) drops every cell. After the deferred deletes are
    // delivered, the tile pointer must be null.
    grid.clear();
    grid.setRowCount(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(pTile.isNull());
    QVERIFY(grid.viewport()->findChildren<FaceShowPictrueWdt*>().isEmpty());
}

TORVEL_TEST_MAIN(TestFacePicTable)
#include "tst_face_pic_table.moc"
