#include "dev_cloud.h"

#include <QLabel>
#include <QVBoxLayout>

DevCloud::DevCloud(QWidget* parent) : QWidget(parent)
{
    auto* pCaption = new QLabel(tr("Cloud devices are not available yet."), this);
    pCaption->setObjectName(QStringLiteral("placeholderCaption"));
    pCaption->setAlignment(Qt::AlignCenter);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pCaption);
}

void DevCloud::UpdatePermission() {}
