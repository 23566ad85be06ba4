// The signal-source tree: the online decoders of the shown wall with their local inputs, the
// input icons, the reports it rebuilds on, and its search text across rebuilds.

#include "TestMain.h"
#include "search_edit.h"
#include "treemodel.h"
#include "wall_local_chn.h"

#include "SimControl.h"
#include "TestSite.h"
#include "TreeSearch.h"

#include <QTreeView>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

const WALL_ID kDcWall = 2; // four screens on one classic decoder with two inputs
const WALL_ID kDxWall = 1;

const TreeItem* Node(const QAbstractItemModel* pModel, const QString& strText)
{
    return FindTreeNode(pModel, [&](const TreeItem& i) { return i.m_bean.m_strText == strText; });
}

DEV_ID DecoderOf(WALL_ID lWall)
{
    CVideoWallInfo wall;
    CServiceManager::GetInstance()->VideoWallGetWall(lWall, wall);
    CChannelBean chn;
    CServiceManager::GetInstance()->GetChnInfo(wall.m_mapBind.begin()->second.m_lChnId, chn);
    return chn.m_lDevId;
}

CHN_ID InputNamed(DEV_ID lDev, const std::string& strName)
{
    std::list<CChannelBean> lst;
    CServiceManager::GetInstance()->DevGetChannelList(lDev, CHN_TYPE_DEC_INPUT, 0, lst);
    for (const CChannelBean& c : lst) {
        if (c.m_strChnName == strName)
            return c.m_lChnId;
    }
    return 0;
}

} // namespace

class TestWallLocalChn : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void inputIcons_data();
    void inputIcons();
    void decodersOfTheWall();
    void reportsRebuild();
    void filterSurvivesRebuild();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestWallLocalChn::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestWallLocalChn::cleanup()
{
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestWallLocalChn::inputIcons_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("icon");
    QTest::newRow("BNC") << 0 << 0 << ":/pic/tree_node/BNC.png";
    QTest::newRow("HDMI offline") << 2 << 1 << ":/pic/tree_node/HDMI_offline.png";
    QTest::newRow("DVI-I, 5095") << 4 << 5095 << ":/pic/tree_node/DVI_I.png";
    QTest::newRow("SDI, 2014") << 6 << 2014 << ":/pic/tree_node/SDI.png";
    QTest::newRow("kind 7") << 7 << 0 << "";
    QTest::newRow("kind -1") << -1 << 0 << "";
}

void TestWallLocalChn::inputIcons()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QString, icon);
    QCOMPARE(WallLocalChn::InputIcon(kind, status), icon);
    if (!icon.isEmpty())
        QVERIFY(QFile::exists(icon));
}

void TestWallLocalChn::decodersOfTheWall()
{
    WallLocalChn panel;
    QCOMPARE(panel.GetModel()->rowCount(), 0);
    // four screens on one decoder: one node with its two inputs, sorted
    panel.SetWall(kDcWall);
    QCOMPARE(TreeTexts(panel.GetModel()),
             QStringList({QStringLiteral("Decoder-01"), QStringLiteral("  HDMI In"), QStringLiteral("  VGA In")}));
    const TreeItem* pDecoder = Node(panel.GetModel(), QStringLiteral("Decoder-01"));
    QCOMPARE(pDecoder->m_bean.m_nNodeType, int(TREE_NODE_DEVICE));
    QCOMPARE(pDecoder->m_strIcon, QStringLiteral(":/pic/tree_node/dev_dc.png"));
    const TreeItem* pInput = Node(panel.GetModel(), QStringLiteral("HDMI In"));
    QCOMPARE(pInput->m_bean.m_nNodeType, 0x80000);
    QCOMPARE(pInput->m_strIcon, QStringLiteral(":/pic/tree_node/HDMI.png"));
    QCOMPARE(pInput->m_bean.m_varData.toLongLong(), InputNamed(DecoderOf(kDcWall), "HDMI In"));

    panel.SetWall(kDxWall);
    // the ADU's inputs of two kinds, each with its own icon
    QCOMPARE(TreeTexts(panel.GetModel()),
             QStringList({QStringLiteral("ADU-01"), QStringLiteral("  HDMI In"), QStringLiteral("  SDI In")}));
    QCOMPARE(Node(panel.GetModel(), QStringLiteral("SDI In"))->m_strIcon, QStringLiteral(":/pic/tree_node/SDI.png"));
    QCOMPARE(Node(panel.GetModel(), QStringLiteral("ADU-01"))->m_strIcon,
             QStringLiteral(":/pic/tree_node/dev_ADU.png"));

    // a binding the service cannot read adds nothing; all of them: no decoder at all
    SimControl::FailNext("GetChnInfo", 3, SVC_ERR_TIMEOUT);
    panel.SetWall(kDcWall);
    QCOMPARE(panel.GetModel()->rowCount(), 1);
    SimControl::FailNext("GetChnInfo", 4, SVC_ERR_TIMEOUT);
    panel.SetWall(kDcWall);
    QCOMPARE(panel.GetModel()->rowCount(), 0);
    // a decoder whose inputs cannot be listed is left out
    SimControl::FailNext("DevGetChannelList", 1, SVC_ERR_TIMEOUT);
    panel.SetWall(kDcWall);
    QCOMPARE(panel.GetModel()->rowCount(), 0);
    // a wall that is gone shows nothing
    panel.SetWall(77);
    QCOMPARE(panel.GetModel()->rowCount(), 0);
}

void TestWallLocalChn::reportsRebuild()
{
    WallLocalChn panel;
    // no wall yet: reports do nothing
    SimControl::RaiseEvent(EVENT_GROUP_DECODER, CEventBean(40));
    QVERIFY(SimControl::WaitEventsDelivered());
    QCoreApplication::processEvents();
    QCOMPARE(panel.GetModel()->rowCount(), 0);

    panel.SetWall(kDcWall);
    const CHN_ID lHdmi = InputNamed(DecoderOf(kDcWall), "HDMI In");
    // an offline input keeps its node, draggable, with the offline icon (the service reports it)
    QCOMPARE(SimControl::SetChannelStatus(lHdmi, 1), 0);
    QTRY_COMPARE(Node(panel.GetModel(), QStringLiteral("HDMI In"))->m_strIcon,
                 QStringLiteral(":/pic/tree_node/HDMI_offline.png"));
    QCOMPARE(Node(panel.GetModel(), QStringLiteral("HDMI In"))->m_bean.m_nState, 0);

    // a report about another wall is not this panel's; one about its wall rebuilds it
    QVERIFY(SimControl::WaitEventsDelivered());
    QCoreApplication::processEvents();
    SimControl::ResetCallCounts();
    SimControl::RaiseEvent(EVENT_GROUP_WALL, CEventBean(44, kDxWall, 2));
    QVERIFY(SimControl::WaitEventsDelivered());
    QCoreApplication::processEvents();
    QCOMPARE(SimControl::CallCount("DevGetChannelList"), 0);
    SimControl::RaiseEvent(EVENT_GROUP_WALL, CEventBean(44, kDcWall, 2));
    QTRY_COMPARE(SimControl::CallCount("DevGetChannelList"), 1);

    // an offline decoder goes with its inputs
    QCOMPARE(SimControl::SetDeviceStatus(DecoderOf(kDcWall), 1), 0);
    QTRY_COMPARE(panel.GetModel()->rowCount(), 0);
    QCOMPARE(SimControl::SetDeviceStatus(DecoderOf(kDcWall), 0), 0);
    QTRY_COMPARE(panel.GetModel()->rowCount(), 1);
}

void TestWallLocalChn::filterSurvivesRebuild()
{
    WallLocalChn panel;
    panel.SetWall(kDcWall);
    const QTreeView* pView = panel.findChild<QTreeView*>();
    emit panel.findChild<SearchEdit*>(QStringLiteral("oSearchEdit"))->input_changed(QStringLiteral("VGA"));
    QCOMPARE(TreeTexts(panel.GetModel(), pView),
             QStringList({QStringLiteral("Decoder-01"), QStringLiteral("  VGA In")}));
    SimControl::RaiseEvent(EVENT_GROUP_DECODER, CEventBean(41));
    QVERIFY(SimControl::WaitEventsDelivered());
    QCoreApplication::processEvents();
    QTRY_COMPARE(TreeTexts(panel.GetModel(), pView),
                 QStringList({QStringLiteral("Decoder-01"), QStringLiteral("  VGA In")}));
    QCOMPARE(panel.GetModel()->GetFilter(), QStringLiteral("VGA"));
}

TORVEL_TEST_MAIN(TestWallLocalChn)
#include "tst_wall_local_chn.moc"
