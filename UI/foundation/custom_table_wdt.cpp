/*
 * Finds each row's check in column 0 in one of three forms: a bare QCheckBox cell widget, a
 * centred container, or a checkable item. A click on the column-0 header checks every row, or
 * unchecks them all when all are already checked.
 */
#include "custom_table_wdt.h"

#include "column_fitter.h"
#include "no_focus_delegate.h"

#include <QCheckBox>
#include <QHeaderView>

CustomTableWdt::CustomTableWdt(QWidget* parent) : QTableWidget(parent), m_bCheckAll(true)
{
    QHeaderView* pHeader = horizontalHeader();
    pHeader->setDefaultAlignment(Qt::AlignCenter);
    pHeader->setStretchLastSection(true);
    pHeader->setHighlightSections(false);
    // There is no row selection; only the checks mark rows.
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setItemDelegate(new NoFocusDelegate(this));
    connect(pHeader, &QHeaderView::sectionClicked, this, &CustomTableWdt::CheckAllTableRow);
    ColumnFitter::Attach(this);
}

QCheckBox* CustomTableWdt::RowCheckBox(int row) const
{
    QWidget* pCell = cellWidget(row, 0);
    if (pCell == nullptr)
        return nullptr;
    if (QCheckBox* pBox = qobject_cast<QCheckBox*>(pCell))
        return pBox;
    // A centred check box: a container whose first child is its layout, the second the box.
    const QObjectList& lstChildren = pCell->children();
    if (lstChildren.size() > 1) {
        if (QCheckBox* pBox = qobject_cast<QCheckBox*>(lstChildren.at(1)))
            return pBox;
    }
    // Fallback for a container with another child order: the first direct QCheckBox child.
    return pCell->findChild<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly);
}

QTableWidgetItem* CustomTableWdt::RowCheckItem(int row) const
{
    // An item is checkable by default: only one that was given a check state holds the row's.
    QTableWidgetItem* pItem = item(row, 0);
    return pItem != nullptr && pItem->data(Qt::CheckStateRole).isValid() ? pItem : nullptr;
}

bool CustomTableWdt::IsRowChecked(int row) const
{
    if (const QCheckBox* pBox = RowCheckBox(row))
        return pBox->isChecked();
    // A row with neither a box nor an item holding a check state counts as unchecked.
    const QTableWidgetItem* pItem = RowCheckItem(row);
    return pItem != nullptr && pItem->checkState() == Qt::Checked;
}

void CustomTableWdt::SetRowChecked(int row, bool bChecked)
{
    if (QCheckBox* pBox = RowCheckBox(row))
        pBox->setChecked(bChecked);
    else if (QTableWidgetItem* pItem = RowCheckItem(row))
        pItem->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked);
}

bool CustomTableWdt::IsAllRowsChecked() const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (!IsRowChecked(row))
            return false;
    }
    return true;
}

void CustomTableWdt::SetCheckAllEnabled(bool bEnabled)
{
    m_bCheckAll = bEnabled;
}

void CustomTableWdt::CheckAllTableRow(int col)
{
    if (col != 0 || !m_bCheckAll)
        return;
    // Three rows with two checked: all get checked. All three checked: all get unchecked. No rows:
    // nothing happens.
    const bool bCheck = !IsAllRowsChecked();
    for (int row = 0; row < rowCount(); ++row)
        SetRowChecked(row, bCheck);
}
