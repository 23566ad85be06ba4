#pragma once
// The panel of the members' custom attributes: one row per attribute with Edit and Enable or
// Disable. It changes attributes in the service library and redraws only when the library
// reports the change.

#include "EventBeans.h"
#include "Observer.h"
#include "pending_events.h"

#include <QModelIndex>
#include <QWidget>

class TreeModel;

namespace Ui {
class FaceCustomProperty;
}

class FaceCustomProperty : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // Row buttons, as the tree view reports them.
    enum Button { ButtonEdit = 0, ButtonEnable = 1, ButtonDisable = 2 };

    explicit FaceCustomProperty(QWidget* parent = nullptr);
    ~FaceCustomProperty() override;

    // Rebuilds the rows from the library's attribute definitions.
    void Refresh();

    // Library thread: hands a copy of an attribute event to the GUI thread.
    void Update(CEventBean& event) override;

signals:
    void report_event(CEventBean* pEvent);

private slots:
    void OnReportEvent(CEventBean* pEvent);
    void on_pushTreeItemButton(long nButton, QModelIndex& index);
    void OnMouseOverTreeButton(int nButton);

private:
    // the form and its model
    Ui::FaceCustomProperty* ui;
    TreeModel* m_pModel;
    // event copies on their way to the GUI thread, freed here if the panel goes first
    PendingEvents m_pendingEvents;
};
