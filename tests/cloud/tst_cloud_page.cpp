// The cloud account page: the login dialog and what it remembers, the automatic login at start,
// the one refresh per burst of device events, the page's tasks, the device details window and
// the list of all shared devices.

#include "CloudTestSupport.h"
#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"

#include "client_settings.h"
#include "cloud_dev_model_ex.h"
#include "cloud_share_dev_manage_model_ex.h"
#include "cloud_share_dev_model_ex.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "dev_cloud.h"
#include "dev_cloud_detail.h"
#include "dev_cloud_login.h"
#include "dev_cloud_mine.h"
#include "dev_cloud_mine_manage.h"
#include "dev_cloud_share.h"
#include "dev_cloud_share_manage.h"
#include "txt_err_code.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace cloudtest;
using testsupport::AnswerQuestion;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::WaitFor;
using testsupport::WhenShown;

namespace {

// Looks up the same text the client's message boxes show for a service error code, so expected
// messages follow the client's own text table rather than literal strings.
QString ErrorText(int nCode)
{
    return TxtErrCode::GetInstance()->GetErrorText(nCode);
}

// Leaves the DevCloudUser group as a remembered login would: user name, RememberPassword set, and
// the password written through ClientSettings::WritePassword. A page built afterwards finds these
// at start. An empty user still gets a stored password, which the second row of
// automaticLoginAtStart relies on.
void Remember(const QString& strUser, const QString& strPassword)
{
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("DevCloudUser"));
    settings.setValue(QStringLiteral("User"), strUser);
    settings.setValue(QStringLiteral("RememberPassword"), true);
    ClientSettings::WritePassword(settings, QStringLiteral("Password"), strPassword);
}

// The page as the device-management page holds it, with its lists found by their names.
struct CloudPage
{
    // Shows the page and waits until it is exposed before looking up its children, so the
    // visibility checks below see a widget that is really on screen. mine and share stay null if
    // no child carries those object names.
    CloudPage()
    {
        page.reset(new DevCloud);
        page->resize(1200, 700);
        page->show();
        QTest::qWaitForWindowExposed(page.get());
        mine = page->findChild<DevCloudMine*>(QStringLiteral("oMine"));
        share = page->findChild<DevCloudShare*>(QStringLiteral("oShare"));
    }
    // LoggedIn and LoggedOut use isVisibleTo(page) to answer from the page's own choice of panel,
    // found by object name, rather than from whether a window happens to be shown.
    bool LoggedIn() const { return Panel("oRegPanel")->isVisibleTo(page.get()); }
    bool LoggedOut() const { return Panel("oUnregPanel")->isVisibleTo(page.get()); }
    QWidget* Panel(const char* pszName) const { return page->findChild<QWidget*>(QLatin1String(pszName)); }
    QString Account() const { return page->findChild<QLabel*>(QStringLiteral("lblAccount"))->text(); }
    // Matches the visible text exactly and returns the first match in findChildren order, or null
    // when no button has that text; the tests click the result without a check.
    QPushButton* Button(const QString& strText) const
    {
        for (QPushButton* p : page->findChildren<QPushButton*>()) {
            if (p->text() == strText)
                return p;
        }
        return nullptr;
    }
    // Returns WaitFor's own result, so it is false if the page is still busy when WaitFor gives
    // up.
    bool WaitIdle()
    {
        return WaitFor([this]() { return !page->IsBusy(); });
    }

    // Owns the page; mine and share point into its child tree and are only usable while page
    // lives.
    std::unique_ptr<DevCloud> page;
    DevCloudMine* mine = nullptr;
    DevCloudShare* share = nullptr;
};

// Fills the login dialog, presses "Login" and waits for the task's end.
void LogInWith(DevCloudLogin* pDlg, const QString& strUser, const QString& strPassword, bool bRemember)
{
    // btnPublic is the button the tests press as "Login". Waiting on the dialog's IsBusy returns
    // once the login task ends, whether it succeeded or failed, so callers can then inspect the
    // dialog's visibility and messages.
    pDlg->findChild<CustomEdit*>(QStringLiteral("oNameEdit"))->setText(strUser);
    pDlg->findChild<CustomEdit*>(QStringLiteral("oPasswordEdit"))->setText(strPassword);
    pDlg->findChild<CustomCheck*>(QStringLiteral("cbRemember"))->setChecked(bRemember);
    pDlg->findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
    WaitFor([pDlg]() { return !pDlg->IsBusy(); });
}

// Logs the page in through its dialog.
void LogInThroughDialog(CloudPage& p)
{
    // The handler is registered before on_oLoginBtn_clicked opens the dialog, because the click is
    // what shows it. Remember is unticked, so this login stores no password.
    WhenShown<DevCloudLogin>(
        [](DevCloudLogin* pDlg) { LogInWith(pDlg, QStringLiteral("cloudtest"), QStringLiteral("cloud123"), false); });
    p.page->on_oLoginBtn_clicked();
}

// Works for the page's lists and the details window's lists alike, since each holds its table
// under the object name oTableView.
int ListRows(QWidget* pList)
{
    return pList->findChild<QTableView*>(QStringLiteral("oTableView"))->model()->rowCount();
}

} // namespace

class TestCloudPage : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a new site. Logging the demo account in sets up its managed devices, and
    // logging the cloud session out again makes every page start logged out. Waiting for delivery
    // keeps events from this setup out of the test's own counts.
    void init()
    {
        m_site.reset(new LoggedInSite);
        // The operator took three of the account's devices under management earlier.
        QCOMPARE(LoginDemoAccount(), 0);
        QCOMPARE(m_site->svc()->MyCloudLogout(), 0);
        QVERIFY(SimControl::WaitEventsDelivered());
    }
    // Injected faults and delays are cleared here, so FailNext and DelayNext left unused by one
    // test cannot fire in the next.
    void cleanup()
    {
        testsupport::StopWatching();
        SimControl::ClearFaults();
        m_site.reset();
    }

    // Both rows log in with the correct password; the column only sets the Remember box.
    void loginRemembersTheAccount_data()
    {
        QTest::addColumn<bool>("bAutoLogin");
        QTest::newRow("auto login") << true;
        QTest::newRow("no auto login") << false;
    }
    // After the login, the page shows the logged-in panel and the account name, and its list holds
    // the three devices managed in init. The user name is stored in both rows. The password is
    // stored only with Remember, and it is not stored as the typed text; it reads back through
    // ReadPassword.
    void loginRemembersTheAccount()
    {
        QFETCH(bool, bAutoLogin);
        CloudPage p;
        QVERIFY(p.LoggedOut());
        WhenShown<DevCloudLogin>([bAutoLogin](DevCloudLogin* pDlg) {
            LogInWith(pDlg, QStringLiteral("cloudtest"), QStringLiteral("cloud123"), bAutoLogin);
        });
        p.page->on_oLoginBtn_clicked();
        QVERIFY(p.LoggedIn());
        QCOMPARE(p.Account(), QStringLiteral("cloudtest"));
        QCOMPARE(ListRows(p.mine), 3);

        QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("DevCloudUser"));
        QCOMPARE(settings.value(QStringLiteral("User")).toString(), QStringLiteral("cloudtest"));
        QCOMPARE(settings.value(QStringLiteral("RememberPassword")).toBool(), bAutoLogin);
        const QString strStored = settings.value(QStringLiteral("Password")).toString();
        if (bAutoLogin) {
            QVERIFY(!strStored.isEmpty());
            QVERIFY(strStored != QStringLiteral("cloud123"));
            QCOMPARE(ClientSettings::ReadPassword(settings, QStringLiteral("Password")), QStringLiteral("cloud123"));
        } else {
            QVERIFY(strStored.isEmpty());
        }
    }

    // Remember is ticked here on purpose. The handler records whether the dialog is still shown
    // after the failed task and then closes it. The page stays logged out, the auth error is the
    // only message, and the DevCloudUser group ends with no keys.
    void failedLoginWritesNothingAndKeepsTheDialog()
    {
        CloudPage p;
        Messages msgs;
        bool bStayedOpen = false;
        WhenShown<DevCloudLogin>([&bStayedOpen](DevCloudLogin* pDlg) {
            LogInWith(pDlg, QStringLiteral("cloudtest"), QStringLiteral("wrong"), true);
            bStayedOpen = pDlg->isVisible();
            pDlg->close();
        });
        p.page->on_oLoginBtn_clicked();
        QVERIFY(bStayedOpen);
        QVERIFY(p.LoggedOut());
        QCOMPARE(msgs.All(), QStringList{ErrorText(SVC_ERR_AUTH)});
        QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("DevCloudUser"));
        QVERIFY(settings.allKeys().isEmpty());
    }

    // The "neither" row expects only the user name message, so the user name check comes first and
    // stops the rest.
    void loginChecksItsInputs_data()
    {
        QTest::addColumn<QString>("strUser");
        QTest::addColumn<QString>("strPassword");
        QTest::addColumn<QString>("strMessage");
        QTest::newRow("no user name") << ""
                                      << "cloud123"
                                      << "Please enter the username.";
        QTest::newRow("no password") << "cloudtest"
                                     << ""
                                     << "Please enter the password.";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "Please enter the username.";
    }
    // The dialog is used alone, without a page. Call counts are reset so that a zero count for
    // MyCloudLogin covers only this attempt: the input check refuses before any service call.
    void loginChecksItsInputs()
    {
        QFETCH(QString, strUser);
        QFETCH(QString, strPassword);
        QFETCH(QString, strMessage);
        DevCloudLogin dlg;
        dlg.show();
        Messages msgs;
        SimControl::ResetCallCounts();
        LogInWith(&dlg, strUser, strPassword, false);
        QCOMPARE(msgs.All(), QStringList{strMessage});
        QCOMPARE(SimControl::CallCount("MyCloudLogin"), 0);
        QVERIFY(dlg.isVisible());
    }

    // Three requests are made in order: the page's Register button, the dialog's register and the
    // dialog's forgot-password. The two register paths must ask with the same value, and
    // forgot-password with a different one.
    void webPagesAreAskedFor()
    {
        CloudPage p;
        p.Button(QStringLiteral("Register"))->click();
        DevCloudLogin dlg;
        dlg.on_btnReg_clicked();
        dlg.on_btnForget_clicked();
        QCOMPARE(SimControl::CloudWebRequests(), (std::vector<int>{0, 0, 1}));
    }

    // The second row keeps a stored password with an empty user name.
    void automaticLoginAtStart_data()
    {
        QTest::addColumn<QString>("strUser");
        QTest::addColumn<bool>("bLoggedIn");
        QTest::newRow("remembered account") << "cloudtest" << true;
        QTest::newRow("remembered password, no user") << "" << false;
    }
    // The handler counts any login dialog that appears. The page must call MyCloudLogin exactly
    // once, on its own, with no dialog and no message. With an empty user name the attempt still
    // happens but leaves the page logged out silently. When it succeeds, the page list holds 3
    // rows and the details window holds 6 own and 2 shared.
    void automaticLoginAtStart()
    {
        QFETCH(QString, strUser);
        QFETCH(bool, bLoggedIn);
        Remember(strUser, QStringLiteral("cloud123"));
        Messages msgs;
        SimControl::ResetCallCounts();
        int nDialogs = 0;
        WhenShown<DevCloudLogin>([&nDialogs](DevCloudLogin* pDlg) {
            ++nDialogs;
            pDlg->close();
        });
        CloudPage p;
        QVERIFY(p.WaitIdle());
        QCOMPARE(SimControl::CallCount("MyCloudLogin"), 1);
        QCOMPARE(p.LoggedIn(), bLoggedIn);
        QCOMPARE(nDialogs, 0);
        QVERIFY(msgs.All().isEmpty());
        if (bLoggedIn) {
            QCOMPARE(p.Account(), QStringLiteral("cloudtest"));
            QCOMPARE(ListRows(p.mine), 3);
            QCOMPARE(ListRows(p.page->DetailWindow()->MineList()), 6);
            QCOMPARE(ListRows(p.page->DetailWindow()->ShareList()), 2);
        }
        // The stored password still reads as the remembered one.
        QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("DevCloudUser"));
        QCOMPARE(ClientSettings::ReadPassword(settings, QStringLiteral("Password")), QStringLiteral("cloud123"));
    }

    // Raises ten events, EVENT_DEV_STATUS for even i and EVENT_CLOUD_DEV for odd i, so both kinds
    // count toward the same single refresh.
    void aBurstOfEventsCausesOneRefresh()
    {
        // The refresh runs logged in or not; logged out, no event of the login is still pending.
        CloudPage p;
        SimControl::ResetCallCounts();

        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 10; ++i)
            SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(i % 2 ? EVENT_CLOUD_DEV : EVENT_DEV_STATUS, 0));
        QVERIFY(SimControl::WaitEventsDelivered());
        QVERIFY(WaitFor([]() { return SimControl::CallCount("DevGetCloudDeviceList") > 0; }));
        // Timed from the first raise, so the 450 ms floor includes the delivery time of the burst.
        QVERIFY2(clock.elapsed() >= 450, "the refresh waits for the rest of the burst");
        QCOMPARE(SimControl::CallCount("DevGetCloudDeviceList"), 1);
        // WaitFor must return false: no second fetch within 800 ms after the first.
        QVERIFY(!WaitFor([]() { return SimControl::CallCount("DevGetCloudDeviceList") > 1; }, 800));
    }

    // An EVENT_DEV_LIST event naming lShop removes that device's tick from every list that holds
    // it, without reloading anything. The home tick survives in the own list, and the shared list,
    // which held only lShop, ends empty.
    void aRemovedDeviceLosesItsTicksBeforeTheRefresh()
    {
        CloudPage p;
        const DEV_ID lShop = 7001;
        const DEV_ID lHome = 7002;
        p.mine->Model()->m_lstChecked = {lShop, lHome};
        p.share->Model()->m_lstChecked = {lShop};
        SimControl::ResetCallCounts();
        SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_LIST, lShop, 1));
        QVERIFY(SimControl::WaitEventsDelivered());
        QVERIFY(WaitFor([&]() { return !p.mine->Model()->m_lstChecked.contains(lShop); }));
        // Counts were reset just before the event, so zero shows the ticks went without a
        // device-list fetch.
        QCOMPARE(SimControl::CallCount("DevGetCloudDeviceList"), 0);
        QCOMPARE(p.mine->Model()->m_lstChecked, QList<DEV_ID>{lHome});
        QVERIFY(p.share->Model()->m_lstChecked.isEmpty());
    }

    // Switch Account opens the dialog while logged in. After the wrong password, the handler sees
    // the dialog still open with only the auth error, and the page behind it already on its
    // logged-out panel. The page stays logged out after the dialog closes.
    void switchingWithAWrongPasswordLogsThePageOut()
    {
        CloudPage p;
        LogInThroughDialog(p);
        QVERIFY(p.LoggedIn());
        Messages msgs;
        bool bOpenWithError = false;
        bool bPageOutBehind = false;
        WhenShown<DevCloudLogin>([&](DevCloudLogin* pDlg) {
            LogInWith(pDlg, QStringLiteral("cloudtest"), QStringLiteral("wrong"), false);
            bOpenWithError = pDlg->isVisible() && msgs.All() == QStringList{ErrorText(SVC_ERR_AUTH)};
            bPageOutBehind = p.LoggedOut();
            pDlg->close();
        });
        p.Button(QStringLiteral("Switch Account"))->click();
        QVERIFY(bOpenWithError);
        QVERIFY(bPageOutBehind);
        QVERIFY(p.LoggedOut());
    }

    // Closing the switch dialog without a login keeps the current session: same account and no
    // MyCloudLogin call.
    void closingTheDialogUnusedChangesNothing()
    {
        CloudPage p;
        LogInThroughDialog(p);
        SimControl::ResetCallCounts();
        WhenShown<DevCloudLogin>([](DevCloudLogin* pDlg) { pDlg->close(); });
        p.Button(QStringLiteral("Switch Account"))->click();
        QVERIFY(p.LoggedIn());
        QCOMPARE(p.Account(), QStringLiteral("cloudtest"));
        QCOMPARE(SimControl::CallCount("MyCloudLogin"), 0);
    }

    // Delaying the first MyCloudRefresh by 500 ms makes the second click land while the first task
    // runs. One call shows a click made while busy is dropped. The first logout then fails with a
    // timeout, which shows the error and keeps the session; the second Exit logs out.
    void refreshAndLogout()
    {
        CloudPage p;
        LogInThroughDialog(p);
        SimControl::ResetCallCounts();
        SimControl::DelayNext("MyCloudRefresh", 1, 500);
        p.Button(QStringLiteral("Refresh"))->click();
        p.Button(QStringLiteral("Refresh"))->click();
        QVERIFY(p.WaitIdle());
        QCOMPARE(SimControl::CallCount("MyCloudRefresh"), 1);

        Messages msgs;
        SimControl::FailNext("MyCloudLogout", 1, SVC_ERR_TIMEOUT);
        p.Button(QStringLiteral("Exit"))->click();
        QVERIFY(p.WaitIdle());
        QCOMPARE(msgs.All(), QStringList{ErrorText(SVC_ERR_TIMEOUT)});
        QVERIFY(p.LoggedIn());
        p.Button(QStringLiteral("Exit"))->click();
        QVERIFY(p.WaitIdle());
        QVERIFY(p.LoggedOut());
        // The lists keep their rows until a device event empties them.
        QVERIFY(WaitFor([&]() { return ListRows(p.mine) == 0; }));
    }

    void aRefusedManagementChangeShowsItsError_data()
    {
        QTest::addColumn<bool>("bOverLimit");
        QTest::newRow("refused by the service") << false;
        QTest::newRow("a 65th managed device") << true;
    }
    // Garage Camera starts unmanaged. In the over-limit row, 62 devices are seeded and 61 of the
    // unmanaged ones other than Garage Camera are managed, so 3 + 61 = 64 are managed, and Garage
    // Camera would be the 65th. In the other row, the service call simply fails once with a
    // timeout. Either way, the matching error is the only message and the device stays unmanaged.
    void aRefusedManagementChangeShowsItsError()
    {
        QFETCH(bool, bOverLimit);
        CloudPage p;
        LogInThroughDialog(p);
        DEV_ID lNext = Named(ReadLists().own, "Garage Camera").m_lDevId;
        int nCode = SVC_ERR_TIMEOUT;
        if (bOverLimit) {
            QCOMPARE(SimControl::SeedCloudDevices("cloudtest", 62), 62);
            std::list<DEV_ID> lstMore;
            for (const CDeviceBean& d : ReadLists().own) {
                if (!d.m_bManaged && d.m_lDevId != lNext && lstMore.size() < 61)
                    lstMore.push_back(d.m_lDevId);
            }
            // lstMore stops at 61 ids, and the call must succeed, so the limit is not yet hit at
            // 64.
            QCOMPARE(m_site->svc()->DevUpdateManageState(lstMore, 1), 0);
            nCode = SVC_ERR_NO_MORE_DEVICES;
        } else {
            SimControl::FailNext("DevUpdateManageState", 1, nCode);
        }
        Messages msgs;
        p.page->OnDevManage({lNext}, true);
        QVERIFY(p.WaitIdle());
        QCOMPARE(msgs.All(), QStringList{ErrorText(nCode)});
        QVERIFY(!Named(ReadLists().own, "Garage Camera").m_bManaged);
    }

    // Ticks Garage Camera in the window's own list and presses batch manage there. bManaged is
    // true only if the page's own list grows from 3 to 4 rows while the window is still open.
    // Afterwards, the first row of the window's own list shows "Yes" in column 1.
    void detailsWindowManagesThroughTheEvents()
    {
        CloudPage p;
        LogInThroughDialog(p);
        DevCloudDetail* pDetail = p.page->DetailWindow();
        const DEV_ID lGarage = Named(ReadLists().own, "Garage Camera").m_lDevId;
        bool bManaged = false;
        WhenShown<DevCloudDetail>([&](DevCloudDetail* pDlg) {
            pDlg->MineList()->Model()->m_lstChecked = {lGarage};
            pDlg->MineList()->findChild<QAbstractButton*>(QStringLiteral("oBatchManageBtn"))->click();
            QVERIFY(WaitFor([pDlg]() { return !pDlg->IsBusy(); }));
            // The window reloads nothing itself: the page's refresh after the events brings the
            // device to the page's own list.
            bManaged = WaitFor([&]() { return ListRows(p.mine) == 4; });
            pDlg->close();
        });
        p.Button(QStringLiteral("Device Details"))->click();
        QVERIFY(bManaged);
        QCOMPARE(pDetail->MineList()->Model()->index(0, 1).data().toString(), QStringLiteral("Yes"));
    }

    // The first opening folds the shared list by clicking its count label, maximises the window
    // and closes it. The second opening must find the list still folded with its tool bar still
    // shown, and showMax must flip the maximised state whichever way it was. The minimum size is
    // checked too: at least 960 wide and exactly 550 high.
    void detailsWindowKeepsItsFoldAndMaximises()
    {
        CloudPage p;
        LogInThroughDialog(p);
        DevCloudDetail* pDetail = p.page->DetailWindow();
        WhenShown<DevCloudDetail>([](DevCloudDetail* pDlg) {
            QTest::mouseClick(pDlg->ShareList()->findChild<QLabel*>(QStringLiteral("lblNum")), Qt::LeftButton);
            pDlg->showMax();
            pDlg->close();
        });
        p.Button(QStringLiteral("Device Details"))->click();
        QVERIFY(!pDetail->ShareList()->IsListVisible());
        bool bStillFolded = false;
        bool bMaxToggles = false;
        WhenShown<DevCloudDetail>([&](DevCloudDetail* pDlg) {
            bStillFolded = !pDlg->ShareList()->IsListVisible() &&
                           pDlg->ShareList()->findChild<QWidget*>(QStringLiteral("ToolPanel"))->isVisible();
            const bool bWasMax = pDlg->isMaximized();
            pDlg->showMax();
            bMaxToggles = pDlg->isMaximized() != bWasMax;
            pDlg->close();
        });
        p.Button(QStringLiteral("Device Details"))->click();
        QVERIFY(bStillFolded);
        QVERIFY(bMaxToggles);
        QVERIFY(pDetail->minimumWidth() >= 960);
        QCOMPARE(pDetail->minimumHeight(), 550);
    }

    // The window opens over the page's window and shows its tool bars whole: as wide as their
    // buttons and counts need, its fold handle within its own thin row.
    void detailsWindowShowsItsToolBarsWhole()
    {
        // processEvents lets the layouts settle before measuring. A visible label or button
        // narrower than its size hint counts as cut, and its name is collected. The fold handle
        // must be 10 px high and must not overlap the shared list's tool bar, both mapped into the
        // window's coordinates.
        CloudPage p;
        LogInThroughDialog(p);
        DevCloudDetail* pDetail = p.page->DetailWindow();
        // The window's parent is the page, yet it is a top-level window of its own.
        QCOMPARE(pDetail->parentWidget(), p.page.get());
        QVERIFY(pDetail->isWindow());
        QStringList lstCut;
        bool bHandleApart = false;
        WhenShown<DevCloudDetail>([&](DevCloudDetail* pDlg) {
            QApplication::processEvents();
            for (QWidget* pList : {static_cast<QWidget*>(pDlg->MineList()), static_cast<QWidget*>(pDlg->ShareList())}) {
                QWidget* pBar = pList->findChild<QWidget*>(QStringLiteral("ToolPanel"));
                for (QWidget* pItem : pBar->findChildren<QWidget*>()) {
                    const bool bText = qobject_cast<QLabel*>(pItem) || qobject_cast<QPushButton*>(pItem);
                    if (bText && pItem->isVisible() && pItem->width() < pItem->sizeHint().width())
                        lstCut << pItem->objectName();
                }
            }
            QWidget* pHandle = pDlg->findChild<QPushButton*>(QStringLiteral("pushButton"));
            QWidget* pShareBar = pDlg->ShareList()->findChild<QWidget*>(QStringLiteral("ToolPanel"));
            const QRect rcHandle(pHandle->mapTo(pDlg, QPoint(0, 0)), pHandle->size());
            const QRect rcBar(pShareBar->mapTo(pDlg, QPoint(0, 0)), pShareBar->size());
            bHandleApart = pHandle->height() == 10 && !rcHandle.intersects(rcBar);
            pDlg->close();
        });
        p.Button(QStringLiteral("Device Details"))->click();
        QCOMPARE(lstCut, QStringList());
        QVERIFY(bHandleApart);
    }

    void sharedListGivesADeviceBack_data()
    {
        QTest::addColumn<int>("nFault");
        QTest::newRow("given back") << 0;
        QTest::newRow("refused") << int(SVC_ERR_TIMEOUT);
    }
    // Logs in straight through the service and uses the shared list alone, which starts with two
    // rows, the first owned by cloudmixed. AnswerQuestion(true) confirms the give-back question.
    // On a fault, the error shows and the rows, tick and fetch count are unchanged. On success,
    // one row remains, the ticks are cleared, the list is fetched once and the count label reads
    // 1.
    void sharedListGivesADeviceBack()
    {
        QFETCH(int, nFault);
        QCOMPARE(m_site->svc()->MyCloudLogin("cloudtest", "cloud123"), 0);
        DevCloudShareManage list;
        list.show();
        list.RefreshList();
        CloudShareDevManageModelEx* pModel = list.Model();
        QCOMPARE(pModel->rowCount(), 2);
        QCOMPARE(pModel->index(0, CloudShareDevManageModelEx::ColOwner).data().toString(),
                 QStringLiteral("cloudmixed"));
        const DEV_ID lDepot = Named(ReadLists().shared, "Depot NVR").m_lDevId;
        pModel->m_lstChecked = {lDepot};
        if (nFault)
            SimControl::FailNext("MyCloudUnShareDevice", 1, nFault);
        Messages msgs;
        SimControl::ResetCallCounts();
        AnswerQuestion(true);
        list.findChild<QAbstractButton*>(QStringLiteral("oCancelShareBtn"))->click();
        if (nFault) {
            QCOMPARE(msgs.All(), QStringList{ErrorText(nFault)});
            QCOMPARE(pModel->rowCount(), 2);
            QCOMPARE(pModel->m_lstChecked, QList<DEV_ID>{lDepot});
            QCOMPARE(SimControl::CallCount("DevGetCloudDeviceList"), 0);
        } else {
            QVERIFY(msgs.All().isEmpty());
            QCOMPARE(pModel->rowCount(), 1);
            QVERIFY(pModel->m_lstChecked.isEmpty());
            QCOMPARE(SimControl::CallCount("DevGetCloudDeviceList"), 1);
            QCOMPARE(list.findChild<QLabel*>(QStringLiteral("lblNum"))->text(),
                     QStringLiteral("Shared Cloud Device(1)"));
        }
    }

    // With both shared devices ticked, cancel share and rename each refuse with the same message,
    // since each acts on exactly one device; both shares remain.
    void sharedListOperationsNeedOneDevice()
    {
        QCOMPARE(m_site->svc()->MyCloudLogin("cloudtest", "cloud123"), 0);
        DevCloudShareManage list;
        list.show();
        list.RefreshList();
        for (const CDeviceBean& d : ReadLists().shared)
            list.Model()->m_lstChecked.append(d.m_lDevId);
        Messages msgs;
        list.findChild<QAbstractButton*>(QStringLiteral("oCancelShareBtn"))->click();
        list.findChild<QAbstractButton*>(QStringLiteral("oRenameBtn"))->click();
        QCOMPARE(msgs.All(),
                 (QStringList{QStringLiteral("Please select a device."), QStringLiteral("Please select a device.")}));
        QCOMPARE(ReadLists().shared.size(), size_t(2));
    }

    void sharedAddManageCountsDevicesNotYetManaged_data()
    {
        QTest::addColumn<int>("nManagedCount");
        QTest::addColumn<bool>("bManagedTicked");
        QTest::addColumn<int>("nTickedNew");
        QTest::addColumn<bool>("bEmitted");
        QTest::newRow("63 and one new") << 63 << false << 1 << true;
        QTest::newRow("63 and two new") << 63 << false << 2 << false;
        QTest::newRow("64, a managed one ticked") << 64 << true << 0 << true;
    }
    // Loads three shared devices, 7000 to 7002, of which only 7000 is already managed, with
    // nManagedCount as the account's managed total. Only ticked devices not yet managed add to the
    // total. So 63 + 1 emits, 63 + 2 is refused with the limit message and keeps the ticks, and 64
    // with only the managed 7000 ticked adds 0 and emits. When the signal is emitted, the ticks
    // are cleared.
    void sharedAddManageCountsDevicesNotYetManaged()
    {
        QFETCH(int, nManagedCount);
        QFETCH(bool, bManagedTicked);
        QFETCH(int, nTickedNew);
        QFETCH(bool, bEmitted);
        DevCloudShareManage list;
        std::list<CDeviceBean> lst;
        for (int i = 0; i < 3; ++i) {
            CDeviceBean d;
            d.m_lDevId = 7000 + i;
            d.m_strName = "Shared " + std::to_string(i);
            d.m_strOwner = "cloudmixed";
            d.m_bManaged = i == 0 ? 1 : 0;
            lst.push_back(d);
        }
        list.UpdateDevStatus(lst, nManagedCount, false);
        QList<DEV_ID> lstTicks;
        if (bManagedTicked)
            lstTicks << 7000;
        for (int i = 0; i < nTickedNew; ++i)
            lstTicks << 7001 + i;
        list.Model()->m_lstChecked = lstTicks;
        QSignalSpy spy(&list, &CloudListPage::devManage_sig);
        Messages msgs;
        list.findChild<QAbstractButton*>(QStringLiteral("oBatchManageBtn"))->click();
        QCOMPARE(spy.count(), bEmitted ? 1 : 0);
        if (!bEmitted) {
            QCOMPARE(msgs.All(),
                     QStringList{QStringLiteral("The number of managed cloud devices reached the upper limit.")});
            QCOMPARE(list.Model()->m_lstChecked, lstTicks);
        } else {
            QVERIFY(list.Model()->m_lstChecked.isEmpty());
        }
    }

    void manageListsDropTicksOfDevicesGone_data()
    {
        QTest::addColumn<bool>("bShared");
        QTest::newRow("all own devices") << false;
        QTest::newRow("all shared devices") << true;
    }
    // Loads devices 7100 to 7102, ticks 7102 and 7100, then reloads without the last one, 7102.
    // Only the tick for 7100 must remain, and OneCheckedDevice must return 0 and fill in that
    // device.
    void manageListsDropTicksOfDevicesGone()
    {
        QFETCH(bool, bShared);
        std::list<CDeviceBean> lst;
        for (int i = 0; i < 3; ++i) {
            CDeviceBean d;
            d.m_lDevId = 7100 + i;
            d.m_strName = "Cam " + std::to_string(i);
            lst.push_back(d);
        }
        DevCloudMineManage own;
        DevCloudShareManage shared;
        // pModel points at whichever list the row tests, viewed as the CloudDevModelEx the checks
        // use.
        CloudDevModelEx* pModel = bShared ? static_cast<CloudDevModelEx*>(shared.Model()) : own.Model();
        // Routes each load through the list under test, with a managed total of 0.
        auto update = [&](std::list<CDeviceBean>& l) {
            if (bShared)
                shared.UpdateDevStatus(l, 0, false);
            else
                own.UpdateDevStatus(l, 0, false);
        };
        update(lst);
        pModel->m_lstChecked = {7102, 7100};
        lst.pop_back();
        update(lst);
        // The one tick left is the one device selected: exactly one, for the one-device operations.
        QCOMPARE(pModel->m_lstChecked, QList<DEV_ID>{7100});
        CDeviceBean dev;
        QCOMPARE(pModel->OneCheckedDevice(dev), 0);
        QCOMPARE(dev.m_lDevId, DEV_ID(7100));
    }

private:
    // Created in init and reset in cleanup, so each test function gets its own site.
    std::unique_ptr<LoggedInSite> m_site;
};

// The moc output is included after the macro because TestCloudPage declares Q_OBJECT inside this
// .cpp file.
TORVEL_TEST_MAIN(TestCloudPage)
#include "tst_cloud_page.moc"
