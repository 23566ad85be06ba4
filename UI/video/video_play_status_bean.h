#pragma once
// A video window's play state: the copy of the library's play status, the window's own flags
// and one capability flag per feature. It turns capability bits and play status into what the
// window's control strip and status strip show. GUI thread only.

#include "AvBeans.h"

#include <QObject>

class ActionManager;
class QMenu;
class VideoPlayCtrl;
class VideoPlayStatus;

class VideoPlayStatusBean : public QObject
{
    Q_OBJECT

public:
    VideoPlayStatusBean(VideoPlayCtrl* pCtrl, VideoPlayStatus* pStatus, QObject* parent = nullptr);

    void UpdateStatus(const CPlayStatusBean& status, bool bLive);
    void UpdateCapability(unsigned int nCaps, bool bLive, int nScreen);

    void SetLocalRecording(bool bOn);
    void SetCentralRecording(bool bOn);
    void SetClipping(bool bOn);
    void SetLocking(bool bOn);
    void SetSound(bool bOn);
    void SetTalk(bool bOn);
    void SetDigitalZoom(bool bOn);

    // Fills an empty menu with the window's actions that its state and capabilities allow,
    // checked as the state stands. Call right after a play-status refresh.
    void BuildContextMenu(QMenu* pMenu, ActionManager* pActions, bool bLive);

    // The window's own flags
    bool m_bMaximized;
    bool m_bFullScreen;
    bool m_bClipping;
    bool m_bLocking;
    bool m_bRestricted;
    bool m_bSmartSearch;
    bool m_bVcaRuleOn;
    // the last play status the window read
    CPlayStatusBean m_status;
    // the window's 3D positioning (1 = on), read from the library with the play status
    int m_n3DPosition;
    // what the window offers, from the capability bits
    bool m_bCanPtz;
    bool m_bCanZoom;
    bool m_bCanSnap;
    bool m_bCanLocalRec;
    bool m_bCanClip;
    bool m_bCanTalk;
    bool m_bCanAlarmOut;
    bool m_bHasSound;
    bool m_bTalkAllowed;
    bool m_bCanInstant;
    bool m_bFisheye;
    bool m_bFisheyePtzMode;
    bool m_bCanCentralRec;
    bool m_bCanVideoSettings;
    bool m_bCanSnapAll;
    // the window's strips; not owned
    VideoPlayCtrl* m_pCtrl;
    VideoPlayStatus* m_pStatus;

signals:
    void set_zooming(bool bOn);
    void set_3DEnable(bool bOn);

private:
    void ShowPlayButton();
    // The stream sub-menu of a live window: the streams the channel has, the played one checked.
    void AddStreamMenu(QMenu* pMenu, ActionManager* pActions);
};
