/*
 * Copies the record into the item, and Qt inserts the item into view.
 */
#include "custom_list_widget_item.h"

CustomListWidgetItem::CustomListWidgetItem(QListWidget* view, const CFaceSnapLogInfo& info)
    : QListWidgetItem(view, QListWidgetItem::Type), m_info(info)
{
}
