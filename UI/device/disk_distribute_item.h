#pragma once
// One disk of the disk table: its name and how its capacity is taken up, all in one unit of the
// table user's choice.

#include <QString>

class DiskDistributeItem
{
public:
    QString m_strName;
    quint32 m_nCapacity = 0;
    quint32 m_nFree = 0;
    quint32 m_nAllocated = 0;
};
