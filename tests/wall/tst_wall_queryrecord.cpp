// Recording search of a wall pane and playback on the wall: where a start time lands among a
// day's recordings, the speed slider, the preview controls, the source OK hands over, and what
// the pane asks of the decoder when the search is accepted.

#include "TestMain.h"
#include "play_back_timeline_form.h"
#include "video_play.h"
#include "video_playback_mgr.h"
#include "wall_pane.h"
#include "wall_pane_status.h"
#include "wall_queryrecord.h"
#include "wall_scene.h"
#include "wall_screen.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "WallFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTimeEdit>
#include <QtTest>

#include <ctime>
#include <memory>

using namespace testsupport;

namespace {

// The text shown when no recording covers or follows the asked time.
const QString kNoRecording = QStringLiteral("No recording for the specified time.");

// Turns a local date and time into epoch seconds in the zone set by initTestCase; there At(d, 0,
// 0) is 16:00 UTC of the day before.
N_TIME_T At(const QDate& day, int h, int m, int s = 0)
{
    return static_cast<N_TIME_T>(QDateTime(day, QTime(h, m, s)).toSecsSinceEpoch());
}

// Builds one record covering tBegin to tEnd from source nSrc.
CRecordBean Rec(N_TIME_T tBegin, N_TIME_T tEnd, int nSrc)
{
    CRecordBean r;
    r.lBeginTime = tBegin;
    r.lEndTime = tEnd;
    r.enSrc = nSrc;
    return r;
}

// Waits for the dialog's day search to come back and land on the timeline.
bool WaitDay(WallQueryRecord* pDlg, const QDate& day)
{
    QDate got;
    // ctx is destroyed on return, which breaks the connection, so a later refresh cannot write to
    // the local got after it is gone.
    QObject ctx;
    QObject::connect(
        pDlg->GetPreview()->GetPlaybackMgr(),
        QOverload<const QDate&, QMap<RECORD_SRC_E, RECORD_LIST>*, int>::of(&VideoPlaybackMgr::refresh_record), &ctx,
        [&got](const QDate& d, QMap<RECORD_SRC_E, RECORD_LIST>*, int) { got = d; });
    // The connection is made before the date change so a refresh sent during OnDateChanged is
    // still caught; the wait succeeds only when a refresh arrives for exactly this day.
    pDlg->OnDateChanged(day);
    return WaitFor([&] { return got == day; }, 10000);
}

// The dialog's own OK (the preview inside has buttons of its own).
QPushButton* OkButton(QWidget* pDlg)
{
    // Searching inside PanelBackgroud1 first keeps findChild from returning the preview's own
    // btnOk.
    return pDlg->findChild<QWidget*>(QStringLiteral("PanelBackgroud1"))
        ->findChild<QPushButton*>(QStringLiteral("btnOk"));
}

} // namespace

// Each test gets a fresh site; the tests that play on the wall build the demo canvas themselves
// and cleanup deletes it.
class TestWallQueryRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checkRecordTime_data();
    void checkRecordTime();
    void nextStartOnAnotherDay();
    void speedPositions_data();
    void speedPositions();
    void stoppedPreviewResetsControls();
    void okTakesTheDaysSource();
    void okRefusedWithoutRecording();
    void hidingStopsPreview();
    void searchDialogIsReused();
    void searchNeedsPlaybackRight();
    void playbackOnWall();
    void failingStopStillRequestsPlayback();
    void failingPlaybackLeavesStopped();
    void grabOfSearch();

private:
    // An accepted search for the pane's channel on a day, started at hh:mm.
    bool AcceptedSearch(WallQueryRecord* pDlg, CHN_ID lChn, const QDate& day, const QTime& time);

    std::unique_ptr<LoggedInSite> m_pSite;
    WallScene* m_pScene = nullptr;
};

void TestWallQueryRecord::initTestCase()
{
    // a zone away from UTC, so that a day's end is local time and not the epoch's
    qputenv("TZ", "CST-8");
    // tzset makes the C library re-read TZ after qputenv changed it.
    tzset();
}

// Call counts are zeroed so each CallCount check sees only the current test's calls.
void TestWallQueryRecord::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    SimControl::ResetCallCounts();
}

void TestWallQueryRecord::cleanup()
{
    StopWatching();
    delete m_pScene;
    m_pScene = nullptr;
    SimControl::ClearFaults();
    m_pSite.reset();
}

// Fails early if the day's search never comes back; only the time is set, the date comes from the
// search, and the result is true only when OK accepted the dialog.
bool TestWallQueryRecord::AcceptedSearch(WallQueryRecord* pDlg, CHN_ID lChn, const QDate& day, const QTime& time)
{
    pDlg->SetChannel(lChn);
    if (!WaitDay(pDlg, day))
        return false;
    pDlg->findChild<QTimeEdit*>(QStringLiteral("NoPopupDateTimeEdit"))->setTime(time);
    OkButton(pDlg)->click();
    return pDlg->result() == QDialog::Accepted;
}

// Rows give an asked time of day, whether it is accepted, and the start it turns into; an empty
// QDateTime marks a refusal.
void TestWallQueryRecord::checkRecordTime_data()
{
    QTest::addColumn<QTime>("asked");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QDateTime>("start");

    const QDate d(2026, 3, 10);
    QTest::newRow("inside a record") << QTime(1, 30) << true << QDateTime(d, QTime(1, 30));
    // A record's last second still counts as inside it.
    QTest::newRow("on a record's end") << QTime(1, 59, 59) << true << QDateTime(d, QTime(1, 59, 59));
    // 02:30 falls between the record ending 01:59:59 and the one starting 04:00, so the start
    // moves forward to 04:00.
    QTest::newRow("in a gap") << QTime(2, 30) << true << QDateTime(d, QTime(4, 0));
    QTest::newRow("before midnight record spans") << QTime(0, 10) << true << QDateTime(d, QTime(0, 10));
    // 23:30 comes after the last record, which ends at 23:00, so nothing is accepted.
    QTest::newRow("after the last") << QTime(23, 30) << false << QDateTime();
}

void TestWallQueryRecord::checkRecordTime()
{
    QFETCH(QTime, asked);
    QFETCH(bool, accepted);
    QFETCH(QDateTime, start);
    const QDate d(2026, 3, 10);
    WallQueryRecord dlg;
    dlg.SetChannel(VideoChannelNamed(QStringLiteral("Lobby Entrance")));
    QVERIFY(WaitDay(&dlg, d));
    // the day as the timeline shows it: one recording from the evening before, a gap, one in
    // the day and one in the evening, the last ending at 23:00
    QMap<RECORD_SRC_E, RECORD_LIST> day;
    day[RECORD_SRC_DEVICE] = {Rec(At(d.addDays(-1), 23, 0), At(d, 1, 59, 59), 2), Rec(At(d, 4, 0), At(d, 20, 0), 2),
                              Rec(At(d, 22, 0), At(d, 23, 0), 2)};
    // OnRefreshRecord replaces the searched records with these three, so the check runs on a known
    // day.
    dlg.OnRefreshRecord(d, &day, 0);
    // The message watch starts after the setup so only the messages of CheckRecordTime are seen.
    Messages msgs;

    const N_TIME_T tAsked = At(d, asked.hour(), asked.minute(), asked.second());
    QCOMPARE(dlg.CheckRecordTime(RECORD_SRC_DEVICE, tAsked), accepted);
    if (accepted) {
        QCOMPARE(QDateTime::fromSecsSinceEpoch(dlg.GetPlayStartTime()), start);
        QVERIFY(msgs.All().isEmpty());
    } else {
        QCOMPARE(msgs.All(), QStringList{kNoRecording});
        QCOMPARE(msgs.Kinds(), QList<int>{1});
    }
    // a source without recordings that day
    msgs.Clear();
    // The backup source was given no records, so the same time is refused there with the same
    // text.
    QVERIFY(!dlg.CheckRecordTime(RECORD_SRC_BACKUP, tAsked));
    QCOMPARE(msgs.All(), QStringList{kNoRecording});
}

void TestWallQueryRecord::nextStartOnAnotherDay()
{
    const QDate d(2026, 3, 10);
    WallQueryRecord dlg;
    dlg.SetChannel(VideoChannelNamed(QStringLiteral("Lobby Entrance")));
    QVERIFY(WaitDay(&dlg, d));
    // the first recording after the asked time starts the next day: later ones are not looked at
    QMap<RECORD_SRC_E, RECORD_LIST> day;
    day[RECORD_SRC_CENTER] = {Rec(At(d, 4, 0), At(d, 20, 0), 1),
                              Rec(At(d.addDays(1), 0, 0, 10), At(d.addDays(1), 1, 0), 1),
                              Rec(At(d, 22, 0), At(d, 23, 0), 1)};
    dlg.OnRefreshRecord(d, &day, 0);
    Messages msgs;
    // Records are taken in list order: after 21:00, the 04:00 record has already ended, the next
    // starts at 00:00:10 the following day and refuses, so the 22:00 record after it is never
    // reached.
    QVERIFY(!dlg.CheckRecordTime(RECORD_SRC_CENTER, At(d, 21, 0)));
    QCOMPARE(msgs.All(), QStringList{kNoRecording});
}

void TestWallQueryRecord::speedPositions_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");

    // Each row maps a speed code to its slider position and label; the slider runs from 0 to 11
    // with 1x at 7.
    QTest::newRow("fastest back") << 304 << 0 << "-16x";
    QTest::newRow("back 2") << 104 << 3 << "-2x";
    QTest::newRow("quarter") << 1 << 5 << "1/4x";
    QTest::newRow("normal") << 3 << 7 << "1x";
    QTest::newRow("4x") << 202 << 9 << "4x";
    QTest::newRow("fastest") << 204 << 11 << "16x";
}

void TestWallQueryRecord::speedPositions()
{
    QFETCH(int, code);
    QFETCH(int, position);
    QFETCH(QString, label);
    WallQueryRecord dlg;
    auto* pSlider = dlg.findChild<QSlider*>(QStringLiteral("PlaybackSpeed"));
    auto* pLabel = dlg.findChild<QLabel*>(QStringLiteral("label_speed"));
    QCOMPARE(pSlider->minimum(), 0);
    QCOMPARE(pSlider->maximum(), 11);

    dlg.ShowSpeed(code);
    QCOMPARE(pSlider->value(), position);
    QCOMPARE(pLabel->text(), label);
    // a code the slider does not offer changes nothing
    dlg.ShowSpeed(5);
    QCOMPARE(pSlider->value(), position);
    QCOMPARE(pLabel->text(), label);
    // moving the slider while nothing plays changes the label only
    const int nOther = position == 8 ? 4 : 8;
    pSlider->setValue(nOther);
    QCOMPARE(pLabel->text(), nOther == 8 ? QStringLiteral("2x") : QStringLiteral("-1x"));
    // Moving the slider does not start the preview.
    QVERIFY(!dlg.GetPreview()->GetPlayStatus().bPlaying);
}

void TestWallQueryRecord::stoppedPreviewResetsControls()
{
    WallQueryRecord dlg;
    auto* pSlider = dlg.findChild<QSlider*>(QStringLiteral("PlaybackSpeed"));
    auto* pStop = dlg.findChild<QPushButton*>(QStringLiteral("CloseOne"));
    auto* pPlay = dlg.findChild<QPushButton*>(QStringLiteral("Resume"));
    auto* pPause = dlg.findChild<QPushButton*>(QStringLiteral("Pause"));
    // Position 10 reads 8x before the refresh.
    pSlider->setValue(10);
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("label_speed"))->text(), QStringLiteral("8x"));
    // RefreshStatus is called by name through the meta-object; with nothing playing it puts the
    // slider back to 7 (1x), disables stop and speed, and shows Resume instead of Pause.
    QMetaObject::invokeMethod(&dlg, "RefreshStatus");
    QCOMPARE(pSlider->value(), 7);
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("label_speed"))->text(), QStringLiteral("1x"));
    QVERIFY(!pStop->isEnabled());
    QVERIFY(!pSlider->isEnabled());
    QVERIFY(!pPlay->isHidden());
    QVERIFY(pPause->isHidden());
}

void TestWallQueryRecord::okTakesTheDaysSource()
{
    // ten days back the device keeps nothing; the centre still has the day
    const QDate day = QDate::currentDate().addDays(-10);
    WallQueryRecord dlg;
    Messages msgs;
    // Asking for 00:00 leaves the start to the check, which keeps it on the same day and not
    // before midnight.
    QVERIFY(AcceptedSearch(&dlg, VideoChannelNamed(QStringLiteral("Lobby Entrance")), day, QTime(0, 0)));
    QCOMPARE(dlg.GetRecordSource(), RECORD_SRC_CENTER);
    QCOMPARE(dlg.GetDate(), day);
    QVERIFY(dlg.GetPlayStartTime() >= At(day, 0, 0));
    QCOMPARE(QDateTime::fromSecsSinceEpoch(dlg.GetPlayStartTime()).date(), day);
    QMap<RECORD_SRC_E, RECORD_LIST> records;
    RECORD_SRC_E enSrc = RECORD_SRC_NONE;
    // GetRecords hands over the accepted day's records and source: centre records only, the device
    // list empty.
    dlg.GetRecords(records, enSrc);
    QCOMPARE(enSrc, RECORD_SRC_CENTER);
    QVERIFY(!records.value(RECORD_SRC_CENTER).empty());
    QVERIFY(records.value(RECORD_SRC_DEVICE).empty());
    QVERIFY(msgs.All().isEmpty());
}

void TestWallQueryRecord::okRefusedWithoutRecording()
{
    // beyond what any source keeps
    const QDate day = QDate::currentDate().addDays(-60);
    WallQueryRecord dlg;
    Messages msgs;
    // The search ends without being accepted and the no-recording text is among the messages.
    QVERIFY(!AcceptedSearch(&dlg, VideoChannelNamed(QStringLiteral("Lobby Entrance")), day, QTime(12, 0)));
    QVERIFY(msgs.All().contains(kNoRecording));
    QMap<RECORD_SRC_E, RECORD_LIST> records;
    // The map is filled beforehand with one backup record so a hand-over that leaves it untouched
    // can be seen.
    records[RECORD_SRC_BACKUP] = RECORD_LIST{Rec(1, 2, 4)};
    RECORD_SRC_E enSrc = RECORD_SRC_BACKUP;
    dlg.GetRecords(records, enSrc);
    // nothing to hand over: the pane's values stay
    QCOMPARE(enSrc, RECORD_SRC_BACKUP);
    QCOMPARE(records.size(), 1);
}

void TestWallQueryRecord::hidingStopsPreview()
{
    const QDate day = QDate::currentDate().addDays(-1);
    WallQueryRecord dlg;
    dlg.resize(1012, 694);
    dlg.show();
    dlg.SetChannel(VideoChannelNamed(QStringLiteral("Lobby Entrance")));
    QVERIFY(WaitDay(&dlg, day));
    const RECORD_LIST lst =
        dlg.findChild<PlayBackTimelineForm*>(QStringLiteral("oSearchResult"))->GetRecordData().value(RECORD_SRC_DEVICE);
    QVERIFY(!lst.empty());
    // Playback starts 5 seconds into the first device record of the day.
    dlg.OnPlayRecord(lst.front().lBeginTime + 5, RECORD_SRC_DEVICE);
    QTRY_VERIFY(dlg.GetPreview()->GetPlayStatus().bPlaying);
    // Cancel hides the dialog, and the preview's playback stops shortly after, hence the retry.
    dlg.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    QVERIFY(dlg.isHidden());
    QTRY_VERIFY(!dlg.GetPreview()->GetPlayStatus().bPlaying);
}

void TestWallQueryRecord::searchDialogIsReused()
{
    m_pScene = DemoCanvas(1);
    WallPane* pPane = m_pScene->FindScreen(1)->GetPanes().value(0);
    QVERIFY(pPane);
    // Rights are refreshed for the pane's channel first; without the playback right the search
    // does not open, as searchNeedsPlaybackRight shows.
    pPane->UpdateChnRight(pPane->GetSubWndInfo().m_lChnId);
    QVERIFY(pPane->GetRights() & CHN_ABILITY_PLAYBACK);
    WallQueryRecord* pFirst = nullptr;
    // The handler records which dialog instance was shown and rejects it as soon as it appears.
    WhenShown<WallQueryRecord>([&](WallQueryRecord* pDlg) {
        pFirst = pDlg;
        pDlg->reject();
    });
    pPane->OnSearchRecord();
    QVERIFY(pFirst);
    QCOMPARE(pFirst->GetChannel(), pPane->GetSubWndInfo().m_lChnId);

    // cancelled: the pane plays on as before and asks nothing of the decoder
    QCOMPARE(SimControl::CallCount("VideoWallPlaybackByTime"), 0);
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 0);

    WallQueryRecord* pSecond = nullptr;
    WhenShown<WallQueryRecord>([&](WallQueryRecord* pDlg) {
        pSecond = pDlg;
        pDlg->reject();
    });
    pPane->OnSearchRecord();
    // The pane keeps its dialog, so the second search shows the same instance.
    QCOMPARE(pSecond, pFirst);
    QCOMPARE(pPane->GetQueryRecordDlg(), pFirst);
}

void TestWallQueryRecord::searchNeedsPlaybackRight()
{
    m_pScene = DemoCanvas(1);
    WallPane* pPane = m_pScene->FindScreen(1)->GetPanes().value(0);
    QVERIFY(pPane);
    const CHN_ID lChn = pPane->GetSubWndInfo().m_lChnId;
    // Leaving the channel only the live ability removes the playback right.
    QCOMPARE(SimControl::SetChannelAbility(lChn, CHN_ABILITY_LIVE), 0);
    pPane->UpdateChnRight(lChn);
    pPane->OnSearchRecord();
    QVERIFY(!pPane->GetQueryRecordDlg());
}

void TestWallQueryRecord::playbackOnWall()
{
    m_pScene = DemoCanvas(1);
    WallPane* pPane = m_pScene->FindScreen(1)->GetPanes().value(0);
    QVERIFY(pPane);
    const CHN_ID lChn = pPane->GetSubWndInfo().m_lChnId;
    const QDate day = QDate::currentDate().addDays(-10);
    WallQueryRecord dlg;
    QVERIFY(AcceptedSearch(&dlg, lChn, day, QTime(0, 0)));
    QSignalSpy selected(pPane, &WallPane::pane_selected);

    // PlaybackOnWall takes the accepted search from the dialog and sends a playback by time for
    // the first pane: wall 1, window 1, sub-window 0.
    pPane->PlaybackOnWall(&dlg);
    const CVideoWallPlaybackParam param = SimControl::LastWallPlayback();
    QCOMPARE(param.m_lWallId, WALL_ID(1));
    QCOMPARE(param.m_lWndId, 1LL);
    QCOMPARE(param.m_nSubWndId, 0);
    QCOMPARE(param.m_lChnId, lChn);
    QCOMPARE(param.m_lBeginTime, dlg.GetPlayStartTime());
    // The end is 23:59:59 local on the searched day, checked both as epoch seconds and as a time
    // of day.
    QCOMPARE(param.m_lEndTime, At(day, 23, 59, 59));
    QCOMPARE(QDateTime::fromSecsSinceEpoch(param.m_lEndTime).time(), QTime(23, 59, 59));
    QCOMPARE(param.m_nRecType, 18);
    QCOMPARE(param.m_nRecSrc, int(RECORD_SRC_CENTER));

    // The pane then takes kind 4, the handle the playback request returned and stream 0, and keeps
    // the source, date and day records.
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 4);
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayHandle, param.m_nPlayHandle);
    QCOMPARE(pPane->GetSubWndInfo().m_nStream, 0);
    QCOMPARE(pPane->GetRecordSource(), int(RECORD_SRC_CENTER));
    QCOMPARE(pPane->GetPlaybackDate(), day);
    QVERIFY(!pPane->GetDayRecords().value(RECORD_SRC_CENTER).empty());
    QCOMPARE(selected.count(), 1);
    // The status strip is restyled; the test looks for that colour in its style sheet.
    QVERIFY(pPane->GetStatusStrip()->styleSheet().contains(QStringLiteral("#142333")));

    // stopping a wall playback stops it with its handle
    QCOMPARE(pPane->OnStop(), 0);
    QCOMPARE(SimControl::CallCount("VideoWallStopPlayback"), 1);
    CVideoWallSceneWndBean wnd;
    m_pSite->svc()->VideoWallGetSceneWnd(1, 1, wnd);
    QCOMPARE(wnd.m_mapSubWnd.at(0).m_nPlayKind, 0);
}

void TestWallQueryRecord::failingStopStillRequestsPlayback()
{
    m_pScene = DemoCanvas(1);
    WallPane* pPane = m_pScene->FindScreen(1)->GetPanes().value(0);
    QVERIFY(pPane);
    const CHN_ID lChn = pPane->GetSubWndInfo().m_lChnId;
    // The pane starts out playing the channel live, kind 2; the retry waits until it is no longer
    // busy.
    QCOMPARE(pPane->PlayChannel(lChn, 255, 0), 0);
    QTRY_VERIFY(!pPane->IsBusy());
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 2);
    WallQueryRecord dlg;
    QVERIFY(AcceptedSearch(&dlg, lChn, QDate::currentDate().addDays(-10), QTime(0, 0)));
    Messages msgs;

    // Stopping the live play fails once; the failure shows one message, but the playback request
    // still goes out and the pane switches to kind 4.
    SimControl::FailNext("VideoWallStopPlay", 1, 2059);
    pPane->PlaybackOnWall(&dlg);
    QCOMPARE(msgs.All().size(), 1);
    QCOMPARE(SimControl::CallCount("VideoWallPlaybackByTime"), 1);
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 4);
}

void TestWallQueryRecord::failingPlaybackLeavesStopped()
{
    m_pScene = DemoCanvas(1);
    WallPane* pPane = m_pScene->FindScreen(1)->GetPanes().value(0);
    QVERIFY(pPane);
    const CHN_ID lChn = pPane->GetSubWndInfo().m_lChnId;
    QCOMPARE(pPane->PlayChannel(lChn, 255, 0), 0);
    QTRY_VERIFY(!pPane->IsBusy());
    WallQueryRecord dlg;
    QVERIFY(AcceptedSearch(&dlg, lChn, QDate::currentDate().addDays(-10), QTime(0, 0)));
    Messages msgs;

    // Here the playback request itself fails: one message, and the pane stays stopped at kind 0
    // with its channel, the live play having been stopped once before the request.
    SimControl::FailNext("VideoWallPlaybackByTime", 1, 2059);
    pPane->PlaybackOnWall(&dlg);
    QCOMPARE(msgs.All().size(), 1);
    QCOMPARE(msgs.Kinds(), QList<int>{0});
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 0);
    QCOMPARE(pPane->GetSubWndInfo().m_lChnId, lChn);
    QCOMPARE(SimControl::CallCount("VideoWallStopPlay"), 1);
}

// A grab for the eye, saved in the data folder as wall_search.png: the month's marks, the day's
// recordings on the timeline and the preview playing at 2x.
void TestWallQueryRecord::grabOfSearch()
{
    const QDate day = QDate::currentDate().addDays(-1);
    WallQueryRecord dlg;
    dlg.resize(1012, 694);
    dlg.show();
    dlg.SetChannel(VideoChannelNamed(QStringLiteral("Lobby Entrance")));
    QVERIFY(WaitDay(&dlg, day));
    const RECORD_LIST lst =
        dlg.findChild<PlayBackTimelineForm*>(QStringLiteral("oSearchResult"))->GetRecordData().value(RECORD_SRC_DEVICE);
    QVERIFY(!lst.empty());
    dlg.OnPlayRecord(lst.front().lBeginTime + 5, RECORD_SRC_DEVICE);
    QTRY_VERIFY(dlg.GetPreview()->GetPlayStatus().bPlaying);
    // RefreshStatus runs once playback is on, so the controls match it before the slider moves to
    // 8 (2x).
    QMetaObject::invokeMethod(&dlg, "RefreshStatus");
    dlg.findChild<QSlider*>(QStringLiteral("PlaybackSpeed"))->setValue(8);
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("label_speed"))->text(), QStringLiteral("2x"));
    // The short wait lets pending painting happen before the grab.
    QTest::qWait(300);
    // GrabPath places the file in the data folder; the save must succeed.
    QVERIFY(dlg.grab().save(GrabPath(QStringLiteral("wall_search.png"))));
}

TORVEL_TEST_MAIN(TestWallQueryRecord)
#include "tst_wall_queryrecord.moc"
