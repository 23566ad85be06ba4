#pragma once
// The centre label of a video window: shows the error text and reports where the mouse moves
// over it, so that the window can pick the PTZ cursor.

#include <QLabel>

class VideoLabel : public QLabel
{
    Q_OBJECT

public:
    explicit VideoLabel(QWidget* parent = nullptr);

signals:
    void mouseMoveSig(QPoint pos);
    void mouse_move_in_pane();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
