/*
 * Builds the e-map page and wires its toolbar, channel tree and map-relation panel to the canvas,
 * most buttons straight to canvas slots and the canvas's state signals back to the buttons.
 * InitPage picks the mode from the user's rights and loads the root map; setBtnState narrows the
 * choice when the canvas finds no root map, and SwitchMode applies the mode to every part, reading
 * m_bNoRootMap to keep the map buttons hidden. Service events reach Update on the library's thread
 * and are copied and handed to the page's thread through the queued report_event signal. There
 * they start delayed refreshes, a reset, or a batch of map changes that FlushMapChanges later
 * reloads once per map.
 */
#include "map_form.h"
#include "ui_map_form.h"

#include "map_picdlg.h"
#include "map_relation.h"
#include "map_treewdt.h"
#include "mapwidget.h"
#include "pop_info.h"
#include "svc_access.h"
#include "widget_form.h"

#include "ServiceManager.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

// The rights the page asks for: to view maps, and to edit them.
const int kPermissionView = 4;
const int kPermissionEdit = 3;

// Any nonzero answer from the service counts as granted.
bool HasPermission(int nPermission)
{
    return Svc()->SessionQueryUserPermission(nPermission) != 0;
}

} // namespace

MapForm::MapForm(QWidget* parent)
    : PageForm(parent), m_bShown(false), ui(new Ui::MapForm), m_bReview(true), m_bNoRootMap(true),
      m_pModeGroup(nullptr), m_bMapFlushPending(false)
{
    m_ePage = TAB_PAGE_NONE;
    m_bOpen = false;
    ui->setupUi(this);
    // Registered by name so that COMMON_ID values can travel through queued connections.
    qRegisterMetaType<COMMON_ID>("COMMON_ID");

    // The left pane keeps its width and the canvas takes all extra space; neither pane can be
    // dragged shut.
    ui->splitter->setStretchFactor(0, 0);
    ui->splitter->setStretchFactor(1, 1);
    ui->splitter->setChildrenCollapsible(false);

    MapWidget* pCanvas = ui->widget;
    MapRelation* pRelation = ui->mapRelation;
    connect(ui->editMapBtn, &QPushButton::clicked, this, &MapForm::editClicked);
    connect(ui->reviewMapBtn, &QPushButton::clicked, this, &MapForm::reviewClicked);
    // The cast picks the OnFilterMap overload that takes a list of channel types.
    connect(ui->mapTreeWdt, &MapTreeWdt::filter_map, pCanvas,
            static_cast<void (MapWidget::*)(QList<CHN_TYPE_E>&)>(&MapWidget::OnFilterMap));
    connect(pRelation, &MapRelation::sel_map, pCanvas, &MapWidget::goToSelfMap);
    connect(pRelation, &MapRelation::find_point, pCanvas, &MapWidget::FindItem);
    connect(this, &MapForm::find_point, pCanvas, &MapWidget::FindItem);
    connect(this, &MapForm::sel_map, pCanvas, &MapWidget::goToSelfMap);
    connect(pCanvas, &MapWidget::root_map_exist, this, &MapForm::setBtnState);
    connect(pCanvas, &MapWidget::openVideo, this, &MapForm::openVideoSlot);
    connect(pCanvas, &MapWidget::current_map, pRelation, &MapRelation::OnSetCurrentMap);
    connect(this, &MapForm::closeAllLiveWdt, pCanvas, &MapWidget::closeAllLiveWdtSlot);
    connect(this, &MapForm::close_playback, pCanvas, &MapWidget::ClosePlaybackSlot);
    connect(pCanvas, &MapWidget::updateCloseAll, this, &MapForm::OnUpdateCloseAllStatus);
    connect(ui->btnAddArea, &QPushButton::clicked, pCanvas, &MapWidget::onAddArea);
    connect(ui->btnEdit, &QPushButton::clicked, pCanvas, &MapWidget::onEdit);
    connect(ui->btnDel, &QPushButton::clicked, pCanvas, &MapWidget::onDel);
    connect(ui->btnSel, &QPushButton::clicked, pCanvas, &MapWidget::OnSelect);
    connect(ui->btnClearSel, &QPushButton::clicked, pCanvas, &MapWidget::OnClearSel);
    connect(ui->btnClearAlarm, &QPushButton::clicked, pCanvas, &MapWidget::OnClearAlarm);
    // The cast picks CustomCheck's clicked(bool), so the filter slot receives the new check state.
    connect(ui->cbAlarm, static_cast<void (CustomCheck::*)(bool)>(&CustomCheck::clicked), pCanvas,
            &MapWidget::OnAlarmFilter);
    connect(ui->cbVideo, static_cast<void (CustomCheck::*)(bool)>(&CustomCheck::clicked), pCanvas,
            &MapWidget::OnVideoFilter);
    connect(ui->cbDoor, static_cast<void (CustomCheck::*)(bool)>(&CustomCheck::clicked), pCanvas,
            &MapWidget::OnDoorFilter);
    connect(pCanvas, &MapWidget::setBtnVisible, this, &MapForm::OnSetBtnVisible);
    connect(pCanvas, &MapWidget::setSelChecked, this, &MapForm::OnSelChecked);
    connect(pCanvas, &MapWidget::setAlarmCheck, this, &MapForm::OnAlarmCheck);
    connect(pCanvas, &MapWidget::setDoorCheck, this, &MapForm::OnDoorCheck);
    connect(pCanvas, &MapWidget::setVideoCheck, this, &MapForm::OnVideoCheck);

    ui->btnSel->setCheckable(true);
    // "Close All" waits until the canvas reports an open pop-up.
    ui->btnClearSel->setEnabled(false);
    ui->btnAddArea->SetIcons(QStringLiteral(":/pic/button/add_area_normal.png"),
                             QStringLiteral(":/pic/button/add_area_active.png"), QString());
    ui->btnEdit->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QStringLiteral(":/pic/button/edit_active.png"),
                          QString());
    ui->btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"),
                         QString());
    ui->btnSel->SetIcons(QStringLiteral(":/pic/button/sel_normal.png"), QStringLiteral(":/pic/button/sel_active.png"),
                         QString());
    ui->btnClearSel->SetIcons(QStringLiteral(":/pic/button/close_all_normal.png"),
                              QStringLiteral(":/pic/button/close_all_active.png"), QString());
    ui->btnClearAlarm->SetIcons(QStringLiteral(":/pic/button/clear_alarm_normal.png"),
                                QStringLiteral(":/pic/button/clear_alarm_active.png"), QString());

    // The checks carry their captions in a label of their own, set here rather than in the form.
    ui->cbVideo->setText(tr("Video"));
    ui->cbAlarm->setText(tr("Alarm Input"));
    ui->cbDoor->setText(tr("Door Access Control"));
    ui->previewFilter->setObjectName(QStringLiteral("MapPreviewFilter"));
    ui->cbAlarm->setChecked(true);
    ui->cbDoor->setChecked(true);
    ui->cbVideo->setChecked(true);
    ui->reviewMapBtn->setCheckable(true);
    ui->editMapBtn->setCheckable(true);
    ui->reviewMapBtn->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->editMapBtn->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->frameLeft->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->frameMapRightTop->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->mapSplitterRight->setObjectName(QStringLiteral("PanelBackgroud1"));
    ui->btnPicManage->setObjectName(QStringLiteral("btnStep"));
    ui->btnPicManage->setIcon(QIcon(QStringLiteral(":/pic/minibtn/pic_manage.png")));

    m_bShown = false;
    // Made without a parent, so the destructor deletes it; being exclusive, checking one mode
    // button unchecks the other.
    m_pModeGroup = new QButtonGroup();
    m_pModeGroup->addButton(ui->reviewMapBtn);
    m_pModeGroup->addButton(ui->editMapBtn);
    m_pModeGroup->setExclusive(true);

    // Drops stay refused until a mode allows them; SwitchMode sets this on every change.
    pCanvas->setAcceptDrops(false);
    m_bNoRootMap = true;

    // Queued because Update emits on the library's thread, while OnReportEvent must touch the
    // widgets on the page's thread.
    connect(this, &MapForm::report_event, this, &MapForm::OnReportEvent, Qt::QueuedConnection);

    // Review until the rights say otherwise: it allows no change, also to a user who may
    // neither view nor edit.
    SwitchMode(true);
    // Runs after the review default, so the rights can replace it; a user with neither right stays
    // in review.
    InitPage();

    // Of the filters only "Video" is offered here; alarm inputs and doors stay shown.
    ui->cbAlarm->hide();
    ui->cbDoor->hide();

    // Observed only once every part the events feed exists; the destructor detaches before the
    // widgets are deleted.
    m_listEventGroup = {EVENT_GROUP_EMAP, EVENT_GROUP_DEVICE};
    Svc()->AttachServiceEvent(this, m_listEventGroup);
}

MapForm::~MapForm()
{
    Svc()->DetachServiceEvent(this, m_listEventGroup);
    delete m_pModeGroup;
    delete ui;
}

MapWidget* MapForm::Canvas() const
{
    return ui->widget;
}

MapRelation* MapForm::Relation() const
{
    return ui->mapRelation;
}

MapTreeWdt* MapForm::TreeWdt() const
{
    return ui->mapTreeWdt;
}

// The pop-ups close before the canvas is emptied. With both rights review wins, and the root map
// loads last, once the mode is set.
void MapForm::InitPage()
{
    emit closeAllLiveWdt();
    ui->widget->ClearMap();
    const bool bView = HasPermission(kPermissionView);
    const bool bEdit = HasPermission(kPermissionEdit);
    ui->reviewMapBtn->setVisible(bView);
    ui->editMapBtn->setVisible(bEdit);
    if (bView) {
        ui->reviewMapBtn->setChecked(true);
        reviewClicked();
    } else if (bEdit) {
        ui->editMapBtn->setChecked(true);
        editClicked();
    }
    ui->widget->LoadRootMap();
}

// Once a root map exists, both modes are offered and the tree may drag again. Without one, both
// mode buttons are disabled and drops are refused, but an editor gets them back from editClicked,
// which runs SwitchMode(false).
void MapForm::setBtnState(bool enabled)
{
    m_bNoRootMap = !enabled;
    ui->editMapBtn->setEnabled(enabled);
    ui->reviewMapBtn->setEnabled(enabled);
    if (enabled) {
        // Whether the canvas takes drops stays with the mode: a viewer must not place points.
        ui->mapTreeWdt->SetDragMode(true);
        return;
    }
    ui->widget->setAcceptDrops(false);
    ui->mapTreeWdt->SetDragMode(false);
    // Someone who may edit is brought to where the first map is added.
    if (HasPermission(kPermissionEdit)) {
        ui->editMapBtn->setChecked(true);
        editClicked();
    } else {
        ui->reviewMapBtn->setChecked(true);
        reviewClicked();
    }
}

void MapForm::editClicked()
{
    SwitchMode(false);
}

void MapForm::reviewClicked()
{
    SwitchMode(true);
}

// Edit mode closes the alarm dialog and shows the channel tree and the picture panel; review mode
// hides them.
void MapForm::SwitchMode(bool bReview)
{
    m_bReview = bReview;
    ui->widget->setAcceptDrops(!bReview);
    ui->widget->SetMode(bReview);
    ui->mapRelation->SetMode(bReview);
    if (!bReview)
        ui->widget->closeAlarmDlg();
    ui->mapTreeWdt->setVisible(!bReview);
    ui->oPic->setVisible(!bReview);
    if (m_bNoRootMap)
        ui->widget->ShowMapButtons(false);
}

void MapForm::OnSetBtnVisible(bool bVisible)
{
    // Only the panel that matches the current mode follows the canvas's request; the other stays
    // hidden.
    ui->previewPanel->setVisible(bVisible && m_bReview);
    ui->editPanel->setVisible(bVisible && !m_bReview);
}

void MapForm::OnUpdateCloseAllStatus(bool enabled)
{
    ui->btnClearSel->setEnabled(enabled);
}

void MapForm::OnSelChecked(bool bChecked)
{
    ui->btnSel->setChecked(bChecked);
}

void MapForm::OnAlarmCheck(bool bChecked)
{
    ui->cbAlarm->setChecked(bChecked);
}

void MapForm::OnDoorCheck(bool bChecked)
{
    ui->cbDoor->setChecked(bChecked);
}

void MapForm::OnVideoCheck(bool bChecked)
{
    ui->cbVideo->setChecked(bChecked);
}

void MapForm::on_btnPicManage_clicked()
{
    MapPicDlg dlg(this);
    dlg.exec();
}

void MapForm::OnClosePage()
{
    emit closeAllLiveWdt();
    emit close_playback();
}

void MapForm::openVideoSlot(WidgetForm* pPlayWdt, QPoint p)
{
    // Beside the point, not over it, so the point stays in sight and can be clicked again; a
    // point near the screen's edge gets its pop-up moved back onto the screen, video whole.
    QRect rc(QPoint(p.x() + 30, p.y() - 20), pPlayWdt->frameGeometry().size());
    // screenAt returns null when p lies on no screen; the page's own screen is used instead, and
    // with neither the pop-up is left unclamped.
    const QScreen* pScreen = QGuiApplication::screenAt(p);
    if (pScreen == nullptr)
        pScreen = screen();
    if (pScreen != nullptr) {
        const QRect rcScreen = pScreen->availableGeometry();
        // Right and bottom are pulled in first and left and top last, so a pop-up larger than the
        // screen keeps its top-left corner on it. For example, p = (1900, 500), a 400 x 300 pop-up
        // and a 1920 x 1080 screen give a left edge of 1930 and a right edge of 2329;
        // moveRight(1919) brings the left edge to 1520.
        rc.moveRight(qMin(rc.right(), rcScreen.right()));
        rc.moveBottom(qMin(rc.bottom(), rcScreen.bottom()));
        rc.moveLeft(qMax(rc.left(), rcScreen.left()));
        rc.moveTop(qMax(rc.top(), rcScreen.top()));
    }
    pPlayWdt->move(rc.topLeft());
    pPlayWdt->show();
    setTabOrder(pPlayWdt, this);
}

// Runs on the library's thread. The event is copied because only the reference is lent, and
// OnReportEvent deletes the copy. Tree events are dropped while the page is hidden, because
// showEvent refreshes the same parts.
void MapForm::Update(CEventBean& event)
{
    const int nType = event.m_nEventType;
    const bool bPass = nType == EVENT_EMAP_CHANGED || nType == EVENT_EMAP_ALARM || nType == EVENT_EMAP_RESET ||
                       (nType == EVENT_ORG_TREE && m_bShown);
    if (bPass)
        emit report_event(new CEventBean(event));
}

// Owns pEvent and deletes it after every case, unknown types included.
void MapForm::OnReportEvent(CEventBean* pEvent)
{
    switch (pEvent->m_nEventType) {
    case EVENT_ORG_TREE:
        ui->widget->DelayRefreshChn();
        ui->mapRelation->DelayInitModel();
        break;
    case EVENT_EMAP_CHANGED: {
        ui->mapRelation->DelayInitModel();
        // The map id is taken whole: ids above 2^32 name other maps once cut.
        const QPair<COMMON_ID, int> change(pEvent->m_lParam1, static_cast<int>(pEvent->m_lParam2));
        // Only a repeat of the last entry is dropped here, so A, A, B, A is queued as A, B, A;
        // FlushMapChanges then reloads A once and B once.
        if (m_listPendingMaps.isEmpty() || m_listPendingMaps.last() != change)
            m_listPendingMaps.append(change);
        // One zero-delay timer per batch: the changes queued in the same pass of the event loop
        // all join the list before it fires.
        if (!m_bMapFlushPending) {
            m_bMapFlushPending = true;
            QTimer::singleShot(0, this, &MapForm::FlushMapChanges);
        }
        break;
    }
    case EVENT_EMAP_ALARM:
        ui->widget->DelayRefreshAlarm();
        break;
    case EVENT_EMAP_RESET:
        InitPage();
        break;
    default:
        break;
    }
    delete pEvent;
}

void MapForm::FlushMapChanges()
{
    // The list is taken and emptied before any reload runs, so changes reported during the reloads
    // start a new batch.
    m_bMapFlushPending = false;
    const QList<QPair<COMMON_ID, int>> listChanges = m_listPendingMaps;
    m_listPendingMaps.clear();
    QList<QPair<COMMON_ID, int>> listDone;
    for (const auto& change : listChanges) {
        if (listDone.contains(change))
            continue;
        listDone.append(change);
        ui->widget->OnMapChanged(change.first, change.second);
    }
}

// Any failure from the service is reported as the channel not being on a map.
bool MapForm::LocateChnOnMap(CHN_ID chn)
{
    CEmapPointBean point;
    if (Svc()->EmapGetRelatedPoint(chn, point) != 0) {
        PopInfo::GetInstance()->ShowMsg(
            PopMsg(1, tr("The channel is not added on any map."), std::string(), -1, std::string()));
        return false;
    }
    // The map is selected first, so find_point searches the map that holds the point.
    emit sel_map(point.m_lParentId);
    emit find_point(point.m_lId);
    return true;
}

void MapForm::showEvent(QShowEvent* event)
{
    // Marked shown before the refreshes, so tree events that arrive from here on are passed
    // through again.
    m_bShown = true;
    ui->widget->DelayRefreshChn();
    ui->mapRelation->DelayInitModel();
    PageForm::showEvent(event);
}

void MapForm::hideEvent(QHideEvent* event)
{
    m_bShown = false;
    PageForm::hideEvent(event);
}
