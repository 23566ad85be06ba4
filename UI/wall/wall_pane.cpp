#include "wall_pane.h"

#include "alarm_dxwall_ini.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "wall_grid.h"
#include "wall_pane_status.h"
#include "wall_screen.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QThread>
#include <QVBoxLayout>

namespace {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

void ShowFailure(int nCode)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}

// The stream to decode: 255 lets the window's split choose; never beyond what the channel has.
int ClampStream(int nStream, int nStreamNum)
{
    if (nStream >= nStreamNum)
        nStream = nStreamNum - 1;
    return nStream < 0 ? 0 : nStream;
}

} // namespace

// Live decoding of one pane on the decoder, off the GUI thread.
class WallDropPlayThread : public TaskThread
{
public:
    WallDropPlayThread(const CVideoWallLiveParam& param, int nMode) : m_oParam(param), m_nMode(nMode) {}

    int DoTask() override
    {
        m_oResult.m_nSubWndId = m_oParam.m_nSubWndId;
        m_oResult.m_lChnId = m_oParam.m_lChnId;
        m_oResult.m_nStream = m_oParam.m_nStream;
        if (m_nMode != 2) {
            const int rc = CServiceManager::GetInstance()->VideoWallRealPlay(m_oParam);
            if (rc != 0) {
                m_oResult.m_nPlayKind = 0;
                return rc;
            }
        }
        m_oResult.m_nPlayKind = 2;
        m_oResult.m_nChnType = m_oParam.m_nChnType;
        return 0;
    }

    CVideoWallLiveParam m_oParam;
    CVideoWallSceneSubWndInfo m_oResult;
    int m_nMode;
};

WallPane::WallPane(qint64 wallId, long long wndId, int mode, WallScreen* window)
    : WaitTaskWidget(window, false, true), m_lWallId(wallId), m_lWndId(wndId), m_nMode(mode), m_pWindow(window),
      m_nStatus(0), m_bSelected(false), m_bPassThrough(false), m_bAlarmLive(false), m_bStatusIcon(false),
      m_bLocalInput(false), m_pGrid(new WallGrid(this)), m_pCaption(new QLabel(m_pGrid)),
      m_pStatus(new WallPaneStatus(this))
{
    hide();
    setAcceptDrops(true);
    setMouseTracking(true);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pGrid);
    auto* pGridLayout = new QVBoxLayout(m_pGrid);
    pGridLayout->setContentsMargins(4, 2, 4, 2);
    pGridLayout->addStretch();
    pGridLayout->addWidget(m_pCaption);
    m_pCaption->setObjectName(QStringLiteral("label_textcolor"));
    m_pCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pStatus->setAttribute(Qt::WA_TransparentForMouseEvents);
    UpdateStyle();
}

WallPane::~WallPane() = default;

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

void WallPane::SetSubWndInfo(const CVideoWallSceneSubWndInfo& info)
{
    if (info == m_oSubWnd && !(m_pWindow && m_pWindow->IsPatrolRunning()))
        return;
    m_oSubWnd = info;
    SetPlayStatus(0);
    UpdateStyle();
}

QString WallPane::GetShowName() const
{
    if (m_pWindow && m_pWindow->IsPatrolRunning())
        return m_pWindow->GetPatrolName();
    if (m_oSubWnd.m_lChnId <= 0)
        return QString();
    CChannelBean chn;
    chn.m_nChnType = m_oSubWnd.m_nChnType == CHN_TYPE_DEC_INPUT ? CHN_TYPE_DEC_INPUT : CHN_TYPE_VIDEO;
    if (Svc()->GetChnInfo(m_oSubWnd.m_lChnId, chn) != 0)
        return QString();
    return QString::fromStdString(chn.m_strChnName);
}

void WallPane::SetPlayStatus(int nStatus)
{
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
    return strName + QLatin1Char(':') + TxtErrCode::GetInstance()->GetErrorTextInline(m_nStatus);
}

void WallPane::RefreshStatus()
{
    SetPlayStatus(m_nStatus);
}

void WallPane::UpdateStyle()
{
    const bool bPatrol = m_pWindow && m_pWindow->IsPatrolRunning();
    const QString strBorder =
        m_bSelected ? QStringLiteral("border: 2px solid #ff9933;") : QStringLiteral("border: 1px solid #000000;");
    const QString strBack = bPatrol || (m_oSubWnd.m_lChnId > 0 && m_oSubWnd.m_nPlayKind != 0)
                                ? QStringLiteral("background-color: #21395e;")
                                : QStringLiteral("background-color: #18212e;");
    m_pGrid->setStyleSheet(QStringLiteral("WallGrid{%1 %2}").arg(strBorder, strBack));

    QLabel* pIcon = m_pStatus->GetStatusLabel();
    const QString strIcon = QStringLiteral("max-height: 16px; min-height: 16px; min-width: 16px; max-width: 16px; "
                                           "background-image: url(%1); color: white; border: 0px;");
    const QString strClear = QStringLiteral("QFrame{background: transparent;}");
    m_bStatusIcon = true;
    if (bPatrol) {
        pIcon->setStyleSheet(strIcon.arg(QStringLiteral(":/pic/status/wall-seq-status.png")));
        m_pStatus->setStyleSheet(strClear);
    } else if (m_oSubWnd.m_nPlayKind == 4) {
        pIcon->setStyleSheet(strIcon.arg(QStringLiteral(":/pic/status/wall-rec-status.png")));
        m_pStatus->setStyleSheet(QStringLiteral("QFrame{background-color: #142333; border: 0px;}"));
    } else if (m_oSubWnd.m_nPlayKind == 2) {
        pIcon->setStyleSheet(strIcon.arg(QStringLiteral(":/pic/status/wall-live-status.png")));
        m_pStatus->setStyleSheet(strClear);
    } else {
        m_bStatusIcon = false;
    }
    m_pGrid->SetShowSplitLines(bPatrol);
    m_pGrid->SetLayoutType(bPatrol && m_pWindow ? m_pWindow->GetWndInfo().m_nLayout : 0);
    PlaceStrips();
    m_pGrid->update();
}

void WallPane::PlaceStrips()
{
    // the play-state icon and, while an alarm live runs, the alarm animation, at the top right
    // left of where the close button sits (1 px while it is not offered)
    m_pStatus->ShowItems(false, m_bStatusIcon, m_bAlarmLive);
    m_pStatus->move(width() - 1 - m_pStatus->width(), 1);
    m_pStatus->raise();
}

void WallPane::resizeEvent(QResizeEvent* event)
{
    WaitTaskWidget::resizeEvent(event);
    PlaceStrips();
}

int WallPane::OnStop()
{
    if (m_pWindow && m_pWindow->IsPatrolRunning())
        return m_pWindow->OnStopPatrol();
    if (m_oSubWnd.m_nPlayKind == 0)
        return 0;
    if (m_nMode != 2) {
        int rc = 0;
        switch (m_oSubWnd.m_nPlayKind) {
        case 10:
            if (m_pWindow)
                m_pWindow->ClearAlarmLive();
            m_bAlarmLive = false;
            rc = Svc()->VideoWallStopLinkLive(m_lWallId, m_lWndId, m_oSubWnd.m_nSubWndId, m_oSubWnd.m_nPlayHandle);
            break;
        case 2:
        case 4:
            // wall playback stops as live decoding does
            rc = Svc()->VideoWallStopPlay(m_lWallId, m_lWndId, m_oSubWnd.m_nSubWndId);
            break;
        default:
            break;
        }
        if (rc != 0) {
            ShowFailure(rc);
            return rc;
        }
    }
    m_oSubWnd.m_nPlayKind = 0;
    m_oSubWnd.m_nPlayHandle = 0;
    m_oSubWnd.m_nPreset = 0;
    UpdateStyle();
    return 0;
}

void WallPane::StartLive(CHN_ID lChnId, int nStream, int nChnType)
{
    if (!m_pWindow) {
        Log(3, __LINE__, QStringLiteral("pScreen is null"));
        return;
    }
    CChannelBean chn;
    chn.m_nChnType = nChnType == CHN_TYPE_DEC_INPUT ? CHN_TYPE_DEC_INPUT : CHN_TYPE_VIDEO;
    Svc()->GetChnInfo(lChnId, chn);
    if (nChnType != CHN_TYPE_DEC_INPUT && !(chn.m_nAbility & CHN_ABILITY_LIVE)) {
        m_oSubWnd.m_lChnId = lChnId;
        m_oSubWnd.m_nStream = nStream;
        m_oSubWnd.m_nPlayKind = 0;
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
    if (nStream == 255)
        nStream = CCommonUtil::SwitchStreamId(m_pWindow->GetWndInfo().m_nLayout, nStream);
    param.m_nStream = ClampStream(nStream, chn.m_nStreamNum);
    StartTask(new WallDropPlayThread(param, m_nMode));
}

void WallPane::OnTaskDone(int nResult, TaskThread* pThread)
{
    auto* pPlay = dynamic_cast<WallDropPlayThread*>(pThread);
    if (!pPlay)
        return;
    m_oSubWnd = pPlay->m_oResult;
    SetPlayStatus(nResult);
    UpdateStyle();
}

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
    CChannelBean chn;
    chn.m_nChnType = CHN_TYPE_DEC_INPUT;
    if (Svc()->GetChnInfo(lChnId, chn) != 0)
        return;
    m_bLocalInput = true;
    if (OnStop() == 0)
        StartLive(lChnId, 255, CHN_TYPE_DEC_INPUT);
    emit pane_selected(this, false);
}

void WallPane::RecoverPlay()
{
    if (m_oSubWnd.m_lChnId <= 0)
        return;
    if (OnStop() == 0) {
        m_bLocalInput = m_oSubWnd.m_nChnType == CHN_TYPE_DEC_INPUT;
        StartLive(m_oSubWnd.m_lChnId, m_oSubWnd.m_nStream, m_oSubWnd.m_nChnType);
    }
}

int WallPane::StartAlarmLive(CHN_ID lChnId)
{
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
    pIni->WriteCfg(CAlarmDXWallIni::SectionAlarm);
    SetPlayStatus(rc);
    UpdateStyle();
    return 0;
}

bool WallPane::event(QEvent* event)
{
    if (m_bPassThrough) {
        event->ignore();
        return true;
    }
    return WaitTaskWidget::event(event);
}

void WallPane::mousePressEvent(QMouseEvent* event)
{
    emit pane_selected(this, event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier);
    emit sel_chn(m_oSubWnd.m_lChnId);
    // the window beneath gets the press too, so dragging a pane drags its window
    event->ignore();
}

void WallPane::mouseReleaseEvent(QMouseEvent* event)
{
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

void WallPane::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu;
    if (m_pWindow) {
        if (m_pWindow->IsAlarmWnd()) {
            connect(menu.addAction(tr("Cancel Alarming Window")), &QAction::triggered, this, [this] {
                m_bAlarmLive = false;
                m_pWindow->CancelAlarmWnd();
                PlaceStrips();
            });
        } else {
            connect(menu.addAction(tr("Set Alarming Window")), &QAction::triggered, m_pWindow,
                    &WallScreen::EmitAlarmScreenChanged);
        }
        if (m_pWindow->IsAlarmLive())
            connect(menu.addAction(tr("Resume Previous Video")), &QAction::triggered, this, &WallPane::recover_play);
        menu.addSeparator();
    }
    emit screen_contextmenuevent(menu);
    if (!menu.isEmpty())
        menu.exec(event->globalPos());
}
