// Snapshots (single, continuous, manual through the snapshot dialog) and recording (local,
// central, clipping) of a video window. All of it runs on the GUI thread: the library writes
// the files synchronously, so a picture exists when snap_finished announces it.
#include "ui_video_play_ctrl.h"
#include "video_play.h"
#include "video_play_helpers.h"

#include "manual_snap.h"
#include "pop_info.h"
#include "record_cut.h"
#include "txt_err_code.h"
#include "video_play_ctrl.h"
#include "video_play_status_bean.h"
#include "video_playback_mgr.h"
#include "video_ptz_manager.h"

#include "CommonUtil.h"
#include "ConfigBeans.h"
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

using videoplay::ShowFailure;
using videoplay::Svc;

// At this CPU usage (percent) or above, local recording is not started.
const int kMaxCpuForRecording = 86;

void ShowMsg(int nKind, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, std::string(), -1, std::string()));
}

} // namespace

void VideoPlay::InitCapture()
{
    // The strip's buttons and the series timer; a connection another group already made is
    // not made twice.
    const Qt::ConnectionType u = Qt::UniqueConnection;
    connect(m_pConSnapTimer, &QTimer::timeout, this, &VideoPlay::ClickConSnap, u);
    connect(m_pPlaybackMgr, &VideoPlaybackMgr::record_cut, this, &VideoPlay::OnRecordCut, u);
}

void VideoPlay::ConnectCaptureButtons()
{
    const Qt::ConnectionType u = Qt::UniqueConnection;
    connect(m_pCtrl->GetUi()->btnSnap, &QPushButton::clicked, this, &VideoPlay::onClickSnap, u);
    connect(m_pCtrl->GetUi()->btnRec, &QPushButton::clicked, this, &VideoPlay::onClickRec, u);
    connect(m_pCtrl->GetUi()->btnCut, &QPushButton::clicked, this, &VideoPlay::onClickCut, u);
}

// ---------------------------------------------------------------------------------------------
// Snapshots

void VideoPlay::onClickSnap()
{
    RunSnapshotAction(false);
}

void VideoPlay::onClickContinuousSnap()
{
    RunSnapshotAction(true);
}

void VideoPlay::RunSnapshotAction(bool bContinuous)
{
    ManualSnap::RecoverSnapFormat();
    CSnapshotParam param;
    Svc()->GetSysConfig(SYS_CFG_SNAPSHOT, param);
    if (param.m_nSnapMode != 1) {
        if (bContinuous)
            ClickContinuousSnap();
        else
            Snap();
        return;
    }

    // Manual mode: the library writes BMP pictures while the dialog runs; the operator's format
    // applies when saving. The guard puts the stored format back however the dialog ends, even
    // when this window goes away meanwhile.
    ManualSnap::FormatGuard guard(param);
    QPointer<VideoPlay> self(this);
    ManualSnap dlg(guard.Format(), nullptr);
    connect(&dlg, &ManualSnap::start_Snap, this, bContinuous ? &VideoPlay::ClickContinuousSnap : &VideoPlay::Snap);
    connect(this, &VideoPlay::snap_finished, &dlg, &ManualSnap::OnGetSnapItem);
    m_bManualSnap = true;
    dlg.exec();
    if (!self)
        return;
    m_bManualSnap = false;
    disconnect(this, &VideoPlay::snap_finished, &dlg, &ManualSnap::OnGetSnapItem);
    // A series started for the dialog ends with it: its later pictures would be taken in
    // automatic mode although the settings ask for manual snapshots.
    if (bContinuous)
        m_pConSnapTimer->stop();
}

void VideoPlay::ClickContinuousSnap()
{
    CSnapshotParam param;
    Svc()->GetSysConfig(SYS_CFG_SNAPSHOT, param);
    m_nSnapTotal = param.m_nSnapCount;
    m_nSnapInterval = param.m_nSnapInterval;
    m_nSnapCount = 0;
    m_pConSnapTimer->stop();
    // A series of one (or a count the settings page never offers, 0 or below) is the picture
    // taken at once; the timer would otherwise never reach its last tick.
    if (m_nSnapTotal > 1)
        m_pConSnapTimer->start(std::max(0, m_nSnapInterval) * 1000);
    Snap();
}

bool VideoPlay::IsSnapSeriesRunning() const
{
    return m_pConSnapTimer->isActive();
}

void VideoPlay::ClickConSnap()
{
    const int k = m_nSnapCount;
    m_nSnapCount = k + 1;
    // The picture of this tick is the series' last one.
    if (k + 2 >= m_nSnapTotal)
        m_pConSnapTimer->stop();
    Snap();
}

void VideoPlay::Snap()
{
    unsigned int nCaps = 0;
    Svc()->AvPlayGetCapability(m_hPlayWnd, &nCaps);
    if (!(nCaps & PLAY_CAP_SNAPSHOT))
        return;

    std::string strName;
    const int nRet = Svc()->AvSnapshot(m_hPlayWnd, m_bManualSnap ? 1 : 0, strName);
    int nZoom = -1;
    const int nZoomRet = Svc()->AvGetAreaZoomStatus(m_hPlayWnd, nZoom);
    if (nRet != 0) {
        ShowFailure(nRet);
        return;
    }
    if (nZoomRet != 0) {
        ShowFailure(nZoomRet);
        return;
    }

    QString strPath = QFile::decodeName(strName.c_str());
    if (nZoom == 1)
        ComposeAreaZoomSnapshot(strPath, m_pPtzMgr->m_rcVideo.size(), m_pPtzMgr->m_ptAreaBegin, m_pPtzMgr->m_ptAreaEnd);
    emit snap_finished(strPath);

    // A fisheye camera shown in a PTZ display mode gets a second, dewarped picture beside the
    // first.
    FISHEYE_PTZ_MODE_E enPtz = static_cast<FISHEYE_PTZ_MODE_E>(0);
    FISHEYE_FIX_MODE_E enFix = static_cast<FISHEYE_FIX_MODE_E>(0);
    Svc()->AvGetFishEyePtzFixMode(m_hPlayWnd, enPtz, enFix);
    if ((nCaps & PLAY_CAP_FISHEYE) && enPtz != 0) {
        QString strFisheye = strPath;
        const int nDot = strFisheye.lastIndexOf(QLatin1Char('.'));
        if (nDot >= 0)
            strFisheye.insert(nDot, QStringLiteral("_fisheye"));
        else
            strFisheye += QStringLiteral("_fisheye");
        emit snap_finished(strFisheye);
    }

    QString strFileName = CCommonUtil::GetFileName(strPath);
    strFileName.replace(QLatin1Char('$'), QStringLiteral(" $"));
    QString strFolder;
    CCommonUtil::ConvertFolderPath(strPath, strFolder);
    PopInfo::GetInstance()->ShowMsg(PopMsg(2, tr("Snapshot succeeded (%1).").arg(strFileName),
                                           CCommonUtil::GetFilePath(strPath).toUtf8().toStdString(), -1,
                                           strFolder.toUtf8().toStdString()));
}

bool VideoPlay::ComposeAreaZoomSnapshot(const QString& strFile, const QSize& szVideo, const QPoint& pt1,
                                        const QPoint& pt2)
{
    const int w = szVideo.width();
    const int h = szVideo.height();
    if (w == 0 || h == 0)
        return false;
    QImage img(strFile);
    if (img.isNull()) {
        UI_LOG(4, QStringLiteral("Load snapshot [%1] failed").arg(strFile));
        return false;
    }
    const int W = img.width();
    const int H = img.height();
    const int x1 = W * pt1.x() / w;
    const int x2 = W * pt2.x() / w;
    const int y1 = H * pt1.y() / h;
    const int y2 = H * pt2.y() / h;
    const QRect rcArea(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
    const QImage copy = img.copy(rcArea);
    if (copy.height() == 0)
        return false;
    const int L = copy.width() * H / copy.height();
    const QImage scaled = copy.scaled(L, H, Qt::IgnoreAspectRatio, Qt::FastTransformation);

    {
        QPainter painter(&img);
        painter.setPen(QPen(QColor(255, 255, 0), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawRect(rcArea);
    }
    QImage out(W + L, H, QImage::Format_RGB32);
    out.fill(Qt::black);
    {
        QPainter painter(&out);
        painter.drawImage(0, 0, img);
        painter.drawImage(W, 0, scaled);
    }
    if (!out.save(strFile, nullptr, 100)) {
        UI_LOG(4, QStringLiteral("Save snapshot [%1] failed").arg(strFile));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Local and central recording

void VideoPlay::onClickRec(bool bOn)
{
    const bool bWasRecording = GetPlayStatus().bLocalRecord != 0;
    if (bOn) {
        int nUsage = 0;
        Svc()->QueryCpuUtilization(&nUsage);
        if (nUsage >= kMaxCpuForRecording) {
            ShowMsg(1, tr("Failed to start local recording due to insufficient CPU resources."));
            UI_LOG(3, QStringLiteral("CPU rate too high (rate: %1)").arg(nUsage));
            // The button toggled itself on the click; it shows the state, which stays.
            m_pStatusBean->SetLocalRecording(bWasRecording);
            return;
        }
        const int nRet = Svc()->AvStartRecord(m_hPlayWnd);
        if (nRet == 0) {
            m_pStatusBean->SetLocalRecording(true);
        } else {
            ShowFailure(nRet);
            m_pStatusBean->SetLocalRecording(bWasRecording);
        }
        return;
    }
    const int nRet = Svc()->AvStopRecord(m_hPlayWnd);
    if (nRet == 0) {
        m_pStatusBean->SetLocalRecording(false);
    } else {
        ShowFailure(nRet);
        m_pStatusBean->SetLocalRecording(bWasRecording);
    }
}

void VideoPlay::OnRec()
{
    onClickRec(GetPlayStatus().bLocalRecord == 0);
}

void VideoPlay::OnManualRec()
{
    if (GetPlayStatus().bCentralRecord != 0)
        StopCentralRecord();
    else
        StartCentralRecord();
}

void VideoPlay::StartCentralRecord()
{
    const int nRet = Svc()->AvStartManualRec(m_hPlayWnd);
    if (nRet != 0) {
        ShowFailure(nRet);
        return;
    }
    m_pStatusBean->SetCentralRecording(true);
    ShowMsg(1, tr("Central recording started."));
}

void VideoPlay::StopCentralRecord()
{
    const int nRet = Svc()->AvStopManualRec(m_hPlayWnd);
    if (nRet != 0) {
        ShowFailure(nRet);
        return;
    }
    m_pStatusBean->SetCentralRecording(false);
    ShowMsg(1, tr("Central recording stopped."));
}

// ---------------------------------------------------------------------------------------------
// Clipping

void VideoPlay::onClickCut(bool bOn)
{
    emit record_cut(bOn, m_nWndId);
}

void VideoPlay::OnCut()
{
    emit record_cut(!m_pStatusBean->m_bClipping, m_nWndId);
}

void VideoPlay::OnRecordCut(N_TIME_T lBeginTime, N_TIME_T lEndTime)
{
    RecordCut oDlg(GetPlayStatus().lChnId, lBeginTime, lEndTime, m_pPlaybackMgr->m_enPlaySrc,
                   m_pPlaybackMgr->m_enRecType, this);
    oDlg.exec();
}
