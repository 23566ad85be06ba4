#pragma once
// One tile of the map-picture list: a stored picture, or the add tile (id -1).

#include <QListWidgetItem>

class PicListItem : public QListWidgetItem
{
public:
    // The id of the add tile.
    static const qint64 kAddTileId = -1;

    // Appended to pList when one is given; otherwise free, to be inserted.
    explicit PicListItem(qint64 nPicId, QListWidget* pList = nullptr);
    ~PicListItem() override;

    qint64 GetPicId() const { return m_nPicId; }

private:
    // the picture's id, all 64 bits of it: ids beyond 32 bits differ only in their high half
    qint64 m_nPicId;
};
