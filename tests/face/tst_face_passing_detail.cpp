// The pass-through detail panel: the scene 380 pixels wide with the face box where the record's
// ten-thousandths put it, the whole scene with its box for the full-screen view, the fail
// picture without a box or button, a failed scene fetch that shows what the record holds, and a
// second fill that boxes a fresh picture.

#include "TestMain.h"
#include "UiWatch.h"
#include "face_recordpassingdetial.h"
#include "facepic_fullscreen.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"
#include "SimControl.h"
#include "TestSite.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

const N_TIME_T kRecordTime = 1577836800; // 2020-01-01 00:00 UTC
const QColor kScene(0, 90, 200);
const QRgb kRed = qRgb(255, 0, 0);

QByteArray Png(int nWidth, int nHeight)
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(kScene);
    QByteArray ba;
    QBuffer buffer(&ba);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return ba;
}

// A record the library does not keep: its scene fetch fails and the panel shows what it holds.
CFaceAlarmLogInfo Unstored(const QByteArray& baScene)
{
    CFaceAlarmLogInfo record;
    record.m_lId = 987654321;
    record.m_tTime = kRecordTime;
    record.m_strSrcName = "Gate 2";
    record.m_baScenePic = baScene;
    record.m_nFaceLeft = 2500;
    record.m_nFaceTop = 2500;
    record.m_nFaceRight = 5000;
    record.m_nFaceBottom = 6000;
    return record;
}

struct Panel
{
    Panel()
    {
        panel.show();
        pPic = panel.findChild<QLabel*>(QStringLiteral("labelPic"));
        pButton = panel.findChild<QPushButton*>(QStringLiteral("btnOk"));
    }
    QImage Shown() const { return pPic->pixmap(Qt::ReturnByValue).toImage(); }

    FaceRecordPassingDetial panel;
    QLabel* pPic;
    QPushButton* pButton;
};

} // namespace

class TestFaceRecordPassingDetail : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sceneWithBox();
    void fullScreenShowsTheWholeScene();
    void sceneThatDoesNotDecode_data();
    void sceneThatDoesNotDecode();
    void failedFetchShowsWhatTheRecordHolds();
    void secondFillBoxesAFreshPicture();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestFaceRecordPassingDetail::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestFaceRecordPassingDetail::cleanup()
{
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestFaceRecordPassingDetail::sceneWithBox()
{
    Panel p;
    CFaceAlarmLogInfo record = Unstored(Png(1920, 1080));
    p.panel.SetAlarmInfo(record);
    const QImage shown = p.Shown();
    QCOMPARE(shown.size(), QSize(380, 213));
    // The box's corners, and its inside left as the scene was.
    QCOMPARE(shown.pixel(95, 53), kRed);
    QCOMPARE(shown.pixel(190, 127), kRed);
    QCOMPARE(shown.pixel(95, 100), kRed);
    QCOMPARE(shown.pixel(140, 90), kScene.rgb());
    QCOMPARE(shown.pixel(60, 150), kScene.rgb());
    // The light frame around the picture.
    QCOMPARE(shown.pixel(0, 100), qRgb(210, 210, 210));
    QCOMPARE(shown.pixel(379, 100), qRgb(210, 210, 210));

    const QImage full = p.panel.GetOriginalPixmap().toImage();
    QCOMPARE(full.size(), QSize(1920, 1080));
    QCOMPARE(full.pixel(480, 270), kRed);
    QCOMPARE(full.pixel(960, 648), kRed);
    QCOMPARE(full.pixel(700, 450), kScene.rgb());
    QVERIFY(p.pButton->isVisible());
    QCOMPARE(p.panel.findChild<QLineEdit*>(QStringLiteral("oAlarmSrc"))->text(), QStringLiteral("Gate 2"));
    QCOMPARE(p.panel.findChild<QLineEdit*>(QStringLiteral("oTime"))->text(),
             QString::fromStdString(CCommonUtil::GetLocalTimeString(kRecordTime)));
}

void TestFaceRecordPassingDetail::fullScreenShowsTheWholeScene()
{
    Panel p;
    CFaceAlarmLogInfo record = Unstored(Png(1920, 1080));
    p.panel.SetAlarmInfo(record);
    QTest::mouseClick(p.pButton, Qt::LeftButton);
    FacePicFullScreen* pViewer = p.panel.GetFullScreen();
    QVERIFY(pViewer->isVisible());
    QVERIFY(pViewer->isFullScreen());
    QTest::keyClick(pViewer, Qt::Key_Escape);
    QVERIFY(!pViewer->isVisible());
    // The panel keeps its place.
    QVERIFY(p.panel.isVisible());
}

void TestFaceRecordPassingDetail::sceneThatDoesNotDecode_data()
{
    QTest::addColumn<QByteArray>("baScene");
    QTest::newRow("no scene") << QByteArray();
    QTest::newRow("not a picture") << QByteArray("not a picture");
}

void TestFaceRecordPassingDetail::sceneThatDoesNotDecode()
{
    QFETCH(QByteArray, baScene);
    Panel p;
    // A picture first, so that the fail picture must replace it and hide the button.
    CFaceAlarmLogInfo good = Unstored(Png(800, 600));
    p.panel.SetAlarmInfo(good);
    QVERIFY(p.pButton->isVisible());
    CFaceAlarmLogInfo record = Unstored(baScene);
    p.panel.SetAlarmInfo(record);
    const QImage shown = p.Shown();
    QCOMPARE(shown.size(), QSize(380, 262));
    QVERIFY(p.panel.GetOriginalPixmap().isNull());
    QVERIFY(!p.pButton->isVisible());
    for (int x = 0; x < shown.width(); ++x) {
        for (int y = 0; y < shown.height(); ++y)
            QVERIFY(shown.pixel(x, y) != kRed);
    }
}

void TestFaceRecordPassingDetail::failedFetchShowsWhatTheRecordHolds()
{
    CFaceAlarmLogInfo stored;
    stored.m_strSrcName = "Stored Gate";
    stored.m_tTime = kRecordTime;
    const long long lId = SimControl::AddFaceRecord(stored, FACE_RECORD_PASSING);
    QVERIFY(lId > 0);
    CFaceAlarmLogInfo record = Unstored(Png(642, 480));
    record.m_lId = lId;
    Panel p;
    SimControl::FailNext("FaceGetBigPicSingle", 1, 8);
    p.panel.SetAlarmInfo(record);
    QVERIFY(testsupport::ClientLog().contains(QStringLiteral("Get face bigpic failed")));
    QCOMPARE(p.Shown().size(), QSize(380, 284));
    QCOMPARE(p.panel.GetOriginalPixmap().size(), QSize(642, 480));

    // Fetched, the library's scene replaces the record's.
    p.panel.SetAlarmInfo(record);
    QVERIFY(p.panel.GetOriginalPixmap().size() != QSize(642, 480));
    QVERIFY(p.pButton->isVisible());
}

void TestFaceRecordPassingDetail::secondFillBoxesAFreshPicture()
{
    Panel p;
    CFaceAlarmLogInfo first = Unstored(Png(1000, 500));
    p.panel.SetAlarmInfo(first);
    const QImage once = p.panel.GetOriginalPixmap().toImage();
    CFaceAlarmLogInfo moved = Unstored(Png(1000, 500));
    moved.m_nFaceLeft = 6000;
    moved.m_nFaceRight = 8000;
    p.panel.SetAlarmInfo(moved);
    const QImage twice = p.panel.GetOriginalPixmap().toImage();
    // The first box is gone: the picture was decoded afresh.
    QCOMPARE(twice.pixel(250, 300), kScene.rgb());
    QCOMPARE(once.pixel(250, 300), kRed);
    QCOMPARE(twice.pixel(600, 300), kRed);
}

TORVEL_TEST_MAIN(TestFaceRecordPassingDetail)
#include "tst_face_passing_detail.moc"
