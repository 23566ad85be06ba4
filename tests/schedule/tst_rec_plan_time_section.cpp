// The day time-period editor: the checks of order and overlap with their messages and red
// frames, what is handed on (and what is not), the resource and "Copy To:" combos, and a
// seeded day of the demo site edited as the operator edits it.

#include "rec_plan_time_section.h"
#include "time_section.h"

#include "CellsFit.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "schedule_test_kit.h"

#include "ScheduleBeans.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using schedtest::EditsOf;
using schedtest::FramedRed;
using schedtest::Period;
using schedtest::TypeInto;

namespace {

// A shown strip with its time ranges and the message bar recorded.
class Strip
{
public:
    // On a dark panel, as in the week table.
    Strip() : strip(&host)
    {
        host.setObjectName(QStringLiteral("WidgetBK"));
        auto* pLayout = new QVBoxLayout(&host);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->addWidget(&strip);
        // At 1132 by 72 the host contains the point (500, 40) that the pointer test sends its
        // moves to.
        host.resize(1132, 72);
        // The host is shown here, but ready() must still be called, because focus and typed keys
        // reach only an exposed window.
        host.show();
    }
    // Shown, with the focus away from the periods: leaving an edit finishes its editing, and
    // each test decides which edits it enters.
    bool ready()
    {
        // False when the window is not exposed within the wait's timeout; every caller wraps the
        // call in QVERIFY.
        if (!QTest::qWaitForWindowExposed(&host))
            return false;
        // The unnumbered "comboBox" child is the Copy To combo, not a resource combo, and here it
        // serves only as a focus target outside the eight periods.
        strip.findChild<QComboBox*>(QStringLiteral("comboBox"))->setFocus();
        // Messages reported while the strip was built and shown are dropped, so each test counts
        // only its own.
        messages.Clear();
        return true;
    }
    TimeSection* section(int nPeriod) const
    {
        // Child names count from 1 while callers count from 0, so section(7) looks up
        // "oTimeSection8"; a name that does not exist gives null.
        return strip.findChild<TimeSection*>(QStringLiteral("oTimeSection%1").arg(nPeriod + 1));
    }
    QComboBox* resources(int nPeriod) const
    {
        // Resource combos are "comboBox1" to "comboBox8", so resources(0) finds "comboBox1", never
        // the plain "comboBox".
        return strip.findChild<QComboBox*>(QStringLiteral("comboBox%1").arg(nPeriod + 1));
    }
    // The periods (1 … 8) drawn with the red frame.
    QList<int> red() const
    {
        // Numbers are 1-based so they compare directly with the period numbers in the messages; an
        // empty list means no frame is drawn.
        QList<int> lstRed;
        for (int k = 0; k < 8; ++k) {
            if (FramedRed(section(k)))
                lstRed << k + 1;
        }
        return lstRed;
    }
    void load(const QStringList& lstRanges)
    {
        for (int k = 0; k < 8; ++k)
            day[k] = Period(lstRanges.value(k));
        // The array stays in the Strip, so a test can change other fields of a period afterwards
        // and hand the same array to SetDay or GetDay.
        strip.SetDay(day);
    }

    // Declared first, the recorder exists before any widget and is destroyed after all of them.
    testsupport::Messages messages;
    QWidget host;
    // Must follow host: members are destroyed in reverse order, so the strip leaves its parent
    // before the host would delete it a second time as a child.
    RecPlanTimeSection strip;
    // The eight periods last passed to SetDay through load().
    tagPlanPeriod day[8];
};

} // namespace

class TestRecPlanTimeSection : public QObject
{
    Q_OBJECT

private slots:
    void dayChecks_data()
    {
        // Up to eight ranges, one per period; a missing or empty entry leaves that period empty.
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<int>("edited"); // the period whose end minute finishes editing
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<int>>("red");

        // %1 takes the 1-based period number, e.g. strOrder.arg(1) for the first period.
        const QString strOrder =
            QStringLiteral("The start time of the %1 time period should be earlier than the end time.");
        // The two numbers are given in the order each row expects the check to name them, which is
        // not always the lower first: the row with period 3 inside period 1 expects "3 … 1".
        const QString strOverlap = QStringLiteral("The %1 time period and the %2 time period overlap.");
        // An equal start and end fails the order check and frames the period.
        QTest::newRow("start equals end") << QStringList{"08:00~08:00"} << 0 << strOrder.arg(1) << QList<int>{1};
        // 00:00~00:00, unlike 08:00~08:00, counts as an empty period: it neither fails the order
        // check nor overlaps the period that starts at midnight.
        QTest::newRow("empty period beside one from midnight")
            << QStringList{"00:00~06:00", "00:00~00:00"} << 1 << QString() << QList<int>();
        // Periods that only meet at 12:00 are expected to count as overlapping, so an end is not
        // treated as exclusive.
        QTest::newRow("touching periods")
            << QStringList{"08:00~12:00", "12:00~18:00"} << 1 << strOverlap.arg(1).arg(2) << QList<int>{1, 2};
        QTest::newRow("period inside another")
            << QStringList{"08:00~18:00", "", "09:00~10:00"} << 2 << strOverlap.arg(3).arg(1) << QList<int>{1, 3};
        // 24:00 is accepted as an end, yet 24:00~24:00 in the next row fails the order check.
        QTest::newRow("up to 24:00") << QStringList{"22:00~24:00"} << 0 << QString() << QList<int>();
        QTest::newRow("24:00 to 24:00") << QStringList{"24:00~24:00"} << 0 << strOrder.arg(1) << QList<int>{1};
        // Periods 1 and 4 are both reversed, but only the first failure is reported and framed.
        QTest::newRow("two reversed periods")
            << QStringList{"10:00~09:00", "", "", "18:00~17:00"} << 3 << strOrder.arg(1) << QList<int>{1};
        // Periods need not follow slot order: period 8 may lie before period 2.
        QTest::newRow("periods anywhere, apart")
            << QStringList{"", "13:00~18:00", "", "", "", "", "", "08:00~12:00"} << 7 << QString() << QList<int>();
        // A one-minute overlap, 11:59 against 12:00, is enough to be reported.
        QTest::newRow("last period overlapping the first")
            << QStringList{"08:00~12:00", "", "", "", "", "", "", "11:59~13:00"} << 7 << strOverlap.arg(1).arg(8)
            << QList<int>{1, 8};
    }

    // Each row loads its ranges, then retypes one period's end minute with its own text, so no
    // value changes and only the check run when that edit finishes is observed.
    void dayChecks()
    {
        QFETCH(QStringList, ranges);
        QFETCH(int, edited);
        QFETCH(QString, message);
        QFETCH(QList<int>, red);
        Strip s;
        QVERIFY(s.ready());
        s.load(ranges);
        // Loading alone runs no check, so nothing is framed before the edit.
        QCOMPARE(s.red(), QList<int>());
        // Created after loading, the spy counts only what the edit hands on.
        QSignalSpy passed(&s.strip, &RecPlanTimeSection::edit_timesection);
        TypeInto(EditsOf(s.section(edited)).at(3), EditsOf(s.section(edited)).at(3)->text());
        // A failing check reports exactly one message, of kind 0; a passing one reports none.
        QCOMPARE(s.messages.All(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(s.messages.Kinds(), QList<int>{0});
        QCOMPARE(s.red(), red);
        // The day is handed on through edit_timesection only when the check passes, and then
        // exactly once.
        QCOMPARE(passed.count(), message.isEmpty() ? 1 : 0);
    }

    // A failing check leaves the frames of earlier checks; the first day that passes clears
    // them all and is handed on as typed, resource links untouched.
    void correctionsClearEveryFrame()
    {
        Strip s;
        QVERIFY(s.ready());
        // Periods 1 and 2 touch at 12:00 and period 3 runs backwards, so the day starts with two
        // failures.
        s.load({"08:00~12:00", "12:00~18:00", "20:00~19:00"});
        // These fields are set in the Strip's array after loading; the array handed to GetDay
        // below carries them, and they must come back unchanged.
        s.day[1].m_nResId = 4;
        s.day[2].m_nReserved = 9;
        QSignalSpy passed(&s.strip, &RecPlanTimeSection::edit_timesection);

        // Retyping 8 changes nothing; the check reports the reversed period 3 first, so only its
        // frame is drawn and the overlap of 1 and 2 waits.
        TypeInto(EditsOf(s.section(0)).at(0), QStringLiteral("8"));
        QCOMPARE(s.red(), QList<int>{3});
        // Period 3 now reads 20:00~21:00 and passes; the overlap is reported, and its frames join
        // the frame still left on period 3.
        TypeInto(EditsOf(s.section(2)).at(2), QStringLiteral("21"));
        QCOMPARE(s.red(), (QList<int>{1, 2, 3}));
        QCOMPARE(passed.count(), 0);
        // Period 2 becomes 13:00~18:00, the day passes, every frame goes and the day is handed on
        // once.
        TypeInto(EditsOf(s.section(1)).at(0), QStringLiteral("13"));
        QCOMPARE(s.red(), QList<int>());
        QCOMPARE(passed.count(), 1);
        // Leaving an edit checks the day once more: each failure is reported again unchanged.
        QStringList lstDistinct = s.messages.All();
        // std::unique drops only adjacent repeats, so the same failure reported on each leave
        // collapses while distinct failures keep their order: [order 3, order 3, overlap] becomes
        // [order 3, overlap].
        lstDistinct.erase(std::unique(lstDistinct.begin(), lstDistinct.end()), lstDistinct.end());
        QCOMPARE(
            lstDistinct,
            (QStringList{QStringLiteral("The start time of the 3 time period should be earlier than the end time."),
                         QStringLiteral("The 1 time period and the 2 time period overlap.")}));

        tagPlanPeriod day[8];
        // Starting from the Strip's array gives GetDay the resource and reserved values it must
        // leave alone.
        std::copy(std::begin(s.day), std::end(s.day), day);
        s.strip.GetDay(day);
        // Times come back with seconds: the typed 8 gives "08:00:00".
        QCOMPARE(day[0].m_strBegin, std::string("08:00:00"));
        QCOMPARE(day[1].m_strBegin, std::string("13:00:00"));
        QCOMPARE(day[2].m_strEnd, std::string("21:00:00"));
        // Period 4, loaded from an empty range, comes back equal to a default period.
        QCOMPARE(day[3], tagPlanPeriod());
        QCOMPARE(day[1].m_nResId, 4);
        QCOMPARE(day[2].m_nReserved, 9);
    }

    void resourceCombos()
    {
        Strip s;
        // The number before the bracket is what SetDay matches against m_nResId; "x[no number]" is
        // expected to match id 0.
        s.strip.AddResources({QStringLiteral("1[Gate]"), QStringLiteral("2[Lobby]"), QStringLiteral("x[no number]"),
                              QStringLiteral("12[Dock]")});
        // Each of the eight combos gets all four items.
        for (int k = 0; k < 8; ++k)
            QCOMPARE(s.resources(k)->count(), 4);
        // Index 3 is set beforehand so that SetDay's effect on the second and third combos can be
        // seen.
        s.resources(1)->setCurrentIndex(3);
        s.resources(2)->setCurrentIndex(3);
        s.day[0].m_nResId = 2;
        s.day[1].m_nResId = -1;
        s.day[2].m_nResId = 99; // no item carries it
        s.day[3].m_nResId = 0;  // the text that is no number
        s.day[4].m_nResId = 12;
        s.strip.SetDay(s.day);
        // Worked through: id 2 selects "2[Lobby]" at index 1, id -1 clears the selection, id 99
        // matches nothing and leaves index 3, id 0 selects "x[no number]" at index 2.
        QCOMPARE(s.resources(0)->currentIndex(), 1);
        QCOMPARE(s.resources(1)->currentIndex(), -1);
        QCOMPARE(s.resources(2)->currentIndex(), 3);
        QCOMPARE(s.resources(3)->currentIndex(), 2);
        // GetResourceText takes a 0-based period: 4 is the fifth combo, set to id 12. Period 1 has
        // no selection, and 8 and -1 lie outside the eight periods, so those three give an empty
        // string.
        QCOMPARE(s.strip.GetResourceText(4), QStringLiteral("12[Dock]"));
        QCOMPARE(s.strip.GetResourceText(1), QString());
        QCOMPARE(s.strip.GetResourceText(8), QString());
        QCOMPARE(s.strip.GetResourceText(-1), QString());

        // The checks above work on a hidden window; the key press below needs it shown and
        // focused.
        QVERIFY(s.ready());
        QSignalSpy chosen(&s.strip, &RecPlanTimeSection::sel_resource);
        s.resources(2)->setFocus();
        // Up moves the third combo from index 3 to index 2, which must raise sel_resource once
        // with 2 as its first argument.
        QTest::keyClick(s.resources(2), Qt::Key_Up);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 2);

        // One call hides all eight resource combos.
        s.strip.ShowResources(false);
        for (int k = 0; k < 8; ++k)
            QVERIFY(!s.resources(k)->isVisible());
    }

    void copyToAndDelete()
    {
        Strip s;
        QVERIFY(s.ready());
        s.strip.SetCopyToItems({QStringLiteral("All"), QStringLiteral("Monday")});
        // A second SetCopyToItems replaces the list: three items plus the one added gives 4, not
        // 6.
        s.strip.SetCopyToItems({QStringLiteral("All"), QStringLiteral("Monday"), QStringLiteral("Tuesday")});
        s.strip.AddCopyToItem(QStringLiteral("2027-01-01"));
        auto* pCopyTo = s.strip.findChild<QComboBox*>(QStringLiteral("comboBox"));
        QCOMPARE(pCopyTo->count(), 4);
        QSignalSpy copied(&s.strip, &RecPlanTimeSection::copy_to);
        pCopyTo->setFocus();
        // End jumps to the last item, index 3, and copy_to reports that index.
        QTest::keyClick(pCopyTo, Qt::Key_End);
        QCOMPARE(copied.count(), 1);
        QCOMPARE(copied.at(0).at(0).toInt(), 3);

        // The Delete button goes by the style sheet's name and still reaches its slot.
        auto* pDelete = s.strip.findChild<QPushButton*>(QStringLiteral("CloseBtn2"));
        // Checked before use, since the button is looked up only by its name.
        QVERIFY(pDelete);
        QSignalSpy deleted(&s.strip, &RecPlanTimeSection::del_row);
        QTest::mouseClick(pDelete, Qt::LeftButton);
        QCOMPARE(deleted.count(), 1);
        // The host is shown, so hiding the button takes effect at once.
        s.strip.ShowDeleteBtn(false);
        QVERIFY(!pDelete->isVisible());
    }

    void arrowPointerUnlessDragging()
    {
        Strip s;
        QVERIFY(s.ready());
        // A resize cursor is set first so that a reset to the arrow can be observed.
        s.strip.setCursor(Qt::SizeHorCursor);
        // The buttons argument reports the left button held, so this move is a drag and the cursor
        // must stay.
        QMouseEvent drag(QEvent::MouseMove, QPointF(500, 40), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&s.strip, &drag);
        QCOMPARE(s.strip.cursor().shape(), Qt::SizeHorCursor);
        // With no button held, the same move resets the cursor to the arrow.
        QMouseEvent move(QEvent::MouseMove, QPointF(500, 40), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&s.strip, &move);
        QCOMPARE(s.strip.cursor().shape(), Qt::ArrowCursor);
    }

    // A weekday of the demo headquarters' cameras in the client's style: typing 11:00 ~ 13:00
    // over the afternoon period runs into the morning; only those two are framed.
    void seededDayOverlap()
    {
        testsupport::TestSite site;
        QVERIFY(site.isValid());
        CLocalRecordPlanBean plan;
        // 0 is the success result; the plan is read for the channel named "Lobby Entrance".
        QCOMPARE(site.svc()->CameraGetLocalRecordPlan(testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance")),
                                                      plan),
                 0);
        // The client's style is loaded so the strip is drawn, and can be grabbed, as the client
        // shows it.
        ClientStyle style;
        QVERIFY(style.Loaded());
        Strip s;
        s.strip.ShowResources(false);
        s.strip.SetCopyToItems({QStringLiteral("All"), QStringLiteral("Monday"), QStringLiteral("Tuesday")});
        QVERIFY(s.ready());
        // m_day[1] is the day loaded; its second period is seeded as 13:00~18:00.
        s.strip.SetDay(plan.m_plan.m_day[1].m_period);
        QCOMPARE(schedtest::Shown(s.section(1)), QStringLiteral("13:00~18:00"));
        QSignalSpy passed(&s.strip, &RecPlanTimeSection::edit_timesection);
        const QList<QLineEdit*> lstEdits = EditsOf(s.section(1));
        // The four edits are start hour, start minute, end hour and end minute; already after 11
        // the period reads 11:00~18:00 and runs into the morning period, so no check along the way
        // passes.
        TypeInto(lstEdits[0], QStringLiteral("11"));
        TypeInto(lstEdits[1], QStringLiteral("00"));
        TypeInto(lstEdits[2], QStringLiteral("13"));
        TypeInto(lstEdits[3], QStringLiteral("00"));
        QCOMPARE(schedtest::Shown(s.section(1)), QStringLiteral("11:00~13:00"));
        // Only the two overlapping periods are framed, and the day is never handed on.
        QCOMPARE(s.red(), (QList<int>{1, 2}));
        QCOMPARE(passed.count(), 0);
        QCOMPARE(s.messages.All().last(), QStringLiteral("The 1 time period and the 2 time period overlap."));
        // With TORVEL_GRAB_DIR set the picture is saved there for the eye.
        const QString strGrabDir = qEnvironmentVariable("TORVEL_GRAB_DIR");
        // The picture is saved only when the variable names a directory, so ordinary runs write
        // nothing.
        if (!strGrabDir.isEmpty())
            QVERIFY(s.host.grab().save(strGrabDir + QStringLiteral("/schedule_day_overlap.png")));
    }
};

TORVEL_TEST_MAIN(TestRecPlanTimeSection)
#include "tst_rec_plan_time_section.moc"
