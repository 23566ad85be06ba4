#pragma once
// The multi-channel recording download window; its channel choice and search come with the download work.

#include "waitingdlg.h"

class WidgetTitle;

class MultiDownloadWindow : public WaitTaskDialog
{
    Q_OBJECT

public:
    explicit MultiDownloadWindow(QWidget* parent = nullptr);

private:
    // the title bar; closing it hides the window
    WidgetTitle* m_pTitle;
};
