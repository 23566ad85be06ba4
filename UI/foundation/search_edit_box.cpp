#include "search_edit_box.h"

#include <QCoreApplication>
#include <QFontMetrics>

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
    setText(HintText());
    setStyleSheet(QStringLiteral("QLineEdit{color: #4d5766; font: italic;border-style:outset;border-width:0;}"));
    // setText leaves the cursor at the end: a box squeezed below its hint would show the hint's
    // end and cut its start.
    setCursorPosition(0);
}

QString SearchEditBox::HintText() const
{
    return QCoreApplication::translate("SearchEditBox", "Enter Keywords");
}

int SearchEditBox::HintWidth() const
{
    QFont italic = font();
    italic.setItalic(true);
    // The edit's own margins: the text's inner margin on each side, the frame and the cursor.
    const QMargins margins = textMargins();
    return QFontMetrics(italic).horizontalAdvance(HintText()) + margins.left() + margins.right() + 10;
}

QSize SearchEditBox::sizeHint() const
{
    QSize size = QLineEdit::sizeHint();
    size.setWidth(qMax(size.width(), HintWidth()));
    return size;
}

QSize SearchEditBox::minimumSizeHint() const
{
    QSize size = QLineEdit::minimumSizeHint();
    size.setWidth(qMax(size.width(), HintWidth()));
    return size;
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
