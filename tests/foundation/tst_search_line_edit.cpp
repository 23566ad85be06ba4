// The keyword line edit: the hint shows while empty and unfocused and is never reported.

#include "TestMain.h"
#include "search_line_edit.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Sends a focus event straight to the widget with sendEvent. The edit's focus handling then runs
// without showing a window or moving real focus.
void Focus(QWidget& w, bool bIn)
{
    QFocusEvent ev(bIn ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&w, &ev);
}

// Collects the first argument of each recorded emission as a string, in the order they were sent.
QStringList Emitted(const QSignalSpy& spy)
{
    QStringList lst;
    for (const QList<QVariant>& args : spy)
        lst << args.at(0).toString();
    return lst;
}

} // namespace

class TestSearchLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void typingReportsKeywordsAndNeverTheHint();
    void leavingWithTextKeepsIt();
    void clearBringsTheHintBack();
};

void TestSearchLineEdit::typingReportsKeywordsAndNeverTheHint()
{
    // The edit is never shown. Focus changes are simulated through Focus, and typing through QTest
    // key events.
    SearchLineEdit edit;
    QSignalSpy spy(&edit, &SearchLineEdit::input_changed);
    // On a new edit, Clear shows the hint and reports one empty string.
    edit.Clear();
    QCOMPARE(edit.text(), QStringLiteral("Enter Keywords"));
    QCOMPARE(Emitted(spy), QStringList({QString()}));

    Focus(edit, true);
    QCOMPARE(edit.text(), QString());
    QTest::keyClicks(&edit, QStringLiteral("cam"));
    // The second empty string comes from the focus-in that removes the hint. After it comes one
    // emission per key: "c", "ca", "cam".
    QCOMPARE(Emitted(spy), QStringList({QString(), QString(), "c", "ca", "cam"}));

    // Deleting everything and leaving shows the hint and reports empty input.
    spy.clear();
    edit.selectAll();
    // Select-all followed by Backspace deletes everything with one key and reports an empty
    // string. The focus-out that brings the hint back reports an empty string again, giving two in
    // total.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    Focus(edit, false);
    QCOMPARE(edit.text(), QStringLiteral("Enter Keywords"));
    QCOMPARE(Emitted(spy), QStringList({QString(), QString()}));
}

void TestSearchLineEdit::leavingWithTextKeepsIt()
{
    SearchLineEdit edit;
    edit.Clear();
    Focus(edit, true);
    QTest::keyClicks(&edit, QStringLiteral("door"));
    // The spy is created only after typing, so it counts just what leaving and coming back emit.
    QSignalSpy spy(&edit, &SearchLineEdit::input_changed);
    Focus(edit, false);
    QCOMPARE(edit.text(), QStringLiteral("door"));
    QCOMPARE(spy.count(), 0);

    // Coming back to a box with keywords changes nothing.
    Focus(edit, true);
    QCOMPARE(edit.text(), QStringLiteral("door"));
    QCOMPARE(spy.count(), 0);
}

void TestSearchLineEdit::clearBringsTheHintBack()
{
    SearchLineEdit edit;
    edit.Clear();
    Focus(edit, true);
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    // Only the Clear that follows is counted. It must report one empty string, not the hint text.
    QSignalSpy spy(&edit, &SearchLineEdit::input_changed);
    edit.Clear();
    QCOMPARE(edit.text(), QStringLiteral("Enter Keywords"));
    QCOMPARE(Emitted(spy), QStringList({QString()}));
}

TORVEL_TEST_MAIN(TestSearchLineEdit)
#include "tst_search_line_edit.moc"
