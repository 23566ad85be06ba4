// The checkable record-file tree: how a check spreads down to visible rows and up to the
// ancestors, the row texts, row removal and announcement, and the view's hover and expansion.

#include "TestMain.h"
#include "file_tree_item.h"
#include "file_tree_model.h"
#include "file_tree_view_ex.h"
#include "file_tree_view_header.h"

#include "TestSite.h"

#include "CommonUtil.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Builds a record on channel 7 that spans lBegin to lEnd with the given type, so each test only
// states the times and type it depends on.
CRecordBean Rec(N_TIME_T lBegin, N_TIME_T lEnd, int enType = 0)
{
    CRecordBean rec;
    rec.lChnId = 7;
    rec.lBeginTime = lBegin;
    rec.lEndTime = lEnd;
    rec.enType = enType;
    return rec;
}

// top (group) -> m1 (group) -> a, b, c (c hidden); top -> m2 (group) -> d
struct Fixture
{
    // The model takes the view as its parent. View and model are members declared in that order,
    // so the view exists before the model is built and is set up afterwards.
    Fixture() : model(&view)
    {
        view.setModel(&model);
        // top is the only item added with no parent, so it is the single top-level row. m1 and m2
        // become rows 0 and 1 under it.
        top = Group("top", nullptr);
        m1 = Group("m1", top);
        m2 = Group("m2", top);
        FileTreeItem src;
        src.bean.oRecord = Rec(1000, 1059);
        for (const char* name : {"a", "b", "c"}) {
            // Each leaf gets a distinct begin time: a 1100, b 1200, c 1300, and then d 1400.
            // Records on the same channel can therefore be told apart, for example by
            // SetPlayingRecord.
            src.bean.oRecord.lBeginTime += 100;
            nodes[name] = model.AddItem(src, m1);
        }
        src.bean.oRecord.lBeginTime += 100;
        nodes["d"] = model.AddItem(src, m2);
        nodes["top"] = top;
        nodes["m1"] = m1;
        nodes["m2"] = m2;
        // AddItem does not tell the view about new rows. This announces the one top row, so
        // expandAll and the row hiding below act on rows the view knows.
        model.insertRows(0, 1);
        view.expandAll();
        // Hides c, row 2 under m1. The propagation cases use it to show that a check from above
        // skips hidden rows.
        view.setRowHidden(2, Index("m1"), true);
    }
    // nItemType 1 is what the fixture uses for group rows, which carry only a name.
    FileTreeItem* Group(const char* name, FileTreeItem* pParent)
    {
        FileTreeItem src;
        src.bean.nItemType = 1;
        src.bean.strName = QString::fromLatin1(name);
        return model.AddItem(src, pParent);
    }
    // Finds the parent's index by recursing upward until top, which is row 0 with an invalid
    // parent. Every node on the path must be in nodes; an unknown parent name would give a null
    // item.
    QModelIndex Index(const QString& name)
    {
        FileTreeItem* p = nodes.value(name);
        if (p == top)
            return model.index(0, 0);
        return model.index(p->Row(), 0, Index(Name(p->Parent())));
    }
    // Reverse lookup in the map. A pointer that is not in nodes gives an empty string.
    QString Name(FileTreeItem* p) const { return nodes.key(p); }
    // Rows reporting Checked, in a fixed order.
    QString Checked()
    {
        QStringList lst;
        for (const QString& name : {"top", "m1", "m2", "a", "b", "c", "d"}) {
            if (model.data(Index(name), Qt::CheckStateRole).toInt() == Qt::Checked)
                lst << name;
        }
        return lst.join(' ');
    }

    FileTreeViewEx view;
    FileTreeModel model;
    FileTreeItem* top = nullptr;
    FileTreeItem* m1 = nullptr;
    FileTreeItem* m2 = nullptr;
    QMap<QString, FileTreeItem*> nodes;
};

} // namespace

class TestFileTreeModel : public QObject
{
    Q_OBJECT

private slots:
    // m_site logs in when the test object is built, so a failed login stops the run before any
    // case.
    void initTestCase() { QVERIFY(m_site.isLoggedIn()); }

    // Each step is "+name" (check), "-name" (uncheck) or "~name" (partially checked).
    void propagation_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("checked");
        // Checking m1 reaches a and b but not the hidden c, yet m1 itself still reports Checked.
        QTest::newRow("a group checks its visible children") << QStringList{"+m1"} << "m1 a b";
        QTest::newRow("the top reaches every visible row") << QStringList{"+top"} << "top m1 m2 a b d";
        QTest::newRow("unchecking one child unchecks the ancestors") << QStringList{"+top", "-a"} << "m2 b d";
        // With c hidden, a and b complete m1 and d completes m2. The two complete groups then
        // check top.
        QTest::newRow("the last visible child checks the ancestors")
            << QStringList{"+a", "+b", "+d"} << "top m1 m2 a b d";
        // Unchecking top clears every row, and no row stays checked because of c, since the
        // earlier check never reached it.
        QTest::newRow("a hidden child is not reached") << QStringList{"+top", "-top"} << "";
        // Partial states leave stored checks alone, so only a, checked by the first step, remains.
        QTest::newRow("partially checked changes no row") << QStringList{"+a", "~top", "~a"} << "a";
        QTest::newRow("unchecking a group clears its rows") << QStringList{"+top", "-m1"} << "m2 d";
    }
    void propagation()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, checked);
        Fixture f;
        QSignalSpy changed(&f.model, &FileTreeModel::check_changed);
        for (const QString& step : steps) {
            // Maps the step's prefix to a check state: '+' gives Checked, '-' gives Unchecked,
            // anything else gives PartiallyChecked.
            const int nValue = step[0] == '+' ? Qt::Checked : step[0] == '-' ? Qt::Unchecked : Qt::PartiallyChecked;
            QVERIFY(f.model.setData(f.Index(step.mid(1)), nValue, Qt::CheckStateRole));
        }
        QCOMPARE(f.Checked(), checked);
        // check_changed fires once per setData call, including the partial steps that change no
        // row.
        QCOMPARE(changed.count(), steps.size());
        // The hidden row never takes a check from above.
        QVERIFY(!f.nodes["c"]->bChecked);
        // The stored flags of the groups agree with what they report.
        for (const QString& g : {"top", "m1", "m2"})
            QCOMPARE(f.nodes[g]->bChecked, f.Checked().split(' ').contains(g));
    }

    // Column 1, DisplayRole and an invalid index are all accepted (setData returns true), but none
    // changes a check or emits either signal. Only column 0 is user-checkable.
    void otherRolesAndColumnsChangeNothing()
    {
        Fixture f;
        QSignalSpy changed(&f.model, &FileTreeModel::check_changed);
        QSignalSpy data(&f.model, &QAbstractItemModel::dataChanged);
        const QModelIndex a = f.Index("a");
        QVERIFY(f.model.setData(a.sibling(a.row(), 1), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(f.model.setData(a, Qt::Checked, Qt::DisplayRole));
        QVERIFY(f.model.setData(QModelIndex(), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(f.Checked(), QString());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(data.count(), 0);
        QVERIFY(f.model.flags(a) & Qt::ItemIsUserCheckable);
        QVERIFY(!(f.model.flags(a.sibling(a.row(), 1)) & Qt::ItemIsUserCheckable));
    }

    // The span is shown as hours:minutes:seconds with no cap on hours, for example 360000 s gives
    // 100:00:00. Type 1 shows Alarm; types 0, 2 and 18 show General.
    void rowTexts_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("span");
        QTest::addColumn<QString>("kind");
        QTest::newRow("59 s") << 59 << 0 << "00:00:59"
                              << "General";
        QTest::newRow("just under an hour") << 3599 << 2 << "00:59:59"
                                            << "General";
        QTest::newRow("10 h") << 36000 << 1 << "10:00:00"
                              << "Alarm";
        QTest::newRow("100 h") << 360000 << 18 << "100:00:00"
                               << "General";
    }
    void rowTexts()
    {
        QFETCH(int, length);
        QFETCH(int, type);
        QFETCH(QString, span);
        QFETCH(QString, kind);
        QTreeView view;
        FileTreeModel model(&view);
        view.setModel(&model);
        FileTreeItem src;
        src.bean.oRecord = Rec(1717243509, 1717243509 + length, type);
        model.AddItem(src, nullptr);
        model.insertRows(0, 1);
        const QModelIndex row = model.index(0, 0);
        // Column 0 shows the begin time through the same local-time formatting the application
        // uses.
        QCOMPARE(row.data().toString(),
                 QString::fromStdString(CCommonUtil::GetLocalTimeString(src.bean.oRecord.lBeginTime)));
        QCOMPARE(row.sibling(0, 1).data().toString(), span);
        QCOMPARE(row.sibling(0, 2).data().toString(), kind);
        QVERIFY(!row.sibling(0, 3).data().isValid());
    }

    // A group row has text only in column 0, and an index in any other column has no children,
    // even though the model has 5 columns.
    void groupRowsShowTheirNameOnly()
    {
        Fixture f;
        const QModelIndex m1 = f.Index("m1");
        QCOMPARE(m1.data().toString(), QStringLiteral("m1"));
        QVERIFY(!m1.sibling(m1.row(), 1).data().isValid());
        QVERIFY(!m1.sibling(m1.row(), 2).data().isValid());
        QCOMPARE(f.model.columnCount(), 5);
        QCOMPARE(f.model.rowCount(m1.sibling(m1.row(), 1)), 0);
    }

    // Only the record passed to SetPlayingRecord reports kPlayingRole. Its neighbour a differs
    // from it only in begin time.
    void playingRecordIsMarked()
    {
        Fixture f;
        f.model.SetPlayingRecord(f.nodes["b"]->bean.oRecord);
        QVERIFY(f.model.data(f.Index("b"), FileTreeModel::kPlayingRole).toBool());
        QVERIFY(!f.model.data(f.Index("a"), FileTreeModel::kPlayingRole).toBool());
    }

    void removeAndInsertRows()
    {
        Fixture f;
        QSignalSpy removed(&f.model, &QAbstractItemModel::rowsAboutToBeRemoved);
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
        // The invalid parent names no node here: nothing is removed or announced.
        QVERIFY(!f.model.removeRows(0, 1, QModelIndex()));
        // A count of 0 is refused, and so is a range from 2 that runs past m1's three children.
        // Neither call announces anything.
        QVERIFY(!f.model.removeRows(0, 0, f.Index("m1")));
        QVERIFY(!f.model.removeRows(2, 5, f.Index("m1")));
        QCOMPARE(removed.count(), 0);
        QCOMPARE(f.model.rowCount(), 1);
        // Removes a and b in one announcement and leaves the hidden c as m1's only row.
        QVERIFY(f.model.removeRows(0, 2, f.Index("m1")));
        QCOMPARE(f.model.rowCount(f.Index("m1")), 1);
        QCOMPARE(removed.count(), 1);
        // insertRows only announces rows added before.
        f.model.AddEmptyItems({nullptr, nullptr}, f.m2);
        // AddEmptyItems adds two rows to m2 silently; insertRows then announces both in a single
        // rowsInserted.
        QVERIFY(f.model.insertRows(1, 2, f.Index("m2")));
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(f.model.rowCount(f.Index("m2")), 3);
        QCOMPARE(f.model.index(2, 0, f.Index("m2")).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // Clear empties the top level in one announcement.
        f.model.Clear();
        QCOMPARE(f.model.rowCount(), 0);
        // The count is 2: one from the earlier removal and one from Clear.
        QCOMPARE(removed.count(), 2);
        // A second Clear on an already empty top level announces nothing.
        f.model.Clear();
        QCOMPARE(removed.count(), 2);
    }

    void nodesAndTopLevel()
    {
        Fixture f;
        QList<FileTreeItem*> lst;
        // A null start walks the whole tree depth-first, listing each parent before its children.
        f.model.GetAllItems(nullptr, lst);
        QStringList names;
        for (FileTreeItem* p : lst)
            names << f.Name(p);
        QCOMPARE(names, (QStringList{"top", "m1", "a", "b", "c", "m2", "d"}));
        QVERIFY(f.model.IsTopLevelItem(f.top));
        QVERIFY(!f.model.IsTopLevelItem(f.m1));
        QVERIFY(!f.m1->Child(-1));
        QVERIFY(!f.m1->Child(3));
        // Row counts hidden rows, so c keeps position 2.
        QCOMPARE(f.nodes["c"]->Row(), 2);
        FileTreeItem orphan;
        QCOMPARE(orphan.Row(), 0);
        FileTreeItem stray(f.m1);
        // stray names m1 as its parent but is not among m1's children, so its Row is -1. An item
        // with no parent reports 0.
        QCOMPARE(stray.Row(), -1);
        // An empty group at the top is hidden, a filled one shown.
        f.Group("empty", nullptr);
        // The new group is announced so the view has row 1 to hide.
        f.model.insertRows(1, 1);
        f.model.HideEmptyTopItems();
        QVERIFY(!f.view.isRowHidden(0, QModelIndex()));
        QVERIFY(f.view.isRowHidden(1, QModelIndex()));
    }

    void viewFollowsExpansionAndHover()
    {
        Fixture f;
        f.view.resize(800, 400);
        f.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        // The custom header is 30 pixels high once the view is shown.
        QCOMPARE(f.view.header()->height(), 30);
        QVERIFY(f.m1->bExpanded);
        // Collapsing and expanding through the view updates the item's bExpanded flag.
        f.view.collapse(f.Index("m1"));
        QVERIFY(!f.m1->bExpanded);
        f.view.expand(f.Index("m1"));
        f.nodes["a"]->bean.nDownloadable = 1;
        const QModelIndex a = f.Index("a");
        // The event is sent straight to the viewport with no buttons held, so the view handles it
        // as a plain hover right away.
        auto move = [&f](const QPoint& pt) {
            QMouseEvent ev(QEvent::MouseMove, pt, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(f.view.viewport(), &ev);
        };
        // Column 3 of a downloadable row sets hover button 0; moving to column 2 resets it to -1.
        move(f.view.visualRect(a.sibling(a.row(), 3)).center());
        QCOMPARE(f.nodes["a"]->nHoverButton, 0);
        move(f.view.visualRect(a.sibling(a.row(), 2)).center());
        QCOMPARE(f.nodes["a"]->nHoverButton, -1);
        // A row without download keeps no hover; the empty area below the rows is the view's.
        const QModelIndex b = f.Index("b");
        move(f.view.visualRect(b.sibling(b.row(), 3)).center());
        QCOMPARE(f.nodes["b"]->nHoverButton, -1);
        // This point lies below all rows, where no item is under the cursor; the move is made and
        // nothing is checked afterwards.
        move(QPoint(10, f.view.viewport()->height() - 2));
    }

private:
    testsupport::LoggedInSite m_site;
};

TORVEL_TEST_MAIN(TestFileTreeModel)
#include "tst_file_tree_model.moc"
