// Access-control persons and cards of the service: the seeded persons, add, query and modify
// with their events, the refusals that leave the store untouched, cards and their limits,
// batch deletion taking the cards along, and the seeding of many persons.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <functional>
#include <mutex>
#include <set>
#include <vector>

using testsupport::LoggedInSite;

namespace {

// What a person observer heard while it lived: code, p1, p2 and the entries' ids. What was
// done before it came is heard by no one.
class PersonEvents : public IObserver<CEventBean>
{
public:
    PersonEvents()
    {
        SimControl::WaitEventsDelivered();
        CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_PERSON);
    }
    ~PersonEvents() override { CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_PERSON); }
    struct Heard
    {
        int nCode;
        long long lParam1;
        long long lParam2;
        std::vector<long long> entries;
        bool operator==(const Heard& o) const
        {
            return nCode == o.nCode && lParam1 == o.lParam1 && lParam2 == o.lParam2 && entries == o.entries;
        }
    };
    void Update(CEventBean& e) override
    {
        Heard h{e.m_nEventType, e.m_lParam1, e.m_lParam2, {}};
        for (const CEventEntry& entry : e.m_listEntry)
            h.entries.push_back(entry.m_lObjectId);
        std::lock_guard<std::mutex> lock(m);
        heard.push_back(h);
    }
    std::vector<Heard> take()
    {
        SimControl::WaitEventsDelivered();
        std::lock_guard<std::mutex> lock(m);
        std::vector<Heard> out;
        out.swap(heard);
        return out;
    }
    std::mutex m;
    std::vector<Heard> heard;
};

QString Describe(const std::vector<PersonEvents::Heard>& lst)
{
    QStringList out;
    for (const PersonEvents::Heard& h : lst) {
        QStringList ids;
        for (long long l : h.entries)
            ids << QString::number(l);
        out << QStringLiteral("%1/%2/%3[%4]").arg(h.nCode).arg(h.lParam1).arg(h.lParam2).arg(ids.join(','));
    }
    return out.join(QLatin1Char(' '));
}

CAcsPerson Person(const std::string& strName, const std::string& strIdentity)
{
    CAcsPerson p;
    p.strName = strName;
    p.nGender = 0;
    p.strIdentityNo = strIdentity;
    p.strTelephone = "555-0100";
    p.strCompany = "Acme";
    p.strDepartment = "Ops";
    p.strDescription = "night shift";
    return p;
}

std::list<CAcsPerson> Persons(CServiceManager* pSvc)
{
    std::list<CAcsPerson> lst;
    if (pSvc->GetACSPersonlist(lst) != 0)
        lst.clear();
    return lst;
}

QStringList Cards(CServiceManager* pSvc, long long lPerson)
{
    std::list<CAcsPersonCard> lst;
    pSvc->GetACSPersonCardList(lPerson, lst);
    QStringList out;
    for (const CAcsPersonCard& c : lst)
        out << QString::fromStdString(c.strCardNo);
    return out;
}

long long CardId(CServiceManager* pSvc, long long lPerson, const std::string& strNo)
{
    std::list<CAcsPersonCard> lst;
    pSvc->GetACSPersonCardList(lPerson, lst);
    for (const CAcsPersonCard& c : lst) {
        if (c.strCardNo == strNo)
            return c.lCardId;
    }
    return 0;
}

// Two persons of its own on the demo site, with one card each.
struct Fixture
{
    CAcsPerson a = Person("Ann", "ID-A");
    CAcsPerson b = Person("Bo", "ID-B");
};

using Change = std::function<int(CServiceManager*, Fixture&)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class TestAccessPersons : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SimControl::ClearFaults(); }

    // A fresh logged-in site holds exactly 12 seeded persons; the loop then checks ids, name
    // scripts and card numbers over all of them.
    void seededPersons()
    {
        LoggedInSite site;
        const std::list<CAcsPerson> lst = Persons(site.svc());
        QCOMPARE(int(lst.size()), 12);
        bool bLatin = false;
        bool bChinese = false;
        long long lLast = 0;
        std::set<std::string> cardNos;
        for (const CAcsPerson& p : lst) {
            // Ids must rise strictly in list order and stay within 31 bits, up to 0x7FFFFFFF, so
            // the list comes in id order and no id repeats.
            QVERIFY(p.lPersonId > lLast && p.lPersonId <= 0x7FFFFFFFLL);
            lLast = p.lPersonId;
            // A first character above code point 0x2E80 counts as Chinese and anything else as
            // Latin; the check after the loop needs at least one of each among the seeds.
            const QString strName = QString::fromStdString(p.strName);
            (strName.at(0).unicode() > 0x2E80 ? bChinese : bLatin) = true;
            // Every seeded person must own at least one card, and the set insertion fails on any
            // card number that appears twice across all persons.
            const QStringList cards = Cards(site.svc(), p.lPersonId);
            QVERIFY2(!cards.isEmpty(), qPrintable(strName));
            for (const QString& c : cards)
                QVERIFY(cardNos.insert(c.toStdString()).second);
        }
        QVERIFY(bLatin && bChinese);
    }

    // Covers the add, query and modify path, the two events it raises, and whether the
    // modification survives a restart.
    void addQueryModifyAndTheirEvents()
    {
        LoggedInSite site;
        CServiceManager* pSvc = site.svc();
        // Created after login, so the observer hears only the add and modify below and nothing
        // from the site's setup.
        PersonEvents events;

        // The surrounding spaces and gender 5 check that add stores its input as given; the query
        // below must return exactly these values.
        CAcsPerson added = Person("  张伟 Zhang Wei  ", "");
        added.nGender = 5;
        // On success add writes the new id into added, which the query and the later modify rely
        // on.
        QCOMPARE(pSvc->ACSPersonCtrl(ACS_PERSON_ADD, added), 0);
        QVERIFY(added.lPersonId > 0 && added.lPersonId <= 0x7FFFFFFFLL);
        CAcsPerson read;
        read.lPersonId = added.lPersonId;
        QCOMPARE(pSvc->ACSPersonCtrl(ACS_PERSON_QUERY, read), 0);
        QVERIFY(read == added); // kept as given: untrimmed name, gender 5
        // A newly added person comes last in the full list.
        QCOMPARE(Persons(pSvc).back(), added);

        CAcsPerson changed = added;
        changed.strTelephone = "13800000000";
        // Forty characters of description are accepted here, while the refusal row with 41 is
        // rejected with code 2.
        changed.strDescription = std::string(40, 'r');
        QCOMPARE(pSvc->ACSPersonCtrl(ACS_PERSON_MODIFY, changed), 0);
        const auto heard = events.take();
        // The add is heard as EVENT_ACS_PERSON with p2 0 and the modify with p2 2, each naming the
        // person as its single entry; the batch deletion test expects p2 1 for a delete.
        const std::vector<PersonEvents::Heard> want = {{EVENT_ACS_PERSON, 0, 0, {added.lPersonId}},
                                                       {EVENT_ACS_PERSON, 0, 2, {added.lPersonId}}};
        QVERIFY2(heard == want, qPrintable(Describe(heard)));

        // After restart and a fresh login the query can only be answered from storage, so equality
        // with changed shows that the modify persisted.
        QCOMPARE(site.restart(), 0);
        QCOMPARE(site.login(), 0);
        CAcsPerson after;
        after.lPersonId = added.lPersonId;
        QCOMPARE(pSvc->ACSPersonCtrl(ACS_PERSON_QUERY, after), 0);
        QVERIFY(after == changed);
    }

    // Each row is a callback that makes one call expected to be refused, together with the code it
    // must return; the row names pair 2084 with unknown persons, 2085 with identity clashes and 2
    // with invalid input.
    void refusalsChangeNothing_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("nCode");
        QTest::newRow("query of an unknown person") << Change([](CServiceManager* p, Fixture&) {
            CAcsPerson x;
            // 999999 serves as an id that no person in the site holds.
            x.lPersonId = 999999;
            return p->ACSPersonCtrl(ACS_PERSON_QUERY, x);
        }) << 2084;
        QTest::newRow("modify of an unknown person") << Change([](CServiceManager* p, Fixture& f) {
            CAcsPerson x = f.a;
            x.lPersonId = 999999;
            return p->ACSPersonCtrl(ACS_PERSON_MODIFY, x);
        }) << 2084;
        QTest::newRow("add with a used ID number") << Change([](CServiceManager* p, Fixture&) {
            // Cy reuses a's identity number "ID-A", which the fixture has already added.
            CAcsPerson x = Person("Cy", "ID-A");
            return p->ACSPersonCtrl(ACS_PERSON_ADD, x);
        }) << 2085;
        QTest::newRow("modify to another's ID number") << Change([](CServiceManager* p, Fixture& f) {
            // b takes a's identity number through a modify instead of an add; the same code 2085
            // is expected.
            CAcsPerson x = f.b;
            x.strIdentityNo = "ID-A";
            return p->ACSPersonCtrl(ACS_PERSON_MODIFY, x);
        }) << 2085;
        QTest::newRow("blank name") << Change([](CServiceManager* p, Fixture&) {
            CAcsPerson x = Person("   ", "");
            return p->ACSPersonCtrl(ACS_PERSON_ADD, x);
        }) << 2;
        QTest::newRow("21 characters of company") << Change([](CServiceManager* p, Fixture& f) {
            CAcsPerson x = f.a;
            x.strCompany = std::string(21, 'c');
            return p->ACSPersonCtrl(ACS_PERSON_MODIFY, x);
        }) << 2;
        QTest::newRow("41 characters of remarks") << Change([](CServiceManager* p, Fixture&) {
            CAcsPerson x = Person("Cy", "");
            x.strDescription = std::string(41, 'r');
            return p->ACSPersonCtrl(ACS_PERSON_ADD, x);
        }) << 2;
        QTest::newRow("unknown operation")
            << Change([](CServiceManager* p, Fixture& f) { return p->ACSPersonCtrl(7, f.a); }) << 2;
        // A-1 is the card the test body gives to a before the change runs, so b cannot take it.
        QTest::newRow("card number in use") << Change([](CServiceManager* p, Fixture& f) {
            CAcsPersonCard c;
            c.strCardNo = "A-1";
            return p->AddACSPersonCardInfo(f.b.lPersonId, c);
        }) << 2086;
        QTest::newRow("card for an unknown person") << Change([](CServiceManager* p, Fixture&) {
            CAcsPersonCard c;
            c.strCardNo = "Z-1";
            return p->AddACSPersonCardInfo(999999, c);
        }) << 2084;
        QTest::newRow("empty card number") << Change([](CServiceManager* p, Fixture& f) {
            CAcsPersonCard c;
            return p->AddACSPersonCardInfo(f.a.lPersonId, c);
        }) << 2;
        QTest::newRow("unknown card") << Change([](CServiceManager* p, Fixture&) {
            return p->DeleteACSPersonCardInfo(999999);
        }) << 2087;
        QTest::newRow("injected failure of a delete") << Change([](CServiceManager* p, Fixture& f) {
            // The next BatchDeleteACSPerson call fails with 1001; the lambda returns that code
            // only when the entry's m_nErrCode is still 0, and returns -1 otherwise so that the
            // row fails.
            SimControl::FailNext("BatchDeleteACSPerson", 1, 1001);
            std::list<CBatchTaskResult> lst = {CBatchTaskResult(f.a.lPersonId, 0)};
            const int rc = p->BatchDeleteACSPerson(lst);
            return lst.front().m_nErrCode == 0 ? rc : -1; // entries untouched
        }) << 1001;
    }

    // Sets up a and b, gives a the card A-1 and snapshots the list; it then runs one refused
    // change and checks the code, the persons, both card lists and that no event was heard.
    void refusalsChangeNothing()
    {
        QFETCH(Change, change);
        QFETCH(int, nCode);
        LoggedInSite site;
        CServiceManager* pSvc = site.svc();
        Fixture f;
        // The adds write ids into f.a and f.b, and the lambdas read those ids through the Fixture
        // reference.
        QCOMPARE(pSvc->ACSPersonCtrl(ACS_PERSON_ADD, f.a), 0);
        QCOMPARE(pSvc->ACSPersonCtrl(ACS_PERSON_ADD, f.b), 0);
        CAcsPersonCard card;
        card.strCardNo = "A-1";
        QCOMPARE(pSvc->AddACSPersonCardInfo(f.a.lPersonId, card), 0);
        const std::list<CAcsPerson> before = Persons(pSvc);
        // Attached only after setup, so the adds and the card above are not counted as events of
        // the refused call.
        PersonEvents events;

        QCOMPARE(change(pSvc, f), nCode);
        QCOMPARE(Persons(pSvc), before);
        QCOMPARE(Cards(pSvc, f.a.lPersonId), QStringList{"A-1"});
        QCOMPARE(Cards(pSvc, f.b.lPersonId), QStringList());
        QVERIFY2(events.take().empty(), "a refused call raised an event");
    }

    // Two persons with an empty identity number both add, so an empty number is not held to the
    // uniqueness rule behind 2085.
    void emptyIdentityNumbersNeverClash()
    {
        LoggedInSite site;
        CAcsPerson a = Person("Ann", "");
        CAcsPerson b = Person("Bo", "");
        QCOMPARE(site.svc()->ACSPersonCtrl(ACS_PERSON_ADD, a), 0);
        QCOMPARE(site.svc()->ACSPersonCtrl(ACS_PERSON_ADD, b), 0);
        // a person keeps its own number on a change, and twenty Chinese characters fit a field
        CAcsPerson c = Person("Cy", "ID-C");
        QCOMPARE(site.svc()->ACSPersonCtrl(ACS_PERSON_ADD, c), 0);
        c.strDepartment = "一二三四五六七八九十一二三四五六七八九十";
        QCOMPARE(site.svc()->ACSPersonCtrl(ACS_PERSON_MODIFY, c), 0);
    }

    // Five cards fit on a person and a sixth is refused with 2088; deleting one card frees a
    // place, and the list keeps the order in which cards were added.
    void cardsKeepTheirOrderAndLimit()
    {
        LoggedInSite site;
        CServiceManager* pSvc = site.svc();
        CAcsPerson p = Person("Ann", "");
        QCOMPARE(pSvc->ACSPersonCtrl(ACS_PERSON_ADD, p), 0);
        PersonEvents events;
        // The numbers are unsorted and one is padded with spaces, so the comparison below fails if
        // the service sorts or trims them.
        const QStringList numbers = {" 10002 ", "10001", "x", "10003", "10004"};
        for (const QString& n : numbers) {
            CAcsPersonCard c;
            c.strCardNo = n.toStdString();
            QCOMPARE(pSvc->AddACSPersonCardInfo(p.lPersonId, c), 0);
            // On success the add writes the new card id into c, and that id must fit in 31 bits.
            QVERIFY(c.lCardId > 0 && c.lCardId <= 0x7FFFFFFFLL);
        }
        QCOMPARE(Cards(pSvc, p.lPersonId), numbers); // untrimmed, in the order added
        CAcsPersonCard sixth;
        sixth.strCardNo = "10005";
        QCOMPARE(pSvc->AddACSPersonCardInfo(p.lPersonId, sixth), 2088);
        // CardId finds the id of card "x"; deleting it leaves four cards, so the same sixth card
        // is now accepted and comes last.
        QCOMPARE(pSvc->DeleteACSPersonCardInfo(CardId(pSvc, p.lPersonId, "x")), 0);
        QCOMPARE(pSvc->AddACSPersonCardInfo(p.lPersonId, sixth), 0);
        QCOMPARE(Cards(pSvc, p.lPersonId), (QStringList{" 10002 ", "10001", "10003", "10004", "10005"}));

        const auto heard = events.take();
        // Seven events come from five adds, one delete and the final add, while the refused sixth
        // card raises none; each has p1 and its single entry set to the person and p2 0, for adds
        // and deletes alike.
        QCOMPARE(int(heard.size()), 7);
        for (const PersonEvents::Heard& h : heard) {
            const PersonEvents::Heard want{EVENT_ACS_PERSON_CARD, p.lPersonId, 0, {p.lPersonId}};
            QVERIFY2(h == want, qPrintable(Describe(heard)));
        }
    }

    // A batch delete removes persons one entry at a time, reports a code for each entry, and takes
    // each deleted person's cards along.
    void batchDeleteTakesCardsAlong()
    {
        LoggedInSite site;
        CServiceManager* pSvc = site.svc();
        // Identity numbers "1", "2" and "3" keep the three persons apart; their cards become
        // card-A, card-B and card-C.
        std::vector<CAcsPerson> people = {Person("A", "1"), Person("B", "2"), Person("C", "3")};
        for (CAcsPerson& p : people) {
            QCOMPARE(pSvc->ACSPersonCtrl(ACS_PERSON_ADD, p), 0);
            CAcsPersonCard c;
            c.strCardNo = "card-" + p.strName;
            QCOMPARE(pSvc->AddACSPersonCardInfo(p.lPersonId, c), 0);
        }
        const size_t nBefore = Persons(pSvc).size();
        // Only the entry for B is made to fail, with 5023, while A and C go through.
        SimControl::FailBatchIds("BatchDeleteACSPerson", {people[1].lPersonId}, 5023);
        PersonEvents events;
        std::list<CBatchTaskResult> lst;
        for (const CAcsPerson& p : people)
            lst.emplace_back(p.lPersonId, 0);
        // 999999 names no person, so its entry gets 2084 while the call as a whole still returns
        // 0; results come back in m_nErrCode in the same order as the entries.
        lst.emplace_back(999999, 0);
        QCOMPARE(pSvc->BatchDeleteACSPerson(lst), 0);
        QList<int> codes;
        for (const CBatchTaskResult& r : lst)
            codes << r.m_nErrCode;
        QCOMPARE(codes, (QList<int>{0, 5023, 0, 2084}));
        // Only A and C are gone, so the count drops by two.
        QCOMPARE(Persons(pSvc).size(), nBefore - 2);

        // one event per deleted person
        const auto heard = events.take();
        // Only successful entries raise events, one per person, with p2 1; B's failure and the
        // unknown id raise none.
        const std::vector<PersonEvents::Heard> want = {{EVENT_ACS_PERSON, 0, 1, {people[0].lPersonId}},
                                                       {EVENT_ACS_PERSON, 0, 1, {people[2].lPersonId}}};
        QVERIFY2(heard == want, qPrintable(Describe(heard)));

        // the deleted persons' cards are gone: their numbers are free again
        CAcsPersonCard again;
        // card-A belonged to the deleted A, and B can take it only because A's cards went with A.
        again.strCardNo = "card-A";
        QCOMPARE(pSvc->AddACSPersonCardInfo(people[1].lPersonId, again), 0);
        QCOMPARE(Cards(pSvc, people[0].lPersonId), QStringList());
        std::list<CAcsPersonCard> none;
        // Asking for the cards of a deleted person returns 2084, the same code as for a person who
        // never existed.
        QCOMPARE(pSvc->GetACSPersonCardList(people[0].lPersonId, none), 2084);
    }

    // Seeding adds many persons without duplicate identity or card numbers, leaves hand-made cards
    // with their owners and raises no events.
    void seedingManyPersons()
    {
        LoggedInSite site;
        CServiceManager* pSvc = site.svc();
        // a number entered by hand before is not taken from its owner
        CAcsPerson own = Person("Own", "");
        QCOMPARE(pSvc->ACSPersonCtrl(ACS_PERSON_ADD, own), 0);
        CAcsPersonCard c;
        // A card number set by hand before seeding; the checks at the end require that it stays
        // with own.
        c.strCardNo = "300000140";
        QCOMPARE(pSvc->AddACSPersonCardInfo(own.lPersonId, c), 0);
        PersonEvents events;

        const size_t nBefore = Persons(pSvc).size();
        // The two calls of 300 and 200 must add exactly 500 persons in total, so the second call
        // adds to the first and replaces none of it.
        QVERIFY(SimControl::SeedPersons(300));
        QVERIFY(SimControl::SeedPersons(200));
        const std::list<CAcsPerson> lst = Persons(pSvc);
        QCOMPARE(lst.size(), nBefore + 500);
        std::set<std::string> identities;
        std::set<std::string> cards;
        for (const CAcsPerson& p : lst) {
            // Non-empty identity numbers must be unique across seeded and hand-added persons;
            // empty ones are skipped because several persons may share them.
            if (!p.strIdentityNo.empty())
                QVERIFY2(identities.insert(p.strIdentityNo).second, p.strIdentityNo.c_str());
            for (const QString& n : Cards(pSvc, p.lPersonId))
                QVERIFY2(cards.insert(n.toStdString()).second, qPrintable(n));
        }
        QCOMPARE(Cards(pSvc, own.lPersonId), QStringList{"300000140"});
        // Seeding raises no person events on the attached observer.
        QVERIFY(events.take().empty());
    }
};

TORVEL_TEST_MAIN(TestAccessPersons)
#include "tst_access_persons.moc"
