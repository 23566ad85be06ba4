#include "alarm_view_widget.h"

#include "widget_title.h"

#include "ServiceManager.h"

#include <QMetaType>
#include <QVBoxLayout>

namespace {

const int kWidth = 1160;
const int kHeight = 680;
const int kTitleHeight = 34;

} // namespace

AlarmViewWidget::AlarmViewWidget(int nScreen, QWidget* parent)
    : QWidget(parent), m_bLinkVideo(true), m_bFullScreen(false), m_pTitle(new WidgetTitle(this))
{
    // The grid that plays on the screen is not here yet.
    Q_UNUSED(nScreen);
    // The channel travels by its type name in queued connections.
    static const int s_nChnType = qRegisterMetaType<CHN_ID>("CHN_ID");
    Q_UNUSED(s_nChnType);

    setObjectName(QStringLiteral("WidgetBK"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(tr("Alarm Triggered Live Video"));
    setMinimumSize(kWidth, kHeight);
    resize(kWidth, kHeight);

    m_pTitle->setObjectName(QStringLiteral("titleWidget"));
    m_pTitle->setFixedHeight(kTitleHeight);
    m_pTitle->SetTitle(tr("Alarm-triggered View"));
    m_pTitle->ShowAlarmIcon(true);
    // Maximising belongs to the video grid, which comes later.
    m_pTitle->HideMaxButton();
    connect(m_pTitle, &WidgetTitle::closeWdtSig, this, &QWidget::close);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(1, 1, 1, 1);
    pLayout->addWidget(m_pTitle);
    pLayout->addStretch(1);

    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_LINK_LIVE);
}

AlarmViewWidget::~AlarmViewWidget()
{
    // No callback runs or follows once this returns.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_LINK_LIVE);
}

void AlarmViewWidget::Update(CEventBean& event)
{
    if (event.m_nEventType == EVENT_ALARM_LINK_LIVE)
        emit show_alarm_view();
}

void AlarmViewWidget::Reset()
{
    // The window keeps no alarm, link or video yet, so a new login leaves nothing to clear.
}
