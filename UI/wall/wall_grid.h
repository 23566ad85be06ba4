#pragma once
// A frame that can draw the dotted split lines of a wall layout over itself; with the lines off
// it paints as a plain frame, the target of its pane's style sheet.

#include <QFrame>

class WallGrid : public QFrame
{
    Q_OBJECT

public:
    explicit WallGrid(QWidget* parent = nullptr);

    void SetShowSplitLines(bool bShow);
    bool IsShowSplitLines() const { return m_bSplitLines; }
    void SetLayoutType(int nLayout);
    int GetLayoutType() const { return m_nLayout; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // what is drawn over the frame
    bool m_bSplitLines;
    int m_nLayout;
};
