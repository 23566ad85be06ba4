// Local pictures of the playback page: the viewer's stepping across channels, its wheel zoom and
// drag limits, the picture list and the two keeping each other in step.

#include "TestMain.h"
#include "playback_picture_view.h"
#include "show_picture_widget.h"
#include "ui_playback_picture_view.h"

#include "TestSite.h"
#include "treemodel.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A channel id as the search files pictures: channel number over device id.
CHN_ID Chn(int nNo, int nDev)
{
    // The channel number goes in the upper 32 bits and the device id in the lower ones, so Chn(2,
    // 7) is (2 << 32) | 7, and ids of one device sort by channel number.
    return (static_cast<CHN_ID>(nNo) << 32) | nDev;
}

CSnapBean Snap(CHN_ID lChn, N_TIME_T lTime, const QString& strPath)
{
    CSnapBean snap;
    snap.lChnId = lChn;
    // The channel number is read back from the upper half of the id, so it always agrees with
    // lChnId.
    snap.lChnNo = lChn >> 32;
    snap.lSnapTime = lTime;
    // QFile::encodeName turns the path into the local 8-bit file name encoding, which the
    // non-ASCII folder made in initTestCase depends on.
    snap.strPicPath = QFile::encodeName(strPath).toStdString();
    return snap;
}

} // namespace

class TestPlaybackPictures : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test, so all tests share one 64x48 red picture, and every snapshot
    // made by Snap points at it.
    void initTestCase()
    {
        QVERIFY(m_site.isLoggedIn());
        QVERIFY(m_dir.isValid());
        // One picture under a folder named in Chinese, as the snapshots of such cameras lie.
        const QString strFolder = m_dir.path() + QString::fromUtf8("/\xE5\xA4\xA7\xE9\x97\xA8");
        QVERIFY(QDir().mkpath(strFolder));
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(Qt::red);
        m_strPicture = strFolder + QStringLiteral("/a.jpg");
        QVERIFY(img.save(m_strPicture));
        // QSignalSpy can only record and hand back CHN_ID signal arguments, through
        // value<CHN_ID>(), once the type is registered.
        qRegisterMetaType<CHN_ID>("CHN_ID");
    }

    void stepping_data()
    {
        QTest::addColumn<QList<int>>("counts"); // pictures per channel (0: a channel without any)
        QTest::addColumn<QString>("presses");   // N next, P previous
        QTest::addColumn<int>("channel");       // position of the shown channel among the counts
        QTest::addColumn<int>("index");
        // Stepping across {2, 3} with five Next presses goes c0:0 → c0:1 → c1:0 → c1:1 → c1:2,
        // then wraps to c0:0, and Previous from the very first picture wraps to the last one.
        QTest::newRow("last to first") << QList<int>{2, 3} << "NNNNN" << 0 << 0;
        QTest::newRow("first to last") << QList<int>{2, 3} << "P" << 1 << 2;
        QTest::newRow("one channel of three") << QList<int>{3} << "P" << 0 << 2;
        QTest::newRow("empty channel skipped forward") << QList<int>{1, 0, 2} << "N" << 2 << 0;
        QTest::newRow("empty channel skipped back") << QList<int>{1, 0, 2} << "NP" << 0 << 0;
        QTest::newRow("first channel empty") << QList<int>{0, 2} << "" << 1 << 0;
    }
    void stepping()
    {
        QFETCH(QList<int>, counts);
        QFETCH(QString, presses);
        QFETCH(int, channel);
        QFETCH(int, index);
        // std::map orders channels by id, and Chn(c + 1, 7) grows with c, so the viewer meets the
        // channels in the order of counts.
        std::map<CHN_ID, SNAP_LIST> map;
        for (int c = 0; c < counts.size(); ++c) {
            SNAP_LIST& lst = map[Chn(c + 1, 7)];
            for (int i = 0; i < counts[c]; ++i)
                lst.push_back(Snap(Chn(c + 1, 7), 1000 + i, m_strPicture));
        }
        CShowPictureWidget viewer;
        viewer.resize(400, 300);
        QSignalSpy spy(&viewer, &CShowPictureWidget::picture_changed);
        viewer.SetPictures(map);
        for (QChar c : presses) {
            if (c == QLatin1Char('N'))
                viewer.on_btnNext_clicked();
            else
                viewer.on_btnPrev_clicked();
        }
        // SetPictures reports its first picture once, and each press adds one report, so a row
        // with no presses expects exactly one.
        QCOMPARE(spy.count(), presses.size() + 1);
        QCOMPARE(spy.last().at(0).value<CHN_ID>(), Chn(channel + 1, 7));
        QCOMPARE(spy.last().at(1).toInt(), index);
        QVERIFY(!viewer.m_pixLoaded.isNull());
    }

    void emptyResultDoesNothing()
    {
        CShowPictureWidget viewer;
        QSignalSpy spy(&viewer, &CShowPictureWidget::picture_changed);
        // The only channel holds no pictures, so neither setting them nor stepping has anything to
        // report or load.
        viewer.SetPictures({{Chn(1, 7), {}}});
        viewer.on_btnNext_clicked();
        viewer.on_btnPrev_clicked();
        QCOMPARE(spy.count(), 0);
        QVERIFY(viewer.m_pixLoaded.isNull());
    }

    void previewDoesNotReport()
    {
        CShowPictureWidget viewer;
        viewer.SetPictures({{Chn(1, 7), {Snap(Chn(1, 7), 1, m_strPicture)}},
                            {Chn(2, 7), {Snap(Chn(2, 7), 2, m_strPicture), Snap(Chn(2, 7), 3, m_strPicture)}}});
        // The spy starts after SetPictures, so the report of the first picture is not counted, and
        // only the preview itself could add one.
        QSignalSpy spy(&viewer, &CShowPictureWidget::picture_changed);
        viewer.PicturePreview(Chn(2, 7), 1);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(viewer.m_nCurIndex, 1);
        QCOMPARE(viewer.m_itChannel->first, Chn(2, 7));
        // Channel 2 holds two pictures, so index 5 is out of range and leaves the viewer where it
        // was.
        viewer.PicturePreview(Chn(2, 7), 5);
        QCOMPARE(viewer.m_nCurIndex, 1);
    }

    void wheelZoom_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("zoom");
        // Each wheel notch adds 0.5 to the zoom: six notches give 1.0 + 6 × 0.5 = 4.0, the zoom
        // stops at 5.0 from the eighth notch on, and it never drops below 1.0.
        QTest::newRow("6") << 6 << 4.0;
        QTest::newRow("7") << 7 << 4.5;
        QTest::newRow("8") << 8 << 5.0;
        QTest::newRow("12") << 12 << 5.0;
        QTest::newRow("back from 1.0") << -1 << 1.0;
    }
    void wheelZoom()
    {
        QFETCH(int, steps);
        QFETCH(double, zoom);
        CShowPictureWidget viewer;
        viewer.resize(400, 300);
        viewer.SetPictures({{Chn(1, 7), {Snap(Chn(1, 7), 1, m_strPicture)}}});
        for (int i = 0; i < qAbs(steps); ++i)
            Wheel(viewer, QPoint(100, 100), steps > 0 ? 120 : -120);
        QCOMPARE(viewer.Zoom(), zoom);
        // The shown size is the viewer's size times the zoom, e.g. 400 × 4.5 = 1800 by 300 × 4.5 =
        // 1350 after seven notches.
        QCOMPARE(viewer.ShownSize(), QSize(int(400 * zoom), int(300 * zoom)));
    }

    void zoomKeepsThePointAndDragsClamp()
    {
        CShowPictureWidget viewer;
        viewer.resize(400, 300);
        viewer.show();
        // The viewer must be on screen before the mouse press and release are sent to it.
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        viewer.SetPictures({{Chn(1, 7), {Snap(Chn(1, 7), 1, m_strPicture)}}});
        // At 1.0 the picture fills the viewer and cannot move.
        Drag(viewer, QPoint(200, 150), QPoint(100, 50));
        QCOMPARE(viewer.Offset(), QPoint(0, 0));
        Wheel(viewer, QPoint(100, 100), 120);
        // The point under the cursor stays: 100 - 100 * 1.5.
        QCOMPARE(viewer.Offset(), QPoint(-50, -50));
        // As far left and up as it goes: the right and bottom edges stop on the viewer's.
        Drag(viewer, QPoint(300, 250), QPoint(0, 0));
        // At 1.5 the picture is 600 by 450, so the drag by (-300, -250) from (-50, -50) would
        // reach (-350, -300), but it is held at (400 - 600, 300 - 450).
        QCOMPARE(viewer.Offset(), QPoint(400 - 600, 300 - 450));
        Drag(viewer, QPoint(10, 10), QPoint(390, 290));
        // Dragging by (380, 280) from (-200, -150) would reach (180, 130), but the left and top
        // edges stop at the viewer's, at 0.
        QCOMPARE(viewer.Offset(), QPoint(0, 0));
        // A new picture is shown whole again.
        viewer.ShowPicture(0);
        QCOMPARE(viewer.Zoom(), 1.0);
        QCOMPARE(viewer.Offset(), QPoint(0, 0));
    }

    void pictureUnderAChineseFolderLoads()
    {
        CShowPictureWidget viewer;
        viewer.resize(400, 300);
        viewer.SetPictures({{Chn(1, 7), {Snap(Chn(1, 7), 1, m_strPicture)}}});
        // The picture keeps its own pixel size, not the viewer's.
        QCOMPARE(viewer.m_pixLoaded.size(), QSize(64, 48));
    }

    void pictureList()
    {
        const CHN_ID c1 = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        const CHN_ID c2 = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
        // The time is built from local date and time, matching the list text below, which has two
        // spaces between date and time.
        const N_TIME_T t = static_cast<N_TIME_T>(QDateTime(QDate(2024, 6, 1), QTime(14, 5, 9)).toSecsSinceEpoch());
        std::map<CHN_ID, SNAP_LIST> map;
        for (int i = 0; i < 3; ++i)
            map[c1].push_back(Snap(c1, t + i, m_strPicture));
        map[c2].push_back(Snap(c2, t + 10, m_strPicture));
        // A third channel with no pictures, under an id not given by the site.
        map[987654321] = {};
        PlaybackPictureView view;
        view.resize(270, 300);
        view.show();
        CShowPictureWidget viewer;
        viewer.resize(400, 300);
        // The two connections wire the list and the viewer together both ways, as the playback
        // page does.
        connect(&view, &PlaybackPictureView::picture_preview, &viewer, &CShowPictureWidget::PicturePreview);
        connect(&viewer, &CShowPictureWidget::picture_changed, &view, &PlaybackPictureView::PictureChanged);
        view.SetPictures(map);
        viewer.SetPictures(map);
        TreeModel* pModel = view.m_pModel;
        // Channels without pictures have no row.
        QCOMPARE(pModel->rowCount(), 2);
        // The list rows follow the map's id order, so the first row always belongs to c1 and holds
        // its three pictures.
        const int nFirst = c1 < c2 ? 0 : 1;
        const QModelIndex first = pModel->index(nFirst, 0);
        QCOMPARE(pModel->index(0, 0, first).data().toString(), QStringLiteral("2024/06/01  14:05:09"));
        // The viewer's first picture is current in the list.
        QVERIFY(pModel->GetCurrentItem() != nullptr);
        // A channel row keeps its channel id in m_varData, so the parent of the current picture
        // names its channel.
        QCOMPARE(pModel->GetCurrentItem()->Parent()->m_bean.m_varData.toLongLong(), qlonglong(qMin(c1, c2)));

        QSignalSpy spy(&view, &PlaybackPictureView::picture_preview);
        QModelIndex third = pModel->index(2, 0, first);
        // Choosing the third picture of c1 sends (c1, 2), and through the connection the viewer
        // moves there without reporting back.
        view.on_pushTreeItemButton(-1, third);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<CHN_ID>(), c1);
        QCOMPARE(spy.at(0).at(1).toInt(), 2);
        QCOMPARE(viewer.m_nCurIndex, 2);
        // A channel row shows nothing.
        QModelIndex chnRow = pModel->index(0, 0);
        view.OnTreeDoubleClicked(chnRow);
        QCOMPARE(spy.count(), 1);

        // Stepping onto the other channel selects its picture there.
        if (nFirst == 0) {
            viewer.on_btnNext_clicked();
        } else {
            viewer.PicturePreview(c1, 0);
            viewer.on_btnPrev_clicked();
        }
        const TreeItem* pCurrent = pModel->GetCurrentItem();
        QVERIFY(pCurrent != nullptr);
        QCOMPARE(pCurrent->Parent()->m_bean.m_varData.toLongLong(), qlonglong(c2));
    }

private:
    static void Wheel(QWidget& w, const QPoint& pt, int nDelta)
    {
        // The wheel event is sent synchronously, so the zoom has changed by the time Wheel
        // returns.
        QWheelEvent ev(QPointF(pt), QPointF(w.mapToGlobal(pt)), QPoint(), QPoint(0, nDelta), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &ev);
    }
    static void Drag(QWidget& w, const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, from);
        // The move is built by hand so that it reports the left button as still held, which the
        // viewer needs in order to drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), w.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&w, &move);
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, to);
    }

    testsupport::LoggedInSite m_site;
    // QTemporaryDir deletes the folder and the picture when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_strPicture;
};

TORVEL_TEST_MAIN(TestPlaybackPictures)
#include "tst_playback_pictures.moc"
