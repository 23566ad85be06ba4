// The collapsible panel button groups of a page's left-hand column: opening, folding, the
// arrow, and groups losing or regaining their buttons.

#include "TestMain.h"
#include "panelctrl_btn.h"

#include "CommonUtil.h"

#include <QFile>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Style sheet expected on the arrow of an open group. startingState finds it on the upper arrow,
// whose group init opens.
const QString kOpenStyle = QStringLiteral("image: url(:/pic/button/pull_down.png);");
// Style sheet expected on the arrow of a folded group, as on the lower arrow after init.
const QString kFoldedStyle = QStringLiteral("image: url(:/pic/button/pull_up.png);");

// Reads the whole client log on every call, so QTRY_VERIFY can poll it until the text appears. An
// unreadable or absent file gives an empty string, which makes the poll wait out its timeout
// instead of failing at once.
QString LogText()
{
    QFile file(CCommonUtil::GetDefaultDataPath() + QStringLiteral("logs/client.log"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// One panel of the column: its container of pages, its row of buttons and its arrow.
struct Panel
{
    QStackedWidget* pStack = nullptr;
    QList<QWidget*> lstPages;
    PanelCtrlBtnGroup* pGroup = nullptr;
    QList<PanelCtrlBtn*> lstButtons;
    PanelCtrlBtn* pArrow = nullptr;

    // One character per button in list order: 'x' for checked, '.' for not. For three buttons with
    // only the second checked the result is ".x.", so a whole group's check state is compared in
    // one QCOMPARE.
    QString Checked() const
    {
        QString str;
        for (PanelCtrlBtn* pBtn : lstButtons)
            str += pBtn->isChecked() ? QLatin1Char('x') : QLatin1Char('.');
        return str;
    }
    // -1 folded, else the index of the page shown.
    int Shown() const { return pStack->isVisible() ? lstPages.indexOf(pStack->currentWidget()) : -1; }
};

} // namespace

// Each test gets a fresh column from init, holding two panels and a coordinator, and cleanup
// deletes it afterwards.
class TestPanelCtrlBtn : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startingState();
    void addingTwiceKeepsOneEntry();
    void clickOpensPageAndFoldsOther();
    void clickOnShownPageOnlyMovesCheck();
    void arrowFoldsAndOpensOnFirstPage();
    void removingCheckedButtonMovesToFirst_data();
    void removingCheckedButtonMovesToFirst();
    void emptiedGroupDisappears();
    void regainedButtonBringsGroupBack();
    void emptiedGroupToleratesEverything();
    void groupWithoutArrow();
    void removedButtonNoLongerActs();
    void invalidButtonsAreLogged();

private:
    // Builds one panel in m_pColumn: a button group followed by its stack, one page and one
    // checkable button per name, then the arrow.
    void BuildPanel(Panel& panel, const QStringList& lstNames);

    // Top-level widget owning everything a test builds. Deleting it in cleanup deletes the groups,
    // stacks, buttons and coordinator with it, as their Qt parent.
    QWidget* m_pColumn = nullptr;
    // Upper panel with three pages (tree, favourites, history), open after init.
    Panel m_upper;
    // Lower panel with two pages (views, sequences), folded after init.
    Panel m_lower;
    PanelCtrlBtnGroupPanel* m_pCoordinator = nullptr;
};

void TestPanelCtrlBtn::BuildPanel(Panel& panel, const QStringList& lstNames)
{
    // Resetting the struct drops the pointers and lists kept from the previous test, whose widgets
    // cleanup has already deleted. Without it lstPages and lstButtons would keep growing from test
    // to test.
    panel = Panel();
    panel.pGroup = new PanelCtrlBtnGroup(m_pColumn);
    // Installs a layout on the group, which the later layout() calls rely on to place the buttons
    // and the arrow in one row.
    new QHBoxLayout(panel.pGroup);
    panel.pStack = new QStackedWidget(m_pColumn);
    m_pColumn->layout()->addWidget(panel.pGroup);
    m_pColumn->layout()->addWidget(panel.pStack);
    for (const QString& strName : lstNames) {
        QWidget* pPage = new QWidget(panel.pStack);
        pPage->setObjectName(strName);
        panel.pStack->addWidget(pPage);
        panel.lstPages.append(pPage);
        PanelCtrlBtn* pBtn = new PanelCtrlBtn(panel.pGroup);
        pBtn->setCheckable(true);
        pBtn->setText(strName);
        // Each button is tied to its own page and to the stack that holds it; the group uses these
        // to show a page.
        pBtn->m_pPanel = pPage;
        pBtn->m_pParentPanel = panel.pStack;
        panel.pGroup->layout()->addWidget(pBtn);
        panel.lstButtons.append(pBtn);
    }
    // The arrow is not made checkable and is never passed to AddCtrlButton. It points at the first
    // page and stays out of lstButtons, so Checked() never counts it.
    panel.pArrow = new PanelCtrlBtn(panel.pGroup);
    panel.pArrow->m_pPanel = panel.lstPages.first();
    panel.pArrow->m_pParentPanel = panel.pStack;
    panel.pGroup->layout()->addWidget(panel.pArrow);
    // The calling order of a page's constructor.
    for (PanelCtrlBtn* pBtn : qAsConst(panel.lstButtons))
        panel.pGroup->AddCtrlButton(pBtn);
    // The arrow must be set before InitPointButton runs; groupWithoutArrow calls InitPointButton
    // without setting one at all.
    panel.pGroup->m_pPointBtn = panel.pArrow;
    panel.pGroup->InitPointButton();
}

void TestPanelCtrlBtn::init()
{
    // The column has no parent; the vertical layout gets the pairs of group and stack in the order
    // they are built.
    m_pColumn = new QWidget;
    new QVBoxLayout(m_pColumn);
    BuildPanel(m_upper, {QStringLiteral("tree"), QStringLiteral("favourites"), QStringLiteral("history")});
    BuildPanel(m_lower, {QStringLiteral("views"), QStringLiteral("sequences")});
    // The coordinator is created after both groups and gets them in order, upper then lower.
    m_pCoordinator = new PanelCtrlBtnGroupPanel(m_pColumn);
    m_pCoordinator->AddGroup(m_upper.pGroup);
    m_pCoordinator->AddGroup(m_lower.pGroup);

    // Start: the upper panel open on its first page, the lower folded.
    m_upper.pGroup->OpenClosePanel(true);
    // The states are set before show(), and Shown() only sees the stack once the column is
    // visible.
    m_lower.pGroup->OpenClosePanel(false);
    m_pColumn->show();
}

void TestPanelCtrlBtn::cleanup()
{
    delete m_pColumn;
    m_pColumn = nullptr;
}

void TestPanelCtrlBtn::startingState()
{
    // The coordinator is a child of the shown column, yet the test expects it hidden.
    QVERIFY(m_pCoordinator->isHidden());
    QCOMPARE(m_upper.Shown(), 0);
    QCOMPARE(m_upper.Checked(), QStringLiteral("x.."));
    QCOMPARE(m_upper.pArrow->styleSheet(), kOpenStyle);
    QCOMPARE(m_lower.Shown(), -1);
    QCOMPARE(m_lower.Checked(), QStringLiteral(".."));
    QCOMPARE(m_lower.pArrow->styleSheet(), kFoldedStyle);
}

// Adds the favourites button a second time to a group that already holds it.
void TestPanelCtrlBtn::addingTwiceKeepsOneEntry()
{
    m_upper.pGroup->AddCtrlButton(m_upper.lstButtons.at(1));
    // Still three entries, so the duplicate was ignored.
    QCOMPARE(m_upper.pGroup->GetCtrlButtons().size(), 3);

    // One connection: a click folds the other group once.
    QSignalSpy spy(m_upper.pGroup, &PanelCtrlBtnGroup::OpenCloseMutexPanel);
    // A click on a page other than the one shown makes the group emit once. A second connection
    // from the duplicate add would make the count 2.
    m_upper.lstButtons.at(1)->click();
    QCOMPARE(spy.count(), 1);
}

void TestPanelCtrlBtn::clickOpensPageAndFoldsOther()
{
    // The lower group is folded, so this click opens it on page 1 (sequences) and folds the upper
    // group, checks and arrows included.
    m_lower.lstButtons.at(1)->click();
    QCOMPARE(m_lower.Shown(), 1);
    QCOMPARE(m_lower.Checked(), QStringLiteral(".x"));
    QCOMPARE(m_lower.pArrow->styleSheet(), kOpenStyle);
    QCOMPARE(m_upper.Shown(), -1);
    QCOMPARE(m_upper.Checked(), QStringLiteral("..."));
    QCOMPARE(m_upper.pArrow->styleSheet(), kFoldedStyle);

    // Another page of the open group: the other group stays folded.
    m_lower.lstButtons.at(0)->click();
    QCOMPARE(m_lower.Shown(), 0);
    QCOMPARE(m_lower.Checked(), QStringLiteral("x."));
    QCOMPARE(m_upper.Shown(), -1);
}

void TestPanelCtrlBtn::clickOnShownPageOnlyMovesCheck()
{
    // The spy watches the upper group, whose button is clicked below.
    QSignalSpy spy(m_upper.pGroup, &PanelCtrlBtnGroup::OpenCloseMutexPanel);
    // Opening the lower group through OpenClosePanel directly leaves the upper one open, as the
    // last two checks show both on page 0.
    m_lower.pGroup->OpenClosePanel(true);
    QCOMPARE(m_lower.Shown(), 0);

    // The tree is shown already; the click toggled the button off, the group checks it again.
    m_upper.lstButtons.at(0)->click();
    // No signal, so the lower group, although open, is not folded.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_upper.Checked(), QStringLiteral("x.."));
    QCOMPARE(m_upper.Shown(), 0);
    QCOMPARE(m_lower.Shown(), 0);
}

void TestPanelCtrlBtn::arrowFoldsAndOpensOnFirstPage()
{
    // Moves the upper group off its first page, to history.
    m_upper.lstButtons.at(2)->click();
    QCOMPARE(m_upper.Shown(), 2);

    // The arrow stands for the first page: on another page it brings the first one back.
    m_upper.pArrow->click();
    QCOMPARE(m_upper.Shown(), 0);
    QCOMPARE(m_upper.Checked(), QStringLiteral("x.."));
    QCOMPARE(m_lower.Shown(), -1);

    // On the first page it folds the group and opens the other one on its first page.
    m_upper.pArrow->click();
    QCOMPARE(m_upper.Shown(), -1);
    QCOMPARE(m_upper.Checked(), QStringLiteral("..."));
    QCOMPARE(m_upper.pArrow->styleSheet(), kFoldedStyle);
    QCOMPARE(m_lower.Shown(), 0);
    QCOMPARE(m_lower.Checked(), QStringLiteral("x."));
    QCOMPARE(m_lower.pArrow->styleSheet(), kOpenStyle);

    // Again: it opens on its first page and folds the other.
    m_upper.pArrow->click();
    QCOMPARE(m_upper.Shown(), 0);
    QCOMPARE(m_upper.Checked(), QStringLiteral("x.."));
    QCOMPARE(m_upper.pArrow->styleSheet(), kOpenStyle);
    QCOMPARE(m_lower.Shown(), -1);
    QCOMPARE(m_lower.Checked(), QStringLiteral(".."));
    QCOMPARE(m_lower.pArrow->styleSheet(), kFoldedStyle);
}

void TestPanelCtrlBtn::removingCheckedButtonMovesToFirst_data()
{
    // The row's checked button and the removed one are indexes into the upper panel's three
    // buttons: tree, favourites, history.
    QTest::addColumn<int>("nChecked");
    QTest::addColumn<int>("nRemoved");
    QTest::addColumn<QString>("strChecked"); // of the buttons left
    QTest::addColumn<int>("nShownPage");     // index among all pages
    // Index among all pages of the page the arrow points at after the removal.
    QTest::addColumn<int>("nArrowPage");

    // Favourites checked and removed: the check moves to the first remaining button, tree, so "x."
    // with page 0 shown. Removing tree instead leaves favourites and history, so the second row
    // gets "x.", page 1 shown, and the arrow moves to favourites.
    QTest::newRow("checked second removed") << 1 << 1 << "x." << 0 << 0;
    QTest::newRow("checked first removed") << 0 << 0 << "x." << 1 << 1;
    // Removing an unchecked button keeps the check. With favourites checked and history removed:
    // ".x", page 1 shown, arrow still on the tree page. With history checked and tree removed:
    // ".x", page 2, arrow on page 1.
    QTest::newRow("unchecked third removed") << 1 << 2 << ".x" << 1 << 0;
    QTest::newRow("unchecked first removed") << 2 << 0 << ".x" << 2 << 1;
}

void TestPanelCtrlBtn::removingCheckedButtonMovesToFirst()
{
    QFETCH(int, nChecked);
    QFETCH(int, nRemoved);
    QFETCH(QString, strChecked);
    QFETCH(int, nShownPage);
    QFETCH(int, nArrowPage);

    // Selects the checked button first; clicking the tree, already shown, leaves it checked.
    m_upper.lstButtons.at(nChecked)->click();
    PanelCtrlBtn* pRemoved = m_upper.lstButtons.at(nRemoved);
    m_upper.pGroup->RemoveCtrlButton(pRemoved);
    QVERIFY(pRemoved->isHidden());
    QVERIFY(!pRemoved->isChecked());
    QVERIFY(!m_upper.pGroup->GetCtrlButtons().contains(pRemoved));
    // Drops the removed button from the local list too, so that Checked() covers only the
    // remaining ones, as strChecked does.
    m_upper.lstButtons.removeAt(nRemoved);

    QCOMPARE(m_upper.Checked(), strChecked);
    QCOMPARE(m_upper.Shown(), nShownPage);
    QCOMPARE(m_upper.pArrow->m_pPanel, m_upper.lstPages.at(nArrowPage));
    // A group that still holds buttons stays visible.
    QVERIFY(m_upper.pGroup->isVisible());
}

void TestPanelCtrlBtn::emptiedGroupDisappears()
{
    // Ends with the upper group folded and the lower group open on sequences.
    m_upper.lstButtons.at(1)->click();
    m_lower.lstButtons.at(1)->click();
    QCOMPARE(m_lower.Shown(), 1);

    // This signal carries the group's arrow state to the coordinator. Its second argument is read
    // as a bool below.
    QSignalSpy spy(m_lower.pGroup, &PanelCtrlBtnGroup::ShowHideMutexPanelPoint);
    m_lower.pGroup->RemoveCtrlButton(m_lower.lstButtons.at(0));
    // One button remains, so no signal yet.
    QCOMPARE(spy.count(), 0);
    m_lower.pGroup->RemoveCtrlButton(m_lower.lstButtons.at(1));
    QCOMPARE(spy.count(), 1);
    // The second removal empties the group; it reports false once.
    QCOMPARE(spy.at(0).at(1).toBool(), false);

    QVERIFY(m_lower.pGroup->isHidden());
    QCOMPARE(m_lower.Shown(), -1);
    QCOMPARE(m_lower.Checked(), QStringLiteral(".."));
    // Alone in the column the upper group loses its arrow and opens on its first page.
    QVERIFY(m_upper.pArrow->isHidden());
    QCOMPARE(m_upper.Shown(), 0);
    QCOMPARE(m_upper.Checked(), QStringLiteral("x.."));
}

void TestPanelCtrlBtn::regainedButtonBringsGroupBack()
{
    // Empties the lower group; the upper click then leaves history shown.
    m_lower.pGroup->RemoveCtrlButton(m_lower.lstButtons.at(0));
    m_lower.pGroup->RemoveCtrlButton(m_lower.lstButtons.at(1));
    m_upper.lstButtons.at(2)->click();

    // Giving the emptied group a button back shows the group and the button again. It also brings
    // back the upper arrow and returns the upper group to its first page, open.
    m_lower.pGroup->AddCtrlButton(m_lower.lstButtons.at(1));
    QVERIFY(!m_lower.pGroup->isHidden());
    QVERIFY(!m_lower.lstButtons.at(1)->isHidden());
    QVERIFY(!m_upper.pArrow->isHidden());
    QCOMPARE(m_upper.Shown(), 0);
    QCOMPARE(m_upper.Checked(), QStringLiteral("x.."));
    QCOMPARE(m_upper.pArrow->styleSheet(), kOpenStyle);

    // The regained button works, once.
    QSignalSpy spy(m_lower.pGroup, &PanelCtrlBtnGroup::OpenCloseMutexPanel);
    m_lower.lstButtons.at(1)->click();
    // Exactly one signal, so removing and re-adding the button did not leave it connected twice.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(m_lower.Shown(), 1);
    QCOMPARE(m_upper.Shown(), -1);
}

void TestPanelCtrlBtn::emptiedGroupToleratesEverything()
{
    m_lower.pGroup->RemoveCtrlButton(m_lower.lstButtons.at(0));
    m_lower.pGroup->RemoveCtrlButton(m_lower.lstButtons.at(1));
    // Removing again, or a button it never held, changes nothing.
    m_lower.pGroup->RemoveCtrlButton(m_lower.lstButtons.at(1));
    m_lower.pGroup->RemoveCtrlButton(m_upper.lstButtons.at(0));
    // Checks that the upper group's own list was untouched by the lower group's removal.
    QCOMPARE(m_upper.pGroup->GetCtrlButtons().size(), 3);

    // The upper group keeps telling the column what it does; the empty group stays folded.
    m_upper.lstButtons.at(1)->click();
    m_upper.pArrow->click();
    m_upper.pArrow->click();
    QCOMPARE(m_upper.Shown(), -1);
    QCOMPARE(m_lower.Shown(), -1);
    m_upper.pArrow->click();
    QCOMPARE(m_upper.Shown(), 0);
    // Calls straight into the coordinator with the upper group, as its signals would; the lower
    // group must stay hidden through all of them.
    m_pCoordinator->OnOpenCloseMutexPanel(true, m_upper.pGroup);
    m_pCoordinator->OnOpenCloseMutexPanel(false, m_upper.pGroup);
    m_pCoordinator->OnShowHideMutexPanelPoint(m_upper.pGroup, true);
    // Opening, the arrow and a removed button of the emptied group must all leave it folded.
    m_lower.pGroup->OpenClosePanel(true);
    m_lower.pArrow->click();
    m_lower.lstButtons.at(0)->click();

    QVERIFY(m_lower.pGroup->isHidden());
    QCOMPARE(m_lower.Shown(), -1);
    QCOMPARE(m_upper.Shown(), 0);

    // The upper group emptied as well: nothing left to open, nothing breaks.
    for (PanelCtrlBtn* pBtn : qAsConst(m_upper.lstButtons))
        m_upper.pGroup->RemoveCtrlButton(pBtn);
    QVERIFY(m_upper.pGroup->isHidden());
    QCOMPARE(m_upper.Shown(), -1);
    m_upper.pArrow->click();
    m_upper.pGroup->OpenClosePanel(true);
    // With no buttons in either group, neither the arrow nor OpenClosePanel(true) shows a page.
    QCOMPARE(m_upper.Shown(), -1);
}

void TestPanelCtrlBtn::groupWithoutArrow()
{
    // The playback page's single row: no arrow, no coordinator.
    QWidget page;
    // The pages are created without a parent and addWidget puts them under the stack, so the
    // stack-allocated page deletes all of them on return.
    QStackedWidget* pStack = new QStackedWidget(&page);
    QWidget* pFirst = new QWidget;
    QWidget* pSecond = new QWidget;
    pStack->addWidget(pFirst);
    pStack->addWidget(pSecond);
    PanelCtrlBtnGroup* pGroup = new PanelCtrlBtnGroup(&page);
    PanelCtrlBtn* pBtnFirst = new PanelCtrlBtn(pGroup);
    PanelCtrlBtn* pBtnSecond = new PanelCtrlBtn(pGroup);
    for (PanelCtrlBtn* pBtn : {pBtnFirst, pBtnSecond}) {
        pBtn->setCheckable(true);
        pBtn->m_pParentPanel = pStack;
    }
    pBtnFirst->m_pPanel = pFirst;
    pBtnSecond->m_pPanel = pSecond;
    pGroup->AddCtrlButton(pBtnFirst);
    pGroup->AddCtrlButton(pBtnSecond);
    // InitPointButton runs with no arrow set.
    pGroup->InitPointButton();
    page.show();

    pBtnSecond->click();
    QCOMPARE(pStack->currentWidget(), pSecond);
    QVERIFY(pBtnSecond->isChecked());
    QVERIFY(!pBtnFirst->isChecked());

    pGroup->OpenClosePanel(false);
    QVERIFY(!pStack->isVisible());
    // Reopening shows the first page, not the second that was shown before folding.
    pGroup->OpenClosePanel(true);
    QVERIFY(pStack->isVisible());
    QCOMPARE(pStack->currentWidget(), pFirst);

    pGroup->RemoveCtrlButton(pBtnFirst);
    // Removing the unchecked first button leaves the checked second one as it was.
    QVERIFY(pBtnSecond->isChecked());
    pGroup->RemoveCtrlButton(pBtnSecond);
    QVERIFY(pGroup->isHidden());
    // Once the group is emptied, OpenClosePanel(true) no longer shows the stack.
    pGroup->OpenClosePanel(true);
    QVERIFY(!pStack->isVisible());
}

void TestPanelCtrlBtn::removedButtonNoLongerActs()
{
    PanelCtrlBtn* pFavourites = m_upper.lstButtons.at(1);
    // Favourites is removed while the upper group is open on the tree.
    m_upper.pGroup->RemoveCtrlButton(pFavourites);
    // Opens the lower group so that a wrongly routed click would show up as a fold or a change of
    // page.
    m_lower.pGroup->OpenClosePanel(true);

    QSignalSpy spy(m_upper.pGroup, &PanelCtrlBtnGroup::OpenCloseMutexPanel);
    pFavourites->click();
    // The removed button no longer drives the group: no signal, the lower group stays open, and
    // the upper stack stays on the tree.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_lower.Shown(), 0);
    QCOMPARE(m_upper.pStack->currentWidget(), m_upper.lstPages.at(0));
}

void TestPanelCtrlBtn::invalidButtonsAreLogged()
{
    // A button with neither a page nor a stack: ShowPanel and SetPanelVisible must do nothing, and
    // IsPanelShown reports false and logs both pointers as 0.
    PanelCtrlBtn loose(nullptr);
    loose.ShowPanel();
    loose.SetPanelVisible(true);
    QVERIFY(!loose.IsPanelShown());
    QTRY_VERIFY(LogText().contains(QStringLiteral("Invalid param (panel: 0, parent panel: 0)")));

    QStackedWidget stack;
    PanelCtrlBtn halfSet(nullptr);
    halfSet.m_pParentPanel = &stack;
    QVERIFY(!halfSet.IsPanelShown());
    // The log writes the stack pointer in lowercase hex without a prefix, so the expected text is
    // built the same way from the stack's address.
    const QString strHex = QString::number(reinterpret_cast<quintptr>(&stack), 16);
    QTRY_VERIFY(LogText().contains(QStringLiteral("Invalid param (panel: 0, parent panel: %1)").arg(strHex)));

    // A click from something that is not a panel button changes nothing.
    QPushButton foreign;
    // The string-based connect lets a plain QPushButton reach the group's slot. The test expects
    // the group to log "pClickBtn is null" and keep its state.
    QObject::connect(&foreign, SIGNAL(clicked()), m_upper.pGroup, SLOT(OnClickCtrlButton()));
    foreign.click();
    QTRY_VERIFY(LogText().contains(QStringLiteral("pClickBtn is null")));
    QCOMPARE(m_upper.Checked(), QStringLiteral("x.."));
    QCOMPARE(m_upper.Shown(), 0);
}

// The GUI variant of the entry macro, since these tests create and show widgets.
TORVEL_TEST_MAIN(TestPanelCtrlBtn)
#include "tst_panelctrl_btn.moc"
