// One pane of a wall window against the simulated decoder: what a drag may bring, what a drop
// starts, the stream it picks, how it stops by what it plays, the close button under the
// mouse, selection clicks, and the caption when the decoder or the user's rights refuse.

#include "InkBox.h"
#include "TestMain.h"
#include "alarm_dxwall_ini.h"
#include "txt_err_code.h"
#include "wall_caption.h"
#include "wall_grid.h"
#include "wall_pane.h"
#include "wall_pane_status.h"
#include "wall_scene.h"
#include "wall_screen.h"

#include "SimControl.h"
#include "TestSite.h"
#include "WallFixture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

const int kNodeChecked = 268435456;

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Drag data as the resource trees put it on the mime data.
QMimeData* TreeDrag(int nType, int nNodeType, const QVariant& id, const QVariantList& chnList = QVariantList())
{
    auto* pData = new QMimeData;
    pData->setProperty("type", nType);
    pData->setProperty("id", id);
    // nCount is the channel list's size, or 1 when the list is empty, so a drag of a single item
    // that carries only an id still counts one item; with chnList {101, 205} it is 2.
    pData->setProperty("nCount", chnList.isEmpty() ? 1 : chnList.size());
    // Every value rides as a dynamic QObject property rather than as a mime format, so the pane
    // reads it back with property(). The caller owns the returned object, and each test wraps it
    // in a unique_ptr.
    pData->setProperty("lNodeType", nNodeType);
    pData->setProperty("chnList", chnList);
    return pData;
}

bool DragEnter(QWidget* pTarget, QMimeData* pData)
{
    // The enter event is sent synchronously at (5,5) and offers copy and move. Only its accept
    // flag is read back, which tells whether the pane would take this drag.
    QDragEnterEvent ev(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, pData, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pTarget, &ev);
    return ev.isAccepted();
}

// A drop as a drag delivers it: the enter makes the pane the drag's target first.
void Drop(QWidget* pTarget, QMimeData* pData)
{
    // The enter and the drop share one QMimeData, and neither event owns it, so the caller must
    // keep it alive until this function returns.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, pData, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pTarget, &enter);
    QDropEvent ev(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, pData, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pTarget, &ev);
}

void Hover(QWidget* pTarget, bool bEnter)
{
    // Plain Enter and Leave events reach the pane's hover handling without a real mouse. The
    // close-strip tests rely on this to show and hide the strip.
    QEvent ev(bEnter ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(pTarget, &ev);
}

// The pane as the decoder keeps it.
CVideoWallSceneSubWndInfo DecoderPane(WALL_ID lWall, long long lWnd, int nPane)
{
    // The window's scene is read from the service, so the result reflects what the decoder holds
    // rather than the pane's own copy.
    CVideoWallSceneWndBean wnd;
    Svc()->VideoWallGetSceneWnd(lWall, lWnd, wnd);
    // count() is checked before at() because std::map::at throws on a missing key. A pane the
    // decoder lacks yields a default-constructed info instead.
    return wnd.m_mapSubWnd.count(nPane) ? wnd.m_mapSubWnd.at(nPane) : CVideoWallSceneSubWndInfo();
}

QString ErrorCaption(const QString& strName, int nCode)
{
    // This builds the caption a refusal is expected to show: the name, a colon, then that code's
    // inline text from the error table. For example, "Parking Lot" with 2026 gives "Parking Lot:"
    // followed by the text for 2026.
    return strName + QLatin1Char(':') + TxtErrCode::GetInstance()->GetErrorTextInline(nCode);
}

DEV_ID DecoderOfWall(WALL_ID lWall)
{
    CVideoWallInfo wall;
    // The return value of VideoWallGetWall is ignored, so a failed lookup yields whatever
    // m_lDecoderId a default-constructed CVideoWallInfo holds.
    Svc()->VideoWallGetWall(lWall, wall);
    return wall.m_lDecoderId;
}

long long FirstSequence()
{
    std::list<CPatrolBean> lst;
    Svc()->PatrolQueryElement(lst, 0);
    // This takes the first patrol element the query returns, or 0 when there is none. Callers then
    // demand a value above 0, so an empty site fails the test rather than dropping id 0.
    return lst.empty() ? 0 : lst.front().m_lId;
}

} // namespace

// Each private slot is a Qt Test function, and each _data slot supplies the rows of the function
// that shares its name. init and cleanup wrap every function, so each one starts with a fresh
// logged-in site and zeroed call counts.
class TestWallPane : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form();
    void dragEnterRules_data();
    void dragEnterRules();
    void checkedChannelsAreSpreadByValue();
    void dropWithoutLiveRight();
    void streamChoice_data();
    void streamChoice();
    void lookFollowsPlayAndSelection();
    void captionPaintsAsALabel_data();
    void captionPaintsAsALabel();
    void stopByPlayKind_data();
    void stopByPlayKind();
    void editorReachesNoDecoder();
    void failingStopKeepsPaneButSelects();
    void decoderOfflineShowsInCaption();
    void decoderInputUnknownDoesNothing();
    void stopInSequenceWindowStopsSequence();
    void alarmLiveWritesStateFile();
    void selectionClick_data();
    void selectionClick();
    void closeButtonOnHover_data();
    void closeButtonOnHover();
    void closeStopsAndUnbinds();
    void stripsKeepTheirPlaceAroundFirstHover();
    void grabOfWall();

private:
    // Pane n of window lWnd on a canvas of a demo wall.
    WallPane* DemoPane(WALL_ID lWall, long long lWnd, int n, int nMode = 1);

    // This is the logged-in site for the current test function. It is made in init and dropped in
    // cleanup, after the scene.
    std::unique_ptr<LoggedInSite> m_pSite;
    // The test owns this scene. DemoPane replaces it and cleanup deletes it, and the pointer is
    // nulled each time so the next function never deletes it twice.
    WallScene* m_pScene = nullptr;
};

void TestWallPane::init()
{
    // A new site per test function keeps decoder state changed by one test out of the next.
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    // Counts start at zero, so every CallCount assertion sees only the calls made by this test.
    SimControl::ResetCallCounts();
}

void TestWallPane::cleanup()
{
    // The scene, and with it every pane, goes before the site is reset, while the site is still
    // logged in.
    delete m_pScene;
    m_pScene = nullptr;
    // Failures injected with FailNext that were never consumed are cleared here, so they cannot
    // hit the next test's first call.
    SimControl::ClearFaults();
    // The alarm state config is cleared because alarmLiveWritesStateFile writes it through
    // StartAlarmLive.
    CAlarmDXWallIni::GetInstance()->ClearCfg();
    m_pSite.reset();
}

WallPane* TestWallPane::DemoPane(WALL_ID lWall, long long lWnd, int n, int nMode)
{
    // Each call builds a whole new demo canvas for the wall in the given mode and deletes the
    // previous one, so pane pointers from an earlier call no longer point at live panes.
    delete m_pScene;
    m_pScene = DemoCanvas(lWall, nMode);
    WallScreen* pScreen = m_pScene->FindScreen(lWnd);
    // This returns null when window lWnd is not on the canvas or n is past its last pane; callers
    // QVERIFY the result.
    return pScreen && n < pScreen->GetPanes().size() ? pScreen->GetPanes()[n] : nullptr;
}

void TestWallPane::form()
{
    // The pane is built standalone with no parent or scene, which is enough to check the widget
    // tree it creates for itself.
    WallPane pane(1, 1, 1, nullptr);
    QVERIFY(qobject_cast<WallGrid*>(pane.findChild<QWidget*>(QStringLiteral("frame"))));
    QVERIFY(pane.findChild<QWidget*>(QStringLiteral("oVideoPlayArea")));
    auto* pCaption = pane.findChild<QLabel*>(QStringLiteral("label_textcolor"));
    QVERIFY(pCaption);
    QVERIFY(pCaption->alignment() & Qt::AlignLeft);
    QVERIFY(pCaption->text().isEmpty());
    QCOMPARE(pane.minimumSize(), QSize(24, 24));
    QVERIFY(pane.acceptDrops());
    // The close strip stays hidden until the mouse enters; closeButtonOnHover covers the showing.
    QVERIFY(!pane.GetCloseStrip()->isVisibleTo(&pane));
}

void TestWallPane::dragEnterRules_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("nodeType");
    QTest::addColumn<bool>("accepted");

    // Drag type 1004 is accepted whatever the node type. Type 1002 is accepted for node types 8,
    // 0x4000 and 0x80000 but refused for 16 and 2. Types 1001 and 0 are refused even with node
    // type 8.
    QTest::newRow("checked channels") << 1004 << kNodeChecked << true;
    QTest::newRow("checked channels, any node") << 1004 << 0 << true;
    QTest::newRow("one channel") << 1002 << 8 << true;
    QTest::newRow("one sequence") << 1002 << 0x4000 << true;
    QTest::newRow("one decoder input") << 1002 << 0x80000 << true;
    QTest::newRow("one decoding channel") << 1002 << 16 << false;
    QTest::newRow("one device") << 1002 << 2 << false;
    QTest::newRow("grid selection") << 1001 << 8 << false;
    QTest::newRow("no type") << 0 << 8 << false;
}

void TestWallPane::dragEnterRules()
{
    QFETCH(int, type);
    QFETCH(int, nodeType);
    QFETCH(bool, accepted);
    WallPane pane(1, 1, 1, nullptr);
    // The id 1 plays no part here, since acceptance in these rows turns on type and node type
    // alone.
    std::unique_ptr<QMimeData> pData(TreeDrag(type, nodeType, qlonglong(1)));
    QCOMPARE(DragEnter(&pane, pData.get()), accepted);
}

void TestWallPane::checkedChannelsAreSpreadByValue()
{
    WallPane pane(1, 1, 1, nullptr);
    QList<CHN_ID> lstGot;
    int nStream = -1;
    bool bScreen = false;
    COMMON_ID lPane = -1;
    int nEmits = 0;
    // The lambda captures locals by reference. That is sound only because the pane, and so the
    // connection, dies before they leave scope.
    connect(&pane, &WallPane::batch_play, this, [&](COMMON_ID lSubWnd, QList<CHN_ID>& lst, qint32 s, bool b) {
        ++nEmits;
        lPane = lSubWnd;
        lstGot = lst;
        nStream = s;
        bScreen = b;
    });
    QSignalSpy selected(&pane, &WallPane::pane_selected);
    // the id is whatever the tree put there: it must never be taken for an address
    std::unique_ptr<QMimeData> pData(
        TreeDrag(1004, kNodeChecked, qlonglong(0x7fff12345678), QVariantList{qlonglong(101), qlonglong(205)}));
    // One drop of checked channels is expected to raise exactly one batch_play: pane id 0, the
    // channel ids taken as values (101 and 205), stream 255, the screen flag set, and one
    // selection.
    Drop(&pane, pData.get());
    QCOMPARE(nEmits, 1);
    QCOMPARE(lPane, COMMON_ID(0));
    QCOMPARE(lstGot, (QList<CHN_ID>{101, 205}));
    // 255 is the stream value the tests pass when the stream is left to the pane; the streamChoice
    // rows call it automatic.
    QCOMPARE(nStream, 255);
    QVERIFY(bScreen);
    QCOMPARE(selected.count(), 1);
    // The pane passes the batch to whoever listens instead of playing it. So there is no real-play
    // call, and the pane's play kind stays 0.
    QCOMPARE(SimControl::CallCount("VideoWallRealPlay"), 0);
    QCOMPARE(pane.GetSubWndInfo().m_nPlayKind, 0);
}

void TestWallPane::dropWithoutLiveRight()
{
    WallPane* pPane = DemoPane(1, 1, 0);
    QVERIFY(pPane);
    const CHN_ID lCam = VideoChannelNamed(QStringLiteral("Parking Lot"));
    QVERIFY(lCam > 0);
    // Ability 0 takes this channel's rights away in the simulator, so the drop must be refused
    // before the decoder is asked.
    QCOMPARE(SimControl::SetChannelAbility(lCam, 0), 0);
    QSignalSpy selected(pPane, &WallPane::pane_selected);

    std::unique_ptr<QMimeData> pData(TreeDrag(1002, 8, qlonglong(lCam)));
    Drop(pPane, pData.get());

    // The caption carries the refusal code 2026. The tooltip repeats it, so a caption cut short by
    // a narrow pane can still be read in full.
    QCOMPARE(pPane->GetCaption(), ErrorCaption(QStringLiteral("Parking Lot"), 2026));
    QCOMPARE(pPane->findChild<QLabel*>(QStringLiteral("label_textcolor"))->toolTip(), pPane->GetCaption());
    // Channel and stream are recorded even though nothing plays, with kind 0, the idle colour and
    // the decoder untouched.
    QCOMPARE(pPane->GetSubWndInfo().m_lChnId, lCam);
    QCOMPARE(pPane->GetSubWndInfo().m_nStream, 255);
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 0);
    QCOMPARE(pPane->findChild<WallGrid*>()->GetBackColor(), QColor(QStringLiteral("#18212e")));
    QVERIFY(!pPane->IsBusy());
    QCOMPARE(SimControl::CallCount("VideoWallRealPlay"), 0);
    QCOMPARE(DecoderPane(1, 1, 0).m_nPlayKind, 0);
    QCOMPARE(selected.count(), 1);
}

void TestWallPane::streamChoice_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("streams");
    QTest::addColumn<int>("played");

    // Each row gives the layout index, the requested stream, the streams the channel reports, and
    // the stream expected. With 255, layout 0 (one pane) gives 0, layout 3 (four panes) gives 1,
    // and layout 12 (ten panes) gives 2. That is capped at streams minus one: 1 with two streams,
    // 0 with one. Requesting 2 with one stream falls to 0, and requesting 1 with none reported
    // gives 0.
    QTest::newRow("automatic, 4 panes") << 3 << 255 << 3 << 1;
    QTest::newRow("automatic, 1 pane") << 0 << 255 << 3 << 0;
    QTest::newRow("automatic, 10 panes") << 12 << 255 << 3 << 2;
    QTest::newRow("automatic, 10 panes, 2 streams") << 12 << 255 << 2 << 1;
    QTest::newRow("automatic, one stream") << 12 << 255 << 1 << 0;
    QTest::newRow("third asked, one stream") << 3 << 2 << 1 << 0;
    QTest::newRow("sub asked, no stream reported") << 3 << 1 << 0 << 0;
    QTest::newRow("third asked, three streams") << 3 << 2 << 3 << 2;
}

void TestWallPane::streamChoice()
{
    QFETCH(int, layout);
    QFETCH(int, requested);
    QFETCH(int, streams);
    QFETCH(int, played);
    // The layout is set on the decoder before DemoPane builds the canvas, so the pane is created
    // within that pane count.
    QCOMPARE(Svc()->VideoWallSetLayout(1, 1, layout), 0);
    WallPane* pPane = DemoPane(1, 1, 0);
    QVERIFY(pPane);
    const CHN_ID lCam = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    QCOMPARE(SimControl::SetChannelStreamCount(lCam, streams), 0);

    // PlayChannel returns 0 once the request is under way. The pane stays busy until the reply, so
    // QTRY_VERIFY spins the event loop until it is idle.
    QCOMPARE(pPane->PlayChannel(lCam, requested, 0), 0);
    QTRY_VERIFY(!pPane->IsBusy());
    QCOMPARE(pPane->GetPlayStatus(), 0);
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 2);
    QCOMPARE(pPane->GetSubWndInfo().m_nStream, played);
    // The decoder's copy must agree with the pane on channel, stream and play kind 2.
    const CVideoWallSceneSubWndInfo dec = DecoderPane(1, 1, 0);
    QCOMPARE(dec.m_lChnId, lCam);
    QCOMPARE(dec.m_nStream, played);
    QCOMPARE(dec.m_nPlayKind, 2);
}

void TestWallPane::lookFollowsPlayAndSelection()
{
    WallPane* pPane = DemoPane(1, 1, 0);
    QVERIFY(pPane);
    // The pane is stopped first, so it starts idle whatever the demo wall had playing.
    QCOMPARE(pPane->OnStop(), 0);
    // A real size gives grab() pixels to sample from.
    pPane->resize(200, 150);
    WallGrid* pGrid = pPane->findChild<WallGrid*>();
    QLabel* pIcon = pPane->GetStatusStrip()->GetStatusLabel();
    const QColor idle(QStringLiteral("#18212e"));
    const QColor live(QStringLiteral("#21395e"));
    const QColor orange(QStringLiteral("#ff9933"));
    QCOMPARE(pGrid->GetBackColor(), idle);
    QVERIFY(!pIcon->isVisibleTo(pPane));

    QCOMPARE(pPane->PlayChannel(VideoChannelNamed(QStringLiteral("Lobby Entrance")), 255, 0), 0);
    QTRY_VERIFY(!pPane->IsBusy());
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 2);
    QCOMPARE(pGrid->GetBackColor(), live);
    QVERIFY(pIcon->isVisibleTo(pPane));
    QVERIFY(pIcon->pixmap() && !pIcon->pixmap()->isNull());

    pPane->SetSelected(true);
    // Selection widens the border to 2 px, and the contents rect shrinks by 2 px on every side to
    // match.
    QCOMPARE(pGrid->GetBorderWidth(), 2);
    QCOMPARE(pGrid->contentsRect(), pGrid->rect().adjusted(2, 2, -2, -2));
    // What the operator sees: two pixels of orange, then the body.
    const QImage image = pGrid->grab().toImage();
    // One row at mid-height is sampled. Columns 0 and 1 must be border orange and column 2 the
    // live body; width-2 is the right border's inner column.
    const int y = image.height() / 2;
    QCOMPARE(QColor(image.pixel(0, y)), orange);
    QCOMPARE(QColor(image.pixel(1, y)), orange);
    QCOMPARE(QColor(image.pixel(2, y)), live);
    QCOMPARE(QColor(image.pixel(image.width() - 2, y)), orange);

    pPane->SetSelected(false);
    // Deselecting returns the border to 1 px black. The stop after it returns the idle colour and
    // hides the play icon.
    QCOMPARE(pGrid->GetBorderWidth(), 1);
    QCOMPARE(pGrid->GetBorderColor(), QColor(Qt::black));
    QCOMPARE(pPane->OnStop(), 0);
    QCOMPARE(pGrid->GetBackColor(), idle);
    QVERIFY(!pIcon->isVisibleTo(pPane));
}

void TestWallPane::captionPaintsAsALabel_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("text");
    // Each row gives an alignment and a text. The last text is wider than the 180-pixel label, so
    // clipping must match too.
    QTest::newRow("left") << int(Qt::AlignLeft | Qt::AlignVCenter) << QStringLiteral("Lobby Entrance");
    QTest::newRow("centre") << int(Qt::AlignCenter) << QStringLiteral("Parking Lot:Device offline");
    QTest::newRow("longer than the caption") << int(Qt::AlignLeft | Qt::AlignVCenter)
                                             << QStringLiteral("A channel name far longer than its pane is wide");
}

void TestWallPane::captionPaintsAsALabel()
{
    QFETCH(int, align);
    QFETCH(QString, text);
    // Where a label would put its ink, and the same colour.
    const auto ink = [&](QLabel& label, const QString& strText) {
        // Both widgets get white fill, black text and a 180x30 size, so InkBox finds equal ink
        // bounds whenever the two lay out the text alike.
        label.setAutoFillBackground(true);
        QPalette pal = label.palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::WindowText, Qt::black);
        label.setPalette(pal);
        label.setAlignment(Qt::Alignment(align));
        label.setText(strText);
        label.resize(180, 30);
        return InkBox(label.grab().toImage());
    };
    // a pixel of rounding at the most
    const auto near = [](const QRect& a, const QRect& b) {
        // An empty rect never passes, so a caption that paints nothing cannot match an empty
        // reference by accident.
        return !a.isEmpty() && qAbs(a.left() - b.left()) <= 1 && qAbs(a.top() - b.top()) <= 1 &&
               qAbs(a.right() - b.right()) <= 1 && qAbs(a.bottom() - b.bottom()) <= 1;
    };
    const auto show = [](const QRect& r) {
        return QStringLiteral("%1,%2-%3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
    };
    QLabel label;
    WallCaption caption;
    const QRect expected = ink(label, text);
    // QLabel is the reference; WallCaption must put its ink within one pixel of it on every edge.
    const QRect painted = ink(caption, text);
    QVERIFY2(near(painted, expected), qPrintable(show(painted) + QStringLiteral(" against ") + show(expected)));
    // A new text is laid out anew, not painted as the one before.
    const QString strShorter = text.left(4);
    const QRect shorter = ink(caption, strShorter);
    QVERIFY2(near(shorter, ink(label, strShorter)), qPrintable(show(shorter)));
    QVERIFY(shorter.width() < painted.width());
}

void TestWallPane::stopByPlayKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("operation");

    // Each row gives a play kind and the only stop operation it may call. Kind 7 expects none at
    // all.
    QTest::newRow("live") << 2 << QStringLiteral("VideoWallStopPlay");
    QTest::newRow("playback") << 4 << QStringLiteral("VideoWallStopPlayback");
    QTest::newRow("alarm live") << 10 << QStringLiteral("VideoWallStopLinkLive");
    QTest::newRow("unknown kind") << 7 << QString();
}

void TestWallPane::stopByPlayKind()
{
    QFETCH(int, kind);
    QFETCH(QString, operation);
    WallPane* pPane = DemoPane(1, 1, 0);
    QVERIFY(pPane);
    CVideoWallSceneSubWndInfo info = pPane->GetSubWndInfo();
    info.m_nPlayKind = kind;
    // Handle and preset are set to nonzero values, so the test can see OnStop clear them.
    info.m_nPlayHandle = 5;
    info.m_nPreset = 3;
    pPane->SetSubWndInfo(info);
    const QStringList ops{QStringLiteral("VideoWallStopPlay"), QStringLiteral("VideoWallStopPlayback"),
                          QStringLiteral("VideoWallStopLinkLive")};

    if (!operation.isEmpty()) {
        // only the expected operation fails: any other call would stop the pane
        SimControl::FailNext(operation.toStdString(), 1, 2059);
        // A failed stop returns the decoder's code and leaves kind and handle as they were, so the
        // stop can be retried.
        QCOMPARE(pPane->OnStop(), 2059);
        QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, kind);
        QCOMPARE(pPane->GetSubWndInfo().m_nPlayHandle, 5);
    }
    // The retry succeeds. The expected operation is then counted twice, because the failed call
    // counts too.
    QCOMPARE(pPane->OnStop(), 0);
    for (const QString& op : ops)
        QCOMPARE(SimControl::CallCount(op.toStdString()), op == operation ? 2 : 0);
    // Kind 7 also ends with kind, handle and preset cleared and the channel kept, even though no
    // stop operation was called.
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 0);
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayHandle, 0);
    QCOMPARE(pPane->GetSubWndInfo().m_nPreset, 0);
    QCOMPARE(pPane->GetSubWndInfo().m_lChnId, info.m_lChnId);
    // stopping an idle pane asks nothing
    QCOMPARE(pPane->OnStop(), 0);
    for (const QString& op : ops)
        QCOMPARE(SimControl::CallCount(op.toStdString()), op == operation ? 2 : 0);
}

void TestWallPane::editorReachesNoDecoder()
{
    // This capability gives the local canvas window management, one layer, open mode 3 and up to
    // 64 decode panes.
    CADUCapability cap;
    cap.m_bWndManage = 1;
    cap.m_nWindowLayer = 1;
    cap.m_nWndOpenMode = 3;
    cap.m_nMaxDecodePane = 64;
    m_pScene = LocalCanvas(cap);
    CVideoWallScene scene;
    // A single window with id 7 covers the whole screen in screen units, so the canvas has exactly
    // one screen.
    scene.m_listWnd.push_back(Wnd(7, QRect(0, 0, VIDEOWALL_SCREEN_UNITS, VIDEOWALL_SCREEN_UNITS)));
    m_pScene->SetScene(scene);
    WallScreen* pScreen = m_pScene->GetScreens().value(0);
    QVERIFY(pScreen);
    WallPane* pPane = pScreen->GetPanes().value(0);
    QVERIFY(pPane);
    const CHN_ID lCam = VideoChannelNamed(QStringLiteral("Lobby Entrance"));

    QCOMPARE(pPane->PlayChannel(lCam, 255, 0), 0);
    QTRY_VERIFY(!pPane->IsBusy());
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 2);
    // The preset is recorded on the pane. The loop below checks that neither it nor play, stop or
    // bind reached the service.
    pPane->GotoPreset(lCam, 4);
    QCOMPARE(pPane->GetSubWndInfo().m_nPreset, 4);
    // Unbinding clears the channel to 0 and the kind to 0, still without any service call.
    QCOMPARE(pPane->StopAndUnbind(), 0);
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 0);
    QCOMPARE(pPane->GetSubWndInfo().m_lChnId, CHN_ID(0));
    for (const char* op : {"VideoWallRealPlay", "VideoWallStopPlay", "VideoWallSubWndBindChn", "PtzGotoPreset"})
        QCOMPARE(SimControl::CallCount(op), 0);
}

void TestWallPane::failingStopKeepsPaneButSelects()
{
    WallPane* pPane = DemoPane(1, 1, 0);
    QVERIFY(pPane);
    // The demo pane comes bound, so replaying its own channel makes it live before the drop.
    const CHN_ID lFirst = pPane->GetSubWndInfo().m_lChnId;
    QCOMPARE(pPane->PlayChannel(lFirst, 255, 0), 0);
    QTRY_VERIFY(!pPane->IsBusy());
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 2);
    const CVideoWallSceneSubWndInfo before = pPane->GetSubWndInfo();
    QSignalSpy selected(pPane, &WallPane::pane_selected);
    // Counts are reset, so the real-play check below covers only the drop.
    SimControl::ResetCallCounts();

    // The drop must stop the live channel before playing the new one. With that stop failing once,
    // the pane must keep its old state and never ask to play.
    SimControl::FailNext("VideoWallStopPlay", 1, 2059);
    std::unique_ptr<QMimeData> pData(TreeDrag(1002, 8, qlonglong(VideoChannelNamed(QStringLiteral("Parking Lot")))));
    Drop(pPane, pData.get());

    // Even a drop that changes nothing still selects the pane once.
    QCOMPARE(selected.count(), 1);
    QVERIFY(!pPane->IsBusy());
    QVERIFY(pPane->GetSubWndInfo() == before);
    QCOMPARE(SimControl::CallCount("VideoWallRealPlay"), 0);
    QCOMPARE(DecoderPane(1, 1, 0).m_lChnId, lFirst);
    QCOMPARE(DecoderPane(1, 1, 0).m_nPlayKind, 2);
}

void TestWallPane::decoderOfflineShowsInCaption()
{
    WallPane* pPane = DemoPane(1, 1, 0);
    QVERIFY(pPane);
    // The decoder behind wall 1 is given device status 1, the state this test treats as offline.
    QCOMPARE(SimControl::SetDeviceStatus(DecoderOfWall(1), 1), 0);
    const CHN_ID lCam = VideoChannelNamed(QStringLiteral("Parking Lot"));

    std::unique_ptr<QMimeData> pData(TreeDrag(1002, 8, qlonglong(lCam)));
    Drop(pPane, pData.get());
    QTRY_VERIFY(!pPane->IsBusy());
    // The play is refused with 2059, which shows in the caption. The channel stays recorded but
    // not live, and the background stays idle.
    QCOMPARE(pPane->GetPlayStatus(), 2059);
    QCOMPARE(pPane->GetCaption(), ErrorCaption(QStringLiteral("Parking Lot"), 2059));
    QCOMPARE(pPane->GetSubWndInfo().m_lChnId, lCam);
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 0);
    QCOMPARE(pPane->findChild<WallGrid*>()->GetBackColor(), QColor(QStringLiteral("#18212e")));
}

void TestWallPane::decoderInputUnknownDoesNothing()
{
    WallPane* pPane = DemoPane(1, 1, 0);
    QVERIFY(pPane);
    const CVideoWallSceneSubWndInfo before = pPane->GetSubWndInfo();
    QSignalSpy selected(pPane, &WallPane::pane_selected);
    // an input the site does not know: the decoder is not asked and nothing is selected
    std::unique_ptr<QMimeData> pData(TreeDrag(1002, 0x80000, qlonglong(987654321)));
    Drop(pPane, pData.get());
    QCOMPARE(selected.count(), 0);
    QVERIFY(!pPane->IsBusy());
    QVERIFY(pPane->GetSubWndInfo() == before);
    QCOMPARE(SimControl::CallCount("VideoWallRealPlay"), 0);
}

void TestWallPane::stopInSequenceWindowStopsSequence()
{
    // Window 2 of wall 1 hosts the sequence; the drop below starts it on the window, not on the
    // pane.
    WallPane* pPane = DemoPane(1, 2, 0);
    QVERIFY(pPane);
    const long long lSeq = FirstSequence();
    QVERIFY(lSeq > 0);
    std::unique_ptr<QMimeData> pData(TreeDrag(1002, 0x4000, qlonglong(lSeq)));
    Drop(pPane, pData.get());
    WallScreen* pScreen = m_pScene->FindScreen(2);
    QVERIFY(pScreen->IsPatrolRunning());

    // the window's panes may be laid out anew; any of them stops the window's sequence
    pPane = pScreen->GetPanes().value(0);
    QVERIFY(!pPane->GetCaption().isEmpty());
    // A pane in a running sequence is captioned with the sequence's name rather than a channel
    // name.
    QCOMPARE(pPane->GetCaption(), pScreen->GetPatrolName());
    QCOMPARE(pPane->OnStop(), 0);
    // Stopping in a sequence window stops the sequence display once and calls no live stop.
    QCOMPARE(SimControl::CallCount("VideoWallStopSeqDisplay"), 1);
    QCOMPARE(SimControl::CallCount("VideoWallStopPlay"), 0);
    QVERIFY(!pScreen->IsPatrolRunning());
}

void TestWallPane::alarmLiveWritesStateFile()
{
    WallPane* pPane = DemoPane(1, 2, 0);
    QVERIFY(pPane);
    const CHN_ID lCam = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    // An alarm live plays as kind 10 with a positive handle and shows the alarm label on the
    // status strip.
    QCOMPARE(pPane->StartAlarmLive(lCam), 0);
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 10);
    QVERIFY(pPane->GetSubWndInfo().m_nPlayHandle > 0);
    QVERIFY(pPane->IsAlarmLive());
    QVERIFY(pPane->GetStatusStrip()->GetAlarmLabel()->isVisibleTo(pPane->GetStatusStrip()));
    // the alarm animation runs while it shows, and only then
    QCOMPARE(pPane->GetStatusStrip()->GetAlarmLabel()->movie()->state(), QMovie::Running);
    QCOMPARE(pPane->GetCloseStrip()->GetAlarmLabel()->movie()->state(), QMovie::NotRunning);

    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    // The fields are cleared before ReadCfg, so the checks below see only what was written to the
    // file.
    pIni->m_bIsAlarming = false;
    pIni->m_nTaskNo = 0;
    pIni->ReadCfg(CAlarmDXWallIni::SectionAlarm);
    QVERIFY(pIni->m_bIsAlarming);
    // The task number written to the file is the pane's play handle, the same handle OnStop later
    // stops.
    QCOMPARE(pIni->m_nTaskNo, pPane->GetSubWndInfo().m_nPlayHandle);
    QCOMPARE(DecoderPane(1, 2, 0).m_nPlayKind, 10);

    // stopping it stops the linkage with its task and clears the alarm state of the pane
    QCOMPARE(pPane->OnStop(), 0);
    // The stop went through the link-live operation exactly once, and the decoder pane is back to
    // kind 0.
    QCOMPARE(SimControl::CallCount("VideoWallStopLinkLive"), 1);
    QVERIFY(!pPane->IsAlarmLive());
    QCOMPARE(DecoderPane(1, 2, 0).m_nPlayKind, 0);
    QCOMPARE(pPane->GetStatusStrip()->GetAlarmLabel()->movie()->state(), QMovie::NotRunning);
}

void TestWallPane::selectionClick_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("multi");

    // Only the left button with Ctrl alone marks a multi-selection. Ctrl+Shift and a right-button
    // Ctrl press select the pane alone.
    QTest::newRow("plain") << int(Qt::LeftButton) << int(Qt::NoModifier) << false;
    QTest::newRow("ctrl") << int(Qt::LeftButton) << int(Qt::ControlModifier) << true;
    QTest::newRow("ctrl+shift") << int(Qt::LeftButton) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("ctrl, right button") << int(Qt::RightButton) << int(Qt::ControlModifier) << false;
}

void TestWallPane::selectionClick()
{
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, multi);
    // Pane 1 of window 1 is used so its own bound channel can be checked in sel_chn.
    WallPane* pPane = DemoPane(1, 1, 1);
    QVERIFY(pPane);
    QSignalSpy selected(pPane, &WallPane::pane_selected);
    QList<CHN_ID> chns;
    connect(pPane, &WallPane::sel_chn, this, [&chns](CHN_ID lChn) { chns << lChn; });
    // A press alone, without a release, is enough to select.
    QTest::mousePress(pPane, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), QPoint(10, 10));
    QCOMPARE(selected.count(), 1);
    // The second argument of pane_selected is the multi-selection flag.
    QCOMPARE(selected.at(0).at(1).toBool(), multi);
    // sel_chn must emit the pane's channel exactly once per press.
    QCOMPARE(chns, QList<CHN_ID>{pPane->GetSubWndInfo().m_lChnId});
}

void TestWallPane::closeButtonOnHover_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<bool>("offered");

    // The close button is offered only in mode 1 on a bound pane. It is not offered unbound, nor
    // in mode 0 even when bound.
    QTest::newRow("operation, bound") << 1 << true << true;
    QTest::newRow("operation, unbound") << 1 << false << false;
    QTest::newRow("picker, bound") << 0 << true << false;
}

void TestWallPane::closeButtonOnHover()
{
    QFETCH(int, mode);
    QFETCH(bool, bound);
    QFETCH(bool, offered);
    WallPane* pPane = DemoPane(1, 1, 0, mode);
    QVERIFY(pPane);
    if (!bound) {
        // A default info carrying only the pane id keeps the pane addressable but leaves it
        // unbound.
        CVideoWallSceneSubWndInfo info;
        info.m_nSubWndId = pPane->GetPaneId();
        pPane->SetSubWndInfo(info);
    }
    // The pane must be wider than 40 px so the 16 px close strip has room beside the status strip.
    QVERIFY(pPane->width() > 40);
    WallPaneStatus* pClose = pPane->GetCloseStrip();

    Hover(pPane, true);
    QCOMPARE(pClose->isVisibleTo(pPane), offered);
    QCOMPARE(pPane->IsHover(), offered);
    if (offered) {
        QVERIFY(pClose->GetCloseBtn()->isVisibleTo(pClose));
        QCOMPARE(pClose->width(), 16);
        // The close strip is 16 px wide, flush with the right edge and 1 px down, and the status
        // strip ends right where it starts.
        QCOMPARE(pClose->pos(), QPoint(pPane->width() - 16, 1));
        // the play-state strip sits just left of the close button
        WallPaneStatus* pStatus = pPane->GetStatusStrip();
        QCOMPARE(pStatus->x() + pStatus->width(), pPane->width() - 16);
    }
    Hover(pPane, false);
    // Leaving hides the strip in every row, including rows where it was never shown.
    QVERIFY(!pClose->isVisibleTo(pPane));
    QVERIFY(!pPane->IsHover());
}

void TestWallPane::closeStopsAndUnbinds()
{
    WallPane* pPane = DemoPane(1, 1, 0);
    QVERIFY(pPane);
    const CHN_ID lCam = pPane->GetSubWndInfo().m_lChnId;
    QCOMPARE(pPane->PlayChannel(lCam, 255, 0), 0);
    QTRY_VERIFY(!pPane->IsBusy());
    QCOMPARE(DecoderPane(1, 1, 0).m_nPlayKind, 2);
    QSignalSpy selected(pPane, &WallPane::pane_selected);

    Hover(pPane, true);
    QVERIFY(pPane->GetCloseStrip()->isVisibleTo(pPane));
    // Clicking the close button shown by the hover is a single action: it stops the play and
    // unbinds the channel.
    QTest::mouseClick(pPane->GetCloseStrip()->GetCloseBtn(), Qt::LeftButton);

    QCOMPARE(selected.count(), 1);
    // Exactly one stop and one bind, which here unbinds, must reach the decoder. After them the
    // pane has channel 0, kind 0, rights 0 and an empty caption.
    QCOMPARE(SimControl::CallCount("VideoWallStopPlay"), 1);
    QCOMPARE(SimControl::CallCount("VideoWallSubWndBindChn"), 1);
    QCOMPARE(pPane->GetSubWndInfo().m_lChnId, CHN_ID(0));
    QCOMPARE(pPane->GetSubWndInfo().m_nPlayKind, 0);
    QCOMPARE(pPane->GetRights(), 0);
    QVERIFY(pPane->GetCaption().isEmpty());
    const CVideoWallSceneSubWndInfo dec = DecoderPane(1, 1, 0);
    QCOMPARE(dec.m_lChnId, CHN_ID(0));
    QCOMPARE(dec.m_nPlayKind, 0);
}

// A grab of a 2 x 2 wall for the eye: one window live, one refused for lack of the live right
// with the mouse over it, one running a sequence split in four, one idle. Saved in the data
// folder as wall_panes.png.
// The close strip is made at the first hover; the play-state icon must sit where it sat before,
// make room for the close button while the mouse is over the pane, and go back afterwards.
void TestWallPane::stripsKeepTheirPlaceAroundFirstHover()
{
    WallPane* pPane = DemoPane(1, 1, 0);
    QVERIFY(pPane);
    QCOMPARE(pPane->PlayChannel(pPane->GetSubWndInfo().m_lChnId, 255, 0), 0);
    QTRY_VERIFY(!pPane->IsBusy());
    WallPaneStatus* pStatus = pPane->GetStatusStrip();
    QVERIFY(pStatus->GetStatusLabel()->isVisibleTo(pStatus));
    // The status strip's right edge is recorded before any hover, so the test can check it returns
    // there.
    const int nRight = pStatus->geometry().right();
    QVERIFY(nRight >= pPane->width() - 2);

    Hover(pPane, true);
    // Only direct children are searched. The close strip is made on this first hover, so exactly
    // two strips must exist now.
    auto lstStrips = pPane->findChildren<WallPaneStatus*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(lstStrips.size(), 2);
    // Child order is not fixed, so the close strip is whichever of the two is not the status
    // strip.
    WallPaneStatus* pClose = lstStrips.value(0) == pStatus ? lstStrips.value(1) : lstStrips.value(0);
    QVERIFY(pClose->isVisibleTo(pPane));
    QVERIFY(pClose->GetCloseBtn()->isVisibleTo(pClose));
    QCOMPARE(pClose->geometry().right(), pPane->width() - 1);
    // The status strip must end one pixel before the close strip starts, with neither a gap nor an
    // overlap.
    QCOMPARE(pStatus->geometry().right() + 1, pClose->x());
    // both strips above what the pane holds
    const QObjectList& children = pPane->children();
    // QWidget::raise moves a widget to the end of its parent's child list, so being last and
    // second to last means both strips were raised over the video area.
    QCOMPARE(children.indexOf(pClose), children.size() - 1);
    QCOMPARE(children.indexOf(pStatus), children.size() - 2);

    Hover(pPane, false);
    QVERIFY(!pClose->isVisibleTo(pPane));
    // Once the mouse leaves, the status strip goes back to its right edge from before the hover.
    QCOMPARE(pStatus->geometry().right(), nRight);
}

void TestWallPane::grabOfWall()
{
    // Window 5 of wall 2 is set to layout 3, four panes, so the sequence window shows as split in
    // four.
    QCOMPARE(Svc()->VideoWallSetLayout(2, 5, 3), 0);
    delete m_pScene;
    m_pScene = DemoCanvas(2, 1);
    // A fixed size keeps the saved picture the same from run to run.
    m_pScene->resize(1000, 600);
    WallScreen* pLive = m_pScene->FindScreen(3);
    WallScreen* pRefused = m_pScene->FindScreen(4);
    WallScreen* pSeq = m_pScene->FindScreen(5);
    WallScreen* pIdle = m_pScene->FindScreen(6);
    QVERIFY(pLive && pRefused && pSeq && pIdle);

    WallPane* pLivePane = pLive->GetPanes().value(0);
    QCOMPARE(pLivePane->PlayChannel(pLivePane->GetSubWndInfo().m_lChnId, 255, 0), 0);
    QTRY_VERIFY(!pLivePane->IsBusy());
    QCOMPARE(pLivePane->GetSubWndInfo().m_nPlayKind, 2);

    WallPane* pRefusedPane = pRefused->GetPanes().value(0);
    const CHN_ID lRefused = pRefusedPane->GetSubWndInfo().m_lChnId;
    QCOMPARE(SimControl::SetChannelAbility(lRefused, 0), 0);
    // No QTRY is needed here, because the refusal is known at once: PlayChannel still returns 0,
    // but the play status is already 2026.
    QCOMPARE(pRefusedPane->PlayChannel(lRefused, 255, 0), 0);
    QCOMPARE(pRefusedPane->GetPlayStatus(), 2026);
    // The hover keeps the close strip showing on the refused pane in the picture.
    Hover(pRefusedPane, true);

    QVERIFY(pSeq->StartPatrol(FirstSequence()) == 0);
    QVERIFY(pSeq->IsPatrolRunning());
    WallPane* pSeqPane = pSeq->GetPanes().value(0);
    QCOMPARE(pSeqPane->GetCaption(), pSeq->GetPatrolName());
    // A pane in the running sequence shows split lines and the sequence name as its caption.
    QVERIFY(pSeqPane->findChild<WallGrid*>()->IsShowSplitLines());

    CVideoWallSceneSubWndInfo idle;
    // A default info leaves the first pane of window 6 idle.
    pIdle->GetPanes().value(0)->SetSubWndInfo(idle);

    // Pending layout and paint events are flushed before the grab, so the picture matches the
    // state set above.
    QCoreApplication::processEvents();
    const QString strFile = GrabPath(QStringLiteral("wall_panes.png"));
    QVERIFY(m_pScene->grab().save(strFile));
}

// This runs TestWallPane's slots as the test program's main function.
TORVEL_TEST_MAIN(TestWallPane)
#include "tst_wall_pane.moc"
