// The rule-checked single-line edits: what each rule lets the operator type, the tooltips, the
// numeric range clamp when editing finishes, and the device-address field.

#include "TestMain.h"
#include "custom_edit.h"
#include "dev_addr_edit.h"

#include <QLabel>
#include <QTest>

class TestCustomEdit : public QObject
{
    Q_OBJECT

private slots:
    void typedTextByRule_data();
    void typedTextByRule();
    void tooltipByRule_data();
    void tooltipByRule();
    void numericRangeClampsWhenEditingEnds_data();
    void numericRangeClampsWhenEditingEnds();
    void clampFollowsTheActiveRule();
    void freeRuleRemovesTheEarlierValidator();
    void passwordIsMaskedAndTurnsTheInputMethodOff();
    void focusSelectsAllText();
    void devAddrTakesAnyTextUpTo128();
};

void TestCustomEdit::typedTextByRule_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("maxLen");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("accepted");

    // Rule 1 accepts any character but stops at the maximum length of 5, so "abc/:def" becomes
    // "abc/:".
    QTest::newRow("any text, cut at the maximum") << 1 << 5 << "abc/:def"
                                                  << "abc/:";
    QTest::newRow("name refuses the slash") << 2 << 10 << "a/b"
                                            << "ab";
    QTest::newRow("name refuses all twelve") << 2 << 40 << "x/\\:*?'\"<>|%&y"
                                             << "xy";
    QTest::newRow("name takes spaces and dots") << 2 << 10 << "my cam.1"
                                                << "my cam.1";
    QTest::newRow("name stops at the maximum") << 2 << 10 << "abcdefghijk"
                                               << "abcdefghij";
    QTest::newRow("identifier") << 3 << 32 << "Ab_9-+.z"
                                << "Ab_9-+.z";
    // The identifier rule drops the space, colon, at sign, comma and parenthesis, keeping letters.
    QTest::newRow("identifier refuses others") << 3 << 32 << "a b:c@d,e(f"
                                               << "abcdef";
    QTest::newRow("identifier with spaces") << 6 << 32 << "a b:c"
                                            << "a bc";
    // The free rule ignores the maximum length of 3 and keeps all seven characters.
    QTest::newRow("free") << 5 << 3 << "a/b:c d"
                          << "a/b:c d";
    // Rule number 9 has no row of its own and behaves like the free rule, with no length limit
    // either.
    QTest::newRow("unknown rule is free") << 9 << 3 << "a/b:c"
                                          << "a/b:c";
}

void TestCustomEdit::typedTextByRule()
{
    QFETCH(int, rule);
    QFETCH(int, maxLen);
    QFETCH(QString, typed);
    QFETCH(QString, accepted);

    CustomEdit edit;
    edit.SetRule(rule, maxLen, 1);
    // keyClicks types one character at a time, so a refused character is simply lost and typing
    // goes on; this is how "a/b" ends up as "ab".
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), accepted);
}

void TestCustomEdit::tooltipByRule_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("tooltip");

    QTest::newRow("any text") << 1 << "1 to 10 characters";
    QTest::newRow("name") << 2 << "1 to 10 characters, excluding /\\:*?'\"<>|%&";
    QTest::newRow("identifier") << 3
                                << "1 to 10 characters, including letters (a-z, A-Z), digits (0-9), underscores (_), "
                                   "hyphens (-), plus signs (+) and dots (.).";
    // Password and free rules set no tooltip at all.
    QTest::newRow("password") << 4 << "";
    QTest::newRow("free") << 5 << "";
    QTest::newRow("identifier with spaces")
        << 6
        << "1 to 10 characters, including letters (a-z, A-Z), digits (0-9), underscores (_), hyphens (-), plus "
           "signs (+), dots (.) and spaces.";
}

void TestCustomEdit::tooltipByRule()
{
    QFETCH(int, rule);
    QFETCH(QString, tooltip);

    CustomEdit edit;
    edit.SetRule(rule, 10, 1);
    QCOMPARE(edit.toolTip(), tooltip);
}

void TestCustomEdit::numericRangeClampsWhenEditingEnds_data()
{
    QTest::addColumn<quint64>("max");
    QTest::addColumn<quint64>("min");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("label");

    // Each row gives the maximum and minimum, what is typed, the text after Return and the hint
    // label's text.
    QTest::newRow("above the port range") << quint64(65535) << quint64(1) << "99999"
                                          << "65535"
                                          << "[1-65535]";
    QTest::newRow("below the port range") << quint64(65535) << quint64(1) << "0"
                                          << "1"
                                          << "[1-65535]";
    // With a maximum of 65535, the sixth digit is refused while typing, so 12345 remains. It lies
    // inside the range, so Return leaves it alone.
    QTest::newRow("sixth digit refused") << quint64(65535) << quint64(1) << "123456"
                                         << "12345"
                                         << "[1-65535]";
    // The letter is refused while typing; 80 is in range.
    QTest::newRow("letters refused") << quint64(65535) << quint64(1) << "8a0"
                                     << "80"
                                     << "[1-65535]";
    // Finishing rewrites the value in plain form: "000" becomes "0" and "007" becomes "7".
    QTest::newRow("leading zeros go") << quint64(86400) << quint64(0) << "000"
                                      << "0"
                                      << "[0-86400]";
    QTest::newRow("inside the range") << quint64(86400) << quint64(0) << "007"
                                      << "7"
                                      << "[0-86400]";
    QTest::newRow("64-bit maximum") << quint64(18446744073709551615ULL) << quint64(0) << "18446744073709551615"
                                    << "18446744073709551615"
                                    << "[0-18446744073709551615]";
    // Twenty nines exceed the largest 64-bit value; the text is clamped to that maximum, not
    // wrapped around.
    QTest::newRow("beyond 64 bits is above the maximum")
        << quint64(18446744073709551615ULL) << quint64(5) << "99999999999999999999"
        << "18446744073709551615"
        << "[5-18446744073709551615]";
}

void TestCustomEdit::numericRangeClampsWhenEditingEnds()
{
    QFETCH(quint64, max);
    QFETCH(quint64, min);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(QString, label);

    CustomEdit edit;
    QLabel hint;
    // The hint label receives the range as "[min-max]", and the tooltip as "min to max".
    edit.SetNumRange(max, min, &hint);
    QCOMPARE(hint.text(), label);
    QCOMPARE(edit.toolTip(), QStringLiteral("%1 to %2").arg(min).arg(max));
    QTest::keyClicks(&edit, typed);
    // Return ends editing, which is when the clamp runs.
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.text(), result);
}

void TestCustomEdit::clampFollowsTheActiveRule()
{
    CustomEdit edit;
    // An empty edit stays empty.
    edit.SetNumRange(100, 5, nullptr);
    // Emitting editingFinished directly runs the clamp without any key events.
    emit edit.editingFinished();
    QCOMPARE(edit.text(), QString());

    // Another rule stops the clamp.
    edit.SetRule(5, 10, 0);
    edit.setText(QStringLiteral("999"));
    emit edit.editingFinished();
    QCOMPARE(edit.text(), QStringLiteral("999"));

    // A range selects the numeric rule again, whatever was active.
    edit.clear();
    edit.SetNumRange(100, 5, nullptr);
    QTest::keyClicks(&edit, QStringLiteral("2"));
    // Enter ends editing just like Return: 2 is below the minimum 5 and is raised to 5.
    QTest::keyClick(&edit, Qt::Key_Enter);
    QCOMPARE(edit.text(), QStringLiteral("5"));
}

void TestCustomEdit::freeRuleRemovesTheEarlierValidator()
{
    CustomEdit edit;
    edit.SetRule(2, 10, 1);
    // Rule 2 installs a validator; switching to rule 5 must remove it, or the earlier name rule
    // would still drop the slash.
    QVERIFY(edit.validator());
    edit.SetRule(5, 10, 1);
    QVERIFY(!edit.validator());
    QCOMPARE(edit.toolTip(), QString());
    QTest::keyClicks(&edit, QStringLiteral("a/b"));
    QCOMPARE(edit.text(), QStringLiteral("a/b"));
}

void TestCustomEdit::passwordIsMaskedAndTurnsTheInputMethodOff()
{
    CustomEdit edit;
    edit.SetRule(4, 32, 0);
    QCOMPARE(edit.echoMode(), QLineEdit::Password);
    QCOMPARE(edit.toolTip(), QString());
    // Forty characters are typed and only 32, the maximum length, are kept.
    QTest::keyClicks(&edit, QString(40, QLatin1Char('x')));
    QCOMPARE(edit.text().size(), 32);

    // The input method is on until the edit gains focus, off while it has focus, and on again
    // after focus leaves. The events are sent directly, so no window is needed.
    QVERIFY(edit.testAttribute(Qt::WA_InputMethodEnabled));
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&edit, &in);
    QVERIFY(!edit.testAttribute(Qt::WA_InputMethodEnabled));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&edit, &out);
    QVERIFY(edit.testAttribute(Qt::WA_InputMethodEnabled));
}

void TestCustomEdit::focusSelectsAllText()
{
    DevAddrEdit edit;
    edit.setText(QStringLiteral("192.168.1.10"));
    // The selection is cleared first, so the full selection checked below can only come from the
    // focus-in.
    edit.deselect();
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&edit, &in);
    QCOMPARE(edit.selectedText(), QStringLiteral("192.168.1.10"));
}

void TestCustomEdit::devAddrTakesAnyTextUpTo128()
{
    DevAddrEdit edit;
    QCOMPARE(edit.toolTip(), QStringLiteral("1 to 128 characters"));
    QCOMPARE(edit.maxLength(), 128);
    QTest::keyClicks(&edit, QStringLiteral("cam-01.example.org"));
    QCOMPARE(edit.text(), QStringLiteral("cam-01.example.org"));
    edit.clear();
    // Typing 130 characters keeps 128, the limit the tooltip names.
    QTest::keyClicks(&edit, QString(130, QLatin1Char('a')));
    QCOMPARE(edit.text().size(), 128);
}

TORVEL_TEST_MAIN(TestCustomEdit)
#include "tst_custom_edit.moc"
