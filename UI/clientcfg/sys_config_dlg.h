#pragma once
// The modal client-configuration dialog; its configuration pages come with the client-configuration work.

#include "dialogex.h"

class SysConfigDlg : public DialogEx
{
    Q_OBJECT

public:
    // nPage is the page to open, 0 the video page.
    explicit SysConfigDlg(int nPage, QWidget* parent = nullptr);
};
