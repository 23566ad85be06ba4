#include "face_liveform.h"
#include "ui_face_liveform.h"

#include "custom_list_widget_item.h"
#include "face_messages.h"
#include "face_pictures.h"
#include "facelive_blackrecordmodel.h"
#include "facelive_chnpanel.h"
#include "facelive_snapdetail.h"
#include "facelive_whiterecordmodel.h"
#include "live_list_hold.h"
#include "svc_access.h"
#include "video_playing_map.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QButtonGroup>
#include <QListView>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace {

const char* const kLogSource = "UI/face_liveform";
// The library screen of the page's grid, and the most windows its play requests fill.
const int kFaceScreen = 9;
const int kMaxWindows = 4;
const VIDEO_LAYOUT_E kLayoutOne = static_cast<VIDEO_LAYOUT_E>(0);
const VIDEO_LAYOUT_E kLayoutFour = static_cast<VIDEO_LAYOUT_E>(3);
// How much the strip and each alarm list hold.
const int kMaxSnapshots = 10;
const size_t kMaxAlarms = 100;
const QSize kSnapIconSize(200, 200);
const int kListBlack = 0;
const int kListWhite = 1;
const int kFilterAll = 0;
const int kFilterCurrent = 1;

int FaceMap()
{
    return VideoPlayingMap::MapOfScreen(kFaceScreen);
}

template <class Row> void PushNewest(std::list<Row>& lst, const Row& row)
{
    lst.push_front(row);
    while (lst.size() > kMaxAlarms)
        lst.pop_back();
}

bool Contains(const std::list<CHN_ID>& lst, CHN_ID lChnId)
{
    return std::find(lst.begin(), lst.end(), lChnId) != lst.end();
}

// The rows of the full list whose channel is subscribed, in its order.
template <class Row> std::list<Row> OfChannels(const std::list<Row>& lstAll, const std::list<CHN_ID>& lstChn)
{
    std::list<Row> lst;
    for (const Row& row : lstAll) {
        if (Contains(lstChn, row.m_lChnId))
            lst.push_back(row);
    }
    return lst;
}

std::string TimeText(N_TIME_T tTime)
{
    return CCommonUtil::GetLocalTimeString(static_cast<int>(tTime));
}

} // namespace

FaceLiveForm::FaceLiveForm(QWidget* parent)
    : QWidget(parent), ui(new Ui::FaceLiveForm), m_pAlarmGroup(nullptr), m_pBlackModel(nullptr), m_pWhiteModel(nullptr),
      m_pSnapDetail(nullptr), m_pStripHold(nullptr), m_nCurAlarmList(kListBlack), m_nFilterMode(kFilterAll)
{
    // The slots connected by Designer name stay connected after the renaming below.
    ui->setupUi(this);
    // The tree follows the windows' own reports through the map's signal, for as long as it lives:
    // windows of a page being torn down report after its tree has gone. The tree rebuilds once
    // however many windows report meanwhile.
    FaceLiveChnPanel* pTree = ui->oGroup;
    connect(VideoPlayingMap::Notifier(), &VideoPlayingMap::map_changed, pTree, [pTree](int nMap) {
        if (nMap == FaceMap())
            pTree->DelayRefresh();
    });

    ui->oVideoPlay->Init(kFaceScreen, true, 0);
    ui->oVideoPlay->SetMaxWndNum(kMaxWindows);

    ui->splitter->setSizes({100, 400});
    ui->frameRecord->hide();

    ui->btnBAlarmList->setCheckable(true);
    ui->btnWAlarmList->setCheckable(true);
    m_pAlarmGroup = new QButtonGroup(this);
    m_pAlarmGroup->setExclusive(true);
    m_pAlarmGroup->addButton(ui->btnBAlarmList);
    m_pAlarmGroup->addButton(ui->btnWAlarmList);
    ui->btnBAlarmList->setChecked(true);

    ui->listWidget->setViewMode(QListView::IconMode);
    ui->listWidget->setIconSize(kSnapIconSize);
    ui->listWidget->setMovement(QListView::Static);
    ui->listWidget->setSortingEnabled(true);
    // Newest first: the item texts are local times that sort as they read.
    ui->listWidget->sortItems(Qt::DescendingOrder);
    m_pStripHold = new LiveListHold(ui->listWidget);
    connect(m_pStripHold, &LiveListHold::released, this, &FaceLiveForm::OnStripReleased);

    m_pBlackModel = new FaceBlackAlarmRecordModel(ui->tableViewBlack, &m_lstShownBlack, nullptr);
    ui->tableViewBlack->setModel(m_pBlackModel);
    int nColumn = 0;
    for (int nWidth : {200, 150, 200, 100, 200})
        ui->tableViewBlack->setColumnWidth(nColumn++, nWidth);
    m_pWhiteModel = new FaceWhiteAlarmRecordModel(ui->tableViewWhite, &m_lstShownWhite, nullptr);
    ui->tableViewWhite->setModel(m_pWhiteModel);
    ui->tableViewWhite->setColumnWidth(0, 400);
    ui->tableViewWhite->setColumnWidth(1, 400);

    ui->cbxAlarmFilter->setView(new QListView(ui->cbxAlarmFilter));
    ui->cbxAlarmFilter->addItem(tr("All Cameras"), kFilterAll);
    ui->cbxAlarmFilter->addItem(tr("Current Camera(s)"), kFilterCurrent);
    ui->cbxAlarmFilter->setCurrentIndex(ui->cbxAlarmFilter->findData(kFilterAll));
    connect(ui->cbxAlarmFilter, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FaceLiveForm::OnAlarmFilter);

    m_pSnapDetail = new FaceLiveSnapDetail(this);
    connect(m_pSnapDetail, &FaceLiveSnapDetail::show_pre, this, &FaceLiveForm::OnSnapPreDetailShow);
    connect(m_pSnapDetail, &FaceLiveSnapDetail::show_next, this, &FaceLiveForm::OnSnapNextDetailShow);

    ShowAlarmList(kListBlack);
    // The grid's set-up has laid the form out, and so polished it under the form's names: the
    // style sheet's rules for the new names take effect once polished again.
    const std::pair<QWidget*, const char*> styleNames[] = {
        {ui->btnGroup, "PanelCtrl"},
        {ui->frameleft, "PanelBackgroud2_2"},
        {ui->framedown, "PanelBackgroud2_2"},
        {ui->frameRecordListTitle, "PanelBackground8_1"},
        {ui->frameLayout, "PanelBackgroud1"},
        {ui->btnLayout01, "Screen1"},
        {ui->btnLayout04, "Screen4_1"},
        {ui->btnCloseAll, "CloseAll"},
        {ui->btnBAlarmList, "CustomTabBtn2"},
        {ui->btnWAlarmList, "CustomTabBtn2"},
        {ui->label, "Record"},
        {ui->listWidget, "ListWidget"},
    };
    for (const auto& styleName : styleNames) {
        styleName.first->setObjectName(QLatin1String(styleName.second));
        styleName.first->style()->unpolish(styleName.first);
        styleName.first->style()->polish(styleName.first);
    }

    connect(this, &FaceLiveForm::report_event, this, &FaceLiveForm::OnReportEvent, Qt::QueuedConnection);
    connect(ui->listWidget, &QListWidget::itemClicked, this, &FaceLiveForm::onSnapPicClicked);
    connect(ui->oGroup, &LiveVideoChnPanel::play_stream, ui->oVideoPlay, &LiveVideoManager::OnPlayStream);
    connect(ui->oGroup, &LiveVideoChnPanel::play_group, ui->oVideoPlay, &LiveVideoManager::OnPlayGroup);
    connect(ui->oVideoPlay, &VideoManager::playstatus_changed, this, &FaceLiveForm::OnPanelPlayChange);
    connect(ui->tableViewBlack, &FaceAlarmRecordViewEx::rowSelectChanged, this, &FaceLiveForm::OnBSelRowChanged);
    connect(ui->tableViewWhite, &FaceAlarmRecordViewEx::rowSelectChanged, this, &FaceLiveForm::OnWSelRowChanged);
    connect(ui->tableViewBlack, &QAbstractItemView::entered, this, &FaceLiveForm::mouseEnterEncViewB);
    connect(ui->tableViewWhite, &QAbstractItemView::entered, this, &FaceLiveForm::mouseEnterEncViewW);
    connect(ui->btnBAlarmList, &QPushButton::clicked, this, &FaceLiveForm::OnBalckAlarmRecordClicked);
    connect(ui->btnWAlarmList, &QPushButton::clicked, this, &FaceLiveForm::OnWhiteAlarmRecordClicked);
    connect(ui->widgetPic, &FacePicShow::show_pre, this, &FaceLiveForm::OnAlarmPreDetailShow);
    connect(ui->widgetPic, &FacePicShow::show_next, this, &FaceLiveForm::OnAlarmNextDetailShow);

    ui->oVideoPlay->SetSelPane(0);
    Svc()->AttachServiceEvent(this, EVENT_GROUP_FACE_LIVE);
}

FaceLiveForm::~FaceLiveForm()
{
    // No callback runs or will run once this returns.
    Svc()->DetachServiceEvent(this, EVENT_GROUP_FACE_LIVE);
    // The grid goes after this page's members: its windows must not report to them any more,
    // and their face subscriptions go with them.
    disconnect(ui->oVideoPlay, nullptr, this, nullptr);
    UnsubscribeGrid();
    delete m_pSnapDetail;
    delete m_pBlackModel;
    delete m_pWhiteModel;
    delete ui;
}

// ---- page life ----

void FaceLiveForm::InitPage()
{
    m_lstAllBlack.clear();
    m_lstAllWhite.clear();
    m_lstShownBlack.clear();
    m_lstShownWhite.clear();
    m_pBlackModel->Refresh();
    m_pWhiteModel->Refresh();
    ui->widgetPic->hide();
    ui->listWidget->clear();
    m_lstWaitingSnaps.clear();
    m_pStripHold->SetMarkerText(QString());
    ui->oGroup->Reload();
}

void FaceLiveForm::ExitPage()
{
    // Only this grid's face subscriptions: ending every subscription of the library would also
    // end the plate subscriptions of the vehicle page.
    if (UnsubscribeGrid())
        FollowSubscriptions();
    ui->oVideoPlay->CloseAll();
    ui->oGroup->Reload();
}

bool FaceLiveForm::UnsubscribeGrid()
{
    bool bChanged = false;
    const N_HWND* pWnd = ui->oVideoPlay->GetWndTable();
    for (int i = 0; i < VideoManager::kMaxPane; ++i) {
        if (ui->oVideoPlay->GetPane(i) != nullptr)
            bChanged = Svc()->SmartUnsubscribe(SMART_SUBSCRIBE_FACE, pWnd[i]) != 0 || bChanged;
    }
    return bChanged;
}

void FaceLiveForm::FollowSubscriptions()
{
    std::list<CHN_ID> lstChn;
    Svc()->SmartSubscribeGetList(SMART_SUBSCRIBE_FACE, lstChn);
    m_lstSubscribed = lstChn;
    OnAlarmFilter();
}

// ---- the grid ----

void FaceLiveForm::on_btnLayout01_clicked()
{
    ui->oVideoPlay->SetPaneLayout(kLayoutOne);
}

void FaceLiveForm::on_btnLayout04_clicked()
{
    ui->oVideoPlay->SetPaneLayout(kLayoutFour);
}

void FaceLiveForm::on_btnCloseAll_clicked()
{
    ui->oVideoPlay->OnCloseAllInThread();
}

void FaceLiveForm::OnPanelPlayChange(VIDEO_PLAY_TYPE_E enType, CHN_ID lChnId, N_HWND hWnd)
{
    // Reported again at every status refresh; the library answers non-zero only when its set of
    // subscribed channels changed.
    int nChanged = 0;
    if (enType == VIDEO_PLAY_NONE)
        nChanged = Svc()->SmartUnsubscribe(SMART_SUBSCRIBE_FACE, hWnd);
    else if (enType == VIDEO_PLAY_LIVE)
        nChanged = Svc()->SmartSubscribe(SMART_SUBSCRIBE_FACE, lChnId, hWnd);
    if (nChanged != 0)
        FollowSubscriptions();
}

// ---- the playing-channel map of screen 9 ----

void FaceLiveForm::AddPlayWnd(CHN_ID lChnId, N_HWND hWnd)
{
    // a change is told to the tree through the map's signal
    VideoPlayingMap::Add(FaceMap(), lChnId, hWnd);
}

void FaceLiveForm::RemovePlayWnd(N_HWND hWnd)
{
    VideoPlayingMap::RemoveWnd(FaceMap(), hWnd);
}

bool FaceLiveForm::IsChnPlaying(CHN_ID lChnId)
{
    return VideoPlayingMap::IsPlaying(FaceMap(), lChnId);
}

// ---- alarm lists ----

void FaceLiveForm::ShowAlarmList(int nList)
{
    m_nCurAlarmList = nList;
    if (nList == kListWhite) {
        ui->tableViewBlack->hide();
        ui->tableViewWhite->show();
        ui->btnWAlarmList->setChecked(true);
        m_pWhiteModel->Refresh();
        SelectFirstAlarm(ui->tableViewWhite, !m_lstShownWhite.empty());
    } else if (nList == kListBlack) {
        ui->tableViewWhite->hide();
        ui->tableViewBlack->show();
        ui->btnBAlarmList->setChecked(true);
        m_pBlackModel->Refresh();
        SelectFirstAlarm(ui->tableViewBlack, !m_lstShownBlack.empty());
    }
}

void FaceLiveForm::SelectFirstAlarm(QTableView* pTable, bool bAny)
{
    ui->widgetPic->setVisible(bAny);
    if (!bAny)
        return;
    // The table has just been refreshed from its list. Its row 0 goes into the picture pair
    // even when it was selected already: the pair may still show the other list's alarm.
    pTable->clearSelection();
    pTable->selectRow(0);
}

void FaceLiveForm::OnBalckAlarmRecordClicked()
{
    ShowAlarmList(kListBlack);
}

void FaceLiveForm::OnWhiteAlarmRecordClicked()
{
    ShowAlarmList(kListWhite);
}

void FaceLiveForm::mouseEnterEncViewB(QModelIndex index)
{
    m_pBlackModel->SetHoverRow(index.row());
}

void FaceLiveForm::mouseEnterEncViewW(QModelIndex index)
{
    m_pWhiteModel->SetHoverRow(index.row());
}

// ---- events ----

void FaceLiveForm::Update(CEventBean& event)
{
    // The payloads are shared and never changed, so the copy of the event carries them safely.
    emit report_event(m_pendingEvents.Copy(event));
}

void FaceLiveForm::OnReportEvent(CEventBean* pEvent)
{
    if (pEvent == nullptr)
        return;
    const std::unique_ptr<CEventBean> event = m_pendingEvents.Take(pEvent);
    if (event->m_nEventType == EVENT_FACE_SNAP && event->m_pFaceSnap)
        AddSnapshot(*event->m_pFaceSnap);
    else if (event->m_nEventType == EVENT_FACE_ALARM && event->m_pFaceAlarm)
        AddAlarm(*event->m_pFaceAlarm);
}

void FaceLiveForm::AddSnapshot(const CFaceSnapLogInfo& snap)
{
    // The strip's items stay where they are while a press holds them, so that a click opens the
    // snapshot that was under the pointer at the press; what arrives meanwhile waits, counted.
    if (m_pStripHold->IsHeld()) {
        m_lstWaitingSnaps.append(snap);
        m_pStripHold->SetMarkerText(tr("New snapshots: %1").arg(m_lstWaitingSnaps.size()));
        return;
    }
    const QPixmap face =
        facepics::OrFail(facepics::FaceOrCut(snap.m_baFacePic, snap.m_baScenePic, facepics::BoxOf(snap)));
    auto* pItem = new CustomListWidgetItem(nullptr, snap);
    pItem->setIcon(QIcon(face.scaled(kSnapIconSize, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    pItem->setText(QString::fromStdString(TimeText(snap.m_tTime)));
    pItem->setTextAlignment(Qt::AlignLeft);
    pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // The strip keeps itself sorted, newest first; an item older than the ten shown goes at once.
    ui->listWidget->addItem(pItem);
    while (ui->listWidget->count() > kMaxSnapshots)
        delete ui->listWidget->takeItem(ui->listWidget->count() - 1);
}

void FaceLiveForm::OnStripReleased()
{
    const QList<CFaceSnapLogInfo> lstWaiting = m_lstWaitingSnaps;
    m_lstWaitingSnaps.clear();
    m_pStripHold->SetMarkerText(QString());
    for (const CFaceSnapLogInfo& snap : lstWaiting)
        AddSnapshot(snap);
}

void FaceLiveForm::AddAlarm(const CFaceAlarmLogInfo& alarm)
{
    const bool bFiltered = m_nFilterMode == kFilterCurrent && !Contains(m_lstSubscribed, alarm.m_lChnId);
    if (alarm.m_nLibType == kListWhite) {
        CFaceWhiteAlarmInfo row;
        row.m_lAlarmId = alarm.m_lId;
        row.m_lChnId = alarm.m_lChnId;
        row.m_strAlarmTime = TimeText(alarm.m_tTime);
        row.m_strSrcName = alarm.m_strSrcName;
        PushNewest(m_lstAllWhite, row);
        if (bFiltered)
            return;
        PushNewest(m_lstShownWhite, row);
        if (ui->tableViewWhite->isVisible()) {
            m_pWhiteModel->Refresh();
            ui->tableViewWhite->selectRow(0);
            ui->widgetPic->show();
        }
    } else if (alarm.m_nLibType == kListBlack) {
        CFaceBalckAlarmInfo row;
        row.m_lAlarmId = alarm.m_lId;
        row.m_lChnId = alarm.m_lChnId;
        row.m_nSimilarity = alarm.m_nSimilarity;
        row.m_strName = alarm.m_strName;
        row.m_strAlarmTime = TimeText(alarm.m_tTime);
        row.m_strIdNo = alarm.m_strIdNo;
        row.m_strSrcName = alarm.m_strSrcName;
        PushNewest(m_lstAllBlack, row);
        if (bFiltered)
            return;
        PushNewest(m_lstShownBlack, row);
        if (ui->tableViewBlack->isVisible()) {
            m_pBlackModel->Refresh();
            ui->tableViewBlack->selectRow(0);
            ui->widgetPic->show();
        }
    }
}

void FaceLiveForm::OnAlarmFilter()
{
    const int nMode = ui->cbxAlarmFilter->currentData().toInt();
    if (m_nFilterMode == kFilterAll && nMode == kFilterAll)
        return;
    m_nFilterMode = nMode;
    if (nMode == kFilterCurrent) {
        m_lstShownBlack = OfChannels(m_lstAllBlack, m_lstSubscribed);
        m_lstShownWhite = OfChannels(m_lstAllWhite, m_lstSubscribed);
    } else {
        m_lstShownBlack = m_lstAllBlack;
        m_lstShownWhite = m_lstAllWhite;
    }
    // A hidden alarm area leaves both tables hidden: the whitelist is then the one refreshed.
    bool bEmpty = false;
    if (ui->tableViewBlack->isVisible()) {
        m_pBlackModel->Refresh();
        bEmpty = m_lstShownBlack.empty();
        if (!bEmpty)
            ui->tableViewBlack->selectRow(0);
    } else {
        m_pWhiteModel->Refresh();
        bEmpty = m_lstShownWhite.empty();
        if (!bEmpty)
            ui->tableViewWhite->selectRow(0);
    }
    ui->widgetPic->setVisible(!bEmpty);
}

void FaceLiveForm::OnBSelRowChanged(int nRow)
{
    if (nRow >= 0 && nRow < static_cast<int>(m_lstShownBlack.size()))
        LoadAlarmDetail(static_cast<uint>(std::next(m_lstShownBlack.begin(), nRow)->m_lAlarmId), kListBlack);
}

void FaceLiveForm::OnWSelRowChanged(int nRow)
{
    if (nRow >= 0 && nRow < static_cast<int>(m_lstShownWhite.size()))
        LoadAlarmDetail(static_cast<uint>(std::next(m_lstShownWhite.begin(), nRow)->m_lAlarmId), kListWhite);
}

void FaceLiveForm::OnGetAlarmDetial(uint ulAlarmId)
{
    LoadAlarmDetail(ulAlarmId, m_nCurAlarmList);
}

void FaceLiveForm::LoadAlarmDetail(uint ulAlarmId, int nLibType)
{
    // A row is read as an alarm of its own table: with the alarm area hidden the filter selects
    // in the whitelist table while the blacklist is the current list.
    CFaceAlarmLogInfo record;
    const int nResult = Svc()->FaceGetAlarmDetial(static_cast<long long>(ulAlarmId), nLibType, record);
    if (nResult != 0) {
        facemsg::ShowError(nResult);
        return;
    }
    ui->widgetPic->SetAlarmInfo(record);
}

// ---- snapshot details ----

void FaceLiveForm::onSnapPicClicked(QListWidgetItem* pItem)
{
    auto* pSnap = dynamic_cast<CustomListWidgetItem*>(pItem);
    if (pSnap == nullptr) {
        LogAt(kLogSource, 4, __LINE__, QStringLiteral("pItem is null"));
        return;
    }
    // The open dialog follows the strip's current item, and only while it is open.
    const QMetaObject::Connection follow =
        connect(ui->listWidget, &QListWidget::currentItemChanged, this, &FaceLiveForm::OnSnapItemChanged);
    m_pSnapDetail->SetSnapInfo(pSnap->m_info);
    m_pSnapDetail->exec();
    disconnect(follow);
}

void FaceLiveForm::OnSnapItemChanged(QListWidgetItem* pCurrent, QListWidgetItem* pPrevious)
{
    Q_UNUSED(pPrevious);
    if (auto* pSnap = dynamic_cast<CustomListWidgetItem*>(pCurrent))
        m_pSnapDetail->SetSnapInfo(pSnap->m_info);
}

void FaceLiveForm::ShowSnapAt(int nRow)
{
    ui->listWidget->setCurrentRow(nRow);
    if (auto* pSnap = dynamic_cast<CustomListWidgetItem*>(ui->listWidget->item(nRow)))
        m_pSnapDetail->SetSnapInfo(pSnap->m_info);
}

void FaceLiveForm::OnSnapPreDetailShow()
{
    // Newest first: the previous snapshot is the next older one, the oldest wrapping to the newest.
    const int n = ui->listWidget->count();
    if (n > 0)
        ShowSnapAt((ui->listWidget->currentRow() + 1) % n);
}

void FaceLiveForm::OnSnapNextDetailShow()
{
    const int n = ui->listWidget->count();
    if (n > 0)
        ShowSnapAt((n + ui->listWidget->currentRow() - 1) % n);
}

// ---- alarm details ----

void FaceLiveForm::SelectAlarmAt(int nStep)
{
    QTableView* pTable = nullptr;
    int n = 0;
    if (m_nCurAlarmList == kListWhite) {
        pTable = ui->tableViewWhite;
        n = static_cast<int>(m_lstShownWhite.size());
    } else if (m_nCurAlarmList == kListBlack) {
        pTable = ui->tableViewBlack;
        n = static_cast<int>(m_lstShownBlack.size());
    }
    if (pTable == nullptr || n == 0)
        return;
    // The rows are newest first: Previous steps down to an older alarm, Next up, both wrapping.
    pTable->selectRow((n + pTable->currentIndex().row() + nStep) % n);
}

void FaceLiveForm::OnAlarmPreDetailShow()
{
    SelectAlarmAt(1);
}

void FaceLiveForm::OnAlarmNextDetailShow()
{
    SelectAlarmAt(-1);
}
