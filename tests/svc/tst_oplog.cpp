// The operation log: what the site writes, the demo history, the text condition language,
// paging, the result set a session keeps, and the purge when the keep period shortens.

#include "CommonUtil.h"
#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

using testsupport::LoggedInSite;
using testsupport::TestSite;

namespace {

// The site's clock while the demo history is seeded (2030-05-30 12:00:00 UTC), and an hour later
// while the cases write their own records.
const N_TIME_T kSeeded = 1906372800;
// One hour after the seed time, so the live records and the demo history never fall inside each
// other's BETWEEN windows.
const N_TIME_T kLive = kSeeded + 3600;

// This builds a BETWEEN clause over local-time strings of both ends, inclusive. The trailing blank
// lets the clause be joined directly with further text.
std::string Between(N_TIME_T tFrom, N_TIME_T tTo)
{
    return "fl_log_time BETWEEN '" + CCommonUtil::GetLocalTimeString(static_cast<int>(tFrom)) + "' AND '" +
           CCommonUtil::GetLocalTimeString(static_cast<int>(tTo)) + "' ";
}

// Records of the live hour only, whatever else the condition asks.
std::string LiveOnly(const QString& strCondition)
{
    const std::string strLive = Between(kLive, kLive + 60);
    // Table conditions end in a blank or a quote, so appending "AND " gives, for example,
    // "fl_log_type= 0 AND fl_log_time BETWEEN …".
    return strCondition.isEmpty() ? strLive : strCondition.toStdString() + "AND " + strLive;
}

// Counts what a group-26 event observer hears.
class LogEvents : public IObserver<CEventBean>
{
public:
    // There is no lock here. Tests read lstTypes only after SimControl::WaitEventsDelivered.
    void Update(CEventBean& event) override { lstTypes.push_back(event.m_nEventType); }
    std::vector<int> lstTypes;
};

} // namespace

class TestOpLog : public QObject
{
    Q_OBJECT

private:
    // This site is shared by the condition table. Qt runs slots in declaration order, so every
    // case using it runs before pagesComeNewestFirstFromTheKeptSet resets it.
    std::unique_ptr<TestSite> m_pSite;

    static unsigned int Count(CServiceManager* pSvc, const char* pszCond, int* pRc = nullptr)
    {
        // The count is preset to 12345 so a call that leaves it unwritten is detectable.
        // conditions() relies on this for refused text.
        unsigned int n = 12345;
        const int rc = pSvc->LogQueryElement(pszCond, &n);
        if (pRc)
            *pRc = rc;
        return n;
    }

private slots:
    // One site for the condition table: three log-ins (one failed), an operator's, and a device
    // added by the administrator.
    void initTestCase()
    {
        // The site is created at kSeeded, so its demo history is dated up to that instant. Every
        // record written afterwards carries kLive or later.
        SimControl::SetNow(kSeeded);
        m_pSite.reset(new TestSite);
        SimControl::SetNow(kLive);
        QVERIFY(m_pSite->isValid());
        QCOMPARE(m_pSite->login(), 0);
        QCOMPARE(m_pSite->login("operator", "operator123"), 0);
        QVERIFY(m_pSite->login("operator", "wrong") != 0);
        QCOMPARE(m_pSite->login(), 0);
        CDeviceBean dev;
        dev.m_strName = "Test Cam";
        dev.m_strIp = "10.1.1.1";
        QCOMPARE(m_pSite->svc()->DevAddElement(dev, -1), 0);
        unsigned int nAll = 0;
        // Five live records: four log-in attempts (admin twice, operator once, operator with a
        // wrong password) and the device added.
        QCOMPARE(m_pSite->svc()->LogQueryElement(LiveOnly(QString()).c_str(), &nAll), 0);
        QCOMPARE(nAll, 5u);
    }

    void cleanupTestCase()
    {
        m_pSite.reset();
        SimControl::SetNow(0);
    }

    // A new site has a month of history of every kind: each type and module, failures,
    // playbacks, user management with levels, and names beyond ASCII.
    void demoHistory_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("atLeast");
        QTest::newRow("all of the month") << "" << 300;
        for (int nType = 0; nType < 3; ++nType)
            QTest::addRow("type %d", nType) << QStringLiteral("fl_log_type= %1 ").arg(nType) << 1;
        for (int nModule = 0; nModule < 11; ++nModule)
            QTest::addRow("module %d", nModule) << QStringLiteral("fl_log_module= %1 ").arg(nModule) << 1;
        QTest::newRow("failed configuration") << "fl_log_type= 1 AND fl_log_result!= 0 " << 1;
        QTest::newRow("failed login") << "fl_log_type= 0 AND fl_log_result!= 0 " << 1;
        QTest::newRow("chinese user") << QStringLiteral("fl_log_user = '值班员' ") << 1;
        QTest::newRow("chinese device") << QStringLiteral("fl_log_devname LIKE '%停车场%'") << 1;
    }

    void demoHistory()
    {
        QFETCH(QString, condition);
        QFETCH(int, atLeast);
        // The window ends one second before kSeeded, so none of the live records written in
        // initTestCase are counted.
        std::string strCondition = Between(kSeeded - 30 * 86400, kSeeded - 1);
        if (!condition.isEmpty())
            strCondition = condition.toStdString() + "AND " + strCondition;
        int rc = 0;
        const unsigned int n = Count(m_pSite->svc(), strCondition.c_str(), &rc);
        QCOMPARE(rc, 0);
        QVERIFY2(int(n) >= atLeast, qPrintable(QString::number(n)));
        // Unfiltered, the month must hold exactly 300 demo records, not merely at least 300.
        if (condition.isEmpty())
            QCOMPARE(int(n), 300);
    }

    void demoHistoryParameters()
    {
        unsigned int nTotal = 0;
        QCOMPARE(m_pSite->svc()->LogQueryElement((Between(kSeeded - 30 * 86400, kSeeded - 1)).c_str(), &nTotal), 0);
        std::list<CLogBean> all;
        // Offset 0 with count 0 returns the whole result set of the query just made, here the demo
        // month.
        QCOMPARE(m_pSite->svc()->LogGetElement(0, 0, all), 0);
        bool bPlayback = false;
        bool bLevels = false;
        for (const CLogBean& log : all) {
            if (log.m_nTextCode == 45) {
                // "name/Sseconds/Eseconds", the end within the month
                const QStringList lstPart = QString::fromStdString(log.m_strParam1).split(QLatin1Char('/'));
                QCOMPARE(lstPart.size(), 3);
                // mid(1) drops the leading "E" of the third part before the seconds are parsed.
                QVERIFY(lstPart.at(2).mid(1).toLongLong() < kSeeded);
                bPlayback = true;
            }
            if (log.m_nModule == 4)
                bLevels |= log.m_strParam2 == "1" || log.m_strParam2 == "2";
        }
        QVERIFY(bPlayback && bLevels);
    }

    void conditions_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("expected"); // -1: refused as malformed; counted in the live hour
        QTest::newRow("everything") << "" << 5;
        QTest::newRow("login records") << "fl_log_type= 0 " << 4;
        QTest::newRow("failed ones") << "fl_log_type= 0 AND fl_log_result!= 0 " << 1;
        // Three rows must be counted consistently against initTestCase's records. Operator's one
        // successful log-in gives 1. Admin's two log-ins plus the device added give 3. No live
        // user or device matches the quote and underscore rows.
        QTest::newRow("like, then AND without a blank") << "fl_log_user LIKE '%oper%'AND fl_log_result= 0 " << 1;
        QTest::newRow("name in a list") << "fl_log_user IN ('admin','nobody')" << 3;
        QTest::newRow("quote inside a literal") << "fl_log_user = 'o''brien' " << 0;
        QTest::newRow("escaped wildcard") << "fl_log_devname LIKE '%\\_%'" << 0;
        QTest::newRow("device") << "fl_log_devname LIKE '%Cam%'" << 1;
        QTest::newRow("time span") << "fl_log_time BETWEEN '2001-01-01 00:00:00' AND '2036-12-31 23:59:59' " << 5;
        QTest::newRow("user list with a quote") << "fl_log_user IN ('admin','o''brien')" << 3;
        QTest::newRow("unknown field") << "fl_log_secret= 1 " << -1;
        QTest::newRow("text operator on a number") << "fl_log_type LIKE '%1%'" << -1;
        QTest::newRow("unterminated literal") << "fl_log_user = 'admin " << -1;
        QTest::newRow("injection attempt") << "fl_log_user = 'a' OR 1=1 " << -1;
        QTest::newRow("dangling AND") << "fl_log_type= 0 AND " << -1;
        QTest::newRow("empty list") << "fl_log_user IN ()" << -1;
    }

    void conditions()
    {
        QFETCH(QString, condition);
        QFETCH(int, expected);
        int rc = 0;
        // Malformed text is passed as it stands, without the time clause, so the refusal comes
        // from that text alone.
        const std::string strCondition = expected < 0 ? condition.toStdString() : LiveOnly(condition);
        const unsigned int n = Count(m_pSite->svc(), strCondition.c_str(), &rc);
        if (expected < 0) {
            QCOMPARE(rc, int(SVC_ERR_INVALID_PARAM));
            QCOMPARE(n, 12345u); // nothing partly applied
        } else {
            QCOMPARE(rc, 0);
            QCOMPARE(int(n), expected);
        }
    }

    void pagesComeNewestFirstFromTheKeptSet()
    {
        // This drops the shared site so this case counts only its own records.
        m_pSite.reset(); // a site of its own
        SimControl::SetNow(kSeeded);
        LoggedInSite site;
        for (int i = 0; i < 6; ++i) {
            SimControl::SetNow(kLive + i);
            QCOMPARE(site.login(), 0);
        }
        unsigned int nTotal = 0;
        QCOMPARE(site.svc()->LogQueryElement(("fl_log_type= 0 AND " + Between(kSeeded, kLive + 60)).c_str(), &nTotal),
                 0);
        // Seven log-in records fall between kSeeded and a minute past the last of the six logins
        // at kLive+i.
        QCOMPARE(nTotal, 7u);
        std::list<CLogBean> page, all;
        // Offset 5 with count 10 on seven rows leaves rows 5 and 6, so two come back.
        QCOMPARE(site.svc()->LogGetElement(5, 10, page), 0);
        QCOMPARE(int(page.size()), 2);
        QCOMPARE(site.svc()->LogGetElement(0, 0, all), 0);
        QCOMPARE(int(all.size()), 7);
        for (auto a = all.begin(), b = std::next(all.begin()); b != all.end(); ++a, ++b)
            QVERIFY(a->m_strTime >= b->m_strTime);
        // The newest record is the last admin log-in, stored with text code 0 and the user as the
        // first parameter.
        QCOMPARE(all.front().m_nTextCode, 0);
        QCOMPARE(all.front().m_strParam1, std::string("admin"));
        std::list<CLogBean> beyond;
        // An offset past the end is not an error. It just returns nothing.
        QCOMPARE(site.svc()->LogGetElement(50, 10, beyond), 0);
        QVERIFY(beyond.empty());
        // A refused query keeps the previous result set.
        QCOMPARE(site.svc()->LogQueryElement("fl_log_type= ", &nTotal), int(SVC_ERR_INVALID_PARAM));
        std::list<CLogBean> again;
        QCOMPARE(site.svc()->LogGetElement(0, 0, again), 0);
        QCOMPARE(int(again.size()), 7);

        // A log-in or log-out starts without the previous session's result.
        QCOMPARE(site.login(), 0);
        std::list<CLogBean> afterLogin;
        QCOMPARE(site.svc()->LogGetElement(0, 0, afterLogin), 0);
        QVERIFY(afterLogin.empty());
        // An empty condition is accepted with code 0, so a new result set exists before the logout
        // clears it.
        QCOMPARE(site.svc()->LogQueryElement("", &nTotal), 0);
        QCOMPARE(site.svc()->SessionLogout(), 0);
        std::list<CLogBean> afterLogout;
        QCOMPARE(site.svc()->LogGetElement(0, 10, afterLogout), 0);
        QVERIFY(afterLogout.empty());
    }

    void seededHistoryForBenchmarks()
    {
        SimControl::SetNow(kSeeded);
        LoggedInSite site;
        const std::string strSpan = Between(kSeeded - 2 * 86400, kSeeded - 1);
        unsigned int nBefore = 0;
        QCOMPARE(site.svc()->LogQueryElement(strSpan.c_str(), &nBefore), 0);
        QVERIFY(SimControl::SeedOperationLog(1000, 2));
        unsigned int nAfter = 0;
        QCOMPARE(site.svc()->LogQueryElement(strSpan.c_str(), &nAfter), 0);
        // Seeding adds exactly 1000 records inside the span queried, the two days before kSeeded.
        QCOMPARE(nAfter - nBefore, 1000u);
    }

    // Shortening the keep period deletes what it no longer keeps and tells the log page.
    void shorterKeepPurges()
    {
        SimControl::SetNow(kSeeded);
        LoggedInSite site;
        LogEvents events;
        // The observer is attached before the change so the purge event is caught. It is detached
        // at the end because it lives on this stack frame.
        QCOMPARE(site.svc()->AttachServiceEvent(&events, EVENT_GROUP_LOG), 0);
        const std::string strMonth = Between(kSeeded - 30 * 86400, kSeeded + 60);
        unsigned int nBefore = 0;
        QCOMPARE(site.svc()->LogQueryElement(strMonth.c_str(), &nBefore), 0);
        CLogParam param;
        QCOMPARE(site.svc()->GetSysConfig(SYS_CFG_LOG, param), 0);
        QCOMPARE(param.m_nOperLogKeep, 1);
        param.m_nOperLogKeep = 0; // ten days
        QCOMPARE(site.svc()->SetSysConfig(SYS_CFG_LOG, param), 0);
        QVERIFY(SimControl::WaitEventsDelivered());
        QCOMPARE(events.lstTypes, std::vector<int>{32});
        unsigned int nOld = 1;
        // This window ends one second before the ten-day boundary, so it holds only what the new
        // keep period drops.
        QCOMPARE(site.svc()->LogQueryElement(Between(kSeeded - 30 * 86400, kSeeded - 10 * 86400 - 1).c_str(), &nOld),
                 0);
        QCOMPARE(nOld, 0u);
        unsigned int nAfter = 0;
        QCOMPARE(site.svc()->LogQueryElement(strMonth.c_str(), &nAfter), 0);
        // Some of the month survives, but fewer records than before.
        QVERIFY(nAfter > 0 && nAfter < nBefore);
        // Storing the same setting again purges and tells nothing.
        QCOMPARE(site.svc()->SetSysConfig(SYS_CFG_LOG, param), 0);
        QVERIFY(SimControl::WaitEventsDelivered());
        // A second store of the same value adds no event.
        QCOMPARE(events.lstTypes.size(), size_t(1));
        QCOMPARE(site.svc()->DetachServiceEvent(&events, EVENT_GROUP_LOG), 0);
    }
};

TORVEL_TEST_MAIN(TestOpLog)
#include "tst_oplog.moc"
