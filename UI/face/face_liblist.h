#pragma once
// The face libraries of one type, each marked with whether a monitoring task uses it, with Add,
// Edit and Delete above. The tree follows the library and task events by itself; the owner
// hears which library the operator picked through query_lib.

#include "EventBeans.h"
#include "Observer.h"
#include "pending_events.h"
#include "waitingdlg.h"

#include <QModelIndex>

class TreeModel;

namespace Ui {
class FaceLibList;
}

class FaceLibList : public WaitTaskWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // The in-use mark of a row, as the tree view reports it.
    enum Button { ButtonInUse = 0, ButtonNotInUse = 1 };

    explicit FaceLibList(QWidget* parent = nullptr);
    ~FaceLibList() override;

    // Shows the libraries of a type (tagFaceLibType); the selection and the owner stay untold.
    void SetLibType(int nType);
    // The list of another page, which picks libraries but does not change them.
    void HideButtons();

    // Library thread: hands a copy of a library or task event to the GUI thread.
    void Update(CEventBean& event) override;

signals:
    void report_event(CEventBean* pEvent);
    // The library the operator picked; -1 when the picked one was deleted.
    void query_lib(int nLibId);

private slots:
    void OnReportEvent(CEventBean* pEvent);
    void OnMouseOverTreeButton(int nButton);
    void on_pushTreeItemButton(long nButton, QModelIndex& index);
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();

protected:
    // The deletion's refusal, if any, once its task has ended.
    void OnTaskDone(int nResult, TaskThread* pThread) override;

private:
    void Refresh(bool bKeepCurrent);
    // The library of the current row; -1 without one.
    int CurrentLibId() const;

    // the form and its model
    Ui::FaceLibList* ui;
    TreeModel* m_pModel;
    // the type shown and the library last picked (-1: none)
    int m_nLibType;
    int m_nSelLibId;
    // a rebuild asked for by events is queued once for all events of one turn of the loop
    bool m_bRebuildQueued;
    // event copies on their way to the GUI thread, freed here if the list goes first
    PendingEvents m_pendingEvents;
};
