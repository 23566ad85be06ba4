// The list of own managed cloud devices: status texts and colours, ticks through sorting,
// filtering and status refreshes, the check-all press, row buttons on long lists, and the
// operations on the ticked devices (time sync, edit, restart, configure, release).

#include "CloudTestSupport.h"
#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"

#include "cloud_dev_model_ex.h"
#include "common_header.h"
#include "decode_manager_view_ex.h"
#include "dev_cloud_mine.h"
#include "txt_err_code.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace cloudtest;
using testsupport::AnswerQuestion;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::WaitFor;

namespace {

// The address is taken from the id mod 250. Status defaults to 0, which the status test shows as
// "Online".
CDeviceBean Record(DEV_ID lId, const std::string& strName, int nStatus = 0)
{
    CDeviceBean d;
    d.m_lDevId = lId;
    d.m_strName = strName;
    d.m_strIp = "10.1.0." + std::to_string(lId % 250);
    d.m_nStatus = nStatus;
    d.m_strModel = "TC-C2";
    return d;
}

// The page logged in to the demo account and reloaded, shown large enough for its rows.
struct Page
{
    // Logs in to the demo account before building the page, so RefreshList loads its three managed
    // devices. The page is shown at 1200x600 and the test waits until it is exposed, so rows have
    // geometry.
    Page()
    {
        LoginDemoAccount();
        page.reset(new DevCloudMine);
        page->resize(1200, 600);
        page->show();
        QTest::qWaitForWindowExposed(page.get());
        page->RefreshList();
        view = page->findChild<DecodeManagerViewEx*>(QStringLiteral("oTableView"));
        model = page->Model();
    }
    // Looks up a model row, not a view row, by the name in column 1. Returns -1 when no row has
    // that name.
    int Row(const std::string& strName) const
    {
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->index(r, 1).data().toString().toStdString() == strName)
                return r;
        }
        return -1;
    }
    // The cloud id passed through DevIdOfChn, which is the form the model's ticks and the emitted
    // id lists hold.
    DEV_ID Id(const std::string& strName) const { return DevIdOfChn(Named(ReadLists().own, strName).m_lDevId); }
    // Replaces the ticks instead of adding to them.
    void Tick(std::initializer_list<const char*> names)
    {
        model->m_lstChecked.clear();
        for (const char* n : names)
            model->m_lstChecked.append(Id(n));
    }
    // Row buttons sit in column 7, 32 pixels apart, and are hit 12 pixels into each. The tests use
    // 0 for edit, 1 for configuration, 2 for remote configuration and 3 for restart. Example:
    // nButton 3 hits left + 108.
    void PressButton(int nRow, int nButton)
    {
        // The scroll range follows a reset only once the view has laid out its rows.
        QApplication::processEvents();
        view->scrollTo(model->index(nRow, 7));
        view->viewport()->repaint();
        QApplication::processEvents();
        // Read after the scroll, so the point lies inside the viewport even for the last rows of a
        // long list.
        const QRect cell = view->visualRect(model->index(nRow, 7));
        const QPoint pt(cell.left() + nButton * 32 + 12, cell.center().y());
        QMouseEvent press(QEvent::MouseButtonPress, pt, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pt, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &release);
    }
    QString Title() const { return page->findChild<QLabel*>(QStringLiteral("lblNum"))->text(); }
    QAbstractButton* Button(const char* pszName) const { return page->findChild<QAbstractButton*>(pszName); }

    std::unique_ptr<DevCloudMine> page;
    DecodeManagerViewEx* view = nullptr;
    CloudDevModelEx* model = nullptr;
};

} // namespace

class TestCloudMine : public QObject
{
    Q_OBJECT

private slots:
    // Only the site is made here. The demo login happens in Page, so the model tests that build no
    // Page run without it.
    void init() { m_site.reset(new LoggedInSite); }
    void cleanup()
    {
        testsupport::StopWatching();
        SimControl::ClearFaults();
        m_site.reset();
    }

    // Status 4 shows the timeout text of 5023. Online statuses colour every column g_clrText, and
    // offline ones g_clrTextOffline.
    void statusTextAndColour_data()
    {
        QTest::addColumn<int>("nStatus");
        QTest::addColumn<QString>("strText");
        QTest::addColumn<bool>("bOnline");
        const QString strOff = QStringLiteral("Offline(%1)");
        TxtErrCode* pErr = TxtErrCode::GetInstance();
        QTest::newRow("online") << 0 << QStringLiteral("Online") << true;
        QTest::newRow("server mode") << 2014 << QStringLiteral("Online(server mode)") << true;
        QTest::newRow("alarm binding failed") << 5095 << QStringLiteral("Online(bind alarm fail)") << true;
        QTest::newRow("unanswered reads as timeout") << 4 << strOff.arg(pErr->GetErrorTextInline(5023)) << false;
        QTest::newRow("timeout") << 5023 << strOff.arg(pErr->GetErrorTextInline(5023)) << false;
        QTest::newRow("camera offline") << 2020 << strOff.arg(pErr->GetErrorTextInline(2020)) << false;
    }
    void statusTextAndColour()
    {
        QFETCH(int, nStatus);
        QFETCH(QString, strText);
        QFETCH(bool, bOnline);
        QList<CDeviceBean> lst{Record(7, "Cam", nStatus)};
        CloudDevModelEx model(nullptr, &lst);
        QCOMPARE(model.index(0, 6).data().toString(), strText);
        QVERIFY(strText.indexOf(QStringLiteral("Request")) < 0);
        for (int c = 0; c < model.columnCount(); ++c)
            QCOMPARE(model.index(0, c).data(Qt::ForegroundRole).value<QColor>(),
                     bOnline ? g_clrText : g_clrTextOffline);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("√"));
    }

    void ticksFollowDevicesThroughSortAndFilter()
    {
        Page p;
        QCOMPARE(p.model->rowCount(), 3);
        QCOMPARE(p.Title(), QStringLiteral("My Cloud Device(3)"));
        const DEV_ID lCabin = p.Id("Cabin Camera");
        // Ticks through setData with CheckStateRole, the way a click on the box would.
        p.model->setData(p.model->index(p.Row("Cabin Camera"), 0), Qt::Checked, Qt::CheckStateRole);
        // Ticks are held as device ids, so the two sorts and the filter below must not move the
        // tick to another row.
        p.view->sortByColumn(1, Qt::DescendingOrder);
        p.view->sortByColumn(5, Qt::AscendingOrder);
        // Matching ignores case: "cabin" finds "Cabin Camera".
        p.page->onFilter(QStringLiteral("cabin"));
        for (int r = 0; r < p.model->rowCount(); ++r) {
            const bool bCabin = p.model->index(r, 1).data().toString() == QLatin1String("Cabin Camera");
            QCOMPARE(p.view->isRowHidden(r), !bCabin);
            QCOMPARE(p.model->index(r, 0).data(Qt::CheckStateRole).toInt(), bCabin ? int(Qt::Checked) : 0);
        }
        p.page->onFilter(QString());
        QCOMPARE(p.model->m_lstChecked, QList<DEV_ID>{lCabin});

        // A status refresh keeps the ticks; a reload clears them.
        std::list<CDeviceBean> lst = ReadLists().ownManaged;
        // A status refresh changes the title to the "Added 3" form.
        p.page->UpdateDevStatus(lst, false);
        QCOMPARE(p.Title(), QStringLiteral("My Cloud Device(Added 3)"));
        QCOMPARE(p.model->m_lstChecked, QList<DEV_ID>{lCabin});
        p.page->RefreshList();
        QVERIFY(p.model->m_lstChecked.isEmpty());
    }

    void checkAllUnderAFilter()
    {
        TableViewEx view;
        QList<CDeviceBean> lst;
        for (int i = 1; i <= 5; ++i)
            lst.append(Record(i, i <= 2 ? "Gate " + std::to_string(i) : "Hall " + std::to_string(i)));
        CloudDevModelEx model(&view, &lst);
        view.setModel(&model);
        // With nothing filtered, the first press ticks all five and the second, with all ticked,
        // clears them.
        model.CheckAllRows();
        QCOMPARE(model.m_lstChecked.size(), 5);
        model.CheckAllRows();
        QVERIFY2(model.m_lstChecked.isEmpty(), "all ticked: a press clears");

        model.m_lstChecked = {3, 4};
        model.Filter(QStringLiteral("gate"));
        // Under a filter a press replaces the ticks with the visible rows, dropping the hidden 3
        // and 4. A second press leaves {1, 2} instead of clearing them.
        model.CheckAllRows();
        QCOMPARE(model.m_lstChecked, (QList<DEV_ID>{1, 2}));
        model.CheckAllRows();
        QCOMPARE(model.m_lstChecked, (QList<DEV_ID>{1, 2}));

        QList<CDeviceBean> empty;
        CloudDevModelEx none(&view, &empty);
        // An empty list stays without ticks.
        none.CheckAllRows();
        QVERIFY(none.m_lstChecked.isEmpty());
    }

    void statusRefreshDropsTicksOfDevicesGone()
    {
        Page p;
        std::list<CDeviceBean> lst = ReadLists().ownManaged;
        // The first managed device is left out of the refresh, so its tick is dropped and the
        // other one survives.
        const DEV_ID lGone = lst.front().m_lDevId;
        lst.pop_front();
        p.model->m_lstChecked = {lGone, lst.front().m_lDevId};
        p.page->UpdateDevStatus(lst, false);
        QCOMPARE(p.model->m_lstChecked, QList<DEV_ID>{lst.front().m_lDevId});
        // So the one visible tick is "exactly one device".
        AnswerQuestion(false);
        Messages msgs;
        // The declined question ends the restart after asking, without a reboot.
        p.page->doRestart();
        QVERIFY(!msgs.All().contains(QStringLiteral("Please select a device.")));
    }

    void longListRowsPaintAndHitTest()
    {
        Page p;
        std::list<CDeviceBean> lst;
        for (int i = 0; i < 70; ++i)
            lst.push_back(Record(900 + i, "Camera " + std::to_string(100 + i), i % 2 ? 0 : 5023));
        // 70 rows alternating online and timed out, so row 69 can only be reached by scrolling.
        p.page->UpdateDevStatus(lst, true);
        QCOMPARE(p.model->rowCount(), 70);
        // Only the view's hit testing is looked at here, not the operations behind it.
        QObject::disconnect(p.view, nullptr, p.page.get(), nullptr);
        QSignalSpy restart(p.view, &DecodeManagerViewEx::sigRestart);
        QSignalSpy edit(p.view, &DecodeManagerViewEx::sigDevEdit);
        // A row button ticks its own row alone, replacing the earlier tick: 900 + 69 gives 969,
        // then 966.
        p.PressButton(69, 3);
        QCOMPARE(restart.count(), 1);
        QCOMPARE(p.model->m_lstChecked, QList<DEV_ID>{969});
        p.PressButton(66, 0);
        QCOMPARE(edit.count(), 1);
        QCOMPARE(p.model->m_lstChecked, QList<DEV_ID>{966});
    }

    void timeSyncOnlyQualifyingDevices()
    {
        Page p;
        Messages msgs;
        SimControl::ResetCallCounts();
        // Of these three, only Shop NVR qualifies for a time sync.
        p.Tick({"Cabin Camera", "Home Camera", "Shop NVR"});
        QString strQuestion;
        AnswerQuestion(true, &strQuestion);
        p.Button("btnTimeSync")->click();
        // The ticks are gone as soon as the press is handled. The completion message comes later,
        // hence WaitFor.
        QVERIFY(p.model->m_lstChecked.isEmpty());
        QVERIFY(WaitFor([&] { return msgs.All().contains(QStringLiteral("Time sync completed.")); }));
        QCOMPARE(strQuestion, QStringLiteral("The device time will sync with your PC. Continue?"));
        QVERIFY(SimControl::SyncedTime(p.Id("Shop NVR")) > 0);
        QCOMPARE(SimControl::SyncedTime(p.Id("Home Camera")), 0);
        QCOMPARE(SimControl::SyncedTime(p.Id("Cabin Camera")), 0);
        QCOMPARE(SimControl::CallCount("DevSyncTime"), 1);

        // No qualifying device: no question, nothing synchronised, ticks gone.
        p.Tick({"Cabin Camera"});
        p.Button("btnTimeSync")->click();
        QVERIFY(p.model->m_lstChecked.isEmpty());
        QCOMPARE(SimControl::CallCount("DevSyncTime"), 1);

        // A second press during a pass is refused and keeps the ticks.
        msgs.Clear();
        // Holds the next DevSyncTime for 1500, so the second press arrives while the first pass is
        // still running.
        SimControl::DelayNext("DevSyncTime", 1, 1500);
        p.Tick({"Shop NVR"});
        AnswerQuestion(true);
        p.Button("btnTimeSync")->click();
        p.Tick({"Shop NVR"});
        p.Button("btnTimeSync")->click();
        QVERIFY(msgs.All().contains(QStringLiteral("Time sync is in progress.")));
        QCOMPARE(p.model->m_lstChecked.size(), 1);
        QVERIFY(WaitFor([&] { return msgs.All().contains(QStringLiteral("Time sync completed.")); }));
    }

    void oneDeviceOperationsNeedExactlyOne_data()
    {
        QTest::addColumn<QString>("strOp");
        QTest::addColumn<int>("nTicks");
        // Each of the four operations, once with no tick and once with two.
        for (const char* op : {"edit", "restart", "remote", "configure"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, none").arg(QLatin1String(op))))
                << QString::fromLatin1(op) << 0;
            QTest::newRow(qPrintable(QStringLiteral("%1, two").arg(QLatin1String(op)))) << QString::fromLatin1(op) << 2;
        }
    }
    void oneDeviceOperationsNeedExactlyOne()
    {
        QFETCH(QString, strOp);
        QFETCH(int, nTicks);
        Page p;
        if (nTicks == 2)
            p.Tick({"Shop NVR", "Home Camera"});
        Messages msgs;
        SimControl::ResetCallCounts();
        if (strOp == QLatin1String("edit"))
            p.page->on_oModifyBtn_clicked();
        else if (strOp == QLatin1String("restart"))
            p.page->doRestart();
        else if (strOp == QLatin1String("remote"))
            p.page->doRemoteConfig();
        else
            p.page->doConfig();
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please select a device.")});
        // No reboot or remote configuration call is made in either case.
        QCOMPARE(SimControl::CallCount("DevRebootSystem") + SimControl::CallCount("DevGotoRemoteConfig"), 0);
    }

    void rowButtonsActOnTheirRow()
    {
        Page p;
        std::list<CDeviceBean> lstManaged = ReadLists().ownManaged;
        p.page->UpdateDevStatus(lstManaged, false);
        QCOMPARE(p.model->rowCount(), 3);
        SaveShot(p.page.get(), QStringLiteral("cloud-my-devices"));
        p.Tick({"Shop NVR"});
        SimControl::ResetCallCounts();
        // Restart from another row's button, after the question.
        QString strQuestion;
        AnswerQuestion(true, &strQuestion);
        const DEV_ID lHome = p.Id("Home Camera");
        // Pressing Home Camera's restart button while Shop NVR is ticked moves the tick to Home
        // Camera. The reboot runs only after the question is answered.
        p.PressButton(p.Row("Home Camera"), 3);
        QVERIFY(WaitFor([&] { return SimControl::CallCount("DevRebootSystem") == 1; }));
        QCOMPARE(strQuestion, QStringLiteral("Do you want to restart the device now?"));
        QCOMPARE(p.model->m_lstChecked, QList<DEV_ID>{lHome});
        CDeviceBean dev;
        m_site->svc()->DevGetElement(lHome, dev);
        // After the reboot the device's status reads SVC_ERR_DISCONNECTED.
        QCOMPARE(dev.m_nStatus, int(SVC_ERR_DISCONNECTED));

        // Remote configuration hands the row's device over to the library.
        p.PressButton(p.Row("Shop NVR"), 2);
        QCOMPARE(SimControl::LastRemoteConfigDevice(), p.Id("Shop NVR"));

        // Configuration refuses an unreachable device.
        Messages msgs;
        // Cabin Camera is the unreachable device, so its configuration button gives the offline
        // message.
        p.PressButton(p.Row("Cabin Camera"), 1);
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("The device is offline.")});
    }

    void releaseAsksWithTheTicksInOrder()
    {
        qRegisterMetaType<std::list<DEV_ID>>();
        Page p;
        QSignalSpy spy(p.page.get(), &DevCloudMine::devManage_sig);
        Messages msgs;
        // With no ticks, "Cancel" shows the message and emits nothing.
        p.Button("oCancelManageBtn")->click();
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please select one or more devices.")});
        QCOMPARE(spy.count(), 0);
        p.Tick({"Home Camera", "Shop NVR"});
        p.Button("oCancelManageBtn")->click();
        QCOMPARE(spy.count(), 1);
        const auto lst = spy.at(0).at(0).value<std::list<DEV_ID>>();
        QCOMPARE(std::vector<DEV_ID>(lst.begin(), lst.end()),
                 (std::vector<DEV_ID>{p.Id("Home Camera"), p.Id("Shop NVR")}));
        QCOMPARE(spy.at(0).at(1).toBool(), false);
        // Unlike DevCloudMineManage, this page keeps the ticks after "Cancel".
        QCOMPARE(p.model->m_lstChecked.size(), 2);
        // A device deleted elsewhere leaves the ticks.
        p.page->upateCheckedList(p.Id("Home Camera"));
        QCOMPARE(p.model->m_lstChecked, QList<DEV_ID>{p.Id("Shop NVR")});
    }

private:
    std::unique_ptr<LoggedInSite> m_site;
};

TORVEL_TEST_MAIN(TestCloudMine)
#include "tst_cloud_mine.moc"
