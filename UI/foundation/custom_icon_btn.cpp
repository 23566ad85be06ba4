/*
 * Keeps three icons per button and swaps them on enter, leave and enable changes. The hover icon
 * shows while the button is enabled and hovered, the disabled one while it is disabled if one
 * exists, and the normal one otherwise.
 */
#include "custom_icon_btn.h"

#include <QEvent>

namespace {

// The size hint passed with each picture file.
const QSize kIconSize(24, 24);

} // namespace

CustomIconBtn::CustomIconBtn(QWidget* parent) : QPushButton(parent) {}

void CustomIconBtn::SetIcons(const QString& strNormal, const QString& strHover, const QString& strDisabled)
{
    m_iconNormal.addFile(strNormal, kIconSize, QIcon::Normal, QIcon::Off);
    // An empty path clears that picture, so the handlers below fall back to the normal picture or
    // keep the current one.
    if (strHover.isEmpty())
        m_iconHover = QIcon();
    else
        m_iconHover.addFile(strHover, kIconSize, QIcon::Active, QIcon::Off);
    if (strDisabled.isEmpty())
        m_iconDisabled = QIcon();
    else
        m_iconDisabled.addFile(strDisabled, kIconSize, QIcon::Disabled, QIcon::Off);

    // A disabled button without a disabled picture shows none until it is enabled.
    setIcon(isEnabled() ? m_iconNormal : m_iconDisabled);
}

void CustomIconBtn::ShowDisabledIcon()
{
    if (!m_iconDisabled.isNull())
        setIcon(m_iconDisabled);
}

void CustomIconBtn::enterEvent(QEvent* event)
{
    if (!isEnabled())
        ShowDisabledIcon();
    else if (!m_iconHover.isNull())
        setIcon(m_iconHover);
    QPushButton::enterEvent(event);
}

void CustomIconBtn::leaveEvent(QEvent* event)
{
    if (isEnabled())
        setIcon(m_iconNormal);
    else
        ShowDisabledIcon();
    QPushButton::leaveEvent(event);
}

void CustomIconBtn::changeEvent(QEvent* event)
{
    // This covers enabling and disabling while the mouse is elsewhere.
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled())
            setIcon(m_iconNormal);
        else
            ShowDisabledIcon();
    }
    QPushButton::changeEvent(event);
}
