// What a video window takes from the mouse and from drops: which drags it accepts by kind,
// node type and screen, what a drop of a window, a tree node or a file makes it do, when it
// reports mouse movement, which buttons reach the grid, and the smart-search grid taking the
// mouse while it draws.

#include "TestMain.h"
#include "smart_search.h"
#include "video_play.h"
#include "video_play_ctrl.h"
#include "video_play_status_bean.h"
#include "video_seq_display.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

// Drives a video window's drag-and-drop and mouse handlers directly and checks the outcome through
// the window's signals and the library's play status, with a LoggedInSite built first in every
// test. DropWindow exposes the protected handlers. WindowDrag and NodeDrag build the payloads as
// dynamic properties. Accepts and Drop wrap a payload in a toolkit event and hand it to the
// window. DropSignals records each grid-bound signal in the order it arrives. Each test declares
// its window after the site, so C++ destroys the window first.
const CHN_ID kLobby = MakeChnId(1, 0);
const CHN_ID kSecond = MakeChnId(1, 1);
const CHN_ID kThird = MakeChnId(1, 2);

// A window whose drag-and-drop handlers the test calls directly, as the toolkit would.
class DropWindow : public VideoPlay
{
public:
    // Forwards the three per-test parameters; the last two base arguments are the same fixed
    // values for every window in this file.
    DropWindow(bool bLive, int nWndId, int nScreenId) : VideoPlay(bLive, nWndId, nScreenId, nullptr, 3) {}
    using VideoPlay::dragEnterEvent;
    using VideoPlay::dropEvent;
};

// Defaults give window 0, live, on screen 0. The window is sized and shown before it is returned,
// so positions such as (10,10) and (25,25) used below fall inside it.
std::unique_ptr<DropWindow> ShownWindow(int nWndId = 0, bool bLive = true, int nScreen = 0)
{
    auto w = std::make_unique<DropWindow>(bLive, nWndId, nScreen);
    w->resize(352, 288);
    w->show();
    return w;
}

// What a window drag carries.
QMimeData* WindowDrag(int nScreenId, int nWndId)
{
    // The payload travels in dynamic properties, not in mime formats, and type 1001 marks a window
    // drag, as the kind column below records. The caller owns the returned object and wraps it in
    // a unique_ptr.
    auto* p = new QMimeData;
    p->setProperty("type", 1001);
    p->setProperty("screenId", nScreenId);
    p->setProperty("id", nWndId);
    return p;
}

// What a tree-node drag carries.
QMimeData* NodeDrag(int nNodeType, const QVariant& id, const QVariantList& lstChn = QVariantList())
{
    // Type 1002 marks a tree node. nCount mirrors the length of the channel list, so an empty list
    // gives 0. The caller owns the result.
    auto* p = new QMimeData;
    p->setProperty("type", 1002);
    p->setProperty("lNodeType", nNodeType);
    p->setProperty("id", id);
    p->setProperty("chnList", lstChn);
    p->setProperty("nCount", lstChn.size());
    return p;
}

// Whether the window accepts the drag at its entry; bPreAccepted sets the event's state
// before the window sees it, to tell "left as it arrived" from a decision.
bool Accepts(DropWindow& w, const QMimeData* pMime, bool bPreAccepted = false)
{
    // The event only borrows pMime, which must outlive it.
    QDragEnterEvent e(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, pMime, Qt::LeftButton, Qt::NoModifier);
    // The state is set after construction, replacing whatever default the event starts with. A
    // window that neither accepts nor ignores therefore returns exactly bPreAccepted, which the
    // file rows below rely on.
    e.setAccepted(bPreAccepted);
    w.dragEnterEvent(&e);
    return e.isAccepted();
}

void Drop(DropWindow& w, const QMimeData* pMime)
{
    // The event goes straight to the handler, so no drag-enter has to precede it and the toolkit's
    // drag machinery is never involved.
    QDropEvent e(QPointF(10, 10), Qt::MoveAction, pMime, Qt::LeftButton, Qt::NoModifier);
    w.dropEvent(&e);
}

// Everything a drop can ask of the grid, in order.
struct DropSignals
{
    // Each call is one formatted string per signal, so a whole sequence can be compared with a
    // single QStringList.
    QStringList lstCalls;
    // Copy of the last list sent with play_group. It stays empty when no group is requested.
    std::list<CHN_ID> lstGroup;

    explicit DropSignals(VideoPlay& w)
    {
        // Every connection appends to lstCalls as the signal is emitted, which keeps the order of
        // several requests visible.
        QObject::connect(&w, &VideoPlay::play_videochn,
                         [this](int n, CHN_ID l) { lstCalls << QStringLiteral("videochn %1 %2").arg(n).arg(l); });
        // play_group passes its list by non-const reference, so it is copied here to outlive the
        // emission.
        QObject::connect(&w, &VideoPlay::play_group, [this](std::list<CHN_ID>& lst) {
            lstCalls << QStringLiteral("group");
            lstGroup = lst;
        });
        QObject::connect(&w, &VideoPlay::play_audio,
                         [this](CHN_ID l) { lstCalls << QStringLiteral("audio %1").arg(l); });
        QObject::connect(&w, &VideoPlay::swap_wnd,
                         [this](int s, int d) { lstCalls << QStringLiteral("swap %1 %2").arg(s).arg(d); });
    }
};

// Reads the play state from the service singleton by library handle rather than through the
// window. The status call's return code is ignored, so a failed read yields a default-constructed
// bean.
CPlayStatusBean LibraryStatus(N_HWND h)
{
    CPlayStatusBean st;
    CServiceManager::GetInstance()->AvPlayGetStatus(h, st);
    return st;
}

} // namespace

// Each private slot is a QtTest case, and a slot named X_data feeds rows to slot X, whose QFETCH
// names must match the columns.
class TestVideoDnd : public QObject
{
    Q_OBJECT

private slots:
    void dragEnter_data();
    void dragEnter();
    void dropTreeNode_data();
    void dropTreeNode();
    void dropWindow_data();
    void dropWindow();
    void dropSequenceStartsOwnSequence();
    void dropFile_data();
    void dropFile();
    void mouseMoveQuietAfterResize();
    void buttonsReachTheGrid();
    void smartSearchTakesTheMouseWhileDrawing();
};

void TestVideoDnd::dragEnter_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("kind");  // 1001 window, 1002 node, 0 files, -1 nothing of ours
    QTest::addColumn<int>("value"); // source screen of a window, node type of a node
    QTest::addColumn<bool>("preAccepted");
    QTest::addColumn<bool>("accepted");

    // Window drags are accepted only from the window's own screen: screen 2 takes a drag from
    // screen 2 and refuses one from screen 0.
    QTest::newRow("window of the same live screen") << true << 2 << 1001 << 2 << false << true;
    QTest::newRow("window of another live screen") << true << 2 << 1001 << 0 << false << false;
    // This row starts pre-accepted, so a false result shows the playback window actively ignored a
    // live window's drag rather than leaving the event alone.
    QTest::newRow("live window onto the playback grid") << false << 1 << 1001 << 0 << true << false;
    QTest::newRow("playback window onto its grid") << false << 1 << 1001 << 1 << false << true;
    QTest::newRow("organisation") << true << 0 << 1002 << 1 << false << true;
    QTest::newRow("device") << true << 0 << 1002 << 4 << false << true;
    QTest::newRow("video channel") << true << 0 << 1002 << 8 << false << true;
    QTest::newRow("audio channel") << true << 0 << 1002 << 1024 << false << true;
    QTest::newRow("camera audio channel") << true << 0 << 1002 << 2048 << false << true;
    QTest::newRow("sequence") << true << 0 << 1002 << 0x4000 << false << true;
    QTest::newRow("group") << true << 0 << 1002 << 0x100000 << false << true;
    // The refusal rows start pre-accepted, so a false result proves the window ignored the event.
    QTest::newRow("folder refused") << true << 0 << 1002 << 2 << true << false;
    QTest::newRow("alarm input refused") << true << 0 << 1002 << 16 << true << false;
    QTest::newRow("node on the playback grid") << false << 1 << 1002 << 8 << false << true;
    // A local file URL is neither accepted nor ignored at entry: in both rows the result equals
    // the preset state.
    QTest::newRow("files left as they come, accepted") << true << 0 << 0 << 0 << true << true;
    QTest::newRow("files left as they come, not accepted") << true << 0 << 0 << 0 << false << false;
    QTest::newRow("foreign drag refused") << true << 0 << -1 << 0 << true << false;
}

void TestVideoDnd::dragEnter()
{
    QFETCH(bool, live);
    QFETCH(int, screen);
    QFETCH(int, kind);
    QFETCH(int, value);
    QFETCH(bool, preAccepted);
    QFETCH(bool, accepted);
    LoggedInSite site;
    // The window index is fixed at 3, while the screen and the live flag come from the row.
    auto w = ShownWindow(3, live, screen);
    std::unique_ptr<QMimeData> pMime;
    if (kind == 1001) {
        // The dragged window is 5, never this window's 3, so the screen in value is the only thing
        // that varies.
        pMime.reset(WindowDrag(value, 5));
    } else if (kind == 1002) {
        // Every node row uses the same id, so within this test acceptance turns only on the node
        // type.
        pMime.reset(NodeDrag(value, QVariant::fromValue<qlonglong>(kLobby)));
    } else {
        // Kind 0 carries a local file URL; anything else carries plain text, which is neither of
        // the two property kinds.
        pMime.reset(new QMimeData);
        if (kind == 0)
            pMime->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.ts"))});
        else
            pMime->setText(QStringLiteral("text"));
    }
    QCOMPARE(Accepts(*w, pMime.get(), preAccepted), accepted);
}

void TestVideoDnd::dropTreeNode_data()
{
    QTest::addColumn<int>("nodeType");
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<QVariantList>("chnList");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QList<qlonglong>>("group");

    const QVariant lobby = QVariant::fromValue<qlonglong>(kLobby);
    // The channels are listed out of id order, and the group rows expect the same order back, so
    // the window must keep tree order rather than sort.
    const QVariantList three = {QVariant::fromValue<qlonglong>(kThird), lobby, QVariant::fromValue<qlonglong>(kSecond)};
    const QList<qlonglong> threeIds = {kThird, kLobby, kSecond};

    // A video channel asks the grid to play it in this window, index 4, the index ShownWindow gets
    // below.
    QTest::newRow("video channel") << 8 << lobby << QVariantList()
                                   << QStringList{QStringLiteral("videochn 4 %1").arg(kLobby)} << QList<qlonglong>();
    // An id that does not convert to a number gives channel 0, yet the play request is still made.
    QTest::newRow("video channel without a readable id")
        << 8 << QVariant(QStringLiteral("x")) << QVariantList() << QStringList{QStringLiteral("videochn 4 0")}
        << QList<qlonglong>();
    QTest::newRow("organisation in tree order")
        << 1 << QVariant(1) << three << QStringList{QStringLiteral("group")} << threeIds;
    QTest::newRow("device") << 4 << QVariant(1) << three << QStringList{QStringLiteral("group")} << threeIds;
    QTest::newRow("group") << 0x100000 << QVariant(11) << three << QStringList{QStringLiteral("group")} << threeIds;
    // An entry that is no channel id is left out rather than played as channel 0.
    QTest::newRow("group with an unreadable entry")
        << 0x100000 << QVariant(11)
        << QVariantList{lobby, QVariant(QStringLiteral("broken")), QVariant::fromValue<qlonglong>(kSecond)}
        << QStringList{QStringLiteral("group")} << QList<qlonglong>{kLobby, kSecond};
    // An empty organisation still sends a group request, carrying an empty list.
    QTest::newRow("empty organisation") << 1 << QVariant(5) << QVariantList() << QStringList{QStringLiteral("group")}
                                        << QList<qlonglong>();
    QTest::newRow("audio channel") << 1024 << lobby << QVariantList()
                                   << QStringList{QStringLiteral("audio %1").arg(kLobby)} << QList<qlonglong>();
    QTest::newRow("camera audio channel")
        << 2048 << lobby << QVariantList() << QStringList{QStringLiteral("audio %1").arg(kLobby)} << QList<qlonglong>();
    // A folder sends nothing, even with channels attached.
    QTest::newRow("folder") << 2 << lobby << three << QStringList() << QList<qlonglong>();
}

void TestVideoDnd::dropTreeNode()
{
    QFETCH(int, nodeType);
    QFETCH(QVariant, id);
    QFETCH(QVariantList, chnList);
    QFETCH(QStringList, calls);
    QFETCH(QList<qlonglong>, group);
    LoggedInSite site;
    // Window 4 lets the videochn rows check that the request names this window's own index.
    auto w = ShownWindow(4);
    DropSignals sig(*w);
    std::unique_ptr<QMimeData> pMime(NodeDrag(nodeType, id, chnList));
    Drop(*w, pMime.get());
    QCOMPARE(sig.lstCalls, calls);
    // The std::list is copied into a QList<qlonglong> so it can be compared with the group column.
    QCOMPARE(QList<qlonglong>(sig.lstGroup.begin(), sig.lstGroup.end()), group);
    // A tree node never starts the window's own sequence unless it is one.
    QVERIFY(w->GetSeqDisplay()->GetSeqId() <= 0);
}

void TestVideoDnd::dropWindow_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("zoomChecked");
    QTest::addColumn<QStringList>("calls");
    // Dropping window 1 onto window 4 asks for a swap, with the source first and the destination
    // second.
    QTest::newRow("another window") << 1 << false << QStringList{QStringLiteral("swap 1 4")};
    // Dropping a window onto itself sends nothing.
    QTest::newRow("itself") << 4 << false << QStringList();
    // With the zoom button checked, the drop is dropped silently.
    QTest::newRow("onto a window in digital zoom") << 1 << true << QStringList();
}

void TestVideoDnd::dropWindow()
{
    QFETCH(int, source);
    QFETCH(bool, zoomChecked);
    QFETCH(QStringList, calls);
    LoggedInSite site;
    auto w = ShownWindow(4);
    // The zoom button is found by object name under the control bar, and it must exist.
    auto* pZoom = w->GetCtrl()->findChild<QPushButton*>(QStringLiteral("ZoomStart"));
    QVERIFY(pZoom != nullptr);
    // setChecked has no effect on a button that is not checkable, so the button is made checkable
    // first.
    pZoom->setCheckable(true);
    pZoom->setChecked(zoomChecked);
    DropSignals sig(*w);
    // Source screen 0 matches the window's default screen 0, so only the source index and the zoom
    // state vary.
    std::unique_ptr<QMimeData> pMime(WindowDrag(0, source));
    Drop(*w, pMime.get());
    QCOMPARE(sig.lstCalls, calls);
}

void TestVideoDnd::dropSequenceStartsOwnSequence()
{
    LoggedInSite site;
    CPatrolBean patrol;
    patrol.m_strName = "Lobby and second";
    patrol.m_nInterval = 60;
    patrol.m_vecRes.resize(2);
    patrol.m_vecRes[0].m_lChnId = kLobby;
    patrol.m_vecRes[1].m_lChnId = kSecond;
    // The patrol is added through the service, which must report 0. patrol.m_lId is read
    // afterwards as the id the drag names.
    QCOMPARE(site.svc()->PatrolAddElement(patrol), 0);
    auto w = ShownWindow(2);
    DropSignals sig(*w);
    // Node type 0x4000 is the sequence row of dragEnter_data, and the id is narrowed to int inside
    // the QVariant.
    std::unique_ptr<QMimeData> pMime(NodeDrag(0x4000, QVariant(static_cast<int>(patrol.m_lId))));
    Drop(*w, pMime.get());
    QCOMPARE(w->GetSeqDisplay()->GetSeqId(), patrol.m_lId);
    // The window plays the sequence itself; the grid is asked for nothing.
    QVERIFY(sig.lstCalls.isEmpty());
    // The first channel of the patrol, kLobby, is expected to play. QTRY_COMPARE polls because the
    // start completes asynchronously.
    QTRY_COMPARE(w->GetPlayStatus().lChnId, kLobby);
}

void TestVideoDnd::dropFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plays");
    // Only a .ts suffix plays, in any letter case, and only as the last dot-separated part, so
    // clip.ts.avi does not play.
    QTest::newRow("ts") << "clip.ts" << true;
    QTest::newRow("TS in capitals") << "CLIP.TS" << true;
    QTest::newRow("mixed case") << "clip.Ts" << true;
    QTest::newRow("mp4") << "clip.mp4" << false;
    QTest::newRow("ts inside the name") << "clip.ts.avi" << false;
    QTest::newRow("no suffix") << "clip" << false;
    // An empty name makes the test drop a remote http URL instead of a file.
    QTest::newRow("not a local file") << "" << false;
}

void TestVideoDnd::dropFile()
{
    QFETCH(QString, name);
    QFETCH(bool, plays);
    LoggedInSite site;
    QTemporaryDir dir;
    auto w = ShownWindow(0);
    QList<QUrl> lstUrl;
    if (name.isEmpty()) {
        // Hosts under the reserved .invalid domain never resolve.
        lstUrl << QUrl(QStringLiteral("http://example.invalid/clip.ts"));
    } else {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Each file is written with 200000 filler bytes, so the dropped file exists and is not
        // empty. QTemporaryDir deletes it when the test ends.
        file.write(QByteArray(200000, 'x'));
        file.close();
        lstUrl << QUrl::fromLocalFile(file.fileName());
    }
    auto pMime = std::make_unique<QMimeData>();
    pMime->setUrls(lstUrl);
    DropSignals sig(*w);
    Drop(*w, pMime.get());
    // The library plays the file in the window at once, without the worker.
    const CPlayStatusBean st = LibraryStatus(w->GetPlayWnd());
    // The status is read right after the drop with no wait, so a playing file must already be
    // registered when dropEvent returns.
    QCOMPARE(st.enPlayType, plays ? int(VIDEO_PLAY_FILE) : int(VIDEO_PLAY_NONE));
    // File drops, played or not, never reach the grid's signals.
    QVERIFY(sig.lstCalls.isEmpty());
}

void TestVideoDnd::mouseMoveQuietAfterResize()
{
    LoggedInSite site;
    auto w = ShownWindow(0);
    QSignalSpy spy(w.get(), &VideoPlay::mouse_move_in_pane);
    // The label and the no-video placeholder are found by object name, and moves over either of
    // them are expected to stay quiet after a resize.
    auto* pLabel = w->findChild<QLabel*>(QStringLiteral("label"));
    auto* pNoVideo = w->findChild<QWidget*>(QStringLiteral("oNoVideo"));
    auto move = [&](QWidget* pTarget) {
        QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers synchronously, so the spy count is final as soon as move returns.
        QApplication::sendEvent(pTarget, &e);
    };
    // The resize starts the quiet period, and the two moves that follow fall inside it.
    w->resize(400, 300);
    move(pNoVideo);
    move(pLabel);
    QCOMPARE(spy.count(), 0);
    // Once a second has passed since the resize, movement is reported again.
    QTRY_VERIFY_WITH_TIMEOUT((move(pNoVideo), spy.count() > 0), 10000);
}

void TestVideoDnd::buttonsReachTheGrid()
{
    LoggedInSite site;
    auto w = ShownWindow(6);
    // Both spies watch the window itself, which reports its own index to the grid.
    QSignalSpy clicks(w.get(), &VideoPlay::click_pane);
    QSignalSpy doubles(w.get(), &VideoPlay::double_click_pane);
    // A right press and release still counts as one click, carrying window index 6.
    QTest::mousePress(w.get(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseRelease(w.get(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 6);
    // A right double click sends no double-click signal, while the left one below sends exactly
    // one.
    QTest::mouseDClick(w.get(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(doubles.count(), 0);
    QTest::mouseDClick(w.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(doubles.count(), 1);
    QCOMPARE(doubles.at(0).at(0).toInt(), 6);
}

void TestVideoDnd::smartSearchTakesTheMouseWhileDrawing()
{
    LoggedInSite site;
    // Playback window 0 on screen 1.
    auto w = ShownWindow(0, false, 1);
    w->resize(220, 180); // ten pixels a cell
    CSmartSearch grid;
    w->SetSmartSearch(true, &grid);
    // Attaching hands the grid the window's library handle.
    QCOMPARE(grid.GetPlayWnd(), w->GetPlayWnd());
    // The grid only draws over a window that shows a channel's video.
    w->GetStatusBean()->m_status.lChnId = kLobby;
    w->GetStatusBean()->m_status.bPlaying = 1;
    // GetArea points into the grid's own buffer, so each later read sees the current marks without
    // being fetched again.
    const N_BOOL* pArea = grid.GetArea();

    // Attached but not drawing: the mouse is the window's own.
    QTest::mousePress(w.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(w.get(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 25));
    // Cell (0,0) is marked before any drawing, and a drag made while drawing is off leaves it
    // marked.
    QCOMPARE(pArea[0], 1);

    w->SetSmartAreaStatus(true);
    QVERIFY(grid.m_bDrawing);
    // Turning drawing on sizes the grid to the whole 220x180 window.
    QCOMPARE(grid.GetRect(), QRect(0, 0, 220, 180));
    QSignalSpy clicks(w.get(), &VideoPlay::click_pane);
    // A drag from a marked cell clears the block it spans.
    QTest::mousePress(w.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(w.get(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 25));
    // The same press and release still selects the window through click_pane while the grid takes
    // the drag.
    QCOMPARE(clicks.count(), 1); // the window is still selected
    // The drag from (5,5) to (25,25) spans cells 0 to 2 on each axis at ten pixels a cell, 22
    // cells to a row. So (0,0) at index 0 and (2,2) at index 46 are cleared, while (3,3) at index
    // 69 stays marked.
    QCOMPARE(pArea[0], 0);
    QCOMPARE(pArea[2 + 22 * 2], 0);
    QCOMPARE(pArea[3 + 22 * 3], 1);
    // A resize sizes the cells to the new video area.
    w->resize(440, 360);
    // QTRY_COMPARE waits because the new rectangle arrives only after the resize is processed.
    // Doubling 220 to 440 doubles the cell to 20 pixels.
    QTRY_COMPARE(grid.GetRect(), QRect(0, 0, 440, 360));
    QCOMPARE(grid.CellWidth(), 20);

    // Detached: drawing calls only log.
    w->SetSmartSearch(false, nullptr);
    w->SetSmartAreaStatus(false);
    // m_bDrawing is still true, so the request to stop drawing never reached the detached grid.
    QVERIFY(grid.m_bDrawing);
}

TORVEL_TEST_MAIN(TestVideoDnd)
#include "tst_video_dnd.moc"
