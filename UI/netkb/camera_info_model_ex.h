#pragma once
// The table model of the keyboard camera list: check, keyboard number, camera name and stream
// of each numbered camera, over the panel's own list (read and reordered in place), and the
// keyboard numbers of the checked entries in the order they were checked.

#include "keyboard_number_model.h"

#include "DeviceBeans.h"

#include <QList>
#include <QMap>
#include <QString>

class CameraInfoModelEx : public KeyboardNumberModel
{
    Q_OBJECT

public:
    enum Column { ColCheck = 0, ColNumber = 1, ColName = 2, ColStream = 3, ColCount = 4 };

    CameraInfoModelEx(QTableView* view, QList<CNetKBCameraInfo>* cameras, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    int EntryCount() const override;
    int NumberAt(int nPos) const override;
    void SwapEntries(int a, int b) override;
    void RemoveNumber(int nNumber) override;

private:
    // the panel's list (not owned) and the stream names by stream type
    QList<CNetKBCameraInfo>* m_pCameras;
    QMap<int, QString> m_mapStream;
};
