// The keyword box: the hint while empty and unfocused, keywords reported on every change and
// never the hint, the reset button, and a reset while the operator is typing.

#include "TestMain.h"
#include "search_edit.h"
#include "search_edit_box.h"

#include <QFrame>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The hint text the box should show while it is empty and unfocused. Each test compares the box's
// text against it and also checks that it never shows up among the reported keywords.
const QString kHint = QStringLiteral("Enter Keywords");

// Turns the spy's record into a list holding the first argument of each input_changed emission, in
// the order they were sent, so a whole sequence such as "", "a", "ab" can be compared in one step.
QStringList Emitted(const QSignalSpy& spy)
{
    QStringList lst;
    for (const QList<QVariant>& args : spy)
        lst << args.at(0).toString();
    return lst;
}

} // namespace

// Most tests use a window that init builds fresh each time: the SearchEdit above a plain line
// edit. That second box can take focus, so the keyword box can be entered and left the way a user
// would do it.
class TestSearchEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newBoxShowsTheHintAndReportsNothing();
    void focusEmptiesTheBoxAndTypingReportsEachChange();
    void leavingKeepsKeywordsOrBringsTheHintBack();
    void resetButtonBringsTheHintBack();
    void clearWhileTyping();
    void hintWordsTypedByHandAreKeywords();

private:
    void FocusBox();
    void FocusOther();

    // The parent of every widget in the test. Deleting it in cleanup also deletes the SearchEdit
    // and the other box.
    QWidget* m_pWindow = nullptr;
    SearchEdit* m_pEdit = nullptr;
    // The inner QLineEdit, found by the object name "lineEdit". Text, style sheet and focus are
    // checked on it, not on the SearchEdit that contains it.
    QLineEdit* m_pBox = nullptr;
    // Focusing this box is how the tests make the keyword box lose focus.
    QLineEdit* m_pOther = nullptr;
};

void TestSearchEdit::init()
{
    m_pWindow = new QWidget;
    auto* pLayout = new QVBoxLayout(m_pWindow);
    m_pEdit = new SearchEdit(m_pWindow);
    m_pOther = new QLineEdit(m_pWindow);
    pLayout->addWidget(m_pEdit);
    pLayout->addWidget(m_pOther);
    m_pBox = m_pEdit->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    QVERIFY(m_pBox);
    // Focus starts outside the keyword box, so the first FocusBox in a test produces a real
    // focus-in. The window has to be shown and active before focus changes take effect, so init
    // waits for the window to become active and then for the other box to actually hold focus.
    m_pOther->setFocus();
    m_pWindow->show();
    QApplication::setActiveWindow(m_pWindow);
    QVERIFY(QTest::qWaitForWindowActive(m_pWindow));
    QTRY_VERIFY(m_pOther->hasFocus());
}

void TestSearchEdit::cleanup()
{
    delete m_pWindow;
    m_pWindow = nullptr;
}

// Uses the mouse reason, as a click would. QTRY_VERIFY keeps the event loop running until focus
// has really moved, because focus changes arrive as events.
void TestSearchEdit::FocusBox()
{
    m_pBox->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(m_pBox->hasFocus());
}

void TestSearchEdit::FocusOther()
{
    m_pOther->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(m_pOther->hasFocus());
}

// Builds its own SearchEdit instead of using the window from init. This checks the state just
// after construction, before any focus event has happened.
void TestSearchEdit::newBoxShowsTheHintAndReportsNothing()
{
    SearchEdit edit;
    QSignalSpy spy(&edit, &SearchEdit::input_changed);
    auto* pBox = edit.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    QVERIFY(pBox);
    QCOMPARE(pBox->text(), kHint);
    // The hint look is checked through the text of the style sheet: a hint colour, italic, and no
    // border.
    QVERIFY(pBox->styleSheet().contains(QStringLiteral("#4d5766")));
    QVERIFY(pBox->styleSheet().contains(QStringLiteral("italic")));
    QVERIFY(pBox->styleSheet().contains(QStringLiteral("border-width:0")));
    QCOMPARE(spy.count(), 0);

    // The form as the style sheet addresses it.
    QCOMPARE(edit.objectName(), QStringLiteral("SearchEdit"));
    QCOMPARE(edit.minimumHeight(), 25);
    QCOMPARE(edit.maximumHeight(), 25);
    QVERIFY(edit.findChild<QFrame*>(QStringLiteral("SearchFrame")));
    auto* pReset = edit.findChild<QPushButton*>(QStringLiteral("ResetBtn"));
    QVERIFY(pReset);
    // Also checks that no button carries the other name "btnReset", so the button can be reached
    // by "ResetBtn" only.
    QVERIFY(!edit.findChild<QPushButton*>(QStringLiteral("btnReset")));
    QCOMPARE(pReset->toolTip(), QStringLiteral("Reset"));
    QVERIFY(pReset->text().isEmpty());
    QCOMPARE(pReset->focusPolicy(), Qt::StrongFocus);
}

// Entering an empty box removes the hint and reports an empty string. After that, each keystroke
// reports the whole text so far. Typing "ab" therefore gives three emissions: "", "a", "ab".
void TestSearchEdit::focusEmptiesTheBoxAndTypingReportsEachChange()
{
    QSignalSpy spy(m_pEdit, &SearchEdit::input_changed);
    FocusBox();
    QVERIFY(m_pBox->text().isEmpty());
    QVERIFY(!m_pBox->styleSheet().contains(QStringLiteral("italic")));
    QTest::keyClicks(m_pBox, QStringLiteral("ab"));
    QCOMPARE(Emitted(spy), QStringList({QString(), QStringLiteral("a"), QStringLiteral("ab")}));
    // Focus again while editing: nothing changes.
    FocusOther();
    // Entering a box that already holds keywords must neither clear them nor report anything, so
    // the count stays at 3.
    FocusBox();
    QCOMPARE(m_pBox->text(), QStringLiteral("ab"));
    QCOMPARE(spy.count(), 3);
}

// Leaving with text keeps it in the plain style. Leaving after the text was removed brings back
// the italic hint, and what gets reported is an empty string, never the hint.
void TestSearchEdit::leavingKeepsKeywordsOrBringsTheHintBack()
{
    QSignalSpy spy(m_pEdit, &SearchEdit::input_changed);
    FocusBox();
    QTest::keyClicks(m_pBox, QStringLiteral("cam"));
    FocusOther();
    QCOMPARE(m_pBox->text(), QStringLiteral("cam"));
    QVERIFY(!m_pBox->styleSheet().contains(QStringLiteral("italic")));
    QCOMPARE(Emitted(spy).constLast(), QStringLiteral("cam"));

    FocusBox();
    // The text is cleared through the inner box directly. The hint may come back only when focus
    // leaves.
    m_pBox->clear();
    FocusOther();
    QCOMPARE(m_pBox->text(), kHint);
    QVERIFY(m_pBox->styleSheet().contains(QStringLiteral("italic")));
    QCOMPARE(Emitted(spy).constLast(), QString());
    QVERIFY(!Emitted(spy).contains(kHint));
}

void TestSearchEdit::resetButtonBringsTheHintBack()
{
    QSignalSpy spy(m_pEdit, &SearchEdit::input_changed);
    FocusBox();
    QTest::keyClicks(m_pBox, QStringLiteral("gate"));
    FocusOther();
    // The reset button is clicked while focus is elsewhere. The box must return to the hint, and
    // the reset must be reported as empty input.
    QTest::mouseClick(m_pEdit->findChild<QPushButton*>(QStringLiteral("ResetBtn")), Qt::LeftButton);
    QCOMPARE(m_pBox->text(), kHint);
    QCOMPARE(Emitted(spy).constLast(), QString());
    QVERIFY(!Emitted(spy).contains(kHint));
}

void TestSearchEdit::clearWhileTyping()
{
    QSignalSpy spy(m_pEdit, &SearchEdit::input_changed);
    FocusBox();
    QTest::keyClicks(m_pBox, QStringLiteral("do"));
    // Clear is called from code while the box has focus and holds "do". The box must lose focus,
    // because only then can the hint show in italics.
    m_pEdit->Clear();
    QCOMPARE(m_pBox->text(), kHint);
    QVERIFY(!m_pBox->hasFocus());
    QVERIFY(m_pBox->styleSheet().contains(QStringLiteral("italic")));
    QCOMPARE(Emitted(spy).constLast(), QString());
    QVERIFY(!Emitted(spy).contains(kHint));
    // The next click into it finds the hint, not keywords.
    spy.clear();
    FocusBox();
    QVERIFY(m_pBox->text().isEmpty());
    // Exactly one empty string: the focus-in that removes the hint reports empty input. The words
    // of the hint are never sent as keywords.
    QCOMPARE(Emitted(spy), QStringList({QString()}));
}

// The user types text identical to the hint. It must be treated as keywords: reported, and kept in
// the plain style after leaving. So comparing the text with kHint is not enough to tell whether
// the hint is showing.
void TestSearchEdit::hintWordsTypedByHandAreKeywords()
{
    QSignalSpy spy(m_pEdit, &SearchEdit::input_changed);
    FocusBox();
    QTest::keyClicks(m_pBox, kHint);
    QCOMPARE(Emitted(spy).constLast(), kHint);
    FocusOther();
    QCOMPARE(m_pBox->text(), kHint);
    QVERIFY(!m_pBox->styleSheet().contains(QStringLiteral("italic")));
}

TORVEL_TEST_MAIN(TestSearchEdit)
#include "tst_search_edit.moc"
