// The split layouts of a video grid: where each pane goes, which panes show, how the grid
// stretches, maximising and swapping panes, and the layout for a number of windows.

#include "TestMain.h"
#include "layout_manager.h"

#include <QGridLayout>
#include <QWidget>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// A grid layout on a shown widget with n panes in window order.
struct Grid
{
    // Each pane is hidden and named by its index, so that VisibleCount counts only the panes the
    // manager itself shows. The manager receives the grid and the pane list before the host is
    // shown.
    explicit Grid(int n)
    {
        host.resize(640, 480);
        grid = new QGridLayout(&host);
        for (int i = 0; i < n; ++i) {
            auto* p = new QWidget(&host);
            p->setObjectName(QString::number(i));
            p->hide();
            panes.append(p);
        }
        // The manager keeps the raw QGridLayout pointer, which the host owns. Because mgr is
        // declared after host, it is destroyed first and never outlives the layout.
        mgr = std::make_unique<LayoutManager>(grid);
        mgr->SetPaneList(panes);
        host.show();
    }
    // Cell and span of a pane, or (-1, ...) when the container does not hold it.
    QVector<int> Place(QWidget* p) const
    {
        // indexOf returns -1 for a widget the layout does not hold, and that is how a removed pane
        // is told apart from a merely hidden one.
        const int i = grid->indexOf(p);
        if (i < 0)
            return {-1, -1, -1, -1};
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(i, &r, &c, &rs, &cs);
        return {r, c, rs, cs};
    }
    int VisibleCount() const
    {
        int n = 0;
        for (QWidget* p : panes)
            n += p->isVisibleTo(&host) ? 1 : 0;
        return n;
    }

    QWidget host;
    QGridLayout* grid;
    QList<QWidget*> panes;
    std::unique_ptr<LayoutManager> mgr;
};

// "r,c,rs,cs" for pane i of the expected geometry.
using Cells = QVector<QVector<int>>;

// Lays panes out left to right, then top to bottom, starting at row nFromRow. For example, with
// nGrid 4 and nFromRow 3, pane 5 lands at (4, 1) with a 1 x 1 span.
Cells RowByRow(int nGrid, int nCount, int nFromRow = 0)
{
    Cells v;
    for (int i = 0; i < nCount; ++i)
        v.append({nFromRow + i / nGrid, i % nGrid, 1, 1});
    return v;
}

} // namespace

class TestLayoutManager : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the layout number, the grid's side N and the expected cell of every shown
    // pane, in window order. Layouts 1, 5, 6, 21 and 27 are expected to be placed as the plain 2 x
    // 2 grid.
    void geometry_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("grid");
        QTest::addColumn<Cells>("cells");

        const Cells two = RowByRow(2, 4);
        QTest::newRow("0 one") << 0 << 1 << Cells{{0, 0, 1, 1}};
        QTest::newRow("1 as 2x2") << 1 << 2 << two;
        QTest::newRow("2 three columns") << 2 << 3 << Cells{{0, 0, 3, 1}, {0, 1, 3, 1}, {0, 2, 3, 1}};
        QTest::newRow("3 2x2") << 3 << 2 << two;
        // On a 3 x 3 grid, pane 0 spans column 0 across all three rows. Pane 1 takes a 2 x 2 block
        // at (0, 1), and two single cells fill row 2.
        QTest::newRow("4 one tall, one big") << 4 << 3 << Cells{{0, 0, 3, 1}, {0, 1, 2, 2}, {2, 1, 1, 1}, {2, 2, 1, 1}};
        QTest::newRow("5 as 2x2") << 5 << 2 << two;
        QTest::newRow("6 as 2x2") << 6 << 2 << two;
        QTest::newRow("7 two tall, three")
            << 7 << 3 << Cells{{0, 0, 3, 1}, {0, 1, 3, 1}, {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 2, 1, 1}};
        QTest::newRow("8 one big, five") << 8 << 3 << Cells{{0, 0, 2, 2}, {0, 2, 1, 1}, {1, 2, 1, 1},
                                                            {2, 0, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}};
        QTest::newRow("9 one tall, six") << 9 << 3 << Cells{{0, 0, 3, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}, {1, 1, 1, 1},
                                                            {1, 2, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}};
        // A 3 x 3 block sits at (0, 0), three singles fill column 3, and RowByRow adds row 3:
        // eight panes on a 4 x 4 grid.
        QTest::newRow("10 one big, seven")
            << 10 << 4 << (Cells{{0, 0, 3, 3}, {0, 3, 1, 1}, {1, 3, 1, 1}, {2, 3, 1, 1}} + RowByRow(4, 4, 3));
        QTest::newRow("11 3x3") << 11 << 3 << RowByRow(3, 9);
        QTest::newRow("12 one big, nine")
            << 12 << 5
            << (Cells{{0, 0, 4, 4}, {0, 4, 1, 1}, {1, 4, 1, 1}, {2, 4, 1, 1}, {3, 4, 1, 1}} + RowByRow(5, 5, 4));
        QTest::newRow("13 two big, eight") << 13 << 4 << (Cells{{0, 0, 2, 2}, {0, 2, 2, 2}} + RowByRow(4, 8, 2));
        // On a 4 x 4 grid, a full top row, a ring around the 2 x 2 block at (1, 1) and a full
        // bottom row give 4 + 5 + 4 = 13 panes.
        QTest::newRow("14 one big in a ring")
            << 14 << 4
            << (RowByRow(4, 4) + Cells{{1, 0, 1, 1}, {1, 1, 2, 2}, {1, 3, 1, 1}, {2, 0, 1, 1}, {2, 3, 1, 1}} +
                RowByRow(4, 4, 3));
        QTest::newRow("15 4x4") << 15 << 4 << RowByRow(4, 16);
        QTest::newRow("16 one big in a ring")
            << 16 << 5
            << (RowByRow(5, 5) +
                Cells{
                    {1, 0, 1, 1}, {1, 1, 3, 3}, {1, 4, 1, 1}, {2, 0, 1, 1}, {2, 4, 1, 1}, {3, 0, 1, 1}, {3, 4, 1, 1}} +
                RowByRow(5, 5, 4));
        QTest::newRow("17 5x5") << 17 << 5 << RowByRow(5, 25);
        // The eighteen listed cells plus fourteen from RowByRow on the 7 x 7 grid make the
        // thirty-two panes of the row name.
        QTest::newRow("18 thirty-two") << 18 << 7
                                       << (Cells{{0, 0, 2, 2},
                                                 {0, 2, 2, 2},
                                                 {0, 4, 1, 1},
                                                 {0, 5, 1, 1},
                                                 {0, 6, 1, 1},
                                                 {1, 4, 1, 1},
                                                 {1, 5, 1, 1},
                                                 {1, 6, 1, 1},
                                                 {2, 0, 2, 2},
                                                 {2, 2, 3, 3},
                                                 {2, 5, 1, 1},
                                                 {2, 6, 1, 1},
                                                 {3, 5, 1, 1},
                                                 {3, 6, 1, 1},
                                                 {4, 0, 1, 1},
                                                 {4, 1, 1, 1},
                                                 {4, 5, 1, 1},
                                                 {4, 6, 1, 1}} +
                                           RowByRow(7, 14, 5));
        QTest::newRow("19 6x6") << 19 << 6 << RowByRow(6, 36);
        QTest::newRow("20 8x8") << 20 << 8 << RowByRow(8, 64);
        QTest::newRow("21 custom as 2x2") << 21 << 2 << two;
        QTest::newRow("27 none as 2x2") << 27 << 2 << two;
    }

    // 64 panes are created so every layout finds enough of them. m_enCurLayout must equal the
    // requested number even where a fallback geometry is placed, so the manager keeps the id it
    // was given.
    void geometry()
    {
        QFETCH(int, layout);
        QFETCH(int, grid);
        QFETCH(Cells, cells);
        Grid g(64);
        g.mgr->SetLayout(static_cast<VIDEO_LAYOUT_E>(layout), true);
        QCOMPARE(g.mgr->m_enCurLayout, layout);
        QCOMPARE(g.mgr->m_nShowCount, cells.size());
        QCOMPARE(g.VisibleCount(), cells.size());
        // Panes beyond the show count are not only hidden but also taken out of the layout, which
        // the indexOf check of -1 proves.
        for (int i = 0; i < 64; ++i) {
            if (i < cells.size()) {
                QCOMPARE(g.Place(g.panes[i]), cells[i]);
                QVERIFY(g.panes[i]->isVisibleTo(&g.host));
            } else {
                QCOMPARE(g.grid->indexOf(g.panes[i]), -1);
                QVERIFY(!g.panes[i]->isVisibleTo(&g.host));
            }
        }
        // Exactly the first N rows and columns stretch.
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(g.grid->rowStretch(i), i < grid ? 1 : 0);
            QCOMPARE(g.grid->columnStretch(i), i < grid ? 1 : 0);
        }
        // No two panes share a cell.
        QSet<QPair<int, int>> used;
        for (const QVector<int>& c : cells) {
            for (int r = c[0]; r < c[0] + c[2]; ++r) {
                for (int k = c[1]; k < c[1] + c[3]; ++k) {
                    QVERIFY(!used.contains(qMakePair(r, k)));
                    used.insert(qMakePair(r, k));
                }
            }
        }
    }

    void sameLayoutIsPlacedAgainOnlyWhenForced()
    {
        Grid g(16);
        // Forcing off here is allowed because this is the first layout placed on the grid.
        g.mgr->SetLayout(static_cast<VIDEO_LAYOUT_E>(5), false);
        QCOMPARE(g.mgr->m_enCurLayout, 5);
        QCOMPARE(g.VisibleCount(), 4);
        // Hiding a pane by hand shows whether the layout was placed again.
        g.panes[0]->hide();
        // The same layout without force is expected not to be placed again, which the still-hidden
        // pane 0 shows.
        g.mgr->SetLayout(static_cast<VIDEO_LAYOUT_E>(5), false);
        QVERIFY(!g.panes[0]->isVisibleTo(&g.host));
        // RestoreLayout places the layout regardless and shows pane 0 again. Pane 3 at (1, 1)
        // confirms the 2 x 2 geometry of layout 5.
        g.mgr->RestoreLayout();
        QVERIFY(g.panes[0]->isVisibleTo(&g.host));
        QCOMPARE(g.Place(g.panes[3]), (QVector<int>{1, 1, 1, 1}));
    }

    // A grid with fewer panes than its layout has cells places the panes it has and no more.
    void layoutLargerThanPaneList_data()
    {
        QTest::addColumn<int>("panes");
        QTest::addColumn<int>("layout");
        QTest::newRow("four panes, 8x8") << 4 << 20;
        QTest::newRow("one pane, 2x2") << 1 << 3;
        QTest::newRow("none, 3x3") << 0 << 11;
        QTest::newRow("ten panes, thirty-two") << 10 << 18;
    }

    // The show count is capped at the number of panes. MaximizePane(panes) is one past the end and
    // must be refused, and that also holds when the list is empty.
    void layoutLargerThanPaneList()
    {
        QFETCH(int, panes);
        QFETCH(int, layout);
        Grid g(panes);
        g.mgr->SetLayout(static_cast<VIDEO_LAYOUT_E>(layout), false);
        QCOMPARE(g.mgr->m_nShowCount, panes);
        QCOMPARE(g.VisibleCount(), panes);
        QCOMPARE(g.grid->count(), panes);
        // Maximising and restoring stay within the list as well.
        if (panes > 0) {
            g.mgr->MaximizePane(panes - 1);
            QCOMPARE(g.VisibleCount(), 1);
            g.mgr->RestoreLayout();
            QCOMPARE(g.VisibleCount(), panes);
        }
        g.mgr->MaximizePane(panes);
        QCOMPARE(g.mgr->m_nShowCount, panes);
    }

    // Maximising keeps m_enCurLayout, shows only pane 3 at (0, 0) and stretches only the first
    // row. RestoreLayout returns the pane to (0, 3) of the 4 x 4 grid.
    void maximiseAndRestore()
    {
        Grid g(16);
        g.mgr->SetLayout(static_cast<VIDEO_LAYOUT_E>(15), false);
        g.mgr->MaximizePane(3);
        QCOMPARE(g.mgr->m_enCurLayout, 15);
        QCOMPARE(g.mgr->m_nShowCount, 1);
        QCOMPARE(g.VisibleCount(), 1);
        QVERIFY(g.panes[3]->isVisibleTo(&g.host));
        QCOMPARE(g.Place(g.panes[3]), (QVector<int>{0, 0, 1, 1}));
        QCOMPARE(g.grid->rowStretch(0), 1);
        QCOMPARE(g.grid->rowStretch(1), 0);
        g.mgr->RestoreLayout();
        QCOMPARE(g.mgr->m_nShowCount, 16);
        QCOMPARE(g.Place(g.panes[3]), (QVector<int>{0, 3, 1, 1}));
    }

    // Each row must leave the show count and the visible panes unchanged. The one-pane layout has
    // nothing to enlarge, and -1 and 4 fall outside a list of four panes.
    void maximiseRefused_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("pane");
        QTest::newRow("one-pane layout") << 0 << 0;
        QTest::newRow("negative pane") << 3 << -1;
        QTest::newRow("past the list") << 3 << 4;
    }

    void maximiseRefused()
    {
        QFETCH(int, layout);
        QFETCH(int, pane);
        Grid g(4);
        g.mgr->SetLayout(static_cast<VIDEO_LAYOUT_E>(layout), false);
        const int nShown = g.mgr->m_nShowCount;
        g.mgr->MaximizePane(pane);
        QCOMPARE(g.mgr->m_nShowCount, nShown);
        QCOMPARE(g.VisibleCount(), nShown);
    }

    // A swap exchanges both the cells and the places in m_lstPanes. That is why RestoreLayout,
    // which follows the list, keeps b in the big cell.
    void swapExchangesCellsAndListPlaces()
    {
        Grid g(9);
        g.mgr->SetLayout(static_cast<VIDEO_LAYOUT_E>(8), false);
        QWidget* a = g.panes[0]; // 2 x 2 at (0, 0)
        QWidget* b = g.panes[4]; // (2, 1)
        g.mgr->SwapPane(a, b);
        QCOMPARE(g.Place(b), (QVector<int>{0, 0, 2, 2}));
        QCOMPARE(g.Place(a), (QVector<int>{2, 1, 1, 1}));
        QCOMPARE(g.mgr->m_lstPanes.indexOf(b), 0);
        QCOMPARE(g.mgr->m_lstPanes.indexOf(a), 4);
        // Placing the layout again follows the new list order.
        g.mgr->RestoreLayout();
        QCOMPARE(g.Place(b), (QVector<int>{0, 0, 2, 2}));
    }

    // Swapping with a widget the grid does not hold leaves the list as it was and places the
    // layout afresh, which also ends the maximise. Pane 2 returns to (1, 0), and the stranger is
    // never added.
    void swapWithAPaneOutsideTheGridPlacesTheLayoutAfresh()
    {
        Grid g(9);
        g.mgr->SetLayout(static_cast<VIDEO_LAYOUT_E>(3), false);
        g.mgr->MaximizePane(2);
        QWidget stranger;
        g.mgr->SwapPane(g.panes[2], &stranger);
        QCOMPARE(g.mgr->m_nShowCount, 4);
        QCOMPARE(g.VisibleCount(), 4);
        QCOMPARE(g.Place(g.panes[2]), (QVector<int>{1, 0, 1, 1}));
        // A pane of the list that the layout does not show is outside the container too.
        g.mgr->SwapPane(g.panes[0], g.panes[8]);
        QCOMPARE(g.Place(g.panes[0]), (QVector<int>{0, 0, 1, 1}));
        QCOMPARE(g.grid->indexOf(g.panes[8]), -1);
    }

    // Each row pairs a window count with the expected layout. Counts of zero or below give 27,
    // each range maps to the next layout that holds it (for example, 5 to 9 give 11), and anything
    // above 64 stays at 20.
    void layoutByCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("layout");
        const QVector<QPair<int, int>> rows = {{-3, 27}, {0, 27},  {1, 0},   {2, 3},   {4, 3},   {5, 11},
                                               {9, 11},  {10, 15}, {16, 15}, {17, 17}, {25, 17}, {26, 18},
                                               {32, 18}, {33, 19}, {36, 19}, {37, 20}, {64, 20}, {100, 20}};
        for (const auto& r : rows)
            QTest::newRow(qPrintable(QString::number(r.first))) << r.first << r.second;
    }

    void layoutByCount()
    {
        QFETCH(int, count);
        QFETCH(int, layout);
        // Every layout except 27 must have at least min(count, 64) cells. For example, 100 windows
        // give layout 20, which has 64 cells.
        QCOMPARE(int(LayoutManager::GetLayoutByNum(count)), layout);
        // The layout found holds the windows.
        if (layout != 27)
            QVERIFY(LayoutManager::GetGeometry(layout).vecCells.size() >= qMin(count, 64));
    }

    // A manager built without a container is expected to ignore every call. The layout stays 27
    // and nothing is shown, even after SetLayout, MaximizePane and SwapPane.
    void noContainer()
    {
        LayoutManager mgr(nullptr);
        QWidget w;
        mgr.SetPaneList({&w});
        mgr.SetLayout(static_cast<VIDEO_LAYOUT_E>(3), true);
        mgr.MaximizePane(0);
        mgr.SwapPane(&w, &w);
        QCOMPARE(mgr.m_enCurLayout, 27);
        QCOMPARE(mgr.m_nShowCount, 0);
    }
};

TORVEL_TEST_MAIN(TestLayoutManager)
#include "tst_layout_manager.moc"
