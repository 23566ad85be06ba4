#pragma once
// The table model of the keyboard camera list: check, keyboard number, camera name and stream
// of each numbered camera, over the panel's own list (read and reordered in place), and the
// keyboard numbers of the checked entries in the order they were checked.

#include "modelex.h"

#include "DeviceBeans.h"

#include <QList>
#include <QMap>
#include <QString>

class CameraInfoModelEx : public ModelEx
{
    Q_OBJECT

public:
    enum Column { ColCheck = 0, ColNumber = 1, ColName = 2, ColStream = 3, ColCount = 4 };

    CameraInfoModelEx(QTableView* view, QList<CNetKBCameraInfo>* cameras, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The header's check toggle: checks every shown row, or unchecks all when every entry is
    // checked already.
    void ToggleCheckAll();

    // the keyboard numbers of the checked entries, each once, in the order they were checked;
    // the panel reads and clears it
    QList<int> m_lstChecked;

public slots:
    void OnChangePos(int a, int b);

private:
    // the panel's list (not owned) and the stream names by stream type
    QList<CNetKBCameraInfo>* m_pCameras;
    QMap<int, QString> m_mapStream;
};
