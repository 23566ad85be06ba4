#pragma once
// "Select Channels": ticks channels of the resource tree for one favourites folder and hands
// their ids to whoever listens; the dialog itself changes nothing in the library.

#include "dialogex.h"

#include "SvcTypes.h"

#include <QList>

namespace Ui {
class AddChannelDialog;
}

class AddChannelDialog : public DialogEx
{
    Q_OBJECT

public:
    // At most this many channels go to a folder at once.
    static const int kMaxChannels = 1024;

    AddChannelDialog(ORG_ID lOrgId, int nMode, QWidget* parent = nullptr);
    ~AddChannelDialog() override;

signals:
    void add_channels(ORG_ID lOrgId, QList<CHN_ID> lstChn);

public slots:
    void OnCancel();
    void OnAddItem();

private:
    // the form
    Ui::AddChannelDialog* ui;
    // the folder the channels go to
    ORG_ID m_lOrgId;
};
