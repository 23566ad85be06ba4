// The two live detail dialogs: how each fills its pictures (scaled to their widths, framed,
// fallbacks for what is missing), the vehicle photo group of the alarm dialog, the value labels
// and the buttons that step or close.

#include "TestMain.h"
#include "vehicle_form.h"
#include "vehicle_livealarmdetail.h"
#include "vehicle_livesnapdetail.h"

#include "TestSite.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"

#include <QBuffer>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

// Grey border colour that every shown picture is expected to carry; Framed compares sampled pixels
// of each shown picture against it.
const QColor kFrame(210, 210, 210);
// Solid colour of every generated picture, so finding it at the centre of a shown image proves the
// real picture was drawn and not a fallback.
const QColor kFill(0, 128, 255);
const N_TIME_T kT0 = 1700000000;

// Encodes a solid kFill PNG of the given size. An empty or invalid size yields empty bytes, which
// the "no pictures" rows expect the dialogs to replace with their fallback pictures.
QByteArray Picture(const QSize& size)
{
    if (size.isEmpty())
        return QByteArray();
    QImage image(size, QImage::Format_RGB32);
    image.fill(kFill);
    QByteArray ba;
    QBuffer buffer(&ba);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return ba;
}

// Each value is chosen to drive one label path: vehicleColor 99 lies outside the colour table, so
// the label reads Other; speed 0 with unit 0 gives the plain speed row; the channel name mixes
// non-ASCII text to check UTF-8 handling.
CVehicleRecordLogInfo Record()
{
    CVehicleRecordLogInfo record;
    // Not in the store: the fetches leave the pictures as given.
    record.recordId = 987654321;
    record.channelId = 424242;
    record.snapTime = kT0;
    record.channelName = "车牌 Lane 1";
    record.plateNumber = "A12345";
    record.plateColor = 4;
    record.plateType = 1;
    record.vehicleType = 2;
    record.vehicleColor = 99;
    record.cause = 1;
    record.speed = 0;
    record.speedUnit = 0;
    return record;
}

QLabel* Label(QWidget* pDialog, const char* pszName)
{
    return pDialog->findChild<QLabel*>(QLatin1String(pszName));
}

// Returns a null image when the label is missing or holds no pixmap, so the later size and frame
// checks fail instead of crashing.
QImage Shown(QWidget* pDialog, const char* pszName)
{
    QLabel* pLabel = Label(pDialog, pszName);
    return pLabel != nullptr ? pLabel->pixmap(Qt::ReturnByValue).toImage() : QImage();
}

// Filled from the record by the dialog of that kind (0 alarm, 1 snapshot).
void Fill(QWidget* pDialog, int nKind, CVehicleRecordLogInfo record)
{
    // The casts are unchecked, so nKind must match the kind that Dialog was built with.
    if (nKind == 0)
        static_cast<VehicleLiveAlarmDetail*>(pDialog)->SetAlarmInfo(record);
    else
        static_cast<VehicleLiveSnapDetail*>(pDialog)->SetSnapInfo(record);
}

// Both kinds are owned through QWidget so that one test body serves both; kind 0 is the alarm
// dialog and any other value the snapshot dialog.
std::unique_ptr<QWidget> Dialog(int nKind)
{
    if (nKind == 0)
        return std::unique_ptr<QWidget>(new VehicleLiveAlarmDetail);
    return std::unique_ptr<QWidget>(new VehicleLiveSnapDetail);
}

// Samples only three border pixels. For a 400 x 225 image these are (0,0), (399,224) and (200,0).
// A picture with no frame drawn around it would show kFill at these points.
bool Framed(const QImage& image)
{
    return image.pixelColor(0, 0) == kFrame && image.pixelColor(image.width() - 1, image.height() - 1) == kFrame &&
           image.pixelColor(image.width() / 2, 0) == kFrame;
}

} // namespace

class TestVehicleLiveDetails : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pictures_data();
    void pictures();
    void vehiclePhotoGroup();
    void values_data();
    void values();
    void buttons_data();
    void buttons();

private:
    std::unique_ptr<LoggedInSite> m_site;
};

void TestVehicleLiveDetails::initTestCase()
{
    // One logged-in site lives for the whole run and is created before any dialog is built; the
    // run stops here if the login failed.
    m_site.reset(new LoggedInSite);
    QVERIFY(m_site->isLoggedIn());
}

void TestVehicleLiveDetails::cleanupTestCase()
{
    // Released explicitly at the end of the run rather than left to the test object's destructor.
    m_site.reset();
}

void TestVehicleLiveDetails::pictures_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("snap");
    QTest::addColumn<QSize>("plate");
    QTest::addColumn<QSize>("sceneShown");
    QTest::addColumn<QSize>("plateShown");
    QTest::addColumn<bool>("sceneIsPicture");
    for (int kind : {0, 1}) {
        const QByteArray name = kind == 0 ? "alarm, " : "snapshot, ";
        // The fail picture is 174 x 120, the unidentified plate 260 x 90.
        QTest::newRow(name + "no pictures") << kind << QSize() << QSize() << QSize(400, 275) << QSize(200, 69) << false;
        // Scene pictures are scaled to a width of 400 and plates to a width of 200, keeping their
        // aspect. So 300 x 600 becomes 400 x 800, and 100 x 50 becomes 200 x 100.
        QTest::newRow(name + "portrait") << kind << QSize(300, 600) << QSize(100, 50) << QSize(400, 800)
                                         << QSize(200, 100) << true;
        // Heights are truncated. 1080 * 400 / 1920 is 225, and 100 * 200 / 333 is 60.06, shown as
        // 60. The fallbacks likewise give 120 * 400 / 174 = 275 and 90 * 200 / 260 = 69.
        QTest::newRow(name + "wide") << kind << QSize(1920, 1080) << QSize(333, 100) << QSize(400, 225)
                                     << QSize(200, 60) << true;
    }
}

void TestVehicleLiveDetails::pictures()
{
    QFETCH(int, kind);
    QFETCH(QSize, snap);
    QFETCH(QSize, plate);
    QFETCH(QSize, sceneShown);
    QFETCH(QSize, plateShown);
    QFETCH(bool, sceneIsPicture);
    const std::unique_ptr<QWidget> dialog = Dialog(kind);
    CVehicleRecordLogInfo record = Record();
    record.snapPic = Picture(snap);
    record.platePic = Picture(plate);
    Fill(dialog.get(), kind, record);

    const QImage scene = Shown(dialog.get(), "label_largePic");
    const QImage platePic = Shown(dialog.get(), "label_littlePic");
    QCOMPARE(scene.size(), sceneShown);
    QCOMPARE(platePic.size(), plateShown);
    QVERIFY(Framed(scene));
    QVERIFY(Framed(platePic));
    // The fallback pictures are not solid kFill, so the centre pixel is checked only when a real
    // picture was given.
    if (sceneIsPicture)
        QCOMPARE(scene.pixelColor(scene.width() / 2, scene.height() / 2), kFill);
    // The plate picture stays shown whatever the alarm's vehicle photo.
    QVERIFY(Label(dialog.get(), "label_littlePic")->isVisibleTo(dialog.get()));
}

void TestVehicleLiveDetails::vehiclePhotoGroup()
{
    VehicleLiveAlarmDetail dialog;
    QFrame* pPlateGroup = dialog.findChild<QFrame*>(QStringLiteral("frameconPic"));
    QLabel* pPhoto = Label(&dialog, "label_lConPic");
    QVERIFY(pPlateGroup && pPhoto);

    // With no conPic, the plate group stays visible while the photo label is hidden.
    CVehicleRecordLogInfo none = Record();
    dialog.SetAlarmInfo(none);
    QVERIFY(pPlateGroup->isVisibleTo(&dialog));
    QVERIFY(!pPhoto->isVisibleTo(&dialog));
    QVERIFY(!Label(&dialog, "label_6")->isVisibleTo(&dialog));
    // the fail picture at its own size, unframed
    QCOMPARE(pPhoto->pixmap(Qt::ReturnByValue).size(), QSize(174, 120));

    CVehicleRecordLogInfo withPhoto = Record();
    withPhoto.conPic = Picture(QSize(400, 300));
    dialog.SetAlarmInfo(withPhoto);
    QVERIFY(pPlateGroup->isVisibleTo(&dialog));
    QVERIFY(pPhoto->isVisibleTo(&dialog));
    const QImage photo = pPhoto->pixmap(Qt::ReturnByValue).toImage();
    // 400 x 300 scaled to a width of 200 keeps its 4:3 shape, giving 200 x 150.
    QCOMPARE(photo.size(), QSize(200, 150));
    QVERIFY(Framed(photo));

    // Refilling with a record that has no photo must hide the label again, so the previous alarm's
    // photo does not carry over.
    dialog.SetAlarmInfo(none);
    QVERIFY(!pPhoto->isVisibleTo(&dialog));
    QVERIFY(pPlateGroup->isVisibleTo(&dialog));
}

void TestVehicleLiveDetails::values_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<unsigned int>("speed");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("speedText");
    QTest::newRow("alarm, 0 km/h") << 0 << 0u << 0 << QStringLiteral("0") + VehicleForm::SpeedUnitText(0);
    // An unknown unit adds no suffix, leaving only the number.
    QTest::newRow("snapshot, unknown unit") << 1 << 0u << 7 << QStringLiteral("0");
    // 0x80000001 read as unsigned is 2147483649; the label must not show it as a negative signed
    // value.
    QTest::newRow("snapshot, top bit set") << 1 << 0x80000001u << 1
                                           << QStringLiteral("2147483649") + VehicleForm::SpeedUnitText(1);
}

void TestVehicleLiveDetails::values()
{
    QFETCH(int, kind);
    QFETCH(unsigned int, speed);
    QFETCH(int, unit);
    QFETCH(QString, speedText);
    const std::unique_ptr<QWidget> dialog = Dialog(kind);
    CVehicleRecordLogInfo record = Record();
    record.speed = speed;
    record.speedUnit = unit;
    Fill(dialog.get(), kind, record);
    QCOMPARE(Label(dialog.get(), "labelSpeed")->text(), speedText);
    QCOMPARE(Label(dialog.get(), "labelChnName")->text(), QString::fromUtf8("车牌 Lane 1"));
    QCOMPARE(Label(dialog.get(), "labelPlateNum")->text(), QStringLiteral("A12345"));
    // The label must match CCommonUtil's formatting of the snap time after it is narrowed to int.
    QCOMPARE(Label(dialog.get(), "labelPassingTime")->text(),
             QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(kT0))));
    QCOMPARE(Label(dialog.get(), "labelPlateColor")->text(), VehicleForm::PlateColorText(4));
    QCOMPARE(Label(dialog.get(), "labelPlateType")->text(), VehicleForm::PlateTypeText(1));
    QCOMPARE(Label(dialog.get(), "labelVehicleType")->text(), VehicleForm::VehicleTypeText(2));
    // a colour outside the table
    QCOMPARE(Label(dialog.get(), "labelVehicleColor")->text(), VehicleForm::tr("Other"));
    if (kind == 0) {
        QCOMPARE(Label(dialog.get(), "labelCause")->text(), VehicleForm::VehicleCauseText(1));
    } else {
        // the snapshot dialog's blank row stays blank
        QCOMPARE(Label(dialog.get(), "label_23")->text(), QString());
        QCOMPARE(Label(dialog.get(), "label_24")->text(), QString());
    }
}

void TestVehicleLiveDetails::buttons_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("alarm") << 0;
    QTest::newRow("snapshot") << 1;
}

void TestVehicleLiveDetails::buttons()
{
    QFETCH(int, kind);
    const std::unique_ptr<QWidget> dialog = Dialog(kind);
    QSignalSpy spyPre(dialog.get(), SIGNAL(show_pre()));
    QSignalSpy spyNext(dialog.get(), SIGNAL(show_next()));
    // Both step buttons share the object name btnStep, so both are clicked. The check then expects
    // one show_pre and one show_next without relying on which button is which.
    QList<QPushButton*> steps = dialog->findChildren<QPushButton*>(QStringLiteral("btnStep"));
    QCOMPARE(steps.size(), 2);
    for (QPushButton* pButton : steps)
        pButton->click();
    QCOMPARE(spyPre.size(), 1);
    QCOMPARE(spyNext.size(), 1);
    // This cast assumes both dialog kinds derive from QDialog.
    QDialog* pDialog = static_cast<QDialog*>(dialog.get());
    // The dialog is shown first so the cancel click can be seen to hide it and leave the result
    // Rejected.
    pDialog->show();
    dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    QCOMPARE(pDialog->result(), int(QDialog::Rejected));
    QVERIFY(!pDialog->isVisible());
}

TORVEL_TEST_MAIN(TestVehicleLiveDetails)
#include "tst_vehicle_live_details.moc"
