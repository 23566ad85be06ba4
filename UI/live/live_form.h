#pragma once
// The live-view page bound to one library screen; its video grid comes with the live-view work.

#include "page_form.h"

#include "SvcTypes.h"

#include <QList>
#include <QPointer>

#include <list>
#include <map>

class CViewBean;
class DevicePanel;
class QLabel;

class LiveForm : public PageForm
{
    Q_OBJECT

public:
    // Windows of a live grid, and the layout a grid starts with (two by two).
    static constexpr int kWindowCount = 64;
    static constexpr int kDefaultLayout = 3;

    // nScreen is the library screen the page's grid plays on (0, 2, 3 or 4).
    explicit LiveForm(int nScreen, QWidget* parent = nullptr);

    void InitPage() override;

    int GetScreen() const { return m_nScreenId; }
    // Fills the layout and the resource of every window 0 to 63 of the record from the grid;
    // the record's other fields stay as the caller made them.
    void GetScreenView(CViewBean& oView);
    // Gives the page's history panel the channels back, in list order.
    void RecoverHistory(std::list<CHN_ID>& lstChn);

    // Which channels play in which windows of the live screens, shared by every live page and
    // usable before any page exists. The windows report on every refresh of their play status
    // (remove first, then add what they show); every registered channel tree rebuilds once,
    // 500 ms after the first change of a burst, to move its playing signs. GUI thread only.
    static void AddPlayingChn(CHN_ID lChnId, N_HWND hWnd);
    static void RemovePlayingWnd(N_HWND hWnd);
    static bool IsChnPlaying(CHN_ID lChnId);

    // channel -> the live windows playing it; a channel without windows is not kept
    static std::map<CHN_ID, std::list<N_HWND>> PlayingChnMap;
    // the live pages' channel trees; a tree that goes without being removed is skipped
    static QList<QPointer<DevicePanel>> LiveChnPanelList;

public slots:
    // Makes the view the page's current view and plays it.
    void OnPlayView(CViewBean& oView);

signals:
    void recover_history(std::list<CHN_ID>& lstChn);

protected:
    // The caption follows the page number, which the main window sets after construction.
    void showEvent(QShowEvent* event) override;

private:
    // the page's caption, centred
    QLabel* m_pTitle;
    // the saved view last played on this page; -1 none
    COMMON_ID m_lCurViewId;
    // the library screen, fixed at construction
    int m_nScreenId;
};
