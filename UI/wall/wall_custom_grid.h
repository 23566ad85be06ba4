#pragma once
// The frame inside the canvas's preview rectangle: it draws the white outline and nothing else,
// so the canvas stays visible through it.

#include <QFrame>
#include <QRect>

class WallCustomGrid : public QFrame
{
    Q_OBJECT

public:
    explicit WallCustomGrid(QWidget* parent = nullptr);

    // the outline as last painted: the frame's geometry at that paint
    QRect GetOutline() const { return m_oRect; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_oRect;
};
