#pragma once
// The custom-view sequence of a live grid: the custom views of the service shown one after
// another over the whole screen, one view per step. It only decides which view comes next and
// emits it; the grid shows it. The views are read again at every step, so views added or
// removed meanwhile take effect at the next step.

#include "ViewBeans.h"

#include <QList>
#include <QObject>

#include <map>

class QTimer;

class CustomVideoSeqDisplay : public QObject
{
    Q_OBJECT

public:
    explicit CustomVideoSeqDisplay(QObject* parent = nullptr);
    ~CustomVideoSeqDisplay() override;

    // The id list is what the view panel lists; the views themselves come from the service.
    void Start(QList<qint32> lstViewId, int nInterval);
    void Stop();
    void Next();
    void Prev();
    void PauseResume();

    bool IsRunning() const { return m_bRunning != 0; }
    bool IsPaused() const { return m_bPaused != 0; }
    int GetIndex() const { return m_nIndex; }
    int GetInterval() const { return m_nInterval; }
    // The step timer, for the owner and the tests to look at.
    QTimer* GetTimer() const { return m_pTimer; }

signals:
    void customseq_play_view(CViewBean oView);

public slots:
    void OnTimeout();

private:
    void LoadViews();
    void PlayView();
    // One step by nDelta views, wrapping around the list.
    void Step(int nDelta);
    void RestartTimer();

    // the step timer, repeating; owned
    QTimer* m_pTimer;
    // seconds per step
    int m_nInterval;
    // state flags, 0 or 1
    int m_bPaused;
    int m_bRunning;
    // key of the view shown
    int m_nIndex;
    // the custom views, keyed 0 .. n-1 in the service's order
    std::map<int, CViewBean> m_mapViews;
};
