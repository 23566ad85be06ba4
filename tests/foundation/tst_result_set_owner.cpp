// A page's own result set: its search counted once, recounted only when another count of the
// same family and type replaced the kept set, a failed count leaving the last search in place,
// and a forgotten search reading nothing.

#include "TestMain.h"
#include "result_set_owner.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

// Stands for the library's count call: answers with a total per search text, or a failure, and
// remembers the searches it was asked.
struct FakeCount
{
    int nResult = 0;
    int nTotal = 0;
    std::vector<std::string> vecAsked;

    ResultSetOwner::CountCall Call()
    {
        return [this](const CAlarmQueryCond& cond, int, int& nOutTotal) {
            vecAsked.push_back(cond.items.empty() ? std::string() : cond.items.front().value);
            if (nResult == 0)
                nOutTotal = nTotal;
            return nResult;
        };
    }
};

CAlarmQueryCond Search(const char* pszText)
{
    CAlarmQueryCond cond;
    cond.items.emplace_back(3, 5, pszText);
    return cond;
}

// Every test uses record types of its own: the kept sets are the process's.
int g_nNextType = 1000;

} // namespace

class TestResultSetOwner : public QObject
{
    Q_OBJECT

private slots:
    void countMakesTheSetThePages();
    void anotherCountOfTheKeyTakesTheSet_data();
    void anotherCountOfTheKeyTakesTheSet();
    void failedCountKeepsTheLastSearch();
    void failedRecountIsTriedAgain();
    void forgottenSearchHasNoSet();
};

void TestResultSetOwner::countMakesTheSetThePages()
{
    FakeCount fake;
    fake.nTotal = 42;
    ResultSetOwner owner(ResultSetOwner::Face, ++g_nNextType, fake.Call());
    QVERIFY(!owner.HasSearch());

    QCOMPARE(owner.Count(Search("gate")), 0);
    QVERIFY(owner.HasSearch());
    QCOMPARE(owner.Total(), 42);

    bool bRecounted = true;
    QCOMPARE(owner.Ensure(bRecounted), 0);
    QVERIFY(!bRecounted);
    QCOMPARE(fake.vecAsked.size(), size_t(1));
}

void TestResultSetOwner::anotherCountOfTheKeyTakesTheSet_data()
{
    QTest::addColumn<int>("nOtherFamily");
    QTest::addColumn<int>("nTypeOffset");
    QTest::addColumn<bool>("bRecount");

    QTest::newRow("same family and type") << int(ResultSetOwner::Face) << 0 << true;
    QTest::newRow("other type") << int(ResultSetOwner::Face) << 1 << false;
    QTest::newRow("other family") << int(ResultSetOwner::Vehicle) << 0 << false;
}

void TestResultSetOwner::anotherCountOfTheKeyTakesTheSet()
{
    QFETCH(int, nOtherFamily);
    QFETCH(int, nTypeOffset);
    QFETCH(bool, bRecount);

    const int nType = (g_nNextType += 2);
    FakeCount fake;
    fake.nTotal = 30;
    ResultSetOwner owner(ResultSetOwner::Face, nType, fake.Call());
    QCOMPARE(owner.Count(Search("gate")), 0);

    // Another page's search, or an export's count, of its own key.
    FakeCount other;
    ResultSetOwner otherOwner(nOtherFamily, nType + nTypeOffset, other.Call());
    QCOMPARE(otherOwner.Count(Search("lobby")), 0);

    fake.nTotal = 25;
    bool bRecounted = false;
    QCOMPARE(owner.Ensure(bRecounted), 0);
    QCOMPARE(bRecounted, bRecount);
    if (bRecount) {
        // The page's own search again, with the total the set has now.
        QCOMPARE(fake.vecAsked, (std::vector<std::string>{"gate", "gate"}));
        QCOMPARE(owner.Total(), 25);
        QCOMPARE(owner.Ensure(bRecounted), 0);
        QVERIFY(!bRecounted);
    } else {
        QCOMPARE(fake.vecAsked.size(), size_t(1));
        QCOMPARE(owner.Total(), 30);
    }
}

void TestResultSetOwner::failedCountKeepsTheLastSearch()
{
    FakeCount fake;
    fake.nTotal = 12;
    ResultSetOwner owner(ResultSetOwner::Vehicle, ++g_nNextType, fake.Call());
    QCOMPARE(owner.Count(Search("first")), 0);

    fake.nResult = 7;
    QCOMPARE(owner.Count(Search("second")), 7);
    QVERIFY(owner.HasSearch());
    QCOMPARE(owner.Total(), 12);

    // The failed count replaced nothing: the kept set is still the first search's.
    bool bRecounted = true;
    QCOMPARE(owner.Ensure(bRecounted), 0);
    QVERIFY(!bRecounted);
}

void TestResultSetOwner::failedRecountIsTriedAgain()
{
    const int nType = ++g_nNextType;
    FakeCount fake;
    fake.nTotal = 9;
    ResultSetOwner owner(ResultSetOwner::Vehicle, nType, fake.Call());
    QCOMPARE(owner.Count(Search("plate")), 0);
    FakeCount other;
    ResultSetOwner(ResultSetOwner::Vehicle, nType, other.Call()).Count(Search("export"));

    fake.nResult = 5;
    bool bRecounted = false;
    QCOMPARE(owner.Ensure(bRecounted), 5);
    QVERIFY(bRecounted);

    // The set is still not the page's: the next read counts the same search again.
    fake.nResult = 0;
    fake.nTotal = 8;
    QCOMPARE(owner.Ensure(bRecounted), 0);
    QVERIFY(bRecounted);
    QCOMPARE(fake.vecAsked, (std::vector<std::string>{"plate", "plate", "plate"}));
    QCOMPARE(owner.Total(), 8);
}

void TestResultSetOwner::forgottenSearchHasNoSet()
{
    FakeCount fake;
    ResultSetOwner owner(ResultSetOwner::Face, ++g_nNextType, fake.Call());
    QCOMPARE(owner.Count(Search("gate")), 0);
    owner.Forget();
    QVERIFY(!owner.HasSearch());
}

TORVEL_TEST_MAIN(TestResultSetOwner)
#include "tst_result_set_owner.moc"
