#pragma once
// The tree of saved views beside a video grid. It plays nothing itself: the chosen view is read
// from the service library and handed on through signals that the page connects to its grid.

#include "EventBeans.h"
#include "Observer.h"
#include "ViewBeans.h"

#include <QList>
#include <QWidget>

class ViewPanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit ViewPanel(QWidget* parent = nullptr);
    ~ViewPanel() override;

    void SetToolBarVisible(bool bVisible);
    void ResetFilter();

    // Library thread: hands a copy of a view-change event to the GUI thread.
    void Update(CEventBean& event) override;

public slots:
    void setCurView(CViewBean oView);

signals:
    void play_view(CViewBean& oView);
    void seq_display_custom_views(QList<qint32>& lstViewId, int nInterval);
    void seq_display_default_view(CViewBean& oView, int nInterval);
    void delete_view(int nViewId);

private:
    // the view last reported as being played
    CViewBean m_oCurView;
};
