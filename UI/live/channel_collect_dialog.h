#pragma once
// "Select Favorites": the favourites tree without its button bar, to put one channel into the
// folder the operator picks. Folders can be made and renamed here as in the panel.

#include "dialogex.h"

#include "SvcTypes.h"

namespace Ui {
class ChannelCollectDialog;
}

class ChannelCollectDialog : public DialogEx
{
    Q_OBJECT

public:
    ChannelCollectDialog(CHN_ID lChnId, int nMode, QWidget* parent = nullptr);
    ~ChannelCollectDialog() override;

signals:
    void add_one_chn(CHN_ID lChnId);

public slots:
    void OnCancel();
    void OnAddItem();

private:
    // the form
    Ui::ChannelCollectDialog* ui;
    // the channel to add
    CHN_ID m_lChnId;
};
