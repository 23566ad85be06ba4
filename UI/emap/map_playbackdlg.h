#pragma once
// "Playback" from the e-map: a whole playback page on the library's screen 10, given the channels
// of the chosen hot points. The canvas keeps one for its whole life; closing it stops and resets
// the page, and the dialog steps aside while the page is full screen.

#include "SvcTypes.h"
#include "dialogex.h"
#include "page_form.h"

#include <QList>

class PlayBackForm;

namespace Ui {
class MapPlaybackDlg;
}

class MapPlaybackDlg : public DialogEx
{
    Q_OBJECT

public:
    // The library screen the page's video grid is bound to.
    static const int kScreen = 10;
    // The least size the page's panels and grid need.
    static const int kMinWidth = 1100;
    static const int kMinHeight = 700;

    explicit MapPlaybackDlg(QWidget* parent = nullptr);
    ~MapPlaybackDlg() override;

    void SetCheckedChannels(QList<CHN_ID>& channels);
    // Stops everything the page plays and resets it.
    void ClosePlayback();

public slots:
    void OnCloseWindow() override;

private slots:
    void OnVideoFullScreen(TAB_PAGE_E nFormId, bool bFullScreen);

private:
    // the form
    Ui::MapPlaybackDlg* ui;
    // the playback page, a child of the dialog
    PlayBackForm* m_pPlayback;
};
