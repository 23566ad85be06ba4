#pragma once
// The playback page; its recording search, timeline and video grid come with the playback work.

#include "page_form.h"

#include "SvcTypes.h"

class QLabel;

class PlayBackForm : public PageForm
{
    Q_OBJECT

public:
    // nMode 1 is the main window's playback page.
    explicit PlayBackForm(int nMode, QWidget* parent = nullptr);

    void InitPage() override;

    // What the record-type selector's value means: the page's playback type (0 normal, 1000
    // event, 3000 analysis recordings) and the record type a search asks for.
    static int GetPlaybackType(int nValue);
    static int GetSearchRecordType(int nValue);
    // A range query covers lBegin..lEnd: begin before end and at most nMaxSpan seconds apart;
    // otherwise the operator is told why and false is returned.
    static bool CheckSearchTime(N_TIME_T lBegin, N_TIME_T lEnd, int nMaxSpan);

protected:
    // The caption follows the page number, which the main window sets after construction.
    void showEvent(QShowEvent* event) override;

private:
    // the page's caption, centred
    QLabel* m_pTitle;
};
