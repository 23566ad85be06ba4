// The batch-configuration tree on its own: the model's structure under Qt's model tester, the
// lookups and hiding the task window relies on, records taken by value, and the rules by which
// the painter shows a task row.

#include "TestMain.h"
#include "task_tree_item.h"
#include "task_tree_model.h"
#include "task_tree_view_ex.h"
#include "upgrade_delegate.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds one result record by value. The default state 1 is the one the look cases below name as
// waiting. The title is "IPC-" followed by the device id, so Result(1, 10) is titled "IPC-10".
TaskTreeItem Result(int nTaskId, DEV_ID lDev, int nState = 1, int nProgress = 0)
{
    TaskTreeItem r;
    r.nRowType = 2;
    r.nTaskId = nTaskId;
    r.lDevId = lDev;
    r.nState = nState;
    r.nProgress = nProgress;
    r.strTitle = QStringLiteral("IPC-%1").arg(lDev);
    return r;
}

// A task of the kind with results in the given states and progress values.
struct TaskOwner
{
    TaskTreeItem root;
    TaskTreeItem* pTask = nullptr;
    // Each pair becomes one result under the task, in list order: the pair's first value is the
    // state and its second is the progress. The task itself hangs under a root held by value, so
    // pTask->Parent() is never null for LookOf.
    TaskOwner(int nKind, const QList<QPair<int, int>>& lstStateProgress)
    {
        pTask = new TaskTreeItem(&root);
        root.AppendChild(pTask);
        pTask->nKind = nKind;
        for (const auto& sp : lstStateProgress) {
            auto* pResult = new TaskTreeItem(pTask);
            pResult->nState = sp.first;
            pResult->nProgress = sp.second;
            pTask->AppendChild(pResult);
        }
    }
};

} // namespace

class TestTaskTree : public QObject
{
    Q_OBJECT

private slots:
    // The tester checks the model's consistency on every change it signals, so AddTask and
    // removeRows below are checked as they happen, not only by the explicit comparisons.
    void structureAndLookups()
    {
        QTreeView view;
        TaskTreeModel model(&view);
        view.setModel(&model);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        // pSecond gets no results on purpose: it is the row HideEmptyTasks must hide later, and it
        // is the middle row once the order is reversed.
        TaskTreeItem* pFirst = model.AddTask(1, {Result(1, 10), Result(1, 11), Result(1, 12)}, 2);
        TaskTreeItem* pSecond = model.AddTask(2, {}, 2);
        TaskTreeItem* pThird = model.AddTask(3, {Result(3, 30)}, 2);
        // Newest first; results keep the order they were given.
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.RootItem()->Child(0), pThird);
        QCOMPARE(model.RootItem()->Child(2), pFirst);
        QCOMPARE(pFirst->Child(1)->lDevId, DEV_ID(11));
        QCOMPARE(pFirst->Child(1)->Parent(), pFirst);
        // A task's index carries the item itself as its internal pointer; only column 0 exists, as
        // the invalid index at column 1 shows.
        QCOMPARE(model.index(2, 0).internalPointer(), static_cast<void*>(pFirst));
        QVERIFY(!model.index(0, 1).isValid());
        QCOMPARE(model.parent(model.index(1, 0, model.index(2, 0))), model.index(2, 0));

        // FindIndex: a task's own row, the task's row for one of its results, nothing for an
        // unknown id.
        QCOMPARE(model.FindIndex(pSecond), model.index(1, 0));
        // A result resolves to its task's top-level row, not to its own nested index. pFirst is at
        // row 2 because it was added first.
        QCOMPARE(model.FindIndex(pFirst->Child(2)), model.index(2, 0));
        // The item is not in the tree and its id 99 matches no task, so both a pointer lookup and
        // an id lookup fail.
        TaskTreeItem missing;
        missing.nTaskId = 99;
        QVERIFY(!model.FindIndex(&missing).isValid());

        // The model hides rows in the view it was built on. Only row 1 (pSecond, no results) is
        // hidden; row 0 has one result and row 2 has three.
        model.HideEmptyTasks();
        QVERIFY(!view.isRowHidden(0, QModelIndex()));
        QVERIFY(view.isRowHidden(1, QModelIndex()));
        QVERIFY(!view.isRowHidden(2, QModelIndex()));

        // With no results and empty fields, the display text still carries its fixed labels, and
        // no tooltip value is given.
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("\nDevType: Address:"));
        QVERIFY(!model.data(model.index(1, 0), Qt::ToolTipRole).isValid());
        QCOMPARE(model.flags(model.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);

        // removeRows refuses nothing to remove and the top level.
        QVERIFY(!model.removeRows(0, 0, model.index(2, 0)));
        // Without a parent this targets top-level task rows, which must be refused; the row count
        // staying 3 confirms nothing went.
        QVERIFY(!model.removeRows(0, 1));
        QCOMPARE(model.rowCount(), 3);
        // Removes results 0 and 1 of pFirst (devices 10 and 11), so the one left is device 12, now
        // at row 0.
        QVERIFY(model.removeRows(0, 2, model.index(2, 0)));
        QCOMPARE(pFirst->ChildCount(), 1);
        QCOMPARE(pFirst->Child(0)->lDevId, DEV_ID(12));
    }

    // A record handed over is a plain value: the tree keeps its own copies, and nothing the
    // caller does with its records afterwards reaches them.
    void recordsAreCopiedByValue()
    {
        // No view is needed here, since only the items are inspected.
        TaskTreeModel model(nullptr);
        QList<TaskTreeItem> lstRecords{Result(5, 50), Result(5, 51)};
        TaskTreeItem* pTask = model.AddTask(5, lstRecords, 2);
        // Both the change and the clear happen after AddTask, so the tree's items must still show
        // the status and title they were added with.
        lstRecords[0].strStatus = QStringLiteral("changed");
        lstRecords.clear();
        QCOMPARE(pTask->ChildCount(), 2);
        QCOMPARE(pTask->Child(0)->strStatus, QString());
        QCOMPARE(pTask->Child(0)->strTitle, QStringLiteral("IPC-50"));

        // A copied or assigned item takes the fields but neither the children nor the parent link:
        // ChildCount is 0 and Parent is null.
        TaskTreeItem copy(*pTask);
        QCOMPARE(copy.nTaskId, 5);
        QCOMPARE(copy.ChildCount(), 0);
        TaskTreeItem other;
        other = *pTask->Child(1);
        QCOMPARE(other.lDevId, DEV_ID(51));
        QCOMPARE(other.Parent(), static_cast<TaskTreeItem*>(nullptr));
    }

    // Row numbers are positions in the parent's child list and change as children are prepended or
    // removed.
    void itemLinks()
    {
        TaskTreeItem root;
        auto* a = new TaskTreeItem(&root);
        auto* b = new TaskTreeItem(&root);
        root.AppendChild(a);
        root.PrependChild(b);
        QCOMPARE(root.Child(0), b);
        QCOMPARE(a->Row(), 1);
        QVERIFY(root.Child(2) == nullptr);
        QVERIFY(root.Child(-1) == nullptr);
        // stray names root as its parent but was never appended, so Row finds it in no list and
        // gives -1; root itself has no parent and gives 0.
        TaskTreeItem stray(&root);
        QCOMPARE(stray.Row(), -1);
        QCOMPARE(root.Row(), 0);
        root.RemoveChild(b);
        QCOMPARE(root.ChildCount(), 1);
        QCOMPARE(a->Row(), 0);
    }

    // Expanding or collapsing through the view writes bExpanded on the task item. The view is
    // shown so the mouse moves below reach its viewport.
    void viewFollowsExpansion()
    {
        TaskTreeViewEx view;
        TaskTreeModel model(&view);
        view.setModel(&model);
        view.resize(600, 300);
        view.show();
        TaskTreeItem* pTask = model.AddTask(1, {Result(1, 10)}, 2);
        view.expand(model.index(0, 0));
        QVERIFY(pTask->bExpanded);
        view.collapse(model.index(0, 0));
        QVERIFY(!pTask->bExpanded);
        // Expanded again so the result row is laid out and has a visual rect to point at.
        view.expand(model.index(0, 0));

        // The pointing hand only over a task row's icon area.
        const QRect rcTask = view.visualRect(model.index(0, 0));
        const QRect rcResult = view.visualRect(model.index(0, 0, model.index(0, 0)));
        // The same x near the right edge is used on both rows; only the task row's icon area there
        // gives the pointing hand, the result row gives the arrow.
        QTest::mouseMove(view.viewport(), QPoint(view.width() - 10, rcTask.center().y()));
        QCOMPARE(view.viewport()->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseMove(view.viewport(), QPoint(view.width() - 10, rcResult.center().y()));
        QCOMPARE(view.viewport()->cursor().shape(), Qt::ArrowCursor);
    }

    // The bar text is the truncated mean of the results' progress: (100 + 100 + 0) / 3 gives
    // "66%". The bar shows only while some result is in state 1. Once none is, the summary counts
    // state 0 as succeeded and the rest as failed: {0, 2, 0} gives "2 succeeded, 1 failed.".
    void taskRowLook_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<QList<int>>("progress");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("bar");
        QTest::addColumn<QString>("barText");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("icon");
        const QString strStop = QStringLiteral(":/pic/bigbtn/download_stop_normal.png");
        const QString strFolder = QStringLiteral(":/pic/bigbtn/open_folder_normal.png");
        const QString strSchedule = QStringLiteral("Recording Schedule Configuration(3 Items)");
        QTest::newRow("three waiting") << 2 << QList<int>{1, 1, 1} << QList<int>{0, 0, 0} << strSchedule << true << "0%"
                                       << QString() << strStop;
        QTest::newRow("one of three done") << 2 << QList<int>{0, 1, 1} << QList<int>{100, 0, 0} << strSchedule << true
                                           << "33%" << QString() << strStop;
        QTest::newRow("two of three done") << 2 << QList<int>{0, 2, 1} << QList<int>{100, 100, 0} << strSchedule << true
                                           << "66%" << QString() << strStop;
        QTest::newRow("all done, one failed") << 2 << QList<int>{0, 2, 0} << QList<int>{100, 100, 100} << strSchedule
                                              << false << QString() << "2 succeeded, 1 failed." << QString();
        QTest::newRow("finished, output folder") << 1 << QList<int>{0, 0, 0} << QList<int>{100, 100, 100} << "3 Items)"
                                                 << false << QString() << "3 succeeded, 0 failed." << strFolder;
        QTest::newRow("kind 0 has no prefix")
            << 0 << QList<int>{1, 1, 1} << QList<int>{0, 0, 0} << "3 Items)" << true << "0%" << QString() << strStop;
        QTest::newRow("done but short of 100")
            << 3 << QList<int>{0, 2} << QList<int>{100, 50} << "Alarm Configuration(2 Items)" << false << QString()
            << "1 succeeded, 1 failed." << strStop;
        QTest::newRow("failed then waiting")
            << 2 << QList<int>{2, 1} << QList<int>{100, 0} << "Recording Schedule Configuration(2 Items)" << true
            << "50%" << QString() << strStop;
        QTest::newRow("unknown kind: nothing")
            << 7 << QList<int>{1} << QList<int>{0} << QString() << false << QString() << QString() << QString();
    }
    // The states and progress lists are paired by index, so each data row must give them the same
    // length.
    void taskRowLook()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, states);
        QFETCH(QList<int>, progress);
        QFETCH(QString, title);
        QFETCH(bool, bar);
        QFETCH(QString, barText);
        QFETCH(QString, summary);
        QFETCH(QString, icon);
        QList<QPair<int, int>> lst;
        for (int i = 0; i < states.size(); ++i)
            lst << qMakePair(states[i], progress[i]);
        // The expected title being empty stands for "no title": bTitle must be false exactly then.
        TaskOwner owner(kind, lst);
        const UpgradeDelegate::TaskRowLook look = UpgradeDelegate::LookOf(*owner.pTask, false);
        QCOMPARE(look.strTitle, title);
        QCOMPARE(look.bTitle, !title.isEmpty());
        QCOMPARE(look.bBar, bar);
        QCOMPARE(look.strBarText, barText);
        QCOMPARE(look.strSummary, summary);
        QCOMPARE(look.strIcon, icon);
        // Under the pointer the same icon, active.
        QString strActive = icon;
        // Only the "_normal" part changes for the hovered look; an empty icon stays empty, so rows
        // with no icon expect none under the pointer either.
        strActive.replace(QStringLiteral("_normal"), QStringLiteral("_active"));
        QCOMPARE(UpgradeDelegate::LookOf(*owner.pTask, true).strIcon, strActive);
    }

    // The hint keeps the option's width, 500, and replaces its height 12 with 30. The index is
    // invalid, so the height cannot come from any row's data.
    void everyRowIsThirtyHigh()
    {
        QTreeView view;
        TaskTreeModel model(&view);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 500, 12);
        QCOMPARE(view.itemDelegate()->sizeHint(option, QModelIndex()), QSize(500, 30));
    }
};

TORVEL_TEST_MAIN(TestTaskTree)
#include "tst_task_tree.moc"
