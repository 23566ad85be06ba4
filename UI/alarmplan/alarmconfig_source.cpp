/*
 * Runs the alarm-source step of the wizard. InitAlarmType builds the type tree from the service,
 * one top-level node per group with its alarm types beneath. Clicking a type node looks up its
 * group's GroupFilter and passes it to AlarmSrcPanel, whose SetSourceFilter reloads the device
 * tree; clicking a group node sets mask 0, which hides every device. Add turns the checked devices
 * or channels into CAlarmSrcBean records based on the current group and type, then appends them to
 * the source list. Each check change is capped at kMaxSources, counting the checked ids together
 * with the sources already listed. The panel and door groups carry Add and Delete buttons that
 * change the service's sub-types and rebuild the tree after a delay.
 */
#include "alarmconfig_source.h"

#include "ui_alarmconfig_source.h"

#include "alarm_common.h"
#include "alarm_record_form.h"
#include "alarmconfig_subtype.h"
#include "pop_info.h"
#include "treemodel.h"
#include "txt_err_code.h"

#include "ConfigBeans.h"
#include "DeviceBeans.h"
#include "ServiceManager.h"
#include "SvcTypes.h"

#include <QCursor>
#include <QTimer>
#include <QToolTip>

namespace {

// the buttons of the type tree
const int kButtonAdd = 100;
// Button ids given to TreeItemButton and compared in the click and hover handlers.
const int kButtonDel = 101;
// what the tree has when no type is chosen
const int kNoGroup = 5009;
// Passed as the external-alarm kind, this turns off the kind filter in GetDeviceChannels.
const int kAnyKind = 2;
// the rebuild after a sub-type change
const int kRebuildDelayMs = 500;

// What a type of each group can be raised by: devices passing the mask, and channels of one type
// (10: the devices themselves).
struct GroupFilter
{
    // The key FilterOf searches for.
    int nGroup;
    // A device passes when its type shares any bit with this mask.
    int nDevTypeMask;
    // The channel type listed under each device; CHN_TYPE_DEVICE_ONLY lists the devices
    // themselves.
    int nChnType;
};
// The device and system groups list devices and every other group lists channels. A group without
// an entry makes the click handler log an error and change nothing.
const GroupFilter kGroupFilters[] = {
    {ALARM_GROUP_DEVICE, 0x3FDF, CHN_TYPE_DEVICE_ONLY}, {ALARM_GROUP_SYSTEM, 0x20, CHN_TYPE_DEVICE_ONLY},
    {ALARM_GROUP_VIDEO, 0x9D17, CHN_TYPE_VIDEO},        {ALARM_GROUP_VCA, 0x9D17, CHN_TYPE_VIDEO},
    {ALARM_GROUP_INPUT, 0x3FFF, CHN_TYPE_ALARM_IN},     {ALARM_GROUP_PANEL, 0x1040, CHN_TYPE_ALARM_POINT},
    {ALARM_GROUP_DOOR, 0x2040, CHN_TYPE_DOOR},          {ALARM_GROUP_EXTERNAL, 0x3FFF, CHN_TYPE_RING},
};

// Searches the table in order and returns the first match, or nullptr when the group has no entry.
const GroupFilter* FilterOf(int nGroup)
{
    for (const GroupFilter& filter : kGroupFilters) {
        if (filter.nGroup == nGroup)
            return &filter;
    }
    return nullptr;
}

bool IsDeviceGroup(int nGroup)
{
    // Sources of these two groups are devices, so GetCheckedIds reads checked devices instead of
    // channels.
    return nGroup == ALARM_GROUP_DEVICE || nGroup == ALARM_GROUP_SYSTEM;
}

} // namespace

// ---- AlarmSrcPanel ----

AlarmSrcPanel::AlarmSrcPanel(QWidget* parent)
    : DevicePanel(parent, false), m_nDevTypeMask(0), m_nChnType(CHN_TYPE_DEVICE_ONLY), m_nExtKind(kAnyKind)
{
    SetTreeMode(true, false, false, false);
}

void AlarmSrcPanel::SetSourceFilter(int nDevTypeMask, int nChnType, int nExtKind)
{
    // The mask starts at 0, which rejects every device until a type is chosen.
    m_nDevTypeMask = nDevTypeMask;
    m_nChnType = nChnType;
    m_nExtKind = nExtKind;
    // Reloads so the new filter takes effect at once.
    Reload();
}

bool AlarmSrcPanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    if ((dev.m_nDevType & m_nDevTypeMask) == 0)
        return false;
    // Devices as sources have no channels to count: "(0/0)" would only mislead.
    bForceNode = m_nChnType == CHN_TYPE_DEVICE_ONLY;
    // Channel counts are shown only when channels are listed.
    m_bShowCount = !bForceNode;
    return true;
}

void AlarmSrcPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    const unsigned int nFlag = m_nChnType == CHN_TYPE_VIDEO ? 1 : 0;
    const int nRet = CServiceManager::GetInstance()->DevGetChannelList(devId, m_nChnType, nFlag, lstChn);
    // On failure the error is shown and the kind filter is skipped.
    if (nRet != 0) {
        ShowError(nRet);
        return;
    }
    // The external group passes its chosen type value as the kind, so only ring channels of that
    // kind remain.
    if (m_nChnType == CHN_TYPE_RING && m_nExtKind != kAnyKind)
        lstChn.remove_if([this](const CChannelBean& chn) { return chn.m_nExtAlarmKind != m_nExtKind; });
}

// ---- AlarmConfigSource ----

AlarmConfigSource::AlarmConfigSource(QWidget* parent)
    : QWidget(parent), ui(new Ui::AlarmConfigSource), m_pTypeModel(nullptr), m_nCurGroup(kNoGroup), m_nCurType(-1)
{
    ui->setupUi(this);
    // The model gets no parent, so the destructor deletes it.
    m_pTypeModel = new TreeModel(ui->oAlarmTypeTree, false, false, false, true, 0, nullptr);
    ui->oAlarmTypeTree->setModel(m_pTypeModel);
    ui->oSrcList->SetEditable(true);
    ui->frame->setObjectName(QStringLiteral("TableViewframe"));
    ui->btnAlarmType->setObjectName(QStringLiteral("PanelCtrl"));
    ui->btnAlarmSource->setObjectName(QStringLiteral("PanelCtrl"));
    ui->btnAdd->setObjectName(QStringLiteral("btnStep1"));
    ui->btnAdd->setIcon(QIcon(QStringLiteral(":/pic/widget/import_normal.png")));
    connect(ui->oAlarmTypeTree, &TreeViewEx::click_left_button, this, &AlarmConfigSource::OnClickAlarmTypeTree);
    connect(ui->oAlarmTypeTree, &TreeViewEx::mouse_over_button, this, &AlarmConfigSource::OnMouseOverTreeButton);
    // Every check change passes through SelchlChanged, which enforces the source limit.
    connect(ui->oAlarmSrcPanel, &DevicePanel::check_changed, this, &AlarmConfigSource::SelchlChanged);
}

AlarmConfigSource::~AlarmConfigSource()
{
    // The model is deleted before the form that holds its view.
    delete m_pTypeModel;
    delete ui;
}

void AlarmConfigSource::SetLinkRules(const std::list<CAlarmLinkRule>& lstRule)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    QList<CAlarmSrcBean> lstSrc;
    for (const CAlarmLinkRule& rule : lstRule) {
        // Sources keep the rules' order. CheckAlarmSubType runs for each positive sub-type before
        // InitAlarmType builds the tree.
        lstSrc.append(rule.m_src);
        if (rule.m_src.m_nSubType > 0)
            pSvc->CheckAlarmSubType(rule.m_src.m_nSubType);
    }
    ui->oSrcList->SetAlarmSources(lstSrc);
    // The type tree is built only after the sources are shown.
    InitAlarmType();
}

void AlarmConfigSource::GetAlarmSources(QList<CAlarmSrcBean>& lstSrc) const
{
    // The output is cleared so it holds only the source list's records.
    lstSrc.clear();
    ui->oSrcList->GetAlarmSources(lstSrc);
}

void AlarmConfigSource::InitAlarmType()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CCustomizedInfo custom;
    pSvc->GetSysConfig(900, custom);

    m_pTypeModel->BeginUpdate(false);
    // Each integer from ALARM_GROUP_DEVICE to ALARM_GROUP_EXTERNAL becomes a top-level node whose
    // data is that group value.
    for (int nGroup = ALARM_GROUP_DEVICE; nGroup <= ALARM_GROUP_EXTERNAL; ++nGroup) {
        TreeItem group;
        group.m_bean.m_varData = nGroup;
        // The system group is labelled with the product name from the customized config rather
        // than a group name.
        group.m_bean.m_strText = nGroup == ALARM_GROUP_SYSTEM ? QString::fromUtf8(custom.m_strProductName.c_str())
                                                              : AlarmRecordForm::GetAlarmGroupName(nGroup);
        group.m_strIcon = QStringLiteral(":/pic/widget/folder_expand.png");
        // Only the panel and door groups get an Add button, and only their type nodes get a Delete
        // button.
        const bool bSubTypes = nGroup == ALARM_GROUP_PANEL || nGroup == ALARM_GROUP_DOOR;
        if (bSubTypes) {
            group.m_lstButton.append(TreeItemButton(kButtonAdd, QStringLiteral(":/pic/button/add_normal.png")));
            group.m_lstHoverIcon.append(QStringLiteral(":/pic/button/add_active.png"));
        }
        TreeItem* pGroup = m_pTypeModel->AddItem(group, nullptr);

        std::list<long long> lstType;
        pSvc->GetAlarmType(nGroup, lstType);
        for (long long lValue : lstType) {
            TreeItem node;
            // The value is cast to int; the click handler reads it back as the sub-type, kind or
            // alarm type.
            node.m_bean.m_varData = static_cast<int>(lValue);
            node.m_bean.m_nNodeType = TREE_NODE_ALARM_TYPE;
            if (nGroup == ALARM_GROUP_EXTERNAL) {
                node.m_bean.m_strText = AlarmRecordForm::GetExternalAlarmName(static_cast<int>(lValue));
            } else if (bSubTypes) {
                // A panel or door node is named by its group's alarm type, with the value as the
                // sub-type.
                node.m_bean.m_strText = AlarmRecordForm::GetAlarmTypeName(
                    nGroup == ALARM_GROUP_PANEL ? ALARM_TYPE_PANEL : ALARM_TYPE_DOOR, lValue);
                node.m_lstButton.append(TreeItemButton(kButtonDel, QStringLiteral(":/pic/button/del_normal.png")));
                node.m_lstHoverIcon.append(QStringLiteral(":/pic/button/del_active.png"));
            } else if (pSvc->IsRecoverAlarm(static_cast<int>(lValue)) == 1) {
                // Types for which IsRecoverAlarm returns 1 get no node.
                continue;
            } else {
                node.m_bean.m_strText = AlarmRecordForm::GetAlarmTypeName(static_cast<int>(lValue), 0);
            }
            m_pTypeModel->AddItem(node, pGroup);
        }
    }
    m_pTypeModel->EndUpdate(true, false);
}

void AlarmConfigSource::OnClickAlarmTypeTree(long nButton, QModelIndex& index)
{
    Q_UNUSED(index);
    TreeItem* pItem = ui->oAlarmTypeTree->GetCurrentItem();
    if (pItem == nullptr)
        return;
    // On a group node this is the group; on a type node it is the type, kind or sub-type.
    const int nValue = pItem->m_bean.m_varData.toInt();
    if (nButton == kButtonDel) {
        CServiceManager::GetInstance()->RemoveAlarmSubType(nValue);
        // The page is the timer's context: a wizard closed meanwhile is never touched.
        QTimer::singleShot(kRebuildDelayMs, this, &AlarmConfigSource::InitAlarmType);
        return;
    }
    if (nButton == kButtonAdd) {
        // The Add button sits only on group nodes, so the value is a group; anything else is
        // logged and ignored.
        if (nValue != ALARM_GROUP_PANEL && nValue != ALARM_GROUP_DOOR) {
            AlarmLog(4, __FILE__, __LINE__, QStringLiteral("Invalid alarm group %1").arg(nValue));
            return;
        }
        // 1 asks for a panel sub-type, 0 for a door one.
        AlarmConfigSubType dlg(nValue == ALARM_GROUP_PANEL ? 1 : 0, this);
        if (dlg.exec() == QDialog::Accepted)
            QTimer::singleShot(kRebuildDelayMs, this, &AlarmConfigSource::InitAlarmType);
        return;
    }
    if (pItem->m_bean.m_nNodeType == TREE_NODE_ALARM_TYPE) {
        const TreeItem* pParent = pItem->Parent();
        // A node without a parent looks up group 0.
        const int nGroup = pParent != nullptr ? pParent->m_bean.m_varData.toInt() : 0;
        const GroupFilter* pFilter = FilterOf(nGroup);
        if (pFilter == nullptr) {
            AlarmLog(4, __FILE__, __LINE__, QStringLiteral("Invalid alarm group %1").arg(nGroup));
            return;
        }
        m_nCurType = nValue;
        m_nCurGroup = nGroup;
        // For the external group the type value also serves as the kind filter; other groups allow
        // any kind.
        ui->oAlarmSrcPanel->SetSourceFilter(pFilter->nDevTypeMask, pFilter->nChnType,
                                            nGroup == ALARM_GROUP_EXTERNAL ? m_nCurType : kAnyKind);
        return;
    }
    // Any other node, such as a group node, clears the choice; mask 0 then empties the source
    // tree.
    m_nCurGroup = kNoGroup;
    m_nCurType = -1;
    ui->oAlarmSrcPanel->SetSourceFilter(0, CHN_TYPE_DEVICE_ONLY, kAnyKind);
}

bool AlarmConfigSource::GetCheckedIds(QList<qint64>& lstId, bool bWarn)
{
    if (IsDeviceGroup(m_nCurGroup))
        return ui->oAlarmSrcPanel->GetCheckedDevices(lstId, bWarn);
    return ui->oAlarmSrcPanel->GetCheckedChannels(lstId, bWarn);
}

void AlarmConfigSource::on_btnAdd_clicked()
{
    QList<qint64> lstId;
    // Nothing is added when GetCheckedIds fails.
    if (!GetCheckedIds(lstId, true))
        return;
    QList<CAlarmSrcBean> lstSrc;
    for (qint64 lId : lstId) {
        CAlarmSrcBean src;
        src.m_lSrcId = lId;
        // External sources get ALARM_TYPE_INPUT_START and no sub-type. Door and panel sources get
        // their fixed type and the chosen sub-type; door sub-type 3 with two channels checked
        // gives two records of ALARM_TYPE_DOOR, sub-type 3. Other groups use the chosen type
        // itself.
        if (m_nCurGroup == ALARM_GROUP_EXTERNAL) {
            src.m_nAlarmType = ALARM_TYPE_INPUT_START;
        } else if (m_nCurGroup == ALARM_GROUP_DOOR) {
            src.m_nAlarmType = ALARM_TYPE_DOOR;
            src.m_nSubType = m_nCurType;
        } else if (m_nCurGroup == ALARM_GROUP_PANEL) {
            src.m_nAlarmType = ALARM_TYPE_PANEL;
            src.m_nSubType = m_nCurType;
        } else {
            src.m_nAlarmType = m_nCurType;
        }
        lstSrc.append(src);
    }
    ui->oSrcList->AddAlarmSources(lstSrc);
    // The checks are cleared so the next Add starts from nothing.
    ui->oAlarmSrcPanel->ClearChecked();
}

void AlarmConfigSource::SelchlChanged()
{
    QList<qint64> lstId;
    // Silent here: on failure the check is left as it stands.
    if (!GetCheckedIds(lstId, false))
        return;
    // With 120 sources listed and 9 ids checked, 129 exceeds 128, so the last check is undone and
    // a message is shown. Checked ids already in the list still count.
    if (lstId.size() + ui->oSrcList->GetSourceCount() > kMaxSources) {
        ui->oAlarmSrcPanel->RestoreLastCheck();
        PopInfo::GetInstance()->ShowMsg(
            PopMsg(1, tr("The number of selected alarm sources reached the upper limit."), "", -1, ""));
    }
}

void AlarmConfigSource::OnMouseOverTreeButton(int nButton)
{
    // Tooltips for the tree's Add and Delete buttons; other ids show nothing.
    if (nButton == kButtonDel)
        QToolTip::showText(QCursor::pos(), tr("Delete"));
    else if (nButton == kButtonAdd)
        QToolTip::showText(QCursor::pos(), tr("Add"));
}
