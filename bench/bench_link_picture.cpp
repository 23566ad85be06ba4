// A linked-picture frame of 400 x 300 showing a 4000 x 3000 JPEG at zooms 1 to 5 (targets: after
// the first paint under 5 ms a paint; resident memory grows by less than two decoded pictures,
// about 100 MB, over 100 paints at zoom 5).

#include "alarm_record_link_picture_panel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// A busy picture, so that the JPEG decoder has real work.
QString BigPicture(const QTemporaryDir& dir)
{
    // The picture is written once per directory, and later calls return the existing file.
    const QString strPath = dir.filePath(QStringLiteral("alarm_big.jpg"));
    if (QFile::exists(strPath))
        return strPath;
    // Decoded, 4000 x 3000 RGB32 is 48,000,000 bytes, about 46 MB. This is the size the growth
    // target counts in.
    QImage img(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&img);
    QLinearGradient grad(0, 0, 4000, 3000);
    grad.setColorAt(0, Qt::darkBlue);
    grad.setColorAt(1, Qt::yellow);
    painter.fillRect(img.rect(), grad);
    // The centres wrap around the image. For example, i = 50 gives (4850 % 4000, 3050 % 3000) =
    // (850, 50).
    for (int i = 0; i < 200; ++i)
        painter.drawEllipse(QPoint((i * 97) % 4000, (i * 61) % 3000), 40 + i % 100, 30 + i % 80);
    painter.end();
    img.save(strPath, "JPG", 90);
    return strPath;
}

long ResidentKb()
{
    // The second field of statm is resident pages. It is multiplied by 4 to give KB, and the
    // function gives 0 when the file cannot be read.
    QFile file(QStringLiteral("/proc/self/statm"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lst = file.readAll().split(' ');
    return lst.size() > 1 ? lst.at(1).toLong() * 4 : 0;
}

QTemporaryDir& Dir()
{
    // A function-local static creates the directory on first use, after QApplication. Both
    // benchmarks share it, so the JPEG is made only once.
    static QTemporaryDir s_dir;
    return s_dir;
}

void BM_PaintAtZoom(benchmark::State& state)
{
    AlarmRecordLinkPicturePanel panel;
    panel.resize(400, 300);
    panel.SetPictures({BigPicture(Dir())}, 0);
    // Zoom argument n gives (n - 1) x 2 zoom-in steps, so zoom 5 is 8 steps. The zoom counter
    // reports what the panel actually reached.
    for (int i = 0; i < (state.range(0) - 1) * 2; ++i)
        panel.OnZoomInPicture();
    QImage target(400, 300, QImage::Format_RGB32);
    // The first paint decodes the file.
    panel.render(&target);
    // The baseline is taken after the decoding paint, so the growth counts only repeated paints.
    const long lBeforeKb = ResidentKb();
    for (auto _ : state) {
        panel.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
    state.counters["zoom"] = panel.GetZoom();
    state.counters["rss_growth_mb"] = (ResidentKb() - lBeforeKb) / 1024.0;
}
BENCHMARK(BM_PaintAtZoom)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void BM_HundredPaintsAtZoomFive(benchmark::State& state)
{
    AlarmRecordLinkPicturePanel panel;
    panel.resize(400, 300);
    const QString strPath = BigPicture(Dir());
    QImage target(400, 300, QImage::Format_RGB32);
    for (auto _ : state) {
        // The reload and the 8 zoom-ins (zoom 5, as above) are left out of the timed span.
        state.PauseTiming();
        panel.SetPictures({strPath}, 0);
        for (int i = 0; i < 8; ++i)
            panel.OnZoomInPicture();
        const long lBeforeKb = ResidentKb();
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i)
            panel.render(&target);
        // This counter is overwritten each iteration, so it reports the last of the 3 runs.
        state.counters["rss_growth_mb"] = (ResidentKb() - lBeforeKb) / 1024.0;
    }
}
BENCHMARK(BM_HundredPaintsAtZoomFive)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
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
