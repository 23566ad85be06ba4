// Member import and the member page's picture tiles, with photos of 100 KiB each.
// - Import of 10,000 lines into an empty library (target: at least 300 lines a second), while a
//   10 ms timer on the GUI thread measures the longest wait of an event there (target: 50 ms at
//   most).
// - The picture mode of a page of 32 members rebuilt (target: 60 ms of GUI-thread CPU at most).

#include "BenchSite.h"
#include "face_filechooser.h"
#include "face_importdlg.h"
#include "face_libform.h"
#include "face_showpictruewdt.h"
#include "pictablewidget.h"

#include "RecognitionBeans.h"

#include <QBuffer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QRandomGenerator>

#include <list>

using bench::SetUpFailed;

namespace {

const int kLines = 10000;
const int kPhotoBytes = 100 * 1024;
// The 10,000 lines cycle through these 16 photo files by i % kPhotoFiles, so each file is named by
// 625 lines and only 16 photos are written to disk.
const int kPhotoFiles = 16;
const int kPageMembers = 32;

// A face-sized JPEG of busy pixels, filled up to 100 KiB (decoders stop at the image's end).
QByteArray Photo(int nSeed)
{
    QRandomGenerator rng(static_cast<quint32>(nSeed) + 1);
    QImage image(480, 600, QImage::Format_RGB32);
    // The image is painted in 8x8 blocks of one random colour, 60 by 75 of them; 480 and 600 are
    // multiples of 8, so x + dx and y + dy stay inside the image.
    for (int y = 0; y < image.height(); y += 8) {
        for (int x = 0; x < image.width(); x += 8) {
            const QRgb rgb = qRgb(rng.bounded(256), rng.bounded(256), rng.bounded(256));
            for (int dy = 0; dy < 8; ++dy)
                for (int dx = 0; dx < 8; ++dx)
                    image.setPixel(x + dx, y + dy, rgb);
        }
    }
    QByteArray baData;
    QBuffer buffer(&baData);
    buffer.open(QIODevice::WriteOnly);
    int nQuality = 90;
    // Quality is tried at 90, 80 and so on down to 10, and the loop stops at the first encoding of
    // 100 KiB or less.
    do {
        baData.clear();
        // The buffer's position stays at the end of the last attempt, so it is moved back to 0
        // before each new encoding.
        buffer.seek(0);
        image.save(&buffer, "JPG", nQuality);
        nQuality -= 10;
    } while (baData.size() > kPhotoBytes && nQuality > 0);
    // Zero bytes pad the encoding to exactly kPhotoBytes, which is the size ImportFile checks each
    // written photo against.
    baData.append(QByteArray(kPhotoBytes - baData.size(), '\0'));
    return baData;
}

// A new empty blacklist; -1 when the site refused.
int NewLibrary(const QString& strName)
{
    CFaceLibInfo lib;
    lib.m_nLibType = FACE_LIB_BLACK;
    lib.m_strName = strName.toStdString();
    // On success the new library's id is read back from lib after the call.
    if (CServiceManager::GetInstance()->FaceAddLib(lib) != 0)
        return -1;
    return static_cast<int>(lib.m_lLibId);
}

// The import file and its photos in the scratch folder, written once.
QString ImportFile()
{
    // The path is cached only once every file is written, so a failed attempt leaves it empty and
    // the next call tries again.
    static QString s_strFile;
    if (!s_strFile.isEmpty())
        return s_strFile;
    const QDir dir(bench::ScratchDir().path());
    for (int i = 0; i < kPhotoFiles; ++i) {
        QFile photo(dir.filePath(QStringLiteral("photo%1.jpg").arg(i)));
        if (!photo.open(QIODevice::WriteOnly) || photo.write(Photo(i)) != kPhotoBytes)
            return QString();
    }
    QStringList lstTitle;
    // The nine template column titles form the header, one for each of the nine fields on every
    // line below.
    for (int i = 0; i < 9; ++i)
        lstTitle << FaceLibForm::GetTemplateColText(i);
    QByteArray baText = lstTitle.join(QLatin1Char(',')).toUtf8() + '\n';
    // For example, i = 29 gives "Member 29,1,1980/1/2,CN,GD,SZ,0,B29,photo13.jpg": 29 % 2 = 1, 29
    // % 28 + 1 = 2 and 29 % 16 = 13, and each line's B-number is unique.
    for (int i = 0; i < kLines; ++i)
        baText += QStringLiteral("Member %1,%2,1980/1/%3,CN,GD,SZ,0,B%1,photo%4.jpg\n")
                      .arg(i)
                      .arg(i % 2)
                      .arg(i % 28 + 1)
                      .arg(i % kPhotoFiles)
                      .toUtf8();
    QFile file(dir.filePath(QStringLiteral("members.csv")));
    if (!file.open(QIODevice::WriteOnly) || file.write(baText) != baText.size())
        return QString();
    s_strFile = file.fileName();
    return s_strFile;
}

int MemberCount(int nLibId)
{
    CFaceMemberQueryCond cond;
    // A page size of 1 keeps the query small, since only the total is used; nTotal stays -1 if the
    // query does not set it.
    cond.m_nPageSize = 1;
    int nTotal = -1;
    std::list<CFaceInfo> lstMember;
    CServiceManager::GetInstance()->FaceQueryLib(nLibId, cond, nTotal, lstMember);
    return nTotal;
}

void BM_Import(benchmark::State& state)
{
    if (!bench::StartDemoSiteOnce())
        return SetUpFailed(state, "the demo site did not start");
    const QString strFile = ImportFile();
    if (strFile.isEmpty())
        return SetUpFailed(state, "the import file was not written");
    // The chooser is replaced so that Browse returns the import file without a dialog; it is reset
    // after the loop.
    FaceFileChooser::SetFileChooser([strFile](QWidget*, FaceFileChooser::Purpose, const QString&, const QString&,
                                              const QString&) { return strFile; });
    int nRun = 0;
    for (auto _ : state) {
        // Each iteration imports into a new library with its own name, so the count of 10,000
        // checked below is not mixed with an earlier run's members.
        const int nLib = NewLibrary(QStringLiteral("Import %1").arg(++nRun));
        if (nLib < 0)
            return SetUpFailed(state, "no library to import into");
        FaceImportDlg dlg(nLib);
        dlg.show();
        dlg.findChild<QPushButton*>(QStringLiteral("btnBrowse"))->click();
        // The longest gap between two ticks of a 10 ms timer: how long an event waited.
        QElapsedTimer since;
        qint64 nLongest = 0;
        qint64 nLongestAt = 0;
        QTimer tick;
        tick.setInterval(10);
        QElapsedTimer wall;
        // The timer only fires once the GUI thread returns to its event loop, so a gap far above
        // 10 ms is time an event waited behind the import's work there.
        QObject::connect(&tick, &QTimer::timeout, [&since, &nLongest, &nLongestAt, &wall] {
            const qint64 nGap = since.restart();
            if (nGap > nLongest) {
                nLongest = nGap;
                nLongestAt = wall.elapsed();
            }
        });
        // The clocks start just before the timer, so the first gap is measured from the start of
        // the run.
        wall.start();
        since.start();
        tick.start();
        dlg.findChild<QPushButton*>(QStringLiteral("btnFirst"))->click();
        const bool bDone = bench::WaitUntil([&dlg] { return dlg.IsIdle(); }, 600000, 5);
        const double fSeconds = wall.elapsed() / 1000.0;
        tick.stop();
        // The count comes from the service and not the dialog, so it proves every line was stored.
        const int nImported = MemberCount(nLib);
        if (!bDone || nImported != kLines) {
            std::fprintf(stderr, "imported %d of %d\n", nImported, kLines);
            return SetUpFailed(state, "the import did not bring every line in");
        }
        state.SetIterationTime(fSeconds);
        // For example, 10,000 lines in 25 s gives 400 lines a second, which meets the target of
        // 300.
        state.counters["lines_per_s"] = kLines / fSeconds;
        state.counters["longest_gap_ms"] = static_cast<double>(nLongest);
        state.counters["longest_gap_at_s"] = nLongestAt / 1000.0;
        // The library is deleted so repeated runs do not pile up libraries of 10,000 members on
        // the site.
        CServiceManager::GetInstance()->FaceDeleteLib(nLib);
    }
    FaceFileChooser::SetFileChooser({});
    state.SetLabel("10,000 lines, 100 KiB photos; target >= 300 lines/s, longest GUI wait <= 50 ms");
}

// What the service library takes for one member of the import, without the client: the photo
// processed and the member stored, 500 members of 100 KiB photos. It bounds the import's rate.
void BM_ServicePerMember(benchmark::State& state)
{
    if (!bench::StartDemoSiteOnce())
        return SetUpFailed(state, "the demo site did not start");
    const QByteArray baPhoto = Photo(7);
    int nRun = 0;
    for (auto _ : state) {
        const int nLib = NewLibrary(QStringLiteral("Service %1").arg(++nRun));
        if (nLib < 0)
            return SetUpFailed(state, "no library to import into");
        QElapsedTimer wall;
        wall.start();
        for (int i = 0; i < 500; ++i) {
            CFaceInfo member;
            // Each member gets its own S-number, so the 500 imports into one library all differ.
            member.m_strIdNo = QStringLiteral("S%1").arg(i).toStdString();
            member.m_baPhoto = baPhoto;
            if (CServiceManager::GetInstance()->FaceProcessPic(member) != 0 ||
                CServiceManager::GetInstance()->FaceImport(nLib, member) != 0)
                return SetUpFailed(state, "the service refused a member");
        }
        const double fSeconds = wall.elapsed() / 1000.0;
        state.SetIterationTime(fSeconds);
        // For example, 500 members in 2 s gives 250 members a second, an upper bound on what the
        // full import can reach.
        state.counters["members_per_s"] = 500 / fSeconds;
        CServiceManager::GetInstance()->FaceDeleteLib(nLib);
    }
    state.SetLabel("FaceProcessPic + FaceImport alone, 100 KiB photos: the import's ceiling");
}

void BM_PicturePage(benchmark::State& state)
{
    if (!bench::StartDemoSiteOnce())
        return SetUpFailed(state, "the demo site did not start");
    // The library and its 32 members are stored once per program run and reused by later calls; if
    // NewLibrary fails, the id stays -1 and the count check below stops the benchmark.
    static int s_nLib = -1;
    if (s_nLib < 0) {
        s_nLib = NewLibrary(QStringLiteral("Tiles"));
        for (int i = 0; i < kPageMembers && s_nLib >= 0; ++i) {
            CFaceInfo member;
            member.m_strName = QStringLiteral("Member %1").arg(i).toStdString();
            member.m_strIdNo = QStringLiteral("T%1").arg(i).toStdString();
            member.m_baPhoto = Photo(100 + i);
            CServiceManager::GetInstance()->FaceImport(s_nLib, member);
        }
    }
    if (MemberCount(s_nLib) != kPageMembers)
        return SetUpFailed(state, "the 32 members were not stored");
    FaceLibForm page;
    page.resize(1280, 800);
    page.show();
    auto* pCombo = page.findChild<QComboBox*>(QStringLiteral("perPageNumberCombo"));
    // The per-page choice is set before the query; the tile count check below confirms the page
    // holds all 32 members.
    pCombo->setCurrentIndex(2);
    page.OnQueryLib(s_nLib);
    auto* pPic = page.findChild<QPushButton*>(QStringLiteral("btnPic"));
    // The first click builds the tiles outside the timing, so every timed click is a rebuild of an
    // existing page.
    pPic->click();
    // Tiles removed with deferred deletion are destroyed here, so findChildren counts only the
    // current page's tiles.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* pGrid = page.findChild<PicTableWidget*>();
    if (pGrid->findChildren<FaceShowPictrueWdt*>().size() != kPageMembers)
        return SetUpFailed(state, "the page does not show 32 tiles");
    for (auto _ : state) {
        const double t0 = bench::ThreadCpuSeconds();
        pPic->click();
        // Flushing the deferred deletions inside the timed span puts the cost of destroying the
        // old tiles into each rebuild's CPU time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.SetIterationTime(bench::ThreadCpuSeconds() - t0);
    }
    state.counters["tiles"] = pGrid->findChildren<FaceShowPictrueWdt*>().size();
    state.SetLabel("GUI-thread CPU per rebuild of 32 tiles; target <= 60 ms");
}

} // namespace

int main(int argc, char* argv[])
{
    // Manual time makes each benchmark report the values given to SetIterationTime, and the two
    // long runs do a single iteration each.
    benchmark::RegisterBenchmark("FaceImport10000", BM_Import)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FaceServicePerMember500", BM_ServicePerMember)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FacePicturePage32", BM_PicturePage)
        ->UseManualTime()
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
    return bench::RunClientBenchmarks(argc, argv);
}
