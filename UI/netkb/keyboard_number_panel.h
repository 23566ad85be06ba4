#pragma once
// The base of the two keyboard lists (cameras and video walls): a table of numbered entries over
// a KeyboardNumberModel, sortable, filtered by keyword, checked by number, that reloads on the
// service's keyboard-update events about its own entries and whenever it is shown, and removes
// the checked entries on Delete.
//
// What a subclass provides: the form, with the table, the search box and the model handed over
// through SetUpList; reading its entries from the service (ReadEntries) and dropping them
// (ClearEntries); and the attaching and detaching of itself as the service's observer, the
// detaching first thing in its destructor.

#include "Observer.h"

#include <QList>
#include <QModelIndex>
#include <QWidget>

#include <functional>

class CEventBean;
class KeyboardNumberModel;
class QTableView;
class SearchEdit;

class KeyboardNumberPanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit KeyboardNumberPanel(QWidget* parent = nullptr);

    // Called by the service on its own thread: passes changes of this list's entries on to the
    // GUI thread.
    void Update(CEventBean& event) override;

signals:
    void sendRefresh();

protected:
    void showEvent(QShowEvent* event) override;

    // Takes the model over the table and the search box filtering it; lstChanges are the
    // m_lParam3 values of the keyboard-update events about this list's entries.
    void SetUpList(QTableView* pView, KeyboardNumberModel* pModel, SearchEdit* pSearch,
                   const QList<long long>& lstChanges);

    // Appends the entries as the service has them; a failed read is shown.
    void Load();
    // Empties the list and reads it again.
    void Reload();
    // The Delete button: asks, then removes each checked entry through remove(number), up to
    // the first refusal, which is shown.
    void DeleteChecked(const std::function<int(int)>& remove);

    // The Edit button: the position in the list of the one checked entry, and the numbers of
    // all entries; -1 after asking for one entry to be checked.
    int EntryToEdit(QList<int>& lstUsed);
    // After the edit dialog closed, accepted or not: no check is left.
    void EndEdit();
    // Shows the text of a service's code.
    static void ShowFailure(int nCode);

    // Appends the service's entries to the list on success; returns the service's code.
    virtual int ReadEntries() = 0;
    virtual void ClearEntries() = 0;

private slots:
    void OnViewEntered(const QModelIndex& index);
    void OnHeaderPressed(int section);
    void onFilter(QString str);
    void refreshSlot();

private:
    // the table and its model (not owned), and the update events this list follows
    QTableView* m_pView;
    KeyboardNumberModel* m_pNumberModel;
    QList<long long> m_lstChanges;
};
