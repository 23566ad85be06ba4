#pragma once
// The small bar over a wall or editor pane: an alarm animation, an alarm button, a status text and
// a close button, all hidden until a user shows the parts it needs.

#include <QWidget>

class QLabel;
class QMovie;
class QPushButton;

class WallPaneStatus : public QWidget
{
    Q_OBJECT

public:
    explicit WallPaneStatus(QWidget* parent = nullptr);

    QPushButton* GetCloseBtn() const { return m_pCloseBtn; }
    QPushButton* GetAlarmBtn() const { return m_pAlarmBtn; }
    QLabel* GetStatusLabel() const { return m_pStatus; }

protected:
    // Over the close button the pointer is an arrow, whatever the pane shows.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // the parts, left to right
    QLabel* m_pAlarmGif;
    QMovie* m_pAlarmMovie;
    QPushButton* m_pAlarmBtn;
    QLabel* m_pStatus;
    QPushButton* m_pCloseBtn;
};
