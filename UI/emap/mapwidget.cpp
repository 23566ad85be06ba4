/*
 * Shows one e-map at a time: the map's picture is painted as the background and each hot point or
 * hot zone is a MapGraphicsItem in the scene. Zoom is a hidden slider value from 300 to 450, each
 * step scaling by 1.02. Every zoom or scroll change is stored with the service and redrawn as a
 * rectangle in the overview panel. Maps reload through LoadMap, RestorePosition and LoadItems in
 * that order; replaced items are only retired while a mouse handler runs. Review mode shows
 * alarms, filters and video, and edit mode adds, edits, deletes and places elements.
 */
#include "mapwidget.h"

#include "client_settings.h"
#include "map_alarmdlg.h"
#include "map_graphicsitem.h"
#include "map_pointedit.h"
#include "map_playbackdlg.h"
#include "map_previewpanel.h"
#include "map_prevwdt.h"
#include "map_scene.h"
#include "map_sellist.h"
#include "map_zoneedit.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "svc_access.h"
#include "txt_err_code.h"
#include "widget_form.h"

#include "DeviceBeans.h"
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSlider>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <list>

namespace {

// A value v draws the picture at 1.02^(v-400) of the starting scale; one zoom step of 40
// multiplies the scale by 1.02^40, about 2.2.
const int kZoomMin = 300;
const int kZoomMax = 450;
const int kZoomOneToOne = 400;
const int kZoomStep = 40;
const double kZoomFactor = 1.02;
// Alarm and channel refreshes wait this long, so a burst of change events costs one pass.
const int kRefreshDelayMs = 500;
const QColor kBlankColor(52, 66, 87);
// Points placed together stand this far apart; a point that would fall off the picture is put
// this far inside its edge.
const int kRowStep = 50;
const int kEdgeInset = 100;
// Maps may nest this deep below the root map.
const int kMaxMapLevel = 6;
// The device types of cloud devices, whose points are found by their device's code.
const int kCloudTypeFirst = 36867;
const int kCloudTypeLast = 36871;
// Node types of the channel tree's drag.
const int kNodeOrg = 1;
const int kNodeDevice = 4;
const int kNodeVideo = 8;
const int kNodeAlarmIn = 32;
const int kNodeAlarmPoint = 256;
const int kNodeDoor = 512;
const int kNodeGroup = 0x100000;

void Log(int nLevel, int nLine, const QString& strText)
{
    // Writes through the service's system log, tagged with this process, the calling thread and
    // the source line passed in.
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, "UI/mapwidget",
                            nLine, strText);
}

// The smallest n >= nFrom with 1.02^n >= r.
int FitSteps(double r, int nFrom)
{
    // Example: r = 1.5 from nFrom 0 gives 21, since 1.02^20 is about 1.486 and 1.02^21 about
    // 1.516. An r of 1 or less returns nFrom unchanged.
    int n = nFrom;
    while (std::pow(kZoomFactor, n) < r)
        ++n;
    return n;
}

} // namespace

// m_dZoomValue starts at 400 to match the slider's starting value, so the first slider change
// scales relative to the untransformed view.
MapWidget::MapWidget(QWidget* parent)
    : QGraphicsView(parent), m_dZoomValue(kZoomOneToOne), m_pScene(new MapScene()), m_nBaseZoomLevel(0),
      m_dNativeWidth(0), m_dNativeHeight(0), m_dFitWidth(0), m_dFitHeight(0), m_dThumbWidth(0), m_dThumbHeight(0),
      m_bFitPending(false), m_bOverviewMoving(false), m_bOverviewExpanded(true), m_bRestoring(false), m_bReview(false),
      m_bAlarmDlgJustOpened(false), m_bAlarmDlgOpen(false), m_bAlarmRefreshPending(false), m_bChnRefreshPending(false),
      m_bVideoFilter(true), m_bAlarmFilter(true), m_bDoorFilter(true), m_bSelecting(false), m_nHandlerDepth(0)
{
    m_pAddMapBtn = new QPushButton(this);
    m_pAddMapBtn->setIconSize(QSize(24, 24));
    m_pResetBtn = new QPushButton(this);
    m_pZoomSlider = new QSlider(this);
    m_pZoomInBtn = new QPushButton(this);
    m_pZoomOutBtn = new QPushButton(this);
    m_pZoomPanel = new QWidget(this);
    auto* pLayout = new QVBoxLayout(m_pZoomPanel);
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pResetBtn);
    pLayout->addWidget(m_pZoomSlider);
    pLayout->addWidget(m_pZoomInBtn);
    pLayout->addWidget(m_pZoomOutBtn);

    m_pAddMapBtn->setText(tr("Add Map"));
    m_pAddMapBtn->setObjectName(QStringLiteral("MapAdd"));
    m_pResetBtn->setToolTip(tr("Reset"));
    m_pResetBtn->setObjectName(QStringLiteral("MapReset"));
    m_pZoomInBtn->setToolTip(tr("Zoom In"));
    m_pZoomInBtn->setObjectName(QStringLiteral("MapZoomIn"));
    m_pZoomOutBtn->setToolTip(tr("Zoom Out"));
    m_pZoomOutBtn->setObjectName(QStringLiteral("MapZoomOut"));
    m_pZoomPanel->setObjectName(QStringLiteral("PanelBackgroud1"));
    // The slider only carries the zoom value; the buttons and the wheel move it.
    m_pZoomSlider->hide();
    m_pZoomSlider->setCursor(Qt::ArrowCursor);
    m_pZoomSlider->setOrientation(Qt::Vertical);
    // The range is set before the value: QSlider clamps setValue to its range, and its default
    // range would not hold 400.
    m_pZoomSlider->setRange(kZoomMin, kZoomMax);
    m_pZoomSlider->setValue(kZoomOneToOne);
    m_pZoomSlider->setSliderPosition(kZoomOneToOne);
    m_pZoomSlider->setMinimumHeight(180);
    m_pZoomPanel->adjustSize();
    setMinimumSize(600, 400);
    // The bars are hidden but still used: hand drag, the overview rectangle and FindItem all move
    // the view through their values.
    horizontalScrollBar()->hide();
    verticalScrollBar()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Connected only after the slider was set up, so its starting value neither scales the view
    // nor stores a position.
    connect(m_pAddMapBtn, &QPushButton::clicked, this, &MapWidget::addMapBtnClick);
    connect(m_pResetBtn, &QPushButton::clicked, this, &MapWidget::OnReset);
    connect(m_pZoomInBtn, &QPushButton::clicked, this, &MapWidget::OnZoomin);
    connect(m_pZoomOutBtn, &QPushButton::clicked, this, &MapWidget::OnZoomout);
    connect(m_pZoomSlider, &QSlider::valueChanged, this, &MapWidget::sliderValueChanged);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &MapWidget::hScrollBarValueChanged);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &MapWidget::vScrollBarValueChanged);

    m_pAlarmDlg = new MapAlarmDlg(this);
    m_pAlarmDlg->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_pAlarmDlg->hide();

    m_pPlaybackDlg = new MapPlaybackDlg(this);
    m_pPlaybackDlg->setModal(true);
    m_pPlaybackDlg->setMinimumSize(1100, 700);

    m_pPreviewPanel = new MapPreviewPanel(this);
    // The panel reports its size changes to resetPos. Its rectangle drives the view through
    // moveMapSlot, and drawRectSig draws the view's place back into it.
    connect(m_pPreviewPanel, &MapPreviewPanel::resize_signal, this, &MapWidget::resetPos);
    connect(this, &MapWidget::drawRectSig, m_pPreviewPanel->m_pPrevWdt, &MapPrevWdt::drawRectSlot);
    connect(m_pPreviewPanel->m_pPrevWdt, &MapPrevWdt::moveMapSig, this, &MapWidget::moveMapSlot);

    m_pScene->setBackgroundBrush(kBlankColor);
    // The empty scene is set at once so that items placed before any map loads are drawn.
    setScene(m_pScene);
    ShowMapButtons(false);
}

MapWidget::~MapWidget()
{
    // The items go with the scene, and their pop-ups with them, before the view's children do.
    m_listItem.clear();
    // Retired items are already out of the scene, so deleting the scene below would not reach
    // them.
    qDeleteAll(m_listRetired);
    m_listRetired.clear();
    delete m_pAddMapBtn;
    delete m_pAlarmDlg;
    delete m_pPlaybackDlg;
    delete m_pPreviewPanel;
    delete m_pScene;
}

QGraphicsScene* MapWidget::Scene() const
{
    return m_pScene;
}

void MapWidget::ShowMsg(int nKind, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, std::string(), -1, std::string()));
}

void MapWidget::ShowMapButtons(bool bShow)
{
    // Add Map is offered only when no map is shown and only outside review mode; the zoom and
    // overview panels show only with a map.
    m_pAddMapBtn->setVisible(!bShow && !m_bReview);
    m_pZoomPanel->setVisible(bShow);
    m_pPreviewPanel->setVisible(bShow);
    emit setBtnVisible(bShow);
}

void MapWidget::RetireItems()
{
    // A reload can come while a handler of one of these items runs (its context menu, the
    // selection list, a double click on a zone): the items leave the scene now and are deleted
    // only once that handler has returned.
    for (MapGraphicsItem* pItem : m_listItem) {
        // Both directions are cut, so a retired item neither calls this view nor receives
        // show_video.
        disconnect(pItem, nullptr, this, nullptr);
        disconnect(this, nullptr, pItem, nullptr);
        if (pItem->scene() != nullptr)
            pItem->scene()->removeItem(pItem);
        pItem->hide();
        m_listRetired.append(pItem);
    }
    m_listItem.clear();
    // Deletes at once, through deleteLater, unless a mouse handler is still on the stack.
    FlushRetired();
}

void MapWidget::FlushRetired()
{
    // m_nHandlerDepth counts the mouse handlers under way; the outermost one calls this again once
    // it has returned.
    if (m_nHandlerDepth > 0)
        return;
    for (MapGraphicsItem* pItem : m_listRetired)
        pItem->deleteLater();
    m_listRetired.clear();
}

void MapWidget::CloseAlarmDlgAndFlags()
{
    m_pAlarmDlg->close();
    m_bAlarmDlgJustOpened = false;
    m_bAlarmDlgOpen = false;
}

void MapWidget::ClearMap()
{
    // Leaves an empty view in the blank colour: items retired, the current map reset to a default
    // record, and the buttons switched back to Add Map.
    RetireItems();
    m_pScene->clear();
    m_currentMap = CEmapBean();
    // The picture keeps its size and is painted over in the blank colour, so the scene rect stays
    // that size, centred on the origin.
    m_picture.fill(kBlankColor);
    m_dNativeWidth = m_picture.width();
    m_dNativeHeight = m_picture.height();
    m_pScene->setSceneRect(-m_dNativeWidth / 2, -m_dNativeHeight / 2, m_dNativeWidth, m_dNativeHeight);
    setScene(m_pScene);
    // As in LoadMap, the tiny scale makes the view drop its cached background and repaint.
    scale(1.0001, 1.0001);
    setCacheMode(QGraphicsView::CacheBackground);
    ShowMapButtons(false);
}

bool MapWidget::LoadRootMap()
{
    std::list<CEmapPointBean> roots;
    // Parent id 0 asks for root maps; only the first one returned is shown.
    Svc()->EmapGetHotZone(0, roots);
    if (roots.empty()) {
        ClearMap();
        emit root_map_exist(false);
        return false;
    }
    const CEmapPointBean& root = roots.front();
    if (root.m_lId == -1) {
        Log(3, __LINE__, QStringLiteral("Invalid main map"));
        return false;
    }
    // On success the position held in m_currentMap is applied before the items are built, so they
    // land in the restored view.
    if (!LoadMap(root.m_lId, true)) {
        emit root_map_exist(false);
        return false;
    }
    RestorePosition();
    emit root_map_exist(true);
    LoadItems();
    return true;
}

// Reads the element and then its picture record; if either read fails, it returns false with the
// view unchanged.
bool MapWidget::LoadMap(COMMON_ID mapId, bool bReset)
{
    CEmapPointBean element;
    if (Svc()->EmapGetElement(mapId, element) != 0)
        return false;
    CEmapPic pic;
    if (Svc()->PicGetElement(element.m_lLinkId, pic) != 0)
        return false;

    // From here on the map buttons show, even if loading the picture fails below.
    m_pAddMapBtn->hide();
    m_pZoomPanel->show();
    m_pPreviewPanel->show();
    emit setBtnVisible(true);

    // The file is read again only for another map or a changed picture; reloading the same map
    // keeps m_picture.
    const bool bSamePicture = mapId == m_currentMap.m_lId && m_currentMap.m_lLinkId == pic.m_lId;
    if (!bSamePicture) {
        if (!QFile::exists(pic.m_strPath)) {
            Log(4, __LINE__,
                QStringLiteral("Emap pic [%1][%2] not exist (fileName: %3, LocalFileName: %4)")
                    .arg(pic.m_strName)
                    .arg(pic.m_lId)
                    .arg(pic.m_strFileName, pic.m_strPath));
            return false;
        }
        QImage image;
        if (!image.load(pic.m_strPath)) {
            // The map that stays shown is announced again, so listeners do not keep the one that
            // failed.
            emit current_map(m_currentMap);
            ShowMsg(1, tr("Failed to load the image (insufficient memory)."));
            Log(4, __LINE__,
                QStringLiteral("Load emap pic [%1][%2] failed (path: %3)")
                    .arg(pic.m_strName)
                    .arg(pic.m_lId)
                    .arg(pic.m_strPath));
            return false;
        }
        m_picture = QPixmap::fromImage(image);
    }

    CEmapBean map;
    // Read again as a whole map with its element list; if that read fails the view is cleared, yet
    // true is returned.
    if (Svc()->EmapGetElement(mapId, map) != 0) {
        ClearMap();
        return true;
    }
    m_currentMap = map;
    // While this holds, the scroll slots store nothing, and sliderValueChanged keeps the stored
    // scroll values instead of the ones the reset passes through.
    m_bRestoring = true;
    RetireItems();
    m_pScene->clear();

    m_dNativeWidth = m_picture.width();
    m_dNativeHeight = m_picture.height();
    // Fit example: a 3000x1500 picture in a 1000x600 view gives r = max(3, 2.5) = 3 and n = 56
    // (1.02^55 is about 2.97, 1.02^56 about 3.03). The base level is then 344 and the fitted size
    // about 990x495.
    const double r = qMax(m_dNativeWidth / width(), m_dNativeHeight / height());
    const int n = FitSteps(r, 0);
    m_nBaseZoomLevel = kZoomOneToOne - n;
    m_dFitWidth = m_dNativeWidth / std::pow(kZoomFactor, n);
    m_dFitHeight = m_dNativeHeight / std::pow(kZoomFactor, n);

    // The scene rect is the picture's size centred on the origin; item positions and drops use
    // these coordinates.
    m_pScene->setSceneRect(-m_dNativeWidth / 2, -m_dNativeHeight / 2, m_dNativeWidth, m_dNativeHeight);
    setScene(m_pScene);
    setCacheMode(QGraphicsView::CacheBackground);
    m_bOverviewMoving = false;
    // The tiny extra scale also discards the cached background, so the new picture is drawn.
    scale(1.000001, 1.000001);

    // The thumbnail file is rewritten on every load, even of the same picture.
    SaveThumbnail();
    // Without a reset the overview is redrawn at the current zoom. With one, OnReset moves the
    // slider to the base level, and that slider change rescales the view and stores the position.
    if (!bReset) {
        UpdateOverviewRect();
        if (m_pPreviewPanel->isVisible())
            m_pPreviewPanel->SetExpand(m_bOverviewExpanded);
    } else {
        OnReset();
        m_pPreviewPanel->SetExpand(m_bOverviewExpanded);
        // Cleared because OnReset has just fitted the view; RestorePosition sets it again for the
        // next resetPos.
        m_bFitPending = false;
    }
    m_bRestoring = false;
    CloseAlarmDlgAndFlags();
    emit current_map(m_currentMap);
    return true;
}

// Applies the zoom and scroll values held in m_currentMap, then marks a fit as pending for the
// next resetPos.
void MapWidget::RestorePosition()
{
    // While this holds, sliderValueChanged stores the kept scroll values rather than those the
    // scaling leaves, and the scroll slots store nothing.
    m_bRestoring = true;
    m_pZoomSlider->setValue(m_currentMap.m_nZoom);
    m_bRestoring = false;
    // The scroll values are the stored ones already; writing them back would only repeat them.
    const int nH = m_currentMap.m_nHScroll;
    const int nV = m_currentMap.m_nVScroll;
    m_bRestoring = true;
    horizontalScrollBar()->setValue(nH);
    verticalScrollBar()->setValue(nV);
    m_bRestoring = false;
    m_dZoomValue = m_currentMap.m_nZoom;
    m_bFitPending = true;
}

void MapWidget::LoadItems()
{
    // Items are cleared before the check, so an invalid map leaves the scene empty.
    RetireItems();
    m_pScene->clear();
    if (m_currentMap.m_lId == -1) {
        Log(3, __LINE__, QStringLiteral("Invalid hot point [%1]").arg(QString::fromStdString(m_currentMap.m_strName)));
        return;
    }
    std::string strCloudUser;
    GetCloudUser(strCloudUser);
    for (const CEmapPointBean& element : m_currentMap.m_listElement) {
        CDeviceBean dev;
        // A point is added when looking up its device code fails, or when it belongs to the
        // configured cloud user. A found device under another cloud user is left out.
        if (Svc()->DevGetElement(element.m_strDevCode, dev) != 0 || element.m_strCloudUser == strCloudUser)
            AddItem(element);
    }
    // Hides the points whose kinds are not shown.
    ApplyShownKinds();
}

MapGraphicsItem* MapWidget::AddItem(const CEmapPointBean& element)
{
    // A point whose device code names a known device is looked up through that device.
    CDeviceBean dev;
    // True whenever the code is non-empty and names a found device, whatever the device's type.
    const bool bCloudDev = !element.m_strDevCode.empty() && Svc()->DevGetElement(element.m_strDevCode, dev) == 0;
    auto* pItem = new MapGraphicsItem(element, bCloudDev);
    pItem->setPos(element.m_nX, element.m_nY);
    pItem->m_pMapWidget = this;
    pItem->setReviewMode(m_bReview);
    ConnectItem(pItem);
    m_pScene->addItem(pItem);
    m_listItem.append(pItem);
    // UniqueConnection keeps a repeated connect from calling the slot twice.
    connect(pItem, &MapGraphicsItem::wdtStatusChanged, this, &MapWidget::OnUpdateCloseAll, Qt::UniqueConnection);
    // However an item is destroyed, by the scene or by FlushRetired, it leaves both lists, so
    // neither keeps a dangling pointer.
    connect(pItem, &QObject::destroyed, this, [this, pItem]() {
        m_listItem.removeAll(pItem);
        m_listRetired.removeAll(pItem);
    });
    return pItem;
}

// Zones, whose kind is not 0, get only selection, deletion and navigation. Points also get alarm,
// live and playback signals, and in turn receive show_video.
void MapWidget::ConnectItem(MapGraphicsItem* grapItem)
{
    if (grapItem == nullptr) {
        Log(4, __LINE__, QStringLiteral("grapItem is null"));
        return;
    }
    connect(grapItem, &MapGraphicsItem::selectOne, this, &MapWidget::selectOneSlot, Qt::UniqueConnection);
    connect(grapItem, &MapGraphicsItem::deleteItemSelf, this, &MapWidget::onDelGrapItem, Qt::UniqueConnection);
    if (grapItem->m_pointBean.m_nKind != 0) {
        connect(grapItem, &MapGraphicsItem::backToSlefMap, this, &MapWidget::goToSelfMap, Qt::UniqueConnection);
        return;
    }
    connect(grapItem, &MapGraphicsItem::closeAlarmSig, this, &MapWidget::closeAlarmDlg, Qt::UniqueConnection);
    connect(grapItem, &MapGraphicsItem::openVideo, this, &MapWidget::openVideoSlot, Qt::UniqueConnection);
    connect(grapItem, &MapGraphicsItem::showAlarmDlgSig, this, &MapWidget::showAlarmDlg, Qt::UniqueConnection);
    connect(grapItem, &MapGraphicsItem::clearAlarmSig, this, &MapWidget::clearAlarmSlot, Qt::UniqueConnection);
    connect(grapItem, &MapGraphicsItem::playbackSig, this, &MapWidget::playbackVideo, Qt::UniqueConnection);
    connect(this, &MapWidget::show_video, grapItem, &MapGraphicsItem::showVideoSlot, Qt::UniqueConnection);
}

void MapWidget::GetCloudUser(std::string& strUser)
{
    // Read from the client's data config on each call; an absent key yields an empty user.
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    strUser = settings.value(QStringLiteral("DevCloudUser/User")).toString().toUtf8().toStdString();
}

// Zones are never touched. A point is hidden when its channel cannot be read or no kind is shown;
// otherwise its kind decides. A point with a device code is shown only if its device is found, its
// kind is shown and it belongs to the configured cloud user. If only the user differs, the point
// keeps its visibility.
void MapWidget::ApplyShownKinds()
{
    std::string strCloudUser;
    GetCloudUser(strCloudUser);
    for (MapGraphicsItem* pItem : m_listItem) {
        const CEmapPointBean& point = pItem->m_pointBean;
        if (point.m_nKind != 0)
            continue;
        CChannelBean chn;
        if (Svc()->GetChnInfo(point.m_lLinkId, chn) != 0 || m_listShownKinds.isEmpty()) {
            pItem->hide();
            continue;
        }
        const bool bKindShown = m_listShownKinds.contains(static_cast<CHN_TYPE_E>(chn.m_nChnType));
        if (point.m_strDevCode.empty()) {
            pItem->setVisible(bKindShown);
            continue;
        }
        CDeviceBean dev;
        if (Svc()->DevGetElement(point.m_strDevCode, dev) != 0 || !bKindShown)
            pItem->hide();
        else if (point.m_strCloudUser == strCloudUser)
            pItem->show();
    }
}

void MapWidget::sliderValueChanged(int sliderValue)
{
    // Scales by the difference from the last value, so m_dZoomValue must always hold the slider's
    // previous value or the view drifts from the slider.
    const double dFactor = std::pow(kZoomFactor, sliderValue - m_dZoomValue);
    scale(dFactor, dFactor);
    m_dZoomValue = sliderValue;
    // With no map loaded only the view is scaled; nothing is stored.
    if (m_currentMap.m_lId == -1)
        return;
    // The zoom is stored even while a position is restored. The scroll bars then still stand where
    // the scaling left them, on the way to the stored values: those stored values are kept.
    m_currentMap.m_nZoom = sliderValue;
    const int nH = m_bRestoring ? m_currentMap.m_nHScroll : horizontalScrollBar()->value();
    const int nV = m_bRestoring ? m_currentMap.m_nVScroll : verticalScrollBar()->value();
    Svc()->EmapModifyMapPos(m_currentMap.m_lId, nH, nV, m_currentMap.m_nZoom);
    UpdateOverviewRect();
}

void MapWidget::OnZoomin()
{
    // setValue clamps to 300..450, so a step past either end stops at the end, and a slider
    // already at the end emits nothing.
    m_pZoomSlider->setValue(m_pZoomSlider->value() + kZoomStep);
}

void MapWidget::OnZoomout()
{
    m_pZoomSlider->setValue(m_pZoomSlider->value() - kZoomStep);
}

void MapWidget::wheelEvent(QWheelEvent* event)
{
    // Twelve steps a notch; the wheel never scrolls the picture.
    m_pZoomSlider->setValue(m_pZoomSlider->value() + event->angleDelta().y() / 10);
}

// Fits by moving the slider to the base level. The count starts at 1, so a picture no larger than
// the view still gets level 399.
void MapWidget::OnReset()
{
    m_dNativeWidth = m_picture.width();
    m_dNativeHeight = m_picture.height();
    const double r = qMax(m_dNativeHeight / height(), m_dNativeWidth / width());
    m_nBaseZoomLevel = kZoomOneToOne - FitSteps(r, 1);
    m_pScene->setSceneRect(-m_dNativeWidth / 2, -m_dNativeHeight / 2, m_dNativeWidth, m_dNativeHeight);
    setScene(m_pScene);
    setCacheMode(QGraphicsView::CacheBackground);
    // The slider change does the scaling and storing; if the slider already holds the base level,
    // nothing is emitted and the view is not rescaled.
    m_pZoomSlider->setValue(m_nBaseZoomLevel);
}

void MapWidget::RubberBandDragMode()
{
    setDragMode(QGraphicsView::RubberBandDrag);
    setCursor(Qt::ArrowCursor);
}

void MapWidget::ScrollHandDragMode()
{
    setDragMode(QGraphicsView::ScrollHandDrag);
    setCursor(Qt::ClosedHandCursor);
}

// Ignored while restoring, so the positions passed through on the way are not stored.
void MapWidget::hScrollBarValueChanged(int hVar)
{
    if (m_bRestoring)
        return;
    if (m_currentMap.m_lId == -1) {
        Log(3, __LINE__, QStringLiteral("Invalid hot point [%1]").arg(QString::fromStdString(m_currentMap.m_strName)));
        return;
    }
    m_currentMap.m_nHScroll = hVar;
    // The vertical value is read live, so the stored pair is the view's current one.
    Svc()->EmapModifyMapPos(m_currentMap.m_lId, hVar, verticalScrollBar()->value(), m_currentMap.m_nZoom);
    UpdateOverviewRect();
}

void MapWidget::vScrollBarValueChanged(int vVar)
{
    if (m_bRestoring || m_currentMap.m_lId == -1)
        return;
    m_currentMap.m_nVScroll = vVar;
    Svc()->EmapModifyMapPos(m_currentMap.m_lId, horizontalScrollBar()->value(), vVar, m_currentMap.m_nZoom);
    UpdateOverviewRect();
}

// Used both to enter a hot zone's map and, through backParentMapSlot, to return to a parent map;
// loading without a reset keeps the stored zoom.
void MapWidget::goToSelfMap(COMMON_ID lHotzoneId)
{
    // When loading fails the previous map is shown again from its stored position.
    LoadMap(lHotzoneId, false);
    RestorePosition();
    LoadItems();
}

void MapWidget::backParentMapSlot(COMMON_ID mapId)
{
    goToSelfMap(mapId);
}

// The thumbnail keeps the picture's aspect ratio, and the relatively wider side fills the area.
// With an area of 200x150, a 3000x1500 picture becomes 200x100.
void MapWidget::SaveThumbnail()
{
    const double w = m_picture.width();
    const double h = m_picture.height();
    if (w <= 0 || h <= 0)
        return;
    if (w / MapPrevWdt::kAreaWidth > h / MapPrevWdt::kAreaHeight) {
        m_dThumbWidth = MapPrevWdt::kAreaWidth;
        m_dThumbHeight = h * MapPrevWdt::kAreaWidth / w;
    } else {
        m_dThumbWidth = w * MapPrevWdt::kAreaHeight / h;
        m_dThumbHeight = MapPrevWdt::kAreaHeight;
    }
    m_picture
        .scaled(static_cast<int>(m_dThumbWidth), static_cast<int>(m_dThumbHeight), Qt::IgnoreAspectRatio,
                Qt::FastTransformation)
        .save(MapPrevWdt::ThumbnailPath());
    // Passed on so the overview widget knows the thumbnail's size.
    m_pPreviewPanel->m_pPrevWdt->SetThumbnailSize(m_dThumbWidth, m_dThumbHeight);
}

// Maps the visible part of the view onto the thumbnail, which sits centred in the overview area at
// (x0, y0).
void MapWidget::UpdateOverviewRect()
{
    // Skipped while the overview drives the scroll bars, so the rectangle being dragged is not
    // redrawn under the drag.
    if (m_bOverviewMoving)
        return;
    const double tw = m_dThumbWidth;
    const double th = m_dThumbHeight;
    const double x0 = (MapPrevWdt::kAreaWidth - tw) / 2;
    const double y0 = (MapPrevWdt::kAreaHeight - th) / 2;
    // At or below the fit level the whole picture is visible, so the rectangle covers the whole
    // thumbnail.
    if (m_dZoomValue <= m_nBaseZoomLevel || m_dFitWidth <= 0 || m_dFitHeight <= 0) {
        emit drawRectSig(x0, y0, tw, th);
        return;
    }
    // s is the zoom over the fit: with the fit at 344 and the slider at 384, s = 1.02^40, about
    // 2.2. When the fitted width equals the view's, the rectangle is then about 1/2.2 of the
    // thumbnail across.
    const double s = std::pow(kZoomFactor, m_dZoomValue - m_nBaseZoomLevel);
    const double rw = width() * tw / (m_dFitWidth * s);
    const double rh = height() * th / (m_dFitHeight * s);
    const QScrollBar* pH = horizontalScrollBar();
    const QScrollBar* pV = verticalScrollBar();
    double x = x0;
    // The scroll value's share of its range places the rectangle along the thumbnail's free span
    // (tw - rw); an axis that cannot scroll keeps it at the left or top edge.
    if (pH->maximum() != pH->minimum())
        x = x0 + double(pH->value() - pH->minimum()) * (tw - rw) / (pH->maximum() - pH->minimum());
    double y = y0;
    if (pV->maximum() != pV->minimum())
        y = y0 + double(pV->value() - pV->minimum()) * (th - rh) / (pV->maximum() - pV->minimum());
    emit drawRectSig(x, y, rw, rh);
}

void MapWidget::drawBackground(QPainter* painter, const QRectF& rect)
{
    // The scene's brush fills the exposed area first, so anything outside the picture shows the
    // blank colour.
    painter->fillRect(rect, m_pScene->backgroundBrush());
    const QRectF sceneR = sceneRect();
    // Drawn unscaled at the scene rect's top-left; the view's transform does the zooming.
    painter->drawPixmap(static_cast<int>(sceneR.left()), static_cast<int>(sceneR.top()), m_picture);
}

void MapWidget::openVideoSlot(WidgetForm* liveWdt, MapGraphicsItem* grapItem)
{
    if (grapItem == nullptr) {
        Log(4, __LINE__, QStringLiteral("grapItem is null"));
        return;
    }
    // The item's place in view coordinates is added to the view's position mapped to global, and
    // the sum goes out with openVideo.
    const QPoint ptWnd = mapFromScene(grapItem->pos()) + mapToGlobal(pos());
    emit openVideo(liveWdt, ptWnd);
}

void MapWidget::closeAlarmDlg()
{
    CloseAlarmDlgAndFlags();
}

// Every press closes the alarm dialog. If showAlarmDlg ran since the last press, the dialog is
// shown again with a fresh refresh and the flag is spent. So a dialog an item opens outlives the
// next press and, unless an item opens it again, closes on the one after.
void MapWidget::mousePressEvent(QMouseEvent* event)
{
    m_pAddMapBtn->raise();
    m_pZoomPanel->raise();
    m_pPreviewPanel->raise();
    m_pAlarmDlg->close();
    if (m_bAlarmDlgJustOpened) {
        m_pAlarmDlg->StartRefresh();
        m_pAlarmDlg->show();
        m_bAlarmDlgOpen = true;
    } else {
        m_bAlarmDlgOpen = false;
    }
    m_bAlarmDlgJustOpened = false;
    // Counted so that a reload started by an item inside the base handler only retires items;
    // FlushRetired after the decrement then deletes them.
    ++m_nHandlerDepth;
    QGraphicsView::mousePressEvent(event);
    --m_nHandlerDepth;
    FlushRetired();
}

void MapWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on a zone enters its map, which replaces the zone's item under its handler.
    ++m_nHandlerDepth;
    QGraphicsView::mouseDoubleClickEvent(event);
    --m_nHandlerDepth;
    FlushRetired();
}

void MapWidget::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+A selects every item. The base handler is never called, so all other keys are dropped.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_A) {
        for (MapGraphicsItem* pItem : m_listItem)
            pItem->setSelected(true);
    }
}

// ---- review mode: alarms, selection, filters, live video ----

void MapWidget::DelayRefreshAlarm()
{
    // A second request within the delay is dropped; the pending pass reads every point's alarms
    // when it runs.
    if (m_bAlarmRefreshPending)
        return;
    m_bAlarmRefreshPending = true;
    QTimer::singleShot(kRefreshDelayMs, this, &MapWidget::OnRefreshAlarm);
}

void MapWidget::OnRefreshAlarm()
{
    m_bAlarmRefreshPending = false;
    // Alarm states are shown only in review mode; the pending flag is cleared first either way.
    if (!m_bReview)
        return;
    for (MapGraphicsItem* pItem : m_listItem) {
        std::list<long long> alarms;
        // A failed read says nothing about the alarms: the point keeps its state.
        if (Svc()->EmapGetRelatedAlarm(pItem->m_pointBean.m_lId, alarms) != 0)
            continue;
        pItem->SetAlarmState(!alarms.empty());
    }
}

void MapWidget::DelayRefreshChn()
{
    if (m_bChnRefreshPending)
        return;
    m_bChnRefreshPending = true;
    QTimer::singleShot(kRefreshDelayMs, this, &MapWidget::OnRefreshChn);
}

void MapWidget::OnRefreshChn()
{
    m_bChnRefreshPending = false;
    for (MapGraphicsItem* pItem : m_listItem)
        pItem->RefreshChnInfo();
}

void MapWidget::OnMapChanged(COMMON_ID mapId, int flag)
{
    // Id 0 reloads the root map from the start. Otherwise, flag 0 reloads only the map shown, and
    // any other flag loads mapId with a reset fit, even if another map is shown.
    if (mapId == 0) {
        LoadRootMap();
        return;
    }
    if (flag == 0 && mapId != m_currentMap.m_lId)
        return;
    // Selections are noted by element id, since LoadItems replaces every item; the same ids are
    // selected again afterwards.
    QList<COMMON_ID> selected;
    for (MapGraphicsItem* pItem : m_listItem) {
        if (pItem->isSelected())
            selected.append(pItem->m_pointBean.m_lId);
    }
    LoadMap(mapId, flag != 0);
    RestorePosition();
    LoadItems();
    for (MapGraphicsItem* pItem : m_listItem) {
        if (selected.contains(pItem->m_pointBean.m_lId))
            pItem->setSelected(true);
    }
}

// Clears each selected point that has an alarm and closes the alarm dialog after each try. Every
// failure shows its error, and success is announced only when nothing failed.
void MapWidget::OnClearAlarm()
{
    int nCleared = 0;
    int nFailed = 0;
    for (MapGraphicsItem* pItem : m_listItem) {
        if (!pItem->isSelected() || !pItem->m_hasAlarm)
            continue;
        const int nRet = Svc()->EmapClearAlarm(pItem->m_pointBean.m_lId);
        CloseAlarmDlgAndFlags();
        if (nRet != 0) {
            ++nFailed;
            ShowMsg(0, TxtErrCode::GetInstance()->GetErrorText(nRet));
        } else {
            ++nCleared;
        }
    }
    // With nothing alarmed among the selection, the hint is shown; e.g. two cleared and one failed
    // shows only the failure's text.
    if (nCleared == 0 && nFailed == 0)
        ShowMsg(1, tr("Please select the hot spot(s) where an alarm is being reported."));
    else if (nFailed == 0)
        ShowMsg(1, tr("Alarm cleared successfully."));
}

// With isShowMsg false, the alarm is cleared without any check or success message, even on a point
// without an alarm; errors show either way.
void MapWidget::clearAlarmSlot(MapGraphicsItem* pMapGraphicsItem, bool isShowMsg)
{
    if (pMapGraphicsItem == nullptr)
        return;
    if (isShowMsg && !pMapGraphicsItem->m_hasAlarm) {
        ShowMsg(1, tr("Please select the hot spot(s) where an alarm is being reported."));
        return;
    }
    const int nRet = Svc()->EmapClearAlarm(pMapGraphicsItem->m_pointBean.m_lId);
    if (nRet != 0)
        ShowMsg(0, TxtErrCode::GetInstance()->GetErrorText(nRet));
    else if (isShowMsg)
        ShowMsg(1, tr("Alarm cleared successfully."));
    CloseAlarmDlgAndFlags();
}

void MapWidget::showAlarmDlg(COMMON_ID itemId)
{
    m_pAlarmDlg->SetPointId(itemId);
    // Placed 20 pixels above and left of the cursor.
    m_pAlarmDlg->move(QCursor::pos() - QPoint(20, 20));
    m_pAlarmDlg->show();
    // The first flag lets the next mouse press keep the dialog open; the second lets showEvent
    // bring it back.
    m_bAlarmDlgJustOpened = true;
    m_bAlarmDlgOpen = true;
}

// Hiding hides the dialog but keeps m_bAlarmDlgOpen, so showEvent can restore it;
// show_video(false) reaches every connected point.
void MapWidget::hideEvent(QHideEvent* event)
{
    m_pAlarmDlg->hide();
    emit show_video(false);
    QWidget::hideEvent(event);
}

void MapWidget::showEvent(QShowEvent* event)
{
    if (m_bAlarmDlgOpen) {
        m_pAlarmDlg->StartRefresh();
        m_pAlarmDlg->show();
    }
    if (m_pPreviewPanel->isVisible())
        m_pPreviewPanel->SetExpand(m_bOverviewExpanded);
    emit show_video(true);
    QGraphicsView::showEvent(event);
}

void MapWidget::playbackVideo(CHN_ID lItemId)
{
    QList<CHN_ID> channels{lItemId};
    m_pPlaybackDlg->SetCheckedChannels(channels);
    m_pPlaybackDlg->show();
}

void MapWidget::ClosePlaybackSlot()
{
    // Only a visible playback dialog is stopped and hidden.
    if (!m_pPlaybackDlg->isVisible())
        return;
    m_pPlaybackDlg->ClosePlayback();
    m_pPlaybackDlg->hide();
}

// Rebuilds the shown kinds from the three filter flags, using the same channel-type numbers as the
// cases in FindItem. Any list set from the tree's tabs is replaced.
void MapWidget::OnFilterMap()
{
    m_listShownKinds.clear();
    if (m_bAlarmFilter) {
        m_listShownKinds.append(static_cast<CHN_TYPE_E>(2));
        m_listShownKinds.append(static_cast<CHN_TYPE_E>(6));
    }
    if (m_bDoorFilter)
        m_listShownKinds.append(static_cast<CHN_TYPE_E>(7));
    if (m_bVideoFilter)
        m_listShownKinds.append(static_cast<CHN_TYPE_E>(0));
    ApplyShownKinds();
}

void MapWidget::OnAlarmFilter(bool bAlarm)
{
    m_bAlarmFilter = bAlarm;
    OnFilterMap();
}

void MapWidget::OnVideoFilter(bool bVideo)
{
    m_bVideoFilter = bVideo;
    OnFilterMap();
}

void MapWidget::OnDoorFilter(bool bDoor)
{
    m_bDoorFilter = bDoor;
    OnFilterMap();
}

// The tab's list replaces the shown kinds outright, whatever the three flags say; the next flag
// change rebuilds the list from the flags.
void MapWidget::OnFilterMap(QList<CHN_TYPE_E>& kinds)
{
    m_listShownKinds = kinds;
    ApplyShownKinds();
}

// Rubber band for selecting, hand drag otherwise; each release in rubber band mode also returns to
// hand drag.
void MapWidget::OnSelect(bool bSel)
{
    m_bSelecting = bSel;
    if (bSel)
        RubberBandDragMode();
    else
        ScrollHandDragMode();
}

// Every other item in m_listItem is deselected, so the given item is the only one selected.
void MapWidget::selectOneSlot(MapGraphicsItem* pItem)
{
    if (pItem == nullptr) {
        Log(4, __LINE__, QStringLiteral("pItem is null"));
        return;
    }
    for (MapGraphicsItem* pOther : m_listItem)
        pOther->setSelected(false);
    pItem->setSelected(true);
}

// After a rubber band release, the selected points are offered in MapSelList. On accept, mode 1
// plays back the chosen video points, and mode 0 opens live video for them up to kMaxLiveWnd.
void MapWidget::mouseReleaseEvent(QMouseEvent* event)
{
    ++m_nHandlerDepth;
    QGraphicsView::mouseReleaseEvent(event);
    // Outside rubber band mode, only the handler count is balanced and retired items flushed.
    if (dragMode() != QGraphicsView::RubberBandDrag) {
        --m_nHandlerDepth;
        FlushRetired();
        return;
    }
    QList<CEmapPointBean> points;
    for (MapGraphicsItem* pItem : m_listItem) {
        if (pItem->isSelected())
            points.append(pItem->m_pointBean);
    }
    if (!points.isEmpty()) {
        // exec runs a nested event loop, where service events may reload the map; the raised
        // handler depth keeps items that handlers use from being deleted meanwhile.
        auto* pList = new MapSelList(points, this);
        if (pList->exec() == QDialog::Accepted) {
            const QList<qint64> ids = pList->GetIds();
            const int nMode = pList->GetMode();
            // The list may have reloaded under the dialog: only items still shown count.
            if (nMode == 1) {
                QList<CHN_ID> channels;
                for (MapGraphicsItem* pItem : m_listItem) {
                    // Only video points, channel type 0, are played back, each by its point's link
                    // id.
                    if (ids.contains(pItem->m_pointBean.m_lId) && pItem->m_nChnType == 0)
                        channels.append(pItem->m_pointBean.m_lLinkId);
                }
                if (!channels.isEmpty()) {
                    m_pPlaybackDlg->SetCheckedChannels(channels);
                    m_pPlaybackDlg->show();
                }
            } else if (nMode == 0) {
                // With the limit already reached, none start. Otherwise points open in order until
                // the limit: were it 16 with 14 open, two of five chosen would start before the
                // message.
                int nCount = GetLiveWndCount();
                if (nCount >= kMaxLiveWnd) {
                    ShowMsg(0, LiveLimitText());
                } else {
                    // Iterates over a copy, so changes to m_listItem during preview do not disturb
                    // the loop.
                    const QList<MapGraphicsItem*> items = m_listItem;
                    for (MapGraphicsItem* pItem : items) {
                        if (!ids.contains(pItem->m_pointBean.m_lId) || pItem->m_nChnType != 0)
                            continue;
                        if (nCount > kMaxLiveWnd - 1) {
                            ShowMsg(0, LiveLimitText());
                            break;
                        }
                        pItem->preview();
                        ++nCount;
                    }
                }
            }
        }
        delete pList;
    }
    // Every rubber band release unchecks the select control and returns to hand drag, whether or
    // not anything was chosen.
    emit setSelChecked(false);
    m_bSelecting = false;
    ScrollHandDragMode();
    --m_nHandlerDepth;
    FlushRetired();
}

void MapWidget::closeAllLiveWdtSlot()
{
    for (MapGraphicsItem* pItem : m_listItem)
        pItem->wdtClosedSlot(nullptr);
}

void MapWidget::OnClearSel()
{
    closeAllLiveWdtSlot();
}

// Reports whether any point still shows live video; runs after each item's live state changes.
void MapWidget::OnUpdateCloseAll()
{
    bool bShown = false;
    for (const MapGraphicsItem* pItem : m_listItem)
        bShown = bShown || pItem->m_isLiveShown;
    emit updateCloseAll(bShown);
}

void MapWidget::SetMode(bool bReview)
{
    m_bReview = bReview;
    // The map buttons show whenever a map is loaded, in either mode.
    emit setBtnVisible(m_currentMap.m_lId != -1);
    // Review mode reapplies the three filter flags and the last select state; edit mode returns to
    // hand drag and closes every live window.
    if (bReview) {
        OnFilterMap();
        OnSelect(m_bSelecting);
    } else {
        ScrollHandDragMode();
        closeAllLiveWdtSlot();
    }
    for (MapGraphicsItem* pItem : m_listItem)
        pItem->setReviewMode(bReview);
}

// Selects the point with the given element id, makes its kind visible if it was filtered out, and
// scrolls it towards the middle of the view.
void MapWidget::FindItem(COMMON_ID id)
{
    // A synthetic left release goes to the base view first, so a press still under way ends before
    // the selection changes.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QGraphicsView::mouseReleaseEvent(&release);
    for (QGraphicsItem* pSel : m_pScene->selectedItems())
        pSel->setSelected(false);

    MapGraphicsItem* pFound = nullptr;
    for (MapGraphicsItem* pItem : m_listItem) {
        if (pItem->m_pointBean.m_lId == id) {
            pFound = pItem;
            break;
        }
    }
    if (pFound == nullptr) {
        ShowMsg(1, tr("The channel is not added on any map."));
        return;
    }
    // For a hidden point, its kind's filter is turned on and the matching check box is checked
    // through the signal.
    if (!pFound->isVisible()) {
        CChannelBean chn;
        if (Svc()->GetChnInfo(pFound->m_pointBean.m_lLinkId, chn) == 0) {
            switch (chn.m_nChnType) {
            case 0:
                emit setVideoCheck(true);
                m_bVideoFilter = true;
                OnFilterMap();
                break;
            case 2:
            case 6:
                emit setAlarmCheck(true);
                m_bAlarmFilter = true;
                OnFilterMap();
                break;
            case 7:
                emit setDoorCheck(true);
                m_bDoorFilter = true;
                OnFilterMap();
                break;
            default:
                break;
            }
            ApplyShownKinds();
        }
    }
    pFound->setSelected(true);

    // nSpanW is the scene's width in view pixels less the view's width, the distance that can be
    // scrolled. The bar moves by the point's offset from the centre as a share of that. E.g. scene
    // 3000 px in a 1000 px view, range 0..2000, point 300 px right of centre: the value grows by
    // 2000*300/2000 = 300.
    const QPoint v = mapFromScene(QPointF(pFound->m_pointBean.m_nX, pFound->m_pointBean.m_nY));
    const QPoint s0 = mapFromScene(sceneRect().topLeft());
    const QPoint s1 = mapFromScene(sceneRect().bottomRight());
    const int halfW = width() / 2;
    const int halfH = height() / 2;
    const int nSpanW = (s1.x() - s0.x()) - 2 * halfW;
    if (nSpanW > 0) {
        QScrollBar* pBar = horizontalScrollBar();
        pBar->setValue(
            static_cast<int>(pBar->value() - double(pBar->maximum() - pBar->minimum()) * (halfW - v.x()) / nSpanW));
    }
    const int nSpanH = (s1.y() - s0.y()) - 2 * halfH;
    if (nSpanH > 0) {
        QScrollBar* pBar = verticalScrollBar();
        pBar->setValue(
            static_cast<int>(pBar->value() - double(pBar->maximum() - pBar->minimum()) * (halfH - v.y()) / nSpanH));
    }
}

// Pins the overview panel to the bottom-right corner, centres Add Map, and keeps the zoom panel 40
// px below the top-left.
void MapWidget::resizeEvent(QResizeEvent* event)
{
    const int w = event->size().width();
    const int h = event->size().height();
    m_pPreviewPanel->move(w - m_pPreviewPanel->width(), h - m_pPreviewPanel->height());
    m_pAddMapBtn->adjustSize();
    m_pAddMapBtn->move(w / 2 - m_pAddMapBtn->width() / 2, (h - m_pAddMapBtn->height()) / 2);
    m_pZoomPanel->move(0, 40);
    UpdateOverviewRect();
    QGraphicsView::resizeEvent(event);
}

void MapWidget::resetPos(int nWidth, int nHeight, bool isShow)
{
    // Zero sizes stand for the panel's current size.
    if (nWidth == 0 || nHeight == 0) {
        nWidth = m_pPreviewPanel->width();
        nHeight = m_pPreviewPanel->height();
    }
    // A fit pending from RestorePosition is computed now from the view's present size, so the base
    // level and overview match the view as shown.
    if (m_bFitPending) {
        const double r = qMax(m_dNativeWidth / width(), m_dNativeHeight / height());
        const int m = FitSteps(r, 0);
        m_nBaseZoomLevel = kZoomOneToOne - m;
        m_dFitWidth = m_dNativeWidth / std::pow(kZoomFactor, m);
        m_dFitHeight = m_dNativeHeight / std::pow(kZoomFactor, m);
        UpdateOverviewRect();
    }
    m_bFitPending = false;
    m_pPreviewPanel->move(width() - nWidth, height() - nHeight);
    // The expanded state is kept only while the panel is visible, and reapplied on the next load
    // or show.
    if (m_pPreviewPanel->isVisible())
        m_bOverviewExpanded = isShow;
}

// Works the other way from UpdateOverviewRect: the rectangle's left edge over the thumbnail's free
// span gives the share of the scroll range. E.g. a rectangle 100 wide at x 25 on a 200-wide
// thumbnail, range 0..2000: 2000*25/100 = 500.
void MapWidget::moveMapSlot(double startX, double startY, double width, double height)
{
    m_bOverviewMoving = true;
    QScrollBar* pH = horizontalScrollBar();
    QScrollBar* pV = verticalScrollBar();
    int nH = pH->minimum();
    // A rectangle as wide as the whole area means the picture fits across, so the bar goes to 0.
    if (width == MapPrevWdt::kAreaWidth)
        nH = 0;
    else if (m_dThumbWidth - width != 0)
        nH = static_cast<int>(pH->minimum() + double(pH->maximum() - pH->minimum()) * startX / (m_dThumbWidth - width));
    int nV = pV->minimum();
    if (height == MapPrevWdt::kAreaHeight)
        nV = 0;
    else if (m_dThumbHeight - height != 0)
        nV = static_cast<int>(pV->minimum() +
                              double(pV->maximum() - pV->minimum()) * startY / (m_dThumbHeight - height));
    // Each setValue reaches the scroll slots, which store the position; m_bOverviewMoving keeps
    // them from redrawing the rectangle meanwhile.
    pH->setValue(nH);
    pV->setValue(nV);
    m_bOverviewMoving = false;
}

// Counts the points with a live window open.
int MapWidget::GetLiveWndCount() const
{
    int nCount = 0;
    for (const MapGraphicsItem* pItem : m_listItem) {
        if (pItem->m_pLiveWdt != nullptr)
            ++nCount;
    }
    return nCount;
}

QString MapWidget::LiveLimitText()
{
    return tr("Up to %1 channels of live video are allowed.").arg(kMaxLiveWnd);
}

// ---- editing ----

void MapWidget::addMapBtnClick()
{
    // A new root map: id -1 makes the editor add it, kind 1 marks a map or zone, and parent 0
    // places it at the root.
    CEmapPointBean map;
    map.m_lId = -1;
    map.m_nKind = 1;
    map.m_lParentId = 0;
    MapZoneEdit dlg(map, this);
    dlg.exec();
}

void MapWidget::onAddArea()
{
    // Refused on a map at level 6 or deeper.
    if (m_currentMap.m_nLevel >= kMaxMapLevel) {
        ShowMsg(1, tr("Up to seven layers of maps are allowed."));
        return;
    }
    // The new zone is placed at the scene point under the view's centre.
    const QPointF centre = mapToScene(QPoint(width() / 2, height() / 2));
    CEmapPointBean zone;
    zone.m_lId = -1;
    zone.m_nKind = 1;
    zone.m_lParentId = m_currentMap.m_lId;
    zone.m_nX = static_cast<int>(centre.x());
    zone.m_nY = static_cast<int>(centre.y());
    MapZoneEdit dlg(zone, this);
    dlg.exec();
}

void MapWidget::onEdit()
{
    MapGraphicsItem* pSelected = nullptr;
    int nSelected = 0;
    for (MapGraphicsItem* pItem : m_listItem) {
        if (pItem->isSelected()) {
            pSelected = pItem;
            ++nSelected;
        }
    }
    // Exactly one selected item may be edited. The element is copied first, since a reload during
    // exec can delete the item.
    if (nSelected != 1) {
        ShowMsg(0, tr("Please select one hot zone or spot."));
        return;
    }
    const CEmapPointBean element = pSelected->m_pointBean;
    if (element.m_nKind != 0) {
        MapZoneEdit dlg(element, this);
        dlg.exec();
    } else {
        MapPointEdit dlg(element, this);
        dlg.exec();
    }
}

void MapWidget::onDel()
{
    std::list<CBatchTaskResult> zones;
    std::list<CBatchTaskResult> points;
    // Selected items are split by kind into a zone batch and a point batch, each entry starting
    // with result 0.
    for (MapGraphicsItem* pItem : m_listItem) {
        if (!pItem->isSelected())
            continue;
        (pItem->m_pointBean.m_nKind != 0 ? zones : points).emplace_back(pItem->m_pointBean.m_lId, 0);
    }
    DelItems(zones, points);
}

void MapWidget::onDelGrapItem(MapGraphicsItem* grapItem)
{
    if (grapItem == nullptr) {
        Log(4, __LINE__, QStringLiteral("grapItem is null"));
        return;
    }
    std::list<CBatchTaskResult> zones;
    std::list<CBatchTaskResult> points;
    (grapItem->m_pointBean.m_nKind != 0 ? zones : points).emplace_back(grapItem->m_pointBean.m_lId, 0);
    DelItems(zones, points);
}

void MapWidget::DelItems(std::list<CBatchTaskResult>& oZoneResult, std::list<CBatchTaskResult>& oPointResult)
{
    if (oZoneResult.empty() && oPointResult.empty()) {
        ShowMsg(0, tr("Please select at lease one hot zone or spot."));
        return;
    }
    // Only a reply of 1 goes on to delete.
    if (MyMessagBox::ShowMsg(1, tr("Do you want to delete it?")) != 1)
        return;
    // Each delete reports what it could not do, element by element; the points go whether or
    // not the zones did.
    auto report = [](int nRet, const std::list<CBatchTaskResult>& results) {
        if (nRet != 0)
            ShowMsg(0, TxtErrCode::GetInstance()->GetErrorText(nRet));
        else
            PopInfo::GetInstance()->ShowBatchResult(results, false);
    };
    if (!oZoneResult.empty())
        report(Svc()->EmapDelHotZones(oZoneResult), oZoneResult);
    if (!oPointResult.empty())
        report(Svc()->EmapDelHotPoints(oPointResult), oPointResult);
}

// ---- placing hot points ----

void MapWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // A viewer places nothing, whatever the view was told about drops.
    if (m_bReview) {
        event->ignore();
        return;
    }
    // In edit mode every drag is accepted as a move; what it carries is checked only on drop.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void MapWidget::dropEvent(QDropEvent* event)
{
    if (m_bReview || m_currentMap.m_lId == -1) {
        event->ignore();
        return;
    }
    const QMimeData* pData = event->mimeData();
    bool bOk = false;
    // The node type and id travel as dynamic properties of the mime data; a missing or unreadable
    // one becomes 0, and type 0 matches no case.
    int nNodeType = pData->property("lNodeType").toInt(&bOk);
    if (!bOk)
        nNodeType = 0;
    qlonglong lId = pData->property("id").toLongLong(&bOk);
    if (!bOk)
        lId = 0;
    const QPointF pos = mapToScene(QPoint(static_cast<int>(event->posF().x()), static_cast<int>(event->posF().y())));
    const double x = pos.x();
    const double y = pos.y();
    const double dHalfW = m_dNativeWidth / 2;
    const double dHalfH = m_dNativeHeight / 2;
    // Drops outside the picture, whose scene rect is centred on the origin, stay unaccepted and
    // add nothing.
    if (!(x > -dHalfW && x < dHalfW && y > -dHalfH && y < dHalfH))
        return;
    event->acceptProposedAction();
    switch (nNodeType) {
    case kNodeOrg:
    case kNodeGroup:
        AddGroupCameras(lId, x, y);
        break;
    case kNodeDevice:
        AddSubDevices(lId, x, y);
        break;
    case kNodeVideo:
    case kNodeAlarmIn:
    case kNodeAlarmPoint:
    case kNodeDoor:
        AddHotPoint(lId, false, x, y);
        break;
    default:
        break;
    }
}

void MapWidget::AddGroupCameras(COMMON_ID orgId, double x, double y)
{
    std::list<CCameraInfo> cameras;
    // Every camera the group returns goes into one row starting at the drop point.
    const int nRet = Svc()->GroupGetCameraList(orgId, cameras, 1);
    if (nRet != 0) {
        ShowMsg(0, TxtErrCode::GetInstance()->GetErrorText(nRet));
        return;
    }
    QList<CHN_ID> listChn;
    for (const CCameraInfo& camera : cameras)
        listChn << camera.m_lChnId;
    AddInRow(listChn, x, y);
}

void MapWidget::AddSubDevices(DEV_ID devId, double x, double y)
{
    std::list<CDeviceBean> devices;
    const int nRet = Svc()->GetSubDevList(devId, devices);
    if (nRet != 0) {
        ShowMsg(0, TxtErrCode::GetInstance()->GetErrorText(nRet));
        return;
    }
    // A sub-device's id names its first channel.
    QList<CHN_ID> listChn;
    for (const CDeviceBean& dev : devices)
        listChn << dev.m_lDevId;
    AddInRow(listChn, x, y);
}

void MapWidget::AddInRow(const QList<CHN_ID>& listChn, double x, double y)
{
    // The row runs towards the side with more room from the drop; equal room goes left.
    const QRectF rcScene = sceneRect();
    const double dStep = (rcScene.right() - x) > (x - rcScene.left()) ? kRowStep : -kRowStep;
    double dX = x;
    for (CHN_ID lChn : listChn) {
        // Only points actually added move the row on, so skipped duplicates leave no gaps.
        if (AddHotPoint(lChn, true, dX, y))
            dX += dStep;
    }
}

bool MapWidget::AddHotPoint(CHN_ID chnId, bool bBatch, double x, double y)
{
    CDeviceBean dev;
    // If the channel's device cannot be read, nothing is added and the error shows, even within a
    // batch.
    const int nDevRet = Svc()->DevGetElement(DevIdOfChn(chnId), dev);
    if (nDevRet != 0) {
        ShowMsg(0, TxtErrCode::GetInstance()->GetErrorText(nDevRet));
        return false;
    }
    // Only a cloud device's point is known by its device's code: a local device's channels are
    // told apart by their ids, and a recorder's code is shared by all of its channels.
    const bool bCloud = dev.m_nDevType >= kCloudTypeFirst && dev.m_nDevType <= kCloudTypeLast;
    for (MapGraphicsItem* pItem : m_listItem) {
        const CEmapPointBean& point = pItem->m_pointBean;
        // A duplicate is the same channel among local points or, for a cloud device, any point
        // with the same device code. The existing point is selected instead, and the duplicate is
        // reported only for a single drop.
        const bool bSameChannel = point.m_nKind == 0 && point.m_lLinkId == chnId && point.m_strDevCode.empty();
        const bool bSameCloudDevice = bCloud && !point.m_strDevCode.empty() && point.m_strDevCode == dev.m_strDevCode;
        if (bSameChannel || bSameCloudDevice) {
            if (!bBatch)
                ShowMsg(0, tr("The channel already exists on the map."));
            pItem->setSelected(true);
            return false;
        }
    }
    const QRectF rcScene = sceneRect();
    // Only x is pulled back inside the scene; y is kept as given.
    if (x > rcScene.right())
        x = rcScene.right() - kEdgeInset;
    else if (x < rcScene.left())
        x = rcScene.left() + kEdgeInset;

    CEmapPointBean point;
    point.m_lId = -1;
    point.m_nKind = 0;
    point.m_lParentId = m_currentMap.m_lId;
    point.m_lLinkId = chnId;
    point.m_nX = static_cast<int>(x);
    point.m_nY = static_cast<int>(y);
    // Named after its channel, as the operator knows it; the device's name if it cannot be read.
    CChannelBean chn;
    point.m_strName = Svc()->GetChnInfo(chnId, chn) == 0 ? chn.m_strChnName : dev.m_strName;
    if (bCloud) {
        point.m_strDevCode = dev.m_strDevCode;
        GetCloudUser(point.m_strCloudUser);
    }
    // Only the record is stored; no item is created here.
    const int nRet = Svc()->EmapAddElement(point);
    if (nRet != 0) {
        ShowMsg(0, TxtErrCode::GetInstance()->GetErrorText(nRet));
        return false;
    }
    return true;
}
