#pragma once
// The e-map page: the map resources tree, the channel tree and the map canvas on one screen, with
// the toolbar of the two modes ("Map" to review, "Edit Map" to build maps), the rights that decide
// which modes a user gets, and the service events that keep the parts current.

#include "page_form.h"

#include "EmapBeans.h"
#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"

#include <QList>
#include <QPoint>

#include <atomic>
#include <list>

class MapRelation;
class MapTreeWdt;
class MapWidget;
class QButtonGroup;
class WidgetForm;

namespace Ui {
class MapForm;
}

class MapForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit MapForm(QWidget* parent = nullptr);
    ~MapForm() override;

    // After each log-in and on the service's reset event: closes the pop-ups, empties the canvas,
    // offers the modes the user's rights allow and loads the root map.
    void InitPage() override;
    // The tab is closed: the live pop-ups and the map playback dialog close with it.
    void OnClosePage() override;

    // Shows the map holding the channel's point with that point selected and returns true; with
    // no such point it says so in the message bar and returns false.
    bool LocateChnOnMap(CHN_ID chn);

    // Runs on the library's thread: copies the events the page acts on and hands them on queued.
    void Update(CEventBean& event) override;

    MapWidget* Canvas() const;
    MapRelation* Relation() const;
    MapTreeWdt* TreeWdt() const;
    // true in review mode ("Map"), false in edit mode ("Edit Map")
    bool IsReviewMode() const { return m_bReview; }

signals:
    void closeAllLiveWdt();
    void close_playback();
    void report_event(CEventBean* pEvent);
    void sel_map(COMMON_ID lMapId);
    void find_point(COMMON_ID lPointId);

public slots:
    // Shows a point's live pop-up beside p, the point's place on the screen.
    void openVideoSlot(WidgetForm* pPlayWdt, QPoint p);

private slots:
    void reviewClicked();
    void editClicked();
    void OnReportEvent(CEventBean* pEvent);
    // The canvas reports whether a root map exists.
    void setBtnState(bool enabled);
    void on_btnPicManage_clicked();
    void OnUpdateCloseAllStatus(bool enabled);
    void OnSetBtnVisible(bool bVisible);
    void OnSelChecked(bool bChecked);
    void OnAlarmCheck(bool bChecked);
    void OnDoorCheck(bool bChecked);
    void OnVideoCheck(bool bChecked);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The two modes differ in these steps only.
    void SwitchMode(bool bReview);
    // Folds the map changes that arrived in one pass of the event loop into one reload per map:
    // placing a group of cameras reports one change per camera.
    void FlushMapChanges();

    // whether the page is shown; read on the library's thread, where tree events are dropped
    // while it is hidden
    std::atomic<bool> m_bShown;
    Ui::MapForm* ui;
    // the mode: true review, false edit
    bool m_bReview;
    // the canvas last reported that no root map exists
    bool m_bNoRootMap;
    // "Map" and "Edit Map", one checked at a time
    QButtonGroup* m_pModeGroup;
    // the event groups the page observes
    std::list<tagEventGroup> m_listEventGroup;
    // map changes waiting for the fold: map id and flag, in order of arrival
    QList<QPair<COMMON_ID, int>> m_listPendingMaps;
    bool m_bMapFlushPending;
};
