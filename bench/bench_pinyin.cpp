// Pinyin ordering: reading the readings file, and sorting 10,000 mixed names (targets: the
// file under 150 ms, the sort under 20 ms).

#include "CommonUtil.h"
#include "pinyin_manager.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <vector>

namespace {

// Each benchmark calls this again, so it sees whatever folder main chose before the benchmarks
// started.
QString ReadingsPath()
{
    return CCommonUtil::GetModulePath() + QStringLiteral("res/Unihan_Readings.txt");
}

// Names as a site has them: Latin and Chinese words, numbers, mixed case.
std::vector<QString> MixedNames(int nCount)
{
    static const char* const s_latin[] = {"Camera", "camera", "Lobby",       "Gate",      "Parking Lot",
                                          "NVR",    "Aisle",  "Server Room", "Back Door", "dome"};
    static const char* const s_chinese[] = {"大厅入口", "停车场", "走廊", "后门", "通道", "北门",
                                            "安全出口", "仓库",   "车牌", "人脸", "鱼眼", "会议室"};
    // The fixed seed gives the same names on every run. Each benchmark calls MixedNames with the
    // same count, so all the sorts and key-list builds work on one identical list.
    QRandomGenerator rng(20260101);
    std::vector<QString> vec;
    vec.reserve(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        QString strName;
        // Each of the four kinds is equally likely. For example, kind 0 gives names like "Gate
        // 317", kind 1 "走廊42", and kind 2 "北门 dome"; the default draws four ideographs.
        switch (rng.bounded(4)) {
        case 0:
            strName =
                QString::fromUtf8(s_latin[rng.bounded(10)]) + QLatin1Char(' ') + QString::number(rng.bounded(500));
            break;
        case 1:
            strName = QString::fromUtf8(s_chinese[rng.bounded(12)]) + QString::number(rng.bounded(500));
            break;
        case 2:
            strName = QString::fromUtf8(s_chinese[rng.bounded(12)]) + QLatin1Char(' ') +
                      QString::fromUtf8(s_latin[rng.bounded(10)]);
            break;
        // bounded excludes its upper limit, so the drawn code points run from 0x4E00 to 0x9FA4.
        default:
            // Random common characters, so that the readings table is really used.
            for (int c = 0; c < 4; ++c)
                strName += QChar(static_cast<ushort>(0x4E00 + rng.bounded(0x9FA5 - 0x4E00)));
            break;
        }
        vec.push_back(strName);
    }
    return vec;
}

// The first use: the readings file read and the lookup tables built, once per process.
void BM_FirstUse(benchmark::State& state)
{
    // Wall time is used, not CPU time, so the file read is counted. Only the first GetInstance in
    // the process builds the tables. This depends on the benchmark being registered first and
    // running only once: had another benchmark run before it, the timer would catch only a lookup.
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        PinyinManager* pPinyin = PinyinManager::GetInstance();
        benchmark::DoNotOptimize(pPinyin);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_FirstUse)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReadReadingsFile(benchmark::State& state)
{
    const QString strPath = ReadingsPath();
    std::size_t nEntries = 0;
    for (auto _ : state) {
        QMap<QChar, QString> mapPinyin;
        // The file is read into a fresh local map on each iteration, apart from the singleton's
        // own tables, so every iteration pays the full parse.
        if (!PinyinManager::ReadReadings(strPath, mapPinyin)) {
            state.SkipWithError("the readings file is missing");
            // After a failure, nEntries keeps its last value, which is 0 if no read succeeded.
            break;
        }
        nEntries = static_cast<std::size_t>(mapPinyin.size());
    }
    state.counters["readings"] = static_cast<double>(nEntries);
}
BENCHMARK(BM_ReadReadingsFile)->Unit(benchmark::kMillisecond);

void BM_SortMixedNames(benchmark::State& state)
{
    const PinyinManager* pPinyin = PinyinManager::GetInstance();
    const std::vector<QString> vecNames = MixedNames(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The copy is made inside the timed loop so that every sort starts from the same unsorted
        // order. The copy's cost is therefore included in the time.
        std::vector<QString> vec = vecNames;
        // stable_sort keeps names that compare equal in their generated order.
        std::stable_sort(vec.begin(), vec.end(),
                         [pPinyin](const QString& a, const QString& b) { return pPinyin->Compare(a, b) < 0; });
        benchmark::DoNotOptimize(vec.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortMixedNames)->Arg(10000)->Unit(benchmark::kMillisecond);

// The tree sort: key lists compared instead of texts.
void BM_SortMixedKeyLists(benchmark::State& state)
{
    PinyinManager* pPinyin = PinyinManager::GetInstance();
    const std::vector<QString> vecNames = MixedNames(static_cast<int>(state.range(0)));
    // The key lists are built before the loop, so the timed part holds only CompareList calls.
    std::vector<PinyinCharList> vecKeys(vecNames.size());
    for (std::size_t i = 0; i < vecNames.size(); ++i)
        pPinyin->GetPinyinList(vecNames[i], vecKeys[i]);
    for (auto _ : state) {
        // The pointer vector is rebuilt on each iteration because the previous iteration left it
        // sorted. Sorting pointers also avoids moving whole key lists.
        std::vector<const PinyinCharList*> vec;
        vec.reserve(vecKeys.size());
        for (const PinyinCharList& keys : vecKeys)
            vec.push_back(&keys);
        std::stable_sort(vec.begin(), vec.end(), [pPinyin](const PinyinCharList* a, const PinyinCharList* b) {
            return pPinyin->CompareList(*a, *b) < 0;
        });
        benchmark::DoNotOptimize(vec.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortMixedKeyLists)->Arg(10000)->Unit(benchmark::kMillisecond);

// Key lists of 10,000 new names, through an emptied cache.
void BM_KeyListsOfNewNames(benchmark::State& state)
{
    PinyinManager* pPinyin = PinyinManager::GetInstance();
    const std::vector<QString> vecNames = MixedNames(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The cache is emptied on every iteration, so each name's key list is worked out anew
        // rather than found.
        pPinyin->ClearCache();
        PinyinCharList lst;
        for (const QString& strName : vecNames)
            pPinyin->GetPinyinList(strName, lst);
        // Only the last list is kept visible to the optimiser, which is enough to keep the loop
        // from being dropped.
        benchmark::DoNotOptimize(lst.constData());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KeyListsOfNewNames)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // applicationDirPath below needs this application object to exist already.
    QCoreApplication app(argc, argv);
    // Run by hand from build/bench/: the readings lie in the build folder above.
    if (qEnvironmentVariableIsEmpty("TORVEL_MODULE_DIR") && !QFile::exists(ReadingsPath()))
        qputenv("TORVEL_MODULE_DIR",
                QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath().toUtf8());
    benchmark::Initialize(&argc, argv);
    // Unknown flags end the program with status 1 before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
