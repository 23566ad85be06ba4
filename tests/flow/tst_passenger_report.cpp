// The report tab against the demo site: how a range of the edits becomes points, the quick
// buttons, the search cycle behind its cover (Stop, failures, closing the tab, the page going
// away), the summed chart and its legend, the table's two groupings and the CSV export.

#include "TestMain.h"
#include "csv_reader.h"
#include "customplot_ex.h"
#include "passenger_model_ex.h"
#include "passenger_progress.h"
#include "passenger_report.h"
#include "passenger_video_chn_panel.h"
#include "tableviewex.h"
#include "treemodel.h"
#include "txt_err_code.h"
#include "widget_title.h"

#include "ui_passenger_report.h"

#include "TestSite.h"
#include "TimeZoneScope.h"
#include "TreeSearch.h"
#include "UiWatch.h"

#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::TimeZoneScope;
using testsupport::VideoChannelNamed;

namespace {

// The tab's now: a Wednesday noon far from any clock change.
const QDateTime kNow(QDate(2024, 5, 1), QTime(12, 0));
// Long enough that a search is still running while the test acts on it.
const int kSlowSearchMs = 600000;
// Slow enough that the first of two channels is counted well before the second.
const int kTwoStepSearchMs = 4000;
// Error code injected with SimControl::FailNext. The failed-fetch test expects the page to show
// the text TxtErrCode gives for this same code. The unknown-channel test uses it only to make one
// name lookup fail.
const int kFailCode = 9;

// An ISO text with no offset is read as local time, so it follows the TZ set in initMain, or the
// zone of a TimeZoneScope while one is alive. The edits, the condition and the expected values all
// go through here, so they agree on the zone.
QDateTime Local(const QString& strIso)
{
    return QDateTime::fromString(strIso, Qt::ISODate);
}

// Epoch seconds in the condition's own type. In UTC, "1970-01-01T00:01:00" gives 60. This is the
// form the page keeps in m_tBegin and m_tEnd and in SearchRange.
N_TIME_T Secs(const QString& strIso)
{
    return static_cast<N_TIME_T>(Local(strIso).toSecsSinceEpoch());
}

// A record of nPoints points; the first points carry the given counts, the rest i entered
// and 2i left.
CTrafficStatisticsData Record(CHN_ID lChn, int nPoints, const QVector<uint>& vecEnter = {}, int nResult = 1)
{
    // Fields not set here keep their default values; the page reads only the channel, point count,
    // result and the two count arrays filled below.
    CTrafficStatisticsData data;
    data.m_lChnId = lChn;
    data.m_nPointNum = static_cast<unsigned int>(nPoints);
    // The table turns 1 into "Succeeded" and 0 into "Failed", as chartSumsChannels checks.
    data.m_nResult = nResult;
    // Points beyond vecEnter take their own index as the entered count. Record(ch, 3, {7}) gives
    // entered 7, 1, 2 and left 0, 2, 4. nPoints must not exceed what m_nEnter and m_nLeave can
    // hold; the tests use at most 60.
    for (int i = 0; i < nPoints; ++i) {
        data.m_nEnter[i] = i < vecEnter.size() ? vecEnter[i] : static_cast<uint>(i);
        data.m_nLeave[i] = 2 * static_cast<uint>(i);
    }
    return data;
}

// One column's display text, taken in the model's row order, which is the order the table shows
// after any regrouping.
QStringList Column(const QAbstractItemModel* pModel, int nColumn)
{
    QStringList lst;
    for (int row = 0; row < pModel->rowCount(); ++row)
        lst << pModel->index(row, nColumn).data().toString();
    return lst;
}

// Every cell of every row as text, so the two groupings can be compared row for row and the
// exported file can be compared with the screen.
QList<QStringList> ShownRows(const QAbstractItemModel* pModel)
{
    QList<QStringList> lst;
    for (int row = 0; row < pModel->rowCount(); ++row) {
        QStringList lstRow;
        for (int column = 0; column < pModel->columnCount(); ++column)
            lstRow << pModel->index(row, column).data().toString();
        lst << lstRow;
    }
    return lst;
}

// The values of one chart series in key order, joined by spaces: two points entered 8 then 5 give
// "8 5".
QString GraphValues(const QCPGraph* pGraph)
{
    QStringList lst;
    for (auto it = pGraph->data()->constBegin(); it != pGraph->data()->constEnd(); ++it)
        lst << QString::number(it->value);
    return lst.join(QLatin1Char(' '));
}

} // namespace

// Each private slot is a QtTest test. init builds a fresh page before every test and every data
// row, and cleanup destroys it and fails the test if the library still has a flow search open.
class TestPassengerReport : public QObject
{
    Q_OBJECT

public:
    // Texts, dates and times are written in the locale and zone of the process: both fixed.
    static void initMain()
    {
        // The "C" locale keeps the expected texts such as "2024/05/01" and the messages
        // independent of the machine. The value must be in place before the locale is first read.
        qputenv("LC_ALL", "C");
        // With UTC, Local and Secs agree with the page's edits, and no day is shorter than 24
        // hours. Only the Berlin row of checkSearchTime meets a clock change, through its own
        // TimeZoneScope.
        qputenv("TZ", "UTC");
    }

private slots:
    // initTestCase and cleanupTestCase wrap the whole run. init and cleanup wrap each test
    // function and each of its data rows.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void treeListsCountingChannels();
    // Each _data slot adds the rows that its namesake reads with QFETCH. The test body then runs
    // once per row.
    void freshPageAndUnits_data();
    void freshPageAndUnits();
    void checkSearchTime_data();
    void checkSearchTime();
    void refusedRangeFocusesItsEdit_data();
    void refusedRangeFocusesItsEdit();
    void quickButtons_data();
    void quickButtons();
    void coverFollowsTheTabAndHoldsItOpen();
    void stopReturnsPartialResults();
    void failedFetchIsShown_data();
    void failedFetchIsShown();
    void closePageDuringSearch();
    void destroyedWhileSearching();
    void chartSumsChannels();
    void scrollBarBeyondThirtyPoints_data();
    void scrollBarBeyondThirtyPoints();
    void legendIcons_data();
    void legendIcons();
    void regroupByHeader();
    void unknownChannelByNumber();
    void exportTitle_data();
    void exportTitle();
    void exportReadsBackAsShown();
    void exportKeepsCommasAndChinese();
    void exportFailureIsShown_data();
    void exportFailureIsShown();

private:
    // Reaches the page's generated form directly. It is valid only while m_pPage holds a page,
    // which init guarantees for every test.
    Ui::PassengerReport* Form() const { return m_pPage->ui; }
    // The progress cover that lies over the tab while a search runs; its btnOk button acts as
    // Stop.
    PassengerProgress* Cover() const { return m_pPage->m_pProgress; }
    // Ticks the named channels in the tab's tree.
    void Tick(const QStringList& lstNames);
    // Shows synthetic records as if a search of that unit and start had brought them.
    void ShowRecords(int nUnit, const QString& strStart, int nPoints, const std::list<CTrafficStatisticsData>& lst);
    // Runs the search of the Count button to its end.
    void CountAndWait();
    // How far the library has got with the page's running search.
    unsigned int LibraryProgress() const;
    // The page's own view of whether a library search is still running; the waits below poll it.
    bool IsSearching() const { return m_pPage->IsSearching(); }

    // One login shared by every test. It is released only in cleanupTestCase.
    std::unique_ptr<LoggedInSite> m_site;
    // Records the texts and kinds of the messages the page shows. It is rebuilt per test, so each
    // test starts with none.
    std::unique_ptr<Messages> m_pMessages;
    // cleanup destroys the page before m_pMessages. The page's destructor must also close any
    // search it has open, because cleanup checks for open searches right after.
    std::unique_ptr<PassengerReport> m_pPage;
    // Scratch folder for the export tests. Its isValid is checked once in initTestCase.
    QTemporaryDir m_dir;
    // Channel ids looked up by name once. initTestCase refuses to run if either lookup gives 0.
    CHN_ID m_lDoor = 0;
    CHN_ID m_lLobby = 0;
};

void TestPassengerReport::initTestCase()
{
    m_site.reset(new LoggedInSite);
    QVERIFY(m_site->isLoggedIn());
    QVERIFY(m_dir.isValid());
    // Pins the page's "now" to kNow, so default ranges and quick buttons give fixed dates such as
    // 2024-04-25 to 2024-05-01.
    PassengerReport::SetClock([] { return kNow; });
    // The site counts up to the same now.
    SimControl::SetNow(static_cast<N_TIME_T>(kNow.toSecsSinceEpoch()));
    // Both channels must exist on the demo site. Every synthetic record and every tick refers to
    // them.
    m_lDoor = VideoChannelNamed(QStringLiteral("Door Counter"));
    m_lLobby = VideoChannelNamed(QStringLiteral("Lobby Counter"));
    QVERIFY(m_lDoor != 0 && m_lLobby != 0);
}

void TestPassengerReport::init()
{
    // A fault queued by FailNext and not consumed by an earlier test would otherwise fire in this
    // one.
    SimControl::ClearFaults();
    // Searches finish at once unless a test slows them down itself.
    SimControl::SetFlowSearchTime(0);
    m_pMessages.reset(new Messages);
    m_pPage.reset(new PassengerReport);
    // A fixed size, so cover geometry and chart layout start from known values.
    // coverFollowsTheTabAndHoldsItOpen resizes from here.
    m_pPage->resize(1400, 800);
}

void TestPassengerReport::cleanup()
{
    testsupport::StopWatching();
    // Restores the default chooser. exportReadsBackAsShown's chooser captures locals by reference
    // and must not be called after that test returns.
    PassengerReport::SetFileChooser(PassengerReport::FileChooser());
    // The page goes first, so the check that follows also covers searches a test left running.
    // destroyedWhileSearching relies on this.
    m_pPage.reset();
    m_pMessages.reset();
    QCOMPARE(SimControl::OpenFlowSearches(), 0);
}

void TestPassengerReport::cleanupTestCase()
{
    // Restores the default clock so that later users of PassengerReport see the real time.
    PassengerReport::SetClock(PassengerReport::Clock());
    SimControl::SetNow(0);
    m_site.reset();
}

void TestPassengerReport::Tick(const QStringList& lstNames)
{
    // Names are mapped to ids through the site; a misspelt name gives an id the tree will not
    // find.
    QList<qint64> lstIds;
    for (const QString& strName : lstNames)
        lstIds << VideoChannelNamed(strName);
    // Ticks the ids as camera nodes in the tab's own channel tree. This is the same selection that
    // Count and the quick buttons read.
    Form()->oGrouppanel->SetCheckedItems(lstIds, TREE_NODE_CAMERA, true);
}

void TestPassengerReport::ShowRecords(int nUnit, const QString& strStart, int nPoints,
                                      const std::list<CTrafficStatisticsData>& lst)
{
    // Writes the page's private state directly, bypassing the library. The unit, start and point
    // count must match the records, because the page labels and sums points from them.
    m_pPage->m_cond.m_nTimeUnit = nUnit;
    m_pPage->m_cond.m_tBegin = Secs(strStart);
    m_pPage->m_nPoints = nPoints;
    m_pPage->m_lstResults = lst;
    // Renders the chart, totals and table from m_lstResults exactly as a finished search would.
    m_pPage->ShowResults();
}

void TestPassengerReport::CountAndWait()
{
    // The default flow search time of 0 still needs event-loop turns, so the search is running
    // right after the click.
    Form()->btn_Statistics->click();
    // QVERIFY here returns only from this helper. A failure still marks the test failed, but the
    // caller carries on.
    QVERIFY(IsSearching());
    QTRY_VERIFY_WITH_TIMEOUT(!IsSearching(), 10000);
}

unsigned int TestPassengerReport::LibraryProgress() const
{
    unsigned int nProgress = 0;
    // The result of the call is ignored, so a failed poll reads as progress 0.
    CServiceManager::GetInstance()->AvGetTreafficSearchPro(m_pPage->m_lHandle, nProgress);
    return nProgress;
}

// ---- tree, counting type and range ----

// The tree holds the people-counting video channels only, loaded once.
void TestPassengerReport::treeListsCountingChannels()
{
    // Counts are reset so that building the panel alone must request the root organisation list
    // exactly once.
    SimControl::ResetCallCounts();
    PassengerVideoChnPanel tree;
    QCOMPARE(SimControl::CallCount("OrgGetRootOrgList"), 1);
    // The panel's only tree view; its model holds the organisation and channel nodes.
    auto* pModel = tree.findChild<QTreeView*>()->model();
    QStringList lstChannels;
    testsupport::FindTreeNode(pModel, [&](const TreeItem& item) {
        if (item.m_bean.m_nNodeType == TREE_NODE_CAMERA) {
            CChannelBean chn;
            // The node's data is the channel id. Its channel info decides whether it counts people
            // and is a video channel.
            CServiceManager::GetInstance()->GetChnInfo(item.m_bean.m_varData.toLongLong(), chn);
            // Offending channels get a prefix, so the check below catches them while the failure
            // message still names them.
            if (chn.m_bPeopleCount == 0 || chn.m_nChnType != CHN_TYPE_VIDEO)
                lstChannels << QStringLiteral("not counting: ") + item.m_bean.m_strText;
            else
                lstChannels << item.m_bean.m_strText;
        }
        // The lambda only records; it gives false for every node.
        return false;
    });
    QVERIFY2(lstChannels.contains(QStringLiteral("Door Counter")), qPrintable(lstChannels.join(", ")));
    QVERIFY(lstChannels.filter(QStringLiteral("not counting")).isEmpty());
}

void TestPassengerReport::freshPageAndUnits_data()
{
    // Units as the combo's data: 0 minute, 1 hour, 2 day, 3 month. Each row gives the default
    // range the unit selects and the begin edit's text.
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("shown");
    QTest::newRow("minute: the first hour of today") << 0 << "2024-05-01T00:00:00"
                                                     << "2024-05-01T01:00:00"
                                                     << "2024/05/01 00:00";
    QTest::newRow("hour: today") << 1 << "2024-05-01T00:00:00"
                                 << "2024-05-02T00:00:00"
                                 << "2024/05/01 00";
    QTest::newRow("day: the last seven days") << 2 << "2024-04-25T00:00:00"
                                              << "2024-05-01T00:00:00"
                                              << "2024/04/25";
    QTest::newRow("month: January to December") << 3 << "2024-01-01T00:00:00"
                                                << "2024-12-01T00:00:00"
                                                << "2024/01";
}

// The page opens by day over the last seven days, with no chart; each unit has its own default
// range and format.
void TestPassengerReport::freshPageAndUnits()
{
    QFETCH(int, unit);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QString, shown);
    // Before any selection, the fresh page is on days from 2024-04-25 to 2024-05-01, six days back
    // from kNow's date.
    QCOMPARE(Form()->cbx_Formtype->currentData().toInt(), 2);
    QCOMPARE(Form()->oDateTimeBegin->date(), QDate(2024, 4, 25));
    QCOMPARE(Form()->oDateTimeEnd->date(), QDate(2024, 5, 1));
    // No chart controls before a first result.
    QVERIFY(Form()->btn_Curvegraph->isHidden());
    QVERIFY(Form()->btn_Bargraph->isHidden());
    QVERIFY(Form()->framePlotIcon->isHidden());

    // Selecting the unit already shown changes nothing. For days the combo is first moved to
    // minutes, so the second call really switches back and applies the day defaults. For other
    // units, the first call makes the switch and the second is a no-op.
    Form()->cbx_Formtype->setCurrentIndex(Form()->cbx_Formtype->findData(unit == 2 ? 0 : unit));
    Form()->cbx_Formtype->setCurrentIndex(Form()->cbx_Formtype->findData(unit));
    QCOMPARE(Form()->oDateTimeBegin->dateTime(), Local(begin));
    QCOMPARE(Form()->oDateTimeEnd->dateTime(), Local(end));
    QCOMPARE(Form()->oDateTimeBegin->text(), shown);
    // Changing the unit neither warns nor starts a search.
    QVERIFY(m_pMessages->All().isEmpty());
    QCOMPARE(SimControl::OpenFlowSearches(), 0);
}

void TestPassengerReport::checkSearchTime_data()
{
    // An empty zone means the process zone, UTC from initMain.
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    const int ok = PassengerReport::RangeOk;
    const int tooLong = PassengerReport::RangeTooLong;
    const int reversed = PassengerReport::RangeReversed;
    const QString none;
    // Minutes and hours count from begin to end with the end excluded: 10:00 to 11:00 is 60
    // points, and the stop is 11:00.
    QTest::newRow("minute: one hour") << QByteArray() << 0 << "2024-05-01T10:00:00"
                                      << "2024-05-01T11:00:00" << ok << 60 << "2024-05-01T10:00:00"
                                      << "2024-05-01T11:00:00";
    // 61 minutes exceed the 60-point limit. A refused range leaves its points, start and stop
    // unchecked.
    QTest::newRow("minute: one more") << QByteArray() << 0 << "2024-05-01T10:00:00"
                                      << "2024-05-01T11:01:00" << tooLong << 0 << none << none;
    // Seconds are dropped first: 10:00:40 to 10:05:10 becomes 10:00 to 10:05, which is 5 points.
    QTest::newRow("minute: seconds cut") << QByteArray() << 0 << "2024-05-01T10:00:40"
                                         << "2024-05-01T10:05:10" << ok << 5 << "2024-05-01T10:00:00"
                                         << "2024-05-01T10:05:00";
    QTest::newRow("hour: a whole day") << QByteArray() << 1 << "2024-05-01T00:00:00"
                                       << "2024-05-02T00:00:00" << ok << 24 << "2024-05-01T00:00:00"
                                       << "2024-05-02T00:00:00";
    // Both times fall in the 08 hour. After truncation the range is empty and counts as reversed.
    QTest::newRow("hour: 08 to 08") << QByteArray() << 1 << "2024-05-01T08:10:00"
                                    << "2024-05-01T08:50:00" << reversed << 0 << none << none;
    // Days compare dates only, so a later begin hour on the same date is one point. The stop is
    // the next midnight.
    QTest::newRow("day: one date") << QByteArray() << 2 << "2019-11-01T15:00:00"
                                   << "2019-11-01T09:00:00" << ok << 1 << "2019-11-01T00:00:00"
                                   << "2019-11-02T00:00:00";
    // Days include the end date. 2019-01-01 to 03-01 is 31 + 28 + 1 = 60 points, and the stop is
    // 03-02.
    QTest::newRow("day: 60 days") << QByteArray() << 2 << "2019-01-01T00:00:00"
                                  << "2019-03-01T00:00:00" << ok << 60 << "2019-01-01T00:00:00"
                                  << "2019-03-02T00:00:00";
    QTest::newRow("day: 61 days") << QByteArray() << 2 << "2019-01-01T00:00:00"
                                  << "2019-03-02T00:00:00" << tooLong << 0 << none << none;
    QTest::newRow("day: reversed") << QByteArray() << 2 << "2019-11-07T00:00:00"
                                   << "2019-11-01T00:00:00" << reversed << 0 << none << none;
    // The week holds the 23-hour day: counted in seconds it came to six days and lost the last.
    QTest::newRow("day: across the March change") << QByteArray("Europe/Berlin") << 2 << "2026-03-26T00:00:00"
                                                  << "2026-04-01T00:00:00" << ok << 7 << "2026-03-26T00:00:00"
                                                  << "2026-04-02T00:00:00";
    // Months include both ends: November, December, January and February make 4 points. The stop
    // is the first second of March.
    QTest::newRow("month: November to February") << QByteArray() << 3 << "2019-11-20T00:00:00"
                                                 << "2020-02-03T00:00:00" << ok << 4 << "2019-11-01T00:00:00"
                                                 << "2020-03-01T00:00:00";
    // January 2015 to January 2020 inclusive is 61 months, one over the limit.
    QTest::newRow("month: 61 months") << QByteArray() << 3 << "2015-01-01T00:00:00"
                                      << "2020-01-01T00:00:00" << tooLong << 0 << none << none;
    QTest::newRow("month: reversed") << QByteArray() << 3 << "2020-02-01T00:00:00"
                                     << "2019-11-01T00:00:00" << reversed << 0 << none << none;
}

// A range becomes points, a first second and the first second after it; longer than 60 points
// or reversed ranges are refused.
void TestPassengerReport::checkSearchTime()
{
    QFETCH(QByteArray, zone);
    QFETCH(int, unit);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(int, verdict);
    QFETCH(int, points);
    QFETCH(QString, start);
    QFETCH(QString, stop);
    // The scope sets the row's zone and restores the previous one when pZone goes out of scope at
    // the end of the row.
    std::unique_ptr<TimeZoneScope> pZone(zone.isEmpty() ? nullptr : new TimeZoneScope(zone.constData()));

    PassengerReport::SearchRange range;
    // The verdict is an enum, so it is cast for the comparison with the int column.
    QCOMPARE(int(PassengerReport::CheckSearchTime(unit, Local(begin), Local(end), range)), verdict);
    if (verdict != PassengerReport::RangeOk)
        return;
    QCOMPARE(range.nPoints, points);
    QCOMPARE(range.tStart, Secs(start));
    QCOMPARE(range.tEnd, Secs(stop));
}

void TestPassengerReport::refusedRangeFocusesItsEdit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    // true when the page is expected to focus the end edit.
    QTest::addColumn<bool>("endEdit");
    // 10:00 to 11:01 by minute is too long, so the end edit is at fault.
    QTest::newRow("too long") << 0 << "2024-05-01T11:01:00"
                              << "The counting time should not exceed 60 time units (min/hour/day/month)." << true;
    // 10:00 to 08:00 by hour is reversed, so the begin edit is at fault.
    QTest::newRow("reversed") << 1 << "2024-05-01T08:00:00"
                              << "The start time should be earlier than the end time." << false;
}

// Count with a refused range tells why, focuses the edit at fault and searches nothing.
void TestPassengerReport::refusedRangeFocusesItsEdit()
{
    QFETCH(int, unit);
    QFETCH(QString, end);
    QFETCH(QString, message);
    QFETCH(bool, endEdit);
    // QApplication::focusWidget reports only a widget of the active window, so the page must be
    // shown and active first.
    m_pPage->show();
    QVERIFY(QTest::qWaitForWindowActive(m_pPage.get()));
    Tick({QStringLiteral("Door Counter")});
    Form()->cbx_Formtype->setCurrentIndex(Form()->cbx_Formtype->findData(unit));
    Form()->oDateTimeBegin->setDateTime(Local(QStringLiteral("2024-05-01T10:00:00")));
    Form()->oDateTimeEnd->setDateTime(Local(end));
    // Counts are reset so that only the Count click is measured.
    SimControl::ResetCallCounts();
    Form()->btn_Statistics->click();
    QCOMPARE(SimControl::CallCount("AvSearchPassengerFlow"), 0);
    QVERIFY(!IsSearching());
    QCOMPARE(m_pMessages->All(), QStringList{message});
    // The recorded kind of a refused range, unlike the kind of a library failure in
    // failedFetchIsShown.
    QCOMPARE(m_pMessages->Kinds(), QList<int>{1});
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget*>(endEdit ? Form()->oDateTimeEnd : Form()->oDateTimeBegin));
}

void TestPassengerReport::quickButtons_data()
{
    // Index into the Today, Last 7 and Last 30 buttons.
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("endEdit");
    // Today searches by hour, 24 points up to the next midnight. The end edit shows that midnight
    // too.
    QTest::newRow("today") << 0 << 1 << 24 << "2024-05-01T00:00:00"
                           << "2024-05-02T00:00:00"
                           << "2024-05-02T00:00:00";
    // By day: 2024-04-25 through 2024-05-01 is 7 points. The stop is the next midnight, but the
    // end edit shows the last day included.
    QTest::newRow("last 7 days") << 1 << 2 << 7 << "2024-04-25T00:00:00"
                                 << "2024-05-02T00:00:00"
                                 << "2024-05-01T00:00:00";
    // 2024-04-02 through 2024-05-01 is 30 days, counted the same way.
    QTest::newRow("last 30 days") << 2 << 2 << 30 << "2024-04-02T00:00:00"
                                  << "2024-05-02T00:00:00"
                                  << "2024-05-01T00:00:00";
}

// A quick button ignores the edits (a reversed month range here), sets unit and range itself,
// shows them and searches.
void TestPassengerReport::quickButtons()
{
    QFETCH(int, button);
    QFETCH(int, unit);
    QFETCH(int, points);
    QFETCH(QString, start);
    QFETCH(QString, stop);
    QFETCH(QString, endEdit);
    QPushButton* pButton =
        QList<QPushButton*>{Form()->btnToday, Form()->btnLastSeven, Form()->btnLastThirty}.at(button);
    // With nothing ticked, the button only asks for a channel.
    pButton->click();
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Please select at least one video channel.")});
    QVERIFY(!IsSearching());

    m_pMessages->Clear();
    Tick({QStringLiteral("Door Counter"), QStringLiteral("Lobby Counter")});
    // A month range with its end before its begin, which Count would refuse. The button must not
    // read it.
    Form()->cbx_Formtype->setCurrentIndex(Form()->cbx_Formtype->findData(3));
    Form()->oDateTimeBegin->setDateTime(Local(QStringLiteral("2024-05-01T00:00:00")));
    Form()->oDateTimeEnd->setDateTime(Local(QStringLiteral("2023-01-01T00:00:00")));
    pButton->click();
    QVERIFY(IsSearching());
    QTRY_VERIFY_WITH_TIMEOUT(!IsSearching(), 10000);
    QVERIFY(m_pMessages->All().isEmpty());
    QCOMPARE(Form()->cbx_Formtype->currentData().toInt(), unit);
    const CTrafficStatisticsCond& cond = m_pPage->GetCondition();
    QCOMPARE(cond.m_nTimeUnit, unit);
    QCOMPARE(cond.m_nQueryType, 2);
    QCOMPARE(cond.m_tBegin, Secs(start));
    QCOMPARE(cond.m_tEnd, Secs(stop));
    QCOMPARE(m_pPage->GetPointCount(), points);
    QCOMPARE(Form()->oDateTimeBegin->dateTime(), Local(start));
    QCOMPARE(Form()->oDateTimeEnd->dateTime(), Local(endEdit));
    // One row per channel per point: two channels give twice the points.
    QCOMPARE(m_pPage->GetRows().size(), 2 * points);
}

// ---- the search cycle ----

// The cover lies over the whole tab while a search runs, follows its size and keeps it open;
// the box's close button stops like Stop.
void TestPassengerReport::coverFollowsTheTabAndHoldsItOpen()
{
    // Long enough that the search is still running when the cover's close signal is sent.
    SimControl::SetFlowSearchTime(kSlowSearchMs);
    m_pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pPage.get()));
    Tick({QStringLiteral("Door Counter")});
    Form()->btn_Statistics->click();
    QVERIFY(IsSearching());
    QVERIFY(Cover()->isVisible());
    // The cover takes the tab's whole rectangle.
    QCOMPARE(Cover()->geometry(), m_pPage->rect());
    QVERIFY(!Cover()->findChild<WidgetTitle*>()->GetMaxButton()->isVisible());

    m_pPage->resize(1500, 900);
    // The cover follows on the tab's resize, which may arrive through the event loop, so the test
    // waits for it.
    QTRY_COMPARE(Cover()->geometry(), QRect(0, 0, 1500, 900));
    // While a search runs, closing the tab is refused.
    QVERIFY(!m_pPage->close());
    QVERIFY(m_pPage->isVisible());

    // Emitting the title's close signal stands in for clicking the box's close button.
    emit Cover()->findChild<WidgetTitle*>()->closeWdtSig();
    QVERIFY(!IsSearching());
    QVERIFY(Cover()->isHidden());
    QCOMPARE(SimControl::OpenFlowSearches(), 0);
    // Hidden, the cover neither follows nor holds; shown again it catches up.
    m_pPage->resize(1300, 700);
    // With no search running, the tab can close again.
    QVERIFY(m_pPage->close());
    m_pPage->show();
    Form()->btn_Statistics->click();
    // The hidden cover missed the resize to 1300×700. It takes the new size as soon as a search
    // shows it.
    QCOMPARE(Cover()->geometry(), QRect(0, 0, 1300, 700));
    // btnOk is the cover's Stop button.
    Cover()->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QVERIFY(!IsSearching());
}

// Stop ends the search with what the library has counted so far.
void TestPassengerReport::stopReturnsPartialResults()
{
    // The first channel is counted well before the second, so progress stops for a while at a
    // partial value.
    SimControl::SetFlowSearchTime(kTwoStepSearchMs);
    Tick({QStringLiteral("Door Counter"), QStringLiteral("Lobby Counter")});
    // By hour, so each channel brings 24 points to the default range.
    Form()->cbx_Formtype->setCurrentIndex(Form()->cbx_Formtype->findData(1));
    Form()->btn_Statistics->click();
    QVERIFY(IsSearching());
    // The test waits until the library has counted the first channel but not the second.
    QTRY_VERIFY_WITH_TIMEOUT(LibraryProgress() >= 50, 10000);
    QVERIFY(LibraryProgress() < 100);
    SimControl::ResetCallCounts();
    Cover()->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QVERIFY(!IsSearching());
    QVERIFY(Cover()->isHidden());
    // Stop ends the library search exactly once.
    QCOMPARE(SimControl::CallCount("AvStopTrafficSearch"), 1);
    // Only the first channel's 24 points have arrived, all under one channel name.
    QCOMPARE(m_pPage->GetRows().size(), 24);
    const QStringList lstNames = Column(Form()->oListgraph->model(), 0);
    QCOMPARE(QSet<QString>(lstNames.begin(), lstNames.end()).size(), 1);
    // A partial result still counts as a result and shows the chart buttons.
    QVERIFY(Form()->btn_Curvegraph->isVisibleTo(m_pPage.get()));
}

void TestPassengerReport::failedFetchIsShown_data()
{
    QTest::addColumn<QString>("operation");
    // Only the fetch fails; the poll succeeds.
    QTest::newRow("fetch fails") << "AvGetTrafficData";
    // A failed poll ends the search too; its fetch then fails the same way.
    QTest::newRow("poll and fetch fail") << "AvGetTreafficSearchPro";
}

// A failed fetch empties the page as an empty result does, but says why.
void TestPassengerReport::failedFetchIsShown()
{
    QFETCH(QString, operation);
    Tick({QStringLiteral("Door Counter")});
    // A first good search fills 7 rows by day, so the emptying that follows can be seen.
    CountAndWait();
    QCOMPARE(m_pPage->GetRows().size(), 7);
    m_pMessages->Clear();

    // One failure with kFailCode is queued for the named operation.
    SimControl::FailNext(operation.toStdString(), 1, kFailCode);
    // When the poll is the one that fails, the fetch after it must also be made to fail.
    if (operation != QLatin1String("AvGetTrafficData"))
        SimControl::FailNext("AvGetTrafficData", 1, kFailCode);
    SimControl::ResetCallCounts();
    CountAndWait();
    // Even a failed search is stopped in the library exactly once.
    QCOMPARE(SimControl::CallCount("AvStopTrafficSearch"), 1);
    // The message is the error text for the injected code, with the kind used for library
    // failures.
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(kFailCode)});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    QVERIFY(m_pPage->GetRows().isEmpty());
    QCOMPARE(Form()->oListgraph->model()->rowCount(), 0);
    QVERIFY(Form()->btn_Curvegraph->isHidden());
    QVERIFY(Form()->framePlotIcon->isHidden());
    QVERIFY(Cover()->isHidden());
}

// Closing the tab mid-search fetches what there is, ends the search, unticks every channel and
// goes back to days.
void TestPassengerReport::closePageDuringSearch()
{
    SimControl::SetFlowSearchTime(kSlowSearchMs);
    Tick({QStringLiteral("Door Counter")});
    // Today moves the unit to hours before it searches, so going back to days below is visible.
    Form()->btnToday->click();
    QVERIFY(IsSearching());
    QCOMPARE(Form()->cbx_Formtype->currentData().toInt(), 1);
    SimControl::ResetCallCounts();
    m_pPage->ClosePage();
    QVERIFY(!IsSearching());
    // Closing the tab still fetches once and stops once, leaving nothing open.
    QCOMPARE(SimControl::CallCount("AvGetTrafficData"), 1);
    QCOMPARE(SimControl::CallCount("AvStopTrafficSearch"), 1);
    QCOMPARE(SimControl::OpenFlowSearches(), 0);
    QList<CHN_ID> lstChecked;
    // The check expects false once every channel is unticked.
    QVERIFY(!Form()->oGrouppanel->GetCheckedChannels(lstChecked, false));
    QCOMPARE(Form()->cbx_Formtype->currentData().toInt(), 2);
    // The range is back at the day default, ending on kNow's date.
    QCOMPARE(Form()->oDateTimeEnd->date(), QDate(2024, 5, 1));
    QVERIFY(Cover()->isHidden());
}

// A page that goes while its search runs leaves no search open in the library.
void TestPassengerReport::destroyedWhileSearching()
{
    SimControl::SetFlowSearchTime(kSlowSearchMs);
    Tick({QStringLiteral("Door Counter")});
    Form()->btn_Statistics->click();
    QVERIFY(IsSearching());
    // Exactly this page's search is open in the library.
    QCOMPARE(SimControl::OpenFlowSearches(), 1);
    // Only the destructor runs here; there is no close or Stop first.
    m_pPage.reset();
    QCOMPARE(SimControl::OpenFlowSearches(), 0);
}

// ---- chart ----

// The chart shows the channels' sum per point; the table lists each channel.
void TestPassengerReport::chartSumsChannels()
{
    // Entered counts are Door 3, 1 and Lobby 5, 4. Record gives both channels left counts of 0, 2.
    ShowRecords(2, QStringLiteral("2024-04-25T00:00:00"), 2, {Record(m_lDoor, 2, {3, 1}), Record(m_lLobby, 2, {5, 4})});
    // The totals add up each point: 3 + 5 = 8, then 1 + 4 = 5. The left totals are 0 and 2 + 2 =
    // 4.
    QCOMPARE(m_pPage->GetTotals().m_nEnter[0], 8u);
    QCOMPARE(m_pPage->GetTotals().m_nEnter[1], 5u);
    QCOMPARE(m_pPage->GetTotals().m_nLeave[1], 4u);
    // Graph 0 draws the entered totals and graph 1 the left totals.
    QCOMPARE(GraphValues(Form()->oFormgraph->graph(0)), QStringLiteral("8 5"));
    QCOMPARE(GraphValues(Form()->oFormgraph->graph(1)), QStringLiteral("0 4"));
    QAbstractItemModel* pModel = Form()->oListgraph->model();
    QCOMPARE(pModel->rowCount(), 4);
    // After a search, the table lists each channel's points together. Day rows are labelled by the
    // day they start.
    QCOMPARE(Column(pModel, 0), (QStringList{"Door Counter", "Door Counter", "Lobby Counter", "Lobby Counter"}));
    QCOMPARE(Column(pModel, 1), (QStringList{"2024/04/25", "2024/04/26", "2024/04/25", "2024/04/26"}));
    QCOMPARE(Column(pModel, 2), (QStringList{"3", "1", "5", "4"}));
    // Result 1 in every record shows "Succeeded" on all four rows.
    QCOMPARE(Column(pModel, 4), QStringList(QVector<QString>(4, QStringLiteral("Succeeded")).toList()));
    QVERIFY(Form()->framePlotIcon->isVisibleTo(m_pPage.get()));

    // A shorter search after a longer one sums from nothing.
    ShowRecords(2, QStringLiteral("2024-04-25T00:00:00"), 1, {Record(m_lDoor, 1, {2}, 0)});
    QCOMPARE(m_pPage->GetTotals().m_nEnter[0], 2u);
    QCOMPARE(m_pPage->GetTotals().m_nEnter[1], 0u);
    // The only record has result 0, which shows "Failed".
    QCOMPARE(Column(pModel, 4), QStringList{QStringLiteral("Failed")});
}

void TestPassengerReport::scrollBarBeyondThirtyPoints_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("shown");
    // The chart shows up to 30 points at once. Beyond that, the scroll bar runs from 0 to points −
    // 30: 31 points give 1, and 60 give 30.
    QTest::newRow("30 points") << 30 << false;
    QTest::newRow("31 points") << 31 << true;
    QTest::newRow("60 points") << 60 << true;
}

void TestPassengerReport::scrollBarBeyondThirtyPoints()
{
    QFETCH(int, points);
    QFETCH(bool, shown);
    Form()->HScrollBar->setValue(0);
    // Minute records with as many points as the row asks for.
    ShowRecords(0, QStringLiteral("2024-05-01T10:00:00"), points, {Record(m_lDoor, points)});
    QCOMPARE(Form()->HScrollBar->isVisibleTo(m_pPage.get()), shown);
    if (shown) {
        QCOMPARE(Form()->HScrollBar->minimum(), 0);
        QCOMPARE(Form()->HScrollBar->maximum(), points - 30);
        QCOMPARE(Form()->HScrollBar->value(), 0);
    }
}

void TestPassengerReport::legendIcons_data()
{
    QTest::addColumn<bool>("bars");
    QTest::addColumn<bool>("enterShown");
    QTest::addColumn<QString>("enterIcon");
    QTest::addColumn<QString>("leaveIcon");
    // Each row chooses curves or bars and whether the entered series is visible, and gives the two
    // legend icons expected.
    QTest::newRow("curves, both") << false << true << "enter_line.png"
                                  << "leave_line.png";
    QTest::newRow("curves, entered hidden") << false << false << "line_gray.png"
                                            << "leave_line.png";
    QTest::newRow("bars, both") << true << true << "enter_bar.png"
                                << "leave_bar.png";
    QTest::newRow("bars, entered hidden") << true << false << "bar_gray.png"
                                          << "leave_bar.png";
}

// The legend shows each series' kind, greyed while hidden; switching the kind keeps a hidden
// series hidden.
void TestPassengerReport::legendIcons()
{
    QFETCH(bool, bars);
    QFETCH(bool, enterShown);
    QFETCH(QString, enterIcon);
    QFETCH(QString, leaveIcon);
    // One day of hourly points, so both series have something to draw.
    ShowRecords(1, QStringLiteral("2024-05-01T00:00:00"), 24, {Record(m_lDoor, 24)});
    // Hides the entered series through the slot that the legend's check uses.
    if (!enterShown)
        m_pPage->OnCheckedEnterClicked(false);
    (bars ? Form()->btn_Bargraph : Form()->btn_Curvegraph)->click();
    // The style sheet is compared as exact text. Only the icon file differs between the states.
    const QString strStyle = QStringLiteral("QPushButton {qproperty-icon: url(:/pic/statistic/%1); border: 0px;}");
    QCOMPARE(Form()->btn_EnterIcon->styleSheet(), strStyle.arg(enterIcon));
    QCOMPARE(Form()->btn_LeaveIcon->styleSheet(), strStyle.arg(leaveIcon));
    CustomPlotEx* pChart = Form()->oFormgraph;
    // What is drawn: the entered series is transparent exactly when hidden.
    const QColor clrEnter = bars ? pChart->plottable(0)->brush().color() : pChart->graph(0)->pen().color();
    QCOMPARE(clrEnter.alpha() != 0, enterShown);
}

// ---- table ----

// By channel after the search; "Statistics Time" interleaves the channels per point, "Channel
// Name" restores the order; the other headers change nothing.
void TestPassengerReport::regroupByHeader()
{
    // Shown, so the header has the geometry the mouse presses below need.
    m_pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pPage.get()));
    ShowRecords(1, QStringLiteral("2024-05-01T00:00:00"), 24, {Record(m_lDoor, 24), Record(m_lLobby, 24)});
    QAbstractItemModel* pModel = Form()->oListgraph->model();
    QCOMPARE(pModel->rowCount(), 48);
    const QList<QStringList> byChannel = ShownRows(pModel);
    // Hour rows are labelled by the hour they end: the first point of 2024-05-01 reads "01", and
    // the 24th reads "2024/05/02 00".
    QCOMPARE(byChannel.at(0).at(1), QStringLiteral("2024/05/01 01"));
    QCOMPARE(byChannel.at(23).at(1), QStringLiteral("2024/05/02 00"));
    QCOMPARE(byChannel.at(23).at(0), QStringLiteral("Door Counter"));
    QCOMPARE(byChannel.at(24).at(0), QStringLiteral("Lobby Counter"));

    QHeaderView* pHeader = Form()->oListgraph->horizontalHeader();
    // A real press and release 5 pixels inside the section, at half the header's height, so the
    // header itself emits its signals.
    auto press = [pHeader](int nSection) {
        QTest::mousePress(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(pHeader->sectionViewportPosition(nSection) + 5, pHeader->height() / 2));
        QTest::mouseRelease(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier,
                            QPoint(pHeader->sectionViewportPosition(nSection) + 5, pHeader->height() / 2));
    };
    SimControl::ResetCallCounts();
    press(1);
    const QList<QStringList> byTime = ShownRows(pModel);
    QCOMPARE(byTime.size(), 48);
    // Regrouping reorders the rows already built. It looks up no channel again.
    QCOMPARE(SimControl::CallCount("GetChnInfo"), 0);
    for (int i = 0; i < 24; ++i) {
        // By time, each point's Door row comes first and is followed by its Lobby row.
        QCOMPARE(byTime.at(2 * i), byChannel.at(i));
        QCOMPARE(byTime.at(2 * i + 1), byChannel.at(24 + i));
    }
    // The entered, left and result headers leave the grouping by time as it is.
    for (int nSection : {2, 3, 4}) {
        press(nSection);
        QCOMPARE(ShownRows(pModel), byTime);
    }
    press(0);
    QCOMPARE(ShownRows(pModel), byChannel);
}

// A channel the library cannot name is listed under its number.
void TestPassengerReport::unknownChannelByNumber()
{
    // Only the first name lookup fails. It belongs to Door, the first record.
    SimControl::FailNext("GetChnInfo", 1, kFailCode);
    ShowRecords(2, QStringLiteral("2024-04-25T00:00:00"), 1, {Record(m_lDoor, 1), Record(m_lLobby, 1)});
    QCOMPARE(Column(Form()->oListgraph->model(), 0),
             (QStringList{QString::number(m_lDoor), QStringLiteral("Lobby Counter")}));
    // A failed name lookup raises no message.
    QVERIFY(m_pMessages->All().isEmpty());
}

// ---- export ----

void TestPassengerReport::exportTitle_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("title");
    // Minute and hour titles show the stop as it is, which is the excluded end.
    QTest::newRow("minute: exclusive end") << 0 << "2024-05-01T10:00:00"
                                           << "2024-05-01T11:00:00"
                                           << "By Minute_2024-05-01 10-00_2024-05-01 11-00";
    QTest::newRow("hour: exclusive end") << 1 << "2024-05-01T00:00:00"
                                         << "2024-05-02T00:00:00"
                                         << "By Hour_2024-05-01 00_2024-05-02 00";
    // Day and month titles show the last unit included: a stop at 2019-11-08 is written as 11-07,
    // and a stop at March is written as February.
    QTest::newRow("day: the last day") << 2 << "2019-11-01T00:00:00"
                                       << "2019-11-08T00:00:00"
                                       << "By Day_2019-11-01_2019-11-07";
    QTest::newRow("month: the last month") << 3 << "2019-11-01T00:00:00"
                                           << "2020-03-01T00:00:00"
                                           << "By Month_2019-11_2020-02";
    // An unknown unit gives an empty title.
    QTest::newRow("unknown unit") << 4 << "2019-11-01T00:00:00"
                                  << "2020-03-01T00:00:00"
                                  << "";
}

void TestPassengerReport::exportTitle()
{
    QFETCH(int, unit);
    QFETCH(QString, start);
    QFETCH(QString, stop);
    QFETCH(QString, title);
    QCOMPARE(PassengerReport::GetExportTitle(unit, Secs(start), Secs(stop)), title);
}

// The file reads back as the title, the header and the rows in the order the table shows them.
void TestPassengerReport::exportReadsBackAsShown()
{
    int nAsked = 0;
    const QString strPath = m_dir.filePath(QStringLiteral("shown.csv"));
    // The chooser counts how often it is asked and always answers the same path.
    PassengerReport::SetFileChooser([&](QWidget*) {
        ++nAsked;
        return strPath;
    });
    // With no rows, export neither asks for a file nor writes one.
    Form()->btn_Export->click();
    QCOMPARE(nAsked, 0);
    QVERIFY(!QFile::exists(strPath));

    m_pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pPage.get()));
    Tick({QStringLiteral("Door Counter"), QStringLiteral("Lobby Counter")});
    // Last 7 days with two channels gives 7 × 2 = 14 rows.
    Form()->btnLastSeven->click();
    QTRY_VERIFY_WITH_TIMEOUT(!IsSearching(), 10000);
    QHeaderView* pHeader = Form()->oListgraph->horizontalHeader();
    // Only the signal is emitted, with no mouse events. Regrouping by time listens to
    // sectionPressed.
    emit pHeader->sectionPressed(1);
    m_pMessages->Clear();
    Form()->btn_Export->click();
    QCOMPARE(nAsked, 1);
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("People counting statistics exported successfully.")});

    QList<QStringList> lstRows;
    QString strError;
    QVERIFY2(CsvReader::ReadFile(strPath, lstRows, &strError), qPrintable(strError));
    // The title is a row of one field, followed by the header row.
    QList<QStringList> expected{{QStringLiteral("By Day_2024-04-25_2024-05-01")},
                                {"Channel Name", "Statistics Time", "People Entered", "People Left", "Result"}};
    expected << ShownRows(Form()->oListgraph->model());
    QCOMPARE(lstRows.size(), 2 + 14);
    QCOMPARE(lstRows, expected);
    // Grouped by time, the file's first two data rows are Door then Lobby for the first day.
    QCOMPARE(lstRows.at(2).at(0), QStringLiteral("Door Counter"));
    QCOMPARE(lstRows.at(3).at(0), QStringLiteral("Lobby Counter"));

    // Cancelled: nothing written, nothing said.
    QFile::remove(strPath);
    m_pMessages->Clear();
    // An empty path stands for a cancelled dialog.
    PassengerReport::SetFileChooser([](QWidget*) { return QString(); });
    Form()->btn_Export->click();
    QVERIFY(!QFile::exists(strPath));
    QVERIFY(m_pMessages->All().isEmpty());
}

// A comma stays inside its field and Chinese survives a locale that cannot write it.
void TestPassengerReport::exportKeepsCommasAndChinese()
{
    CPassengerInfo comma;
    // A name holding a comma, which the CSV must keep in a single field.
    comma.m_strChnName = "Gate A, north";
    comma.m_strTime = "2024/05/01 10:01";
    comma.m_strEnter = "3";
    comma.m_strLeave = "1";
    comma.m_strResult = "Succeeded";
    CPassengerInfo chinese = comma;
    // toStdString gives UTF-8 bytes, which the page stores as the channel name.
    chinese.m_strChnName = QStringLiteral("南门 入口").toStdString();
    // Rows are set directly. ExportCsv writes m_lstRows under the given title.
    m_pPage->m_lstRows = {comma, chinese};
    const QString strPath = m_dir.filePath(QStringLiteral("names.csv"));
    QVERIFY(m_pPage->ExportCsv(strPath, QStringLiteral("By Minute_2024-05-01 10-00_2024-05-01 10-02")));

    QFile file(strPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray baData = file.readAll();
    // The file begins with the UTF-8 byte-order mark.
    QVERIFY(baData.startsWith("\xEF\xBB\xBF"));
    // The name is written as UTF-8 even though LC_ALL is "C".
    QVERIFY(baData.contains(QStringLiteral("南门 入口").toUtf8()));
    QList<QStringList> lstRows;
    // The comma field comes back whole, so the writer encloses or escapes it.
    QVERIFY(CsvReader::Parse(baData, lstRows));
    // The title row, the header row and two data rows.
    QCOMPARE(lstRows.size(), 4);
    QCOMPARE(lstRows.at(2), (QStringList{"Gate A, north", "2024/05/01 10:01", "3", "1", "Succeeded"}));
    QCOMPARE(lstRows.at(3).at(0), QStringLiteral("南门 入口"));
}

void TestPassengerReport::exportFailureIsShown_data()
{
    QTest::addColumn<QString>("path");
    // The parent folder does not exist.
    QTest::newRow("no such folder") << "missing/report.csv";
    // The path is an existing folder.
    QTest::newRow("a folder of that name") << "folder";
}

// A file that cannot be written is reported, and whatever stands under that name stays.
void TestPassengerReport::exportFailureIsShown()
{
    QFETCH(QString, path);
    // The folder is made for both rows, so the second row's target exists and must survive.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder")));
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("folder"))));
    // One day row, so export has something to write.
    ShowRecords(2, QStringLiteral("2024-04-25T00:00:00"), 1, {Record(m_lDoor, 1)});
    const QString strPath = m_dir.filePath(path);
    PassengerReport::SetFileChooser([strPath](QWidget*) { return strPath; });
    Form()->btn_Export->click();
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Failed to export people counting statistics.")});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    // The folder is not replaced by a file.
    QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("folder"))).isDir());
    // No missing parent folder is created.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("missing"))));
}

TORVEL_TEST_MAIN(TestPassengerReport)
#include "tst_passenger_report.moc"
