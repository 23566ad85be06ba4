// The network-keyboard page in device management: its two lists, offered or not, their
// observers for as long as the page lives, and a reload whenever the page is shown.

#include "TestMain.h"
#include "camera_info_model_ex.h"
#include "dev_manage_form.h"
#include "keyboard_camera_cfg.h"
#include "keyboard_widget.h"
#include "keyboard_xwwall_cfg.h"

#include "KeyboardTestSupport.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using netkbtest::KeyboardTestCase;

namespace {

// Returns the observer interface of whichever keyboard panel pPanel is, or null for any other
// object. SimControl is asked about these pointers, and after the host is freed they are only
// compared, never used.
const IObserver<CEventBean>* ObserverOf(QObject* pPanel)
{
    if (auto* pCameras = qobject_cast<KeyboardCameraCfg*>(pPanel))
        return pCameras;
    return qobject_cast<KeyboardXWWallCfg*>(pPanel);
}

// Collects the entries of the host's "oDevType" list widget, the menu the test looks for "Network
// Keyboard" in.
QStringList Entries(QWidget* pHost)
{
    QStringList lst;
    QListWidget* pList = pHost->findChild<QListWidget*>(QStringLiteral("oDevType"));
    for (int row = 0; row < pList->count(); ++row)
        lst << pList->item(row)->text();
    return lst;
}

} // namespace

class TestKeyboardPage : public KeyboardTestCase
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(OpenSession()); }
    // Customized info is reset because flagOffStillObserves changes it through SimControl, and the
    // change would otherwise reach the next test.
    void cleanup()
    {
        SimControl::ResetCustomizedInfo();
        SimControl::ClearFaults();
        CloseSession();
    }

    void camerasAboveWalls()
    {
        KeyboardWidget page;
        QCOMPARE(page.objectName(), QStringLiteral("KeyboardWidget"));
        auto* pLayout = qobject_cast<QVBoxLayout*>(page.layout());
        QVERIFY(pLayout);
        QCOMPARE(pLayout->itemAt(0)->widget()->objectName(), QStringLiteral("cameraInfo"));
        QCOMPARE(pLayout->itemAt(1)->widget()->objectName(), QStringLiteral("dxwallInfo"));
        // Three cameras and one wall are numbered in the default data.
        QCOMPARE(page.findChild<QTableView*>(QStringLiteral("cameraTableView"))->model()->rowCount(), 3);
        QCOMPARE(page.findChild<QTableView*>(QStringLiteral("XWWallTableView"))->model()->rowCount(), 1);
    }

    void flagOffStillObserves()
    {
        CCustomizedInfo info;
        m_pSite->svc()->GetSysConfig(SYS_CFG_CUSTOMIZED, info);
        // Turning off m_bNetKeyboard hides the page's menu entry. The test then shows that the
        // host still builds both panels and that they observe the service.
        info.m_bNetKeyboard = 0;
        SimControl::SetCustomizedInfo(info);
        DevManageForm host;
        QVERIFY(!Entries(&host).contains(QStringLiteral("Network Keyboard")));
        auto* pCameras = host.findChild<KeyboardCameraCfg*>(QStringLiteral("cameraInfo"));
        auto* pWalls = host.findChild<KeyboardXWWallCfg*>(QStringLiteral("dxwallInfo"));
        QVERIFY(pCameras && pWalls);
        QVERIFY(SimControl::IsObserverAttached(ObserverOf(pCameras)));
        QVERIFY(SimControl::IsObserverAttached(ObserverOf(pWalls)));
        // A change made elsewhere still reaches the hidden list.
        QCOMPARE(m_pSite->svc()->NetKBRemoveCamera(1), 0);
        QTRY_COMPARE(pCameras->findChild<QTableView*>()->model()->rowCount(), 2);
    }

    void destroyedHostLeavesNoObserver()
    {
        auto pHost = std::make_unique<DevManageForm>();
        QVERIFY(Entries(pHost.get()).contains(QStringLiteral("Network Keyboard")));
        const IObserver<CEventBean>* pCameras = ObserverOf(pHost->findChild<KeyboardCameraCfg*>());
        const IObserver<CEventBean>* pWalls = ObserverOf(pHost->findChild<KeyboardXWWallCfg*>());
        QVERIFY(SimControl::IsObserverAttached(pCameras));
        // Freeing the host must detach both observers while the host is destroyed, before any
        // further event is raised.
        pHost.reset();
        QVERIFY(!SimControl::IsObserverAttached(pCameras));
        QVERIFY(!SimControl::IsObserverAttached(pWalls));
        // Changes after that reach nobody (a callback would touch freed lists).
        QCOMPARE(m_pSite->svc()->NetKBRemoveXWWall(1), 0);
        QVERIFY(SimControl::WaitEventsDelivered());
    }

    void shownPageReloadsAFailedRead()
    {
        // Before the log-in the reads fail; the page is built then.
        SimControl::FailNext("NetKBGetCamera", 1, 2023);
        SimControl::FailNext("NetKBGetXWWall", 1, 2023);
        KeyboardWidget page;
        auto* pCameras = page.findChild<QTableView*>(QStringLiteral("cameraTableView"));
        auto* pWalls = page.findChild<QTableView*>(QStringLiteral("XWWallTableView"));
        QCOMPARE(pCameras->model()->rowCount(), 0);
        QCOMPARE(pWalls->model()->rowCount(), 0);
        // Showing the page reloads both lists, and with no failure left the reads return the three
        // cameras and one wall.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(pCameras->model()->rowCount(), 3);
        QCOMPARE(pWalls->model()->rowCount(), 1);
    }
};

TORVEL_TEST_MAIN(TestKeyboardPage)
#include "tst_keyboard_page.moc"
