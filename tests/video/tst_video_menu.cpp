// A video window's state bean and right-click actions: which entries a menu offers for a play
// state, capability bits, live flag and screen; how they are checked; the stream sub-menu by
// the channel's stream count; the two-way-audio switch of the installation; the strip buttons
// the capability bits leave; and the menu a right click opens on a real window.

#include "TestMain.h"
#include "action_manager.h"
#include "video_play.h"
#include "video_play_ctrl.h"
#include "video_play_status.h"
#include "video_play_status_bean.h"

#include "SimControl.h"
#include "StripButtons.h"
#include "TestSite.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::StripButtons;

namespace {

const unsigned int kAllLive = PLAY_CAP_DIGITAL_ZOOM | PLAY_CAP_SNAPSHOT | PLAY_CAP_LOCAL_RECORD | PLAY_CAP_PTZ |
                              PLAY_CAP_CLIP | PLAY_CAP_ALARM_OUT | PLAY_CAP_SOUND | PLAY_CAP_INSTANT_PLAYBACK |
                              PLAY_CAP_CENTRAL_RECORD | PLAY_CAP_VIDEO_SETTINGS;

// One menu as text: entries joined by "|", "-" for a separator, "*" behind a checked entry and
// a sub-menu as "name>entry,entry".
QString Describe(const QMenu& menu, const QString& strSep = QStringLiteral("|"))
{
    // Each action becomes one token. A sub-menu is described recursively with "," as its separator
    // so its entries stay inside the parent's "|" token. For example, a ratio sub-menu with Scale
    // checked gives "Display Ratio>Scale*,Stretch".
    QStringList lst;
    for (QAction* pAct : menu.actions()) {
        if (pAct->isSeparator()) {
            lst << QStringLiteral("-");
            continue;
        }
        QString str = pAct->text();
        // A checked state counts only on checkable actions, so a plain action whose checked flag
        // happens to be set still prints without "*".
        if (pAct->isCheckable() && pAct->isChecked())
            str += QLatin1Char('*');
        if (pAct->menu())
            str += QLatin1Char('>') + Describe(*pAct->menu(), QStringLiteral(","));
        lst << str;
    }
    return lst.join(strSep);
}

// Scans device numbers 1 to 39 and channel numbers 0 to 19 through the service manager. It returns
// the id of the first channel whose name matches exactly, or -1 when none does; callers check for
// a positive id.
CHN_ID FindChannel(const std::string& strName)
{
    for (int nDev = 1; nDev < 40; ++nDev) {
        for (int nNo = 0; nNo < 20; ++nNo) {
            CChannelBean chn;
            if (CServiceManager::GetInstance()->GetChnInfo(MakeChnId(nDev, nNo), chn) == 0 &&
                chn.m_strChnName == strName)
                return chn.m_lChnId;
        }
    }
    // -1 is not positive, so the QVERIFY in streamSubMenu fails on a name the site does not have.
    return -1;
}

// A state bean with its two strips and the action set, as a window holds them.
struct BeanFixture
{
    // Members are built in declaration order, so ctrl and status already exist when bean receives
    // their addresses, and buttons is built after bean.
    BeanFixture() : ctrl(0), bean(&ctrl, &status), buttons(&ctrl) {}

    // Status then capabilities, in the window's order.
    void Refresh(const CPlayStatusBean& st, unsigned int nCaps, bool bLive, int nScreen)
    {
        // Status goes in before capabilities. The capability rules read flags left by earlier
        // calls, as fisheyeHidesPtzFromTheSecondRefresh and playButtons show, so swapping these
        // calls changes which buttons show.
        bean.UpdateStatus(st, bLive);
        bean.UpdateCapability(nCaps, bLive, nScreen);
    }
    QString Menu(bool bLive)
    {
        // A new stack menu on each call, so nothing from a previous build can appear. Sub-menus
        // parented to it are deleted when it goes out of scope, after Describe has read them.
        QMenu menu;
        bean.BuildContextMenu(&menu, &actions, bLive);
        return Describe(menu);
    }
    StripButtons* ui() { return &buttons; }

    VideoPlayCtrl ctrl;
    VideoPlayStatus status;
    VideoPlayStatusBean bean;
    ActionManager actions;
    StripButtons buttons;
};

// Builds a minimal status for a play type. Only the live type counts as playing.
CPlayStatusBean Status(int nType)
{
    CPlayStatusBean st;
    st.enPlayType = nType;
    st.bPlaying = nType == VIDEO_PLAY_LIVE ? 1 : 0;
    st.lChnId = -1; // no channel record: the stream sub-menu holds "Auto" only
    // The automatic-stream flag is why every expected stream sub-menu in entries reads "Auto*".
    st.bAutoStream = 1;
    return st;
}

// The menu a right click opens on the window, or "none" when it opens none.
QString RightClickMenu(VideoPlay& w, const std::function<void(QMenu&)>& onShown = {})
{
    // Stays "none" unless the poll below sees a popup, so a window that opens no menu is told
    // apart from one that opens an empty menu.
    QString strSeen = QStringLiteral("none");
    QTimer poll;
    poll.setInterval(10);
    // A timer fires only while an event loop runs. This lambda can therefore catch the menu only
    // while sendEvent has not yet returned, for example inside a menu's own loop. Closing the menu
    // lets that loop end.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return;
        poll.stop();
        // The hook runs before Describe, so entries it adds or changes show in the returned text.
        if (onShown)
            onShown(*pMenu);
        strSeen = Describe(*pMenu);
        pMenu->close();
    });
    poll.start();
    // Clicks the centre of the window, in widget coordinates, with the matching global position
    // for the event. For the 352 by 288 window in rightClick, this is (176, 144).
    const QPoint pt(w.width() / 2, w.height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pt, w.mapToGlobal(pt));
    QApplication::sendEvent(&w, &event);
    // Stops the timer when no menu was seen, so it cannot fire later with references to locals
    // that no longer exist.
    poll.stop();
    return strSeen;
}

} // namespace

// QtTest runs the private slots in declaration order. Each foo_data slot supplies the rows for
// foo, and cleanup runs after every test function.
class TestVideoMenu : public QObject
{
    Q_OBJECT

private:
    // One logged-in site serves all test functions. It is created in initTestCase and released in
    // cleanupTestCase; FindChannel and the real windows in rightClick depend on it.
    std::unique_ptr<LoggedInSite> m_pSite;

private slots:
    void initTestCase()
    {
        m_pSite = std::make_unique<LoggedInSite>();
        QVERIFY(m_pSite->isLoggedIn());
    }

    void cleanupTestCase() { m_pSite.reset(); }

    // twoWayAudio installs its own customized info. Resetting after each test function keeps its
    // audio switch from leaking into later tests.
    void cleanup() { SimControl::ResetCustomizedInfo(); }

    void actionSet()
    {
        ActionManager a;
        // The full action set has 34 actions, and none of them carries an icon. The loop names the
        // offending action's text when one does.
        QCOMPARE(a.findChildren<QAction*>().size(), 34);
        for (QAction* p : a.findChildren<QAction*>())
            QVERIFY2(p->icon().isNull(), qPrintable(p->text()));
        QVERIFY(a.streamGroup->isExclusive());
        // The stream group is exclusive and holds the four stream actions in this order, so
        // checking one unchecks the others.
        QCOMPARE(a.streamGroup->actions(),
                 (QList<QAction*>{a.actStreamAuto, a.actStreamMain, a.actStreamSub, a.actStreamThird}));
        QCOMPARE(a.ratioGroup->actions(), (QList<QAction*>{a.actScale, a.actStretch}));
        // Display Ratio opens the ratio menu, whose entries are the same two actions as the ratio
        // group.
        QCOMPARE(a.actDisplayRatio->menu(), a.ratioMenu);
        QCOMPARE(a.ratioMenu->actions(), (QList<QAction*>{a.actScale, a.actStretch}));
        QVERIFY(a.actInstantPlayback->isCheckable());
        QVERIFY(a.actTwoWayAudio->isCheckable());
        QVERIFY(!a.actClose->isCheckable());
    }

    void entries_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("type");
        QTest::addColumn<uint>("caps");
        // window flags and status fields set before the menu: max, full, smart, clip, fisheyeptz,
        // stretch, zoom, localrec, centralrec
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("menu");

        // Common ending of live windows. The playback rows end with "Client Configuration"
        // instead, so "Play Local Recording" appears only for live windows.
        const QString strLiveTail = QStringLiteral("-|Camera Info|Client Configuration|Play Local Recording");
        QTest::newRow("idle live") << true << 0 << 0 << 0u << ""
                                   << "Close All|-|Maximize|Full Screen|-|Client Configuration|Play Local Recording";
        QTest::newRow("idle live maximised in full screen")
            << true << 0 << 0 << kAllLive << "max,full"
            << "Close All|-|Maximize*|Full Screen*|-|Client Configuration|Play Local Recording";
        QTest::newRow("idle playback") << false << 1 << 0 << 0u << ""
                                       << "Close All|-|Maximize|Full Screen|-|Client Configuration";
        // An empty expected string means BuildContextMenu adds nothing, because Describe joins an
        // empty list to "". The idle rows for these screens all expect no entries.
        QTest::newRow("idle wall pane") << true << 12 << 0 << kAllLive << ""
                                        << "";
        QTest::newRow("idle pop-up dialog") << false << 14 << 0 << 0u << ""
                                            << "";
        QTest::newRow("idle linkage view") << true << 5 << 0 << 0u << ""
                                           << "";
        QTest::newRow("idle negative screen") << false << -1 << 0 << 0u << ""
                                              << "";

        // The full live menu in its fixed order. Every entry the capability bits allow is present,
        // with Scale checked because nRenderScale is 1 when the stretch flag is absent.
        QTest::newRow("live, everything offered")
            << true << 0 << 2 << kAllLive << ""
            << "Close|Close All|-|Display Ratio>Scale*,Stretch|Maximize|Full Screen|Digital Zoom|Instant Playback|-|"
               "Stream Type>Auto*|Snapshot|Continuous Snapshot|Snapshot All|Local Recording|Central Recording|"
               "Manual Alarm|Alarm Output Control|PTZ Control|Video Settings|Start Clipping|Download|" +
                   strLiveTail;
        QTest::newRow("live, nothing offered")
            << true << 2 << 2 << 0u << ""
            << "Close|Close All|-|Display Ratio>Scale*,Stretch|Maximize|Full Screen|-|Stream Type>Auto*|"
               "Manual Alarm|" +
                   strLiveTail;
        // With play type 1 and a snapshot bit, the menu has the snapshot entries but neither the
        // stream sub-menu nor Manual Alarm, which type 2 rows always carry.
        QTest::newRow("live requested: no streams, no manual alarm")
            << true << 0 << 1 << uint(PLAY_CAP_SNAPSHOT) << ""
            << "Close|Close All|-|Display Ratio>Scale*,Stretch|Maximize|Full Screen|-|Snapshot|Continuous Snapshot|"
               "Snapshot All|" +
                   strLiveTail;
        QTest::newRow("checks follow the state")
            << true << 0 << 2 << uint(PLAY_CAP_DIGITAL_ZOOM | PLAY_CAP_LOCAL_RECORD | PLAY_CAP_CENTRAL_RECORD)
            << "max,full,stretch,zoom,localrec,centralrec"
            << "Close|Close All|-|Display Ratio>Scale,Stretch*|Maximize*|Full Screen*|Digital Zoom*|-|"
               "Stream Type>Auto*|Local Recording*|Central Recording*|Manual Alarm|" +
                   strLiveTail;
        // The wall pane drops Close All, Maximize, Full Screen, Instant Playback, Snapshot All,
        // clipping, Download and the whole tail, leaving only a trailing separator, yet it keeps
        // PTZ Control.
        QTest::newRow("wall pane: PTZ offered though restricted")
            << true << 12 << 2 << kAllLive << ""
            << "Close|-|Display Ratio>Scale*,Stretch|Digital Zoom|-|Stream Type>Auto*|Snapshot|"
               "Continuous Snapshot|Local Recording|Central Recording|Manual Alarm|Alarm Output Control|PTZ Control|"
               "Video Settings|-";
        QTest::newRow("linkage view: no PTZ")
            << true << 5 << 2 << uint(PLAY_CAP_PTZ) << ""
            << "Close|-|Display Ratio>Scale*,Stretch|-|Stream Type>Auto*|Manual Alarm|-";
        // Type 4 with no instant-playback bit still lists Instant Playback, and checked. The
        // recording and clipping bits given here add nothing, and there is no stream sub-menu.
        QTest::newRow("instant playback without its bit: offered checked, no recording or clipping")
            << true << 0 << 4 << uint(PLAY_CAP_LOCAL_RECORD | PLAY_CAP_CENTRAL_RECORD | PLAY_CAP_CLIP) << ""
            << "Close|Close All|-|Display Ratio>Scale*,Stretch|Maximize|Full Screen|Instant Playback*|-|" + strLiveTail;
        QTest::newRow("instant playback with its bit: offered unchecked")
            << true << 0 << 4 << uint(PLAY_CAP_INSTANT_PLAYBACK) << ""
            << "Close|Close All|-|Display Ratio>Scale*,Stretch|Maximize|Full Screen|Instant Playback|-|" + strLiveTail;
        // A playback window with type 5: the PTZ and alarm-output bits add nothing, and Camera
        // Info is left out of the tail.
        QTest::newRow("playback with speed: no camera info")
            << false << 1 << 5 << uint(PLAY_CAP_CLIP | PLAY_CAP_SNAPSHOT | PLAY_CAP_PTZ | PLAY_CAP_ALARM_OUT) << ""
            << "Close|Close All|-|Display Ratio>Scale*,Stretch|Maximize|Full Screen|-|Snapshot|"
               "Continuous Snapshot|Snapshot All|Start Clipping|Download|-|Client Configuration";
        // The clip flag swaps Start Clipping for Stop Clipping, without Download. Display Ratio is
        // missing here while every other playing row has it.
        QTest::newRow("playback clipping during smart search")
            << false << 1 << 3 << uint(PLAY_CAP_CLIP) << "clip,smart"
            << "Close|Close All|-|Maximize|Full Screen|-|Stop Clipping|-|Camera Info|Client Configuration";
        // The fisheye PTZ mode removes Digital Zoom even though its bit is set, and Fisheye
        // Control comes after Manual Alarm.
        QTest::newRow("fisheye in its PTZ mode: no digital zoom")
            << true << 0 << 2 << uint(PLAY_CAP_FISHEYE | PLAY_CAP_DIGITAL_ZOOM) << "fisheyeptz"
            << "Close|Close All|-|Display Ratio>Scale*,Stretch|Maximize|Full Screen|-|Stream Type>Auto*|"
               "Manual Alarm|Fisheye Control|" +
                   strLiveTail;
        QTest::newRow("fisheye in a pop-up dialog's instant playback")
            << true << 14 << 4 << uint(PLAY_CAP_FISHEYE) << ""
            << "Close|-|Display Ratio>Scale*,Stretch|Instant Playback*|-|Fisheye Control|-";
        QTest::newRow("fisheye in a wall pane") << true << 12 << 2 << uint(PLAY_CAP_FISHEYE) << ""
                                                << "Close|-|Display Ratio>Scale*,Stretch|-|Stream Type>Auto*|"
                                                   "Manual Alarm|-";
    }

    // Applies one entries row. Status fields are set before Refresh, while window flags go
    // straight onto the bean after Refresh, so the menu is built from them exactly as given.
    void entries()
    {
        QFETCH(bool, live);
        QFETCH(int, screen);
        QFETCH(int, type);
        QFETCH(uint, caps);
        QFETCH(QString, flags);
        QFETCH(QString, menu);
        const QStringList lstFlags = flags.split(QLatin1Char(','), Qt::SkipEmptyParts);
        BeanFixture f;
        CPlayStatusBean st = Status(type);
        // A render scale of 0 is what checks Stretch. Any row without "stretch" gets 1 and
        // therefore shows Scale checked.
        st.nRenderScale = lstFlags.contains(QStringLiteral("stretch")) ? 0 : 1;
        st.bDigitalZoom = lstFlags.contains(QStringLiteral("zoom")) ? 1 : 0;
        st.bLocalRecord = lstFlags.contains(QStringLiteral("localrec")) ? 1 : 0;
        // 7 is a nonzero value other than 1, and the "checks follow the state" row still expects
        // Central Recording checked.
        st.bCentralRecord = lstFlags.contains(QStringLiteral("centralrec")) ? 7 : 0;
        f.Refresh(st, caps, live, screen);
        f.bean.m_bMaximized = lstFlags.contains(QStringLiteral("max"));
        f.bean.m_bFullScreen = lstFlags.contains(QStringLiteral("full"));
        f.bean.m_bSmartSearch = lstFlags.contains(QStringLiteral("smart"));
        if (lstFlags.contains(QStringLiteral("clip")))
            f.bean.SetClipping(true);
        if (lstFlags.contains(QStringLiteral("fisheyeptz")))
            f.bean.m_bFisheyePtzMode = true;
        QCOMPARE(f.Menu(live), menu);
        // The entries that no state ever offers.
        for (QAction* p : {f.actions.actPlayToVideoWall, f.actions.actVcaRule, f.actions.actWindowInfo})
            QVERIFY(!menu.contains(p->text()));
    }

    // A menu is built again from scratch each time: nothing of the last one stays.
    void menuFollowsEachRefresh()
    {
        // The same fixture is refreshed three times. The idle menu in the middle must match the
        // "idle live" row exactly, with no PTZ entry carried over from the first build.
        BeanFixture f;
        f.Refresh(Status(VIDEO_PLAY_LIVE), kAllLive, true, 0);
        QVERIFY(f.Menu(true).contains(QStringLiteral("PTZ Control")));
        f.Refresh(Status(VIDEO_PLAY_NONE), 0, true, 0);
        QCOMPARE(f.Menu(true),
                 QStringLiteral("Close All|-|Maximize|Full Screen|-|Client Configuration|Play Local Recording"));
        f.Refresh(Status(VIDEO_PLAY_LIVE), PLAY_CAP_SNAPSHOT, true, 0);
        const QString strMenu = f.Menu(true);
        QVERIFY(!strMenu.contains(QStringLiteral("PTZ Control")));
        QVERIFY(strMenu.contains(QStringLiteral("Snapshot")));
    }

    // Channels are looked up by name on the logged-in site. The number of stream entries in each
    // row follows that channel's stream count: one for "Door Counter", two for "PTZ Dome", three
    // for "Lobby Entrance".
    void streamSubMenu_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("autoStream");
        QTest::addColumn<int>("stream");
        QTest::addColumn<QString>("entries");
        QTest::newRow("one stream, main") << "Door Counter" << 0 << 0 << "Auto,Main*";
        QTest::newRow("two streams, sub") << "PTZ Dome" << 0 << 1 << "Auto,Main,Sub*";
        QTest::newRow("three streams, third") << "Lobby Entrance" << 0 << 2 << "Auto,Main,Sub,Third*";
        QTest::newRow("automatic flag wins") << "Lobby Entrance" << 1 << 0 << "Auto*,Main,Sub,Third";
        // A stream index of 255 with the automatic flag cleared is still shown as Auto checked.
        QTest::newRow("stream 255 without the flag") << "Lobby Entrance" << 0 << 255 << "Auto*,Main,Sub,Third";
        // An empty name selects MakeChnId(999, 0), outside the device range FindChannel scans. The
        // sub-menu then holds only Auto, which is unchecked because the flag is 0.
        QTest::newRow("unknown channel") << "" << 0 << 0 << "Auto";
    }

    void streamSubMenu()
    {
        QFETCH(QString, channel);
        QFETCH(int, autoStream);
        QFETCH(int, stream);
        QFETCH(QString, entries);
        BeanFixture f;
        CPlayStatusBean st = Status(VIDEO_PLAY_LIVE);
        st.lChnId = channel.isEmpty() ? MakeChnId(999, 0) : FindChannel(channel.toStdString());
        // This also proves FindChannel found the named channel, since it returns -1 otherwise.
        QVERIFY(st.lChnId > 0);
        st.bAutoStream = autoStream;
        st.nStream = stream;
        f.Refresh(st, 0, true, 0);
        QMenu menu;
        // Built by hand instead of through f.Menu, because the test needs the QMenu object itself
        // to check who owns the sub-menu.
        f.bean.BuildContextMenu(&menu, &f.actions, true);
        QVERIFY(menu.actions().contains(f.actions.actStreamType));
        QMenu* pSub = f.actions.actStreamType->menu();
        QVERIFY(pSub);
        QCOMPARE(Describe(*pSub, QStringLiteral(",")), entries);
        // The sub-menu belongs to the menu it was built for.
        QCOMPARE(pSub->parent(), &menu);
        // The QPointer turns null if the first sub-menu is deleted. Building and destroying a
        // second menu must leave it alive, because it is owned by the first menu and not by the
        // action.
        QPointer<QMenu> pGuard(pSub);
        {
            QMenu other;
            f.bean.BuildContextMenu(&other, &f.actions, true);
        }
        QVERIFY(!pGuard.isNull()); // still the first menu's
        // The action now refers to the sub-menu made for the second build, not the first one.
        QVERIFY(f.actions.actStreamType->menu() != pSub);
    }

    // The customSwitch column is the installation's audio switch. The rows expect 0 to give no
    // button and no entry, 1 to give both, and 2 to give the button only.
    void twoWayAudio_data()
    {
        QTest::addColumn<int>("customSwitch");
        QTest::addColumn<bool>("live");
        QTest::addColumn<uint>("caps");
        QTest::addColumn<int>("talk");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QString>("entry");
        const uint t = PLAY_CAP_TALK;
        QTest::newRow("switch off") << 0 << true << t << 0 << false << "";
        QTest::newRow("switch off while talking") << 0 << true << t << 1 << false << "";
        QTest::newRow("switch on") << 1 << true << t << 0 << true << "Two-way Audio";
        QTest::newRow("switch on while talking") << 1 << true << t << 1 << true << "Two-way Audio*";
        QTest::newRow("switch 2: button only") << 2 << true << t << 0 << true << "";
        QTest::newRow("no capability") << 1 << true << 0u << 0 << false << "";
        QTest::newRow("playback window") << 1 << false << t << 0 << false << "";
    }

    void twoWayAudio()
    {
        QFETCH(int, customSwitch);
        QFETCH(bool, live);
        QFETCH(uint, caps);
        QFETCH(int, talk);
        QFETCH(bool, button);
        QFETCH(QString, entry);
        // Installed before the fixture is built so the bean sees it from the start. The cleanup
        // slot puts the default back afterwards.
        CCustomizedInfo info;
        info.m_bAudio = customSwitch;
        SimControl::SetCustomizedInfo(info);

        BeanFixture f;
        // A new window's two-way-audio button is hidden whatever comes later.
        QVERIFY(f.ui()->btnIntercom->isHidden());
        // Playback rows use the TRANS play type on screen 1 so that only the live flag differs
        // from the live rows.
        CPlayStatusBean st = Status(live ? VIDEO_PLAY_LIVE : VIDEO_PLAY_TRANS);
        st.bTalk = talk;
        f.Refresh(st, caps, live, live ? 0 : 1);
        QCOMPARE(!f.ui()->btnIntercom->isHidden(), button);
        if (button) {
            // When shown, the button's checked state and tooltip follow bTalk: 1 gives checked
            // with "Stop Two-way Audio".
            QCOMPARE(f.ui()->btnIntercom->isChecked(), talk != 0);
            QCOMPARE(f.ui()->btnIntercom->toolTip(),
                     talk ? QStringLiteral("Stop Two-way Audio") : QStringLiteral("Start Two-way Audio"));
        }
        // Splits the menu into entries and keeps those containing "Two-way Audio". Joining them
        // with no separator lets one comparison check both "at most one entry" and its checked
        // mark.
        const QStringList lstMenu = f.Menu(live).split(QLatin1Char('|'));
        const QStringList lstTalk = lstMenu.filter(QStringLiteral("Two-way Audio"));
        QCOMPARE(lstTalk.join(QString()), entry);
    }

    // The strip buttons that capability bits, live flag and screen leave shown.
    void stripButtons_data()
    {
        // Expected buttons are listed by the short keys of the table in stripButtons, in that
        // table's order.
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("type");
        QTest::addColumn<uint>("caps");
        QTest::addColumn<QString>("shown");
        QTest::newRow("live, all") << true << 0 << 2 << (kAllLive | PLAY_CAP_FISHEYE)
                                   << "zoom,snap,rec,alarmout,"
                                      "sound,ptz,fisheye,cut,"
                                      "instant,image";
        QTest::newRow("live, none") << true << 0 << 2 << 0u << "";
        // For a playback window, kAllLive still leaves out the alarm-output and image buttons, and
        // fisheye stays hidden because its bit is not in kAllLive.
        QTest::newRow("playback: no alarm output or video settings")
            << false << 1 << 5 << kAllLive << "zoom,snap,rec,sound,ptz,cut,instant";
        QTest::newRow("instant playback: no recording or clipping")
            << true << 0 << 4 << kAllLive << "zoom,snap,alarmout,sound,ptz,instant,image";
        QTest::newRow("wall pane: PTZ but no clipping or instant button")
            << true << 12 << 2 << kAllLive << "zoom,snap,rec,alarmout,sound,ptz,image";
        // On this screen even the PTZ bit shows no button.
        QTest::newRow("pop-up dialog: no PTZ") << true << 14 << 2 << uint(PLAY_CAP_PTZ) << "";
    }

    void stripButtons()
    {
        QFETCH(bool, live);
        QFETCH(int, screen);
        QFETCH(int, type);
        QFETCH(uint, caps);
        QFETCH(QString, shown);
        BeanFixture f;
        StripButtons* u = f.ui();
        // Buttons that a restricted window leaves as they were start hidden here.
        u->btnFisheye->hide();
        u->btnPlayBack->hide();
        f.Refresh(Status(type), caps, live, screen);
        // Key and button pairs in the same order as the expected strings, so the joined keys can
        // be compared directly.
        const QList<QPair<QString, QPushButton*>> buttons = {
            {"zoom", u->btnZoom},         {"snap", u->btnSnap},   {"rec", u->btnRec},
            {"alarmout", u->btnAlarmOut}, {"sound", u->btnSound}, {"ptz", u->btnPtz},
            {"fisheye", u->btnFisheye},   {"cut", u->btnCut},     {"instant", u->btnPlayBack},
            {"image", u->btnImageEnhance}};
        QStringList lstShown;
        for (const auto& b : buttons) {
            if (!b.second->isHidden())
                lstShown << b.first;
        }
        QCOMPARE(lstShown.join(QLatin1Char(',')), shown);
    }

    // The PTZ rule reads the fisheye flag of the refresh before: a fisheye stream still shows
    // the PTZ button on its first refresh and not from the second on.
    void fisheyeHidesPtzFromTheSecondRefresh()
    {
        BeanFixture f;
        const unsigned int nCaps = PLAY_CAP_FISHEYE | PLAY_CAP_PTZ;
        // The first refresh has not yet recorded the fisheye flag, so the PTZ rule still allows
        // PTZ.
        f.Refresh(Status(VIDEO_PLAY_LIVE), nCaps, true, 0);
        QVERIFY(!f.ui()->btnPtz->isHidden());
        QVERIFY(f.bean.m_bCanPtz);
        // Now the flag from the previous refresh is set, so PTZ is withdrawn from the button, from
        // m_bCanPtz and from the menu.
        f.Refresh(Status(VIDEO_PLAY_LIVE), nCaps, true, 0);
        QVERIFY(f.ui()->btnPtz->isHidden());
        QVERIFY(!f.bean.m_bCanPtz);
        QVERIFY(!f.Menu(true).contains(QStringLiteral("PTZ Control")));
        // A stream without the fisheye bit clears the fisheye PTZ mode too; the zoom rule, read
        // before, still sees the old mode, so the zoom button comes back one refresh later.
        f.bean.m_bFisheyePtzMode = true;
        f.Refresh(Status(VIDEO_PLAY_LIVE), PLAY_CAP_DIGITAL_ZOOM, true, 0);
        QVERIFY(!f.bean.m_bFisheye);
        QVERIFY(!f.bean.m_bFisheyePtzMode);
        // The zoom rule was evaluated while the old fisheye PTZ mode was still set, so the button
        // stays hidden for this refresh.
        QVERIFY(f.ui()->btnZoom->isHidden());
        f.Refresh(Status(VIDEO_PLAY_LIVE), PLAY_CAP_DIGITAL_ZOOM, true, 0);
        QVERIFY(!f.ui()->btnZoom->isHidden());
    }

    // Each setter updates the bean's status and the matching strip button, including its checked
    // state and tooltip, without a refresh.
    void setters()
    {
        BeanFixture f;
        StripButtons* u = f.ui();
        // A new window: record and clip buttons shown unchecked, sound and two-way audio hidden.
        QVERIFY(!u->btnRec->isHidden() && !u->btnRec->isChecked());
        QVERIFY(!u->btnCut->isHidden() && !u->btnCut->isChecked());
        QVERIFY(u->btnSound->isHidden());
        QVERIFY(u->btnIntercom->isHidden());

        f.bean.SetLocalRecording(true);
        QVERIFY(u->btnRec->isChecked());
        QCOMPARE(u->btnRec->toolTip(), QStringLiteral("Stop Local Recording"));
        // The local recording setter stores 1 in the status, which is the value the entries menu
        // reads for Local Recording.
        QCOMPARE(f.bean.m_status.bLocalRecord, 1);
        f.bean.SetCentralRecording(true);
        QCOMPARE(f.bean.m_status.bCentralRecord, 1);
        f.bean.SetClipping(true);
        QVERIFY(f.bean.m_bClipping && u->btnCut->isChecked());
        QCOMPARE(u->btnCut->toolTip(), QStringLiteral("Stop Clipping"));
        // Sound without the sound bit keeps its button hidden.
        f.bean.SetSound(true);
        QVERIFY(u->btnSound->isHidden());
        // After a refresh with the sound bit, the same setter call shows the button, checked, with
        // the "Turn Audio Off" tooltip.
        f.Refresh(Status(VIDEO_PLAY_LIVE), PLAY_CAP_SOUND, true, 0);
        f.bean.SetSound(true);
        QVERIFY(!u->btnSound->isHidden() && u->btnSound->isChecked());
        QCOMPARE(u->btnSound->toolTip(), QStringLiteral("Turn Audio Off"));
        // Digital zoom: the button stays hidden in the fisheye PTZ mode.
        f.bean.m_bFisheyePtzMode = true;
        // The zoom button is hidden first so the test can prove SetDigitalZoom leaves it hidden in
        // the fisheye PTZ mode while still updating its checked state and tooltip.
        u->btnZoom->hide();
        f.bean.SetDigitalZoom(true);
        QVERIFY(u->btnZoom->isHidden());
        QVERIFY(u->btnZoom->isChecked());
        QCOMPARE(u->btnZoom->toolTip(), QStringLiteral("Disable Digital Zoom"));
        f.bean.m_bFisheyePtzMode = false;
        f.bean.SetDigitalZoom(false);
        // Outside the fisheye PTZ mode, the same setter shows the button again.
        QVERIFY(!u->btnZoom->isHidden());
        QVERIFY(!u->btnZoom->isChecked());
    }

    // The play and stop buttons by play type, live flag and pause.
    void playButtons_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("paused");
        // When shown, the play button's tooltip is "Pause" while playing and "Play" while paused,
        // and it is checked exactly when not paused.
        QTest::addColumn<QString>("play"); // "" hidden, else its tooltip
        QTest::addColumn<bool>("stop");
        QTest::newRow("live video") << true << 0 << 2 << false << "" << false;
        // Type 4 in a live window shows both play and stop. Type 5 in a live window shows play
        // without stop, and a playback window on screen 1 shows neither.
        QTest::newRow("instant playback") << true << 0 << 4 << false << "Pause" << true;
        QTest::newRow("instant playback paused") << true << 0 << 4 << true << "Play" << true;
        QTest::newRow("playback with speed in a live window") << true << 0 << 5 << false << "Pause" << false;
        QTest::newRow("playback window") << false << 1 << 4 << false << "" << false;
        QTest::newRow("restricted playback window") << false << 14 << 4 << true << "Play" << false;
    }

    void playButtons()
    {
        QFETCH(bool, live);
        QFETCH(int, screen);
        QFETCH(int, type);
        QFETCH(bool, paused);
        QFETCH(QString, play);
        QFETCH(bool, stop);
        BeanFixture f;
        // The restriction comes from the refresh before.
        f.Refresh(Status(VIDEO_PLAY_NONE), 0, live, screen);
        CPlayStatusBean st = Status(type);
        st.bPaused = paused ? 1 : 0;
        f.Refresh(st, 0, live, screen);
        // An empty expected tooltip means the play button must be hidden.
        QCOMPARE(f.ui()->btnPlay->isHidden(), play.isEmpty());
        if (!play.isEmpty()) {
            QCOMPARE(f.ui()->btnPlay->toolTip(), play);
            QCOMPARE(f.ui()->btnPlay->isChecked(), !paused);
        }
        QCOMPARE(!f.ui()->btnStop->isHidden(), stop);
    }

    // A right click on a real window: the menu of its state, what the owner adds, and where
    // no menu opens.
    void rightClick()
    {
        const CHN_ID lDome = FindChannel("PTZ Dome");
        // A real live window, sized and shown so that the right click lands on a visible widget
        // with a non-empty centre.
        auto w = std::make_unique<VideoPlay>(true, 0, 0, nullptr, 3);
        w->resize(352, 288);
        w->show();
        // Before anything plays, the window's menu equals the "idle live" row of entries.
        QCOMPARE(RightClickMenu(*w),
                 QStringLiteral("Close All|-|Maximize|Full Screen|-|Client Configuration|Play Local Recording"));
        w->PlayChannel(lDome, 1);
        // QTRY_VERIFY keeps polling until the status reports playing or the default timeout runs
        // out.
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        // The window re-reads its status before the menu: a stream changed behind its back shows.
        QVERIFY(CServiceManager::GetInstance()->AvRealPlayChangeStream(w->GetPlayWnd(), 0) == 0);
        const QString strMenu = RightClickMenu(*w);
        // "PTZ Dome" has two streams. The change to stream 0 made behind the window's back appears
        // as Main checked, with Auto unchecked.
        QVERIFY2(strMenu.contains(QStringLiteral("Stream Type>Auto,Main*,Sub|")), qPrintable(strMenu));
        QVERIFY(strMenu.contains(QStringLiteral("PTZ Control")));
        QVERIFY(strMenu.contains(QStringLiteral("Manual Alarm")));

        // The owner adds its entries when the window forwards its menu.
        int nForwarded = 0;
        // The counter proves the signal fires exactly once per forwarded menu. The entry appended
        // by the owner appears last in the described menu.
        connect(w.get(), &VideoPlay::screen_contextmenuevent, this, [&](QMenu& menu) {
            ++nForwarded;
            menu.addAction(QStringLiteral("Owner Entry"));
        });
        // Forwarding is off at first, so the owner's slot is not called and its entry is absent.
        QVERIFY(!RightClickMenu(*w).contains(QStringLiteral("Owner Entry")));
        QCOMPARE(nForwarded, 0);
        w->m_bForwardMenu = true;
        QVERIFY(RightClickMenu(*w).endsWith(QStringLiteral("|Owner Entry")));
        QCOMPARE(nForwarded, 1);
        // Stops the stream and waits until the status reads no play before the window is
        // destroyed.
        w->StopPlay();
        QTRY_COMPARE(w->GetPlayStatus().enPlayType, int(VIDEO_PLAY_NONE));
    }

    // Whether any menu opens depends on the pairing of the live flag and the screen. For example,
    // a live window on screen 1 opens one, while a playback window on screen 0 does not.
    void noMenu_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("menu");
        QTest::newRow("two-way audio page") << true << 6 << false;
        QTest::newRow("live on a playback screen") << true << 1 << true;
        QTest::newRow("playback on a live screen") << false << 0 << false;
        QTest::newRow("playback on the wall's playback pane") << false << 13 << false;
        QTest::newRow("playback on the playback page") << false << 1 << true;
        QTest::newRow("playback on the e-map") << false << 10 << true;
    }

    void noMenu()
    {
        QFETCH(bool, live);
        QFETCH(int, screen);
        QFETCH(bool, menu);
        // Each row builds its own window, destroyed at the end of the row.
        auto w = std::make_unique<VideoPlay>(live, 0, screen, nullptr, 3);
        w->resize(200, 150);
        w->show();
        // "none" means the poll never saw a popup. An empty menu that opens would still count as a
        // menu here.
        QCOMPARE(RightClickMenu(*w) != QStringLiteral("none"), menu);
    }
};

// The moc file included after this line supplies the meta-object code for the Q_OBJECT class
// defined in this source file.
TORVEL_TEST_MAIN(TestVideoMenu)
#include "tst_video_menu.moc"
