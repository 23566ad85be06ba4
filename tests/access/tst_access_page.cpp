// The access-control page: its tabs by the user's permissions, in fixed order, rebuilt without
// duplicates on every opening; the person list's headers read whole at the page's size.

#include "accessctrl_chnform.h"
#include "accessctrl_form.h"
#include "accessctrl_peopleform.h"
#include "accessctrl_rcdform.h"

#include "CellsFit.h"
#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

// Collects the tab captions in display order, so a whole tab bar compares against one expected
// list; a widget with no tabs gives an empty list.
QStringList TabTitles(const QTabWidget* pTabs)
{
    QStringList lst;
    for (int i = 0; i < pTabs->count(); ++i)
        lst << pTabs->tabText(i);
    return lst;
}

// Grants exactly the listed ones of the page's permissions to the operator.
void GrantOnly(const QList<int>& lstAll, const QList<int>& lstGranted)
{
    // Every permission in lstAll is set one way or the other, so nothing granted by an earlier row
    // or test carries over. A permission that is in lstGranted but not in lstAll is never touched.
    for (int nPerm : lstAll)
        SimControl::SetUserPermission("operator", nPerm, lstGranted.contains(nPerm));
}

} // namespace

// init builds a fresh logged-in site for each test and data row, and cleanup destroys it, so
// permissions and login state start anew each time.
class TestAccessPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabsByPermission_data();
    void tabsByPermission();
    void withdrawnPermissionRemovesItsTab();
    void personHeadersReadWhole_data();
    void personHeadersReadWhole();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestAccessPage::init()
{
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
}

void TestAccessPage::cleanup()
{
    m_pSite.reset();
}

// Each row pairs the granted permissions with the exact tab titles expected. Tab order is fixed by
// the page, not by the order of granting. For example, "16 17" expects Manual Control (17) before
// Entry/Exit Records (16), and Personnel Management (18) always comes last.
void TestAccessPage::tabsByPermission_data()
{
    QTest::addColumn<QList<int>>("granted");
    QTest::addColumn<QStringList>("titles");
    const QString strRecords = QStringLiteral("Entry/Exit Records");
    const QString strManual = QStringLiteral("Manual Control");
    const QString strPersons = QStringLiteral("Personnel Management");
    QTest::newRow("none") << QList<int>{} << QStringList{};
    QTest::newRow("16") << QList<int>{16} << QStringList{strRecords};
    QTest::newRow("17") << QList<int>{17} << QStringList{strManual};
    QTest::newRow("18") << QList<int>{18} << QStringList{strPersons};
    QTest::newRow("16 17") << QList<int>{16, 17} << QStringList{strManual, strRecords};
    QTest::newRow("16 18") << QList<int>{16, 18} << QStringList{strRecords, strPersons};
    QTest::newRow("17 18") << QList<int>{17, 18} << QStringList{strManual, strPersons};
    QTest::newRow("all") << QList<int>{16, 17, 18} << QStringList{strManual, strRecords, strPersons};
}

// Logs in again after setting permissions, so the page reads the new ones. The tab widget must
// hold no tabs until InitPage and OnOpenPage run. Every form must still exist without its
// permission, and it must then be hidden as well as left out of the tab bar.
void TestAccessPage::tabsByPermission()
{
    QFETCH(QList<int>, granted);
    QFETCH(QStringList, titles);
    GrantOnly({16, 17, 18}, granted);
    QCOMPARE(m_pSite->login("operator", "operator123"), 0);

    AccessCtrlForm page;
    page.resize(1000, 600);
    page.show();
    auto* pTabs = page.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    QVERIFY(pTabs != nullptr);
    QCOMPARE(pTabs->count(), 0);
    page.InitPage();
    page.OnOpenPage();
    QCOMPARE(TabTitles(pTabs), titles);
    // With no tabs the tab widget reports -1; otherwise the first tab must be current.
    QCOMPARE(pTabs->currentIndex(), titles.isEmpty() ? -1 : 0);

    const QList<QPair<QWidget*, int>> forms = {{page.findChild<AccessCtrlRcdForm*>(), 16},
                                               {page.findChild<AccessCtrlChnForm*>(), 17},
                                               {page.findChild<AccessCtrlPersonForm*>(), 18}};
    for (const auto& form : forms) {
        QVERIFY(form.first != nullptr);
        QCOMPARE(pTabs->indexOf(form.first) >= 0, granted.contains(form.second));
        if (!granted.contains(form.second))
            QVERIFY(form.first->isHidden());
    }
}

// Opening the page again must rebuild the tabs from the current permissions. After 17 is withdrawn
// exactly two tabs remain, with nothing doubled from the first opening, the manual-control form is
// hidden, and the first tab is current.
void TestAccessPage::withdrawnPermissionRemovesItsTab()
{
    GrantOnly({16, 17, 18}, {16, 17, 18});
    QCOMPARE(m_pSite->login("operator", "operator123"), 0);
    AccessCtrlForm page;
    page.show();
    page.OnOpenPage();
    auto* pTabs = page.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    QCOMPARE(pTabs->count(), 3);

    SimControl::SetUserPermission("operator", 17, false);
    page.OnOpenPage();
    QCOMPARE(TabTitles(pTabs),
             (QStringList{QStringLiteral("Entry/Exit Records"), QStringLiteral("Personnel Management")}));
    QVERIFY(page.findChild<AccessCtrlChnForm*>()->isHidden());
    QCOMPARE(pTabs->currentIndex(), 0);
}

void TestAccessPage::personHeadersReadWhole_data()
{
    // An empty language loads the default English style; "Chs" loads the other one.
    QTest::addColumn<QString>("strLanguage");
    QTest::newRow("English") << QString();
    QTest::newRow("Chinese") << QStringLiteral("Chs");
}

// The page as it opens on its own at 1280 x 800: the person list is narrower than its columns'
// widths and arrows together, yet every header reads whole without scrolling.
void TestAccessPage::personHeadersReadWhole()
{
    QFETCH(QString, strLanguage);
    ClientStyle style(strLanguage);
    QVERIFY(style.Loaded());
    AccessCtrlForm page;
    page.resize(1280, 800);
    page.InitPage();
    page.OnOpenPage();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* pTabs = page.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    pTabs->setCurrentWidget(page.findChild<AccessCtrlPersonForm*>());
    auto* pView = page.findChild<QTableView*>(QStringLiteral("tableViewPerson"));
    QVERIFY(pView != nullptr);
    // QTRY polls, so rows that reach the model after the window shows still count. The list must
    // hold at least 12 rows before its headers are measured.
    QTRY_VERIFY(pView->model()->rowCount() >= 12);
    const QString strDepartment = pView->model()->headerData(6, Qt::Horizontal).toString();
    // Column 6 reads "Department" only in the English row. A differing text in the Chinese row
    // shows that the chosen style's language took effect.
    QCOMPARE(strDepartment == QLatin1String("Department"), strLanguage.isEmpty());
    // CutHeaders lists the headers that do not fit whole. It is polled until empty so that layout
    // passes after exposure can settle.
    QTRY_COMPARE(CutHeaders(pView), QStringList());
}

TORVEL_TEST_MAIN(TestAccessPage)
#include "tst_access_page.moc"
