// The time range editor: what it shows of a stored period, what typing does to it, and the
// texts it writes back, which must be exactly the times its host validated.

#include "time_section.h"

#include "TestMain.h"
#include "schedule_test_kit.h"

#include "CommonUtil.h"
#include "ScheduleBeans.h"

#include <QSignalSpy>
#include <QTime>
#include <QtTest>

using schedtest::EditsOf;
using schedtest::Shown;
using schedtest::TypeInto;

class TestTimeSection : public QObject
{
    Q_OBJECT

private slots:
    void shownAndWritten_data()
    {
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        // Each row stores a period, optionally types keys into one of the four edits, and then
        // checks three things: the shown text, the count of editingFinished signals, and what
        // GetTime and GetTimeRange return.
        QTest::addColumn<int>("edit"); // 0 start hour … 3 end minute; -1 types nothing
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("writtenBegin");
        QTest::addColumn<QString>("writtenEnd");
        QTest::addColumn<int>("finished");
        QTest::addColumn<QTime>("rangeStart");
        QTest::addColumn<QTime>("rangeEnd");
        // GetTimeRange reports 24:00 as 23:59:59, the last second of the day, so rows that end at
        // midnight expect this value.
        const QTime endOfDay(23, 59, 59);
        // The lambda appends the values in the order of the addColumn calls above, so the two
        // lists must be kept in step.
        auto row = [](const char* pszName, const char* pszBegin, const char* pszEnd, int nEdit, const char* pszKeys,
                      const char* pszShown, const char* pszWrittenBegin, const char* pszWrittenEnd, int nFinished,
                      QTime start, QTime end) {
            QTest::newRow(pszName) << QString::fromUtf8(pszBegin) << QString::fromUtf8(pszEnd) << nEdit
                                   << QString::fromUtf8(pszKeys) << QString::fromUtf8(pszShown)
                                   << QString::fromUtf8(pszWrittenBegin) << QString::fromUtf8(pszWrittenEnd)
                                   << nFinished << start << end;
        };
        // Typing "7" into the start minute (edit 1) replaces the 00 and shows as 07, giving 08:07.
        row("7 shows 07", "08:00:00", "09:00:00", 1, "7", "08:07~09:00", "08:07:00", "09:00:00", 1, {8, 7}, {9, 0});
        row("0 shows 00", "08:00:00", "09:00:00", 0, "0", "00:00~09:00", "00:00:00", "09:00:00", 1, {0, 0}, {9, 0});
        row("12 stays 12", "08:00:00", "09:00:00", 2, "12", "08:00~12:00", "08:00:00", "12:00:00", 1, {8, 0}, {12, 0});
        // In the start hour, "2" is accepted and the "5" that would make 25 is refused, so the
        // hour becomes 02. In the same way, "60" in the end minute keeps only the 6, giving 09:06.
        row("25 cannot be typed", "08:00:00", "09:00:00", 0, "25", "02:00~09:00", "02:00:00", "09:00:00", 1, {2, 0},
            {9, 0});
        row("60 cannot be typed", "08:00:00", "09:00:00", 3, "60", "08:00~09:06", "08:00:00", "09:06:00", 1, {8, 0},
            {9, 6});
        // A stored 23:59:59 is shown and written as 24:00, while the range keeps 23:59:59. No keys
        // are typed, so no editing finishes.
        row("23:59:59 is the end of the day", "23:59:59", "23:59:59", -1, "", "24:00~24:00", "24:00:00", "24:00:00", 0,
            endOfDay, endOfDay);
        row("24:00:00 shows 24:00", "08:00:00", "24:00:00", -1, "", "08:00~24:00", "08:00:00", "24:00:00", 0, {8, 0},
            endOfDay);
        // An empty begin and an end of "0800", which has no colon, both read as 00:00.
        row("begin without colon", "", "18:30:00", -1, "", "00:00~18:30", "00:00:00", "18:30:00", 0, {0, 0}, {18, 30});
        row("end without colon", "06:15:00", "0800", -1, "", "06:15~00:00", "06:15:00", "00:00:00", 0, {6, 15}, {0, 0});
        // Hour 24 allows only minute 00, so typing 24 over 10:45 turns the minute 45 into 00. The
        // next row shows that the minute beside hour 24 takes no new digit.
        row("24 typed over minute 45", "08:00:00", "10:45:00", 2, "24", "08:00~24:00", "08:00:00", "24:00:00", 1,
            {8, 0}, endOfDay);
        row("no minute beside hour 24", "24:00:00", "24:00:00", 1, "3", "24:00~24:00", "24:00:00", "24:00:00", 1,
            endOfDay, endOfDay);
        // An emptied edit finishes no editing; what is written still reads as what is validated.
        row("emptied hour with minute 30", "08:30:00", "09:00:00", 0, "", ":30~09:00", "00:30:00", "09:00:00", 0,
            {0, 30}, {9, 0});
        row("emptied end minute", "08:30:00", "09:45:00", 3, "", "08:30~09:", "08:30:00", "09:00:00", 0, {8, 30},
            {9, 0});
        // Unpadded stored text is shown as stored, "7:5", but is written padded, as "07:05:00".
        row("stored unpadded", "7:5:00", "9:0:00", -1, "", "7:5~9:0", "07:05:00", "09:00:00", 0, {7, 5}, {9, 0});
    }

    void shownAndWritten()
    {
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QFETCH(int, edit);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, writtenBegin);
        QFETCH(QString, writtenEnd);
        QFETCH(int, finished);
        QFETCH(QTime, rangeStart);
        QFETCH(QTime, rangeEnd);

        TimeSection section;
        section.resize(120, 20);
        section.show();
        QVERIFY(QTest::qWaitForWindowExposed(&section));
        tagPlanPeriod period;
        period.m_strBegin = begin.toStdString();
        period.m_strEnd = end.toStdString();
        // m_nReserved and m_nResId get values other than their defaults, so the test can prove
        // that GetTime leaves fields other than the two texts untouched.
        period.m_nReserved = 5;
        period.m_nResId = 3;
        section.SetTime(period);
        // Leaving an edit finishes it too: the focus is in place before counting.
        if (edit >= 0)
            EditsOf(&section).at(edit)->setFocus();
        // The spy is created after the focus is set, so it counts only the editingFinished signals
        // caused by the typing.
        QSignalSpy spy(&section, &TimeSection::editingFinished);
        if (edit >= 0)
            TypeInto(EditsOf(&section).at(edit), keys);
        QCOMPARE(Shown(&section), shown);
        QCOMPARE(spy.count(), finished);

        // written starts as a copy of period, so any field that GetTime does not set still holds 5
        // and 3 when it is checked.
        tagPlanPeriod written = period;
        section.GetTime(written);
        QCOMPARE(QString::fromStdString(written.m_strBegin), writtenBegin);
        QCOMPARE(QString::fromStdString(written.m_strEnd), writtenEnd);
        QCOMPARE(written.m_nReserved, 5);
        QCOMPARE(written.m_nResId, 3);
        QTime start, stop;
        section.GetTimeRange(start, stop);
        QCOMPARE(start, rangeStart);
        QCOMPARE(stop, rangeEnd);
        // The written texts are the library's own form, and read back as the validated times.
        auto seconds = [](const QTime& t) { return t == QTime(23, 59, 59) ? 86400 : QTime(0, 0).secsTo(t); };
        QCOMPARE(CCommonUtil::TimeStringToSecCount2(written.m_strBegin.c_str()), seconds(rangeStart));
        QCOMPARE(CCommonUtil::TimeStringToSecCount2(written.m_strEnd.c_str()), seconds(rangeEnd));
    }

    void redFrameUntilTheNextPeriod()
    {
        TimeSection section;
        section.resize(120, 20);
        section.show();
        QVERIFY(QTest::qWaitForWindowExposed(&section));
        // The red frame that ShowErrorFrame turns on stays until SetTime loads another period,
        // which clears it.
        section.SetTime(schedtest::Period(QStringLiteral("08:00~09:00")));
        QVERIFY(!schedtest::FramedRed(&section));
        section.ShowErrorFrame(true);
        QVERIFY(schedtest::FramedRed(&section));
        section.SetTime(schedtest::Period(QStringLiteral("10:00~11:00")));
        QVERIFY(!schedtest::FramedRed(&section));
    }
};

TORVEL_TEST_MAIN(TestTimeSection)
#include "tst_time_section.moc"
