#pragma once
// The table of the alarm history: the common table view, and a picture icon per row on the
// first rows (its column is hidden on the history page).

#include "tableviewex.h"

class AlarmRecordHistoryViewEx : public TableViewEx
{
    Q_OBJECT

public:
    // Only the first rows have a picture icon that answers the mouse.
    static const int kMaxIconRows = 200;
    // The icon spans the first pixels of its cell (exclusive bounds).
    static const int kIconWidth = 16;

    explicit AlarmRecordHistoryViewEx(QWidget* parent = nullptr);

    int GetHoverIconRow() const { return m_nHoverIconRow; }

signals:
    void getAlarmInfoSignal(int nRow);
    void hideViewSig();
    void hiddenAlarmList();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The icon lies in the row's picture cell as the view lays it out now.
    bool InIconArea(int nRow, const QPoint& pt) const;

    // the row whose icon is under the mouse
    int m_nHoverIconRow;
};
