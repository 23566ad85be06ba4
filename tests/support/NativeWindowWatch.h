#pragma once
// Watches native windows come and go: once a video area has its native window (the handle the
// library draws into), no window around it may get another one and the top-level window holding
// it may not be created again (on X11 that destroys every native window inside it), which would
// leave the library drawing into a window that no longer exists.

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class NativeWindowWatch : public QObject
{
public:
    NativeWindowWatch() { qApp->installEventFilter(this); }
    ~NativeWindowWatch() override { qApp->removeEventFilter(this); }

    // The area and the widgets around it whose native window was replaced after the area got
    // its own, by class and object name.
    QStringList ReplacedAround(const QWidget* pArea) const
    {
        QStringList lst;
        QHash<const QObject*, WId> hashId;
        bool bAreaCreated = false;
        for (const Change& change : m_lstChange) {
            auto* pWidget = qobject_cast<QWidget*>(change.pObject.data());
            if (pWidget == nullptr || pArea == nullptr || (pWidget != pArea && !pWidget->isAncestorOf(pArea)) ||
                change.id == 0)
                continue;
            const WId idBefore = hashId.value(pWidget, 0);
            if (bAreaCreated && ((idBefore != 0 && idBefore != change.id) || change.bWindow))
                lst << QStringLiteral("%1 %2").arg(QString::fromLatin1(pWidget->metaObject()->className()),
                                                   pWidget->objectName());
            hashId[pWidget] = change.id;
            bAreaCreated = bAreaCreated || pWidget == pArea;
        }
        return lst;
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::WinIdChange && pWatched->isWidgetType()) {
            auto* pWidget = static_cast<QWidget*>(pWatched);
            m_lstChange.append({pWatched, pWidget->internalWinId(), pWidget->isWindow()});
        }
        return false;
    }

private:
    struct Change
    {
        QPointer<QObject> pObject;
        WId id;
        bool bWindow;
    };
    QList<Change> m_lstChange;
};
