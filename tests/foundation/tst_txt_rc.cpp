// The shared text helpers: the clauses of a search condition (their exact spacing, and typed
// text that must stay a literal), recording-type and storage names, channel icons, the rights
// switch of a control, and numbers as condition values.

#include "TestMain.h"
#include "txt_rc.h"

#include "AvBeans.h"
#include "DeviceBeans.h"

#include <QDateTime>
#include <QPushButton>
#include <QTest>

#include <climits>

class TestTxtRc : public QObject
{
    Q_OBJECT

private slots:
    void clausesJoinWithAnd();
    void clauseForms_data();
    void clauseForms();
    void typedTextStaysALiteral_data();
    void typedTextStaysALiteral();
    void timeRange();

    void names();
    void recordTypeNames_data();
    void recordTypeNames();
    void channelIcon_data();
    void channelIcon();
    void rights();
    void numbersAsText();
};

void TestTxtRc::clausesJoinWithAnd()
{
    // Each Add call appends to clause, and the test checks the exact characters. The int form ends
    // in a blank and the LIKE form does not, so an "AND" after a LIKE fragment follows its closing
    // quote directly.
    QString clause;
    TxtRc::AddIntCondition(QStringLiteral("fl_log_type"), 3, clause);
    QCOMPARE(clause, QStringLiteral("fl_log_type= 3 "));
    TxtRc::AddLikeCondition(QStringLiteral("fl_log_user"), QStringLiteral("adm"), clause);
    QCOMPARE(clause, QStringLiteral("fl_log_type= 3 AND fl_log_user LIKE '%adm%'"));
    TxtRc::AddIntCompareCondition(false, QStringLiteral("fl_log_result"), 0, clause);
    QCOMPARE(clause, QStringLiteral("fl_log_type= 3 AND fl_log_user LIKE '%adm%'AND fl_log_result!= 0 "));

    // A clause that is not empty gets "AND " in front of the first fragment too.
    QString started = QStringLiteral("x= 1 ");
    // The string form puts blanks on both sides of the operator and one after the literal, unlike
    // the int form.
    TxtRc::AddStringCompareCondition(true, QStringLiteral("name"), QStringLiteral("a"), started);
    QCOMPARE(started, QStringLiteral("x= 1 AND name = 'a' "));
}

void TestTxtRc::clauseForms_data()
{
    // form selects which helper gets called. The value -42 checks that a negative number is
    // written with its sign, right after the blank.
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("expected");

    QTest::newRow("int") << 0 << QStringLiteral("f= -42 ");
    // AddIntCompareCondition with true writes the same text as AddIntCondition.
    QTest::newRow("int equal") << 1 << QStringLiteral("f= -42 ");
    QTest::newRow("int not equal") << 2 << QStringLiteral("f!= -42 ");
    QTest::newRow("like") << 3 << QStringLiteral("f LIKE '%v%'");
    QTest::newRow("string equal") << 4 << QStringLiteral("f = 'v' ");
    QTest::newRow("string not equal") << 5 << QStringLiteral("f != 'v' ");
}

void TestTxtRc::clauseForms()
{
    QFETCH(int, form);
    QFETCH(QString, expected);
    const QString f = QStringLiteral("f");
    const QString v = QStringLiteral("v");
    QString clause;
    switch (form) {
    case 0:
        TxtRc::AddIntCondition(f, -42, clause);
        break;
    case 1:
        TxtRc::AddIntCompareCondition(true, f, -42, clause);
        break;
    case 2:
        TxtRc::AddIntCompareCondition(false, f, -42, clause);
        break;
    case 3:
        TxtRc::AddLikeCondition(f, v, clause);
        break;
    case 4:
        TxtRc::AddStringCompareCondition(true, f, v, clause);
        break;
    default:
        TxtRc::AddStringCompareCondition(false, f, v, clause);
        break;
    }
    QCOMPARE(clause, expected);
}

void TestTxtRc::typedTextStaysALiteral_data()
{
    // Typed text stays inside one literal. Each single quote is doubled in both forms. In the LIKE
    // form, %, _ and backslash are escaped with a backslash so they match only themselves, while
    // the equality form keeps them as typed.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("like");
    QTest::addColumn<QString>("equal");

    QTest::newRow("plain") << QStringLiteral("admin") << QStringLiteral("u LIKE '%admin%'")
                           << QStringLiteral("u = 'admin' ");
    QTest::newRow("quote") << QStringLiteral("o'brien") << QStringLiteral("u LIKE '%o''brien%'")
                           << QStringLiteral("u = 'o''brien' ");
    // Text that would end the literal early stays inside it because every quote is doubled: x' OR
    // '1'='1 becomes x'' OR ''1''=''1.
    QTest::newRow("closing the quote") << QStringLiteral("x' OR '1'='1")
                                       << QStringLiteral("u LIKE '%x'' OR ''1''=''1%'")
                                       << QStringLiteral("u = 'x'' OR ''1''=''1' ");
    QTest::newRow("wildcards") << QStringLiteral("50%_off") << QStringLiteral("u LIKE '%50\\%\\_off%'")
                               << QStringLiteral("u = '50%_off' ");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("u LIKE '%a\\\\b%'")
                               << QStringLiteral("u = 'a\\b' ");
    // Markers such as %1 stay as typed; the LIKE form only escapes their percent signs.
    QTest::newRow("placeholders") << QStringLiteral("%1%2") << QStringLiteral("u LIKE '%\\%1\\%2%'")
                                  << QStringLiteral("u = '%1%2' ");
}

void TestTxtRc::typedTextStaysALiteral()
{
    QFETCH(QString, typed);
    QFETCH(QString, like);
    QFETCH(QString, equal);
    QString clause;
    TxtRc::AddLikeCondition(QStringLiteral("u"), typed, clause);
    QCOMPARE(clause, like);
    clause.clear();
    TxtRc::AddStringCompareCondition(true, QStringLiteral("u"), typed, clause);
    QCOMPARE(clause, equal);
}

void TestTxtRc::timeRange()
{
    QString clause;
    // Both ends are written as yyyy-MM-dd HH:mm:ss in quotes, joined by BETWEEN and AND, with a
    // trailing blank like the other forms.
    TxtRc::AddTimeRangeCondition(QStringLiteral("fl_log_time"), QDateTime(QDate(2024, 3, 1), QTime(8, 0, 0)),
                                 QDateTime(QDate(2024, 3, 1), QTime(17, 30, 5)), clause);
    QCOMPARE(clause, QStringLiteral("fl_log_time BETWEEN '2024-03-01 08:00:00' AND '2024-03-01 17:30:05' "));
}

void TestTxtRc::names()
{
    QCOMPARE(TxtRc::GetRecordTypeName(0), QStringLiteral("Normal"));
    QCOMPARE(TxtRc::GetRecordTypeName(1), QStringLiteral("Event"));
    QCOMPARE(TxtRc::GetRecordTypeName(10), QStringLiteral("VCA"));
    QCOMPARE(TxtRc::GetRecordTypeName(18), QStringLiteral("All"));
    // Only 1, 2 and 4 have a storage source name; 0 and 3 give an empty text.
    QCOMPARE(TxtRc::GetStorageSourceName(1), QStringLiteral("Center"));
    QCOMPARE(TxtRc::GetStorageSourceName(2), QStringLiteral("Device"));
    QCOMPARE(TxtRc::GetStorageSourceName(4), QStringLiteral("Backup"));
    QVERIFY(TxtRc::GetStorageSourceName(3).isEmpty());
    QVERIFY(TxtRc::GetStorageSourceName(0).isEmpty());
}

// Every type a recording is stored as has a name of its own, so a list of clips never shows a
// blank type and a filter by name never mixes two types.
void TestTxtRc::recordTypeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");

    QTest::newRow("normal") << int(RECORD_TYPE_NORMAL) << QStringLiteral("Normal");
    QTest::newRow("event") << int(RECORD_TYPE_EVENT) << QStringLiteral("Event");
    QTest::newRow("motion") << int(RECORD_TYPE_MOTION) << QStringLiteral("Motion Detection");
    QTest::newRow("alarm input") << int(RECORD_TYPE_ALARM_IN) << QStringLiteral("Alarm Input");
    QTest::newRow("video loss") << int(RECORD_TYPE_VIDEO_LOSS) << QStringLiteral("Video Loss");
    QTest::newRow("smart") << int(RECORD_TYPE_SMART) << QStringLiteral("Smart");
    QTest::newRow("vca") << int(RECORD_TYPE_VCA) << QStringLiteral("VCA");
    QTest::newRow("audio") << int(RECORD_TYPE_AUDIO) << QStringLiteral("Audio Detection");
    QTest::newRow("face") << 12 << QStringLiteral("Face Detection");
    QTest::newRow("cross line") << 13 << QStringLiteral("Cross Line Detection");
    QTest::newRow("intrusion") << 14 << QStringLiteral("Intrusion Detection");
    QTest::newRow("defocus") << 15 << QStringLiteral("Defocus Detection");
    QTest::newRow("scene change") << 16 << QStringLiteral("Scene Change");
    QTest::newRow("auto tracking") << 17 << QStringLiteral("Auto Tracking");
    QTest::newRow("all") << int(RECORD_TYPE_ALL) << QStringLiteral("All");
    // Values that are no type stay blank.
    QTest::newRow("below") << -1 << QString();
    QTest::newRow("gap 6") << 6 << QString();
    QTest::newRow("gap 9") << 9 << QString();
    QTest::newRow("above") << 19 << QString();
}

void TestTxtRc::recordTypeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(TxtRc::GetRecordTypeName(type), name);
    // Values without a type all share the empty name, so the uniqueness scan runs only for named
    // types.
    if (name.isEmpty())
        return;
    // Checks every value from -1 to one past RECORD_TYPE_ALL, so no other value may return the
    // same name.
    for (int other = -1; other <= RECORD_TYPE_ALL + 1; ++other) {
        if (other != type)
            QVERIFY2(TxtRc::GetRecordTypeName(other) != name, qPrintable(QString::number(other)));
    }
}

void TestTxtRc::channelIcon_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("ptz");
    QTest::addColumn<int>("audioCam");
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<QString>("icon");

    // In these rows statuses 1, 9 and -1 give an offline icon, while 0, 2014 and 5095 do not.
    // Decoding channels (type 1) ignore cloud and ptz, types 2 and 3 share one icon, and types 5,
    // 8, negative values and values above 9 give an empty path.
    const QString p = QStringLiteral(":/pic/tree_node/");
    QTest::newRow("video") << 0 << 0 << 0 << 0 << false << p + "chn_video.png";
    QTest::newRow("video offline") << 0 << 1 << 0 << 0 << false << p + "chn_video_offline.png";
    QTest::newRow("video cloud") << 0 << 0 << 0 << 0 << true << p + "chn_video_cloud.png";
    QTest::newRow("ptz") << 0 << 0 << 1 << 0 << false << p + "chn_video_ptz.png";
    QTest::newRow("cloud ptz") << 0 << 0 << 1 << 0 << true << p + "chn_video_cloudptz.png";
    QTest::newRow("cloud ptz 2014") << 0 << 2014 << 1 << 0 << true << p + "chn_video_cloudptz.png";
    QTest::newRow("cloud ptz 5095") << 0 << 5095 << 1 << 0 << true << p + "chn_video_cloudptz.png";
    QTest::newRow("cloud ptz offline") << 0 << 1 << 1 << 0 << true << p + "chn_video_cloudptz_offline.png";
    QTest::newRow("decoding ignores cloud and ptz") << 1 << 0 << 1 << 0 << true << p + "chn_dc.png";
    QTest::newRow("switch input") << 2 << 0 << 0 << 0 << false << p + "chn_switch.png";
    QTest::newRow("switch output") << 3 << 0 << 0 << 0 << false << p + "chn_switch.png";
    QTest::newRow("camera audio") << 4 << 0 << 0 << 1 << false << p + "chn_audio_cam.png";
    QTest::newRow("recorder audio offline") << 4 << 9 << 0 << 0 << false << p + "chn_audio_nvr_offline.png";
    QTest::newRow("access point") << 6 << 0 << 0 << 0 << false << p + "chn_da_point.png";
    QTest::newRow("door offline") << 7 << -1 << 0 << 0 << false << p + "chn_da_door_offline.png";
    QTest::newRow("ring") << 9 << 0 << 0 << 0 << false << p + "chn_ring.png";
    QTest::newRow("type 5") << 5 << 0 << 0 << 0 << false << QString();
    QTest::newRow("type 8") << 8 << 0 << 0 << 0 << false << QString();
    QTest::newRow("negative") << -1 << 0 << 0 << 0 << false << QString();
    QTest::newRow("above 9") << 10 << 0 << 0 << 0 << false << QString();
}

void TestTxtRc::channelIcon()
{
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(int, ptz);
    QFETCH(int, audioCam);
    QFETCH(bool, cloud);
    QFETCH(QString, icon);
    CChannelBean chn;
    chn.m_nChnType = type;
    chn.m_nStatus = status;
    chn.m_bPtz = ptz;
    // For type 4 this flag chooses between the camera and the recorder audio icon.
    chn.m_bAudioCam = audioCam;
    QCOMPARE(TxtRc::GetChannelIcon(chn, cloud), icon);
}

void TestTxtRc::rights()
{
    // Denying rights disables the control and sets the tooltip "No Rights"; granting them enables
    // it and clears the tooltip again.
    QPushButton button;
    TxtRc::SetRight(&button, false);
    QVERIFY(!button.isEnabled());
    QCOMPARE(button.toolTip(), QStringLiteral("No Rights"));
    TxtRc::SetRight(&button, true);
    QVERIFY(button.isEnabled());
    QVERIFY(button.toolTip().isEmpty());
    // A null control is accepted; this passes as long as the call returns.
    TxtRc::SetRight(nullptr, true);
}

void TestTxtRc::numbersAsText()
{
    // ToString is checked for int, unsigned and long long. UINT_MAX must print as 4294967295 and
    // not as a negative number, and 1 << 40 needs more than 32 bits.
    QCOMPARE(ToString(-5), std::string("-5"));
    QCOMPARE(ToString(UINT_MAX), std::string("4294967295"));
    QCOMPARE(ToString(static_cast<long long>(1) << 40), std::string("1099511627776"));
    QCOMPARE(ToString(1234567), std::string("1234567"));
}

TORVEL_TEST_MAIN(TestTxtRc)
#include "tst_txt_rc.moc"
