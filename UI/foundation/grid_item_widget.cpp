/*
 * Stacks the button above its centred caption with no margins or spacing. The given object name
 * goes on the button, not on this widget.
 */
#include "grid_item_widget.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

GridItemWidget::GridItemWidget(const QString& strCaption, const QString& strObjectName, QWidget* parent)
    : QWidget(parent)
{
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(0);

    m_pButton = new QPushButton(this);
    m_pButton->setObjectName(strObjectName);
    m_pLayout->addWidget(m_pButton);

    m_pLabel = new QLabel(strCaption, this);
    m_pLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_pLayout->addWidget(m_pLabel);
}
