// The smart-search grid: cell sizes from the video area, the press and release rule that flips
// one cell or paints a block, edges and clamps, and the mouse that reaches the library only
// while the window shows video (and, for moves, while digital zoom is off).

#include "TestMain.h"
#include "smart_search.h"
#include "video_play.h"
#include "video_play_status_bean.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

// Paired with a playing flag of 1 by ShowVideo, this channel counts as showing video; the tests
// below take away either half to block the mouse.
const CHN_ID kLobby = MakeChnId(1, 0);

// Counts journal entries whose operation name equals strOp; init clears the journal, so a count
// covers only the current test.
int CountOp(const std::string& strOp)
{
    int n = 0;
    for (const SimControl::PtzCall& call : SimControl::PtzJournal())
        n += call.strOp == strOp ? 1 : 0;
    return n;
}

} // namespace

class TestSmartSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_site.isLoggedIn()); }
    void init()
    {
        m_pWnd = std::make_unique<VideoPlay>(false, 0, 1);
        m_pGrid = std::make_unique<CSmartSearch>();
        // The grid reads the window's status bean given here, so later writes to lChnId, bPlaying
        // and bDigitalZoom on that bean steer what the grid does with the mouse.
        m_pGrid->SetPlayWnd(m_pWnd->GetStatusBean(), m_pWnd->GetPlayWnd());
        ShowVideo(kLobby, 1);
        // Cleared after ShowVideo so every test starts with video shown and an empty journal.
        SimControl::ClearPtzJournal();
    }
    void cleanup()
    {
        // The grid goes first so it never outlives the window whose bean and play window it was
        // handed in init.
        m_pGrid.reset();
        m_pWnd.reset();
    }

    void startsWithTheWholePicture()
    {
        const N_BOOL* p = m_pGrid->GetArea();
        // A fresh grid has every cell set to 1, which the tests treat as the whole picture
        // selected.
        QCOMPARE(std::count(p, p + CSmartSearch::kCells, 1), long(CSmartSearch::kCells));
        QVERIFY(!m_pGrid->m_bDrawing);
    }

    void cellSizes_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("cell");
        // With 22 columns and 18 rows, 704/22 and 576/18 give 32; 100/22 ≈ 4.5 and 50/18 ≈ 2.8
        // expect 5 and 3; areas smaller than the grid expect cells of 1.
        QTest::newRow("D1") << QSize(704, 576) << QSize(32, 32);
        QTest::newRow("halves round up") << QSize(100, 50) << QSize(5, 3);
        QTest::newRow("narrower than the grid") << QSize(10, 8) << QSize(1, 1);
        QTest::newRow("one pixel") << QSize(1, 1) << QSize(1, 1);
    }
    void cellSizes()
    {
        QFETCH(QSize, area);
        QFETCH(QSize, cell);
        // Corners are inclusive, so the far corner is width-1, height-1.
        m_pGrid->SetRect(QPoint(0, 0), QPoint(area.width() - 1, area.height() - 1));
        QCOMPARE(QSize(m_pGrid->CellWidth(), m_pGrid->CellHeight()), cell);
        // The smallest area still takes a press without dividing by zero.
        m_pGrid->OnMousePress(QPoint(area.width() - 1, area.height() - 1));
        m_pGrid->OnMouseRelease(QPoint(area.width() - 1, area.height() - 1));
    }

    void nullAreaIgnoresTheMouse()
    {
        // No SetRect here, so the area stays null: even with drawing on, the cells keep 1 and the
        // journal stays empty.
        m_pGrid->SetDrawing(true);
        m_pGrid->OnMousePress(QPoint(5, 5));
        m_pGrid->OnMouseMove(QPoint(50, 50));
        m_pGrid->OnMouseRelease(QPoint(50, 50));
        const N_BOOL* p = m_pGrid->GetArea();
        QCOMPARE(std::count(p, p + CSmartSearch::kCells, 1), long(CSmartSearch::kCells));
        QVERIFY(SimControl::PtzJournal().empty());
    }

    // Cells changed by one press and release over a 220 x 180 area (10 px a cell): the block
    // (in cells: column, row, width, height) gets the opposite of the start value.
    void pressAndRelease_data()
    {
        QTest::addColumn<bool>("startEmpty");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<QRect>("changed");
        // Press (55,35) and release (57,38) both fall in cell 5,3.
        QTest::newRow("a click flips one cell") << false << QPoint(55, 35) << QPoint(57, 38) << QRect(5, 3, 1, 1);
        // (5,5) is cell 0,0 and (219,179) is cell 21,17, so the block covers all 22 x 18 cells.
        QTest::newRow("drag to the far corner clears all")
            << false << QPoint(5, 5) << QPoint(219, 179) << QRect(0, 0, 22, 18);
        // Press is cell 4,2 and release cell 1,0; the block spans columns 1 to 4 and rows 0 to 2
        // whichever way the drag runs.
        QTest::newRow("drag up and left") << false << QPoint(45, 25) << QPoint(15, 5) << QRect(1, 0, 4, 3);
        // Press is cell 20,17; the release clamps to 21,17, giving a 2 x 1 block.
        QTest::newRow("release beyond the right and bottom edges")
            << false << QPoint(205, 175) << QPoint(900, 700) << QRect(20, 17, 2, 1);
        // Press is cell 2,2; the negative release clamps to 0,0, giving 3 x 3.
        QTest::newRow("release left of and above the area")
            << false << QPoint(25, 25) << QPoint(-40, -40) << QRect(0, 0, 3, 3);
        // From an all-empty grid, (35,15) is cell 3,1, so columns 0 to 3 and rows 0 to 1 get
        // marked.
        QTest::newRow("drag from an empty cell marks") << true << QPoint(5, 5) << QPoint(35, 15) << QRect(0, 0, 4, 2);
    }
    void pressAndRelease()
    {
        QFETCH(bool, startEmpty);
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(QRect, changed);
        m_pGrid->SetRect(QPoint(0, 0), QPoint(219, 179));
        m_pGrid->SetAllCells(!startEmpty);
        m_pGrid->SetDrawing(true);
        m_pGrid->OnMousePress(press);
        m_pGrid->OnMouseMove(release);
        m_pGrid->OnMouseRelease(release);
        const N_BOOL* p = m_pGrid->GetArea();
        for (int r = 0; r < CSmartSearch::kRows; ++r) {
            for (int c = 0; c < CSmartSearch::kColumns; ++c) {
                const bool bChanged = changed.contains(c, r);
                // A cell in the block flips from the start value, so it expects 0 when exactly one
                // of changed and startEmpty holds.
                const N_BOOL v = (bChanged != startEmpty) ? 0 : 1;
                QVERIFY2(p[c + 22 * r] == v, qPrintable(QStringLiteral("cell %1,%2").arg(c).arg(r)));
            }
        }
        // One gesture sends exactly one button-down and one button-up to the library.
        QCOMPARE(CountOp("AvMouseLBtnDown"), 1);
        QCOMPARE(CountOp("AvMouseLBtnUp"), 1);
    }

    void pressWithoutVideoChangesNothing_data()
    {
        QTest::addColumn<CHN_ID>("channel");
        QTest::addColumn<int>("playing");
        // Either an invalid channel or a stopped video alone is enough to keep the press away.
        QTest::newRow("no channel") << CHN_ID(-1) << 1;
        QTest::newRow("no video") << kLobby << 0;
    }
    void pressWithoutVideoChangesNothing()
    {
        QFETCH(CHN_ID, channel);
        QFETCH(int, playing);
        m_pGrid->SetRect(QPoint(0, 0), QPoint(219, 179));
        m_pGrid->SetDrawing(true);
        ShowVideo(channel, playing);
        m_pGrid->OnMousePress(QPoint(55, 35));
        // Cell 5,3 lies under (55,35) and keeps its start value of 1.
        QCOMPARE(m_pGrid->GetArea()[5 + 22 * 3], 1);
        QCOMPARE(CountOp("AvMouseLBtnDown"), 0);
    }

    void digitalZoomBlocksMoves()
    {
        m_pGrid->SetRect(QPoint(0, 0), QPoint(219, 179));
        // Not drawing: nothing goes on.
        m_pGrid->OnMouseMove(QPoint(10, 10));
        QCOMPARE(CountOp("AvMouseMove"), 0);
        m_pGrid->SetDrawing(true);
        // With drawing on, digital zoom alone stops the move; clearing it lets exactly one move
        // through.
        m_pWnd->GetStatusBean()->m_status.bDigitalZoom = 1;
        m_pGrid->OnMouseMove(QPoint(20, 20));
        QCOMPARE(CountOp("AvMouseMove"), 0);
        m_pWnd->GetStatusBean()->m_status.bDigitalZoom = 0;
        m_pGrid->OnMouseMove(QPoint(30, 30));
        QCOMPARE(CountOp("AvMouseMove"), 1);
    }

    void showAndFill()
    {
        // Each ShowArea call emits smartarea_draw once, with the shown flag as first argument.
        QSignalSpy draw(m_pGrid.get(), &CSmartSearch::smartarea_draw);
        m_pGrid->ShowArea(true);
        m_pGrid->ShowArea(false);
        QCOMPARE(draw.count(), 2);
        QCOMPARE(draw.at(0).at(0).toBool(), true);
        QCOMPARE(draw.at(1).at(0).toBool(), false);
        m_pGrid->SetAllCells(false);
        const N_BOOL* p = m_pGrid->GetArea();
        QCOMPARE(std::count(p, p + CSmartSearch::kCells, 0), long(CSmartSearch::kCells));
        m_pGrid->SetAllCells(true);
        // The pointer taken before the second SetAllCells is read again.
        QCOMPARE(std::count(p, p + CSmartSearch::kCells, 1), long(CSmartSearch::kCells));
    }

private:
    // Writes the bean fields directly, the same ones the grid checks before forwarding the mouse.
    void ShowVideo(CHN_ID lChn, int nPlaying)
    {
        m_pWnd->GetStatusBean()->m_status.lChnId = lChn;
        m_pWnd->GetStatusBean()->m_status.bPlaying = nPlaying;
    }

    LoggedInSite m_site;
    std::unique_ptr<VideoPlay> m_pWnd;
    std::unique_ptr<CSmartSearch> m_pGrid;
};

TORVEL_TEST_MAIN(TestSmartSearch)
#include "tst_smart_search.moc"
