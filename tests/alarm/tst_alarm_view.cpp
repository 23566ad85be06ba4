// The alarm linkage view on the demo site: one refresh per burst of alarms, repeated alarms,
// the 300-alarm cap, 64 windows at most, windows closing at their play time, the two locks,
// the display flag, the map button and leaving full screen.

#include "TestMain.h"
#include "alarm_view_widget.h"
#include "custom_check.h"
#include "live_video_manager.h"
#include "video_play.h"

#include "NativeWindowWatch.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::VideoChannelNamed;

namespace {

CAlarmBean Alarm(long long lId, int nType = 501, long long lSrc = 0)
{
    // Test alarm with a source text "Source <id>"; the table shows this text in column 0, which
    // lets tests tell rows apart.
    CAlarmBean alarm;
    alarm.m_lAlarmId = lId;
    alarm.m_nAlarmType = nType;
    alarm.m_lSrcId = lSrc;
    alarm.m_strAlarmSrc = "Source " + std::to_string(lId);
    alarm.m_strAlarmTime = "2026-12-12 10:00:00";
    return alarm;
}

std::list<CLinkLiveBean> Links(const QList<CHN_ID>& lstChn, const QList<int>& lstTimes = {})
{
    std::list<CLinkLiveBean> lst;
    for (int i = 0; i < lstChn.size(); ++i) {
        CLinkLiveBean link;
        link.lChnId = lstChn[i];
        // A channel without a matching entry in lstTimes plays for 30, so Links({a, b, c}, {10,
        // 10}) gives 10, 10, 30.
        link.nPlayTime = i < lstTimes.size() ? lstTimes[i] : 30;
        lst.push_back(link);
    }
    return lst;
}

QTimer* CloseTimer(AlarmViewWidget& view)
{
    // Takes the first QTimer among the direct children, ignoring names; the tests treat it as the
    // window close timer.
    return view.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
}

QTableView* SourceTable(AlarmViewWidget& view)
{
    return view.findChild<QTableView*>(QStringLiteral("srcDevTable"));
}

int SelectedRow(AlarmViewWidget& view)
{
    const QModelIndexList lst = SourceTable(view)->selectionModel()->selectedRows();
    // -1 when no row is selected.
    return lst.isEmpty() ? -1 : lst.first().row();
}

} // namespace

// init and cleanup give each test a fresh logged-in site; channel ids are looked up again for each
// test.
class TestAlarmView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void burstRefreshesOnce();
    void repeatedAlarmOnce();
    void keepsThreeHundred();
    void atMostSixtyFourWindows_data();
    void atMostSixtyFourWindows();
    void windowsCloseAtTheirTime();
    void lockCurrentLiveView();
    void displayOffWaitsForRefresh();
    void mapButton_data();
    void mapButton();
    void escapeLeavesFullScreen();
    void toolButtonsShowTheirPictures();
    void videoKeepsItsWindows();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    CHN_ID m_lLobby = 0;
    CHN_ID m_lDome = 0;
    CHN_ID m_lParking = 0;
};

void TestAlarmView::initTestCase()
{
    // Registered so QSignalSpy can keep CHN_ID arguments and mapButton can read them with
    // value<CHN_ID>().
    qRegisterMetaType<CHN_ID>("CHN_ID");
}

void TestAlarmView::init()
{
    // reset deletes the previous site before the new one takes its place.
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    m_lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    m_lParking = VideoChannelNamed(QStringLiteral("Parking Lot"));
}

void TestAlarmView::cleanup()
{
    // Faults are cleared before the site goes away, so none reach the next test.
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestAlarmView::burstRefreshesOnce()
{
    AlarmViewWidget view(5);
    QSignalSpy resets(SourceTable(view)->model(), &QAbstractItemModel::modelReset);
    QElapsedTimer timer;
    timer.start();
    // When the refresh came: never before its second is up, or a flood gets two in one second.
    qint64 nResetAt = -1;
    // Records when the reset happened, in milliseconds since the first AddAlarm.
    connect(SourceTable(view)->model(), &QAbstractItemModel::modelReset, this, [&]() { nResetAt = timer.elapsed(); });
    view.AddAlarm(Alarm(1), Links({m_lLobby}));
    view.AddAlarm(Alarm(2), Links({m_lDome}));
    view.AddAlarm(Alarm(3), Links({m_lParking, m_lDome}));
    // Adding only queues the alarm; nothing plays until the delayed refresh.
    QVERIFY(view.LinkedChannels().isEmpty());
    // Three alarms in a burst produce a single reset.
    QTRY_COMPARE(resets.count(), 1);
    QVERIFY2(nResetAt >= AlarmViewWidget::kRefreshDelayMs, qPrintable(QString::number(nResetAt)));
    // Only the newest alarm's links play, in their given order.
    QCOMPARE(view.LinkedChannels(), (QList<CHN_ID>{m_lParking, m_lDome}));
    QCOMPARE(view.CurrentAlarm().m_lAlarmId, 3LL);
    QCOMPARE(SelectedRow(view), 0);
    // The newest alarm sits in row 0 and is selected.
    QCOMPARE(SourceTable(view)->model()->index(0, 0).data().toString(), QStringLiteral("Source 3"));
    // Ids beyond 32 bits stay apart.
    view.AddAlarm(Alarm(4 + (1LL << 32)), Links({m_lLobby}));
    view.AddAlarm(Alarm(4), Links({m_lDome}));
    // 3 earlier alarms plus two distinct ids make 5.
    QCOMPARE(view.Alarms().size(), 5);
}

void TestAlarmView::repeatedAlarmOnce()
{
    AlarmViewWidget view(5);
    // show_alarm_view is emitted for every delivered event, duplicates included.
    QSignalSpy shown(&view, &AlarmViewWidget::show_alarm_view);
    QSignalSpy linkResets(view.findChild<QTableView*>(QStringLiteral("destDevTable"))->model(),
                          &QAbstractItemModel::modelReset);
    for (int i = 0; i < 2; ++i) {
        CEventBean event(EVENT_ALARM_LINK_LIVE, 7);
        event.m_pAlarm = std::make_shared<const CAlarmBean>(Alarm(7));
        event.m_pLinkLive = std::make_shared<const std::list<CLinkLiveBean>>(Links({m_lLobby, m_lDome}));
        SimControl::RaiseEvent(EVENT_GROUP_LINK_LIVE, event);
    }
    // All raised events must be delivered before counting.
    QVERIFY(SimControl::WaitEventsDelivered());
    QCOMPARE(shown.count(), 2);
    QTRY_COMPARE(view.LinkedChannels(), (QList<CHN_ID>{m_lLobby, m_lDome}));
    // The same alarm id, delivered twice, is stored once and resets the link table once.
    QCOMPARE(view.Alarms().size(), 1);
    QCOMPARE(linkResets.count(), 1);
}

void TestAlarmView::keepsThreeHundred()
{
    AlarmViewWidget view(5);
    // With linking off, adds only queue, so the 301 adds trigger no refresh.
    view.m_bLinkVideo = false;
    for (int i = 1; i <= 301; ++i)
        view.AddAlarm(Alarm(i), Links({m_lLobby}));
    QCOMPARE(view.Alarms().size(), 300);
    // The newest are kept at the front, so id 1, the oldest, is dropped and id 2 ends the list.
    QCOMPARE(view.Alarms().last().m_lAlarmId, 2LL);
    // The oldest went with its links: it counts as new again.
    view.AddAlarm(Alarm(1), Links({m_lDome}));
    QCOMPARE(view.Alarms().size(), 300);
    // Re-added, it goes to the front as the newest.
    QCOMPARE(view.Alarms().first().m_lAlarmId, 1LL);
}

void TestAlarmView::atMostSixtyFourWindows_data()
{
    QTest::addColumn<bool>("bLockLayout");
    QTest::newRow("layout follows") << false;
    QTest::newRow("layout locked") << true;
}

void TestAlarmView::atMostSixtyFourWindows()
{
    QFETCH(bool, bLockLayout);
    AlarmViewWidget view(5);
    auto* pGrid = view.findChild<LiveVideoManager*>(QStringLiteral("oVideoPlay"));
    const VIDEO_LAYOUT_E enBefore = pGrid->GetLayout();
    view.findChild<CustomCheck*>(QStringLiteral("ckLock"))->setChecked(bLockLayout);
    QList<CHN_ID> lstChn;
    // 70 links alternating between two channels; duplicates still take their own windows.
    for (int i = 0; i < 70; ++i)
        lstChn << (i % 2 == 0 ? m_lLobby : m_lDome);
    view.PlayLinkedChannels(Links(lstChn));
    // Only the first 64 are played.
    QCOMPARE(view.LinkedChannels().size(), 64);
    if (bLockLayout)
        QCOMPARE(pGrid->GetLayout(), enBefore);
    else
        QCOMPARE(VideoManager::GridWndCount(pGrid->GetLayout()), 64);
}

void TestAlarmView::windowsCloseAtTheirTime()
{
    AlarmViewWidget view(5);
    view.PlayLinkedChannels(Links({m_lLobby, m_lDome, m_lParking}, {10, 10, 30}));
    // Returns the windows whose play time equals the argument: windows 0 and 1 at 10 and window 2
    // at 30.
    QCOMPARE(view.GetExpiredWindows(10), (QList<int>{0, 1}));
    QCOMPARE(view.GetExpiredWindows(30), (QList<int>{2}));
    QTimer* pTimer = CloseTimer(view);
    QVERIFY(pTimer->isActive());
    // Each OnTimeout is one tick. After 29 ticks window 2 is still open, so the timer keeps
    // running.
    for (int i = 0; i < 29; ++i)
        view.OnTimeout();
    QVERIFY(pTimer->isActive());
    view.OnTimeout();
    // The 30th tick reaches the longest play time and the timer stops.
    QVERIFY(!pTimer->isActive());
    // A play time of 0 never closes its window.
    QVERIFY(view.GetExpiredWindows(0).isEmpty());
}

void TestAlarmView::lockCurrentLiveView()
{
    AlarmViewWidget view(5);
    view.AddAlarm(Alarm(1), Links({m_lLobby}));
    QTRY_COMPARE(view.LinkedChannels(), QList<CHN_ID>{m_lLobby});
    // Locking the live view stops the close timer.
    view.findChild<CustomCheck*>(QStringLiteral("ckRefresh"))->setChecked(true);
    QVERIFY(!CloseTimer(view)->isActive());
    QSignalSpy resets(SourceTable(view)->model(), &QAbstractItemModel::modelReset);
    view.AddAlarm(Alarm(2), Links({m_lDome}));
    // New alarms are still listed and the table resets while the view is locked.
    QTRY_COMPARE(resets.count(), 1);
    QCOMPARE(view.Alarms().size(), 2);
    QCOMPARE(view.CurrentAlarm().m_lAlarmId, 1LL);
    QCOMPARE(view.LinkedChannels(), QList<CHN_ID>{m_lLobby});
    // The current alarm stays 1 and keeps the selection, now at row 1 because alarm 2 went in
    // front of it.
    QCOMPARE(SelectedRow(view), 1);
    // Ticks do not close windows meanwhile; a click still replays.
    view.OnTimeout();
    // Row 0 is alarm 2: a click replays its links even while the view is locked.
    view.RefreshWindow(SourceTable(view)->model()->index(0, 0));
    QCOMPARE(view.LinkedChannels(), QList<CHN_ID>{m_lDome});
    QCOMPARE(view.CurrentAlarm().m_lAlarmId, 2LL);
}

void TestAlarmView::displayOffWaitsForRefresh()
{
    AlarmViewWidget view(5);
    view.m_bLinkVideo = false;
    QSignalSpy resets(SourceTable(view)->model(), &QAbstractItemModel::modelReset);
    view.AddAlarm(Alarm(1), Links({m_lLobby}));
    // Queued events run, yet with the display flag off no refresh takes place.
    QCoreApplication::processEvents();
    QCOMPARE(resets.count(), 0);
    view.m_bLinkVideo = true;
    view.AddAlarm(Alarm(2), Links({m_lDome}));
    QTRY_COMPARE(resets.count(), 1);
    // Only the newest alarm's links play after the refresh.
    QCOMPARE(view.LinkedChannels(), QList<CHN_ID>{m_lDome});
}

void TestAlarmView::mapButton_data()
{
    // nCase 0 adds no alarm, 1 adds an alarm whose source is the Lobby device, and 2 adds one
    // whose source is channel 3 of that device.
    QTest::addColumn<int>("nCase");
    QTest::addColumn<bool>("bPermission");
    QTest::addColumn<QString>("strMessage");
    QTest::addColumn<bool>("bLocate");
    QTest::newRow("no current alarm") << 0 << true << "" << false;
    QTest::newRow("device alarm") << 1 << true << "Cannot locate device on map." << false;
    QTest::newRow("channel alarm") << 2 << true << "" << true;
    QTest::newRow("without map permission") << 2 << false << "" << true;
}

void TestAlarmView::mapButton()
{
    QFETCH(int, nCase);
    QFETCH(bool, bPermission);
    QFETCH(QString, strMessage);
    QFETCH(bool, bLocate);
    // Permissions are set before the view exists, since its button visibility is checked right
    // after.
    SimControl::SetUserPermission("admin", 3, bPermission);
    SimControl::SetUserPermission("admin", 4, bPermission);
    AlarmViewWidget view(5);
    Messages messages;
    view.Reset();
    auto* pMap = view.findChild<QPushButton*>(QStringLiteral("btnGotoMap"));
    // The button is visible exactly when permission is granted; the last data row shows that
    // locating still works without it.
    QCOMPARE(!pMap->isHidden(), bPermission);
    // Channel 3 on the same device as the Lobby channel, built with MakeChnId.
    const long long lHiChannel = MakeChnId(DevIdOfChn(m_lLobby), 3);
    if (nCase == 1)
        view.AddAlarm(Alarm(1, 19, DevIdOfChn(m_lLobby)), Links({m_lLobby}));
    else if (nCase == 2)
        view.AddAlarm(Alarm(1, 501, lHiChannel), Links({m_lLobby}));
    // The spy is created after AddAlarm, so it counts only the click's signal.
    QSignalSpy locate(&view, &AlarmViewWidget::locate_chn_on_map);
    view.on_btnGotoMap_clicked();
    QCOMPARE(messages.All(), strMessage.isEmpty() ? QStringList() : QStringList{strMessage});
    QCOMPARE(locate.count(), bLocate ? 1 : 0);
    if (bLocate)
        QCOMPARE(locate.at(0).at(0).value<CHN_ID>(), CHN_ID(lHiChannel));
}

void TestAlarmView::escapeLeavesFullScreen()
{
    AlarmViewWidget view(5);
    view.show();
    // Moved before recording so the restored position can be told apart from a default one.
    view.move(40, 30);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QSize before = view.size();
    const QPoint ptBefore = view.pos();
    view.OnFullScreen();
    QVERIFY(view.m_bFullScreen);
    QVERIFY(view.findChild<QPushButton*>(QStringLiteral("btnFullScreen"))->isChecked());
    // Full screen ends on the key release, restoring the former size and position.
    QTest::keyRelease(&view, Qt::Key_Escape);
    QVERIFY(!view.m_bFullScreen);
    QCOMPARE(view.size(), before);
    QCOMPARE(view.pos(), ptBefore);
    // Esc outside full screen changes nothing.
    QTest::keyRelease(&view, Qt::Key_Escape);
    QVERIFY(!view.m_bFullScreen);
}

// The four icon buttons show their pictures from the client's style sheet, which knows the
// window by its object name from the first styling on.
void TestAlarmView::toolButtonsShowTheirPictures()
{
    QFile file(QStringLiteral(TORVEL_SOURCE_DIR "/res/style_torvel.qss"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
    // The destructor clears the application style sheet when the test ends, even when a QVERIFY
    // returns early.
    struct Restore
    {
        ~Restore() { qApp->setStyleSheet(QString()); }
    } restore;
    AlarmViewWidget view(5);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QList<QPair<QString, QString>> lstButtons{{"btnGotoRecord", ":/pic/theme/alarm_normal.png"},
                                                    {"btnLayout", ":/pic/theme/pc_layout_normal.png"},
                                                    {"btnGotoMap", ":/pic/minibtn/hot_point.png"},
                                                    {"btnFullScreen", ":/pic/theme/pc_full_normal.png"}};
    for (const auto& button : lstButtons) {
        auto* pButton = view.findChild<QPushButton*>(button.first);
        QVERIFY(pButton != nullptr);
        // The picture's own tint, the colour of most of its opaque pixels.
        const QImage imgPicture = QImage(button.second).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!imgPicture.isNull(), qPrintable(button.second));
        QHash<QRgb, int> hashCount;
        for (int y = 0; y < imgPicture.height(); ++y) {
            for (int x = 0; x < imgPicture.width(); ++x) {
                // Only fully opaque pixels are counted, so edge blending does not skew the tint.
                if (qAlpha(imgPicture.pixel(x, y)) == 255)
                    ++hashCount[imgPicture.pixel(x, y)];
            }
        }
        QRgb tint = 0;
        for (auto it = hashCount.cbegin(); it != hashCount.cend(); ++it) {
            // Keeps the most frequent colour. tint starts at 0, which counts 0 unless that colour
            // exists, and on a tie the colour the hash visits first wins.
            if (it.value() > hashCount.value(tint))
                tint = it.key();
        }
        const QImage imgButton = pButton->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        bool bFound = false;
        for (int y = 0; y < imgButton.height() && !bFound; ++y) {
            for (int x = 0; x < imgButton.width() && !bFound; ++x)
                bFound = (imgButton.pixel(x, y) | 0xff000000u) == (tint | 0xff000000u);
        }
        QVERIFY2(bFound, qPrintable(button.first));
    }
}

// The grid's windows keep the native windows the library draws into, from construction through
// closing, showing again, full screen and back.
void TestAlarmView::videoKeepsItsWindows()
{
    // Created before the view so it watches the native windows from construction on.
    NativeWindowWatch watch;
    AlarmViewWidget view(5);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Closing and showing again, then full screen and Esc, are the steps that must keep the
    // windows.
    view.close();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.OnFullScreen();
    QTest::keyRelease(&view, Qt::Key_Escape);
    const QList<VideoPlay*> lstPlay = view.findChildren<VideoPlay*>();
    QVERIFY(!lstPlay.isEmpty());
    for (VideoPlay* pPlay : lstPlay) {
        auto* pArea = pPlay->findChild<QWidget*>(QStringLiteral("oVideoPlayArea"));
        QVERIFY(pArea != nullptr);
        // The play area's native id must be the window handed to the library.
        QCOMPARE(pArea->internalWinId(), static_cast<WId>(pPlay->GetPlayWnd()));
        // Any replacement near the play area is listed, and the list must stay empty.
        const QStringList lst = watch.ReplacedAround(pArea);
        QVERIFY2(lst.isEmpty(), qPrintable(lst.join(QLatin1Char(' '))));
    }
}

TORVEL_TEST_MAIN(TestAlarmView)
#include "tst_alarm_view.moc"
