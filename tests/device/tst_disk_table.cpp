// The disk table's arithmetic: the bar's parts and the amount a drag sets, for ordinary, empty,
// inconsistent and very large disks; and a drag through the view.

#include "TestMain.h"
#include "dev_disk_table_view.h"
#include "disk_distribute_delegate.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace {

DiskDistributeItem Disk(quint32 nCapacity, quint32 nFree, quint32 nAllocated)
{
    DiskDistributeItem item;
    item.m_strName = QStringLiteral("Disk");
    item.m_nCapacity = nCapacity;
    item.m_nFree = nFree;
    item.m_nAllocated = nAllocated;
    return item;
}

} // namespace

class TestDiskTable : public QObject
{
    Q_OBJECT

private slots:
    void bar_data();
    void bar();
    void amount_data();
    void amount();
    void dragThroughTheView();
};

void TestDiskTable::bar_data()
{
    QTest::addColumn<quint32>("nCapacity");
    QTest::addColumn<quint32>("nFree");
    QTest::addColumn<quint32>("nAllocated");
    QTest::addColumn<quint32>("nAdded");
    QTest::addColumn<int>("nWidth");
    QTest::addColumn<qint64>("nUsed");
    QTest::addColumn<qint64>("nAllocatedPx");
    QTest::addColumn<qint64>("nAddedPx");
    // Used is 1000 - 500 - 250 = 250. At 200 pixels per 1000, that gives used 250 → 50, allocated
    // 250 → 50 and added 100 → 20.
    QTest::newRow("ordinary") << 1000u << 500u << 250u << 100u << 200 << qint64(50) << qint64(50) << qint64(20);
    // Zero capacity yields an all-zero bar, whatever amount is added.
    QTest::newRow("no capacity: an empty bar") << 0u << 0u << 0u << 10u << 200 << qint64(0) << qint64(0) << qint64(0);
    // Allocated plus free is 1200 of 1000, so used stays at 0 rather than going negative, and
    // allocated 400 still maps to 80.
    QTest::newRow("allocated and free above capacity")
        << 1000u << 800u << 400u << 0u << 200 << qint64(0) << qint64(80) << qint64(0);
    // Products such as 1073741824 × 1000 exceed 32 bits. Used 1073741823 gives 249 after
    // truncation, while allocated and added 1073741824 each give 250.
    QTest::newRow("4 TB in KB on a wide bar") << 4294967295u << 2147483648u << 1073741824u << 1073741824u << 1000
                                              << qint64(249) << qint64(250) << qint64(250);
}

void TestDiskTable::bar()
{
    QFETCH(quint32, nCapacity);
    QFETCH(quint32, nFree);
    QFETCH(quint32, nAllocated);
    QFETCH(quint32, nAdded);
    QFETCH(int, nWidth);
    QFETCH(qint64, nUsed);
    QFETCH(qint64, nAllocatedPx);
    QFETCH(qint64, nAddedPx);
    const DiskDistributeDelegate::Bar bar =
        DiskDistributeDelegate::BarOf(Disk(nCapacity, nFree, nAllocated), nAdded, nWidth);
    QCOMPARE(bar.nUsed, nUsed);
    QCOMPARE(bar.nAllocated, nAllocatedPx);
    QCOMPARE(bar.nAdded, nAddedPx);
}

void TestDiskTable::amount_data()
{
    QTest::addColumn<quint32>("nCapacity");
    QTest::addColumn<quint32>("nFree");
    QTest::addColumn<int>("x");
    QTest::addColumn<qint64>("nAmount"); // -1: unchanged
    // The bar starts at 100 and spans 200 pixels; the free part starts at 100 + 200 * 500/1000.
    QTest::newRow("inside the free part") << 1000u << 500u << 250 << qint64(250);
    // An x at or before the start of the free part leaves the amount unchanged (-1).
    QTest::newRow("at the start of the free part") << 1000u << 500u << 200 << qint64(-1);
    QTest::newRow("before it") << 1000u << 500u << 150 << qint64(-1);
    QTest::newRow("at the right edge: the free amount") << 1000u << 500u << 300 << qint64(500);
    QTest::newRow("past the right edge: still the free amount") << 1000u << 500u << 900 << qint64(500);
    QTest::newRow("no capacity: ignored") << 0u << 0u << 250 << qint64(-1);
    // Free above capacity caps the amount at the capacity, 1000.
    QTest::newRow("more free than capacity") << 1000u << 1500u << 300 << qint64(1000);
    // The full 32-bit capacity comes back whole. qint64 holds it alongside the -1 marker.
    QTest::newRow("4 TB in KB") << 4294967295u << 4294967295u << 300 << qint64(4294967295LL);
}

void TestDiskTable::amount()
{
    QFETCH(quint32, nCapacity);
    QFETCH(quint32, nFree);
    QFETCH(int, x);
    QFETCH(qint64, nAmount);
    // Allocated is 0, and the bar starts at 100 with a width of 200, as the comment in amount_data
    // describes.
    QCOMPARE(DevDiskTableView::AmountAt(Disk(nCapacity, nFree, 0), x, 100, 200), nAmount);
}

void TestDiskTable::dragThroughTheView()
{
    QStandardItemModel model(2, 3);
    QList<DiskDistributeItem> lstDisks{Disk(1000, 500, 100), Disk(0, 0, 0)};
    QList<quint32> lstAmounts{0, 0};
    DevDiskTableView view;
    view.setModel(&model);
    view.SetData(&lstDisks, &lstAmounts);
    view.setColumnWidth(0, 100);
    // Column 1 is 201 wide. The 495 expected below equals AmountAt with x 299, start 100 and width
    // 200: (299 - 200) × 1000 / 200.
    view.setColumnWidth(1, 201);
    view.resize(500, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy spy(&view, &DevDiskTableView::data_changed);
    const int y0 = view.rowViewportPosition(0) + view.rowHeight(0) / 2;
    const int y1 = view.rowViewportPosition(1) + view.rowHeight(1) / 2;
    // A move with the left button held counts as a drag. It writes into lstAmounts through the
    // pointer given to SetData and emits data_changed once.
    QMouseEvent move(QEvent::MouseMove, QPointF(299, y0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
    QCOMPARE(lstAmounts.at(0), 495u);
    QCOMPARE(spy.count(), 1);
    // Without a button held nothing changes; a disk without capacity ignores the drag.
    QMouseEvent hover(QEvent::MouseMove, QPointF(250, y0), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &hover);
    QMouseEvent empty(QEvent::MouseMove, QPointF(299, y1), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &empty);
    QCOMPARE(lstAmounts.at(0), 495u);
    QCOMPARE(lstAmounts.at(1), 0u);
    // Neither the hover nor the drag on the disk without capacity emits data_changed, so the count
    // stays 1.
    QCOMPARE(spy.count(), 1);
    // The view paints every row, the empty disk included.
    QVERIFY(!view.grab().isNull());
}

TORVEL_TEST_MAIN(TestDiskTable)
#include "tst_disk_table.moc"
