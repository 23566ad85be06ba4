#pragma once
// The stored map pictures as a grid of thumbnails, with an add tile always last: a click on it
// chooses image files, which are checked, handed to the library and shown as new tiles. Used by
// the picture-management dialog (several tiles selected for deletion) and by the map editor
// (one tile is the map's picture).

#include <QList>
#include <QWidget>

#include <list>
#include <string>

class QListWidgetItem;

namespace Ui {
class MapPicManage;
}

class MapPicManage : public QWidget
{
    Q_OBJECT

public:
    // The largest picture file accepted, in bytes (20 MiB).
    static const qint64 kMaxPicBytes = 20 * 1024 * 1024;

    explicit MapPicManage(QWidget* parent = nullptr);
    ~MapPicManage() override;

    // Appends a tile per stored picture and the add tile, then makes the tile of nSelPicId the
    // current one (-1: the add tile; an id without a tile changes nothing). Called once.
    void LoadPicList(qint64 nSelPicId);
    // The current tile's picture; -1 for none or the add tile.
    qint64 GetCurPicId() const;
    // The selected pictures in the order they were selected; never the add tile.
    void GetSelPicIds(QList<qint64>& lstIds) const;
    // A click toggles its tile's selection and leaves the others.
    void SetMultiSelect();
    // Takes the tile of that picture out of the list.
    void RemovePic(qint64 nPicId);

private slots:
    void onItemClicked(QListWidgetItem* pItem);

private:
    // Checks one chosen file and stores it as a picture with a tile; false ends the choice.
    bool AddPicFile(const QString& strPath);
    // The path of the picture's thumbnail, or empty when the thumbnail folder has none.
    QString LitPicPath(const QString& strFileName) const;

    // the form
    Ui::MapPicManage* ui;
    // the file names found in the thumbnail folder when the list was loaded
    std::list<std::string> m_lstLitPic;
};
