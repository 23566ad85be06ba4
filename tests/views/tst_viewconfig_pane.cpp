// One cell of the view editor: which drags it takes and what a drop binds or asks for, its
// caption and tooltip, the close bar over a bound cell, and closing.

#include "TestMain.h"
#include "viewconfig_pane.h"
#include "wall_pane_status.h"

#include "DeviceBeans.h"
#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::VideoChannelNamed;

Q_DECLARE_METATYPE(CViewRes)
Q_DECLARE_METATYPE(ViewConfigPane*)

namespace {

// Describes a drag as dynamic properties on the mime data: its type, id, node type, and the
// channel list with its count. Type 1002 is used for tree nodes and type 1004 for checked
// channels.
std::unique_ptr<QMimeData> TreeDrag(int nType, const QVariant& id, int nNodeType, const QList<CHN_ID>& lstChn = {})
{
    auto pData = std::make_unique<QMimeData>();
    pData->setProperty("type", nType);
    pData->setProperty("id", id);
    pData->setProperty("nCount", lstChn.size());
    pData->setProperty("lNodeType", nNodeType);
    QVariantList vl;
    for (CHN_ID l : lstChn)
        vl << l;
    pData->setProperty("chnList", vl);
    return pData;
}

// Sends a drag entering the cell and, when it was taken, the drop; returns whether it was taken.
bool DragAndDrop(ViewConfigPane& pane, const QMimeData* pData)
{
    // The drag enters at the cell's centre and starts out not accepted, so acceptance comes only
    // from the cell's handler. The drop is sent only if the enter was accepted, as in a real drag.
    const QPoint pt(pane.width() / 2, pane.height() / 2);
    QDragEnterEvent enter(pt, Qt::MoveAction, pData, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(&pane, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(pt, Qt::MoveAction, pData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&pane, &drop);
    return true;
}

// The caption label shows the possibly shortened text; its tooltip holds the full text.
QLabel* Caption(ViewConfigPane& pane)
{
    return pane.findChild<QLabel*>(QStringLiteral("label_textcolor"));
}

} // namespace

class TestViewConfigPane : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void drops_data();
    void drops();
    void dropOnBoundCellGivesUpFirst();
    void captionElidedInTheMiddle();
    void closeBarOnlyOverBoundCell();
    void closingEmptiesAndSelects();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestViewConfigPane::initTestCase()
{
    // Registered so that QSignalSpy can hold CViewRes signal arguments and value<CViewRes>() can
    // read them back.
    qRegisterMetaType<CViewRes>("CViewRes");
}

void TestViewConfigPane::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestViewConfigPane::cleanup()
{
    SimControl::ClearFaults();
    m_pSite.reset();
}

// Rows: sequence and channel nodes bind the cell. Device nodes, group nodes and drags of another
// type are refused. Checked channels are taken and passed on through batch_add, even when their id
// is bogus. A channel drag is taken, but when reading its device fails, nothing is bound.
void TestViewConfigPane::drops_data()
{
    QTest::addColumn<QString>("strDrag");
    QTest::addColumn<bool>("bTaken");
    QTest::addColumn<QString>("strSignal"); // bind, batch or none
    QTest::addColumn<QString>("strCaption");
    QTest::newRow("sequence node") << "sequence" << true << "bind"
                                   << "Sequence: HQ Tour";
    QTest::newRow("channel node") << "channel" << true << "bind"
                                  << "Live: PTZ Dome";
    QTest::newRow("device node") << "device" << false << "none"
                                 << "";
    QTest::newRow("group node") << "group" << false << "none"
                                << "";
    QTest::newRow("other drag") << "other" << false << "none"
                                << "";
    QTest::newRow("checked channels") << "checked" << true << "batch"
                                      << "";
    QTest::newRow("checked, bogus address") << "bogus" << true << "batch"
                                            << "";
    QTest::newRow("device unreadable") << "unreadable" << true << "none"
                                       << "";
}

void TestViewConfigPane::drops()
{
    QFETCH(QString, strDrag);
    QFETCH(bool, bTaken);
    QFETCH(QString, strSignal);
    QFETCH(QString, strCaption);
    const CHN_ID lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    std::unique_ptr<QMimeData> pData;
    if (strDrag == QLatin1String("sequence"))
        pData = TreeDrag(1002, 1, 0x4000);
    else if (strDrag == QLatin1String("channel") || strDrag == QLatin1String("unreadable"))
        pData = TreeDrag(1002, lDome, 8);
    else if (strDrag == QLatin1String("device"))
        pData = TreeDrag(1002, DevIdOfChn(lDome), 4, {lDome});
    else if (strDrag == QLatin1String("group"))
        pData = TreeDrag(1002, 2, 1, {lDome, lLobby});
    else if (strDrag == QLatin1String("other"))
        pData = TreeDrag(7, lDome, 8);
    else if (strDrag == QLatin1String("checked"))
        pData = TreeDrag(1004, 0, 0x10000000, {lLobby, lDome});
    else // an address no tree of this program handed out
        pData = TreeDrag(1004, qlonglong(0x10), 0x10000000, {lLobby, lDome});
    // Makes the next DevGetElement fail once, during the drop.
    if (strDrag == QLatin1String("unreadable"))
        SimControl::FailNext("DevGetElement", 1, SVC_ERR_DB_OPERATION);

    ViewConfigPane pane;
    pane.SetPaneId(5);
    pane.resize(300, 200);
    QSignalSpy spyBind(&pane, &ViewConfigPane::bind_res);
    QSignalSpy spyDel(&pane, &ViewConfigPane::del_res);
    QList<CHN_ID> lstBatch;
    int nBatchStream = -1;
    int nBatchPane = -1;
    // Records the latest batch_add arguments; an empty list afterwards means the signal was not
    // emitted.
    connect(&pane, &ViewConfigPane::batch_add, this, [&](QList<CHN_ID>& lst, int nStream, int nPane) {
        lstBatch = lst;
        nBatchStream = nStream;
        nBatchPane = nPane;
    });
    QCOMPARE(DragAndDrop(pane, pData.get()), bTaken);
    QCOMPARE(spyBind.count(), strSignal == QLatin1String("bind") ? 1 : 0);
    QCOMPARE(spyDel.count(), 0);
    // A batch forwards both channels in order, with stream 255 and this cell's id 5.
    QCOMPARE(!lstBatch.isEmpty(), strSignal == QLatin1String("batch"));
    if (strSignal == QLatin1String("batch")) {
        QCOMPARE(lstBatch, (QList<CHN_ID>{lLobby, lDome}));
        QCOMPARE(nBatchStream, 255);
        QCOMPARE(nBatchPane, 5);
    }
    if (strSignal == QLatin1String("bind")) {
        // bind_res carries the cell first and the new resource second.
        const CViewRes res = spyBind.at(0).at(1).value<CViewRes>();
        QCOMPARE(spyBind.at(0).at(0).value<ViewConfigPane*>(), &pane);
        QVERIFY(pane.IsBound());
        // A sequence binds as resource type 1 with its sequence id. A channel binds as type 0 with
        // stream 255 and its device's code.
        if (strDrag == QLatin1String("sequence")) {
            QCOMPARE(res.m_nResType, 1);
            QCOMPARE(res.m_lSeqId, COMMON_ID(1));
        } else {
            CDeviceBean dev;
            QCOMPARE(m_pSite->svc()->DevGetElement(DevIdOfChn(lDome), dev), 0);
            QCOMPARE(res.m_nResType, 0);
            QCOMPARE(res.m_lChnId, lDome);
            QCOMPARE(res.m_nStream, 255);
            QCOMPARE(res.m_strDevCode, dev.m_strDevCode);
        }
    }
    // With the device unreadable, the drop binds nothing and logs the failure.
    if (strDrag == QLatin1String("unreadable")) {
        QVERIFY(!pane.IsBound());
        QVERIFY(testsupport::ClientLog().contains(QStringLiteral("Get DeviceBean fail.")));
    }
    // The tooltip holds the full caption, for example "Live: PTZ Dome". It stays empty when
    // nothing was bound.
    QCOMPARE(Caption(pane)->toolTip(), strCaption);
}

// Dropping onto a bound cell first emits del_res for the old channel, then bind_res for the new
// sequence.
void TestViewConfigPane::dropOnBoundCellGivesUpFirst()
{
    const CHN_ID lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    ViewConfigPane pane;
    CViewRes res;
    res.m_lChnId = lDome;
    pane.SetViewRes(res);
    QVERIFY(pane.IsBound());
    QStringList lstOrder;
    connect(&pane, &ViewConfigPane::del_res, this,
            [&](CViewRes old) { lstOrder << QStringLiteral("del %1").arg(old.m_lChnId == lDome ? "dome" : "?"); });
    connect(&pane, &ViewConfigPane::bind_res, this,
            [&](ViewConfigPane*, CViewRes now) { lstOrder << QStringLiteral("bind %1").arg(now.m_nResType); });
    auto pData = TreeDrag(1002, 1, 0x4000);
    QVERIFY(DragAndDrop(pane, pData.get()));
    QCOMPARE(lstOrder, (QStringList{"del dome", "bind 1"}));
    QCOMPARE(Caption(pane)->toolTip(), ViewConfigPane::tr("Sequence: %1").arg(QStringLiteral("HQ Tour")));
}

// A cell half as wide as the full caption forces it to be shortened. The shown text keeps its
// start and end, has an ellipsis (U+2026) in the middle, and fits within the width minus 10
// pixels, while the tooltip keeps the full text.
void TestViewConfigPane::captionElidedInTheMiddle()
{
    CPatrolBean patrol;
    patrol.m_strName = "A sequence with a rather long name that ends here";
    patrol.m_vecRes.resize(1);
    patrol.m_vecRes[0].m_lChnId = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    QCOMPARE(m_pSite->svc()->PatrolAddElement(patrol), 0);
    const QString strFull = ViewConfigPane::tr("Sequence: %1").arg(QString::fromStdString(patrol.m_strName));
    ViewConfigPane pane;
    const QFontMetrics metrics = Caption(pane)->fontMetrics();
    pane.resize(metrics.horizontalAdvance(strFull) / 2, 100);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    CViewRes res;
    res.m_nResType = 1;
    res.m_lSeqId = patrol.m_lId;
    pane.SetViewRes(res);
    const QString strShown = Caption(pane)->text();
    QVERIFY(strShown != strFull);
    QVERIFY(strShown.contains(QChar(0x2026)));
    QVERIFY(strShown.startsWith(strFull.left(3)));
    QVERIFY(strShown.endsWith(strFull.right(3)));
    QVERIFY(metrics.horizontalAdvance(strShown) <= pane.width() - 10);
    QCOMPARE(Caption(pane)->toolTip(), strFull);

    // Widening the cell 40 pixels past the full caption's width restores the full text; QTRY waits
    // for the resize to be handled.
    pane.resize(metrics.horizontalAdvance(strFull) + 40, 100);
    QTRY_COMPARE(Caption(pane)->text(), strFull);
}

// The close bar is a 16-by-16 box 1 pixel from the top and right edges (x = width - 17), and it
// keeps that place after a resize.
void TestViewConfigPane::closeBarOnlyOverBoundCell()
{
    ViewConfigPane pane;
    pane.resize(200, 150);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    auto* pBar = pane.findChild<WallPaneStatus*>();
    QVERIFY(pBar);
    QCOMPARE(pBar->geometry(), QRect(200 - 17, 1, 16, 16));
    QVERIFY(pBar->findChild<QPushButton*>(QStringLiteral("CloseBtn3")));
    // On an empty cell, entering does not show the bar. Once the cell is bound, entering shows it
    // and leaving hides it.
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&pane, &enter);
    QVERIFY(!pBar->isVisible());
    CViewRes res;
    res.m_lChnId = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    pane.SetViewRes(res);
    QApplication::sendEvent(&pane, &enter);
    QVERIFY(pBar->isVisible());
    QApplication::sendEvent(&pane, &leave);
    QVERIFY(!pBar->isVisible());
    pane.resize(300, 150);
    QCOMPARE(pBar->geometry(), QRect(300 - 17, 1, 16, 16));
}

// The close button emits del_res with the old binding, then bind_res with an empty resource. The
// tooltip is cleared and the orange border marks the cell as selected.
void TestViewConfigPane::closingEmptiesAndSelects()
{
    ViewConfigPane pane;
    CViewRes res;
    res.m_lChnId = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    res.m_nStream = 1;
    res.m_nPreset = 3;
    pane.SetViewRes(res);
    QSignalSpy spyBind(&pane, &ViewConfigPane::bind_res);
    QSignalSpy spyDel(&pane, &ViewConfigPane::del_res);
    pane.findChild<QPushButton*>(QStringLiteral("CloseBtn3"))->click();
    QCOMPARE(spyDel.count(), 1);
    QCOMPARE(spyDel.at(0).at(0).value<CViewRes>().m_lChnId, res.m_lChnId);
    QCOMPARE(spyBind.count(), 1);
    const CViewRes now = spyBind.at(0).at(1).value<CViewRes>();
    QCOMPARE(now.m_lChnId, CHN_ID(0));
    QVERIFY(now.m_strDevCode.empty());
    QVERIFY(!pane.IsBound());
    QVERIFY(Caption(pane)->toolTip().isEmpty());
    QVERIFY(pane.styleSheet().contains(QStringLiteral("#ff9933")));
}

TORVEL_TEST_MAIN(TestViewConfigPane)
#include "tst_viewconfig_pane.moc"
