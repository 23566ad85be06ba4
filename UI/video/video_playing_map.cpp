#include "video_playing_map.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

std::map<int, VideoPlayingMap::ChnWindows>& AllMaps()
{
    static std::map<int, VideoPlayingMap::ChnWindows> s_maps;
    return s_maps;
}

bool Contains(const std::list<N_HWND>& lstWnd, N_HWND hWnd)
{
    return std::find(lstWnd.begin(), lstWnd.end(), hWnd) != lstWnd.end();
}

} // namespace

VideoPlayingMap::VideoPlayingMap(QObject* parent) : QObject(parent) {}

int VideoPlayingMap::MapOfScreen(int nScreen)
{
    return (nScreen == 0 || nScreen == 2 || nScreen == 3 || nScreen == 4) ? kLiveMap : nScreen;
}

VideoPlayingMap::ChnWindows& VideoPlayingMap::Channels(int nMap)
{
    // Map nodes never move, so the reference stays good while other maps come and go.
    return AllMaps()[nMap];
}

VideoPlayingMap* VideoPlayingMap::Notifier()
{
    // Owned by the application, so it goes with it; a later application gets a new one.
    static QPointer<VideoPlayingMap> s_pNotifier;
    if (s_pNotifier.isNull())
        s_pNotifier = new VideoPlayingMap(QCoreApplication::instance());
    return s_pNotifier.data();
}

void VideoPlayingMap::Changed(int nMap)
{
    // The changes of one burst (a whole grid reporting at once) are told once, when the burst is
    // over.
    const bool bFirst = m_setChanged.empty();
    m_setChanged.insert(nMap);
    if (bFirst)
        QTimer::singleShot(0, this, &VideoPlayingMap::SignalChanges);
}

void VideoPlayingMap::SignalChanges()
{
    const std::set<int> setChanged = std::move(m_setChanged);
    m_setChanged.clear();
    for (int nMap : setChanged)
        emit map_changed(nMap);
}

bool VideoPlayingMap::Add(int nMap, CHN_ID lChnId, N_HWND hWnd)
{
    std::list<N_HWND>& lstWnd = Channels(nMap)[lChnId];
    // A window reports on every status refresh; a repeat changes nothing and costs no rebuild.
    if (Contains(lstWnd, hWnd))
        return false;
    lstWnd.push_back(hWnd);
    Notifier()->Changed(nMap);
    return true;
}

bool VideoPlayingMap::RemoveWnd(int nMap, N_HWND hWnd)
{
    // A window plays one channel at a time, but a window that was added under a new channel
    // without being removed first must not leave the old channel marked for ever: it goes from
    // every channel.
    ChnWindows& map = Channels(nMap);
    bool bChanged = false;
    for (auto it = map.begin(); it != map.end();) {
        const auto nBefore = it->second.size();
        it->second.remove(hWnd);
        bChanged = bChanged || it->second.size() != nBefore;
        if (it->second.empty())
            it = map.erase(it);
        else
            ++it;
    }
    if (bChanged)
        Notifier()->Changed(nMap);
    return bChanged;
}

bool VideoPlayingMap::IsPlaying(int nMap, CHN_ID lChnId)
{
    const ChnWindows& map = Channels(nMap);
    return map.count(lChnId) != 0;
}

void VideoPlayingMap::Report(int nScreen, N_HWND hWnd, CHN_ID lChnId, bool bPlaying)
{
    const int nMap = MapOfScreen(nScreen);
    const ChnWindows& map = Channels(nMap);
    if (bPlaying) {
        // Already listed under this channel and no other: nothing to tell anyone.
        bool bHere = false;
        bool bElsewhere = false;
        for (const auto& entry : map) {
            if (Contains(entry.second, hWnd))
                (entry.first == lChnId ? bHere : bElsewhere) = true;
        }
        if (bHere && !bElsewhere)
            return;
    }
    RemoveWnd(nMap, hWnd);
    if (bPlaying)
        Add(nMap, lChnId, hWnd);
}

void VideoPlayingMap::WindowGone(int nScreen, N_HWND hWnd)
{
    RemoveWnd(MapOfScreen(nScreen), hWnd);
}
