#pragma once
// The table of the latest alarms: a Preview icon per row that turns the cursor into a pointing
// hand and opens the alarm's video, and notices when the table is hidden or double-clicked.
// New alarms come on top within the owner's redraw wherever the pointer rests and whatever is
// selected; the selection, the current row, the check marks and the hover stay on their alarms.
// Two things keep the rows where they are: a press on them, until its release and the
// double-click time after it (LiveListHold), so that a click acts on the pressed alarm, the
// owner keeping what arrives meanwhile; and the operator having scrolled down to older alarms,
// whose rows on screen then stay while the new ones come above. Either way the marker over the
// rows counts the alarms not on screen, and its click brings them up. After every redraw the
// top row is shown whole.

#include "tableviewex.h"

#include <QPoint>
#include <QSet>

#include <functional>

class LiveListHold;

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

    // A press on the rows holds them: an owner does not change its list meanwhile but tells the
    // view how many alarms wait (SetWaiting) and redraws on rowsReleased().
    bool HoldsRows() const;
    void SetWaiting(int nAlarms);
    // Makes the owner's change to its list (when given) and redraws the rows, keeping the
    // operator's place as the header says. Owners change their list only through it.
    void RefreshRows(const std::function<void()>& changeList = std::function<void()>());
    // The hold of the rows and the marker over them.
    LiveListHold* GetHold() const { return m_pHold; }

signals:
    void getAlarmInfoSignal(int nRow);
    void openPreviewSig(int nRow);
    void hideViewSig();
    void hiddenAlarmList();
    // The rows are no longer held.
    void rowsReleased();

protected:
    void mousePressEvent(QMouseEvent* event) override;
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
    // Scrolls by less than half a row so that the top row shows whole.
    void ShowTopRowWhole();
    // The new alarms above the rows on screen that have come into view, or left the list, are
    // no longer counted; the marker follows.
    void ForgetSeen();
    void UpdateMarker();
    // The marker's click: up to the topmost new alarm not yet seen.
    void ShowUnseen();

    // the row whose icon is under the mouse
    int m_nHoverIconRow;
    // the pointer over the rows and where it last was
    bool m_bPointerOver;
    QPoint m_ptPointer;
    // the press hold and its marker; alarms the owner keeps while the rows are held, and new
    // alarms listed above the rows on screen, by record id
    LiveListHold* m_pHold;
    int m_nWaiting;
    QSet<qint64> m_setUnseen;
};
