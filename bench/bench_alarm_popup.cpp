// Alarms into the pop-up list and the alarm linkage view, and alarm notices for mail (targets:
// 1,000 alarms into a shown pop-up list and linkage view cost under 50 us of GUI-thread time per
// alarm, the same for the last alarms as for the first, with one model reset a second; 1,000
// mail notices cost under 20 us each and queue under 1 MB of letters).

#include "alarm_record_model_ex.h"
#include "alarm_view_widget.h"
#include "pop_alarm_list.h"

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "SimControl.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

namespace {

bool Site()
{
    static QTemporaryDir s_dir;
    static int s_nStarted = -1;
    if (s_nStarted < 0) {
        CServiceManager* pSvc = CServiceManager::GetInstance();
        SimControl::UseSite(s_dir.path() + QStringLiteral("/demo/"), 1, QStringLiteral("demo"));
        s_nStarted = pSvc->StartupService() == 0 && pSvc->SessionLogin("admin", "admin123", 0) == 0 ? 1 : 0;
    }
    return s_nStarted == 1;
}

// CPU time of the calling thread, in microseconds.
double ThreadMicros()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

CAlarmBean Alarm(long long lId)
{
    CAlarmBean alarm;
    alarm.m_lAlarmId = lId;
    alarm.m_nAlarmType = 501 + static_cast<int>(lId % 5);
    alarm.m_nLevel = static_cast<int>(lId % 5);
    alarm.m_lSrcId = MakeChnId(1, static_cast<int>(lId % 8));
    alarm.m_strAlarmTime = CCommonUtil::GetLocalTimeString(static_cast<int>(QDateTime::currentSecsSinceEpoch()));
    alarm.m_strAlarmSrc = "NVR-HQ:Lobby Entrance";
    return alarm;
}

// An alarm linked to live view on two channels, as the seeded linkage raises it.
CEventBean LinkEvent(long long lId)
{
    CEventBean event(EVENT_ALARM_LINK_LIVE);
    event.m_pAlarm = std::make_shared<const CAlarmBean>(Alarm(lId));
    auto pLinks = std::make_shared<std::list<CLinkLiveBean>>();
    for (int nChn : {1, 2}) {
        CLinkLiveBean link;
        link.lChnId = MakeChnId(1, nChn);
        link.nPlayTime = 30;
        pLinks->push_back(link);
    }
    event.m_pLinkLive = pLinks;
    return event;
}

struct Shown
{
    Shown() : view(5)
    {
        pop.resize(600, 400);
        pop.show();
        view.m_bLinkVideo = true;
        view.resize(1280, 800);
        view.show();
        QCoreApplication::processEvents();
    }
    PopAlarmList pop;
    AlarmViewWidget view;
};

// GUI-thread time of one arrival in both windows, including the one refresh a second that a
// flood of 1,000 alarms a second costs each of them.
void BM_GuiTimePerAlarm(benchmark::State& state)
{
    if (!Site()) {
        state.SkipWithError("no site");
        return;
    }
    const int nAlarms = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Shown w;
        std::vector<CEventBean> vecEvent;
        vecEvent.reserve(nAlarms);
        for (int i = 0; i < nAlarms; ++i)
            vecEvent.push_back(LinkEvent(i + 1));
        std::vector<double> vecChunk;
        double fTotal = 0;
        const int nChunk = 100;
        for (int i = 0; i < nAlarms; i += nChunk) {
            const double t0 = ThreadMicros();
            for (int j = i; j < qMin(nAlarms, i + nChunk); ++j) {
                w.pop.OnAlarmReport(*vecEvent[j].m_pAlarm);
                w.view.OnReportEvent(new CEventBean(vecEvent[j]));
            }
            const double t = ThreadMicros() - t0;
            vecChunk.push_back(t / nChunk);
            fTotal += t;
        }
        const double t0 = ThreadMicros();
        w.pop.OnRefreshAllDelay();
        w.view.OnRefresh();
        fTotal += ThreadMicros() - t0;
        state.counters["us_per_alarm"] = fTotal / nAlarms;
        state.counters["us_first100"] = vecChunk.front();
        state.counters["us_last100"] = vecChunk.back();
        state.counters["pop_rows"] = w.pop.GetModel()->rowCount();
        state.counters["view_alarms"] = w.view.Alarms().size();
    }
}
BENCHMARK(BM_GuiTimePerAlarm)->Arg(1000)->Iterations(5)->Unit(benchmark::kMillisecond);

// 1,000 alarms within a second from a library thread: how many model resets each window makes in
// any one second.
void BM_FloodResets(benchmark::State& state)
{
    if (!Site()) {
        state.SkipWithError("no site");
        return;
    }
    const int nAlarms = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Shown w;
        auto* pViewModel = w.view.findChild<QAbstractItemModel*>();
        QVector<qint64> vecPop;
        QVector<qint64> vecView;
        QElapsedTimer clock;
        clock.start();
        QObject::connect(w.pop.GetModel(), &QAbstractItemModel::modelReset, [&]() { vecPop << clock.elapsed(); });
        if (pViewModel)
            QObject::connect(pViewModel, &QAbstractItemModel::modelReset, [&]() { vecView << clock.elapsed(); });
        std::atomic<bool> bDone(false);
        const double tGui0 = ThreadMicros();
        std::thread feeder([&w, &bDone, nAlarms]() {
            const auto tStart = std::chrono::steady_clock::now();
            for (int i = 0; i < nAlarms; ++i) {
                std::this_thread::sleep_until(tStart + std::chrono::microseconds(1000000LL * i / nAlarms));
                CEventBean event = LinkEvent(i + 1);
                CAlarmBean alarm = *event.m_pAlarm;
                static_cast<IObserver<CAlarmBean>&>(w.pop).Update(alarm);
                static_cast<IObserver<CEventBean>&>(w.view).Update(event);
            }
            bDone = true;
        });
        while (!bDone)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        feeder.join();
        // Let the last delayed refreshes run.
        QElapsedTimer tail;
        tail.start();
        while (tail.elapsed() < 1500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double tGui = ThreadMicros() - tGui0;
        auto maxInASecond = [](const QVector<qint64>& vec) {
            int nMax = 0;
            for (int i = 0; i < vec.size(); ++i) {
                int n = 0;
                for (int j = i; j < vec.size() && vec.at(j) - vec.at(i) < 1000; ++j)
                    ++n;
                nMax = qMax(nMax, n);
            }
            return nMax;
        };
        state.counters["pop_max_resets_in_1s"] = maxInASecond(vecPop);
        state.counters["view_max_resets_in_1s"] = maxInASecond(vecView);
        state.counters["gui_us_per_alarm"] = tGui / nAlarms;
    }
}
BENCHMARK(BM_FloodResets)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

// Mail notices: the library thread's copy, the GUI thread's letter and its place in the queue.
void BM_MailNotices(benchmark::State& state)
{
    if (!Site()) {
        state.SkipWithError("no site");
        return;
    }
    const int nNotices = static_cast<int>(state.range(0));
    for (auto _ : state) {
        PopAlarmList pop;
        auto pTrap = std::make_shared<CAlarmTrapBean>();
        pTrap->m_lDevId = 1;
        pTrap->m_nAlarmType = 501;
        pTrap->m_nLevel = 2;
        pTrap->m_strAlarmTime = CCommonUtil::GetLocalTimeString(static_cast<int>(QDateTime::currentSecsSinceEpoch()));
        CEventBean notice(EVENT_ALARM_MAIL);
        notice.m_pAlarmTrap = pTrap;
        const double t0 = ThreadMicros();
        for (int i = 0; i < nNotices; ++i)
            static_cast<IObserver<CEventBean>&>(pop).Update(notice);
        QCoreApplication::processEvents();
        const double t = ThreadMicros() - t0;
        const CEmailLetter letter = PopAlarmList::ComposeMail(*pTrap);
        // The letters still queued: each holds its subject and body and a list node.
        const double fLetterBytes =
            sizeof(CEmailLetter) + letter.m_strSubject.capacity() + letter.m_strBody.capacity() + sizeof(void*);
        state.counters["us_per_notice"] = t / nNotices;
        state.counters["queue_kb"] = nNotices * fLetterBytes / 1024.0;
    }
}
BENCHMARK(BM_MailNotices)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    CServiceManager::GetInstance()->CleanupService();
    return 0;
}
