// The video windows' playing-channel map: one map for the live screens and one for each other
// screen, reports that repeat what is known change nothing, and a burst of reports is told once
// per map.

#include "TestMain.h"
#include "video_playing_map.h"

#include <QSignalSpy>
#include <QTest>

class TestVideoPlayingMap : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        for (int nMap : {VideoPlayingMap::kLiveMap, 1, 9, 11})
            VideoPlayingMap::Channels(nMap).clear();
        // Whatever an earlier test left to tell is told before this one starts.
        QCoreApplication::processEvents();
    }

    void screensShareOrKeepTheirMap_data()
    {
        QTest::addColumn<int>("nScreen");
        QTest::addColumn<int>("nMap");
        QTest::newRow("live page 1") << 0 << int(VideoPlayingMap::kLiveMap);
        QTest::newRow("live page 2") << 2 << int(VideoPlayingMap::kLiveMap);
        QTest::newRow("live page 4") << 4 << int(VideoPlayingMap::kLiveMap);
        QTest::newRow("playback") << 1 << 1;
        QTest::newRow("face monitoring") << 9 << 9;
        QTest::newRow("vehicle monitoring") << 11 << 11;
    }

    void screensShareOrKeepTheirMap()
    {
        QFETCH(int, nScreen);
        QFETCH(int, nMap);
        QCOMPARE(VideoPlayingMap::MapOfScreen(nScreen), nMap);

        VideoPlayingMap::Report(nScreen, 7, 1001, true);
        QVERIFY(VideoPlayingMap::IsPlaying(nMap, 1001));
        for (int nOther : {int(VideoPlayingMap::kLiveMap), 1, 9, 11}) {
            if (nOther != nMap)
                QVERIFY(!VideoPlayingMap::IsPlaying(nOther, 1001));
        }
        VideoPlayingMap::WindowGone(nScreen, 7);
        QVERIFY(!VideoPlayingMap::IsPlaying(nMap, 1001));
        QVERIFY(VideoPlayingMap::Channels(nMap).empty());
    }

    // A window moves from channel to channel and stops; only real changes are signalled.
    void reportsFollowTheWindow()
    {
        QSignalSpy spy(VideoPlayingMap::Notifier(), &VideoPlayingMap::map_changed);
        VideoPlayingMap::Report(0, 21, 1001, true);
        QVERIFY(spy.wait(1000));
        QCOMPARE(spy.count(), 1);

        // The same report on every status refresh: nothing to tell.
        VideoPlayingMap::Report(0, 21, 1001, true);
        QTest::qWait(20);
        QCOMPARE(spy.count(), 1);

        VideoPlayingMap::Report(0, 21, 1002, true);
        QVERIFY(!VideoPlayingMap::IsPlaying(VideoPlayingMap::kLiveMap, 1001));
        QVERIFY(VideoPlayingMap::IsPlaying(VideoPlayingMap::kLiveMap, 1002));
        QVERIFY(spy.wait(1000));

        VideoPlayingMap::Report(0, 21, 1002, false);
        QVERIFY(VideoPlayingMap::Channels(VideoPlayingMap::kLiveMap).empty());
        QVERIFY(spy.wait(1000));
        QCOMPARE(spy.count(), 3);

        // Not playing and not listed: no change.
        VideoPlayingMap::Report(0, 21, 1002, false);
        QTest::qWait(20);
        QCOMPARE(spy.count(), 3);
    }

    // A window listed under two channels (added without being removed) is put right by its
    // next report.
    void staleSecondChannelIsDropped()
    {
        VideoPlayingMap::Add(VideoPlayingMap::kLiveMap, 1001, 31);
        VideoPlayingMap::Add(VideoPlayingMap::kLiveMap, 1002, 31);
        VideoPlayingMap::Report(0, 31, 1002, true);
        QVERIFY(!VideoPlayingMap::IsPlaying(VideoPlayingMap::kLiveMap, 1001));
        QCOMPARE(VideoPlayingMap::Channels(VideoPlayingMap::kLiveMap).at(1002), std::list<N_HWND>{31});
    }

    // A 64-window grid and a face screen reporting at once: one signal per map.
    void burstIsToldOncePerMap()
    {
        QSignalSpy spy(VideoPlayingMap::Notifier(), &VideoPlayingMap::map_changed);
        for (N_HWND hWnd = 100; hWnd < 164; ++hWnd)
            VideoPlayingMap::Report(hWnd % 2 ? 0 : 3, hWnd, 1000 + hWnd % 5, true);
        VideoPlayingMap::Report(9, 500, 2001, true);
        QCOMPARE(spy.count(), 0);
        QTRY_COMPARE(spy.count(), 2);
        QTest::qWait(20);
        QCOMPARE(spy.count(), 2);
        QList<int> lstMaps{spy.at(0).at(0).toInt(), spy.at(1).at(0).toInt()};
        std::sort(lstMaps.begin(), lstMaps.end());
        QCOMPARE(lstMaps, (QList<int>{VideoPlayingMap::kLiveMap, 9}));
        QCOMPARE(VideoPlayingMap::Channels(VideoPlayingMap::kLiveMap).size(), size_t(5));
    }
};

TORVEL_TEST_MAIN(TestVideoPlayingMap)
#include "tst_video_playing_map.moc"
