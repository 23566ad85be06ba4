// "Window Info" of a wall pane: how each decoder figure is written, what an idle pane shows,
// Refresh and its failure, and the pane chooser of a window running a sequence.

#include "TestMain.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_screen.h"
#include "wall_wnd_info.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "WallFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

// Looks up the value label whose accessible name is the field's title. The "<missing>" result
// keeps a field that the dialog never built from passing a check that expects an empty value.
QString Value(QWidget* pDlg, const QString& strTitle)
{
    for (QLabel* pLabel : pDlg->findChildren<QLabel*>(QStringLiteral("LabWndInfo"))) {
        if (pLabel->accessibleName() == strTitle)
            return pLabel->text();
    }
    return QStringLiteral("<missing>");
}

// Every decoder figure is filled in, so each test overrides only the fields it exercises and can
// check the rest unchanged. Task ID 26 is the "0x0000001A" that refreshAndItsFailure expects to
// survive a failed refresh.
CVideoWallWndDeCodeInfo FullInfo()
{
    CVideoWallWndDeCodeInfo info;
    info.m_lWndId = 3;
    info.m_nSplitId = 2;
    info.m_nTaskId = 26;
    info.m_nSrcPort = 554;
    info.m_strStreamSrc = "192.168.1.10";
    info.m_strEncDev = "NVR-HQ";
    info.m_strEncChn = "大厅入口";
    info.m_strDecDev = "ADU";
    info.m_strAudio = "G.711A";
    info.m_strVideo = "H.264";
    info.m_strStream = "Main";
    info.m_nFrameRate = 25;
    info.m_nResWidth = 1920;
    info.m_nResHeight = 1080;
    info.m_nStreamStatus = 1;
    info.m_fLossRate = 12.5f;
    return info;
}

} // namespace

// Drives WallWndInfo against the simulated site. Each test starts from a fresh logged-in site and
// a demo canvas built in init, and reads panes from that canvas through Pane.
class TestWallWndInfo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formatting_data();
    void formatting();
    void idlePaneShowsNoStream();
    void idsFallBackToWindowAndPane();
    void refreshAndItsFailure();
    void paneChooser_data();
    void paneChooser();
    void paneOpensWithDecoderFigures();
    void grabOfLivePane();

private:
    WallPane* Pane(long long lWnd, int n);

    std::unique_ptr<LoggedInSite> m_pSite;
    // Owned by the fixture: paneChooser deletes it and puts in a local canvas, and cleanup deletes
    // whichever one is current.
    WallScene* m_pScene = nullptr;
};

void TestWallWndInfo::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pScene = DemoCanvas(1);
}

void TestWallWndInfo::cleanup()
{
    // Ends any WhenShown hook that a test left armed, so it cannot catch a dialog in the next
    // test.
    StopWatching();
    delete m_pScene;
    m_pScene = nullptr;
    // A fault armed with FailNext but never consumed would otherwise make a call fail in the next
    // test.
    SimControl::ClearFaults();
    m_pSite.reset();
}

// Returns null when no screen holds window lWnd or when that screen has no pane n, so every caller
// checks the result with QVERIFY before using it.
WallPane* TestWallWndInfo::Pane(long long lWnd, int n)
{
    WallScreen* pScreen = m_pScene->FindScreen(lWnd);
    return pScreen ? pScreen->GetPanes().value(n) : nullptr;
}

// Expected text per figure: the task ID is "0x" plus eight uppercase hex digits (26 gives
// 0x0000001A, 0xBEEF01 gives 0x00BEEF01), the resolution is widthXheight, and the loss has two
// decimals and a percent sign. Status codes 0 to 5 each map to their own text, and 6 maps to none.
void TestWallWndInfo::formatting_data()
{
    QTest::addColumn<int>("taskId");
    QTest::addColumn<int>("width");
    QTest::addColumn<float>("loss");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<QString>("lossText");
    QTest::addColumn<QString>("statusText");

    QTest::newRow("all figures") << 26 << 1920 << 12.5f << 1 << "0x0000001A"
                                 << "1920X1080"
                                 << "12.50%"
                                 << "Established";
    QTest::newRow("large task, no loss") << int(0xBEEF01) << 1920 << 0.0f << 0 << "0x00BEEF01"
                                         << "1920X1080"
                                         << "0.00%"
                                         << "No Stream";
    // A value of -1 in every figure means the decoder reported nothing, so task, resolution and
    // loss all stay blank while status 2 still shows.
    QTest::newRow("none reported") << -1 << -1 << -1.0f << 2 << ""
                                   << ""
                                   << ""
                                   << "Establishing";
    // A loss of -1.5 is also below the reported range and shows blank, not as a negative
    // percentage.
    QTest::newRow("loss just below -1") << 7 << 1920 << -1.5f << 3 << "0x00000007"
                                        << "1920X1080"
                                        << ""
                                        << "ReEstablishing";
    QTest::newRow("failed") << 7 << 1920 << 0.0f << 4 << "0x00000007"
                            << "1920X1080"
                            << "0.00%"
                            << "Failed";
    QTest::newRow("no capacity") << 7 << 1920 << 0.0f << 5 << "0x00000007"
                                 << "1920X1080"
                                 << "0.00%"
                                 << "Insufficient decoding capacity";
    QTest::newRow("unknown status") << 7 << 1920 << 0.0f << 6 << "0x00000007"
                                    << "1920X1080"
                                    << "0.00%"
                                    << "";
}

// Sets play kind 2 so that the figures are shown. idlePaneShowsNoStream uses 0 and gets blanks
// instead. Only the four fetched columns vary; the remaining fields come from FullInfo and are
// checked once per row.
void TestWallWndInfo::formatting()
{
    QFETCH(int, taskId);
    QFETCH(int, width);
    QFETCH(float, loss);
    QFETCH(int, status);
    QFETCH(QString, task);
    QFETCH(QString, resolution);
    QFETCH(QString, lossText);
    QFETCH(QString, statusText);
    WallPane* pPane = Pane(1, 0);
    QVERIFY(pPane);
    CVideoWallSceneSubWndInfo sub = pPane->GetSubWndInfo();
    sub.m_nPlayKind = 2;
    CVideoWallWndDeCodeInfo info = FullInfo();
    info.m_nTaskId = taskId;
    info.m_nResWidth = width;
    info.m_fLossRate = loss;
    info.m_nStreamStatus = status;

    WallWndInfo dlg(sub, info, pPane);
    QCOMPARE(Value(&dlg, QStringLiteral("Task ID")), task);
    QCOMPARE(Value(&dlg, QStringLiteral("Resolution")), resolution);
    QCOMPARE(Value(&dlg, QStringLiteral("Camera Packet Loss Rate")), lossText);
    QCOMPARE(Value(&dlg, QStringLiteral("Stream Status")), statusText);
    // Window ID 3 and Split ID 2 come from the decoder info, not from the pane;
    // idsFallBackToWindowAndPane covers the fallback.
    QCOMPARE(Value(&dlg, QStringLiteral("Window ID")), QStringLiteral("3"));
    QCOMPARE(Value(&dlg, QStringLiteral("Split ID")), QStringLiteral("2"));
    QCOMPARE(Value(&dlg, QStringLiteral("Encoding Channel")), QStringLiteral("大厅入口"));
    QCOMPARE(Value(&dlg, QStringLiteral("Source Port")), QStringLiteral("554"));
    QCOMPARE(Value(&dlg, QStringLiteral("Frame Rate")), QStringLiteral("25"));
}

void TestWallWndInfo::idlePaneShowsNoStream()
{
    WallPane* pPane = Pane(1, 0);
    QVERIFY(pPane);
    CVideoWallSceneSubWndInfo sub = pPane->GetSubWndInfo();
    // Play kind 0 overrides the full info: the status reads "No Stream" and the stream figures
    // stay blank.
    sub.m_nPlayKind = 0;
    WallWndInfo dlg(sub, FullInfo(), pPane);
    QCOMPARE(Value(&dlg, QStringLiteral("Stream Status")), QStringLiteral("No Stream"));
    QCOMPARE(Value(&dlg, QStringLiteral("Window ID")), QStringLiteral("3"));
    for (const char* title : {"Task ID", "Stream Source", "Resolution", "Camera Packet Loss Rate", "Audio"})
        QVERIFY2(Value(&dlg, QString::fromLatin1(title)).isEmpty(), title);

    // Refresh asks the decoder again and keeps to the opening play state
    dlg.findChild<QPushButton*>(QStringLiteral("RefreshInfo"))->click();
    QCOMPARE(Value(&dlg, QStringLiteral("Stream Status")), QStringLiteral("No Stream"));
    QVERIFY(Value(&dlg, QStringLiteral("Task ID")).isEmpty());
    // The Refresh click is the only fetch. Building the dialog used the info passed to it.
    QCOMPARE(SimControl::CallCount("VideoWallGetWndDeCodeInfo"), 1);
}

// With both IDs at -1 the dialog shows the pane's own window, 1, and the pane at index 2 as split
// 3, so splits are counted from 1.
void TestWallWndInfo::idsFallBackToWindowAndPane()
{
    WallPane* pPane = Pane(1, 2);
    QVERIFY(pPane);
    CVideoWallWndDeCodeInfo info = FullInfo();
    info.m_lWndId = -1;
    info.m_nSplitId = -1;
    WallWndInfo dlg(pPane->GetSubWndInfo(), info, pPane);
    QCOMPARE(Value(&dlg, QStringLiteral("Window ID")), QStringLiteral("1"));
    QCOMPARE(Value(&dlg, QStringLiteral("Split ID")), QStringLiteral("3"));
}

void TestWallWndInfo::refreshAndItsFailure()
{
    WallPane* pPane = Pane(1, 0);
    QVERIFY(pPane);
    // Starts a real play on the pane's own channel. QTRY waits for it to finish, after which the
    // pane's play kind is 2 and Refresh fetches live figures.
    QCOMPARE(pPane->PlayChannel(pPane->GetSubWndInfo().m_lChnId, 255, 0), 0);
    QTRY_VERIFY(!pPane->IsBusy());
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 2);
    CVideoWallWndDeCodeInfo shown = FullInfo();
    WallWndInfo dlg(pPane->GetSubWndInfo(), shown, pPane);
    Messages msgs;

    // Makes the next fetch fail with 2059. The dialog then reports exactly one message of kind 0
    // and keeps the figures it opened with.
    SimControl::FailNext("VideoWallGetWndDeCodeInfo", 1, 2059);
    dlg.findChild<QPushButton*>(QStringLiteral("RefreshInfo"))->click();
    QCOMPARE(msgs.All().size(), 1);
    QCOMPARE(msgs.Kinds(), QList<int>{0});
    QCOMPARE(Value(&dlg, QStringLiteral("Task ID")), QStringLiteral("0x0000001A"));
    QCOMPARE(Value(&dlg, QStringLiteral("Encoding Device")), QStringLiteral("NVR-HQ"));

    // the decoder's own figures for the live pane
    dlg.findChild<QPushButton*>(QStringLiteral("RefreshInfo"))->click();
    CVideoWallSceneWndBean wnd;
    m_pSite->svc()->VideoWallGetSceneWnd(1, 1, wnd);
    // The live task ID is this play handle, written like any task ID: a handle of 26 would read
    // 0x0000001A.
    const int nHandle = wnd.m_mapSubWnd.at(0).m_nPlayHandle;
    QVERIFY(nHandle > 0);
    QCOMPARE(Value(&dlg, QStringLiteral("Task ID")),
             QStringLiteral("0x") + QString::number(nHandle, 16).toUpper().rightJustified(8, '0'));
    QCOMPARE(Value(&dlg, QStringLiteral("Stream Status")), QStringLiteral("Established"));
    QCOMPARE(Value(&dlg, QStringLiteral("Resolution")), QStringLiteral("1920X1080"));
    QCOMPARE(Value(&dlg, QStringLiteral("Frame Rate")), QStringLiteral("25"));
    QCOMPARE(Value(&dlg, QStringLiteral("Camera Packet Loss Rate")), QStringLiteral("0.00%"));
}

// Maps layout index to pane count. The counts do not follow the index by a fixed step: 15 gives
// 16, 16 gives 17 and 17 gives 25.
void TestWallWndInfo::paneChooser_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("panes");

    QTest::newRow("four") << 3 << 4;
    QTest::newRow("sixteen") << 15 << 16;
    QTest::newRow("seventeen") << 16 << 17;
    QTest::newRow("twenty-five") << 17 << 25;
    QTest::newRow("thirty-two") << 18 << 32;
    QTest::newRow("sixty-four") << 20 << 64;
}

void TestWallWndInfo::paneChooser()
{
    QFETCH(int, layout);
    QFETCH(int, panes);
    // a window of the canvas only, running a sequence: no decoder limits its split
    CADUCapability cap;
    cap.m_bWndManage = 1;
    cap.m_nWindowLayer = 1;
    cap.m_nWndOpenMode = 3;
    cap.m_nMaxDecodePane = 64;
    delete m_pScene;
    m_pScene = LocalCanvas(cap);
    CVideoWallSceneWndBean wnd = Wnd(7, QRect(0, 0, VIDEOWALL_SCREEN_UNITS, VIDEOWALL_SCREEN_UNITS), layout);
    // A sequence ID makes the window run a sequence, which IsPatrolRunning confirms below; only
    // then does the dialog show the pane chooser.
    wnd.m_lSeqId = 5;
    CVideoWallScene scene;
    scene.m_listWnd.push_back(wnd);
    m_pScene->SetScene(scene);
    WallScreen* pScreen = m_pScene->GetScreens().value(0);
    QVERIFY(pScreen && pScreen->IsPatrolRunning());
    WallPane* pPane = pScreen->GetPanes().value(0);
    QVERIFY(pPane);
    // Resets the counts so that only fetches made by the dialog are counted below.
    SimControl::ResetCallCounts();

    WallWndInfo dlg(pPane->GetSubWndInfo(), FullInfo(), pPane);
    auto* pBox = dlg.findChild<QComboBox*>(QStringLiteral("combPublic"));
    // The chooser lists panes 1 to n and starts on the first. paneOpensWithDecoderFigures checks
    // that it stays hidden for a plain pane.
    QVERIFY(pBox->isVisibleTo(&dlg));
    QVERIFY(!dlg.findChildren<QLabel*>(QStringLiteral("LabWndInfo")).isEmpty());
    QCOMPARE(pBox->count(), panes);
    QCOMPARE(pBox->currentIndex(), 0);
    QCOMPARE(pBox->itemText(panes - 1), QString::number(panes));
    // building the chooser fetched nothing; choosing a pane fetches it
    QCOMPARE(SimControl::CallCount("VideoWallGetWndDeCodeInfo"), 0);
    pBox->setCurrentIndex(panes - 1);
    QCOMPARE(SimControl::CallCount("VideoWallGetWndDeCodeInfo"), 1);
}

void TestWallWndInfo::paneOpensWithDecoderFigures()
{
    WallPane* pPane = Pane(1, 1);
    QVERIFY(pPane);
    bool bShown = false;
    bool bChooser = true;
    QString strTask;
    // The hook runs once the dialog appears and reads it before rejecting it. The rejection closes
    // the dialog so that OnWndInfo can return.
    WhenShown<WallWndInfo>([&](WallWndInfo* pDlg) {
        bShown = true;
        bChooser = pDlg->findChild<QComboBox*>(QStringLiteral("combPublic"))->isVisibleTo(pDlg);
        strTask = Value(pDlg, QStringLiteral("Task ID"));
        pDlg->reject();
    });
    pPane->OnWndInfo();
    QVERIFY(bShown);
    QVERIFY(!bChooser);
    // an idle pane: no task
    QVERIFY(strTask.isEmpty());

    Messages msgs;
    // When the fetch that OnWndInfo makes fails, the user sees exactly one message.
    SimControl::FailNext("VideoWallGetWndDeCodeInfo", 1, 2059);
    pPane->OnWndInfo();
    QCOMPARE(msgs.All().size(), 1);
}

// A grab for the eye, saved in the data folder as wall_wnd_info.png: a live pane as the decoder
// reports it.
void TestWallWndInfo::grabOfLivePane()
{
    WallPane* pPane = Pane(1, 0);
    QVERIFY(pPane);
    QCOMPARE(pPane->PlayChannel(pPane->GetSubWndInfo().m_lChnId, 255, 0), 0);
    QTRY_VERIFY(!pPane->IsBusy());
    CVideoWallWndDeCodeInfo info;
    // Fetches the figures straight from the service rather than using FullInfo, so the grab shows
    // what the decoder really reports.
    QCOMPARE(m_pSite->svc()->VideoWallGetWndDeCodeInfo(1, 1, 0, info), 0);
    WallWndInfo dlg(pPane->GetSubWndInfo(), info, pPane);
    dlg.show();
    QCOMPARE(Value(&dlg, QStringLiteral("Stream Status")), QStringLiteral("Established"));
    QVERIFY(Value(&dlg, QStringLiteral("Task ID")).startsWith(QStringLiteral("0x")));
    // The save result is checked, so a grab that cannot be written fails the test.
    QVERIFY(dlg.grab().save(GrabPath(QStringLiteral("wall_wnd_info.png"))));
}

TORVEL_TEST_MAIN(TestWallWndInfo)
#include "tst_wall_wnd_info.moc"
