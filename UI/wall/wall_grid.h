#pragma once
// The frame that forms the body of a wall pane. Besides the frame itself it can draw the dotted
// split lines of a window layout over the pane, which shows that the pane stands for a whole
// window running a sequence.

#include <QColor>
#include <QFrame>
#include <QLine>
#include <QVector>

class WallGrid : public QFrame
{
    Q_OBJECT

public:
    explicit WallGrid(QWidget* parent = nullptr);

    void SetShowSplitLines(bool bShow);
    bool IsShowSplitLines() const { return m_bSplitLines; }
    void SetLayoutType(int nLayout);
    int GetLayoutType() const { return m_nLayout; }

    // The split lines of a layout over a frame at rc (its geometry in its parent), in drawing
    // order; none for layouts that draw none.
    static QVector<QLine> SplitLines(int nLayout, const QRect& rc);

    // Paints the frame itself: a border of nBorder pixels in crBorder round a crBack body, the
    // contents inside the border. Cheaper than a style sheet, which repolishes the frame and
    // all it holds at every change: a wall's panes change look by the hundred at once.
    void SetLook(const QColor& crBorder, int nBorder, const QColor& crBack);
    QColor GetBorderColor() const { return m_crBorder; }
    int GetBorderWidth() const { return m_nBorder; }
    QColor GetBackColor() const { return m_crBack; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // what is drawn over the frame
    int m_nLayout;
    bool m_bSplitLines;
    // the look set by SetLook; an invalid back colour leaves the frame to the style
    QColor m_crBorder;
    int m_nBorder = 0;
    QColor m_crBack;
};
