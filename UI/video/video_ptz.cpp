#include "video_ptz.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

void Log(int nLevel, int nLine, const QString& strText)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, __FILE__, nLine,
                            strText);
}

} // namespace

VideoPtz::VideoPtz(QWidget* parent)
    : QWidget(parent), m_bOpen(false), m_lChnId(-1), m_hWnd(0), m_nWndIndex(-1), m_pName(new QLabel(this))
{
    setObjectName(QStringLiteral("PopWindBackgroud"));
    setWindowTitle(QStringLiteral("VideoPtz"));
    auto* pHead = new QWidget(this);
    pHead->setObjectName(QStringLiteral("PopWindTitle"));
    pHead->setMaximumHeight(20);
    auto* pHeadLayout = new QHBoxLayout(pHead);
    pHeadLayout->setContentsMargins(0, 0, 0, 0);
    pHeadLayout->addWidget(m_pName, 1);
    auto* pClose = new QPushButton(pHead);
    pClose->setObjectName(QStringLiteral("btnClose"));
    pClose->setFixedSize(16, 16);
    pHeadLayout->addWidget(pClose);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(pHead);
    pLayout->addStretch(1);
    QMetaObject::connectSlotsByName(this);
    pClose->setObjectName(QStringLiteral("CloseBtn4"));
    setMinimumWidth(411);
    resize(411, 153);
}

QString VideoPtz::GetTitle() const
{
    return m_pName->text();
}

void VideoPtz::SetChannel(const QString& strTitle, CHN_ID lChnId, int nWndIndex, N_HWND hWnd)
{
    if (lChnId < 0) {
        Log(3, __LINE__, QStringLiteral("Invalid Chn [%1]").arg(lChnId));
        return;
    }
    CChannelBean chn;
    CServiceManager::GetInstance()->GetChnInfo(lChnId, chn);
    if (!(chn.m_nAbility & CHN_ABILITY_PTZ)) {
        hide();
        return;
    }
    m_pName->setText(strTitle);
    m_lChnId = lChnId;
    m_nWndIndex = nWndIndex;
    m_hWnd = hWnd;
}

void VideoPtz::on_btnClose_clicked()
{
    m_bOpen = false;
    hide();
    emit ptzClosed();
}

void VideoPtz::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_bOpen)
        emit sizeChanged();
}
