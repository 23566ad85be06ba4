#pragma once
// The base of the keyboard list models (cameras and video walls): entries checked by their
// keyboard number rather than by row, so that checks survive sorting and filtering, the check
// toggle of the shown rows, and the searches the list panels make over the checked numbers.
//
// What a subclass provides: columnCount, the display role of its columns, and access to the
// panel's list of entries through EntryCount, NumberAt, SwapEntries and RemoveNumber.

#include "modelex.h"

#include <QList>

#include <functional>

class KeyboardNumberModel : public ModelEx
{
    Q_OBJECT

public:
    KeyboardNumberModel(QTableView* view, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The header's check toggle: checks every shown row, or unchecks all when every entry is
    // checked already.
    void ToggleCheckAll();

    // The position in the list of the entry numbered nNumber, -1 when none is; lstUsed gets the
    // numbers of every entry, in list order.
    int FindEntry(int nNumber, QList<int>& lstUsed) const;
    // Removes, in the order they were checked, the checked entries that the list holds, each
    // through remove(number) first; stops at the first refusal and returns its code (0 when
    // none), leaving that entry and the ones after it in the list. The checks stay as they are.
    int RemoveChecked(const std::function<int(int)>& remove);

    // the keyboard numbers of the checked entries, each once, in the order they were checked;
    // the panel reads and clears it
    QList<int> m_lstChecked;

public slots:
    void OnChangePos(int a, int b);

protected:
    // the panel's list, as the subclass keeps it
    virtual int EntryCount() const = 0;
    virtual int NumberAt(int nPos) const = 0;
    virtual void SwapEntries(int a, int b) = 0;
    // Removes every entry numbered nNumber.
    virtual void RemoveNumber(int nNumber) = 0;
};
