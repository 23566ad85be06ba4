// The rights rules of the user editor (offered rows, default rights, held rows, names) and the
// service's user operations they are saved through.

#include "user_info.h"

#include "CommonUtil.h"
#include "ConfigBeans.h"
#include "SimControl.h"
#include "SvcErrors.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

QList<int> Ids(const QList<PrivilegeItem>& lstRows)
{
    QList<int> lst;
    for (const PrivilegeItem& item : lstRows)
        lst << item.nCapabilityId;
    return lst;
}

// Every capability id in PERMISSION_CAPABILITY_SET order. offeredRows expects Offered() to keep
// this order, minus the missing ids.
QList<int> AllIds()
{
    QList<int> lst;
    for (int i = 0; i < PERMISSION_CAPABILITY_COUNT; ++i)
        lst << PERMISSION_CAPABILITY_SET[i];
    return lst;
}

CUserBean UserNamed(const std::string& strName)
{
    std::list<CUserBean> lst;
    CServiceManager::GetInstance()->UserQueryElement(lst);
    for (const CUserBean& u : lst) {
        if (u.m_strUserName == strName)
            return u;
    }
    return CUserBean();
}

} // namespace

class TestUserRights : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offeredRows_data();
    void offeredRows();
    void defaultRights_data();
    void defaultRights();
    void heldRule_data();
    void heldRule();
    void names();

    void addModifyDelete();
    void refusals_data();
    void refusals();
    void modifyingOneselfForcesRelogin();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestUserRights::init()
{
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
}

void TestUserRights::cleanup()
{
    // Restores the customized info and withdraws right 29 from manager, which refusals and
    // modifyingOneselfForcesRelogin grant, so the next test starts without it.
    SimControl::ResetCustomizedInfo();
    SimControl::SetUserPermission("manager", 29, false);
    m_pSite.reset();
}

void TestUserRights::offeredRows_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<bool>("counting");
    QTest::addColumn<bool>("dxWall");
    QTest::addColumn<QList<int>>("missing");
    QTest::newRow("admin, everything") << 1 << true << true << true << QList<int>{};
    QTest::newRow("super, everything") << 0 << true << true << true << QList<int>{};
    // Level 2 lacks five rows, and each feature switched off removes its own rows: audio 500 and
    // 501, counting 1200, and dx wall 400.
    QTest::newRow("operator") << 2 << true << true << true << QList<int>{300, 605, 900, 1000, 1100};
    QTest::newRow("admin, no audio") << 1 << false << true << true << QList<int>{500, 501};
    QTest::newRow("admin, no counting") << 1 << true << false << true << QList<int>{1200};
    QTest::newRow("admin, no dx wall") << 1 << true << true << false << QList<int>{400};
    QTest::newRow("operator, nothing extra")
        << 2 << false << false << false << QList<int>{300, 400, 500, 501, 605, 900, 1000, 1100, 1200};
}

void TestUserRights::offeredRows()
{
    QFETCH(int, level);
    QFETCH(bool, audio);
    QFETCH(bool, counting);
    QFETCH(bool, dxWall);
    QFETCH(QList<int>, missing);
    CCustomizedInfo info;
    info.m_bAudio = audio;
    info.m_bPeopleCount = counting;
    info.m_bDxWall = dxWall;
    SimControl::SetCustomizedInfo(info);

    // The full set in order, minus the missing ids, so both which rows appear and their order are
    // checked.
    QList<int> lstExpected = AllIds();
    for (int nId : missing)
        lstExpected.removeAll(nId);
    const QList<PrivilegeItem> lstRows = UserRights::Offered(level);
    QCOMPARE(Ids(lstRows), lstExpected);
    // Every offered row must carry a name; a failure reports the capability id.
    for (const PrivilegeItem& item : lstRows)
        QVERIFY2(!item.strName.isEmpty(), qPrintable(QString::number(item.nCapabilityId)));
}

void TestUserRights::defaultRights_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<QList<int>>("menu");
    QTest::addColumn<QList<int>>("keys");
    // The menu defaults are compared in this exact order, not as a set.
    const QList<int> lstMenu{3, 7, 28, 31, 29, 32, 33, 13};
    // camera and device sides of two-way audio (5, 6), broadcast (39, 40) and alarm
    // configuration (2, 48); device configuration and time sync share one number each
    const QList<int> lstKeys{0, 1, 2, 5, 6, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49};
    QTest::newRow("administrator") << 1 << true << lstMenu << lstKeys;
    QTest::newRow("super administrator") << 0 << true << lstMenu << lstKeys;
    // Without audio, keys 5, 6, 39 and 40 go, and the menu defaults stay.
    QList<int> lstNoAudio = lstKeys;
    for (int n : {5, 6, 39, 40})
        lstNoAudio.removeAll(n);
    QTest::newRow("administrator without audio") << 1 << false << lstMenu << lstNoAudio;
    // An operator is given no defaults at all.
    QTest::newRow("operator") << 2 << true << QList<int>{} << QList<int>{};
}

void TestUserRights::defaultRights()
{
    QFETCH(int, level);
    QFETCH(bool, audio);
    QFETCH(QList<int>, menu);
    QFETCH(QList<int>, keys);
    CCustomizedInfo info;
    info.m_bAudio = audio;
    SimControl::SetCustomizedInfo(info);

    CUserBean user;
    // A stray menu right 99 and key 77 are planted first; the exact comparisons show GrantDefaults
    // replaces both rather than adding to them.
    user.m_listMenuPerm = {99};
    CUserPermissionParam stale;
    stale.m_nNumber = 77;
    user.m_mapResPerm[77] = stale;
    UserRights::GrantDefaults(level, user);

    QList<int> lstMenu(user.m_listMenuPerm.begin(), user.m_listMenuPerm.end());
    QCOMPARE(lstMenu, menu);
    QList<int> lstKeys;
    // A std::map yields its keys in ascending order, so each expected keys list must be sorted.
    // Each param's number equals its key and holds no resources.
    for (const auto& kv : user.m_mapResPerm) {
        lstKeys << kv.first;
        QCOMPARE(kv.second.m_nNumber, kv.first);
        QVERIFY(kv.second.m_listResId.empty());
    }
    QCOMPARE(lstKeys, keys);
}

void TestUserRights::heldRule_data()
{
    QTest::addColumn<int>("capability");
    QTest::addColumn<QList<int>>("menu");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("held");
    // 1000 is held through the menu list only, and 100 through key 0 only. 500 is held with key 6
    // alone, 800 with key 2 alone, but 501 with key 40 alone is not.
    QTest::newRow("menu right held") << 1000 << QList<int>{29} << QList<int>{} << true;
    QTest::newRow("menu right as a key is not held") << 1000 << QList<int>{} << QList<int>{29} << false;
    QTest::newRow("camera right held") << 100 << QList<int>{} << QList<int>{0} << true;
    QTest::newRow("camera right absent") << 100 << QList<int>{0} << QList<int>{} << false;
    QTest::newRow("audio by its device side") << 500 << QList<int>{} << QList<int>{6} << true;
    QTest::newRow("alarm cfg by its camera side") << 800 << QList<int>{} << QList<int>{2} << true;
    QTest::newRow("broadcast by its device side only") << 501 << QList<int>{} << QList<int>{40} << false;
    QTest::newRow("unknown capability") << 4242 << QList<int>{} << QList<int>{0} << false;
}

void TestUserRights::heldRule()
{
    QFETCH(int, capability);
    QFETCH(QList<int>, menu);
    QFETCH(QList<int>, keys);
    QFETCH(bool, held);
    CUserBean user;
    // Keys become empty params numbered as their key, the shape GrantDefaults produces.
    user.m_listMenuPerm.assign(menu.begin(), menu.end());
    for (int n : keys) {
        CUserPermissionParam p;
        p.m_nNumber = n;
        user.m_mapResPerm[n] = p;
    }
    QCOMPARE(UserRights::IsHeld(capability, user), held);
}

void TestUserRights::names()
{
    QCOMPARE(UserInfo::GetUserLevelName(0), QStringLiteral("Super Administrator"));
    QCOMPARE(UserInfo::GetUserLevelName(2), QStringLiteral("Operator"));
    // Levels 3 and -1 and the unknown capability 4242 all give empty names.
    QVERIFY(UserInfo::GetUserLevelName(3).isEmpty());
    QVERIFY(UserInfo::GetUserLevelName(-1).isEmpty());
    QVERIFY(UserInfo::GetPermissionName(4242).isEmpty());

    CCustomizedInfo info;
    // The product name is stored as UTF-8 and must come back intact inside permission 1101's name.
    // With the name cleared, the trailing space remains.
    info.m_strProductName = QStringLiteral("Wächter 视频").toUtf8().toStdString();
    SimControl::SetCustomizedInfo(info);
    QCOMPARE(UserInfo::GetPermissionName(1101), QStringLiteral("Exit Wächter 视频"));
    info.m_strProductName.clear();
    SimControl::SetCustomizedInfo(info);
    QCOMPARE(UserInfo::GetPermissionName(1101), QStringLiteral("Exit "));
}

void TestUserRights::addModifyDelete()
{
    CServiceManager* pSvc = m_pSite->svc();
    CUserBean user;
    user.m_strUserName = "op3";
    user.m_nLevel = 2;
    // The password is handed to the service already encrypted.
    CCommonUtil::Encrypt("secret1", user.m_strPassword);
    CUserPermissionParam live;
    live.m_nNumber = 0;
    live.m_listResId = {11, 12};
    user.m_mapResPerm[0] = live;
    QCOMPARE(pSvc->UserAddElement(user), 0);
    // UserAddElement writes the new id back into user.
    QVERIFY(user.m_lUserId > 0);

    CUserBean read;
    QCOMPARE(pSvc->UserGetElement(user.m_lUserId, read), 0);
    QCOMPARE(read.m_strUserName, std::string("op3"));
    // A record read back carries an empty password.
    QVERIFY(read.m_strPassword.empty());
    QCOMPARE(read.m_mapResPerm.at(0).m_listResId, (std::list<long long>{11, 12}));

    // An empty password keeps the stored one; the rest changes.
    read.m_mapResPerm.at(0).m_listResId = {13};
    // read still has its empty password, so this modify exercises the keep-the-stored-password
    // rule.
    QCOMPARE(pSvc->UserModifyElement(read), 0);
    // A restart followed by a login with the original password shows the kept password and the new
    // resource list were stored.
    QCOMPARE(m_pSite->restart(), 0);
    QCOMPARE(m_pSite->login("op3", "secret1"), 0);
    QCOMPARE(UserNamed("op3").m_mapResPerm.at(0).m_listResId, (std::list<long long>{13}));

    QCOMPARE(m_pSite->login(), 0);
    // An empty id list is accepted and returns 0.
    QCOMPARE(pSvc->UserDelElements({}), 0);
    QCOMPARE(pSvc->UserDelElements({user.m_lUserId}), 0);
    // After deletion, reading the user gives SVC_ERR_USER_NOT_EXIST and logging in gives
    // SVC_ERR_AUTH.
    QCOMPARE(pSvc->UserGetElement(user.m_lUserId, read), static_cast<int>(SVC_ERR_USER_NOT_EXIST));
    QCOMPARE(m_pSite->login("op3", "secret1"), static_cast<int>(SVC_ERR_AUTH));
}

void TestUserRights::refusals_data()
{
    QTest::addColumn<QString>("as");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("code");
    // A taken name, an administrator adding his own level or touching a super administrator, and a
    // self-delete are refused. A self-delete gives SVC_ERR_INVALID_PARAM, while deleting a super
    // administrator as administrator gives SVC_ERR_ADMIN_UNDELETABLE.
    QTest::newRow("name in use") << "admin"
                                 << "add"
                                 << "operator" << 2 << int(SVC_ERR_USER_NAME_EXISTS);
    QTest::newRow("admin adds an equal") << "manager"
                                         << "add"
                                         << "newbie" << 1 << int(SVC_ERR_NO_PERMISSION);
    QTest::newRow("admin edits super") << "manager"
                                       << "modify"
                                       << "admin" << 0 << int(SVC_ERR_NO_PERMISSION);
    QTest::newRow("super deletes himself") << "admin"
                                       << "delete"
                                       << "admin" << 0 << int(SVC_ERR_INVALID_PARAM);
    QTest::newRow("oneself") << "manager"
                             << "delete"
                             << "manager" << 1 << int(SVC_ERR_INVALID_PARAM);
    QTest::newRow("admin deletes super") << "manager"
                                         << "delete"
                                         << "admin" << 0 << int(SVC_ERR_ADMIN_UNDELETABLE);
}

void TestUserRights::refusals()
{
    QFETCH(QString, as);
    QFETCH(QString, op);
    QFETCH(QString, target);
    QFETCH(int, level);
    QFETCH(int, code);
    const std::string strAs = as.toStdString();
    // The site refuses user management to whoever lacks its right; the demo administrator is
    // given it, so that these rows meet the rank rules.
    SimControl::SetUserPermission("manager", 29, true);
    QCOMPARE(m_pSite->login(strAs, strAs == "admin" ? "admin123" : strAs + "123"), 0);
    CServiceManager* pSvc = m_pSite->svc();
    // The target's record is read if it exists, since delete needs its id; for a new name the
    // default bean is used. Name and level are then forced to the row's values.
    CUserBean user = UserNamed(target.toStdString());
    user.m_strUserName = target.toStdString();
    user.m_nLevel = level;
    if (op == QLatin1String("add")) {
        CCommonUtil::Encrypt("x", user.m_strPassword);
        QCOMPARE(pSvc->UserAddElement(user), code);
    } else if (op == QLatin1String("modify")) {
        QCOMPARE(pSvc->UserModifyElement(user), code);
    } else {
        QCOMPARE(pSvc->UserDelElements({user.m_lUserId}), code);
    }
}

void TestUserRights::modifyingOneselfForcesRelogin()
{
    // Only a user who manages users changes his own rights.
    SimControl::SetUserPermission("manager", 29, true);
    QCOMPARE(m_pSite->login("manager", "manager123"), 0);
    // Right 31 is held before the change.
    QCOMPARE(m_pSite->svc()->SessionQueryUserPermission(31), 1);

    // Update appends under m, and the list is read only after delivery has been awaited and the
    // observer detached.
    struct Heard : IObserver<CEventBean>
    {
        std::mutex m;
        QList<QPair<int, long long>> lst;
        void Update(CEventBean& e) override
        {
            std::lock_guard<std::mutex> lock(m);
            lst.append(qMakePair(e.m_nEventType, e.m_lParam2));
        }
    } heard;
    m_pSite->svc()->AttachServiceEvent(&heard, EVENT_GROUP_RELOGIN);
    CUserBean me = UserNamed("manager");
    // manager's own menu rights are replaced with just right 4.
    me.m_listMenuPerm = {4};
    QCOMPARE(m_pSite->svc()->UserModifyElement(me), 0);
    // Detaching only after delivery is confirmed keeps the event from being missed.
    QVERIFY(SimControl::WaitEventsDelivered(5000));
    m_pSite->svc()->DetachServiceEvent(&heard, EVENT_GROUP_RELOGIN);
    // Exactly one forced-logout event arrives, with a second parameter of 0.
    QCOMPARE(heard.lst, (QList<QPair<int, long long>>{qMakePair(int(EVENT_FORCED_LOGOUT), 0LL)}));
    // the session's rights follow at once
    QCOMPARE(m_pSite->svc()->SessionQueryUserPermission(31), 0);
}

TORVEL_TEST_MAIN(TestUserRights)
#include "tst_user_rights.moc"
