// The stand-in's alarm history: condition items alone and combined count what a plain reading
// of every record finds; the count keeps its matches for pages at any offset, which an export
// batch leaves alone; acknowledgement writes flag, user, time and remark in one call; snapshots
// are found by the picture key and saved as real pictures.

#include "SimControl.h"
#include "SvcErrors.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QDateTime>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using testsupport::LoggedInSite;

namespace {

using Items = std::list<CAlarmQueryCondItem>;
using Match = std::function<bool(const CAlarmBean&)>;

// Every condition gets the item the data rows call the closing item appended last, so even an
// empty item list sends exactly that one item; the list is taken by value, so the caller's copy is
// left as it was.
CAlarmQueryCond Cond(Items items)
{
    CAlarmQueryCond cond;
    items.emplace_back(1, 7, "");
    cond.items = items;
    return cond;
}

// Reads the alarm's stored time text in the "yyyy-MM-dd HH:mm:ss" form and turns it into epoch
// seconds, so records compare against the window bounds and the lookup keys in the same unit.
qint64 Seconds(const CAlarmBean& a)
{
    return QDateTime::fromString(QString::fromStdString(a.m_strAlarmTime), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toSecsSinceEpoch();
}

// The full history, read through the closing item alone; the tests use it as the plain reading
// that every filtered count is checked against.
std::list<CAlarmBean> All(CServiceManager* pSvc)
{
    std::list<CAlarmBean> lst;
    pSvc->AlarmQueryElement(Cond({}), lst);
    return lst;
}

} // namespace

// QTest::addColumn and QFETCH need these two types registered as metatypes before the data rows
// can carry them.
Q_DECLARE_METATYPE(Items)
Q_DECLARE_METATYPE(Match)

class TestAlarmHistoryQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_site.isLoggedIn());
        // Taken once for the whole run, so the seven-day bound in the seeded-week check does not
        // shift between records.
        m_tNow = QDateTime::currentSecsSinceEpoch();
    }
    // A FailNext that a failing check left unused would otherwise fail the first matching call of
    // the next test.
    void cleanup() { SimControl::ClearFaults(); }

    void seededWeekIsNewestFirst()
    {
        const std::list<CAlarmBean> lst = All(m_site.svc());
        QVERIFY(lst.size() >= 500);
        // Starting at the largest value lets the first record pass the newest-first check whatever
        // its time.
        qint64 tLast = std::numeric_limits<qint64>::max();
        int nChecked = 0;
        for (const CAlarmBean& a : lst) {
            QVERIFY(Seconds(a) <= tLast);
            tLast = Seconds(a);
            // Seven days are 604800 seconds; the extra 60 seconds allow for the seeding having run
            // a little before m_tNow was read.
            QVERIFY(Seconds(a) >= m_tNow - 7 * 86400 - 60);
            nChecked += a.m_bChecked ? 1 : 0;
        }
        // Both kinds must be present, or the acknowledged and not-acknowledged rows below could
        // pass while counting nothing.
        QVERIFY(nChecked > 0);
        QVERIFY(nChecked < static_cast<int>(lst.size()));
    }

    void itemsCountWhatTheRecordsHold_data()
    {
        QTest::addColumn<Items>("items");
        QTest::addColumn<Match>("match");
        // The window runs from two days ago to one day ago; the Match lambdas capture both bounds
        // by value, so they stay fixed when the rows run later.
        const qint64 tFrom = QDateTime::currentSecsSinceEpoch() - 2 * 86400;
        const qint64 tTo = QDateTime::currentSecsSinceEpoch() - 86400;
        QTest::newRow("closing item only") << Items{} << Match([](const CAlarmBean&) { return true; });
        QTest::newRow("time span") << Items{{1, 3, std::to_string(tFrom)}, {1, 4, std::to_string(tTo)}}
                                   << Match([=](const CAlarmBean& a) {
                                          return Seconds(a) >= tFrom && Seconds(a) <= tTo;
                                      });
        // The value is in lower case but the expected records start with the upper-case text, so
        // the count only agrees if the source match ignores case.
        QTest::newRow("source contains, any case")
            << Items{{3, 5, "nvr-HQ:"}}
            << Match([](const CAlarmBean& a) { return QString::fromStdString(a.m_strAlarmSrc).startsWith("NVR-HQ:"); });
        // No source holds a percent sign, so a count above zero would show the sign matching as a
        // wildcard instead of as plain text.
        QTest::newRow("source with a wildcard sign")
            << Items{{3, 5, "%"}} << Match([](const CAlarmBean&) { return false; });
        QTest::newRow("types") << Items{{2, 9, "501,601"}} << Match([](const CAlarmBean& a) {
            return a.m_nAlarmType == 501 || a.m_nAlarmType == 601;
        });
        // Values given to the type item that are sub-type numbers must count records of type 701
        // that carry those sub-types.
        QTest::newRow("panel sub-types as types") << Items{{2, 9, "100100,100102"}} << Match([](const CAlarmBean& a) {
            return a.m_nAlarmType == 701 && (a.m_nSubType == 100100 || a.m_nSubType == 100102);
        });
        QTest::newRow("door sub-type as type")
            << Items{{2, 9, "100400"}}
            << Match([](const CAlarmBean& a) { return a.m_nAlarmType == 801 && a.m_nSubType == 100400; });
        QTest::newRow("sub-types") << Items{{10, 9, "100401"}}
                                   << Match([](const CAlarmBean& a) { return a.m_nSubType == 100401; });
        QTest::newRow("acknowledged") << Items{{5, 0, "1"}}
                                      << Match([](const CAlarmBean& a) { return a.m_bChecked != 0; });
        QTest::newRow("not acknowledged")
            << Items{{5, 0, "0"}} << Match([](const CAlarmBean& a) { return a.m_bChecked == 0; });
        QTest::newRow("levels") << Items{{4, 9, "0,4"}}
                                << Match([](const CAlarmBean& a) { return a.m_nLevel == 0 || a.m_nLevel == 4; });
        // An empty level list counts nothing rather than every level.
        QTest::newRow("no level") << Items{{4, 9, ""}} << Match([](const CAlarmBean&) { return false; });
        QTest::newRow("acknowledging user")
            << Items{{6, 0, "admin"}} << Match([](const CAlarmBean& a) { return a.m_strCheckUser == "admin"; });
        // Five items together must count only records that pass all of them at once, matching the
        // AND in the lambda.
        QTest::newRow("combined")
            << Items{{3, 5, "NVR"}, {2, 9, "501,503,505"}, {5, 0, "0"}, {4, 9, "1,2,3"}, {1, 3, std::to_string(tFrom)}}
            << Match([=](const CAlarmBean& a) {
                   return QString::fromStdString(a.m_strAlarmSrc).contains("NVR") &&
                          (a.m_nAlarmType == 501 || a.m_nAlarmType == 503 || a.m_nAlarmType == 505) &&
                          a.m_bChecked == 0 && a.m_nLevel >= 1 && a.m_nLevel <= 3 && Seconds(a) >= tFrom;
               });
    }
    void itemsCountWhatTheRecordsHold()
    {
        QFETCH(Items, items);
        QFETCH(Match, match);
        CServiceManager* pSvc = m_site.svc();
        std::vector<long long> vecWant;
        // The expected ids follow the plain reading's newest-first order, which the paged reads
        // must reproduce exactly.
        for (const CAlarmBean& a : All(pSvc)) {
            if (match(a))
                vecWant.push_back(a.m_lAlarmId);
        }
        // Starts at -1, which no list size equals, so a count the call never writes cannot pass
        // the next comparison.
        int nTotal = -1;
        QCOMPARE(pSvc->AlarmQueryElement(Cond(items), nTotal), 0);
        QCOMPARE(nTotal, static_cast<int>(vecWant.size()));
        // The kept set pages in the same order.
        std::vector<long long> vecGot;
        // Pages of 30 from the kept set: with nTotal 65 the offsets are 0, 30 and 60, and the last
        // page holds 65 - 60 = 5.
        for (int nOffset = 0; nOffset < nTotal; nOffset += 30) {
            std::list<CAlarmBean> lst;
            QCOMPARE(pSvc->AlarmGetElement(nOffset, 30u, lst), 0);
            QCOMPARE(static_cast<int>(lst.size()), qMin(30, nTotal - nOffset));
            for (const CAlarmBean& a : lst)
                vecGot.push_back(a.m_lAlarmId);
        }
        QVERIFY(vecGot == vecWant);
    }

    void pagesOfTheKeptSet()
    {
        CServiceManager* pSvc = m_site.svc();
        int nLevel0 = 0;
        // Counting level 0 alone makes these matches the kept set that every AlarmGetElement call
        // below pages through.
        QCOMPARE(pSvc->AlarmQueryElement(Cond({{4, 9, "0"}}), nLevel0), 0);
        QVERIFY(nLevel0 > 25);

        std::list<CAlarmBean> lst;
        // Asking for 20 starting five before the end returns only the last 5; at the end itself
        // the page is empty, and a size of 0 also returns nothing.
        QCOMPARE(pSvc->AlarmGetElement(nLevel0 - 5, 20u, lst), 0);
        QCOMPARE(lst.size(), size_t(5));
        lst.clear();
        QCOMPARE(pSvc->AlarmGetElement(nLevel0, 20u, lst), 0);
        QVERIFY(lst.empty());
        QCOMPARE(pSvc->AlarmGetElement(0, 0u, lst), 0);
        QVERIFY(lst.empty());

        // An export batch of another condition leaves the kept set as it was.
        CAlarmQueryCond batch = Cond({{4, 9, "4"}});
        // Setting a page size and start makes the call return one batch of its own condition: 7
        // records from position 3 of the level-4 list.
        batch.pageSize = 7;
        batch.pageStart = 3;
        std::list<CAlarmBean> lstBatch;
        QCOMPARE(pSvc->AlarmQueryElement(batch, lstBatch), 0);
        QCOMPARE(lstBatch.size(), size_t(7));
        for (const CAlarmBean& a : lstBatch)
            QCOMPARE(a.m_nLevel, 4);
        lst.clear();
        // After the batch the kept set still holds the level-0 matches counted at the start, all
        // nLevel0 of them, every one level 0.
        QCOMPARE(pSvc->AlarmGetElement(0, 1000u, lst), 0);
        QCOMPARE(static_cast<int>(lst.size()), nLevel0);
        for (const CAlarmBean& a : lst)
            QCOMPARE(a.m_nLevel, 0);

        // The batch is the slice of the full list at its start.
        CAlarmQueryCond whole = Cond({{4, 9, "4"}});
        std::list<CAlarmBean> lstWhole;
        QCOMPARE(pSvc->AlarmQueryElement(whole, lstWhole), 0);
        auto it = std::next(lstWhole.begin(), 3);
        for (const CAlarmBean& a : lstBatch)
            QCOMPARE(a.m_lAlarmId, (it++)->m_lAlarmId);
    }

    // An export asks batch after batch of one condition; the batches together are the whole list
    // in order, even when alarms arrive or another query runs between two batches.
    void batchesInSequence_data()
    {
        QTest::addColumn<bool>("bAlarmBetween");
        QTest::addColumn<bool>("bOtherQueryBetween");
        QTest::newRow("undisturbed") << false << false;
        QTest::newRow("alarms arrive between batches") << true << false;
        QTest::newRow("another query between batches") << false << true;
    }
    void batchesInSequence()
    {
        QFETCH(bool, bAlarmBetween);
        QFETCH(bool, bOtherQueryBetween);
        CServiceManager* pSvc = m_site.svc();
        std::list<CAlarmBean> lstWhole;
        QCOMPARE(pSvc->AlarmQueryElement(Cond({{4, 9, "4"}}), lstWhole), 0);
        QVERIFY(lstWhole.size() > 20);
        const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        QVERIFY(lChn > 0);

        CAlarmQueryCond batch = Cond({{4, 9, "4"}});
        batch.pageSize = 7;
        std::vector<long long> ids;
        // The loop ends on an empty batch or a short one: with 23 matches, starts 0, 7 and 14
        // return 7 each and start 21 returns 2, which stops it.
        for (batch.pageStart = 0;; batch.pageStart += 7) {
            std::list<CAlarmBean> lst;
            QCOMPARE(pSvc->AlarmQueryElement(batch, lst), 0);
            if (lst.empty())
                break;
            for (const CAlarmBean& a : lst)
                ids.push_back(a.m_lAlarmId);
            if (lst.size() < 7)
                break;
            if (bAlarmBetween)
                QVERIFY(SimControl::RaiseAlarm(501, lChn, 4) > 0);
            if (bOtherQueryBetween) {
                CAlarmQueryCond other = Cond({{4, 9, "0"}});
                other.pageSize = 7;
                // A different condition queried at the next batch's offset must not change what
                // the export's next batch returns.
                other.pageStart = batch.pageStart + 7;
                std::list<CAlarmBean> lstOther;
                QCOMPARE(pSvc->AlarmQueryElement(other, lstOther), 0);
            }
        }
        std::vector<long long> expected;
        for (const CAlarmBean& a : lstWhole)
            expected.push_back(a.m_lAlarmId);
        QCOMPARE(ids, expected);

        // A batch asked again, or out of order, is the slice at its own start.
        batch.pageStart = 7;
        std::list<CAlarmBean> lstAgain;
        QCOMPARE(pSvc->AlarmQueryElement(batch, lstAgain), 0);
        std::list<CAlarmBean> lstNow;
        QCOMPARE(pSvc->AlarmQueryElement(Cond({{4, 9, "4"}}), lstNow), 0);
        auto it = std::next(lstNow.begin(), 7);
        for (const CAlarmBean& a : lstAgain)
            QCOMPARE(a.m_lAlarmId, (it++)->m_lAlarmId);
    }

    void failuresAndBadConditions()
    {
        CServiceManager* pSvc = m_site.svc();
        int nTotal = -1;
        // FailNext makes one call of that name fail with the given code; the calls after it go
        // through as usual.
        SimControl::FailNext("AlarmQueryElement", 1, SVC_ERR_DB_OPERATION);
        QCOMPARE(pSvc->AlarmQueryElement(Cond({}), nTotal), int(SVC_ERR_DB_OPERATION));
        SimControl::FailNext("AlarmGetElement", 1, SVC_ERR_TIMEOUT);
        std::list<CAlarmBean> lst;
        QCOMPARE(pSvc->AlarmGetElement(0, 10u, lst), int(SVC_ERR_TIMEOUT));
        // An unknown item kind, a time that is not a number and a level list with a non-number
        // entry are each refused as an invalid parameter.
        QCOMPARE(pSvc->AlarmQueryElement(Cond({{99, 0, "1"}}), nTotal), int(SVC_ERR_INVALID_PARAM));
        QCOMPARE(pSvc->AlarmQueryElement(Cond({{1, 3, "soon"}}), nTotal), int(SVC_ERR_INVALID_PARAM));
        QCOMPARE(pSvc->AlarmQueryElement(Cond({{4, 9, "1,x"}}), nTotal), int(SVC_ERR_INVALID_PARAM));
        // A value with quotes is only a value.
        QCOMPARE(pSvc->AlarmQueryElement(Cond({{3, 5, "'; DROP TABLE alarm; --"}}), nTotal), 0);
        // No source holds this text, so the count is zero, and the history still holds its 500 or
        // more records afterwards.
        QCOMPARE(nTotal, 0);
        QVERIFY(All(pSvc).size() >= 500);
    }

    void acknowledgeWritesAllAtOnce()
    {
        CServiceManager* pSvc = m_site.svc();
        // Two fresh alarms, so the acknowledgement cannot be confused with the seeded records that
        // are already acknowledged.
        const long long a = SimControl::RaiseAlarm(501, MakeChnId(1, 2), 1);
        const long long b = SimControl::RaiseAlarm(503, MakeChnId(1, 4), 3);
        QVERIFY(a > 0 && b > 0);
        const std::string strRemark = "Guard sent, 门已关闭";
        QCOMPARE(pSvc->AlarmCheck({a, b}, strRemark.c_str()), 0);
        for (long long lId : {a, b}) {
            CAlarmBean alarm;
            QCOMPARE(pSvc->AlarmGetElement(lId, alarm), 0);
            QCOMPARE(alarm.m_bChecked, 1);
            // The acknowledging user comes from the logged-in session, not from the call's
            // arguments.
            QCOMPARE(alarm.m_strCheckUser, std::string("admin"));
            QCOMPARE(alarm.m_strRemark, strRemark);
            QVERIFY(!alarm.m_strCheckTime.empty());
        }
        // 128 characters pass, 129 do not and change nothing.
        QCOMPARE(pSvc->AlarmCheck({a}, QString(128, QChar(0x4e00)).toUtf8().constData()), 0);
        QCOMPARE(pSvc->AlarmCheck({b}, std::string(129, 'x').c_str()), int(SVC_ERR_INVALID_PARAM));
        CAlarmBean alarm;
        QCOMPARE(pSvc->AlarmGetElement(b, alarm), 0);
        // The refused call left b's remark as the first acknowledgement wrote it.
        QCOMPARE(alarm.m_strRemark, strRemark);
        // An empty id list is accepted and does nothing.
        QCOMPARE(pSvc->AlarmCheck({}, ""), 0);
    }

    void snapshotsByPictureKey()
    {
        CServiceManager* pSvc = m_site.svc();
        const long long lId = SimControl::RaiseAlarm(905, MakeChnId(1, 5), 2);
        CAlarmBean alarm;
        QCOMPARE(pSvc->AlarmGetElement(lId, alarm), 0);
        std::list<CAlarmSnapshotPic> lstPic;
        // The pictures are found by source id, alarm time in seconds and alarm type together.
        QCOMPARE(pSvc->AlarmFindAlarmSnapShotURL(alarm.m_lSrcId, Seconds(alarm), 905, lstPic), 0);
        // The number of pictures the lookup returns is the alarm id modulo 8: id 21 gives 5, and
        // an id divisible by 8 gives none, so the loop body does not run.
        QCOMPARE(static_cast<long long>(lstPic.size()), lId % 8);
        QTemporaryDir dir;
        int k = 0;
        for (const CAlarmSnapshotPic& pic : lstPic) {
            // Pictures come in index order from 0, which also names each saved file.
            QCOMPARE(pic.m_nIndex, k);
            const QString strFile = dir.filePath(QString::number(k++));
            QCOMPARE(pSvc->AlarmSaveSnapshotFile(pic, strFile.toLocal8Bit().constData()), 0);
            // The save adds ".jpg" to the given path, so the image is loaded under that name.
            QImage img(strFile + QStringLiteral(".jpg"));
            QVERIFY(!img.isNull());
            QVERIFY(img.width() > 100);
        }
        lstPic.clear();
        // Five seconds off the alarm's time finds nothing: the time must match the stored second
        // exactly.
        QCOMPARE(pSvc->AlarmFindAlarmSnapShotURL(alarm.m_lSrcId, Seconds(alarm) + 5, 905, lstPic),
                 int(SVC_ERR_NO_MATCH_FOUND));
        // The low 32 bits of a channel's id are its device's: they name another source.
        QCOMPARE(pSvc->AlarmFindAlarmSnapShotURL(static_cast<qint32>(alarm.m_lSrcId), Seconds(alarm), 905, lstPic),
                 int(SVC_ERR_NO_MATCH_FOUND));
        // A right source and time with another type gives a different code than a missing source
        // or time does.
        QCOMPARE(pSvc->AlarmFindAlarmSnapShotURL(alarm.m_lSrcId, Seconds(alarm), 601, lstPic),
                 int(SVC_ERR_NO_ALARM_PICTURE));
        CAlarmSnapshotPic bad;
        // A file URL is refused as an invalid parameter.
        bad.m_strUrl = "file:///etc/passwd";
        QCOMPARE(pSvc->AlarmSaveSnapshotFile(bad, dir.filePath("x").toLocal8Bit().constData()),
                 int(SVC_ERR_INVALID_PARAM));
    }

    void usersInIdOrder()
    {
        std::list<CUserBean> lst;
        QCOMPARE(m_site.svc()->UserQueryElement(lst), 0);
        QStringList lstName;
        for (const CUserBean& u : lst) {
            lstName << QString::fromStdString(u.m_strUserName) + QLatin1Char('/') + QString::number(u.m_nLevel);
            // Passwords are never returned in the user list, whatever the user.
            QVERIFY(u.m_strPassword.empty());
        }
        // Users come back in id order, not by name or level, each shown as name/level.
        QCOMPARE(lstName, QStringList({"admin/0", "operator/2", "manager/1", "operator2/2"}));
    }

private:
    // One logged-in site serves every test in this class; initTestCase stops the run if its login
    // failed.
    LoggedInSite m_site;
    qint64 m_tNow = 0;
};

TORVEL_TEST_MAIN(TestAlarmHistoryQuery)
#include "tst_alarm_history_query.moc"
