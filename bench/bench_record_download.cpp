// Opening the playback page's download dialog on 2,000 recording files (16 channels, 3 sources):
// building the dialog with its file list (target: under 500 ms).

#include "record_download.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int kChannels = 16;
const int kFiles = 2000;

bool StartSite(const QTemporaryDir& dir)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    SimControl::UseSite(dir.path() + QStringLiteral("/demo/"), 1, QStringLiteral("demo"));
    return pSvc->StartupService() == 0 && pSvc->SessionLogin("admin", "admin123", 0) == 0;
}

QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> Files()
{
    QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> map;
    const N_TIME_T tStart = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch()) - 86400;
    const RECORD_SRC_E sources[] = {RECORD_SRC_CENTER, RECORD_SRC_DEVICE, RECORD_SRC_BACKUP};
    for (int i = 0; i < kFiles; ++i) {
        CRecordBean r;
        // Device is 1 + i % 4 and channel is i / 4 % 4, giving 16 channels; for example, i = 50
        // gives device 3, channel 0.
        r.lChnId = MakeChnId(1 + i % 4, i / 4 % (kChannels / 4));
        // The source changes every 16 files and cycles through three values, so i = 50 gives 50 /
        // 16 % 3 = 0, which is the centre.
        r.enSrc = sources[i / kChannels % 3];
        r.enType = i % 5 == 0 ? 1 : 0;
        // Every 48 files share a 10-minute slot; the 2,000 files fill slots 0 to 41, starting one
        // day back.
        r.lBeginTime = tStart + (i / 48) * 600;
        r.lEndTime = r.lBeginTime + 590;
        map[r.lChnId][static_cast<RECORD_SRC_E>(r.enSrc)].push_back(r);
    }
    return map;
}

void BM_OpenWithFiles(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!StartSite(dir)) {
        state.SkipWithError("the site did not start");
        return;
    }
    const auto files = Files();
    CRecordBean current;
    // QMap keys are sorted, so this is the lowest channel id; firstKey() needs a non-empty map,
    // which kFiles > 0 ensures.
    current.lChnId = files.firstKey();
    current.lBeginTime = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch()) - 86400;
    current.lEndTime = current.lBeginTime + 86399;
    for (auto _ : state) {
        // The dialog is built and destroyed inside each timed iteration, so both costs count.
        RecordDownload dlg(files, current, {}, {}, 0);
        dlg.show();
        // Lets work posted by the constructor and by show() run within the timed iteration.
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
    CServiceManager::GetInstance()->CleanupService();
}
BENCHMARK(BM_OpenWithFiles)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Falls back to offscreen only when no platform or display is set, so the benchmark can run
    // headless.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
