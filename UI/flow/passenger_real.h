#pragma once
// The real-time tab of the people-counting page. Checked channels of the tree are counted
// together for the current local day: how many people entered, left and remain, refreshed every
// 30 seconds through the library's asynchronous passenger-flow search, with the last seven
// totals in a small chart. Beside it a live grid on library screen 7 plays channels from the
// same tree, whose playing signs come from that screen's playing-channel map. The checked
// channels must all sit under one parent device.

#include "FlowBeans.h"
#include "page_form.h"

#include <QSet>
#include <QString>
#include <QWidget>

#include <list>

namespace Ui {
class PassengerReal;
}
class QTimer;

class PassengerReal : public QWidget
{
    Q_OBJECT

public:
    explicit PassengerReal(QWidget* parent = nullptr);
    ~PassengerReal() override;

    // After every login: the next check change takes its parent afresh.
    void InitPage();
    // The page's tab closes: grid closed, tree reloaded, counting stopped, figures cleared.
    void ClosePage();
    // Stops the refresh and abandons the outstanding search, if any.
    void StopCounting();
    void ResetRealLabels();
    void ShowRealData(const CPassengerRealData& data);

    // Which channels play in the windows of screen 7; a change rebuilds the tree (once per burst).
    static void AddPlayWnd(CHN_ID lChnId, N_HWND hWnd);
    static void RemovePlayWnd(N_HWND hWnd);
    static bool IsChannelPlaying(CHN_ID lChnId);

    // The condition for the local calendar day that holds tNow, at the day unit.
    static void BuildCondition(CTrafficStatisticsCond& cond, const QSet<CHN_ID>& setChn, int tNow);
    // Once tNow is past the condition's day, the condition moves on by one calendar day.
    static void RollSearchDay(CTrafficStatisticsCond& cond, int tNow);
    // Today's totals over every channel of the result; left never exceeds entered.
    static CPassengerRealData SumTrafficData(const std::list<CTrafficStatisticsData>& lstData, int tNow);

    // what the tab counts now, and under which parent device
    const QSet<CHN_ID>& GetCountedChannels() const { return m_setCounted; }
    const CTrafficStatisticsCond& GetCondition() const { return m_cond; }
    qint64 GetParentId() const { return m_lParentId; }
    bool IsFullScreen() const { return m_bFullScreen; }

signals:
    void real_full_screen(TAB_PAGE_E ePage, bool bFull);

public slots:
    void OnFullScreen();
    void OnFullScreenTimeout();
    void OnSelChanged();
    void OnGetSearchProgress();
    void OnSearchPassengerReal();
    void OnStopSearchData();
    void OnSearchTimeout();
    void OnUpdateXYlabels(QString strXlabel1, QString strXlabel2, uint ulYMinValue, uint ulYMaxValue);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Abandons the outstanding search; false when none was outstanding.
    bool StopOutstandingSearch();

    // the form
    Ui::PassengerReal* ui;
    // the channels being counted
    QSet<CHN_ID> m_setCounted;
    // timers: the 30-second refresh, and the progress poll that runs exactly while a search is
    // outstanding
    QTimer* m_pRefreshTimer;
    QTimer* m_pProgressTimer;
    // the tab fills the screen
    bool m_bFullScreen;
    // the search: its condition and the handle of the outstanding one
    CTrafficStatisticsCond m_cond;
    long long m_lHandle;
    // the parent device every counted channel shares; -1 for none yet
    qint64 m_lParentId;
};
