/*
 * Applies one numbered input rule to a line edit. SetRule builds a regular-expression validator, a
 * length cap, the echo mode and a tooltip, and SetNumRange sets rule 0 with a digit count taken
 * from the maximum. When editing ends, rule-0 numbers are clamped into range, and focus events
 * switch the input method off for passwords.
 */
#include "custom_edit.h"

#include <QLabel>
#include <QRegExpValidator>

CustomEdit::CustomEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, &CustomEdit::OnEditEnd);
}

// Each call rebuilds the tooltip and the validator from scratch. Types with no pattern (1, 4, 5
// and unknown ones) end with no validator, so only a length cap, where one is set, limits them.
void CustomEdit::SetRule(int type, int maxLen, int minLen)
{
    m_nRuleType = type;

    const QString strMin = QString::number(minLen);
    const QString strMax = QString::number(maxLen);
    QString strTip;
    QString strPattern;
    switch (type) {
    case 0:
        // Rule 0 limits only the number of digits; OnEditEnd enforces the value range later.
        strPattern = QStringLiteral("[0-9]{%1,%2}").arg(strMin, strMax);
        strTip = tr("%1 to %2").arg(QString::number(m_nNumMin), QString::number(m_nNumMax));
        break;
    case 1:
        setMaxLength(maxLen);
        strTip = tr("%1 to %2 characters").arg(strMin, strMax);
        break;
    case 2:
        strPattern = QStringLiteral("[^/\\\\:*?'\"<>|%&]{%1,%2}").arg(strMin, strMax);
        strTip = tr("%1 to %2 characters, excluding %3").arg(strMin, strMax, QStringLiteral("/\\:*?'\"<>|%&"));
        break;
    case 3:
        strPattern = QStringLiteral("[a-zA-Z0-9_+.\\-]{%1,%2}").arg(strMin, strMax);
        strTip = tr("%1 to %2 characters, including letters (a-z, A-Z), digits (0-9), underscores (_), hyphens (-), "
                    "plus signs (+) and dots (.).")
                     .arg(strMin, strMax);
        break;
    case 4:
        setEchoMode(QLineEdit::Password);
        setInputMethodHints(Qt::ImhHiddenText);
        setMaxLength(maxLen);
        break;
    case 6:
        strPattern = QStringLiteral("[a-zA-Z0-9_+. \\-]{%1,%2}").arg(strMin, strMax);
        strTip = tr("%1 to %2 characters, including letters (a-z, A-Z), digits (0-9), underscores (_), hyphens (-), "
                    "plus signs (+), dots (.) and spaces.")
                     .arg(strMin, strMax);
        break;
    case 7:
        strPattern = QStringLiteral("[a-zA-Z0-9_+.@\\-]{%1,%2}").arg(strMin, strMax);
        strTip = tr("%1 to %2 characters, including letters (a-z, A-Z), digits (0-9), underscores (_), hyphens (-), "
                    "plus signs (+), dots (.) and at signs (@).")
                     .arg(strMin, strMax);
        break;
    default:
        break;
    }

    setToolTip(strTip);
    const QValidator* pOld = validator();
    if (strPattern.isEmpty()) {
        setValidator(nullptr);
    } else {
        setValidator(new QRegExpValidator(QRegExp(strPattern, Qt::CaseSensitive, QRegExp::RegExp), this));
    }
    // The earlier validator is ours; drop it so repeated rule changes do not pile them up.
    if (pOld && pOld != validator() && pOld->parent() == this)
        delete pOld;
}

void CustomEdit::SetNumRange(quint64 max, quint64 min, QLabel* hint)
{
    // The digit count of the maximum bounds what can be typed. A maximum of 500 gives [0-9]{1,3},
    // so 999 can be typed and is clamped when editing ends.
    const int nDigits = QString::number(max).size();
    m_nNumMax = max;
    m_nNumMin = min;
    SetRule(0, nDigits, 1);
    if (hint)
        hint->setText(QStringLiteral("[%1-%2]").arg(QString::number(min), QString::number(max)));
}

void CustomEdit::OnEditEnd()
{
    // Runs on Enter or when focus leaves. Only rule 0 with some text gets clamped.
    if (text().isEmpty() || m_nRuleType != 0)
        return;
    bool bOk = false;
    quint64 nValue = text().toULongLong(&bOk);
    // Only digits can be typed, so a failed conversion means more than 64 bits hold: above any
    // maximum, not zero.
    if (!bOk)
        nValue = m_nNumMax;
    // With a range of 10 to 500, "7" becomes 10, "900" becomes 500 and "042" becomes 42, because
    // the text is rewritten from the number.
    if (nValue < m_nNumMin)
        nValue = m_nNumMin;
    else if (nValue > m_nNumMax)
        nValue = m_nNumMax;
    setText(QString::number(nValue));
}

void CustomEdit::focusInEvent(QFocusEvent* event)
{
    // Typed passwords must not pass through an input method's candidate window.
    if (m_nRuleType == 4 && !m_bInputMethodOff) {
        setAttribute(Qt::WA_InputMethodEnabled, false);
        // The flag pairs each switch-off with exactly one switch-on in focusOutEvent.
        m_bInputMethodOff = true;
    }
    QLineEdit::focusInEvent(event);
    // The text is selected after the base handler places the cursor, so typing replaces the whole
    // text.
    selectAll();
}

void CustomEdit::focusOutEvent(QFocusEvent* event)
{
    if (m_nRuleType == 4 && m_bInputMethodOff) {
        setAttribute(Qt::WA_InputMethodEnabled, true);
        m_bInputMethodOff = false;
    }
    QLineEdit::focusOutEvent(event);
}
