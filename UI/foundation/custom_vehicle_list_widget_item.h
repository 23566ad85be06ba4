#pragma once
// A list item of the live plate-monitoring list that carries its whole vehicle record, so that
// a click on the item gives the record back.

#include "RecognitionBeans.h"

#include <QListWidgetItem>

class CustomVehicleListWidgetItem : public QListWidgetItem
{
public:
    // Adds the item to view (which owns it) with its own copy of info.
    CustomVehicleListWidgetItem(QListWidget* view, const CVehicleRecordLogInfo& info);

    CVehicleRecordLogInfo m_info;
};
