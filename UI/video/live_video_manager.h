#pragma once
// The video grid of the live pages (and of the alarm linkage, people-counting, face and vehicle
// pages): it turns play requests into window operations (a saved view, a default view, a list
// or group of channels, one channel, a channel sequence in one window) and runs the two
// whole-screen sequences, the custom views in turn and the default view paged through all
// channels. Every play request first ends a running whole-screen sequence and a maximised
// window. The channels it starts are reported for the history panel.

#include "video_manager.h"

#include "SvcTypes.h"
#include "ViewBeans.h"

#include <QList>

#include <list>

class CustomVideoSeqDisplay;
class DefaultVideoSeqDisplay;

class LiveVideoManager : public VideoManager
{
    Q_OBJECT

public:
    explicit LiveVideoManager(QWidget* parent = nullptr);
    ~LiveVideoManager() override;

    // How many windows (0 .. n-1) the play operations fill or stop; 64 unless a page sets less.
    void SetMaxWndNum(int n) { m_nMaxWndNum = n; }
    int GetMaxWndNum() const { return m_nMaxWndNum; }

    // The alarm linkage view's channels, one per window in order; the caller sets the layout.
    void PlayChnList(const QList<CHN_ID>& lstChn);

    // Ends a whole-screen sequence, a maximised window and the floating panels.
    void ResetScreen() override;

    // The whole-screen sequences, for the play-control bar and the page.
    void StopSeq();
    void NextSeq();
    void PrevSeq();
    void PauseResumeSeq();
    bool IsSeqRunning() const;
    bool IsSeqPaused() const;
    CustomVideoSeqDisplay* GetCustomSeq() const { return m_pCustomSeq; }
    DefaultVideoSeqDisplay* GetDefaultSeq() const { return m_pDefaultSeq; }

signals:
    void record_history(std::list<CHN_ID>& lstChn);
    void setCurPlayView(CViewBean oView);

public slots:
    void OnPlayHistory(CHN_ID lChnId);
    void OnPlayStream(CHN_ID lChnId, int lStream);
    void OnPlayGroup(std::list<CHN_ID>& oChnList);
    void OnPlayView(CViewBean& oBean);
    void OnPlayPatrol(COMMON_ID lPatrolId);
    void OnPlayDragVideoChn(int nWndId, CHN_ID lChnId);
    void OnPlayCustomViewSeq(QList<qint32>& lstViewId, int nInterval);
    void OnPlayDefaultViewSeq(CViewBean& oView, int nInterval);
    void OnPlayCustomSeqView(CViewBean oViewBean);
    void OnPlayDefaultSeqView(CViewBean oViewBean, std::list<CHN_ID> lstChn);
    void GetMultiSeqStatus(N_BOOL& bRunning, N_BOOL& bPaused);
    void SetMultiSeqStatus(N_BOOL bRunning, N_BOOL bPaused);

protected:
    void ConnectPane(int nPaneId) override;

private:
    // The first windows of a default view get the first channels with the live-view right.
    void PlayDefaultView(const CViewBean& oView);
    // Window indexes the play operations cover: 0 .. this-1, never past the grid.
    int WndLimit() const;
    // Ends window n's own channel sequence when one runs.
    void StopPaneSeq(int n);

    // the whole-screen sequences; owned
    CustomVideoSeqDisplay* m_pCustomSeq;
    DefaultVideoSeqDisplay* m_pDefaultSeq;
    // windows the play operations fill or stop
    int m_nMaxWndNum;
};
