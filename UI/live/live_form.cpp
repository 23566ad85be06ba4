#include "live_form.h"

#include "device_panel.h"
#include "module_btn.h"

#include "ViewBeans.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

std::map<CHN_ID, std::list<N_HWND>> LiveForm::PlayingChnMap;
QList<QPointer<DevicePanel>> LiveForm::LiveChnPanelList;

namespace {

// One rebuild per tree however many windows report meanwhile (the tree keeps it pending).
void RefreshLiveTrees()
{
    for (const QPointer<DevicePanel>& pPanel : LiveForm::LiveChnPanelList) {
        if (pPanel)
            pPanel->DelayRefresh();
    }
}

} // namespace

LiveForm::LiveForm(int nScreen, QWidget* parent)
    : PageForm(parent), m_pTitle(new QLabel(this)), m_lCurViewId(-1), m_nScreenId(nScreen)
{
    m_pTitle->setAlignment(Qt::AlignCenter);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTitle);
}

void LiveForm::InitPage() {}

void LiveForm::GetScreenView(CViewBean& oView)
{
    // Until the grid exists the page shows nothing: the grid's starting layout, every window
    // empty.
    oView.m_enLayout = static_cast<VIDEO_LAYOUT_E>(kDefaultLayout);
    oView.m_mapRes.clear();
    for (int i = 0; i < kWindowCount; ++i)
        oView.m_mapRes[i] = CViewRes();
}

void LiveForm::RecoverHistory(std::list<CHN_ID>& lstChn)
{
    emit recover_history(lstChn);
}

void LiveForm::OnPlayView(CViewBean& oView)
{
    // Playing the windows waits for the grid; the view still counts as this page's current one.
    m_lCurViewId = oView.m_lId;
}

void LiveForm::showEvent(QShowEvent* event)
{
    if (m_ePage != TAB_PAGE_NONE)
        m_pTitle->setText(ModuleBtn::GetTabName(m_ePage));
    PageForm::showEvent(event);
}

void LiveForm::AddPlayingChn(CHN_ID lChnId, N_HWND hWnd)
{
    std::list<N_HWND>& lstWnd = PlayingChnMap[lChnId];
    // A window reports on every status refresh; a repeat changes nothing and costs no rebuild.
    if (std::find(lstWnd.begin(), lstWnd.end(), hWnd) != lstWnd.end())
        return;
    lstWnd.push_back(hWnd);
    RefreshLiveTrees();
}

void LiveForm::RemovePlayingWnd(N_HWND hWnd)
{
    // A window plays one channel at a time, but a window that was added under a new channel
    // without being removed first must not leave the old channel marked for ever: it goes from
    // every channel.
    bool bChanged = false;
    for (auto it = PlayingChnMap.begin(); it != PlayingChnMap.end();) {
        const auto nBefore = it->second.size();
        it->second.remove(hWnd);
        bChanged = bChanged || it->second.size() != nBefore;
        if (it->second.empty())
            it = PlayingChnMap.erase(it);
        else
            ++it;
    }
    if (bChanged)
        RefreshLiveTrees();
}

bool LiveForm::IsChnPlaying(CHN_ID lChnId)
{
    return PlayingChnMap.count(lChnId) != 0;
}
