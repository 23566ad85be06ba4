#pragma once
// One tab of the module tab bar: the page's caption on a three-piece background with a close
// button (none on the home tab). Its edge pictures depend on its own state and on its neighbours'
// in the bar's row, so that two adjacent tabs draw one seamless boundary. Pressing selects the
// tab, dragging it sideways reorders it and pulling it above or below the row starts a drag.

#include "page_form.h"

#include <QPoint>
#include <QWidget>

class CCustomTabWidget;

namespace Ui {
class MainTabButton;
}

class MainTabButton : public QWidget
{
    Q_OBJECT

public:
    // Edge and middle states; an edge without a neighbouring tab is TAB_STATE_NONE.
    enum TabState { TAB_STATE_NONE = 0, TAB_STATE_HOVER = 1, TAB_STATE_SELECTED = 2, TAB_STATE_NORMAL = 3 };

    MainTabButton(TAB_PAGE_E nPage, QWidget* parent = nullptr);
    ~MainTabButton() override;

    TAB_PAGE_E GetPage() const { return m_ePage; }

    // Redraws the edges, the middle and the close button from the current states of this tab and
    // of its neighbours in the container's row, then fits the tab to its contents.
    void UpdateStyle();
    // Records the hover state and redraws this tab and both neighbours.
    void SetHover(bool bHover);
    // Style sheet of an edge between a tab in state nLeft and one in state nRight.
    static QString GetEdgeStyle(int nLeft, int nRight);

    // The bar whose visible row holds this tab; set and cleared only by that bar.
    CCustomTabWidget* pContainer;

signals:
    void clicked(TAB_PAGE_E ePage);
    void closeClicked(TAB_PAGE_E ePage);
    // nX: release point in the coordinates of the tab's parent.
    void drag_completed(int nX);
    void drag_start(TAB_PAGE_E ePage);

public slots:
    void OnClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // This tab's state as its container shows it.
    int StateIn(const CCustomTabWidget* pBar) const;

    // the form
    Ui::MainTabButton* ui;
    // mouse handling
    bool m_bDragging;
    bool m_bHover;
    QPoint m_ptPress;
    // states last drawn on the left edge, the middle and the right edge
    int m_nLeftState;
    int m_nOwnState;
    int m_nRightState;
    // the page the tab stands for
    TAB_PAGE_E m_ePage;
};
