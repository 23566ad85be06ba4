/*
 * Copies the record into the item, and Qt inserts the item into view.
 */
#include "custom_vehicle_list_widget_item.h"

CustomVehicleListWidgetItem::CustomVehicleListWidgetItem(QListWidget* view, const CVehicleRecordLogInfo& info)
    : QListWidgetItem(view, QListWidgetItem::Type), m_info(info)
{
}
