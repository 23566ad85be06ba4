#pragma once
// One row of the group device list: a member of the shown group with its device's state.

#include <QString>

class GroupDevItem
{
public:
    QString strName;    // the member's name as the group holds it
    QString strAddress; // the device's second address when it has one, else its address
    int nStatus = -1;   // the device's status code (0, 2014 and 5095 online)
    int nDevId = -1;    // the member device
    int nGroupId = -1;  // the group the row was loaded for
};
