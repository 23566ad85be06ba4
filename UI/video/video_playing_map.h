#pragma once
// What the video windows of each library screen show: channel -> the windows playing it. The
// windows report here on every refresh of their play status and when they go; pages read the
// map of their own screens (the live pages share one) and rebuild their channel trees on the
// change signal, which comes once per burst of reports. GUI thread only.

#include "SvcTypes.h"

#include <QObject>

#include <list>
#include <map>
#include <set>

class VideoPlayingMap : public QObject
{
    Q_OBJECT

public:
    using ChnWindows = std::map<CHN_ID, std::list<N_HWND>>;

    // The map shared by the live screens 0, 2, 3 and 4; every other screen has its own.
    static const int kLiveMap = 0;
    static int MapOfScreen(int nScreen);

    // The map itself; it lives as long as the program. A channel without windows is not kept.
    static ChnWindows& Channels(int nMap);

    // A window of the screen shows the channel, or nothing when it does not play.
    static void Report(int nScreen, N_HWND hWnd, CHN_ID lChnId, bool bPlaying);
    // The window goes: it plays nothing any more.
    static void WindowGone(int nScreen, N_HWND hWnd);

    // Direct changes of one map; true when the map changed.
    static bool Add(int nMap, CHN_ID lChnId, N_HWND hWnd);
    static bool RemoveWnd(int nMap, N_HWND hWnd);
    static bool IsPlaying(int nMap, CHN_ID lChnId);

    // The one object that carries the change signal.
    static VideoPlayingMap* Notifier();

signals:
    // A map changed; sent once for a burst of changes, when control is back in the event loop.
    void map_changed(int nMap);

private:
    explicit VideoPlayingMap(QObject* parent);
    void Changed(int nMap);
    void SignalChanges();

    // maps changed in the current burst, not yet signalled
    std::set<int> m_setChanged;
};
