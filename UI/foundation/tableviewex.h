#pragma once
// The table view of every list: the common look, check marks of column 0 that follow the
// selection when a row is clicked, the end of the hover row when the cursor leaves the cells,
// a sort indicator on every column but the check column, and columns that fit their texts
// (ColumnFitter).

#include <QTableView>

class TableViewEx : public QTableView
{
    Q_OBJECT

public:
    explicit TableViewEx(QWidget* parent = nullptr);

    // Column 0 is a check column; also turns sorting on and hides the sort indicator.
    void SetCheckable(bool bCheckable);
    // The column that takes the width the others leave (by default the last visible one).
    void SetStretchColumn(int nColumn);
    void setModel(QAbstractItemModel* pModel) override;

signals:
    // The cursor is no longer over a cell of the view.
    void mouse_over_reset();

public slots:
    void onHeaderClicked(int section);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ChecksFollowSelection(QMouseEvent* event);

    // state
    bool m_bCheckable;
};
