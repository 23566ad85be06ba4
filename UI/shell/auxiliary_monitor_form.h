#pragma once
// A detached, frameless window that shows module pages taken out of the main window, for example
// on another monitor: its own title bar with a module tab bar above a body that stacks the pages.
// The pages belong to the main window; they only pass through here.

#include "page_form.h"
#include "waitingdlg.h"

#include <QList>
#include <QPoint>
#include <QRect>

class AuxiliaryTitleForm;
class FrameCentral;

namespace Ui {
class AuxiliaryMonitorForm;
}

class AuxiliaryMonitorForm : public WaitTaskWidget
{
    Q_OBJECT

public:
    // pages: the main window's eighteen pages, indexed by TAB_PAGE_E (null where none exists).
    explicit AuxiliaryMonitorForm(QWidget* pages[TAB_PAGE_NONE], QWidget* parent = nullptr);
    ~AuxiliaryMonitorForm() override;

    bool OpenTab(TAB_PAGE_E ePage, bool bAppend, bool bBringForward);
    void AddTab(TAB_PAGE_E ePage);
    QList<TAB_PAGE_E> GetTabList() const;
    TAB_PAGE_E GetCurrentTab() const;

signals:
    // Asks the owner to delete this window; the key is the window's native id (winId()). The window never
    // deletes itself: the owner drops it from its list and deletes it once this call has returned.
    void delete_aux_screen(quintptr nKey);
    // A tab of this window was dragged out and released where no tab bar took it.
    void dragTab_out(TAB_PAGE_E ePage);

public slots:
    void showMax(bool bMax);
    void close_slot();
    void OnAuxShutdown();
    void OnVideoFullScreen(bool bFull);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The available area of the screen that holds the window.
    QRect AvailableScreenArea() const;

    // the form
    Ui::AuxiliaryMonitorForm* ui;
    // window state
    bool m_bMax;
    // the title bar with the tab bar, and the body whose stack the tab bar drives
    AuxiliaryTitleForm* m_pTitle;
    FrameCentral* m_pCentral;
    // where and how large the window was before it was maximised
    QPoint m_ptNormalPos;
    QRect m_rcNormal;
};
