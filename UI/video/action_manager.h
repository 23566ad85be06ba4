#pragma once
// The fixed set of right-click actions of one video window. Created once with the window and
// reused for every menu; the window connects the actions to its slots and the window's state
// bean decides which of them a menu shows and how they are checked.

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;

class ActionManager : public QObject
{
    Q_OBJECT

public:
    explicit ActionManager(QObject* parent = nullptr);
    ~ActionManager() override;

    // display ratio
    QAction* actScale;
    QAction* actStretch;
    QAction* actDisplayRatio;
    // placement of the window
    QAction* actMaximize;
    QAction* actFullScreen;
    // snapshots and recording
    QAction* actSnapshot;
    QAction* actContinuousSnapshot;
    QAction* actSnapshotAll;
    QAction* actLocalRecording;
    QAction* actCentralRecording;
    // PTZ, fisheye and zoom
    QAction* actPtzControl;
    QAction* actFisheyeControl;
    QAction* actDigitalZoom;
    // the client and the window
    QAction* actClientConfiguration;
    QAction* actClose;
    QAction* actCloseAll;
    // clipping and download of what plays
    QAction* actStartClipping;
    QAction* actStopClipping;
    QAction* actDownload;
    QAction* actCameraInfo;
    QAction* actPlayToVideoWall;
    // playback and audio
    QAction* actInstantPlayback;
    QAction* actTwoWayAudio;
    QAction* actAlarmOutputControl;
    // stream choice
    QAction* actStreamType;
    QAction* actStreamAuto;
    QAction* actStreamMain;
    QAction* actStreamSub;
    QAction* actStreamThird;
    // device-side settings and the rest
    QAction* actVideoSettings;
    QAction* actVcaRule;
    QAction* actPlayLocalRecording;
    QAction* actManualAlarm;
    QAction* actWindowInfo;

    // exclusive choices: the stream, and scale or stretch
    QActionGroup* streamGroup;
    QActionGroup* ratioGroup;
    // "Display Ratio"'s sub-menu (Scale, Stretch); has no parent, deleted by the destructor
    QMenu* ratioMenu;
};
