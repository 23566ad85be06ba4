// The entry/exit records tab: the conditions a search sends, paging over the total of the last
// search (page edit corrections, the page and count asked, the buttons), page turns and the
// export reading the last search's result, failed searches and page turns, the time shortcuts,
// the record texts, and the CSV file with its failures.

#include "accessctrl_rcdform.h"

#include "csv_reader.h"

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "TimeZoneScope.h"
#include "UiWatch.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using testsupport::LoggedInSite;

namespace {

// Later than the seeded month, so the tab's range here holds only the test's records.
const N_TIME_T kBase = 1924992000; // 2031-01-01 00:00:00 UTC

// Adds one record through the simulator at kBase plus nIndex seconds, so index order is time
// order. The phone holds the index and the card is "C" plus the index, so a row traces back to its
// record. Odd indices get period "2031" and even ones an empty period: index 3 gives "Period:2031
// Locks:Main Door", index 0 gives "Period:  Locks:Main Door". Returns false when the simulator
// refuses the record.
bool Add(int nIndex, const std::string& strPerson, const std::string& strDoor = "Main Door", int nType = 100402)
{
    CAcsLog log;
    log.m_nAlarmType = nType;
    log.m_tEventTime = kBase + nIndex;
    log.m_strDoorName = strDoor;
    log.m_strDoorNo = "1";
    log.m_strPersonName = strPerson;
    log.m_strPhone = std::to_string(nIndex);
    log.m_strCardNo = "C" + std::to_string(nIndex);
    log.m_strPeriod = nIndex % 2 ? "2031" : "";
    log.m_strLocks = "Main Door";
    return SimControl::AddAccessLog(log);
}

// 40 records of "PagerA" and 5 of "PagerB", the phone holding the index; newer by index.
bool AddPagers()
{
    // Stops at the first refused record, so the caller's QVERIFY fails before any tab is built.
    for (int i = 0; i < 45; ++i) {
        if (!Add(i, i < 40 ? "PagerA" : "PagerB"))
            return false;
    }
    return true;
}

// Asks the service directly, bypassing the tab, with a start ten seconds before kBase and a
// person-name "contains" condition. The result is the reference page for a given offset and count.
// The total is read but not returned.
std::list<CAcsLog> Direct(const std::string& strPerson, int nOffset, int nCount)
{
    CAcsLogQueryInfo query;
    query.m_nCount = nCount;
    query.m_nOffset = nOffset;
    CAcsLogQueryCond from;
    from.m_nField = ACS_LOG_FIELD_TIME;
    from.m_nCompare = ACS_LOG_TIME_FROM;
    from.m_strValue = std::to_string(kBase - 10);
    CAcsLogQueryCond name;
    name.m_nField = ACS_LOG_FIELD_PERSON;
    name.m_nCompare = ACS_LOG_CONTAINS;
    name.m_strValue = strPerson;
    query.m_listCond = {from, name};
    query.m_nCondCount = 2;
    std::list<CAcsLog> lst;
    int nTotal = 0;
    CServiceManager::GetInstance()->FindACSLogs(query, lst, &nTotal);
    return lst;
}

// The tab on its own, its range around the test's records.
struct RecordsTab
{
    // The form is sized and shown so its widgets lay out. The first two date-time edits, in
    // findChildren order, are taken as start and end. The default range, from kBase-10 to one day
    // later, covers every record these tests add, up to index 460.
    RecordsTab()
    {
        form.resize(1400, 700);
        form.show();
        model = form.GetModel();
        const QList<QDateTimeEdit*> edits = form.findChildren<QDateTimeEdit*>();
        start = edits.at(0);
        end = edits.at(1);
        setRange(QDateTime::fromSecsSinceEpoch(kBase - 10), QDateTime::fromSecsSinceEpoch(kBase + 86400));
    }
    void setRange(const QDateTime& from, const QDateTime& to)
    {
        start->setDateTime(from);
        end->setDateTime(to);
    }
    QPushButton* button(const char* pszName) { return form.findChild<QPushButton*>(QLatin1String(pszName)); }
    QLineEdit* edit(const char* pszName) { return form.findChild<QLineEdit*>(QLatin1String(pszName)); }
    QString label(const char* pszName) { return form.findChild<QLabel*>(QLatin1String(pszName))->text(); }
    QComboBox* pageSize() { return form.findChild<QComboBox*>(QStringLiteral("comboBoxRecordNoPerPage")); }
    // Only the person name changes; the door, card, range and page size keep whatever they hold.
    void search(const QString& strName)
    {
        edit("lineEditPersonName")->setText(strName);
        button("btnFirst")->click(); // Search, under its style-sheet name
    }
    // The phones (indices) of the rows shown, ascending.
    QList<int> shown() const
    {
        // Column 7 holds the phone, which Add filled with the index. Sorting makes the check
        // independent of the order on screen.
        QList<int> lst;
        for (int row = 0; row < model->rowCount(); ++row)
            lst << model->index(row, 7).data().toInt();
        std::sort(lst.begin(), lst.end());
        return lst;
    }
    // The page buttons' enabled states: first, previous, next, last.
    QList<bool> pager()
    {
        return {button("FirstPage")->isEnabled(), button("PrevPage")->isEnabled(), button("NextPage")->isEnabled(),
                button("LastPage")->isEnabled()};
    }

    AccessCtrlRcdForm form;
    RcdModelEx* model;
    QDateTimeEdit* start;
    QDateTimeEdit* end;
};

// Sorts exactly as shown() does, so a list from the service and the tab's rows compare directly.
QList<int> Indices(const std::list<CAcsLog>& lst)
{
    QList<int> out;
    for (const CAcsLog& log : lst)
        out << QString::fromStdString(log.m_strPhone).toInt();
    std::sort(out.begin(), out.end());
    return out;
}

// Consecutive integers from nFirst: for example, Range(5, 20) gives 5 through 24, and Range(0, 0)
// gives an empty list.
QList<int> Range(int nFirst, int nCount)
{
    QList<int> out;
    for (int i = 0; i < nCount; ++i)
        out << nFirst + i;
    return out;
}

} // namespace

class TestAccessRecords : public QObject
{
    Q_OBJECT

private slots:
    // Pins the zone for the whole test case, so the 2026 second counts in conditions_data and the
    // epoch text in recordTexts are fixed at +08:00.
    void initTestCase() { m_pZone.reset(new testsupport::TimeZoneScope("Asia/Shanghai")); }
    void cleanupTestCase() { m_pZone.reset(); }
    void init()
    {
        m_pSite.reset(new LoggedInSite());
        QVERIFY(m_pSite->isLoggedIn());
        m_pMessages.reset(new testsupport::Messages());
        SimControl::ResetCallCounts();
    }
    void cleanup()
    {
        // Restores a default chooser, so a lambda that captured a finished test's local path or
        // flag is never called later.
        AccessCtrlRcdForm::SetFileChooser(AccessCtrlRcdForm::FileChooser());
        // Drops any injected failure a test did not use up, so it cannot hit the next test's
        // calls.
        SimControl::ClearFaults();
        testsupport::StopWatching();
        m_pMessages.reset();
        m_pSite.reset();
    }

    void conditions_data();
    void conditions();
    void paging_data();
    void paging();
    void pageTurnReadsLastSearch();
    void failedSearchAndPageTurn();
    void shortcutRange_data();
    void shortcutRange();
    void shortcutsUncheckOnEdit();
    void authorizationText_data();
    void authorizationText();
    void recordTexts();
    void exportAll();
    void exportFailedBatch();
    void exportBeforeSearch();

private:
    std::unique_ptr<testsupport::TimeZoneScope> m_pZone;
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<testsupport::Messages> m_pMessages;
};

// Each expected entry is "field compare value". The two time conditions always come first, then
// door, name and card in that order, each only when its edit is not empty. Values go out exactly
// as typed; the "as typed" row keeps the surrounding spaces and the percent sign.
void TestAccessRecords::conditions_data()
{
    QTest::addColumn<QString>("strDoor");
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strCard");
    QTest::addColumn<QStringList>("expected"); // "field compare value"

    // These are the endpoints that setRange in conditions() gives, in seconds at the pinned +08:00
    // offset.
    const QString strFrom = QStringLiteral("2 3 1772294400"); // 2026-03-01 00:00:00 +08:00
    const QString strTo = QStringLiteral("2 4 1774972799");   // 2026-03-31 23:59:59 +08:00
    QTest::newRow("time only") << "" << "" << "" << QStringList{strFrom, strTo};
    QTest::newRow("door") << "Gate" << "" << "" << QStringList{strFrom, strTo, "1 5 Gate"};
    QTest::newRow("all, in order door name card")
        << "Gate" << "王伟" << "0042" << QStringList{strFrom, strTo, "1 5 Gate", "0 5 王伟", "3 5 0042"};
    QTest::newRow("as typed") << "" << " a% " << "" << QStringList{strFrom, strTo, "0 5  a% "};
}

void TestAccessRecords::conditions()
{
    QFETCH(QString, strDoor);
    QFETCH(QString, strName);
    QFETCH(QString, strCard);
    QFETCH(QStringList, expected);
    RecordsTab tab;
    tab.setRange(QDateTime(QDate(2026, 3, 1), QTime(0, 0, 0)), QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));
    tab.edit("lineEditDoorName")->setText(strDoor);
    tab.edit("lineEditPersonName")->setText(strName);
    tab.edit("lineEditCardNo")->setText(strCard);
    // Index 2 is the largest size in the box; the m_nCount check below expects 50.
    tab.pageSize()->setCurrentIndex(2);
    CAcsLogQueryInfo query;
    // Preset to a non-zero value, so the check below proves that getQueryCondition writes the
    // offset as 0 rather than leaving it alone.
    query.m_nOffset = 99;
    // Called by name through the meta-object system with a direct connection, so query is filled
    // before invokeMethod returns; the call fails if no such invokable exists.
    QVERIFY(QMetaObject::invokeMethod(&tab.form, "getQueryCondition", Qt::DirectConnection,
                                      Q_ARG(CAcsLogQueryInfo&, query)));
    QStringList got;
    for (const CAcsLogQueryCond& cond : query.m_listCond)
        got << QStringLiteral("%1 %2 %3").arg(cond.m_nField).arg(cond.m_nCompare).arg(QString::fromStdString(cond.m_strValue));
    QCOMPARE(got, expected);
    QCOMPARE(query.m_nCondCount, expected.size());
    QCOMPARE(query.m_nCount, 50);
    QCOMPARE(query.m_nOffset, 0);
    // a text edit takes twenty characters at most
    tab.edit("lineEditCardNo")->setText(QString(25, QLatin1Char('9')));
    QCOMPARE(tab.edit("lineEditCardNo")->text().size(), 20);
}

// 3 totals times 3 sizes times 5 typed texts give 45 rows. "0", "-1" and "" parse to no page above
// zero and must be corrected to 1. "99" is beyond every page count and becomes the last page.
// "Pager" matches both names by "contains", hence 45.
void TestAccessRecords::paging_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<int>("nTotal");
    QTest::addColumn<int>("nSizeIndex");
    QTest::addColumn<QString>("strTyped");
    const struct
    {
        const char* pszName;
        int nTotal;
    } totals[] = {{"Nobody", 0}, {"PagerA", 40}, {"Pager", 45}};
    const int sizes[] = {20, 30, 50};
    const char* const typed[] = {"0", "-1", "", "99", "2"};
    for (const auto& t : totals) {
        for (int i = 0; i < 3; ++i) {
            for (const char* pszTyped : typed) {
                QTest::addRow("%d at %d, typed '%s'", t.nTotal, sizes[i], pszTyped)
                    << QString::fromLatin1(t.pszName) << t.nTotal << i << QString::fromLatin1(pszTyped);
            }
        }
    }
}

void TestAccessRecords::paging()
{
    QFETCH(QString, strName);
    QFETCH(int, nTotal);
    QFETCH(int, nSizeIndex);
    QFETCH(QString, strTyped);
    QVERIFY(AddPagers());
    RecordsTab tab;
    // chosen before any search: nothing is asked, the search uses it
    tab.pageSize()->setCurrentIndex(nSizeIndex);
    QCOMPARE(SimControl::CallCount("FindACSLogs"), 0);
    const int nSize = tab.pageSize()->currentText().toInt();
    tab.search(strName);
    // The page count rounds up and is at least 1: 45 records at 20 give 3 pages, and 0 records
    // give 1.
    const int nPages = qMax(1, (nTotal + nSize - 1) / nSize);
    QCOMPARE(tab.label("labelTotalRecord"), QStringLiteral("%1 Record(s)").arg(nTotal));
    QCOMPARE(tab.label("labelTotalPage"), QStringLiteral("/ %1").arg(nPages));
    // The first page holds the newest records: 45 at 20 shows indices 25 to 44; with no records
    // the range is empty.
    QCOMPARE(tab.shown(), Range(nTotal - qMin(nTotal, nSize), qMin(nTotal, nSize)));

    SimControl::ResetCallCounts();
    tab.edit("customEditPage")->setText(strTyped);
    const int nTypedPage = strTyped.toInt();
    // Traced: with 45 records at size 20 there are 3 pages, so "99" becomes 3, "-1" becomes 1, and
    // "2" stays 2.
    const int nPage = nTypedPage < 1 ? 1 : qMin(nTypedPage, nPages);
    QCOMPARE(tab.edit("customEditPage")->text(), QString::number(nPage));
    // one fetch for the page shown, none without records
    QCOMPARE(SimControl::CallCount("FindACSLogs"), nTotal ? 1 : 0);
    const int nOffset = (nPage - 1) * nSize;
    // The last page holds the remainder. Traced: 45 at 20, page 3, gives offset 40 and count 5, so
    // the rows are indices 0 to 4.
    const int nCount = nTotal == 0 ? 0 : (nPage == nPages ? nTotal - nOffset : nSize);
    // newest first: page rows run down from index total-1-offset
    QCOMPARE(tab.shown(), Range(nTotal - nOffset - nCount, nCount));
    QCOMPARE(tab.label("labelTotalPage"), QStringLiteral("/ %1").arg(nPages));
    const bool bFirst = nPage == 1;
    const bool bLast = nPage == nPages;
    // First and Previous are off on page 1, and Next and Last are off on the last page; a single
    // page disables all four.
    QCOMPARE(tab.pager(), (QList<bool>{!bFirst, !bFirst, !bLast, !bLast}));
}

// Conditions edited after a search do not reach its pages: Next and Last read the counted result.
void TestAccessRecords::pageTurnReadsLastSearch()
{
    QVERIFY(AddPagers());
    RecordsTab tab;
    tab.search(QStringLiteral("Pager"));
    QCOMPARE(tab.form.GetTotal(), 45);
    tab.edit("lineEditPersonName")->setText(QStringLiteral("PagerB"));
    tab.button("NextPage")->click();
    QCOMPARE(tab.edit("customEditPage")->text(), QStringLiteral("2"));
    // Offset 20 with count 20 under "Pager" is page 2 of the original search. "PagerB", now in the
    // edit, would match only 5 records.
    QCOMPARE(tab.shown(), Indices(Direct("Pager", 20, 20)));
    QCOMPARE(tab.shown(), Range(5, 20));
    tab.button("LastPage")->click();
    QCOMPARE(tab.shown(), Range(0, 5));
    QCOMPARE(tab.label("labelTotalRecord"), QStringLiteral("45 Record(s)"));
    // a changed page size re-pages the same result from page 1
    tab.pageSize()->setCurrentIndex(1);
    QCOMPARE(tab.edit("customEditPage")->text(), QStringLiteral("1"));
    QCOMPARE(tab.label("labelTotalPage"), QStringLiteral("/ 2"));
    // At size 30, page 1 of the same 45 shows the newest 30, indices 15 to 44.
    QCOMPARE(tab.shown(), Range(15, 30));
}

void TestAccessRecords::failedSearchAndPageTurn()
{
    QVERIFY(AddPagers());
    RecordsTab tab;
    tab.search(QStringLiteral("Pager"));
    const QList<int> page1 = tab.shown();
    QCOMPARE(page1.size(), 20);

    // a failed page turn keeps the page shown
    SimControl::FailNext("FindACSLogs", 1, SVC_ERR_DB_OPERATION);
    tab.button("NextPage")->click();
    QCOMPARE(tab.shown(), page1);
    // The failure is reported on the message bar, though the rows stay.
    QVERIFY(!m_pMessages->All().isEmpty());

    // a failed search leaves nothing to page through
    tab.button("LastPage")->click();
    SimControl::FailNext("FindACSLogs", 1, SVC_ERR_DB_OPERATION);
    tab.search(QStringLiteral("Pager"));
    QCOMPARE(tab.form.GetTotal(), 0);
    QCOMPARE(tab.label("labelTotalRecord"), QStringLiteral("0 Record(s)"));
    QCOMPARE(tab.label("labelTotalPage"), QStringLiteral("/ 1"));
    QCOMPARE(tab.edit("customEditPage")->text(), QStringLiteral("1"));
    QCOMPARE(tab.model->rowCount(), 0);
    QCOMPARE(tab.pager(), (QList<bool>{false, false, false, false}));
    SimControl::ResetCallCounts();
    tab.edit("customEditPage")->setText(QStringLiteral("2"));
    // With a total of 0, typing a page fetches nothing.
    QCOMPARE(SimControl::CallCount("FindACSLogs"), 0);
    QCOMPARE(tab.model->rowCount(), 0);

    // start not before end is refused without a search
    tab.setRange(QDateTime::fromSecsSinceEpoch(kBase), QDateTime::fromSecsSinceEpoch(kBase));
    tab.search(QStringLiteral("Pager"));
    // Counts were last reset before the page typing, so zero here covers both that typing and the
    // refused search.
    QCOMPARE(SimControl::CallCount("FindACSLogs"), 0);
    QVERIFY(m_pMessages->All().contains(QStringLiteral("The start time should be earlier than the end time.")));
}

void TestAccessRecords::shortcutRange_data()
{
    // Each row gives the shortcut, the moment taken as now, and the expected first day. The range
    // runs from that day's midnight to 23:59:59 of now's date. Three months back from 31 May lands
    // on a day February lacks, so the expected start is its last day: 28, or 29 in 2028.
    QTest::addColumn<int>("nShortcut");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("first");
    QTest::newRow("30 days on 31 March") << int(AccessCtrlRcdForm::kLast30Days)
                                         << QDateTime(QDate(2026, 3, 31), QTime(10, 15)) << QDate(2026, 3, 1);
    QTest::newRow("3 months on 31 May") << int(AccessCtrlRcdForm::kLast3Months)
                                        << QDateTime(QDate(2026, 5, 31), QTime(0, 0)) << QDate(2026, 2, 28);
    QTest::newRow("3 months on 31 May, leap year")
        << int(AccessCtrlRcdForm::kLast3Months) << QDateTime(QDate(2028, 5, 31), QTime(23, 59, 59))
        << QDate(2028, 2, 29);
    QTest::newRow("7 days over a month end") << int(AccessCtrlRcdForm::kLast7Days)
                                             << QDateTime(QDate(2026, 3, 3), QTime(8, 0)) << QDate(2026, 2, 24);
}

// ShortcutRange takes now as an argument, so it is checked without the clock.
void TestAccessRecords::shortcutRange()
{
    QFETCH(int, nShortcut);
    QFETCH(QDateTime, now);
    QFETCH(QDate, first);
    const QPair<QDateTime, QDateTime> range = AccessCtrlRcdForm::ShortcutRange(nShortcut, now);
    QCOMPARE(range.first, QDateTime(first, QTime(0, 0, 0)));
    QCOMPARE(range.second, QDateTime(now.date(), QTime(23, 59, 59)));
}

// The three shortcut buttons share one object name and are told apart by their order. Clicking one
// checks only it. Editing either end by hand unchecks all, even right after a click.
void TestAccessRecords::shortcutsUncheckOnEdit()
{
    RecordsTab tab;
    const QList<QPushButton*> shortcuts = tab.form.findChildren<QPushButton*>(QStringLiteral("rcdformLabel1"));
    QCOMPARE(shortcuts.size(), 3);
    auto checked = [&shortcuts]() {
        return QList<bool>{shortcuts[0]->isChecked(), shortcuts[1]->isChecked(), shortcuts[2]->isChecked()};
    };
    QTest::mouseClick(shortcuts[1], Qt::LeftButton);
    QCOMPARE(checked(), (QList<bool>{false, true, false}));
    QCOMPARE(tab.start->time(), QTime(0, 0, 0));
    QCOMPARE(tab.end->time(), QTime(23, 59, 59));
    // The second shortcut spans 30 days from start date to end date, matching the 30-day row of
    // shortcutRange.
    QCOMPARE(tab.start->date().daysTo(tab.end->date()), 30);
    QTest::mouseClick(shortcuts[0], Qt::LeftButton);
    QCOMPARE(checked(), (QList<bool>{true, false, false}));
    tab.end->setDateTime(tab.end->dateTime().addSecs(-1));
    QCOMPARE(checked(), (QList<bool>{false, false, false}));
    QTest::mouseClick(shortcuts[2], Qt::LeftButton);
    tab.start->setDateTime(tab.start->dateTime().addDays(1));
    QCOMPARE(checked(), (QList<bool>{false, false, false}));
    // a shortcut does not search
    QCOMPARE(SimControl::CallCount("FindACSLogs"), 0);
}

void TestAccessRecords::authorizationText_data()
{
    // The text is "Period:", the period, two spaces, "Locks:" and the locks. It is "--" only when
    // both parts are empty; with one part empty, both labels still show.
    QTest::addColumn<QString>("strPeriod");
    QTest::addColumn<QString>("strLocks");
    QTest::addColumn<QString>("expected");
    QTest::newRow("neither") << "" << "" << "--";
    QTest::newRow("locks only") << "" << "Main Door" << "Period:  Locks:Main Door";
    QTest::newRow("period only") << "2031" << "" << "Period:2031  Locks:";
    QTest::newRow("both, chinese") << "2031~2032" << "正门, Side Door" << "Period:2031~2032  Locks:正门, Side Door";
    // a site's text that looks like a placeholder is shown as it is, never filled in
    QTest::newRow("percent signs") << "%2" << "Door %1" << "Period:%2  Locks:Door %1";
}

void TestAccessRecords::authorizationText()
{
    QFETCH(QString, strPeriod);
    QFETCH(QString, strLocks);
    QFETCH(QString, expected);
    QCOMPARE(AccessCtrlRcdForm::GetAuthorizationText(strPeriod.toStdString(), strLocks.toStdString()), expected);
}

// Records go straight into the model, with no service call. Type 100402 reads "Invalid Card", and
// a type the model does not name, 100555, falls back to "Door Access Control". Column 10 is the
// authorization text.
void TestAccessRecords::recordTexts()
{
    RecordsTab tab;
    CAcsLog known;
    known.m_nAlarmType = 100402;
    known.m_tEventTime = 0;
    known.m_strDoorName = "正门";
    CAcsLog unknown = known;
    unknown.m_nAlarmType = 100555;
    unknown.m_tEventTime = 1;
    unknown.m_strPeriod = "p";
    tab.model->SetRecords({known, unknown});
    QCOMPARE(tab.model->columnCount(), 11);
    QCOMPARE(tab.model->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Authorization"));
    QCOMPARE(tab.model->index(0, 4).data().toString(), QStringLiteral("Invalid Card"));
    QCOMPARE(tab.model->index(1, 4).data().toString(), QStringLiteral("Door Access Control"));
    // the epoch in the pinned zone
    QCOMPARE(tab.model->index(0, 5).data().toString(), QStringLiteral("1970-01-01 08:00:00"));
    QCOMPARE(tab.model->index(0, 1).data().toString(), QStringLiteral("正门"));
    QCOMPARE(tab.model->index(0, 10).data().toString(), QStringLiteral("--"));
    QCOMPARE(tab.model->index(1, 10).data().toString(), QStringLiteral("Period:p  Locks:"));
    // Row 2 lies past the two records, so its data is an invalid QVariant.
    QCOMPARE(tab.model->index(2, 1).data(), QVariant());
    // the check column's header marks every row, a second press clears them
    QMetaObject::invokeMethod(&tab.form, "onRcdViewHeaderClicked", Qt::DirectConnection, Q_ARG(int, 0));
    QCOMPARE(tab.model->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QMetaObject::invokeMethod(&tab.form, "onRcdViewHeaderClicked", Qt::DirectConnection, Q_ARG(int, 0));
    QCOMPARE(tab.model->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

void TestAccessRecords::exportAll()
{
    const std::vector<std::string> special = {"Smith, John", "say \"hi\"", "two\nlines", "王伟", "=1+2"};
    for (int i = 0; i < 450; ++i) {
        const std::string strPerson = i < 5 ? special[i] : "P" + std::to_string(i);
        QVERIFY(Add(i, strPerson, "Export Door"));
    }
    QVERIFY(Add(460, "Elsewhere", "Other Door"));
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("records.csv"));
    // Replaces the dialog with a chooser that returns the temporary path at once.
    AccessCtrlRcdForm::SetFileChooser([strPath](QWidget*) { return strPath; });
    RecordsTab tab;
    tab.edit("lineEditDoorName")->setText(QStringLiteral("Export Door"));
    tab.search(QString());
    QCOMPARE(tab.form.GetTotal(), 450);
    // a later edit does not change what is exported
    tab.edit("lineEditDoorName")->setText(QStringLiteral("Other Door"));
    SimControl::ResetCallCounts();
    tab.button("btnIcon")->click();
    QCOMPARE(SimControl::CallCount("FindACSLogs"), 3);
    QList<QStringList> rows;
    QString strError;
    QVERIFY2(CsvReader::ReadFile(strPath, rows, &strError), qPrintable(strError));
    QCOMPARE(rows.size(), 451);
    QCOMPARE(rows.at(0), (QStringList{"Door Name", "Door No.", "Person Name", "Alarm Type", "Event Time",
                                      "Card Number", "Telephone", "Company", "Department", "Authorization"}));
    // newest first, as the library returns them; the special texts come last
    QCOMPARE(rows.at(1).at(2), QStringLiteral("P449"));
    QCOMPARE(rows.at(1).at(3), QStringLiteral("Invalid Card"));
    QCOMPARE(rows.at(1).at(9), QStringLiteral("Period:2031  Locks:Main Door"));
    for (int i = 0; i < 5; ++i) {
        const QStringList& row = rows.at(450 - i);
        QCOMPARE(row.size(), 10);
        QCOMPARE(row.at(6), QString::number(i));
        const QString strWant = QString::fromStdString(special[i]);
        QCOMPARE(row.at(2), strWant.startsWith(QLatin1Char('=')) ? QLatin1Char('\'') + strWant : strWant);
    }
    QCOMPARE(rows.at(450).at(9), QStringLiteral("Period:  Locks:Main Door"));
    QVERIFY(m_pMessages->All().contains(QStringLiteral("Entry/exit records exported successfully.")));
    // the tab is as it was
    QCOMPARE(tab.form.GetTotal(), 450);
    QCOMPARE(tab.edit("customEditPage")->text(), QStringLiteral("1"));
}

void TestAccessRecords::exportFailedBatch()
{
    // For both an existing file and a new path, FailAfter makes a FindACSLogs call fail during the
    // export. The existing file must keep its bytes, no new file may appear, and exactly one
    // message, not the success one, is shown.
    for (int i = 0; i < 450; ++i)
        QVERIFY(Add(i, "P" + std::to_string(i)));
    QTemporaryDir dir;
    const QString strOld = dir.filePath(QStringLiteral("old.csv"));
    const QString strNew = dir.filePath(QStringLiteral("new.csv"));
    {
        QFile f(strOld);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kept\n");
    }
    RecordsTab tab;
    tab.search(QStringLiteral("P"));
    QCOMPARE(tab.form.GetTotal(), 450);
    for (const QString& strPath : {strOld, strNew}) {
        m_pMessages->Clear();
        AccessCtrlRcdForm::SetFileChooser([strPath](QWidget*) { return strPath; });
        SimControl::FailAfter("FindACSLogs", 1, 1, SVC_ERR_DB_OPERATION);
        tab.button("btnIcon")->click();
        const QStringList msgs = m_pMessages->All();
        QVERIFY(!msgs.contains(QStringLiteral("Entry/exit records exported successfully.")));
        QCOMPARE(msgs.size(), 1);
    }
    QFile f(strOld);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("kept\n"));
    QVERIFY(!QFile::exists(strNew));
    // No partial or temporary file is left in the directory.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.csv")});
}

void TestAccessRecords::exportBeforeSearch()
{
    // The chooser records whether it was asked. With no search made, export must not ask and must
    // show only "No record(s).".
    bool bAsked = false;
    AccessCtrlRcdForm::SetFileChooser([&bAsked](QWidget*) {
        bAsked = true;
        return QString();
    });
    RecordsTab tab;
    tab.button("btnIcon")->click();
    QVERIFY(!bAsked);
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("No record(s).")});
    // and after the page set the tab up again
    QVERIFY(AddPagers());
    tab.search(QStringLiteral("Pager"));
    // resetForm clears the last search as well as the rows, so export again asks for no file. The
    // one FindACSLogs call is the search's own.
    tab.form.resetForm();
    QCOMPARE(tab.model->rowCount(), 0);
    tab.button("btnIcon")->click();
    QVERIFY(!bAsked);
    QCOMPARE(SimControl::CallCount("FindACSLogs"), 1);
}

TORVEL_TEST_MAIN(TestAccessRecords)
#include "tst_access_records.moc"
