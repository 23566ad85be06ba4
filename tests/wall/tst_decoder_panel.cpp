// The decoder tree of the wall definition: the ADU chooser of a DX wall and its wall limit, the
// decoders of a DC wall filtered by the wall's format, bound marks, and rebuilds on reports.

#include "TestMain.h"
#include "decoder_panel.h"
#include "treemodel.h"

#include "SimControl.h"
#include "SiteLookup.h"
#include "TestSite.h"
#include "TreeSearch.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <set>

using namespace testsupport;

namespace {

// Finds the decoder behind a wall: the wall's first binding in key order gives a channel, and that
// channel's device is returned.
DEV_ID DecoderOfWall(WALL_ID lWall)
{
    CVideoWallInfo wall;
    CServiceManager::GetInstance()->VideoWallGetWall(lWall, wall);
    CChannelBean chn;
    CServiceManager::GetInstance()->GetChnInfo(wall.m_mapBind.begin()->second.m_lChnId, chn);
    return chn.m_lDevId;
}

} // namespace

// Every case gets a freshly logged-in site in init, torn down again in cleanup, so walls added in
// one case do not reach the next.
class TestDecoderPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aduAtItsWallLimit_data();
    void aduAtItsWallLimit();
    void dcDecodersByFormat_data();
    void dcDecodersByFormat();
    void boundMarks();
    void reportKeepsLockedAdu();
    void cardOfOtherWallType_data();
    void cardOfOtherWallType();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestDecoderPanel::init()
{
    // QSignalSpy stores signal arguments as QVariants, so DEV_ID must be a registered metatype for
    // adu_changed to be recorded and read back with value<DEV_ID>().
    qRegisterMetaType<DEV_ID>("DEV_ID");
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestDecoderPanel::cleanup()
{
    m_pSite.reset();
}

void TestDecoderPanel::aduAtItsWallLimit_data()
{
    QTest::addColumn<bool>("newWall");
    QTest::addColumn<int>("offered");
    // the demo ADU drives two walls, its maximum
    QTest::newRow("new wall") << true << 0;
    QTest::newRow("editing") << false << 1;
}

// A new DX wall is offered no ADU, since the only ADU already drives its maximum of two walls;
// editing an existing wall offers it. adu_changed fires exactly once either way, carrying 0 when
// nothing is offered.
void TestDecoderPanel::aduAtItsWallLimit()
{
    QFETCH(bool, newWall);
    QFETCH(int, offered);
    DecoderPanel panel;
    QSignalSpy changed(&panel, &DecoderPanel::adu_changed);
    panel.InitPanel(VIDEOWALL_TYPE_DX, newWall);
    auto* pBox = panel.findChild<QComboBox*>(QStringLiteral("cbxDevType"));
    QCOMPARE(pBox->count(), offered);
    QCOMPARE(changed.count(), 1);
    const DEV_ID lAdu = DecoderOfWall(1);
    // First emission, first argument: the ADU the panel chose.
    QCOMPARE(changed.first().first().value<DEV_ID>(), offered ? lAdu : DEV_ID(0));
    if (offered) {
        // the ADU with all its decoding channels, whatever their formats
        QCOMPARE(TreeTexts(panel.GetModel()).size(), 1 + 8);
        QCOMPARE(TreeTexts(panel.GetModel()).first(), QStringLiteral("ADU-01"));
    } else {
        QCOMPARE(panel.GetModel()->rowCount(), 0);
    }
}

void TestDecoderPanel::dcDecodersByFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("channels");
    // the classic decoder's outputs support 13, 14 and 15, the decoding card's 13, 14 and 20;
    // the second classic decoder is offline
    QTest::newRow("none chosen: every channel with a format") << 27 << 6;
    QTest::newRow("13") << 13 << 6;
    QTest::newRow("20: the card's only") << 20 << 2;
}

// The format filters a DC wall's decoding channels: 13 and the none-chosen value each give 6
// channels, while 20 gives the card's 2 only.
void TestDecoderPanel::dcDecodersByFormat()
{
    QFETCH(int, format);
    QFETCH(int, channels);
    DecoderPanel panel;
    panel.InitPanel(VIDEOWALL_TYPE_DC, true);
    panel.SetResolution(format);
    const QStringList texts = TreeTexts(panel.GetModel());
    // the ADU is no DC decoder
    QVERIFY(!texts.contains(QStringLiteral("ADU-01")));
    QVERIFY(texts.contains(QStringLiteral("Decoder-01")));
    // GetShownChannels fills the list with the decoding channels now in the tree.
    std::list<CHN_ID> shown;
    panel.GetShownChannels(shown);
    QCOMPARE(int(shown.size()), channels);

    // an offline decoder stays, with its offline icon and without channels
    QCOMPARE(SimControl::SetDeviceStatus(DecoderOfWall(2), 1), 0);
    panel.InitPanel(VIDEOWALL_TYPE_DC, true);
    const TreeItem* pNode = FindTreeNode(
        panel.GetModel(), [](const TreeItem& i) { return i.m_bean.m_strText == QStringLiteral("Decoder-01"); });
    QVERIFY(pNode != nullptr);
    QCOMPARE(pNode->m_strIcon, QStringLiteral(":/pic/tree_node/dev_dc_offline.png"));
    QCOMPARE(pNode->ChildCount(), 0);
    // 2014 counts as online
    QCOMPARE(SimControl::SetDeviceStatus(DecoderOfWall(2), 2014), 0);
    panel.InitPanel(VIDEOWALL_TYPE_DC, true);
    shown.clear();
    panel.GetShownChannels(shown);
    // Back online, the decoder shows the same channel count as at the start of the case.
    QCOMPARE(int(shown.size()), channels);
}

// The panel asks for each channel's bind state through get_decchn_status, whose reference argument
// is filled by the handler; the direct connection makes the lambda run inside the emit, so nStatus
// is set before the panel reads it.
void TestDecoderPanel::boundMarks()
{
    DecoderPanel panel;
    std::set<CHN_ID> bound;
    CVideoWallInfo dc;
    // Wall 2 is a DC wall with at least two bindings; only its first channel is marked bound at
    // first.
    CServiceManager::GetInstance()->VideoWallGetWall(2, dc);
    bound.insert(dc.m_mapBind.begin()->second.m_lChnId);
    connect(
        &panel, &DecoderPanel::get_decchn_status, &panel,
        [&](CHN_ID lChn, qint32& nStatus) { nStatus = bound.count(lChn) ? 1 : 0; }, Qt::DirectConnection);
    panel.InitPanel(VIDEOWALL_TYPE_DC, false);
    // Counts nodes carrying the bind icon; the predicate always returns false so FindTreeNode
    // walks the whole tree.
    const auto marked = [&]() {
        int n = 0;
        FindTreeNode(panel.GetModel(), [&](const TreeItem& i) {
            n += i.m_lstStatusIcon.contains(QStringLiteral(":/pic/status/res_bind.png")) ? 1 : 0;
            return false;
        });
        return n;
    };
    QCOMPARE(marked(), 1);
    // the mark follows the grid's bindings
    bound.insert(std::next(dc.m_mapBind.begin())->second.m_lChnId);
    // OnChnStatusChanged queries every channel again, so the second binding now gets the mark as
    // well.
    panel.OnChnStatusChanged();
    QCOMPARE(marked(), 2);
}

// Once an ADU is chosen for a wall being edited, the chooser is disabled, and a decoder report
// that rebuilds the panel must keep that ADU chosen and the chooser locked.
void TestDecoderPanel::reportKeepsLockedAdu()
{
    DecoderPanel panel;
    panel.InitPanel(VIDEOWALL_TYPE_DX, false);
    const DEV_ID lAdu = DecoderOfWall(1);
    panel.SelectAdu(lAdu);
    auto* pBox = panel.findChild<QComboBox*>(QStringLiteral("cbxDevType"));
    QVERIFY(!pBox->isEnabled());
    SimControl::RaiseEvent(EVENT_GROUP_DECODER, CEventBean(40));
    // The panel may update after the events are delivered, hence the retrying compare.
    QVERIFY(SimControl::WaitEventsDelivered());
    QTRY_COMPARE(pBox->currentData().toLongLong(), lAdu);
    QVERIFY(!pBox->isEnabled());
    QCOMPARE(TreeTexts(panel.GetModel()).first(), QStringLiteral("ADU-01"));
}

void TestDecoderPanel::cardOfOtherWallType_data()
{
    QTest::addColumn<int>("treeType");   // the wall being defined
    QTest::addColumn<int>("usedByType"); // the kind of wall that drives the card, -1 none
    QTest::addColumn<bool>("listed");
    QTest::newRow("free card, DC wall") << int(VIDEOWALL_TYPE_DC) << -1 << true;
    QTest::newRow("free card, card wall") << int(VIDEOWALL_TYPE_CARD) << -1 << true;
    QTest::newRow("card of a card wall, DC wall") << int(VIDEOWALL_TYPE_DC) << int(VIDEOWALL_TYPE_CARD) << false;
    QTest::newRow("card of a DC wall, card wall") << int(VIDEOWALL_TYPE_CARD) << int(VIDEOWALL_TYPE_DC) << false;
    QTest::newRow("card of a card wall, card wall") << int(VIDEOWALL_TYPE_CARD) << int(VIDEOWALL_TYPE_CARD) << true;
}

// A decoding card is listed when no wall uses it or when the wall using it is of the type being
// defined; a card driven by the other wall type is hidden.
void TestDecoderPanel::cardOfOtherWallType()
{
    QFETCH(int, treeType);
    QFETCH(int, usedByType);
    QFETCH(bool, listed);
    const DEV_ID lCard = DeviceNamed(DEVICE_TYPE_DECODE, "Decoder Card-01").m_lDevId;
    // A missing device would come back with no positive id.
    QVERIFY(lCard > 0);
    if (usedByType >= 0) {
        std::list<CChannelBean> lstChn;
        QCOMPARE(CServiceManager::GetInstance()->DevGetChannelList(lCard, CHN_TYPE_DECODE, 0, lstChn), 0);
        QVERIFY(!lstChn.empty());
        CVideoWallInfo wall;
        wall.m_strName = "On the card";
        wall.m_nWallType = usedByType;
        wall.m_nRows = 1;
        wall.m_nCols = 1;
        // A one-window wall bound to the card's first decoding channel, so the card now counts as
        // used by a wall of usedByType.
        wall.m_mapBind[1].m_lChnId = lstChn.front().m_lChnId;
        QCOMPARE(CServiceManager::GetInstance()->VideoWallAddWall(wall), 0);
    }
    DecoderPanel panel;
    panel.InitPanel(treeType, true);
    const QStringList texts = TreeTexts(panel.GetModel());
    QCOMPARE(texts.contains(QStringLiteral("Decoder Card-01")), listed);
    // a card wall takes decoding cards only
    if (treeType == VIDEOWALL_TYPE_CARD)
        QVERIFY(!texts.contains(QStringLiteral("Decoder-01")));
    else
        QVERIFY(texts.contains(QStringLiteral("Decoder-01")));
}

TORVEL_TEST_MAIN(TestDecoderPanel)
#include "tst_decoder_panel.moc"
