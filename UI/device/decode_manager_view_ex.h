#pragma once
// The table of the device lists whose rows carry four painted buttons in their operation cell
// (edit, configuration, remote configuration, restart). The row painter reports each row's cell;
// the view turns the pointer over it into a hover state (the painter's active icon, a pointing
// hand) and a click into one of four signals. Clicks keep the check column equal to the visible
// selected rows.

#include "tableviewex.h"

#include <QHash>
#include <QRect>
#include <QString>

class DecodeManagerViewEx : public TableViewEx
{
    Q_OBJECT

public:
    // Hover values: which button of a row is under the pointer.
    enum { HoverNone = 0, HoverEdit = 1, HoverConfig = 2, HoverRemote = 3, HoverRestart = 4 };

    explicit DecodeManagerViewEx(QWidget* parent = nullptr);

    // The row painter's report of where it drew the row's operation cell.
    void SetRowRect(const QRect& rect, const QModelIndex& index);
    // The picture of button 0-3 of the row, active while the pointer is over it; empty for other
    // button numbers.
    QString GetBtnIcon(int nRow, int nButton) const;
    // The hover value of a row (HoverNone for rows never hovered).
    int GetHoverButton(int nRow) const { return m_hashHover.value(nRow, HoverNone); }

    // The button whose span holds x in a cell whose left edge is nLeft; HoverNone between them.
    static int ButtonAt(int nLeft, int x);

signals:
    void sigDevEdit();
    void sigOpenCfgDlg();
    void sigRemote();
    void sigRestart();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The cell under a left or right click; invalid (and no current index left) beside the rows.
    QModelIndex ClickedCell(QMouseEvent* event);
    // Unchecks every row, then checks the selected rows the filter shows.
    void SyncChecksToSelection();
    static bool IsButtonColumn(int nColumn) { return nColumn == 7 || nColumn == 8; }
    void SetHover(int nRow, int nValue);

    // per row, as many rows as the model has: the operation cell last painted, the button hovered
    QHash<int, QRect> m_hashArea;
    QHash<int, int> m_hashHover;
    // the row whose hover value was set last
    int m_nHoverRow;
};
