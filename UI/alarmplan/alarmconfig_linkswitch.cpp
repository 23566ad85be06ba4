/*
 * Builds the alarm-output action table: a tree of alarm-output channels of devices passing a type
 * mask, and a table holding only a check mark and a channel. The records carry only a channel, so
 * each row is given -1 as its value and GetLinkSwitch reads back just the channels. The count of
 * other actions comes from link_switch_changed.
 */
#include "alarmconfig_linkswitch.h"

namespace {

// A device passes when its type shares any bit with this mask.
const int kOutputDeviceTypes = 0x3FFF;

} // namespace

LinkSwitchPanel::LinkSwitchPanel(QWidget* parent) : LinkChnPanel(parent, CHN_TYPE_ALARM_OUT, 0)
{
    SetTreeMode(true, false, false, false);
}

bool LinkSwitchPanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    // The mask is tested first; the base filter then decides, and it may set bForceNode.
    return (dev.m_nDevType & kOutputDeviceTypes) != 0 && DevicePanel::FilterDevice(dev, bForceNode);
}

AlarmConfigLinkSwitch::AlarmConfigLinkSwitch(QWidget* parent)
    : AlarmConfigLinkChn(new LinkSwitchPanel(), {QStringLiteral("√"), tr("Alarm Output")}, 0, parent)
{
    resize(556, 300);
}

qint32 AlarmConfigLinkSwitch::OtherSourceActions()
{
    qint32 nCount = 0;
    emit link_switch_changed(nCount);
    return nCount;
}

void AlarmConfigLinkSwitch::SetLinkSwitch(const std::list<CLinkSwitchBean>& lstLink)
{
    QList<QPair<CHN_ID, int>> lstRow;
    // -1 marks a row with no value.
    for (const CLinkSwitchBean& link : lstLink)
        lstRow.append({link.lChnId, -1});
    SetRows(lstRow);
}

void AlarmConfigLinkSwitch::GetLinkSwitch(std::list<CLinkSwitchBean>& lstLink) const
{
    lstLink.clear();
    for (int nRow = 0; nRow < RowCount(); ++nRow) {
        CLinkSwitchBean link;
        link.lChnId = RowChannel(nRow);
        lstLink.push_back(link);
    }
}
