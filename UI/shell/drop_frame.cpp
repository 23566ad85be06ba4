#include "drop_frame.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace {

const char* const kNormalArea = "NormalCentralFrameBg";
const char* const kBaseArea = "BaseCentralFrameBg";

} // namespace

DropFrame::DropFrame(QWidget* parent) : QFrame(parent)
{
    setAcceptDrops(true);
}

void DropFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Anything may pass over the area; what it carries is judged only at the drop.
    event->acceptProposedAction();
}

void DropFrame::dropEvent(QDropEvent* event)
{
    const QMimeData* pData = event->mimeData();
    if (pData == nullptr) {
        event->ignore();
        return;
    }
    // A tab of the tab bar carries an integer type; only the areas' names mean a module button.
    const QVariant varType = pData->property("type");
    const QString strType = varType.type() == QVariant::String ? varType.toString() : QString();
    const auto enId = static_cast<PAGE_BTN_E>(pData->property("id").toInt());
    if (!strType.isEmpty() && strType == objectName()) {
        emit drop_start_changepos(enId);
    } else if (strType == QLatin1String(kNormalArea) || strType == QLatin1String(kBaseArea)) {
        emit drop_start(enId);
    } else {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}
