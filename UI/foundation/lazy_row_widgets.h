#pragma once
// Cell widgets of a table made only for the rows the operator can see. Every widget in a table
// must be dressed by the style sheet, which costs far more than the row's text: a table of
// hundreds of rows with several widgets each kept the operator waiting for rows nobody had seen.
// A row gets its widgets when it first comes into view of a table on screen (shown, grown or
// scrolled to); the rows of a table that is not on screen wait until it is shown.
//
// While a row has no widgets yet, its check mark lives in an item of its check column, so that
// checking every row, reading the checked rows and a new reading reach all rows alike.

#include <QObject>

#include <functional>
#include <vector>

class QEvent;
class QTableWidget;

class LazyRowWidgets : public QObject
{
public:
    // The helper of the table, made on first use as the table's child.
    static LazyRowWidgets* Of(QTableWidget* pTable);

    // The table now has nRows rows, none with fresh widgets; fnDress(row) makes or refills the
    // widgets of one row, from data its owner keeps. The rows in view are dressed at once,
    // behind a hidden viewport (only a whole new reading does that: hiding the viewport takes
    // the focus from a row).
    void Reset(int nRows, const std::function<void(int)>& fnDress);
    // A row added at the end, dressed when seen.
    void Append();
    // One row's data changed: dressed again now if it is in view, else when it comes into view.
    void Refresh(int nRow);
    bool IsDressed(int nRow) const;

    // The check mark of a row, in its check box (a QCheckBox in the cell or in a widget holding
    // one) once the row is dressed, else in the column's item.
    static bool IsChecked(const QTableWidget* pTable, int nRow, int nCol);
    static void SetChecked(QTableWidget* pTable, int nRow, int nCol, bool bChecked);
    // The mark a row held before its check box was made, taken out of its item; false if none.
    static bool TakePendingCheck(QTableWidget* pTable, int nRow, int nCol);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    explicit LazyRowWidgets(QTableWidget* pTable);
    void DressShown(bool bQuiet);
    void Dress(int nRow);

    QTableWidget* m_pTable;
    std::vector<bool> m_vecDressed;
    std::function<void(int)> m_fnDress;
};
