// The face monitoring task list on the demo site: the libraries under their tabs and the tasks of
// the tab's type, the check-all header, Delete from the toolbar and from a row with its question
// and what failed, the row toggle for every status, the row Edit of a task that cannot be read,
// the rebuild on task-change events and on nothing else, and headers that read whole on a page
// of the size it opens at.

#include "CellsFit.h"
#include "FaceTasks.h"
#include "TestMain.h"
#include "UiWatch.h"
#include "face_configdlg.h"
#include "face_configform.h"
#include "txt_err_code.h"

#include "CommonUtil.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace facetasks;
using testsupport::AnswerQuestion;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::WhenShown;

namespace {

// The message for Delete with no row checked; deleteFromToolbar expects it with kind 1, while
// result messages have kind 0.
const char* const kSelectOne = "Please select at least one monitoring task.";

// The page, shown, with its table read and driven as an operator does.
struct Page
{
    // The window is sized before it is shown, so the columns are laid out for 1600 pixels.
    Page()
    {
        form.resize(1600, 800);
        form.show();
        pTable = form.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
        pTabs = form.findChild<QTabWidget*>(QStringLiteral("oTabList"));
    }
    QStringList Names() const
    {
        QStringList lst;
        for (int nRow = 0; nRow < pTable->rowCount(); ++nRow)
            lst << pTable->item(nRow, FaceConfigForm::ColName)->text();
        return lst;
    }
    // Returns null if the cell holds no checkbox.
    QCheckBox* Check(int nRow) const
    {
        return qobject_cast<QCheckBox*>(pTable->cellWidget(nRow, FaceConfigForm::ColCheck));
    }
    // One character per row, for example "010" when only the middle of three rows is checked.
    QString Checks() const
    {
        QString str;
        for (int nRow = 0; nRow < pTable->rowCount(); ++nRow)
            str += Check(nRow)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return str;
    }
    // Sets only as many rows as there are characters; an empty string changes nothing.
    void SetChecks(const QString& strChecks)
    {
        for (int nRow = 0; nRow < strChecks.size(); ++nRow)
            Check(nRow)->setChecked(strChecks.at(nRow) == QLatin1Char('1'));
    }
    // Clicks 5 pixels inside the left edge of section nColumn, halfway down, in viewport
    // coordinates, so the click lands on that header section.
    void ClickHeader(int nColumn)
    {
        QHeaderView* pHeader = pTable->horizontalHeader();
        QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(pHeader->sectionViewportPosition(nColumn) + 5, pHeader->height() / 2));
    }
    // A real mouse click on the centre of the tab, because loading the table is driven by a tab
    // click.
    void ClickTab(int nIndex)
    {
        QTabBar* pBar = pTabs->tabBar();
        QTest::mouseClick(pBar, Qt::LeftButton, Qt::NoModifier, pBar->tabRect(nIndex).center());
    }
    // 0 Edit, 1 Delete, 2 the toggle.
    QPushButton* RowButton(int nRow, int nButton) const
    {
        QWidget* pCell = pTable->cellWidget(nRow, FaceConfigForm::ColOperation);
        // value() gives null when the cell has fewer buttons than nButton + 1.
        return pCell->findChildren<QPushButton*>().value(nButton);
    }
    void ClickDelete() { form.findChild<QPushButton*>(QStringLiteral("btnDel"))->click(); }

    FaceConfigForm form;
    QTableWidget* pTable;
    QTabWidget* pTabs;
};

// Tasks that only the table holds, for the check marks.
std::list<CFaceTaskInfo> Fakes(int nCount)
{
    std::list<CFaceTaskInfo> lst;
    for (int i = 0; i < nCount; ++i) {
        CFaceTaskInfo task;
        task.m_lTaskId = 9000 + i;
        task.m_strName = "Fake " + std::to_string(i);
        lst.push_back(task);
    }
    return lst;
}

// Waits until the simulated service has delivered its events, then processes three rounds of
// events so the slots they queue have run; a QVERIFY failure returns only from Settle.
void Settle()
{
    QVERIFY(SimControl::WaitEventsDelivered());
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// QtTest runs init before each private slot and cleanup after it, so every test gets a new
// logged-in site and message catcher.
class TestFaceTaskList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabsAndRows();
    void checkAllHeader_data();
    void checkAllHeader();
    void deleteFromToolbar_data();
    void deleteFromToolbar();
    void deleteRowShowsFailures_data();
    void deleteRowShowsFailures();
    void toggle_data();
    void toggle();
    void toggleShowsFailures();
    void editRowUnreadable();
    void rebuildsOnTaskEventsOnly();
    void headersReadWhole_data();
    void headersReadWhole();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

void TestFaceTaskList::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
}

void TestFaceTaskList::cleanup()
{
    SimControl::ClearFaults();
    testsupport::StopWatching();
    m_pMessages.reset();
    m_pSite.reset();
}

void TestFaceTaskList::tabsAndRows()
{
    Page page;
    QCOMPARE(page.pTabs->count(), 2);
    QCOMPARE(page.pTabs->tabText(0), QStringLiteral("Blacklist"));
    QCOMPARE(page.pTabs->tabText(1), QStringLiteral("Whitelist"));
    QCOMPARE(page.pTable->columnCount(), int(FaceConfigForm::ColCount));
    QCOMPARE(page.pTable->horizontalHeaderItem(0)->text(), QStringLiteral("\u221A"));
    // Built empty; a tab click loads it.
    QCOMPARE(page.pTable->rowCount(), 0);
    page.ClickTab(0);
    QCOMPARE(page.Names(), QStringList{QString::fromUtf8(kGateTask)});

    const CFaceTaskInfo task = TaskNamed(kGateTask);
    QCOMPARE(page.pTable->item(0, FaceConfigForm::ColName)->data(Qt::UserRole).toInt(),
             static_cast<int>(task.m_lTaskId));
    QCOMPARE(page.pTable->item(0, FaceConfigForm::ColStart)->text(),
             QString::fromStdString(CCommonUtil::GetLocalTimeString(task.m_tBegin)));
    QCOMPARE(page.pTable->item(0, FaceConfigForm::ColEnd)->text(),
             QString::fromStdString(CCommonUtil::GetLocalTimeString(task.m_tEnd)));
    QCOMPARE(page.pTable->item(0, FaceConfigForm::ColRemark)->text(), QString::fromStdString(task.m_strRemark));
    QCOMPARE(page.pTable->item(0, FaceConfigForm::ColStatus)->text(), QStringLiteral("Enable"));
    QCOMPARE(page.RowButton(0, 0)->toolTip(), QStringLiteral("Edit"));
    QCOMPARE(page.RowButton(0, 1)->toolTip(), QStringLiteral("Delete"));
    QCOMPARE(page.RowButton(0, 2)->toolTip(), QStringLiteral("Disable"));

    // The whitelist holds no task.
    page.ClickTab(1);
    // The library type follows the tab: index 0 gives 0 and index 1 gives 1.
    QCOMPARE(page.form.GetLibType(), 1);
    QCOMPARE(page.pTable->rowCount(), 0);
    page.ClickTab(0);
    QCOMPARE(page.form.GetLibType(), 0);
    QCOMPARE(page.pTable->rowCount(), 1);
}

void TestFaceTaskList::checkAllHeader_data()
{
    QTest::addColumn<int>("nRows");
    QTest::addColumn<QString>("strBefore");
    QTest::addColumn<int>("nColumn");
    QTest::addColumn<QString>("strAfter");
    // A click on column 0 checks all rows when any row is unchecked, and clears all rows when
    // every row is checked; other columns change nothing.
    QTest::newRow("none checked") << 3 << "000" << 0 << "111";
    QTest::newRow("some checked") << 3 << "010" << 0 << "111";
    QTest::newRow("all checked") << 3 << "111" << 0 << "000";
    QTest::newRow("another header") << 3 << "010" << 2 << "010";
    // With no rows, strAfter is "", which contains no '0', so IsAllChecked must be true.
    QTest::newRow("empty table") << 0 << "" << 0 << "";
}

void TestFaceTaskList::checkAllHeader()
{
    QFETCH(int, nRows);
    QFETCH(QString, strBefore);
    QFETCH(int, nColumn);
    QFETCH(QString, strAfter);
    Page page;
    std::list<CFaceTaskInfo> lst = Fakes(nRows);
    page.form.ShowTaskList(lst);
    page.SetChecks(strBefore);
    page.ClickHeader(nColumn);
    QCOMPARE(page.Checks(), strAfter);
    QCOMPARE(page.form.IsAllChecked(), strAfter.count(QLatin1Char('0')) == 0);
}

void TestFaceTaskList::deleteFromToolbar_data()
{
    QTest::addColumn<bool>("bEmpty");
    QTest::addColumn<bool>("bCheck");
    QTest::addColumn<bool>("bRefuse");
    QTest::addColumn<QStringList>("lstMessage");
    QTest::addColumn<bool>("bAsked");
    QTest::addColumn<bool>("bGone");
    // bEmpty skips the tab click, so the table stays empty: nothing is said or asked, and the task
    // survives.
    QTest::newRow("empty table") << true << false << false << QStringList() << false << false;
    QTest::newRow("none checked") << false << false << false << QStringList{kSelectOne} << false << false;
    QTest::newRow("deleted") << false << true << false << QStringList() << true << true;
    // Only this task's id is refused, with code 5023; the question is still asked and the task
    // stays.
    QTest::newRow("refused") << false << true << true << QStringList{"Result: 0 succeeded, 1 failed."} << true << false;
}

void TestFaceTaskList::deleteFromToolbar()
{
    QFETCH(bool, bEmpty);
    QFETCH(bool, bCheck);
    QFETCH(bool, bRefuse);
    QFETCH(QStringList, lstMessage);
    QFETCH(bool, bAsked);
    QFETCH(bool, bGone);
    const long long lTask = TaskNamed(kGateTask).m_lTaskId;
    Page page;
    if (!bEmpty)
        page.ClickTab(0);
    if (bCheck)
        page.SetChecks(QStringLiteral("1"));
    if (bRefuse)
        SimControl::FailBatchIds("FaceDeleteTaskInfoList", {lTask}, 5023);
    QString strAsked;
    // Answers yes to the next question and stores its text, which stays empty if nothing was
    // asked.
    AnswerQuestion(true, &strAsked);
    page.ClickDelete();
    QCOMPARE(m_pMessages->All(), lstMessage);
    if (!lstMessage.isEmpty())
        QCOMPARE(m_pMessages->Kinds().value(0), lstMessage.first() == kSelectOne ? 1 : 0);
    QCOMPARE(strAsked, bAsked ? QStringLiteral("Do you want to delete it?") : QString());
    QCOMPARE(TaskNamed(kGateTask).m_lTaskId == -1, bGone);
    // The table changes with the library's report only.
    Settle();
    // The row count is checked only after Settle, because the table follows the service's report
    // rather than the click.
    QCOMPARE(page.pTable->rowCount(), bEmpty || bGone ? 0 : 1);
}

void TestFaceTaskList::deleteRowShowsFailures_data()
{
    QTest::addColumn<bool>("bWholeCall");
    QTest::newRow("the task refused") << false;
    QTest::newRow("the call failed") << true;
}

void TestFaceTaskList::deleteRowShowsFailures()
{
    QFETCH(bool, bWholeCall);
    const long long lTask = TaskNamed(kGateTask).m_lTaskId;
    Page page;
    page.ClickTab(0);
    // Either the whole call fails with code 8, or only this task's id is refused with code 5023;
    // both show one message of kind 0 and leave the task in place.
    if (bWholeCall)
        SimControl::FailNext("FaceDeleteTaskInfoList", 1, 8);
    else
        SimControl::FailBatchIds("FaceDeleteTaskInfoList", {lTask}, 5023);
    AnswerQuestion(true);
    page.RowButton(0, 1)->click();
    QCOMPARE(m_pMessages->All(), QStringList{bWholeCall ? TxtErrCode::GetInstance()->GetErrorText(8)
                                                        : QStringLiteral("Result: 0 succeeded, 1 failed.")});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    QCOMPARE(TaskNamed(kGateTask).m_lTaskId, lTask);

    // Said no: nothing is sent.
    SimControl::ClearFaults();
    SimControl::ResetCallCounts();
    AnswerQuestion(false);
    page.RowButton(0, 1)->click();
    QCOMPARE(SimControl::CallCount("FaceDeleteTaskInfoList"), 0);
}

void TestFaceTaskList::toggle_data()
{
    QTest::addColumn<int>("nStatus");
    QTest::addColumn<QString>("strStatusText");
    QTest::addColumn<QString>("strTip");
    QTest::addColumn<int>("nSent");
    // Status 1 reads "Enable" and offers "Disable", so clicking sends 0; any other status, such as
    // 0 or 2, reads "Disable" and clicking sends 1.
    QTest::newRow("enabled") << 1 << "Enable"
                             << "Disable" << 0;
    QTest::newRow("disabled") << 0 << "Disable"
                              << "Enable" << 1;
    QTest::newRow("another disabled value") << 2 << "Disable"
                                            << "Enable" << 1;
}

void TestFaceTaskList::toggle()
{
    QFETCH(int, nStatus);
    QFETCH(QString, strStatusText);
    QFETCH(QString, strTip);
    QFETCH(int, nSent);
    CFaceTaskInfo task = TaskNamed(kGateTask);
    task.m_nStatus = nStatus;
    // The status is written before the page is built, so the first tab click loads it.
    QCOMPARE(m_pSite->svc()->FaceModifyTaskInfo(task), 0);
    Page page;
    page.ClickTab(0);
    QCOMPARE(page.pTable->item(0, FaceConfigForm::ColStatus)->text(), strStatusText);
    QCOMPARE(page.RowButton(0, 2)->toolTip(), strTip);
    page.RowButton(0, 2)->click();
    QCOMPARE(m_pMessages->All(), QStringList());
    // The stored status changes at once, but the status cell changes only after the event is
    // delivered and Settle has run.
    QCOMPARE(TaskNamed(kGateTask).m_nStatus, nSent);
    Settle();
    QCOMPARE(page.pTable->item(0, FaceConfigForm::ColStatus)->text(),
             nSent == 1 ? QStringLiteral("Enable") : QStringLiteral("Disable"));
}

void TestFaceTaskList::toggleShowsFailures()
{
    Page page;
    page.ClickTab(0);
    // A toggle reads the task and then modifies it; a failure at either step shows the 2107 text
    // and leaves the status at 1.
    for (const char* pszOperation : {"FaceGetTaskInfo", "FaceModifyTaskInfo"}) {
        // Messages are cleared each round, so each round's list holds only its own message.
        m_pMessages->Clear();
        SimControl::FailNext(pszOperation, 1, 2107);
        page.RowButton(0, 2)->click();
        QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(2107)});
        QCOMPARE(TaskNamed(kGateTask).m_nStatus, 1);
    }
}

void TestFaceTaskList::editRowUnreadable()
{
    const CFaceTaskInfo before = TaskNamed(kGateTask);
    Page page;
    page.ClickTab(0);
    bool bOpened = false;
    // If the dialog ever opens, the handler rejects it, so the test cannot block on it.
    WhenShown<FaceConfigDlg>([&bOpened](FaceConfigDlg* pDlg) {
        bOpened = true;
        pDlg->reject();
    });
    SimControl::FailNext("FaceGetTaskInfo", 1, 8);
    page.RowButton(0, 0)->click();
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(8)});
    // Gives a late dialog 50 ms to appear before checking that none opened.
    QTest::qWait(50);
    QVERIFY(!bOpened);
    const CFaceTaskInfo after = TaskNamed(kGateTask);
    QCOMPARE(after.m_listChnId, before.m_listChnId);
    QCOMPARE(after.m_tEnd, before.m_tEnd);

    // Readable, the row opens the task's dialog.
    page.RowButton(0, 0)->click();
    QVERIFY(bOpened);
}

void TestFaceTaskList::rebuildsOnTaskEventsOnly()
{
    Page page;
    std::list<CFaceTaskInfo> lst = Fakes(2);
    page.form.ShowTaskList(lst);
    // A property event in the task group and a task event in the library group must both leave the
    // fake rows in place.
    SimControl::RaiseEvent(EVENT_GROUP_FACE_TASK, CEventBean(EVENT_FACE_PROPERTY));
    SimControl::RaiseEvent(EVENT_GROUP_FACE_LIB, CEventBean(EVENT_FACE_TASK));
    Settle();
    QCOMPARE(page.Names(), (QStringList{QStringLiteral("Fake 0"), QStringLiteral("Fake 1")}));
    // Only a task event in the task group rebuilds the table, which then shows the stored gate
    // task instead of the fakes.
    SimControl::RaiseEvent(EVENT_GROUP_FACE_TASK, CEventBean(EVENT_FACE_TASK));
    Settle();
    QCOMPARE(page.Names(), QStringList{QString::fromUtf8(kGateTask)});
}

void TestFaceTaskList::headersReadWhole_data()
{
    QTest::addColumn<QString>("strLanguage");
    // An empty language keeps English, and "Chs" loads the Chinese style, in which the header is
    // not "Operation".
    QTest::newRow("English") << QString();
    QTest::newRow("Chinese") << QStringLiteral("Chs");
}

// At 1280 pixels the page is narrower than the widths its columns are given: "Operation" still
// reads whole, without scrolling.
void TestFaceTaskList::headersReadWhole()
{
    QFETCH(QString, strLanguage);
    ClientStyle style(strLanguage);
    QVERIFY(style.Loaded());
    FaceConfigForm form;
    form.resize(1280, 800);
    // Loads the rows without a tab click; QTRY then waits for the single stored task to appear.
    form.RefreshTaskList();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* pTable = form.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    QTRY_COMPARE(pTable->rowCount(), 1);
    QCOMPARE(pTable->horizontalHeaderItem(FaceConfigForm::ColOperation)->text() == QLatin1String("Operation"),
             strLanguage.isEmpty());
    // CutHeaders should list no header, and QTRY retries while the layout settles after showing.
    QTRY_COMPARE(CutHeaders(pTable), QStringList());
}

TORVEL_TEST_MAIN(TestFaceTaskList)
#include "tst_face_task_list.moc"
