// Sharing own cloud devices: the share dialog's rights, checks and retry, the sharing records
// with their "Cancel Sharing" cell, and the receiving account seeing the device come and go.

#include "CloudTestSupport.h"
#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"

#include "custom_date_time_edit.h"
#include "custom_edit.h"
#include "dev_cloud_share_info.h"
#include "dev_cloud_share_list.h"
#include "mulit_line_edit.h"
#include "txt_err_code.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace cloudtest;
using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

// Opens the share dialog for a device and looks up its widgets by object name. Any name not found
// leaves its pointer null.
struct ShareDialog
{
    explicit ShareDialog(const CDeviceBean* pDev)
    {
        dlg.SetDevice(pDev);
        dlg.show();
        name = dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"));
        to = dlg.findChild<CustomEdit*>(QStringLiteral("oSharedToEdit"));
        until = dlg.findChild<CustomDateTimeEdit*>(QStringLiteral("PopupDateTimeEdit"));
        rights = dlg.findChild<QComboBox*>(QStringLiteral("cbxUsers"));
        desc = dlg.findChild<MulitLineEdit*>(QStringLiteral("oDesc"));
        // The calendar pop-up has buttons of that style name too: the dialog's own sits on it.
        for (QPushButton* pButton : dlg.findChildren<QPushButton*>(QStringLiteral("btnPublic"))) {
            // Only the button whose parent is the dialog itself is kept.
            if (pButton->parentWidget() == &dlg)
                ok = pButton;
        }
    }
    // True only if the click closed the dialog as accepted. A failed check or refusal leaves it
    // visible.
    bool Ok()
    {
        ok->click();
        return !dlg.isVisible() && dlg.result() == QDialog::Accepted;
    }
    // The rights combo's item texts in order.
    QStringList Items() const
    {
        QStringList lst;
        for (int i = 0; i < rights->count(); ++i)
            lst << rights->itemText(i);
        return lst;
    }

    // Every pointer below refers to a child of dlg, so each lives exactly as long as this struct.
    DevCloudShareInfo dlg;
    CustomEdit* name = nullptr;
    CustomEdit* to = nullptr;
    CustomDateTimeEdit* until = nullptr;
    QComboBox* rights = nullptr;
    MulitLineEdit* desc = nullptr;
    QPushButton* ok = nullptr;
};

// A device's sharings granted by the logged-in account.
int SharesOf(const std::string& strDevName)
{
    std::list<CShareDevInfo> lst;
    // Counts the records of the logged-in account's sharings whose device name matches.
    CServiceManager::GetInstance()->MyCloudGetShareList(lst);
    return int(
        std::count_if(lst.begin(), lst.end(), [&](const CShareDevInfo& s) { return s.m_strDevName == strDevName; }));
}

} // namespace

class TestCloudSharing : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh site with the demo account logged in. The login result is not checked
    // here.
    void init()
    {
        m_site.reset(new LoggedInSite);
        LoginDemoAccount();
    }
    void cleanup()
    {
        // Faults queued by FailNext are cleared so that an unused one cannot fail a call in the
        // next test.
        SimControl::ClearFaults();
        m_site.reset();
    }

    // Rights are split on ';' keeping empty pieces. "a;;b" gives a, "", b; "a;" gives a, ""; and
    // an empty string still gives one empty item.
    void rightsSplitIntoItems_data()
    {
        QTest::addColumn<QString>("strRights");
        QTest::addColumn<QStringList>("lstItems");
        const QString strEmpty;
        QTest::newRow("empty middle entry")
            << QStringLiteral("a;;b") << QStringList{QStringLiteral("a"), strEmpty, QStringLiteral("b")};
        QTest::newRow("trailing separator") << QStringLiteral("a;") << QStringList{QStringLiteral("a"), strEmpty};
        QTest::newRow("no rights") << strEmpty << QStringList{strEmpty};
    }
    void rightsSplitIntoItems()
    {
        QFETCH(QString, strRights);
        QFETCH(QStringList, lstItems);
        CDeviceBean dev = Named(ReadLists().own, "Garage Camera");
        dev.m_strRights = strRights.toStdString();
        ShareDialog d(&dev);
        QCOMPARE(d.Items(), lstItems);
        // The first item is selected, empty or not.
        QCOMPARE(d.rights->currentIndex(), 0);
    }

    void checksRunInOrder()
    {
        CDeviceBean dev = Named(ReadLists().own, "Garage Camera");
        // ";" yields two empty rights items, so the rights check has nothing valid to pass.
        dev.m_strRights = ";";
        ShareDialog d(&dev);
        Messages msgs;
        // Counts are reset so the zero at the end covers only this dialog's clicks.
        SimControl::ResetCallCounts();
        // With no receiver, the username check fires first. Once one is entered, the empty rights
        // item is reported next.
        QVERIFY(!d.Ok());
        d.to->setText(QStringLiteral("cloudmixed"));
        QVERIFY(!d.Ok());
        QCOMPARE(msgs.All(), (QStringList{QStringLiteral("Please enter the username to share with."),
                                          QStringLiteral("Please select the user rights.")}));
        QCOMPARE(SimControl::CallCount("MyCloudShareDevice"), 0);
    }

    void endOfSharingMustBeAhead()
    {
        const CDeviceBean dev = Named(ReadLists().own, "Garage Camera");
        ShareDialog d(&dev);
        // One calendar month ahead, at midnight.
        QCOMPARE(d.until->dateTime(), QDateTime(QDate::currentDate().addMonths(1), QTime(0, 0)));
        d.to->setText(QStringLiteral("cloudmixed"));
        const QDateTime now = QDateTime::currentDateTime();
        // Now truncated to the minute. For example 14:37:52 becomes 14:37:00, which is already
        // past and is refused. Adding 60 s gives 14:38:00, which lies ahead.
        const QDateTime thisMinute(now.date(), QTime(now.time().hour(), now.time().minute()));
        d.until->setDateTime(thisMinute);
        Messages msgs;
        QVERIFY(!d.Ok());
        QCOMPARE(msgs.All(), QStringList{QStringLiteral(
                                 "The time when the sharing expires cannot be earlier than the current time.")});
        d.until->setDateTime(thisMinute.addSecs(60));
        QVERIFY(d.Ok());
        QCOMPARE(SharesOf("Garage Camera"), 1);
    }

    void refusedSharingKeepsTheDialog()
    {
        CDeviceBean dev = Named(ReadLists().own, "Garage Camera");
        dev.m_strName = std::string(40, 'N');
        ShareDialog d(&dev);
        // A 40-character name is shown cut to 32 characters.
        QCOMPARE(d.name->text(), QString(32, QLatin1Char('N')));
        d.to->setText(QStringLiteral("cloudmixed"));
        d.rights->setCurrentIndex(1);
        d.desc->setPlainText(QStringLiteral("for the night shift"));
        // Only the first share call fails, with NO_RIGHT. The second click goes through, so the
        // call count is 2.
        SimControl::FailNext("MyCloudShareDevice", 1, SVC_ERR_NO_RIGHT);
        SimControl::ResetCallCounts();
        Messages msgs;
        QVERIFY(!d.Ok());
        QCOMPARE(msgs.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_NO_RIGHT)});
        // After the refusal the receiver and the chosen rights are still entered, so OK can simply
        // be pressed again.
        QCOMPARE(d.to->text(), QStringLiteral("cloudmixed"));
        QCOMPARE(d.rights->currentIndex(), 1);
        SaveShot(&d.dlg, QStringLiteral("cloud-share-dialog"));
        QVERIFY(d.Ok());
        QCOMPARE(SimControl::CallCount("MyCloudShareDevice"), 2);
        std::list<CShareDevInfo> lst;
        m_site->svc()->MyCloudGetShareList(lst);
        // One record, since the refused call left none.
        QCOMPARE(int(lst.size()), 1);
        // The records name the device as the cloud knows it.
        QCOMPARE(lst.front().m_strDevName, std::string("Garage Camera"));
        // The item chosen at index 1 reaches the record as its permission text.
        QCOMPARE(lst.front().m_strPermission, std::string("Playback"));
        QCOMPARE(lst.front().m_strDesc, std::string("for the night shift"));
    }

    // Sharing with oneself and with an unknown account pass the dialog's own checks. The service
    // refuses them, and its error text is shown.
    void serviceRefusesOddReceivers_data()
    {
        QTest::addColumn<QString>("strTo");
        QTest::addColumn<int>("nCode");
        QTest::newRow("oneself") << QStringLiteral("cloudtest") << int(SVC_ERR_SHARE_SELF);
        QTest::newRow("unknown account") << QStringLiteral("nobody") << int(SVC_ERR_USER_NOT_EXIST);
    }
    void serviceRefusesOddReceivers()
    {
        QFETCH(QString, strTo);
        QFETCH(int, nCode);
        const CDeviceBean dev = Named(ReadLists().own, "Garage Camera");
        ShareDialog d(&dev);
        d.to->setText(strTo);
        Messages msgs;
        QVERIFY(!d.Ok());
        QCOMPARE(msgs.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(nCode)});
        QCOMPARE(SharesOf("Garage Camera"), 0);
    }

    void recordsWithdrawFromTheirLastColumn()
    {
        CServiceManager* svc = m_site->svc();
        const CDeviceBean garage = Named(ReadLists().own, "Garage Camera");
        CShareDevInfo info;
        info.m_strOtherUser = "cloudmixed";
        info.m_strPermission = "Live View";
        info.m_nValidUntil = QDateTime::currentSecsSinceEpoch() + 3600;
        // Two sharings of one device to one user, differing only in permission, become two rows in
        // the order they were made.
        QCOMPARE(svc->MyCloudShareDevice(garage.m_lDevId, info), 0);
        info.m_strPermission = "Playback";
        QCOMPARE(svc->MyCloudShareDevice(garage.m_lDevId, info), 0);

        DevCloudShareList dlg;
        auto* pTable = dlg.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        QCOMPARE(pTable->rowCount(), 2);
        SaveShot(&dlg, QStringLiteral("cloud-sharing-records"));
        QCOMPARE(pTable->item(1, 2)->text(), QStringLiteral("Playback"));
        // Column 5 is the withdraw cell. Clicks on columns 0 to 4 must not call the service.
        QCOMPARE(pTable->item(0, 5)->text(), QStringLiteral("Cancel Sharing"));
        SimControl::ResetCallCounts();
        for (int c = 0; c < 5; ++c)
            emit pTable->cellClicked(0, c);
        QCOMPARE(SimControl::CallCount("MyCloudUnShareDevice"), 0);

        // A failure keeps the rows and tells why.
        SimControl::FailNext("MyCloudUnShareDevice", 1, SVC_ERR_REQUEST_TIMEOUT);
        Messages msgs;
        // The timed-out withdrawal leaves both rows.
        emit pTable->cellClicked(0, 5);
        QCOMPARE(pTable->rowCount(), 2);
        QCOMPARE(msgs.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_REQUEST_TIMEOUT)});

        // The retry removes row 0 (Live View). The Playback row moves up to row 0.
        emit pTable->cellClicked(0, 5);
        QCOMPARE(pTable->rowCount(), 1);
        QCOMPARE(pTable->item(0, 2)->text(), QStringLiteral("Playback"));
        QCOMPARE(SharesOf("Garage Camera"), 1);
    }

    void receiverSeesTheSharedDevice()
    {
        CServiceManager* svc = m_site->svc();
        const CDeviceBean garage = Named(ReadLists().own, "Garage Camera");
        CShareDevInfo info;
        info.m_strOtherUser = "cloudmixed";
        info.m_strPermission = "Live View";
        info.m_nValidUntil = QDateTime::currentSecsSinceEpoch() + 3600;
        QCOMPARE(svc->MyCloudShareDevice(garage.m_lDevId, info), 0);
        std::list<CShareDevInfo> lstShare;
        // The record is fetched while the owner is logged in, because the share list belongs to
        // the logged-in account. The owner withdraws it later with this record.
        svc->MyCloudGetShareList(lstShare);

        QCOMPARE(svc->MyCloudLogin("cloudmixed", "cloud456"), 0);
        CDeviceBean seen = Named(ReadLists().shared, "Garage Camera");
        QCOMPARE(seen.m_lDevId, garage.m_lDevId);
        QCOMPARE(seen.m_strOwner, std::string("cloudtest"));
        // The receiver manages it, then the owner withdraws the sharing.
        QCOMPARE(svc->DevUpdateManageState({garage.m_lDevId}, 1), 0);
        // The receiver's management puts it in the shared-managed list.
        QVERIFY(Contains(ReadLists().sharedManaged, garage.m_lDevId));

        QCOMPARE(LoginDemoAccount(), 0);
        QCOMPARE(svc->MyCloudUnShareDevice(lstShare.front()), 0);
        QCOMPARE(svc->MyCloudLogin("cloudmixed", "cloud456"), 0);
        // Once withdrawn, the device leaves the receiver's shared list even though the receiver
        // had managed it.
        QVERIFY(!Contains(ReadLists().shared, garage.m_lDevId));
    }

    // The demo account, as receiver, manages a device shared to it and then gives it back. It then
    // leaves the shared list, the shared-managed list and the site tree.
    void givingBackADeviceReleasesIt()
    {
        CServiceManager* svc = m_site->svc();
        const CDeviceBean depot = Named(ReadLists().shared, "Depot NVR");
        QCOMPARE(svc->DevUpdateManageState({depot.m_lDevId}, 1), 0);
        QCOMPARE(svc->MyCloudUnShareDevice(depot.m_lDevId), 0);
        const Lists l = ReadLists();
        QVERIFY(!Contains(l.shared, depot.m_lDevId));
        QVERIFY(!Contains(l.sharedManaged, depot.m_lDevId));
        std::list<CDeviceBean> lstTree;
        svc->OrgGetDevList(1, lstTree);
        QVERIFY(!Contains(lstTree, depot.m_lDevId));
    }

private:
    // Created in init and destroyed in cleanup, so each test starts with its own site.
    std::unique_ptr<LoggedInSite> m_site;
};

TORVEL_TEST_MAIN(TestCloudSharing)
#include "tst_cloud_sharing.moc"
