/*
 * Manual door control: a tree of access-control devices feeds a table of the picked device's
 * doors, and open or close commands go out for one row or for every checked row. A change of
 * selection or check in the tree makes OnSelChanged fill the device and its door channels through
 * CtrlPointTable::ReadPicked and rebuild the table. Each rebuilt row gets Open and Close buttons
 * wired to the row slots. Row buttons and toolbar buttons both gather channel ids and pass them to
 * SendDoorCommand, which hands them to the service manager's DoorSetCommand through
 * CtrlPointTable::Send. AccessCtrlPanel keeps the tree to controller devices and adds no channel
 * nodes.
 */
#include "accessctrl_chnform.h"

#include "ui_accessctrl_chnform.h"

#include "ctrl_point_table.h"

#include "ServiceManager.h"

#include <QPushButton>

namespace {

// The device classes of access controllers.
const int kAccessDevClasses[] = {3, 7};
// Door channels, and the listing filter that keeps them.
const unsigned int kDoorMask = 128;

// Door status 0 open, 1 closed; any other is a state the device reports beyond these.
CtrlPointLook DoorLook(int nDoorStatus)
{
    return CtrlPointTable::LookOf(nDoorStatus, 0, AccessCtrlChnForm::tr("Open"), 1, AccessCtrlChnForm::tr("Closed"));
}

} // namespace

AccessCtrlChnForm::AccessCtrlChnForm(QWidget* parent) : QWidget(parent), ui(new Ui::AccessCtrlChnForm)
{
    ui->setupUi(this);
    ui->btnOpen->SetIcons(QStringLiteral(":/pic/button/open_door_normal.png"),
                          QStringLiteral(":/pic/button/open_door_active.png"), QString());
    ui->btnClose->SetIcons(QStringLiteral(":/pic/button/close_door_normal.png"),
                           QStringLiteral(":/pic/button/close_door_active.png"), QString());
    ui->btnAccessCtrl->setObjectName(QStringLiteral("PanelCtrl"));
    // Every selection change in the tree rereads the picked device and rebuilds the door table.
    connect(ui->oDevicePanel, &DevicePanel::sel_changed, this, &AccessCtrlChnForm::OnSelChanged);
    CtrlPointTable::SetupColumns(ui->tableWidget,
                                 {tr("Channel Name"), tr("Device"), tr("Status"), tr("Door Status"), tr("Operation")});
    ui->splitter->setSizes({100, 400});
}

AccessCtrlChnForm::~AccessCtrlChnForm()
{
    delete ui;
}

void AccessCtrlChnForm::AddDoorRow(int row, const CDeviceBean& device, const CChannelBean& channel)
{
    const CtrlPointTable::RowButtons buttons = CtrlPointTable::AddRow(
        ui->tableWidget, row, device, channel, DoorLook(channel.m_nDoorStatus), QStringLiteral("Action_Open"),
        tr("Open Door"), QStringLiteral("Action_Close"), tr("Close Door"));
    // a row that kept its buttons from the last reading is connected already
    if (buttons.pFirst != nullptr) {
        // Qt::UniqueConnection stops a button reused across rebuilds from gaining a second
        // connection, so one click still sends one command.
        connect(buttons.pFirst, &QPushButton::clicked, this, &AccessCtrlChnForm::OnClickOpen, Qt::UniqueConnection);
        connect(buttons.pSecond, &QPushButton::clicked, this, &AccessCtrlChnForm::OnClickClose, Qt::UniqueConnection);
    }
}

void AccessCtrlChnForm::ShowDoors(const CDeviceBean& device, const std::list<CChannelBean>& channels)
{
    // The filter accepts every channel, so each door passed in gets a row, built by AddDoorRow.
    CtrlPointTable::Rebuild(
        ui->tableWidget, device, channels, [](const CChannelBean&) { return true; },
        [this](int row, const CDeviceBean& dev, const CChannelBean& channel) { AddDoorRow(row, dev, channel); });
}

void AccessCtrlChnForm::SendDoorCommand(tagDoorAction action, std::list<qint64>& channelIds)
{
    // The action is captured by value; the lambda receives the batch items built from the ids, and
    // the hint text is what shows when the list is empty.
    CtrlPointTable::Send(channelIds, tr("Please select at least one item."),
                         [action](std::list<CBatchTaskResult>& items) {
                             return CServiceManager::GetInstance()->DoorSetCommand(action, items);
                         });
}

void AccessCtrlChnForm::OnSelChanged()
{
    CDeviceBean device;
    std::list<CChannelBean> channels;
    // The toolbar buttons are passed along with the panel; device and channels are filled here as
    // outputs for ShowDoors.
    CtrlPointTable::ReadPicked(ui->oDevicePanel, CHN_TYPE_DOOR, kDoorMask, ui->btnOpen, ui->btnClose, device, channels);
    ShowDoors(device, channels);
}

void AccessCtrlChnForm::SendRowCommand(tagDoorAction action)
{
    std::list<qint64> channelIds;
    // sender() has to be the row's own button, so this works only from a row button's slot; when
    // no ids come back, nothing is sent.
    if (CtrlPointTable::RowCommandIds(ui->tableWidget, sender(), __FILE__, 3, channelIds))
        SendDoorCommand(action, channelIds);
}

void AccessCtrlChnForm::SendCheckedCommand(tagDoorAction action)
{
    std::list<qint64> channelIds;
    if (CtrlPointTable::CheckedCommandIds(ui->tableWidget, channelIds))
        SendDoorCommand(action, channelIds);
}

void AccessCtrlChnForm::OnClickOpen()
{
    SendRowCommand(DOOR_ACTION_OPEN);
}

void AccessCtrlChnForm::OnClickClose()
{
    SendRowCommand(DOOR_ACTION_CLOSE);
}

void AccessCtrlChnForm::on_btnOpen_clicked()
{
    SendCheckedCommand(DOOR_ACTION_OPEN);
}

void AccessCtrlChnForm::on_btnClose_clicked()
{
    SendCheckedCommand(DOOR_ACTION_CLOSE);
}

// ---- AccessCtrlPanel ----

AccessCtrlPanel::AccessCtrlPanel(QWidget* parent) : DevicePanel(parent, false)
{
    // Off before the one load, so that no device node ever reads "(0/0)".
    m_bShowCount = false;
    SetTreeMode(false, false, false, false);
    // A check change is re-emitted as sel_changed, so checking a device refreshes the door table
    // just as selecting it does.
    connect(this, &DevicePanel::check_changed, this, &DevicePanel::sel_changed);
}

bool AccessCtrlPanel::FilterDevice(const CDeviceBean& device, bool& bForceNode)
{
    // A device of either listed class is kept and sets bForceNode; every other device is left out,
    // and its bForceNode is not touched.
    for (int nClass : kAccessDevClasses) {
        if (device.m_nDevClass == nClass) {
            bForceNode = true;
            return true;
        }
    }
    return false;
}

void AccessCtrlPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& channels)
{
    // No channels are added, so the tree's device nodes carry no channel children.
    Q_UNUSED(devId);
    Q_UNUSED(channels);
}
