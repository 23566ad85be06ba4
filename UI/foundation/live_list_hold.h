#pragma once
// A live list takes new items at the top while the operator works on it. From a press on its
// items until the release, and for the double-click time after it, the items stay where they
// are, so that a click or a double click acts on the item that was under the pointer at the
// press; the owner keeps what arrives meanwhile and adds it on released(). Resting the pointer
// holds nothing. While items wait, a marker over the top of the items tells how many, so that a
// held list is never silent.

#include <QObject>
#include <QString>

class QAbstractItemView;
class QTimer;
class QToolButton;

class LiveListHold : public QObject
{
    Q_OBJECT

public:
    // Watches the view's items; a child of the view.
    explicit LiveListHold(QAbstractItemView* pView);

    // A button is held on the items, or the double-click time after its release is not over.
    bool IsHeld() const { return m_bPressed || m_bLingering; }

    // The marker's text, as the owner words it with its count; an empty text hides the marker.
    void SetMarkerText(const QString& strText);
    // The marker, for the owner's glance and for tests; hidden while nothing waits.
    QToolButton* Marker() const { return m_pMarker; }

signals:
    // The items are no longer held: the button is up and the double-click time over, the
    // pointer left the items, or the view was hidden.
    void released();
    // The operator clicked the marker.
    void markerClicked();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    // A button held on the items, or no more; while one is, every release in the application
    // is watched.
    void SetPressed(bool bPressed);
    // Ends the hold and tells the owner, now or from the event loop.
    void End(bool bQueued);
    // Puts the marker at the top centre of the items.
    void PlaceMarker();

    // the view and its marker
    QAbstractItemView* m_pView;
    QToolButton* m_pMarker;
    // a button held on the items; the double-click time after its release, and its timer
    bool m_bPressed;
    bool m_bLingering;
    QTimer* m_pLinger;
    QObject* m_pReleaseWatch;
};
