/*
 * A line edit that shows an italic hint while it holds no keywords and has no focus, and passes
 * its text on through input_changed, reporting the hint as an empty string.
 */
#include "search_line_edit.h"

namespace {

const char* const kHintStyle = "QLineEdit{font: italic;}";

QString EditingStyle()
{
    return QString::fromUtf8("QLineEdit{font: \xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91;}");
}

} // namespace

SearchLineEdit::SearchLineEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &SearchLineEdit::onEditChanged);
    setStyleSheet(QLatin1String(kHintStyle));
}

void SearchLineEdit::Clear()
{
    // The flag goes first so that the hint text is reported as empty input.
    m_bHintShown = true;
    setText(tr("Enter Keywords"));
    setStyleSheet(QLatin1String(kHintStyle));
}

void SearchLineEdit::focusInEvent(QFocusEvent* event)
{
    // Only a box showing the hint is emptied on focus in; returning to typed keywords keeps them.
    if (m_bHintShown) {
        m_bHintShown = false;
        setText(QString());
        setStyleSheet(EditingStyle());
    }
    QLineEdit::focusInEvent(event);
}

void SearchLineEdit::focusOutEvent(QFocusEvent* event)
{
    // Leaving an empty box brings the hint back; leaving typed keywords keeps them as input.
    if (text().isEmpty())
        Clear();
    else
        m_bHintShown = false;
    QLineEdit::focusOutEvent(event);
}

void SearchLineEdit::onEditChanged(QString str)
{
    emit input_changed(m_bHintShown ? QString() : str);
}
