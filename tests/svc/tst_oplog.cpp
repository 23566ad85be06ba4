// The operation log: what the site writes, the text condition language, paging.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

using testsupport::LoggedInSite;
using testsupport::TestSite;

class TestOpLog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSite> m_pSite;

    static unsigned int Count(CServiceManager* pSvc, const char* pszCond, int* pRc = nullptr)
    {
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
        m_pSite.reset(new TestSite);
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
        QCOMPARE(m_pSite->svc()->LogQueryElement("", &nAll), 0);
        QCOMPARE(nAll, 5u);
    }

    void cleanupTestCase() { m_pSite.reset(); }

    void conditions_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("expected"); // -1: refused as malformed
        QTest::newRow("everything") << "" << 5;
        QTest::newRow("login records") << "fl_log_type= 0 " << 4;
        QTest::newRow("failed ones") << "fl_log_type= 0 AND fl_log_result!= 0 " << 1;
        QTest::newRow("like, then AND without a blank") << "fl_log_user LIKE '%oper%'AND fl_log_result= 0 " << 1;
        QTest::newRow("name in a list") << "fl_log_user IN ('admin','nobody')" << 3;
        QTest::newRow("quote inside a literal") << "fl_log_user = 'o''brien' " << 0;
        QTest::newRow("escaped wildcard") << "fl_log_devname LIKE '%\\_%'" << 0;
        QTest::newRow("device") << "fl_log_devname LIKE '%Cam%'" << 1;
        QTest::newRow("time span") << "fl_log_time BETWEEN '2001-01-01 00:00:00' AND '2036-12-31 23:59:59' " << 5;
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
        const unsigned int n = Count(m_pSite->svc(), condition.toUtf8().constData(), &rc);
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
        m_pSite.reset(); // a site of its own
        LoggedInSite site;
        for (int i = 0; i < 6; ++i)
            QCOMPARE(site.login(), 0);
        unsigned int nTotal = 0;
        QCOMPARE(site.svc()->LogQueryElement("fl_log_type= 0 ", &nTotal), 0);
        QCOMPARE(nTotal, 7u);
        std::list<CLogBean> page, all;
        QCOMPARE(site.svc()->LogGetElement(5, 10, page), 0);
        QCOMPARE(int(page.size()), 2);
        QCOMPARE(site.svc()->LogGetElement(0, 0, all), 0);
        QCOMPARE(int(all.size()), 7);
        for (auto a = all.begin(), b = std::next(all.begin()); b != all.end(); ++a, ++b)
            QVERIFY(a->m_strTime >= b->m_strTime);
        QCOMPARE(all.front().m_nTextCode, 0);
        QCOMPARE(all.front().m_strParam1, std::string("admin"));
        std::list<CLogBean> beyond;
        QCOMPARE(site.svc()->LogGetElement(50, 10, beyond), 0);
        QVERIFY(beyond.empty());
        // A refused query keeps the previous result set.
        QCOMPARE(site.svc()->LogQueryElement("fl_log_type= ", &nTotal), int(SVC_ERR_INVALID_PARAM));
        std::list<CLogBean> again;
        QCOMPARE(site.svc()->LogGetElement(0, 0, again), 0);
        QCOMPARE(int(again.size()), 7);
    }
};

TORVEL_TEST_MAIN(TestOpLog)
#include "tst_oplog.moc"
