/*
 * Builds the fixed set of right-click actions for one video window, all parented to the manager so
 * they are deleted along with it. Toggles and choices are made checkable, while one-shot commands
 * are not. The four stream choices form one exclusive group, and scale and stretch form another.
 * Scale and stretch also sit in a parentless sub-menu hung on "Display Ratio", which the
 * destructor detaches and deletes itself.
 */
#include "action_manager.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

// The manager becomes the action's QObject parent, so it is deleted with the manager. The flag
// decides whether triggering the action flips a check state or only fires.
QAction* MakeAction(ActionManager* pOwner, const QString& strText, bool bCheckable)
{
    auto* pAct = new QAction(strText, pOwner);
    pAct->setCheckable(bCheckable);
    return pAct;
}

} // namespace

ActionManager::ActionManager(QObject* parent) : QObject(parent)
{
    actScale = MakeAction(this, tr("Scale"), true);
    actStretch = MakeAction(this, tr("Stretch"), true);
    actDisplayRatio = MakeAction(this, tr("Display Ratio"), false);
    actMaximize = MakeAction(this, tr("Maximize"), true);
    actFullScreen = MakeAction(this, tr("Full Screen"), true);
    actSnapshot = MakeAction(this, tr("Snapshot"), false);
    actContinuousSnapshot = MakeAction(this, tr("Continuous Snapshot"), false);
    actSnapshotAll = MakeAction(this, tr("Snapshot All"), false);
    actLocalRecording = MakeAction(this, tr("Local Recording"), true);
    actCentralRecording = MakeAction(this, tr("Central Recording"), true);
    actPtzControl = MakeAction(this, tr("PTZ Control"), false);
    actFisheyeControl = MakeAction(this, tr("Fisheye Control"), false);
    actDigitalZoom = MakeAction(this, tr("Digital Zoom"), true);
    actClientConfiguration = MakeAction(this, tr("Client Configuration"), false);
    actClose = MakeAction(this, tr("Close"), false);
    actCloseAll = MakeAction(this, tr("Close All"), false);
    actStartClipping = MakeAction(this, tr("Start Clipping"), false);
    actStopClipping = MakeAction(this, tr("Stop Clipping"), false);
    actDownload = MakeAction(this, tr("Download"), false);
    actCameraInfo = MakeAction(this, tr("Camera Info"), false);
    actPlayToVideoWall = MakeAction(this, tr("Play To Video Wall"), false);
    actInstantPlayback = MakeAction(this, tr("Instant Playback"), true);
    actTwoWayAudio = MakeAction(this, tr("Two-way Audio"), true);
    actAlarmOutputControl = MakeAction(this, tr("Alarm Output Control"), false);
    actStreamType = MakeAction(this, tr("Stream Type"), false);
    actStreamAuto = MakeAction(this, tr("Auto"), true);
    actStreamMain = MakeAction(this, tr("Main"), true);
    actStreamSub = MakeAction(this, tr("Sub"), true);
    actStreamThird = MakeAction(this, tr("Third"), true);
    actVideoSettings = MakeAction(this, tr("Video Settings"), false);
    actVcaRule = MakeAction(this, tr("VCA Rule"), true);
    actPlayLocalRecording = MakeAction(this, tr("Play Local Recording"), false);
    actManualAlarm = MakeAction(this, tr("Manual Alarm"), false);
    actWindowInfo = MakeAction(this, tr("Window Info"), false);

    // Exclusive means checking one stream unchecks whichever stream was checked before. For
    // example, choosing Main clears Auto.
    streamGroup = new QActionGroup(this);
    streamGroup->setExclusive(true);
    streamGroup->addAction(actStreamAuto);
    streamGroup->addAction(actStreamMain);
    streamGroup->addAction(actStreamSub);
    streamGroup->addAction(actStreamThird);

    // Scale and stretch exclude each other in the same way, so at most one display ratio is
    // checked.
    ratioGroup = new QActionGroup(this);
    ratioGroup->setExclusive(true);
    ratioGroup->addAction(actScale);
    ratioGroup->addAction(actStretch);

    // Created without a parent, so the manager's child cleanup never reaches it, and the
    // destructor must delete it.
    ratioMenu = new QMenu;
    ratioMenu->addAction(actScale);
    ratioMenu->addAction(actStretch);
    // With a menu attached, "Display Ratio" opens Scale and Stretch as a sub-menu wherever it is
    // added.
    actDisplayRatio->setMenu(ratioMenu);
}

ActionManager::~ActionManager()
{
    // The sub-menu has no parent; the actions would otherwise go with this object only after
    // the menu that still lists them.
    actDisplayRatio->setMenu(nullptr);
    delete ratioMenu;
    ratioMenu = nullptr;
}
