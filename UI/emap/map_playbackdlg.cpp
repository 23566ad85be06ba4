#include "map_playbackdlg.h"

#include "play_back_form.h"
#include "ui_map_playbackdlg.h"

MapPlaybackDlg::MapPlaybackDlg(QWidget* parent) : DialogEx(parent), ui(new Ui::MapPlaybackDlg), m_pPlayback(nullptr)
{
    ui->setupUi(this);
    SetTitle(tr("Playback"));
    // Below this the page's channel tree, grid and right panel no longer fit beside each other.
    setMinimumSize(kMinWidth, kMinHeight);
    // Built without a parent and handed to the layout, which makes it the dialog's child: the page
    // sizes some of its panels while it is built, before it names their buttons for the style
    // sheet, and only coming under a new parent styles them again by those names.
    m_pPlayback = new PlayBackForm(kScreen);
    ui->verticalLayout->insertWidget(1, m_pPlayback);
    connect(m_pPlayback, &PageForm::sig_full_screen, this, &MapPlaybackDlg::OnVideoFullScreen);
}

MapPlaybackDlg::~MapPlaybackDlg()
{
    delete m_pPlayback;
    delete ui;
}

void MapPlaybackDlg::SetCheckedChannels(QList<CHN_ID>& channels)
{
    m_pPlayback->SetCheckedChannels(channels);
}

void MapPlaybackDlg::ClosePlayback()
{
    m_pPlayback->OnClosePage();
}

void MapPlaybackDlg::OnCloseWindow()
{
    m_pPlayback->OnClosePage();
    DialogEx::OnCloseWindow();
}

void MapPlaybackDlg::OnVideoFullScreen(TAB_PAGE_E /*nFormId*/, bool bFullScreen)
{
    // No empty frame is left behind the full-screen page.
    if (bFullScreen)
        hide();
    else
        show();
}
