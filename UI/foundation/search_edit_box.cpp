#include "search_edit_box.h"

#include <QCoreApplication>

SearchEditBox::SearchEditBox(QWidget* parent) : QLineEdit(parent), m_bHintShown(true)
{
    Clear();
}

void SearchEditBox::Clear()
{
    // The focus goes first: the focus-out it causes finds the box still editing and leaves the
    // text alone, and the hint set afterwards can never pass for typed keywords.
    if (hasFocus())
        clearFocus();
    EnterHint();
}

void SearchEditBox::EnterHint()
{
    // The flag changes before the text, so the text change reports no keywords.
    m_bHintShown = true;
    setText(QCoreApplication::translate("SearchEditBox", "Enter Keywords"));
    setStyleSheet(QStringLiteral("QLineEdit{color: #4d5766; font: italic;border-style:outset;border-width:0;}"));
}

void SearchEditBox::EnterEditing(bool bEmptyText)
{
    m_bHintShown = false;
    if (bEmptyText)
        setText(QString());
    setStyleSheet(QStringLiteral("QLineEdit{border-style:outset;border-width:0;}"));
}

void SearchEditBox::focusInEvent(QFocusEvent* event)
{
    if (m_bHintShown)
        EnterEditing(true);
    QLineEdit::focusInEvent(event);
}

void SearchEditBox::focusOutEvent(QFocusEvent* event)
{
    if (!m_bHintShown) {
        if (text().isEmpty())
            EnterHint();
        else
            EnterEditing(false);
    }
    QLineEdit::focusOutEvent(event);
}
