#pragma once
// The 34-pixel title bar of the video pop-up window and of the dialogs not built on the
// frameless dialog: an optional animated alarm icon, a caption, maximise/restore and close.
// Dragging the bar moves its parent widget.

#include <QPoint>
#include <QWidget>

class QMovie;
class QPushButton;

namespace Ui {
class WidgetTitle;
}

class WidgetTitle : public QWidget
{
    Q_OBJECT

public:
    // Presses in this many pixels at the right edge belong to the buttons: no drag, no maximise.
    static const int kButtonsWidth = 70;

    explicit WidgetTitle(QWidget* parent = nullptr);
    ~WidgetTitle() override;

    void SetTitle(const QString& strTitle);
    QString GetTitle() const;

    QPushButton* GetMaxButton() const;
    void HideMaxButton();
    // With false, dragging the bar leaves its parent where it is.
    void SetMovable(bool bMovable);
    void ShowAlarmIcon(bool bShow);

signals:
    void maxWdtSig();
    void closeWdtSig();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void on_videoMaxBtn_clicked();
    void on_closeBtn_clicked();

private:
    // the form
    Ui::WidgetTitle* ui;
    // drag state: armed by a press outside the buttons, anchored at the last global position
    bool m_bPressed;
    QPoint m_ptPress;
    // the alarm animation, kept running so that showing the icon animates at once
    QMovie* m_pMovie;
    // dragging moves the parent
    bool m_bMovable;
    // the window system was asked once during this press to take the drag over
    bool m_bSystemMoveTried;
};
