// The encoding-device table: the row buttons' hit testing and hover, the check column following
// the selection, the model's texts, colours, sorting and check-all toggle.

#include "TestMain.h"
#include "decode_delegate.h"
#include "decode_manager_view_ex.h"
#include "encode_dev_model_ex.h"
#include "txt_err_code.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

namespace {

// Builds a device bean named "Device <id>" with model "TC-1". The status defaults to 0, which the
// status rows below show as "Online".
CDeviceBean Device(qint64 lId, const std::string& strIp, int nStatus = 0)
{
    CDeviceBean dev;
    dev.m_lDevId = lId;
    dev.m_strName = "Device " + std::to_string(lId);
    dev.m_strIp = strIp;
    dev.m_nStatus = nStatus;
    dev.m_strModel = "TC-1";
    return dev;
}

// A shown table of n devices with its model and painter.
struct Table
{
    // Creates devices with ids 1..nRows at addresses 10.0.0.1..10.0.0.nRows, so row r always holds
    // id r + 1.
    explicit Table(int nRows)
    {
        for (int i = 0; i < nRows; ++i)
            devices.append(Device(i + 1, "10.0.0." + std::to_string(i + 1)));
        view.reset(new DecodeManagerViewEx);
        // The model keeps a pointer to `devices`, so tests edit that list and then call Refresh.
        // `devices` is declared first and so is destroyed last, which means it outlives the model.
        model.reset(new EncodeDevModelEx(view.get(), &devices));
        delegate.reset(new DecodeDelegate(view.get()));
        view->setModel(model.get());
        view->setItemDelegate(delegate.get());
        // Only columns 0 to 6 get a width here; the button column 7 keeps whatever width the view
        // gives it.
        for (int c = 0; c < 7; ++c)
            view->setColumnWidth(c, 60);
        // Wide enough for every column: the columns grow to show their addresses and times whole.
        view->resize(1400, 400);
        view->show();
        QTest::qWaitForWindowExposed(view.get());
        // The view is painted once before any test step, so hit tests and hover run against drawn
        // rows.
        Paint();
    }
    // Detaching the model first means the view never points at a freed model. Without it the
    // members would be destroyed delegate, model, view, so the model would die while the view
    // still used it.
    ~Table()
    {
        view->setModel(nullptr);
        model.reset();
    }
    void Paint()
    {
        // repaint() paints at once instead of queueing like update(); processEvents then delivers
        // anything the paint queued.
        view->viewport()->repaint();
        QApplication::processEvents();
    }
    QRect Cell(int nRow, int nColumn) const { return view->visualRect(model->index(nRow, nColumn)); }
    // A release reports NoButton as the held buttons because the button is already up; a press
    // reports the button it presses.
    void Press(Qt::MouseButton button, const QPoint& pt, QEvent::Type type = QEvent::MouseButtonPress)
    {
        QMouseEvent event(type, pt, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void Move(const QPoint& pt)
    {
        QMouseEvent event(QEvent::MouseMove, pt, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }

    QList<CDeviceBean> devices;
    std::unique_ptr<DecodeManagerViewEx> view;
    std::unique_ptr<EncodeDevModelEx> model;
    std::unique_ptr<DecodeDelegate> delegate;
};

// Which of the four signals a click sent: 0 none, 1 edit ... 4 restart.
struct Signals
{
    // The spies start counting at construction, so create them before the click they should
    // observe.
    explicit Signals(DecodeManagerViewEx* pView)
        : edit(pView, &DecodeManagerViewEx::sigDevEdit), cfg(pView, &DecodeManagerViewEx::sigOpenCfgDlg),
          remote(pView, &DecodeManagerViewEx::sigRemote), restart(pView, &DecodeManagerViewEx::sigRestart)
    {
    }
    // Returns 0 when nothing fired and 1 to 4 when exactly one signal fired. When several fire it
    // returns -n, so edit plus cfg gives -2 and can never match an expected 0..4.
    int Which() const
    {
        const int n = edit.count() + cfg.count() + remote.count() + restart.count();
        if (n != 1)
            return n == 0 ? 0 : -n;
        return edit.count() ? 1 : cfg.count() ? 2 : remote.count() ? 3 : 4;
    }
    QSignalSpy edit, cfg, remote, restart;
};

} // namespace

class TestEncodeDevTable : public QObject
{
    Q_OBJECT

private slots:
    void clickOffsets_data();
    void clickOffsets();
    void onlyButtonColumnsTakePart();
    void rightPressAndRelease();
    void pressBelowTheRows();
    void farRowsHoverAndClick();
    void hoverMovesBetweenRows();
    void statusTexts_data();
    void statusTexts();
    void selectedRowKeepsItsColour();
    void alternativeAddressAndSorting();
    void toggleCheckAllUnderAFilter();
    void checkedOnceOnly();
};

// Each row is a pixel offset from the left edge of column 7 and the signal expected there. 10 hits
// edit, 24 and 28 hit nothing, 40 configuration, 70 remote, 100 restart, and 120 lies past the
// last button.
void TestEncodeDevTable::clickOffsets_data()
{
    QTest::addColumn<int>("nOffset");
    QTest::addColumn<int>("nSignal");
    QTest::newRow("on the edge") << 0 << 0;
    QTest::newRow("edit") << 10 << 1;
    QTest::newRow("end of edit") << 24 << 0;
    QTest::newRow("gap") << 28 << 0;
    QTest::newRow("configuration") << 40 << 2;
    QTest::newRow("remote configuration") << 70 << 3;
    QTest::newRow("restart") << 100 << 4;
    QTest::newRow("past restart") << 120 << 0;
}

void TestEncodeDevTable::clickOffsets()
{
    QFETCH(int, nOffset);
    QFETCH(int, nSignal);
    Table table(3);
    Signals spies(table.view.get());
    // Row 1, which holds device id 2, in the button column.
    const QRect cell = table.Cell(1, 7);
    table.Press(Qt::LeftButton, QPoint(cell.left() + nOffset, cell.center().y()));
    QCOMPARE(spies.Which(), nSignal);
    // The click made the row the checked one, whatever it hit.
    QCOMPARE(table.model->CheckedIds(), QList<qint64>{2});
}

// The buttons react only in the column that paints them. Column 5 stays silent even with its area
// handed to SetRowRect, while a plain 9-column model gets its buttons in column 8.
void TestEncodeDevTable::onlyButtonColumnsTakePart()
{
    Table table(3);
    Signals spies(table.view.get());
    const QRect cell = table.Cell(0, 5);
    // Column 5 at the offset of the edit button: nothing, also with its own area reported.
    table.view->SetRowRect(cell, table.model->index(0, 5));
    table.Press(Qt::LeftButton, QPoint(cell.left() + 10, cell.center().y()));
    QCOMPARE(spies.Which(), 0);

    // A list of another kind paints its buttons in column 8.
    QStandardItemModel other(3, 9);
    DecodeManagerViewEx view;
    view.setModel(&other);
    view.resize(1200, 300);
    view.show();
    QTest::qWaitForWindowExposed(&view);
    Signals otherSpies(&view);
    const QRect cell8 = view.visualRect(other.index(2, 8));
    view.SetRowRect(cell8, other.index(2, 8));
    // Offset 40 in column 8 hits configuration, the same button that offset 40 hits in column 7 of
    // the device table.
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(cell8.left() + 40, cell8.center().y()), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &press);
    QCOMPARE(otherSpies.Which(), 2);
}

// A right press on the edit button's offset sends nothing and does not yet check the selected row.
// Only the release moves the check to row 2, which is id 3.
void TestEncodeDevTable::rightPressAndRelease()
{
    Table table(4);
    Signals spies(table.view.get());
    table.view->selectRow(2);
    const QRect cell = table.Cell(2, 7);
    const QPoint pt(cell.left() + 10, cell.center().y());
    table.Press(Qt::RightButton, pt);
    QCOMPARE(spies.Which(), 0);
    QVERIFY(table.model->CheckedIds().isEmpty());
    table.Press(Qt::RightButton, pt, QEvent::MouseButtonRelease);
    QCOMPARE(spies.Which(), 0);
    QCOMPARE(table.model->CheckedIds(), QList<qint64>{3});
}

// The two rows end well above y = 350 in the 400-pixel-high view, so the press lands on empty
// space. It clears the current index but leaves the checked ids alone.
void TestEncodeDevTable::pressBelowTheRows()
{
    Table table(2);
    table.view->setCurrentIndex(table.model->index(1, 1));
    table.model->SetCheckedIds({1});
    table.Press(Qt::LeftButton, QPoint(100, 350));
    QVERIFY(!table.view->currentIndex().isValid());
    QCOMPARE(table.model->CheckedIds(), QList<qint64>{1});
}

// Row 70 lies far below the first screen. After scrollTo and a paint, visualRect gives viewport
// coordinates, and the QVERIFY confirms the cell really is on screen before hovering.
void TestEncodeDevTable::farRowsHoverAndClick()
{
    Table table(100);
    Signals spies(table.view.get());
    table.view->scrollTo(table.model->index(70, 7));
    table.Paint();
    const QRect cell = table.Cell(70, 7);
    QVERIFY(table.view->viewport()->rect().contains(cell.center()));
    // Offset 70 is the remote button, as in the click offsets.
    const QPoint pt(cell.left() + 70, cell.center().y());
    table.view->setCurrentIndex(table.model->index(70, 1));
    table.Move(pt);
    QCOMPARE(table.view->GetHoverButton(70), int(DecodeManagerViewEx::HoverRemote));
    QCOMPARE(table.view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    // Button index 2 is remote and index 1 is configuration. Only the hovered one switches to its
    // active icon.
    QCOMPARE(table.view->GetBtnIcon(70, 2), QStringLiteral(":/pic/button/dev_remote_active.png"));
    QCOMPARE(table.view->GetBtnIcon(70, 1), QStringLiteral(":/pic/button/dev_cfg_normal.png"));
    table.Press(Qt::LeftButton, pt);
    QCOMPARE(spies.Which(), 3);
    // Row 70 holds device id 71.
    QCOMPARE(table.model->CheckedIds(), QList<qint64>{71});
}

// Offset 100 on row 0 is the restart button. Moving onto a plain cell of row 1 must clear row 0's
// hover and restore the arrow cursor.
void TestEncodeDevTable::hoverMovesBetweenRows()
{
    Table table(3);
    table.view->setCurrentIndex(table.model->index(0, 1));
    const QRect cell0 = table.Cell(0, 7);
    table.Move(QPoint(cell0.left() + 100, cell0.center().y()));
    QCOMPARE(table.view->GetHoverButton(0), int(DecodeManagerViewEx::HoverRestart));
    // Into the next row, off the buttons: the first row's hover ends.
    const QRect cell1 = table.Cell(1, 2);
    table.Move(cell1.center());
    QCOMPARE(table.view->GetHoverButton(0), int(DecodeManagerViewEx::HoverNone));
    QCOMPARE(table.view->viewport()->cursor().shape(), Qt::ArrowCursor);
    // Leaving the view ends the model's hover row too.
    QSignalSpy spyReset(table.view.get(), &TableViewEx::mouse_over_reset);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(table.view.get(), &leave);
    // ">= 1" allows the reset signal to be sent more than once for one leave.
    QVERIFY(spyReset.count() >= 1);
}

// Each row gives a status code, the text the status column should show and whether the row counts
// as online. The first three are online variants; the "time-out" row is offline and wraps the
// inline error text in "Offline(...)".
void TestEncodeDevTable::statusTexts_data()
{
    QTest::addColumn<int>("nStatus");
    QTest::addColumn<QString>("strText");
    QTest::addColumn<bool>("bOnline");
    QTest::newRow("online") << 0 << "Online" << true;
    QTest::newRow("server mode") << 2014 << "Online(server mode)" << true;
    QTest::newRow("bind alarm failed") << 5095 << "Online(bind alarm fail)" << true;
    QTest::newRow("time-out") << 5023
                              << QStringLiteral("Offline(%1)").arg(TxtErrCode::GetInstance()->GetErrorTextInline(5023))
                              << false;
}

// The status is written into the shared device list and shown through Refresh. Every column, not
// only the status one, takes the foreground colour: white when online, 0x93/0x9F/0xB1 when
// offline.
void TestEncodeDevTable::statusTexts()
{
    QFETCH(int, nStatus);
    QFETCH(QString, strText);
    QFETCH(bool, bOnline);
    Table table(1);
    table.devices[0].m_nStatus = nStatus;
    table.model->Refresh();
    QCOMPARE(table.model->index(0, EncodeDevModelEx::ColStatus).data().toString(), strText);
    const QColor colour = bOnline ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x93, 0x9F, 0xB1);
    for (int c = 0; c < EncodeDevModelEx::ColCount; ++c)
        QCOMPARE(table.model->index(0, c).data(Qt::ForegroundRole).value<QColor>(), colour);
}

// The name cell is painted alone through the delegate, selected and with red as the
// highlighted-text colour. Pixels within 8 per channel of the offline grey are counted, and so are
// strongly red ones. Some grey and no red means selection does not replace the offline text
// colour.
void TestEncodeDevTable::selectedRowKeepsItsColour()
{
    Table table(1);
    table.devices[0].m_nStatus = 5023;
    // A run of wide glyphs gives the painted text plenty of pixels to count.
    table.devices[0].m_strName = "WWWWWWWW";
    table.model->Refresh();
    // The name cell of the selected offline row, painted alone.
    QStyleOptionViewItem option;
    option.initFrom(table.view.get());
    option.rect = QRect(0, 0, 200, 30);
    option.state |= QStyle::State_Selected;
    option.palette.setColor(QPalette::HighlightedText, Qt::red);
    QImage image(200, 30, QImage::Format_RGB32);
    // A black background keeps it from being counted as either the grey or the red text.
    image.fill(Qt::black);
    QPainter painter(&image);
    table.delegate->paint(&painter, option, table.model->index(0, EncodeDevModelEx::ColName));
    painter.end();
    int nOffline = 0;
    int nRed = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - 0x93) < 8 && qAbs(c.green() - 0x9F) < 8 && qAbs(c.blue() - 0xB1) < 8)
                ++nOffline;
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++nRed;
        }
    }
    QVERIFY(nOffline > 0);
    QCOMPARE(nRed, 0);
}

void TestEncodeDevTable::alternativeAddressAndSorting()
{
    Table table(0);
    table.devices << Device(1, "192.168.0.10") << Device(2, "192.168.0.9") << Device(3, "10.1.1.1");
    table.devices[2].m_strAltAddr = "cam3.example.net";
    table.model->Refresh();
    QCOMPARE(table.model->index(2, EncodeDevModelEx::ColAddress).data().toString(), QStringLiteral("cam3.example.net"));
    table.devices.removeLast();
    table.model->Refresh();
    table.model->sort(EncodeDevModelEx::ColAddress, Qt::AscendingOrder);
    QCOMPARE(table.model->index(0, EncodeDevModelEx::ColAddress).data().toString(), QStringLiteral("192.168.0.9"));
    // Sorting reorders the shared device list itself, so id 1 moves to position 1.
    QCOMPARE(table.devices.at(1).m_lDevId, 1);
}

// Device 2 is renamed so that the filter "Device" hides row 1, while id 3 starts checked. The
// first toggle checks the visible rows (ids 1 and 3) and leaves the hidden one out. The second
// finds every visible row checked and clears them all.
void TestEncodeDevTable::toggleCheckAllUnderAFilter()
{
    Table table(3);
    table.model->SetCheckedIds({3});
    table.devices[1].m_strName = "Yard";
    table.model->Refresh();
    table.model->Filter(QStringLiteral("Device"));
    QVERIFY(table.view->isRowHidden(1));
    table.model->ToggleCheckAll();
    QCOMPARE(table.model->CheckedIds(), (QList<qint64>{1, 3}));
    table.model->ToggleCheckAll();
    QVERIFY(table.model->CheckedIds().isEmpty());
}

// Checking the same row twice records its id only once, and one uncheck removes it completely,
// both in CheckedIds and in the check state role.
void TestEncodeDevTable::checkedOnceOnly()
{
    Table table(2);
    const QModelIndex check = table.model->index(0, 0);
    table.model->setData(check, Qt::Checked, Qt::CheckStateRole);
    table.model->setData(check, Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(table.model->CheckedIds(), QList<qint64>{1});
    table.model->setData(check, Qt::Unchecked, Qt::CheckStateRole);
    QVERIFY(table.model->CheckedIds().isEmpty());
    QCOMPARE(check.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

TORVEL_TEST_MAIN(TestEncodeDevTable)
#include "tst_encode_dev_table.moc"
