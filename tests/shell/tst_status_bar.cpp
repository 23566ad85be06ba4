// The main window's status bar against the stand-in: the logged-in user's name, opening and
// closing the task and download windows, "View Task" from the message bar, and the downloading
// animation that takes the task button's place while downloads run.

#include "TestMain.h"
#include "frame_statue.h"
#include "multi_download_window.h"
#include "pop_info.h"
#include "task_window.h"

#include "AvBeans.h"
#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"

#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const int kWaitMs = 20000;

// Wall-clock seconds since the epoch as N_TIME_T, used to place a download span in the past.
N_TIME_T Now()
{
    return static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
}

// Sends a single left-button press at local (2, 2), with the global point mapped from it, straight
// to the widget, with no release; windowToggles uses it for controls that are not push buttons.
void PressOn(QWidget* pWidget)
{
    const QPointF pt(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, pt, pWidget->mapToGlobal(pt.toPoint()), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(pWidget, &press);
}

} // namespace

class TestStatusBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void userLabel_data();
    void userLabel();
    void windowToggles_data();
    void windowToggles();
    void viewTaskFromMessageBar();
    void downloadAnimationSwaps();

private:
    // Finds a named child of the status bar, so m_pStatus must already be built. A missing name
    // trips Q_ASSERT where asserts are on; otherwise null comes back.
    template <class T> T* Child(const char* pszName) const
    {
        T* p = m_pStatus->findChild<T*>(QLatin1String(pszName));
        Q_ASSERT(p != nullptr);
        return p;
    }

    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    std::unique_ptr<FrameStatue> m_pStatus;
};

void TestStatusBar::init()
{
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
}

// Running downloads are stopped and waited out before the status bar goes. Teardown then runs
// status bar, message-bar singleton, and site last, after everything built against it.
void TestStatusBar::cleanup()
{
    if (m_pStatus && m_pStatus->m_pTaskWindow->HasRunningTask()) {
        m_pStatus->m_pTaskWindow->StopAllTasks();
        QTRY_VERIFY_WITH_TIMEOUT(!m_pStatus->m_pTaskWindow->HasRunningTask(), kWaitMs);
    }
    m_pStatus.reset();
    PopInfo::ReleaseInstance();
    m_pSite.reset();
}

void TestStatusBar::userLabel_data()
{
    QTest::addColumn<bool>("bLogout");
    QTest::addColumn<QString>("strUser");
    QTest::addColumn<QString>("strPassword");
    QTest::addColumn<bool>("bQueryFails");
    QTest::addColumn<QString>("strShown");

    // Without a relogin the label reads the session's first user again; a relogin as "operator"
    // must show that name; a failed user query must leave the label empty.
    QTest::newRow("same user again") << false << ""
                                     << "" << false << "admin";
    QTest::newRow("another user after relogin") << true << "operator"
                                                << "operator123" << false << "operator";
    QTest::newRow("record not filled") << false << ""
                                       << "" << true << "";
}

void TestStatusBar::userLabel()
{
    QFETCH(bool, bLogout);
    QFETCH(QString, strUser);
    QFETCH(QString, strPassword);
    QFETCH(bool, bQueryFails);
    QFETCH(QString, strShown);

    m_pStatus.reset(new FrameStatue());
    QLabel* pUser = Child<QLabel>("user");
    // Building the status bar already fills the label from the logged-in session.
    QCOMPARE(pUser->text(), QStringLiteral("admin"));

    if (bLogout) {
        QCOMPARE(m_pSite->svc()->SessionLogout(), 0);
        QCOMPARE(m_pSite->login(strUser.toStdString(), strPassword.toStdString()), 0);
    }
    // Only the next SessionQueryUserInfo call fails, so the update below is the one that sees the
    // error.
    if (bQueryFails)
        SimControl::FailNext("SessionQueryUserInfo", 1, SVC_ERR_SYSTEM);
    m_pStatus->UpdateUserInfo();
    QCOMPARE(pUser->text(), strShown);
}

void TestStatusBar::windowToggles_data()
{
    QTest::addColumn<QString>("strControl");
    QTest::addColumn<bool>("bTaskWindow");

    QTest::newRow("task button") << "FrameTask" << true;
    QTest::newRow("downloading animation") << "lblDownloading" << true;
    QTest::newRow("download button") << "MultiDown" << false;
}

void TestStatusBar::windowToggles()
{
    QFETCH(QString, strControl);
    QFETCH(bool, bTaskWindow);

    m_pStatus.reset(new FrameStatue());
    // The control's own window and the other one, which must stay hidden throughout.
    QWidget* pWindow = bTaskWindow ? static_cast<QWidget*>(m_pStatus->m_pTaskWindow)
                                   : static_cast<QWidget*>(m_pStatus->m_pMultiDownloadWindow);
    QWidget* pOther = bTaskWindow ? static_cast<QWidget*>(m_pStatus->m_pMultiDownloadWindow)
                                  : static_cast<QWidget*>(m_pStatus->m_pTaskWindow);
    QVERIFY(pWindow->isHidden());
    QVERIFY(pWindow->isWindow());
    QSignalSpy spyPop(m_pStatus.get(), &FrameStatue::hide_frame_pop);

    QWidget* pControl = m_pStatus->findChild<QWidget*>(strControl);
    QVERIFY(pControl != nullptr);
    auto act = [pControl]() {
        if (auto* pButton = qobject_cast<QPushButton*>(pControl))
            pButton->click();
        else
            PressOn(pControl);
    };

    // Open, close, open: the window is shown, then hidden, then shown. hide_frame_pop counts 1, 1,
    // 2, so it fires on each opening and not on a closing.
    act();
    QVERIFY(pWindow->isVisible());
    QCOMPARE(spyPop.count(), 1);
    act();
    QVERIFY(pWindow->isHidden());
    QCOMPARE(spyPop.count(), 1);
    act();
    QVERIFY(pWindow->isVisible());
    QCOMPARE(spyPop.count(), 2);
    QVERIFY(pOther->isHidden());
}

void TestStatusBar::viewTaskFromMessageBar()
{
    m_pStatus.reset(new FrameStatue());
    TaskWindow* pTasks = m_pStatus->m_pTaskWindow;
    QSignalSpy spyPop(m_pStatus.get(), &FrameStatue::hide_frame_pop);
    PopInfo* pBar = PopInfo::GetInstance();
    // "View Task" carries its style name.
    auto* pViewTask = pBar->findChild<QPushButton*>(QStringLiteral("CommandLinkBtn"));
    QVERIFY(pViewTask != nullptr);

    // "View Task" opens the window on the tab its message names, also when it is open already.
    pBar->ShowMsg(PopMsg(3, QStringLiteral("Batch configuration started."), std::string(), 2, std::string()));
    QTRY_VERIFY(pViewTask->isVisible());
    pViewTask->click();
    QVERIFY(pTasks->isVisible());
    QCOMPARE(spyPop.count(), 1);
    QWidget* pConfigTab = pTasks->findChild<QWidget*>(QStringLiteral("tab_devmaintenance"));
    QVERIFY(pConfigTab != nullptr);
    QVERIFY(pConfigTab->isVisible());

    // Switching to another tab first shows that a second click, with the window already open,
    // switches back and again emits hide_frame_pop.
    pTasks->ShowTab(1);
    QVERIFY(pConfigTab->isHidden());
    pViewTask->click();
    QVERIFY(pTasks->isVisible());
    QVERIFY(pConfigTab->isVisible());
    QCOMPARE(spyPop.count(), 2);
}

void TestStatusBar::downloadAnimationSwaps()
{
    m_pStatus.reset(new FrameStatue());
    m_pStatus->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pStatus.get()));
    QPushButton* pTaskButton = Child<QPushButton>("FrameTask");
    QLabel* pAnimation = Child<QLabel>("lblDownloading");
    QVERIFY(pTaskButton->isVisible());
    QVERIFY(pAnimation->isHidden());
    QVERIFY(pAnimation->movie() != nullptr);
    QVERIFY(pAnimation->movie()->isValid());

    // A long span at normal speed stays in progress until it is stopped.
    const N_TIME_T tEnd = Now() - 7200;
    QCOMPARE(m_pSite->svc()->AvRecordStartDownload(MakeChnId(1, 1), RECORD_SRC_CENTER, 18, tEnd - 6 * 3600, tEnd, 0),
             0);
    QTRY_VERIFY_WITH_TIMEOUT(pAnimation->isVisible(), kWaitMs);
    QVERIFY(pTaskButton->isHidden());
    QCOMPARE(pAnimation->movie()->state(), QMovie::Running);

    // Progress reports keep the pair as it is.
    QSignalSpy spyStatus(m_pStatus->m_pTaskWindow, &TaskWindow::update_status);
    QTRY_VERIFY_WITH_TIMEOUT(spyStatus.count() > 0, kWaitMs);
    QVERIFY(pAnimation->isVisible());
    QVERIFY(pTaskButton->isHidden());

    // Once the last download has stopped the button is back.
    m_pStatus->m_pTaskWindow->StopAllTasks();
    QTRY_VERIFY_WITH_TIMEOUT(pTaskButton->isVisible(), kWaitMs);
    QVERIFY(pAnimation->isHidden());
    QVERIFY(!m_pStatus->m_pTaskWindow->HasRunningTask());
}

TORVEL_TEST_MAIN(TestStatusBar)
#include "tst_status_bar.moc"
