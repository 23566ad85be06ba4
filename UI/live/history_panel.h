#pragma once
// The channels the operator lately played live, as the service library keeps them (one list for
// the client, most recent first): a folder node "History" with one node per entry, a keyword
// filter, a clear button and a double click that plays a channel again. The panel reloads
// whenever it is shown or the list changes through it, and drops from the library the entries
// whose channel the library no longer knows.

#include "SvcTypes.h"

#include <QModelIndex>
#include <QString>
#include <QWidget>

#include <list>

class CChannelBean;
class TreeItem;
class TreeModel;

namespace Ui {
class HistoryPanel;
}

class HistoryPanel : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryPanel(QWidget* parent = nullptr);
    ~HistoryPanel() override;

    // The library's list as it stands; returns the library's result.
    int GetHistoryList(std::list<CHN_ID>& lstChn);

signals:
    void play_live(CHN_ID lChnId);

public slots:
    // Adds the channels to the library's list; the tree follows when the library took them.
    void AddHistoryItems(std::list<CHN_ID>& oQueue);
    void DelAllRecords();
    void OnFilter(QString strKey);
    void OnTreeItemDoubleClicked(QModelIndex& index);

protected:
    void showEvent(QShowEvent* event) override;

    // Rebuilds the tree from the library's list.
    void LoadHistory();
    TreeItem* AddRootNode();
    TreeItem* AddChannelNode(const CChannelBean& chn, TreeItem* pParent);

    // the form and its tree
    Ui::HistoryPanel* ui;
    TreeModel* m_pModel;
};
