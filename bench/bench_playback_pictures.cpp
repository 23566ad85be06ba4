// Local pictures: one wheel step of the picture viewer at 5x on a full-HD viewer, drawn, with
// the process's resident memory before and after the zoom (it must not grow with the zoom,
// which a scaled copy of the picture would make about 200 MB), and a rebuild of the Pictures
// list from 16 channels x 1,000 pictures.

#include "BenchSite.h"
#include "playback_picture_view.h"
#include "show_picture_widget.h"

#include "ServiceManager.h"
#include "SimControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <list>

namespace {

bool StartSite(const QTemporaryDir& dir)
{
    // Started once per process, as in the other playback benchmarks; a failed start leaves the
    // flag false so the next call retries.
    static bool s_bStarted = false;
    if (s_bStarted)
        return true;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    SimControl::UseSite(dir.path() + QStringLiteral("/demo/"), 1, QStringLiteral("demo"));
    if (pSvc->StartupService() != 0 || pSvc->SessionLogin("admin", "admin123", 0) != 0)
        return false;
    s_bStarted = true;
    return true;
}

// The second field of /proc/self/statm is resident pages. Multiplied by the page size and divided
// by 1 MiB: 25,600 pages of 4,096 bytes give 100 MB. An unreadable file or short line yields 0.
double ResidentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0) : 0;
}

void Wheel(QWidget& w, const QPoint& pt, int nDelta)
{
    // A vertical angle delta of 120 is one wheel notch. sendEvent delivers synchronously, so the
    // zoom has changed when it returns.
    QWheelEvent ev(QPointF(pt), QPointF(w.mapToGlobal(pt)), QPoint(), QPoint(0, nDelta), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &ev);
}

// Sixteen real channels of the demo site.
QList<CHN_ID> SixteenChannels()
{
    std::list<DEV_ID> lstDev;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->DevGetDeviceList(0, lstDev);
    QList<CHN_ID> lstChn;
    for (DEV_ID lDev : lstDev) {
        std::list<CChannelBean> lst;
        pSvc->DevGetChannelList(lDev, CHN_TYPE_VIDEO, 0, lst);
        for (const CChannelBean& chn : lst) {
            if (lstChn.size() < 16)
                lstChn << chn.m_lChnId;
        }
    }
    return lstChn;
}

void BM_ViewerWheelStepAt5x(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartSite(*pDir)) {
        state.SkipWithError("the demo site did not start");
        return;
    }
    const QString strPath = pDir->path() + QStringLiteral("/snap.jpg");
    // A full-HD picture is written to the temporary folder so the viewer loads a real file of that
    // size.
    QImage img(1920, 1080, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QPainter(&img).drawEllipse(img.rect().adjusted(200, 100, -200, -100));
    img.save(strPath);
    std::map<CHN_ID, SNAP_LIST> map;
    CSnapBean snap;
    // value(0) gives a default-constructed id when the site has no channels.
    snap.lChnId = SixteenChannels().value(0);
    snap.lSnapTime = 1717243509;
    snap.strPicPath = QFile::encodeName(strPath).toStdString();
    map[snap.lChnId].push_back(snap);

    CShowPictureWidget viewer;
    viewer.resize(1920, 1080);
    viewer.SetPictures(map);
    QImage canvas(viewer.size(), QImage::Format_RGB32);
    // One render before the memory reading puts the loaded and first-drawn picture in the
    // baseline, so only the zoom's growth is measured.
    viewer.render(&canvas);
    const double dBefore = ResidentMb();
    const QPoint pt(700, 400);
    // kWheelStepMax notches upward are taken untimed before the loop.
    for (int n = 0; n < CShowPictureWidget::kWheelStepMax; ++n)
        Wheel(viewer, pt, 120);
    // Starting negative makes the first timed step zoom out from the top step.
    int nDir = -120;
    for (auto _ : state) {
        // 5.0 -> 4.5 -> 5.0: every other step lands at the full zoom, each one drawn.
        Wheel(viewer, pt, nDir);
        nDir = -nDir;
        viewer.render(&canvas);
    }
    // Both counters are read after the last iteration. zoom shows which of the two steps the loop
    // ended on.
    state.counters["zoom"] = viewer.Zoom();
    state.counters["rss_growth_MB"] = ResidentMb() - dBefore;
}

void BM_PictureViewRebuild16x1000(benchmark::State& state, const QTemporaryDir* pDir)
{
    if (!StartSite(*pDir)) {
        state.SkipWithError("the demo site did not start");
        return;
    }
    std::map<CHN_ID, SNAP_LIST> map;
    for (CHN_ID lChn : SixteenChannels()) {
        SNAP_LIST& lst = map[lChn];
        for (int i = 0; i < 1000; ++i) {
            CSnapBean snap;
            snap.lChnId = lChn;
            snap.lSnapTime = 1717243509 + i * 60;
            // Every picture points at the same path, which does not exist, so the rebuild has no
            // picture file to read.
            snap.strPicPath = "/nonexistent/snap.jpg";
            lst.push_back(snap);
        }
    }
    PlaybackPictureView view;
    view.resize(270, 600);
    view.show();
    // Each iteration hands the view the same 16,000 pictures.
    for (auto _ : state)
        view.SetPictures(map);
    state.counters["channels"] = map.size();
}

} // namespace

int main(int argc, char* argv[])
{
    // The offscreen platform is set before QApplication is built, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseBuildModuleDir();
    QTemporaryDir dir;
    // The service's data goes into the temporary folder, which is removed when dir is destroyed at
    // exit.
    qputenv("TORVEL_DATA_DIR", dir.path().toUtf8());
    benchmark::RegisterBenchmark("PictureViewerWheelStepAt5x", BM_ViewerWheelStepAt5x, &dir)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PictureViewRebuild16x1000", BM_PictureViewRebuild16x1000, &dir)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Logout, cleanup and deleting the instance come after every benchmark has run, since all of
    // them share the one session.
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->SessionLogout();
    pSvc->CleanupService();
    CServiceManager::DelInstance();
    return 0;
}
