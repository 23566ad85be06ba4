#include "sub_tab_button.h"

#include <QMouseEvent>

CSubTabButton::CSubTabButton(QWidget* parent) : QPushButton(parent), m_nIndex(0)
{
    setCheckable(true);
    setMinimumHeight(25);
    setMinimumWidth(79);
}

void CSubTabButton::SetText(const QString& strText)
{
    setText(strText);
    setToolTip(strText);
}

void CSubTabButton::mousePressEvent(QMouseEvent*)
{
    // The strip checks the current tab itself; the button's own toggling would fight it.
    emit clicked(m_nIndex);
}
