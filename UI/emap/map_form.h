#pragma once
// The e-map page; its maps, hot zones and points come with the e-map work.

#include "page_form.h"

#include "SvcTypes.h"

class QLabel;

class MapForm : public PageForm
{
    Q_OBJECT

public:
    explicit MapForm(QWidget* parent = nullptr);

    void InitPage() override;

    // Selects the map point of the channel and returns true; with no such point it says so in
    // the message bar and returns false.
    bool LocateChnOnMap(CHN_ID lChnId);

protected:
    // The caption follows the page number, which the main window sets after construction.
    void showEvent(QShowEvent* event) override;

private:
    // the page's caption, centred
    QLabel* m_pTitle;
};
