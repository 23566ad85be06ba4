// "Add Alarm Type": which sub-types each mode lists, what OK stores for its own group and hands
// back for the other, and the refusals that keep the dialog open.

#include "alarmconfig_subtype.h"
#include "search_edit.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "TreeSearch.h"
#include "UiWatch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

// Ids holds stored sub-type lists; the Q_DECLARE_METATYPE below lets QFETCH use it as a data
// column.
typedef std::list<long long> Ids;

// Reads the stored sub-type list of a group straight from the service manager, so the result shows
// what OK wrote and not what the dialog shows.
Ids ChosenOf(int nGroup)
{
    Ids lst;
    CServiceManager::GetInstance()->GetAlarmType(nGroup, lst);
    return lst;
}

// The node texts, with "[x]" before the checked ones.
QStringList Nodes(AlarmConfigSubType& dlg)
{
    auto* pView = dlg.findChild<TreeViewEx*>(QStringLiteral("oAlarmTypeTree"));
    QStringList out;
    const QAbstractItemModel* pModel = pView->model();
    // Only the top-level rows are read; each checked one is prefixed with "[x] ", for example "[x]
    // Siren Fault".
    for (int row = 0; row < pModel->rowCount(); ++row) {
        const QModelIndex index = pModel->index(row, 0);
        const bool bChecked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        out << (bChecked ? QStringLiteral("[x] ") : QString()) + index.data().toString();
    }
    return out;
}

void SetChecked(AlarmConfigSubType& dlg, const QString& strText, bool bChecked)
{
    auto* pView = dlg.findChild<TreeViewEx*>(QStringLiteral("oAlarmTypeTree"));
    auto* pModel = static_cast<TreeModel*>(pView->model());
    const TreeItem* pNode = testsupport::FindTreeNode(
        pModel, [&strText](const TreeItem& item) { return item.m_bean.m_strText == strText; });
    // QVERIFY2 here returns from the helper only, naming the missing text; the calling test then
    // fails on its stored lists.
    QVERIFY2(pNode != nullptr, qPrintable(strText));
    pModel->setData(pModel->GetItemIndex(const_cast<TreeItem*>(pNode)), bChecked ? Qt::Checked : Qt::Unchecked,
                    Qt::CheckStateRole);
}

void ClickOk(AlarmConfigSubType& dlg)
{
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
}

} // namespace

Q_DECLARE_METATYPE(Ids)

class TestAlarmPlanSubType : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsItsGroup_data();
    void listsItsGroup();
    void okStoresItsGroupOnly_data();
    void okStoresItsGroupOnly();
    void refusedOkKeepsTheDialog_data();
    void refusedOkKeepsTheDialog();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

void TestAlarmPlanSubType::init()
{
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    // Both ends of the door range chosen, and the panel ids just outside it.
    QCOMPARE(m_pSite->svc()->InitAlarmSubType({100399, 101000}, {100400, 100999}), 0);
    m_pMessages.reset(new Messages());
}

void TestAlarmPlanSubType::cleanup()
{
    testsupport::StopWatching();
    m_pMessages.reset();
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestAlarmPlanSubType::listsItsGroup_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("notListed");
    // Stored ids show as checked nodes. Each mode lists only its own group's sub-types, checked or
    // not, including ids just outside the other group's range.
    QTest::newRow("door") << 0 << QStringList{"[x] Door Forced Open", "[x] Door Lock Fault", "Invalid Card"}
                          << QStringList{"Communication Fault", "Siren Fault", "Zone Alarm"};
    QTest::newRow("panel") << 1 << QStringList{"[x] Communication Fault", "[x] Siren Fault", "Zone Alarm"}
                           << QStringList{"Door Forced Open", "Door Lock Fault", "Invalid Card"};
}

void TestAlarmPlanSubType::listsItsGroup()
{
    QFETCH(int, mode);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, notListed);
    AlarmConfigSubType dlg(mode);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Add Alarm Type"));
    const QStringList nodes = Nodes(dlg);
    for (const QString& s : listed)
        QVERIFY2(nodes.contains(s), qPrintable(s + " in " + nodes.join(", ")));
    // A node of the other group must be absent both plain and with the checked mark.
    for (const QString& s : notListed) {
        QVERIFY2(!nodes.contains(s), qPrintable(s));
        QVERIFY2(!nodes.contains(QStringLiteral("[x] ") + s), qPrintable(s));
    }
    // ordered by name
    QStringList names = nodes;
    // The mark is removed first so checked and unchecked nodes are sorted together by name alone.
    names.replaceInStrings(QStringLiteral("[x] "), QString());
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(names, sorted);
}

void TestAlarmPlanSubType::okStoresItsGroupOnly_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("uncheck");
    QTest::addColumn<QStringList>("check");
    QTest::addColumn<QString>("search");    // typed before OK
    QTest::addColumn<bool>("firstUnnamed"); // the group's first catalogue id has no name
    QTest::addColumn<Ids>("panel");
    QTest::addColumn<Ids>("door");

    // OK writes only the dialog's own group: unchecking every door sub-type empties the door list
    // and leaves the panel list as stored.
    QTest::newRow("door: all unchecked") << 0 << QStringList{"Door Forced Open", "Door Lock Fault"} << QStringList{}
                                         << "" << false << Ids{100399, 101000} << Ids{};
    QTest::newRow("panel: all unchecked") << 1 << QStringList{"Communication Fault", "Siren Fault"} << QStringList{}
                                          << "" << false << Ids{} << Ids{100400, 100999};
    // Kept ids stay in stored order and a newly checked id is appended after them.
    QTest::newRow("door: one added, one dropped") << 0 << QStringList{"Door Forced Open"} << QStringList{"Invalid Card"}
                                                  << "" << false << Ids{100399, 101000} << Ids{100999, 100402};
    // Zone Alarm stays checked while the search hides it, and OK still stores it, appended as
    // 100100.
    QTest::newRow("panel: checked nodes hidden by the search")
        << 1 << QStringList{} << QStringList{"Zone Alarm"} << "Fault" << false << Ids{100399, 101000, 100100}
        << Ids{100400, 100999};
    // 100400 is the first door id of the catalogue: without a name it is not listed, so it
    // cannot have been unchecked.
    QTest::newRow("door: an unnamed chosen id stays")
        << 0 << QStringList{"Door Lock Fault"} << QStringList{} << "" << true << Ids{100399, 101000} << Ids{100400};
}

void TestAlarmPlanSubType::okStoresItsGroupOnly()
{
    QFETCH(int, mode);
    QFETCH(QStringList, uncheck);
    QFETCH(QStringList, check);
    QFETCH(QString, search);
    QFETCH(bool, firstUnnamed);
    QFETCH(Ids, panel);
    QFETCH(Ids, door);

    // The failure is armed before the dialog is built, since it reads the names while building;
    // its first name lookup then fails.
    if (firstUnnamed)
        SimControl::FailNext("AlarmGetSubTypeName", 1, SVC_ERR_NOT_FOUND);
    AlarmConfigSubType dlg(mode);
    dlg.show();
    for (const QString& s : uncheck)
        SetChecked(dlg, s, false);
    for (const QString& s : check)
        SetChecked(dlg, s, true);
    if (!search.isEmpty()) {
        // typed as the operator does: the hint goes when the box takes the focus
        auto* pBox = dlg.findChild<SearchEdit*>(QStringLiteral("oSearchEdit"))->findChild<QLineEdit*>();
        QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
        // The focus event comes first so the hint text is gone before typing; the check after
        // typing confirms that Zone Alarm, checked earlier, is filtered out of view.
        QApplication::sendEvent(pBox, &focusIn);
        QTest::keyClicks(pBox, search);
        auto* pView = dlg.findChild<TreeViewEx*>(QStringLiteral("oAlarmTypeTree"));
        QVERIFY(!testsupport::TreeTexts(pView->model(), pView).contains(QStringLiteral("Zone Alarm")));
    }
    ClickOk(dlg);
    // Accepted with no message, and both groups' stored lists compared, so a write to the wrong
    // group also fails.
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(ChosenOf(ALARM_GROUP_PANEL), panel);
    QCOMPARE(ChosenOf(ALARM_GROUP_DOOR), door);
    QCOMPARE(m_pMessages->All(), QStringList());
}

void TestAlarmPlanSubType::refusedOkKeepsTheDialog_data()
{
    // operation is the service call that fails once. beforeOpening arms the failure before the
    // dialog is built instead of after. initCalls is how many store calls OK makes before it is
    // refused.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("beforeOpening");
    QTest::addColumn<int>("initCalls");
    // An unreadable catalogue at opening still refuses OK, and a failing read of the stored lists
    // stops before any store. A refused store is reached after one call.
    QTest::newRow("catalogue unreadable") << "AlarmGetSubTypeList" << true << 0;
    QTest::newRow("chosen lists unreadable") << "GetAlarmType" << false << 0;
    QTest::newRow("store refused") << "InitAlarmSubType" << false << 1;
}

void TestAlarmPlanSubType::refusedOkKeepsTheDialog()
{
    QFETCH(QString, operation);
    QFETCH(bool, beforeOpening);
    QFETCH(int, initCalls);

    if (beforeOpening)
        SimControl::FailNext(operation.toStdString(), 1, SVC_ERR_DB_OPERATION);
    AlarmConfigSubType dlg(0);
    dlg.show();
    if (!beforeOpening)
        SimControl::FailNext(operation.toStdString(), 1, SVC_ERR_DB_OPERATION);
    // Counts are reset after the dialog opens, so only the calls made by OK are counted.
    SimControl::ResetCallCounts();
    ClickOk(dlg);
    // The refusal shows the error text once, keeps the dialog open and leaves it Rejected. Both
    // stored lists are unchanged from init.
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(SimControl::CallCount("InitAlarmSubType"), initCalls);
    QCOMPARE(ChosenOf(ALARM_GROUP_PANEL), (Ids{100399, 101000}));
    QCOMPARE(ChosenOf(ALARM_GROUP_DOOR), (Ids{100400, 100999}));

    // once the library answers, OK stores and closes
    if (!beforeOpening) {
        SetChecked(dlg, QStringLiteral("Door Lock Fault"), false);
        ClickOk(dlg);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(ChosenOf(ALARM_GROUP_DOOR), Ids{100400});
    }
}

TORVEL_TEST_MAIN(TestAlarmPlanSubType)
#include "tst_alarmplan_subtype.moc"
