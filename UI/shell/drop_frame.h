#pragma once
// An area of the home page that takes dropped module buttons and tells the page whether the
// button came from the other area or from this one. The drop position is not passed on.

#include "module_btn.h"

#include <QFrame>

class DropFrame : public QFrame
{
    Q_OBJECT

public:
    explicit DropFrame(QWidget* parent = nullptr);

signals:
    // A button of the other area was dropped here.
    void drop_start(PAGE_BTN_E enId);
    // A button of this same area was dropped here.
    void drop_start_changepos(PAGE_BTN_E enId);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
