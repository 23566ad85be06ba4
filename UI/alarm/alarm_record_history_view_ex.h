#pragma once
// The table of the alarm history: the common table view, and a picture icon per row on the
// first rows (its column is hidden on the history page).

#include "tableviewex.h"

#include <QRect>
#include <QVector>

class AlarmRecordHistoryViewEx : public TableViewEx
{
    Q_OBJECT

public:
    // Only the first rows keep the rectangle of their picture icon.
    static const int kMaxIconRows = 200;
    // The icon spans the first pixels of its cell (exclusive bounds).
    static const int kIconWidth = 16;

    explicit AlarmRecordHistoryViewEx(QWidget* parent = nullptr);

    // The picture cell just painted; every other row forgets its rectangle.
    void SetPictureRect(const QRect& rect, const QModelIndex& index);
    int GetHoverIconRow() const { return m_nHoverIconRow; }

signals:
    void getAlarmInfoSignal(int nRow);
    void hideViewSig();
    void hiddenAlarmList();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool InIconArea(int nRow, const QPoint& pt) const;

    // the picture cells as last painted, by row
    QVector<QRect> m_vecIconRect;
    int m_nHoverIconRow;
};
