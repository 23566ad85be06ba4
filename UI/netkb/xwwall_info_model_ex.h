#pragma once
// The table model of the keyboard video-wall list: check, keyboard number and the wall as
// "<decoding device>-<wall>" of each numbered wall, over the panel's own list (read and
// reordered in place), and the keyboard numbers of the checked entries in the order they were
// checked.

#include "keyboard_number_model.h"

#include "DeviceBeans.h"

#include <QList>

class XWWallInfoModelEx : public KeyboardNumberModel
{
    Q_OBJECT

public:
    enum Column { ColCheck = 0, ColNumber = 1, ColWall = 2, ColCount = 3 };

    XWWallInfoModelEx(QTableView* view, QList<CNetKBXWWallInfo>* walls, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // "<device name>-<wall name>" of a wall, as the list and the edit dialog show it; only the
    // "-" when neither can be read.
    static QString WallText(long long llWallId);

protected:
    int EntryCount() const override;
    int NumberAt(int nPos) const override;
    void SwapEntries(int a, int b) override;
    void RemoveNumber(int nNumber) override;

private:
    // the panel's list (not owned)
    QList<CNetKBXWWallInfo>* m_pWalls;
};
