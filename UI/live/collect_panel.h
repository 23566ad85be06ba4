#pragma once
// "My Favorites": the operator's own folders of channels as a tree. The panel keeps nothing of
// its own: every rebuild reads the whole tree from the service library, and every change goes
// through the library, whose tree-change events (35 and 36 of group 0) bring the rebuild. The
// pages that embed it pick how channels leave it: double click to play, drag into a video
// window, or check boxes read by the page.

#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"

#include <QList>
#include <QModelIndex>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <atomic>
#include <list>

class COrgBean;
class QAbstractItemDelegate;
class TreeItem;
class TreeModel;

namespace Ui {
class CollectPanel;
}

class CollectPanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // Folders nest at most this deep, the top folder counting as level 1.
    static const int kMaxFolderLevel = 10;
    // Folder names keep at most this many characters.
    static const int kMaxNameLength = 42;

    explicit CollectPanel(QWidget* parent = nullptr);
    ~CollectPanel() override;

    // settings of the embedding page
    void SetCheckable(bool bCheckable);
    void SetDragMode(bool bDrag, bool bDragAnyState, bool bDragParents);
    void SetMode(int nMode);
    void HideAddButton();
    void HideDeleteButton();
    void HideButtonBar();

    // checked channels: each channel once, in tree order
    bool GetCheckedChannels(QList<CHN_ID>& lstOut, bool bWarn);
    void SetCheckedItems(const QList<qlonglong>& lstId, int nTypeMask, bool bFlag);
    void ClearChecked();

    // Library thread: asks for a rebuild on a tree change while the panel is shown.
    void Update(CEventBean& event) override;

signals:
    void connect_live(QModelIndex& index);
    void click_left_button(long nButton, QModelIndex& index);
    void report_event();
    void select_chn(CHN_ID lChnId);
    void check_changed();

public slots:
    void ResetModel();
    void OnMultiAddChns(ORG_ID lOrgId, QList<CHN_ID>& oChnList);
    void OnMutiDeleteCollection();
    void OnDoubleClickItem(QModelIndex& index);
    void OnLeftButtonClieck(long nButton, QModelIndex& index);
    void ChangeCollectName(QModelIndex index, QVariant value);
    void OnEventReport();
    void OnAddOneChn(CHN_ID lChnId);
    void OnOpenAddChnDialog();
    void OnFilter(QString strKey);
    void OnDeleteOneChn(CHN_ID lChnId);
    void OnMouseOverTreeButton(int nButton);

private slots:
    // Any editor of the tree closed, committed or not.
    void OnEditorClosed();
    // The rebuild a burst of library events asked for, unless an editor opened meanwhile.
    void OnDelayedReset();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // building
    TreeItem* AddFolderNode(const COrgBean& org, TreeItem* pParentItem);
    void LoadFolder(TreeItem* pFolderItem);
    void AddChannelNode(CHN_ID lChnId, TreeItem* pFolderItem);

    // folders
    void NewFolder(const QModelIndex& index);
    QString GetNewFolderName(const TreeItem* pFolderItem) const;
    static int GetNodeLevel(const QModelIndex& index);
    void EditNode(const QModelIndex& index);
    bool CheckCollectName(const QModelIndex& index, const QVariant& value, COrgBean& org);
    void DeleteFolders(const QList<TreeItem*>& lstFolder);
    bool IsTopFolder(const TreeItem* item) const;

    // channel entries
    void AddChannelsToFolder(ORG_ID lOrgId, const std::list<long long>& lstChn);
    void DeleteChannelsFromFolder(ORG_ID lOrgId, const std::list<long long>& lstChn);

    void ShowError(int nCode);
    void ShowMessage(int nKind, const QString& strText);

    // the form and the model
    Ui::CollectPanel* ui;
    TreeModel* m_pModel;
    // settings of the embedding page
    bool m_bCheckable;
    int m_nMode;
    // rebuild control: a delayed rebuild is pending, or an editor opened by the panel is open
    bool m_bReloadBlocked;
    bool m_bEditorOpen;  // an editor opened by the panel has not closed yet
    bool m_bEventMissed; // a tree change came while that editor kept the panel from following
    QString m_strFilter; // the keywords of the search box, applied again after every rebuild
    // written on the GUI thread, read on the library's
    std::atomic<bool> m_bShown;
};
