#pragma once
// The frame that forms the body of a wall pane. Besides the frame itself it can draw the dotted
// split lines of a window layout over the pane, which shows that the pane stands for a whole
// window running a sequence.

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // what is drawn over the frame
    int m_nLayout;
    bool m_bSplitLines;
};
