#pragma once
// Stops decoding on many panes, and sequences on windows, off the GUI thread; keeps the last
// failure so that it can be told once.

#include "waitingdlg.h"

#include "VideoWallBeans.h"

#include <QList>

class WallScreenStopAllThread : public TaskThread
{
    Q_OBJECT

public:
    explicit WallScreenStopAllThread(const QList<CVideoWallStopParam>& lstParam);
    int DoTask() override;

    QList<CVideoWallStopParam> m_listStopParam;
    int m_nErrCode;

signals:
    void stop_play_finished(int nWndId, int nSubWndId);
};
