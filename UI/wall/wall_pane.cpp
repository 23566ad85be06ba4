/*
 * Shows one cell of a decoder wall window and drives what the decoder decodes there, keeping the
 * decoder's record of the cell in m_oSubWnd as the state nearly every method reads and rewrites.
 * Drops, menu actions and callers start play through PlayChannel, DropChannel, ReplayLive or
 * StartAlarmLive, and each of them calls OnStop before starting anything new. Live play runs in a
 * WallDropPlayThread off the GUI thread, and its result comes back in OnTaskDone, which replaces
 * the record, then refreshes the caption and the look. OnStop chooses its service call by the
 * record's play kind and keeps the channel id, so the pane can play that channel again. While the
 * mode is 2, the decoder is never called: only the local record, caption and look change. A local
 * preview can replace the pane's play area; its mouse and drag events are routed back through
 * eventFilter.
 */
#include "wall_pane.h"
#include "svc_access.h"
#include "ui_wall_pane.h"

#include "alarm_dxwall_ini.h"
#include "cached_pixmap.h"
#include "txt_err_code.h"
#include "video_play.h"
#include "video_playback_mgr.h"
#include "wall_grid.h"
#include "wall_messages.h"
#include "wall_pane_status.h"
#include "wall_queryrecord.h"
#include "wall_screen.h"
#include "wall_wnd_info.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>

namespace {

// Drag data of the resource trees
const int kDragSingleNode = 1002;
// A drag carrying a list of checked channels; dragEnterEvent accepts it whatever its node type,
// and dropEvent reads its "chnList" property.
const int kDragCheckedChns = 1004;
// Node types are tested both in dragEnterEvent and in dropEvent's switch, so a new node type must
// be added in both places.
const int kNodeChannel = 0x8;
const int kNodeSequence = 0x4000;
const int kNodeDecInput = 0x80000;

// The stream to decode: 255 lets the window's split choose; never beyond what the channel has.
int ClampStream(int nStream, int nStreamNum)
{
    // For example, stream 3 on a channel with 2 streams becomes 1; a channel reporting 0 streams
    // gives -1, which the last line turns into 0.
    if (nStream >= nStreamNum)
        nStream = nStreamNum - 1;
    return nStream < 0 ? 0 : nStream;
}

// A style sheet set again repolishes the widget and all it holds, though nothing changed: a
// pane's style is asked for at every report of its decoder, most of which leave it as it was.
void SetPaneSheet(QWidget* pWidget, const QString& strSheet)
{
    if (pWidget->styleSheet() != strSheet)
        pWidget->setStyleSheet(strSheet);
}

// The pane's frame: black round an idle pane, orange round the selected one; a lighter body
// while it shows something.
const QColor kBorder(0x00, 0x00, 0x00);
const QColor kSelectedBorder(0xFF, 0x99, 0x33);
const QColor kIdleBack(0x18, 0x21, 0x2E);
const QColor kLiveBack(0x21, 0x39, 0x5E);

// A status strip showing no item keeps a width of one pixel.
const int kEmptyStripWidth = 1;

} // namespace

// Live decoding of one pane on the decoder, off the GUI thread.
class WallDropPlayThread : public TaskThread
{
public:
    // The parameter is held by value, so the task never reads the caller's object while it runs on
    // another thread.
    WallDropPlayThread(const CVideoWallLiveParam& param, int nMode) : m_oParam(param), m_nMode(nMode) {}

    // Fills only the result fields set below; OnTaskDone copies the whole record over the pane's
    // record, so any other field takes its default value.
    int DoTask() override
    {
        m_oResult.m_nSubWndId = m_oParam.m_nSubWndId;
        m_oResult.m_lChnId = m_oParam.m_lChnId;
        m_oResult.m_nStream = m_oParam.m_nStream;
        // In mode 2, no service call is made and the result reports play kind 2 at once.
        if (m_nMode != 2) {
            const int rc = CServiceManager::GetInstance()->VideoWallRealPlay(m_oParam);
            if (rc != 0) {
                // On failure the result has play kind 0, and the service code is returned to the
                // task's owner.
                m_oResult.m_nPlayKind = 0;
                return rc;
            }
        }
        m_oResult.m_nPlayKind = 2;
        m_oResult.m_nChnType = m_oParam.m_nChnType;
        // The task number in the parameter, as it stands after the service call, becomes the
        // record's play handle; PlayTransByWnd later sends it to the service.
        m_oResult.m_nPlayHandle = m_oParam.m_nTaskNo;
        return 0;
    }

    CVideoWallLiveParam m_oParam;
    CVideoWallSceneSubWndInfo m_oResult;
    int m_nMode;
};

// The pane's parent is the window's pane host, or no parent at all when there is no window; the
// wall type is also read from the window.
WallPane::WallPane(qint64 wallId, long long wndId, int mode, WallScreen* window)
    : WaitTaskWidget(window ? window->GetPaneHost() : nullptr, false, true), ui(new Ui::WallPane), m_pStatus(nullptr),
      m_pClose(nullptr), m_pWindow(window), m_bSelected(false), m_nMode(mode), m_bHover(false), m_bStatusIcon(false),
      m_bAlarmLive(false), m_nRights(0), m_lWallId(wallId), m_lWndId(wndId), m_nRecordSrc(RECORD_SRC_NONE),
      m_pQueryRecord(nullptr), m_pPreview(nullptr), m_pActSetAlarm(nullptr), m_pActCancelAlarm(nullptr),
      m_pActRecover(nullptr), m_bPassThrough(false), m_nWallType(window ? window->GetWallType() : 0),
      m_bLocalInput(false), m_nStatus(0), m_pGrid(nullptr), m_pCaption(nullptr)
{
    hide();
    ui->setupUi(this);
    m_pGrid = ui->frame;
    m_pCaption = ui->label;
    m_pCaption->setObjectName(QStringLiteral("label_textcolor"));
    m_pCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // presses on the caption belong to the pane (selection, window drag)
    m_pCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumSize(24, 24);
    setAcceptDrops(true);

    // Unlike the close strip, this strip always exists, so PlaceStrips and UpdateStyle can use it
    // without a null check.
    m_pStatus = new WallPaneStatus(this);
    m_pStatus->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pStatus->GetStatusLabel()->setFixedSize(16, 16);
    m_pStatus->show();

    m_pActSetAlarm = new QAction(tr("Set Alarming Window"), this);
    connect(m_pActSetAlarm, &QAction::triggered, this, &WallPane::OnSetAlarmWnd);
    m_pActCancelAlarm = new QAction(tr("Cancel Alarming Window"), this);
    connect(m_pActCancelAlarm, &QAction::triggered, this, &WallPane::OnCancelAlarmWnd);
    // The recover action triggers the recover_play signal directly, so whoever listens to the pane
    // does the resuming.
    m_pActRecover = new QAction(tr("Resume Previous Video"), this);
    connect(m_pActRecover, &QAction::triggered, this, &WallPane::recover_play);
    // Must come last: it draws through m_pGrid and places m_pStatus, and both are set above.
    UpdateStyle();
}

WallPane::~WallPane()
{
    // The query dialog is created without a parent, so it is freed here; the preview is a child of
    // the pane, and deleting it first removes it from the pane's children.
    delete m_pQueryRecord;
    delete m_pPreview;
    delete ui;
}

bool WallPane::IsPatrolRunning() const
{
    // A pane without a window never counts as running a sequence, so later uses of m_pWindow
    // behind this check are non-null.
    return m_pWindow && m_pWindow->IsPatrolRunning();
}

void WallPane::Log(int nLevel, int nLine, const QString& strText) const
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, "UI/wall_pane",
                            nLine, strText);
}

void WallPane::SetSelected(bool bSelected)
{
    m_bSelected = bSelected;
    UpdateStyle();
}

// A changed record clears the result code, closes any preview, reads the rights again and restyles
// the pane.
void WallPane::SetSubWndInfo(const CVideoWallSceneSubWndInfo& info)
{
    if (!(info == m_oSubWnd)) {
        m_oSubWnd = info;
        SetPlayStatus(0);
        ClosePreview();
        UpdateChnRight(m_oSubWnd.m_lChnId);
        UpdateStyle();
        return;
    }
    // An unchanged record only matters during a sequence: the caption shows the sequence's name,
    // and the grid redraws the window's split.
    if (IsPatrolRunning()) {
        SetPlayStatus(0);
        m_pGrid->SetShowSplitLines(true);
        m_pGrid->SetLayoutType(m_pWindow->GetWndInfo().m_nLayout);
        m_pGrid->update();
    }
}

void WallPane::UpdateChnRight(CHN_ID lChnId)
{
    CChannelBean chn;
    chn.m_nChnType = m_oSubWnd.m_nChnType == CHN_TYPE_DEC_INPUT ? CHN_TYPE_DEC_INPUT : CHN_TYPE_VIDEO;
    // a channel the site does not answer for keeps the rights last read
    if (Svc()->GetChnInfo(lChnId, chn) == 0 && chn.m_nAbility != 0)
        m_nRights = chn.m_nAbility;
}

QString WallPane::GetShowName() const
{
    if (IsPatrolRunning())
        return m_pWindow->GetPatrolName();
    if (m_oSubWnd.m_lChnId <= 0)
        return QString();
    CChannelBean chn;
    // After a decoder input is dropped, m_bLocalInput makes the name lookup use the decoder-input
    // type even if the record's type says otherwise.
    chn.m_nChnType = m_oSubWnd.m_nChnType == CHN_TYPE_DEC_INPUT || m_bLocalInput ? CHN_TYPE_DEC_INPUT : CHN_TYPE_VIDEO;
    if (Svc()->GetChnInfo(m_oSubWnd.m_lChnId, chn) != 0)
        return QString();
    return QString::fromStdString(chn.m_strChnName);
}

void WallPane::SetPlayStatus(int nStatus)
{
    // The code must be stored before GetCaption runs, because GetCaption reads m_nStatus.
    m_nStatus = nStatus;
    const QString strCaption = GetCaption();
    m_pCaption->setText(strCaption);
    m_pCaption->setToolTip(strCaption);
}

QString WallPane::GetCaption() const
{
    const QString strName = GetShowName();
    if (m_nStatus == 0)
        return strName;
    // For example, a channel named Gate with a nonzero code shows "Gate:" followed by that code's
    // inline text; with code 0, only "Gate" is shown.
    return strName + QLatin1Char(':') + TxtErrCode::GetInstance()->GetErrorTextInline(m_nStatus);
}

// Keeps the code but reads the name again, for example after a rename or when a sequence starts.
void WallPane::RefreshStatus()
{
    SetPlayStatus(m_nStatus);
}

// The frame first, then the play-state icon chosen by play kind, then the strips' positions, then
// the grid's split lines. A missing window is logged, but the look is still updated.
void WallPane::UpdateStyle()
{
    if (!m_pWindow)
        Log(4, __LINE__, QStringLiteral("pScreen is null"));
    const bool bPatrol = IsPatrolRunning();
    // A pane counts as live only with a positive channel id and a nonzero play kind; a bound
    // channel that is not decoding keeps the idle body.
    const bool bLive = bPatrol || (m_oSubWnd.m_lChnId > 0 && m_oSubWnd.m_nPlayKind != 0);
    m_pGrid->SetLook(m_bSelected ? kSelectedBorder : kBorder, m_bSelected ? 2 : 1, bLive ? kLiveBack : kIdleBack);

    m_bStatusIcon = true;
    if (bPatrol) {
        SetStatusIcon(QStringLiteral(":/pic/status/wall-seq-status.png"));
        SetPaneSheet(m_pStatus, QString());
    } else if (m_oSubWnd.m_nPlayKind == 4) {
        SetStatusIcon(QStringLiteral(":/pic/status/wall-rec-status.png"));
        SetPaneSheet(m_pStatus, QStringLiteral("QFrame{background-color: #142333; border: 0px;}"));
    } else if (m_oSubWnd.m_nPlayKind == 2) {
        SetStatusIcon(QStringLiteral(":/pic/status/wall-live-status.png"));
        SetPaneSheet(m_pStatus, QString());
    } else {
        m_bStatusIcon = false;
        // a preview shows live or playback only
        ClosePreview();
    }
    PlaceStrips();
    m_pGrid->SetShowSplitLines(bPatrol);
    // m_pWindow is read only when bPatrol is true, and that is only possible with a window.
    m_pGrid->SetLayoutType(bPatrol ? m_pWindow->GetWndInfo().m_nLayout : 0);
}

void WallPane::SetStatusIcon(const QString& strPicture)
{
    // m_strStatusIcon starts empty, so the first real picture is always loaded.
    if (strPicture == m_strStatusIcon)
        return;
    m_strStatusIcon = strPicture;
    m_pStatus->GetStatusLabel()->setPixmap(CachedPixmap(strPicture));
}

WallPaneStatus* WallPane::GetCloseStrip()
{
    // Made at the first hover: a wall holds hundreds of panes, and most are never pointed at.
    if (!m_pClose) {
        // Starts hidden; enterEvent shows it, and leaveEvent hides it again.
        m_pClose = new WallPaneStatus(this);
        m_pClose->hide();
        connect(m_pClose->GetCloseBtn(), &QPushButton::clicked, this, &WallPane::OnClose);
        // Placed at once, so the status strip moves left of this new strip.
        PlaceStrips();
    }
    return m_pClose;
}

void WallPane::PlaceStrips()
{
    // the close button only while the mouse is over the pane; the play-state icon and the alarm
    // animation just left of it, both one pixel below the top edge
    int nCloseWidth = kEmptyStripWidth;
    if (m_pClose) {
        // The close strip is given only the hover flag, and the status strip only the icon and
        // alarm flags, so each strip shows only its own items.
        m_pClose->ShowItems(m_bHover, false, false);
        m_pClose->move(width() - m_pClose->width(), 1);
        nCloseWidth = m_pClose->width();
    }
    m_pStatus->ShowItems(false, m_bStatusIcon, m_bAlarmLive);
    m_pStatus->move(width() - nCloseWidth - m_pStatus->width(), 1);
    // Above whatever the pane holds (a preview, the busy overlay); raising reorders the pane's
    // children and repaints, so only when something came above them.
    QList<QWidget*> lstStrips{m_pStatus};
    if (m_pClose)
        lstStrips.append(m_pClose);
    QList<QWidget*> lstTop;
    const QObjectList& children = this->children();
    // Collects the topmost widget children, as many as there are strips, keeping their stacking
    // order: Qt keeps the last child on top.
    for (int i = children.size() - 1; i >= 0 && lstTop.size() < lstStrips.size(); --i) {
        if (children[i]->isWidgetType())
            lstTop.prepend(static_cast<QWidget*>(children[i]));
    }
    // Example: children ending in status, close means nothing is raised; after a preview is added,
    // the children end in close, preview, so both strips are raised, status first and close last,
    // which leaves close on top.
    if (lstTop != lstStrips) {
        for (QWidget* pStrip : lstStrips)
            pStrip->raise();
    }
}

void WallPane::resizeEvent(QResizeEvent* event)
{
    WaitTaskWidget::resizeEvent(event);
    // Strip positions are computed from width(), so each resize places them again.
    PlaceStrips();
}

void WallPane::moveEvent(QMoveEvent* event)
{
    WaitTaskWidget::moveEvent(event);
    PlaceStrips();
}

// Returns the service code of the stop; on failure the record keeps its play kind and handle, so a
// later stop can act on them again.
int WallPane::OnStop()
{
    // A running sequence is stopped by the window, and the record is left untouched.
    if (IsPatrolRunning())
        return m_pWindow->OnStopPatrol();
    if (m_oSubWnd.m_nPlayKind == 0)
        return 0;
    if (m_nMode != 2) {
        int rc = 0;
        switch (m_oSubWnd.m_nPlayKind) {
        case 10:
            // The alarm flag is cleared before the stop call, so it is off even when the stop
            // fails.
            if (m_pWindow)
                m_pWindow->ClearAlarmLive();
            m_bAlarmLive = false;
            rc = Svc()->VideoWallStopLinkLive(m_lWallId, m_lWndId, m_oSubWnd.m_nSubWndId, m_oSubWnd.m_nPlayHandle);
            break;
        case 4:
            rc = Svc()->VideoWallStopPlayback(m_lWallId, m_lWndId, m_oSubWnd.m_nSubWndId, m_oSubWnd.m_nPlayHandle);
            break;
        case 2:
            rc = Svc()->VideoWallStopPlay(m_lWallId, m_lWndId, m_oSubWnd.m_nSubWndId);
            break;
        // Any other nonzero kind makes no service call, and the record is simply cleared below.
        default:
            break;
        }
        if (rc != 0) {
            ShowWallFailure(rc);
            return rc;
        }
    }
    // The channel id and stream stay, so ReplayLive and RecoverPlay can start the same channel
    // again.
    m_oSubWnd.m_nPlayKind = 0;
    m_oSubWnd.m_nPlayHandle = 0;
    m_oSubWnd.m_nPreset = 0;
    UpdateStyle();
    return 0;
}

int WallPane::StopAndUnbind()
{
    // If the stop fails, the channel stays bound and recorded.
    const int rc = OnStop();
    if (rc != 0)
        return rc;
    // The result of the unbind is not checked; the local record is cleared either way.
    if (m_nMode != 2)
        Svc()->VideoWallSubWndBindChn(m_lWallId, m_lWndId, m_oSubWnd.m_nSubWndId, m_oSubWnd.m_lChnId,
                                      m_oSubWnd.m_nStream, 0);
    m_oSubWnd.m_lChnId = 0;
    m_nRights = 0;
    // With the channel id now 0, the caption becomes empty.
    SetPlayStatus(0);
    return 0;
}

// Callers must set m_bLocalInput before calling this, because it selects the source kind below.
void WallPane::StartLive(CHN_ID lChnId, int nStream, int nChnType)
{
    if (!m_pWindow) {
        Log(4, __LINE__, QStringLiteral("pScreen is null"));
        return;
    }
    CChannelBean chn;
    chn.m_nChnType = nChnType == CHN_TYPE_DEC_INPUT ? CHN_TYPE_DEC_INPUT : CHN_TYPE_VIDEO;
    Svc()->GetChnInfo(lChnId, chn);
    // The rights read here are kept, so a later search for recordings checks them.
    m_nRights = chn.m_nAbility;
    // a decoder's own input needs no camera right
    if (nChnType != CHN_TYPE_DEC_INPUT && !(chn.m_nAbility & CHN_ABILITY_LIVE)) {
        m_oSubWnd.m_lChnId = lChnId;
        m_oSubWnd.m_nStream = nStream;
        m_oSubWnd.m_nPlayKind = 0;
        // The channel is recorded but not decoding, and the caption shows result code 2026 after
        // the name.
        SetPlayStatus(2026);
        Log(2, __LINE__, QStringLiteral("Chn [%1] no live privilege").arg(lChnId));
        UpdateStyle();
        return;
    }
    CVideoWallLiveParam param;
    param.m_lWallId = m_lWallId;
    param.m_lWndId = m_lWndId;
    param.m_nSubWndId = m_oSubWnd.m_nSubWndId;
    param.m_lChnId = lChnId;
    param.m_nChnType = nChnType;
    if (m_bLocalInput)
        param.m_nSrcKind = 11;
    // 255 is turned into a stream by the window's split, then clamped: if the split chooses 2 and
    // the channel has 2 streams, stream 1 is used.
    if (nStream == 255)
        nStream = CCommonUtil::SwitchStreamId(m_pWindow->GetWndInfo().m_nLayout, nStream);
    param.m_nStream = ClampStream(nStream, chn.m_nStreamNum);
    // Returns at once; the outcome arrives in OnTaskDone.
    StartTask(new WallDropPlayThread(param, m_nMode));
}

void WallPane::OnTaskDone(int nResult, TaskThread* pThread)
{
    // Other tasks of the widget are ignored here.
    auto* pPlay = dynamic_cast<WallDropPlayThread*>(pThread);
    if (!pPlay)
        return;
    // The whole record is replaced, so the preset and any field the task does not set are reset.
    m_oSubWnd = pPlay->m_oResult;
    SetPlayStatus(nResult);
    UpdateStyle();
}

// A return of 0 only means the stop succeeded; whether live started is known only in OnTaskDone.
int WallPane::PlayChannel(CHN_ID lChnId, int nStream, int nChnType)
{
    const int rc = OnStop();
    if (rc != 0)
        return rc;
    m_bLocalInput = nChnType == CHN_TYPE_DEC_INPUT;
    StartLive(lChnId, nStream, nChnType);
    return 0;
}

void WallPane::DropChannel(CHN_ID lChnId)
{
    if (!m_pWindow) {
        Log(4, __LINE__, QStringLiteral("pScreen is null"));
        return;
    }
    CChannelBean chn;
    chn.m_nChnType = CHN_TYPE_DEC_INPUT;
    // A channel the service does not know as a decoder input is ignored, and the pane stays
    // unselected.
    if (Svc()->GetChnInfo(lChnId, chn) != 0)
        return;
    m_bLocalInput = true;
    if (OnStop() == 0)
        StartLive(lChnId, 255, CHN_TYPE_DEC_INPUT);
    // The pane is selected even when the stop failed.
    emit pane_selected(this, false);
}

void WallPane::ReplayLive()
{
    if (OnStop() == 0) {
        m_bLocalInput = m_oSubWnd.m_nChnType == CHN_TYPE_DEC_INPUT;
        StartLive(m_oSubWnd.m_lChnId, m_oSubWnd.m_nStream, m_oSubWnd.m_nChnType);
    }
}

void WallPane::RecoverPlay()
{
    if (m_oSubWnd.m_lChnId <= 0)
        return;
    ReplayLive();
}

int WallPane::StartAlarmLive(CHN_ID lChnId)
{
    // The stop's result is ignored: the alarm takes the pane over regardless.
    OnStop();
    if (!m_pWindow)
        return 1;
    CChannelBean chn;
    chn.m_nChnType = CHN_TYPE_VIDEO;
    Svc()->GetChnInfo(lChnId, chn);
    CVideoWallLiveParam param;
    param.m_lWallId = m_lWallId;
    param.m_lWndId = m_lWndId;
    param.m_nSubWndId = m_oSubWnd.m_nSubWndId;
    param.m_lChnId = lChnId;
    param.m_nSrcKind = 10;
    // Unlike StartLive, the stream comes from SwitchWallStreamId and the call runs on the GUI
    // thread.
    param.m_nStream =
        ClampStream(CCommonUtil::SwitchWallStreamId(m_pWindow->GetWndInfo().m_nLayout, 255), chn.m_nStreamNum);
    m_oSubWnd.m_lChnId = lChnId;
    m_oSubWnd.m_nChnType = 0;
    m_oSubWnd.m_nStream = param.m_nStream;
    const int rc = Svc()->VideoWallStartLive(param);
    if (rc == 0) {
        m_bAlarmLive = true;
        m_oSubWnd.m_nPlayKind = 10;
        m_oSubWnd.m_nPlayHandle = param.m_nTaskNo;
    } else {
        m_oSubWnd.m_nPlayKind = 0;
        m_oSubWnd.m_nPlayHandle = -1;
    }
    // A live that never started is no alarm: no later restore or stop may act on its task.
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    pIni->m_bIsAlarming = rc == 0;
    pIni->m_nTaskNo = rc == 0 ? param.m_nTaskNo : -1;
    // Saves the alarm section, so the alarm store agrees with the pane's result.
    pIni->WriteCfg(CAlarmDXWallIni::SectionAlarm);
    SetPlayStatus(rc);
    PlaceStrips();
    UpdateStyle();
    return 0;
}

int WallPane::PlayPatrol(int nSeqId)
{
    if (!m_pWindow) {
        Log(4, __LINE__, QStringLiteral("pScreen is null"));
        return 1;
    }
    // Returns the window's code.
    return m_pWindow->StartPatrol(nSeqId);
}

void WallPane::EmitBatchPlay(QList<CHN_ID>& lstChn, int nStream, bool bScreen)
{
    // The pane's own sub-window id goes with the list, so the receiver knows where the batch
    // starts.
    emit batch_play(m_oSubWnd.m_nSubWndId, lstChn, nStream, bScreen);
}

void WallPane::PlayTransByWnd(N_HWND hWnd)
{
    // Uses the record's play handle, so it is meaningful only while the pane decodes something.
    const int rc = Svc()->AvPlayTransByWnd(hWnd, m_lWallId, m_lWndId, m_oSubWnd.m_nSubWndId, m_oSubWnd.m_nPlayHandle);
    if (rc != 0)
        ShowWallFailure(rc);
}

void WallPane::GotoPreset(CHN_ID lChnId, int nPreset)
{
    if (m_nMode != 2)
        Svc()->PtzGotoPreset(lChnId, nPreset);
    // The preset is remembered even in mode 2, where nothing is sent; GetViewRes reports it, and
    // OnStop resets it to 0.
    m_oSubWnd.m_nPreset = nPreset;
}

void WallPane::GetViewRes(CViewRes& res) const
{
    // During a sequence, only the type and the sequence id are written; the channel fields of res
    // are left as the caller passed them.
    if (IsPatrolRunning()) {
        res.m_nResType = 1;
        res.m_lSeqId = m_pWindow->GetWndInfo().m_lSeqId;
        return;
    }
    res.m_nResType = 0;
    res.m_lChnId = m_oSubWnd.m_lChnId;
    res.m_nStream = m_oSubWnd.m_nStream;
    res.m_nPreset = m_oSubWnd.m_nPreset;
}

void WallPane::OnClose()
{
    // A visible preview is closed first, and the decoding on the wall keeps running.
    if (m_pPreview && !m_pPreview->isHidden()) {
        ClosePreview();
        emit show_ptz(false);
    } else {
        m_pStatus->hide();
        if (m_pClose)
            m_pClose->hide();
        // Any failure is shown by OnStop, so the result is not used here.
        StopAndUnbind();
    }
    emit pane_selected(this, false);
}

void WallPane::ClosePreview()
{
    // the preview's own close ends in OnHidePreview
    if (m_pPreview && !m_pPreview->isHidden())
        m_pPreview->OnClickClose();
}

void WallPane::CreatePreview(bool bLive)
{
    // Screen 12 for live and 13 otherwise; the pane owns the preview as its child.
    m_pPreview = new VideoPlay(bLive, 0, bLive ? 12 : 13, this);
    m_pPreview->hide();
    m_pPreview->m_bForwardMenu = true;
    // Routes the preview's mouse, drag and menu events to eventFilter, so clicking or dropping on
    // the preview behaves like doing it on the pane.
    m_pPreview->installEventFilter(this);
    connect(m_pPreview, &VideoPlay::close_wnd, this, &WallPane::OnHidePreview);
    if (m_pWindow)
        connect(m_pPreview, &VideoPlay::screen_contextmenuevent, m_pWindow, &WallScreen::OnContextMenu);
    connect(m_pPreview, &VideoPlay::click_pane, this, &WallPane::OnClickPreview);
    VideoPlaybackMgr* pMgr = m_pPreview->GetPlaybackMgr();
    connect(pMgr, QOverload<>::of(&VideoPlaybackMgr::finish_playback), this, &WallPane::OnFinishPlayback);
    connect(pMgr, &VideoPlaybackMgr::refresh_play_time, this, &WallPane::OnRefreshPlayTime);
    connect(m_pPreview, &VideoPlay::show_ptz, this, &WallPane::OnShowPtz);
    connect(m_pPreview, &VideoPlay::show_WndInfo, this, &WallPane::OnWndInfo);
}

void WallPane::OnPreview()
{
    // Only live play (kind 2) or alarm live (kind 10) can be previewed.
    if (m_oSubWnd.m_nPlayKind != 2 && m_oSubWnd.m_nPlayKind != 10)
        return;
    if (!m_pPreview)
        CreatePreview(true);
    ui->oVideoPlayArea->hide();
    // The preview takes the play area's place in the layout, and OnHidePreview restores it.
    ui->verticalLayout_2->addWidget(m_pPreview);
    m_pPreview->SetScreenId(12);
    m_pPreview->show();
    m_pPreview->PlayLive(m_oSubWnd.m_lChnId, 0);
    emit start_preview();
}

void WallPane::OnHidePreview()
{
    if (!m_pPreview)
        return;
    ui->verticalLayout_2->removeWidget(m_pPreview);
    ui->oVideoPlayArea->show();
    m_pPreview->hide();
    emit show_ptz(false);
}

void WallPane::OnClickPreview()
{
    emit pane_selected(this, false);
}

void WallPane::OnShowPtz()
{
    emit show_ptz(true);
}

void WallPane::OnFinishPlayback()
{
    emit finish_playback(this);
}

void WallPane::OnRefreshPlayTime(N_TIME_T lTime, int nWndId)
{
    // The window id from the playback manager is dropped; the pane sends itself instead.
    Q_UNUSED(nWndId)
    emit refresh_play_time(lTime, this);
}

void WallPane::OnPause()
{
    // A sequence is paused by the window; otherwise only a local preview's playback can be paused.
    if (IsPatrolRunning())
        m_pWindow->PausePatrol(true);
    else if (m_pPreview)
        m_pPreview->GetPlaybackMgr()->PausePlay(true);
    else
        Log(4, __LINE__, QStringLiteral("pVideoPlay is null"));
}

void WallPane::OnResume()
{
    if (IsPatrolRunning())
        m_pWindow->PausePatrol(false);
    else if (m_pPreview)
        m_pPreview->GetPlaybackMgr()->PausePlay(false);
    else
        Log(4, __LINE__, QStringLiteral("pVideoPlay is null"));
}

void WallPane::SetPreviewSpeed(int nSpeed)
{
    if (!m_pPreview) {
        Log(4, __LINE__, QStringLiteral("pVideoPlay is null"));
        return;
    }
    m_pPreview->GetPlaybackMgr()->SetPlaySpeed(nSpeed);
}

int WallPane::GetPreviewSpeed() const
{
    if (!m_pPreview) {
        Log(4, __LINE__, QStringLiteral("pVideoPlay is null"));
        // Without a preview, 3 is returned as the speed.
        return 3;
    }
    return m_pPreview->GetPlayStatus().enSpeed;
}

bool WallPane::IsPreviewPaused() const
{
    return m_pPreview && m_pPreview->GetPlayStatus().bPaused != 0;
}

bool WallPane::IsPtzEnabled() const
{
    // PTZ needs wall live (kind 2) and a visible preview that allows it.
    return m_oSubWnd.m_nPlayKind == 2 && m_pPreview && m_pPreview->isVisible() && m_pPreview->IsPtzEnabled();
}

N_HWND WallPane::GetPreviewWnd() const
{
    return m_pPreview && m_pPreview->isVisible() ? m_pPreview->GetPlayWnd() : N_HWND(0);
}

void WallPane::PlayPreviewRecord(N_TIME_T lStart, RECORD_SRC_E enSrc)
{
    if (!m_pPreview) {
        Log(4, __LINE__, QStringLiteral("pVideoPlay is null"));
        return;
    }
    VideoPlaybackMgr* pMgr = m_pPreview->GetPlaybackMgr();
    // Sync is turned off before seeking, and the preview's current speed is kept.
    pMgr->SetSync(false);
    pMgr->PlayAtTime(lStart, enSrc, m_pPreview->GetPlayStatus().enSpeed);
}

void WallPane::GetPreviewPlayTime()
{
    if (m_pPreview)
        m_pPreview->GetPlaybackMgr()->RequestPlayTime();
}

void WallPane::OnSearchRecord()
{
    // Only -1 is refused here; the rights checked next are those last read, and each press on the
    // pane refreshes them.
    if (m_oSubWnd.m_lChnId == -1) {
        Log(4, __LINE__, QStringLiteral("Invalid chn [%1]").arg(m_oSubWnd.m_lChnId));
        return;
    }
    if (!(m_nRights & CHN_ABILITY_PLAYBACK)) {
        Log(2, __LINE__, QStringLiteral("Chn [%1] no playback privilege").arg(m_oSubWnd.m_lChnId));
        return;
    }
    // The dialog is created once and reused, so it keeps its previous choices between searches.
    if (!m_pQueryRecord)
        m_pQueryRecord = new WallQueryRecord();
    m_pQueryRecord->SetChannel(m_oSubWnd.m_lChnId);
    if (m_pQueryRecord->exec() == QDialog::Accepted)
        PlaybackOnWall(m_pQueryRecord);
}

void WallPane::PlaybackOnWall(WallQueryRecord* pDlg)
{
    if (!pDlg) {
        Log(4, __LINE__, QStringLiteral("Dlg is null"));
        return;
    }
    // a failed stop is told (by the stop), and the playback is asked for all the same
    OnStop();
    // The date, records and source are stored even if the playback request below fails.
    m_oPlaybackDate = pDlg->GetDate();
    RECORD_SRC_E enSrc = static_cast<RECORD_SRC_E>(m_nRecordSrc);
    pDlg->GetRecords(m_mapRecords, enSrc);
    m_nRecordSrc = enSrc;

    CVideoWallPlaybackParam param;
    param.m_lWallId = m_lWallId;
    param.m_lWndId = m_lWndId;
    param.m_nSubWndId = m_oSubWnd.m_nSubWndId;
    param.m_lChnId = m_oSubWnd.m_lChnId;
    param.m_lBeginTime = pDlg->GetPlayStartTime();
    // The end is 23:59:59 local time on the chosen day, so playback never runs past that day.
    param.m_lEndTime = static_cast<N_TIME_T>(QDateTime(pDlg->GetDate(), QTime(23, 59, 59)).toSecsSinceEpoch());
    param.m_nRecType = 18;
    param.m_nRecSrc = pDlg->GetRecordSource();
    const int rc = Svc()->VideoWallPlaybackByTime(param);
    // After a failure, the pane is left stopped with play kind 0 by the earlier OnStop.
    if (rc != 0) {
        ShowWallFailure(rc);
        return;
    }
    m_oSubWnd.m_nPlayKind = 4;
    // The handle the service put into param becomes the record's handle for later stops.
    m_oSubWnd.m_nPlayHandle = param.m_nPlayHandle;
    m_oSubWnd.m_nStream = 0;
    m_oSubWnd.m_nPreset = 0;
    UpdateStyle();
    emit pane_selected(this, false);
}

void WallPane::OnWndInfo()
{
    CVideoWallWndDeCodeInfo info;
    // The decoding info is read fresh for each request, and a failure shows the service code
    // instead of the dialog.
    const int rc = Svc()->VideoWallGetWndDeCodeInfo(m_lWallId, m_lWndId, m_oSubWnd.m_nSubWndId, info);
    if (rc != 0) {
        ShowWallFailure(rc);
        return;
    }
    WallWndInfo dlg(m_oSubWnd, info, this);
    dlg.exec();
}

void WallPane::OnSetAlarmWnd()
{
    if (m_pWindow)
        m_pWindow->EmitAlarmScreenChanged();
}

void WallPane::OnCancelAlarmWnd()
{
    if (!m_pWindow)
        return;
    m_bAlarmLive = false;
    // The pane's own alarm animation is cleared before the window cancels, and the strips are then
    // placed again so the animation disappears.
    m_pWindow->CancelAlarmWnd();
    PlaceStrips();
}

bool WallPane::event(QEvent* event)
{
    // The base class never sees the event, and Qt passes an ignored mouse event on to the parent.
    if (m_bPassThrough) {
        event->ignore();
        return true;
    }
    return WaitTaskWidget::event(event);
}

bool WallPane::eventFilter(QObject* watched, QEvent* event)
{
    // While passing through, every event of the watched preview is swallowed.
    if (m_bPassThrough)
        return true;
    const QEvent::Type type = event->type();
    // On a locked window, only entering the pane and double clicks reach the pane's handlers;
    // presses, drags and menus go to the base filter.
    if (m_pWindow && m_pWindow->IsLocked()) {
        if (type == QEvent::Enter) {
            enterEvent(event);
            return true;
        }
        if (type == QEvent::MouseButtonDblClick) {
            mouseDoubleClickEvent(static_cast<QMouseEvent*>(event));
            return true;
        }
        return WaitTaskWidget::eventFilter(watched, event);
    }
    switch (type) {
    case QEvent::MouseButtonPress:
        // Events handled here return true, so the preview never gets them.
        mousePressEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        mouseReleaseEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonDblClick:
        mouseDoubleClickEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        mouseMoveEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::Enter:
        enterEvent(event);
        return true;
    case QEvent::DragEnter:
        dragEnterEvent(static_cast<QDragEnterEvent*>(event));
        return true;
    case QEvent::Drop:
        dropEvent(static_cast<QDropEvent*>(event));
        return true;
    case QEvent::ContextMenu:
        contextMenuEvent(static_cast<QContextMenuEvent*>(event));
        return true;
    default:
        return WaitTaskWidget::eventFilter(watched, event);
    }
}

void WallPane::mousePressEvent(QMouseEvent* event)
{
    // Rights are read again at each press, so OnSearchRecord checks current rights.
    UpdateChnRight(m_oSubWnd.m_lChnId);
    // Multiple selection needs a left button with exactly Ctrl held: Ctrl+Shift compares unequal
    // and selects only this pane.
    emit pane_selected(this, event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier);
    // Sent even when the channel id is 0 or less.
    emit sel_chn(m_oSubWnd.m_lChnId);
    // the window beneath gets the press too, so dragging a pane drags its window
    event->ignore();
}

void WallPane::mouseReleaseEvent(QMouseEvent* event)
{
    // Release and move are ignored too, so the window finishes its drag.
    event->ignore();
}

void WallPane::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
}

void WallPane::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    emit pane_double_click();
}

void WallPane::enterEvent(QEvent* event)
{
    WaitTaskWidget::enterEvent(event);
    if (!m_pWindow) {
        Log(4, __LINE__, QStringLiteral("pScreen is null"));
        return;
    }
    // the picker's canvas only chooses panes: nothing to close there
    if ((IsPatrolRunning() || m_oSubWnd.m_lChnId > 0) && m_nMode != 0) {
        m_pStatus->show();
        // The hover flag is set before placing, so the close strip shows its button.
        m_bHover = true;
        PlaceStrips();
        GetCloseStrip()->show();
    }
}

void WallPane::leaveEvent(QEvent* event)
{
    WaitTaskWidget::leaveEvent(event);
    // Clearing the hover flag first lets PlaceStrips hide the button, even though the strip itself
    // is hidden next.
    m_bHover = false;
    PlaceStrips();
    if (m_pClose)
        m_pClose->hide();
}

void WallPane::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* pData = event->mimeData();
    // Type and node are dynamic properties of the drag's mime data; a missing property reads as 0
    // and is refused.
    const int nType = pData->property("type").toInt();
    const int nNode = pData->property("lNodeType").toInt();
    const bool bAccept =
        nType == kDragCheckedChns ||
        (nType == kDragSingleNode && (nNode == kNodeChannel || nNode == kNodeSequence || nNode == kNodeDecInput));
    // An ignored drag enter makes Qt refuse the drop on this pane.
    if (!bAccept)
        return;
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void WallPane::dropEvent(QDropEvent* event)
{
    const QMimeData* pData = event->mimeData();
    m_bLocalInput = false;
    const int nNode = pData->property("lNodeType").toInt();
    bool bOk = false;
    qlonglong lId = pData->property("id").toLongLong(&bOk);
    // A missing or non-numeric id becomes 0.
    if (!bOk)
        lId = 0;
    switch (nNode) {
    case kNodeDecInput:
        m_bLocalInput = true;
        DropChannel(lId);
        break;
    case kNodeSequence:
        // The sequence id is narrowed to int for PlayPatrol.
        PlayPatrol(static_cast<int>(lId));
        break;
    case kNodeChannel:
        if (OnStop() == 0)
            StartLive(lId, 255, 0);
        emit pane_selected(this, false);
        break;
    default: {
        // the checked channels travel by value; an id is never taken for an address
        QList<CHN_ID> lstChn;
        for (const QVariant& v : pData->property("chnList").toList())
            lstChn.append(v.toLongLong());
        EmitBatchPlay(lstChn, 255, true);
        emit pane_selected(this, false);
        break;
    }
    }
    // The drop is accepted in every branch, even when play did not start.
    event->acceptProposedAction();
}

void WallPane::contextMenuEvent(QContextMenuEvent* event)
{
    // Built anew each time without a parent, and deleted after exec returns.
    auto* pMenu = new QMenu();
    if (m_pWindow) {
        // The window's alarm state chooses between the set action and the cancel action; resuming
        // is offered only while the window's alarm live is on.
        pMenu->addAction(m_pWindow->IsAlarmWnd() ? m_pActCancelAlarm : m_pActSetAlarm);
        if (m_pWindow->IsAlarmLive())
            pMenu->addAction(m_pActRecover);
    }
    if (!pMenu->isEmpty())
        pMenu->addSeparator();
    // Listeners add their own actions to the menu before it is shown.
    emit screen_contextmenuevent(*pMenu);
    // A menu that no one filled is never shown.
    if (!pMenu->isEmpty())
        pMenu->exec(mapToGlobal(event->pos()));
    delete pMenu;
}
