/*
 * Shows one screen cell of a wall's binding grid and binds a decoding channel to it.
 * Decoding-channel nodes dropped from the tree bind through SetChannel. That check needs the
 * parent WallWnd for a format and asks it whether the channel is already on a screen. Channel
 * reports arrive on the library thread in Update and are copied into m_pendingEvents. A queued
 * signal hands each copy to OnReportEvent on the GUI thread, which takes it back and refreshes the
 * caption. The frame's style sheet is set only when it changes, and on a cell not yet polished, at
 * its Polish event.
 */
#include "wall_cfgpane.h"
#include "ui_wall_cfgpane.h"

#include "wall_pane_status.h"
#include "wall_wnd.h"

#include "ServiceManager.h"
#include "wall_messages.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QThread>

namespace {

const int kEventChannelsChanged = 41;
const int kDragGrid = 1001;
const int kDragTreeNode = 1002;
const int kNodeDecodeChannel = 16;

} // namespace

WallCfgPane::WallCfgPane(int nRow, int nCol, QWidget* parent)
    : QWidget(parent), ui(new Ui::WallCfgPane), m_pStatus(nullptr), m_bSelected(false), m_bBound(false), m_nScreenNo(0),
      m_lChannel(-1), m_nResolution(kNoFormat), m_nRow(nRow), m_nCol(nCol), m_nSpanCols(1), m_nSpanRows(1),
      m_pCoveredBy(nullptr), m_bCloseHidden(false)
{
    ui->setupUi(this);
    setAcceptDrops(true);
    ui->label->setObjectName(QStringLiteral("label_textcolor"));
    PlaceStatus();
    UpdateStyle();
    setMinimumSize(24, 24);
    // Queued, so OnReportEvent runs on the widget's own thread; it is connected before attaching,
    // so no report precedes the connection.
    connect(this, &WallCfgPane::report_event, this, &WallCfgPane::OnReportEvent, Qt::QueuedConnection);
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DECODER);
}

WallCfgPane::~WallCfgPane()
{
    // Detached before the form goes, so no report reaches a half-destroyed cell.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DECODER);
    delete ui;
}

QString WallCfgPane::GetDisplayText() const
{
    // A channel of -1 means the cell has no binding.
    if (m_lChannel == -1)
        return tr("Not Bound");
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CChannelBean chn;
    chn.m_nChnType = CHN_TYPE_DECODE;
    // A channel the service cannot look up gives an empty caption.
    if (pSvc->GetChnInfo(m_lChannel, chn) != 0)
        return QString();
    if (!IsOnlineStatus(chn.m_nStatus))
        return tr("Channel Offline");
    CDeviceBean dev;
    pSvc->DevGetElement(chn.m_lDevId, dev);
    QString strText =
        QStringLiteral("%1:%2").arg(QString::fromStdString(dev.m_strName), QString::fromStdString(chn.m_strChnName));
    // An anchor appends each covered cell's text, e.g. a channel "Cam1" on device "Dec" over one
    // unbound cell gives "Dec:Cam1+Not Bound".
    for (const WallCfgPane* pCovered : m_lstCovered)
        strText += QLatin1Char('+') + pCovered->GetDisplayText();
    return strText;
}

void WallCfgPane::UpdateStyle()
{
    const QString strStyle = QStringLiteral("WallGrid{%1 %2}")
                                 .arg(m_bSelected ? QStringLiteral("border: 2px solid #ff9933;")
                                                  : QStringLiteral("border: 1px solid #000000;"),
                                      m_bBound ? QStringLiteral("background-color: #1b2738;")
                                               : QStringLiteral("background-color: #18212e;"));
    // A grid of a thousand cells restyles every cell on each channel report: what did not change
    // is skipped, and a cell not polished yet takes its look when it is (a style sheet costs as
    // much as the rest of the cell).
    if (strStyle != m_strStyle) {
        m_strStyle = strStyle;
        // Before polish the sheet is only stored; event() applies it at Polish.
        if (testAttribute(Qt::WA_WState_Polished))
            ui->frame->setStyleSheet(strStyle);
    }
    if (m_pStatus) {
        m_pStatus->GetAlarmLabel()->hide();
        m_pStatus->GetAlarmBtn()->hide();
    }
    // The label and tooltip are touched only when the text changed.
    if (ui->label->text() != m_strText) {
        ui->label->setText(m_strText);
        ui->label->setToolTip(m_strText);
    }
}

WallPaneStatus* WallCfgPane::GetStatus()
{
    // Made when first needed: a grid holds up to 1,296 cells and the strip shows only on the
    // cell under the mouse.
    if (m_pStatus == nullptr) {
        m_pStatus = new WallPaneStatus(this);
        connect(m_pStatus->GetCloseBtn(), &QPushButton::clicked, this, &WallCfgPane::OnClose);
        // The close button is shown only when the cell is not in the close-hidden mode.
        m_pStatus->ShowItems(!m_bCloseHidden, false, false);
        // a screen cell never shows an alarm, nor runs its animation
        if (QMovie* pAlarm = m_pStatus->GetAlarmLabel()->movie())
            pAlarm->stop();
        m_pStatus->hide();
        PlaceStatus();
    }
    return m_pStatus;
}

void WallCfgPane::PlaceStatus()
{
    if (m_pStatus == nullptr)
        return;
    m_pStatus->resize(16, 16);
    // A 16-pixel square 1 pixel in from the top-right corner: on a cell 100 wide it sits at x 83.
    m_pStatus->move(width() - 17, 1);
}

void WallCfgPane::HideCloseButton()
{
    m_bCloseHidden = true;
    if (m_pStatus)
        m_pStatus->GetCloseBtn()->hide();
}

void WallCfgPane::SetSelected(bool bSelected)
{
    m_bSelected = bSelected;
    UpdateStyle();
}

void WallCfgPane::Refresh()
{
    m_strText = GetDisplayText();
    // The bound flag always follows the channel, unlike in SetChannel, where it follows the
    // request.
    m_bBound = m_lChannel != -1;
    UpdateStyle();
}

void WallCfgPane::SetChannel(bool bBind, CHN_ID lChannel)
{
    if (bBind) {
        auto* pWnd = qobject_cast<WallWnd*>(parentWidget());
        if (pWnd == nullptr) {
            CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 4,
                                    "UI/wall_cfgpane", __LINE__, "pWnd is null");
            return;
        }
        // Binding needs a format, either the cell's own or the wall's.
        if (m_nResolution == kNoFormat && pWnd->GetWall().m_nOutFmt == kNoFormat) {
            ShowWallFailure(tr("Please select resolution."));
            return;
        }
        qint32 nStatus = 0;
        pWnd->GetChannelStatus(lChannel, nStatus);
        // A status of 1 marks a channel already bound to a screen, and the binding is refused.
        if (nStatus == 1) {
            ShowWallFailure(tr("This channel has been bound to a screen."));
            return;
        }
        m_lChannel = lChannel;
    } else {
        // Unbinding a channel other than the cell's own changes nothing.
        if (lChannel != m_lChannel)
            return;
        m_lChannel = -1;
    }
    // Any bind or unbind clears the cell's own format, so the cell then follows the wall's.
    m_nResolution = kNoFormat;
    m_strText = GetDisplayText();
    m_bBound = bBind;
    UpdateStyle();
    emit bind_status_changed();
}

void WallCfgPane::Update(CEventBean& event)
{
    // Other events are dropped on the library thread, before any copy is made.
    if (event.m_nEventType != kEventChannelsChanged)
        return;
    emit report_event(m_pendingEvents.Copy(event));
}

void WallCfgPane::OnReportEvent(CEventBean* pEvent)
{
    // Take hands back ownership of the copy, which is deleted when this slot returns.
    std::unique_ptr<CEventBean> event = m_pendingEvents.Take(pEvent);
    if (event->m_nEventType != kEventChannelsChanged)
        return;
    m_strText = GetDisplayText();
    UpdateStyle();
}

void WallCfgPane::OnClose()
{
    // On a spliced anchor, close asks the grid to undo the splice instead of unbinding.
    if (!m_lstCovered.isEmpty()) {
        emit unsplice_window(this);
        return;
    }
    SetSelected(true);
    GetStatus()->hide();
    emit pane_selected(this, false);
    // The cell is selected and reported first, so the unbind applies to the cell the grid now has
    // selected.
    SetChannel(false, m_lChannel);
}

bool WallCfgPane::event(QEvent* event)
{
    if (event->type() == QEvent::Polish)
        ui->frame->setStyleSheet(m_strStyle);
    return QWidget::event(event);
}

void WallCfgPane::mousePressEvent(QMouseEvent* event)
{
    SetSelected(true);
    // Only a bound cell starts a move gesture, which its drop target ends with sig_endpos.
    if (m_bBound)
        emit sig_startpos(m_nRow, m_nCol);
    // Multi-selection needs a left click with Control as the only modifier.
    const bool bMulti = event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier;
    emit pane_selected(this, bMulti);
    event->accept();
}

void WallCfgPane::enterEvent(QEvent* event)
{
    // The strip shows only on bound cells.
    if (m_bBound)
        GetStatus()->show();
    QWidget::enterEvent(event);
}

void WallCfgPane::leaveEvent(QEvent* event)
{
    if (m_pStatus)
        m_pStatus->hide();
    QWidget::leaveEvent(event);
}

void WallCfgPane::moveEvent(QMoveEvent* event)
{
    // The strip keeps to the top-right corner after a move or a resize.
    PlaceStatus();
    QWidget::moveEvent(event);
}

void WallCfgPane::resizeEvent(QResizeEvent* event)
{
    PlaceStatus();
    QWidget::resizeEvent(event);
}

void WallCfgPane::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* pData = event->mimeData();
    const int nType = pData->property("type").toInt();
    // Only grid drags and decoding-channel tree nodes are accepted; anything else leaves the drag
    // refused.
    const bool bAccept =
        (nType == kDragTreeNode && pData->property("lNodeType").toInt() == kNodeDecodeChannel) || nType == kDragGrid;
    if (!bAccept)
        return;
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void WallCfgPane::dropEvent(QDropEvent* event)
{
    const QMimeData* pData = event->mimeData();
    if (pData->property("type").toInt() == kDragGrid) {
        // A grid drag ends the move at this cell and binds nothing.
        emit sig_endpos(m_nRow, m_nCol);
        return;
    }
    SetSelected(true);
    if (pData->property("lNodeType").toInt() == kNodeDecodeChannel) {
        bool bOk = false;
        CHN_ID lChannel = pData->property("id").toLongLong(&bOk);
        if (!bOk)
            lChannel = 0;
        SetChannel(true, lChannel);
        emit pane_selected(this, false);
    }
}
