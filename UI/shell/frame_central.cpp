/*
 * Builds the window body, which holds the page stack alone in a horizontal layout with no margins
 * or spacing.
 */
#include "frame_central.h"

#include <QHBoxLayout>
#include <QStackedLayout>

FrameCentral::FrameCentral(QWidget* parent)
    : QWidget(parent)
    , m_pStackLayout(new QStackedLayout())
{
    QHBoxLayout* pLayout = new QHBoxLayout();
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);
    // The stack is created without a parent, so adding it here gives it one.
    pLayout->addLayout(m_pStackLayout);
    setLayout(pLayout);
}
