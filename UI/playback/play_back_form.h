#pragma once
// The playback page; its recording search, timeline and video grid come with the playback work.

#include "page_form.h"

class QLabel;

class PlayBackForm : public PageForm
{
    Q_OBJECT

public:
    // nMode 1 is the main window's playback page.
    explicit PlayBackForm(int nMode, QWidget* parent = nullptr);

    void InitPage() override;

protected:
    // The caption follows the page number, which the main window sets after construction.
    void showEvent(QShowEvent* event) override;

private:
    // the page's caption, centred
    QLabel* m_pTitle;
};
