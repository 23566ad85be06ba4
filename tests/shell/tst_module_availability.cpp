// Which module buttons and pages a user is offered: the capability of the installation, then the
// user's permission, with the two modules that either of two permissions opens.

#include "TestMain.h"
#include "frame.h"

#include "TestSite.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QtTest>

// Registers QList<int> with Qt's meta-type system so that it can serve as a column type for
// QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(QList<int>)

class TestModuleAvailability : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void module_data();
    void module();
    void everythingAvailable();
    void invalidValues();
    void pageFollowsItsButton_data();
    void pageFollowsItsButton();

private:
    // Created once in initTestCase and shared by every test function; the test functions below
    // need the user to be logged in.
    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    // Capabilities the running test switched off; cleanup switches them back on so the next row
    // starts with everything enabled.
    QList<int> m_lstCapsOff;
    QList<int> m_lstPermsOff;
};

void TestModuleAvailability::initTestCase()
{
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
}

// Runs after each test function and each data row, so one row's changes never reach the next.
// everythingAvailable relies on this, because module runs before it.
void TestModuleAvailability::cleanup()
{
    for (int nCap : m_lstCapsOff)
        SimControl::SetUiCapability(nCap, true);
    for (int nPerm : m_lstPermsOff)
        SimControl::SetUserPermission("admin", nPerm, true);
    m_lstCapsOff.clear();
    m_lstPermsOff.clear();
}

void TestModuleAvailability::module_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<int>>("capsOff");
    QTest::addColumn<QList<int>>("permsOff");
    QTest::addColumn<bool>("available");

    // Home, button 0, must stay available even with capabilities 0, 3 and 14 and permissions 0 and
    // 1 turned off.
    QTest::newRow("home without any capability") << 0 << QList<int>{0, 3, 14} << QList<int>{0, 1} << true;
    QTest::newRow("live without capability") << 1 << QList<int>{0} << QList<int>{} << false;
    QTest::newRow("live without permission") << 1 << QList<int>{} << QList<int>{0} << false;
    QTest::newRow("playback needs 3 and 1") << 2 << QList<int>{} << QList<int>{1} << false;
    QTest::newRow("e-map without capability, all permissions") << 3 << QList<int>{14} << QList<int>{} << false;
    // E-map, button 3, opens with either permission 3 or permission 4. Only the row that turns
    // both off expects it to be hidden; audio, button 10, follows the same rule with permissions 5
    // and 6.
    QTest::newRow("e-map with permission 4 only") << 3 << QList<int>{} << QList<int>{3} << true;
    QTest::newRow("e-map with permission 3 only") << 3 << QList<int>{} << QList<int>{4} << true;
    QTest::newRow("e-map with neither permission") << 3 << QList<int>{} << QList<int>{3, 4} << false;
    QTest::newRow("audio with permission 6 only") << 10 << QList<int>{} << QList<int>{5} << true;
    QTest::newRow("audio with neither permission") << 10 << QList<int>{} << QList<int>{5, 6} << false;
    QTest::newRow("client configuration without 32") << 8 << QList<int>{} << QList<int>{32} << false;
    QTest::newRow("client configuration without capability 12") << 8 << QList<int>{12} << QList<int>{} << false;
    // Alarm records, button 7, depend on capability 8 alone: turning off many permissions leaves
    // the button available.
    QTest::newRow("alarm records by capability alone")
        << 7 << QList<int>{} << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 9, 11, 13, 28, 29, 32} << true;
    QTest::newRow("alarm records without capability 8") << 7 << QList<int>{8} << QList<int>{} << false;
    QTest::newRow("schedules by capability alone") << 14 << QList<int>{} << QList<int>{28, 29} << true;
    QTest::newRow("logs without capability 16") << 15 << QList<int>{16} << QList<int>{} << false;
    QTest::newRow("device management without 28") << 12 << QList<int>{} << QList<int>{28} << false;
    QTest::newRow("users without 29") << 13 << QList<int>{} << QList<int>{29} << false;
}

void TestModuleAvailability::module()
{
    QFETCH(int, button);
    QFETCH(QList<int>, capsOff);
    QFETCH(QList<int>, permsOff);
    QFETCH(bool, available);

    for (int nCap : capsOff)
        SimControl::SetUiCapability(nCap, false);
    for (int nPerm : permsOff)
        SimControl::SetUserPermission("admin", nPerm, false);
    // Recorded before the comparison, because a failing QCOMPARE returns at once; cleanup must
    // still undo what was switched off.
    m_lstCapsOff = capsOff;
    m_lstPermsOff = permsOff;

    // The int column is cast back to the enum so that every row can name its button by number.
    QCOMPARE(Frame::IsModuleAvailable(static_cast<PAGE_BTN_E>(button)), available);
}

void TestModuleAvailability::everythingAvailable()
{
    // With nothing switched off, every button from 0 to PAGE_BTN_COUNT - 1 must be available. The
    // button number is printed if one fails.
    for (int nBtn = 0; nBtn < PAGE_BTN_COUNT; ++nBtn)
        QVERIFY2(Frame::IsModuleAvailable(static_cast<PAGE_BTN_E>(nBtn)), qPrintable(QString::number(nBtn)));
}

void TestModuleAvailability::invalidValues()
{
    // Values outside the enumeration, both above and below it, and the empty page must all report
    // unavailable rather than be treated as a module.
    QVERIFY(!Frame::IsModuleAvailable(static_cast<PAGE_BTN_E>(16)));
    QVERIFY(!Frame::IsModuleAvailable(static_cast<PAGE_BTN_E>(-1)));
    QVERIFY(!Frame::IsPageAvailable(TAB_PAGE_NONE));
    QVERIFY(!Frame::IsPageAvailable(static_cast<TAB_PAGE_E>(-3)));
}

void TestModuleAvailability::pageFollowsItsButton_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("capabilityOff");

    QTest::newRow("live 1") << 1 << 0;
    QTest::newRow("live 4") << 4 << 0;
    QTest::newRow("playback") << 5 << 3;
    QTest::newRow("e-map") << 6 << 14;
    QTest::newRow("alarm records") << 10 << 8;
    QTest::newRow("sequences") << 11 << 1;
    QTest::newRow("operation log") << 17 << 16;
}

void TestModuleAvailability::pageFollowsItsButton()
{
    QFETCH(int, page);
    QFETCH(int, capabilityOff);

    // The page is available first. After its button's capability is turned off it must not be,
    // while home stays available.
    QVERIFY(Frame::IsPageAvailable(static_cast<TAB_PAGE_E>(page)));
    SimControl::SetUiCapability(capabilityOff, false);
    // Recorded right after switching the capability off, so cleanup restores it even if one of the
    // checks below fails.
    m_lstCapsOff << capabilityOff;
    QVERIFY(!Frame::IsPageAvailable(static_cast<TAB_PAGE_E>(page)));
    QVERIFY(Frame::IsPageAvailable(TAB_PAGE_HOME));
}

TORVEL_TEST_MAIN(TestModuleAvailability)
#include "tst_module_availability.moc"
