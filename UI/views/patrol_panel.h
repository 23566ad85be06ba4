#pragma once
// The tree of sequence resources beside a video grid or a wall. It plays nothing itself: the host
// connects its play signal to its own grid or wall.

#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"

#include <QWidget>

class PatrolPanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit PatrolPanel(QWidget* parent = nullptr);
    ~PatrolPanel() override;

    void SetToolBarVisible(bool bVisible);

    // Library thread: hands a copy of a sequence-change event to the GUI thread.
    void Update(CEventBean& event) override;

public slots:
    void OnSetSelectPatrol(int nPatrolId);

signals:
    void play_Patrol(COMMON_ID lPatrolId);
};
