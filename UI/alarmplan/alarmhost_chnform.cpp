/*
 * Shows the zones of one alarm control panel in a table and sends bypass or unbypass commands for
 * them. A pick change in the device tree reads the panel's points through
 * CtrlPointTable::ReadPicked. ShowZones then rebuilds the table, keeping only points whose
 * nIsGroup is 0, and AddZoneRow builds each row. A row button's click goes to SendRowCommand with
 * that row's ids, and a tool-bar button goes to SendCheckedCommand with the checked rows' ids.
 * Both end in SendPointCommand, which makes one AlarmPointSetCommand call through the service
 * manager for the whole id list.
 */
#include "alarmhost_chnform.h"

#include "ui_alarmhost_chnform.h"

#include "ctrl_point_table.h"

#include "ServiceManager.h"

#include <QPushButton>

namespace {

// The listing filter that keeps a panel's partitions and zones.
const unsigned int kZoneMask = 64;

// Zone state 2 bypassed, 3 unbypassed; the arming states of partitions read "--" here.
CtrlPointLook ZoneLook(int nState)
{
    return CtrlPointTable::LookOf(nState, 2, AlarmHostChnForm::tr("Bypassed"), 3, AlarmHostChnForm::tr("Unbypassed"));
}

} // namespace

AlarmHostChnForm::AlarmHostChnForm(QWidget* parent) : QWidget(parent), ui(new Ui::AlarmHostChnForm)
{
    ui->setupUi(this);
    ui->btnBypass->SetIcons(QStringLiteral(":/pic/button/bypass_normal.png"),
                            QStringLiteral(":/pic/button/bypass_active.png"), QString());
    ui->btnCancelBypass->SetIcons(QStringLiteral(":/pic/button/cancel_bypass_normal.png"),
                                  QStringLiteral(":/pic/button/cancel_bypass_active.png"), QString());
    ui->btnAccessCtrl->setObjectName(QStringLiteral("PanelCtrl"));
    // Each change of the tree's pick refills the table from that panel's points.
    connect(ui->oDevicePanel, &DevicePanel::sel_changed, this, &AlarmHostChnForm::OnSelChanged);
    CtrlPointTable::SetupColumns(ui->tableWidget,
                                 {tr("Channel Name"), tr("Device"), tr("Status"), tr("Alarm Status"), tr("Operation")});
    // The starting split gives the tree and the table widths in a 1:4 ratio.
    ui->splitter->setSizes({100, 400});
}

AlarmHostChnForm::~AlarmHostChnForm()
{
    delete ui;
}

void AlarmHostChnForm::ShowZones(const CDeviceBean& device, std::list<CChannelBean>& list)
{
    // The filter drops partitions (nIsGroup nonzero), and the callback routes each kept point to
    // AddZoneRow.
    CtrlPointTable::Rebuild(
        ui->tableWidget, device, list, [](const CChannelBean& point) { return point.m_alarmPt.nIsGroup == 0; },
        [this](int row, const CDeviceBean& dev, const CChannelBean& point) { AddZoneRow(row, dev, point); });
}

void AlarmHostChnForm::AddZoneRow(int row, const CDeviceBean& device, const CChannelBean& point)
{
    // The two row buttons carry the object names Action_Bypass and Action_CancelBypass, and their
    // clicks are wired just below.
    const CtrlPointTable::RowButtons buttons = CtrlPointTable::AddRow(
        ui->tableWidget, row, device, point, ZoneLook(point.m_alarmPt.nAlarmStatus), QStringLiteral("Action_Bypass"),
        tr("Bypass"), QStringLiteral("Action_CancelBypass"), tr("Unbypass"));
    // a row that kept its buttons from the last reading is connected already
    if (buttons.pFirst != nullptr) {
        // Qt::UniqueConnection stops a repeated connect to the same slot from sending the command
        // twice per click.
        connect(buttons.pFirst, &QPushButton::clicked, this, &AlarmHostChnForm::OnClickBypass, Qt::UniqueConnection);
        connect(buttons.pSecond, &QPushButton::clicked, this, &AlarmHostChnForm::OnClickCancelBypass,
                Qt::UniqueConnection);
    }
}

void AlarmHostChnForm::SendPointCommand(tagAlarmPointAction action, std::list<qint64>& ids)
{
    // The lambda holds the action by value and returns the service's result for Send to handle.
    CtrlPointTable::Send(ids, tr("Please select at least one item."), [action](std::list<CBatchTaskResult>& items) {
        return CServiceManager::GetInstance()->AlarmPointSetCommand(action, items);
    });
}

void AlarmHostChnForm::OnSelChanged()
{
    CDeviceBean device;
    std::list<CChannelBean> list;
    // Any point of the panel, partition or zone, enables the buttons.
    CtrlPointTable::ReadPicked(ui->oDevicePanel, CHN_TYPE_ALARM_POINT, kZoneMask, ui->btnBypass, ui->btnCancelBypass,
                               device, list);
    // The table is rebuilt from whatever ReadPicked left in device and list.
    ShowZones(device, list);
}

void AlarmHostChnForm::SendRowCommand(tagAlarmPointAction action)
{
    std::list<qint64> ids;
    // sender() names the clicked row button, so this works only when called from a row button's
    // slot. Nothing is sent when no ids come back.
    if (CtrlPointTable::RowCommandIds(ui->tableWidget, sender(), __FILE__, 4, ids))
        SendPointCommand(action, ids);
}

void AlarmHostChnForm::SendCheckedCommand(tagAlarmPointAction action)
{
    std::list<qint64> ids;
    // Nothing is sent unless checked rows yielded ids.
    if (CtrlPointTable::CheckedCommandIds(ui->tableWidget, ids))
        SendPointCommand(action, ids);
}

void AlarmHostChnForm::OnClickBypass()
{
    // A row button acts on its own row's zone alone.
    SendRowCommand(ALARM_POINT_BYPASS);
}

void AlarmHostChnForm::OnClickCancelBypass()
{
    SendRowCommand(ALARM_POINT_CANCEL_BYPASS);
}

void AlarmHostChnForm::on_btnBypass_clicked()
{
    // A tool-bar button acts on every checked row.
    SendCheckedCommand(ALARM_POINT_BYPASS);
}

void AlarmHostChnForm::on_btnCancelBypass_clicked()
{
    SendCheckedCommand(ALARM_POINT_CANCEL_BYPASS);
}
