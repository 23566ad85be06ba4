// Face alarm record exports and the blacklist tab's page of tiles (targets: 10,000 records with
// three pictures of 100 KiB each exported within 1.5 times the time of writing the same bytes
// with plain file writes, memory flat; a page of 32 blacklist tiles within 80 ms).

#include "BenchSite.h"

#include "face_exportbrecordthread.h"
#include "face_recordblack.h"
#include "record_export_writer.h"

#include "RecognitionBeans.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRandomGenerator>

#include <chrono>

#include <sys/resource.h>
#include <unistd.h>

using bench::SetUpFailed;

namespace {

const int kRecords = 10000;
const int kPictureBytes = 100 * 1024;
const int kTiles = 32;

// The export's own line assembly, reachable from here.
class BenchExport : public ExportBRecordThread
{
public:
    BenchExport() : ExportBRecordThread(QString(), 0) {}
    using ExportBRecordThread::HeaderFields;
    using ExportBRecordThread::RecordFields;
};

// The tab's own tiles, reachable from here.
class BenchBlack : public FaceRecordBlack
{
public:
    using FaceRecordBlack::TilePictures;
};

double Seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The most memory the process has held so far.
long PeakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QByteArray RandomBytes(int nBytes, quint32 nSeed)
{
    QRandomGenerator gen(nSeed);
    QByteArray ba(nBytes, Qt::Uninitialized);
    gen.fillRange(reinterpret_cast<quint32*>(ba.data()), nBytes / 4);
    return ba;
}

CFaceAlarmLogInfo Record(int i, const QByteArray& baScene, const QByteArray& baFace, const QByteArray& baPhoto)
{
    CFaceAlarmLogInfo record;
    record.m_lId = i + 1;
    record.m_tTime = 1767225600 + i;
    record.m_strSrcName = "North Gate";
    record.m_strName = "Person name";
    record.m_strBirth = "1990/5/3";
    record.m_strIdNo = "440300199005031234";
    record.m_strCountry = "CN";
    record.m_strProvince = "GD";
    record.m_strCity = "SZ";
    record.m_strScenePicName = "scene" + std::to_string(i) + ".jpg";
    record.m_strFacePicName = "face" + std::to_string(i) + ".jpg";
    record.m_strLibPhotoName = "photo" + std::to_string(i) + ".jpg";
    record.m_baScenePic = baScene;
    record.m_baFacePic = baFace;
    record.m_baLibPhoto = baPhoto;
    return record;
}

// The same bytes as the export: one CSV file of the same lines and three picture files a record.
double PlainWrites(const QString& strFolder, const QByteArray& baLine, const QByteArray (&aPicture)[3])
{
    const double t0 = Seconds();
    QDir().mkpath(strFolder + QStringLiteral("/Image"));
    QFile csv(strFolder + QStringLiteral("/plain.csv"));
    if (!csv.open(QIODevice::WriteOnly))
        return -1;
    static const char* const kNames[3] = {"scene", "face", "photo"};
    for (int i = 0; i < kRecords; ++i) {
        for (int p = 0; p < 3; ++p) {
            QFile file(strFolder + QStringLiteral("/Image/%1%2.jpg").arg(QLatin1String(kNames[p])).arg(i));
            if (!file.open(QIODevice::WriteOnly) || file.write(aPicture[p]) != aPicture[p].size())
                return -1;
        }
        csv.write(baLine);
    }
    csv.close();
    return Seconds() - t0;
}

double ExportWrites(const QString& strFolder, const QByteArray (&aPicture)[3], long& nGrowthKb)
{
    BenchExport line;
    const long nBefore = PeakKb();
    const double t0 = Seconds();
    RecordExportWriter writer(strFolder + QStringLiteral("/export.csv"));
    if (!writer.Open() || !writer.WriteRow(line.HeaderFields()))
        return -1;
    for (int i = 0; i < kRecords; ++i) {
        // A fresh record a time, as the fetch loop gets them.
        const CFaceAlarmLogInfo record = Record(i, aPicture[0], aPicture[1], aPicture[2]);
        if (!writer.WriteRow(line.RecordFields(record, writer)))
            return -1;
    }
    if (!writer.Commit())
        return -1;
    const double fSeconds = Seconds() - t0;
    nGrowthKb = PeakKb() - nBefore;
    return fSeconds;
}

struct Pictures
{
    QByteArray aPicture[3] = {RandomBytes(kPictureBytes, 1), RandomBytes(kPictureBytes, 2),
                              RandomBytes(kPictureBytes, 3)};
};

const Pictures& ThePictures()
{
    static const Pictures s_pictures;
    return s_pictures;
}

// The plain writes' mean time, which the export's ratio is taken against.
double g_fPlainSeconds = 0;

// Runs one timed part per iteration in a fresh folder; the files of the earlier part are gone
// and every dirty page is on disk before the clock starts, so that no part pays for another's
// writes.
template <class Part> double TimedPart(benchmark::State& state, const Part& part)
{
    double fTotal = 0;
    for (auto _ : state) {
        QTemporaryDir dir(bench::ScratchDir().filePath(QStringLiteral("run-XXXXXX")));
        ::sync();
        const double fSeconds = part(dir.path());
        if (fSeconds < 0) {
            SetUpFailed(state, "a file could not be written");
            return -1;
        }
        if (QDir(dir.filePath(QStringLiteral("Image"))).entryList(QDir::Files).size() != 3 * kRecords) {
            SetUpFailed(state, "not every picture was written");
            return -1;
        }
        fTotal += fSeconds;
        state.SetIterationTime(fSeconds);
        dir.remove();
        ::sync();
    }
    return fTotal / state.iterations();
}

void BM_PlainWrites(benchmark::State& state)
{
    // A line of the same length as the export's, the picture paths included.
    const QByteArray baLine = QByteArray(180, 'x') + '\n';
    g_fPlainSeconds = TimedPart(
        state, [&baLine](const QString& strFolder) { return PlainWrites(strFolder, baLine, ThePictures().aPicture); });
    state.SetLabel("the floor: the same bytes with plain file writes");
}

void BM_Export10k(benchmark::State& state)
{
    if (g_fPlainSeconds <= 0)
        return SetUpFailed(state, "the plain writes did not run first");
    long nGrowth = 0;
    const double fExport = TimedPart(state, [&nGrowth](const QString& strFolder) {
        return ExportWrites(strFolder, ThePictures().aPicture, nGrowth);
    });
    state.counters["ratio"] = fExport / g_fPlainSeconds;
    state.counters["peak_growth_kb"] = nGrowth;
    state.SetLabel("10,000 records x 3 pictures of 100 KiB; target ratio <= 1.5, memory flat");
}

// A camera-sized JPEG of about 100 KiB: noise does not compress away.
QByteArray CameraJpeg(int nWidth, int nHeight, quint32 nSeed)
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    QRandomGenerator gen(nSeed);
    for (int y = 0; y < nHeight; ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < nWidth; ++x)
            pLine[x] = qRgb(x * 255 / nWidth, y * 255 / nHeight, gen.bounded(96));
    }
    QByteArray ba;
    QBuffer buffer(&ba);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return ba;
}

// The pictures of a page of 32 tiles decoded one after another from camera-sized JPEGs: the cost
// the page spreads over the cores.
void BM_TilePictures32(benchmark::State& state)
{
    const QByteArray baFace = CameraJpeg(640, 800, 4);
    const QByteArray baPhoto = CameraJpeg(640, 800, 5);
    if (baFace.size() < 50 * 1024)
        return SetUpFailed(state, "the pictures came out too small");
    QList<CFaceAlarmLogInfo> lstRecord;
    for (int i = 0; i < kTiles; ++i)
        lstRecord << Record(i, QByteArray(), baFace, baPhoto);
    BenchBlack tab;
    for (auto _ : state) {
        const double t0 = bench::ThreadCpuSeconds();
        for (const CFaceAlarmLogInfo& record : lstRecord)
            benchmark::DoNotOptimize(tab.TilePictures(record));
        state.SetIterationTime(bench::ThreadCpuSeconds() - t0);
    }
    state.counters["picture_kb"] = baFace.size() / 1024;
    state.SetLabel("CPU for the 64 pictures of 32 tiles from 640x800 JPEGs, on one thread");
}

// The same page as the operator gets it on the demo site: the fetch of 32 records and their tiles.
void BM_BlackPage32(benchmark::State& state)
{
    if (!bench::StartDemoSiteOnce())
        return SetUpFailed(state, "the demo site did not start");
    FaceRecordBlack tab;
    tab.resize(1280, 800);
    tab.show();
    tab.findChild<QPushButton*>(QStringLiteral("btnFirst"))->click();
    if (tab.GetTotal() < kTiles)
        return SetUpFailed(state, "the demo site holds fewer than 32 blacklist alarms");
    auto* pCombo = tab.findChild<QComboBox*>(QStringLiteral("perPageNumberCombo"));
    double fWall = 0;
    for (auto _ : state) {
        pCombo->setCurrentIndex(0);
        const double t0 = bench::ThreadCpuSeconds();
        const double w0 = Seconds();
        pCombo->setCurrentIndex(2);
        QApplication::processEvents();
        fWall += Seconds() - w0;
        state.SetIterationTime(bench::ThreadCpuSeconds() - t0);
        if (tab.GetRecords().size() != kTiles)
            return SetUpFailed(state, "the page does not hold 32 records");
    }
    state.counters["wall_ms"] = fWall * 1e3 / state.iterations();
    state.SetLabel("GUI-thread CPU for a fetched page of 32 demo-site tiles; target <= 80 ms");
}

} // namespace

int main(int argc, char* argv[])
{
    benchmark::RegisterBenchmark("FacePlainWrites10kx3x100KiB", BM_PlainWrites)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("FaceExport10kx3x100KiB", BM_Export10k)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("FaceTilePictures32", BM_TilePictures32)
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FaceBlackPage32", BM_BlackPage32)
        ->UseManualTime()
        ->Iterations(10)
        ->Unit(benchmark::kMillisecond);
    return bench::RunClientBenchmarks(argc, argv);
}
