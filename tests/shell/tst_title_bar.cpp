// The main window's title bar against the stand-in: what the system menu and the user button
// offer for a user's rights, the installation's flags and the login kind; the commands that
// leave it as signals; maximise requests and dragging the window; the user manual.

#include "TestMain.h"
#include "about_dlg.h"
#include "customer_service_dlg.h"
#include "frame_title.h"
#include "pop_info.h"
#include "shell_test_kit.h"

#include "ConfigBeans.h"
#include "SimControl.h"
#include "TestSite.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// Each menu separator is written as this string by MenuTexts, so an expected menu can list
// separators in order among the captions.
const char* const kSeparator = "|";

// Every module capability and permission a test may switch off, with the value to restore.
const QList<int> kModuleCapabilities = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 14, 15, 16};

// Expected system menu when every module capability and right is present. bManual adds "User
// Manual" just before "About Torvel". Other expected menus are derived from it with Without.
QStringList FullMenu(bool bManual)
{
    QStringList lst = {"Lock",
                       "Switch User",
                       kSeparator,
                       "Control Panel",
                       "Live View",
                       "Playback",
                       "DX Video Wall",
                       "Alarm Records",
                       "Audio",
                       "People Counting",
                       kSeparator,
                       "Alarm Configuration",
                       "Sequence Resource",
                       "View",
                       "E-map",
                       "Device Management",
                       "User Management",
                       "Recording Schedule",
                       "Operation Log",
                       "Client Configuration",
                       kSeparator};
    if (bManual)
        lst << "User Manual";
    lst << "About Torvel" << kSeparator << "Exit";
    return lst;
}

// The list is taken by value, so the caller's list is untouched. removeAll drops every copy of
// each name, and names that are not present are ignored.
QStringList Without(QStringList lst, const QStringList& lstGone)
{
    for (const QString& str : lstGone)
        lst.removeAll(str);
    return lst;
}

// A null menu gives an empty list, so a button without a menu compares equal to QStringList(), as
// the server-login rows expect for the user button.
QStringList MenuTexts(const QMenu* pMenu)
{
    QStringList lst;
    if (pMenu == nullptr)
        return lst;
    for (const QAction* pAction : pMenu->actions())
        lst << (pAction->isSeparator() ? QString::fromLatin1(kSeparator) : pAction->text());
    return lst;
}

// Returns the first action whose text matches exactly, or nullptr when none does. pMenu is
// dereferenced, so it must not be null.
QAction* FindAction(const QMenu* pMenu, const QString& strText)
{
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->text() == strText)
            return pAction;
    }
    return nullptr;
}

// Reads the whole startup config, changes only the login type and writes it back, so the other
// startup fields keep their values. In this file 0 goes with the server-login rows and 1 with the
// cloud-login rows.
void SetLoginKind(int nKind)
{
    CStartupParam startup;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_STARTUP, startup);
    startup.m_nLoginType = nKind;
    CServiceManager::GetInstance()->SetSysConfig(SYS_CFG_STARTUP, startup);
}

// The object starts default-constructed, so any other field of the customised info keeps its
// constructor value, not what an earlier test set.
void SetInstallation(int nManual, int nService)
{
    CCustomizedInfo custom;
    custom.m_bManual = nManual;
    custom.m_bService = nService;
    SimControl::SetCustomizedInfo(custom);
}

// A mouse event as the window system delivers it to the title bar, with its global position.
void SendMouse(QWidget* pTarget, QEvent::Type type, const QPoint& ptGlobal, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The global point is mapped into the target's coordinates and passed as both the local and
    // the window position, with the global point kept as given.
    const QPointF ptLocal = pTarget->mapFromGlobal(ptGlobal);
    QMouseEvent event(type, ptLocal, ptLocal, ptGlobal, button, buttons, Qt::NoModifier);
    // sendEvent delivers the event at once, so the title bar's mouse handlers have run before this
    // returns.
    QApplication::sendEvent(pTarget, &event);
}

} // namespace

// Receives the file URLs the title bar hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Every URL handed over, in order of arrival; userManualFile expects exactly one.
    QList<QUrl> urls;

public slots:
    // Called by name through the "open" given to setUrlHandler, so it has to stay a slot with this
    // signature.
    void open(const QUrl& url) { urls << url; }
};

// Each test function runs against a fresh logged-in site from init. It builds the title bar only
// after setting flags, rights and login kind, and cleanup undoes all of them.
class TestTitleBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void systemMenuContents_data();
    void systemMenuContents();
    void menuEntriesReachTheirSignals();
    void userButtonFollowsLoginKind();
    void customerServiceButton_data();
    void customerServiceButton();
    void maximiseRequests();
    void dragMovesWindow_data();
    void dragMovesWindow();
    void userManualFile_data();
    void userManualFile();
    void userManualRefused();
    void aboutAndServiceDialogs();

private:
    // Looked up on every call rather than kept, because UpdateMenu can put a new menu object on
    // the button. The findChild result is used without a null check.
    QMenu* SystemMenu() const { return m_pTitle->findChild<QPushButton*>(QStringLiteral("FrameMenu"))->menu(); }
    // Q_ASSERT only checks in debug builds; in release a wrong name returns null.
    QPushButton* Button(const char* pszName) const
    {
        auto* pButton = m_pTitle->findChild<QPushButton*>(QLatin1String(pszName));
        Q_ASSERT(pButton != nullptr);
        return pButton;
    }

    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    // Rights switched off by the current test, so cleanup can turn back just those. Capabilities
    // are instead restored wholesale from kModuleCapabilities.
    QList<int> m_lstPermsOff;
    std::unique_ptr<FrameTitle> m_pTitle;
};

void TestTitleBar::init()
{
    // A failing QVERIFY in init fails the test function before its body runs.
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
}

void TestTitleBar::cleanup()
{
    // The title bar is destroyed before the site is reset at the end of cleanup.
    m_pTitle.reset();
    // Releases the popup singleton, so message labels left by userManualRefused do not carry into
    // the next test.
    PopInfo::ReleaseInstance();
    // Undoes the handler set in userManualFile, so later file URLs take the platform's normal
    // path.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // The stand-in keeps its switches across sites: put every one back.
    for (int nCap : kModuleCapabilities)
        SimControl::SetUiCapability(nCap, true);
    // Only the rights recorded in m_lstPermsOff are restored for "admin".
    for (int nPerm : qAsConst(m_lstPermsOff))
        SimControl::SetUserPermission("admin", nPerm, true);
    m_lstPermsOff.clear();
    // Clears the installation flags and the version flag that the customer-service and manual
    // tests change.
    SimControl::ResetCustomizedInfo();
    SimControl::SetDevVersionFlag(0);
    m_pSite.reset();
}

void TestTitleBar::systemMenuContents_data()
{
    QTest::addColumn<QList<int>>("lstCapsOff");
    QTest::addColumn<QList<int>>("lstPermsOff");
    QTest::addColumn<int>("nManual");
    QTest::addColumn<int>("nLoginKind");
    QTest::addColumn<QStringList>("lstMenu");
    QTest::addColumn<bool>("bManualButton");
    QTest::addColumn<QStringList>("lstUserMenu");

    // The user button's menu under login kind 1. Under kind 0 the button has no menu, which
    // MenuTexts turns into an empty list.
    const QStringList lstCloud = {"Switch User", "Switch Device"};
    const QList<int> lstNone;

    QTest::newRow("everything, server login")
        << lstNone << lstNone << 0 << 0 << FullMenu(false) << false << QStringList();
    QTest::newRow("everything, manual, cloud login")
        << lstNone << lstNone << 1 << 1 << FullMenu(true) << true << lstCloud;
    // With manual flag 2 the manual button shows but the menu has no entry. Set against the rows
    // for 0 and 1, the button needs any nonzero flag and the entry needs exactly 1.
    QTest::newRow("other manual flag: button without entry")
        << lstNone << lstNone << 2 << 0 << FullMenu(false) << true << QStringList();
    // With all listed capabilities off, the empty module section leaves a single separator after
    // "Control Panel", not two in a row.
    QTest::newRow("no optional module, manual")
        << kModuleCapabilities << lstNone << 1 << 1
        << QStringList{"Lock",        "Switch User",  kSeparator, "Control Panel", kSeparator,
                       "User Manual", "About Torvel", kSeparator, "Exit"}
        << true << lstCloud;
    QTest::newRow("no optional module") << kModuleCapabilities << lstNone << 0 << 0
                                        << QStringList{"Lock",     "Switch User",  kSeparator, "Control Panel",
                                                       kSeparator, "About Torvel", kSeparator, "Exit"}
                                        << false << QStringList();
    // Taken with the next row, "Client Configuration" disappears when either its right or its
    // capability is off. Login kind 1 there still gives the cloud user menu.
    QTest::newRow("without the client configuration right")
        << lstNone << QList<int>{32} << 0 << 0 << Without(FullMenu(false), {"Client Configuration"}) << false
        << QStringList();
    QTest::newRow("without the client configuration capability")
        << QList<int>{12} << lstNone << 0 << 1 << Without(FullMenu(false), {"Client Configuration"}) << false
        << lstCloud;
    QTest::newRow("without the alarm records capability")
        << QList<int>{8} << lstNone << 0 << 0 << Without(FullMenu(false), {"Alarm Records"}) << false << QStringList();
    // Switching off these rights still leaves "Alarm Records", "Recording Schedule" and "Operation
    // Log". The separator layout changes to match.
    QTest::newRow("alarm records and schedule need no right")
        << lstNone << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 9, 11, 13, 28, 29, 32} << 0 << 0
        << QStringList{"Lock",          "Switch User",  kSeparator,           "Control Panel",
                       "Alarm Records", kSeparator,     "Recording Schedule", "Operation Log",
                       kSeparator,      "About Torvel", kSeparator,           "Exit"}
        << false << QStringList();
    // Switching off right 3 alone keeps "E-map", while 3 to 6 together drop "E-map" and "Audio".
    // Each of those entries stays while one of its rights remains.
    QTest::newRow("e-map by its second right")
        << lstNone << QList<int>{3} << 0 << 0 << FullMenu(false) << false << QStringList();
    QTest::newRow("e-map and audio without either right")
        << lstNone << QList<int>{3, 4, 5, 6} << 0 << 0 << Without(FullMenu(false), {"E-map", "Audio"}) << false
        << QStringList();
    QTest::newRow("e-map without its capability")
        << QList<int>{14} << lstNone << 0 << 0 << Without(FullMenu(false), {"E-map"}) << false << QStringList();
}

// Every switch is set before the FrameTitle is built, because the menus are read from the
// configuration when the bar is constructed or when UpdateMenu runs.
void TestTitleBar::systemMenuContents()
{
    QFETCH(QList<int>, lstCapsOff);
    QFETCH(QList<int>, lstPermsOff);
    QFETCH(int, nManual);
    QFETCH(int, nLoginKind);
    QFETCH(QStringList, lstMenu);
    QFETCH(bool, bManualButton);
    QFETCH(QStringList, lstUserMenu);

    for (int nCap : lstCapsOff)
        SimControl::SetUiCapability(nCap, false);
    for (int nPerm : lstPermsOff)
        SimControl::SetUserPermission("admin", nPerm, false);
    // Recorded before any check can fail, so cleanup still restores these rights if a comparison
    // below stops the test.
    m_lstPermsOff = lstPermsOff;
    SetInstallation(nManual, 1);
    SetLoginKind(nLoginKind);

    m_pTitle.reset(new FrameTitle());
    QCOMPARE(MenuTexts(SystemMenu()), lstMenu);
    // isHidden is used because the bar is never shown; isVisible would be false for every child of
    // an unshown widget.
    QCOMPARE(!Button("FrameManual")->isHidden(), bManualButton);
    QCOMPARE(MenuTexts(Button("FrameUser")->menu()), lstUserMenu);
}

void TestTitleBar::menuEntriesReachTheirSignals()
{
    SetInstallation(1, 1);
    SetLoginKind(1);
    m_pTitle.reset(new FrameTitle());
    // This signal carries the index of the module to open, checked against mapModule below.
    QSignalSpy spyModule(m_pTitle.get(), &FrameTitle::homeBtn_clicked);
    QSignalSpy spyExit(m_pTitle.get(), &FrameTitle::exit_signal);
    QSignalSpy spyLock(m_pTitle.get(), &FrameTitle::lock_user);
    QSignalSpy spySwitch(m_pTitle.get(), &FrameTitle::switch_user);
    QSignalSpy spyDevice(m_pTitle.get(), &FrameTitle::switch_device);

    // Each module entry opens the module whose caption it carries.
    const QMap<QString, int> mapModule = {{"Control Panel", 0},
                                          {"Live View", 1},
                                          {"Playback", 2},
                                          {"E-map", 3},
                                          {"DX Video Wall", 4},
                                          {"View", 5},
                                          {"Alarm Configuration", 6},
                                          {"Alarm Records", 7},
                                          {"Client Configuration", 8},
                                          {"Sequence Resource", 9},
                                          {"Audio", 10},
                                          {"People Counting", 11},
                                          {"Device Management", 12},
                                          {"User Management", 13},
                                          {"Recording Schedule", 14},
                                          {"Operation Log", 15}};
    for (auto it = mapModule.cbegin(); it != mapModule.cend(); ++it) {
        QAction* pAction = FindAction(SystemMenu(), it.key());
        QVERIFY2(pAction != nullptr, qPrintable(it.key()));
        // trigger emits at once. takeFirst empties the spy, so each pass checks for exactly one
        // new emission.
        pAction->trigger();
        QCOMPARE(spyModule.count(), 1);
        QCOMPARE(spyModule.takeFirst().at(0).toInt(), it.value());
    }

    // The menu's "Exit" and the close button raise the same signal, giving 1 and then 2.
    FindAction(SystemMenu(), "Exit")->trigger();
    QCOMPARE(spyExit.count(), 1);
    Button("FrameClose")->click();
    QCOMPARE(spyExit.count(), 2);

    // The switches run once the menu has finished its own event.
    FindAction(SystemMenu(), "Switch User")->trigger();
    // The count is still 0 right after trigger, so the switch is emitted later from the event
    // loop, which QTRY_COMPARE gives a chance to run.
    QCOMPARE(spySwitch.count(), 0);
    QTRY_COMPARE(spySwitch.count(), 1);
    FindAction(Button("FrameUser")->menu(), "Switch Device")->trigger();
    QCOMPARE(spyDevice.count(), 0);
    QTRY_COMPARE(spyDevice.count(), 1);

    // The menu's "Lock" waits for the menu to close; the lock button locks at once.
    FindAction(SystemMenu(), "Lock")->trigger();
    QCOMPARE(spyLock.count(), 0);
    // wait() runs the event loop until the deferred lock signal arrives or the spy's default
    // timeout passes.
    QVERIFY(spyLock.wait());
    Button("FrameLock")->click();
    // The lock button emits synchronously, so the count is already 2 right after the click.
    QCOMPARE(spyLock.count(), 2);

    // None of the switch or lock actions emitted a module or exit signal.
    QCOMPARE(spyModule.count(), 0);
    QCOMPARE(spyExit.count(), 2);
}

void TestTitleBar::userButtonFollowsLoginKind()
{
    SetLoginKind(1);
    m_pTitle.reset(new FrameTitle());
    QSignalSpy spySwitch(m_pTitle.get(), &FrameTitle::switch_user);
    // QPointer becomes null once a menu is deleted, which lets the test watch the old menus go
    // away.
    QPointer<QMenu> pCloudMenu = Button("FrameUser")->menu();
    QVERIFY(pCloudMenu != nullptr);
    QPointer<QMenu> pSystemMenu = SystemMenu();

    // A relogin to a server: the cloud menu is gone and a click switches the user.
    SetLoginKind(0);
    // UpdateMenu rebuilds the menus from the current login kind; the system menu becomes a new
    // object too.
    m_pTitle->UpdateMenu();
    QVERIFY(Button("FrameUser")->menu() == nullptr);
    QVERIFY(SystemMenu() != pSystemMenu);
    // Deletion of the old menus is awaited with QTRY, so it may happen only after the event loop
    // runs.
    QTRY_VERIFY(pCloudMenu.isNull());
    QTRY_VERIFY(pSystemMenu.isNull());
    // With no menu on the user button, a click switches the user, again deferred to the event
    // loop.
    Button("FrameUser")->click();
    QCOMPARE(spySwitch.count(), 0);
    QTRY_COMPARE(spySwitch.count(), 1);

    // And back to the cloud: a fresh menu with both switches.
    SetLoginKind(1);
    m_pTitle->UpdateMenu();
    QCOMPARE(MenuTexts(Button("FrameUser")->menu()), QStringList({"Switch User", "Switch Device"}));
}

void TestTitleBar::customerServiceButton_data()
{
    QTest::addColumn<int>("nService");
    QTest::addColumn<int>("nVersion");
    QTest::addColumn<bool>("bShown");

    // The button shows only when both the service flag and the version flag are 0.
    QTest::newRow("service allowed") << 0 << 0 << true;
    QTest::newRow("service flag set") << 1 << 0 << false;
    QTest::newRow("version forbids") << 0 << 1 << false;
    QTest::newRow("both forbid") << 1 << 1 << false;
}

void TestTitleBar::customerServiceButton()
{
    QFETCH(int, nService);
    QFETCH(int, nVersion);
    QFETCH(bool, bShown);

    SetInstallation(0, nService);
    SimControl::SetDevVersionFlag(nVersion);
    m_pTitle.reset(new FrameTitle());
    QCOMPARE(!Button("FrameService")->isHidden(), bShown);

    // The decision is made again after every login.
    SetInstallation(0, bShown ? 1 : 0);
    SimControl::SetDevVersionFlag(0);
    m_pTitle->UpdateMenu();
    QCOMPARE(!Button("FrameService")->isHidden(), !bShown);
}

void TestTitleBar::maximiseRequests()
{
    m_pTitle.reset(new FrameTitle());
    // The bar must be shown and exposed for simulated mouse clicks to reach its buttons.
    m_pTitle->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pTitle.get()));
    QSignalSpy spyMax(m_pTitle.get(), &FrameTitle::showMax);
    QSignalSpy spyMin(m_pTitle.get(), &FrameTitle::showMin);
    QPushButton* pMax = Button("FrameMaxRestore");
    QVERIFY(pMax->isCheckable());

    // The button is checkable, and showMax carries the new checked state: the first click requests
    // true and the second false.
    QTest::mouseClick(pMax, Qt::LeftButton);
    QCOMPARE(spyMax.count(), 1);
    QCOMPARE(spyMax.takeFirst().at(0).toBool(), true);
    QTest::mouseClick(pMax, Qt::LeftButton);
    QCOMPARE(spyMax.takeFirst().at(0).toBool(), false);

    // The window's own answer only aligns the button; it asks for nothing.
    m_pTitle->SetMaxState(true);
    QVERIFY(pMax->isChecked());
    QCOMPARE(spyMax.count(), 0);

    // A double click on the bar flips the request each time, whatever the button shows.
    QLabel* pName = m_pTitle->findChild<QLabel*>(QStringLiteral("lblAppName"));
    // After SetMaxState(true) the double click asks for false yet leaves the button checked. The
    // next one asks for true, even with the right button.
    QTest::mouseDClick(pName, Qt::LeftButton);
    QCOMPARE(spyMax.count(), 1);
    QCOMPARE(spyMax.takeFirst().at(0).toBool(), false);
    QVERIFY(pMax->isChecked());
    QTest::mouseDClick(pName, Qt::RightButton);
    QCOMPARE(spyMax.takeFirst().at(0).toBool(), true);

    // Minimise raises only showMin, leaving showMax untouched.
    QTest::mouseClick(Button("FrameMin"), Qt::LeftButton);
    QCOMPARE(spyMin.count(), 1);
    QCOMPARE(spyMax.count(), 0);
}

void TestTitleBar::dragMovesWindow_data()
{
    QTest::addColumn<bool>("bMaximized");
    QTest::addColumn<int>("nPressButton");
    QTest::addColumn<int>("nMoveButtons");
    QTest::addColumn<bool>("bReleaseFirst");
    QTest::addColumn<QPoint>("ptMoved");

    // The final mouse position lies 30,20 from the press, so a drag that takes effect moves the
    // window by exactly this much.
    const QPoint ptDelta(30, 20);
    QTest::newRow("left drag") << false << int(Qt::LeftButton) << int(Qt::LeftButton) << false << ptDelta;
    QTest::newRow("left drag while maximised")
        << true << int(Qt::LeftButton) << int(Qt::LeftButton) << false << QPoint();
    QTest::newRow("right drag") << false << int(Qt::RightButton) << int(Qt::RightButton) << false << QPoint();
    // A right press followed by moves with the left button also held still moves the window. This
    // row, set against "right drag", shows that the buttons held during the move decide.
    QTest::newRow("right drag, then left held too")
        << false << int(Qt::RightButton) << int(Qt::RightButton | Qt::LeftButton) << false << ptDelta;
    // A release before the moves ends the drag, so the window stays put.
    QTest::newRow("after release") << false << int(Qt::LeftButton) << int(Qt::LeftButton) << true << QPoint();
}

void TestTitleBar::dragMovesWindow()
{
    QFETCH(bool, bMaximized);
    QFETCH(int, nPressButton);
    QFETCH(int, nMoveButtons);
    QFETCH(bool, bReleaseFirst);
    QFETCH(QPoint, ptMoved);

    // The title bar moves the window it sits in, as it does in the main window.
    QWidget host;
    auto* pLayout = new QVBoxLayout(&host);
    auto* pTitle = new FrameTitle();
    pLayout->addWidget(pTitle);
    host.resize(900, 200);
    host.move(100, 100);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The maximised state is set before the press, so the drag is judged against it.
    pTitle->SetMaxState(bMaximized);
    const QPoint ptStart = host.pos();

    // Press point inside the bar at local 400,10, well clear of its buttons in a 900-wide host.
    const QPoint ptPress = pTitle->mapToGlobal(QPoint(400, 10));
    const auto pressButton = static_cast<Qt::MouseButton>(nPressButton);
    SendMouse(pTitle, QEvent::MouseButtonPress, ptPress, pressButton, pressButton);
    if (bReleaseFirst)
        SendMouse(pTitle, QEvent::MouseButtonRelease, ptPress, pressButton, Qt::NoButton);
    // Two moves, the second ending 30,20 from the press; the window must end at that offset from
    // its start.
    SendMouse(pTitle, QEvent::MouseMove, ptPress + QPoint(10, 5), Qt::NoButton, Qt::MouseButtons(nMoveButtons));
    SendMouse(pTitle, QEvent::MouseMove, ptPress + QPoint(30, 20), Qt::NoButton, Qt::MouseButtons(nMoveButtons));
    QCoreApplication::processEvents();
    // QTRY allows for the window system applying the move asynchronously.
    QTRY_COMPARE(host.pos() - ptStart, ptMoved);
}

void TestTitleBar::userManualFile_data()
{
    QTest::addColumn<QString>("strFolder");
    QTest::addColumn<QStringList>("lstFiles");
    QTest::addColumn<QString>("strOpened");

    // The language is set to Chs below, so the Chs file is chosen when present, and the English
    // name otherwise, even when no such file exists.
    QTest::newRow("manual in the UI language")
        << "modules" << QStringList{"User_Manual_Chs.pdf", "User_Manual_Eng.pdf"} << "User_Manual_Chs.pdf";
    QTest::newRow("English in its place") << "modules" << QStringList{"User_Manual_Eng.pdf"} << "User_Manual_Eng.pdf";
    QTest::newRow("English even when absent") << "modules" << QStringList() << "User_Manual_Eng.pdf";
    // A folder name with # and % checks that the path survives conversion to a URL and back
    // unchanged.
    QTest::newRow("folder name with # and %")
        << "man #1 50%" << QStringList{"User_Manual_Chs.pdf"} << "User_Manual_Chs.pdf";
}

void TestTitleBar::userManualFile()
{
    QFETCH(QString, strFolder);
    QFETCH(QStringList, lstFiles);
    QFETCH(QString, strOpened);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The path ends with '/', so the expected file is just this prefix plus the file name.
    const QString strModule = dir.path() + QLatin1Char('/') + strFolder + QLatin1Char('/');
    QVERIFY(QDir().mkpath(strModule));
    for (const QString& strFile : lstFiles) {
        QFile file(strModule + strFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Only gives the file some content; the title bar is not shown reading it.
        file.write("%PDF-1.4\n");
    }
    const QByteArray oldModule = qgetenv("TORVEL_MODULE_DIR");
    // The old value is saved and put back after the click, before the checks that could fail.
    qputenv("TORVEL_MODULE_DIR", strModule.toUtf8());
    // SetSysConfig returns 0 when the language is stored.
    QCOMPARE(m_pSite->svc()->SetSysConfig(SYS_CFG_LANGUAGE, std::string("Chs")), 0);
    UrlCatcher catcher;
    // File URLs go to the catcher instead of a real viewer, so the chosen path can be read back.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");

    SetInstallation(1, 1);
    m_pTitle.reset(new FrameTitle());
    // The click opens the manual synchronously, so catcher.urls is filled once it returns.
    Button("FrameManual")->click();
    qputenv("TORVEL_MODULE_DIR", oldModule);

    QCOMPARE(catcher.urls.size(), 1);
    QVERIFY(catcher.urls.first().isLocalFile());
    QCOMPARE(catcher.urls.first().toLocalFile(), strModule + strOpened);
}

void TestTitleBar::userManualRefused()
{
    // Without a desktop that opens files (the offscreen platform) the operator is told why.
    QTemporaryDir dir;
    const QByteArray oldModule = qgetenv("TORVEL_MODULE_DIR");
    qputenv("TORVEL_MODULE_DIR", dir.path().toUtf8());
    SetInstallation(1, 1);
    m_pTitle.reset(new FrameTitle());
    // The empty temporary folder is set as the module path; the menu entry is used rather than the
    // button.
    QAction* pManual = FindAction(SystemMenu(), "User Manual");
    QVERIFY(pManual != nullptr);
    pManual->trigger();
    qputenv("TORVEL_MODULE_DIR", oldModule);

    // The bar's text and time labels share one style name.
    auto shownTexts = []() {
        QStringList lst;
        for (QLabel* pLabel : PopInfo::GetInstance()->findChildren<QLabel*>(QStringLiteral("Infolabel")))
            lst << pLabel->text();
        return lst;
    };
    // The exact operator message must appear among the popup's labels.
    QTRY_VERIFY(shownTexts().contains(QStringLiteral("Failed to open user manual. Please check PDF tools.")));
}

void TestTitleBar::aboutAndServiceDialogs()
{
    SetInstallation(0, 0);
    m_pTitle.reset(new FrameTitle());

    // Customer service opens on its own, About over the title bar; both are modal and gone after.
    QPointer<QWidget> pShown;
    // Starts as the title bar, so the null check below fails if the callback never ran.
    QWidget* pParent = m_pTitle.get();
    bool bModal = false;
    // The callback rejects the dialog as soon as it is shown. Because bModal is already set when
    // click returns, the dialog is shown within the click.
    shelltest::WhenShown<CustomerServiceDlg>([&](CustomerServiceDlg* pDlg) {
        pShown = pDlg;
        pParent = pDlg->parentWidget();
        bModal = pDlg->isModal();
        pDlg->reject();
    });
    Button("FrameService")->click();
    QVERIFY(bModal);
    // The service dialog has no parent widget.
    QVERIFY(pParent == nullptr);
    // The rejected dialog is deleted, possibly later, so its QPointer is awaited.
    QTRY_VERIFY(pShown.isNull());

    // Reset to null so that the comparison with the title bar passes only if the About callback
    // ran.
    pParent = nullptr;
    bModal = false;
    shelltest::WhenShown<AboutDlg>([&](AboutDlg* pDlg) {
        pShown = pDlg;
        pParent = pDlg->parentWidget();
        bModal = pDlg->isModal();
        pDlg->reject();
    });
    QAction* pAbout = FindAction(SystemMenu(), "About Torvel");
    QVERIFY(pAbout != nullptr);
    pAbout->trigger();
    QVERIFY(bModal);
    // About is parented to the title bar itself.
    QCOMPARE(pParent, static_cast<QWidget*>(m_pTitle.get()));
    QTRY_VERIFY(pShown.isNull());
}

TORVEL_TEST_MAIN(TestTitleBar)
#include "tst_title_bar.moc"
