#pragma once
// The strip of wall buttons above a TV-wall tab, with the add-wall button and an overflow
// button. Buttons that do not fit go hidden and are listed in the overflow button's menu;
// choosing one there brings its button back into the row and asks the owner to switch to that
// wall. The bar knows walls only through the records its buttons carry; the owner creates,
// styles and deletes the buttons.

#include "wall_addwallbtn.h"

#include <QList>
#include <QWidget>

#include <array>

class QAction;
class QActionGroup;
class QMenu;

namespace Ui {
class WallCustomMenu;
}

class WallCustomMenu : public QWidget
{
    Q_OBJECT

public:
    // Entries the overflow menu lists at most: the most recently hidden buttons.
    static constexpr int kMaxMenuEntries = 20;

    explicit WallCustomMenu(QWidget* parent = nullptr);
    ~WallCustomMenu() override;

    // pButton is a WallAddWallBtn; anything else, or a button the bar already has, is ignored.
    void AddWallBtn(QWidget* pButton);
    // Takes the button out of the bar (it is neither hidden nor deleted); when it was the
    // current wall's, asks to switch to the first shown wall.
    void RemoveWallBtn(QWidget* pButton);
    // Only out of the row, for an owner about to delete all its buttons.
    void RemoveWidget(QWidget* pButton);
    void ClearWallBtns();
    // After a wall's name changed: the overflow entries and the fitting again.
    void UpdateWallBtns();
    void SetCurWall(qint64 lWallId) { m_lCurWallId = lWallId; }
    qint64 GetCurWall() const { return m_lCurWallId; }
    void UpdatePermission();
    void HideAddBtn();

    // The buttons in the row, the most recently shown first, and those hidden, the most recently
    // hidden first.
    const QList<WallAddWallBtn*>& GetShownBtns() const { return m_listShown; }
    const QList<WallAddWallBtn*>& GetHiddenBtns() const { return m_listHidden; }
    QMenu* GetHideMenu() const { return m_pHideMenu; }

signals:
    void add_wall_dc();
    void add_wall_dx();
    void add_wall_card();
    void sig_swichwall(CVideoWallInfo wall);

public slots:
    void OnTriggeredAction(QAction* pAction);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitWallBtns();
    void UpdateHideMenu();
    // Drops a button that was deleted while the bar still held it.
    void ForgetBtn(WallAddWallBtn* pBtn);

    // the form and the three add actions (not placed on screen: only the add button's
    // add_wall_dx reaches the operator)
    Ui::WallCustomMenu* ui;
    QAction* m_pActAddDc;
    QAction* m_pActAddDx;
    QAction* m_pActAddCard;
    // the buttons in the row and those hidden
    QList<WallAddWallBtn*> m_listShown;
    QList<WallAddWallBtn*> m_listHidden;
    // the overflow menu; entry i stands for hidden button i
    QMenu* m_pHideMenu;
    std::array<QAction*, kMaxMenuEntries> m_arrEntry;
    QActionGroup* m_pEntryGroup;
    qint64 m_lCurWallId;
    int m_nBarWidth;
};
