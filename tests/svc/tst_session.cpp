// Log-in, log-out, unlock, rights and capabilities, the cloud account, and what still answers
// after a forced log-out.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

using testsupport::LoggedInSite;
using testsupport::TestSite;

// Exercises the session calls of the service behind TestSite: log-in by name and password, the
// details of a server log-in, unlock, rights and UI capabilities, browsing history, the cloud
// account and its device list, and configuration by id. TestSite starts logged out, while
// LoggedInSite starts with a session, which the slots needing rights or history use. SimControl
// switches rights and capabilities, forces a log-out, and injects failures and delays between
// calls. Several checks call site.restart() to show that values survive a restart of the service.
class TestSession : public QObject
{
    Q_OBJECT

private slots:
    // Names and passwords must match exactly, so "Admin" fails where "admin" succeeds. Every
    // refusal, empty input included, returns SVC_ERR_AUTH.
    void login_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("expected");
        QTest::newRow("administrator") << "admin" << "admin123" << 0;
        QTest::newRow("operator") << "operator" << "operator123" << 0;
        QTest::newRow("wrong password") << "admin" << "admin124" << int(SVC_ERR_AUTH);
        QTest::newRow("unknown user") << "nobody" << "admin123" << int(SVC_ERR_AUTH);
        QTest::newRow("empty") << "" << "" << int(SVC_ERR_AUTH);
        QTest::newRow("case matters") << "Admin" << "admin123" << int(SVC_ERR_AUTH);
    }

    void login()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, expected);
        TestSite site;
        QVERIFY(site.isValid());
        QCOMPARE(site.svc()->SessionGetLoginStatus(), 0);
        QCOMPARE(site.login(user.toStdString(), password.toStdString()), expected);
        // Status is 1 only after a successful log-in; a failed attempt leaves it at 0.
        QCOMPARE(site.svc()->SessionGetLoginStatus(), expected == 0 ? 1 : 0);
    }

    // User info echoes the server, port, name and password given to SessionLogin, and the
    // administrator's level is 0.
    void serverLoginReportsWhatWasTyped()
    {
        TestSite site;
        QCOMPARE(site.svc()->SessionLogin("10.1.2.3", 8080, "admin", "admin123"), 0);
        CUserBean user;
        QCOMPARE(site.svc()->SessionQueryUserInfo(user), 0);
        QCOMPARE(user.m_strServer, std::string("10.1.2.3"));
        QCOMPARE(user.m_nPort, 8080);
        QCOMPARE(user.m_strUserName, std::string("admin"));
        QCOMPARE(user.m_strPassword, std::string("admin123"));
        QCOMPARE(user.m_nLevel, 0);
    }

    // After a startup config holding two passwords is stored, neither the database file nor its
    // -wal journal may contain either one as plain text. A restart must still return the same
    // values, so the stored form can be turned back into them.
    void passwordsAreNeverStoredInClear()
    {
        QString strDb;
        {
            TestSite site;
            QCOMPARE(site.login(), 0);
            CStartupParam startup;
            startup.m_strPassword = "admin123";
            startup.m_strCloudPassword = "cloud123";
            QCOMPARE(site.svc()->SetSysConfig(SYS_CFG_STARTUP, startup), 0);
            strDb = site.folder() + QStringLiteral("site.db");
            // The files are read after CleanupService, so the check sees what the service leaves
            // on disk.
            site.svc()->CleanupService();
            QFile f(strDb);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray all = f.readAll();
            // The journal may not exist; when it does, its bytes are searched too, since recent
            // writes can sit there.
            QFile wal(strDb + QStringLiteral("-wal"));
            if (wal.open(QIODevice::ReadOnly))
                all += wal.readAll();
            QVERIFY(!all.contains("admin123"));
            QVERIFY(!all.contains("cloud123"));
            QVERIFY(!all.contains("device123"));
            QCOMPARE(site.restart(), 0);
            CStartupParam back;
            QCOMPARE(site.svc()->GetSysConfig(SYS_CFG_STARTUP, back), 0);
            QCOMPARE(back, startup);
        }
    }

    // A wrong password returns AUTH without ending the session, so status stays 1.
    void unlockChecksTheSessionPassword()
    {
        LoggedInSite site;
        QCOMPARE(site.svc()->SessionUnlock("wrong"), int(SVC_ERR_AUTH));
        QCOMPARE(site.svc()->SessionGetLoginStatus(), 1);
        QCOMPARE(site.svc()->SessionUnlock("admin123"), 0);
    }

    void stillAnswersAfterAForcedLogout()
    {
        LoggedInSite site;
        QCOMPARE(site.svc()->HisAddHistoryItems({MakeChnId(1, 0), MakeChnId(1, 1)}), 0);
        QCOMPARE(site.svc()->InitAlarmSubType({100101}, {100400}), 0);
        SimControl::ForceLogout(0);
        // The forced log-out arrives as an event, so the test waits for delivery before status
        // reads 0.
        QVERIFY(SimControl::WaitEventsDelivered());
        QCOMPARE(site.svc()->SessionGetLoginStatus(), 0);
        // User info, history and alarm types still answer from what the session left.
        CUserBean user;
        QCOMPARE(site.svc()->SessionQueryUserInfo(user), 0);
        QCOMPARE(user.m_strUserName, std::string("admin"));
        std::list<CHN_ID> history;
        QCOMPARE(site.svc()->HisGetHistoryList(history), 0);
        QCOMPARE(history, (std::list<CHN_ID>{MakeChnId(1, 0), MakeChnId(1, 1)}));
        std::list<long long> panel, door;
        QCOMPARE(site.svc()->GetAlarmType(ALARM_GROUP_PANEL, panel), 0);
        QCOMPARE(site.svc()->GetAlarmType(ALARM_GROUP_DOOR, door), 0);
        QCOMPARE(panel, std::list<long long>{100101});
        QCOMPARE(door, std::list<long long>{100400});
        // Rights are gone with the session.
        QCOMPARE(site.svc()->SessionQueryUserPermission(0), 0);
    }

    // History keeps at most 100 ids, newest batch first. Adding 120 and then two more leaves 100,
    // with (1, 50) moved to the front and not duplicated, and (2, 0) second.
    void historyKeepsTheMostRecentHundred()
    {
        LoggedInSite site;
        std::list<CHN_ID> first;
        for (int i = 0; i < 120; ++i)
            first.push_back(MakeChnId(1, i));
        QCOMPARE(site.svc()->HisAddHistoryItems(first), 0);
        QCOMPARE(site.svc()->HisAddHistoryItems({MakeChnId(1, 50), MakeChnId(2, 0)}), 0);
        std::list<CHN_ID> lst;
        QCOMPARE(site.svc()->HisGetHistoryList(lst), 0);
        QCOMPARE(int(lst.size()), 100);
        QCOMPARE(lst.front(), MakeChnId(1, 50));
        QCOMPARE(*std::next(lst.begin()), MakeChnId(2, 0));
        QCOMPARE(std::count(lst.begin(), lst.end(), MakeChnId(1, 50)), 1L);
        // HisDelHistoryAllItems empties the list.
        QCOMPARE(site.svc()->HisDelHistoryAllItems(), 0);
        lst.clear();
        QCOMPARE(site.svc()->HisGetHistoryList(lst), 0);
        QVERIFY(lst.empty());
    }

    // Permission 33 and the playback capability start on, and capability 9 starts off. SimControl
    // toggles them for the logged-in admin, and the next query sees the change.
    void rightsAndCapabilitiesCanBeSwitched()
    {
        LoggedInSite site;
        QCOMPARE(site.svc()->SessionQueryUserPermission(33), 1);
        QCOMPARE(site.svc()->GetUiCapability(UI_CAP_PLAYBACK), 1);
        QCOMPARE(site.svc()->GetUiCapability(9), 0);
        SimControl::SetUserPermission("admin", 33, false);
        SimControl::SetUiCapability(UI_CAP_PLAYBACK, false);
        QCOMPARE(site.svc()->SessionQueryUserPermission(33), 0);
        QCOMPARE(site.svc()->GetUiCapability(UI_CAP_PLAYBACK), 0);
        SimControl::SetUserPermission("admin", 33, true);
        SimControl::SetUiCapability(UI_CAP_PLAYBACK, true);
        QCOMPARE(site.svc()->SessionQueryUserPermission(33), 1);
    }

    // Cloud log-in refuses a wrong password with AUTH and a 65-character user name with
    // INVALID_PARAM.
    void cloudAccountSurvivesTheLogoutBeforeADeviceLogin()
    {
        TestSite site;
        QCOMPARE(site.svc()->SessionLoginCloud(1, "cloudtest", "wrong"), int(SVC_ERR_AUTH));
        QCOMPARE(site.svc()->SessionLoginCloud(1, std::string(65, 'a'), "x"), int(SVC_ERR_INVALID_PARAM));
        QCOMPARE(site.svc()->SessionLoginCloud(1, "cloudtest", "cloud123"), 0);
        std::list<CCloudDevBean> devs;
        QCOMPARE(site.svc()->SessiongGetCloudDeviceInfo(devs), 0);
        QVERIFY(devs.size() >= 2);
        // The device list fetched before SessionLogout stays usable. Its first entry is online and
        // logs in, and its user name becomes the session's.
        QCOMPARE(site.svc()->SessionLogout(), 0);
        const CCloudDevBean online = devs.front();
        QCOMPARE(online.m_nOnline, 1);
        QCOMPARE(site.svc()->SessionLoginCloudDev(online), 0);
        QCOMPARE(site.svc()->SessionGetLoginStatus(), 1);
        CUserBean user;
        QCOMPARE(site.svc()->SessionQueryUserInfo(user), 0);
        QCOMPARE(user.m_strUserName, online.m_strUser);
        // The picker can be reopened during the device session.
        std::list<CCloudDevBean> again;
        QCOMPARE(site.svc()->SessiongGetCloudDeviceInfo(again), 0);
        QCOMPARE(again.size(), devs.size());
        const CCloudDevBean offline = devs.back();
        QCOMPARE(offline.m_nOnline, 0);
        // The last entry is offline, and any nonzero code is accepted.
        QVERIFY(site.svc()->SessionLoginCloudDev(offline) != 0);
    }

    // FailNext with a count of 2 makes two calls in a row fail with TIMEOUT and leaves devs empty;
    // the third returns devices. DelayNext holds GetChnInfo for 200 ms, and the check allows 150
    // to leave slack for the timer.
    void injectedFailuresAndDelays()
    {
        LoggedInSite site;
        SimControl::FailNext("OrgGetDevList", 2, SVC_ERR_TIMEOUT);
        std::list<CDeviceBean> devs;
        QCOMPARE(site.svc()->OrgGetDevList(2, devs), int(SVC_ERR_TIMEOUT));
        QCOMPARE(site.svc()->OrgGetDevList(2, devs), int(SVC_ERR_TIMEOUT));
        QVERIFY(devs.empty());
        QCOMPARE(site.svc()->OrgGetDevList(2, devs), 0);
        QVERIFY(!devs.empty());
        SimControl::DelayNext("GetChnInfo", 1, 200);
        QElapsedTimer t;
        t.start();
        CChannelBean chn;
        QCOMPARE(site.svc()->GetChnInfo(MakeChnId(1, 0), chn), 0);
        QVERIFY(t.elapsed() >= 150);
    }

    // Each config id takes one value class. Language is a string from a fixed set, customized info
    // is read through a void pointer and refused on write, and the wrong class for STARTUP is
    // refused with INVALID_PARAM. The language change survives a restart.
    void configurationIdsAndClasses()
    {
        LoggedInSite site;
        std::string strLang;
        QCOMPARE(site.svc()->GetSysConfig(SYS_CFG_LANGUAGE, strLang), 0);
        QCOMPARE(strLang, std::string("Eng"));
        QCOMPARE(site.svc()->SetSysConfig(SYS_CFG_LANGUAGE, std::string("Chs")), 0);
        QCOMPARE(site.svc()->SetSysConfig(SYS_CFG_LANGUAGE, std::string("Xyz")), int(SVC_ERR_INVALID_PARAM));
        CCustomizedInfo custom;
        QCOMPARE(site.svc()->GetSysConfig(SYS_CFG_CUSTOMIZED, static_cast<void*>(&custom)), 0);
        QCOMPARE(custom.m_strProductName, std::string("Torvel"));
        QVERIFY(custom.m_mapLanguage.count("Chs"));
        // the version names the platform the library runs on
#if defined(Q_OS_LINUX)
        QCOMPARE(custom.m_strClientVersion, std::string("Dravena_Linux-Z1101.1.0.0"));
#endif
        QCOMPARE(site.svc()->SetSysConfig(SYS_CFG_CUSTOMIZED, static_cast<void*>(&custom)),
                 int(SVC_ERR_INVALID_PARAM));
        CAlarmParam wrongClass;
        QCOMPARE(site.svc()->GetSysConfig(SYS_CFG_STARTUP, wrongClass), int(SVC_ERR_INVALID_PARAM));
        QCOMPARE(site.restart(), 0);
        QCOMPARE(site.svc()->GetSysConfig(SYS_CFG_LANGUAGE, strLang), 0);
        QCOMPARE(strLang, std::string("Chs"));
    }
};

TORVEL_TEST_MAIN(TestSession)
#include "tst_session.moc"
