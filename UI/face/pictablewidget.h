#pragma once
// The grid behind the face picture views: cells hold picture tiles, which the grid reports by
// id, marks as current, and checks, collects or finds by id. Cells without a tile are skipped.

#include <QList>
#include <QTableWidget>

#include <functional>

class FaceShowPictrueWdt;

class PicTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit PicTableWidget(QWidget* parent = nullptr);

    // Checks or unchecks every tile that has a check box.
    void SetAllChecked(bool bChecked);
    // False when any tile is unchecked or has no check box; an empty grid is all checked.
    bool IsAllChecked();
    // Appends the ids of the checked tiles, row by row, to what the list holds.
    void GetCheckedIds(QList<int>& lstId);
    // Checks the tiles of these ids and leaves the others as they are.
    void SetCheckedIds(const QList<int>& lstId);
    // Makes the tile of that id the current cell; an unknown id changes nothing.
    void SelectById(int nId);
    // Lays the tiles out again, row by row in their present order, nColumns (at least one) a row;
    // each column and row that holds a tile gets the cell size. The tiles are moved, not made
    // again: a tile costs far more to build and style than to place. No cell is current after.
    void ArrangeTiles(int nColumns, int nCellWidth, int nCellHeight);

signals:
    void picClicked(int nId);

public slots:
    void OnCellClicked(int row, int column);
    void OnCurrentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);

private:
    // Null for an empty cell or one holding another widget.
    FaceShowPictrueWdt* TileAt(int row, int column) const;
    // Visits every tile with its cell, row by row, until the visitor returns false.
    void ForEachTile(const std::function<bool(FaceShowPictrueWdt*, int, int)>& visit) const;

    // the tiles being moved by ArrangeTiles, which the delegate keeps when their cells go
    QList<FaceShowPictrueWdt*> m_lstMoving;
};
