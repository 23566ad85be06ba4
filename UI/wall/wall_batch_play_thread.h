#pragma once
// Starts live decoding on many panes of a wall off the GUI thread, one pane after another,
// reporting each pane as it is done.

#include "waitingdlg.h"

#include "VideoWallBeans.h"

#include <QList>

class WallBatchPlayThread : public TaskThread
{
    Q_OBJECT

public:
    explicit WallBatchPlayThread(const QList<CVideoWallLiveParam>& lstParam);
    int DoTask() override;

    QList<CVideoWallLiveParam> m_listLiveParam;

signals:
    // The new pane record (the receiver deletes it), its window and the service result.
    void play_finished(CVideoWallSceneSubWndInfo* pBean, int nWndId, int nResult);
};
