// The split-layout picker: which items it offers where, what a click reports, and closing
// when it loses activation.

#include "TestMain.h"
#include "play_ctrl_layout.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Object names of all 21 picker items. Each is a QPushButton whose parent widget is the cell
// placed in the grid. Placement walks this list, but its result is reordered by grid position.
const char* const kAllNames[] = {"Screen1",    "Screen2",  "Screen3",  "Screen4_1", "Screen4_2", "Screen5_1",
                                 "Screen5_2",  "Screen6",  "Screen7",  "Screen8",   "Screen9",   "Screen10_1",
                                 "Screen10_2", "Screen13", "Screen16", "Screen17",  "Screen25",  "Screen32",
                                 "Screen36",   "Screen64", "ScreenMN"};

// Casts plain ints to the enum, so the data rows can carry QList<int>.
QList<VIDEO_LAYOUT_E> ToLayouts(const QList<int>& lst)
{
    QList<VIDEO_LAYOUT_E> lstLayout;
    for (int n : lst)
        lstLayout.append(static_cast<VIDEO_LAYOUT_E>(n));
    return lstLayout;
}

// Turns a braced list into a QList<int> that can be streamed into a data row; {} gives an empty
// list.
QList<int> Layouts(std::initializer_list<int> lst)
{
    return QList<int>(lst);
}

// "Name@row,col" of every shown item, in the grid's order of rows and columns.
QStringList Placement(PlayCtrlLayout* pPicker)
{
    // The grid is looked up by object name.
    QGridLayout* pGrid = pPicker->findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    QMap<QPair<int, int>, QString> mapCells;
    for (const char* pszName : kAllNames) {
        QPushButton* pButton = pPicker->findChild<QPushButton*>(QLatin1String(pszName));
        QWidget* pItem = pButton->parentWidget();
        const int nIndex = pGrid->indexOf(pItem);
        // Hidden items are skipped before the index is checked, so a hidden item may sit inside or
        // outside the grid.
        if (pItem->isHidden()) {
            continue;
        }
        // A shown item outside the grid yields a single message string, so the comparison fails
        // with a readable reason.
        if (nIndex < 0)
            return {QStringLiteral("%1 shown outside the grid").arg(QLatin1String(pszName))};
        int nRow = 0, nCol = 0, nRowSpan = 0, nColSpan = 0;
        pGrid->getItemPosition(nIndex, &nRow, &nCol, &nRowSpan, &nColSpan);
        // QMap orders its (row, col) keys by row, then column, so values() comes out in reading
        // order whatever the order of kAllNames. Two items in one cell would keep only the later
        // one.
        mapCells.insert(qMakePair(nRow, nCol),
                        QStringLiteral("%1@%2,%3").arg(QLatin1String(pszName)).arg(nRow).arg(nCol));
    }
    return mapCells.values();
}

} // namespace

class TestPlayCtrlLayout : public QObject
{
    Q_OBJECT

private slots:
    void popupWindow();
    void defaultOffer();
    void placement_data();
    void placement();
    void captions_data();
    void captions();
    void clickReportsLayout_data();
    void clickReportsLayout();
    void losingActivationHides();
};

void TestPlayCtrlLayout::popupWindow()
{
    PlayCtrlLayout picker;
    QCOMPARE(picker.objectName(), QStringLiteral("PopWindBackgroud"));
    QCOMPARE(picker.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(picker.windowFlags() & Qt::FramelessWindowHint);
    QGridLayout* pGrid = picker.findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    // Margins of 10 on every side and no spacing between cells.
    QCOMPARE(pGrid->contentsMargins(), QMargins(10, 10, 10, 10));
    QCOMPARE(pGrid->spacing(), 0);
}

void TestPlayCtrlLayout::defaultOffer()
{
    PlayCtrlLayout picker;
    // The default offer has 18 items in two rows of nine. Screen2, Screen5_1 and ScreenMN are not
    // offered.
    QCOMPARE(
        Placement(&picker),
        (QStringList{"Screen1@0,0", "Screen3@0,1", "Screen4_1@0,2", "Screen4_2@0,3", "Screen5_2@0,4", "Screen6@0,5",
                     "Screen7@0,6", "Screen8@0,7", "Screen9@0,8", "Screen10_1@1,0", "Screen10_2@1,1", "Screen13@1,2",
                     "Screen16@1,3", "Screen17@1,4", "Screen25@1,5", "Screen32@1,6", "Screen36@1,7", "Screen64@1,8"}));
}

void TestPlayCtrlLayout::placement_data()
{
    QTest::addColumn<QList<int>>("lstLayout");
    QTest::addColumn<QStringList>("lstPlaced");

    // As these rows show, items other than M*N fill two rows of (n + 1) / 2 columns. Here n counts
    // every value except 21 and 27, including duplicates and values that have no item. With {0, 3,
    // 11, 15, 20}, n = 5, which gives three columns: three items on row 0 and two on row 1.
    QTest::newRow("five: three columns") << Layouts({0, 3, 11, 15, 20})
                                         << QStringList{"Screen1@0,0", "Screen4_1@0,1", "Screen9@0,2", "Screen16@1,0",
                                                        "Screen64@1,1"};
    // Items are placed by ascending enum value, so 0, 11, 15 fill the cells whatever the input
    // order. With n = 3 that is two columns.
    QTest::newRow("value order, not list order")
        << Layouts({15, 0, 11}) << QStringList{"Screen1@0,0", "Screen9@0,1", "Screen16@1,0"};
    // 21 takes row 0 alone and is not counted. The other two items give n = 2 and one column on
    // rows 1 and 2.
    QTest::newRow("M*N alone on top") << Layouts({21, 0, 15})
                                      << QStringList{"ScreenMN@0,0", "Screen1@1,0", "Screen16@2,0"};
    QTest::newRow("M*N only") << Layouts({21}) << QStringList{"ScreenMN@0,0"};
    // Both copies of 27 are dropped, leaving n = 2 and a single column.
    QTest::newRow("27 dropped before counting")
        << Layouts({27, 0, 15, 27}) << QStringList{"Screen1@0,0", "Screen16@1,0"};
    // 5 has no item, yet it raises n to 3, so there are two columns and Screen16 lands at 0,1
    // rather than 1,0.
    QTest::newRow("5 has no item but counts") << Layouts({5, 0, 15}) << QStringList{"Screen1@0,0", "Screen16@0,1"};
    QTest::newRow("unknown value counts") << Layouts({30, 0, 15}) << QStringList{"Screen1@0,0", "Screen16@0,1"};
    QTest::newRow("duplicate placed once, counted twice")
        << Layouts({0, 0, 15}) << QStringList{"Screen1@0,0", "Screen16@0,1"};
    QTest::newRow("empty") << Layouts({}) << QStringList{};
    // Twenty values besides 21, with 5 absent, give n = 20 and ten columns below the M*N row.
    QTest::newRow("everything") << Layouts({21, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
                                << QStringList{"ScreenMN@0,0",   "Screen1@1,0",    "Screen2@1,1",   "Screen3@1,2",
                                               "Screen4_1@1,3",  "Screen4_2@1,4",  "Screen5_1@1,5", "Screen5_2@1,6",
                                               "Screen6@1,7",    "Screen7@1,8",    "Screen8@1,9",   "Screen9@2,0",
                                               "Screen10_1@2,1", "Screen10_2@2,2", "Screen13@2,3",  "Screen16@2,4",
                                               "Screen17@2,5",   "Screen25@2,6",   "Screen32@2,7",  "Screen36@2,8",
                                               "Screen64@2,9"};
}

void TestPlayCtrlLayout::placement()
{
    QFETCH(QList<int>, lstLayout);
    QFETCH(QStringList, lstPlaced);

    PlayCtrlLayout picker;
    // A previous offer with M*N must not leave anything behind.
    picker.SetLayoutList(ToLayouts({21, 1, 2, 3, 4, 6, 7}));
    picker.SetLayoutList(ToLayouts(lstLayout));
    QCOMPARE(Placement(&picker), lstPlaced);
}

void TestPlayCtrlLayout::captions_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strCaption");
    QTest::newRow("1") << "Screen1"
                       << "1";
    QTest::newRow("4-1") << "Screen4_1"
                         << "4";
    QTest::newRow("4-2") << "Screen4_2"
                         << "4";
    QTest::newRow("5-1") << "Screen5_1"
                         << "5";
    QTest::newRow("10-2") << "Screen10_2"
                          << "10";
    QTest::newRow("13") << "Screen13"
                        << "13";
    QTest::newRow("64") << "Screen64"
                        << "64";
    QTest::newRow("M*N") << "ScreenMN"
                         << "M*N";
}

void TestPlayCtrlLayout::captions()
{
    QFETCH(QString, strName);
    QFETCH(QString, strCaption);
    PlayCtrlLayout picker;
    // The caption is a QLabel in the same cell widget as the button, not the button's own text.
    QWidget* pItem = picker.findChild<QPushButton*>(strName)->parentWidget();
    QLabel* pLabel = pItem->findChild<QLabel*>();
    QCOMPARE(pLabel->text(), strCaption);
    QVERIFY(pLabel->alignment() & Qt::AlignHCenter);
}

void TestPlayCtrlLayout::clickReportsLayout_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<int>("nLayout");
    QTest::newRow("1") << "Screen1" << 0;
    QTest::newRow("2") << "Screen2" << 1;
    QTest::newRow("4-2") << "Screen4_2" << 4;
    // 5 has no item, so the item after Screen4_2 reports 6.
    QTest::newRow("5-1 after the gap at 5") << "Screen5_1" << 6;
    QTest::newRow("16") << "Screen16" << 15;
    QTest::newRow("64") << "Screen64" << 20;
    QTest::newRow("M*N") << "ScreenMN" << 21;
}

void TestPlayCtrlLayout::clickReportsLayout()
{
    QFETCH(QString, strName);
    QFETCH(int, nLayout);

    PlayCtrlLayout picker;
    // The offer includes every item clicked by the rows, so each clicked button is shown.
    picker.SetLayoutList(ToLayouts({21, 0, 1, 4, 6, 15, 20}));
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QSignalSpy spy(&picker, &PlayCtrlLayout::OnClickLayout);
    QTest::mouseClick(picker.findChild<QPushButton*>(strName), Qt::LeftButton);
    // Exactly one emission per click.
    QCOMPARE(spy.count(), 1);
    // The layout type is registered by name only, so the spy's copy is read as its enum.
    const QVariant varLayout = spy.at(0).at(0);
    QCOMPARE(QString::fromLatin1(varLayout.typeName()), QStringLiteral("VIDEO_LAYOUT_E"));
    QCOMPARE(int(*static_cast<const VIDEO_LAYOUT_E*>(varLayout.constData())), nLayout);
    // A click also hides the picker.
    QVERIFY(!picker.isVisible());
}

void TestPlayCtrlLayout::losingActivationHides()
{
    PlayCtrlLayout picker;
    // A second window to which activation can move.
    QWidget other;
    other.show();
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QApplication::setActiveWindow(&picker);
    // Activation goes through the window system and arrives later, so QTRY polls for it.
    QTRY_VERIFY(picker.isActiveWindow());
    QVERIFY(picker.isVisible());

    QApplication::setActiveWindow(&other);
    // Hiding follows asynchronously once the picker is no longer the active window.
    QTRY_VERIFY(!picker.isVisible());
}

TORVEL_TEST_MAIN(TestPlayCtrlLayout)
#include "tst_play_ctrl_layout.moc"
