// The pictures of the live face views: the face cut from the scene when the camera sent none,
// the fail picture's sizes, the similarity strip, the attribute rows and the refilling of an
// open detail dialog, the alarm table models, and the full-screen picture.

#include "TestMain.h"
#include "custom_list_widget_item.h"
#include "face_liveform.h"
#include "facelive_blackrecordex.h"
#include "facelive_blackrecordmodel.h"
#include "facelive_recorddetail.h"
#include "facelive_snapdetail.h"
#include "facelive_whiterecordmodel.h"
#include "facepic_fullscreen.h"
#include "facepic_show.h"
#include "facepic_view.h"

#include "TestSite.h"
#include "UiWatch.h"

#include "SimControl.h"

#include <QBuffer>
#include <QGraphicsPixmapItem>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

// A scene of 400 x 300: blue, with the face box (in 1/10000) filled green, corners included.
const QSize kSceneSize(400, 300);
// The face box is given in ten-thousandths of the scene size, so on 400 x 300 the left edge 2500
// maps to 400 * 2500 / 10000 = 100 and the top 2000 maps to 300 * 2000 / 10000 = 60.
const int kBoxLeft = 2500;
const int kBoxTop = 2000;
// Right 5000 maps to x 200 and bottom 6000 maps to y 180, which are the far corners of kBoxPixels.
const int kBoxRight = 5000;
const int kBoxBottom = 6000;
// QRect built from two points includes both corners, so the box is 101 x 121 pixels and the fill
// loops in SceneBytes use <= on right() and bottom().
const QRect kBoxPixels(QPoint(100, 60), QPoint(200, 180));
const QColor kSceneColour(0, 0, 255);
const QColor kFaceColour(0, 255, 0);

// Encodes the image as PNG into an in-memory buffer, giving the same kind of byte array the
// records carry for their pictures.
QByteArray Encoded(const QImage& image)
{
    QByteArray ba;
    QBuffer buffer(&ba);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return ba;
}

// A blue scene with exactly 101 * 121 = 12221 green pixels, so any face cut from it can be checked
// by counting green.
QByteArray SceneBytes()
{
    QImage scene(kSceneSize, QImage::Format_RGB32);
    scene.fill(kSceneColour);
    for (int y = kBoxPixels.top(); y <= kBoxPixels.bottom(); ++y) {
        for (int x = kBoxPixels.left(); x <= kBoxPixels.right(); ++x)
            scene.setPixelColor(x, y, kFaceColour);
    }
    return Encoded(scene);
}

QByteArray Plain(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return Encoded(image);
}

// A template, because the alarm and the snapshot records both carry the four face box fields under
// the same names.
template <class Record> void SetBox(Record& rec)
{
    rec.m_nFaceLeft = kBoxLeft;
    rec.m_nFaceTop = kBoxTop;
    rec.m_nFaceRight = kBoxRight;
    rec.m_nFaceBottom = kBoxBottom;
}

// The delivered face is yellow and the library photo cyan, so a test can tell a delivered picture
// from one cut out of the green box by its colour alone.
CFaceAlarmLogInfo Alarm(int nLibType, unsigned int nSimilarity, const std::string& strName)
{
    CFaceAlarmLogInfo alarm;
    alarm.m_lId = 1;
    alarm.m_nLibType = nLibType;
    alarm.m_tTime = 1700000000;
    alarm.m_nSimilarity = nSimilarity;
    alarm.m_strSrcName = "Camera";
    alarm.m_strName = strName;
    alarm.m_baScenePic = SceneBytes();
    alarm.m_baFacePic = Plain(QSize(60, 80), Qt::yellow);
    alarm.m_baLibPhoto = Plain(QSize(60, 80), Qt::cyan);
    SetBox(alarm);
    return alarm;
}

// Copies only the time, camera, pictures and box, which is what the snapshot views read from an
// alarm.
CFaceSnapLogInfo SnapOf(const CFaceAlarmLogInfo& alarm)
{
    CFaceSnapLogInfo snap;
    snap.m_tTime = alarm.m_tTime;
    snap.m_strCameraName = alarm.m_strSrcName;
    snap.m_baScenePic = alarm.m_baScenePic;
    snap.m_baFacePic = alarm.m_baFacePic;
    SetBox(snap);
    return snap;
}

// Returns a null image when the label is missing, so a wrong name fails the size comparison
// instead of crashing.
QImage PictureOf(const QWidget& owner, const char* pszLabel)
{
    const QLabel* pLabel = owner.findChild<QLabel*>(QLatin1String(pszLabel));
    return pLabel ? pLabel->pixmap(Qt::ReturnByValue).toImage() : QImage();
}

// Counts exact colour matches only; a pixel blended by scaling or antialiasing is not counted.
int CountOf(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return n;
}

// A pen of 2 pixels covers one of the neighbours of its line as well, depending on the engine.
bool ColourNear(const QImage& image, int x, int y, const QColor& colour)
{
    // Checks the 3 x 3 block around (x, y); valid() skips neighbours outside the image, so points
    // on an edge can be tested.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (image.valid(x + dx, y + dy) && image.pixelColor(x + dx, y + dy) == colour)
                return true;
        }
    }
    return false;
}

// Uses isHidden rather than isVisible, so it answers for widgets of a dialog that has never been
// shown.
bool Shown(const QWidget& owner, const QString& strName)
{
    const QWidget* pWidget = owner.findChild<QWidget*>(strName);
    return pWidget != nullptr && !pWidget->isHidden();
}

} // namespace

class TestFaceLivePictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void faceCutFromScene_data();
    void faceCutFromScene();
    void failPictureSizes_data();
    void failPictureSizes();
    void snapshotSceneWithBox();
    void similarityStrip();
    void attributeRows_data();
    void attributeRows();
    void openDialogFollowsTheAlarm();
    void showOriginalSnapshot();
    void fullScreenPicture();
    void alarmTables();

private:
    // One logged-in site serves every test; it is created once in initTestCase and released in
    // cleanupTestCase.
    std::unique_ptr<LoggedInSite> m_site;
};

void TestFaceLivePictures::initTestCase()
{
    m_site.reset(new LoggedInSite);
    QVERIFY(m_site->isLoggedIn());
}

void TestFaceLivePictures::cleanup()
{
    // Runs after each test, so a watch set up with WhenShown in one test cannot fire in the next.
    testsupport::StopWatching();
}

void TestFaceLivePictures::cleanupTestCase()
{
    m_site.reset();
}

// Without a face picture every view shows the box cut from the unmarked scene.
void TestFaceLivePictures::faceCutFromScene_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QSize>("size");
    QTest::newRow("snapshot strip") << "strip" << QSize(200, 200);
    // The cut box is 101 x 121; scaled to 154 wide with its proportions it is 121 * 154 / 101 =
    // 184 high in integer arithmetic.
    QTest::newRow("snapshot detail") << "snapshot detail" << QSize(154, 121 * 154 / 101);
    QTest::newRow("alarm detail") << "alarm detail" << QSize(240, 280);
    QTest::newRow("picture pair") << "pair" << QSize(154, 186);
}

void TestFaceLivePictures::faceCutFromScene()
{
    QFETCH(QString, view);
    QFETCH(QSize, size);
    CFaceAlarmLogInfo alarm = Alarm(0, 87, "Cut");
    // With no face picture the views must fall back to cutting the box out of the scene.
    alarm.m_baFacePic.clear();
    QImage face;
    if (view == QLatin1String("strip")) {
        FaceLiveForm page;
        page.AddSnapshot(SnapOf(alarm));
        QListWidgetItem* pItem = page.findChild<QListWidget*>(QStringLiteral("ListWidget"))->item(0);
        // The icon is asked for at 200 x 200, the size this row expects.
        face = pItem->icon().pixmap(QSize(200, 200)).toImage();
    } else if (view == QLatin1String("snapshot detail")) {
        FaceLiveSnapDetail dlg;
        dlg.SetSnapInfo(SnapOf(alarm));
        // Inside its light frame.
        face = PictureOf(dlg, "label_littlePic").copy(QRect(2, 2, 150, size.height() - 4));
        QCOMPARE(PictureOf(dlg, "label_littlePic").size(), size);
        // After the 2 pixel frame is cut off on each side, the expected size becomes the copied
        // 150 x 180.
        size = face.size();
    } else if (view == QLatin1String("alarm detail")) {
        FaceLiveRecordDetail dlg;
        dlg.SetAlarmInfo(alarm);
        face = PictureOf(dlg, "snapLabel");
    } else {
        FacePicShow pair;
        pair.SetAlarmInfo(alarm);
        face = PictureOf(pair, "labelSnapPic");
    }
    QCOMPARE(face.size(), size);
    // Every pixel must be green: the cut holds only the box, with no blue from around it.
    QCOMPARE(CountOf(face, kFaceColour), size.width() * size.height());
    // The red box drawn on the scene views must not appear in the cut face.
    QCOMPARE(CountOf(face, QColor(255, 0, 0)), 0);
}

void TestFaceLivePictures::failPictureSizes_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QSize>("size");
    // 174 x 120 scaled to 618 wide keeps its proportions.
    QTest::newRow("snapshot scene") << "snapshot detail"
                                    << "label_largePic" << QSize(618, 426);
    // The same proportions scaled to 154 wide give 154 * 120 / 174 = 106.
    QTest::newRow("snapshot face") << "snapshot detail"
                                   << "label_littlePic" << QSize(154, 106);
    QTest::newRow("alarm face") << "alarm detail"
                                << "snapLabel" << QSize(240, 280);
    QTest::newRow("alarm library photo") << "alarm detail"
                                         << "libLabel" << QSize(240, 280);
    QTest::newRow("pair face") << "pair"
                               << "labelSnapPic" << QSize(154, 186);
    QTest::newRow("pair library photo") << "pair"
                                        << "labelStandarPic" << QSize(154, 186);
}

void TestFaceLivePictures::failPictureSizes()
{
    QFETCH(QString, view);
    QFETCH(QString, label);
    QFETCH(QSize, size);
    CFaceAlarmLogInfo alarm = Alarm(0, 87, "Nothing");
    // Bytes that do not decode, together with the cleared face and library photo, force every view
    // onto its fail picture.
    alarm.m_baScenePic = QByteArray("not a picture");
    alarm.m_baFacePic.clear();
    alarm.m_baLibPhoto.clear();
    std::unique_ptr<QWidget> pView;
    if (view == QLatin1String("snapshot detail")) {
        auto* pDlg = new FaceLiveSnapDetail;
        pDlg->SetSnapInfo(SnapOf(alarm));
        pView.reset(pDlg);
    } else if (view == QLatin1String("alarm detail")) {
        auto* pDlg = new FaceLiveRecordDetail;
        pDlg->SetAlarmInfo(alarm);
        // No scene: nothing to show full screen.
        QVERIFY(!Shown(*pDlg, QStringLiteral("btnOk")));
        pView.reset(pDlg);
    } else {
        auto* pPair = new FacePicShow;
        pPair->SetAlarmInfo(alarm);
        pView.reset(pPair);
    }
    QCOMPARE(PictureOf(*pView, qPrintable(label)).size(), size);
}

// The scene 618 wide, its proportions kept, the red box at the box's proportional place.
void TestFaceLivePictures::snapshotSceneWithBox()
{
    FaceLiveSnapDetail dlg;
    dlg.SetSnapInfo(SnapOf(Alarm(0, 87, "Scene")));
    const QImage scene = PictureOf(dlg, "label_largePic");
    // 300 * 618 / 400 = 463 in integer arithmetic.
    QCOMPARE(scene.size(), QSize(618, 300 * 618 / 400));
    // Box: (154, 92) to (309, 277) in the scaled scene.
    const QColor red(255, 0, 0);
    QVERIFY(ColourNear(scene, 154, 150, red));
    QVERIFY(ColourNear(scene, 309, 150, red));
    QVERIFY(ColourNear(scene, 230, 92, red));
    QVERIFY(ColourNear(scene, 230, 277, red));
    // The centre of the box holds no red, so only the outline is drawn and the fill stays green,
    // as the next line checks.
    QVERIFY(!ColourNear(scene, 230, 150, red));
    QCOMPARE(scene.pixelColor(230, 150), kFaceColour);
    // The light frame around it.
    QVERIFY(ColourNear(scene, 0, 200, QColor(210, 210, 210)));
    // The delivered face, not a cut.
    QCOMPARE(CountOf(PictureOf(dlg, "label_littlePic"), QColor(Qt::yellow)) > 0, true);
    QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("label_SnapCameraData"))->text(), QStringLiteral("Camera"));
}

void TestFaceLivePictures::similarityStrip()
{
    FacePicShow pair;
    pair.resize(340, 250);
    pair.SetAlarmInfo(Alarm(0, 87, "Black"));
    auto* pStrip = pair.findChild<QLabel*>(QStringLiteral("SimilarLabel"));
    QCOMPARE(pStrip->text(), QStringLiteral("87%"));
    // The strip sits 10 pixels in from the left and right and 30 from the bottom: 340 - 20 = 320
    // wide, top at 250 - 30 = 220.
    QCOMPARE(pStrip->geometry(), QRect(10, 250 - 30, 340 - 20, 20));

    // Resized while hidden, then shown: 10 pixels inside the new edges.
    pair.resize(500, 300);
    pair.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pair));
    // For 500 x 300 this gives top 300 - 30 = 270 and width 500 - 20 = 480.
    QCOMPARE(pStrip->geometry(), QRect(10, 270, 480, 20));
    QVERIFY(pStrip->isVisible());
    // A resize while shown leaves it; the next alarm places it again.
    pair.resize(600, 320);
    QCoreApplication::processEvents();
    // The geometry still matches the 500 x 300 placement, because the resize alone does not move
    // the strip.
    QCOMPARE(pStrip->geometry(), QRect(10, 270, 480, 20));
    pair.SetAlarmInfo(Alarm(0, 0, "Zero"));
    // For 600 x 320 the new alarm places it at 320 - 30 = 290 and 600 - 20 = 580 wide.
    QCOMPARE(pStrip->geometry(), QRect(10, 290, 580, 20));
    QCOMPARE(pStrip->text(), QStringLiteral("0%"));

    // A whitelist alarm shows the scene and no similarity.
    pair.SetAlarmInfo(Alarm(1, 55, "White"));
    QVERIFY(!pStrip->isVisible());
    // The library label takes the scene at 240 wide in place of the 154 wide photo used for
    // blacklist alarms.
    QCOMPARE(PictureOf(pair, "labelStandarPic").size(), QSize(240, 186));
}

void TestFaceLivePictures::attributeRows_data()
{
    QTest::addColumn<int>("enabled");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("shown");
    QTest::newRow("enabled and present") << 1 << true << true;
    QTest::newRow("enabled, absent") << 1 << false << false;
    QTest::newRow("disabled, present") << 0 << true << false;
}

void TestFaceLivePictures::attributeRows()
{
    QFETCH(int, enabled);
    QFETCH(bool, present);
    QFETCH(bool, shown);
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CCustomProperty prop;
    // Attribute 2 is read from the service and its settings kept, so they can be written back at
    // the end of the test.
    QCOMPARE(pSvc->FaceGetPropertyInfo(2, prop), 0);
    const CCustomProperty kept = prop;
    // Only the enable flag varies by row; the name is set so a shown row can be checked by its
    // text.
    prop.m_bEnable = enabled;
    prop.m_strName = "Vehicle";
    QCOMPARE(pSvc->FaceEditProperty(prop), 0);

    CFaceAlarmLogInfo alarm = Alarm(0, 87, "Member");
    // Attribute 1 always has a value, giving a row that should be shown whatever the data row sets
    // for attribute 2.
    alarm.m_mapCustom[1] = "first";
    if (present)
        alarm.m_mapCustom[2] = "Blue van";
    FaceLiveRecordDetail dlg;
    dlg.SetAlarmInfo(alarm);
    QCOMPARE(Shown(dlg, QStringLiteral("labelProperty2")), shown);
    QCOMPARE(Shown(dlg, QStringLiteral("oProperty2")), shown);
    if (shown) {
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("labelProperty2"))->text(), QStringLiteral("Vehicle"));
        QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("oProperty2"))->text(), QStringLiteral("Blue van"));
    }
    // An attribute without a value is hidden; attribute 1 has one.
    QVERIFY(Shown(dlg, QStringLiteral("oProperty1")));
    QVERIFY(!Shown(dlg, QStringLiteral("oProperty3")));
    // Writes the kept settings back so later tests see attribute 2 as it was.
    QCOMPARE(pSvc->FaceEditProperty(kept), 0);
}

// An open alarm detail dialog shows every new alarm of the pair, and none once it is closed.
void TestFaceLivePictures::openDialogFollowsTheAlarm()
{
    FacePicShow pair;
    pair.SetAlarmInfo(Alarm(0, 87, "First"));
    // Kept so that after the dialog closes the test can check it was not refilled by the third
    // alarm.
    auto* pDetail = pair.findChild<FaceLiveRecordDetail*>();
    QString strWhileOpen, strSimilarWhileOpen;
    // The callback runs while the dialog opened by the click below is shown; the new alarm is sent
    // then, and the dialog is closed before the click returns.
    testsupport::WhenShown<FaceLiveRecordDetail>([&](FaceLiveRecordDetail* pDlg) {
        CFaceAlarmLogInfo second = Alarm(0, 64, "Second");
        // An empty country is sent while the dialog is open, as part of what the open dialog must
        // take over from the pair.
        second.m_strCountry = "";
        pair.SetAlarmInfo(second);
        strWhileOpen = pDlg->findChild<QLabel*>(QStringLiteral("oName"))->text();
        strSimilarWhileOpen = pDlg->findChild<QLabel*>(QStringLiteral("SimilarLabel"))->text();
        pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    pair.findChild<QPushButton*>(QStringLiteral("ShowDetail"))->click();
    QCOMPARE(strWhileOpen, QStringLiteral("Second"));
    QCOMPARE(strSimilarWhileOpen, QStringLiteral("64%"));
    pair.SetAlarmInfo(Alarm(0, 50, "Third"));
    // Still the second name: after closing, the dialog is not refilled.
    QCOMPARE(pDetail->findChild<QLabel*>(QStringLiteral("oName"))->text(), QStringLiteral("Second"));

    // A whitelist alarm opens the snapshot dialog, which forwards its steps.
    pair.SetAlarmInfo(Alarm(1, 50, "White"));
    // The spy is created before the click, so the step forwarded from the snapshot dialog is
    // counted once.
    QSignalSpy spyPre(&pair, &FacePicShow::show_pre);
    testsupport::WhenShown<FaceLiveSnapDetail>([](FaceLiveSnapDetail* pDlg) {
        // value(0) takes the first step button found, or a null pointer if none exists.
        pDlg->findChildren<QPushButton*>(QStringLiteral("btnStep")).value(0)->click();
        pDlg->reject();
    });
    pair.findChild<QPushButton*>(QStringLiteral("ShowDetail"))->click();
    QCOMPARE(spyPre.size(), 1);
}

void TestFaceLivePictures::showOriginalSnapshot()
{
    FaceLiveRecordDetail dlg;
    CFaceAlarmLogInfo alarm = Alarm(0, 87, "Member");
    alarm.m_strCountry = "China";
    dlg.SetAlarmInfo(alarm);
    // The region text keeps two trailing spaces after the country.
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("oRegion"))->text(), QStringLiteral("China  "));
    auto* pButton = dlg.findChild<QPushButton*>(QStringLiteral("btnOk"));
    QVERIFY(!pButton->isHidden());
    pButton->click();
    auto* pFull = dlg.findChild<FacePicFullScreen*>();
    QVERIFY(pFull->isVisible());
    QVERIFY(pFull->windowState() & Qt::WindowFullScreen);
    const QList<QGraphicsItem*> lstItems = pFull->findChild<FacePicView*>()->scene()->items();
    // Exactly one item, the scene pixmap, so the cast below is to that item.
    QCOMPARE(lstItems.size(), 1);
    // The whole scene at its own size, the face marked in red.
    const QImage scene = static_cast<QGraphicsPixmapItem*>(lstItems.front())->pixmap().toImage();
    QCOMPARE(scene.size(), kSceneSize);
    // The red outline lies at the box's left edge x = 100, at y = 120, between the box's top 60
    // and bottom 180.
    QVERIFY(ColourNear(scene, kBoxPixels.left(), 120, QColor(255, 0, 0)));
    // The box centre (150, 120) stays green, so the outline does not cover the face.
    QCOMPARE(scene.pixelColor(kBoxPixels.center()), kFaceColour);
    pFull->hide();
}

void TestFaceLivePictures::fullScreenPicture()
{
    FacePicFullScreen full;
    auto* pView = full.findChild<FacePicView*>(QStringLiteral("scenePic"));
    QVERIFY(pView);
    full.SetPixmap(QPixmap::fromImage(QImage::fromData(Plain(QSize(300, 200), Qt::red))));
    full.showFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&full));
    // Any key other than Escape leaves the window open.
    QTest::keyClick(&full, Qt::Key_A);
    QVERIFY(full.isVisible());
    QTest::keyClick(&full, Qt::Key_Escape);
    QVERIFY(full.isHidden());

    full.SetPixmap(QPixmap::fromImage(QImage::fromData(Plain(QSize(100, 50), Qt::blue))));
    full.showFullScreen();
    QVERIFY(full.windowState() & Qt::WindowFullScreen);
    const QList<QGraphicsItem*> lstItems = pView->scene()->items();
    // Setting a second pixmap replaces the first rather than adding to the scene.
    QCOMPARE(lstItems.size(), 1);
    QCOMPARE(static_cast<QGraphicsPixmapItem*>(lstItems.front())->pixmap().size(), QSize(100, 50));
    // The scene rect follows the new pixmap's size exactly.
    QCOMPARE(pView->scene()->sceneRect(), QRectF(0, 0, 100, 50));

    // An empty pixmap clears the scene instead of adding an empty item.
    full.SetPixmap(QPixmap());
    QVERIFY(pView->scene()->items().isEmpty());
    full.hide();
}

void TestFaceLivePictures::alarmTables()
{
    std::list<CFaceBalckAlarmInfo> lstBlack;
    FaceBlackAlarmRecordEx view;
    // The model holds a pointer to the test's list and reads it on demand, so rows added to the
    // list appear only after Refresh.
    FaceBlackAlarmRecordModel model(&view, &lstBlack);
    view.setModel(&model);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 5);
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Similarity"));

    for (unsigned int nSim : {87u, 0u}) {
        CFaceBalckAlarmInfo row;
        // The ids become 127 for the 87% row and 40 for the 0% row, so row 1's user role must be
        // 40.
        row.m_lAlarmId = 40 + nSim;
        row.m_nSimilarity = nSim;
        row.m_strName = "张伟";
        lstBlack.push_back(row);
    }
    model.Refresh();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("87%"));
    QCOMPARE(model.index(1, 3).data().toString(), QStringLiteral("0%"));
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("张伟"));
    QCOMPARE(model.index(1, 0).data(Qt::UserRole).toLongLong(), 40LL);
    // Column 2 is centred; the comparison is on the alignment role's integer value.
    QCOMPARE(model.index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

    QSignalSpy spySelect(&view, &FaceAlarmRecordViewEx::rowSelectChanged);
    view.selectRow(1);
    QCOMPARE(spySelect.size(), 1);
    QCOMPARE(spySelect.at(0).at(0).toInt(), 1);
    // A refresh with the same selection sends no further rowSelectChanged.
    model.Refresh();
    QCOMPARE(spySelect.size(), 1);

    std::list<CFaceWhiteAlarmInfo> lstWhite(1);
    lstWhite.front().m_strSrcName = "人脸 Face Gate";
    // No parent is given, so the model lives only as long as this test function.
    FaceWhiteAlarmRecordModel white(nullptr, &lstWhite);
    QCOMPARE(white.columnCount(), 2);
    QCOMPARE(white.index(0, 1).data().toString(), QStringLiteral("人脸 Face Gate"));
    // Column 2 lies beyond the two columns, and its data is an invalid QVariant.
    QCOMPARE(white.index(0, 2).data(), QVariant());
}

TORVEL_TEST_MAIN(TestFaceLivePictures)
#include "tst_face_live_pictures.moc"
