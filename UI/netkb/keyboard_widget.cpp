#include "keyboard_widget.h"

#include <QLabel>
#include <QVBoxLayout>

KeyboardWidget::KeyboardWidget(QWidget* parent) : QWidget(parent)
{
    auto* pCaption = new QLabel(tr("Network keyboard numbering is not available yet."), this);
    pCaption->setObjectName(QStringLiteral("placeholderCaption"));
    pCaption->setAlignment(Qt::AlignCenter);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pCaption);
}
