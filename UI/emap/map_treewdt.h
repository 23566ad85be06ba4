#pragma once
// The channel column of the e-map page in edit mode: a row of tab buttons (one per kind of channel
// that can become a hot point) above the channel tree. Each tab applied narrows the tree and is
// announced with filter_map, so that the canvas shows the hot points of the same kind.

#include "SvcTypes.h"

#include <QList>
#include <QWidget>

class QButtonGroup;
class QShowEvent;

namespace Ui {
class MapTreeWdt;
}

class MapTreeWdt : public QWidget
{
    Q_OBJECT

public:
    explicit MapTreeWdt(QWidget* parent = nullptr);
    ~MapTreeWdt() override;

    // Channels may be dragged onto the map or not; rebuilds the tree and clears its search box.
    void SetDragMode(bool bDrag);

signals:
    void filter_map(QList<CHN_TYPE_E>& types);

public slots:
    // The checked button decides the tab, not the id.
    void onButtonClicked(int nId);

protected:
    // Every show goes back to the video tab, with the tree rebuilt.
    void showEvent(QShowEvent* event) override;

private:
    void ApplyTab(int nDevTypeMask, const QList<CHN_TYPE_E>& types);

    // the form
    Ui::MapTreeWdt* ui;
    // the tab buttons, one checked at a time
    QButtonGroup* m_pBtnGroup;
};
