#pragma once
// The device-group panel of the device-management page: the groups the library keeps, with add,
// rename and delete; choosing a group tells the member list beside it. The list follows the
// library's group events and the panel's own changes.

#include "pending_events.h"

#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"

#include <QModelIndex>
#include <QWidget>

class TreeModel;

namespace Ui {
class DevManageGroup;
}

class DevManageGroup : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit DevManageGroup(QWidget* parent = nullptr);
    ~DevManageGroup() override;

    // Library thread: copies the event on to the GUI thread.
    void Update(CEventBean& event) override;
    void UpdatePermission();
    void EditGroup(ORG_ID lGroupId);
    void DeleteGroup(ORG_ID lGroupId);

    // For the page and the tests.
    TreeModel* GetModel() const { return m_pModel; }

signals:
    void sendGroupId(ORG_ID lGroupId);
    void report_event(CEventBean* pEvent);

public slots:
    void refreshGroupList();
    void groupEventReport(CEventBean* pEventBean);

private slots:
    void on_oAddGroupBtn_clicked();
    void on_oModifyGroupBtn_clicked();
    void on_oDelGroupBtn_clicked();
    void on_pushTreeItemButton(long nButton, QModelIndex& index);

private:
    // Edit and Delete act on a group other than the default one (-1: none chosen yet), for an
    // operator with the right.
    void EnableGroupCommands(ORG_ID lGroupId);

    // the form and its tree, the operator's right, event copies on their way
    Ui::DevManageGroup* ui;
    TreeModel* m_pModel;
    bool m_bAllowed;
    PendingEvents m_pendingEvents;
};
