#pragma once
// The bar under the real-time counting tab's grid: the layout picker, closing every window and
// full screen. It only asks; the tab and the grid act.

#include <QWidget>

namespace Ui {
class PassengerRealPlayCtrl;
}
class PlayCtrlLayout;

class PassengerRealPlayCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit PassengerRealPlayCtrl(QWidget* parent = nullptr);
    ~PassengerRealPlayCtrl() override;

    // The full-screen button's checked state and tooltip follow the tab's mode.
    void SetFullScreen(bool bFull);
    PlayCtrlLayout* GetLayoutPicker() const { return m_pLayout; }

signals:
    void sig_closeall();
    void sig_fullscreen();

public slots:
    // Shows the picker above the layout button, or hides it when it is shown.
    void OnBtnLayoutClicked();

private:
    // the form
    Ui::PassengerRealPlayCtrl* ui;
    // the layout picker, a pop-up of its own
    PlayCtrlLayout* m_pLayout;
};
