#pragma once
// The device list of one device group on the device-management page: its members with their
// live state, kept current by the library's events, and the commands on the checked members:
// import cameras, rename one, remove some from the group, open a device's own configuration.

#include "group_dev_item.h"
#include "pending_events.h"

#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"

#include <QList>
#include <QModelIndex>
#include <QWidget>

class GroupDevModelEx;
class QAction;

namespace Ui {
class GroupShowDev;
}

class GroupShowDev : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit GroupShowDev(QWidget* parent = nullptr);
    ~GroupShowDev() override;

    // Enables the four commands by the operator's right to manage devices.
    void UpdatePermission();
    // Library thread: copies the event on to the GUI thread.
    void Update(CEventBean& event) override;

    // For the page and the tests: the group shown and the model over its rows.
    ORG_ID GetCurrentGroup() const { return m_lCurGroupId; }
    GroupDevModelEx* GetModel() const { return m_pModel; }

signals:
    void report_event(CEventBean* pEvent);

public slots:
    void on_oGroupConfigBtn_clicked();
    void on_oGroupAddBtn_clicked();
    void mouseEnterGroupDevView(QModelIndex index);
    void showCamera(ORG_ID lGroupId);
    void onGroupTableViewHeaderClicked(int nSection);
    void on_oGroupModifyBtn_clicked();
    void on_oGroupDelBtn_clicked();
    void onFilter(QString strText);
    void showGroupViewContextMenu();
    void on_remoteCfg();
    void on_restart();
    void OnEventReport(CEventBean* pEvent);
    void on_oGroupTableView_doubleClicked(QModelIndex index);

private:
    // The first row, in row order, whose device is checked; -1 when none.
    int FirstCheckedRow() const;
    static void ShowFailure(const QString& strText);

    // the form, its model and the rows it shows
    Ui::GroupShowDev* ui;
    GroupDevModelEx* m_pModel;
    QList<GroupDevItem> m_lstRows;
    // the context actions
    QAction* m_pActConfig;
    QAction* m_pActRestart;
    // the group shown, and a reload asked for by a group event but not yet made
    ORG_ID m_lCurGroupId;
    bool m_bReloadPending;
    // event copies on their way to the GUI thread
    PendingEvents m_pendingEvents;
};
