// Raised alarms: stored, handed to alarm observers with their voice texts, and generated at
// random intervals while the service runs.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <mutex>

using testsupport::LoggedInSite;

namespace {

// Collects every alarm the service delivers. The mutex lets take() copy the vector while the
// QTRY_VERIFY polling in the generator test runs and Update calls may still arrive.
class AlarmObserver : public IObserver<CAlarmBean>
{
public:
    void Update(CAlarmBean& a) override
    {
        std::lock_guard<std::mutex> lock(m);
        alarms.push_back(a);
    }
    // Returns a copy made under the lock, so the caller can read it while further Update calls
    // keep appending.
    std::vector<CAlarmBean> take()
    {
        std::lock_guard<std::mutex> lock(m);
        return alarms;
    }
    std::mutex m;
    std::vector<CAlarmBean> alarms;
};

// Records alarm voice events. It is read only after WaitEventsDelivered and detaching, so it has
// no locked accessor.
class VoiceObserver : public IObserver<CEventBean>
{
public:
    void Update(CEventBean& e) override
    {
        std::lock_guard<std::mutex> lock(m);
        events.push_back(e);
    }
    std::mutex m;
    std::vector<CEventBean> events;
};

} // namespace

class TestAlarms : public QObject
{
    Q_OBJECT

private slots:
    void raisedAlarmReachesObserversAndIsStored_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<qlonglong>("source");
        QTest::addColumn<qlonglong>("storedSource");
        QTest::addColumn<QString>("sourceName");
        QTest::newRow("motion on a camera")
            << 501 << qlonglong(MakeChnId(1, 2)) << qlonglong(MakeChnId(1, 2)) << "NVR-HQ:Parking Lot";
        // A channel id goes in, but the alarm is expected to come back with source 1 and the
        // device name alone as its source text.
        QTest::newRow("device alarm named by a channel") << 19 << qlonglong(MakeChnId(1, 3)) << 1LL << "NVR-HQ";
        QTest::newRow("manual alarm of a device") << 1200 << 2LL << 2LL << "PTZ Dome";
    }

    void raisedAlarmReachesObserversAndIsStored()
    {
        QFETCH(int, type);
        QFETCH(qlonglong, source);
        QFETCH(qlonglong, storedSource);
        QFETCH(QString, sourceName);
        LoggedInSite site;
        AlarmObserver alarms;
        VoiceObserver voice;
        site.svc()->AlarmAttachEvent(&alarms);
        site.svc()->AttachServiceEvent(&voice, EVENT_GROUP_ALARM_VOICE);
        // The third argument is the level, checked against m_nLevel below. A result of 0 means
        // nothing was raised.
        const long long lId = SimControl::RaiseAlarm(type, source, 3);
        QVERIFY(lId > 0);
        // Waits for delivery to finish before detaching, so the counts below are not taken while
        // delivery is under way.
        QVERIFY(SimControl::WaitEventsDelivered());
        site.svc()->AlarmDetachEvent(&alarms);
        site.svc()->DetachServiceEvent(&voice, EVENT_GROUP_ALARM_VOICE);

        const auto got = alarms.take();
        QCOMPARE(int(got.size()), 1);
        QCOMPARE(got[0].m_lAlarmId, lId);
        QCOMPARE(got[0].m_nAlarmType, type);
        QCOMPARE(got[0].m_lSrcId, storedSource);
        QCOMPARE(QString::fromStdString(got[0].m_strAlarmSrc), sourceName);
        QCOMPARE(got[0].m_nLevel, 3);
        QCOMPARE(int(voice.events.size()), 1);
        QVERIFY(voice.events[0].m_pAlarm);
        QCOMPARE(*voice.events[0].m_pAlarm, got[0]);
        QVERIFY(!voice.events[0].m_listText.empty());

        // The element is fetched only after the restart, so the comparison covers what survived it
        // and not just what was delivered.
        QCOMPARE(site.restart(), 0);
        CAlarmBean stored;
        QCOMPARE(site.svc()->AlarmGetElement(lId, stored), 0);
        QCOMPARE(stored, got[0]);
    }

    void unknownSourceRaisesNothing()
    {
        LoggedInSite site;
        AlarmObserver alarms;
        site.svc()->AlarmAttachEvent(&alarms);
        // Both an unknown device (999) and an unknown channel (77) on device 1 give id 0 and no
        // observer call.
        QCOMPARE(SimControl::RaiseAlarm(501, MakeChnId(999, 1)), 0LL);
        QCOMPARE(SimControl::RaiseAlarm(501, MakeChnId(1, 77)), 0LL);
        QVERIFY(SimControl::WaitEventsDelivered());
        site.svc()->AlarmDetachEvent(&alarms);
        QVERIFY(alarms.take().empty());
    }

    void generatorRaisesAlarmsWhileRunning()
    {
        const QByteArray old = qgetenv("TORVEL_ALARM_INTERVAL");
        // Set before the inner scope creates the site, so the generator starts with a one-unit
        // interval.
        qputenv("TORVEL_ALARM_INTERVAL", "1");
        {
            LoggedInSite site;
            AlarmObserver alarms;
            site.svc()->AlarmAttachEvent(&alarms);
            // Polls take() for up to 10 s until at least two alarms have arrived, so the generator
            // ran more than once.
            QTRY_VERIFY_WITH_TIMEOUT(alarms.take().size() >= 2, 10000);
            site.svc()->AlarmDetachEvent(&alarms);
            for (const CAlarmBean& a : alarms.take()) {
                QVERIFY(a.m_lAlarmId > 0);
                QVERIFY(!a.m_strAlarmSrc.empty());
            }
        }
        // Put back after the inner scope has closed, so the site is gone before the old interval
        // returns.
        qputenv("TORVEL_ALARM_INTERVAL", old);
    }
};

TORVEL_TEST_MAIN(TestAlarms)
#include "tst_alarms.moc"
