#include "vehicle_liveform.h"
#include "ui_vehicle_liveform.h"

#include "column_fitter.h"
#include "custom_vehicle_list_widget_item.h"
#include "live_list_hold.h"
#include "svc_access.h"
#include "vehicle_alarmrecorddelegate.h"
#include "vehicle_kept_cells.h"
#include "vehicle_alarmrecordmodel.h"
#include "vehicle_livealarmdetail.h"
#include "vehicle_livechnpanel.h"
#include "vehicle_livedetailfill.h"
#include "vehicle_livesnapdetail.h"
#include "vehicle_picture.h"
#include "video_playing_map.h"

#include "ServiceManager.h"

#include <QEvent>
#include <QHash>
#include <QIcon>
#include <QListView>
#include <QSet>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <utility>

namespace {

// The library screen of the page's grid, and the most windows its play requests fill.
const int kPlateScreen = 11;
const int kMaxWindows = 4;
const VIDEO_LAYOUT_E kLayoutOne = static_cast<VIDEO_LAYOUT_E>(0);
const VIDEO_LAYOUT_E kLayoutFour = static_cast<VIDEO_LAYOUT_E>(3);
// How much the strip and the alarm lists hold.
const int kMaxPassing = 20;
const int kMaxAlarms = 100;
const QSize kThumbSize(200, 150);
const int kThumbWidth = 200;
const int kColumnWidth = 150;
// The strip's painted items kept: twenty of some 230 x 200 pixels.
const int kKeptItemBytes = 4 * 1024 * 1024;
const int kSceneHeight = 196;
// Record flags: a passing vehicle, a plate alarm.
const int kFlagPassing = 1;
const int kFlagAlarm = 2;
const int kFilterAll = 0;
const int kFilterCurrent = 1;
const char* const kLoadFail = ":/pic/status/load_pic_fail_2.png";

int PlateMap()
{
    return VideoPlayingMap::MapOfScreen(kPlateScreen);
}

void PushNewest(QList<CVehicleRecordLogInfo>& lst, const CVehicleRecordLogInfo& record)
{
    lst.prepend(record);
    while (lst.size() > kMaxAlarms)
        lst.removeLast();
}

// What an item's size depends on, as the strip lays it out.
struct StripItemKey
{
    QString strText;
    qint64 lIcon;
    QSize decoration;
    QSize cell;
    int nState;
    int nAlignment;
    bool operator==(const StripItemKey& other) const
    {
        return strText == other.strText && lIcon == other.lIcon && decoration == other.decoration &&
               cell == other.cell && nState == other.nState && nAlignment == other.nAlignment;
    }
};

uint qHash(const StripItemKey& key, uint nSeed = 0)
{
    return ::qHash(key.strText, nSeed) ^ ::qHash(key.lIcon, nSeed) ^
           ::qHash(key.decoration.width() * 65599 + key.cell.width(), nSeed) ^
           ::qHash(key.nState * 31 + key.nAlignment, nSeed);
}

// The strip lays every item out again whenever one comes or goes, and measuring a caption is
// most of that. Items never change once added, so each one's size is measured once and looked
// up afterwards, until the strip's font or style changes. Every vehicle moves the items in view
// down by one: what an item painted is kept and copied where it lands.
class StripItemDelegate : public QStyledItemDelegate
{
public:
    explicit StripItemDelegate(QAbstractItemView* pView)
        : QStyledItemDelegate(pView), m_pView(pView), m_pKept(new VehicleKeptCells(kKeptItemBytes, this))
    {
        pView->installEventFilter(this);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        opt.palette = option.palette;
        // The items lie on the strip's own plain ground, when it fills one.
        const QWidget* pViewport = m_pView->viewport();
        const QBrush ground = pViewport->palette().brush(pViewport->backgroundRole());
        const bool bPlain = pViewport->autoFillBackground() && ground.style() == Qt::SolidPattern;
        m_pKept->Draw(painter, opt, QColor(), bPlain ? ground.color() : QColor(),
                      [&](QPainter* pItemPainter) { QStyledItemDelegate::paint(pItemPainter, option, index); });
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const StripItemKey key{index.data(Qt::DisplayRole).toString(),
                               qvariant_cast<QIcon>(index.data(Qt::DecorationRole)).cacheKey(),
                               option.decorationSize,
                               option.rect.size(),
                               static_cast<int>(option.state),
                               index.data(Qt::TextAlignmentRole).toInt()};
        const auto it = m_hashSize.constFind(key);
        if (it != m_hashSize.constEnd())
            return *it;
        // the sizes of items gone are forgotten now and then
        if (m_hashSize.size() >= 4 * kMaxPassing)
            m_hashSize.clear();
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        m_hashSize.insert(key, size);
        return size;
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched != m_pView)
            return QStyledItemDelegate::eventFilter(pWatched, pEvent);
        if (VehicleKeptCells::ChangesLook(pEvent->type()))
            m_hashSize.clear();
        // the view is no editor: its events are not the delegate's
        return false;
    }

private:
    QAbstractItemView* m_pView;
    mutable QHash<StripItemKey, QSize> m_hashSize;
    VehicleKeptCells* m_pKept;
};

bool IsSubscribed(const QList<qint64>& lstChn, CHN_ID lChnId)
{
    // Channel ids are compared as the library's unsigned 64-bit values.
    return lstChn.contains(static_cast<qint64>(static_cast<quint64>(lChnId)));
}

} // namespace

VehicleLiveForm::VehicleLiveForm(QWidget* parent)
    : QWidget(parent), ui(new Ui::VehicleLiveForm), m_pAlarmModel(nullptr), m_pAlarmDelegate(nullptr),
      m_pSnapDetail(nullptr), m_pAlarmDetail(nullptr), m_pAlarmHold(nullptr), m_pStripHold(nullptr),
      m_nFilterMode(kFilterAll), m_bKeepingSelection(false), m_bTreeWidthMoved(false)
{
    // The slots connected by Designer name stay connected after the renaming below.
    ui->setupUi(this);
    // The tree follows the windows' own reports through the map's signal, for as long as it lives:
    // windows of a page being torn down report after its tree has gone. The tree rebuilds once
    // however many windows report meanwhile.
    VehicleLiveChnPanel* pTree = ui->oGroup;
    connect(VideoPlayingMap::Notifier(), &VideoPlayingMap::map_changed, pTree, [pTree](int nMap) {
        if (nMap == PlateMap())
            pTree->DelayRefresh();
    });
    ui->framedown->setVisible(true);

    ui->oVideoPlay->Init(kPlateScreen, true, 0);
    ui->oVideoPlay->SetMaxWndNum(kMaxWindows);

    ui->splitter->setSizes({50, 900});
    connect(ui->splitter, &QSplitter::splitterMoved, this, [this] { m_bTreeWidthMoved = true; });
    ui->listWidget->setViewMode(QListView::IconMode);
    ui->listWidget->setIconSize(kThumbSize);
    ui->listWidget->setMovement(QListView::Static);
    ui->listWidget->setSortingEnabled(true);
    // Newest first: the captions are local times that sort as they read.
    ui->listWidget->sortItems(Qt::DescendingOrder);
    ui->listWidget->setSpacing(14);
    ui->listWidget->setItemDelegate(new StripItemDelegate(ui->listWidget));
    m_pStripHold = new LiveListHold(ui->listWidget);
    connect(m_pStripHold, &LiveListHold::released, this, &VehicleLiveForm::OnStripReleased);

    m_pAlarmModel = new VehicleAlarmRecordModel(ui->tableViewAlarm, &m_lstShownAlarms, nullptr);
    ui->tableViewAlarm->setModel(m_pAlarmModel);
    m_pAlarmDelegate = new VehicleAlarmRecordDelegate(this);
    ui->tableViewAlarm->setItemDelegate(m_pAlarmDelegate);
    for (int nColumn = 0; nColumn < m_pAlarmModel->columnCount(); ++nColumn)
        ui->tableViewAlarm->setColumnWidth(nColumn, kColumnWidth);
    m_pAlarmHold = new LiveListHold(ui->tableViewAlarm);
    connect(m_pAlarmHold, &LiveListHold::released, this, &VehicleLiveForm::OnAlarmsReleased);

    ui->btnHideDown->setCheckable(true);
    ui->btnHideDown->setChecked(true);

    ui->cbxAlarmFilter->setView(new QListView(ui->cbxAlarmFilter));
    ui->cbxAlarmFilter->addItem(tr("All"), kFilterAll);
    ui->cbxAlarmFilter->addItem(tr("Current"), kFilterCurrent);
    ui->cbxAlarmFilter->setCurrentIndex(ui->cbxAlarmFilter->findData(kFilterAll));
    connect(ui->cbxAlarmFilter, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VehicleLiveForm::OnAlarmFilter);

    m_pSnapDetail = new VehicleLiveSnapDetail(this);
    connect(m_pSnapDetail, &VehicleLiveSnapDetail::show_pre, this, &VehicleLiveForm::OnPassingPreDetailShow);
    connect(m_pSnapDetail, &VehicleLiveSnapDetail::show_next, this, &VehicleLiveForm::OnPassingNextDetailShow);
    m_pAlarmDetail = new VehicleLiveAlarmDetail(this);
    connect(m_pAlarmDetail, &VehicleLiveAlarmDetail::show_pre, this, &VehicleLiveForm::OnAlarmPreDetailShow);
    connect(m_pAlarmDetail, &VehicleLiveAlarmDetail::show_next, this, &VehicleLiveForm::OnAlarmNextDetailShow);

    RefreshAlarmTable();
    ShowLoadFail();
    ui->widgetPic->setAlignment(Qt::AlignCenter);

    // The grid's set-up has laid the form out, and so polished it under the form's names: the
    // style sheet's rules for the new names take effect once polished again.
    const std::pair<QWidget*, const char*> styleNames[] = {
        {ui->btnGroup, "PanelCtrl"},
        {ui->frameleft, "PanelBackgroud2_2"},
        {ui->framedown, "PanelBackgroud2_2"},
        {ui->frame, "PanelBackgroud2_2"},
        {ui->frameRecordListTitle, "PanelBackground8_2"},
        {ui->frame_2, "PanelBackground8_2"},
        // before its buttons: their rules name it, and they are polished once each
        {ui->frameLayout, "PlayCtrlPanel"},
        {ui->btnLayout01, "Screen1"},
        {ui->btnLayout04, "Screen4_1"},
        {ui->btnCloseAll, "CloseAll"},
        {ui->btnviewdetails, "QuickSearchBtn"},
        {ui->label, "Record"},
        {ui->listWidget, "ListWidget"},
        {ui->btnSnapAll, "SnapAll"},
        {ui->btnHideDown, "btnHideHorizontal"},
    };
    for (const auto& styleName : styleNames) {
        styleName.first->setObjectName(QLatin1String(styleName.second));
        styleName.first->style()->unpolish(styleName.first);
        styleName.first->style()->polish(styleName.first);
    }
    // The strip's and the table's backgrounds are plain colours, which the style sheet paints
    // behind their viewports, so that every new vehicle repainted the panels behind the rows
    // first. The viewports fill the same colour themselves (their palette's), and a repaint of
    // the rows stops at them. A later polish that paints those backgrounds otherwise turns this
    // off again.
    const QAbstractScrollArea* const areas[] = {ui->listWidget, ui->tableViewAlarm};
    for (const QAbstractScrollArea* pArea : areas)
        pArea->viewport()->setAutoFillBackground(true);

    connect(this, &VehicleLiveForm::report_event, this, &VehicleLiveForm::OnReportEvent, Qt::QueuedConnection);
    connect(ui->listWidget, &QListWidget::itemClicked, this, &VehicleLiveForm::OnPassingPicClicked);
    connect(ui->oGroup, &LiveVideoChnPanel::play_stream, ui->oVideoPlay, &LiveVideoManager::OnPlayStream);
    connect(ui->oGroup, &LiveVideoChnPanel::play_group, ui->oVideoPlay, &LiveVideoManager::OnPlayGroup);
    connect(ui->oVideoPlay, &VideoManager::playstatus_changed, this, &VehicleLiveForm::OnPanelPlayChange);
    connect(ui->tableViewAlarm, &VehicleAlarmRecordEX::rowSelectChanged, this, &VehicleLiveForm::OnSelRowChanged);
    connect(ui->tableViewAlarm, &QAbstractItemView::entered, this, &VehicleLiveForm::mouseEnterEncView);
    connect(ui->tableViewAlarm, &QAbstractItemView::doubleClicked, this, &VehicleLiveForm::OnDetailsShow);

    ui->oVideoPlay->SetSelPane(0);
    Svc()->AttachServiceEvent(this, EVENT_GROUP_VEHICLE);
}

VehicleLiveForm::~VehicleLiveForm()
{
    // No callback runs or will run once this returns.
    Svc()->DetachServiceEvent(this, EVENT_GROUP_VEHICLE);
    // The grid goes after this page's members: its windows must not report to them any more,
    // and their plate subscriptions go with them.
    disconnect(ui->oVideoPlay, nullptr, this, nullptr);
    UnsubscribeGrid();
    delete m_pSnapDetail;
    delete m_pAlarmDetail;
    delete m_pAlarmModel;
    delete ui;
}

// ---- page life ----

void VehicleLiveForm::InitPage()
{
    m_lstAllAlarms.clear();
    m_lstShownAlarms.clear();
    m_lstWaitingAlarms.clear();
    m_lstWaitingPassing.clear();
    m_pAlarmHold->SetMarkerText(QString());
    m_pStripHold->SetMarkerText(QString());
    ResetAlarmModel();
    ui->listWidget->clear();
    ui->oGroup->Reload();
    ShowLoadFail();
    FitTreeWidth();
}

void VehicleLiveForm::showEvent(QShowEvent* pEvent)
{
    QWidget::showEvent(pEvent);
    FitTreeWidth();
}

void VehicleLiveForm::FitTreeWidth()
{
    if (m_bTreeWidthMoved || !isVisible())
        return;
    const QList<int> lstSizes = ui->splitter->sizes();
    const int nTotal = lstSizes.value(0) + lstSizes.value(1);
    // The chrome around the tree (the frame's button above it does not widen it), at most a third
    // of the page: a very long name is elided rather than crowding the windows out.
    const int nNeed = ui->oGroup->NamesWidth() + ui->frameleft->width() - ui->oGroup->width();
    const int nWidth = qMin(qMax(lstSizes.value(0), nNeed), nTotal / 3);
    if (nTotal > 0 && nWidth != lstSizes.value(0))
        ui->splitter->setSizes({nWidth, nTotal - nWidth});
}

void VehicleLiveForm::ExitPage()
{
    // Only this grid's plate subscriptions: ending every subscription of the library would also
    // end the face page's.
    if (UnsubscribeGrid())
        FollowSubscriptions();
    ui->oVideoPlay->CloseAll();
    ui->oGroup->Reload();
}

void VehicleLiveForm::RefreshAlarmTable()
{
    ui->tableViewAlarm->show();
    ResetAlarmModel();
}

void VehicleLiveForm::ResetAlarmModel()
{
    m_pAlarmModel->Refresh();
    // Fitted and laid out now, the columns and rows are painted once, with the reset's own
    // repaint, and no later pass of the event loop fits or lays the table out again.
    if (ColumnFitter* pFitter = ColumnFitter::Of(ui->tableViewAlarm); pFitter && ui->tableViewAlarm->isVisible())
        pFitter->Fit();
    ui->tableViewAlarm->doItemsLayout();
    QSet<qint64> setShown;
    for (const CVehicleRecordLogInfo& record : m_lstShownAlarms)
        setShown.insert(record.recordId);
    m_pAlarmDelegate->KeepOnly(setShown);
}

bool VehicleLiveForm::UnsubscribeGrid()
{
    bool bChanged = false;
    const N_HWND* pWnd = ui->oVideoPlay->GetWndTable();
    for (int i = 0; i < VideoManager::kMaxPane; ++i) {
        if (ui->oVideoPlay->GetPane(i) != nullptr)
            bChanged = Svc()->SmartUnsubscribe(SMART_SUBSCRIBE_VEHICLE, pWnd[i]) != 0 || bChanged;
    }
    return bChanged;
}

void VehicleLiveForm::FollowSubscriptions()
{
    std::list<CHN_ID> lstChn;
    Svc()->SmartSubscribeGetList(SMART_SUBSCRIBE_VEHICLE, lstChn);
    m_lstSubscribed.clear();
    for (CHN_ID lChnId : lstChn)
        m_lstSubscribed.append(static_cast<qint64>(static_cast<quint64>(lChnId)));
    OnAlarmFilter();
}

// ---- the grid ----

void VehicleLiveForm::on_btnLayout01_clicked()
{
    ui->oVideoPlay->SetPaneLayout(kLayoutOne);
}

void VehicleLiveForm::on_btnLayout04_clicked()
{
    ui->oVideoPlay->SetPaneLayout(kLayoutFour);
}

void VehicleLiveForm::on_btnCloseAll_clicked()
{
    ui->oVideoPlay->OnCloseAllInThread();
}

void VehicleLiveForm::on_btnSnapAll_clicked()
{
    ui->oVideoPlay->OnClickSnapAll();
}

void VehicleLiveForm::on_btnHideDown_clicked()
{
    // The button's check tells whether the lower part is shown.
    const bool bShow = !ui->frame_3->isVisible();
    ui->frame_3->setVisible(bShow);
    ui->btnHideDown->setChecked(bShow);
    if (bShow)
        ResetAlarmModel();
}

void VehicleLiveForm::OnPanelPlayChange(VIDEO_PLAY_TYPE_E enType, CHN_ID lChnId, N_HWND hWnd)
{
    // Reported again at every status refresh; the library answers non-zero only when its set of
    // subscribed channels changed.
    int nChanged = 0;
    if (enType == VIDEO_PLAY_NONE)
        nChanged = Svc()->SmartUnsubscribe(SMART_SUBSCRIBE_VEHICLE, hWnd);
    else if (enType == VIDEO_PLAY_LIVE)
        nChanged = Svc()->SmartSubscribe(SMART_SUBSCRIBE_VEHICLE, lChnId, hWnd);
    if (nChanged != 0)
        FollowSubscriptions();
}

// ---- the playing-channel map of screen 11 ----

void VehicleLiveForm::AddPlayWnd(CHN_ID lChnId, N_HWND hWnd)
{
    // a change is told to the tree through the map's signal
    VideoPlayingMap::Add(PlateMap(), lChnId, hWnd);
}

void VehicleLiveForm::RemovePlayWnd(N_HWND hWnd)
{
    VideoPlayingMap::RemoveWnd(PlateMap(), hWnd);
}

bool VehicleLiveForm::IsChannelPlaying(CHN_ID lChnId)
{
    return VideoPlayingMap::IsPlaying(PlateMap(), lChnId);
}

// ---- events ----

void VehicleLiveForm::Update(CEventBean& event)
{
    // The record is shared and never changed, so the copy of the event carries it safely.
    CEventBean* pCopy = m_pendingEvents.Copy(event);
    // A passing vehicle's picture is decoded here, so that the GUI thread only shows it.
    if (event.m_nEventType == EVENT_VEHICLE_RECORD && event.m_pVehicleRecord &&
        (event.m_pVehicleRecord->recordFlags & kFlagPassing) != 0) {
        QImage thumb = StripPicture(*event.m_pVehicleRecord);
        std::lock_guard<std::mutex> lock(m_thumbMutex);
        m_mapThumbs[pCopy] = std::move(thumb);
    }
    emit report_event(pCopy);
}

void VehicleLiveForm::OnReportEvent(CEventBean* pEvent)
{
    if (pEvent == nullptr)
        return;
    QImage thumb;
    {
        std::lock_guard<std::mutex> lock(m_thumbMutex);
        const auto it = m_mapThumbs.find(pEvent);
        if (it != m_mapThumbs.end()) {
            thumb = std::move(it->second);
            m_mapThumbs.erase(it);
        }
    }
    const std::unique_ptr<CEventBean> event = m_pendingEvents.Take(pEvent);
    if (event->m_nEventType != EVENT_VEHICLE_RECORD || !event->m_pVehicleRecord)
        return;
    const CVehicleRecordLogInfo& record = *event->m_pVehicleRecord;
    // Rows and strip items stay where they are while a press holds them, so that a click or a
    // double click acts on what was under the pointer at the press; what arrives meanwhile
    // waits, counted, and goes in once the press is over.
    if ((record.recordFlags & kFlagAlarm) != 0) {
        if (m_pAlarmHold->IsHeld()) {
            m_lstWaitingAlarms.append(record);
            m_pAlarmHold->SetMarkerText(tr("New alarms: %1").arg(m_lstWaitingAlarms.size()));
        } else {
            AddAlarm(record);
        }
    }
    if ((record.recordFlags & kFlagPassing) != 0) {
        QImage picture = thumb.isNull() ? StripPicture(record) : std::move(thumb);
        if (m_pStripHold->IsHeld()) {
            m_lstWaitingPassing.append(qMakePair(record, picture));
            m_pStripHold->SetMarkerText(tr("New vehicles: %1").arg(m_lstWaitingPassing.size()));
        } else {
            AddPassing(record, std::move(picture));
        }
    }
}

void VehicleLiveForm::OnAlarmsReleased()
{
    const QList<CVehicleRecordLogInfo> lstWaiting = m_lstWaitingAlarms;
    m_lstWaitingAlarms.clear();
    m_pAlarmHold->SetMarkerText(QString());
    for (const CVehicleRecordLogInfo& record : lstWaiting)
        AddAlarm(record);
}

void VehicleLiveForm::OnStripReleased()
{
    const QList<QPair<CVehicleRecordLogInfo, QImage>> lstWaiting = m_lstWaitingPassing;
    m_lstWaitingPassing.clear();
    m_pStripHold->SetMarkerText(QString());
    for (const auto& passing : lstWaiting)
        AddPassing(passing.first, passing.second);
}

void VehicleLiveForm::AddAlarm(const CVehicleRecordLogInfo& record)
{
    PushNewest(m_lstAllAlarms, record);
    if (m_nFilterMode == kFilterCurrent && !IsSubscribed(m_lstSubscribed, record.channelId))
        return;
    const int nSelected = ui->tableViewAlarm->currentIndex().row();
    PushNewest(m_lstShownAlarms, record);
    // A hidden table takes the new rows up when it is shown again.
    if (!ui->tableViewAlarm->isVisible())
        return;
    ResetAlarmModel();
    // The refresh clears the selection; the operator's alarm, one row further down now, stays
    // selected (and shown, so it is not fetched again), or "View Details" and the dialog's steps
    // would find no row while alarms keep coming.
    if (nSelected >= 0 && nSelected + 1 < m_lstShownAlarms.size()) {
        m_bKeepingSelection = true;
        ui->tableViewAlarm->selectRow(nSelected + 1);
        m_bKeepingSelection = false;
    }
}

QImage VehicleLiveForm::StripPicture(const CVehicleRecordLogInfo& record)
{
    return VehiclePicture::PrepareImage(record.platePic, QStringLiteral(":/pic/status/vehicle_unidentified_snap.png"),
                                        kThumbWidth, Qt::black);
}

void VehicleLiveForm::AddPassing(const CVehicleRecordLogInfo& record, QImage thumb)
{
    auto* pItem = new CustomVehicleListWidgetItem(nullptr, record);
    pItem->setIcon(QIcon(QPixmap::fromImage(std::move(thumb))));
    pItem->setText(vehiclelive::SnapTimeText(record));
    pItem->setTextAlignment(Qt::AlignLeft);
    pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // The strip keeps itself sorted, newest first; the oldest beyond twenty goes at once.
    ui->listWidget->addItem(pItem);
    while (ui->listWidget->count() > kMaxPassing)
        delete ui->listWidget->takeItem(ui->listWidget->count() - 1);
    // Laid out now rather than in a later pass of the event loop: the vehicle costs one layout
    // and one repaint of the strip, together with the table's.
    if (ui->listWidget->isVisible())
        ui->listWidget->doItemsLayout();
}

// ---- the alarm table ----

void VehicleLiveForm::OnAlarmFilter()
{
    const int nMode = ui->cbxAlarmFilter->currentData().toInt();
    if (m_nFilterMode == kFilterAll && nMode == kFilterAll)
        return;
    m_nFilterMode = nMode;
    if (nMode == kFilterCurrent) {
        m_lstShownAlarms.clear();
        for (const CVehicleRecordLogInfo& record : m_lstAllAlarms) {
            if (IsSubscribed(m_lstSubscribed, record.channelId))
                m_lstShownAlarms.append(record);
        }
    } else {
        m_lstShownAlarms = m_lstAllAlarms;
    }
    ShowLoadFail();
    ResetAlarmModel();
}

void VehicleLiveForm::mouseEnterEncView(QModelIndex index)
{
    m_pAlarmModel->SetHoverRow(index.row());
}

void VehicleLiveForm::OnSelRowChanged(int nRow)
{
    if (!m_bKeepingSelection)
        ShowAlarmAt(nRow);
}

void VehicleLiveForm::OnGetAlarmDetials(qint64 lRecordId)
{
    // The id comes from a row of the table, so the shown list holds it; under "Current" the
    // all-alarms list may have let it go already.
    for (int nRow = 0; nRow < m_lstShownAlarms.size(); ++nRow) {
        if (m_lstShownAlarms.at(nRow).recordId == lRecordId) {
            ShowAlarmAt(nRow);
            return;
        }
    }
    ShowAlarm(CVehicleRecordLogInfo());
}

void VehicleLiveForm::ShowAlarmAt(int nRow)
{
    if (nRow >= 0 && nRow < m_lstShownAlarms.size())
        ShowAlarm(m_lstShownAlarms.at(nRow));
}

void VehicleLiveForm::ShowAlarm(CVehicleRecordLogInfo record)
{
    // The record is the page's copy: the fetched pictures do not grow the lists.
    Svc()->VehicleGetRecordPicSingle(record);
    QPixmap scene;
    if (!record.snapPic.isEmpty() && scene.loadFromData(record.snapPic) && scene.height() > 0) {
        const int nWidth = static_cast<int>(static_cast<long long>(scene.width()) * kSceneHeight / scene.height());
        ui->widgetPic->setPixmap(scene.scaled(nWidth, kSceneHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    } else {
        ShowLoadFail();
    }
    m_pAlarmDetail->SetAlarmInfo(record);
}

void VehicleLiveForm::ShowLoadFail()
{
    ui->widgetPic->setPixmap(QPixmap(QLatin1String(kLoadFail)));
}

void VehicleLiveForm::on_btnviewdetails_clicked()
{
    const int nRow = ui->tableViewAlarm->currentIndex().row();
    if (m_lstShownAlarms.isEmpty() || nRow < 0 || nRow >= m_lstShownAlarms.size())
        return;
    ShowAlarmAt(nRow);
    m_pAlarmDetail->exec();
}

void VehicleLiveForm::OnDetailsShow()
{
    // The click has selected the row and so filled the dialog.
    m_pAlarmDetail->exec();
}

void VehicleLiveForm::StepAlarm(int nStep)
{
    const int n = m_lstShownAlarms.size();
    const int nRow = ui->tableViewAlarm->currentIndex().row();
    if (n == 0 || nRow < 0 || nRow >= n)
        return;
    // The rows are newest first: Previous steps down to an older alarm, Next up, both wrapping.
    const int nTarget = (n + nRow + nStep) % n;
    // Selecting another row fills the dialog through the selection; the same row (a single
    // alarm) is filled again here.
    ui->tableViewAlarm->selectRow(nTarget);
    if (nTarget == nRow)
        ShowAlarmAt(nTarget);
}

void VehicleLiveForm::OnAlarmPreDetailShow()
{
    StepAlarm(1);
}

void VehicleLiveForm::OnAlarmNextDetailShow()
{
    StepAlarm(-1);
}

// ---- the strip ----

void VehicleLiveForm::OnPassingPicClicked(QListWidgetItem* pItem)
{
    auto* pPassing = dynamic_cast<CustomVehicleListWidgetItem*>(pItem);
    if (pPassing == nullptr)
        return;
    m_pSnapDetail->SetSnapInfo(pPassing->m_info);
    m_pSnapDetail->exec();
}

void VehicleLiveForm::StepPassing(int nStep)
{
    const int n = ui->listWidget->count();
    const int nRow = ui->listWidget->currentRow();
    if (n == 0 || nRow < 0)
        return;
    // Newest first: Previous steps to the older neighbour, Next to the newer, both wrapping.
    const int nTarget = (n + nRow + nStep) % n;
    ui->listWidget->setCurrentRow(nTarget);
    if (auto* pPassing = dynamic_cast<CustomVehicleListWidgetItem*>(ui->listWidget->item(nTarget)))
        m_pSnapDetail->SetSnapInfo(pPassing->m_info);
}

void VehicleLiveForm::OnPassingPreDetailShow()
{
    StepPassing(1);
}

void VehicleLiveForm::OnPassingNextDetailShow()
{
    StepPassing(-1);
}
