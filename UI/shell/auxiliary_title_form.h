#pragma once
// The title bar of an auxiliary window: the window's module tab bar, a maximise/restore button and
// a close button; dragging the bar moves the window, double-clicking it toggles maximised.

#include <QPoint>
#include <QWidget>

class CCustomTabWidget;
class QPushButton;

namespace Ui {
class AuxiliaryTitleForm;
}

class AuxiliaryTitleForm : public QWidget
{
    Q_OBJECT

public:
    explicit AuxiliaryTitleForm(QWidget* parent = nullptr);
    ~AuxiliaryTitleForm() override;

    // Written by the window so that the bar knows whether it may move it.
    void SetMaximized(bool bMax);
    // The window keeps the button's checked state in step with its own state.
    QPushButton* GetMaxButton() const;
    CCustomTabWidget* GetTabWidget() const { return m_pTabWidget; }

signals:
    void showMax(bool bMax);
    void closeWnd();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // the window's tab bar, first in the button row
    CCustomTabWidget* m_pTabWidget;
    // the form
    Ui::AuxiliaryTitleForm* ui;
    // drag state: the cursor's global position at the last press or move step
    QPoint m_ptPress;
    bool m_bPressed;
    // the window is maximised: a maximised window stays put
    bool m_bMax;
};
