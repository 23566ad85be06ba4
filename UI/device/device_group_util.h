#pragma once
// What the group dialogs and lists of device management share: the shown name of a group and
// the creation of a new group by name, with the default group's name kept for the default group.

#include <QString>

#include <string>

class QWidget;

class DeviceGroupUtil
{
public:
    // The default group (id 1) is named in the operator's language, whatever its stored name.
    static QString DisplayName(long long lGroupId, const std::string& strStoredName);
    // Asks a name (the group-name dialog, parent pParent) and adds the group. Refusals are shown
    // on the message bar. True when a group was added.
    static bool AddGroupByName(QWidget* pParent);
    // A name the operator gave a group that reads as the default group's: refused with the
    // library's "name exists" text on the message bar. True when refused.
    static bool RefuseDefaultName(const QString& strName);
};
