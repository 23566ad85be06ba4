#pragma once
// The tree of saved views beside a video grid. It plays nothing itself: the chosen view is read
// from the service library and handed on through signals that the page connects to its grid.
// The tree follows the library's view-change events; the panel never rebuilds after its own
// changes.

#include "EventBeans.h"
#include "Observer.h"
#include "ViewBeans.h"
#include "pending_events.h"

#include <QList>
#include <QModelIndex>
#include <QString>
#include <QWidget>

class QAction;
class TreeItem;
class TreeModel;

namespace Ui {
class ViewPanel;
}

class ViewPanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // Ids of the two group nodes.
    static const int kDefaultGroupId = -1;
    static const int kCustomGroupId = -2;
    // Item buttons of the nodes, as the tree view reports them.
    enum Button { ButtonMenu = 0, ButtonPlay = 1, ButtonAddView = 2, ButtonSeqDisplay = 3 };

    explicit ViewPanel(QWidget* parent = nullptr);
    ~ViewPanel() override;

    // Rebuilds the tree for m_nMode.
    void RefreshTree();
    void SetToolBarVisible(bool bVisible);
    // Back to the whole tree, every node expanded.
    void ResetFilter();
    // The id of the current node (a group gives its own), -1 without one.
    int GetSelViewId();

    // Library thread: hands a copy of a view-change event to the GUI thread.
    void Update(CEventBean& event) override;

    // display mode: 0 default and custom views with their buttons, 1 the custom views alone
    int m_nMode;

public slots:
    // Marks the view as the one being played.
    void setCurView(CViewBean oView);

signals:
    void play_view(CViewBean& oView);
    void seq_display_custom_views(QList<qint32>& lstViewId, int nInterval);
    void seq_display_default_view(CViewBean& oView, int nInterval);
    void delete_view(int nViewId);
    void report_event(CEventBean* pEvent);
    void selview_changed();

private slots:
    void on_pushTreeItemButton(long nButton, QModelIndex& index);
    void OnMouseOverTreeButton(int nButton);
    void OnPlayView(QModelIndex& index);
    void on_Filter(QString strText);
    void OnEventReport(CEventBean* pEvent);
    void OnEdit();
    void OnDelete();
    void on_treeView_clicked(QModelIndex index);
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();

private:
    // building
    void BuildFullTree();
    void BuildCustomTree();
    // Closes a rebuild: state restored, the filter applied again.
    void EndBuild();
    TreeItem* AddGroupNode(int nId, const QString& strText, bool bButtons);
    void AddDefaultViewNode(const CViewBean& view, TreeItem* pGroup);
    void AddCustomViewNode(const CViewBean& view, TreeItem* pGroup, bool bButtons);

    // A view node that Edit and Delete may act on: false, with the message when there is one,
    // for no node, a group or a default view.
    bool CheckEditableNode(int& nId);
    // The view editor, modally, to add a view (null) or to edit one.
    void OpenViewEditor(const CViewBean* pView);
    // Asks for the interval of a sequence display; false when the operator cancelled.
    static bool AskInterval(int& nInterval);

    void ShowError(int nCode);
    void ShowMessage(int nKind, const QString& strText);

    // the form, the model and the menu of a custom view
    Ui::ViewPanel* ui;
    TreeModel* m_pModel;
    QAction* m_pActRename;
    QAction* m_pActDelete;
    // the search box's last text, applied again after every rebuild
    QString m_strFilter;
    // the view last reported as being played; only its id is consulted
    CViewBean m_oCurView;
    // event copies on their way to the GUI thread, freed here if the panel goes first
    PendingEvents m_pendingEvents;
};
