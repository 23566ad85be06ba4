/*
 * Keeps picture tiles as the cell widgets of a table. Every query walks them through ForEachTile,
 * which visits cells row by row and skips cells holding no tile. A click is reported by the tile's
 * id, and a change of current cell moves the current mark from the old tile to the new one.
 * ArrangeTiles reflows the same tile objects into a new column count. The delegate set in the
 * constructor shares m_lstMoving by reference, so emptying the grid during a reflow does not
 * delete the tiles being moved.
 */
#include "pictablewidget.h"

#include "face_showpictruewdt.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace {

// Paints cells as the view's default delegate does. The view hands a cell's widget to its
// delegate to be deleted when the cell goes; a tile the grid is moving is kept instead.
class TileDelegate : public QStyledItemDelegate
{
public:
    // Stores a reference to the grid's list rather than a copy, so each call sees what the list
    // holds at that moment.
    TileDelegate(const QList<FaceShowPictrueWdt*>& lstMoving, QObject* parent)
        : QStyledItemDelegate(parent), m_lstMoving(lstMoving)
    {
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* pTile = qobject_cast<FaceShowPictrueWdt*>(editor)) {
            if (m_lstMoving.contains(pTile))
                return;
        }
        // Widgets that are not tiles, and tiles not being moved, go to the default destruction.
        QStyledItemDelegate::destroyEditor(editor, index);
    }

private:
    const QList<FaceShowPictrueWdt*>& m_lstMoving;
};

} // namespace

PicTableWidget::PicTableWidget(QWidget* parent) : QTableWidget(parent)
{
    setItemDelegate(new TileDelegate(m_lstMoving, this));
    setMouseTracking(true);
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Selection is off, so the grid marks its current cell only through the tiles' own current
    // mark.
    setFocusPolicy(Qt::NoFocus);
    horizontalHeader()->hide();
    connect(this, &QTableWidget::cellClicked, this, &PicTableWidget::OnCellClicked);
    connect(this, &QTableWidget::currentCellChanged, this, &PicTableWidget::OnCurrentCellChanged);
}

FaceShowPictrueWdt* PicTableWidget::TileAt(int row, int column) const
{
    return qobject_cast<FaceShowPictrueWdt*>(cellWidget(row, column));
}

void PicTableWidget::OnCellClicked(int row, int column)
{
    if (FaceShowPictrueWdt* pTile = TileAt(row, column))
        emit picClicked(pTile->GetId());
}

void PicTableWidget::OnCurrentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn)
{
    // With no previous current cell the row and column are -1, and TileAt then finds no tile.
    if (FaceShowPictrueWdt* pOld = TileAt(previousRow, previousColumn))
        pOld->SetCurrent(false);
    if (FaceShowPictrueWdt* pNew = TileAt(currentRow, currentColumn))
        pNew->SetCurrent(true);
}

void PicTableWidget::ForEachTile(const std::function<bool(FaceShowPictrueWdt*, int, int)>& visit) const
{
    // Row by row, over the grid as it stands.
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            FaceShowPictrueWdt* pTile = TileAt(row, column);
            // Empty cells are skipped without asking the visitor, and a false answer ends the
            // whole walk, not just the row.
            if (pTile != nullptr && !visit(pTile, row, column))
                return;
        }
    }
}

void PicTableWidget::SetAllChecked(bool bChecked)
{
    ForEachTile([bChecked](FaceShowPictrueWdt* pTile, int, int) {
        if (pTile->GetCheckBox() != nullptr)
            pTile->GetCheckBox()->setChecked(bChecked);
        return true;
    });
}

bool PicTableWidget::IsAllChecked()
{
    bool bAll = true;
    ForEachTile([&bAll](FaceShowPictrueWdt* pTile, int, int) {
        // The walk stops at the first tile that is unchecked or has no check box, and its false
        // becomes the result; with no tiles the initial true stands.
        bAll = pTile->GetCheckBox() != nullptr && pTile->GetCheckBox()->isChecked();
        return bAll;
    });
    return bAll;
}

void PicTableWidget::GetCheckedIds(QList<int>& lstId)
{
    ForEachTile([&lstId](FaceShowPictrueWdt* pTile, int, int) {
        if (pTile->GetCheckBox() != nullptr && pTile->GetCheckBox()->isChecked())
            lstId.append(pTile->GetId());
        return true;
    });
}

void PicTableWidget::SetCheckedIds(const QList<int>& lstId)
{
    if (lstId.isEmpty())
        return;
    ForEachTile([&lstId](FaceShowPictrueWdt* pTile, int, int) {
        if (pTile->GetCheckBox() != nullptr && lstId.contains(pTile->GetId()))
            pTile->GetCheckBox()->setChecked(true);
        return true;
    });
}

void PicTableWidget::SelectById(int nId)
{
    int nRow = -1;
    int nColumn = -1;
    // If ids repeat, the first tile in row order wins.
    ForEachTile([nId, &nRow, &nColumn](FaceShowPictrueWdt* pTile, int row, int column) {
        if (pTile->GetId() != nId)
            return true;
        nRow = row;
        nColumn = column;
        return false;
    });
    if (nRow >= 0)
        setCurrentCell(nRow, nColumn);
}

void PicTableWidget::ArrangeTiles(int nColumns, int nCellWidth, int nCellHeight)
{
    // A count of zero or less becomes one, which also keeps the divisions below from being by
    // zero.
    nColumns = qMax(1, nColumns);
    QList<FaceShowPictrueWdt*> lstTile;
    ForEachTile([&lstTile](FaceShowPictrueWdt* pTile, int, int) {
        lstTile << pTile;
        return true;
    });
    // Emptying the grid releases its cells' widgets, hidden; the delegate keeps these.
    m_lstMoving = lstTile;
    clear();
    setRowCount(0);
    m_lstMoving.clear();
    setColumnCount(nColumns);
    // Rounds up: seven tiles in three columns give three rows, the last holding one tile.
    setRowCount((lstTile.size() + nColumns - 1) / nColumns);
    for (int i = 0; i < lstTile.size(); ++i) {
        FaceShowPictrueWdt* pTile = lstTile.at(i);
        // The grid was emptied without telling the current tile, which may still be marked.
        pTile->SetCurrent(false);
        // Tile i goes to row i / nColumns and column i % nColumns, so with three columns tile 4
        // lands in row 1, column 1.
        setCellWidget(i / nColumns, i % nColumns, pTile);
        // Only columns and rows that receive a tile are sized here.
        setColumnWidth(i % nColumns, nCellWidth);
        setRowHeight(i / nColumns, nCellHeight);
    }
}
