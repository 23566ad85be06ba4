#include "live_list_hold.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <utility>

namespace {

// The marker stands this far below the top of the items.
const int kMarkerTop = 4;

const char* const kMarkerStyle = "QToolButton { background-color: #339CFF; color: #FFFFFF; border: none;"
                                 " border-radius: 11px; padding: 2px 14px; min-height: 18px; }"
                                 "QToolButton:hover { background-color: #4CAFFF; }"
                                 "QToolButton:pressed { background-color: #2D6FB8; }";

// Sees a release anywhere in the application while a press holds the items: one that never
// reaches the items (a dialog opened by the press, a context menu) still ends the press.
class ReleaseWatch : public QObject
{
public:
    ReleaseWatch(QObject* pParent, QWidget* pItems, std::function<void()> onRelease)
        : QObject(pParent), m_pItems(pItems), m_onRelease(std::move(onRelease))
    {
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        // Releases on the items themselves are the hold's own to handle.
        if (pEvent->type() == QEvent::MouseButtonRelease && pWatched != m_pItems && pWatched->isWidgetType() &&
            static_cast<QMouseEvent*>(pEvent)->buttons() == Qt::NoButton)
            m_onRelease();
        return false;
    }

private:
    QWidget* m_pItems;
    std::function<void()> m_onRelease;
};

} // namespace

LiveListHold::LiveListHold(QAbstractItemView* pView)
    : QObject(pView), m_pView(pView), m_pMarker(nullptr), m_bPressed(false), m_bLingering(false), m_pLinger(nullptr),
      m_pReleaseWatch(nullptr)
{
    // A child of the view, not of its viewport: the viewport's children scroll with the items.
    m_pMarker = new QToolButton(pView);
    m_pMarker->setObjectName(QStringLiteral("LiveListMarker"));
    m_pMarker->setStyleSheet(QLatin1String(kMarkerStyle));
    m_pMarker->setCursor(Qt::PointingHandCursor);
    m_pMarker->setFocusPolicy(Qt::NoFocus);
    m_pMarker->hide();
    connect(m_pMarker, &QToolButton::clicked, this, &LiveListHold::markerClicked);

    m_pLinger = new QTimer(this);
    m_pLinger->setSingleShot(true);
    connect(m_pLinger, &QTimer::timeout, this, [this]() { End(false); });

    m_pReleaseWatch = new ReleaseWatch(this, pView->viewport(), [this]() {
        if (m_bPressed)
            End(true);
    });

    pView->installEventFilter(this);
    pView->viewport()->installEventFilter(this);
}

void LiveListHold::SetPressed(bool bPressed)
{
    if (bPressed == m_bPressed)
        return;
    m_bPressed = bPressed;
    if (bPressed)
        qApp->installEventFilter(m_pReleaseWatch);
    else
        qApp->removeEventFilter(m_pReleaseWatch);
}

void LiveListHold::SetMarkerText(const QString& strText)
{
    m_pMarker->setText(strText);
    m_pMarker->setVisible(!strText.isEmpty());
    if (!strText.isEmpty()) {
        PlaceMarker();
        m_pMarker->raise();
    }
}

void LiveListHold::PlaceMarker()
{
    const QRect rcItems = m_pView->viewport()->geometry();
    const QSize size = m_pMarker->sizeHint();
    m_pMarker->setGeometry(rcItems.left() + (rcItems.width() - size.width()) / 2, rcItems.top() + kMarkerTop,
                           size.width(), size.height());
}

void LiveListHold::End(bool bQueued)
{
    m_pLinger->stop();
    const bool bWasHeld = IsHeld();
    SetPressed(false);
    m_bLingering = false;
    if (!bWasHeld)
        return;
    if (bQueued)
        QMetaObject::invokeMethod(this, &LiveListHold::released, Qt::QueuedConnection);
    else
        emit released();
}

bool LiveListHold::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pView) {
        if (pEvent->type() == QEvent::Resize || pEvent->type() == QEvent::LayoutRequest) {
            if (m_pMarker->isVisible())
                PlaceMarker();
        } else if (pEvent->type() == QEvent::Hide) {
            // A hidden list holds nothing back. The owner hears of it from the event loop: the
            // view may be hidden from within its own handling of a click, whose rows must not
            // change under it.
            End(true);
        }
        return false;
    }
    if (pWatched != m_pView->viewport())
        return false;
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The filter sees the press before the view: the items stay from before its handling.
        m_pLinger->stop();
        m_bLingering = false;
        SetPressed(true);
        break;
    case QEvent::MouseButtonRelease:
        if (m_bPressed && static_cast<QMouseEvent*>(pEvent)->buttons() == Qt::NoButton) {
            // The view handles the release with the items as they were; a second click of a
            // double click may follow.
            SetPressed(false);
            m_bLingering = true;
            m_pLinger->start(QApplication::doubleClickInterval());
        }
        break;
    case QEvent::MouseMove:
        // The release went elsewhere (a window took the mouse): the press is over all the same.
        if (m_bPressed && static_cast<QMouseEvent*>(pEvent)->buttons() == Qt::NoButton)
            End(false);
        break;
    case QEvent::WindowBlocked:
        // A modal dialog opened by the click (an acknowledgement, a detail) takes the release,
        // which never comes back here: the press is over once its handling has returned.
        End(true);
        break;
    case QEvent::Leave:
        // No second click can come once the pointer has left; a button still held keeps the
        // hold (its release comes back here), one let go elsewhere (a context menu took the
        // release) does not.
        if (m_bLingering || (m_bPressed && QGuiApplication::mouseButtons() == Qt::NoButton))
            End(false);
        break;
    default:
        break;
    }
    return false;
}
