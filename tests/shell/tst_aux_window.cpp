// The detached window that holds pages taken out of the main window: maximising and restoring,
// closing (it asks its owner to delete it and never deletes itself), hiding behind full-screen
// video, and handing its pages back when it goes.

#include "TestMain.h"
#include "auxiliary_monitor_form.h"
#include "auxiliary_title_form.h"
#include "custom_tab_widget.h"
#include "page_form.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// A module page that counts the hooks the tab bars call on it.
class CountingPage : public PageForm
{
    Q_OBJECT

public:
    CountingPage(TAB_PAGE_E ePage, QWidget* parent) : PageForm(parent) { m_ePage = ePage; }

    void InitPage() override {}
    void OnOpenPage() override { ++nOpened; }
    void OnClosePage() override { ++nClosed; }

    int nOpened = 0;
    int nClosed = 0;
};

// What the main window does with its auxiliary windows: keeps them in a list keyed by native window id,
// and on a delete request drops the window from the list at once and deletes it later.
class AuxOwner : public QObject
{
    Q_OBJECT

public:
    AuxiliaryMonitorForm* Create(QWidget** pages)
    {
        auto* pAux = new AuxiliaryMonitorForm(pages);
        connect(pAux, &AuxiliaryMonitorForm::delete_aux_screen, this, &AuxOwner::OnDeleteAuxScreen);
        lstAux << pAux;
        return pAux;
    }

    ~AuxOwner() override { qDeleteAll(lstAux); }

    QList<AuxiliaryMonitorForm*> lstAux;
    int nRequests = 0;

public slots:
    void OnDeleteAuxScreen(quintptr nKey)
    {
        ++nRequests;
        for (int i = lstAux.size() - 1; i >= 0; --i) {
            if (static_cast<quintptr>(lstAux[i]->winId()) == nKey)
                lstAux.takeAt(i)->deleteLater();
        }
    }
};

// A stand-in of the main window: the parent of the pages and of nothing else.
struct Pages
{
    Pages()
    {
        for (QWidget*& pPage : array)
            pPage = nullptr;
        for (TAB_PAGE_E ePage : {TAB_PAGE_LIVE_1, TAB_PAGE_PLAYBACK, TAB_PAGE_TVWALL, TAB_PAGE_ALARM_RECORD}) {
            auto* pPage = new CountingPage(ePage, &owner);
            pPage->hide();
            array[ePage] = pPage;
        }
    }

    // Without a main window the tab bars leave released pages parentless.
    ~Pages()
    {
        for (QWidget* pPage : array) {
            if (pPage != nullptr && pPage->parent() == nullptr)
                delete pPage;
        }
    }

    CountingPage* page(TAB_PAGE_E ePage) const { return static_cast<CountingPage*>(array[ePage]); }

    QWidget owner;
    QWidget* array[TAB_PAGE_NONE];
};

QPushButton* CloseButton(AuxiliaryMonitorForm* pAux)
{
    return pAux->findChild<QPushButton*>(QStringLiteral("FrameClose"));
}

QPushButton* MaxButton(AuxiliaryMonitorForm* pAux)
{
    return pAux->findChild<QPushButton*>(QStringLiteral("FrameMaxRestore"));
}

AuxiliaryTitleForm* Title(AuxiliaryMonitorForm* pAux)
{
    return pAux->findChild<AuxiliaryTitleForm*>();
}

// A maximised window sits at the top left of its screen's available area and covers exactly
// that area, or the area grown to the window's minimum size where the screen is smaller (the
// offscreen screen is; whether the platform honours the minimum differs).
bool IsMaximisedGeometry(AuxiliaryMonitorForm* pAux)
{
    const QRect rcArea = pAux->screen()->availableGeometry();
    const QRect rc = pAux->geometry();
    return rc.topLeft() == rcArea.topLeft() &&
           (rc.size() == rcArea.size() || rc.size() == rcArea.size().expandedTo(pAux->minimumSize()));
}

// Drags the title bar with the left button from its label by ptDelta.
void DragTitle(AuxiliaryMonitorForm* pAux, const QPoint& ptDelta)
{
    AuxiliaryTitleForm* pTitle = Title(pAux);
    const QPoint ptLocal(10, pTitle->height() / 2);
    const QPoint ptGlobal = pTitle->mapToGlobal(ptLocal);
    QMouseEvent press(QEvent::MouseButtonPress, ptLocal, ptGlobal, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTitle, &press);
    QMouseEvent move(QEvent::MouseMove, ptLocal + ptDelta, ptGlobal + ptDelta, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pTitle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, ptLocal + ptDelta, ptGlobal + ptDelta, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(pTitle, &release);
}

// Maximises or restores the window the way the operator does it.
void Toggle(AuxiliaryMonitorForm* pAux, bool bByButton)
{
    if (bByButton) {
        QTest::mouseClick(MaxButton(pAux), Qt::LeftButton);
        return;
    }
    // The label does not want the double click, so it reaches the title bar.
    QLabel* pLabel = Title(pAux)->findChild<QLabel*>(QStringLiteral("label"));
    QTest::mouseDClick(pLabel, Qt::LeftButton);
}

} // namespace

class TestAuxWindow : public QObject
{
    Q_OBJECT

private slots:
    void stylingNames();
    void tabsOfTheWindow();

    void maximiseRestoreRoundTrip_data();
    void maximiseRestoreRoundTrip();

    void closingAsksOwnerToDelete_data();
    void closingAsksOwnerToDelete();
    void lastTabClosedAsksForDeletion();
    void deletedWindowHandsPagesBack();

    void videoFullScreenHidesOnlyThisWindow();
};

// The style sheet draws the auxiliary windows exactly like the main window by these names.
void TestAuxWindow::stylingNames()
{
    Pages pages;
    AuxiliaryMonitorForm aux(pages.array);
    QCOMPARE(aux.objectName(), QStringLiteral("CustomTabPane"));
    QVERIFY(aux.windowFlags().testFlag(Qt::Tool));
    QVERIFY(aux.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(aux.size(), QSize(1024, 768));
    QCOMPARE(aux.minimumSize(), QSize(1024, 768));
    for (const char* pszName : {"MainFrameTitle", "FrameMaxRestore", "FrameClose"})
        QVERIFY2(aux.findChild<QWidget*>(QLatin1String(pszName)) != nullptr, pszName);
    auto* pTabs = aux.findChild<CCustomTabWidget*>(QStringLiteral("MainCustomTab"));
    QVERIFY(pTabs != nullptr);
    QVERIFY(pTabs->parentWidget() != nullptr);
    QVERIFY(MaxButton(&aux)->isCheckable());
}

// Added tabs are appended in order; OpenTab answers only for pages this window holds.
void TestAuxWindow::tabsOfTheWindow()
{
    Pages pages;
    AuxOwner owner;
    AuxiliaryMonitorForm* pAux = owner.Create(pages.array);
    pAux->AddTab(TAB_PAGE_TVWALL);
    pAux->AddTab(TAB_PAGE_PLAYBACK);
    QCOMPARE(pAux->GetTabList(), (QList<TAB_PAGE_E>{TAB_PAGE_TVWALL, TAB_PAGE_PLAYBACK}));
    QCOMPARE(pAux->GetCurrentTab(), TAB_PAGE_PLAYBACK);
    QCOMPARE(pages.page(TAB_PAGE_TVWALL)->nOpened, 1);
    QVERIFY(pages.page(TAB_PAGE_TVWALL)->m_bOpen);
    QVERIFY(pAux->isAncestorOf(pages.page(TAB_PAGE_TVWALL)));

    QVERIFY(pAux->OpenTab(TAB_PAGE_TVWALL, false, true));
    QCOMPARE(pAux->GetCurrentTab(), TAB_PAGE_TVWALL);
    QVERIFY(!pAux->OpenTab(TAB_PAGE_LIVE_1, false, true));
    QCOMPARE(pAux->GetCurrentTab(), TAB_PAGE_TVWALL);
    QCOMPARE(pages.page(TAB_PAGE_LIVE_1)->nOpened, 0);

    pAux->close_slot();
    QTRY_VERIFY(owner.lstAux.isEmpty());
}

void TestAuxWindow::maximiseRestoreRoundTrip_data()
{
    QTest::addColumn<bool>("bByButton");
    QTest::newRow("maximise button") << true;
    QTest::newRow("double click on the title") << false;
}

// Maximising covers the screen and pins the window; restoring gives back the size and place it
// had, and the button's checked state follows whichever control was used.
void TestAuxWindow::maximiseRestoreRoundTrip()
{
    QFETCH(bool, bByButton);
    Pages pages;
    AuxOwner owner;
    QPointer<AuxiliaryMonitorForm> pAux = owner.Create(pages.array);
    pAux->AddTab(TAB_PAGE_PLAYBACK);
    pAux->show();
    QVERIFY(QTest::qWaitForWindowExposed(pAux));
    const QRect rcNormal(40, 50, 1100, 800);
    pAux->setGeometry(rcNormal);
    QCOMPARE(pAux->geometry(), rcNormal);

    Toggle(pAux, bByButton);
    QVERIFY(pAux->isMaximized());
    QVERIFY(MaxButton(pAux)->isChecked());
    QTRY_VERIFY(IsMaximisedGeometry(pAux));

    // Pinned while maximised: dragging the title does not move it, a resize snaps back.
    DragTitle(pAux, QPoint(30, 20));
    QCoreApplication::processEvents();
    QVERIFY(IsMaximisedGeometry(pAux));
    pAux->resize(1300, 900);
    QTRY_VERIFY(IsMaximisedGeometry(pAux));
    QVERIFY(pAux->isMaximized());

    Toggle(pAux, bByButton);
    QVERIFY(!pAux->isMaximized());
    QVERIFY(!MaxButton(pAux)->isChecked());
    QTRY_COMPARE(pAux->geometry(), rcNormal);
    QCoreApplication::processEvents();
    QCOMPARE(pAux->geometry(), rcNormal);

    // A second round trip starts from the restored geometry, not from the first one's.
    DragTitle(pAux, QPoint(30, 20));
    const QRect rcMoved = rcNormal.translated(30, 20);
    QCOMPARE(pAux->geometry(), rcMoved);
    Toggle(pAux, bByButton);
    QVERIFY(pAux->isMaximized());
    QTRY_VERIFY(IsMaximisedGeometry(pAux));
    Toggle(pAux, bByButton);
    QVERIFY(!pAux->isMaximized());
    QTRY_COMPARE(pAux->geometry(), rcMoved);
    QCoreApplication::processEvents();
    QCOMPARE(pAux->geometry(), rcMoved);

    pAux->close_slot();
    QTRY_VERIFY(pAux.isNull());
}

void TestAuxWindow::closingAsksOwnerToDelete_data()
{
    QTest::addColumn<bool>("bCloseButton");
    QTest::newRow("own close button") << true;
    QTest::newRow("close request of the window system") << false;
}

// Closing gives every page back (closed, without a tab, outside the window) and asks the owner,
// by the window's native id, to delete it; the window is still alive when the request returns, and
// goes only when the owner's deferred deletion runs.
void TestAuxWindow::closingAsksOwnerToDelete()
{
    QFETCH(bool, bCloseButton);
    Pages pages;
    AuxOwner owner;
    AuxiliaryMonitorForm* pRaw = owner.Create(pages.array);
    AuxiliaryMonitorForm* pOther = owner.Create(pages.array);
    QPointer<AuxiliaryMonitorForm> pAux = pRaw;
    pAux->AddTab(TAB_PAGE_PLAYBACK);
    pAux->AddTab(TAB_PAGE_ALARM_RECORD);
    pOther->AddTab(TAB_PAGE_TVWALL);
    pAux->show();
    QVERIFY(QTest::qWaitForWindowExposed(pAux));
    QSignalSpy spy(pRaw, &AuxiliaryMonitorForm::delete_aux_screen);

    if (bCloseButton)
        QTest::mouseClick(CloseButton(pAux), Qt::LeftButton);
    else
        QVERIFY(!pAux->close());

    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<quintptr>(), static_cast<quintptr>(pRaw->winId()));
    QVERIFY(!pAux.isNull());
    QCOMPARE(owner.lstAux, QList<AuxiliaryMonitorForm*>{pOther});

    for (TAB_PAGE_E ePage : {TAB_PAGE_PLAYBACK, TAB_PAGE_ALARM_RECORD}) {
        CountingPage* pPage = pages.page(ePage);
        QVERIFY(!pPage->m_bOpen);
        QCOMPARE(pPage->nClosed, 1);
        QCOMPARE(pPage->nOpened, 1);
        QVERIFY(!pAux->isAncestorOf(pPage));
        QVERIFY(pPage->isHidden());
    }

    QTRY_VERIFY(pAux.isNull());
    QCOMPARE(owner.nRequests, 1);
    // The pages outlive the window and can be opened again elsewhere.
    pOther->AddTab(TAB_PAGE_PLAYBACK);
    QCOMPARE(pOther->GetTabList(), (QList<TAB_PAGE_E>{TAB_PAGE_TVWALL, TAB_PAGE_PLAYBACK}));
    QCOMPARE(pages.page(TAB_PAGE_PLAYBACK)->nOpened, 2);
    QVERIFY(pOther->isAncestorOf(pages.page(TAB_PAGE_PLAYBACK)));
    // The other window was untouched.
    QVERIFY(pages.page(TAB_PAGE_TVWALL)->m_bOpen);
    QCOMPARE(pages.page(TAB_PAGE_TVWALL)->nClosed, 0);

    pOther->close_slot();
    QTRY_VERIFY(owner.lstAux.isEmpty());
}

// Closing the last tab leaves nothing to show: the window asks to be deleted, but only after the
// close has returned (queued), and the closed page got its close hook.
void TestAuxWindow::lastTabClosedAsksForDeletion()
{
    Pages pages;
    AuxOwner owner;
    QPointer<AuxiliaryMonitorForm> pAux = owner.Create(pages.array);
    pAux->AddTab(TAB_PAGE_PLAYBACK);
    pAux->AddTab(TAB_PAGE_TVWALL);
    pAux->show();
    QVERIFY(QTest::qWaitForWindowExposed(pAux));
    QSignalSpy spy(pAux.data(), &AuxiliaryMonitorForm::delete_aux_screen);
    auto* pTabs = pAux->findChild<CCustomTabWidget*>(QStringLiteral("MainCustomTab"));

    QVERIFY(QMetaObject::invokeMethod(pTabs, "on_tabbar_closeClicked", Q_ARG(TAB_PAGE_E, TAB_PAGE_PLAYBACK)));
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(pAux->GetTabList(), QList<TAB_PAGE_E>{TAB_PAGE_TVWALL});
    QCOMPARE(pages.page(TAB_PAGE_PLAYBACK)->nClosed, 1);

    const quintptr nKey = static_cast<quintptr>(pAux->winId());
    QVERIFY(QMetaObject::invokeMethod(pTabs, "on_tabbar_closeClicked", Q_ARG(TAB_PAGE_E, TAB_PAGE_TVWALL)));
    QCOMPARE(spy.count(), 0);
    QVERIFY(spy.wait());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<quintptr>(), nKey);
    CountingPage* pPage = pages.page(TAB_PAGE_TVWALL);
    QCOMPARE(pPage->nClosed, 1);
    QVERIFY(!pPage->m_bOpen);
    QTRY_VERIFY(pAux.isNull());
    QVERIFY(owner.lstAux.isEmpty());
}

// A window deleted while it still holds pages never takes them with it.
void TestAuxWindow::deletedWindowHandsPagesBack()
{
    Pages pages;
    QPointer<CountingPage> pPage = pages.page(TAB_PAGE_LIVE_1);
    auto* pAux = new AuxiliaryMonitorForm(pages.array);
    pAux->AddTab(TAB_PAGE_LIVE_1);
    QVERIFY(pAux->isAncestorOf(pPage));
    delete pAux;
    QVERIFY(!pPage.isNull());
    QVERIFY(!pPage->m_bOpen);
    QCOMPARE(pPage->nClosed, 1);
}

// Full-screen video hides only the window whose page shows it, and only until it ends; a
// maximised window stays hidden through a resize and comes back maximised.
void TestAuxWindow::videoFullScreenHidesOnlyThisWindow()
{
    Pages pages;
    AuxOwner owner;
    QWidget mainStandIn;
    mainStandIn.show();
    AuxiliaryMonitorForm* pFull = owner.Create(pages.array);
    AuxiliaryMonitorForm* pOther = owner.Create(pages.array);
    pFull->AddTab(TAB_PAGE_LIVE_1);
    pOther->AddTab(TAB_PAGE_PLAYBACK);
    pFull->show();
    pOther->show();
    QVERIFY(QTest::qWaitForWindowExposed(pFull));
    QVERIFY(QTest::qWaitForWindowExposed(pOther));
    pFull->showMax(true);
    QTRY_VERIFY(IsMaximisedGeometry(pFull));

    pFull->OnVideoFullScreen(true);
    QVERIFY(!pFull->isVisible());
    QVERIFY(pOther->isVisible());
    QVERIFY(mainStandIn.isVisible());
    pFull->resize(1200, 900);
    QCoreApplication::processEvents();
    QVERIFY(!pFull->isVisible());

    pFull->OnVideoFullScreen(false);
    QVERIFY(pFull->isVisible());
    QTRY_VERIFY(pFull->isMaximized());
    QTRY_VERIFY(IsMaximisedGeometry(pFull));
    QVERIFY(pages.page(TAB_PAGE_LIVE_1)->m_bOpen);
    QCOMPARE(pFull->GetTabList(), QList<TAB_PAGE_E>{TAB_PAGE_LIVE_1});

    pFull->close_slot();
    pOther->close_slot();
    QTRY_VERIFY(owner.lstAux.isEmpty());
}

TORVEL_TEST_MAIN(TestAuxWindow)
#include "tst_aux_window.moc"
