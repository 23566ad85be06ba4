#pragma once
// The tree of sequence resources beside a video grid or a wall. It plays nothing itself: the host
// connects its play signal to its own grid or wall, or drags a node onto a window. Only enabled
// sequences are listed; the tree follows the service library's sequence-change events, and can
// mark the sequences that a host reports as bound (the view editor: those its view contains).

#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"
#include "pending_events.h"

#include <QList>
#include <QModelIndex>
#include <QString>
#include <QWidget>

class CPatrolBean;
class TreeModel;

namespace Ui {
class PatrolPanel;
}

class PatrolPanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // How long DelayResetModel waits before its rebuild.
    static const int kDelayResetMs = 500;

    explicit PatrolPanel(QWidget* parent = nullptr);
    ~PatrolPanel() override;

    // The tool bar holds the edit buttons and the play buttons alike.
    void SetToolBarVisible(bool bVisible);
    void ShowPatrolToSelBtn();
    // The current node's sequence; false (id untouched) when no node is current.
    bool GetSelPatrol(COMMON_ID& lPatrolId, bool bWarn);
    void SelectPatrolItem(int nPatrolId);

    // Bound sequences, counted per use; the marks follow at the next rebuild.
    void AddBindPatrol(int nPatrolId);
    void RemoveBindPatrol(int nPatrolId);
    void DelayResetModel();

    // Library thread: hands a copy of a sequence-change event to the GUI thread.
    void Update(CEventBean& event) override;

public slots:
    void ResetModel();
    void OnSetSelectPatrol(int nPatrolId);

signals:
    void play_Patrol(COMMON_ID lPatrolId);
    void delete_Patrol(COMMON_ID lPatrolId);
    void PatrolToSel();
    void PatrolToAll();
    void report_event(CEventBean* pEvent);

private slots:
    void OnDoubleClickItem(QModelIndex& index);
    void on_Filter(QString str);
    void OnEventReport(CEventBean* pEvent);
    void OnAdd();
    void OnEdit();
    void OnDelete();

private:
    // The one place the sequence editor is opened from: a null record adds a sequence.
    void OpenPatrolDlg(CPatrolBean* pBean);
    void ShowMessage(int nKind, const QString& strText);

    // bound sequence ids, once per use a host reported
    QList<int> m_lstBindPatrol;
    // the form and the model
    Ui::PatrolPanel* ui;
    TreeModel* m_pModel;
    // the search box's last text, applied again after every rebuild
    QString m_strFilter;
    // event copies on their way to the GUI thread, freed here if the panel goes first
    PendingEvents m_pendingEvents;
};
