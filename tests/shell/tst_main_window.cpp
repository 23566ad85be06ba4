// The main window: which page each module button opens, the live pages in turn, the tabs and
// auxiliary windows that come back after the next login, the screen file, the events it reports
// and the voice texts it builds, and its teardown.

#include "TestMain.h"
#include "frame.h"

#include "auxiliary_monitor_form.h"
#include "auxiliary_title_form.h"
#include "custom_tab_widget.h"
#include "frame_pop.h"
#include "frame_statue.h"
#include "frame_title.h"
#include "task_window.h"
#include "live_form.h"
#include "map_form.h"
#include "mapwidget.h"
#include "shell_test_kit.h"
#include "sys_config_dlg.h"

#include "TestSite.h"

#include "AlarmBeans.h"
#include "ConfigBeans.h"
#include "EventBeans.h"
#include "ServiceManager.h"
#include "SimControl.h"
#include "ViewBeans.h"

#include <QSettings>
#include <QtTest>

namespace {

// Reaches the main tab widget through the title bar child named "title". Returns null when that
// child is missing.
CCustomTabWidget* MainTabs(Frame& frame)
{
    FrameTitle* pTitle = frame.findChild<FrameTitle*>(QStringLiteral("title"));
    return pTitle != nullptr ? pTitle->m_pTabWidget : nullptr;
}

// Converts the page ids to ints, keeping tab order, so they compare against plain QList<int> rows.
QList<int> TabPages(CCustomTabWidget* pTabs)
{
    QList<int> lst;
    for (TAB_PAGE_E ePage : pTabs->GetTabList())
        lst << ePage;
    return lst;
}

// The per-user group of the logged-in user in the data folder's config.ini.
QString UserGroup()
{
    CUserBean user;
    CServiceManager::GetInstance()->SessionQueryUserInfo(user);
    // Reads the session, so it gives the group only while someone is logged in. This is why
    // stateSavedAfterForcedLogout takes it before logging out. The result is the same path as
    // ClientSettings::DataConfigPath.
    return QString::fromUtf8(user.m_strServer.c_str()) + QLatin1Char('_') + QString::fromUtf8(user.m_strUserName.c_str());
}

QString DataConfig()
{
    return CCommonUtil::GetDefaultDataPath() + QStringLiteral("config.ini");
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void construction();
    void buttonOpensPage_data();
    void buttonOpensPage();
    void liveButtonOpensLivePagesInTurn();
    void unavailableModuleOpensNothing();
    void locatingAChannelOpensTheMap();
    void clientConfigurationRunsModally();
    void firstLoginOpensHomeOnly();
    void stateComesBackAfterLogin();
    void unavailableSavedPagesAreDropped();
    void stateSavedAfterForcedLogout();
    void screenFileRoundTrip();
    void screenFileNameIsSafe_data();
    void screenFileNameIsSafe();
    void eventsReported_data();
    void eventsReported();
    void voiceTexts_data();
    void voiceTexts();
    void voiceTextOfUnknownChannel();
    void raisedAlarmReachesTheSoundThread();
    void exitCommand_data();
    void exitCommand();
    void maximiseAndRestore();
    void auxWindowClosedFromItsOwnButton();
    void teardownWithAuxWindows();
    void alarmStripSitsOnTheStatusBar();

private:
    // A single logged-in site serves every test of the class. It is made once in initTestCase, so
    // the session, permissions and stored settings carry over between tests unless cleanup
    // restores them.
    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
};

void TestMainWindow::initTestCase()
{
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
}

void TestMainWindow::cleanup()
{
    // Runs after each test. It clears injected faults and switches the listed permissions and UI
    // capabilities back on, including permissions 32 and 33 and capability 14, which tests here
    // turn off. It logs in again if a test ended the session.
    SimControl::ClearFaults();
    for (int nPerm : {0, 1, 3, 4, 32, 33})
        SimControl::SetUserPermission("admin", nPerm, true);
    for (int nCap : {0, 3, 14, 16})
        SimControl::SetUiCapability(nCap, true);
    if (!m_pSite->svc()->SessionGetLoginStatus())
        QCOMPARE(m_pSite->login(), 0);
}

void TestMainWindow::construction()
{
    Frame frame;
    CCustomizedInfo custom;
    m_pSite->svc()->GetSysConfig(SYS_CFG_CUSTOMIZED, custom);
    // The title is the customised product name followed by twelve spaces.
    QCOMPARE(frame.windowTitle(), QString::fromUtf8(custom.m_strProductName.c_str()) + QString(12, QLatin1Char(' ')));
    QCOMPARE(frame.objectName(), QStringLiteral("CustomTabPane"));
    CCustomTabWidget* pTabs = MainTabs(frame);
    QVERIFY(pTabs != nullptr);
    QCOMPARE(TabPages(pTabs), QList<int>{0});
    // Every page below TAB_PAGE_NONE exists from construction, and GetPage(i) returns the page
    // whose m_ePage is i.
    for (int i = 0; i < TAB_PAGE_NONE; ++i) {
        QVERIFY(frame.GetPage(static_cast<TAB_PAGE_E>(i)) != nullptr);
        QCOMPARE(static_cast<int>(frame.GetPage(static_cast<TAB_PAGE_E>(i))->m_ePage), i);
    }
}

void TestMainWindow::buttonOpensPage_data()
{
    // Button numbers and page ids differ; for example, button 2 opens page 5 and button 15 opens
    // page 17. The live button has its own test below.
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("page");
    QTest::newRow("home") << 0 << 0;
    QTest::newRow("playback") << 2 << 5;
    QTest::newRow("e-map") << 3 << 6;
    QTest::newRow("wall") << 4 << 7;
    QTest::newRow("view") << 5 << 8;
    QTest::newRow("alarm configuration") << 6 << 9;
    QTest::newRow("alarm records") << 7 << 10;
    QTest::newRow("sequences") << 9 << 11;
    QTest::newRow("audio") << 10 << 12;
    QTest::newRow("people counting") << 11 << 13;
    QTest::newRow("devices") << 12 << 14;
    QTest::newRow("users") << 13 << 15;
    QTest::newRow("schedules") << 14 << 16;
    QTest::newRow("logs") << 15 << 17;
}

void TestMainWindow::buttonOpensPage()
{
    QFETCH(int, button);
    QFETCH(int, page);
    Frame frame;
    // Opens the page after the home tab and selects it, while home stays first.
    frame.showTab_slot(button);
    CCustomTabWidget* pTabs = MainTabs(frame);
    QCOMPARE(static_cast<int>(pTabs->GetCurrentTab()), page);
    QVERIFY(TabPages(pTabs).contains(page));
    QCOMPARE(TabPages(pTabs).first(), 0);
    // A second press only selects the page.
    frame.showTab_slot(0);
    frame.showTab_slot(button);
    // The second press adds no duplicate tab.
    QCOMPARE(TabPages(pTabs).count(page), 1);
    QCOMPARE(static_cast<int>(pTabs->GetCurrentTab()), page);
}

void TestMainWindow::liveButtonOpensLivePagesInTurn()
{
    Frame frame;
    CCustomTabWidget* pTabs = MainTabs(frame);
    QList<int> lstCurrent;
    // Five presses give pages 1, 2, 3, 4 and then 4 again. Each press opens the next live page
    // until all four are open, after which the last one stays current.
    for (int i = 0; i < 5; ++i) {
        frame.showTab_slot(PAGE_BTN_LIVE);
        lstCurrent << pTabs->GetCurrentTab();
    }
    QCOMPARE(lstCurrent, (QList<int>{1, 2, 3, 4, 4}));
}

void TestMainWindow::unavailableModuleOpensNothing()
{
    Frame frame;
    CCustomTabWidget* pTabs = MainTabs(frame);
    // Button numbers outside the range open nothing.
    frame.showTab_slot(16);
    frame.showTab_slot(-1);
    QCOMPARE(TabPages(pTabs), QList<int>{0});

    // With capability 14 off, the e-map button opens nothing.
    SimControl::SetUiCapability(14, false);
    frame.showTab_slot(PAGE_BTN_EMAP);
    QCOMPARE(TabPages(pTabs), QList<int>{0});

    // Without permission 32 the client configuration is not reachable through the slot either.
    SimControl::SetUserPermission("admin", 32, false);
    // A dialog that wrongly opens is closed again by a watcher that lives only in this test.
    bool bDialogShown = false;
    // Polls the top-level widgets every 20 ms. This also works while a modal dialog runs its own
    // event loop, so the dialog is found and rejected and the slot can return.
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, [&bDialogShown]() {
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            if (auto* pDlg = qobject_cast<SysConfigDlg*>(pWidget)) {
                bDialogShown = true;
                pDlg->reject();
            }
        }
    });
    watcher.start(20);
    frame.showTab_slot(PAGE_BTN_CLIENT_CONFIG);
    QVERIFY(!bDialogShown);
}

void TestMainWindow::locatingAChannelOpensTheMap()
{
    Frame frame;
    // The slot is called by name. invokeMethod returns false when no slot of that name takes a
    // CHN_ID, which the QVERIFYs catch.
    CCustomTabWidget* pTabs = MainTabs(frame);
    // A channel on no map: the window stays where it was.
    QVERIFY(QMetaObject::invokeMethod(&frame, "OnLocateChnOnMap",
                                      Q_ARG(CHN_ID, testsupport::VideoChannelNamed(QStringLiteral("Parking Lot")))));
    QCOMPARE(static_cast<int>(pTabs->GetCurrentTab()), 0);
    QVERIFY(!TabPages(pTabs).contains(TAB_PAGE_EMAP));

    // A channel with a point: the e-map page comes up on the point's map.
    const CHN_ID lLobby = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    CEmapPointBean point;
    // The channel's e-map point is looked up first, so the map that holds it is known for the
    // final check.
    QCOMPARE(m_pSite->svc()->EmapGetRelatedPoint(lLobby, point), 0);
    QVERIFY(QMetaObject::invokeMethod(&frame, "OnLocateChnOnMap", Q_ARG(CHN_ID, lLobby)));
    QCOMPARE(static_cast<int>(pTabs->GetCurrentTab()), static_cast<int>(TAB_PAGE_EMAP));
    auto* pMap = qobject_cast<MapForm*>(frame.GetPage(TAB_PAGE_EMAP));
    QVERIFY(pMap);
    QCOMPARE(pMap->Canvas()->CurrentMap().m_lId, point.m_lParentId);
}

void TestMainWindow::clientConfigurationRunsModally()
{
    Frame frame;
    frame.showTab_slot(PAGE_BTN_PLAYBACK);
    bool bModal = false;
    // Once the dialog appears, the callback records whether it is modal and rejects it, so
    // showTab_slot can return.
    shelltest::WhenShown<SysConfigDlg>([&bModal](SysConfigDlg* pDlg) {
        bModal = pDlg->isModal();
        pDlg->reject();
    });
    frame.showTab_slot(PAGE_BTN_CLIENT_CONFIG);
    QVERIFY(bModal);
    // Client configuration opens no tab, so playback (page 5) stays current.
    QCOMPARE(static_cast<int>(MainTabs(frame)->GetCurrentTab()), 5);
    // No configuration dialog remains as a child of the window afterwards.
    QVERIFY(frame.findChildren<SysConfigDlg*>().isEmpty());
}

void TestMainWindow::firstLoginOpensHomeOnly()
{
    // The temporary QSettings is destroyed at the end of the statement, so the cleared file is
    // written before the window reads it.
    QSettings(DataConfig(), QSettings::IniFormat).clear();
    Frame frame;
    // InitAfterLogin restores the saved state. With none saved, there is only home, no auxiliary
    // window and an empty history.
    frame.InitAfterLogin();
    QCOMPARE(TabPages(MainTabs(frame)), QList<int>{0});
    QCOMPARE(static_cast<int>(MainTabs(frame)->GetCurrentTab()), 0);
    QVERIFY(frame.GetAuxWindows().isEmpty());
    std::list<CHN_ID> lstHistory;
    m_pSite->svc()->HisGetHistoryList(lstHistory);
    QVERIFY(lstHistory.empty());
}

void TestMainWindow::stateComesBackAfterLogin()
{
    // Channels of the demo site: the live page's history panel drops channels the site does not
    // know.
    const CHN_ID lBigChn = MakeChnId(1, 6);
    const CHN_ID lChnA = MakeChnId(1, 1);
    const CHN_ID lChnB = MakeChnId(1, 2);
    // Starts from an empty file, so only what this first block saves is read back.
    QSettings(DataConfig(), QSettings::IniFormat).clear();
    {
        Frame frame;
        frame.InitAfterLogin();
        frame.showTab_slot(PAGE_BTN_LIVE);
        frame.showTab_slot(PAGE_BTN_PLAYBACK);
        frame.showTab_slot(PAGE_BTN_ALARM_RECORD);
        // The alarm records leave for an auxiliary window, the wall joins them there.
        MainTabs(frame)->CloseTab(TAB_PAGE_ALARM_RECORD, false);
        frame.OnDragTabOut(TAB_PAGE_ALARM_RECORD);
        QCOMPARE(frame.GetAuxWindows().size(), 1);
        frame.GetAuxWindows().first()->AddTab(TAB_PAGE_TVWALL);
        // Alarm records is opened last in the auxiliary window, so it is that window's current
        // page.
        frame.GetAuxWindows().first()->OpenTab(TAB_PAGE_ALARM_RECORD, false, false);
        MainTabs(frame)->SelectTab(TAB_PAGE_PLAYBACK);
        // The history is emptied first, so exactly these three channels are saved.
        m_pSite->svc()->HisDelHistoryAllItems();
        m_pSite->svc()->HisAddHistoryItems({lChnA, lBigChn, lChnB});
        // Saved while the first window still exists; the end of the block then destroys it.
        frame.SaveUserState();
    }
    {
        Frame frame;
        frame.InitAfterLogin();
        // New tabs open after the home tab, so the last opened comes first.
        QCOMPARE(TabPages(MainTabs(frame)), (QList<int>{0, 5, 1}));
        QCOMPARE(static_cast<int>(MainTabs(frame)->GetCurrentTab()), 5);
        QCOMPARE(frame.GetAuxWindows().size(), 1);
        AuxiliaryMonitorForm* pAux = frame.GetAuxWindows().first();
        QList<int> lstAux;
        for (TAB_PAGE_E ePage : pAux->GetTabList())
            lstAux << ePage;
        // The auxiliary window gets back its own order, 10 then 7, and its current page.
        QCOMPARE(lstAux, (QList<int>{10, 7}));
        QCOMPARE(static_cast<int>(pAux->GetCurrentTab()), 10);
        std::list<CHN_ID> lstHistory;
        m_pSite->svc()->HisGetHistoryList(lstHistory);
        // Compared as sets, so only which channels return is checked, not their order.
        QCOMPARE(QList<CHN_ID>(lstHistory.begin(), lstHistory.end()).toSet(),
                 (QSet<CHN_ID>{lChnA, lBigChn, lChnB}));
        // Saving again without having opened a live page keeps the history.
        frame.SaveUserState();
    }
    QSettings settings(DataConfig(), QSettings::IniFormat);
    // The second window is gone by now. Its save stored the history as channel ids joined by '_'
    // in the user's group.
    const QString strHistory = settings.value(UserGroup() + QStringLiteral("/HistoryId")).toString();
    QCOMPARE(strHistory.split(QLatin1Char('_')).toSet(),
             (QSet<QString>{QString::number(lChnA), QString::number(lBigChn), QString::number(lChnB)}));
}

void TestMainWindow::unavailableSavedPagesAreDropped()
{
    {
        QSettings settings(DataConfig(), QSettings::IniFormat);
        settings.beginGroup(UserGroup());
        // Screens are separated by '%' and pages by '_'. The main screen has 0, 5 and 6 with 6
        // current; the second has only 6; the third has 10 and 17 with 10 current; the fourth has
        // 99 and no current page.
        settings.setValue(QStringLiteral("LastOpenPage"), QStringLiteral("0_5_6%6%10_17%99"));
        settings.setValue(QStringLiteral("CurrentPage"), QStringLiteral("6%6%10"));
    }
    SimControl::SetUiCapability(14, false); // no e-map
    Frame frame;
    frame.InitAfterLogin();
    // With e-map off, page 6 is dropped and 0 and 5 remain. The saved current page is gone, so
    // home becomes current.
    QCOMPARE(TabPages(MainTabs(frame)), (QList<int>{0, 5}));
    QCOMPARE(static_cast<int>(MainTabs(frame)->GetCurrentTab()), 0);
    // The screen left without pages gets no window; the next one keeps its order; the one
    // without a current page is ignored.
    QCOMPARE(frame.GetAuxWindows().size(), 1);
    // The window that survives is the third screen's, with page 10 current.
    QCOMPARE(static_cast<int>(frame.GetAuxWindows().first()->GetCurrentTab()), 10);
}

void TestMainWindow::stateSavedAfterForcedLogout()
{
    QSettings(DataConfig(), QSettings::IniFormat).clear();
    // Taken while still logged in, because UserGroup reads the session.
    const QString strGroup = UserGroup();
    Frame frame;
    frame.InitAfterLogin();
    frame.showTab_slot(PAGE_BTN_DEVICE);
    // The session has ended before the window saves, as after a forced relogin.
    m_pSite->svc()->SessionLogout();
    QCOMPARE(m_pSite->svc()->SessionGetLoginStatus(), 0);
    frame.SaveUserState();
    QSettings settings(DataConfig(), QSettings::IniFormat);
    // Home plus devices (button 12 opens page 14) is still written to the group of the user who
    // was logged in.
    QCOMPARE(settings.value(strGroup + QStringLiteral("/LastOpenPage")).toString(), QStringLiteral("0_14"));
}

void TestMainWindow::screenFileRoundTrip()
{
    const CHN_ID lBigChn = MakeChnId(6, 9);
    CViewBean view;
    // Layout 4 with a channel on stream 1 in window 0, a sequence in window 5 and a default
    // resource in window 9.
    view.m_enLayout = static_cast<VIDEO_LAYOUT_E>(4);
    CViewRes chn;
    chn.m_lChnId = lBigChn;
    chn.m_nStream = 1;
    view.m_mapRes[0] = chn;
    CViewRes seq;
    seq.m_nResType = 1;
    seq.m_lSeqId = 1;
    view.m_mapRes[5] = seq;
    view.m_mapRes[9] = CViewRes();

    Frame frame;
    frame.InitAfterLogin();
    std::map<int, CViewBean> mapOut;
    mapOut[0] = view;
    frame.WriteScreenFile(mapOut);

    std::map<int, CViewBean> mapIn;
    Frame::LoadScreenViews(mapIn);
    // Loading gives four screens although only screen 0 was written. The size is checked before
    // operator[] below, which would insert missing keys.
    QCOMPARE(mapIn.size(), size_t(4));
    const CViewBean& back = mapIn[0];
    QCOMPARE(static_cast<int>(back.m_enLayout), 4);
    // The default resource in window 9 is not read back, so two entries remain.
    QCOMPARE(back.m_mapRes.size(), size_t(2));
    QCOMPARE(back.m_mapRes.at(0).m_lChnId, lBigChn);
    QCOMPARE(back.m_mapRes.at(0).m_nStream, 1);
    QCOMPARE(back.m_mapRes.at(5).m_nResType, 1);
    QCOMPARE(back.m_mapRes.at(5).m_lSeqId, COMMON_ID(1));
    // A screen without a stored group gets the live grid's starting layout, not the previous
    // screen's and not a single window.
    QCOMPARE(static_cast<int>(mapIn[2].m_enLayout), static_cast<int>(LiveForm::kDefaultLayout));
    QVERIFY(mapIn[2].m_mapRes.empty());
}

void TestMainWindow::screenFileNameIsSafe_data()
{
    // The rows use "..", path separators, characters not allowed in Windows file names and Chinese
    // text.
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("user");
    QTest::newRow("plain") << "10.0.0.1" << "admin";
    QTest::newRow("dot dot") << "10.0.0.1" << "..";
    QTest::newRow("separators") << "a/b" << "..\\..\\x";
    QTest::newRow("forbidden characters") << "host:8000" << "a*b?c\"d<e>f|g";
    QTest::newRow("chinese") << "192.168.1.2" << QString::fromUtf8("值班员");
}

void TestMainWindow::screenFileNameIsSafe()
{
    QFETCH(QString, server);
    QFETCH(QString, user);
    const QString strData = CCommonUtil::GetDefaultDataPath();
    const QString strPath = Frame::ScreenFilePath(server, user);
    QVERIFY(strPath.startsWith(strData));
    const QString strName = strPath.mid(strData.size());
    for (QChar ch : QStringLiteral("\\/:*?\"<>|"))
        QVERIFY2(!strName.contains(ch), qPrintable(strName));
    QVERIFY(strName.endsWith(QStringLiteral("_screen.ini")));
    // The file lies directly in the data folder, so names such as ".." cannot lead anywhere else.
    QCOMPARE(QFileInfo(strPath).absolutePath() + QLatin1Char('/'), QFileInfo(strData).absoluteFilePath());
    // Two servers never share a user's file.
    QVERIFY(Frame::ScreenFilePath(server + QStringLiteral("x"), user) != strPath);
}

void TestMainWindow::eventsReported_data()
{
    QTest::addColumn<int>("type");
    // Only the listed types emit report_event; type 62 does not.
    QTest::addColumn<bool>("reported");
    QTest::newRow("preset failed") << 13 << true;
    QTest::newRow("output failed") << 14 << true;
    QTest::newRow("voice") << 43 << true;
    QTest::newRow("general error") << 91 << true;
    QTest::newRow("other") << 62 << false;
}

void TestMainWindow::eventsReported()
{
    QFETCH(int, type);
    QFETCH(bool, reported);
    Frame frame;
    // The slot owns and deletes what it is handed; the spy only counts.
    QSignalSpy spy(&frame, &Frame::report_event);
    CEventBean event(type, 1, 2019);
    // Gives the event an empty alarm record to carry.
    event.m_pAlarm = std::make_shared<const CAlarmBean>();
    frame.Update(event);
    QCOMPARE(spy.count(), reported ? 1 : 0);
    // Lets any queued work run while the window still exists.
    QCoreApplication::processEvents();
}

void TestMainWindow::voiceTexts_data()
{
    // ${0} to ${3} become the organisation name, device name, alarm source and alarm time, each
    // with a space on both sides, so "${2}-${2}" gives " SRC - SRC ". ${9} and ${x} stay as
    // written.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no placeholder") << "Attention" << "Attention";
    QTest::newRow("device") << "${1}" << " NVR-HQ ";
    QTest::newRow("twice") << "${2}-${2}" << " SRC - SRC ";
    QTest::newRow("organisation and time") << "${0}at${3}" << " Lobby at 2026-12-12 08:00:00 ";
    QTest::newRow("not a placeholder") << "${9} ${x}" << "${9} ${x}";
}

void TestMainWindow::voiceTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    Frame frame;
    QSignalSpy spy(&frame, &Frame::sendSoundText);
    CAlarmBean alarm;
    alarm.m_nAlarmType = 501;
    alarm.m_lSrcId = MakeChnId(1, 0); // NVR-HQ, first channel
    alarm.m_strAlarmSrc = "SRC";
    alarm.m_strAlarmTime = "2026-12-12 08:00:00";
    CDeviceBean dev;
    QCOMPARE(m_pSite->svc()->DevGetElement(1, dev), 0);
    COrgBean org;
    QCOMPARE(m_pSite->svc()->OrgGetOrgBean(dev.m_lOrgId, org), 0);
    QString strExpected = expected;
    // The rows use the names NVR-HQ and Lobby as placeholders. The site's actual device and
    // organisation names replace them before the comparison.
    strExpected.replace(QStringLiteral("NVR-HQ"), QString::fromUtf8(dev.m_strName.c_str()));
    strExpected.replace(QStringLiteral("Lobby"), QString::fromUtf8(org.m_strOrgName.c_str()));
    // Returns 0 and emits one signal carrying the whole text.
    QCOMPARE(frame.SendAlarmSoundText(alarm, {text.toStdString()}), 0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toString(), strExpected);

    // An empty list sends nothing.
    spy.clear();
    QCOMPARE(frame.SendAlarmSoundText(alarm, {}), 0);
    QCOMPARE(spy.count(), 0);
}

void TestMainWindow::voiceTextOfUnknownChannel()
{
    Frame frame;
    QSignalSpy spy(&frame, &Frame::sendSoundText);
    CAlarmBean alarm;
    alarm.m_nAlarmType = 501;
    alarm.m_lSrcId = MakeChnId(777, 5);
    // A channel on a device the site does not know makes the call fail, and no signal is emitted.
    QVERIFY(frame.SendAlarmSoundText(alarm, {"${1}"}) != 0);
    QCOMPARE(spy.count(), 0);
}

void TestMainWindow::raisedAlarmReachesTheSoundThread()
{
    Frame frame;
    QSignalSpy spy(&frame, &Frame::sendSoundText);
    // Raises alarm type 501 on channel (1, 0) and waits until the events have been delivered.
    QVERIFY(SimControl::RaiseAlarm(501, MakeChnId(1, 0)) != 0);
    QVERIFY(SimControl::WaitEventsDelivered());
    // The stand-in announces each alarm with three texts; they pass the queue in order.
    QTRY_COMPARE(spy.count(), 3);
    CDeviceBean dev;
    m_pSite->svc()->DevGetElement(1, dev);
    // The first text names the channel's device.
    QVERIFY(spy.first().first().toString().contains(QString::fromUtf8(dev.m_strName.c_str())));
}

void TestMainWindow::exitCommand_data()
{
    // The permission column is permission 33. Without it, nothing is asked and nothing quits. A
    // running download replaces the quit question with the download question; only one question is
    // asked.
    QTest::addColumn<bool>("permission");
    QTest::addColumn<bool>("download");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("quits");

    const QString strQuit = QStringLiteral("Do you want to quit?");
    const QString strStop = QStringLiteral("All current recording download task(s) will stop. Continue?");
    QTest::newRow("no permission") << false << false << true << QString() << false;
    QTest::newRow("no permission, download running") << false << true << true << QString() << false;
    QTest::newRow("yes") << true << false << true << strQuit << true;
    QTest::newRow("no") << true << false << false << strQuit << false;
    QTest::newRow("download running, yes") << true << true << true << strStop << true;
    QTest::newRow("download running, no") << true << true << false << strStop << false;
}

void TestMainWindow::exitCommand()
{
    QFETCH(bool, permission);
    QFETCH(bool, download);
    QFETCH(bool, yes);
    QFETCH(QString, shown);
    QFETCH(bool, quits);

    Frame frame;
    frame.InitAfterLogin();
    // Shown, so that hiding the window on quit can be checked.
    frame.show();
    TaskWindow* pTasks = frame.findChild<FrameStatue*>(QStringLiteral("status"))->m_pTaskWindow;
    if (download) {
        // The download covers six hours ending two hours ago. Up to 20 s is allowed for the task
        // to show as running.
        const N_TIME_T tEnd = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch()) - 7200;
        QCOMPARE(m_pSite->svc()->AvRecordStartDownload(MakeChnId(1, 1), RECORD_SRC_CENTER, 18, tEnd - 6 * 3600, tEnd,
                                                       0),
                 0);
        QTRY_VERIFY_WITH_TIMEOUT(pTasks->HasRunningTask(), 20000);
    }
    if (!permission)
        SimControl::SetUserPermission("admin", 33, false);

    // Answers the question box as the row says and keeps its text.
    QStringList lstAsked;
    QTimer answer;
    // Polls every 20 ms while OnExit's question box is open. It records the label text and presses
    // the answer button, trying both btnOk and btnOK.
    connect(&answer, &QTimer::timeout, [&lstAsked, yes]() {
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            auto* pBox = qobject_cast<MyMessagBox*>(pWidget);
            if (pBox == nullptr || !pBox->isVisible())
                continue;
            auto* pLabel = pBox->findChild<QLabel*>(QStringLiteral("Poplabel"));
            lstAsked << (pLabel != nullptr ? pLabel->text() : QString());
            QPushButton* pBtn = pBox->findChild<QPushButton*>(yes ? QStringLiteral("btnOk") : QStringLiteral("btnCancel"));
            if (pBtn == nullptr)
                pBtn = pBox->findChild<QPushButton*>(yes ? QStringLiteral("btnOK") : QStringLiteral("btnCancel"));
            if (pBtn != nullptr)
                pBtn->click();
        }
    });
    answer.start(20);
    frame.OnExit();
    // Stopped as soon as OnExit returns, so it cannot act on any later box.
    answer.stop();

    QCOMPARE(lstAsked, shown.isEmpty() ? QStringList() : QStringList{shown});
    QCOMPARE(shelltest::TakeAppExitRequest(), quits);
    // Quitting hides the window.
    QCOMPARE(frame.isVisible(), !quits);
    if (download) {
        // Leaving stops the downloads; staying keeps them running.
        if (quits)
            QTRY_VERIFY_WITH_TIMEOUT(!pTasks->HasRunningTask(), 20000);
        else
            QVERIFY(pTasks->HasRunningTask());
        // Stops any remaining download, so no task runs into the next test.
        pTasks->StopAllTasks();
        QTRY_VERIFY_WITH_TIMEOUT(!pTasks->HasRunningTask(), 20000);
    }
    SimControl::SetUserPermission("admin", 33, true);
}

void TestMainWindow::maximiseAndRestore()
{
    Frame frame;
    frame.move(40, 30);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QSize sizeBefore = frame.size();
    frame.showMax(true);
    frame.showMax(false);
    // showMax(false) after showMax(true) must restore the earlier size and position.
    QCOMPARE(frame.size(), sizeBefore);
    QCOMPARE(frame.pos(), QPoint(40, 30));
}

void TestMainWindow::auxWindowClosedFromItsOwnButton()
{
    Frame frame;
    frame.showTab_slot(PAGE_BTN_PLAYBACK);
    MainTabs(frame)->CloseTab(TAB_PAGE_PLAYBACK, false);
    frame.OnDragTabOut(TAB_PAGE_PLAYBACK);
    QCOMPARE(frame.GetAuxWindows().size(), 1);
    // The QPointer lets the test see when the window has been deleted.
    QPointer<AuxiliaryMonitorForm> pAux = frame.GetAuxWindows().first();
    // The window's own title bar: the pages it holds have close buttons of that name too.
    auto* pTitle = pAux->findChild<AuxiliaryTitleForm*>();
    QVERIFY(pTitle != nullptr);
    QPushButton* pClose = pTitle->findChild<QPushButton*>(QStringLiteral("FrameClose"));
    QVERIFY(pClose != nullptr);
    pClose->click();
    // Out of the list at once, deleted once its own handler has returned.
    QVERIFY(frame.GetAuxWindows().isEmpty());
    QTRY_VERIFY(pAux.isNull());
    // The page is marked closed and does not return to the main tabs.
    QVERIFY(!frame.GetPage(TAB_PAGE_PLAYBACK)->m_bOpen);
    QVERIFY(!TabPages(MainTabs(frame)).contains(5));
}

void TestMainWindow::teardownWithAuxWindows()
{
    QPointer<PageForm> pPage;
    {
        Frame frame;
        frame.showTab_slot(PAGE_BTN_AUDIO);
        MainTabs(frame)->CloseTab(TAB_PAGE_AUDIO, false);
        frame.OnDragTabOut(TAB_PAGE_AUDIO);
        // The audio page now lives in an auxiliary window, and a live page is opened after the
        // move.
        frame.showTab_slot(PAGE_BTN_LIVE);
        pPage = frame.GetPage(TAB_PAGE_AUDIO);
    }
    // Destroying the main window also destroyed the page held by its auxiliary window.
    QVERIFY(pPage.isNull());
}

// The bell's strip of latest alarms sits right above the status bar, also when the window took
// its size before it showed (the layout places the bar only once the window shows).
void TestMainWindow::alarmStripSitsOnTheStatusBar()
{
    Frame frame;
    frame.setGeometry(40, 30, 1200, 760);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    FrameStatue* pStatus = frame.findChild<FrameStatue*>();
    FramePop* pPop = frame.findChild<FramePop*>();
    QVERIFY(pStatus != nullptr && pPop != nullptr);
    pPop->showAlarmWin_slot();
    QVERIFY(pPop->isVisible());
    // frameGeometry().bottom() is the strip's last row, so +1 is the first row below it, which
    // must be the status bar's top in screen coordinates. Polled, because the placement can land
    // after showing.
    QTRY_COMPARE(pPop->frameGeometry().bottom() + 1, pStatus->mapToGlobal(QPoint(0, 0)).y());
    // The strip is 12 pixels narrower than the status bar.
    QCOMPARE(pPop->width(), pStatus->width() - 12);
    pPop->hide();
}

TORVEL_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
