#pragma once
// The e-map page: for now the map resources tree and the map canvas, in review mode, kept in
// step with the service's map, alarm and tree events.

#include "page_form.h"

#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"

#include <QPoint>

class MapRelation;
class MapWidget;
class WidgetForm;

class MapForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit MapForm(QWidget* parent = nullptr);
    ~MapForm() override;

    void InitPage() override;
    // The tab is closed: the live pop-ups and the map playback dialog close with it.
    void OnClosePage() override;

    // Selects the map point of the channel and returns true; with no such point it says so in
    // the message bar and returns false.
    bool LocateChnOnMap(CHN_ID lChnId);

    // Runs on the library's thread: copies the event and hands it on queued.
    void Update(CEventBean& event) override;

    MapWidget* Canvas() const { return m_pMapWidget; }
    MapRelation* Relation() const { return m_pMapRelation; }

signals:
    void report_event(CEventBean* pEvent);

private slots:
    void OnReportEvent(CEventBean* pEvent);
    // Shows a point's live pop-up beside pt, the point's place on the screen.
    void openVideoSlot(WidgetForm* pPlayWdt, QPoint pt);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // the map resources tree beside the canvas, and the canvas
    MapRelation* m_pMapRelation;
    MapWidget* m_pMapWidget;
    // whether the page is shown; tree events are dropped while it is hidden
    volatile bool m_bShown;
};
