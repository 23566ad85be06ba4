// The alarm vocabulary: type, level, group, status and external-alarm names with the level
// colours, the display name of an alarm source, and the alarm seconds and picture key that the
// alarm lists derive from a record.

#include "TestMain.h"
#include "alarm_common.h"
#include "alarm_record_form.h"

#include "TestSite.h"
#include "UiWatch.h"

#include <QDateTime>
#include <QtTest>

using testsupport::ClientLog;
using testsupport::LoggedInSite;

class TestAlarmVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_site.isLoggedIn()); }

    // Each row pairs a type and sub-type with the expected name, and an empty name marks a type
    // the lookup rejects. For 701 and 801, a listed sub-type gives its own name, and any other
    // sub-type, including -1 and 123, falls back to the general name of that family.
    void typeNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("subType");
        QTest::addColumn<QString>("name");
        QTest::newRow("motion") << 501 << qint64(-1) << "Motion Detection Started";
        QTest::newRow("manual") << 1200 << qint64(0) << "Manual Alarm";
        QTest::newRow("panel, known sub-type") << 701 << qint64(100102) << "Panic Alarm";
        QTest::newRow("panel, unknown sub-type") << 701 << qint64(-1) << "Alarm Control Panel";
        QTest::newRow("door, known sub-type") << 801 << qint64(100999) << "Door Lock Fault";
        QTest::newRow("door, unknown sub-type") << 801 << qint64(123) << "Door Access Control";
        QTest::newRow("2, not a type") << 2 << qint64(0) << "";
        QTest::newRow("1203, a pseudo value") << 1203 << qint64(0) << "";
    }
    // The name and the log are checked together, so a rejected type must both return empty text
    // and leave a log line.
    void typeNames()
    {
        QFETCH(int, type);
        QFETCH(qint64, subType);
        QFETCH(QString, name);
        QCOMPARE(AlarmRecordForm::GetAlarmTypeName(type, subType), name);
        // The log line is keyed by the type number, so lines from earlier rows cannot satisfy a
        // later row. For example, type 2 must add "Invalid alarm type [2]", while the log must
        // never contain "Invalid alarm type [501]".
        const QString strLine = QStringLiteral("Invalid alarm type [%1]").arg(type);
        QCOMPARE(ClientLog().contains(strLine), name.isEmpty());
    }

    // Level indices are zero-based: 0 shows as "Level 1" and 4 as "Level 5". Both -1 and 5 fall
    // outside the scale and must come back with no name and white.
    void levels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("-1") << -1 << "" << QColor(255, 255, 255);
        QTest::newRow("0") << 0 << "Level 1" << QColor(255, 0, 0);
        QTest::newRow("1") << 1 << "Level 2" << QColor(250, 66, 9);
        QTest::newRow("2") << 2 << "Level 3" << QColor(255, 120, 0);
        QTest::newRow("3") << 3 << "Level 4" << QColor(254, 173, 16);
        QTest::newRow("4") << 4 << "Level 5" << QColor(255, 206, 57);
        QTest::newRow("5") << 5 << "" << QColor(255, 255, 255);
    }
    void levels()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        QCOMPARE(AlarmRecordForm::GetAlarmLevelName(level), name);
        QCOMPARE(AlarmRecordForm::GetAlarmLevelColor(level), colour);
        // The colour must be fully opaque for every level, including the white used outside the
        // scale.
        QCOMPARE(AlarmRecordForm::GetAlarmLevelColor(level).alpha(), 255);
        // The log rule matches the one for types: a warning naming the level appears exactly when
        // the name is empty.
        QCOMPARE(ClientLog().contains(QStringLiteral("Invalid alarm level [%1]").arg(level)), name.isEmpty());
    }

    void groupStatusAndExternalNames()
    {
        // Group names in code order from 5000, so 5000 gives "Device" and 5008 gives "Event".
        const QStringList lstGroup = {"Device",
                                      "System",
                                      "Video Channel",
                                      "VCA",
                                      "Alarm Input",
                                      "Alarm Control Panel",
                                      "Door Access Control",
                                      "External Alarm",
                                      "Event"};
        for (int i = 0; i < lstGroup.size(); ++i)
            QCOMPARE(AlarmRecordForm::GetAlarmGroupName(5000 + i), lstGroup.at(i));
        // A snapshot of the log taken before the out-of-range calls. Unlike types and levels,
        // group codes on either side of the range (4999 and 5009) return empty text without
        // logging anything.
        const QString strLogBefore = ClientLog();
        QCOMPARE(AlarmRecordForm::GetAlarmGroupName(4999), QString());
        QCOMPARE(AlarmRecordForm::GetAlarmGroupName(5009), QString());
        QCOMPARE(ClientLog(), strLogBefore);

        QCOMPARE(AlarmRecordForm::GetAlarmStatusName(true), QStringLiteral("Acknowledged"));
        QCOMPARE(AlarmRecordForm::GetAlarmStatusName(false), QStringLiteral("Not Acknowledged"));
        QCOMPARE(AlarmRecordForm::GetExternalAlarmName(0), QStringLiteral("Seho Emergency Bell"));
        QCOMPARE(AlarmRecordForm::GetExternalAlarmName(1), QStringLiteral("Hitec Emergency Bell"));
        // Only indices 0 and 1 name an external alarm, so index 2 returns empty text.
        QCOMPARE(AlarmRecordForm::GetExternalAlarmName(2), QString());
    }

    // Two results of the same lookup used in one expression must each keep their own text, giving
    // "Level 1/Level 5" rather than the same name twice.
    void twoNamesInOneExpressionDiffer()
    {
        QCOMPARE(AlarmRecordForm::GetAlarmLevelName(0) + QLatin1Char('/') + AlarmRecordForm::GetAlarmLevelName(4),
                 QStringLiteral("Level 1/Level 5"));
        QVERIFY(AlarmRecordForm::GetAlarmTypeName(501, -1) != AlarmRecordForm::GetAlarmTypeName(502, -1));
        QVERIFY(AlarmRecordForm::GetAlarmStatusName(true) != AlarmRecordForm::GetAlarmStatusName(false));
        QVERIFY(AlarmRecordForm::GetAlarmGroupName(5000) != AlarmRecordForm::GetAlarmGroupName(5001));
        QVERIFY(AlarmRecordForm::GetExternalAlarmName(0) != AlarmRecordForm::GetExternalAlarmName(1));
    }

    // Type 1200 names the device from its source id. Type 501 names "device:channel" from a
    // MakeChnId value. A name outside ASCII comes back unchanged, and a channel the site does not
    // know gives empty text.
    void sourceNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("srcId");
        QTest::addColumn<QString>("name");
        QTest::newRow("device alarm") << 1200 << qint64(2) << "PTZ Dome";
        QTest::newRow("channel alarm") << 501 << qint64(MakeChnId(1, 2)) << "NVR-HQ:Parking Lot";
        QTest::newRow("Chinese channel") << 501 << qint64(MakeChnId(1, 3)) << "NVR-HQ:停车场";
        QTest::newRow("unknown channel") << 501 << qint64(MakeChnId(1, 99)) << "";
    }
    void sourceNames()
    {
        QFETCH(int, type);
        QFETCH(qint64, srcId);
        QFETCH(QString, name);
        // Only the type and the source id are filled in; the name itself comes from the logged-in
        // site's configuration.
        CAlarmSrcBean src;
        src.m_nAlarmType = type;
        src.m_lSrcId = srcId;
        QCOMPARE(GetAlarmSrcName(src), name);
    }

    void secondsAndPictureKey()
    {
        // The expected value is the local-time moment built by QDateTime, so GetAlarmSeconds reads
        // "yyyy-MM-dd hh:mm:ss" as local time. Text it cannot read, and empty text, both give 0.
        const QDateTime time(QDate(2026, 3, 4), QTime(5, 6, 7));
        QCOMPARE(GetAlarmSeconds("2026-03-04 05:06:07"), static_cast<N_TIME_T>(time.toSecsSinceEpoch()));
        QCOMPARE(GetAlarmSeconds("yesterday"), 0);
        QCOMPARE(GetAlarmSeconds(""), 0);

        // The picture key takes the source id, the alarm time in seconds and the type. The alarm
        // id and the level do not take part.
        CAlarmBean a;
        a.m_lAlarmId = 1;
        a.m_nAlarmType = 501;
        // The upper 32 bits hold 5 and the lower hold 7: 5 × 4294967296 + 7 = 21474836487.
        a.m_lSrcId = (5LL << 32) | 7;
        a.m_strAlarmTime = "2026-03-04 05:06:07";
        CAlarmBean b = a;
        b.m_lAlarmId = 2;
        b.m_nLevel = 3;
        // Same source, second and type: the same pictures, whatever else differs.
        QVERIFY(GetAlarmPictureKey(a) == GetAlarmPictureKey(b));
        // The whole source id: channel 5 of device 7 is not channel 0 of it.
        QCOMPARE(GetAlarmPictureKey(a).lSrcId, (5LL << 32) | 7);
        CAlarmBean c = a;
        // Keeping only the lower half (7) must give a different key, so the key cannot be cutting
        // the id down to 32 bits.
        c.m_lSrcId = 7;
        QVERIFY(GetAlarmPictureKey(a) != GetAlarmPictureKey(c));
        QCOMPARE(GetAlarmPictureKey(a).tAlarmTime, GetAlarmSeconds(a.m_strAlarmTime));
        // A single second later is enough to make the key differ.
        b.m_strAlarmTime = "2026-03-04 05:06:08";
        QVERIFY(GetAlarmPictureKey(a) != GetAlarmPictureKey(b));
    }

private:
    // Holds the logged-in session for the whole run; the name lookups above read the site through
    // it.
    LoggedInSite m_site;
};

// Supplies main() for this test class.
TORVEL_TEST_MAIN(TestAlarmVocabulary)
#include "tst_alarm_vocabulary.moc"
