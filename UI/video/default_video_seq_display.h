#pragma once
// The default-view sequence of a live grid: every channel the operator may watch live, paged
// through in the layout of a default view, one page of channels per step. Pages wrap around
// the end of the channel list instead of stopping at a short last page. It only decides which
// page comes next and emits it; the grid shows it. The channels are read again at every step.

#include "SvcTypes.h"
#include "ViewBeans.h"

#include <QObject>

#include <list>
#include <map>

class QTimer;

class DefaultVideoSeqDisplay : public QObject
{
    Q_OBJECT

public:
    explicit DefaultVideoSeqDisplay(QObject* parent = nullptr);
    ~DefaultVideoSeqDisplay() override;

    void Start(CViewBean& oView, int nInterval);
    void Stop();
    void Next();
    void Prev();
    void PauseResume();

    bool IsRunning() const { return m_bRunning != 0; }
    bool IsPaused() const { return m_bPaused != 0; }
    // The key of the first channel of the page shown.
    int GetOffset() const { return m_nIndex; }
    int GetPageSize() const { return m_nPageSize; }
    int GetInterval() const { return m_nInterval; }
    // The step timer, for the owner and the tests to look at.
    QTimer* GetTimer() const { return m_pTimer; }

signals:
    void defalutseq_play_chnlist(CViewBean oView, std::list<CHN_ID> lstChn);

public slots:
    void OnTimeout();

private:
    void LoadChannels();
    void PlayPage();
    // One step by nDelta pages, wrapping around the list.
    void Step(int nDelta);
    void RestartTimer();

    // the step timer, repeating; owned
    QTimer* m_pTimer;
    // seconds per step
    int m_nInterval;
    // state flags, 0 or 1
    int m_bPaused;
    int m_bRunning;
    // key of the first channel of the page shown
    int m_nIndex;
    // channels per page: the window count of the view's layout
    int m_nPageSize;
    // the default view being paged
    CViewBean m_oView;
    // the channels with the live-view right, keyed 0 .. n-1 in the groups' order
    std::map<int, CHN_ID> m_mapChannels;
};
