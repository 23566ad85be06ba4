// The virtual-LED page of the wall control panel: its rows, what each row's buttons report, and
// the delegates that paint and edit list cells.

#include "TestMain.h"
#include "edit_delegate.h"
#include "wall_ctrlled.h"
#include "wall_led_delegate.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QtTest>

#include <list>

namespace {

// Drives the virtual-LED page WallCtrlLed and its two item delegates through Qt Test, one private
// slot per behaviour. Rows come from SetLedList, fed with CVideoWallLEDBean values made by Led.
// RowButtons then reads each row's buttons from its column-1 cell widget, and QSignalSpy checks
// what id and state each click reports. Widgets are found by object name and tooltip, so renaming
// either breaks these tests. The delegate tests run on a bare QStandardItemModel with no view at
// all.
CVideoWallLEDBean Led(COMMON_ID lId, const std::string& strText, int nEnable = 1)
{
    CVideoWallLEDBean led;
    led.m_lLedId = lId;
    led.m_strText = strText;
    led.m_bEnable = nEnable;
    return led;
}

// The row's buttons in their order: edit, delete, enable switch.
QList<QPushButton*> RowButtons(QTableWidget* pTable, int nRow)
{
    QList<QPushButton*> lst;
    // Column 1 holds the button cell; a row without one yields an empty list, so a missing cell
    // shows as a size of 0.
    QWidget* pCell = pTable->cellWidget(nRow, 1);
    if (pCell == nullptr)
        return lst;
    for (int i = 0; i < pCell->layout()->count(); ++i) {
        // Only push buttons are collected, so spacers or other layout items do not shift the edit,
        // delete and switch positions.
        if (auto* pButton = qobject_cast<QPushButton*>(pCell->layout()->itemAt(i)->widget()))
            lst << pButton;
    }
    return lst;
}

} // namespace

class TestWallCtrlLed : public QObject
{
    Q_OBJECT

private slots:
    void emptyListOnlyAdds();
    void rowContents();
    void enableSwitch_data();
    void enableSwitch();
    void switchOfUnkeptLedIsSilent();
    void buttonsFollowTheirRowAfterScrolling();
    void delegateDrawsRowLine();
    void editDelegate();
};

void TestWallCtrlLed::emptyListOnlyAdds()
{
    WallCtrlLed page;
    page.SetLedList({Led(1, "A")});
    // The second, empty call must remove the row left by the first; a page that only appended
    // would still hold one row.
    page.SetLedList({});
    QCOMPARE(page.GetTable()->rowCount(), 0);

    QSignalSpy spyAdd(&page, &WallCtrlLed::sig_AddLed);
    auto* pAdd = page.findChild<QPushButton*>(QStringLiteral("LEDadd"));
    QVERIFY(pAdd);
    // The add button carries no text, so it is found by its object name and not by a label.
    QVERIFY(pAdd->text().isEmpty());
    // With no LEDs the add button is the action left, and one click must give exactly one
    // sig_AddLed.
    QTest::mouseClick(pAdd, Qt::LeftButton);
    QCOMPARE(spyAdd.count(), 1);
}

void TestWallCtrlLed::rowContents()
{
    WallCtrlLed page;
    // LED 9 gets state 0 and text with carriage returns, so the second row checks both the line
    // conversion and that a disabled LED is still listed.
    page.SetLedList({Led(5, "Entrance"), Led(9, "Line one\rLine two\rLine three", 0)});
    QTableWidget* pTable = page.GetTable();
    QCOMPARE(pTable->rowCount(), 2);
    QCOMPARE(pTable->columnCount(), 2);

    QCOMPARE(pTable->item(0, 0)->text(), QStringLiteral("Entrance"));
    // Qt::UserRole carries the LED id that the row's buttons report: 5 for the first row, 9 for
    // the second.
    QCOMPARE(pTable->item(0, 0)->data(Qt::UserRole).toLongLong(), 5LL);
    // the stored carriage returns become line breaks in the cell and in its tooltip
    const QString strLines = QStringLiteral("Line one\nLine two\nLine three");
    QCOMPARE(pTable->item(1, 0)->text(), strLines);
    QCOMPARE(pTable->item(1, 0)->toolTip(), strLines);
    QCOMPARE(pTable->item(1, 0)->data(Qt::UserRole).toLongLong(), 9LL);
    // three lines get a row tall enough for all of them
    QVERIFY(pTable->rowHeight(1) >= 3 * pTable->fontMetrics().lineSpacing());

    // The first row's cell must hold three buttons; the third, the switch, has its tooltip checked
    // in enableSwitch because it depends on the state.
    const QList<QPushButton*> lstButtons = RowButtons(pTable, 0);
    QCOMPARE(lstButtons.size(), 3);
    QCOMPARE(lstButtons[0]->objectName(), QStringLiteral("ScenebtnEdit"));
    QCOMPARE(lstButtons[0]->toolTip(), QStringLiteral("Edit"));
    QCOMPARE(lstButtons[1]->objectName(), QStringLiteral("ScenebtnDel"));
    QCOMPARE(lstButtons[1]->toolTip(), QStringLiteral("Delete"));

    // the table is a list to read: nothing is edited or selected in it
    QCOMPARE(pTable->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(pTable->selectionMode(), QAbstractItemView::NoSelection);
    // Cells are painted by WallLedDelegate, whose row line delegateDrawsRowLine checks pixel by
    // pixel.
    QVERIFY(qobject_cast<WallLedDelegate*>(pTable->itemDelegate()));
}

void TestWallCtrlLed::enableSwitch_data()
{
    // Each row gives the LED's m_bEnable value, the switch's expected tooltip, a picture name its
    // style sheet must contain, and the bool expected in sig_EnableLed.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("emitted");

    QTest::newRow("enabled") << 1 << "Disable"
                             << "disable_normal.png" << false;
    QTest::newRow("disabled") << 0 << "Enable"
                              << "enable_normal.png" << true;
    // A state other than 0 or 1 is handled like 0: state 2 shows Enable and asks for true.
    QTest::newRow("unknown state") << 2 << "Enable"
                                   << "enable_normal.png" << true;
}

void TestWallCtrlLed::enableSwitch()
{
    QFETCH(int, state);
    QFETCH(QString, tip);
    QFETCH(QString, picture);
    QFETCH(bool, emitted);

    WallCtrlLed page;
    // The page is shown and exposed before filling so the cell widgets get laid out; processEvents
    // then lets pending events run before the buttons are read.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The LED under test sits in row 1 behind LED 3, so a switch that reported row 0's LED would
    // fail the id check of 77.
    page.SetLedList({Led(3, "Other"), Led(77, "Lobby", state)});
    QCoreApplication::processEvents();
    const QList<QPushButton*> lstButtons = RowButtons(page.GetTable(), 1);
    QCOMPARE(lstButtons.size(), 3);
    QPushButton* pSwitch = lstButtons[2];
    QCOMPARE(pSwitch->toolTip(), tip);
    QVERIFY2(pSwitch->styleSheet().contains(picture), qPrintable(pSwitch->styleSheet()));

    QSignalSpy spyEnable(&page, &WallCtrlLed::sig_EnableLed);
    QTest::mouseClick(pSwitch, Qt::LeftButton);
    QCOMPARE(spyEnable.count(), 1);
    QCOMPARE(spyEnable.at(0).at(0).toLongLong(), 77LL);
    // The second argument is the requested state, the opposite of the current one: state 1 asks
    // for false, states 0 and 2 ask for true.
    QCOMPARE(spyEnable.at(0).at(1).toBool(), emitted);
}

void TestWallCtrlLed::switchOfUnkeptLedIsSilent()
{
    // Rows shown without being kept: the switch cannot tell the LED's state, so it asks nothing.
    WallCtrlLed page;
    // SetLedList keeps LED 1; FillRows then shows LED 2 in row 0 without keeping it, so that row
    // names an LED the page holds no state for.
    page.SetLedList({Led(1, "Kept")});
    page.FillRows({Led(2, "Shown only")});
    QSignalSpy spyEnable(&page, &WallCtrlLed::sig_EnableLed);
    QSignalSpy spyEdit(&page, &WallCtrlLed::sig_EditLed);
    const QList<QPushButton*> lstButtons = RowButtons(page.GetTable(), 0);
    QTest::mouseClick(lstButtons[2], Qt::LeftButton);
    QCOMPARE(spyEnable.count(), 0);
    // edit needs no state: it still names the row's LED
    QTest::mouseClick(lstButtons[0], Qt::LeftButton);
    QCOMPARE(spyEdit.count(), 1);
    QCOMPARE(spyEdit.at(0).at(0).toLongLong(), 2LL);
}

void TestWallCtrlLed::buttonsFollowTheirRowAfterScrolling()
{
    WallCtrlLed page;
    // At 160 pixels tall the table shows only a few of the 30 rows, so a scroll bar appears and
    // the scrolling below is real.
    page.resize(491, 160);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    std::list<CVideoWallLEDBean> lstLed;
    // Ids run from 1000 to 1029 and i % 2 enables the odd rows, so row n is expected to report
    // 1000 + n.
    for (int i = 0; i < 30; ++i)
        lstLed.push_back(Led(1000 + i, "LED " + std::to_string(i), i % 2));
    page.SetLedList(lstLed);
    QTableWidget* pTable = page.GetTable();
    // Starting at the bottom means rows 24 and 0 must be scrolled back into view rather than being
    // on screen already.
    pTable->verticalScrollBar()->setValue(pTable->verticalScrollBar()->maximum());
    QVERIFY(pTable->verticalScrollBar()->value() > 0);
    QCoreApplication::processEvents();

    QSignalSpy spyEdit(&page, &WallCtrlLed::sig_EditLed);
    QSignalSpy spyDel(&page, &WallCtrlLed::sig_DelLed);
    QSignalSpy spyEnable(&page, &WallCtrlLed::sig_EnableLed);
    for (int nRow : {29, 24, 0}) {
        // scrollToItem followed by processEvents lets the view place the row's cell widget before
        // its buttons are clicked.
        pTable->scrollToItem(pTable->item(nRow, 0));
        QCoreApplication::processEvents();
        const QList<QPushButton*> lstButtons = RowButtons(pTable, nRow);
        QTest::mouseClick(lstButtons[0], Qt::LeftButton);
        QTest::mouseClick(lstButtons[1], Qt::LeftButton);
        QTest::mouseClick(lstButtons[2], Qt::LeftButton);
        QCOMPARE(spyEdit.last().at(0).toLongLong(), 1000LL + nRow);
        QCOMPARE(spyDel.last().at(0).toLongLong(), 1000LL + nRow);
        QCOMPARE(spyEnable.last().at(0).toLongLong(), 1000LL + nRow);
        // Row 29 is odd, so enabled, and asks for false; rows 24 and 0 are even, so disabled, and
        // ask for true.
        QCOMPARE(spyEnable.last().at(1).toBool(), nRow % 2 != 1);
    }
    QCOMPARE(spyEdit.count(), 3);

    // a refill with fewer LEDs: the remaining rows name their new LEDs
    page.SetLedList({Led(7, "Seven"), Led(8, "Eight")});
    QCOMPARE(pTable->rowCount(), 2);
    // Row 1's delete must report 8, the new LED, and not 1001 from the 30-row list.
    QTest::mouseClick(RowButtons(pTable, 1)[1], Qt::LeftButton);
    QCOMPARE(spyDel.last().at(0).toLongLong(), 8LL);
}

void TestWallCtrlLed::delegateDrawsRowLine()
{
    QStandardItemModel model(1, 1);
    // An empty string leaves no text to paint, so only the delegate's own line changes pixels.
    model.setData(model.index(0, 0), QString());
    WallLedDelegate delegate;
    QImage img(60, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 60, 20);
    // Focus is set so that the white pixel at row 10 also shows no focus frame is drawn across the
    // cell.
    option.state = QStyle::State_Enabled | QStyle::State_HasFocus;
    {
        // The painter is scoped so it finishes before the pixels are read.
        QPainter painter(&img);
        delegate.paint(&painter, option, model.index(0, 0));
    }
    // Row 19 is the last of the 20-pixel rect, so the line runs along the cell's bottom edge in
    // colour 3e3e3e.
    QCOMPARE(img.pixelColor(30, 19), QColor(0x3e, 0x3e, 0x3e));
    QCOMPARE(img.pixelColor(30, 10), QColor(Qt::white));
}

void TestWallCtrlLed::editDelegate()
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("Hall"));
    EditDelegate delegate;
    QWidget host;
    QStyleOptionViewItem option;
    option.rect = QRect(4, 8, 120, 30);

    // An invalid index gets no editor.
    QVERIFY(delegate.createEditor(&host, option, QModelIndex()) == nullptr);
    auto* pEdit = qobject_cast<QLineEdit*>(delegate.createEditor(&host, option, model.index(0, 0)));
    QVERIFY(pEdit);
    // The editor limits text to 32 characters and takes the cell rect's height of 30.
    QCOMPARE(pEdit->maxLength(), 32);
    QCOMPARE(pEdit->height(), 30);

    delegate.setEditorData(pEdit, model.index(0, 0));
    QCOMPARE(pEdit->text(), QStringLiteral("Hall"));
    // Forty characters are written past the limit; the model must end up with 32 of them.
    pEdit->setText(QString(40, QChar('x')));
    delegate.setModelData(pEdit, &model, model.index(0, 0));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QString(32, QChar('x')));

    delegate.updateEditorGeometry(pEdit, option, model.index(0, 0));
    // updateEditorGeometry places the editor exactly on option.rect, its offset of (4, 8)
    // included.
    QCOMPARE(pEdit->geometry(), option.rect);
}

TORVEL_TEST_MAIN(TestWallCtrlLed)
#include "tst_wall_ctrl_led.moc"
