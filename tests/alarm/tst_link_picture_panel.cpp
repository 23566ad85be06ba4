// A frame of an alarm's linked pictures: its own picture fills the frame and zooms into the
// centre in half steps; full screen pages through the record's pictures and Esc returns to the
// frame's own; saving copies the picture into the snapshot folder under its base name; a frame
// without a valid picture stays empty; every press reports the frame's window index.

#include "TestMain.h"
#include "alarm_record_link_picture_ctrl.h"
#include "alarm_record_link_picture_panel.h"

#include "ConfigBeans.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

// A 400 x 300 picture of one colour with a centre square of another, one fifth of its size.
QString WritePicture(const QString& strPath, const QColor& clrBack, const QColor& clrCentre)
{
    // The centre rectangle runs from (160,120) to (240,180). It is one fifth of each side and
    // centred on (200,150), the point the zoom tests sample.
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(clrBack);
    QPainter painter(&img);
    painter.fillRect(QRect(160, 120, 80, 60), clrCentre);
    painter.end();
    // Quality 100 keeps JPEG colour drift small enough for the tolerance in Near.
    img.save(strPath, nullptr, 100);
    return strPath;
}

bool Near(QRgb a, const QColor& b)
{
    // Each channel may differ by at most 39, which absorbs JPEG and scaling error when a grabbed
    // pixel is matched to an expected colour.
    return qAbs(qRed(a) - b.red()) < 40 && qAbs(qGreen(a) - b.green()) < 40 && qAbs(qBlue(a) - b.blue()) < 40;
}

} // namespace

class TestLinkPicturePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_site.isLoggedIn());
        QVERIFY(m_dir.isValid());
        // Five pictures, alarm_0.jpg to alarm_4.jpg, each with its own background and the same red
        // centre. Tests can therefore tell pages apart and still find the centre.
        const QList<QColor> lstColour = {Qt::blue, Qt::green, Qt::yellow, Qt::cyan, Qt::magenta};
        for (int i = 0; i < lstColour.size(); ++i)
            m_lstPath << WritePicture(m_dir.filePath(QStringLiteral("alarm_%1.jpg").arg(i)), lstColour.at(i), Qt::red);
    }
    // Ends any UI watching a test started, so it does not carry into the next test.
    void cleanup() { testsupport::StopWatching(); }

    void zoomStepsAndClamps()
    {
        AlarmRecordLinkPicturePanel panel;
        panel.OnZoomInPicture();
        QCOMPARE(panel.GetZoom(), 1.0); // nothing loaded: nothing zooms
        panel.SetPictures(m_lstPath, 0);
        // Each zoom-in adds 0.5 from 1.0 and stops at 5.0. The ninth press therefore stays at 5.0.
        const QList<double> lstIn = {1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.0};
        for (double dWant : lstIn) {
            panel.OnZoomInPicture();
            QCOMPARE(panel.GetZoom(), dWant);
        }
        panel.OnZoomOutPicture();
        QCOMPARE(panel.GetZoom(), 4.5);
        // Six steps out from 4.5 pass through 4.0, 3.5, 3.0, 2.5 and 2.0, ending at 1.5. One more
        // step reaches the floor of 1.0, which holds.
        for (int i = 0; i < 6; ++i)
            panel.OnZoomOutPicture();
        QCOMPARE(panel.GetZoom(), 1.5);
        panel.OnZoomOutPicture();
        QCOMPARE(panel.GetZoom(), 1.0);
        panel.OnZoomOutPicture();
        QCOMPARE(panel.GetZoom(), 1.0);
    }

    void zoomMagnifiesTheCentre()
    {
        AlarmRecordLinkPicturePanel panel;
        // The frame is the picture's own 400 × 300, so at 1× each frame pixel is a picture pixel.
        panel.resize(400, 300);
        panel.SetPictures(m_lstPath, 0);
        QImage img = panel.grab().toImage();
        QVERIFY(Near(img.pixel(200, 150), Qt::red));
        QVERIFY(Near(img.pixel(40, 40), Qt::blue));
        QVERIFY(Near(img.pixel(360, 260), Qt::blue));

        // At 5x the centre fifth fills the frame; at 2x the frame shows half the picture.
        for (int i = 0; i < 8; ++i)
            panel.OnZoomInPicture();
        img = panel.grab().toImage();
        QVERIFY(Near(img.pixel(20, 20), Qt::red));
        QVERIFY(Near(img.pixel(380, 280), Qt::red));
        for (int i = 0; i < 6; ++i)
            panel.OnZoomOutPicture();
        // At 2× the frame shows the centred 200 × 150 region, picture x from 100 to 300. It maps
        // as frame x = (picture x − 100) × 2, so the red span 160–240 lands at frame x 120–280.
        // Frame x 130 is therefore red and frame x 110 is blue.
        QCOMPARE(panel.GetZoom(), 2.0);
        img = panel.grab().toImage();
        QVERIFY(Near(img.pixel(200, 150), Qt::red));
        QVERIFY(Near(img.pixel(130, 150), Qt::red));
        QVERIFY(Near(img.pixel(110, 150), Qt::blue));
    }

    void prevAndNextStopAtTheEnds()
    {
        AlarmRecordLinkPicturePanel panel;
        panel.SetPictures(m_lstPath, 4);
        auto* pPage = panel.GetCtrl()->PageLabel();
        // Starting at the last of five pictures, Next stays at index 4.
        panel.OnNext();
        QCOMPARE(panel.GetCurrentIndex(), 4);
        panel.OnZoomInPicture();
        // Paging resets the zoom to 1.0. The page label counts from one, so index 3 shows "4/5".
        panel.OnPrev();
        QCOMPARE(panel.GetCurrentIndex(), 3);
        QCOMPARE(pPage->text(), QStringLiteral("4/5"));
        QCOMPARE(panel.GetZoom(), 1.0);

        panel.SetPictures(m_lstPath, 0);
        // At index 0, Prev stays at 0.
        panel.OnPrev();
        QCOMPARE(panel.GetCurrentIndex(), 0);
        panel.OnNext();
        QCOMPARE(panel.GetCurrentIndex(), 1);
        QCOMPARE(pPage->text(), QStringLiteral("2/5"));
    }

    void fullScreenPagesAndEscReturns()
    {
        QWidget host;
        host.resize(500, 400);
        // The panel starts as a child of host. Full screen must turn it into a window of its own,
        // and leaving must put it back.
        auto* pPanel = new AlarmRecordLinkPicturePanel(&host);
        pPanel->SetPictures(m_lstPath, 1);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        auto* pCtrl = pPanel->GetCtrl();
        QTest::mouseClick(pCtrl->FullScreenButton(), Qt::LeftButton);
        QVERIFY(pPanel->IsFullScreen());
        QVERIFY(pPanel->isWindow());
        // Full screen starts from the frame's own picture (index 1, "2/5"). It shows the page
        // label and the large arrows, and the control bar grows to 40 pixels.
        QCOMPARE(pCtrl->PageLabel()->text(), QStringLiteral("2/5"));
        QVERIFY(pCtrl->PageLabel()->isVisible());
        QVERIFY(pPanel->findChild<QPushButton*>(QStringLiteral("btnPrevPicture"))->isVisible());
        QVERIFY(pPanel->findChild<QPushButton*>(QStringLiteral("btnNextPicture"))->isVisible());
        QCOMPARE(pCtrl->height(), 40);
        QCOMPARE(pCtrl->FullScreenButton()->toolTip(), QStringLiteral("Exit Full Screen"));

        // The big arrows page too.
        QTest::mouseClick(pPanel->findChild<QPushButton*>(QStringLiteral("btnNextPicture")), Qt::LeftButton);
        QTest::mouseClick(pCtrl->NextButton(), Qt::LeftButton);
        QCOMPARE(pPanel->GetCurrentIndex(), 3);
        QCOMPARE(pCtrl->PageLabel()->text(), QStringLiteral("4/5"));
        pPanel->OnZoomInPicture();

        // The key release triggers the exit. Leaving full screen goes back to the frame's own
        // index 1, resets the zoom, hides the page label, shrinks the bar to 24 and restores the
        // tooltip.
        QTest::keyRelease(pPanel, Qt::Key_Escape);
        QVERIFY(!pPanel->IsFullScreen());
        QVERIFY(!pPanel->isWindow());
        QCOMPARE(pPanel->GetCurrentIndex(), 1);
        QCOMPARE(pPanel->GetZoom(), 1.0);
        QVERIFY(!pCtrl->PageLabel()->isVisibleTo(pPanel));
        QCOMPARE(pCtrl->height(), 24);
        QCOMPARE(pCtrl->FullScreenButton()->toolTip(), QStringLiteral("Full Screen"));

        // Esc outside full screen and full screen without a picture do nothing.
        QTest::keyRelease(pPanel, Qt::Key_Escape);
        QVERIFY(!pPanel->IsFullScreen());
        // Once the pictures are cleared, OnFullScreen must refuse to enter full screen.
        pPanel->ClearPictures();
        pPanel->OnFullScreen();
        QVERIFY(!pPanel->IsFullScreen());
    }

    void saveCopiesUnderTheBaseName_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("saved");
        QTest::newRow("jpg") << "alarm_12.jpg"
                             << "alarm_12.jpg";
        // The saved name is the text before the first dot plus ".jpg", so "a.b.png" is saved as
        // "a.jpg".
        QTest::newRow("two dots") << "a.b.png"
                                  << "a.jpg";
    }
    void saveCopiesUnderTheBaseName()
    {
        QFETCH(QString, source);
        QFETCH(QString, saved);
        QTemporaryDir dirSnap;
        CSnapshotParam param;
        // Reads system configuration 2, points its save path at a fresh temporary folder with a
        // trailing slash, and writes it back. A return of 0 is taken as success.
        QCOMPARE(m_site.svc()->GetSysConfig(2, param), 0);
        param.m_strSavePath = (dirSnap.path() + QLatin1Char('/')).toUtf8().toStdString();
        QCOMPARE(m_site.svc()->SetSysConfig(2, param), 0);
        const QString strSource = WritePicture(m_dir.filePath(source), Qt::blue, Qt::red);

        // Collects the pop-up messages raised during the save. Exactly one must appear, of type 2,
        // giving the file name, the folder and the full target path.
        Messages msgs;
        AlarmRecordLinkPicturePanel panel;
        panel.SetPictures({strSource}, 0);
        panel.OnSavePicture();
        const QString strTarget = dirSnap.filePath(saved);
        QVERIFY(QFileInfo::exists(strTarget));
        const QList<PopMsg> lstMsg = msgs.Records();
        QCOMPARE(lstMsg.size(), 1);
        QCOMPARE(lstMsg.at(0).nType, 2);
        QCOMPARE(lstMsg.at(0).strMsg, QStringLiteral("Image saved successfully (%1).").arg(saved));
        QCOMPARE(QString::fromStdString(lstMsg.at(0).strPath), dirSnap.path() + QLatin1Char('/'));
        QCOMPARE(QString::fromStdString(lstMsg.at(0).strFile), strTarget);

        // The copy does not overwrite: a second save says nothing.
        msgs.Clear();
        // The target from the first save already exists. The copy is skipped and no message of any
        // kind is raised.
        panel.OnSavePicture();
        QVERIFY(msgs.All().isEmpty());
    }

    void invalidIndexLeavesTheFrameEmpty_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        // Index -1, an index equal to the list size, and an empty list are all out of range.
        QTest::newRow("-1") << -1 << 5;
        QTest::newRow("list size") << 5 << 5;
        QTest::newRow("empty list") << 0 << 0;
    }
    void invalidIndexLeavesTheFrameEmpty()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        AlarmRecordLinkPicturePanel panel;
        panel.resize(400, 300);
        panel.show();
        // A valid picture is loaded first so the test can show that an invalid request clears it
        // rather than keeping it.
        panel.SetPictures(m_lstPath, 2);
        QVERIFY(panel.IsLoaded());
        panel.SetPictures(m_lstPath.mid(0, count), index);
        QVERIFY(!panel.IsLoaded());
        QVERIFY(panel.findChild<QWidget*>(QStringLiteral("widgetNoPic"))->isVisible());
        QVERIFY(!panel.findChild<QWidget*>(QStringLiteral("widgetPic"))->isVisible());
        // The background and the failure picture, no trace of the earlier picture.
        const QImage img = panel.grab().toImage();
        QVERIFY(!Near(img.pixel(200, 150), Qt::red));
        // The corner shows the frame background, 0x0F1721.
        QCOMPARE(QColor(img.pixel(5, 5)), QColor(0x0F, 0x17, 0x21));
        // Zoom and paging do nothing on an empty frame.
        panel.OnZoomInPicture();
        panel.OnNext();
        QCOMPARE(panel.GetZoom(), 1.0);
    }

    void pressReportsTheWindowIndex()
    {
        AlarmRecordLinkPicturePanel panel;
        panel.resize(400, 300);
        panel.SetWindowIndex(2);
        panel.show();
        QSignalSpy spy(&panel, &AlarmRecordLinkPicturePanel::mousePressSignal);
        // The first press comes before any picture is loaded. Both presses must report window
        // index 2, so reporting does not depend on a loaded picture.
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
        panel.SetPictures(m_lstPath, 0);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), 2);
    }

    void barShowsOnlyOverALoadedFrame()
    {
        AlarmRecordLinkPicturePanel panel;
        panel.resize(400, 300);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&panel, &enter);
        // Entering an empty frame does not show the bar.
        QVERIFY(!panel.GetCtrl()->isVisible());
        panel.SetPictures(m_lstPath, 0);
        QApplication::sendEvent(&panel, &enter);
        QVERIFY(panel.GetCtrl()->isVisible());
        // Over a loaded 400 × 300 frame, the bar sits at x 1 and y 300 − 24 − 5 = 271, is 400 wide
        // and 24 high. Outside full screen it shows Save but not Prev.
        QCOMPARE(panel.GetCtrl()->geometry(), QRect(1, 300 - 24 - 5, 400, 24));
        QVERIFY(!panel.GetCtrl()->PrevButton()->isVisible());
        QVERIFY(panel.GetCtrl()->SaveButton()->isVisible());
        QApplication::sendEvent(&panel, &leave);
        QVERIFY(!panel.GetCtrl()->isVisible());
    }

private:
    LoggedInSite m_site;
    // Holds the five generated pictures for every test; the folder is removed with the test
    // object.
    QTemporaryDir m_dir;
    QStringList m_lstPath;
};

TORVEL_TEST_MAIN(TestLinkPicturePanel)
#include "tst_link_picture_panel.moc"
