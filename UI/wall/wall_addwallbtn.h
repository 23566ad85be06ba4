#pragma once
// The button of one video wall in a wall menu bar: the wall's name (elided, whole in the
// tooltip), a click that asks to switch to the wall and, for a user who may configure walls, a
// drop-down with "Edit" and "Delete". It keeps a copy of the wall record and acts on nothing
// itself: the owner styles it, answers its requests and deletes it.

#include "SvcTypes.h"
#include "VideoWallBeans.h"

#include <QMetaType>
#include <QWidget>

class QAction;
class QMenu;

namespace Ui {
class WallAddWallBtn;
}

Q_DECLARE_METATYPE(CVideoWallInfo)

class WallAddWallBtn : public QWidget
{
    Q_OBJECT

public:
    WallAddWallBtn(const CVideoWallInfo& wall, bool bEditable, QWidget* parent = nullptr);
    ~WallAddWallBtn() override;

    const CVideoWallInfo& GetWallInfo() const { return m_oWall; }
    WALL_ID GetWallId() const { return m_oWall.m_lWallId; }

    // The bar sizes every button to its preferred width before it adds the widths up.
    void AdjustSize();
    // Shows or hides "Edit" in the drop-down ("Delete" stays).
    void SetEditVisible(bool bVisible);

signals:
    void sig_EditWall(WALL_ID lWallId);
    void sig_DelWall(WALL_ID lWallId);
    void sig_SelWall(CVideoWallInfo wall);

public slots:
    void onEditWall();
    // Asks first; only a Yes reaches the owner.
    void onDelWall();
    void OnEditWallInfo(CVideoWallInfo wall);

private slots:
    void on_btnText_clicked();

private:
    // The name elided to the caption button's width as it is now; the whole name as tooltip.
    void UpdateCaption();

    // the form, the wall, the drop-down's entries and the drop-down (only when editable)
    Ui::WallAddWallBtn* ui;
    CVideoWallInfo m_oWall;
    QAction* m_pActEdit;
    QAction* m_pActDel;
    QMenu* m_pMenu;
};
