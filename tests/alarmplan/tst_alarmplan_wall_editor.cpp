// The alarm-to-wall task editor: where a task starts on each kind of wall, splicing with
// temporary window ids, filling panes from the channel tree, what OK stores and refuses, a
// task that cannot be read, and a whole run that leaves the real wall alone.

#include "alarmconfig_walldlg.h"
#include "play_select_stream.h"
#include "txt_err_code.h"
#include "wall_ctrlpanel.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_screen.h"
#include "wall_split_dlg.h"
#include "wall_wnd.h"

#include "SimControl.h"
#include "SiteLookup.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <memory>
#include <set>

using testsupport::AlarmTaskNamed;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::VideoChannelNamed;

namespace {

const WALL_ID kFreeWall = 1;  // "TV Wall 1": windows anywhere, in layers
const WALL_ID kDcWall = 2;    // "Control Room": one window per screen
const WALL_ID kLobbyWall = 3; // "Lobby Wall": windows made by splicing screens
// One screen spans U units, so a window running from 0 to U-1 covers exactly one screen, and c*U
// to (c+1)*U-1 covers screen c.
const int U = VIDEOWALL_SCREEN_UNITS;

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

WallScene* Canvas(QWidget* pDlg)
{
    return pDlg->findChild<WallScene*>(QStringLiteral("oWallArea"));
}

QComboBox* WallBox(QWidget* pDlg)
{
    return pDlg->findChild<QComboBox*>(QStringLiteral("cbxWall"));
}

QPushButton* Button(QWidget* pDlg, const char* pszName)
{
    return pDlg->findChild<QPushButton*>(QLatin1String(pszName));
}

// The operator picks the wall's item.
void ChooseWall(QWidget* pDlg, WALL_ID lWall)
{
    // The combo box items hold wall ids as their data, so findData locates the wall's item.
    QComboBox* pBox = WallBox(pDlg);
    const int nIndex = pBox->findData(static_cast<qlonglong>(lWall));
    QVERIFY(nIndex >= 0);
    pBox->setCurrentIndex(nIndex);
    // setCurrentIndex does not emit activated, which Qt emits only on user interaction. Emitting
    // it here makes the dialog react as it would to an operator's pick.
    emit pBox->activated(nIndex);
}

CVideoWallSceneWndBean LocalWindow(int nNo, int nLayout, const QRect& area)
{
    CVideoWallSceneWndBean w;
    // NewLocalWndId gives a temporary id, which spliceGivesFreshTemporaryIds shows to be negative.
    // QRect's right() and bottom() are inclusive, which matches the U-1 ends used throughout.
    w.m_lWndId = WallScene::NewLocalWndId();
    w.m_nWndNo = nNo;
    w.m_nLayout = nLayout;
    w.m_nLeft = area.left();
    w.m_nTop = area.top();
    w.m_nRight = area.right();
    w.m_nBottom = area.bottom();
    return w;
}

// Three windows listed out of number order: number 3 (four panes), 1 (four panes), 2 (one).
void ThreeWindows(WallScene* pCanvas)
{
    CVideoWallScene scene;
    scene.m_lWallId = kFreeWall;
    // Window 1 covers the top-left screen, window 2 the top-right, and window 3 the bottom-right.
    // They are listed 3, 1, 2 so that anything depending on number order has to sort.
    scene.m_listWnd = {LocalWindow(3, 3, QRect(QPoint(U, U), QPoint(2 * U - 1, 2 * U - 1))),
                       LocalWindow(1, 3, QRect(QPoint(0, 0), QPoint(U - 1, U - 1))),
                       LocalWindow(2, 0, QRect(QPoint(U, 0), QPoint(2 * U - 1, U - 1)))};
    pCanvas->SetScene(scene);
}

WallScreen* WindowNumbered(WallScene* pCanvas, int nNo)
{
    for (WallScreen* p : pCanvas->GetScreens()) {
        if (p->GetWndInfo().m_nWndNo == nNo)
            return p;
    }
    // Returns null when no window has the number, so callers check it or rely on the windows they
    // made.
    return nullptr;
}

// The channel of every pane, window by window in number order ("" for an empty pane), with the
// stream and play kind of the filled ones.
QStringList PaneContents(WallScene* pCanvas)
{
    QStringList out;
    CVideoWallScene scene = pCanvas->GetScene();
    // Sorts a copy of the scene, so the canvas's own order is left as it is.
    scene.m_listWnd.sort([](const CVideoWallSceneWndBean& a, const CVideoWallSceneWndBean& b) {
        return a.m_nWndNo < b.m_nWndNo;
    });
    for (const CVideoWallSceneWndBean& w : scene.m_listWnd) {
        // The pane count comes from the live screen rather than the sub-window map, so panes
        // missing from the map still appear as "". With ThreeWindows this gives 4 + 1 + 4 = 9
        // entries.
        const int nPanes = WindowNumbered(pCanvas, w.m_nWndNo)->GetPanes().size();
        for (int i = 0; i < nPanes; ++i) {
            auto it = w.m_mapSubWnd.find(i);
            // A pane counts as empty when the map has no entry for it or its channel id is not
            // positive.
            if (it == w.m_mapSubWnd.end() || it->second.m_lChnId <= 0)
                out << QString();
            else
                out << QStringLiteral("%1/%2/%3").arg(it->second.m_lChnId).arg(it->second.m_nStream).arg(
                           it->second.m_nPlayKind);
        }
    }
    return out;
}

// Every operation that changes what a wall shows or keeps.
const char* const kWallChanges[] = {
    "VideoWallAddSceneWnd",     "VideoWallAddSceneWnds",      "VideoWallEditSceneWnd",   "VideoWallDelSceneWnd",
    "VideoWallSetLayer",        "VideoWallSetLayout",         "VideoWallSetLocked",      "VideoWallMaxWnd",
    "VideoWallMaxSubWnd",       "VideoWallRealPlay",          "VideoWallStopPlay",       "VideoWallStartLive",
    "VideoWallStopLinkLive",    "VideoWallStartSeqDisplay",   "VideoWallStopSeqDisplay", "VideoWallPauseSeqDisplay",
    "VideoWallResumeSeqDisplay", "VideoWallSetGroupPatrolStatus", "VideoWallSubWndBindChn", "VideoWallAddScene",
    "VideoWallSaveScene",       "VideoWallEnableScene",       "VideoWallDelScene",       "VideoWallEditWall",
    "VideoWallAddLED",          "VideoWallEditLED",           "VideoWallDelLED",         "VideoWallLEDSetEnable",
    "VideoWallPlaybackByTime",  "VideoWallStopPlayback",
};

QStringList WallChangesCalled()
{
    QStringList out;
    for (const char* pszOp : kWallChanges) {
        // Counts are cumulative, so callers reset them first and then see only the calls made
        // after that point.
        if (SimControl::CallCount(pszOp) > 0)
            out << QLatin1String(pszOp);
    }
    return out;
}

} // namespace

class TestAlarmPlanWallEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wallChoice_data();
    void wallChoice();
    void failedWallLoadKeepsCanvas();
    void spliceGivesFreshTemporaryIds();
    void playCheckedChannels_data();
    void playCheckedChannels();
    void playRefusals();
    void storesSortedTaskWithoutLeds();
    void okRefusals();
    void unreadableTaskIsNotOpened();
    void wholeRunLeavesWallAlone();
    void selectedPaneShowsItsChannel();

private:
    // A task id of -1 opens a new task. A wall id of -1 leaves the wall to the task, or to nothing
    // when the task id is also -1.
    std::unique_ptr<AlarmConfigWallDlg> NewEditor(qint64 lTaskId, qint64 lWallId);

    std::unique_ptr<LoggedInSite> m_pSite;
    // Collects the message boxes the editor raises. It is recreated in init, so each test starts
    // with none.
    std::unique_ptr<Messages> m_pMessages;
};

void TestAlarmPlanWallEditor::init()
{
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages());
}

void TestAlarmPlanWallEditor::cleanup()
{
    testsupport::StopWatching();
    m_pMessages.reset();
    SimControl::ClearFaults();
    m_pSite.reset();
}

std::unique_ptr<AlarmConfigWallDlg> TestAlarmPlanWallEditor::NewEditor(qint64 lTaskId, qint64 lWallId)
{
    // The editor is shown at a fixed size so that visibility checks and canvas geometry hold
    // during the test.
    std::unique_ptr<AlarmConfigWallDlg> pDlg(new AlarmConfigWallDlg(lTaskId, lWallId, nullptr));
    pDlg->resize(1200, 800);
    pDlg->show();
    return pDlg;
}

void TestAlarmPlanWallEditor::wallChoice_data()
{
    QTest::addColumn<int>("wallType");
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("emptyWall");
    QTest::addColumn<bool>("splittable");

    // Only the first row sets a layer count. There the editor opens with an empty canvas, even
    // though the wall has windows.
    QTest::newRow("layers: an empty wall") << int(VIDEOWALL_TYPE_DX) << 1 << true << false;
    QTest::newRow("DX without layers: windows kept, not splittable") << int(VIDEOWALL_TYPE_DX) << 0 << false << false;
    QTest::newRow("DC: windows kept, split as the decoder allows") << int(VIDEOWALL_TYPE_DC) << 0 << false << true;
    QTest::newRow("card: windows kept, split as the decoder allows") << int(VIDEOWALL_TYPE_CARD) << 0 << false << true;
}

void TestAlarmPlanWallEditor::wallChoice()
{
    QFETCH(int, wallType);
    QFETCH(int, layer);
    QFETCH(bool, emptyWall);
    QFETCH(bool, splittable);

    WALL_ID lWall = wallType == VIDEOWALL_TYPE_DC ? kDcWall : kFreeWall;
    // The card wall is 1x2, with its two screens bound to the first and last decode outputs of the
    // card.
    if (wallType == VIDEOWALL_TYPE_CARD) {
        const DEV_ID lCard = testsupport::DeviceNamed(DEVICE_TYPE_DECODE, "Decoder Card-01").m_lDevId;
        std::list<CChannelBean> lstOut;
        QCOMPARE(Svc()->DevGetChannelList(lCard, CHN_TYPE_DECODE, 0, lstOut), 0);
        QVERIFY(lstOut.size() >= 2);
        CVideoWallInfo card;
        card.m_strName = "Card Wall";
        card.m_nWallType = VIDEOWALL_TYPE_CARD;
        card.m_nRows = 1;
        card.m_nCols = 2;
        card.m_mapBind[1].m_lChnId = lstOut.front().m_lChnId;
        card.m_mapBind[2].m_lChnId = lstOut.back().m_lChnId;
        QCOMPARE(Svc()->VideoWallAddWall(card), 0);
        lWall = card.m_lWallId;
        // one window on each screen, as the card shows them
        for (int c = 0; c < 2; ++c) {
            CVideoWallSceneWndBean wnd;
            wnd.m_nLeft = c * U;
            wnd.m_nRight = (c + 1) * U - 1;
            wnd.m_nBottom = U - 1;
            // Each window takes its screen's bound output as its source, so the wall starts with
            // windows to copy.
            wnd.m_lSource = card.m_mapBind[c + 1].m_lChnId;
            QCOMPARE(Svc()->VideoWallAddSceneWnd(lWall, wnd), 0);
        }
    }
    CVideoWallInfo wall;
    QCOMPARE(Svc()->VideoWallGetWall(lWall, wall), 0);
    CADUCapability cap;
    Svc()->VideoWallGetCap(wall, cap);
    // The capability is read from the wall, and its layer count and split are overridden.
    // SetWallCapability then makes the simulated wall report the result.
    cap.m_nWindowLayer = layer;
    cap.m_nWindowSplit = 1;
    QCOMPARE(SimControl::SetWallCapability(lWall, cap), 0);
    CVideoWallScene cur;
    QCOMPARE(Svc()->VideoWallGetCurScene(lWall, wall.m_nWallType, cur), 0);
    // The wall must hold windows, so an empty canvas can only mean the editor dropped them.
    QVERIFY(!cur.m_listWnd.empty());

    auto pDlg = NewEditor(-1, lWall);
    QCOMPARE(WallBox(pDlg.get())->currentData().toLongLong(), qint64(lWall));
    WallScene* pCanvas = Canvas(pDlg.get());
    const QList<WallScreen*> lstScreen = pCanvas->GetScreens();
    if (emptyWall) {
        QVERIFY(lstScreen.isEmpty());
        return;
    }
    // Without layers the canvas copies the wall's windows and keeps their ids, but resets each one
    // to a single pane with no channel.
    QCOMPARE(lstScreen.size(), int(cur.m_listWnd.size()));
    std::set<long long> setIds;
    for (const CVideoWallSceneWndBean& w : cur.m_listWnd)
        setIds.insert(w.m_lWndId);
    for (WallScreen* pScreen : lstScreen) {
        const CVideoWallSceneWndBean& w = pScreen->GetWndInfo();
        QVERIFY(setIds.count(w.m_lWndId));
        QCOMPARE(w.m_nLayout, 0);
        QCOMPARE(pScreen->GetPanes().size(), 1);
        QCOMPARE(pScreen->GetPanes().front()->GetSubWndInfo().m_lChnId, CHN_ID(0));
        std::list<int> lstLayout;
        pScreen->GetLayoutItems(lstLayout);
        // the windows of these walls lie within one screen each
        QCOMPARE(!lstLayout.empty(), splittable);
    }
}

void TestAlarmPlanWallEditor::failedWallLoadKeepsCanvas()
{
    auto pDlg = NewEditor(-1, kDcWall);
    WallScene* pCanvas = Canvas(pDlg.get());
    // The DC wall shows one window per screen, four in all.
    QCOMPARE(pCanvas->GetScreens().size(), 4);
    // Only the scene read for the newly picked wall fails. The error is reported, and the canvas
    // and its wall stay on the DC wall.
    SimControl::FailNext("VideoWallGetCurScene", 1, SVC_ERR_DB_OPERATION);
    ChooseWall(pDlg.get(), kFreeWall);
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
    QCOMPARE(pCanvas->GetScreens().size(), 4);
    QCOMPARE(pCanvas->GetWallInfo().m_lWallId, kDcWall);

    // the box names a wall the canvas does not show: no task can be stored for it
    m_pMessages->Clear();
    pDlg->findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Gate Alarm"));
    // Call counts are reset so that the check below sees only what this OK press calls.
    SimControl::ResetCallCounts();
    QTest::mouseClick(Button(pDlg.get(), "btnOk"), Qt::LeftButton);
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Please select a video wall.")});
    QCOMPARE(SimControl::CallCount("AlarmAddTask"), 0);
    QVERIFY(pDlg->isVisible());
}

void TestAlarmPlanWallEditor::spliceGivesFreshTemporaryIds()
{
    // a window drawn before on a local canvas holds a temporary id already
    std::set<long long> setBefore;
    {
        auto pFree = NewEditor(-1, kFreeWall);
        QRect area(QPoint(0, 0), QPoint(U - 1, U - 1));
        qint64 lBind = 0;
        QVERIFY(Canvas(pFree.get())->OpenScreen(area, lBind, true));
        for (WallScreen* p : Canvas(pFree.get())->GetScreens())
            setBefore.insert(p->GetWndId());
    }
    QCOMPARE(int(setBefore.size()), 1);
    QVERIFY(*setBefore.begin() < 0);

    auto pDlg = NewEditor(-1, kLobbyWall);
    // The splice button is visible on this wall, whose windows are made by splicing screens.
    QVERIFY(Button(pDlg.get(), "btnSplitJointPanel")->isVisible());
    // The hook runs when the splice dialog opens and leaves three windows: two from the undone
    // upper splice plus the spliced right column.
    testsupport::WhenShown<WallSplitDlg>([](WallSplitDlg* pSplit) {
        // the upper splice undone, the right column spliced: three windows
        WallWnd* pGrid = pSplit->findChild<WallWnd*>();
        pGrid->RestoreSplicedScreen(pGrid->GetPane(0, 0));
        pGrid->SpliceScreens(0, 1, 1, 2);
        QTest::mouseClick(pSplit->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    QTest::mouseClick(Button(pDlg.get(), "btnSplitJointPanel"), Qt::LeftButton);
    WallScene* pCanvas = Canvas(pDlg.get());
    QCOMPARE(pCanvas->GetScreens().size(), 3);
    std::set<long long> setIds;
    for (WallScreen* p : pCanvas->GetScreens()) {
        // Each new window holds a negative id, none reused from the earlier editor, and is a
        // single pane with no channel.
        QVERIFY(p->GetWndId() < 0);
        QVERIFY(!setBefore.count(p->GetWndId()));
        setIds.insert(p->GetWndId());
        QCOMPARE(p->GetWndInfo().m_nLayout, 0);
        QVERIFY(p->GetWndInfo().m_mapSubWnd.empty() || p->GetWndInfo().m_mapSubWnd.begin()->second.m_lChnId <= 0);
    }
    QCOMPARE(int(setIds.size()), 3);

    // stored, the windows hold real ids
    pDlg->findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Spliced"));
    QTest::mouseClick(Button(pDlg.get(), "btnOk"), Qt::LeftButton);
    QCOMPARE(pDlg->result(), int(QDialog::Accepted));
    CVideoWallScene task;
    QCOMPARE(Svc()->AlarmGetTask(AlarmTaskNamed("Spliced"), task), 0);
    QCOMPARE(task.m_lWallId, kLobbyWall);
    QCOMPARE(task.m_listWnd.size(), size_t(3));
    std::set<long long> setStored;
    for (const CVideoWallSceneWndBean& w : task.m_listWnd) {
        // Storing replaces the temporary ids with positive ones, which stay distinct.
        QVERIFY(w.m_lWndId > 0);
        setStored.insert(w.m_lWndId);
    }
    QCOMPARE(int(setStored.size()), 3);
}

void TestAlarmPlanWallEditor::playCheckedChannels_data()
{
    QTest::addColumn<bool>("wholeWall");
    QTest::newRow("Play on Wall") << true;
    QTest::newRow("Play on Screen") << false;
}

void TestAlarmPlanWallEditor::playCheckedChannels()
{
    QFETCH(bool, wholeWall);

    auto pDlg = NewEditor(-1, kFreeWall);
    WallScene* pCanvas = Canvas(pDlg.get());
    ThreeWindows(pCanvas);
    WallTaskChnPanel* pTree = pDlg->findChild<WallTaskChnPanel*>(QStringLiteral("oDevicePanel"));
    QList<qint64> lstWanted;
    for (const char* pszName : {"Lobby Entrance", "Parking Lot", "大厅入口", "停车场", "Server Room"}) {
        const CHN_ID lChn = VideoChannelNamed(QString::fromUtf8(pszName));
        QVERIFY2(lChn > 0, pszName);
        lstWanted << lChn;
    }
    // Five named channels are checked in the tree. lstChecked then gives the order the tree will
    // hand them out in, which the expected panes follow.
    pTree->SetCheckedItems(lstWanted, 0x8, true);
    QList<CHN_ID> lstChecked;
    QVERIFY(pTree->GetCheckedChannels(lstChecked, false));
    QCOMPARE(lstChecked.size(), 5);

    // from pane 2 of window 1
    WallScreen* pFirst = WindowNumbered(pCanvas, 1);
    // Pane 2 of window 1 is the starting pane for both buttons.
    pFirst->onPaneSelected(pFirst->GetPanes().at(2), false);
    testsupport::WhenShown<PlaySelectStream>([](PlaySelectStream* pStream) {
        // The stream dialog picks index 1. Filled mirrors the result: a channel with one stream
        // gets stream 0 and one with two or more gets stream 1, always with play kind 2.
        pStream->findChild<QComboBox*>(QStringLiteral("cbxStream"))->setCurrentIndex(1);
        QTest::mouseClick(pStream->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    QTest::mouseClick(Button(pDlg.get(), wholeWall ? "btnPlayToWall" : "btnPlayToScreen"), Qt::LeftButton);

    QStringList expected;
    const auto Filled = [](CHN_ID lChn) {
        CChannelBean chn;
        Svc()->GetChnInfo(lChn, chn);
        return QStringLiteral("%1/%2/2").arg(lChn).arg(qMin(1, chn.m_nStreamNum - 1));
    };
    // window 1: panes 0 and 1 stay empty; then window 2 (one pane) and window 3
    expected << QString() << QString() << Filled(lstChecked[0]) << Filled(lstChecked[1]);
    if (wholeWall)
        expected << Filled(lstChecked[2]) << Filled(lstChecked[3]) << Filled(lstChecked[4]) << QString() << QString();
    else
        expected << QString() << QString() << QString() << QString() << QString();
    QCOMPARE(PaneContents(pCanvas), expected);
    // the tree's checks are gone
    QVERIFY(!pTree->GetCheckedChannels(lstChecked, false));

    // read back from the stored task
    pDlg->findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Filled"));
    QTest::mouseClick(Button(pDlg.get(), "btnOk"), Qt::LeftButton);
    QCOMPARE(pDlg->result(), int(QDialog::Accepted));
    // The editor is reopened with no wall given, so the wall and the panes come from the stored
    // task.
    auto pAgain = NewEditor(AlarmTaskNamed("Filled"), -1);
    QCOMPARE(PaneContents(Canvas(pAgain.get())), expected);
}

void TestAlarmPlanWallEditor::playRefusals()
{
    auto pDlg = NewEditor(-1, kFreeWall);
    ThreeWindows(Canvas(pDlg.get()));
    bool bAsked = false;
    testsupport::WhenShown<PlaySelectStream>([&bAsked](PlaySelectStream* pStream) {
        bAsked = true;
        pStream->reject();
    });
    // nothing checked: the tree says so
    QTest::mouseClick(Button(pDlg.get(), "btnPlayToWall"), Qt::LeftButton);
    // checked, but no pane chosen
    WallTaskChnPanel* pTree = pDlg->findChild<WallTaskChnPanel*>(QStringLiteral("oDevicePanel"));
    pTree->SetCheckedItems({VideoChannelNamed(QStringLiteral("Lobby Entrance"))}, 0x8, true);
    QTest::mouseClick(Button(pDlg.get(), "btnPlayToScreen"), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!bAsked);
    QCOMPARE(m_pMessages->All(), (QStringList{QStringLiteral("Please select at least one channel."),
                                              QStringLiteral("Please select a window.")}));
    // Each refusal is recorded with its message box kind, in the same order as the messages.
    QCOMPARE(m_pMessages->Kinds(), (QList<int>{1, 0}));
    for (const QString& s : PaneContents(Canvas(pDlg.get())))
        QVERIFY(s.isEmpty());
}

void TestAlarmPlanWallEditor::storesSortedTaskWithoutLeds()
{
    // a wall with LEDs: the editor hides them and stores none
    auto pDlg = NewEditor(-1, kFreeWall);
    WallScene* pCanvas = Canvas(pDlg.get());
    ThreeWindows(pCanvas);
    // The name and the remark mix CJK and ASCII, and the remark spans two lines, so the round trip
    // covers both.
    const QString strName = QStringLiteral("大厅报警 Lobby");
    const QString strRemark = QStringLiteral("夜间 night\nsecond line");
    pDlg->findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->setText(strName);
    pDlg->findChild<QTextEdit*>(QStringLiteral("oDescEdit"))->setPlainText(strRemark);
    QTest::mouseClick(Button(pDlg.get(), "btnOk"), Qt::LeftButton);
    QCOMPARE(pDlg->result(), int(QDialog::Accepted));

    CVideoWallScene task;
    QCOMPARE(Svc()->AlarmGetTask(AlarmTaskNamed(strName.toStdString()), task), 0);
    QCOMPARE(task.m_lWallId, kFreeWall);
    QVERIFY(task.m_listLed.empty());
    QList<int> lstNo;
    for (const CVideoWallSceneWndBean& w : task.m_listWnd)
        lstNo << w.m_nWndNo;
    // The canvas listed the windows as 3, 1, 2, but the stored task holds them in number order.
    QCOMPARE(lstNo, (QList<int>{1, 2, 3}));

    // The stored scene's m_lSceneId is the task id the editor opens by.
    auto pAgain = NewEditor(task.m_lSceneId, -1);
    QCOMPARE(pAgain->findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->text(), strName);
    QCOMPARE(pAgain->findChild<QTextEdit*>(QStringLiteral("oDescEdit"))->toPlainText(), strRemark);
    QCOMPARE(WallBox(pAgain.get())->currentData().toLongLong(), qint64(kFreeWall));
    // the task's own windows, not the wall's current ones
    QCOMPARE(Canvas(pAgain.get())->GetScreens().size(), 3);

    // a failed store keeps the editor open with what it holds
    SimControl::FailNext("AlarmModifyTask", 1, SVC_ERR_DB_OPERATION);
    m_pMessages->Clear();
    QTest::mouseClick(Button(pAgain.get(), "btnOk"), Qt::LeftButton);
    QVERIFY(pAgain->isVisible());
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
    QCOMPARE(Canvas(pAgain.get())->GetScreens().size(), 3);
}

void TestAlarmPlanWallEditor::okRefusals()
{
    // Counts are reset before any editor opens. The three refusals stop before the store, so only
    // the final attempt reaches AlarmAddTask.
    SimControl::ResetCallCounts();
    // no name
    auto pDlg = NewEditor(-1, kFreeWall);
    QTest::mouseClick(Button(pDlg.get(), "btnOk"), Qt::LeftButton);
    // a wall id nobody lists: no wall chosen, nothing on the canvas
    auto pUnknown = NewEditor(-1, 99);
    QCOMPARE(WallBox(pUnknown.get())->currentIndex(), -1);
    QVERIFY(Canvas(pUnknown.get())->GetScreens().isEmpty());
    pUnknown->findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Gate Alarm"));
    QTest::mouseClick(Button(pUnknown.get(), "btnOk"), Qt::LeftButton);
    // none chosen at all
    auto pNone = NewEditor(-1, -1);
    QCOMPARE(WallBox(pNone.get())->currentIndex(), -1);
    pNone->findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Gate Alarm"));
    QTest::mouseClick(Button(pNone.get(), "btnOk"), Qt::LeftButton);
    // a store that fails keeps the editor
    pDlg->findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Gate Alarm"));
    SimControl::FailNext("AlarmAddTask", 1, SVC_ERR_DB_OPERATION);
    QTest::mouseClick(Button(pDlg.get(), "btnOk"), Qt::LeftButton);

    QCOMPARE(m_pMessages->All(), (QStringList{QStringLiteral("Please enter the task name."),
                                              QStringLiteral("Please select a video wall."),
                                              QStringLiteral("Please select a video wall."),
                                              TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)}));
    for (QWidget* p : {static_cast<QWidget*>(pDlg.get()), static_cast<QWidget*>(pUnknown.get()),
                       static_cast<QWidget*>(pNone.get())})
        QVERIFY(p->isVisible());
    QCOMPARE(SimControl::CallCount("AlarmAddTask"), 1);
    // The one store that was called failed, so no task named "Gate Alarm" exists.
    QCOMPARE(AlarmTaskNamed("Gate Alarm"), -1LL);
}

void TestAlarmPlanWallEditor::unreadableTaskIsNotOpened()
{
    const long long lTask = AlarmTaskNamed("Lobby Alarm");
    CVideoWallScene before;
    QCOMPARE(Svc()->AlarmGetTask(lTask, before), 0);
    // The hook would press OK if the editor ever appeared. Failing the read makes exec return
    // Rejected before the editor is shown.
    SimControl::FailNext("AlarmGetTask", 1, SVC_ERR_DB_OPERATION);
    bool bShown = false;
    testsupport::WhenShown<AlarmConfigWallDlg>([&bShown](AlarmConfigWallDlg* pDlg) {
        bShown = true;
        QTest::mouseClick(pDlg->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    AlarmConfigWallDlg dlg(lTask, -1, nullptr);
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QVERIFY(!bShown);
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
    CVideoWallScene after;
    // Reading the task again shows that the failed open stored nothing.
    QCOMPARE(Svc()->AlarmGetTask(lTask, after), 0);
    QCOMPARE(after.m_strName, before.m_strName);
    QVERIFY(after.m_listWnd == before.m_listWnd);
}

void TestAlarmPlanWallEditor::wholeRunLeavesWallAlone()
{
    // the wall's window 1 runs a sequence, and the stored task still carries its mark
    QCOMPARE(Svc()->VideoWallStartSeqDisplay(kFreeWall, 1, 1, 0), 0);
    const long long lTask = AlarmTaskNamed("Lobby Alarm");
    CVideoWallScene task;
    QCOMPARE(Svc()->AlarmGetTask(lTask, task), 0);
    task.m_listWnd.front().m_lSeqId = 1;
    task.m_listWnd.front().m_bSeqPaused = 1;
    QCOMPARE(Svc()->AlarmModifyTask(task), 0);
    CVideoWallScene wallBefore;
    QCOMPARE(Svc()->VideoWallGetCurScene(kFreeWall, VIDEOWALL_TYPE_DX, wallBefore), 0);
    // From here on the counts cover only what the editor does.
    SimControl::ResetCallCounts();

    auto pDlg = NewEditor(lTask, -1);
    WallScene* pCanvas = Canvas(pDlg.get());
    for (WallScreen* p : pCanvas->GetScreens())
        QCOMPARE(p->GetWndInfo().m_lSeqId, 0LL);
    QRect area(QPoint(U, U), QPoint(2 * U - 1, 2 * U - 1));
    qint64 lBind = 0;
    // Opens a four-pane window and then presses each toolbar action in turn. Close empties the
    // canvas, so each of them ran against the canvas alone.
    QVERIFY(pCanvas->OpenScreen(area, lBind, true));
    pCanvas->GetScreens().last()->SetLayout(3);
    QTest::mouseClick(Button(pDlg.get(), "btnLockPanel"), Qt::LeftButton);
    QTest::mouseClick(Button(pDlg.get(), "btnPlayPanel"), Qt::LeftButton);
    QTest::mouseClick(Button(pDlg.get(), "btnStopPanel"), Qt::LeftButton);
    QTest::mouseClick(Button(pDlg.get(), "btnSortByPosition"), Qt::LeftButton);
    WallScreen* pFirst = pCanvas->GetScreens().first();
    pFirst->onPaneSelected(pFirst->GetPanes().front(), false);
    pDlg->findChild<WallTaskChnPanel*>(QStringLiteral("oDevicePanel"))
        ->SetCheckedItems({VideoChannelNamed(QStringLiteral("Server Room"))}, 0x8, true);
    testsupport::WhenShown<PlaySelectStream>([](PlaySelectStream* pStream) {
        QTest::mouseClick(pStream->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    QTest::mouseClick(Button(pDlg.get(), "btnPlayToWall"), Qt::LeftButton);
    QTest::mouseClick(Button(pDlg.get(), "btnClosePanel"), Qt::LeftButton);
    QVERIFY(pCanvas->GetScreens().isEmpty());
    // the same run goes on on the wall whose windows are spliced screens
    ChooseWall(pDlg.get(), kLobbyWall);
    testsupport::WhenShown<WallSplitDlg>([](WallSplitDlg* pSplit) {
        WallWnd* pGrid = pSplit->findChild<WallWnd*>();
        pGrid->RestoreSplicedScreen(pGrid->GetPane(0, 0));
        QTest::mouseClick(pSplit->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    QTest::mouseClick(Button(pDlg.get(), "btnSplitJointPanel"), Qt::LeftButton);
    QCOMPARE(pCanvas->GetScreens().size(), 4);
    QTest::mouseClick(Button(pDlg.get(), "btnOk"), Qt::LeftButton);
    QCOMPARE(pDlg->result(), int(QDialog::Accepted));
    // The dialog hides after it is accepted, and QTRY_VERIFY waits for that.
    QTRY_VERIFY(!pDlg->isVisible());

    // None of the wall-changing operations was called during the whole run.
    QCOMPARE(WallChangesCalled(), QStringList());
    CVideoWallScene wallAfter;
    QCOMPARE(Svc()->VideoWallGetCurScene(kFreeWall, VIDEOWALL_TYPE_DX, wallAfter), 0);
    // the same windows, and the sequence still runs on the wall's window 1
    QCOMPARE(wallAfter.m_listWnd.size(), wallBefore.m_listWnd.size());
    // The wall still has the same number of windows, its window 1 comes first, and the sequence
    // still runs there.
    QCOMPARE(wallAfter.m_listWnd.front().m_lWndId, 1LL);
    QCOMPARE(wallAfter.m_listWnd.front().m_lSeqId, 1LL);
}

void TestAlarmPlanWallEditor::selectedPaneShowsItsChannel()
{
    // two channels of one recorder: the low halves of their ids name the same device
    const CHN_ID lParking = VideoChannelNamed(QStringLiteral("Parking Lot"));
    auto pDlg = NewEditor(AlarmTaskNamed("Lobby Alarm"), -1);
    WallScene* pCanvas = Canvas(pDlg.get());
    WallScreen* pSecond = WindowNumbered(pCanvas, 2);
    QVERIFY(pSecond);
    QCOMPARE(pSecond->GetPanes().front()->GetSubWndInfo().m_lChnId, lParking);
    // The canvas reports the selected pane's channel through sel_chn, and the tree makes that
    // channel its current item.
    emit pCanvas->sel_chn(lParking);
    WallTaskChnPanel* pTree = pDlg->findChild<WallTaskChnPanel*>(QStringLiteral("oDevicePanel"));
    QCOMPARE(pTree->GetCurrentId(0x8), qint64(lParking));
}

TORVEL_TEST_MAIN(TestAlarmPlanWallEditor)
#include "tst_alarmplan_wall_editor.moc"
