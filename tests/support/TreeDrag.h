#pragma once
// Starting the in-process drag of a tree view as the operator does, and reading what it carried.
// The drag's exec() returns at once where there is no window system to drop on, and the QDrag
// stays a child of the view.

#include "treeviewex.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QVariantMap>

namespace testsupport {

// A press, then a move with the left button held far enough to start a drag, then the release.
inline void DragFrom(QWidget* viewport, const QPoint& pt)
{
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, pt);
    const QPoint to = pt + QPoint(QApplication::startDragDistance() + 5, 0);
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
}

// The payload of the drag the view started last; empty when there was none.
inline QVariantMap DragPayload(const TreeViewEx& view)
{
    QVariantMap map;
    const QList<QDrag*> drags = view.findChildren<QDrag*>();
    if (drags.isEmpty() || !drags.last()->mimeData())
        return map;
    const QMimeData* data = drags.last()->mimeData();
    for (const char* name : {"type", "id", "nCount", "lNodeType", "chnList"})
        map.insert(QString::fromLatin1(name), data->property(name));
    map.insert(QStringLiteral("formats"), data->formats());
    return map;
}

inline void ForgetDrags(TreeViewEx& view)
{
    qDeleteAll(view.findChildren<QDrag*>());
}

} // namespace testsupport
