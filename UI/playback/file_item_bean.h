#pragma once
// What one row of the checkable record-file tree carries: a group row (any non-zero item type)
// shows its name; a record row shows its recording's start, length and kind.

#include "AvBeans.h"

#include <QString>

class CFileItemBean
{
public:
    virtual ~CFileItemBean() = default;

    // 0 a record row; anything else a group row
    int nItemType = 0;
    // non-zero: the row offers a download in its fourth column
    int nDownloadable = 0;
    // text of a group row
    QString strName;
    // the recording of a record row
    CRecordBean oRecord;
};
