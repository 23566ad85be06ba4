#pragma once
// A video window's mouse controller over the demo dome playing live in a plain widget of a
// chosen size, with the window's status set by hand, and what the controller sent to the
// library read back from the stand-in's journal.

#include "video_play_ctrl.h"
#include "video_play_status.h"
#include "video_play_status_bean.h"
#include "video_ptz_manager.h"

#include "ConfigBeans.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QStringList>
#include <QWidget>

#include <memory>

namespace ptztest {

// The journal's calls of the controller's operations, as "operation:value" (command codes in
// hexadecimal), oldest first.
inline QStringList MouseCalls()
{
    static const QStringList kOps = {"PtzSetCommand", "AvMouseLBtnDown", "AvMouseMove",          "AvMouseLBtnUp",
                                     "AvDigitalZoom", "AvAreaZoom",      "AvFishEyeOnMouseEvent"};
    QStringList lst;
    for (const SimControl::PtzCall& call : SimControl::PtzJournal()) {
        const QString strOp = QString::fromStdString(call.strOp);
        if (!kOps.contains(strOp))
            continue;
        if (strOp == QLatin1String("PtzSetCommand"))
            lst << strOp + QLatin1Char(':') + QString::number(call.nValue, 16);
        else if (strOp == QLatin1String("AvAreaZoom") || strOp == QLatin1String("AvFishEyeOnMouseEvent"))
            lst << strOp + QLatin1Char(':') + QString::number(call.nValue);
        else
            lst << strOp;
    }
    return lst;
}

// The last journal entry of an operation.
inline SimControl::PtzCall LastCall(const std::string& strOp)
{
    SimControl::PtzCall last;
    for (const SimControl::PtzCall& call : SimControl::PtzJournal()) {
        if (call.strOp == strOp)
            last = call;
    }
    return last;
}

// One logged-in demo site for a whole test program (a fresh one per case costs seconds);
// MouseWindow puts back what a case may have changed.
inline std::unique_ptr<testsupport::LoggedInSite>& SharedSite()
{
    static std::unique_ptr<testsupport::LoggedInSite> s_pSite;
    if (!s_pSite)
        s_pSite.reset(new testsupport::LoggedInSite);
    return s_pSite;
}

struct MouseWindow
{
    explicit MouseWindow(int nWidth = 1920, int nHeight = 1080, CHN_ID lChn = MakeChnId(2, 0))
    {
        CServiceManager* svc = site.svc();
        CVideoParam video;
        svc->GetSysConfig(SYS_CFG_VIDEO, video);
        video.m_bShortPtz = 1;
        svc->SetSysConfig(SYS_CFG_VIDEO, video);
        svc->PtzStopCruise(lChn, 0);
        area.resize(nWidth, nHeight);
        hWnd = area.winId();
        site.svc()->AvPlayLive(lChn, hWnd, 0);
        CPlayStatusBean st;
        testsupport::WaitFor([&] { return site.svc()->AvPlayGetStatus(hWnd, st) == 0 && st.bPlaying; });
        ctrl.reset(new VideoPlayCtrl(hWnd));
        strip.reset(new VideoPlayStatus);
        status.reset(new VideoPlayStatusBean(ctrl.get(), strip.get()));
        status->m_status = st;
        status->m_bCanPtz = true;
        mgr.reset(new VideoPtzManager(status.get(), hWnd, 3));
        mgr->SetWndSize(nWidth, nHeight);
        mgr->SetVideoRect(QRect(0, 0, nWidth, nHeight));
        SimControl::ClearPtzJournal();
    }
    ~MouseWindow()
    {
        mgr.reset();
        SimControl::ClearFaults();
    }
    // Digital zoom switched on or off in the library and in the status, the view reset.
    void Digital(bool bOn)
    {
        site.svc()->AvSetDigitalZoom(hWnd, bOn ? 1 : 0);
        status->m_status.bDigitalZoom = bOn ? 1 : 0;
        mgr->ResetZoomRect();
    }
    void Drag(const QPoint& ptFrom, const QPoint& ptTo)
    {
        mgr->OnMousePress(ptFrom);
        mgr->OnMouseMove(ptTo);
        mgr->OnMouseRelease(ptTo);
    }

    testsupport::LoggedInSite& site = *SharedSite();
    testsupport::Messages messages;
    QWidget area;
    N_HWND hWnd = 0;
    std::unique_ptr<VideoPlayCtrl> ctrl;
    std::unique_ptr<VideoPlayStatus> strip;
    std::unique_ptr<VideoPlayStatusBean> status;
    std::unique_ptr<VideoPtzManager> mgr;
};

} // namespace ptztest
