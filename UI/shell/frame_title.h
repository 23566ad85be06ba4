#pragma once
// The top strip of the frameless main window: the system menu, the product title, the user,
// lock, manual and customer-service buttons, the window buttons and, underneath, the module tab
// bar. It moves the window when dragged but carries out no window command itself: every command
// leaves it as a signal that the main window connects.

#include <QByteArray>
#include <QPoint>
#include <QWidget>

namespace Ui {
class FrameTitle;
}

class CCustomTabWidget;
class QAction;
class QMenu;

class FrameTitle : public QWidget
{
    Q_OBJECT

public:
    explicit FrameTitle(QWidget* parent = nullptr);
    ~FrameTitle() override;

    // Rebuilds the user button's menu and the system menu and decides on the customer-service
    // button, so that both follow the logged-in user's rights and login kind.
    void UpdateMenu();
    // Brings the maximise state and the max/restore button in line with what the main window did.
    void SetMaxState(bool bMax);

    // The module tab bar under the button row, owned; the main window reaches it directly.
    CCustomTabWidget* m_pTabWidget;

signals:
    void showMax(bool bMax);
    void showMin();
    void homeBtn_clicked(int nBtn);
    void switch_user();
    void lock_user();
    void exit_signal();
    void switch_device();

public slots:
    void userManual_slots();
    void custService_slots();
    void aboutDlg_slots();
    void OnSetMaxMized(bool bMax);
    void on_lockBtn_clicked();
    void OnSwitchUserSlot();
    void OnLockUIAction();
    void OnActionClick();
    void OnSwitchDeviceAction();

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;

private:
    static const int kModuleCount = 16;

    // the form
    Ui::FrameTitle* ui;
    // dragging the window: last global mouse position and whether a button is down
    QPoint m_ptLast;
    bool m_bPressed;
    // what the title bar believes of the main window's maximise state
    bool m_bMaximized;
    // the UI language code, for the user manual's file name
    QByteArray m_strLanguage;
    // one system-menu entry per module button, indexed by PAGE_BTN_E
    QAction* m_pModuleAction[kModuleCount];
    // the command entries, shared by the system menu and the user button's menu
    QAction* m_pLockAction;
    QAction* m_pSwitchUserAction;
    QAction* m_pExitAction;
    QAction* m_pManualAction;
    QAction* m_pAboutAction;
    QAction* m_pSwitchDeviceAction;
};
