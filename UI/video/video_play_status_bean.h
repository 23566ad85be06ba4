#pragma once
// A video window's play state: the copy of the library's play status, the window's own flags
// and one capability flag per feature. It turns capability bits and play status into what the
// window's control strip and status strip show. GUI thread only.
// The strips may come after the bean: until they are attached, the state is only kept, and what
// turns something on (a play status other than idle, recording, clipping, sound, two-way audio,
// digital zoom) asks the strip maker for them first. Attached strips are shown the state the
// window has so far.

#include "AvBeans.h"

#include <QObject>

#include <functional>

class ActionManager;
class QMenu;
class VideoPlayCtrl;
class VideoPlayStatus;

class VideoPlayStatusBean : public QObject
{
    Q_OBJECT

public:
    // Either strip may be null until AttachStrips.
    VideoPlayStatusBean(VideoPlayCtrl* pCtrl, VideoPlayStatus* pStatus, QObject* parent = nullptr);

    // Called when the state needs strips that are not attached yet; it is expected to make them
    // and attach them.
    void SetStripMaker(std::function<void()> fnMake) { m_fnMakeStrips = std::move(fnMake); }
    // Takes the strips and shows on them what the state says by now.
    void AttachStrips(VideoPlayCtrl* pCtrl, VideoPlayStatus* pStatus);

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
    // The parts of the look a setter switches, kept while no strips are attached.
    enum LatePart { kLateLocalRec, kLateCentralRec, kLateClip, kLateSound, kLateTalk, kLateZoom, kLateCount };

    // Makes the strips through the maker when they are not attached.
    void NeedStrips();
    // Shows a part switched by a setter; without strips, keeps it for when they come (and makes
    // them first when the part is switched on).
    void ShowOrKeep(LatePart enPart, bool bOn);
    void ShowPart(LatePart enPart, bool bOn);
    // What each part of the state looks like on the strips; nothing while none are attached.
    void ShowInitialLook();
    void ShowStatusLook();
    void ShowCapabilityLook();
    void ShowLocalRecording(bool bOn);
    void ShowClipping(bool bOn);
    void ShowSound(bool bOn);
    void ShowTalk(bool bOn);
    void ShowDigitalZoom(bool bOn);
    void ShowPlayButton();
    // The stream sub-menu of a live window: the streams the channel has, the played one checked.
    void AddStreamMenu(QMenu* pMenu, ActionManager* pActions);

    // makes the strips when first needed
    std::function<void()> m_fnMakeStrips;
    // what the last refreshes gave, for strips attached later: the live flag of the last status,
    // whether a status and capabilities came at all, the digital-zoom button's offer and the
    // installation's two-way-audio switch as the capabilities found them
    bool m_bLastLive = true;
    bool m_bHasStatus = false;
    bool m_bHasCaps = false;
    bool m_bZoomOffered = false;
    bool m_bAudioInstalled = false;
    // parts switched since the last capabilities while no strips were attached: -1 none, else
    // the value
    signed char m_nLate[kLateCount] = {-1, -1, -1, -1, -1, -1};
};
