#include "multi_download_window.h"

#include "widget_title.h"

#include <QVBoxLayout>

namespace {

const int kWidth = 1144;
const int kHeight = 697;
const int kTitleHeight = 30;

} // namespace

MultiDownloadWindow::MultiDownloadWindow(QWidget* parent) : WaitTaskDialog(parent), m_pTitle(new WidgetTitle(this))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowTitle(tr("Recording Download"));
    resize(kWidth, kHeight);

    m_pTitle->setObjectName(QStringLiteral("widgetTitle"));
    m_pTitle->setFixedHeight(kTitleHeight);
    m_pTitle->SetTitle(tr("Recording Download"));
    m_pTitle->HideMaxButton();
    connect(m_pTitle, &WidgetTitle::closeWdtSig, this, &MultiDownloadWindow::reject);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pTitle);
    pLayout->addStretch(1);
}
