#include "by_file_item.h"

ByFileItem::ByFileItem(qint64 lValue) : QTableWidgetItem(QTableWidgetItem::Type), m_lValue(lValue) {}

ByFileItem::~ByFileItem() = default;

qint64 ByFileItem::GetValue() const
{
    return m_lValue;
}
