#include "video_ptz_manager.h"

#include "video_play_status_bean.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QThread>

namespace {

void Log(int nLevel, int nLine, const QString& strText)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, __FILE__, nLine,
                            strText);
}

} // namespace

VideoPtzManager::VideoPtzManager(VideoPlayStatusBean* pStatusBean, N_HWND hWnd, int nWndId, QObject* parent)
    : QObject(parent), m_nWndId(nWndId), m_pStatusBean(pStatusBean), m_hWnd(hWnd), m_nWndWidth(0), m_nWndHeight(0),
      m_bMousePtz(false), m_bOptics(false), m_bPtzOpened(false), m_bDoubleClick(false)
{
}

bool VideoPtzManager::IsDigitalOn() const
{
    return m_pStatusBean->m_status.bDigitalZoom != 0;
}

void VideoPtzManager::RefreshZoomRect()
{
    ResetZoomRect();
}

void VideoPtzManager::ResetZoomRect()
{
    m_rcDrag = m_rcVideo;
    if (IsDigitalOn())
        m_rcZoom = m_rcVideo;
}

void VideoPtzManager::UpdateMousePtz()
{
    CVideoParam video;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_VIDEO, video);
    m_bMousePtz = !m_pStatusBean->m_bRestricted && m_pStatusBean->m_bCanPtz && !IsDigitalOn() && !m_bOptics &&
                  video.m_bShortPtz != 0;
}

void VideoPtzManager::SetWndSize(int nWidth, int nHeight)
{
    m_nWndWidth = nWidth;
    m_nWndHeight = nHeight;
}

void VideoPtzManager::SetVideoRect(const QRect& rc)
{
    m_rcVideo = rc;
    if (IsDigitalOn())
        m_rcZoom = m_rcVideo;
}

void VideoPtzManager::DisableMousePtz()
{
    m_bMousePtz = false;
}

void VideoPtzManager::CloseDigitalZoom()
{
    if (!IsDigitalOn()) {
        Log(3, __LINE__, QStringLiteral("Digital not open"));
        return;
    }
    CServiceManager::GetInstance()->AvSetDigitalZoom(m_hWnd, 0);
    m_pStatusBean->m_status.bDigitalZoom = 0;
    m_pStatusBean->SetDigitalZoom(false);
    m_rcZoom = QRect();
}

void VideoPtzManager::CloseOptics()
{
    if (!m_bOptics)
        return;
    CServiceManager::GetInstance()->AvSet3DPosition(m_hWnd, 0);
    m_bOptics = false;
}

void VideoPtzManager::OnEnter()
{
    UpdateMousePtz();
}

void VideoPtzManager::OnLeave() {}

void VideoPtzManager::OnMousePress(const QPoint& pt)
{
    m_bDoubleClick = false;
    m_ptAreaBegin = pt;
    m_ptAreaEnd = pt;
}

void VideoPtzManager::OnMouseRelease(const QPoint& pt)
{
    m_ptAreaEnd = pt;
}

bool VideoPtzManager::OnMouseMove(const QPoint& pt)
{
    Q_UNUSED(pt);
    return false;
}

void VideoPtzManager::OnDoubleClick()
{
    m_bDoubleClick = true;
}

void VideoPtzManager::OnWheel(const QPoint& pt, int nDelta)
{
    Q_UNUSED(pt);
    Q_UNUSED(nDelta);
}

QCursor VideoPtzManager::UpdateCursor(const QPoint& pt)
{
    Q_UNUSED(pt);
    return IsDigitalOn() ? QCursor(Qt::OpenHandCursor) : QCursor(Qt::ArrowCursor);
}

void VideoPtzManager::ptzOpenedSlot()
{
    m_bPtzOpened = true;
}

void VideoPtzManager::ptzClosedSlot()
{
    m_bPtzOpened = false;
}
