#pragma once
// The small strip in a pane's top-right corner: an alarm animation, an alarm-channel button, the
// play-state icon and a close button, all hidden until the owner shows the items it needs. All
// but the icon are made when first asked for: a wall shows hundreds of strips, most of which never
// offer a button or an alarm, and every item made costs its style, its picture and its animation.

#include <QWidget>

class QLabel;
class QMovie;
class QPushButton;

namespace Ui {
class WallPaneStatus;
}

class WallPaneStatus : public QWidget
{
    Q_OBJECT

public:
    explicit WallPaneStatus(QWidget* parent = nullptr);
    ~WallPaneStatus() override;

    // Shows the close button, the play-state icon and the alarm animation by the flags and
    // narrows the strip to the items shown (16 px each, 1 px for none); the number shown.
    int ShowItems(bool bClose, bool bStatus, bool bAlarm);

    QPushButton* GetCloseBtn();
    QPushButton* GetAlarmBtn();
    QLabel* GetStatusLabel() const;
    QLabel* GetAlarmLabel();

protected:
    // Over the close button the pointer is an arrow, whatever the pane beneath shows.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives an item its name and its 16 x 16 size and puts it, hidden, at that place among the
    // strip's items (-1: last).
    void AddItem(QWidget* pItem, const QString& strName, int nIndex);

    Ui::WallPaneStatus* ui;
    QMovie* m_pAlarmMovie;
    // the items made when first asked for
    QPushButton* m_pCloseBtn = nullptr;
    QPushButton* m_pAlarmBtn = nullptr;
    QLabel* m_pAlarmLabel = nullptr;
    // the items last shown (bit 0 close, 1 status, 2 alarm); -1 before the first call
    int m_nShown = -1;
};
