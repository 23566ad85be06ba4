#pragma once
// The strip of a module tab bar that holds the tabs and takes module tabs dropped on it.

#include "page_form.h"

#include <QLabel>

class TabCtrlWidget : public QLabel
{
    Q_OBJECT

public:
    explicit TabCtrlWidget(QWidget* parent = nullptr);

    // The "type" that a module tab's drag data carries; other drags (the home page's module
    // buttons) carry their area's name as a string.
    static const int kModuleTabDragType = 1003;

signals:
    // A module tab was dropped here; ePage is the page it stands for.
    void drop_enter(TAB_PAGE_E ePage);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
