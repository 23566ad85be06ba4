/*
 * Lets the operator pick cameras and devices on two tabs and hands back their device ids. Both
 * trees share one filter function, which has no context of its own. The ids to leave out are
 * therefore kept in a function-local static that each constructor overwrites; they stay there
 * after the dialog closes, until the next one opens.
 */
#include "add_alarm_source_dlg.h"

#include "alarmcfg_camera_panel.h"
#include "alarmcfg_device_panel.h"
#include "pop_info.h"
#include "ui_add_alarm_source_dlg.h"

#include <QTabWidget>

namespace {

// The ids of the editor that opened the picker last; only the GUI thread reads and writes them.
QList<qint64>& ExcludedIds()
{
    static QList<qint64> s_lstIds;
    return s_lstIds;
}

// Keeps first-seen order and drops repeats. The device id is the low 32 bits read as signed, e.g.
// 0x500000007 gives 7.
void AppendDevicesOf(const QList<qlonglong>& lstIds, QList<qint64>& lstOut)
{
    for (qlonglong lId : lstIds) {
        const qint64 lDev = static_cast<qint64>(static_cast<qint32>(lId & 0xFFFFFFFF));
        if (!lstOut.contains(lDev))
            lstOut << lDev;
    }
}

} // namespace

bool AlarmSourceFilter(const CDeviceBean& dev)
{
    // Two device types are never offered, whatever their state.
    if (dev.m_nDevType == 2 || dev.m_nDevType == 36868)
        return false;
    if (!IsOnlineStatus(dev.m_nStatus))
        return false;
    return !ExcludedIds().contains(static_cast<qint64>(dev.m_lDevId));
}

AddAlarmSourceDlg::AddAlarmSourceDlg(const QList<qint64>& lstExclude, QWidget* parent)
    : DialogEx(parent), ui(new Ui::AddAlarmSourceDlg), m_pTabWidget(nullptr)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_pTabWidget = new QTabWidget(this);
    ui->verticalLayout->addWidget(m_pTabWidget);
    m_pTabWidget->addTab(ui->oGroupPanel, tr("Camera"));
    m_pTabWidget->addTab(ui->oDevicePanel, tr("Device"));
    m_pTabWidget->setCurrentIndex(0);
    // Filled before the panels receive the filter that reads it.
    ExcludedIds() = lstExclude;
    // Names for the style sheet; the slots stay connected by the form's names.
    ui->btnOk->setObjectName(QStringLiteral("btnPublic"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->oGroupPanel->SetFilter(true, false, false, false, AlarmSourceFilter);
    ui->oDevicePanel->SetFilter(true, false, false, false, AlarmSourceFilter);
}

AddAlarmSourceDlg::~AddAlarmSourceDlg()
{
    delete ui;
}

void AddAlarmSourceDlg::GetSelectedIds(QList<qint64>& lstIds)
{
    lstIds.clear();
    QList<CHN_ID> lstChn;
    QList<DEV_ID> lstDev;
    ui->oGroupPanel->GetCheckedChannels(lstChn, false);
    ui->oDevicePanel->GetCheckedDevices(lstDev, false);
    AppendDevicesOf(lstChn, lstIds);
    AppendDevicesOf(lstDev, lstIds);
}

void AddAlarmSourceDlg::on_btnOk_clicked()
{
    QList<CHN_ID> lstChn;
    QList<DEV_ID> lstDev;
    ui->oGroupPanel->GetCheckedChannels(lstChn, false);
    ui->oDevicePanel->GetCheckedDevices(lstDev, false);
    // Only checks that something is ticked; GetSelectedIds reads the ids again after the dialog
    // returns.
    if (lstChn.isEmpty() && lstDev.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select at least one record."), "", -1, ""));
        return;
    }
    accept();
}

void AddAlarmSourceDlg::on_btnCancel_clicked()
{
    reject();
}
