// The alarm type box lists the groups that have types (never the external alarms), names the
// chosen panel and door sub-types, and in show-all mode leads with "All" and drops recovery
// types; the user box offers the logged-in user and those of lower rank, anew at each opening.

#include "TestMain.h"
#include "alarm_type_combo_box.h"
#include "user_combo_box.h"

#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QAbstractItemView>
#include <QTreeWidget>
#include <QtTest>

using testsupport::Messages;
using testsupport::TestSite;

namespace {

// Collects the group rows' texts in tree order, so a comparison checks both which groups are
// listed and their order.
QStringList TopLevel(const AlarmTypeComboBox& box)
{
    QStringList lst;
    for (int i = 0; i < box.GetTree()->topLevelItemCount(); ++i)
        lst << box.GetTree()->topLevelItem(i)->text(0);
    return lst;
}

// Matches a top-level row by the code held in its UserRole data. It returns null when no group
// carries that code, which the show-all checks use to prove a group is absent.
QTreeWidgetItem* Group(const AlarmTypeComboBox& box, int nCode)
{
    for (int i = 0; i < box.GetTree()->topLevelItemCount(); ++i) {
        if (box.GetTree()->topLevelItem(i)->data(0, Qt::UserRole).toInt() == nCode)
            return box.GetTree()->topLevelItem(i);
    }
    return nullptr;
}

// Returns a group's child codes in order. Because the loop condition tests pGroup, a missing group
// yields an empty list instead of a crash.
QList<int> Codes(QTreeWidgetItem* pGroup)
{
    QList<int> lst;
    for (int i = 0; pGroup && i < pGroup->childCount(); ++i)
        lst << pGroup->child(i)->data(0, Qt::UserRole).toInt();
    return lst;
}

// Returns the item texts of a plain combo box in list order.
QStringList Items(const QComboBox& box)
{
    QStringList lst;
    for (int i = 0; i < box.count(); ++i)
        lst << box.itemText(i);
    return lst;
}

} // namespace

class TestAlarmFilterBoxes : public QObject
{
    Q_OBJECT

private slots:
    // Each case gets a fresh TestSite because each case logs in itself, some as different users.
    void init() { m_pSite.reset(new TestSite); }
    // Faults are cleared before the site is destroyed, so the next case starts with no queued
    // failure and no login.
    void cleanup()
    {
        SimControl::ClearFaults();
        m_pSite.reset();
    }

    void typeBoxListsGroupsAndTypes()
    {
        QCOMPARE(m_pSite->login(), 0);
        AlarmTypeComboBox box;
        // Exactly these eight groups appear, in this order; a group gaining or losing all its
        // types changes this list.
        QCOMPARE(TopLevel(box), QStringList({"Device", "System", "Video Channel", "VCA", "Alarm Input",
                                             "Alarm Control Panel", "Door Access Control", "Event"}));
        // Recovery types stay in the history's box; its current item is the first group.
        QCOMPARE(Codes(Group(box, 5002)), QList<int>({501, 502, 503, 504, 505, 506}));
        QCOMPARE(box.currentData(Qt::UserRole).toInt(), 5000);
        // The chosen sub-types are named as alarms of their panel or door.
        QTreeWidgetItem* pPanel = Group(box, 5005);
        QCOMPARE(Codes(pPanel), QList<int>({100100, 100101, 100102}));
        QCOMPARE(pPanel->child(2)->text(0), QStringLiteral("Panic Alarm"));
        QCOMPARE(Group(box, 5006)->child(0)->text(0), QStringLiteral("Door Forced Open"));

        // A type inside a group can be chosen, and so can a group.
        QVERIFY(box.SetCurrentCode(503));
        QCOMPARE(box.currentData(Qt::UserRole).toInt(), 503);
        QCOMPARE(box.currentText(), QStringLiteral("Tampering Detection Started"));
        // Even after a nested type is picked, the combo box keeps a valid current index.
        QVERIFY(box.currentIndex() >= 0);
        QVERIFY(box.SetCurrentCode(5002));
        QCOMPARE(box.currentData(Qt::UserRole).toInt(), 5002);
        QCOMPARE(box.currentText(), QStringLiteral("Video Channel"));
        // It returns false for a code that no row carries in this setup.
        QVERIFY(!box.SetCurrentCode(5007));
    }

    void typeBoxChoosesByClick()
    {
        QCOMPARE(m_pSite->login(), 0);
        AlarmTypeComboBox box;
        box.show();
        // Opening the popup shows the tree; QTRY waits until it is visible before anything is
        // clicked.
        box.showPopup();
        QTreeWidget* pTree = box.GetTree();
        QTRY_VERIFY(pTree->isVisible());
        QTreeWidgetItem* pType = Group(box, 5003)->child(1);
        // The item is scrolled into view first, because visualItemRect returns viewport
        // coordinates that the click then uses.
        pTree->scrollToItem(pType);
        const QRect rc = pTree->visualItemRect(pType);
        QTest::mouseClick(pTree->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
        QCOMPARE(box.currentData(Qt::UserRole).toInt(), pType->data(0, Qt::UserRole).toInt());
        // Picking a type also closes the popup.
        QTRY_VERIFY(!pTree->isVisible());
    }

    void showAllModeAndEmptyGroups()
    {
        QCOMPARE(m_pSite->login(), 0);
        // No chosen sub-types: the panel and door groups have nothing to list.
        QCOMPARE(m_pSite->svc()->InitAlarmSubType({}, {}), 0);
        AlarmTypeComboBox box;
        QVERIFY(Group(box, 5005) == nullptr);
        QVERIFY(Group(box, 5006) == nullptr);
        QVERIFY(Group(box, 5007) == nullptr);
        // The "All" row exists only in show-all mode.
        QVERIFY(Group(box, AlarmTypeComboBox::kAllCode) == nullptr);

        // Show-all puts "All" first and selects it. The recovery types are removed, leaving 501,
        // 503 and 505 of the six in that group and one type in another group.
        box.SetShowAll(true);
        QCOMPARE(TopLevel(box).first(), QStringLiteral("All"));
        QCOMPARE(box.currentData(Qt::UserRole).toInt(), AlarmTypeComboBox::kAllCode);
        QCOMPARE(Codes(Group(box, 5002)), QList<int>({501, 503, 505}));
        QCOMPARE(Codes(Group(box, 5004)), QList<int>({601}));
        QVERIFY(Group(box, 5007) == nullptr);
        // Turning show-all off restores all six types.
        box.SetShowAll(false);
        QCOMPARE(Codes(Group(box, 5002)).size(), 6);
    }

    void userBoxOffersLowerRanks_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("offered");
        // Each row lists what its user is offered, in the box's order: the super administrator
        // sees all four users, the administrator three, and the operator only itself.
        QTest::newRow("super administrator")
            << "admin"
            << "admin123" << QStringList({"admin", "operator", "manager", "operator2"});
        QTest::newRow("administrator") << "manager"
                                       << "manager123" << QStringList({"operator", "manager", "operator2"});
        QTest::newRow("operator") << "operator"
                                  << "operator123" << QStringList({"operator"});
    }
    void userBoxOffersLowerRanks()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QStringList, offered);
        QCOMPARE(m_pSite->login(user.toStdString(), password.toStdString()), 0);
        UserComboBox box;
        box.show();
        box.showPopup();
        // The items are checked right after showPopup, so the list is filled when the popup opens.
        QCOMPARE(Items(box), offered);
        QTRY_VERIFY(box.view()->isVisible());
        box.hidePopup();
        // Every opening asks again.
        box.showPopup();
        QCOMPARE(Items(box), offered);
        box.hidePopup();
    }

    void userBoxFailures_data()
    {
        // Two different service calls feed the box, and each row makes one of them fail.
        QTest::addColumn<QString>("operation");
        QTest::newRow("user list") << "UserQueryElement";
        QTest::newRow("session user") << "SessionQueryUserInfo";
    }
    void userBoxFailures()
    {
        QFETCH(QString, operation);
        QCOMPARE(m_pSite->login(), 0);
        Messages msgs;
        UserComboBox box;
        box.show();
        // A first opening fills the box with four users, so the empty box below comes from the
        // failure and not from an empty start.
        box.showPopup();
        box.hidePopup();
        QCOMPARE(box.count(), 4);
        // Only the next call of the chosen operation fails.
        SimControl::FailNext(operation.toStdString(), 1, SVC_ERR_TIMEOUT);
        box.showPopup();
        // On failure the list is emptied, the popup stays closed, and one message of kind 0 is
        // shown.
        QCOMPARE(box.count(), 0);
        QVERIFY(!box.view()->isVisible());
        QCOMPARE(msgs.All().size(), 1);
        QCOMPARE(msgs.Kinds(), QList<int>{0});
    }

private:
    // Held by pointer so that init and cleanup can create and destroy a site for each case.
    std::unique_ptr<TestSite> m_pSite;
};

TORVEL_TEST_MAIN(TestAlarmFilterBoxes)
#include "tst_alarm_filter_boxes.moc"
