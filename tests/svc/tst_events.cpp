// Delivery of service events to observers: thread, order, re-entrance and detaching.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <atomic>
#include <mutex>
#include <thread>

using testsupport::LoggedInSite;
using testsupport::WaitFor;

namespace {

// Records what it is told, and on which thread.
class RecordingObserver : public IObserver<CEventBean>
{
public:
    // Runs on whichever thread delivers the event, and the tests assert that this is never the
    // test thread, so both vectors are touched only under m. pfnOnEvent is called while m is still
    // held. A callback must therefore not call count() or lock m itself, because std::mutex is not
    // recursive and the thread would block on its own lock.
    void Update(CEventBean& e) override
    {
        std::lock_guard<std::mutex> lock(m);
        types.push_back(e.m_nEventType);
        threads.push_back(QThread::currentThread());
        if (pfnOnEvent)
            pfnOnEvent(e);
    }
    // Takes the same lock as Update, so the test thread can read the size while delivery threads
    // are still appending.
    int count()
    {
        std::lock_guard<std::mutex> lock(m);
        return static_cast<int>(types.size());
    }

    // Guards types and threads. Tests that inspect both vectors directly take this lock
    // themselves, as treeChangeReachesGroupZeroOffTheGuiThread does.
    std::mutex m;
    // Kept parallel with threads: each Update appends exactly one entry to each, so index i of
    // both describes the same delivery.
    std::vector<int> types;
    std::vector<QThread*> threads;
    // Optional hook, run last in Update and under m. Empty by default, in which case the observer
    // only records.
    std::function<void(CEventBean&)> pfnOnEvent;
};

// Has no lock, so values may be read only after the observer is detached and WaitEventsDelivered
// has returned, as alarmSoundSwitchReachesEverySoundObserver does.
class SoundObserver : public IObserver<int>
{
public:
    void Update(int& n) override { values.push_back(n); }
    std::vector<int> values;
};

} // namespace

class TestEvents : public QObject
{
    Q_OBJECT

private slots:
    // Attaching one observer twice to a group must still give one delivery per event. An observer
    // on another group must hear nothing.
    void treeChangeReachesGroupZeroOffTheGuiThread()
    {
        LoggedInSite site;
        RecordingObserver tree, other;
        site.svc()->AttachServiceEvent(&tree, EVENT_GROUP_DEVICE);
        site.svc()->AttachServiceEvent(&tree, EVENT_GROUP_DEVICE);  // twice still delivers once
        site.svc()->AttachServiceEvent(&other, EVENT_GROUP_WALL);

        CDeviceBean dev;
        dev.m_strName = "Added Camera";
        dev.m_strIp = "10.9.9.9";
        dev.m_nDevType = -1;
        // A return of 0 means the device was added, and the call fills dev.m_lDevId, which the
        // later modify and delete reuse.
        QCOMPARE(site.svc()->DevAddElement(dev, -1), 0);
        QVERIFY(dev.m_lDevId > 0);
        QVERIFY(SimControl::WaitEventsDelivered());
        {
            std::lock_guard<std::mutex> lock(tree.m);
            // Counts only EVENT_ORG_TREE rather than the whole vector, so other event types that
            // the device group also carries do not affect the check. Exactly 1 proves the
            // duplicate attach did not double the delivery.
            QCOMPARE(std::count(tree.types.begin(), tree.types.end(), int(EVENT_ORG_TREE)), 1L);
            for (QThread* t : tree.threads)
                QVERIFY(t != QThread::currentThread());
        }
        // other is on the wall group, so a device change must leave it empty.
        QCOMPARE(other.count(), 0);

        // Change and delete raise it again.
        dev.m_strName = "Renamed Camera";
        QCOMPARE(site.svc()->DevModifyElement(dev), 0);
        QCOMPARE(site.svc()->DevDelElements({dev.m_lDevId}), 0);
        QVERIFY(SimControl::WaitEventsDelivered());
        {
            std::lock_guard<std::mutex> lock(tree.m);
            // 3 is one event each for the add, the modify and the delete.
            QCOMPARE(std::count(tree.types.begin(), tree.types.end(), int(EVENT_ORG_TREE)), 3L);
        }
        // tree and other are declared after site, so they are destroyed before it. Detaching them
        // here means the service no longer lists their addresses once they are gone.
        site.svc()->DetachServiceEvent(&tree, EVENT_GROUP_DEVICE);
        site.svc()->DetachServiceEvent(&other, EVENT_GROUP_WALL);
    }

    // Twenty rounds raise the odds of a detach landing while the burst thread's events are
    // mid-delivery. Each callback sleeps 50 µs and the detach comes about 200 µs after the burst
    // starts.
    void noCallbackAfterDetachUnderABurst()
    {
        LoggedInSite site;
        for (int round = 0; round < 20; ++round) {
            auto* pObserver = new RecordingObserver;
            std::atomic<bool> bDetached{false};
            std::atomic<int> nLate{0};
            // Captures the round's locals by reference. This is sound only because burst.join and
            // WaitEventsDelivered both finish before the round's scope ends.
            pObserver->pfnOnEvent = [&](CEventBean&) {
                // bDetached is set only after DetachServiceEvent has returned, so a call counted
                // here as late began after detach was complete.
                if (bDetached)
                    ++nLate;
                QThread::usleep(50);  // keep callbacks in flight while the detach happens
            };
            site.svc()->AttachServiceEvent(pObserver, EVENT_GROUP_DEVICE);
            std::thread burst([] {
                for (int i = 0; i < 500; ++i)
                    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_ORG_TREE));
            });
            QThread::usleep(200);
            site.svc()->DetachServiceEvent(pObserver, EVENT_GROUP_DEVICE);
            bDetached = true;
            // Deleting at once means the test requires that no callback starts after
            // DetachServiceEvent returns. nLate records any that does.
            delete pObserver;  // owners delete right after detaching
            // Joined before waiting, so all 500 raises are already queued when WaitEventsDelivered
            // is checked.
            burst.join();
            QVERIFY(SimControl::WaitEventsDelivered());
            QCOMPARE(nLate.load(), 0);
        }
    }

    void observerMayCallBackIntoTheLibrary()
    {
        LoggedInSite site;
        RecordingObserver relogin;
        // -1 is never a status the callback stores, so it shows whether the forced-logout branch
        // ran at all.
        int nStatusInside = -1;
        relogin.pfnOnEvent = [&](CEventBean& e) {
            if (e.m_nEventType == EVENT_FORCED_LOGOUT) {
                // The login dialog logs out from its callback.
                site.svc()->SessionLogout();
                // Read inside the callback right after logging out. The test expects 0 here, so
                // the logout must take effect during the callback.
                nStatusInside = site.svc()->SessionGetLoginStatus();
                // And may detach itself.
                site.svc()->DetachServiceEvent(&relogin, EVENT_GROUP_RELOGIN);
            }
        };
        site.svc()->AttachServiceEvent(&relogin, EVENT_GROUP_RELOGIN);
        // Two forced logouts are raised, but the callback detaches itself on the first. The count
        // of 1 asserted below shows the second never reached it.
        SimControl::ForceLogout(3);
        SimControl::ForceLogout(3);
        QVERIFY(SimControl::WaitEventsDelivered());
        QCOMPARE(nStatusInside, 0);
        QCOMPARE(relogin.count(), 1);
    }

    void eventCopiesOwnTheirPayload()
    {
        LoggedInSite site;
        RecordingObserver obs;
        // Assigned from inside the callback, so after delivery it must hold its own copy of every
        // field.
        CEventBean kept;
        obs.pfnOnEvent = [&](CEventBean& e) { kept = e; };
        site.svc()->AttachServiceEvent(&obs, EVENT_GROUP_ALARM_VOICE);
        {
            // Built in an inner block and destroyed before delivery is awaited. The checks on kept
            // therefore pass only if the raised event owns its own copy of the payload.
            CEventBean e(EVENT_ALARM_VOICE, 7, 8, 9);
            e.m_listText = {"${0} alarm", "${1}"};
            e.m_strText = "text";
            SimControl::RaiseEvent(EVENT_GROUP_ALARM_VOICE, e);
        }
        QVERIFY(SimControl::WaitEventsDelivered());
        site.svc()->DetachServiceEvent(&obs, EVENT_GROUP_ALARM_VOICE);
        // 9 is the fourth constructor argument above, which the comparison shows lands in
        // m_lParam3.
        QCOMPARE(kept.m_lParam3, 9LL);
        QCOMPARE(kept.m_listText.front(), std::string("${0} alarm"));
        QCOMPARE(kept.m_strText, std::string("text"));
    }

    void alarmSoundSwitchReachesEverySoundObserver()
    {
        LoggedInSite site;
        SoundObserver a, b;
        site.svc()->AlarmSoundAttachEvent(&a);
        site.svc()->AlarmSoundAttachEvent(&b);
        CAlarmParam param;
        QCOMPARE(site.svc()->GetSysConfig(SYS_CFG_ALARM, param), 0);
        // Precondition: the sound switch starts on (1), so the next call changes only the repeat
        // count.
        QCOMPARE(param.m_bAlarmSound, 1);
        param.m_nRepeatTimes = 3;  // no change of the switch: nobody hears
        QCOMPARE(site.svc()->SetSysConfig(SYS_CFG_ALARM, param), 0);
        param.m_bAlarmSound = 0;
        // This turns the switch from 1 to 0, so each attached sound observer should receive that
        // value.
        QCOMPARE(site.svc()->SetSysConfig(SYS_CFG_ALARM, param), 0);
        QVERIFY(SimControl::WaitEventsDelivered());
        site.svc()->AlarmSoundDetachEvent(&a);
        site.svc()->AlarmSoundDetachEvent(&b);
        // Exactly one entry, {0}, shows that the repeat-count change produced no notification and
        // the switch change produced one per observer.
        QCOMPARE(a.values, std::vector<int>{0});
        QCOMPARE(b.values, std::vector<int>{0});
    }
};

TORVEL_TEST_MAIN(TestEvents)
#include "tst_events.moc"
