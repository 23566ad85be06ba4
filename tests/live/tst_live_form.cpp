// A live page on the demo site: the recording events it announces, the views and sequence
// buttons by the user's rights, saving its screen as a view, the sequence buttons, full screen
// and back, restoring the last screen, and closing the page.

#include "TestMain.h"
#include "live_form.h"

#include "live_play_ctrl.h"
#include "live_video_manager.h"
#include "panelctrl_btn.h"
#include "patrol_panel.h"
#include "play_ctrl_layout.h"
#include "txt_err_code.h"
#include "video_play.h"
#include "video_seq_display.h"
#include "view_panel.h"
#include "view_save_dlg.h"

#include "TestSite.h"
#include "UiWatch.h"

#include "EventBeans.h"
#include "SimControl.h"
#include "SvcErrors.h"
#include "ViewBeans.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::WaitFor;
using testsupport::WhenShown;

namespace {

// Event group that every row of recordingEvents raises its event in; only the event type and text
// change from row to row.
const int kEventGroupRecord = 14;

// Searches the whole subtree below pParent by exact object name, since findChild is recursive by
// default. A missing child ends the test run through qFatal instead of returning null, so callers
// can use the result without a check.
template <class T> T* Child(QObject* pParent, const char* pszName)
{
    T* p = pParent->findChild<T*>(QLatin1String(pszName));
    if (p == nullptr)
        qFatal("no child %s", pszName);
    return p;
}

// The page's video grid, which is the LiveVideoManager named "oVideoPlay".
LiveVideoManager* Grid(LiveForm& page)
{
    return Child<LiveVideoManager>(&page, "oVideoPlay");
}

// Looks in two steps: first the LivePlayCtrl named "oPlayCtrl" on the page, then the named button
// inside that bar. A button with the same name elsewhere on the page is therefore never picked up.
QPushButton* BarButton(LiveForm& page, const char* pszName)
{
    return Child<QPushButton>(Child<LivePlayCtrl>(&page, "oPlayCtrl"), pszName);
}

// Counts the views that ViewQueryElement returns for argument 1. Tests compare this count before
// and after a save: one more means a new view was added, the same count means an existing view was
// overwritten.
int StoredViewCount()
{
    std::list<CViewBean> lst;
    CServiceManager::GetInstance()->ViewQueryElement(lst, 1);
    return static_cast<int>(lst.size());
}

// A page hosted in a window, as the main window's tab stack holds it.
struct HostedPage
{
    // host is declared before page, so it is built first and can be the page's parent. The host
    // owns the page through Qt parenting, so page must not be used once host is gone. m_ePage is
    // set to TAB_PAGE_LIVE_1, which is the id fullScreenAndBack expects in sig_full_screen.
    explicit HostedPage(int nScreen) : host(new QWidget), page(new LiveForm(nScreen, host.get()))
    {
        // With zero margins the page fills the host exactly. fullScreenAndBack relies on this when
        // it compares the page's geometry after leaving full screen with its docked geometry.
        auto* pLayout = new QVBoxLayout(host.get());
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->addWidget(page);
        page->m_ePage = TAB_PAGE_LIVE_1;
        // A fixed 1280x800 host gives every hosted test the same docked size.
        host->resize(1280, 800);
    }
    std::unique_ptr<QWidget> host;
    LiveForm* page;
};

} // namespace

class TestLiveForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordingEvents_data();
    void recordingEvents();
    void lowerGroupFollowsRights_data();
    void lowerGroupFollowsRights();
    void saveViewOffersOverwriteOnlyForOwnView();
    void saveViewFailureKeepsCurrentView_data();
    void saveViewFailureKeepsCurrentView();
    void deletedViewMakesNextSaveNew();
    void sequenceButtonsFollowSelection();
    void nextWithoutSequenceDoesNothing();
    void fullScreenAndBack();
    void floatingBarShowsAndHides();
    void escapeOutsideFullScreenDoesNothing();
    void initPageRestoresLastScreen_data();
    void initPageRestoresLastScreen();
    void closingPageStopsWindowsAndForgetsView();
    void viewPanelPlaysIntoGrid();

private:
    // A fresh logged-in demo site for each test function, created in init and destroyed in
    // cleanup. Rights, views and faults changed by one test therefore do not carry over into the
    // next.
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestLiveForm::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestLiveForm::cleanup()
{
    // Faults armed with SimControl::FailNext and watching started by the testsupport helpers are
    // cleared before the site is destroyed, so neither can act on a later test.
    SimControl::ClearFaults();
    testsupport::StopWatching();
    m_pSite.reset();
}

// Columns are the event type raised, the event text (a file path or empty), the expected
// announcement texts in order, the expected message kind and the expected folder. An empty text
// list, as in the type 66 row, means nothing may be announced.
void TestLiveForm::recordingEvents_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("folder");

    // Every live page hears both; each is announced once, not once per page.
    QTest::newRow("recording done") << 67 << "/data/rec/Lobby_0001.avi"
                                    << QStringList{"Recording succeeded (Lobby_0001.avi)."} << 2 << "/data/rec/";
    // For the path "/data/rec/a$b$.avi" the row expects the text "Recording succeeded (a $b
    // $.avi).", while strFile must still hold the unchanged path.
    QTest::newRow("dollar in name") << 67 << "/data/rec/a$b$.avi" << QStringList{"Recording succeeded (a $b $.avi)."}
                                    << 2 << "/data/rec/";
    QTest::newRow("central stopped") << 68 << QString() << QStringList{"Central recording stopped."} << 1 << QString();
    QTest::newRow("other event") << 66 << QString() << QStringList() << 0 << QString();
}

// Four pages on screens 2, 0, 3 and 4 all hear the same event. The log must hold the expected
// texts exactly once, which shows the event is announced once in total rather than once by each
// page.
void TestLiveForm::recordingEvents()
{
    QFETCH(int, type);
    QFETCH(QString, path);
    QFETCH(QStringList, texts);
    QFETCH(int, kind);
    QFETCH(QString, folder);

    Messages log;
    std::vector<std::unique_ptr<LiveForm>> pages;
    for (int nScreen : {2, 0, 3, 4})
        pages.emplace_back(new LiveForm(nScreen));

    CEventBean event(type, 1, 7);
    event.m_strText = path.toStdString();
    SimControl::RaiseEvent(kEventGroupRecord, event);
    // Waits until the simulator has delivered the event to its listeners before polling the log,
    // so the QTRY_COMPARE is not also racing the delivery.
    QVERIFY(SimControl::WaitEventsDelivered());
    QTRY_COMPARE(log.All(), texts);
    // No page adds a late second announcement.
    QTest::qWait(100);
    QCOMPARE(log.All(), texts);
    // Every record must have the row's kind and folder. Only kind 2 must also carry the full path
    // in strFile; for example the "recording done" row expects kind 2, folder "/data/rec/" and
    // file "/data/rec/Lobby_0001.avi".
    for (const PopMsg& msg : log.Records()) {
        QCOMPARE(msg.nType, kind);
        QCOMPARE(QString::fromStdString(msg.strPath), folder);
        if (kind == 2)
            QCOMPARE(QString::fromStdString(msg.strFile), path);
    }
}

// Each row grants or denies four rights. lowerGroupFollowsRights maps them to permissions of user
// "admin": 9 for the views tool bar, 10 for views, 11 for the sequence tool bar and 12 for
// sequences.
void TestLiveForm::lowerGroupFollowsRights_data()
{
    QTest::addColumn<bool>("view");
    QTest::addColumn<bool>("viewTools");
    QTest::addColumn<bool>("patrol");
    QTest::addColumn<bool>("patrolTools");
    QTest::newRow("everything") << true << true << true << true;
    QTest::newRow("views without tool bar") << true << false << true << true;
    QTest::newRow("views only") << true << true << false << false;
    QTest::newRow("sequences only, no tool bar") << false << false << true << false;
    QTest::newRow("neither") << false << false << false << false;
}

void TestLiveForm::lowerGroupFollowsRights()
{
    QFETCH(bool, view);
    QFETCH(bool, viewTools);
    QFETCH(bool, patrol);
    QFETCH(bool, patrolTools);

    // The page is hosted and shown so that isVisible reports the real state of the widget tree; in
    // a hidden page every button would read as invisible.
    HostedPage hosted(0);
    LiveForm& page = *hosted.page;
    hosted.host->show();
    auto* pBtnView = Child<PanelCtrlBtn>(&page, "btnView");
    auto* pBtnPatrol = Child<PanelCtrlBtn>(&page, "btnPatrol1");
    // Both control buttons must sit in one PanelCtrlBtnGroup. The check fails at this point if
    // btnView has any other parent.
    auto* pGroup = qobject_cast<PanelCtrlBtnGroup*>(pBtnView->parentWidget());
    QVERIFY(pGroup);

    // A first log-in with every right, then one with the row's rights: the page must follow a
    // change of user, not only a first start.
    page.InitPage();
    // These rights are expected to take effect only through the InitPage call that follows.
    SimControl::SetUserPermission("admin", 9, viewTools);
    SimControl::SetUserPermission("admin", 10, view);
    SimControl::SetUserPermission("admin", 11, patrolTools);
    SimControl::SetUserPermission("admin", 12, patrol);
    page.InitPage();

    // isHidden reads only a widget's own hidden flag, independent of whether its parents are
    // shown. Each panel's "ScenePanelFrame" must be shown exactly when that panel's tool-bar right
    // is granted.
    QCOMPARE(!Child<QWidget>(Child<ViewPanel>(&page, "oView"), "ScenePanelFrame")->isHidden(), viewTools);
    QCOMPARE(!Child<QWidget>(Child<PatrolPanel>(&page, "oPatrol"), "ScenePanelFrame")->isHidden(), patrolTools);
    // The expected button order is views first, then sequences, with any denied button left out.
    // For example "sequences only, no tool bar" expects just {btnPatrol1}, and "neither" expects
    // an empty list and a hidden group.
    QList<PanelCtrlBtn*> lstExpected;
    if (view)
        lstExpected << pBtnView;
    if (patrol)
        lstExpected << pBtnPatrol;
    QCOMPARE(pGroup->GetCtrlButtons(), lstExpected);
    QCOMPARE(pBtnView->isVisible(), view);
    QCOMPARE(pBtnPatrol->isVisible(), patrol);
    QCOMPARE(pGroup->isVisible(), view || patrol);

    // Rights given back: the views button is first again, so the arrow opens the views.
    for (int nPerm : {9, 10, 11, 12})
        SimControl::SetUserPermission("admin", nPerm, true);
    page.InitPage();
    QCOMPARE(pGroup->GetCtrlButtons(), (QList<PanelCtrlBtn*>{pBtnView, pBtnPatrol}));
    QVERIFY(pGroup->isVisible());
    // The "point2" arrow must point again at the views panel, because the views button leads the
    // group once more.
    QCOMPARE(Child<PanelCtrlBtn>(&page, "point2")->m_pPanel, static_cast<QWidget*>(Child<ViewPanel>(&page, "oView")));
}

// Sequence of the test: play one channel into window 0, save it as a new view, change the layout
// and save over that view, then play a default view and check that overwriting it is refused.
void TestLiveForm::saveViewOffersOverwriteOnlyForOwnView()
{
    Messages log;
    LiveForm page(0);
    // Waits until window 0 reports the played channel, so the saved view contains it.
    Grid(page)->OnPlayStream(MakeChnId(2, 0), 255);
    QTRY_COMPARE(Grid(page)->GetPane(0)->GetPlayStatus().lChnId, MakeChnId(2, 0));
    const int nBefore = StoredViewCount();

    // Nothing played from a view yet: only a new name can be given.
    bool bSaveEnabled = true;
    // WhenShown arms a handler for the next ViewSaveDlg. It has to be set up before onSaveAsView,
    // and the assertions after that call expect the dialog to be finished by the time it returns.
    WhenShown<ViewSaveDlg>([&](ViewSaveDlg* pDlg) {
        bSaveEnabled = Child<QRadioButton>(pDlg, "btnSave")->isEnabled();
        Child<QLineEdit>(pDlg, "oViewName")->setText(QStringLiteral("Night shift"));
        pDlg->accept();
    });
    page.onSaveAsView();
    QVERIFY(!bSaveEnabled);
    QCOMPARE(log.All(), QStringList{"View saved successfully."});
    QCOMPARE(StoredViewCount(), nBefore + 1);
    // After a save the page's current view is the new one. Real ids are positive; -1 means no
    // current view, as deletedViewMakesNextSaveNew shows.
    const COMMON_ID lNewId = page.GetCurViewId();
    QVERIFY(lNewId > 0);
    CViewBean stored;
    QCOMPARE(m_pSite->svc()->ViewGetElement(lNewId, stored), 0);
    QCOMPARE(stored.m_strName, std::string("Night shift"));
    QCOMPARE(stored.m_nKind, LiveForm::kSavedViewKind);
    QCOMPARE(stored.m_mapRes.at(0).m_lChnId, MakeChnId(2, 0));

    // The page's own view is offered for overwriting, and overwriting keeps its id and name.
    Grid(page)->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(11));
    // For the page's own view, the overwrite radio must be both enabled and checked, and its label
    // must name the view. The layout was changed to 11 just before, so the stored layout shows
    // that this save overwrote the view.
    QString strSaveText;
    WhenShown<ViewSaveDlg>([&](ViewSaveDlg* pDlg) {
        auto* pSave = Child<QRadioButton>(pDlg, "btnSave");
        bSaveEnabled = pSave->isEnabled() && pSave->isChecked();
        strSaveText = pSave->text();
        pDlg->accept();
    });
    log.Clear();
    page.onSaveAsView();
    QVERIFY(bSaveEnabled);
    QVERIFY(strSaveText.contains(QStringLiteral("Night shift")));
    QCOMPARE(log.All(), QStringList{"View saved successfully."});
    // The count is still nBefore + 1: the view was overwritten, not added again.
    QCOMPARE(StoredViewCount(), nBefore + 1);
    QCOMPARE(m_pSite->svc()->ViewGetElement(lNewId, stored), 0);
    QCOMPARE(stored.m_strName, std::string("Night shift"));
    QCOMPARE(int(stored.m_enLayout), 11);
    QCOMPARE(page.GetCurViewId(), lNewId);

    // A default view played last is never overwritten from the screen.
    CViewBean defaultView;
    // View 2 is one of the demo's default views. After it is played, the current id becomes 2 but
    // the overwrite choice is disabled; cancelling the dialog logs nothing and leaves the id at 2.
    QCOMPARE(m_pSite->svc()->ViewGetElement(2, defaultView), 0);
    page.OnPlayView(defaultView);
    WhenShown<ViewSaveDlg>([&](ViewSaveDlg* pDlg) {
        bSaveEnabled = Child<QRadioButton>(pDlg, "btnSave")->isEnabled();
        pDlg->reject();
    });
    log.Clear();
    page.onSaveAsView();
    QVERIFY(!bSaveEnabled);
    QVERIFY(log.All().isEmpty());
    QCOMPARE(page.GetCurViewId(), COMMON_ID(2));
}

// Both error codes, a failed store and a missing right, must lead to the same outcome.
void TestLiveForm::saveViewFailureKeepsCurrentView_data()
{
    QTest::addColumn<int>("nCode");
    QTest::newRow("store failed") << int(SVC_ERR_DB_OPERATION);
    QTest::newRow("no right") << int(SVC_ERR_NO_RIGHT);
}

void TestLiveForm::saveViewFailureKeepsCurrentView()
{
    QFETCH(int, nCode);
    Messages log;
    LiveForm page(0);
    CViewBean view;
    QCOMPARE(m_pSite->svc()->ViewGetElement(6, view), 0);
    page.OnPlayView(view);
    const int nBefore = StoredViewCount();

    // The demo's "Entrances" view is a custom view, so the page may save as a new one.
    SimControl::FailNext("ViewAddElement", 1, nCode);
    // Refused, the dialog comes back with the typed name; cancelled then, nothing is saved.
    QString strBack;
    // The inner WhenShown is armed while the first dialog is still open, before accept. It
    // therefore catches the dialog that the page shows again after the refused add, reads the name
    // carried over and cancels.
    WhenShown<ViewSaveDlg>([&](ViewSaveDlg* pDlg) {
        Child<QRadioButton>(pDlg, "btnSaveAs")->setChecked(true);
        Child<QLineEdit>(pDlg, "oViewName")->setText(QStringLiteral("Copy"));
        WhenShown<ViewSaveDlg>([&](ViewSaveDlg* pAgain) {
            strBack = Child<QLineEdit>(pAgain, "oViewName")->text();
            pAgain->reject();
        });
        pDlg->accept();
    });
    page.onSaveAsView();
    QCOMPARE(strBack, QStringLiteral("Copy"));
    // There must be exactly one message, of kind 0, whose text is TxtErrCode's text for the row's
    // code. The current view stays 6 and no view is added.
    const QList<PopMsg> msgs = log.Records();
    QCOMPARE(msgs.size(), 1);
    QCOMPARE(msgs.first().nType, 0);
    QCOMPARE(msgs.first().strMsg, TxtErrCode::GetInstance()->GetErrorText(nCode));
    QCOMPARE(page.GetCurViewId(), COMMON_ID(6));
    QCOMPARE(StoredViewCount(), nBefore);

    // Cancelling saves nothing and says nothing.
    WhenShown<ViewSaveDlg>([](ViewSaveDlg* pDlg) { pDlg->reject(); });
    log.Clear();
    page.onSaveAsView();
    QVERIFY(log.All().isEmpty());
    QCOMPARE(StoredViewCount(), nBefore);
}

// Only deleting the current view (6) resets it to -1; deleting view 5 does not. With no current
// view, the overwrite choice is disabled again on the next save.
void TestLiveForm::deletedViewMakesNextSaveNew()
{
    LiveForm page(0);
    CViewBean view;
    QCOMPARE(m_pSite->svc()->ViewGetElement(6, view), 0);
    page.OnPlayView(view);
    QCOMPARE(page.GetCurViewId(), COMMON_ID(6));

    auto* pPanel = Child<ViewPanel>(&page, "oView");
    emit pPanel->delete_view(5); // another view
    QCOMPARE(page.GetCurViewId(), COMMON_ID(6));
    emit pPanel->delete_view(6);
    QCOMPARE(page.GetCurViewId(), COMMON_ID(-1));

    bool bSaveEnabled = true;
    WhenShown<ViewSaveDlg>([&](ViewSaveDlg* pDlg) {
        bSaveEnabled = Child<QRadioButton>(pDlg, "btnSave")->isEnabled();
        pDlg->reject();
    });
    page.onSaveAsView();
    QVERIFY(!bSaveEnabled);
}

// The page is hosted and shown because the test checks whether Pause and Resume are visible.
void TestLiveForm::sequenceButtonsFollowSelection()
{
    HostedPage hosted(0);
    LiveForm& page = *hosted.page;
    hosted.host->show();
    LiveVideoManager* pGrid = Grid(page);
    QPushButton* pNext = BarButton(page, "Next");
    QPushButton* pPause = BarButton(page, "Pause");
    QPushButton* pResume = BarButton(page, "Resume");

    // No sequence anywhere.
    pGrid->SetSelPane(1);
    // With pane 1 selected and nothing running, Next, Previous and Pause are all disabled.
    QVERIFY(!pNext->isEnabled());
    QVERIFY(!BarButton(page, "Previous")->isEnabled());
    QVERIFY(!pPause->isEnabled());

    // The selected window runs a sequence of its own.
    pGrid->OnPlayPatrol(1);
    // The bar is checked after the selection moves onto pane 1, whose window now holds a sequence
    // with an id above zero.
    pGrid->SetSelPane(0);
    pGrid->SetSelPane(1);
    QVERIFY(pGrid->GetSelPane()->GetSeqDisplay()->GetSeqId() > 0);
    QVERIFY(pNext->isEnabled());
    QVERIFY(pPause->isVisible());
    pPause->click();
    QVERIFY(pGrid->GetSelPane()->GetSeqDisplay()->IsPaused());
    QVERIFY(pResume->isVisible());
    // Another window without a sequence, and back: the buttons follow the selected window.
    pGrid->SetSelPane(0);
    QVERIFY(!pNext->isEnabled());
    pGrid->SetSelPane(1);
    QVERIFY(pNext->isEnabled());
    QVERIFY(pResume->isVisible());
    pResume->click();
    QVERIFY(!pGrid->GetSelPane()->GetSeqDisplay()->IsPaused());

    // A whole-screen sequence of the custom views enables them for every window, and Pause
    // pauses it rather than the window's own.
    QList<qint32> lstViews{6};
    // Starts a whole-screen sequence over the single custom view 6. Next is then enabled on pane
    // 2, even though that pane runs no sequence of its own.
    pGrid->OnPlayCustomViewSeq(lstViews, 5);
    QVERIFY(pGrid->IsSeqRunning());
    pGrid->SetSelPane(2);
    QVERIFY(pNext->isEnabled());
    pPause->click();
    QVERIFY(pGrid->IsSeqPaused());
    // Pause acted on the grid's sequence, so on pane 3 the bar still shows Resume instead of
    // Pause.
    pGrid->SetSelPane(3);
    QVERIFY(pResume->isVisible());
    QVERIFY(!pPause->isVisible());
}

// With one channel playing and no sequence, OnNext, OnPrev and OnPause must change nothing: no
// sequence starts, and the channel in window 0 and the layout stay the same.
void TestLiveForm::nextWithoutSequenceDoesNothing()
{
    LiveForm page(0);
    LiveVideoManager* pGrid = Grid(page);
    pGrid->OnPlayStream(MakeChnId(2, 0), 255);
    CViewBean before;
    page.GetScreenView(before);
    page.OnNext();
    page.OnPrev();
    page.OnPause();
    CViewBean after;
    page.GetScreenView(after);
    QVERIFY(!pGrid->IsSeqRunning());
    QCOMPARE(after.m_mapRes.at(0).m_lChnId, before.m_mapRes.at(0).m_lChnId);
    QCOMPARE(int(after.m_enLayout), int(before.m_enLayout));
}

// The docked geometry is read only after the host is exposed, so the last QTRY_COMPARE checks a
// real layout position.
void TestLiveForm::fullScreenAndBack()
{
    HostedPage hosted(0);
    LiveForm& page = *hosted.page;
    hosted.host->show();
    QVERIFY(QTest::qWaitForWindowExposed(hosted.host.get()));
    const QRect rcDocked = page.geometry();
    auto* pLeft = Child<QWidget>(&page, "oLeftPanel");
    auto* pBlank = Child<QWidget>(&page, "blankFrame");
    auto* pBar = Child<LivePlayCtrl>(&page, "oPlayCtrl");
    QPushButton* pFull = BarButton(page, "btnFullScreen");
    QSignalSpy spy(&page, &PageForm::sig_full_screen);

    // Entering full screen makes the page its own window, hides the left panel, shows blankFrame
    // and floats the bar as a stay-on-top window. sig_full_screen may arrive later, so the test
    // waits for it and expects the page id and true.
    pFull->click();
    QVERIFY(page.IsFullScreen());
    QVERIFY(pFull->isChecked());
    QCOMPARE(pFull->toolTip(), QStringLiteral("Exit Full Screen"));
    QVERIFY(spy.wait(2000));
    QCOMPARE(spy.last().at(0).value<TAB_PAGE_E>(), TAB_PAGE_LIVE_1);
    QCOMPARE(spy.last().at(1).toBool(), true);
    QVERIFY(page.isWindow());
    QVERIFY(pLeft->isHidden());
    QVERIFY(!pBlank->isHidden());
    QVERIFY(pBar->isWindow());
    QVERIFY(pBar->windowFlags() & Qt::WindowStaysOnTopHint);

    // Only the release of Escape is sent, and full screen ends at once: the spy already holds the
    // second signal, carrying false, without any wait.
    QTest::keyRelease(&page, Qt::Key_Escape);
    QVERIFY(!page.IsFullScreen());
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.last().at(1).toBool(), false);
    QVERIFY(!page.isWindow());
    QVERIFY(!pLeft->isHidden());
    QVERIFY(pBlank->isHidden());
    QVERIFY(!pBar->isWindow());
    QVERIFY(pBar->isVisible());
    QVERIFY(!pFull->isChecked());
    QCOMPARE(pFull->toolTip(), QStringLiteral("Full Screen"));
    // Back in its place in the host.
    QTRY_COMPARE(page.geometry(), rcDocked);
}

// Events are sent directly, so no real mouse is needed. While in full screen, entering blankFrame
// shows the bar and leaving the bar hides it, except while the layout picker is shown. Once the
// picker is hidden, a WindowDeactivate on the bar hides it.
void TestLiveForm::floatingBarShowsAndHides()
{
    HostedPage hosted(0);
    LiveForm& page = *hosted.page;
    hosted.host->show();
    auto* pBar = Child<LivePlayCtrl>(&page, "oPlayCtrl");
    auto* pBlank = Child<QWidget>(&page, "blankFrame");
    QSignalSpy spy(&page, &PageForm::sig_full_screen);
    // OnFullScreen toggles the mode: this call enters full screen, and the second call further
    // down leaves it. After that the bar is docked and visible, and a Leave event no longer hides
    // it.
    page.OnFullScreen();
    QVERIFY(spy.wait(2000));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(pBlank, &enter);
    QVERIFY(pBar->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(pBar, &leave);
    QVERIFY(!pBar->isVisible());

    // With the layout picker open the bar stays while the mouse is over the picker.
    QApplication::sendEvent(pBlank, &enter);
    pBar->GetLayoutPicker()->show();
    QApplication::sendEvent(pBar, &leave);
    QVERIFY(pBar->isVisible());
    pBar->GetLayoutPicker()->hide();
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(pBar, &deactivate);
    QVERIFY(!pBar->isVisible());

    page.OnFullScreen();
    QVERIFY(pBar->isVisible());
    // Docked again, leaving the bar hides nothing.
    QApplication::sendEvent(pBar, &leave);
    QVERIFY(pBar->isVisible());
}

// Escape on a docked page must send no signal within 150 ms, and must not hide the left panel.
void TestLiveForm::escapeOutsideFullScreenDoesNothing()
{
    HostedPage hosted(0);
    LiveForm& page = *hosted.page;
    hosted.host->show();
    QSignalSpy spy(&page, &PageForm::sig_full_screen);
    QTest::keyRelease(&page, Qt::Key_Escape);
    QTest::qWait(150);
    QVERIFY(spy.isEmpty());
    QVERIFY(!page.IsFullScreen());
    QVERIFY(!Child<QWidget>(&page, "oLeftPanel")->isHidden());
}

// Columns: whether the page counts as open, the layout and view id stored for screen 3, and the
// layout and view id expected after InitPage. A stored id with no view behind it (99) keeps the
// layout but yields -1; a closed page yields kDefaultLayout and -1 whatever was stored.
void TestLiveForm::initPageRestoresLastScreen_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("layout");
    QTest::addColumn<qlonglong>("viewId");
    QTest::addColumn<int>("expectedLayout");
    QTest::addColumn<qlonglong>("expectedViewId");
    QTest::newRow("open, known view") << true << 11 << 6LL << 11 << 6LL;
    QTest::newRow("open, deleted view") << true << 15 << 99LL << 15 << -1LL;
    QTest::newRow("closed page") << false << 11 << 6LL << int(LiveForm::kDefaultLayout) << -1LL;
}

void TestLiveForm::initPageRestoresLastScreen()
{
    QFETCH(bool, open);
    QFETCH(int, layout);
    QFETCH(qlonglong, viewId);
    QFETCH(int, expectedLayout);
    QFETCH(qlonglong, expectedViewId);

    LiveForm page(3);
    // The state is stored under screen 3, the same screen the page was built for.
    QCOMPARE(m_pSite->svc()->SetLastScreenState(3, layout, viewId), 0);
    // m_bOpen is set directly to choose between restoring the stored state (true) and starting
    // from the defaults (false).
    page.m_bOpen = open;
    page.InitPage();
    CViewBean view;
    page.GetScreenView(view);
    QCOMPARE(int(view.m_enLayout), expectedLayout);
    QCOMPARE(page.GetCurViewId(), COMMON_ID(expectedViewId));
    // Nothing is played by the restore itself.
    for (const auto& entry : view.m_mapRes)
        QVERIFY(entry.second.m_lChnId < 1);
}

// View 6 is played until window 0 shows a channel. After OnClosePage the current view is -1 at
// once, but stopping the windows may take time, so WaitFor polls until no window has a channel id
// above 0.
void TestLiveForm::closingPageStopsWindowsAndForgetsView()
{
    LiveForm page(0);
    CViewBean view;
    QCOMPARE(m_pSite->svc()->ViewGetElement(6, view), 0);
    page.OnPlayView(view);
    QVERIFY(WaitFor([&]() {
        CViewBean shown;
        page.GetScreenView(shown);
        return shown.m_mapRes.at(0).m_lChnId > 0;
    }));

    page.OnClosePage();
    QCOMPARE(page.GetCurViewId(), COMMON_ID(-1));
    QVERIFY(WaitFor([&]() {
        CViewBean after;
        page.GetScreenView(after);
        for (const auto& entry : after.m_mapRes) {
            if (entry.second.m_lChnId > 0)
                return false;
        }
        return true;
    }));
}

// Emitting the ViewPanel's play_view signal sets the page's current view to 6 right away; window 0
// and the layout then follow the view.
void TestLiveForm::viewPanelPlaysIntoGrid()
{
    LiveForm page(0);
    CViewBean view;
    QCOMPARE(m_pSite->svc()->ViewGetElement(6, view), 0);
    emit Child<ViewPanel>(&page, "oView")->play_view(view);
    QCOMPARE(page.GetCurViewId(), COMMON_ID(6));
    CViewBean shown;
    QVERIFY(WaitFor([&]() {
        page.GetScreenView(shown);
        return shown.m_mapRes.at(0).m_lChnId == view.m_mapRes.at(0).m_lChnId;
    }));
    QCOMPARE(int(shown.m_enLayout), int(view.m_enLayout));
}

TORVEL_TEST_MAIN(TestLiveForm)
#include "tst_live_form.moc"
