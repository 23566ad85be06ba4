#pragma once
// The table of the latest alarms: a Preview icon per row that turns the cursor into a pointing
// hand and opens the alarm's video, and notices when the table is hidden or double-clicked.

#include "tableviewex.h"

#include <QRect>
#include <QVector>

class AlarmRecordViewEx : public TableViewEx
{
    Q_OBJECT

public:
    // Only the first rows keep the rectangle of their Preview icon.
    static const int kMaxIconRows = 300;
    // The icon lies this far from the cell's left edge (exclusive bounds).
    static const int kIconLeft = 26;
    static const int kIconRight = 42;

    explicit AlarmRecordViewEx(QWidget* parent = nullptr);

    // The Preview cell just painted; every other row forgets its rectangle.
    void SetPreviewRect(const QRect& rect, const QModelIndex& index);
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
    bool InIconArea(int nRow, const QPoint& pt) const;

    // the Preview cells as last painted, by row
    QVector<QRect> m_vecIconRect;
    int m_nHoverIconRow;
};
