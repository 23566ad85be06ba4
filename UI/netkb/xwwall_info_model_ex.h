#pragma once
// The table model of the keyboard video-wall list: check, keyboard number and the wall as
// "<decoding device>-<wall>" of each numbered wall, over the panel's own list (read and
// reordered in place), and the keyboard numbers of the checked entries in the order they were
// checked.

#include "modelex.h"

#include "DeviceBeans.h"

#include <QList>

class XWWallInfoModelEx : public ModelEx
{
    Q_OBJECT

public:
    enum Column { ColCheck = 0, ColNumber = 1, ColWall = 2, ColCount = 3 };

    XWWallInfoModelEx(QTableView* view, QList<CNetKBXWWallInfo>* walls, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The header's check toggle: checks every shown row, or unchecks all when every entry is
    // checked already.
    void ToggleCheckAll();

    // "<device name>-<wall name>" of a wall, as the list and the edit dialog show it; only the
    // "-" when neither can be read.
    static QString WallText(long long llWallId);

    // the keyboard numbers of the checked entries, each once, in the order they were checked;
    // the panel reads and clears it
    QList<int> m_lstChecked;

public slots:
    void OnChangePos(int a, int b);

private:
    // the panel's list (not owned)
    QList<CNetKBXWWallInfo>* m_pWalls;
};
