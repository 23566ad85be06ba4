// The history panel over the library's list: the tree it shows, adding and clearing, the entries
// it drops (only those whose channel is gone, never after a lookup that merely failed), double
// clicks that replay a channel but never the folder node, and the filter.

#include "TestMain.h"
#include "history_panel.h"
#include "treemodel.h"
#include "treeviewex.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

// The panel with its tree in reach.
class ProbeHistory : public HistoryPanel
{
public:
    using HistoryPanel::LoadHistory;
    TreeModel* Model() const { return m_pModel; }
};

const TreeItem* ItemOf(const QModelIndex& index)
{
    return static_cast<const TreeItem*>(index.internalPointer());
}

// The channel ids under the top node, in order; the top node must be alone at the top.
QList<qlonglong> Entries(const ProbeHistory& panel)
{
    const TreeModel* m = panel.Model();
    QList<qlonglong> lst;
    if (m->rowCount() != 1)
        return {-1};
    const QModelIndex root = m->index(0, 0);
    for (int i = 0; i < m->rowCount(root); ++i)
        lst << ItemOf(m->index(i, 0, root))->m_bean.m_varData.toLongLong();
    return lst;
}

QList<qlonglong> Library()
{
    std::list<CHN_ID> lst;
    CServiceManager::GetInstance()->HisGetHistoryList(lst);
    return QList<qlonglong>(lst.begin(), lst.end());
}

} // namespace

class TestHistoryPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The signals carry channel ids under their own type name.
        qRegisterMetaType<CHN_ID>("CHN_ID");
    }
    void init()
    {
        m_site.reset(new LoggedInSite);
        QVERIFY(m_site->isLoggedIn());
        QCOMPARE(m_site->svc()->HisDelHistoryAllItems(), 0);
        // Three online video channels of the recorder, and its offline one.
        std::list<CDeviceBean> lstDev;
        QCOMPARE(m_site->svc()->OrgGetDevList(2, lstDev), 0);
        std::list<CChannelBean> lstChn;
        QCOMPARE(m_site->svc()->DevGetChannelList(lstDev.front().m_lDevId, CHN_TYPE_VIDEO, 0, lstChn), 0);
        m_lstOnline.clear();
        for (const CChannelBean& chn : lstChn) {
            if (!IsOnlineStatus(chn.m_nStatus))
                m_lOffline = chn.m_lChnId;
            else if (m_lstOnline.size() < 3)
                m_lstOnline << chn.m_lChnId;
        }
        QCOMPARE(m_lstOnline.size(), 3);
        QVERIFY(m_lOffline != 0);
    }
    void cleanup()
    {
        SimControl::ClearFaults();
        m_site.reset();
    }

    void emptyHistoryShowsTheFolderOnly()
    {
        ProbeHistory panel;
        QCOMPARE(panel.Model()->rowCount(), 0);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(panel.Model()->rowCount(), 1);
        const TreeItem* pRoot = ItemOf(panel.Model()->index(0, 0));
        QCOMPARE(pRoot->m_bean.m_strText, QStringLiteral("History"));
        QCOMPARE(pRoot->m_bean.m_nNodeType, int(TREE_NODE_FOLDER));
        QCOMPARE(Entries(panel), QList<qlonglong>());
    }

    void addedChannelsShowInLibraryOrder()
    {
        ProbeHistory panel;
        std::list<CHN_ID> lst{m_lstOnline[0], m_lstOnline[1]};
        panel.AddHistoryItems(lst);
        lst = {m_lstOnline[2]};
        panel.AddHistoryItems(lst);
        QCOMPARE(Entries(panel), Library());
        QCOMPARE(Entries(panel), (QList<qlonglong>{m_lstOnline[2], m_lstOnline[0], m_lstOnline[1]}));

        CChannelBean chn;
        QCOMPARE(m_site->svc()->GetChnInfo(m_lstOnline[2], chn), 0);
        const TreeItem* pFirst = ItemOf(panel.Model()->index(0, 0, panel.Model()->index(0, 0)));
        QCOMPARE(pFirst->m_bean.m_strText, QString::fromStdString(chn.m_strChnName));
        QCOMPARE(pFirst->m_bean.m_nNodeType, int(TREE_NODE_CAMERA));
        QCOMPARE(pFirst->m_bean.m_nState, chn.m_nStatus);

        std::list<CHN_ID> lstRead;
        QCOMPARE(panel.GetHistoryList(lstRead), 0);
        QCOMPARE(QList<qlonglong>(lstRead.begin(), lstRead.end()), Library());
    }

    void failedAddLeavesTheTree()
    {
        ProbeHistory panel;
        std::list<CHN_ID> lst{m_lstOnline[0]};
        panel.AddHistoryItems(lst);
        SimControl::FailNext("HisAddHistoryItems", 1, SVC_ERR_DB_OPERATION);
        lst = {m_lstOnline[1]};
        panel.AddHistoryItems(lst);
        QCOMPARE(Entries(panel), QList<qlonglong>{m_lstOnline[0]});
    }

    // The first entry's lookup fails with the code; it is dropped only when the channel is gone.
    void pruning_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("no such channel") << int(SVC_ERR_NOT_FOUND) << true;
        QTest::newRow("camera does not exist") << int(SVC_ERR_CAMERA_NOT_EXIST) << true;
        QTest::newRow("timeout") << int(SVC_ERR_TIMEOUT) << false;
        QTest::newRow("disconnected") << int(SVC_ERR_DISCONNECTED) << false;
        QTest::newRow("store failure") << int(SVC_ERR_DB_OPERATION) << false;
    }
    void pruning()
    {
        QFETCH(int, code);
        QFETCH(bool, dropped);
        ProbeHistory panel;
        std::list<CHN_ID> lst{m_lstOnline[0], m_lstOnline[1]};
        panel.AddHistoryItems(lst);
        SimControl::FailNext("GetChnInfo", 1, code);
        panel.LoadHistory();
        // Not shown either way in this reload: there is no record to show.
        QCOMPARE(Entries(panel), QList<qlonglong>{m_lstOnline[1]});
        QCOMPARE(Library(),
                 dropped ? QList<qlonglong>{m_lstOnline[1]} : (QList<qlonglong>{m_lstOnline[0], m_lstOnline[1]}));
        // A channel that merely failed to read comes back at the next reload.
        panel.LoadHistory();
        QCOMPARE(Entries(panel), Library());
    }

    void deletedChannelDisappears()
    {
        ProbeHistory panel;
        // A single-camera device, deleted with its channel.
        std::list<CDeviceBean> lstDev;
        QCOMPARE(m_site->svc()->OrgGetDevList(5, lstDev), 0);
        QVERIFY(!lstDev.empty());
        const DEV_ID lGone = lstDev.front().m_lDevId;
        std::list<CChannelBean> lstChn;
        QCOMPARE(m_site->svc()->DevGetChannelList(lGone, CHN_TYPE_VIDEO, 0, lstChn), 0);
        QVERIFY(!lstChn.empty());
        std::list<CHN_ID> lst{m_lstOnline[0], lstChn.front().m_lChnId};
        panel.AddHistoryItems(lst);
        QCOMPARE(Entries(panel).size(), 2);
        QCOMPARE(m_site->svc()->DevDelElements({lGone}), 0);
        panel.LoadHistory();
        QCOMPARE(Entries(panel), QList<qlonglong>{m_lstOnline[0]});
        QCOMPARE(Library(), QList<qlonglong>{m_lstOnline[0]});
    }

    void clearing()
    {
        ProbeHistory panel;
        std::list<CHN_ID> lst{m_lstOnline[0], m_lstOnline[1]};
        panel.AddHistoryItems(lst);

        // A failed clear shows what the library kept.
        SimControl::FailNext("HisDelHistoryItem", 1, SVC_ERR_DB_OPERATION);
        auto* pButton = panel.findChild<QPushButton*>(QStringLiteral("ScenebtnDel"));
        QVERIFY(pButton);
        QCOMPARE(pButton->toolTip(), QStringLiteral("Clear History"));
        pButton->click();
        QCOMPARE(Entries(panel), Library());
        QCOMPARE(Entries(panel).size(), 2);

        pButton->click();
        QCOMPARE(Entries(panel), QList<qlonglong>());
        QCOMPARE(Library(), QList<qlonglong>());
    }

    void doubleClick()
    {
        ProbeHistory panel;
        std::list<CHN_ID> lst{m_lstOnline[0], m_lOffline};
        panel.AddHistoryItems(lst);
        QSignalSpy spy(&panel, &HistoryPanel::play_live);
        TreeModel* m = panel.Model();
        const QModelIndex root = m->index(0, 0);

        // The folder node names no channel.
        QModelIndex index = root;
        panel.OnTreeItemDoubleClicked(index);
        QModelIndex invalid;
        panel.OnTreeItemDoubleClicked(invalid);
        QCOMPARE(spy.size(), 0);

        for (int i = 0; i < m->rowCount(root); ++i) {
            index = m->index(i, 0, root);
            panel.OnTreeItemDoubleClicked(index);
        }
        // Only the online channel plays.
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).value<CHN_ID>(), m_lstOnline[0]);
    }

    void filter()
    {
        ProbeHistory panel;
        std::list<CHN_ID> lst{m_lstOnline[0], m_lstOnline[1]};
        panel.AddHistoryItems(lst);
        CChannelBean chn;
        QCOMPARE(m_site->svc()->GetChnInfo(m_lstOnline[0], chn), 0);
        panel.OnFilter(QString::fromStdString(chn.m_strChnName));
        QList<qlonglong> lstShown;
        panel.Model()->GetShownIds(TREE_NODE_CAMERA, lstShown, QModelIndex());
        QCOMPARE(lstShown, QList<qlonglong>{m_lstOnline[0]});
        panel.OnFilter(QString());
        lstShown.clear();
        panel.Model()->GetShownIds(TREE_NODE_CAMERA, lstShown, QModelIndex());
        QCOMPARE(lstShown.size(), 2);
    }

private:
    std::unique_ptr<LoggedInSite> m_site;
    QList<qlonglong> m_lstOnline;
    CHN_ID m_lOffline = 0;
};

TORVEL_TEST_MAIN(TestHistoryPanel)
#include "tst_history_panel.moc"
