// The live plate alarm table: its titles and texts, the plate thumbnail the delegate draws
// (size, place and the picture standing in for a missing or broken one, the plate's bytes never
// drawn as text), thumbnails that follow their records as rows come and go, and rows that keep
// the page's order whatever header is clicked.

#include "TestMain.h"
#include "cached_pixmap.h"
#include "vehicle_alarmrecorddelegate.h"
#include "vehicle_alarmrecordex.h"
#include "vehicle_alarmrecordmodel.h"
#include "vehicle_form.h"

#include "RecognitionBeans.h"

#include <QBuffer>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QColor kPlateColour(255, 0, 255);
const QColor kGround(0, 0, 0);

QByteArray Encoded(const QImage& image)
{
    QByteArray ba;
    QBuffer buffer(&ba);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return ba;
}

QByteArray Plate(const QSize& size, const QColor& colour = kPlateColour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return Encoded(image);
}

CVehicleRecordLogInfo Record(long long lId, const std::string& strPlate)
{
    CVehicleRecordLogInfo record;
    record.recordId = lId;
    record.plateNumber = strPlate;
    record.channelName = "Lane";
    record.speed = 60;
    record.speedUnit = 1;
    return record;
}

// The plate cell of that row, 150 x 30 unless told, as the delegate paints it onto a black ground.
QImage PaintedCell(QAbstractItemModel* pModel, VehicleAlarmRecordDelegate& delegate, int nRow = 0,
                   const QSize& size = QSize(150, 30))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kGround);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), size);
    option.palette.setColor(QPalette::Base, kGround);
    option.palette.setColor(QPalette::Text, Qt::white);
    delegate.paint(&painter, option, pModel->index(nRow, 0));
    painter.end();
    return image;
}

// The colour in the middle of the painted thumbnail.
QColor ThumbColour(const QImage& cell)
{
    return cell.pixelColor(cell.width() / 2, cell.height() / 2);
}

// The smallest rectangle holding the pixels of that colour.
QRect Extent(const QImage& image, const QColor& colour)
{
    QRect rect;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                rect = rect.united(QRect(x, y, 1, 1));
        }
    }
    return rect;
}

// Three alarms, out of plate order, in a shown table.
struct ShownAlarms
{
    ShownAlarms() : model(&view, &records)
    {
        records << Record(3, "C3") << Record(1, "A1") << Record(2, "B2");
        view.setModel(&model);
        view.resize(900, 300);
        view.show();
    }
    void ClickPlateHeader()
    {
        QHeaderView* pHeader = view.horizontalHeader();
        const QPoint plateNo(pHeader->sectionViewportPosition(1) + 5, pHeader->height() / 2);
        QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, plateNo);
    }
    // the record ids, row by row
    QList<qlonglong> Ids() const
    {
        QList<qlonglong> ids;
        for (int row = 0; row < model.rowCount(); ++row)
            ids << model.index(row, 1).data(Qt::UserRole).toLongLong();
        return ids;
    }

    QList<CVehicleRecordLogInfo> records;
    VehicleAlarmRecordEX view;
    VehicleAlarmRecordModel model;
};

} // namespace

class TestVehicleLiveTable : public QObject
{
    Q_OBJECT

private slots:
    void emptyListKeepsTitles();
    void cellTexts();
    void userRoleIsTheRecordId();
    void rowsBeyondTheListAreInvalid();
    void thumbnailSizeAndPlace();
    void brokenPlateShowsUnidentified_data();
    void brokenPlateShowsUnidentified();
    void plateBytesAreNoText();
    void thumbnailsFollowTheirRecords_data();
    void thumbnailsFollowTheirRecords();
    void keptThumbnailsAreBounded();
    void headerClickKeepsOrder();
    void headerClickKeepsTheSelectedAlarm();
    void selectionReportsRow();
    void keptCellsLookFreshlyPainted_data();
    void keptCellsLookFreshlyPainted();
};

void TestVehicleLiveTable::emptyListKeepsTitles()
{
    QList<CVehicleRecordLogInfo> records;
    VehicleAlarmRecordEX view;
    VehicleAlarmRecordModel model(&view, &records);
    view.setModel(&model);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 10);
    QStringList titles;
    for (int i = 0; i < model.columnCount(); ++i)
        titles << model.headerData(i, Qt::Horizontal).toString();
    QCOMPARE(titles, QStringList({"Plate Image", "Plate No.", "Plate Color", "Plate Type", "Vehicle Type",
                                  "Vehicle Color", "Camera Name", "Snapshot Time", "Cause", "Speed"}));
}

void TestVehicleLiveTable::cellTexts()
{
    QList<CVehicleRecordLogInfo> records;
    CVehicleRecordLogInfo record = Record(7, std::string("A12345\0tail", 11));
    record.speed = 4000000000u;
    record.speedUnit = 7;
    record.cause = 99;
    record.plateColor = 4;
    records << record;
    VehicleAlarmRecordModel model(nullptr, &records);
    // Text stops at the first NUL; the speed is unsigned and an unknown unit adds nothing.
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("A12345"));
    QCOMPARE(model.index(0, 2).data().toString(), VehicleForm::PlateColorText(4));
    QCOMPARE(model.index(0, 8).data().toString(), QString());
    QCOMPARE(model.index(0, 9).data().toString(), QStringLiteral("4000000000"));
    QCOMPARE(model.index(0, 4).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    records[0].speed = 60;
    records[0].speedUnit = 1;
    QCOMPARE(model.index(0, 9).data().toString(), QStringLiteral("60") + VehicleForm::SpeedUnitText(1));
}

void TestVehicleLiveTable::userRoleIsTheRecordId()
{
    QList<CVehicleRecordLogInfo> records;
    // Beyond 32 bits: the id must come back whole.
    records << Record(0x123456789LL, "A1");
    VehicleAlarmRecordModel model(nullptr, &records);
    for (int column = 0; column < 10; ++column)
        QCOMPARE(model.index(0, column).data(Qt::UserRole).toLongLong(), 0x123456789LL);
}

void TestVehicleLiveTable::rowsBeyondTheListAreInvalid()
{
    QList<CVehicleRecordLogInfo> records;
    records << Record(1, "A1") << Record(2, "A2");
    VehicleAlarmRecordModel model(nullptr, &records);
    const QModelIndex last = model.index(1, 3);
    // The page dropped the row without a refresh yet: every role is empty, colours included.
    records.removeLast();
    for (int role : {int(Qt::DisplayRole), int(Qt::UserRole), int(Qt::BackgroundRole), int(Qt::ForegroundRole)})
        QVERIFY(!model.data(last, role).isValid());
}

void TestVehicleLiveTable::thumbnailSizeAndPlace()
{
    QList<CVehicleRecordLogInfo> records;
    CVehicleRecordLogInfo record = Record(1, "A1");
    record.platePic = Plate(QSize(400, 100));
    records << record;
    VehicleAlarmRecordModel model(nullptr, &records);
    VehicleAlarmRecordDelegate delegate;
    const QImage cell = PaintedCell(&model, delegate);
    QCOMPARE(Extent(cell, kPlateColour), QRect(25, 2, 100, 25));
}

void TestVehicleLiveTable::brokenPlateShowsUnidentified_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no picture") << QByteArray();
    QTest::newRow("bytes that are no picture") << QByteArray("not a picture at all", 20);
}

void TestVehicleLiveTable::brokenPlateShowsUnidentified()
{
    QFETCH(QByteArray, bytes);
    QList<CVehicleRecordLogInfo> records;
    CVehicleRecordLogInfo record = Record(1, "A1");
    record.platePic = bytes;
    records << record;
    VehicleAlarmRecordModel model(nullptr, &records);
    VehicleAlarmRecordDelegate delegate;
    const QImage cell = PaintedCell(&model, delegate);

    const QImage unidentified = CachedPixmap(QStringLiteral(":/pic/status/vehicle_unidentified_list.png")).toImage();
    QVERIFY(!unidentified.isNull());
    const int nHeight = unidentified.height() * 100 / unidentified.width();
    const QImage expected = unidentified.scaled(100, nHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QPoint origin(25, (30 - nHeight) / 2);
    // The opaque pixels of the scaled picture are where they belong in the cell.
    int nCompared = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb pixel = expected.pixel(x, y);
            if (qAlpha(pixel) != 255)
                continue;
            QCOMPARE(cell.pixel(origin.x() + x, origin.y() + y) & 0xFFFFFF, pixel & 0xFFFFFF);
            ++nCompared;
        }
    }
    QVERIFY(nCompared > 0);
}

// Bytes of the picture cell that read as text are not drawn beside the thumbnail.
void TestVehicleLiveTable::plateBytesAreNoText()
{
    QList<CVehicleRecordLogInfo> records;
    CVehicleRecordLogInfo record = Record(1, "A1");
    record.platePic = QByteArray(200, 'W');
    records << record;
    VehicleAlarmRecordModel model(nullptr, &records);
    VehicleAlarmRecordDelegate delegate;
    const QImage cell = PaintedCell(&model, delegate, 0, QSize(400, 60));
    // Beside the thumbnail (x 150 to 249) only the row's background, above the cell's bottom line.
    const QColor background = cell.pixelColor(0, 0);
    for (int y = 0; y < cell.height() - 1; ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            if (x < 150 || x >= 250)
                QCOMPARE(cell.pixelColor(x, y), background);
        }
    }
}

void TestVehicleLiveTable::thumbnailsFollowTheirRecords_data()
{
    // What happens to the list between two paints, and the colour row 1 must show afterwards.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("a new alarm in front") << "push" << QColor(Qt::red);
    QTest::newRow("the oldest dropped, a new one in front") << "push and drop" << QColor(Qt::red);
    QTest::newRow("the same id with another picture") << "same id" << QColor(Qt::yellow);
    QTest::newRow("the same id without a picture") << "same id, no picture" << QColor();
}

// Each row shows its own record's plate whatever rows came and went since it was first painted.
void TestVehicleLiveTable::thumbnailsFollowTheirRecords()
{
    QFETCH(QString, change);
    QFETCH(QColor, expected);
    QList<CVehicleRecordLogInfo> records;
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i) {
        CVehicleRecordLogInfo record = Record(i + 1, "A" + std::to_string(i + 1));
        record.platePic = Plate(QSize(400, 100), colours[i]);
        records << record;
    }
    VehicleAlarmRecordModel model(nullptr, &records);
    VehicleAlarmRecordDelegate delegate;
    for (int nRow = 0; nRow < 3; ++nRow)
        QCOMPARE(ThumbColour(PaintedCell(&model, delegate, nRow)), colours[nRow]);

    CVehicleRecordLogInfo fresh = Record(4, "A4");
    fresh.platePic = Plate(QSize(400, 100), Qt::cyan);
    if (change == "push") {
        records.prepend(fresh);
    } else if (change == "push and drop") {
        records.prepend(fresh);
        records.removeLast();
    } else if (change == "same id") {
        // another record under an id met before (a cleared page, another site)
        records[1].platePic = Plate(QSize(400, 100), Qt::yellow);
    } else {
        records[1].platePic.clear();
    }
    model.Refresh();
    QSet<qint64> setShown;
    for (const CVehicleRecordLogInfo& record : records)
        setShown.insert(record.recordId);
    delegate.KeepOnly(setShown);

    const QImage row1 = PaintedCell(&model, delegate, 1);
    if (expected.isValid()) {
        QCOMPARE(ThumbColour(row1), expected);
    } else {
        // the unidentified picture, not the green plate the id had before
        QVERIFY(Extent(row1, Qt::green).isNull());
    }
    if (change.startsWith("push"))
        QCOMPARE(ThumbColour(PaintedCell(&model, delegate, 0)), QColor(Qt::cyan));
    // nothing kept for rows that left
    QVERIFY(delegate.KeptCount() <= model.rowCount());
}

// A page that runs for days sees millions of alarms: the kept thumbnails stay few.
void TestVehicleLiveTable::keptThumbnailsAreBounded()
{
    QList<CVehicleRecordLogInfo> records;
    const QByteArray baPlate = Plate(QSize(400, 100));
    for (int i = 0; i < 1000; ++i) {
        CVehicleRecordLogInfo record = Record(i, "A");
        record.platePic = baPlate;
        records << record;
    }
    VehicleAlarmRecordModel model(nullptr, &records);
    VehicleAlarmRecordDelegate delegate;
    for (int nRow = 0; nRow < records.size(); ++nRow)
        PaintedCell(&model, delegate, nRow);
    QVERIFY2(delegate.KeptCount() <= 200, qPrintable(QString::number(delegate.KeptCount())));
    // the latest painted are kept
    QVERIFY(delegate.KeptCount() >= 100);
    delegate.KeepOnly({});
    QCOMPARE(delegate.KeptCount(), 0);
}

void TestVehicleLiveTable::headerClickKeepsOrder()
{
    ShownAlarms table;
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    table.ClickPlateHeader();
    table.ClickPlateHeader();
    QCOMPARE(table.Ids(), QList<qlonglong>({3, 1, 2}));
    QCOMPARE(table.records.at(0).recordId, 3LL);
}

// The rows never move, and neither does the selection: a click on a header does not carry it to
// the row its alarm would have sorted to, nor does the refresh after the next alarm.
void TestVehicleLiveTable::headerClickKeepsTheSelectedAlarm()
{
    ShownAlarms table;
    QVERIFY(QTest::qWaitForWindowExposed(&table.view));
    table.view.selectRow(1);
    // sorted up and then down by plate, alarm 1 would be first and then last
    for (int nClick = 0; nClick < 2; ++nClick) {
        table.ClickPlateHeader();
        QCOMPARE(table.view.currentIndex().row(), 1);
        QCOMPARE(table.view.currentIndex().data(Qt::UserRole).toLongLong(), 1LL);
        const QModelIndexList lstSelected = table.view.selectionModel()->selectedRows();
        QCOMPARE(lstSelected.size(), 1);
        QCOMPARE(lstSelected.at(0).row(), 1);
    }
    table.records.prepend(Record(4, "D4"));
    table.model.Refresh();
    QCOMPARE(table.Ids(), QList<qlonglong>({4, 3, 1, 2}));
}

void TestVehicleLiveTable::selectionReportsRow()
{
    QList<CVehicleRecordLogInfo> records;
    records << Record(3, "C3") << Record(1, "A1") << Record(2, "B2");
    VehicleAlarmRecordEX view;
    VehicleAlarmRecordModel model(&view, &records);
    view.setModel(&model);
    QSignalSpy spy(&view, &VehicleAlarmRecordEX::rowSelectChanged);
    view.selectRow(2);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 2);
    // A reset drops the current index: nothing to report.
    model.Refresh();
    QCOMPARE(spy.size(), 1);
}

// New alarms move every row in view; what the cells show afterwards is what a delegate that kept
// nothing paints, also after the row under the selection, the view's font or its style changed.
void TestVehicleLiveTable::keptCellsLookFreshlyPainted_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("rows moved down") << "alarm";
    QTest::newRow("selected row moved") << "selected";
    QTest::newRow("font changed") << "font";
    QTest::newRow("style sheet changed") << "sheet";
}

void TestVehicleLiveTable::keptCellsLookFreshlyPainted()
{
    QFETCH(QString, change);
    ShownAlarms alarms;
    VehicleAlarmRecordDelegate kept;
    alarms.view.setItemDelegate(&kept);
    QVERIFY(QTest::qWaitForWindowExposed(&alarms.view));
    alarms.view.selectRow(0);
    // painted once: the cells are kept
    alarms.view.viewport()->grab();
    if (change == QLatin1String("font")) {
        QFont font = alarms.view.font();
        font.setPixelSize(QFontInfo(font).pixelSize() + 5);
        alarms.view.setFont(font);
    } else if (change == QLatin1String("sheet")) {
        alarms.view.setStyleSheet(QStringLiteral("QTableView::item { color: #00FF00; padding-left: 9px; }"));
    } else {
        if (change == QLatin1String("selected"))
            alarms.view.selectRow(1);
        alarms.records.prepend(Record(4, "D4"));
        alarms.model.Refresh();
        alarms.view.selectRow(change == QLatin1String("selected") ? 2 : 1);
    }
    const QImage fromKept = alarms.view.viewport()->grab().toImage();
    VehicleAlarmRecordDelegate fresh;
    alarms.view.setItemDelegate(&fresh);
    const QImage painted = alarms.view.viewport()->grab().toImage();
    alarms.view.setItemDelegate(nullptr);
    QCOMPARE(fromKept, painted);
}

TORVEL_TEST_MAIN(TestVehicleLiveTable)
#include "tst_vehicle_live_table.moc"
