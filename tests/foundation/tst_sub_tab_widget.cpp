// The sub-tab widget: tabs becoming current, clicks, index bounds and clearing.

#include "TestMain.h"
#include "sub_tab_button.h"
#include "sub_tab_widget.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTest>

namespace {

// Finds the tab buttons by their object name and sorts them by GetIndex. Position i in the list is
// then the button for tab i, whatever order findChildren returns them in.
QList<CSubTabButton*> ButtonsOf(CSubTabWidget* pTabs)
{
    QList<CSubTabButton*> lstButtons = pTabs->findChildren<CSubTabButton*>(QStringLiteral("CustomTabBtn"));
    std::sort(lstButtons.begin(), lstButtons.end(),
              [](CSubTabButton* a, CSubTabButton* b) { return a->GetIndex() < b->GetIndex(); });
    return lstButtons;
}

// Writes one character per button in tab order: 'x' for checked, '.' for unchecked. For example,
// ".x." means only tab 1 is checked.
QString Checked(CSubTabWidget* pTabs)
{
    QString str;
    for (CSubTabButton* pBtn : ButtonsOf(pTabs))
        str += pBtn->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
    return str;
}

// The page on show is the current widget of the QStackedLayout inside the tab widget. findChild
// returns the first such layout it finds.
QWidget* ShownPage(CSubTabWidget* pTabs)
{
    QStackedLayout* pStack = pTabs->findChild<QStackedLayout*>();
    return pStack->currentWidget();
}

} // namespace

class TestSubTabWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyWidget();
    void addTabMakesItCurrent();
    void clickingTabs();
    void indexBounds_data();
    void indexBounds();
    void currentByPage();
    void clearTabsDeletesPages();

private:
    // Created in init as a top-level widget with no parent, shown, and deleted in cleanup.
    CSubTabWidget* m_pTabs = nullptr;
    // The pages handed to AddTab, kept so tests can compare them with what the widget reports and
    // shows.
    QList<QWidget*> m_lstPages;
};

void TestSubTabWidget::init()
{
    m_pTabs = new CSubTabWidget(nullptr);
    m_pTabs->show();
    m_lstPages.clear();
}

void TestSubTabWidget::cleanup()
{
    delete m_pTabs;
    m_pTabs = nullptr;
}

// A widget with no tabs: count 0, current index -1, no page at index 0. The label named
// "SubCustomTabBar" exists even with no tabs.
void TestSubTabWidget::emptyWidget()
{
    QCOMPARE(m_pTabs->GetTabCount(), 0);
    QCOMPARE(m_pTabs->GetCurrentIndex(), -1);
    QVERIFY(m_pTabs->GetTabWidget(0) == nullptr);
    QVERIFY(m_pTabs->findChild<QLabel*>(QStringLiteral("SubCustomTabBar")) != nullptr);
}

// Every AddTab makes the new tab current. The check marks go "x", ".x", "..x", and the stack
// always shows the page added last.
void TestSubTabWidget::addTabMakesItCurrent()
{
    const QStringList lstNames{QStringLiteral("Face"), QStringLiteral("Vehicle"), QStringLiteral("Door")};
    const QStringList lstChecked{QStringLiteral("x"), QStringLiteral(".x"), QStringLiteral("..x")};
    for (int i = 0; i < lstNames.size(); ++i) {
        QWidget* pPage = new QWidget;
        m_lstPages.append(pPage);
        m_pTabs->AddTab(lstNames.at(i), pPage);
        QCOMPARE(m_pTabs->GetCurrentIndex(), i);
        QCOMPARE(Checked(m_pTabs), lstChecked.at(i));
        QCOMPARE(ShownPage(m_pTabs), pPage);
        QCOMPARE(m_pTabs->GetTabWidget(i), pPage);
    }
    const QList<CSubTabButton*> lstButtons = ButtonsOf(m_pTabs);
    QCOMPARE(lstButtons.size(), 3);
    for (int i = 0; i < lstButtons.size(); ++i) {
        QCOMPARE(lstButtons.at(i)->text(), lstNames.at(i));
        QCOMPARE(lstButtons.at(i)->toolTip(), lstNames.at(i));
        QVERIFY(lstButtons.at(i)->isCheckable());
        // Each button takes its text and tooltip from the tab name, can be checked, and is at
        // least 79 pixels wide.
        QVERIFY(lstButtons.at(i)->minimumWidth() >= 79);
    }
}

void TestSubTabWidget::clickingTabs()
{
    for (int i = 0; i < 3; ++i) {
        m_lstPages.append(new QWidget);
        m_pTabs->AddTab(QStringLiteral("Tab %1").arg(i), m_lstPages.last());
    }
    // The spy is created after the tabs are added, so it counts only what the clicks emit.
    QSignalSpy spy(m_pTabs, &CSubTabWidget::sendTabIndex);
    const QList<CSubTabButton*> lstButtons = ButtonsOf(m_pTabs);

    // Tab 2 is current after the adds. Clicking button 0 emits sendTabIndex(0), moves the current
    // index, the check mark and the shown page to tab 0.
    QTest::mouseClick(lstButtons.at(0), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
    QCOMPARE(m_pTabs->GetCurrentIndex(), 0);
    QCOMPARE(Checked(m_pTabs), QStringLiteral("x.."));
    QCOMPARE(ShownPage(m_pTabs), m_lstPages.at(0));

    // The current tab's button again: reported again, the tab stays, its check mark too.
    QTest::mouseClick(lstButtons.at(0), Qt::LeftButton);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toInt(), 0);
    QCOMPARE(Checked(m_pTabs), QStringLiteral("x.."));
    QCOMPARE(ShownPage(m_pTabs), m_lstPages.at(0));
}

// With three tabs the valid indexes are 0 to 2. The rows test both edges of that range: -1 and 3
// lie just outside, 1000 far outside.
void TestSubTabWidget::indexBounds_data()
{
    QTest::addColumn<int>("nIndex");
    QTest::addColumn<bool>("bValid");
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("0") << 0 << true;
    QTest::newRow("last") << 2 << true;
    QTest::newRow("count") << 3 << false;
    QTest::newRow("far out") << 1000 << false;
}

// Tab 1 is made current first, so an invalid request can be seen to leave it unchanged.
void TestSubTabWidget::indexBounds()
{
    QFETCH(int, nIndex);
    QFETCH(bool, bValid);
    for (int i = 0; i < 3; ++i) {
        m_lstPages.append(new QWidget);
        m_pTabs->AddTab(QStringLiteral("Tab %1").arg(i), m_lstPages.last());
    }
    m_pTabs->SetCurrentTab(1);

    if (bValid) {
        QCOMPARE(m_pTabs->GetTabWidget(nIndex), m_lstPages.at(nIndex));
        m_pTabs->SetCurrentTab(nIndex);
        QCOMPARE(m_pTabs->GetCurrentIndex(), nIndex);
        QCOMPARE(ShownPage(m_pTabs), m_lstPages.at(nIndex));
        return;
    }

    QVERIFY(m_pTabs->GetTabWidget(nIndex) == nullptr);
    // The widget must print this debug line for a bad index. QTest::ignoreMessage fails the test
    // if the line does not come and keeps it out of the output if it does.
    QTest::ignoreMessage(QtDebugMsg,
                         qPrintable(QStringLiteral("CSubTabWidget::SetCurrentTab error!!! %1").arg(nIndex)));
    m_pTabs->SetCurrentTab(nIndex);
    QCOMPARE(m_pTabs->GetCurrentIndex(), 1);
    QCOMPARE(Checked(m_pTabs), QStringLiteral(".x."));
    QCOMPARE(ShownPage(m_pTabs), m_lstPages.at(1));

    // A click reporting an index out of range does nothing either.
    QSignalSpy spy(m_pTabs, &CSubTabWidget::sendTabIndex);
    CSubTabButton* pButton = ButtonsOf(m_pTabs).at(0);
    // Button 0 is given the invalid index, so its click reports that index. The widget must then
    // emit nothing and keep tab 1 current.
    pButton->SetIndex(nIndex);
    QTest::mouseClick(pButton, Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_pTabs->GetCurrentIndex(), 1);
}

// SetCurrentWidget with one of the widget's own pages selects that page's tab. A widget that is
// not one of its pages, and nullptr, must both leave the current tab and page alone.
void TestSubTabWidget::currentByPage()
{
    for (int i = 0; i < 3; ++i) {
        m_lstPages.append(new QWidget);
        m_pTabs->AddTab(QStringLiteral("Tab %1").arg(i), m_lstPages.last());
    }
    m_pTabs->SetCurrentWidget(m_lstPages.at(1));
    QCOMPARE(m_pTabs->GetCurrentIndex(), 1);
    QCOMPARE(Checked(m_pTabs), QStringLiteral(".x."));

    QWidget foreign;
    m_pTabs->SetCurrentWidget(&foreign);
    m_pTabs->SetCurrentWidget(nullptr);
    QCOMPARE(m_pTabs->GetCurrentIndex(), 1);
    QCOMPARE(ShownPage(m_pTabs), m_lstPages.at(1));
}

void TestSubTabWidget::clearTabsDeletesPages()
{
    // A QPointer becomes null once its widget is deleted. Null guards therefore show that
    // ClearTabs destroyed the pages, not just removed them.
    QList<QPointer<QWidget>> lstGuards;
    for (int i = 0; i < 2; ++i) {
        m_lstPages.append(new QWidget);
        lstGuards.append(m_lstPages.last());
        m_pTabs->AddTab(QStringLiteral("Tab %1").arg(i), m_lstPages.last());
    }
    m_pTabs->ClearTabs();
    for (const QPointer<QWidget>& pGuard : lstGuards)
        QVERIFY(pGuard.isNull());
    // After clearing, count, buttons, current index and page lookup all read as they do on a new
    // widget.
    QCOMPARE(m_pTabs->GetTabCount(), 0);
    QVERIFY(ButtonsOf(m_pTabs).isEmpty());
    QCOMPARE(m_pTabs->GetCurrentIndex(), -1);
    QVERIFY(m_pTabs->GetTabWidget(0) == nullptr);

    // The widget is as good as new.
    QWidget* pPage = new QWidget;
    // The first tab added after clearing gets index 0 and becomes current, as on a new widget.
    m_pTabs->AddTab(QStringLiteral("Again"), pPage);
    QCOMPARE(m_pTabs->GetCurrentIndex(), 0);
    QCOMPARE(ShownPage(m_pTabs), pPage);
    QCOMPARE(Checked(m_pTabs), QStringLiteral("x"));
}

TORVEL_TEST_MAIN(TestSubTabWidget)
#include "tst_sub_tab_widget.moc"
