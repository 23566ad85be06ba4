// Stored views and sequences: the default views, custom views and sequences, their change
// events and their persistence.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <mutex>

using testsupport::LoggedInSite;

namespace {

// Records each delivered view or sequence event as an (event type, first parameter) pair. The
// mutex keeps Update calls and later reads of events from overlapping, and the tests read events
// only after waiting for delivery and detaching.
class ChangeEvents : public IObserver<CEventBean>
{
public:
    void Update(CEventBean& e) override
    {
        std::lock_guard<std::mutex> lock(m);
        events.emplace_back(e.m_nEventType, e.m_lParam1);
    }
    std::mutex m;
    std::vector<std::pair<int, long long>> events;
};

} // namespace

class TestViews : public QObject
{
    Q_OBJECT

private slots:
    void defaultViewsAreSeeded()
    {
        LoggedInSite site;
        std::list<CViewBean> views;
        QCOMPARE(site.svc()->ViewQueryElement(views, 1), 0);
        QVERIFY(views.size() >= 5);
        // These are the layouts expected for seeded views 1 through 5, in the order
        // ViewQueryElement returns them. The loop therefore also checks that the seeded views come
        // first and in id order.
        const int kLayouts[] = {0, 3, 11, 15, 17};
        auto it = views.begin();
        for (int i = 0; i < 5; ++i, ++it) {
            QCOMPARE(it->m_lId, static_cast<long long>(i + 1));
            QCOMPARE(it->m_nKind, 0);
            QCOMPARE(int(it->m_enLayout), kLayouts[i]);
        }
        CViewBean v;
        // Negative ids are expected to be reported as not found, not as invalid parameters.
        QCOMPARE(site.svc()->ViewGetElement(-1, v), int(SVC_ERR_NOT_FOUND));
        QCOMPARE(site.svc()->ViewGetElement(-2, v), int(SVC_ERR_NOT_FOUND));
    }

    void customViewLifecycle()
    {
        LoggedInSite site;
        ChangeEvents events;
        site.svc()->AttachServiceEvent(&events, EVENT_GROUP_VIEW);
        CViewBean view;
        // Kind 0 is what the seeded views carry. The reload below expects kind 1, so the caller's
        // value is overridden.
        view.m_nKind = 0; // stored as custom whatever the caller says
        view.m_strName = "Night Watch";
        view.m_enLayout = static_cast<VIDEO_LAYOUT_E>(11);
        // Every one of the 64 slots starts from defaults, so only slots 2 and 5 differ from an
        // empty view.
        for (int i = 0; i < 64; ++i)
            view.m_mapRes[i] = CViewRes();
        view.m_mapRes[2].m_lChnId = MakeChnId(1, 3);
        view.m_mapRes[2].m_nPreset = 4;
        view.m_mapRes[5].m_nResType = 1;
        view.m_mapRes[5].m_lSeqId = 1;
        QCOMPARE(site.svc()->ViewAddElement(view), 0);
        // The new id must come after the five seeded ids and fit in 31 bits.
        QVERIFY(view.m_lId > 5 && view.m_lId < (1LL << 31));
        CViewBean duplicate = view;
        // The copy keeps the same name and the id just assigned, so the add is expected to fail on
        // the name.
        QCOMPARE(site.svc()->ViewAddElement(duplicate), int(SVC_ERR_VIEW_NAME_EXISTS));

        view.m_strName = "Night Watch 2";
        QCOMPARE(site.svc()->ViewModifyElement(view), 0);
        // Restarting and logging in again makes the reads below come from stored data, not from
        // the running session.
        QCOMPARE(site.restart(), 0);
        QCOMPARE(site.login(), 0);
        CViewBean back;
        QCOMPARE(site.svc()->ViewGetElement(view.m_lId, back), 0);
        QCOMPARE(back.m_nKind, 1);
        QCOMPARE(back.m_strName, std::string("Night Watch 2"));
        QCOMPARE(back.m_mapRes[2].m_lChnId, MakeChnId(1, 3));
        QCOMPARE(back.m_mapRes[2].m_nPreset, 4);
        // m_nStream was never set on slot 2, so 255 is the default the service fills in.
        QCOMPARE(back.m_mapRes[2].m_nStream, 255);
        QCOMPARE(back.m_mapRes[5].m_nResType, 1);

        // Each entry gets its own error code while the call itself returns 0. Id 1 is a seeded
        // view and is refused as invalid, and 9999 matches nothing.
        std::list<CBatchTaskResult> del = {CBatchTaskResult(1, 0), CBatchTaskResult(view.m_lId, 0),
                                           CBatchTaskResult(9999, 0)};
        QCOMPARE(site.svc()->ViewDelElements(del), 0);
        auto it = del.begin();
        QCOMPARE(it->m_nErrCode, int(SVC_ERR_INVALID_PARAM));
        QCOMPARE((++it)->m_nErrCode, 0);
        QCOMPARE((++it)->m_nErrCode, int(SVC_ERR_NOT_FOUND));
        QCOMPARE(site.svc()->ViewGetElement(view.m_lId, back), int(SVC_ERR_NOT_FOUND));

        // Events arrive asynchronously, so the list is read only after delivery has finished and
        // the observer is detached.
        QVERIFY(SimControl::WaitEventsDelivered());
        site.svc()->DetachServiceEvent(&events, EVENT_GROUP_VIEW);
        // Add and modify before the restart; the delete after it raised its own.
        QVERIFY(events.events.size() >= 2);
        // Every view change is expected to carry event type 59.
        for (const auto& e : events.events)
            QCOMPARE(e.first, 59);
    }

    void sequenceLifecycle()
    {
        LoggedInSite site;
        ChangeEvents events;
        site.svc()->AttachServiceEvent(&events, EVENT_GROUP_SEQUENCE);
        CPatrolBean seq;
        seq.m_strName = "Perimeter";
        seq.m_nInterval = 4; // below the shortest step
        // The sequence has no resources yet, so this add is rejected because of the interval.
        QCOMPARE(site.svc()->PatrolAddElement(seq), int(SVC_ERR_INVALID_PARAM));
        seq.m_nInterval = 20;
        for (int i = 0; i < 3; ++i) {
            CPatrolRes r;
            r.m_lChnId = MakeChnId(1, i);
            seq.m_vecRes.push_back(r);
        }
        seq.m_vecRes.push_back(seq.m_vecRes.front()); // duplicates are allowed
        QCOMPARE(site.svc()->PatrolAddElement(seq), 0);
        QVERIFY(seq.m_lId > 0);
        // The error code starts at -1, so a 0 later proves PatrolEnable wrote it. The same list is
        // reused for the delete.
        std::list<CBatchTaskResult> lst = {CBatchTaskResult(seq.m_lId, -1)};
        QCOMPARE(site.svc()->PatrolEnable(0, lst), 0);
        QCOMPARE(lst.front().m_nErrCode, 0);
        CPatrolBean back;
        QCOMPARE(site.svc()->PatrolGetElement(seq.m_lId, back), 0);
        QCOMPARE(back.m_nEnable, 0);
        QCOMPARE(int(back.m_vecRes.size()), 4);
        // The duplicate of the first step is kept, and it is kept last, in insertion order.
        QCOMPARE(back.m_vecRes.back().m_lChnId, MakeChnId(1, 0));
        QCOMPARE(site.svc()->PatrolDelElements(lst), 0);
        QCOMPARE(site.svc()->PatrolGetElement(seq.m_lId, back), int(SVC_ERR_NOT_FOUND));
        QVERIFY(SimControl::WaitEventsDelivered());
        site.svc()->DetachServiceEvent(&events, EVENT_GROUP_SEQUENCE);
        // Three events are expected, one for each successful add, enable and delete, and none for
        // the rejected add. Each carries type 60 and the sequence id.
        QCOMPARE(int(events.events.size()), 3);
        for (const auto& e : events.events) {
            QCOMPARE(e.first, 60);
            QCOMPARE(e.second, seq.m_lId);
        }
    }
};

TORVEL_TEST_MAIN(TestViews)
#include "tst_views.moc"
