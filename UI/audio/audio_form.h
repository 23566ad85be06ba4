#pragma once
// The two-way-audio page; talk, intercom and broadcast come with the audio work.

#include "page_form.h"

class QLabel;

class AudioForm : public PageForm
{
    Q_OBJECT

public:
    explicit AudioForm(QWidget* parent = nullptr);

    void InitPage() override;

protected:
    // The caption follows the page number, which the main window sets after construction.
    void showEvent(QShowEvent* event) override;

private:
    // the page's caption, centred
    QLabel* m_pTitle;
};
