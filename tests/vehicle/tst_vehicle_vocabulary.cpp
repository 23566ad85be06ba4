// The words of the coded vehicle record fields, the speed text, and how a record's pictures are
// prepared for showing: scaled to a width, framed, or replaced when they do not decode.

#include "TestMain.h"
#include "vehicle_form.h"
#include "vehicle_picture.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

namespace vehiclevocabulary {

enum Field { kPlateColor, kVehicleColor, kPlateType, kVehicleType, kCause, kSpeedUnit };

// TextOf routes a Field value to the matching VehicleForm lookup, so one data-driven test covers
// every coded vocabulary. Any value outside the first five cases, kSpeedUnit included, falls
// through to SpeedUnitText.
QString TextOf(int nField, int nCode)
{
    switch (nField) {
    case kPlateColor:
        return VehicleForm::PlateColorText(nCode);
    case kVehicleColor:
        return VehicleForm::VehicleColorText(nCode);
    case kPlateType:
        return VehicleForm::PlateTypeText(nCode);
    case kVehicleType:
        return VehicleForm::VehicleTypeText(nCode);
    case kCause:
        return VehicleForm::VehicleCauseText(nCode);
    default:
        return VehicleForm::SpeedUnitText(nCode);
    }
}

// Builds real, decodable bytes in memory: a solid RGB32 picture of colour (10, 200, 30), saved in
// the named Qt image format. This lets the picture tests run without files on disk. The result of
// save is not checked.
QByteArray Encoded(int nWidth, int nHeight, const char* pszFormat)
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray ba;
    QBuffer buf(&ba);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, pszFormat);
    return ba;
}

// Prepare receives this Qt resource path as the picture to show when the data does not decode. The
// data rows read its size, so the expected fallback sizes follow whatever the resource holds.
const char* const kFallback = ":/pic/status/load_pic_fail_2.png";

} // namespace vehiclevocabulary

using namespace vehiclevocabulary;

class TestVehicleVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void codeTexts_data();
    void codeTexts();
    void speedText_data();
    void speedText();
    void preparedPictures_data();
    void preparedPictures();
    void frameAtBothCorners();
};

// Plate and vehicle colours share one table. Codes 0, 11 and 12 have names, while 13, 99 and -1
// are expected to read "Other". Each row name carries the field and the code, for example "plate
// colour 13".
void TestVehicleVocabulary::codeTexts_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    for (int nField : {kPlateColor, kVehicleColor}) {
        const QString strField =
            nField == kPlateColor ? QStringLiteral("plate colour") : QStringLiteral("vehicle colour");
        QTest::addRow("%s 0", qPrintable(strField)) << nField << 0 << QStringLiteral("Black");
        QTest::addRow("%s 11", qPrintable(strField)) << nField << 11 << QStringLiteral("Pink");
        QTest::addRow("%s 12", qPrintable(strField)) << nField << 12 << QStringLiteral("Transparent");
        QTest::addRow("%s 13", qPrintable(strField)) << nField << 13 << QStringLiteral("Other");
        QTest::addRow("%s 99", qPrintable(strField)) << nField << 99 << QStringLiteral("Other");
        QTest::addRow("%s -1", qPrintable(strField)) << nField << -1 << QStringLiteral("Other");
    }
    // The plate type codes are not contiguous. 4, 5, 10, 11 and 22 sit between named codes yet
    // read "Other", just as out-of-range 99 and -1 do.
    for (int nCode : {4, 5, 10, 11, 22, 99, -1})
        QTest::addRow("plate type %d", nCode) << int(kPlateType) << nCode << QStringLiteral("Other");
    QTest::newRow("plate type 0") << int(kPlateType) << 0 << QStringLiteral("Large Vehicle");
    QTest::newRow("plate type 12") << int(kPlateType) << 12 << QStringLiteral("Low Speed Vehicle");
    QTest::newRow("plate type 23") << int(kPlateType) << 23 << QStringLiteral("Border Crossing Vehicle (Hong Kong)");
    QTest::newRow("plate type 26") << int(kPlateType) << 26 << QStringLiteral("Military");
    QTest::newRow("vehicle type 0") << int(kVehicleType) << 0 << QStringLiteral("Tricycle");
    QTest::newRow("vehicle type 1") << int(kVehicleType) << 1 << QStringLiteral("Bus");
    QTest::newRow("vehicle type 2") << int(kVehicleType) << 2 << QStringLiteral("Other");
    QTest::newRow("vehicle type 999") << int(kVehicleType) << 999 << QStringLiteral("Other");
    QTest::newRow("cause 0") << int(kCause) << 0 << QStringLiteral("Robbed Vehicle");
    QTest::newRow("cause 4") << int(kCause) << 4 << QStringLiteral("Emergency Control");
    // Unlike the other fields, an unknown cause (6, or 65535) gives an empty string rather than
    // "Other". Code 5 still has a name.
    QTest::newRow("cause 5") << int(kCause) << 5 << QStringLiteral("ALL");
    QTest::newRow("cause 6") << int(kCause) << 6 << QString();
    QTest::newRow("cause 65535") << int(kCause) << 65535 << QString();
    QTest::newRow("unit 0") << int(kSpeedUnit) << 0 << QStringLiteral("km/h");
    QTest::newRow("unit 1") << int(kSpeedUnit) << 1 << QStringLiteral("mph");
    // An unknown speed unit is also an empty string, and speedText relies on that.
    QTest::newRow("unit 2") << int(kSpeedUnit) << 2 << QString();
}

void TestVehicleVocabulary::codeTexts()
{
    QFETCH(int, field);
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(TextOf(field, code), text);
}

void TestVehicleVocabulary::speedText_data()
{
    QTest::addColumn<uint>("speed");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");
    QTest::newRow("km/h") << 60u << 0 << QStringLiteral("60km/h");
    QTest::newRow("mph") << 0u << 1 << QStringLiteral("0mph");
    // With unit 2 the unit text is empty, so only the number is left: 45 becomes "45".
    QTest::newRow("unknown unit") << 45u << 2 << QStringLiteral("45");
    // the largest speed a record holds is shown as it is, never as a negative number
    QTest::newRow("0xFFFFFFFF") << 0xFFFFFFFFu << 0 << QStringLiteral("4294967295km/h");
}

void TestVehicleVocabulary::speedText()
{
    QFETCH(uint, speed);
    QFETCH(int, unit);
    QFETCH(QString, text);
    QCOMPARE(VehiclePicture::SpeedText(speed, unit), text);
}

void TestVehicleVocabulary::preparedPictures_data()
{
    // The fallback rows divide by the resource's width. If the resource is missing, QVERIFY
    // returns from this data function before any of those rows is built, so the test never divides
    // by zero.
    const QSize fallback = QPixmap(QString::fromLatin1(kFallback)).size();
    QVERIFY(!fallback.isEmpty());
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("isFallback");
    // Expected heights keep the aspect ratio: source height * target width / source width. For
    // example, 750 * 260 / 1000 = 195.
    QTest::newRow("1000 x 750 at 260") << Encoded(1000, 750, "JPG") << 260 << QSize(260, 195) << false;
    // 100 x 260 / 333 = 78.07: integer arithmetic
    QTest::newRow("333 x 100 at 260") << Encoded(333, 100, "PNG") << 260 << QSize(260, 78) << false;
    // Scaling also enlarges: 600 * 400 / 300 gives a height of 800.
    QTest::newRow("300 x 600 at 400") << Encoded(300, 600, "BMP") << 400 << QSize(400, 800) << false;
    // Undecodable and empty data both yield the fallback picture, scaled to the requested width by
    // the same integer formula.
    QTest::newRow("garbage") << QByteArray("not a picture at all") << 260
                             << QSize(260, fallback.height() * 260 / fallback.width()) << true;
    QTest::newRow("empty") << QByteArray() << 200 << QSize(200, fallback.height() * 200 / fallback.width()) << true;
    // a JPEG cut short after its header: the format is recognised, the picture is not there
    QTest::newRow("truncated JPEG") << Encoded(1000, 750, "JPG").left(20) << 260
                                    << QSize(260, fallback.height() * 260 / fallback.width()) << true;
}

void TestVehicleVocabulary::preparedPictures()
{
    QFETCH(QByteArray, data);
    QFETCH(int, width);
    QFETCH(QSize, size);
    QFETCH(bool, isFallback);
    // Prepare is given the encoded bytes, the fallback path and the target width; the height is
    // left to it.
    const QPixmap pix = VehiclePicture::Prepare(data, QString::fromLatin1(kFallback), width);
    QCOMPARE(pix.size(), size);
    // The centre pixel is sampled because it lies away from any frame. A strong green with little
    // red identifies the test picture, so that colour test must come out false exactly when the
    // fallback is expected.
    const QColor centre = pix.toImage().pixelColor(size.width() / 2, size.height() / 2);
    // the decoded picture is green throughout; the fallback is not
    QCOMPARE(centre.green() > 150 && centre.red() < 60, !isFallback);
}

// The source is encoded as PNG, which is lossless, so pixels inside the frame keep a green of
// exactly 200; JPEG could shift it. A frame colour colours only the outermost ring of the 260 x
// 195 result.
void TestVehicleVocabulary::frameAtBothCorners()
{
    const QColor frame(250, 20, 20);
    const QPixmap pix = VehiclePicture::Prepare(Encoded(1000, 750, "PNG"), QString::fromLatin1(kFallback), 260, frame);
    QCOMPARE(pix.size(), QSize(260, 195));
    const QImage image = pix.toImage();
    // the outline runs along every edge, through both corners
    for (const QPoint& pt : {QPoint(0, 0), QPoint(259, 194), QPoint(259, 0), QPoint(0, 194), QPoint(130, 0),
                             QPoint(0, 97), QPoint(259, 97), QPoint(130, 194)})
        QCOMPARE(image.pixelColor(pt), frame);
    // inside it the picture shows
    QCOMPARE(image.pixelColor(1, 1).green(), 200);
    // The pixel one step in from the opposite corner is still the picture, so the frame is exactly
    // one pixel wide at both ends.
    QCOMPARE(image.pixelColor(258, 193).green(), 200);
    // without a colour there is no frame
    const QImage plain =
        VehiclePicture::Prepare(Encoded(1000, 750, "PNG"), QString::fromLatin1(kFallback), 260).toImage();
    // Prepare called without the frame argument leaves even the corner pixels showing the picture.
    QCOMPARE(plain.pixelColor(0, 0).green(), 200);
    QCOMPARE(plain.pixelColor(259, 194).green(), 200);
}

TORVEL_TEST_MAIN(TestVehicleVocabulary)
#include "tst_vehicle_vocabulary.moc"
