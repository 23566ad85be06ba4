// The alarm sub-type dialog: the tree offers the sub types not chosen, grouped by their id; Add
// moves ticked ones into the table up to the limit of 16, Del moves them back; the header ticks
// the rows the table filter shows; sorting the table reorders the selection; the tree keeps its
// filter over rebuilds; and a sub type the library cannot name stays out of the tree.

#include "TestMain.h"
#include "alarm_sub_type.h"
#include "alarm_sub_type_model.h"
#include "search_edit_box.h"
#include "tableviewex.h"
#include "treemodel.h"
#include "treeviewex.h"

#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"
#include "TreeSearch.h"
#include "UiWatch.h"

#include <QHeaderView>
#include <QPushButton>
#include <QtTest>

using testsupport::FindTreeNode;
using testsupport::Messages;
using testsupport::TestSite;

namespace {

// The catalogue of the stand-in, by group.
const QList<qint64> kPanelIds = {100100, 100101, 100102, 100103, 100104, 100105, 100106,
                                 100107, 100108, 100109, 100110, 100399, 101000, 101001};
const QList<qint64> kDoorIds = {100400, 100401, 100402, 100403, 100404, 100405, 100406, 100999};

// Expected message texts. Add shows either message with kind 1 (addStopsAtTheLimit checks this,
// including the "0 + 0" row), while Del shows kNoneTicked with kind 0.
const QString kLimit = QStringLiteral("The number of selected alarm sub types reached the upper limit.");
const QString kNoneTicked = QStringLiteral("Please select at least one item.");

TreeModel* Tree(AlarmSubType& dlg)
{
    // Finds the tree view by object name and casts its model. The dialog must contain a TreeViewEx
    // named "oAlarmTypeTree", and the result is null if the model is not a TreeModel.
    return qobject_cast<TreeModel*>(dlg.findChild<TreeViewEx*>(QStringLiteral("oAlarmTypeTree"))->model());
}

TableViewEx* Table(AlarmSubType& dlg)
{
    // The chosen sub types are listed in this table, found by object name.
    return dlg.findChild<TableViewEx*>(QStringLiteral("oAlarmList"));
}

AlarmSubTypeModel* TableModel(AlarmSubType& dlg)
{
    // The table's model, whose rows are the chosen sub types in the order GetSelected reports
    // them.
    return qobject_cast<AlarmSubTypeModel*>(Table(dlg)->model());
}

const TreeItem* SubTypeNode(TreeModel* pTree, qint64 lId)
{
    // Returns the first leaf that holds lId, or null when no leaf does. The node type check keeps
    // group nodes from matching even if their data happened to equal lId.
    return FindTreeNode(pTree, [lId](const TreeItem& item) {
        return item.m_bean.m_nNodeType == TREE_NODE_ALARM_TYPE && item.m_bean.m_varData.toLongLong() == lId;
    });
}

QList<qint64> TreeIds(TreeModel* pTree)
{
    QList<qint64> lst;
    // The predicate always returns false, so the search never stops early and visits every node;
    // it is used here only to collect the leaves.
    FindTreeNode(pTree, [&lst](const TreeItem& item) {
        if (item.m_bean.m_nNodeType == TREE_NODE_ALARM_TYPE)
            lst << item.m_bean.m_varData.toLongLong();
        return false;
    });
    // Sorted so comparisons do not depend on the tree's own name order.
    std::sort(lst.begin(), lst.end());
    return lst;
}

void TickInTree(TreeModel* pTree, qint64 lId)
{
    const TreeItem* pItem = SubTypeNode(pTree, lId);
    // On failure QVERIFY2 returns from this helper only, with the id as the message.
    QVERIFY2(pItem != nullptr, qPrintable(QString::number(lId)));
    // Ticks through setData with CheckStateRole, the same path a checkbox click takes;
    // GetItemIndex is given a non-const pointer, hence the const_cast.
    QVERIFY(pTree->setData(pTree->GetItemIndex(const_cast<TreeItem*>(pItem)), Qt::Checked, Qt::CheckStateRole));
}

void TickInTable(AlarmSubTypeModel* pModel, int nRow)
{
    // Column 0 carries the row's check box.
    QVERIFY(pModel->setData(pModel->index(nRow, 0), Qt::Checked, Qt::CheckStateRole));
}

void PressHeader(AlarmSubType& dlg, int nSection)
{
    QHeaderView* pHeader = Table(dlg)->horizontalHeader();
    // Aims at the middle of the section in viewport coordinates; for example, a section starting
    // at 0 with width 40 in a header 24 high is clicked at (20, 12).
    const QPoint pt(pHeader->sectionViewportPosition(nSection) + pHeader->sectionSize(nSection) / 2,
                    pHeader->height() / 2);
    QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
}

void TypeFilter(QWidget* pSearch, const QString& strText)
{
    auto* pEdit = pSearch->findChild<SearchEditBox*>();
    // Focus first so key clicks go to the edit; clear so earlier filter text does not prefix the
    // new one.
    pEdit->setFocus();
    pEdit->clear();
    // Typed key by key so the filter reacts as it would to a user.
    QTest::keyClicks(pEdit, strText);
}

} // namespace

// Every test builds its own dialog, but all of them share m_site for the whole run.
class TestAlarmSubType : public QObject
{
    Q_OBJECT

private slots:
    // An invalid site aborts every test in the class.
    void initTestCase() { QVERIFY(m_site.isValid()); }
    void cleanup()
    {
        // Faults queued with FailNext and not consumed would otherwise hit the next test.
        SimControl::ClearFaults();
        testsupport::StopWatching();
    }

    void treeOffersWhatIsNotChosenByGroup()
    {
        AlarmSubType dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Alarm Sub Type"));
        TreeModel* pTree = Tree(dlg);
        // The two top-level rows are the groups; with nothing chosen, all 22 catalogue ids appear
        // as leaves.
        QCOMPARE(pTree->rowCount(), 2);
        QList<qint64> lstAll = kPanelIds + kDoorIds;
        std::sort(lstAll.begin(), lstAll.end());
        QCOMPARE(TreeIds(pTree), lstAll);

        // Chosen ids leave the tree and become table rows, while the group count stays 2.
        dlg.SetSelected({100102, 100400});
        lstAll.removeAll(100102);
        lstAll.removeAll(100400);
        QCOMPARE(TreeIds(pTree), lstAll);
        QCOMPARE(TableModel(dlg)->rowCount(), 2);
    }

    void groupFollowsTheIdRange_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("group");
        // Rows straddle both ends of the door range, 100400 to 100999; ids on either side go to
        // the panel group.
        QTest::newRow("just below the door range") << qint64(100399) << "Alarm Control Panel";
        QTest::newRow("first door id") << qint64(100400) << "Door Access Control";
        QTest::newRow("last door id") << qint64(100999) << "Door Access Control";
        QTest::newRow("just above the door range") << qint64(101000) << "Alarm Control Panel";
    }
    void groupFollowsTheIdRange()
    {
        QFETCH(qint64, id);
        QFETCH(QString, group);
        AlarmSubType dlg;
        const TreeItem* pNode = SubTypeNode(Tree(dlg), id);
        QVERIFY(pNode != nullptr);
        // The group is checked both by its text and by its node type.
        QCOMPARE(pNode->Parent()->m_bean.m_strText, group);
        QCOMPARE(pNode->Parent()->m_bean.m_nNodeType, int(TREE_NODE_ALARM_GROUP));
        dlg.SetSelected({id});
        // Column 2 of the table shows the same group name the tree used.
        QCOMPARE(TableModel(dlg)->index(0, 2).data().toString(), group);
        // Once chosen, the id no longer appears in the tree.
        QVERIFY(SubTypeNode(Tree(dlg), id) == nullptr);
    }

    void addStopsAtTheLimit_data()
    {
        // chosen is how many ids are selected before Add, and ticked is which tree leaves get
        // ticked; message is the expected text (empty means none), and stayInTree lists ticked ids
        // that must not move.
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QList<qint64>>("ticked");
        QTest::addColumn<int>("chosenAfter");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<qint64>>("stayInTree");
        // 14 chosen are the panel ids; the ticked ones are door ids.
        QTest::newRow("14 + 3") << 14 << QList<qint64>{100400, 100401, 100402} << 16 << kLimit << QList<qint64>{100402};
        // At the limit, even with nothing ticked, the limit message is shown rather than
        // kNoneTicked.
        QTest::newRow("16 + 0") << 16 << QList<qint64>{} << 16 << kLimit << QList<qint64>{};
        QTest::newRow("16 + 1") << 16 << QList<qint64>{100403} << 16 << kLimit << QList<qint64>{100403};
        // Nothing chosen and nothing ticked gives kNoneTicked.
        QTest::newRow("0 + 0") << 0 << QList<qint64>{} << 0 << kNoneTicked << QList<qint64>{};
        // Under the limit both ticked ids move in and no message appears.
        QTest::newRow("2 + 2") << 2 << QList<qint64>{100999, 100400} << 4 << QString() << QList<qint64>{};
    }
    void addStopsAtTheLimit()
    {
        QFETCH(int, chosen);
        QFETCH(QList<qint64>, ticked);
        QFETCH(int, chosenAfter);
        QFETCH(QString, message);
        QFETCH(QList<qint64>, stayInTree);
        // Takes the first `chosen` ids of the 14 panel ids followed by 100404, 100405, 100406 and
        // 100999. For 16 this is all 14 panel ids plus 100404 and 100405, so 100400 to 100403 stay
        // free to tick.
        const QList<qint64> lstChosen = (kPanelIds + kDoorIds.mid(4)).mid(0, chosen);
        Messages msgs;
        AlarmSubType dlg;
        dlg.SetSelected(lstChosen);
        for (qint64 lId : ticked)
            TickInTree(Tree(dlg), lId);
        // btnStep1 is the Add button.
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnStep1")), Qt::LeftButton);

        QList<qint64> lstAfter;
        dlg.GetSelected(lstAfter);
        QCOMPARE(lstAfter.size(), chosenAfter);
        // The earlier selection stays in front, in its order; added ids are appended after it.
        QCOMPARE(lstAfter.mid(0, chosen), lstChosen);
        // Added in tree order (the tree sorts by name): what was added left the tree.
        for (qint64 lId : lstAfter.mid(chosen))
            QVERIFY(SubTypeNode(Tree(dlg), lId) == nullptr);
        for (qint64 lId : stayInTree)
            QVERIFY(SubTypeNode(Tree(dlg), lId) != nullptr);
        // Exactly one message is expected when one is named, otherwise none.
        QCOMPARE(msgs.All(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(msgs.Kinds(), QList<int>{1});
        // The table tracks the selection row for row.
        QCOMPARE(TableModel(dlg)->rowCount(), chosenAfter);
    }

    void delReturnsTickedRowsToTheTree()
    {
        Messages msgs;
        AlarmSubType dlg;
        // The rows follow this order: 100100 at row 0, 100400 at row 1, 101000 at row 2.
        dlg.SetSelected({100100, 100400, 101000});
        auto* pDel = dlg.findChild<QPushButton*>(QStringLiteral("IconToolBtn_Del"));
        // Del with no row ticked shows kNoneTicked with kind 0 and removes nothing.
        QTest::mouseClick(pDel, Qt::LeftButton);
        QCOMPARE(msgs.All(), QStringList{kNoneTicked});
        QCOMPARE(msgs.Kinds(), QList<int>{0});

        TickInTable(TableModel(dlg), 0);
        TickInTable(TableModel(dlg), 2);
        // Removes rows 0 and 2, that is 100100 and 101000.
        QTest::mouseClick(pDel, Qt::LeftButton);
        QList<qint64> lstAfter;
        dlg.GetSelected(lstAfter);
        QCOMPARE(lstAfter, QList<qint64>{100400});
        QVERIFY(SubTypeNode(Tree(dlg), 100100) != nullptr);
        QVERIFY(SubTypeNode(Tree(dlg), 101000) != nullptr);
        // The ticks do not survive: the remaining row comes back unticked.
        QVERIFY(TableModel(dlg)->GetCheckedIds().isEmpty());
    }

    void unnamedSubTypes()
    {
        // The library cannot name the first sub type it lists: the tree leaves it out.
        SimControl::FailNext("AlarmGetSubTypeName", 1, SVC_ERR_NOT_FOUND);
        AlarmSubType dlg;
        // The failure applies to one call only, so only the first listed id, 100100, is dropped.
        QVERIFY(SubTypeNode(Tree(dlg), 100100) == nullptr);
        QVERIFY(SubTypeNode(Tree(dlg), 100101) != nullptr);

        // A chosen id whose name cannot be read shows an empty name.
        dlg.SetSelected({100101});
        SimControl::FailNext("AlarmGetSubTypeName", 1, SVC_ERR_NOT_FOUND);
        // The name is read anew on every data() call: the failed read shows empty, and the next
        // read of the same cell succeeds.
        QCOMPARE(TableModel(dlg)->index(0, 1).data().toString(), QString());
        QCOMPARE(TableModel(dlg)->index(0, 1).data().toString(), QStringLiteral("Zone Tamper"));

        // A failed catalogue leaves the groups empty.
        SimControl::FailNext("AlarmGetSubTypeList", 1, SVC_ERR_DB_OPERATION);
        // SetSelected rebuilds the tree, which lists the catalogue again and consumes this fault.
        dlg.SetSelected({});
        // Both groups are still built even though they now have no leaves.
        QCOMPARE(Tree(dlg)->rowCount(), 2);
        QVERIFY(TreeIds(Tree(dlg)).isEmpty());
    }

    void headerTicksTheShownRows()
    {
        AlarmSubType dlg;
        // The header needs real geometry for the mouse clicks to land on a section.
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.SetSelected({100100, 100102, 100400});
        AlarmSubTypeModel* pModel = TableModel(dlg);

        // Section 0 toggles: the first press ticks all 3 rows and the second unticks them.
        PressHeader(dlg, 0);
        QCOMPARE(pModel->GetCheckedIds().size(), 3);
        PressHeader(dlg, 0);
        QVERIFY(pModel->GetCheckedIds().isEmpty());

        // Only the rows the filter shows are ticked; pressing again, with not every row ticked,
        // ticks the shown ones again.
        TypeFilter(dlg.findChild<QWidget*>(QStringLiteral("oListSearch")), QStringLiteral("door"));
        // "door" hides row 0 (100100) and leaves row 2 (100400) shown.
        QVERIFY(Table(dlg)->isRowHidden(0));
        QVERIFY(!Table(dlg)->isRowHidden(2));
        PressHeader(dlg, 0);
        // Hidden rows are not ticked.
        QCOMPARE(pModel->GetCheckedIds(), QList<qint64>{100400});
        PressHeader(dlg, 0);
        QCOMPARE(pModel->GetCheckedIds(), QList<qint64>{100400});

        // Other sections sort instead of ticking.
        PressHeader(dlg, 1);
        // The tick state survives the sort.
        QCOMPARE(pModel->GetCheckedIds(), QList<qint64>{100400});
    }

    void treeFilterSurvivesAdd()
    {
        AlarmSubType dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        TreeModel* pTree = Tree(dlg);
        // The filter is typed before Add so the test can check that it outlives the rebuild Add
        // causes.
        TypeFilter(dlg.findChild<QWidget*>(QStringLiteral("oSearchEdit")), QStringLiteral("Door"));
        TickInTree(pTree, 100400);
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnStep1")), Qt::LeftButton);
        QList<qint64> lstAfter;
        dlg.GetSelected(lstAfter);
        QCOMPARE(lstAfter, QList<qint64>{100400});
        // The model still holds the filter text after the rebuild.
        QCOMPARE(pTree->GetFilter(), QStringLiteral("Door"));
        auto* pView = dlg.findChild<TreeViewEx*>(QStringLiteral("oAlarmTypeTree"));
        // "Door Held Open" matches and shows; "Zone Alarm" under the other group does not.
        const TreeItem* pHeld = SubTypeNode(pTree, 100401);
        const TreeItem* pZone = SubTypeNode(pTree, 100100);
        const QModelIndex held = pTree->GetItemIndex(const_cast<TreeItem*>(pHeld));
        const QModelIndex zone = pTree->GetItemIndex(const_cast<TreeItem*>(pZone));
        QVERIFY(!pView->isRowHidden(held.row(), held.parent()));
        // A non-matching leaf counts as hidden whether the view hides the row itself or hides its
        // group.
        QVERIFY(pView->isRowHidden(zone.row(), zone.parent()) ||
                pView->isRowHidden(zone.parent().row(), zone.parent().parent()));
    }

    void sortingReordersTheSelection()
    {
        AlarmSubType dlg;
        dlg.SetSelected({100100, 100102, 100400});
        // Column 1 is the name column; sorting it reorders what GetSelected reports.
        Table(dlg)->sortByColumn(1, Qt::AscendingOrder);
        QList<qint64> lstAfter;
        dlg.GetSelected(lstAfter);
        // Door Forced Open, Panic Alarm, Zone Alarm
        QCOMPARE(lstAfter, QList<qint64>({100400, 100102, 100100}));
        QCOMPARE(TableModel(dlg)->index(0, 1).data().toString(), QStringLiteral("Door Forced Open"));
        Table(dlg)->sortByColumn(1, Qt::DescendingOrder);
        dlg.GetSelected(lstAfter);
        // Descending gives the exact reverse.
        QCOMPARE(lstAfter, QList<qint64>({100100, 100102, 100400}));
    }

    void cancelAndOk_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        // Each row names the button to press and the exec() result it must give.
        QTest::newRow("cancel") << "btnCancel" << int(QDialog::Rejected);
        QTest::newRow("ok") << "btnOk" << int(QDialog::Accepted);
    }
    void cancelAndOk()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        const QList<qint64> lstCaller = {100100, 100400};
        AlarmSubType dlg;
        dlg.SetSelected(lstCaller);
        // The lambda runs once the dialog is shown inside exec(). It adds 100999, giving 100100,
        // 100400, 100999, then ticks row 0 (100100) and deletes it before pressing the button.
        testsupport::WhenShown<AlarmSubType>([button](AlarmSubType* pDlg) {
            TickInTree(Tree(*pDlg), 100999);
            pDlg->findChild<QPushButton*>(QStringLiteral("btnStep1"))->click();
            TickInTable(TableModel(*pDlg), 0);
            pDlg->findChild<QPushButton*>(QStringLiteral("IconToolBtn_Del"))->click();
            pDlg->findChild<QPushButton*>(button)->click();
        });
        // exec() blocks until the lambda presses Cancel or OK.
        QCOMPARE(dlg.exec(), result);
        QList<qint64> lstAfter;
        dlg.GetSelected(lstAfter);
        // The caller takes the result only after OK; the dialog's own list shows what it did.
        QCOMPARE(lstAfter, QList<qint64>({100400, 100999}));
        // The caller's own list never changes: SetSelected leaves it untouched.
        QCOMPARE(lstCaller, QList<qint64>({100100, 100400}));
    }

private:
    // Built with the test object and kept through every test function.
    TestSite m_site;
};

TORVEL_TEST_MAIN(TestAlarmSubType)
#include "tst_alarm_sub_type.moc"
