#pragma once
// The model of the cloud device lists: one row per device of the page's own list (read and
// reordered in place) and the ids of the ticked devices in the order they were ticked. The ids
// survive sorting, filtering and reloading, which is why the pages act on them and not on rows.
//
// This class is the list of own managed devices; the other cloud lists derive from it and give
// their own headers, cell texts and colours, keeping the check column's behaviour.

#include "modelex.h"

#include "DeviceBeans.h"

#include <QColor>
#include <QList>

class CloudDevModelEx : public ModelEx
{
    Q_OBJECT

public:
    enum Column {
        ColCheck = 0,
        ColCloudName = 1,
        ColLocalName = 2,
        ColModel = 3,
        ColConfig = 4,
        ColAddress = 5,
        ColStatus = 6,
        ColOperation = 7
    };

    CloudDevModelEx(QTableView* view, QList<CDeviceBean>* devices, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The check column's header: ticks every visible row, unless every device is ticked
    // already, which clears the ticks. While a filter hides rows a press ticks the visible
    // rows again, as the ticked count then differs from the record count.
    void CheckAllRows();
    // Drops the ticked ids whose device is no longer listed, so a leftover never makes one
    // visible tick count as several.
    void KeepListedChecks();

    // The status text of the own managed list; an unanswered request (4) reads as a timeout.
    static QString StatusText(int nStatus);

    // The record of the first listed device that is ticked, when exactly one id is ticked.
    // 0: found; 1: not exactly one tick; 2: the one ticked device is no longer listed.
    int OneCheckedDevice(CDeviceBean& dev) const;

    // The ticked devices listed here that are not under management yet, and the listed ones that
    // are: what "Add Manage" weighs against the management limit.
    int CheckedUnmanagedCount() const;
    int ManagedRowCount() const;
    // Whether a row's device is reachable (online, in server mode or with a failed alarm binding).
    bool IsRowReachable(int nRow) const;

    // The ids of the ticked devices, in the order they were ticked; the pages read and edit it.
    QList<DEV_ID> m_lstChecked;

public slots:
    void OnChangePos(int a, int b);

protected:
    // For the lists that derive from this one: their headers and IP column are their own.
    CloudDevModelEx(QTableView* view, QList<CDeviceBean>* devices, QObject* parent, bool bOwnHeaders);

    // The display text of a cell outside the check column; invalid where nothing is shown.
    virtual QVariant CellText(int nRow, int nColumn) const;
    // The text colour of a device's row.
    virtual QColor RowColour(const CDeviceBean& dev) const;
    // The rows' records: the page's device list here; lists of other records override these.
    virtual int RecordCount() const;
    virtual const CDeviceBean& DeviceAt(int nRow) const;
    virtual void SwapRecords(int a, int b);

    // the page's device list (not owned); null for lists of other records
    QList<CDeviceBean>* m_pDevices;
};
