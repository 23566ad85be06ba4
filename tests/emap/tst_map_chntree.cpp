// The e-map's channel tree and its tab row: which devices and channels each tab lists (device
// types, channel types, logical groups, the cloud sign), failed channel queries, the return to
// the video tab on every show, the rebuilds a show and a tree change cost, and dragging nodes.

#include "TestMain.h"
#include "map_chnpanel.h"
#include "map_treewdt.h"
#include "search_edit.h"
#include "treeviewex.h"

#include "ServiceManager.h"
#include "SimControl.h"
#include "TestSite.h"
#include "TreeDrag.h"
#include "TreeSearch.h"
#include "UiWatch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

const QString kCloudSign = QStringLiteral(":/pic/status/cloud_sign.png");
// How long a resource tree waits after its show before it catches up with changes.
const int kShowReloadDelayMs = 10;

// The tab row and the tree of a MapTreeWdt, as the operator sees them.
struct ChnTree
{
    explicit ChnTree(MapTreeWdt& wdt)
        : pPanel(wdt.findChild<MapChnPanel*>()), pView(wdt.findChild<TreeViewEx*>()),
          pBox(wdt.findChild<SearchEdit*>()->findChild<QLineEdit*>(QStringLiteral("lineEdit")))
    {
        for (QPushButton* pBtn : wdt.findChildren<QPushButton*>(QStringLiteral("btnBigIcon")))
            mapTab.insert(pBtn->toolTip(), pBtn);
    }
    const QAbstractItemModel* Model() const { return pView->model(); }
    const TreeItem* Named(const QString& strName) const
    {
        return testsupport::FindTreeNode(
            Model(), [&strName](const TreeItem& item) { return item.m_bean.m_strText.startsWith(strName); });
    }
    const TreeItem* WithId(qlonglong lId, int nNodeType) const
    {
        return testsupport::FindTreeNode(Model(), [lId, nNodeType](const TreeItem& item) {
            return item.m_bean.m_nNodeType == nNodeType && item.m_bean.m_varData.toLongLong() == lId;
        });
    }
    // The ids of the channel nodes below every node whose text starts with strParent (the whole
    // tree for an empty name), depth first, and their node types.
    QList<qlonglong> ChannelsUnder(const QString& strParent, QSet<int>* pTypes = nullptr) const
    {
        QList<qlonglong> lst;
        std::function<void(const QModelIndex&, bool)> walk = [&](const QModelIndex& parent, bool bInside) {
            for (int row = 0; row < Model()->rowCount(parent); ++row) {
                const QModelIndex index = Model()->index(row, 0, parent);
                const auto* pItem = static_cast<const TreeItem*>(index.internalPointer());
                const bool bHere = bInside || pItem->m_bean.m_strText.startsWith(strParent);
                const int nType = pItem->m_bean.m_nNodeType;
                const bool bChannel = nType != TREE_NODE_ORG && nType != TREE_NODE_GROUP && nType != TREE_NODE_DEVICE &&
                                      nType != TREE_NODE_ANY;
                if (bHere && bChannel) {
                    lst << pItem->m_bean.m_varData.toLongLong();
                    if (pTypes)
                        *pTypes << pItem->m_bean.m_nNodeType;
                }
                walk(index, bHere);
            }
        };
        walk(QModelIndex(), strParent.isEmpty());
        return lst;
    }
    QPoint CenterOf(const TreeItem* pItem) const
    {
        const QModelIndex index = FindIndex(pItem);
        pView->scrollTo(index);
        return pView->visualRect(index).center();
    }
    QModelIndex FindIndex(const TreeItem* pItem, const QModelIndex& parent = {}) const
    {
        for (int row = 0; row < Model()->rowCount(parent); ++row) {
            const QModelIndex index = Model()->index(row, 0, parent);
            if (index.internalPointer() == pItem)
                return index;
            const QModelIndex below = FindIndex(pItem, index);
            if (below.isValid())
                return below;
        }
        return {};
    }

    MapChnPanel* pPanel;
    TreeViewEx* pView;
    QLineEdit* pBox;
    QMap<QString, QPushButton*> mapTab;
};

// The channel types of every filter_map so far, as numbers (the signal passes its list by
// reference, which QSignalSpy cannot hold).
struct FilterSpy : QObject
{
    explicit FilterSpy(MapTreeWdt& wdt)
    {
        connect(&wdt, &MapTreeWdt::filter_map, this, [this](QList<CHN_TYPE_E>& types) {
            QList<int> lst;
            for (CHN_TYPE_E n : types)
                lst << int(n);
            lstSent << lst;
        });
    }
    QList<QList<int>> lstSent;
};

// A device of this type (an encoder, one video channel) added to the site; returns its channel.
CHN_ID AddEncoder(int nDevType, const QString& strName, int nHost)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CDeviceBean dev;
    dev.m_strName = strName.toStdString();
    dev.m_strIp = "10.67.0." + std::to_string(nHost);
    dev.m_nDevClass = 0;
    dev.m_nDevType = nDevType;
    if (pSvc->DevAddElement(dev, -1) != 0)
        return 0;
    std::list<CChannelBean> lstChn;
    pSvc->DevGetChannelList(dev.m_lDevId, CHN_TYPE_VIDEO, 0, lstChn);
    return lstChn.empty() ? 0 : lstChn.front().m_lChnId;
}

} // namespace

class TestMapChnTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_site.isLoggedIn()); }
    void cleanup() { SimControl::ClearFaults(); }

    // What each tab lists. Only the video tab is offered; the others are built and hidden.
    void tabs_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QList<int>>("nodeTypes");
        QTest::newRow("video") << "Video" << true << QList<int>{0}
                               << QStringList{"NVR-HQ",   "Lobby Entrance", "Parking Lot",
                                              "PTZ Dome", "Aisle 1",        "Monitoring Center"}
                               << QStringList{"Door Controller", "Main Door", "Alarm Input 1",
                                              "Partition 1",     "Siren",     "Door Bell",
                                              "NVR-HQ Audio",    "Output 1",  "HDMI In"}
                               << QList<int>{TREE_NODE_CAMERA};
        // Alarm inputs come before alarm points; groups list no channel in this tab.
        QTest::newRow("alarm input") << "Alarm Input" << false << QList<int>{2, 6}
                                     << QStringList{"Alarm Input 1", "Dome Alarm Input", "Partition 1", "Zone 1"}
                                     << QStringList{"Lobby Entrance", "Main Door", "Siren", "Door Bell",
                                                    "Monitoring Center"}
                                     << QList<int>{TREE_NODE_ALARM_IN, TREE_NODE_ACCESS_POINT};
        QTest::newRow("door") << "Door Access Control" << false << QList<int>{7}
                              << QStringList{"Door Controller", "Main Door", "Side Door"}
                              << QStringList{"Door Bell", "Lobby Entrance", "Partition 1", "Monitoring Center"}
                              << QList<int>{TREE_NODE_DOOR};
    }
    void tabs()
    {
        QFETCH(QString, tab);
        QFETCH(bool, offered);
        QFETCH(QList<int>, kinds);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, absent);
        QFETCH(QList<int>, nodeTypes);
        MapTreeWdt wdt;
        const ChnTree tree(wdt);
        QCOMPARE(tree.mapTab.size(), 3);
        QPushButton* pBtn = tree.mapTab.value(tab);
        QVERIFY(pBtn);
        QVERIFY(pBtn->text().isEmpty());
        QVERIFY(!pBtn->icon().isNull());
        QCOMPARE(pBtn->iconSize(), QSize(24, 24));
        QCOMPARE(pBtn->isVisibleTo(&wdt), offered);

        FilterSpy filter(wdt);
        pBtn->click();
        QVERIFY(pBtn->isChecked());
        QCOMPARE(filter.lstSent.size(), 1);
        QCOMPARE(filter.lstSent.at(0), kinds);
        for (const QString& strName : listed)
            QVERIFY2(tree.Named(strName), qPrintable(strName));
        for (const QString& strName : absent)
            QVERIFY2(!tree.Named(strName), qPrintable(strName));
        QSet<int> setTypes;
        QVERIFY(!tree.ChannelsUnder(QString(), &setTypes).isEmpty());
        QCOMPARE(setTypes, QSet<int>(nodeTypes.begin(), nodeTypes.end()));
    }

    // A device is listed by its type alone: a video channel of a type outside the video tab's
    // mask is left out with its device.
    void deviceTypeMask_data()
    {
        QTest::addColumn<int>("devType");
        QTest::addColumn<bool>("listed");
        QTest::newRow("recorder 0x1") << 0x1 << true;
        QTest::newRow("camera 0x2") << 0x2 << true;
        QTest::newRow("0x8000") << 0x8000 << true;
        QTest::newRow("door controller 0x40") << 0x40 << false;
        QTest::newRow("0x80") << 0x80 << false;
        QTest::newRow("0x6000") << 0x6000 << false;
    }
    void deviceTypeMask()
    {
        QFETCH(int, devType);
        QFETCH(bool, listed);
        const CHN_ID lChn = AddEncoder(devType, QStringLiteral("Map Type %1").arg(devType), m_nNextHost++);
        QVERIFY(lChn != 0);
        MapTreeWdt wdt;
        const ChnTree tree(wdt);
        QCOMPARE(tree.WithId(lChn, TREE_NODE_CAMERA) != nullptr, listed);
    }

    // A group lists its cameras, whatever device they are on; a cloud device's camera carries the
    // cloud sign and nothing else carries a sign.
    void groupsAndCloudSign()
    {
        const DEV_ID lCloud = SimControl::SeedCloudDevice("cloudtest", 36870, "Map Cloud Cam", 1, true);
        QVERIFY(lCloud > 0);
        std::list<CChannelBean> lstCloud;
        m_site.svc()->DevGetChannelList(lCloud, CHN_TYPE_VIDEO, 0, lstCloud);
        QVERIFY(!lstCloud.empty());

        MapTreeWdt wdt;
        const ChnTree tree(wdt);
        std::list<CChannelBean> lstGroup;
        QCOMPARE(m_site.svc()->DevGetLogicChannelList(10, CHN_TYPE_VIDEO, 3, lstGroup), 0);
        QVERIFY(lstGroup.size() > 2);
        QSet<qlonglong> setExpected;
        for (const CChannelBean& chn : lstGroup)
            setExpected << chn.m_lChnId;
        // The group's own cameras sit directly below it, beside its sub-groups.
        const TreeItem* pGroup = tree.Named(QStringLiteral("Monitoring Center"));
        QVERIFY(pGroup);
        QCOMPARE(pGroup->m_bean.m_nNodeType, int(TREE_NODE_GROUP));
        QSet<qlonglong> setShown;
        for (int i = 0; i < pGroup->ChildCount(); ++i) {
            if (pGroup->Child(i)->m_bean.m_nNodeType == TREE_NODE_CAMERA)
                setShown << pGroup->Child(i)->m_bean.m_varData.toLongLong();
        }
        QCOMPARE(setShown, setExpected);

        const TreeItem* pCloud = tree.WithId(lstCloud.front().m_lChnId, TREE_NODE_CAMERA);
        QVERIFY(pCloud);
        QCOMPARE(pCloud->m_lstStatusIcon, QList<QString>{kCloudSign});
        QVERIFY(!testsupport::FindTreeNode(tree.Model(), [pCloud](const TreeItem& item) {
            return &item != pCloud && !item.m_lstStatusIcon.isEmpty();
        }));
    }

    // A failed channel query: one failure message per failing query, everything else listed.
    void failedChannelQuery_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("failures");
        QTest::newRow("video, one device") << "Video"
                                           << "DevGetChannelList" << 1;
        QTest::newRow("alarm input, both types of one device") << "Alarm Input"
                                                               << "DevGetChannelList" << 2;
        QTest::newRow("video, one group") << "Video"
                                          << "DevGetLogicChannelList" << 1;
    }
    void failedChannelQuery()
    {
        QFETCH(QString, tab);
        QFETCH(QString, operation);
        QFETCH(int, failures);
        MapTreeWdt reference;
        const ChnTree referenceTree(reference);
        referenceTree.mapTab.value(tab)->click();
        const QList<qlonglong> lstAll = referenceTree.ChannelsUnder(QString());
        QVERIFY(lstAll.size() > 2);

        MapTreeWdt wdt;
        const ChnTree tree(wdt);
        Messages messages;
        SimControl::FailNext(operation.toStdString(), failures, 2);
        tree.mapTab.value(tab)->click();
        QCOMPARE(messages.All(),
                 QStringList(QVector<QString>(failures, QStringLiteral("Invalid parameter.")).toList()));
        QCOMPARE(messages.Kinds(), QList<int>(QVector<int>(failures, 0).toList()));
        // Only channels of the one device or group that failed are missing (a camera may be listed
        // under its organisation and under groups: each listing counts).
        QMap<qlonglong, int> mapLeft;
        for (qlonglong lChn : lstAll)
            ++mapLeft[lChn];
        for (qlonglong lChn : tree.ChannelsUnder(QString())) {
            QVERIFY(mapLeft.value(lChn) > 0);
            --mapLeft[lChn];
        }
        int nMissing = 0;
        QSet<qlonglong> setMissingFrom;
        for (auto it = mapLeft.cbegin(); it != mapLeft.cend(); ++it) {
            if (it.value() > 0) {
                nMissing += it.value();
                setMissingFrom << (it.key() & 0xFFFFFFFF);
            }
        }
        QVERIFY(nMissing > 0);
        QVERIFY(nMissing < lstAll.size());
        if (operation == QLatin1String("DevGetChannelList"))
            QCOMPARE(setMissingFrom.size(), 1);
    }

    // Hidden and shown again: back on the video tab, announced, with the search box emptied.
    void showReturnsToVideoTab()
    {
        MapTreeWdt wdt;
        const ChnTree tree(wdt);
        wdt.resize(334, 600);
        wdt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wdt));
        const QString strHint = tree.pBox->text();
        tree.mapTab.value(QStringLiteral("Door Access Control"))->click();
        QVERIFY(tree.Named(QStringLiteral("Main Door")));
        QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(tree.pBox, &focusIn);
        QTest::keyClicks(tree.pBox, QStringLiteral("Side"));
        QTRY_VERIFY(testsupport::TreeTexts(tree.Model(), tree.pView) != testsupport::TreeTexts(tree.Model()));
        QVERIFY(tree.pBox->text() != strHint);

        wdt.hide();
        FilterSpy filter(wdt);
        wdt.show();
        QVERIFY(tree.mapTab.value(QStringLiteral("Video"))->isChecked());
        QCOMPARE(filter.lstSent.size(), 1);
        QCOMPARE(filter.lstSent.at(0), QList<int>{0});
        QCOMPARE(tree.pBox->text(), strHint);
        QCOMPARE(testsupport::TreeTexts(tree.Model(), tree.pView), testsupport::TreeTexts(tree.Model()));
        QVERIFY(tree.Named(QStringLiteral("Lobby Entrance")));
        QVERIFY(!tree.Named(QStringLiteral("Main Door")));
    }

    // A show builds the tree once: the reload that follows a show finds it just built. A tree
    // change reported while shown still reloads it.
    void showBuildsOnceTreeChangeReloads()
    {
        MapTreeWdt wdt;
        wdt.resize(334, 600);
        const ChnTree tree(wdt);
        SimControl::ResetCallCounts();
        wdt.show();
        // A timer of the tree's delay after a show, started after the show, fires after its reload.
        bool bShowReloadDue = false;
        QTimer::singleShot(kShowReloadDelayMs, [&bShowReloadDue] { bShowReloadDue = true; });
        QVERIFY(QTest::qWaitForWindowExposed(&wdt));
        QTRY_VERIFY(bShowReloadDue);
        QCOMPARE(SimControl::CallCount("OrgGetRootOrgList"), 1);

        const CHN_ID lNew = AddEncoder(2, QStringLiteral("Map Added While Shown"), m_nNextHost++);
        QVERIFY(lNew != 0);
        QTRY_VERIFY(tree.WithId(lNew, TREE_NODE_CAMERA));
        QCOMPARE(SimControl::CallCount("OrgGetRootOrgList"), 2);

        // Changes made while hidden are caught up with on the next show.
        wdt.hide();
        const CHN_ID lHidden = AddEncoder(2, QStringLiteral("Map Added While Hidden"), m_nNextHost++);
        QVERIFY(lHidden != 0);
        QVERIFY(!tree.WithId(lHidden, TREE_NODE_CAMERA));
        wdt.show();
        QVERIFY(tree.WithId(lHidden, TREE_NODE_CAMERA));
    }

    // The tree shown on its own still catches up on every show with changes made while it was
    // hidden.
    void panelAloneCatchesUpOnShow()
    {
        MapChnPanel panel;
        panel.SetChannelFilter(0x9D17, {CHN_TYPE_VIDEO});
        TreeViewEx* pView = panel.findChild<TreeViewEx*>();
        auto has = [pView](CHN_ID lChn) {
            return testsupport::FindTreeNode(pView->model(), [lChn](const TreeItem& item) {
                       return item.m_bean.m_varData.toLongLong() == lChn;
                   }) != nullptr;
        };
        // Built before its first show, then built while shown and hidden again.
        const CHN_ID lBeforeShow = AddEncoder(2, QStringLiteral("Map Added Before Show"), m_nNextHost++);
        QVERIFY(lBeforeShow != 0);
        QVERIFY(!has(lBeforeShow));
        panel.show();
        QTRY_VERIFY(has(lBeforeShow));
        panel.SetChannelFilter(0x9D17, {CHN_TYPE_VIDEO});
        panel.hide();
        const CHN_ID lWhileHidden = AddEncoder(2, QStringLiteral("Map Added While Alone Hidden"), m_nNextHost++);
        QVERIFY(lWhileHidden != 0);
        panel.show();
        QTRY_VERIFY(has(lWhileHidden));
    }

    // What a node's drag carries, and no drag at all while dragging is off.
    void drag_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("nodeType");
        QTest::newRow("camera") << "Parking Lot" << int(TREE_NODE_CAMERA);
        QTest::newRow("recorder") << "NVR-HQ" << int(TREE_NODE_DEVICE);
        QTest::newRow("group") << "Monitoring Center" << int(TREE_NODE_GROUP);
    }
    void drag()
    {
        QFETCH(QString, node);
        QFETCH(int, nodeType);
        MapTreeWdt wdt;
        wdt.resize(334, 900);
        wdt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wdt));
        const ChnTree tree(wdt);
        const TreeItem* pItem = tree.Named(node);
        QVERIFY(pItem);
        const qlonglong lId = pItem->m_bean.m_varData.toLongLong();

        wdt.SetDragMode(false);
        pItem = tree.Named(node);
        testsupport::DragFrom(tree.pView->viewport(), tree.CenterOf(pItem));
        QVERIFY(testsupport::DragPayload(*tree.pView).isEmpty());

        wdt.SetDragMode(true);
        pItem = tree.Named(node);
        testsupport::DragFrom(tree.pView->viewport(), tree.CenterOf(pItem));
        const QVariantMap payload = testsupport::DragPayload(*tree.pView);
        QCOMPARE(payload.value("type").toInt(), TreeViewEx::kDragSingleNode);
        QCOMPARE(payload.value("lNodeType").toInt(), nodeType);
        QCOMPARE(payload.value("id").toLongLong(), lId);
        QCOMPARE(payload.value("nCount").toInt(), pItem->ChildCount());
        // The cameras below the node, as the canvas places them; a camera's own id is the whole
        // 64-bit channel id.
        QVariantList lstExpected;
        if (nodeType == TREE_NODE_CAMERA) {
            QVERIFY(lId > 0xFFFFFFFFLL);
        } else {
            for (qlonglong lChn : tree.ChannelsUnder(node))
                lstExpected << lChn;
            QVERIFY(!lstExpected.isEmpty());
        }
        QCOMPARE(payload.value("chnList").toList(), lstExpected);
        testsupport::ForgetDrags(*tree.pView);
    }

private:
    LoggedInSite m_site;
    // the last byte of the next added device's address
    int m_nNextHost = 10;
};

TORVEL_TEST_MAIN(TestMapChnTree)
#include "tst_map_chntree.moc"
