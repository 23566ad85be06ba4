#pragma once
// The table model of the device-status window over its shown rows (read in place): names,
// kinds, addresses, online, recording and disk states of recorders and cameras.

#include "modelex.h"

#include "dev_status_bean.h"

#include <QList>

class EncodeDevStatusModelEx : public ModelEx
{
    Q_OBJECT

public:
    enum Column {
        ColName = 0,
        ColType = 1,
        ColAddress = 2,
        ColStatus = 3,
        ColRecording = 4,
        ColDisk = 5,
        ColCount = 6
    };
    // Extra roles: whether a row is a device row; the fold state of the name cell (0 no
    // cameras, 1 closed, 2 open).
    enum { IsDeviceRole = 255, FoldRole = 256 };

    EncodeDevStatusModelEx(QTableView* view, QList<CDevStatusBean>* pRows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    static bool IsOnline(int nStatus) { return nStatus == 0 || nStatus == 2014 || nStatus == 5095; }
    static bool IsRecorder(int nDevType) { return nDevType == 1 || nDevType == 36869; }
    static bool IsCamera(int nDevType) { return nDevType == 2 || nDevType == 36868; }
    // "Normal(831GB/931GB)", "No disk", "--", ... of a recorder's disk record.
    static QString DiskSummary(const CDiskListInfo& info);
    // The text of one disk's state.
    static QString DiskStateText(int nState);

private:
    // the window's shown rows (not owned)
    QList<CDevStatusBean>* m_pRows;
};
