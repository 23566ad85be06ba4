#pragma once
// A PTZ panel bound to the demo dome playing live in a window of its own, with the controls
// found as the panel names them for the style sheet (or by tooltip where several share a style
// name), and the commands the panel sent read back from the stand-in's journal.

#include "video_ptz.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QBitmap>
#include <QPushButton>
#include <QtTest>

#include <vector>

namespace ptztest {

const CHN_ID kDome = MakeChnId(2, 0);
const CHN_ID kLobby = MakeChnId(1, 0);

// The only push button of the panel whose style name or tooltip is strKey.
inline QPushButton* Button(QWidget* pPanel, const QString& strKey)
{
    QPushButton* pFound = nullptr;
    for (QPushButton* p : pPanel->findChildren<QPushButton*>()) {
        if (p->objectName() != strKey && p->toolTip() != strKey)
            continue;
        if (pFound)
            qFatal("two panel buttons answer to %s", qPrintable(strKey));
        pFound = p;
    }
    if (!pFound)
        qFatal("no panel button %s", qPrintable(strKey));
    return pFound;
}

// A point of the button that lies inside its mask (the middle of the mask's widest strip).
inline QPoint InsideMask(QWidget* pButton)
{
    const QRegion region = pButton->mask().isEmpty() ? QRegion(pButton->rect()) : pButton->mask();
    QRect best;
    for (const QRect& rc : region) {
        if (rc.width() * rc.height() > best.width() * best.height())
            best = rc;
    }
    return best.center();
}

// The values of the journal's calls of one operation, in order.
inline std::vector<int> Calls(const std::string& strOp)
{
    std::vector<int> values;
    for (const SimControl::PtzCall& call : SimControl::PtzJournal()) {
        if (call.strOp == strOp)
            values.push_back(call.nValue);
    }
    return values;
}

struct BoundPanel
{
    BoundPanel()
    {
        area.resize(320, 180);
        area.show();
        hWnd = area.winId();
        site.svc()->AvPlayLive(kDome, hWnd, 0);
        CPlayStatusBean status;
        testsupport::WaitFor([&] { return site.svc()->AvPlayGetStatus(hWnd, status) == 0 && status.bPlaying; });
        panel.m_bOpen = true;
        panel.SetChannel(QStringLiteral("Window1"), kDome, 0, hWnd);
        panel.show();
        SimControl::ClearPtzJournal();
    }
    ~BoundPanel()
    {
        testsupport::StopWatching();
        SimControl::ClearFaults();
    }
    QPushButton* operator[](const QString& strKey) { return Button(&panel, strKey); }

    testsupport::LoggedInSite site;
    testsupport::Messages messages;
    QWidget area;
    N_HWND hWnd = 0;
    VideoPtz panel;
};

} // namespace ptztest
