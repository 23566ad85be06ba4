#pragma once
// The wall's video-channel resource panel: "Play on Screen" and "Play on Wall" above the channel
// tree. The Operation tab reads the checked channels and plays them; the panel only tells it
// which button was pressed and passes the tree's favourite requests on.

#include "SvcTypes.h"

#include <QWidget>

class WallChannelPanel;

namespace Ui {
class WallChnPanel;
}

class WallChnPanel : public QWidget
{
    Q_OBJECT

public:
    explicit WallChnPanel(QWidget* parent = nullptr);
    ~WallChnPanel() override;

    WallChannelPanel* GetChannelPanel() const;

signals:
    void WallToSel();
    void WallToAll();
    void open_collect_dialog(CHN_ID lChnId);
    void del_collect_chn(CHN_ID lChnId);
    // true when favourites can be read after a login: the tree's stars follow at its next build.
    void hide_chn_col_btn(bool bNeed);

private:
    // the form
    Ui::WallChnPanel* ui;
};
