#include "wall_pane_status.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>

WallPaneStatus::WallPaneStatus(QWidget* parent)
    : QWidget(parent), m_pAlarmGif(new QLabel(this)),
      m_pAlarmMovie(new QMovie(QStringLiteral(":/pic/gif/alarm.gif"), QByteArray(), this)),
      m_pAlarmBtn(new QPushButton(this)), m_pStatus(new QLabel(this)), m_pCloseBtn(new QPushButton(this))
{
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pAlarmGif);
    pLayout->addWidget(m_pAlarmBtn);
    pLayout->addWidget(m_pStatus);
    pLayout->addStretch();
    pLayout->addWidget(m_pCloseBtn);

    m_pAlarmGif->setMovie(m_pAlarmMovie);
    m_pAlarmMovie->start();
    m_pAlarmBtn->setObjectName(QStringLiteral("AlarmChannel"));
    m_pCloseBtn->setObjectName(QStringLiteral("CloseBtn3"));
    m_pCloseBtn->setFixedSize(16, 16);
    m_pCloseBtn->installEventFilter(this);
    for (QWidget* pPart : {static_cast<QWidget*>(m_pAlarmGif), static_cast<QWidget*>(m_pAlarmBtn),
                           static_cast<QWidget*>(m_pStatus), static_cast<QWidget*>(m_pCloseBtn)})
        pPart->hide();
}

bool WallPaneStatus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pCloseBtn && event->type() == QEvent::Enter)
        m_pCloseBtn->setCursor(Qt::ArrowCursor);
    return QWidget::eventFilter(watched, event);
}
