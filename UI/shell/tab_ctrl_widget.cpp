#include "tab_ctrl_widget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QVariant>

namespace {

// The drag data of a module tab is known by its "type" property being the integer itself, not a
// text that merely reads the same.
bool IsModuleTabDrag(const QMimeData* pData)
{
    if (pData == nullptr)
        return false;
    const QVariant varType = pData->property("type");
    return varType.userType() == QMetaType::Int && varType.toInt() == TabCtrlWidget::kModuleTabDragType;
}

} // namespace

TabCtrlWidget::TabCtrlWidget(QWidget* parent) : QLabel(parent) {}

void TabCtrlWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (IsModuleTabDrag(event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TabCtrlWidget::dropEvent(QDropEvent* event)
{
    if (!IsModuleTabDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    bool bOk = false;
    const int nId = event->mimeData()->property("id").toInt(&bOk);
    if (!bOk) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    emit drop_enter(static_cast<TAB_PAGE_E>(nId));
}
