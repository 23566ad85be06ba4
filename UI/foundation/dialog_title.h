#pragma once
// The title bar that the frameless dialog lays over its top edge: a caption, a maximise/restore
// button and a close button; dragging the bar moves its window.

#include <QPoint>
#include <QWidget>

class QPushButton;
class DialogEx;

namespace Ui {
class DialogTitle;
}

class DialogTitle : public QWidget
{
    Q_OBJECT

public:
    // Presses in this many pixels at the right edge belong to the buttons: no drag, no maximise.
    static const int kButtonsWidth = 70;

    explicit DialogTitle(QWidget* parent = nullptr);
    ~DialogTitle() override;

    void SetTitle(const QString& strTitle);
    QString GetTitle() const;

    QPushButton* GetMaxButton() const;
    void SetMaxBtnVisible(bool bVisible);
    void SetMaxChecked(bool bChecked);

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
    friend class DialogEx;

    // whether the owning dialog is maximised (written by the dialog); a maximised dialog stays put
    bool m_bMax;
    // the form
    Ui::DialogTitle* ui;
    // drag state: armed by a press outside the buttons, anchored at the last global position
    bool m_bPressed;
    QPoint m_ptPress;
    // the window system was asked once during this press to take the drag over
    bool m_bSystemMoveTried;
};
