#include "mulit_line_edit.h"

#include <QTextCursor>

#include <algorithm>

MulitLineEdit::MulitLineEdit(QWidget* parent) : QTextEdit(parent)
{
    connect(this, &QTextEdit::textChanged, this, &MulitLineEdit::OnTextChanged);
}

void MulitLineEdit::SetLengthRange(int max, int min)
{
    m_nMaxLen = max;
    m_nMinLen = min;
    setToolTip(tr("%1 to %2 characters").arg(QString::number(min), QString::number(max)));
}

QString MulitLineEdit::GetText() const
{
    return toPlainText();
}

void MulitLineEdit::OnTextChanged()
{
    QString strText = toPlainText();
    const int nLen = strText.size();
    if (nLen <= m_nMaxLen)
        return;

    const int nExcess = nLen - std::max(m_nMaxLen, 0);
    // Cut what was just typed or pasted, that is the characters before the caret; a text set by
    // the program leaves the caret at 0, and then the cut starts at the beginning.
    const int nStart = std::max(textCursor().position() - nExcess, 0);
    strText.remove(nStart, nExcess);
    // Plain text on purpose: a pasted text that looks like HTML must stay the characters typed.
    setPlainText(strText);

    QTextCursor oCursor = textCursor();
    oCursor.setPosition(std::min(nStart, static_cast<int>(strText.size())));
    setTextCursor(oCursor);
}
