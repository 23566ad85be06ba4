/*
 * Shows the partitions of one alarm control panel in a table, sends arm or disarm commands, and
 * defines the tree of panels to pick from. AlarmHostCtrlPanel lists only devices of the panel
 * classes, without channels, and forwards check changes as selection changes. OnSelChanged reads
 * the picked panel's points, and ShowPartitions keeps those with nonzero nIsGroup. Row buttons
 * send for their own row and tool-bar buttons for checked rows. A click on the first header column
 * toggles every row's check.
 */
#include "alarmhost_groupform.h"

#include "ui_alarmhost_groupform.h"

#include "ctrl_point_table.h"

#include "ServiceManager.h"

#include <QHeaderView>
#include <QPushButton>

namespace {

// The device classes of alarm control panels.
const int kAlarmHostDevClasses[] = {3, 6};
// The listing filter that keeps a panel's partitions and zones.
const unsigned int kAlarmPointMask = 64;

// Partition state 0 armed, 1 disarmed.
CtrlPointLook PartitionLook(int nState)
{
    return CtrlPointTable::LookOf(nState, 0, AlarmHostGroupForm::tr("Armed"), 1, AlarmHostGroupForm::tr("Disarmed"));
}

} // namespace

AlarmHostGroupForm::AlarmHostGroupForm(QWidget* parent) : QWidget(parent), ui(new Ui::AlarmHostGroupForm)
{
    ui->setupUi(this);
    ui->btnArm->SetIcons(QStringLiteral(":/pic/button/arm_normal.png"), QStringLiteral(":/pic/button/arm_active.png"),
                         QString());
    ui->btnDisarm->SetIcons(QStringLiteral(":/pic/button/disarm_normal.png"),
                            QStringLiteral(":/pic/button/disarm_active.png"), QString());
    ui->btnAccessCtrl->setObjectName(QStringLiteral("PanelCtrl"));
    connect(ui->oDevicePanel, &DevicePanel::sel_changed, this, &AlarmHostGroupForm::OnSelChanged);
    CtrlPointTable::SetupColumns(ui->tableWidget,
                                 {tr("Channel Name"), tr("Device"), tr("Status"), tr("Alarm Status"), tr("Operation")});
    // A click on any header section reaches checkAll, which acts only on column 0.
    connect(ui->tableWidget->horizontalHeader(), &QHeaderView::sectionClicked, this, &AlarmHostGroupForm::checkAll);
    ui->splitter->setSizes({100, 400});
}

AlarmHostGroupForm::~AlarmHostGroupForm()
{
    delete ui;
}

void AlarmHostGroupForm::ShowPartitions(const CDeviceBean& device, std::list<CChannelBean>& list)
{
    // Zones (nIsGroup 0) are dropped here, because they belong to the zones tab.
    CtrlPointTable::Rebuild(
        ui->tableWidget, device, list, [](const CChannelBean& point) { return point.m_alarmPt.nIsGroup != 0; },
        [this](int row, const CDeviceBean& dev, const CChannelBean& point) { AddPartitionRow(row, dev, point); });
}

void AlarmHostGroupForm::AddPartitionRow(int row, const CDeviceBean& device, const CChannelBean& point)
{
    const CtrlPointTable::RowButtons buttons =
        CtrlPointTable::AddRow(ui->tableWidget, row, device, point, PartitionLook(point.m_alarmPt.nAlarmStatus),
                               QStringLiteral("Action_Arm"), tr("Arm"), QStringLiteral("Action_Disarm"), tr("Disarm"));
    // a row that kept its buttons from the last reading is connected already
    if (buttons.pFirst != nullptr) {
        // Qt::UniqueConnection keeps a repeated connect from doubling the arm or disarm command
        // per click.
        connect(buttons.pFirst, &QPushButton::clicked, this, &AlarmHostGroupForm::OnClickArm, Qt::UniqueConnection);
        connect(buttons.pSecond, &QPushButton::clicked, this, &AlarmHostGroupForm::OnClickDisarm, Qt::UniqueConnection);
    }
}

void AlarmHostGroupForm::SendPointCommand(tagAlarmPointAction action, std::list<qint64>& ids)
{
    CtrlPointTable::Send(ids, tr("Please select at least one item."), [action](std::list<CBatchTaskResult>& items) {
        return CServiceManager::GetInstance()->AlarmPointSetCommand(action, items);
    });
}

bool AlarmHostGroupForm::IsAllChecked()
{
    return CtrlPointTable::IsAllChecked(ui->tableWidget);
}

void AlarmHostGroupForm::OnSelChanged()
{
    CDeviceBean device;
    std::list<CChannelBean> list;
    // Any point of the panel, partition or zone, enables the buttons.
    CtrlPointTable::ReadPicked(ui->oDevicePanel, CHN_TYPE_ALARM_POINT, kAlarmPointMask, ui->btnArm, ui->btnDisarm,
                               device, list);
    // The table is rebuilt from whatever ReadPicked left in device and list.
    ShowPartitions(device, list);
}

void AlarmHostGroupForm::SendRowCommand(tagAlarmPointAction action)
{
    std::list<qint64> ids;
    // sender() must be the clicked row button, so this only works from a row button's slot. No ids
    // means nothing is sent.
    if (CtrlPointTable::RowCommandIds(ui->tableWidget, sender(), __FILE__, 4, ids))
        SendPointCommand(action, ids);
}

void AlarmHostGroupForm::SendCheckedCommand(tagAlarmPointAction action)
{
    std::list<qint64> ids;
    // Nothing is sent unless checked rows yielded ids.
    if (CtrlPointTable::CheckedCommandIds(ui->tableWidget, ids))
        SendPointCommand(action, ids);
}

void AlarmHostGroupForm::OnClickArm()
{
    SendRowCommand(ALARM_POINT_ARM);
}

void AlarmHostGroupForm::OnClickDisarm()
{
    SendRowCommand(ALARM_POINT_DISARM);
}

void AlarmHostGroupForm::on_btnArm_clicked()
{
    SendCheckedCommand(ALARM_POINT_ARM);
}

void AlarmHostGroupForm::on_btnDisarm_clicked()
{
    SendCheckedCommand(ALARM_POINT_DISARM);
}

void AlarmHostGroupForm::checkAll(int col)
{
    // Only the first column's header toggles checks.
    if (col != 0)
        return;
    // Example: three rows with two checked are not all checked, so all three become checked. A
    // second click finds them all checked and clears them. An empty table counts as all checked,
    // so the call asks to uncheck.
    CtrlPointTable::SetAllChecked(ui->tableWidget, !IsAllChecked());
}

// ---- AlarmHostCtrlPanel ----

AlarmHostCtrlPanel::AlarmHostCtrlPanel(QWidget* parent) : DevicePanel(parent, false)
{
    // Off before the one load, so that no panel node ever reads "(0/0)".
    m_bShowCount = false;
    SetTreeMode(false, false, false, false);
    // A check-box change is re-emitted as sel_changed, so checking a panel reaches the same
    // listeners as selecting it.
    connect(this, &DevicePanel::check_changed, this, &DevicePanel::sel_changed);
}

void AlarmHostCtrlPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& channels)
{
    // Adds no channels, so each panel stays a leaf of the tree.
    Q_UNUSED(devId);
    Q_UNUSED(channels);
}

bool AlarmHostCtrlPanel::FilterDevice(const CDeviceBean& device, bool& bForceNode)
{
    // A device of class 3 or 6 is kept and forced to show as a node. Any other class is filtered
    // out and bForceNode is left untouched.
    for (int nClass : kAlarmHostDevClasses) {
        if (device.m_nDevClass == nClass) {
            bForceNode = true;
            return true;
        }
    }
    return false;
}
