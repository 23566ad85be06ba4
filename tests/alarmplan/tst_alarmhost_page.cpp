// The alarm-host page: its tabs by the user's permissions, partitions before zones, rebuilt
// without duplicates; a withdrawn tab keeps its table.

#include "../access/CtrlTableFixture.h"

#include "alarmhost_chnform.h"
#include "alarmhost_form.h"
#include "alarmhost_groupform.h"

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QTabWidget>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

class TestAlarmHostPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabsByPermission_data();
    void tabsByPermission();
    void withdrawnTabKeepsItsTable();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

// Each test function gets its own logged-in site, and QVERIFY stops the function at once if that
// login failed, so later steps never run against a site with no session.
void TestAlarmHostPage::init()
{
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
}

void TestAlarmHostPage::cleanup()
{
    m_pSite.reset();
}

// The rows pair permission 14 with the Partition tab and permission 15 with the Zone tab; the
// expected titles list Partition before Zone whenever both are granted.
void TestAlarmHostPage::tabsByPermission_data()
{
    QTest::addColumn<bool>("partition");
    QTest::addColumn<bool>("zone");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("none") << false << false << QStringList{};
    QTest::newRow("14") << true << false << QStringList{QStringLiteral("Partition")};
    QTest::newRow("15") << false << true << QStringList{QStringLiteral("Zone")};
    QTest::newRow("both") << true << true << QStringList{QStringLiteral("Partition"), QStringLiteral("Zone")};
}

void TestAlarmHostPage::tabsByPermission()
{
    QFETCH(bool, partition);
    QFETCH(bool, zone);
    QFETCH(QStringList, titles);
    SimControl::SetUserPermission("operator", 14, partition);
    SimControl::SetUserPermission("operator", 15, zone);
    // Permissions are set before this second login so that the new session starts with them; a
    // return of 0 is the success the test expects.
    QCOMPARE(m_pSite->login("operator", "operator123"), 0);

    AlarmHostForm page;
    page.resize(1000, 600);
    page.show();
    auto* pTabs = page.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    // No tabs exist until InitPage runs, so a freshly shown page has an empty tab widget.
    QCOMPARE(pTabs->count(), 0);
    // a second call rebuilds the same set, never adding to it
    for (int nCall = 0; nCall < 2; ++nCall) {
        page.InitPage();
        QStringList shown;
        for (int i = 0; i < pTabs->count(); ++i)
            shown << pTabs->tabText(i);
        QCOMPARE(shown, titles);
        // With no tabs the current index is -1; otherwise the first tab is selected after every
        // rebuild.
        QCOMPARE(pTabs->currentIndex(), titles.isEmpty() ? -1 : 0);
    }
    // Both child forms are found even when their tab is withdrawn, because they stay children of
    // the page; indexOf gives -1 for a form that is not in the tab widget.
    QWidget* pGroup = page.findChild<AlarmHostGroupForm*>();
    QWidget* pZones = page.findChild<AlarmHostChnForm*>();
    QCOMPARE(pTabs->indexOf(pGroup) >= 0, partition);
    QCOMPARE(pTabs->indexOf(pZones) >= 0, zone);
    // a denied tab's widget is hidden, not left floating over the page
    if (!partition)
        QVERIFY(pGroup->isHidden());
    if (!zone)
        QVERIFY(pZones->isHidden());
}

// Loads the partition table first, then withdraws permission 14 without logging in again, so
// InitPage alone must drop the tab while the group form and its loaded rows survive.
void TestAlarmHostPage::withdrawnTabKeepsItsTable()
{
    SimControl::SetUserPermission("operator", 14, true);
    SimControl::SetUserPermission("operator", 15, true);
    QCOMPARE(m_pSite->login("operator", "operator123"), 0);
    AlarmHostForm page;
    page.resize(1000, 600);
    page.show();
    page.InitPage();
    auto* pGroup = page.findChild<AlarmHostGroupForm*>();
    QVERIFY(ctrltable::ClickNode(pGroup->findChild<DevicePanel*>(QStringLiteral("oDevicePanel")),
                                 QStringLiteral("Alarm Host")));
    auto* pTable = pGroup->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    // One row: the host's single partition.
    QCOMPARE(pTable->rowCount(), 1);

    SimControl::SetUserPermission("operator", 14, false);
    page.InitPage();
    auto* pTabs = page.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    QCOMPARE(pTabs->count(), 1);
    QCOMPARE(pTabs->tabText(0), QStringLiteral("Zone"));
    QVERIFY(pGroup->isHidden());
    QCOMPARE(pTable->rowCount(), 1);
}

TORVEL_TEST_MAIN(TestAlarmHostPage)
#include "tst_alarmhost_page.moc"
