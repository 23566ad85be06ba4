#pragma once
// Collapsible panels with a row of tab-like buttons on top, stacked in a page's left-hand
// column. Each row (PanelCtrlBtnGroup) ends in an arrow that folds its panel; the groups of
// one column share its height through a PanelCtrlBtnGroupPanel: opening one folds the others,
// folding one opens them, and a group that loses all its buttons disappears together with the
// arrows of the others.

#include <QFrame>
#include <QList>
#include <QPushButton>

class QStackedWidget;

// A button standing for one page of a stacked container.
class PanelCtrlBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit PanelCtrlBtn(QWidget* parent = nullptr);

    // Makes the button's page the container's current one.
    void ShowPanel();
    // Shows or hides the container, opening or folding the group's panel.
    void SetPanelVisible(bool bVisible);
    // The container is visible and shows the button's page.
    bool IsPanelShown();

    // the page the button shows and the container holding it; set by the page, not owned
    QWidget* m_pPanel;
    QStackedWidget* m_pParentPanel;

private:
    // Both pointers are set; logs the pair otherwise.
    bool CheckPanels(int nLine) const;
};

// One row of buttons and its arrow.
class PanelCtrlBtnGroup : public QFrame
{
    Q_OBJECT

public:
    explicit PanelCtrlBtnGroup(QWidget* parent = nullptr);

    void AddCtrlButton(PanelCtrlBtn* pBtn);
    void RemoveCtrlButton(PanelCtrlBtn* pBtn);
    // Connects the arrow, once the buttons are added and m_pPointBtn is set.
    void InitPointButton();
    // Opens the panel on its first button's page, or folds it.
    void OpenClosePanel(bool bOpen);
    // The arrow's picture: pointing down while its panel is open, up while folded.
    static void SetPointPicture(QPushButton* pPoint, bool bOpen);

    const QList<PanelCtrlBtn*>& GetCtrlButtons() const { return m_lstCtrlBtn; }

    // the arrow at the end of the row (its page is the first button's); null for a group
    // without one; not owned
    PanelCtrlBtn* m_pPointBtn;

signals:
    // bOpen true: the sender folded, the others open; false: the sender opens, the others fold.
    void OpenCloseMutexPanel(bool bOpen, PanelCtrlBtnGroup* pGroup);
    // The sender became visible (it gained its first button) or hidden (it lost its last).
    void ShowHideMutexPanelPoint(PanelCtrlBtnGroup* pGroup, bool bShow);

private slots:
    void OnClickCtrlButton();
    void OnClickPoint();

private:
    void SetPointStyle(bool bOpen);
    // Checks only the first button (or none).
    void CheckFirstOnly(bool bFirstChecked);

    // the buttons in display order; the first is the default
    QList<PanelCtrlBtn*> m_lstCtrlBtn;
};

// The invisible coordinator of the groups of one column.
class PanelCtrlBtnGroupPanel : public QWidget
{
    Q_OBJECT

public:
    explicit PanelCtrlBtnGroupPanel(QWidget* parent = nullptr);

    void AddGroup(PanelCtrlBtnGroup* pGroup);

public slots:
    void OnOpenCloseMutexPanel(bool bOpen, PanelCtrlBtnGroup* pGroup);
    void OnShowHideMutexPanelPoint(PanelCtrlBtnGroup* pGroup, bool bShow);

private:
    // the groups of the column, not owned
    QList<PanelCtrlBtnGroup*> m_lstGroup;
};
