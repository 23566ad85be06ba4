#pragma once
// The table of the latest alarms: a Preview icon per row that turns the cursor into a pointing
// hand and opens the alarm's video, and notices when the table is hidden or double-clicked.

#include "tableviewex.h"


class AlarmRecordViewEx : public TableViewEx
{
    Q_OBJECT

public:
    // Only the first rows have a Preview icon that answers the mouse.
    static const int kMaxIconRows = 300;
    // The icon lies this far from the cell's left edge (exclusive bounds).
    static const int kIconLeft = 26;
    static const int kIconRight = 42;

    explicit AlarmRecordViewEx(QWidget* parent = nullptr);

    // The row whose Preview icon is under the mouse, -1 for none.
    int GetHoverIconRow() const { return m_nHoverIconRow; }

signals:
    void getAlarmInfoSignal(int nRow);
    void openPreviewSig(int nRow);
    void hideViewSig();
    void hiddenAlarmList();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The icon lies where the delegate draws it: in the row's Preview cell as the view lays it
    // out now, so that every row's icon answers, painted last or not, scrolled or not.
    bool InIconArea(int nRow, const QPoint& pt) const;

    // the row whose icon is under the mouse
    int m_nHoverIconRow;
};
