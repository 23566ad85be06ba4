#pragma once
// The view of the library member table: one selected row at a time, and the Edit and Delete
// icons of each row's Operation cell, which light up under the pointer and report a press.
// It keeps the Operation cell of the rows a page can hold as last painted, so that the pointer
// is tested against what the operator sees.

#include "tableviewex.h"

#include <QRect>

class FaceLibMemberViewEx : public TableViewEx
{
    Q_OBJECT

public:
    // Rows with a remembered Operation cell: the largest page.
    static const int kMaxRows = 32;
    // What the pointer is over in a row's Operation cell.
    enum IconState { IconNone = 0, IconEdit = 1, IconDelete = 2 };

    explicit FaceLibMemberViewEx(QWidget* parent = nullptr);

    // Remembers a row's Operation cell as painted; other rows are ignored.
    void SetItemRect(const QRect& rcCell, const QModelIndex& index);
    // IconNone for rows beyond the remembered ones.
    int GetIconState(int nRow) const;

    // The two 24 x 24 icons of an Operation cell, 3 pixels apart and centred together.
    static QRect EditIconRect(const QRect& rcCell);
    static QRect DeleteIconRect(const QRect& rcCell);
    // The icon under a point of the cell.
    static IconState HitIcon(const QRect& rcCell, const QPoint& pt);

signals:
    void signalEdit(int nRow);
    void signalDel(int nRow);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Ends the lit icon of the row last under the pointer.
    void ResetHoverState();
    // The icon under a point of a row's Operation cell, as last painted.
    IconState HitRow(int nRow, const QPoint& pt) const;

    // per row: the Operation cell as last painted, and the icon under the pointer
    QRect m_rcOperation[kMaxRows];
    int m_nIconState[kMaxRows];
    // the row under the pointer, -1 for none
    int m_nHoverRow;
};
