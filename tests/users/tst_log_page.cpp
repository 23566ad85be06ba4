// The operation-log page: the condition its filters and the user's rank give, paging through
// the counted result, a failed count, the reset that event 32 and a new log-in bring, and the
// details of a record.

#include "LogFixture.h"
#include "log_detail_info_dlg.h"
#include "log_form.h"
#include "log_model.h"
#include "tableviewex.h"
#include "txt_err_code.h"

#include "CommonUtil.h"
#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using testsupport::Messages;
using testsupport::TestSite;

namespace {

using logfixture::kNow;

// findChild gives null when the name or the type does not match, so a renamed widget fails at its
// first use.
template <class T> T* Child(QWidget& page, const char* pszName)
{
    return page.findChild<T*>(QLatin1String(pszName));
}

std::string LocalText(N_TIME_T t)
{
    return CCommonUtil::GetLocalTimeString(static_cast<int>(t));
}

// Builds the text the condition is expected to carry: the local time, formatted and then run
// through the same conversion to system time. The 'S' and 'E' placeholders are filled from it.
QString SysTime(const QDateTime& time)
{
    const QByteArray local = time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
    return QString::fromStdString(CCommonUtil::AscLocalTime2SysTime(local.constData()));
}

// Chooses an item by its data, not its position. When no item has nId, findData gives -1 and the
// box is left with no selection.
void Select(QComboBox* pBox, int nId)
{
    pBox->setCurrentIndex(pBox->findData(nId));
}

// Unlike the export helper, this one does not query; each test presses its own button.
void TimeSpan(LogForm& page, N_TIME_T tFrom, N_TIME_T tTo)
{
    logfixture::SetTimeSpan(page, tFrom, tTo);
}

// Emits editingFinished directly, as Enter or leaving the field would, so the page's jump-to-page
// handler runs without any focus events.
void TypePage(LogForm& page, const QString& strText)
{
    QLineEdit* pEdit = Child<QLineEdit>(page, "pageEdit");
    pEdit->setText(strText);
    QMetaObject::invokeMethod(pEdit, "editingFinished");
}

std::string Key(const CLogBean& log)
{
    return log.m_strTime + "|" + log.m_strUser + "|" + std::to_string(log.m_nTextCode) + "|" + log.m_strParam1;
}

// Its size is the number of rows on show, and it is used as such throughout.
QStringList RowUsers(LogForm& page)
{
    auto* pModel = Child<TableViewEx>(page, "logTableView")->model();
    QStringList lst;
    for (int r = 0; r < pModel->rowCount(); ++r)
        lst << pModel->index(r, LogModel::ColUser).data().toString();
    return lst;
}

} // namespace

class TestLogPage : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSite> m_pSite;

    // The result of UserAddElement is not read here; callers judge success by the m_lUserId it
    // fills in.
    CUserBean AddUser(const std::string& strName, int nLevel)
    {
        CUserBean user;
        user.m_strUserName = strName;
        user.m_nLevel = nLevel;
        CCommonUtil::Encrypt("secret1", user.m_strPassword);
        m_pSite->svc()->UserAddElement(user);
        return user;
    }

private slots:
    void initTestCase()
    {
        m_pSite = logfixture::StartSite();
        QVERIFY(m_pSite);
        // Users for the administrator's list: another administrator and one more operator.
        QVERIFY(AddUser("op1", 2).m_lUserId > 0);
        // Level 1, another administrator. The expected lists below leave adm2 out: one
        // administrator does not see another's records.
        QVERIFY(AddUser("adm2", 1).m_lUserId > 0);
    }

    void cleanupTestCase()
    {
        m_pSite.reset();
        SimControl::SetNow(0);
    }

    // Back to the super administrator, because conditions logs in other users.
    void init()
    {
        SimControl::ClearFaults();
        QCOMPARE(m_pSite->login(), 0);
    }

    void conditions_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("allFilters");
        QTest::addColumn<bool>("failUserList");
        QTest::addColumn<QString>("expected"); // S and E stand for the converted times

        // Combo data 2 and 1 give the type and module numbers. Result data 0 gives "!= 0". The
        // comparison is exact, so it includes the missing space before each AND that follows a
        // LIKE clause.
        QTest::newRow("administrator, every filter")
            << "manager"
            << "bo" << true << false
            << "fl_log_type= 2 AND fl_log_module= 1 AND fl_log_user LIKE '%bo%'AND fl_log_result!= 0 AND "
               "fl_log_devname LIKE '%cam%'AND fl_log_time BETWEEN 'S' AND 'E' AND "
               "fl_log_user IN ('operator','manager','operator2','op1')";
        QTest::newRow("administrator, no filter")
            << "manager"
            << "" << false << false << "fl_log_user IN ('operator','manager','operator2','op1')";
        // When the user list cannot be read, the administrator is narrowed to their own records
        // alone.
        QTest::newRow("administrator without the user list") << "manager"
                                                             << "" << false << true << "fl_log_user IN ('manager')";
        // The super administrator is not narrowed at all: the condition is empty.
        QTest::newRow("super administrator, no filter") << "admin"
                                                        << "" << false << false << "";
        QTest::newRow("operator, no filter") << "op1"
                                             << "" << false << false << "fl_log_user = 'op1' ";
        // Inside the LIKE text, a quote is doubled and % and _ get a backslash. So x%' becomes
        // x\%'' and fl_log_user becomes fl\_log\_user, and the whole thing stays one literal.
        QTest::newRow("typed quote and percent are literals")
            << "op1"
            << "x%' OR fl_log_user LIKE '%" << false << false
            << "fl_log_user LIKE '%x\\%'' OR fl\\_log\\_user LIKE ''\\%%'AND fl_log_user = 'op1' ";
    }

    void conditions()
    {
        QFETCH(QString, user);
        QFETCH(QString, typed);
        QFETCH(bool, allFilters);
        QFETCH(bool, failUserList);
        QFETCH(QString, expected);
        // The two built-in users have their own passwords; the users added by AddUser have
        // secret1.
        const std::string strPassword =
            user == QLatin1String("admin") ? "admin123" : (user == QLatin1String("manager") ? "manager123" : "secret1");
        QCOMPARE(m_pSite->login(user.toStdString(), strPassword), 0);
        LogForm page;
        const QDateTime start(QDate(2030, 5, 1), QTime(8, 0));
        const QDateTime end(QDate(2030, 5, 2), QTime(8, 0));
        // The user filter is switched on only when there is text, so empty rows test no user
        // filter.
        if (!typed.isEmpty()) {
            Child<QCheckBox>(page, "userCheckBox")->setChecked(true);
            Child<QLineEdit>(page, "editUser")->setText(typed);
        }
        if (allFilters) {
            Child<QCheckBox>(page, "subjectCheckBox")->setChecked(true);
            Select(Child<QComboBox>(page, "cbxSubject"), 2);
            Child<QCheckBox>(page, "OpCheckBox")->setChecked(true);
            Select(Child<QComboBox>(page, "cbxOper"), 1);
            Child<QCheckBox>(page, "ResultCheckBox")->setChecked(true);
            Select(Child<QComboBox>(page, "cbxResult"), 0);
            Child<QCheckBox>(page, "devNameCheckBox")->setChecked(true);
            Child<QLineEdit>(page, "editDevName")->setText(QStringLiteral("cam"));
            Child<QCheckBox>(page, "timeCheckBox")->setChecked(true);
            Child<QDateTimeEdit>(page, "startTimeEdit")->setDateTime(start);
            Child<QDateTimeEdit>(page, "endTimeEdit")->setDateTime(end);
        }
        QString strCondition;
        QVERIFY(page.BuildCondition(strCondition));
        // Armed after BuildCondition, so that the user-list lookup inside NarrowByRank is the call
        // that fails.
        if (failUserList)
            SimControl::FailNext("UserQueryElement", 1, SVC_ERR_DB_OPERATION);
        expected.replace(QLatin1String("'S'"), QLatin1Char('\'') + SysTime(start) + QLatin1Char('\''));
        expected.replace(QLatin1String("'E'"), QLatin1Char('\'') + SysTime(end) + QLatin1Char('\''));
        QCOMPARE(LogForm::NarrowByRank(strCondition), expected);

        // The service takes the condition, and nobody sees another user's records through it.
        SimControl::ResetCallCounts();
        // Exactly one count for the query, whichever rank is logged in.
        Child<QPushButton>(page, "btnFirst")->click();
        QCOMPARE(SimControl::CallCount("LogQueryElement"), 1);
        // An operator's rows all have to belong to the operator.
        if (user == QLatin1String("op1")) {
            for (const QString& strUser : RowUsers(page))
                QCOMPARE(strUser, user);
        }
    }

    // The video-wall module is offered only where the installation has video walls; the other
    // modules keep their ids.
    void modulesFollowTheInstallation_data()
    {
        QTest::addColumn<int>("wall");
        QTest::addColumn<int>("items");
        QTest::newRow("with video walls") << 1 << 11;
        QTest::newRow("without") << 0 << 10;
    }

    void modulesFollowTheInstallation()
    {
        QFETCH(int, wall);
        QFETCH(int, items);
        CCustomizedInfo info;
        // Set before the page is built, because the module box is filled when the page is
        // constructed.
        info.m_bDxWall = wall;
        SimControl::SetCustomizedInfo(info);
        LogForm page;
        // Reset at once, so no other test sees the changed installation.
        SimControl::ResetCustomizedInfo();
        auto* pBox = Child<QComboBox>(page, "cbxOper");
        QCOMPARE(pBox->count(), items);
        // Module 9 is there only with video walls. 10 is still E-map in both cases: the ids are
        // not renumbered.
        QCOMPARE(pBox->findData(9) >= 0, wall != 0);
        QCOMPARE(pBox->itemText(pBox->findData(10)), QStringLiteral("E-map"));
        QCOMPARE(Child<QComboBox>(page, "cbxSubject")->itemData(2).toInt(), 2);
        // The page starts at 20 records a page.
        QCOMPARE(Child<QComboBox>(page, "cbxPage")->currentData().toInt(), 20);
    }

    void refusedTimeSpan()
    {
        Messages msgs;
        LogForm page;
        // A span whose start equals its end is refused before any count.
        TimeSpan(page, kNow, kNow);
        SimControl::ResetCallCounts();
        Child<QPushButton>(page, "btnFirst")->click();
        QCOMPARE(SimControl::CallCount("LogQueryElement"), 0);
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("The start time should be earlier than the end time.")});
    }

    // Both ends of the span read alike, the day right after its slash.
    void timeSpanBoxesReadAlike()
    {
        LogForm page;
        const QDateTime when(QDate(2030, 6, 1), QTime(8, 5));
        for (const char* pszBox : {"startTimeEdit", "endTimeEdit"}) {
            QDateTimeEdit* pEdit = Child<QDateTimeEdit>(page, pszBox);
            pEdit->setDateTime(when);
            // Both editors show year/month/day and then hours:minutes.
            QCOMPARE(pEdit->text(), QStringLiteral("2030/06/01 08:05"));
        }
    }

    void paging_data()
    {
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("offset"); // -1: nothing fetched

        // Typed values: 0, a negative number and an empty text all go to page 1. 99 is past every
        // last page.
        const QStringList lstTyped{QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("99"), QString()};
        for (int nSize : {10, 20, 30}) {
            // Pages round up: 45 records at 10, 20 and 30 give 5, 3 and 2.
            const int nPages = (45 + nSize - 1) / nSize;
            for (const QString& strTyped : lstTyped) {
                const bool bLast = strTyped == QLatin1String("99");
                // 99 jumps to the last page, at offset (pages-1)*size: 40 at 10, 40 at 20, 30 at
                // 30. Anything else gives page 1 at offset 0.
                QTest::addRow("45 at %d, typed '%s'", nSize, qPrintable(strTyped))
                    << true << nSize << strTyped << QStringLiteral("/%1").arg(nPages)
                    << QString::number(bLast ? nPages : 1) << (bLast ? (nPages - 1) * nSize : 0);
                // An empty result still shows "/1", with 0 in the field, and fetches nothing.
                QTest::addRow("none at %d, typed '%s'", nSize, qPrintable(strTyped))
                    << false << nSize << strTyped << QStringLiteral("/1") << QStringLiteral("0") << -1;
            }
        }
    }

    void paging()
    {
        QFETCH(bool, found);
        QFETCH(int, pageSize);
        QFETCH(QString, typed);
        QFETCH(QString, label);
        QFETCH(QString, field);
        QFETCH(int, offset);
        LogForm page;
        // The page size is chosen before the query, so the count and the label use it.
        Select(Child<QComboBox>(page, "cbxPage"), pageSize);
        const N_TIME_T tDay = kNow + 86400;
        if (found)
            TimeSpan(page, tDay, tDay + 86400 - 60);
        else
            TimeSpan(page, kNow + 10 * 86400, kNow + 11 * 86400);
        Child<QPushButton>(page, "btnFirst")->click();
        // Reset after the query, so only the fetch that typing causes is counted.
        SimControl::ResetCallCounts();
        TypePage(page, typed);
        QCOMPARE(Child<QLabel>(page, "pageLabel")->text(), label);
        QCOMPARE(Child<QLineEdit>(page, "pageEdit")->text(), field);
        // Typing fetches once even when the page stays 1.
        QCOMPARE(SimControl::CallCount("LogGetElement"), offset < 0 ? 0 : 1);
        if (offset < 0) {
            QCOMPARE(RowUsers(page).size(), 0);
            return;
        }
        // The rows are the records at that offset of the kept result, in its order.
        std::list<CLogBean> lstExpected;
        QCOMPARE(m_pSite->svc()->LogGetElement(offset, static_cast<unsigned int>(pageSize), lstExpected), 0);
        // At 30 a page, 99 lands on offset 30, which leaves 45-30 = 15 rows.
        QCOMPARE(RowUsers(page).size(), qMin(pageSize, 45 - offset));
        QCOMPARE(int(lstExpected.size()), RowUsers(page).size());
        auto* pModel = Child<TableViewEx>(page, "logTableView")->model();
        int nRow = 0;
        for (const CLogBean& log : lstExpected) {
            QCOMPARE(pModel->index(nRow, LogModel::ColTime).data().toString(), QString::fromStdString(log.m_strTime));
            ++nRow;
        }
    }

    void buttonsStayInsideThePages()
    {
        LogForm page;
        TimeSpan(page, kNow + 86400, kNow + 2 * 86400 - 60);
        // 45 records at 20 a page give 3 pages.
        Child<QPushButton>(page, "btnFirst")->click(); // 45 records, 20 a page
        QCOMPARE(Child<QLabel>(page, "pageLabel")->text(), QStringLiteral("/3"));
        SimControl::ResetCallCounts();
        // Going back from page 1 fetches nothing.
        Child<QPushButton>(page, "PrevPage")->click();
        QCOMPARE(SimControl::CallCount("LogGetElement"), 0);
        Child<QPushButton>(page, "LastPage")->click();
        // The last page holds 45 - 2*20 = 5 rows.
        QCOMPARE(RowUsers(page).size(), 5);
        QCOMPARE(Child<QLineEdit>(page, "pageEdit")->text(), QStringLiteral("3"));
        Child<QPushButton>(page, "NextPage")->click();
        // The one fetch was Last; Next on the last page added none.
        QCOMPARE(SimControl::CallCount("LogGetElement"), 1);
        // A new page size starts again at the first page, without counting again.
        SimControl::ResetCallCounts();
        Select(Child<QComboBox>(page, "cbxPage"), 30);
        QCOMPARE(SimControl::CallCount("LogQueryElement"), 0);
        QCOMPARE(Child<QLabel>(page, "pageLabel")->text(), QStringLiteral("/2"));
        // At 30 a page the first page is full again, with "/2" pages.
        QCOMPARE(RowUsers(page).size(), 30);
    }

    // A count that fails leaves the page and its paging as they were: the next page still
    // shows the records of the last query that succeeded.
    void failedCountKeepsThePaging()
    {
        Messages msgs;
        LogForm page;
        TimeSpan(page, kNow + 86400, kNow + 2 * 86400 - 60);
        // The first query succeeds; it is the paging that the failed count must leave in place.
        Child<QPushButton>(page, "btnFirst")->click();
        SimControl::FailNext("LogQueryElement", 1, SVC_ERR_DB_OPERATION);
        Child<QPushButton>(page, "btnFirst")->click();
        QCOMPARE(msgs.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
        QCOMPARE(Child<QLabel>(page, "pageLabel")->text(), QStringLiteral("/3"));
        QCOMPARE(RowUsers(page).size(), 20);
        // The next page comes from the earlier result: page 2, 20 rows.
        Child<QPushButton>(page, "NextPage")->click();
        QCOMPARE(RowUsers(page).size(), 20);
        QCOMPARE(Child<QLineEdit>(page, "pageEdit")->text(), QStringLiteral("2"));
    }

    void event32ResetsFromTheLibraryThread()
    {
        LogForm page;
        for (const char* pszBox : {"userCheckBox", "subjectCheckBox", "timeCheckBox"})
            Child<QCheckBox>(page, pszBox)->setChecked(true);
        Child<QLineEdit>(page, "editUser")->setText(QStringLiteral("nobody"));
        SimControl::ResetCallCounts();
        // An event number the page does not handle changes nothing.
        SimControl::RaiseEvent(EVENT_GROUP_LOG, CEventBean(31));
        // Waits for the delivery from the library thread. processEvents then runs anything it
        // posted to the GUI thread, so a wrong reaction would show here.
        QVERIFY(SimControl::WaitEventsDelivered());
        QCoreApplication::processEvents();
        QCOMPARE(SimControl::CallCount("LogQueryElement"), 0);
        QVERIFY(Child<QCheckBox>(page, "userCheckBox")->isChecked());

        SimControl::RaiseEvent(EVENT_GROUP_LOG, CEventBean(LogForm::kEventLogsChanged));
        QVERIFY(SimControl::WaitEventsDelivered());
        // QTRY_COMPARE runs the event loop until the queued reset has queried once.
        QTRY_COMPARE(SimControl::CallCount("LogQueryElement"), 1);
        QCoreApplication::processEvents();
        // Further event processing brings no second query: one event, one query.
        QCOMPARE(SimControl::CallCount("LogQueryElement"), 1);
        for (const char* pszBox :
             {"userCheckBox", "subjectCheckBox", "devNameCheckBox", "OpCheckBox", "ResultCheckBox", "timeCheckBox"})
            QVERIFY2(!Child<QCheckBox>(page, pszBox)->isChecked(), pszBox);
        // The editors keep what was typed.
        QCOMPARE(Child<QLineEdit>(page, "editUser")->text(), QStringLiteral("nobody"));
        // An editor whose box is cleared is disabled but keeps its text.
        QVERIFY(!Child<QLineEdit>(page, "editUser")->isEnabled());
    }

    void newLoginShowsOnlyTheNewUsersRecords()
    {
        // Construction already queries, as the super administrator, and sees several users.
        LogForm page; // built while the super administrator is logged in
        const QStringList lstBefore = RowUsers(page);
        QVERIFY(QSet<QString>(lstBefore.begin(), lstBefore.end()).size() > 1);
        QCOMPARE(m_pSite->login("operator", "operator123"), 0);
        // After a new log-in, InitPage queries again under the operator's rank.
        page.InitPage();
        QVERIFY(!RowUsers(page).isEmpty());
        for (const QString& strUser : RowUsers(page))
            QCOMPARE(strUser, QStringLiteral("operator"));
    }

    void details()
    {
        Messages msgs;
        LogForm page;
        // Shown, so the view has geometry for visualRect and the mouse clicks.
        page.show();
        // With nothing selected there is a message and no dialog.
        Child<QPushButton>(page, "detailInfoBtn")->click();
        QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please select a record.")});

        auto* pView = Child<TableViewEx>(page, "logTableView");
        pView->setCurrentIndex(pView->model()->index(1, 0));
        QStringList lstLines;
        QString strText;
        // Runs when the details dialog appears: it reads both editPublic fields and the detail
        // text, then presses btnPublic.
        testsupport::WhenShown<LogDetailInfoDlg>([&](LogDetailInfoDlg* pDlg) {
            for (QLineEdit* pEdit : pDlg->findChildren<QLineEdit*>(QStringLiteral("editPublic")))
                lstLines << pEdit->text();
            strText = pDlg->findChild<QTextEdit*>(QStringLiteral("detailEdit"))->toPlainText();
            QCOMPARE(pDlg->windowTitle(), QStringLiteral("Log Details"));
            pDlg->findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
        });
        const QPoint pt = pView->visualRect(pView->model()->index(1, 1)).center();
        // A click selects row 1 first; the double click then opens the details.
        QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        QTest::mouseDClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        // The two fields are the time and the user, in either order.
        QCOMPARE(lstLines.size(), 2);
        QVERIFY(lstLines.contains(pView->model()->index(1, LogModel::ColTime).data().toString()));
        QVERIFY(lstLines.contains(pView->model()->index(1, LogModel::ColUser).data().toString()));
        // The detail text equals the description column as the table shows it.
        QCOMPARE(strText, pView->model()->index(1, LogModel::ColDescription).data().toString());
        QVERIFY(!strText.isEmpty());
    }
};

TORVEL_TEST_MAIN(TestLogPage)
#include "tst_log_page.moc"
