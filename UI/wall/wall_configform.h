#pragma once
// The Screen Control tab: one button per DX wall in a wall menu bar and, for the chosen wall,
// its view-only screen grid beside its screen power page. Walls are not added, edited or
// deleted here; the TV-wall page hands the tab the service's wall changes.

#include "VideoWallBeans.h"

#include <QWidget>

#include <map>

namespace Ui {
class WallConfigForm;
}

class WallConfigForm : public QWidget
{
    Q_OBJECT

public:
    explicit WallConfigForm(QWidget* parent = nullptr);
    ~WallConfigForm() override;

    void InitPage();
    // The whole tab again from the service's wall list.
    void RefreshWalls();
    // One wall added (0), deleted (1) or modified (2).
    void OnWallChanged(qint64 lWallId, int nChange);

public slots:
    void OnSwitchWall(CVideoWallInfo wall);

private:
    void ClearWalls();
    void AddWall(const CVideoWallInfo& wall);
    void ShowCurrentWall();
    void UpdateWall(const CVideoWallInfo& wall);
    void RemoveWall(qint64 lWallId);
    // The bar and both page stacks shown while there is a page, hidden otherwise.
    void ShowPages(bool bShow);
    // The index of the wall's grid (or power page), -1 when it has none.
    int GridIndexOf(qint64 lWallId) const;
    int PowerIndexOf(qint64 lWallId) const;

    // the form
    Ui::WallConfigForm* ui;
    // each DX wall's button, by ascending wall id
    std::map<qint64, QWidget*> m_mapBtn;
    // set while a wall is being removed: the bar's switch request for it is not followed, the
    // page the tab widget selects becomes current instead
    bool m_bRemoving;
};
