#pragma once
// The hot points and hot zones caught by the rubber band, each checked, ending with "Live View"
// or "Playback". The opener reads the checked elements' ids and the mode once it was accepted.

#include "EmapBeans.h"
#include "dialogex.h"

#include <QList>

namespace Ui {
class MapSelList;
}

class MapSelList : public DialogEx
{
    Q_OBJECT

public:
    // What ended the list.
    enum Mode { ModeLive = 0, ModePlayback = 1, ModeNone = 2 };

    MapSelList(QList<CEmapPointBean>& points, QWidget* parent = nullptr);
    ~MapSelList() override;

    // The checked elements' ids, in row order.
    QList<qint64> GetIds() const { return m_ids; }
    int GetMode() const { return m_nMode; }

private slots:
    void on_btnLive_clicked();
    void on_btnPlayback_clicked();

private:
    // Leaves in the result only the ids of the checked rows.
    void KeepChecked();

    // the form
    Ui::MapSelList* ui;
    // the result: whole element ids (two elements may share their low 32 bits)
    QList<qint64> m_ids;
    int m_nMode;
};
