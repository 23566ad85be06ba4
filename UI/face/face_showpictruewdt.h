#pragma once
// A tile of the face picture grids: pictures side by side in a white frame, text lines below
// them, optionally the "Alarm Source" and "Time" rows, and optionally a check box in the
// corner. The frame turns orange while the tile is its grid's current cell.

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QGridLayout;

namespace Ui {
class FaceShowPictrueWdt;
}

class FaceShowPictrueWdt : public QWidget
{
    Q_OBJECT

public:
    FaceShowPictrueWdt(int nId, bool bCheckable, QWidget* parent = nullptr);
    ~FaceShowPictrueWdt() override;

    // The owner's id of the tile: a member or a record.
    int GetId() const { return m_nId; }
    // Null for a tile built without a check box.
    QCheckBox* GetCheckBox() const { return m_pCheck; }

    // Pictures, already scaled by the owner, each in a label of the picture size; the texts that
    // are not empty, one line each.
    void SetData(const QList<QPixmap>& lstPic, const QStringList& lstText);
    void SetCurrent(bool bCurrent);
    // Before SetData: the size of each picture; the tile is 2 pixels larger both ways.
    void SetPicSize(int nWidth, int nHeight);
    void SetAlarmSource(const QString& strText);
    void SetTime(const QString& strText);

signals:
    // The operator clicked the check box.
    void checkStateChanged();

private:
    // Adds a labelled row to the grid, placing the grid below the texts when it gets its first.
    void SetGridRow(int nRow, const QString& strLabel, const QString& strText);

    // the form, the optional check box and the labelled rows
    Ui::FaceShowPictrueWdt* ui;
    QCheckBox* m_pCheck;
    QGridLayout* m_pGrid;
    bool m_bGridPlaced;
    // the frame's colour: orange while current
    bool m_bCurrent;
    // the tile's id and the size of its pictures
    int m_nId;
    int m_nPicWidth;
    int m_nPicHeight;
};
