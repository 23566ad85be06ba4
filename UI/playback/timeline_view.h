#pragma once
// The timeline's table: three rows (Center, Device, Backup) in one stretched column under the
// time ruler. A press on a row asks to play that source from the time under the pointer, the wheel
// zooms, and a press on the ruler picks the lock flag there.

#include "AvBeans.h"

#include <QDate>
#include <QMap>
#include <QTableView>

class PlayBackTimelineDelegate;
class TimeLineViewHeader;

class TimelineView : public QTableView
{
    Q_OBJECT

public:
    explicit TimelineView(QWidget* parent = nullptr);

    PlayBackTimelineDelegate* Delegate() const { return m_pDelegate; }
    TimeLineViewHeader* Header() const { return m_pHeader; }
    void SetData(QMap<RECORD_SRC_E, RECORD_LIST>* pRec, CHN_ID* pChn, int* pPlayTime);
    void SetLockList(RECORDLOCK_LIST* pList);

signals:
    void playRecordView(N_TIME_T lTime, RECORD_SRC_E enSrc);
    // true to zoom in, false to zoom out
    void time_line_change(bool bIn);
    void date_changed(QDate oDate);
    void show_lock(CPlaybackLockInfo* pInfo);

public slots:
    void onTimeLineChanged(long lCenterTime, long lShowTime);
    void OnHeaderClicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    // painter and ruler, children of the view
    PlayBackTimelineDelegate* m_pDelegate;
    TimeLineViewHeader* m_pHeader;
    // the form's data, not owned
    QMap<RECORD_SRC_E, RECORD_LIST>* m_pRec;
    CHN_ID* m_pChn;
    int* m_pPlayTime;
    RECORDLOCK_LIST* m_pLockList;
};
