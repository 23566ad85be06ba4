#include "patrol_list.h"

QString& PatrolList::GetStreamName(int nStreamType)
{
    static QString s_strName;
    switch (nStreamType) {
    case 0:
        s_strName = tr("Main");
        break;
    case 1:
        s_strName = tr("Sub");
        break;
    case 2:
        s_strName = tr("Third");
        break;
    case 255:
        s_strName = tr("Auto");
        break;
    default:
        s_strName.clear();
        break;
    }
    return s_strName;
}
