/*
 * One cell of the view editor's grid: it accepts drops from the channel and sequence trees, holds
 * the resource bound to it and shows that resource's name as an elided caption, with a close
 * button while the pointer is over a bound cell. Dropping a single channel or sequence replaces
 * the resource and emits bind_res, and dropping checked channels is passed on as batch_add for the
 * dialog to spread over cells. The close button emits del_res before clearing the resource. Every
 * change of resource ends in UpdateCaption, which also decides the bound flag, and in UpdateStyle.
 */
#include "viewconfig_pane.h"
#include "svc_access.h"

#include "patrol_list.h"
#include "ui_viewconfig_pane.h"
#include "wall_pane_status.h"

#include "DeviceBeans.h"
#include "ServiceManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QPushButton>
#include <QThread>

namespace {

// what the trees put into their drags
const int kDragSingleNode = 1002;
const int kDragCheckedChannels = 1004;
const int kNodeChannel = 8;
const int kNodeSequence = 0x4000;

} // namespace

ViewConfigPane::ViewConfigPane(QWidget* parent)
    : QWidget(parent), ui(new Ui::ViewConfigPane), m_bSelected(false), m_nPaneId(0), m_pCloseBar(nullptr),
      m_bBound(false)
{
    ui->setupUi(this);
    setAcceptDrops(true);
    ui->label->setObjectName(QStringLiteral("label_textcolor"));
    setMinimumSize(20, 20);
    ui->label->setMinimumSize(20, 20);
    // The caption is elided to the cell's width: the label takes that width, not its text's.
    ui->label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ui->horizontalLayout->setStretchFactor(ui->label, 1);
    // The close bar is a child placed by hand in the top-right corner rather than in the layout,
    // so it is placed again on every move and resize.
    m_pCloseBar = new WallPaneStatus(this);
    connect(m_pCloseBar->GetCloseBtn(), &QPushButton::clicked, this, &ViewConfigPane::OnClose);
    m_pCloseBar->GetCloseBtn()->show();
    // Hidden until the pointer enters a bound cell.
    m_pCloseBar->hide();
    PlaceCloseBar();
    UpdateStyle();
}

ViewConfigPane::~ViewConfigPane()
{
    delete ui;
}

void ViewConfigPane::SetPaneId(int nPaneId)
{
    m_nPaneId = nPaneId;
}

int ViewConfigPane::GetPaneId() const
{
    return m_nPaneId;
}

void ViewConfigPane::SetViewRes(const CViewRes& res)
{
    m_oViewRes = res;
    UpdateCaption();
    UpdateStyle();
}

void ViewConfigPane::SetSelected(bool bSelected)
{
    m_bSelected = bSelected;
    UpdateStyle();
}

bool ViewConfigPane::IsBound() const
{
    return m_bBound;
}

void ViewConfigPane::SetBound(bool bBound)
{
    m_bBound = bBound;
}

void ViewConfigPane::UpdateStyle()
{
    // The border shows the selection and the background the bound state; each call replaces the
    // whole sheet, so both parts are written every time.
    setStyleSheet(QStringLiteral("WallGrid{%1 %2}")
                      .arg(m_bSelected ? QStringLiteral("border: 2px solid #ff9933;")
                                       : QStringLiteral("border: 1px solid #000000;"),
                           m_bBound ? QStringLiteral("background-color: #1b2738;")
                                    : QStringLiteral("background-color: #18212e;")));
}

void ViewConfigPane::UpdateCaption()
{
    // The bound flag is derived here: a sequence, or a channel id of 1 or more, counts as bound,
    // and a channel id below 1 does not. A failed lookup leaves the caption empty but the cell
    // still bound.
    m_strCaption.clear();
    m_bBound = true;
    if (m_oViewRes.m_nResType != 0) {
        CPatrolBean patrol;
        if (Svc()->PatrolGetElement(m_oViewRes.m_lSeqId, patrol) == 0)
            m_strCaption = tr("Sequence: %1").arg(QString::fromStdString(patrol.m_strName));
    } else if (m_oViewRes.m_lChnId < 1) {
        m_bBound = false;
    } else if (!m_oViewRes.m_strDevCode.empty() && DevCodeNamesOtherDevice()) {
        CDeviceBean dev;
        if (Svc()->DevGetElement(m_oViewRes.m_strDevCode, dev) == 0)
            m_strCaption = tr("Live: %1").arg(QString::fromStdString(dev.m_strName));
    } else {
        CChannelBean chn;
        if (Svc()->GetChnInfo(m_oViewRes.m_lChnId, chn) == 0)
            m_strCaption = tr("Live: %1").arg(QString::fromStdString(chn.m_strChnName));
    }
    ElideCaption();
}

bool ViewConfigPane::DevCodeNamesOtherDevice() const
{
    // A recorder's cameras all carry the recorder's code: for them the window shows the camera,
    // and so does its caption.
    CHN_ID lPlayed = m_oViewRes.m_lChnId;
    // True when the code cannot be resolved, or when it resolves to a channel other than the
    // stored one.
    return !PatrolList::ResolveDevCode(m_oViewRes.m_strDevCode, m_oViewRes.m_lChnId, lPlayed) ||
           lPlayed != m_oViewRes.m_lChnId;
}

void ViewConfigPane::ElideCaption()
{
    // The label's own font: the style sheet may give the captions another size than the
    // application's.
    const QFontMetrics metrics = ui->label->fontMetrics();
    // 10 pixels are kept for margins, and a cell narrower than that elides to a width of 0 rather
    // than a negative one; the full text stays in the tooltip.
    ui->label->setText(metrics.elidedText(m_strCaption, Qt::ElideMiddle, qMax(0, width() - 10)));
    ui->label->setToolTip(m_strCaption);
}

void ViewConfigPane::PlaceCloseBar()
{
    m_pCloseBar->resize(16, 16);
    // 16 by 16, with a 1-pixel margin from the top and right edges.
    m_pCloseBar->move(width() - 17, 1);
}

void ViewConfigPane::OnClose()
{
    // del_res carries the old resource so the dialog can unmark it; channel id 0 then makes
    // UpdateCaption mark the cell unbound, and bind_res reports the emptied resource.
    emit del_res(m_oViewRes);
    m_bSelected = true;
    m_oViewRes.m_nResType = 0;
    m_oViewRes.m_lChnId = 0;
    m_oViewRes.m_strDevCode.clear();
    UpdateCaption();
    UpdateStyle();
    m_pCloseBar->hide();
    emit bind_res(this, m_oViewRes);
}

// ---- mouse and geometry ----

void ViewConfigPane::mousePressEvent(QMouseEvent* event)
{
    emit sel_pane(this);
    QWidget::mousePressEvent(event);
}

void ViewConfigPane::enterEvent(QEvent* event)
{
    // Only a bound cell offers the close button; raise keeps it above the label.
    if (m_bBound) {
        m_pCloseBar->show();
        m_pCloseBar->raise();
    }
    QWidget::enterEvent(event);
}

void ViewConfigPane::leaveEvent(QEvent* event)
{
    m_pCloseBar->hide();
    QWidget::leaveEvent(event);
}

void ViewConfigPane::moveEvent(QMoveEvent* event)
{
    PlaceCloseBar();
    QWidget::moveEvent(event);
}

void ViewConfigPane::resizeEvent(QResizeEvent* event)
{
    PlaceCloseBar();
    ElideCaption();
    QWidget::resizeEvent(event);
}

// ---- drops ----

void ViewConfigPane::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* pData = event->mimeData();
    const int nType = pData->property("type").toInt();
    const int nNodeType = pData->property("lNodeType").toInt();
    // Checked channels are accepted whatever their node type, a single node only if it is a
    // channel or a sequence; for anything else the event is not accepted, so the drop is refused.
    const bool bAccept = nType == kDragCheckedChannels ||
                         (nType == kDragSingleNode && (nNodeType == kNodeSequence || nNodeType == kNodeChannel));
    if (!bAccept)
        return;
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void ViewConfigPane::dropEvent(QDropEvent* event)
{
    const QMimeData* pData = event->mimeData();
    const int nNodeType = pData->property("lNodeType").toInt();
    if (nNodeType == kNodeSequence) {
        // The previous resource is reported before it is replaced, so the dialog removes its tree
        // mark.
        if (m_bBound)
            emit del_res(m_oViewRes);
        m_oViewRes.m_nResType = 1;
        m_oViewRes.m_lSeqId = pData->property("id").toInt();
        emit bind_res(this, m_oViewRes);
    } else if (nNodeType == kNodeChannel) {
        const CHN_ID lChnId = pData->property("id").toLongLong();
        CDeviceBean dev;
        // A channel whose device cannot be read is not bound, and the cell keeps its old resource
        // and look.
        if (Svc()->DevGetElement(DevIdOfChn(lChnId), dev) != 0) {
            UI_LOG(4, QStringLiteral("Get DeviceBean fail."));
            return;
        }
        if (m_bBound)
            emit del_res(m_oViewRes);
        m_oViewRes.m_nResType = 0;
        m_oViewRes.m_lChnId = lChnId;
        // A newly dropped channel starts with stream 255 and preset 0; both can be changed later
        // from the channel list.
        m_oViewRes.m_nStream = 255;
        m_oViewRes.m_nPreset = 0;
        m_oViewRes.m_strDevCode = dev.m_strDevCode;
        emit bind_res(this, m_oViewRes);
    } else {
        // The ids come by value from the drag: the address it also carries belongs to another
        // widget, and to another program for a foreign drag.
        QList<CHN_ID> lstChn;
        for (const QVariant& id : pData->property("chnList").toList())
            lstChn.append(id.toLongLong());
        emit batch_add(lstChn, 255, m_nPaneId);
    }
    // bind_res has already selected the cell through the dialog's OnSelPane; UpdateCaption then
    // rereads the resource, which for a batch drop the dialog has just written through SetViewRes.
    m_bSelected = true;
    m_bBound = true;
    UpdateStyle();
    UpdateCaption();
    event->acceptProposedAction();
}
