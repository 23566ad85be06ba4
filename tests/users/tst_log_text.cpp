// What an operation-log record reads as, in the table (wrapped with its user and result) and in
// the export (the body alone): level names, configuration texts, playback times and parameters
// that do not have the expected shape.

#include "log_model.h"

#include "TestMain.h"

#include <QTableView>
#include <QtTest>

class TestLogText : public QObject
{
    Q_OBJECT

public:
    // Dates and times of playback records are written in the system locale and zone: both fixed.
    static void initMain()
    {
        qputenv("LC_ALL", "C");
        qputenv("TZ", "UTC");
    }

private slots:
    void describe_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("param1");
        QTest::addColumn<QString>("param2");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("exported");

        // The wrapping used for type 1 and 2 records with result 0; %1 is the body.
        const QString strOk = QStringLiteral("User admin %1, operation result: succeeded");
        QTest::newRow("operation succeeded")
            << 2 << 1 << 3 << "Lobby"
            << "NVR-2" << 0 << strOk.arg(QStringLiteral("add device(Lobby)(NVR-2)")) << "add device(Lobby)(NVR-2)";
        // A failed record adds the error text and its code, e.g. "invalid parameter(2)".
        QTest::newRow("operation failed")
            << 2 << 1 << 3 << "Lobby"
            << "NVR-2" << 2
            << "User admin add device(Lobby)(NVR-2), operation result: failed, reason:invalid parameter(2)"
            << "add device(Lobby)(NVR-2)";
        QTest::newRow("configuration failed")
            << 1 << 1 << 5 << "Gate"
            << "10.0.0.9" << 2020
            << "User admin delete device(Gate)(10.0.0.9), operation result: failed, reason:camera offline(2020)"
            << "delete device(Gate)(10.0.0.9)";
        // Type 3 is the body alone, even with a failed result.
        QTest::newRow("type 3 is not wrapped") << 3 << 1 << 3 << "Lobby"
                                               << "NVR-2" << 2 << "add device(Lobby)(NVR-2)"
                                               << "add device(Lobby)(NVR-2)";
        // The text for code 61 puts param2 before param1.
        QTest::newRow("placeholders in their own order")
            << 2 << 8 << 61 << "Dome"
            << "5" << 0 << strOk.arg(QStringLiteral("set preset(5) for device[Dome]"))
            << "set preset(5) for device[Dome]";
        // param2 holds the level number: 0, 1 and 2 give these names, and 3 gives an empty name.
        const char* const kLevels[] = {"Super Administrator", "Administrator", "Operator", ""};
        for (int nLevel = 0; nLevel < 4; ++nLevel) {
            const QString strBody = QStringLiteral("add user(bob)(%1)").arg(QLatin1String(kLevels[nLevel]));
            QTest::addRow("user of level %d", nLevel)
                << 1 << 4 << 9 << "bob" << QString::number(nLevel) << 0 << strOk.arg(strBody) << strBody;
        }
        // An empty level reads as level 0's name.
        QTest::newRow("user without a level")
            << 1 << 4 << 9 << "bob"
            << "" << 0 << strOk.arg(QStringLiteral("add user(bob)(Super Administrator)"))
            << "add user(bob)(Super Administrator)";
        QTest::newRow("system configuration with two parameters")
            << 1 << 5 << 39 << "Recording"
            << "Snapshot" << 0
            << strOk.arg(QStringLiteral("modify the system configuration items(Recording)(Snapshot)"))
            << "modify the system configuration items(Recording)(Snapshot)";
        // The text for code 40 has no placeholders, so both parameters are ignored.
        QTest::newRow("system configuration without placeholders")
            << 1 << 5 << 40 << "Recording"
            << "Snapshot" << 0 << strOk.arg(QStringLiteral("save system configuration")) << "save system configuration";
        // An empty second parameter is not substituted, and "%2" stays in the text.
        QTest::newRow("system configuration with one parameter")
            << 1 << 5 << 39 << "Recording"
            << "" << 0 << strOk.arg(QStringLiteral("modify the system configuration items(Recording)(%2)"))
            << "modify the system configuration items(Recording)(%2)";
        // 2030-05-30 12:00:00 to 12:30:00 UTC
        const QString strPlayback = QStringLiteral(
            "start playback(Gate 1)(start time:30 May 2030 12:00:00 UTC, end time:30 May 2030 12:30:00 UTC)");
        // param1 is split on '/': the name, S with start seconds and E with end seconds, shown in
        // the process locale and zone.
        QTest::newRow("playback") << 2 << 0 << 45 << "Gate 1/S1906372800/E1906374600"
                                  << "" << 0 << strOk.arg(strPlayback) << strPlayback;
        // Fewer than three parts, or a time that is not a number, leaves only the name.
        QTest::newRow("playback with two parts") << 2 << 0 << 45 << "Gate 1/S1906372800"
                                                 << "" << 0 << strOk.arg(QStringLiteral("Gate 1")) << "Gate 1";
        QTest::newRow("playback with a time that is no number")
            << 2 << 0 << 45 << "Gate 1/Sabc/E1906374600"
            << "" << 0 << strOk.arg(QStringLiteral("Gate 1")) << "Gate 1";
        QTest::newRow("playback with the name alone") << 2 << 0 << 45 << "Gate 1"
                                                      << "" << 0 << strOk.arg(QStringLiteral("Gate 1")) << "Gate 1";
        // An unknown code gives an empty body, yet type 1 still wraps it.
        QTest::newRow("unknown code") << 1 << 1 << 999 << ""
                                      << "" << 0 << "User admin , operation result: succeeded"
                                      << "";
        // A type 0 login record shows its own sentence and is not wrapped.
        QTest::newRow("failed login is not wrapped")
            << 0 << 7 << 1 << "admin"
            << "5013" << 5013 << "User admin login, result: failed, cause: incorrect password (5013)"
            << "User admin login, result: failed, cause: incorrect password (5013)";
        // The substituted text is not scanned again, so a parameter reading "%2" stays literal.
        QTest::newRow("a parameter that looks like a placeholder")
            << 2 << 1 << 3 << "%2"
            << "NVR" << 0 << strOk.arg(QStringLiteral("add device(%2)(NVR)")) << "add device(%2)(NVR)";
    }

    void describe()
    {
        QFETCH(int, type);
        QFETCH(int, module);
        QFETCH(int, code);
        QFETCH(QString, param1);
        QFETCH(QString, param2);
        QFETCH(int, result);
        QFETCH(QString, shown);
        QFETCH(QString, exported);
        CLogBean log;
        log.m_nLogType = type;
        log.m_nModule = module;
        log.m_nTextCode = code;
        log.m_strParam1 = param1.toStdString();
        log.m_strParam2 = param2.toStdString();
        log.m_nResult = result;
        log.m_strUser = "admin";
        log.m_strTime = "2030-06-01 12:00:00";

        // The table shows the wrapped text; the export writes the body alone.
        QList<CLogBean> lstLog{log};
        QTableView view;
        // The model reads the list through this pointer; the view is its parent.
        LogModel model(&view, &lstLog);
        QCOMPARE(model.index(0, LogModel::ColDescription).data().toString(), shown);
        QCOMPARE(model.index(0, LogModel::ColTime).data().toString(), QStringLiteral("2030-06-01 12:00:00"));
        QCOMPARE(model.index(0, LogModel::ColUser).data().toString(), QStringLiteral("admin"));
        // The export form: the body alone, without the user or the result.
        QCOMPARE(LogModel::Describe(log, false), exported);
    }

    // The client sets its locale with its language: a Chinese client on an English system
    // writes the playback times as Chinese dates.
    void playbackTimesFollowTheClientLanguage()
    {
        CLogBean log;
        // Type 3, so the body is compared without any wrapping.
        log.m_nLogType = 3;
        log.m_nTextCode = 45;
        log.m_strParam1 = "Gate 1/S1906372800/E1906374600";
        const QLocale chinese(QLocale::Chinese, QLocale::China);
        QLocale::setDefault(chinese);
        const QString strText = LogModel::Describe(log, false);
        // The default locale goes back to C before the checks, so a failing check cannot leave
        // Chinese behind.
        QLocale::setDefault(QLocale::c());
        const QDateTime start = QDateTime::fromSecsSinceEpoch(1906372800);
        // The date is in the locale's short format and the time in its long format, joined by a
        // space.
        QVERIFY2(strText.contains(QStringLiteral("start time:") +
                                  chinese.toString(start.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                                  chinese.toString(start.time(), QLocale::LongFormat)),
                 qPrintable(strText));
        QVERIFY2(!strText.contains(QStringLiteral("May")), qPrintable(strText));
    }

    void rowsBeyondTheListShowNothing()
    {
        QList<CLogBean> lstLog{CLogBean()};
        QTableView view;
        LogModel model(&view, &lstLog);
        const QModelIndex index = model.index(0, LogModel::ColUser);
        // The list is emptied under the model without telling it, so row 0 now lies beyond the
        // list.
        lstLog.clear(); // the view has not heard of it yet
        // A row past the end gives no display or background data, rather than reading outside the
        // list.
        QVERIFY(!index.data().isValid());
        QVERIFY(!index.data(Qt::BackgroundRole).isValid());
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Log Description"));
        // No cell is checkable.
        QCOMPARE(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable, Qt::ItemFlags());
    }

    void resultColumn_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        QTest::newRow("succeeded") << 0 << "Succeeded";
        QTest::newRow("failed") << 2020 << "Failed: camera offline(2020)";
        // The text for an unknown code already carries the number, and ResultText adds it again in
        // brackets.
        QTest::newRow("unknown code") << 777777 << "Failed: unknown error(777777)(777777)";
    }

    void resultColumn()
    {
        QFETCH(int, result);
        QFETCH(QString, text);
        CLogBean log;
        log.m_nResult = result;
        QCOMPARE(LogModel::ResultText(log), text);
    }
};

TORVEL_TEST_MAIN(TestLogText)
#include "tst_log_text.moc"
