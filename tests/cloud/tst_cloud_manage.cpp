// The list of all own cloud devices and the shared managed list: "Add Manage" against the
// management limit, "Add" against the account's limit, the status filter, the ticks on
// "Cancel", the context menu of reachable devices, and the shared list's title row.

#include "CloudTestSupport.h"
#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"

#include "cloud_dev_manage_model_ex.h"
#include "cloud_share_dev_model_ex.h"
#include "common_header.h"
#include "dev_cloud_info.h"
#include "dev_cloud_mine_manage.h"
#include "dev_cloud_share.h"
#include "tableviewex.h"
#include "txt_err_code.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace cloudtest;
using testsupport::LoggedInSite;
using testsupport::MenuCatcher;
using testsupport::Messages;
using testsupport::WaitFor;

namespace {

// nManaged of nCount generated records under management, every third one offline.
std::list<CDeviceBean> Records(int nCount, int nManaged)
{
    // Ids start at 5000 and addresses wrap after 250. The first nManaged records are managed, and
    // indices with i % 3 == 2 get status 5023. m_bOnline follows from the status through
    // IsOnlineStatus. Example: Records(3, 1) gives 5000 managed, 5001 unmanaged, and 5002
    // unmanaged with status 5023.
    std::list<CDeviceBean> lst;
    for (int i = 0; i < nCount; ++i) {
        CDeviceBean d;
        d.m_lDevId = 5000 + i;
        d.m_strName = "Cam " + std::to_string(i);
        d.m_strIp = "10.2.0." + std::to_string(i % 250);
        d.m_bManaged = i < nManaged ? 1 : 0;
        d.m_nStatus = i % 3 == 2 ? 5023 : 0;
        d.m_bOnline = IsOnlineStatus(d.m_nStatus) ? 1 : 0;
        lst.push_back(d);
    }
    return lst;
}

// The page is shown at 1000x500 and the test waits until it is exposed, so visualRect and row
// hiding give laid-out results. view, filter and model are found once and belong to page.
struct ManagePage
{
    ManagePage()
    {
        page.reset(new DevCloudMineManage);
        page->resize(1000, 500);
        page->show();
        QTest::qWaitForWindowExposed(page.get());
        view = page->findChild<TableViewEx*>(QStringLiteral("oTableView"));
        filter = page->findChild<QComboBox*>(QStringLiteral("filterBox"));
        model = page->Model();
    }
    QAbstractButton* Button(const char* pszName) const { return page->findChild<QAbstractButton*>(pszName); }
    // Counts the rows the view shows. Filtering hides rows in the view; the model's rowCount stays
    // the same.
    int Visible() const
    {
        int n = 0;
        for (int r = 0; r < model->rowCount(); ++r)
            n += view->isRowHidden(r) ? 0 : 1;
        return n;
    }
    // Sends a right press and release at the centre of the row's column 2, makes that cell
    // current, then calls show_ViewContextMenu with the same point. Whether a menu appears
    // therefore depends on the current row.
    void RightClick(int nRow)
    {
        const QPoint pt = view->visualRect(model->index(nRow, 2)).center();
        QMouseEvent press(QEvent::MouseButtonPress, pt, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pt, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &release);
        view->setCurrentIndex(model->index(nRow, 2));
        page->show_ViewContextMenu(pt);
    }

    std::unique_ptr<DevCloudMineManage> page;
    TableViewEx* view = nullptr;
    QComboBox* filter = nullptr;
    CloudDevManageModelEx* model = nullptr;
};

} // namespace

class TestCloudManage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_site.reset(new LoggedInSite);
        LoginDemoAccount();
    }
    void cleanup()
    {
        testsupport::StopWatching();
        SimControl::ClearFaults();
        m_site.reset();
    }

    // The limit these rows show is 64. 60 + 4 new ones is allowed and 60 + 5 is refused. Ticks
    // that are already managed don't count: 60 with 3 managed and 4 new ones passes. With 64
    // managed, only managed ticks pass and one new tick is refused. With no count given (0), the
    // 20 managed records count: 20 + 45 = 65 is refused.
    void addManageCountsDevicesNotYetManaged_data()
    {
        QTest::addColumn<int>("nManagedCount");
        QTest::addColumn<int>("nTickedManaged");
        QTest::addColumn<int>("nTickedNew");
        QTest::addColumn<bool>("bEmitted");
        QTest::newRow("60 and 4 new") << 60 << 0 << 4 << true;
        QTest::newRow("60 and 5 new") << 60 << 0 << 5 << false;
        QTest::newRow("60, 3 managed and 4 new") << 60 << 3 << 4 << true;
        QTest::newRow("64, managed ones only") << 64 << 6 << 0 << true;
        QTest::newRow("64 and one new") << 64 << 6 << 1 << false;
        QTest::newRow("before a refresh, 20 managed and 45 new") << 0 << 0 << 45 << false;
    }
    void addManageCountsDevicesNotYetManaged()
    {
        QFETCH(int, nManagedCount);
        QFETCH(int, nTickedManaged);
        QFETCH(int, nTickedNew);
        QFETCH(bool, bEmitted);
        ManagePage p;
        const bool bBeforeRefresh = nManagedCount == 0;
        // With no count the list carries 20 managed records, otherwise 6. The managed ticks, from
        // 5000 up, are within those. The new ticks start at 5050, beyond both, so they are never
        // managed.
        std::list<CDeviceBean> lst = Records(100, bBeforeRefresh ? 20 : 6);
        p.page->UpdateDevStatus(lst, nManagedCount, false);
        QList<DEV_ID> lstTicks;
        for (int i = 0; i < nTickedManaged; ++i)
            lstTicks << 5000 + i;
        for (int i = 0; i < nTickedNew; ++i)
            lstTicks << 5050 + i;
        // The ticks are set on the model directly, without clicking in the view.
        p.model->m_lstChecked = lstTicks;
        // devManage_sig's first argument is the id list. The second is true for "Add Manage" and
        // false for "Cancel", as the cancel tests show.
        QSignalSpy spy(p.page.get(), &CloudListPage::devManage_sig);
        Messages msgs;
        p.Button("oBatchManageBtn")->click();
        QCOMPARE(spy.count(), bEmitted ? 1 : 0);
        if (bEmitted) {
            // The ids come in tick order. A request that goes out clears the ticks; a refused one
            // keeps them.
            const auto ids = spy.at(0).at(0).value<std::list<DEV_ID>>();
            QCOMPARE(QList<DEV_ID>(ids.begin(), ids.end()), lstTicks);
            QCOMPARE(spy.at(0).at(1).toBool(), true);
            QVERIFY(p.model->m_lstChecked.isEmpty());
        } else {
            QCOMPARE(msgs.All(),
                     QStringList{QStringLiteral("The number of managed cloud devices reached the upper limit.")});
            QCOMPARE(p.model->m_lstChecked, lstTicks);
        }
    }

    void addStopsAtTheAccountLimit_data()
    {
        QTest::addColumn<int>("nDevices");
        QTest::addColumn<bool>("bOpens");
        // The account limit is 1024: with 1023 devices "Add" opens the dialog, with 1024 it shows
        // the limit message.
        QTest::newRow("1,023 devices") << 1023 << true;
        QTest::newRow("1,024 devices") << 1024 << false;
    }
    void addStopsAtTheAccountLimit()
    {
        QFETCH(int, nDevices);
        QFETCH(bool, bOpens);
        ManagePage p;
        std::list<CDeviceBean> lst = Records(nDevices, 0);
        p.page->UpdateDevStatus(lst, 0, false);
        bool bOpened = false;
        // The dialog is rejected as soon as it appears, so the click returns and the test can
        // continue.
        testsupport::WhenShown<DevCloudInfo>([&](DevCloudInfo* pDlg) {
            bOpened = true;
            pDlg->reject();
        });
        Messages msgs;
        if (bOpens) {
            p.Button("oAddBtn")->click();
            QVERIFY(bOpened);
        } else {
            p.Button("oAddBtn")->click();
            QCOMPARE(msgs.All(), QStringList{QStringLiteral("The number of cloud devices reached the upper limit.")});
            QVERIFY(!bOpened);
        }
    }

    void statusFilterSurvivesAReload()
    {
        ManagePage p;
        // The reload brings in the demo account's six own devices, whatever was passed to
        // UpdateDevStatus before.
        p.page->RefreshList();
        QCOMPARE(p.model->rowCount(), 6);
        QCOMPARE(p.model->index(0, 1).data().toString(), QStringLiteral("Yes"));
        p.filter->setCurrentText(QStringLiteral("Offline"));
        // Of the six, two are offline and four online, so each filter text shows that many rows.
        QCOMPARE(p.Visible(), 2);
        p.filter->setCurrentText(QStringLiteral("Online"));
        QCOMPARE(p.Visible(), 4);
        SaveShot(p.page.get(), QStringLiteral("cloud-own-devices-online"));
        for (int r = 0; r < p.model->rowCount(); ++r) {
            if (!p.view->isRowHidden(r))
                QCOMPARE(p.model->index(r, 6).data().toString(), QStringLiteral("Online"));
        }
        // A click on header column 0 ticks only the visible rows: four, not six.
        p.page->onTableViewHeaderClicked(0);
        QCOMPARE(p.model->m_lstChecked.size(), 4);
        // A reload keeps the chosen filter and its hiding but clears the ticks.
        p.page->RefreshList();
        QCOMPARE(p.Visible(), 4);
        QVERIFY(p.model->m_lstChecked.isEmpty());
        p.filter->setCurrentText(QStringLiteral("All"));
        QCOMPARE(p.Visible(), 6);
    }

    void cancelEmptiesTheTicksHere()
    {
        // Registered so QSignalSpy can store the std::list<DEV_ID> argument of devManage_sig.
        qRegisterMetaType<std::list<DEV_ID>>();
        ManagePage p;
        p.page->RefreshList();
        p.model->m_lstChecked = {Named(ReadLists().own, "Shop NVR").m_lDevId};
        QSignalSpy spy(p.page.get(), &CloudListPage::devManage_sig);
        p.Button("oCancelManageBtn")->click();
        QCOMPARE(spy.count(), 1);
        // false marks a cancel. On this page the ticks are emptied, unlike on the shared managed
        // list below.
        QCOMPARE(spy.at(0).at(1).toBool(), false);
        QVERIFY(p.model->m_lstChecked.isEmpty());
    }

    // Going by the row names, statuses 0, 2014 and 5095 count as reachable; 5023 and 4 do not.
    void contextMenuOnlyForReachableDevices_data()
    {
        QTest::addColumn<int>("nStatus");
        QTest::addColumn<bool>("bMenu");
        QTest::newRow("online") << 0 << true;
        QTest::newRow("server mode") << 2014 << true;
        QTest::newRow("alarm binding failed") << 5095 << true;
        QTest::newRow("timed out") << 5023 << false;
        QTest::newRow("unanswered") << 4 << false;
    }
    void contextMenuOnlyForReachableDevices()
    {
        QFETCH(int, nStatus);
        QFETCH(bool, bMenu);
        ManagePage p;
        std::list<CDeviceBean> lst = Records(3, 0);
        // Only the first record's status is changed, and row 0 is the one right-clicked.
        lst.front().m_nStatus = nStatus;
        p.page->UpdateDevStatus(lst, 0, false);
        MenuCatcher menu;
        p.RightClick(0);
        // Lets a menu, if one is opened, be shown and recorded by MenuCatcher before the check.
        QApplication::processEvents();
        QCOMPARE(menu.bSeen, bMenu);
        if (bMenu)
            QCOMPARE(menu.lstTexts, (QStringList{QStringLiteral("Configuration"), QStringLiteral("Restart")}));
    }

    void sharedListTitleRowAndTicks()
    {
        // Putting the shared "Depot NVR" under management gives the shared managed list exactly
        // one row.
        m_site->svc()->DevUpdateManageState({Named(ReadLists().shared, "Depot NVR").m_lDevId}, 1);
        DevCloudShare page;
        page.resize(900, 400);
        page.show();
        QTest::qWaitForWindowExposed(&page);
        page.RefreshList();
        CloudShareDevModelEx* pModel = page.Model();
        QCOMPARE(pModel->rowCount(), 1);
        QCOMPARE(pModel->index(0, 6).data().toString(), QStringLiteral("cloudmixed"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("lblNum"))->text(), QStringLiteral("Shared Cloud Device(1)"));

        QSignalSpy title(&page, &DevCloudShare::click_title);
        // A click on the count label emits click_title once; a click on the time sync button must
        // not emit it.
        QTest::mouseClick(page.findChild<QLabel*>(QStringLiteral("lblNum")), Qt::LeftButton);
        QCOMPARE(title.count(), 1);
        QTest::mouseClick(page.findChild<QAbstractButton*>(QStringLiteral("btnTimeSync")), Qt::LeftButton);
        QCOMPARE(title.count(), 1);
        // Hiding the list leaves the tool panel visible.
        page.SetListVisible(false);
        QVERIFY(!page.IsListVisible());
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("ToolPanel"))->isVisible());

        // "Cancel" keeps the ticks on a managed list.
        pModel->m_lstChecked = {Named(ReadLists().shared, "Depot NVR").m_lDevId};
        QSignalSpy spy(&page, &CloudListPage::devManage_sig);
        // The slot is called directly. The shared page emits the signal too, but keeps its one
        // tick.
        page.on_oCancelManageBtn_clicked();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(pModel->m_lstChecked.size(), 1);
    }

    void sharedStatusKeepsItsOwnTextForFour()
    {
        // lst is declared before the model that is built over its address, so it outlives the
        // model. Unlike the own list, which shows the timeout text for status 4, the shared model
        // shows the text of 4 itself.
        QList<CloudShareDev> lst;
        CDeviceBean d;
        d.m_lDevId = 1;
        d.m_nStatus = 4;
        lst.append(CloudShareDev(d));
        CloudShareDevModelEx model(nullptr, &lst);
        QCOMPARE(model.index(0, 5).data().toString(),
                 QStringLiteral("Offline(%1)").arg(TxtErrCode::GetInstance()->GetErrorTextInline(4)));
        QCOMPARE(model.index(0, 5).data(Qt::ForegroundRole).value<QColor>(), g_clrTextOffline);
    }

private:
    std::unique_ptr<LoggedInSite> m_site;
};

TORVEL_TEST_MAIN(TestCloudManage)
#include "tst_cloud_manage.moc"
