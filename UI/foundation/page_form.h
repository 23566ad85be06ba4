#pragma once
// The base of every module page: a WaitTaskWidget covering all top-level task
// hosts, with its page number in the main window, its open flag, the full-screen signal and the
// three operations through which the main window and the tab widgets drive it.

#include "waitingdlg.h"

#include <QMetaType>

// The main window's page numbers.
enum TAB_PAGE_E : int {
    TAB_PAGE_HOME = 0,
    TAB_PAGE_LIVE_1 = 1,
    TAB_PAGE_LIVE_2 = 2,
    TAB_PAGE_LIVE_3 = 3,
    TAB_PAGE_LIVE_4 = 4,
    TAB_PAGE_PLAYBACK = 5,
    TAB_PAGE_EMAP = 6,
    TAB_PAGE_TVWALL = 7,
    TAB_PAGE_VIEW = 8,
    TAB_PAGE_ALARM_CONFIG = 9,
    TAB_PAGE_ALARM_RECORD = 10,
    TAB_PAGE_SEQUENCE = 11,
    TAB_PAGE_AUDIO = 12,
    TAB_PAGE_PEOPLE_COUNTING = 13,
    TAB_PAGE_DEVICE = 14,
    TAB_PAGE_USER = 15,
    TAB_PAGE_SCHEDULE = 16,
    TAB_PAGE_OPERATION_LOG = 17,
    TAB_PAGE_NONE = 18
};

Q_DECLARE_METATYPE(TAB_PAGE_E)

class PageForm : public WaitTaskWidget
{
    Q_OBJECT

public:
    explicit PageForm(QWidget* parent = nullptr);

    // Called on every page after each log-in, in page order.
    virtual void InitPage() = 0;
    // Called by a tab widget just before it adds a tab for the page.
    virtual void OnOpenPage();
    // Called by a tab widget when the page's tab is closed with notification.
    virtual void OnClosePage();

    // The page's number in the main window; TAB_PAGE_NONE until the owner sets it.
    TAB_PAGE_E m_ePage;
    // The page is in a tab widget's stack; written by the tab widgets.
    bool m_bOpen;

signals:
    // Emitted by the page with its own m_ePage when it enters (true) or leaves full screen.
    void sig_full_screen(TAB_PAGE_E ePage, bool bFull);
};
