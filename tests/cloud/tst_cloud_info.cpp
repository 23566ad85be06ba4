// The add-or-rename dialog of cloud devices: name bounds, the register code, the rename with
// and without "Sync to Cloud", and a refused addition keeping what was typed.

#include "CloudTestSupport.h"
#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"

#include "custom_check.h"
#include "custom_edit.h"
#include "dev_cloud_info.h"
#include "txt_err_code.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace cloudtest;
using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

// Opens a DevCloudInfo for a device, or for adding when pDev is null, and looks up its controls by
// object name. The pointers point into dlg, which owns them.
struct Dialog
{
    explicit Dialog(const CDeviceBean* pDev)
    {
        // SetDevInfo runs before show. With null the tests expect an "Add" button and a hidden
        // sync box; with a device they expect "OK", the sync box shown and the register code
        // hidden.
        dlg.SetDevInfo(pDev);
        dlg.show();
        name = dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"));
        code = dlg.findChild<CustomEdit*>(QStringLiteral("oRegNumEdit"));
        sync = dlg.findChild<CustomCheck*>(QStringLiteral("syncCloud"));
        ok = dlg.findChild<QPushButton*>(QStringLiteral("btnPublic"));
    }
    // Presses OK; true when the dialog closed as accepted.
    bool Ok()
    {
        ok->click();
        // Counts as accepted only when the press both closed the dialog and set its result to
        // Accepted. A refused press leaves the dialog open, so this returns false.
        return !dlg.isVisible() && dlg.result() == QDialog::Accepted;
    }

    DevCloudInfo dlg;
    CustomEdit* name = nullptr;
    CustomEdit* code = nullptr;
    CustomCheck* sync = nullptr;
    QPushButton* ok = nullptr;
};

} // namespace

class TestCloudInfo : public QObject
{
    Q_OBJECT

private slots:
    // Every test gets a fresh logged-in site and the demo account, with its three devices under
    // management. cleanup clears faults before the site is destroyed.
    void init()
    {
        m_site.reset(new LoggedInSite);
        LoginDemoAccount();
    }
    void cleanup()
    {
        SimControl::ClearFaults();
        m_site.reset();
    }

    // 63 characters are accepted and 64 refused. An empty name is reported ahead of an empty
    // register code, and a valid name with no code asks for the code.
    void addChecksTheName_data()
    {
        QTest::addColumn<int>("nLength");
        QTest::addColumn<QString>("strCode");
        QTest::addColumn<QString>("strNotice");
        QTest::newRow("empty name, empty code") << 0 << QString() << QStringLiteral("The device name cannot be empty.");
        QTest::newRow("63 characters") << 63 << QStringLiteral("RC-63") << QString();
        QTest::newRow("64 characters") << 64 << QStringLiteral("RC-64") << QStringLiteral("The device name too long.");
        QTest::newRow("no register code") << 5 << QString() << QStringLiteral("Please enter the register code.");
    }
    void addChecksTheName()
    {
        QFETCH(int, nLength);
        QFETCH(QString, strCode);
        QFETCH(QString, strNotice);
        Dialog d(nullptr);
        QCOMPARE(d.ok->text(), QStringLiteral("Add"));
        QVERIFY(d.sync->isHidden());
        // Chinese characters count as one each, as the operator sees them.
        const QString strName = QString(nLength, QChar(0x5BA4));
        d.name->setText(strName);
        d.code->setText(strCode);
        Messages msgs;
        const bool bAccepted = d.Ok();
        QCOMPARE(bAccepted, strNotice.isEmpty());
        QCOMPARE(msgs.All(), strNotice.isEmpty() ? QStringList() : QStringList{strNotice});
        // The name is converted to UTF-8 for the lookup. For a refused row no device has that
        // name, so Named returns its default record (id -1) and m_lDevId > 0 is false.
        const CDeviceBean added = Named(ReadLists().own, strName.toStdString());
        QCOMPARE(added.m_lDevId > 0, bAccepted);
        if (bAccepted) {
            // An accepted addition is stored with device type 36867 and the register code that was
            // typed.
            QCOMPARE(added.m_nDevType, 36867);
            QCOMPARE(added.m_strRegCode, strCode.toStdString());
        }
    }

    void refusedAdditionKeepsTheInputs()
    {
        Dialog d(nullptr);
        d.name->setText(QStringLiteral("Attic Camera"));
        d.code->setText(QStringLiteral("RC-ATTIC"));
        // One-shot fault: the first OK shows that error's text, and the later OK succeeds because
        // the fault is used up.
        SimControl::FailNext("DevAddElement", 1, SVC_ERR_NO_MORE_DEVICES);
        Messages msgs;
        QVERIFY(!d.Ok());
        QVERIFY(d.dlg.isVisible());
        QCOMPARE(msgs.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_NO_MORE_DEVICES)});
        QCOMPARE(d.name->text(), QStringLiteral("Attic Camera"));
        QCOMPARE(d.code->text(), QStringLiteral("RC-ATTIC"));
        QVERIFY(d.Ok());
    }

    // Sync on and off for a device with a register code, and sync on for a copy whose register
    // code has been cleared.
    void renameFollowsTheSyncChoice_data()
    {
        QTest::addColumn<bool>("bSync");
        QTest::addColumn<bool>("bWithCode");
        QTest::newRow("synced") << true << true;
        QTest::newRow("alias only") << false << true;
        QTest::newRow("device without a register code") << true << false;
    }
    void renameFollowsTheSyncChoice()
    {
        QFETCH(bool, bSync);
        QFETCH(bool, bWithCode);
        CDeviceBean dev = Named(ReadLists().own, "Garage Camera");
        // A local alias is set first, so the dialog can be seen opening with the alias rather than
        // the cloud name.
        QCOMPARE(m_site->svc()->MyCloudRenameDevice(dev.m_lDevId, "My Garage", 0), 0);
        if (!bWithCode)
            dev.m_strRegCode.clear();
        Dialog d(&dev);
        QCOMPARE(d.name->text(), QStringLiteral("My Garage"));
        QVERIFY(d.code->isHidden());
        QVERIFY(!d.sync->isHidden());
        QVERIFY(d.sync->isChecked());
        QCOMPARE(d.ok->text(), QStringLiteral("OK"));
        d.sync->setChecked(bSync);
        d.name->setText(QStringLiteral("Side Garage"));
        Messages msgs;
        QVERIFY(d.Ok());
        // Every row changes the alias. The cloud name changes only with sync on; otherwise the own
        // list still has "Garage Camera" under the same id.
        QCOMPARE(m_site->svc()->MyCloudGetAlias(dev.m_lDevId), std::string("Side Garage"));
        const CDeviceBean after = Named(ReadLists().own, bSync ? "Side Garage" : "Garage Camera");
        QCOMPARE(after.m_lDevId, dev.m_lDevId);
    }

private:
    std::unique_ptr<LoggedInSite> m_site;
};

TORVEL_TEST_MAIN(TestCloudInfo)
#include "tst_cloud_info.moc"
