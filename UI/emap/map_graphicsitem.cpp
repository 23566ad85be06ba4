#include "map_graphicsitem.h"

#include "map_pointedit.h"
#include "mapwidget.h"
#include "patrol_list.h"
#include "pop_info.h"
#include "svc_access.h"
#include "txt_err_code.h"
#include "txt_rc.h"
#include "video_play_dlg.h"
#include "widget_form.h"

#include "DeviceBeans.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QHash>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

namespace {

const int kNotRead = 10;
const int kCameraOffline = 2020;

bool IsOnline(int nStatus)
{
    return nStatus == 0 || nStatus == 2014 || nStatus == 5095;
}

void ShowFailure(int nCode)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}

} // namespace

MapGraphicsItem::MapGraphicsItem(const CEmapPointBean& point, bool bCloudDev)
    : QObject(nullptr), QGraphicsItem(nullptr), m_pointBean(point), m_bCloudDev(bCloudDev), m_isReviewMode(false),
      m_isDotShown(false), m_hasAlarm(false), m_pBlinkTimer(nullptr), m_nChnType(kNotRead), m_pMapWidget(nullptr),
      m_pLiveWdt(nullptr), m_isLiveShown(false), m_pEditMenu(nullptr), m_pReviewMenu(nullptr)
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIgnoresTransformations);
    // paint() is told what is exposed, so a blink redraws the dot alone.
    setFlag(ItemUsesExtendedStyleOption);
    // Many dots blinking out of step make the view repaint large areas: items then come from
    // their cached pixels, redrawn only where they changed.
    setCacheMode(DeviceCoordinateCache);
    RefreshChnInfo();
    m_dotPixmap.load(QStringLiteral(":/pic/status/alarm_dot.png"));
    m_pBlinkTimer = new QTimer(this);
    connect(m_pBlinkTimer, &QTimer::timeout, this, &MapGraphicsItem::ShowHideDot);
}

MapGraphicsItem::~MapGraphicsItem()
{
    if (m_pLiveWdt != nullptr) {
        disconnect(m_pLiveWdt, nullptr, this, nullptr);
        delete m_pLiveWdt;
    }
    delete m_pEditMenu;
    delete m_pReviewMenu;
}

// A map holds up to thousands of items and few are ever right-clicked: the menus are made at the
// first one, and read the linked channel as it is then.
void MapGraphicsItem::BuildMenus()
{
    if (m_pEditMenu != nullptr)
        return;
    m_pEditMenu = new QMenu();
    m_pColorMenu = m_pEditMenu->addMenu(tr("Color"));
    m_pColorGroup = new QActionGroup(this);
    for (int i = 0; i < MapPointEdit::kColorCount; ++i) {
        m_pColorActions[i] = new QAction(MapPointEdit::GetColorName(i), this);
        m_pColorGroup->addAction(m_pColorActions[i]);
        m_pColorMenu->addAction(m_pColorActions[i]);
    }
    // The group would make its actions checkable and exclusive; they only pick a colour.
    m_pColorGroup->setExclusive(false);
    connect(m_pColorGroup, &QActionGroup::triggered, this, &MapGraphicsItem::onChangeColor);
    m_pDeleteAction = new QAction(tr("Delete"), this);
    m_pEditMenu->addAction(m_pDeleteAction);
    // The canvas deletes the item: only after the menu and the press handler are done with it.
    connect(m_pDeleteAction, &QAction::triggered, this, &MapGraphicsItem::deleteActionTriggered, Qt::QueuedConnection);

    m_pReviewMenu = new QMenu();
    m_pLiveAction = new QAction(tr("Live View"), this);
    m_pPlaybackAction = new QAction(tr("Playback"), this);
    m_pShowAlarmAction = new QAction(tr("Show Alarm Info"), this);
    m_pClearAlarmAction = new QAction(tr("Clear Alarm"), this);
    connect(m_pLiveAction, &QAction::triggered, this, &MapGraphicsItem::preview);
    connect(m_pPlaybackAction, &QAction::triggered, this, &MapGraphicsItem::playback);
    connect(m_pShowAlarmAction, &QAction::triggered, this, &MapGraphicsItem::showAlarmActionTriggered);
    connect(m_pClearAlarmAction, &QAction::triggered, this, &MapGraphicsItem::clearAlarmActionTriggered);
    if (m_pointBean.m_nKind == 0) {
        CChannelBean channel;
        if (Svc()->GetChnInfo(m_pointBean.m_lLinkId, channel) == 0 && channel.m_nChnType == 0) {
            m_pReviewMenu->addAction(m_pLiveAction);
            m_pReviewMenu->addAction(m_pPlaybackAction);
        }
        m_pReviewMenu->addAction(m_pShowAlarmAction);
        m_pReviewMenu->addAction(m_pClearAlarmAction);
    }
}

// ---- channel and icon ----

void MapGraphicsItem::RefreshChnInfo()
{
    m_nChnType = kNotRead;
    QPixmap pixmap;
    if (m_pointBean.m_nKind != 0) {
        pixmap.load(QStringLiteral(":/pic/minibtn/hot_area.png"));
    } else {
        CDeviceBean dev;
        if (m_bCloudDev) {
            if (Svc()->DevGetElement(m_pointBean.m_strDevCode, dev) != 0) {
                // The icon stays; a new name is still shown.
                PrepareDrawing();
                update();
                return;
            }
            // A code naming the point's own device keeps its channel; another device stands in
            // for it by its own id.
            PatrolList::ResolveDevCode(m_pointBean.m_strDevCode, m_pointBean.m_lLinkId, m_pointBean.m_lLinkId);
        }
        CChannelBean channel;
        if (Svc()->GetChnInfo(m_pointBean.m_lLinkId, channel) != 0) {
            pixmap.load(QStringLiteral(":/pic/minibtn/hot_point.png"));
        } else {
            // A device standing in for the channel lends it its state; a kept channel has its own.
            if (m_bCloudDev && m_pointBean.m_lLinkId == dev.m_lDevId)
                channel.m_nStatus = dev.m_nStatus;
            m_nChnType = channel.m_nChnType;
            pixmap.load(TxtRc::GetChannelIcon(channel, m_bCloudDev));
        }
    }
    prepareGeometryChange();
    m_pixmap = pixmap;
    m_rect = m_pixmap.isNull() ? QRect() : m_pixmap.rect();
    PrepareDrawing();
    update();
}

void MapGraphicsItem::SetPointInfo(const CEmapPointBean& point)
{
    m_pointBean = point;
    RefreshChnInfo();
}

// ---- drawing ----

QRectF MapGraphicsItem::boundingRect() const
{
    return QRectF(-20, -20, m_rect.width() + 40, m_rect.height() + 50);
}

QPainterPath MapGraphicsItem::shape() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(m_rect), 5, 5, Qt::RelativeSize);
    return path;
}

QRectF MapGraphicsItem::DotRect() const
{
    return QRectF(QPointF(m_rect.width(), -5), QSizeF(m_dotPixmap.size()));
}

void MapGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(widget);
    QColor border, fill, selectedBorder, selectedFill;
    MapPointEdit::GetItemColors(m_pointBean.m_nColor, border, fill, selectedBorder, selectedFill);
    const bool bSelected = isSelected();
    QPen pen;
    pen.setColor(bSelected ? selectedBorder : border);
    const QBrush brush(bSelected ? selectedFill : fill, Qt::SolidPattern);
    painter->setPen(pen);
    painter->setRenderHint(QPainter::Antialiasing);

    painter->fillPath(m_outline, brush);
    painter->strokePath(m_outline, pen);

    // A blink exposes only the dot: the icon and the label beside it are left as they are.
    const QRectF rcExposed = option->exposedRect;
    if (rcExposed.intersects(m_rect))
        painter->drawPixmap(m_rect, m_pixmap);
    if (m_isDotShown)
        painter->drawPixmap(QPointF(m_rect.width(), -5), m_dotPixmap);
    const QRectF rcLabel(-20, m_rect.height() + 10, m_rect.width() + 40, 15);
    if (rcExposed.intersects(rcLabel))
        painter->drawText(rcLabel, Qt::AlignCenter, m_strLabel);
}

namespace {

// The outline of an icon of size w x h: a label with a small pointer below its bottom centre for
// a zone, a map pin (a circle round the icon with its tip below) for a point.
QPainterPath MakeOutline(bool bZone, qreal w, qreal h)
{
    QPainterPath outline;
    if (bZone) {
        const QRectF r(-3, -2, w + 6, h + 4);
        outline.addRect(r);
        const qreal cx = r.x() + r.width() / 2;
        const qreal bottom = r.y() + r.height();
        QPainterPath pointer;
        pointer.addPolygon(
            QPolygonF({QPointF(cx + 6, bottom - 1), QPointF(cx, bottom + 5), QPointF(cx - 6, bottom - 1)}));
        pointer.closeSubpath();
        return outline.united(pointer);
    }
    const QRectF e(-3, -3, w + 6, h + 6);
    outline.addEllipse(e);
    const QPointF c = e.center();
    const qreal dx = e.width() / 2.828;
    const qreal dy = e.height() / 2.828;
    QPainterPath tip;
    tip.addPolygon(
        QPolygonF({c, c + QPointF(dx, dy), QPointF(c.x(), c.y() + e.height() / 1.414), c + QPointF(-dx, dy), c}));
    return outline.united(tip);
}

} // namespace

void MapGraphicsItem::PrepareDrawing()
{
    // Uniting paths is slow and a map's icons come in a few sizes: each outline is made once and
    // shared.
    static QHash<quint64, QPainterPath> s_outlines;
    const bool bZone = m_pointBean.m_nKind != 0;
    const quint64 key = (quint64(bZone) << 63) | (quint64(quint32(m_rect.width())) << 31) | quint32(m_rect.height());
    auto it = s_outlines.find(key);
    if (it == s_outlines.end())
        it = s_outlines.insert(key, MakeOutline(bZone, m_rect.width(), m_rect.height()));
    m_outline = it.value();
    const qreal w = m_rect.width();
    const QString strName = QString::fromUtf8(m_pointBean.m_strName.c_str());
    m_strLabel = QFontMetrics(QApplication::font()).elidedText(strName, Qt::ElideRight, int(w + 40));
    setToolTip(strName);
}

// ---- mouse ----

void MapGraphicsItem::RunMenu(QMenu* pMenu, QGraphicsSceneMouseEvent* event)
{
    event->setButton(Qt::LeftButton);
    QGraphicsItem::mousePressEvent(event);
    update();
    pMenu->exec(QCursor::pos());
    event->setButton(Qt::RightButton);
    QGraphicsItem::mousePressEvent(event);
    update();
}

void MapGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit closeAlarmSig();
    else
        emit selectOne(this);

    if (event->button() == Qt::RightButton)
        BuildMenus();
    if (event->button() == Qt::RightButton && !m_isReviewMode) {
        RunMenu(m_pEditMenu, event);
    } else if (event->button() == Qt::RightButton && m_pointBean.m_nKind == 0) {
        RunMenu(m_pReviewMenu, event);
    } else {
        QGraphicsItem::mousePressEvent(event);
        update();
    }
}

void MapGraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_isReviewMode)
        return;
    if (event->modifiers() & Qt::ShiftModifier) {
        update();
        return;
    }
    const QRectF rcScene = scene() ? scene()->sceneRect() : QRectF();
    const qreal left = rcScene.left();
    const qreal top = rcScene.top();
    const qreal right = left + rcScene.width();
    const qreal bottom = top + rcScene.height();
    const qreal ex = event->pos().x();
    const qreal ey = event->pos().y();
    const qreal sx = ex + int(x());
    const qreal sy = ey + int(y());
    const qreal w = m_pixmap.width();
    const qreal h = m_pixmap.height();

    // Past an edge the icon stops on it, inside the picture: a point dropped outside could not
    // be reached again.
    if (sx > right && sy > bottom)
        setPos(right - w, bottom - h);
    else if (sx > right && sy < top)
        setPos(right - w, top);
    else if (sx < left && sy < top)
        setPos(left, top);
    else if (sx < left && sy > bottom)
        setPos(left, bottom - h);
    else if (sx > right)
        setPos(right - w, ey + y());
    else if (sy < top)
        setPos(ex + x(), top);
    else if (sx < left)
        setPos(left, ey + y());
    else if (sy > bottom)
        setPos(ex + x(), bottom - h);
    else
        QGraphicsItem::mouseMoveEvent(event);

    // Along the edge the cursor follows, the icon stays inside too.
    if (!rcScene.isNull())
        setPos(qBound(left, x(), qMax(left, right - w)), qBound(top, y(), qMax(top, bottom - h)));
}

bool MapGraphicsItem::SaveRecord(const CEmapPointBean& stored)
{
    const int nRet = Svc()->EmapModifyElement(m_pointBean);
    if (nRet == 0)
        return true;
    ShowFailure(nRet);
    // What the operator saw fail is not kept: a later save would store it unasked.
    m_pointBean = stored;
    setPos(stored.m_nX, stored.m_nY);
    update();
    return false;
}

void MapGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_isReviewMode) {
        const CEmapPointBean stored = m_pointBean;
        m_pointBean.m_nX = int(x());
        m_pointBean.m_nY = int(y());
        if (!SaveRecord(stored))
            return;
    }
    QGraphicsItem::mouseReleaseEvent(event);
    update();
    if (event->button() == Qt::LeftButton)
        emit selectOrignals();
}

void MapGraphicsItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    Q_UNUSED(event);
    if (m_pointBean.m_nKind != 0)
        emit backToSlefMap(m_pointBean.m_lId);
    else if (m_isReviewMode)
        preview();
}

// ---- menu entries ----

void MapGraphicsItem::deleteActionTriggered()
{
    emit deleteItemSelf(this);
}

void MapGraphicsItem::clearAlarmActionTriggered()
{
    emit clearAlarmSig(this, true);
}

void MapGraphicsItem::showAlarmActionTriggered()
{
    emit showAlarmDlgSig(m_pointBean.m_lId);
}

void MapGraphicsItem::playback()
{
    emit playbackSig(m_pointBean.m_lLinkId);
}

void MapGraphicsItem::onChangeColor(QAction* pAction)
{
    int nIndex = -1;
    for (int i = 0; i < MapPointEdit::kColorCount; ++i) {
        if (m_pColorActions[i] == pAction)
            nIndex = i;
    }
    if (nIndex < 0)
        return;
    const CEmapPointBean stored = m_pointBean;
    m_pointBean.m_nColor = nIndex;
    SaveRecord(stored);
    update();
}

// ---- alarms ----

void MapGraphicsItem::setReviewMode(bool isReviewMode)
{
    m_isReviewMode = isReviewMode;
    if (!isReviewMode) {
        m_hasAlarm = false;
        StopBlinking();
        return;
    }
    std::list<long long> lstAlarm;
    const int nRet = Svc()->EmapGetRelatedAlarm(m_pointBean.m_lId, lstAlarm);
    if (nRet != 0) {
        // An unanswered question is no answer: the point keeps what it showed.
        UI_LOG(3, QStringLiteral("related alarms of hot point %1 not read: %2").arg(m_pointBean.m_lId).arg(nRet));
        return;
    }
    SetAlarmState(!lstAlarm.empty());
}

void MapGraphicsItem::SetAlarmState(bool bAlarm)
{
    m_hasAlarm = bAlarm;
    if (!bAlarm)
        StopBlinking();
    else if (!m_pBlinkTimer->isActive())
        m_pBlinkTimer->start(kBlinkMs);
}

void MapGraphicsItem::StopBlinking()
{
    m_pBlinkTimer->stop();
    m_isDotShown = false;
    update();
}

void MapGraphicsItem::ShowHideDot()
{
    m_isDotShown = !m_isDotShown;
    // Only the dot changes: a thousand blinking points repaint a thousand dots, not their labels.
    update(DotRect());
}

// ---- live pop-up ----

void MapGraphicsItem::preview()
{
    CHN_ID lPlay = m_pointBean.m_lLinkId;
    int nState = -1;
    bool bChannel = true;
    if (!m_pointBean.m_strDevCode.empty()) {
        CDeviceBean dev;
        if (Svc()->DevGetElement(m_pointBean.m_strDevCode, dev) != 0 ||
            !PatrolList::ResolveDevCode(m_pointBean.m_strDevCode, m_pointBean.m_lLinkId, lPlay))
            return;
        // A recorder's code on one of its own cameras plays that camera, not the recorder.
        bChannel = lPlay == m_pointBean.m_lLinkId && lPlay != dev.m_lDevId;
        nState = dev.m_nStatus;
    }
    if (bChannel) {
        CChannelBean channel;
        if (Svc()->GetChnInfo(lPlay, channel) != 0 || channel.m_nChnType != 0)
            return;
        nState = channel.m_nStatus;
    }
    m_pointBean.m_lLinkId = lPlay;

    if (!IsOnline(nState)) {
        wdtClosedSlot(nullptr);
        ShowFailure(kCameraOffline);
        return;
    }
    if (m_pLiveWdt == nullptr) {
        if (m_pMapWidget != nullptr && m_pMapWidget->GetLiveWndCount() >= MapWidget::kMaxLiveWnd) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, MapWidget::LiveLimitText(), "", -1, ""));
            return;
        }
        // Built under its final parent and flags: re-parenting it afterwards would replace the
        // native window its video plays into.
        m_pLiveWdt = new WidgetForm(true, m_pMapWidget, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        connect(m_pLiveWdt, &WidgetForm::wdtClosedSelf, this, &MapGraphicsItem::wdtClosedSlot);
        connect(m_pLiveWdt, &WidgetForm::closePlayView, this, &MapGraphicsItem::closePlayView);
    }
    m_pLiveWdt->SetTitle(QString::fromUtf8(m_pointBean.m_strName.c_str()));
    m_pLiveWdt->GetPlayDlg()->PlayLive(lPlay);
    emit openVideo(m_pLiveWdt, this);
    m_isLiveShown = true;
    emit wdtStatusChanged();
}

void MapGraphicsItem::closePlayView()
{
    if (m_pLiveWdt == nullptr)
        return;
    PopInfo::GetInstance()->ShowMsg(
        PopMsg(1, tr("%1 is disconnected from the network.").arg(QString::fromUtf8(m_pointBean.m_strName.c_str())), "",
               -1, ""));
    m_pLiveWdt->close();
}

void MapGraphicsItem::wdtClosedSlot(WidgetForm* pWdt)
{
    Q_UNUSED(pWdt);
    if (m_pLiveWdt != nullptr) {
        disconnect(m_pLiveWdt, nullptr, this, nullptr);
        m_pLiveWdt->hide();
        // Called from the window's own close handling too: it goes once that has returned.
        m_pLiveWdt->deleteLater();
        m_pLiveWdt = nullptr;
    }
    m_isLiveShown = false;
    emit wdtStatusChanged();
}

void MapGraphicsItem::showVideoSlot(bool bShow)
{
    if (m_pLiveWdt == nullptr)
        return;
    if (!bShow) {
        m_pLiveWdt->hide();
        m_isLiveShown = false;
    } else if (!m_isLiveShown) {
        m_pLiveWdt->show();
        m_isLiveShown = true;
    }
}
