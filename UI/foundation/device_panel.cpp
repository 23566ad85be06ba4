/*
 * Builds a tree of organisations, devices and channels from CServiceManager into a TreeModel shown
 * by a TreeViewEx, and answers check and selection queries about it. LoadTree walks the
 * organisations recursively through AddOrgNode, AddDeviceNode and AddChannelNode. The hook methods
 * decide what to keep, which buttons and status icons to add, and whether a device gets its own
 * node. Service events reach Update, are queued to onEventReport and merged by a single-shot timer
 * into one RefreshTree(false), which keeps the keyword filter.
 */
#include "device_panel.h"

#include "pop_info.h"
#include "search_edit.h"
#include "treeviewex.h"
#include "txt_err_code.h"
#include "txt_rc.h"
#include "ui_device_panel.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QToolTip>

namespace {

// A burst of tree changes costs one reload this long after its last event: each change moves the
// pending reload on, so a burst of any length is one rebuild...
const int kEventReloadDelayMs = 500;
// ...unless the changes never pause: the tree still follows them this often.
const int kEventReloadMaxWaitMs = 2000;
// The reload after the panel is shown waits for the show to finish.
const int kShowReloadDelayMs = 10;

// Sends one line to the service log with this process, this thread, this source file and the
// caller's line. The text is read as Latin-1.
void Log(int nLevel, int nLine, const char* pszText)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, __FILE__, nLine,
                            QString::fromLatin1(pszText));
}

// Chooses an online and an offline picture by device type and returns the one that matches
// IsOnlineStatus. For types 1, 36868 and 36869, an online device with m_bUpgrade set gets the
// upgrade picture instead. Unlisted types, such as 3, get the unknown pair.
QString DeviceIcon(const CDeviceBean& dev)
{
    const bool bOnline = IsOnlineStatus(dev.m_nStatus);
    const bool bUpgrade = bOnline && dev.m_bUpgrade != 0;
    QString strOnline;
    QString strOffline;
    switch (dev.m_nDevType) {
    case 1:
        strOnline = QStringLiteral(":/pic/tree_node/dev_nvr.png");
        strOffline = QStringLiteral(":/pic/tree_node/dev_nvr_offline.png");
        if (bUpgrade)
            return QStringLiteral(":/pictorvel/tree_node/refresh_dev_notify.png");
        break;
    case 2:
    case 256:
    case 1024:
    case 2048:
        strOnline = QStringLiteral(":/pic/tree_node/dev_ipc.png");
        strOffline = QStringLiteral(":/pic/tree_node/dev_ipc_offline.png");
        break;
    case 4:
    case 8:
        strOnline = QStringLiteral(":/pic/tree_node/dev_dc.png");
        strOffline = QStringLiteral(":/pic/tree_node/dev_dc_offline.png");
        break;
    case 16:
        strOnline = QStringLiteral(":/pic/tree_node/dev_ec.png");
        strOffline = QStringLiteral(":/pic/tree_node/dev_ec_offline.png");
        break;
    case 32:
        strOnline = QStringLiteral(":/pic/tree_node/dev_vms.png");
        strOffline = QStringLiteral(":/pic/tree_node/dev_vms_offline.png");
        break;
    case 64:
    case 4096:
    case 8192:
        strOnline = QStringLiteral(":/pic/tree_node/dev_da.png");
        strOffline = QStringLiteral(":/pic/tree_node/dev_da_offline.png");
        break;
    case 128:
    case 512:
        strOnline = QStringLiteral(":/pic/tree_node/dev_ADU.png");
        strOffline = QStringLiteral(":/pic/tree_node/dev_ADU_offline.png");
        break;
    case 36868:
    case 36869:
        strOnline = QStringLiteral(":/pic/tree_node/cloud_dev.png");
        strOffline = QStringLiteral(":/pictorvel/tree_node/cloud_dev_off.png");
        if (bUpgrade)
            return QStringLiteral(":/pictorvel/tree_node/cloud_dev_update.png");
        break;
    default:
        strOnline = QStringLiteral(":/pic/tree_node/dev_unknown.png");
        strOffline = QStringLiteral(":/pic/tree_node/dev_unknown_offline.png");
        break;
    }
    return bOnline ? strOnline : strOffline;
}

// The node type of a channel type; 0 for the types that get no node.
int ChannelNodeType(const CChannelBean& chn)
{
    // Types 5 and 8, and any type above 9, give 0. GetDeviceChannels reads these channels, but
    // AddChannelNode drops them.
    switch (chn.m_nChnType) {
    case 0:
        return TREE_NODE_CAMERA;
    case 1:
        return TREE_NODE_DECODE;
    case 2:
    case 9:
        return TREE_NODE_ALARM_IN;
    case 3:
        return TREE_NODE_ALARM_OUT;
    case 4:
        return chn.m_bAudioCam != 0 ? TREE_NODE_CAM_AUDIO : TREE_NODE_DEV_AUDIO;
    case 6:
        return TREE_NODE_ACCESS_POINT;
    case 7:
        return TREE_NODE_DOOR;
    default:
        return 0;
    }
}

// Organisation type 0 gives an organisation node and type 2 a group node. Every other type, 1
// included, gives a generic node.
int OrgNodeType(int nOrgType)
{
    if (nOrgType == 0)
        return TREE_NODE_ORG;
    if (nOrgType == 2)
        return TREE_NODE_GROUP;
    return TREE_NODE_ANY;
}

QString CountSuffix(int nOnline, int nTotal)
{
    // Three of five online gives "(3/5)", which is appended to a name once its subtree is built.
    return QStringLiteral("(%1/%2)").arg(nOnline).arg(nTotal);
}

// The nodes below a node, at any depth.
int CountBelow(const TreeItem* item)
{
    // A device node with two channels that have no children counts 2. The recursion goes as deep
    // as the tree.
    int nCount = item->ChildCount();
    for (int i = 0; i < item->ChildCount(); ++i)
        nCount += CountBelow(item->Child(i));
    return nCount;
}

} // namespace

// Loads the tree during construction.
DevicePanel::DevicePanel(QWidget* parent) : DevicePanel(parent, true) {}

// m_bShown stays false until the first showEvent, so service events before then are ignored.
// m_pLoadingDevice is set only while one device's channels are being added.
DevicePanel::DevicePanel(QWidget* parent, bool bLoadNow)
    : QWidget(parent), ui(new Ui::DevicePanel), m_bRefreshPending(false), m_pEventReloadTimer(new QTimer(this)),
      m_bShowCount(true), m_pModel(nullptr), m_bShown(false), m_pLoadingDevice(nullptr)
{
    ui->setupUi(this);
    // The timer is single-shot and every event restarts it, so a burst ends in one timeout.
    m_pEventReloadTimer->setSingleShot(true);
    connect(m_pEventReloadTimer, &QTimer::timeout, this, &DevicePanel::OnRefreshTree);
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &DevicePanel::on_Filter);

    // The model must exist before the first load and before check_changed is connected, because
    // both use it.
    m_pModel = new TreeModel(ui->treeView, false, false, true, false, 0, nullptr);
    ui->treeView->setModel(m_pModel);
    // Runs while the panel is being built, so it is always the physical tree of this class;
    // subclasses replace it from their constructors or by the reload on the first show.
    if (bLoadNow)
        RefreshTree(true);

    // The connection is queued, so Update only emits. The timer work runs later in this object's
    // thread, whichever thread called Update.
    connect(this, &DevicePanel::report_event, this, &DevicePanel::onEventReport, Qt::QueuedConnection);
    connect(m_pModel, &TreeModel::check_changed, this, &DevicePanel::check_changed);
    connect(ui->treeView, &TreeViewEx::click_left_button, this, &DevicePanel::onTreeItemLeftClicked);
    connect(ui->treeView, &TreeViewEx::mouse_double_click, this, &DevicePanel::onTreeItemDoubleClicked);
    connect(ui->treeView, &TreeViewEx::mouse_over_button, this, &DevicePanel::OnMouseOverTreeButton);
    connect(ui->treeView, &TreeViewEx::click_right_button, this, &DevicePanel::onTreeItemRightClicked);

    // Registered last, once everything that Update and the reload use is in place.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DEVICE);
}

DevicePanel::~DevicePanel()
{
    // No callback may run once anything of the panel starts to go.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
    // A focused keyword box brings its hint back when its focus goes with the widgets, and
    // reports that change; it must not reach the model after the model is gone.
    disconnect(ui->oSearchEdit, nullptr, this, nullptr);
    // Clicks and hovers during teardown must not reach the slots either.
    disconnect(ui->treeView, nullptr, this, nullptr);
    // The view lets go of the model before the form and its view are deleted. The model is freed
    // last.
    ui->treeView->setModel(nullptr);
    delete ui;
    ui = nullptr;
    delete m_pModel;
    m_pModel = nullptr;
}

// ---- public operations ----

void DevicePanel::SetTreeMode(bool bCheckable, bool bDrag, bool bDragAnyState, bool bDragParents)
{
    // A mode change rebuilds with a reset, which also clears the keyword box and the stored
    // filter.
    m_pModel->SetCheckable(bCheckable);
    ui->treeView->SetDragEnabled(bDrag, bDragAnyState, bDragParents);
    ui->oSearchEdit->Clear();
    RefreshTree(true);
}

int DevicePanel::NamesWidth() const
{
    const TreeViewEx* pView = ui->treeView;
    // Without a model, the answer is the panel's own width.
    if (m_pModel == nullptr)
        return width();
    // As the node delegate lays a row out after the view's indentation: the check box, the icon,
    // the text with its gap, the item buttons.
    const QFontMetrics fm(pView->font());
    const int nRootIndent = pView->rootIsDecorated() ? 1 : 0;
    int nWidest = 0;
    // A stack of (index, depth) pairs, so every row is measured, collapsed ones included.
    QList<QPair<QModelIndex, int>> lstPending{{QModelIndex(), 0}};
    while (!lstPending.isEmpty()) {
        const QPair<QModelIndex, int> parent = lstPending.takeLast();
        for (int nRow = 0; nRow < m_pModel->rowCount(parent.first); ++nRow) {
            const QModelIndex index = m_pModel->index(nRow, 0, parent.first);
            const TreeItem* pItem = m_pModel->ItemOf(index);
            if (pItem == nullptr)
                continue;
            // Indentation 20 at depth 1 with a decorated root gives 40. A checkable tree adds 20
            // and an icon adds 24, making 84. Text of 100 pixels, plus 6, plus two buttons of 24
            // makes 238.
            const int nRow0 = pView->indentation() * (parent.second + nRootIndent) +
                              (m_pModel->IsCheckable() ? 20 : 0) + (pItem->m_strIcon.isEmpty() ? 0 : 24);
            nWidest = qMax(nWidest, nRow0 + fm.horizontalAdvance(pItem->m_bean.m_strText) + 6 +
                                        24 * pItem->m_lstButton.size());
            lstPending.append({index, parent.second + 1});
        }
    }
    // What lies around the rows: the panel's margins, the view's frame and the scroll bar.
    const QScrollBar* pBar = pView->verticalScrollBar();
    // A visible bar is already outside the viewport. A hidden bar's width is reserved in case it
    // appears.
    const int nBar = pBar->isVisible() ? 0 : pBar->sizeHint().width();
    // A panel 300 pixels wide with a 270-pixel viewport adds 30 to the widest row.
    return nWidest + width() - pView->viewport()->width() + nBar;
}

// A full rebuild from the service that drops the keyword filter.
void DevicePanel::Reload()
{
    ui->oSearchEdit->Clear();
    RefreshTree(true);
}

void DevicePanel::DelayRefresh()
{
    // Joins the event debounce, so the reload comes up to 500 ms later, or sooner at the end of a
    // 2000 ms burst.
    onEventReport();
}

void DevicePanel::ClearChecked()
{
    m_pModel->UncheckAll();
}

void DevicePanel::RestoreLastCheck()
{
    m_pModel->RestoreLastCheck();
}

bool DevicePanel::GetCheckedDevices(QList<DEV_ID>& lstDev, bool bWarn)
{
    // Looks at device nodes only. An empty result can raise a warning pop-up, and the return value
    // tells whether any device is checked.
    m_pModel->GetCheckedIds(lstDev, TREE_NODE_DEVICE, true, true);
    if (lstDev.isEmpty() && bWarn)
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select at least one device."), "", -1, ""));
    return !lstDev.isEmpty();
}

bool DevicePanel::GetCheckedChannels(QList<CHN_ID>& lstChn, bool bWarn)
{
    // One query per channel node type, with the two audio types sharing one mask. Ids are appended
    // in this order, camera channels first.
    static const int s_nMasks[] = {TREE_NODE_CAMERA,
                                   TREE_NODE_DECODE,
                                   TREE_NODE_ALARM_IN,
                                   TREE_NODE_ALARM_OUT,
                                   TREE_NODE_DEV_AUDIO | TREE_NODE_CAM_AUDIO,
                                   TREE_NODE_ACCESS_POINT,
                                   TREE_NODE_DOOR};
    // Cleared first, because each query's results are appended.
    lstChn.clear();
    for (int nMask : s_nMasks) {
        QList<qlonglong> lstIds;
        m_pModel->GetCheckedIds(lstIds, nMask, true, true);
        lstChn.append(lstIds);
    }
    if (lstChn.isEmpty() && bWarn)
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select at least one channel."), "", -1, ""));
    return !lstChn.isEmpty();
}

void DevicePanel::SetCheckedItems(QList<qint64> lstId, int nNodeType, bool bCheck)
{
    // The invalid index starts from the root, so the whole tree is searched.
    m_pModel->SetCheckedIds(lstId, nNodeType, bCheck, QModelIndex());
}

void DevicePanel::SetCheckedAllExcept(const QList<qint64>& lstExcept, int nNodeType)
{
    // A set gives quick lookup of the ids to leave alone.
    m_pModel->SetCheckedAllExcept(QSet<qlonglong>(lstExcept.begin(), lstExcept.end()), nNodeType);
}

qint64 DevicePanel::GetCurrentId(int nNodeType)
{
    const TreeItem* item = ui->treeView->GetCurrentItem();
    // Returns -1 when there is no current item or it is of another type, 0 when its data is not a
    // number, and the id otherwise.
    if (!item || item->m_bean.m_nNodeType != nNodeType)
        return -1;
    bool bOk = false;
    const qlonglong lId = item->m_bean.m_varData.toLongLong(&bOk);
    return bOk ? lId : 0;
}

void DevicePanel::Update(CEventBean& event)
{
    // Only organisation-tree events count, and only while the panel is shown. Changes made while
    // hidden are picked up by the reload in showEvent.
    if (m_bShown.load() && event.m_nEventType == EVENT_ORG_TREE)
        emit report_event();
}

// ---- slots ----

void DevicePanel::OnSetSelectChn(CHN_ID lChnId)
{
    // Negative ids are ignored, and the id is looked up among camera nodes only.
    if (lChnId < 0)
        return;
    m_pModel->SetCurrentItem(QVariant(static_cast<qlonglong>(lChnId)), TREE_NODE_CAMERA);
}

void DevicePanel::on_Filter(QString str)
{
    if (m_pModel)
        m_pModel->SetFilter(str);
    // Stored so that a later non-reset reload applies the same keyword again.
    m_strFilter = str;
}

void DevicePanel::onEventReport()
{
    // The clock starts only with a burst's first event. With events every 300 ms from 0 ms, each
    // restarts a 500 ms wait until 1800 ms, when only 200 ms are left, so the reload runs at 2000
    // ms. A lone event reloads after 500 ms.
    if (!m_bRefreshPending) {
        m_bRefreshPending = true;
        m_burstClock.start();
    }
    const qint64 nLeft = kEventReloadMaxWaitMs - m_burstClock.elapsed();
    // Past the deadline nLeft is negative and is bounded to 0, so the reload runs on the next
    // timer pass.
    m_pEventReloadTimer->start(static_cast<int>(qBound<qint64>(0, nLeft, kEventReloadDelayMs)));
}

void DevicePanel::OnRefreshTree()
{
    // Also reached from the single-shot in showEvent, which keeps the filter just as event reloads
    // do.
    RefreshTree(false);
    // This reload, whoever asked for it, shows every change reported so far.
    m_pEventReloadTimer->stop();
    m_bRefreshPending = false;
}

void DevicePanel::onTreeItemLeftClicked(long nButton, QModelIndex& index)
{
    if (!index.isValid() || !index.internalPointer())
        return;
    const TreeItem* item = static_cast<const TreeItem*>(index.internalPointer());
    bool bOk = false;
    // Node data that is not a number gives id 0.
    qlonglong lId = item->m_bean.m_varData.toLongLong(&bOk);
    if (!bOk)
        lId = 0;
    // Button 2 asks for a refresh, 1 removes a favourite and 0 opens the favourite dialog. Any
    // other value emits only sel_changed, which every click emits last.
    if (nButton == 2)
        emit refresh_device_chn(lId);
    else if (nButton == 1)
        emit del_collect_chn(lId);
    else if (nButton == 0)
        emit open_collect_dialog(lId);
    emit sel_changed();
}

void DevicePanel::onTreeItemDoubleClicked(QModelIndex& index)
{
    Q_UNUSED(index);
    // A double click only reports a selection change.
    emit sel_changed();
}

// Right clicks do nothing here.
void DevicePanel::onTreeItemRightClicked(QVariant data, TREE_NODE_TYPE_E nType, QPoint pos)
{
    Q_UNUSED(data);
    Q_UNUSED(nType);
    Q_UNUSED(pos);
}

void DevicePanel::OnMouseOverTreeButton(int nButton)
{
    QString strTip;
    // Indices 0 and 1 match the favourite button ids from AppendFavoriteButton. Any index outside
    // 0 to 3 shows no tip.
    switch (nButton) {
    case 0:
        strTip = tr("Add Favorite");
        break;
    case 1:
        strTip = tr("Delete Favorite");
        break;
    case 2:
        strTip = tr("Refresh");
        break;
    case 3:
        strTip = tr("Refreshing");
        break;
    default:
        return;
    }
    QToolTip::showText(QCursor::pos(), strTip);
}

// ---- show and hide ----

void DevicePanel::showEvent(QShowEvent* event)
{
    // Set before the reload is scheduled, so events from now on are followed too. Every show
    // reloads, whether or not anything changed.
    m_bShown = true;
    // Changes made while hidden were not followed; the tree catches up once shown.
    QTimer::singleShot(kShowReloadDelayMs, this, &DevicePanel::OnRefreshTree);
    QWidget::showEvent(event);
}

void DevicePanel::hideEvent(QHideEvent* event)
{
    // From here until the next show, Update drops events.
    m_bShown = false;
    QWidget::hideEvent(event);
}

// ---- hooks ----

void DevicePanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    lstChn.clear();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // Types 0 to 9 are read one by one. A failing type raises an error pop-up and is skipped, so
    // one device can raise up to ten pop-ups while the rest still load.
    for (int nType = 0; nType <= 9; ++nType) {
        std::list<CChannelBean> lstType;
        const int nResult = pSvc->DevGetChannelList(devId, nType, 0, lstType);
        if (nResult != 0) {
            ShowError(nResult);
            continue;
        }
        // splice moves the nodes instead of copying them.
        lstChn.splice(lstChn.end(), lstType);
    }
}

bool DevicePanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    Q_UNUSED(dev);
    // Every device passes, and none is forced to have a node.
    bForceNode = false;
    return true;
}

bool DevicePanel::FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon)
{
    // The device id is the low 32 bits of the channel id: 0x0000000500000007 gives 7.
    const DEV_ID lDevId = static_cast<DEV_ID>(static_cast<qint32>(chn.m_lChnId & 0xFFFFFFFF));
    // The device whose channels are being added was read with its organisation's list; asking
    // the library again for each of its channels would cost a call per node.
    if (m_pLoadingDevice && m_pLoadingDevice->m_lDevId == lDevId) {
        AppendCloudSign(m_pLoadingDevice->m_nDevType, lstStatusIcon);
        return true;
    }
    CDeviceBean dev;
    // Channels of any other device cost one DevGetElement call each.
    CServiceManager::GetInstance()->DevGetElement(lDevId, dev);
    AppendCloudSign(dev.m_nDevType, lstStatusIcon);
    return true;
}

void DevicePanel::AppendCloudSign(int nDevType, QList<QString>& lstStatusIcon)
{
    // Only device types 36870 and 36871 add the sign.
    if (nDevType == 36870 || nDevType == 36871)
        lstStatusIcon.append(QStringLiteral(":/pic/status/cloud_sign.png"));
}

// No buttons by default.
void DevicePanel::GetChannelButtons(const CChannelBean& chn, QList<TreeItemButton>& lstButton,
                                    QList<QString>& lstHoverIcon)
{
    Q_UNUSED(chn);
    Q_UNUSED(lstButton);
    Q_UNUSED(lstHoverIcon);
}

void DevicePanel::AppendFavoriteButton(const CChannelBean& chn, QList<TreeItemButton>& lstButton,
                                       QList<QString>& lstHoverIcon)
{
    // Id 1 when collected, matching the left click that removes a favourite and the "Delete
    // Favorite" tip. Otherwise id 0, the add action. The hover picture is the same as the normal
    // one.
    const bool bFavorite = chn.m_bCollected == 1;
    const QString strIcon =
        bFavorite ? QStringLiteral(":/pic/button/star_orange.png") : QStringLiteral(":/pic/button/star_white.png");
    lstButton.append(TreeItemButton(bFavorite ? 1 : 0, strIcon));
    lstHoverIcon.append(strIcon);
}

void DevicePanel::GetDeviceButtons(const CDeviceBean& dev, QList<TreeItemButton>& lstButton,
                                   QList<QString>& lstHoverIcon)
{
    Q_UNUSED(dev);
    Q_UNUSED(lstButton);
    Q_UNUSED(lstHoverIcon);
}

bool DevicePanel::IsShowDeviceNode(bool bForceNode, int nChannels, int nDevType)
{
    // A forced device always gets its node. Otherwise type 1 needs one channel and any other type
    // needs two, so a type 2 device with one camera puts the camera straight under its
    // organisation.
    if (bForceNode)
        return true;
    return nDevType == 1 ? nChannels >= 1 : nChannels >= 2;
}

bool DevicePanel::IsRemoveDeviceNode(int nChildren, int nDevType, const CDeviceBean& dev)
{
    Q_UNUSED(nDevType);
    Q_UNUSED(dev);
    // A device node with nothing below it is dropped.
    return nChildren == 0;
}

// ---- loading ----

void DevicePanel::ShowError(int nCode)
{
    // An error pop-up with the text for the library's result code.
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}

bool DevicePanel::IsOrgOnPath(qlonglong lOrgId, const TreeItem* pParentItem)
{
    // The root node has no parent and names no organisation.
    for (const TreeItem* p = pParentItem; p && p->Parent(); p = p->Parent()) {
        // For the path root, A(5), B(9), adding organisation 5 under B finds 5 and is refused.
        if ((p->m_bean.m_nNodeType & (TREE_NODE_ORG | TREE_NODE_GROUP | TREE_NODE_ANY)) != 0 &&
            p->m_bean.m_varData.toLongLong() == lOrgId)
            return true;
    }
    return false;
}

void DevicePanel::RefreshTree(bool bReset)
{
    if (!m_pModel) {
        // Logged at level 3, and nothing is loaded.
        Log(3, __LINE__, "pModel is null");
        return;
    }
    m_pModel->BeginUpdate(!bReset);
    LoadTree();
    m_pModel->EndUpdate(false, !bReset);
    // A reset clears the keyword box and the stored filter. Otherwise the stored keyword is
    // applied to the freshly loaded nodes.
    if (bReset) {
        ui->oSearchEdit->Clear();
        m_strFilter.clear();
    } else if (!m_strFilter.isEmpty()) {
        m_pModel->SetFilter(m_strFilter);
    }
}

void DevicePanel::LoadTree()
{
    std::list<COrgBean> lstOrg;
    // Parent 0 lists the top organisations, each added under the model's root. Their counts are
    // not used.
    const int nResult = CServiceManager::GetInstance()->OrgGetOrgList(0, lstOrg);
    // If the top-level read fails, an error is shown and nothing loads.
    if (nResult != 0) {
        ShowError(nResult);
        return;
    }
    for (const COrgBean& org : lstOrg) {
        int nOnline = 0;
        int nTotal = 0;
        AddOrgNode(org, nullptr, nOnline, nTotal);
    }
}

TreeItem* DevicePanel::AddOrgNode(const COrgBean& org, TreeItem* pParentItem, int& nOnline, int& nTotal)
{
    // Counts start at 0, so an organisation that is refused or fails reports none to its parent.
    nOnline = 0;
    nTotal = 0;
    // An organisation listed below itself would lead the load round in circles.
    if (IsOrgOnPath(org.m_lOrgId, pParentItem))
        return nullptr;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CDeviceBean> lstDev;
    int nResult = pSvc->OrgGetDevList(org.m_lOrgId, lstDev);
    if (nResult != 0) {
        ShowError(nResult);
        return nullptr;
    }
    std::list<COrgBean> lstSub;
    nResult = pSvc->OrgGetOrgList(org.m_lOrgId, lstSub);
    if (nResult != 0) {
        ShowError(nResult);
        return nullptr;
    }
    // Both lists are read before the node is added, so an organisation with no devices or
    // sub-organisations never enters the model.
    if (lstDev.empty() && lstSub.empty())
        return nullptr;

    TreeItem prototype;
    prototype.m_bean.m_varData = static_cast<qlonglong>(org.m_lOrgId);
    prototype.m_bean.m_nNodeType = OrgNodeType(org.m_nOrgType);
    // Organisation id 1 is named "root" in the user's language.
    prototype.m_bean.m_strText = org.m_lOrgId == 1 ? tr("root") : QString::fromStdString(org.m_strOrgName);
    prototype.m_strIcon = QStringLiteral(":/pic/widget/org_normal.png");
    TreeItem* pNode = m_pModel->AddItem(prototype, pParentItem);

    // Sub-organisations are added before devices. An organisation with a sub-organisation at (2/3)
    // and a device at (1/2) shows (3/5).
    for (const COrgBean& sub : lstSub) {
        int nSubOnline = 0;
        int nSubTotal = 0;
        AddOrgNode(sub, pNode, nSubOnline, nSubTotal);
        nOnline += nSubOnline;
        nTotal += nSubTotal;
    }
    for (const CDeviceBean& dev : lstDev) {
        int nDevOnline = 0;
        int nDevTotal = 0;
        AddDeviceNode(dev, pNode, nDevOnline, nDevTotal);
        nOnline += nDevOnline;
        nTotal += nDevTotal;
    }
    // The hooks can refuse every child, in which case the node is taken out again.
    if (!pNode->HasChildren()) {
        m_pModel->DeleteItem(pNode, pParentItem);
        return nullptr;
    }
    if (m_bShowCount)
        pNode->m_bean.m_strText += CountSuffix(nOnline, nTotal);
    return pNode;
}

TreeItem* DevicePanel::AddDeviceNode(const CDeviceBean& dev, TreeItem* pParentItem, int& nOnline, int& nTotal)
{
    nOnline = 0;
    nTotal = 0;
    // Devices always hang under an organisation. A missing parent is logged and the device is
    // skipped.
    if (!pParentItem) {
        Log(3, __LINE__, "pParentItem is null");
        return nullptr;
    }
    bool bForceNode = false;
    // A refused device adds nothing and counts nothing.
    if (!FilterDevice(dev, bForceNode))
        return nullptr;

    // The prototype is built before the channels are read, because whether it becomes a node
    // depends on the channel count.
    TreeItem prototype;
    prototype.m_bean.m_varData = static_cast<qlonglong>(dev.m_lDevId);
    prototype.m_bean.m_nNodeType = TREE_NODE_DEVICE;
    prototype.m_bean.m_strText = QString::fromStdString(dev.m_strName);
    GetDeviceButtons(dev, prototype.m_lstButton, prototype.m_lstHoverIcon);
    prototype.m_strIcon = DeviceIcon(dev);

    std::list<CChannelBean> lstChn;
    GetDeviceChannels(dev.m_lDevId, lstChn);
    TreeItem* pDevNode = nullptr;
    TreeItem* pChnParent = pParentItem;
    // A device without a node of its own has its channels directly under the organisation.
    if (IsShowDeviceNode(bForceNode, static_cast<int>(lstChn.size()), dev.m_nDevType)) {
        pDevNode = m_pModel->AddItem(prototype, pParentItem);
        pChnParent = pDevNode;
    }
    // Points at the caller's device only during this loop, so FilterChannel can skip one
    // DevGetElement call per channel.
    m_pLoadingDevice = &dev;
    for (const CChannelBean& chn : lstChn) {
        if (!AddChannelNode(chn, pChnParent))
            continue;
        // Only channels that became nodes are counted: three accepted, two of them online, give
        // (2/3).
        ++nTotal;
        if (IsOnlineStatus(chn.m_nStatus))
            ++nOnline;
    }
    m_pLoadingDevice = nullptr;
    // A forced node is never removed, even when it is empty.
    if (!bForceNode && pDevNode) {
        if (IsRemoveDeviceNode(CountBelow(pDevNode), dev.m_nDevType, dev)) {
            m_pModel->DeleteItem(pDevNode, pParentItem);
            pDevNode = nullptr;
        }
    }
    if (pDevNode && m_bShowCount)
        pDevNode->m_bean.m_strText += CountSuffix(nOnline, nTotal);
    // Null when the device has no node of its own, even if its channels were added under the
    // organisation.
    return pDevNode;
}

TreeItem* DevicePanel::AddChannelNode(const CChannelBean& chn, TreeItem* pParentItem)
{
    TreeItem prototype;
    prototype.m_bean.m_varData = static_cast<qlonglong>(chn.m_lChnId);
    prototype.m_bean.m_strText = QString::fromStdString(chn.m_strChnName);
    prototype.m_bean.m_nState = chn.m_nStatus;
    prototype.m_bean.m_nOrder = chn.m_nOrder;
    // FilterChannel runs first and may add status icons. A refused channel adds nothing.
    if (!FilterChannel(chn, prototype.m_lstStatusIcon))
        return nullptr;
    GetChannelButtons(chn, prototype.m_lstButton, prototype.m_lstHoverIcon);
    const int nType = ChannelNodeType(chn);
    // Channel types without a node type are dropped after the hooks have run.
    if (nType == 0)
        return nullptr;
    prototype.m_bean.m_nNodeType = nType;
    prototype.m_strIcon = TxtRc::GetChannelIcon(chn, false);
    return m_pModel->AddItem(prototype, pParentItem);
}
