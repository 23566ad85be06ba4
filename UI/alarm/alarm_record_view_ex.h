#pragma once
// The table of the latest alarms: a Preview icon per row that turns the cursor into a pointing
// hand and opens the alarm's video, and notices when the table is hidden or double-clicked.
// New alarms never move the rows the operator is at. While the pointer is over the rows, a row
// is selected or the operator has scrolled down, the rows on screen stay where they are and the
// alarms that come above them move the scroll position instead; where the rows are too few to
// scroll, the owner holds new alarms back while a button is held or the pointer is over the
// rows. The selection and the current row stay on their alarms across every redraw.

#include "tableviewex.h"

#include <QPoint>

#include <functional>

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

    // New alarms would move the rows under the operator's hand: a button is held on them, or
    // the pointer is over rows too few to be kept in place by scrolling. An owner does not
    // change its list meanwhile but waits for rowsReleased().
    bool HoldsRows() const;
    // Makes the owner's change to its list (when given) and redraws the rows, keeping the
    // operator's place as the header says. Owners change their list only through it.
    void RefreshRows(const std::function<void()>& changeList = std::function<void()>());

signals:
    void getAlarmInfoSignal(int nRow);
    void openPreviewSig(int nRow);
    void hideViewSig();
    void hiddenAlarmList();
    // The rows are no longer held: the button is up (its click handled) or the pointer left.
    void rowsReleased();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The icon lies where the delegate draws it: in the row's Preview cell as the view lays it
    // out now, so that every row's icon answers, painted last or not, scrolled or not.
    bool InIconArea(int nRow, const QPoint& pt) const;
    // The record id of a row, -1 for none; the row of a record id, -1 when it is not listed.
    qint64 AlarmIdAt(int nRow) const;
    int RowOfAlarm(qint64 lId) const;
    // The operator is at the rows: the pointer is over them or a row is selected.
    bool IsEngaged() const;
    // Gives back the scroll that kept rows in place, once the operator is no longer at them.
    void ReleasePlace();

    // the row whose icon is under the mouse
    int m_nHoverIconRow;
    // the pointer over the rows and where it last was; a button held on them
    bool m_bPointerOver;
    QPoint m_ptPointer;
    bool m_bPressed;
    // pixels scrolled to keep rows in place since the operator last scrolled, and whether the
    // scroll bar is being moved for that
    int m_nKeptScroll;
    bool m_bKeepingPlace;
};
