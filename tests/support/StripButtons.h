#pragma once
// The buttons of a video window's control strip, found by the object names the strip gives
// them (the tests cannot include the strip's generated form).

#include <QPushButton>
#include <QWidget>

namespace testsupport {

// The control strip's buttons, found by the object names the strip gives them.
struct StripButtons
{
    explicit StripButtons(QWidget* pCtrl)
        : btnPlay(Find(pCtrl, "Resume1")), btnSnap(Find(pCtrl, "Snapshot")), btnRec(Find(pCtrl, "RecordStart")),
          btnFisheye(Find(pCtrl, "FishEye")), btnPtz(Find(pCtrl, "Ptz")), btnZoom(Find(pCtrl, "ZoomStart")),
          btnCut(Find(pCtrl, "CutBegin")), btnSound(Find(pCtrl, "Sound")), btnIntercom(Find(pCtrl, "Intercom")),
          btnPlayBack(Find(pCtrl, "InstantPlayback")), btnStop(Find(pCtrl, "StopInstantPlayback")),
          btnAlarmOut(Find(pCtrl, "AlarmOut")), btnImageEnhance(Find(pCtrl, "ImageEnhance"))
    {
    }
    static QPushButton* Find(QWidget* pCtrl, const char* pszName)
    {
        auto* p = pCtrl->findChild<QPushButton*>(QLatin1String(pszName));
        if (!p)
            qFatal("no strip button %s", pszName);
        return p;
    }
    QPushButton* btnPlay;
    QPushButton* btnSnap;
    QPushButton* btnRec;
    QPushButton* btnFisheye;
    QPushButton* btnPtz;
    QPushButton* btnZoom;
    QPushButton* btnCut;
    QPushButton* btnSound;
    QPushButton* btnIntercom;
    QPushButton* btnPlayBack;
    QPushButton* btnStop;
    QPushButton* btnAlarmOut;
    QPushButton* btnImageEnhance;
};

} // namespace testsupport
