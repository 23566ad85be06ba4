// The multi-line edit's length cut: typed and pasted text beyond the maximum, text that looks
// like HTML, and an over-long text set by the program.

#include "TestMain.h"
#include "mulit_line_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextCursor>

namespace {

// setPlainText leaves the caret at position 0, so tests that paste or type after the existing text
// move it to the end first.
void CaretToEnd(MulitLineEdit& edit)
{
    QTextCursor cur = edit.textCursor();
    cur.movePosition(QTextCursor::End);
    edit.setTextCursor(cur);
}

} // namespace

class TestMulitLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void tooltipShowsTheRange();
    void noRangeTakesNothing();
    void pasteBeyondTheMaximumKeepsItsHead_data();
    void pasteBeyondTheMaximumKeepsItsHead();
    void pasteInTheMiddleCutsBeforeTheCaret();
    void htmlLookingTextStaysPlain();
    void longTextSetByTheProgramIsCut();
};

void TestMulitLineEdit::tooltipShowsTheRange()
{
    MulitLineEdit edit;
    edit.SetLengthRange(128, 0);
    // The first argument of SetLengthRange is the maximum and the second the minimum, as the
    // tooltip's "0 to 128" shows.
    QCOMPARE(edit.toolTip(), QStringLiteral("0 to 128 characters"));
}

void TestMulitLineEdit::noRangeTakesNothing()
{
    MulitLineEdit edit;
    // Without a length range, not even one typed character is kept.
    QTest::keyClicks(&edit, QStringLiteral("abc"));
    QCOMPARE(edit.GetText(), QString());
}

void TestMulitLineEdit::pasteBeyondTheMaximumKeepsItsHead_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("pasted");
    QTest::addColumn<int>("kept");

    // With a maximum of 128, 120 existing characters leave room for 8; 108 leave room for all 20;
    // 128 leave none.
    QTest::newRow("20 onto 120") << 120 << 20 << 8;
    QTest::newRow("fits exactly") << 108 << 20 << 20;
    QTest::newRow("already full") << 128 << 5 << 0;
}

void TestMulitLineEdit::pasteBeyondTheMaximumKeepsItsHead()
{
    QFETCH(int, existing);
    QFETCH(int, pasted);
    QFETCH(int, kept);

    MulitLineEdit edit;
    edit.SetLengthRange(128, 0);
    const QString strOld(existing, QLatin1Char('a'));
    edit.setPlainText(strOld);
    CaretToEnd(edit);

    QString strPaste;
    for (int i = 0; i < pasted; ++i)
        strPaste += QChar('A' + i % 26);
    QApplication::clipboard()->setText(strPaste);
    edit.paste();

    QCOMPARE(edit.GetText(), strOld + strPaste.left(kept));
    // The caret ends right after the kept characters.
    QCOMPARE(edit.textCursor().position(), existing + kept);
}

void TestMulitLineEdit::pasteInTheMiddleCutsBeforeTheCaret()
{
    MulitLineEdit edit;
    edit.SetLengthRange(10, 0);
    edit.setPlainText(QStringLiteral("abcdefgh"));
    QTextCursor cur = edit.textCursor();
    cur.setPosition(4);
    edit.setTextCursor(cur);
    // Maximum 10 with 8 characters present leaves room for 2, so only "XY" goes in at position 4,
    // the text after the caret stays, and the caret ends at 4+2=6.
    edit.insertPlainText(QStringLiteral("XYZ"));
    QCOMPARE(edit.GetText(), QStringLiteral("abcdXYefgh"));
    QCOMPARE(edit.textCursor().position(), 6);
}

void TestMulitLineEdit::htmlLookingTextStaysPlain()
{
    MulitLineEdit edit;
    edit.SetLengthRange(20, 0);
    const QString strHtml = QStringLiteral("<b>bold</b> &amp; <i>x</i>");
    QApplication::clipboard()->setText(strHtml);
    edit.paste();
    // The 26-character markup counts as plain characters and is cut to its first 20.
    QCOMPARE(edit.GetText(), strHtml.left(20));

    // A text within the limit but carrying markup after a cut must not turn into formatting.
    edit.clear();
    edit.setPlainText(QStringLiteral("<b>b</b>"));
    CaretToEnd(edit);
    QTest::keyClicks(&edit, QString(15, QLatin1Char('z')));
    // 8 characters plus 15 typed exceed 20 by 3, so 12 'z' are kept and the tags stay literal
    // text.
    QCOMPARE(edit.GetText(), QStringLiteral("<b>b</b>") + QString(12, QLatin1Char('z')));
}

void TestMulitLineEdit::longTextSetByTheProgramIsCut()
{
    MulitLineEdit edit;
    edit.SetLengthRange(10, 0);
    edit.setPlainText(QStringLiteral("0123456789ABCDEF"));
    QCOMPARE(edit.GetText().size(), 10);
    // Text set by the program keeps its tail: 16 characters with a maximum of 10 drop the first 6.
    QCOMPARE(edit.GetText(), QStringLiteral("6789ABCDEF"));
    QCOMPARE(edit.textCursor().position(), 0);
}

TORVEL_TEST_MAIN(TestMulitLineEdit)
#include "tst_mulit_line_edit.moc"
