#include "video_widget.h"

#include "ServiceManager.h"

CVideoWidget::CVideoWidget(QWidget* parent) : QWidget(parent) {}

CVideoWidget::~CVideoWidget() = default;

void CVideoWidget::StopPreview(quintptr hWnd)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CVideoParam video;
    pSvc->GetSysConfig(SYS_CFG_VIDEO, video);
    if (video.m_nGpuMode == 1)
        pSvc->AvSetGpuDraw(hWnd, 0);
    pSvc->AvStopPlay(hWnd);
}
