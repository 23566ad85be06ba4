// The alarm content of a plan: expression tokens between their stored and shown forms, the
// content edit that keeps each token whole, the Expression menu that offers what the content
// lacks, and insertions that would not fit.

#include "alarmconfig_linkinfo.h"

#include "AlarmBeans.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

// Looks the edit up by object name and type. findChild returns null when there is no such child,
// and callers use the result without checking it.
SoundTextEdit* ContentEdit(AlarmConfigLinkInfo& page)
{
    return page.findChild<SoundTextEdit*>(QStringLiteral("oSoundTextEdit"));
}

// Takes the menu of the button named btnStep. The button pointer is used unchecked, so a page
// without that button crashes here instead of failing a comparison.
QMenu* ExpressionMenu(AlarmConfigLinkInfo& page)
{
    return page.findChild<QPushButton*>(QStringLiteral("btnStep"))->menu();
}

// Texts come back in menu order, so comparing them with kAllTokens checks both which tokens are
// offered and their order.
QStringList MenuTexts(AlarmConfigLinkInfo& page)
{
    QStringList out;
    for (QAction* pAction : ExpressionMenu(page)->actions())
        out << pAction->text();
    return out;
}

// Returns the first action whose text matches exactly. Returns null when the menu no longer offers
// that token, for example once the content already holds it.
QAction* MenuAction(AlarmConfigLinkInfo& page, const QString& strText)
{
    for (QAction* pAction : ExpressionMenu(page)->actions()) {
        if (pAction->text() == strText)
            return pAction;
    }
    return nullptr;
}

// The pixel where a click puts the cursor at position n.
QPoint PointAt(QLineEdit& edit, int n)
{
    // Scans left to right along the vertical middle and returns the first pixel that maps to n.
    // This only works once the edit has its final size and is exposed.
    const int y = edit.height() / 2;
    for (int x = 0; x < edit.width(); ++x) {
        if (edit.cursorPositionAt(QPoint(x, y)) == n)
            return QPoint(x, y);
    }
    // (-1, -1) means no pixel maps to n, as when the text runs past the edit's width; callers
    // check x before clicking.
    return QPoint(-1, -1);
}

// The five shown forms, in the order a page whose content holds none lists them. The conversion
// rows show that stored ${0} through ${4} map to these in this order.
const QStringList kAllTokens = {QStringLiteral("${Organization}"), QStringLiteral("${Device}"),
                                QStringLiteral("${Alarm Source}"), QStringLiteral("${Alarm Time}"),
                                QStringLiteral("${Alarm Type}")};

} // namespace

// Every slot builds its own page or edit. Only the logged-in site is shared, and it is created
// once for the whole run.
class TestAlarmPlanContent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void tokenConversion_data();
    void tokenConversion();
    void storedContentRoundTrip();
    void keys_data();
    void keys();
    void clickSelectsWholeToken();
    void menuFollowsContent();
    void insertionThatWouldNotFit_data();
    void insertionThatWouldNotFit();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestAlarmPlanContent::initTestCase()
{
    // One login serves every test function, since initTestCase runs once before the first of them.
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
}

void TestAlarmPlanContent::cleanupTestCase()
{
    m_pSite.reset();
}

void TestAlarmPlanContent::tokenConversion_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("display");
    QTest::newRow("two tokens") << "Alarm at ${3} on ${1}"
                                << "Alarm at ${Alarm Time} on ${Device}";
    QTest::newRow("all five, one twice")
        << "${0}${1}${2}${3}${4}${1}"
        << "${Organization}${Device}${Alarm Source}${Alarm Time}${Alarm Type}${Device}";
    // Only ${0} to ${4} convert. Other numbers, negative numbers, unknown names and half-formed
    // markers pass through unchanged in both directions.
    QTest::newRow("other numbers and names") << "${5} ${-1} ${Camera} $1 {2}"
                                             << "${5} ${-1} ${Camera} $1 {2}";
    // Text without tokens is returned as is, non-Latin characters included.
    QTest::newRow("no tokens") << "门 opened"
                               << "门 opened";
}

void TestAlarmPlanContent::tokenConversion()
{
    QFETCH(QString, stored);
    QFETCH(QString, display);
    AlarmConfigLinkInfo page;
    QCOMPARE(page.ConvertSoundText(AlarmConfigLinkInfo::ToDisplay, stored), display);
    // Each row is checked both ways, so stored to shown and back must agree exactly.
    QCOMPARE(page.ConvertSoundText(AlarmConfigLinkInfo::ToStored, display), stored);
    // tokens are matched by case
    QCOMPARE(page.ConvertSoundText(AlarmConfigLinkInfo::ToStored, QStringLiteral("${device} ${DEVICE}")),
             QStringLiteral("${device} ${DEVICE}"));
}

void TestAlarmPlanContent::storedContentRoundTrip()
{
    AlarmConfigLinkInfo page;
    CAlarmPlanInfo info;
    info.m_lTemplateId = 2;
    info.m_strName = "Plan";
    info.m_strContent = "Alarm at ${3} on ${1}";
    // SetPlanInfo puts the content into the edit in shown form. GetPlanInfo must write it back in
    // stored form and leave the template id as it was.
    page.SetPlanInfo(info);
    QCOMPARE(ContentEdit(page)->text(), QStringLiteral("Alarm at ${Alarm Time} on ${Device}"));
    CAlarmPlanInfo read;
    page.GetPlanInfo(read);
    QCOMPARE(read.m_strContent, info.m_strContent);
    QCOMPARE(read.m_lTemplateId, 2LL);
}

void TestAlarmPlanContent::keys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart"); // -1: no selection
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expectText");
    QTest::addColumn<int>("expectCursor");

    const QString t = QStringLiteral("ab${Device}cd"); // the token spans 2 to 11
    // Backspace right after a token removes all nine characters of it, not just the closing brace.
    QTest::newRow("backspace after a token") << t << -1 << 11 << "Backspace"
                                             << "abcd" << 2;
    // With 0 to 11 selected, Backspace still removes only the token before the cursor. "ab"
    // survives and the cursor lands at 2.
    QTest::newRow("backspace after a token, all selected") << t << 0 << 11 << "Backspace"
                                                           << "abcd" << 2;
    QTest::newRow("backspace in text") << t << -1 << 13 << "Backspace"
                                       << "ab${Device}c" << 12;
    // In "x}y" with the cursor after the brace, the expected result drops everything from the
    // start through the brace, leaving "y" with the cursor at 0.
    QTest::newRow("backspace after a lone brace") << "x}y" << -1 << 2 << "Backspace"
                                                  << "y" << 0;
    // The cursor steps over a token as one unit: Left from 11 lands at 2, and Right from 2 at 11.
    // For Shift+Left only the cursor position is checked.
    QTest::newRow("left at a token's end") << t << -1 << 11 << "Left" << t << 2;
    QTest::newRow("shift+left at a token's end") << t << -1 << 11 << "Shift+Left" << t << 2;
    QTest::newRow("right at a token's start") << t << -1 << 2 << "Right" << t << 11;
    QTest::newRow("left in text") << t << -1 << 13 << "Left" << t << 12;
    QTest::newRow("right in text") << t << -1 << 11 << "Right" << t << 12;
    // At the end of the text Right has nowhere to go, so the cursor stays at 13.
    QTest::newRow("right at the end") << t << -1 << 13 << "Right" << t << 13;
    // Each of these characters is rejected, leaving text and cursor as they were.
    for (const char* pszChar : {"$", "{", "}", "&", "|", "*", "/", "\\", "<", ">"})
        QTest::newRow(qPrintable(QStringLiteral("%1 swallowed").arg(QLatin1String(pszChar))))
            << t << -1 << 13 << QString::fromLatin1(pszChar) << t << 13;
    QTest::newRow("a letter is typed") << t << -1 << 13 << "x"
                                       << "ab${Device}cdx" << 14;
    QTest::newRow("delete is inert") << t << -1 << 2 << "Delete" << t << 2;
    // Paste does nothing here. keys() fills the clipboard with text that would show up if it did.
    QTest::newRow("ctrl+v is inert") << t << -1 << 13 << "Ctrl+V" << t << 13;
}

void TestAlarmPlanContent::keys()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, cursor);
    QFETCH(QString, key);
    QFETCH(QString, expectText);
    QFETCH(int, expectCursor);
    // The clipboard holds both a token marker and a rejected character, so any accepted paste
    // would change the text.
    QGuiApplication::clipboard()->setText(QStringLiteral("${x}&"));

    SoundTextEdit edit;
    edit.show();
    edit.setText(text);
    // setSelection takes a start and a length and leaves the cursor at the selection's end. So
    // cursor names the same position in both branches.
    if (selStart >= 0)
        edit.setSelection(selStart, cursor - selStart);
    else
        edit.setCursorPosition(cursor);
    // Named keys map to Qt keys. Any other key name is typed as its first character.
    if (key == QLatin1String("Backspace"))
        QTest::keyClick(&edit, Qt::Key_Backspace);
    else if (key == QLatin1String("Left"))
        QTest::keyClick(&edit, Qt::Key_Left);
    else if (key == QLatin1String("Shift+Left"))
        QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
    else if (key == QLatin1String("Right"))
        QTest::keyClick(&edit, Qt::Key_Right);
    else if (key == QLatin1String("Delete"))
        QTest::keyClick(&edit, Qt::Key_Delete);
    else if (key == QLatin1String("Ctrl+V"))
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    else
        QTest::keyClick(&edit, key.at(0).toLatin1());
    QCOMPARE(edit.text(), expectText);
    QCOMPARE(edit.cursorPosition(), expectCursor);
}

void TestAlarmPlanContent::clickSelectsWholeToken()
{
    SoundTextEdit edit;
    // A fixed size and a real exposure let cursorPositionAt map pixels to positions consistently.
    edit.resize(400, 30);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setText(QStringLiteral("at ${Alarm Time} now"));
    // between the "A" and the "l" of the token, which spans 3 to 16
    const QPoint ptInside = PointAt(edit, 6);
    // A negative x means no pixel maps to 6, and clicking there would test nothing.
    QVERIFY(ptInside.x() >= 0);
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, ptInside);
    // A click inside a token selects all 13 characters of ${Alarm Time}, positions 3 to 16, and
    // leaves the cursor at its end.
    QCOMPARE(edit.selectedText(), QStringLiteral("${Alarm Time}"));
    QCOMPARE(edit.cursorPosition(), 16);
    // a click into plain text only places the cursor
    const QPoint ptText = PointAt(edit, 18);
    // Position 18 lies between the "n" and the "o" of "now", outside any token.
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, ptText);
    QVERIFY(!edit.hasSelectedText());
    QCOMPARE(edit.cursorPosition(), 18);
}

void TestAlarmPlanContent::menuFollowsContent()
{
    AlarmConfigLinkInfo page;
    page.show();
    SoundTextEdit* pEdit = ContentEdit(page);
    // A fresh page offers all five tokens in kAllTokens order.
    QCOMPARE(MenuTexts(page), kAllTokens);

    pEdit->setText(QStringLiteral("at "));
    // setText leaves the cursor at the end, so the token goes in after "at ".
    page.OnTriggered(MenuAction(page, QStringLiteral("${Device}")));
    QCOMPARE(pEdit->text(), QStringLiteral("at ${Device}"));
    QStringList without = kAllTokens;
    without.removeOne(QStringLiteral("${Device}"));
    // Once the content holds ${Device}, the menu drops it and keeps the other four in their order.
    QCOMPARE(MenuTexts(page), without);

    // Backspace right after the token gives it back to the menu
    pEdit->setCursorPosition(pEdit->text().size());
    QTest::keyClick(pEdit, Qt::Key_Backspace);
    QCOMPARE(pEdit->text(), QStringLiteral("at "));
    QCOMPARE(MenuTexts(page), kAllTokens);

    // with all five the menu is empty
    pEdit->setText(kAllTokens.join(QString()));
    QVERIFY(MenuTexts(page).isEmpty());
    // a null action changes nothing
    page.OnTriggered(nullptr);
    QCOMPARE(pEdit->text(), kAllTokens.join(QString()));
}

// before and after count plain characters on each side of the cursor. The rows bound the limit:
// 100 + 19 + 9 = 128 is accepted, while 100 + 20 + 9 = 129 is refused.
void TestAlarmPlanContent::insertionThatWouldNotFit_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("inserted");
    // ${Device} takes nine characters
    QTest::newRow("fits exactly") << 100 << 19 << true;
    QTest::newRow("one past the limit") << 100 << 20 << false;
    // 125 + 0 + 9 = 134 is refused whether the cursor is at the end or, in the next row, between
    // 60 and 65 characters. So text on both sides of the cursor counts.
    QTest::newRow("125 at the end") << 125 << 0 << false;
    QTest::newRow("125 around the cursor") << 60 << 65 << false;
}

void TestAlarmPlanContent::insertionThatWouldNotFit()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, inserted);
    AlarmConfigLinkInfo page;
    SoundTextEdit* pEdit = ContentEdit(page);
    const QString strBefore(before, QLatin1Char('b'));
    const QString strAfter(after, QLatin1Char('a'));
    // setText puts the cursor at the end; it is moved back between the two runs. ${Device} is on
    // offer because the content holds only letters.
    pEdit->setText(strBefore + strAfter);
    pEdit->setCursorPosition(before);
    page.OnTriggered(MenuAction(page, QStringLiteral("${Device}")));
    // A refused insertion must leave the text exactly as it was, not cut the token to fit.
    QCOMPARE(pEdit->text(), inserted ? strBefore + QStringLiteral("${Device}") + strAfter : strBefore + strAfter);
}

TORVEL_TEST_MAIN(TestAlarmPlanContent)
#include "tst_alarmplan_content.moc"
