// Converting one 1920 x 1080 planar YUV 4:2:0 frame to RGB on one thread, as the self-drawn video
// surface does 25 times a second (target: under 1 ms a frame). Baselines in the same run: the
// straightforward floating-point conversion written pixel by pixel into a QImage, the same into
// the image's scan lines, and the surface's conversion followed by what its paint adds (wrapping
// the buffer as an image and making the pixmap).

#include "video_play_widget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <vector>

namespace {

const int kWidth = 1920;
const int kHeight = 1080;

// A frame with every luma and chroma value in use, like a busy picture.
const CVideoData& Frame()
{
    // The lambda runs once, on first call, so the frame is built outside every timed loop and each
    // benchmark reads the same data.
    static const CVideoData s_frame = [] {
        CVideoData f;
        f.m_bNewFrame = 1;
        f.m_nWidth = kWidth;
        f.m_nHeight = kHeight;
        // Chroma planes are half size each way, rounded up: 1920 x 1080 gives 960 x 540, so U and
        // V hold 518,400 bytes each.
        const int cw = (kWidth + 1) / 2;
        const int ch = (kHeight + 1) / 2;
        f.m_vecY.resize(static_cast<size_t>(kWidth) * kHeight);
        f.m_vecU.resize(static_cast<size_t>(cw) * ch);
        f.m_vecV.resize(static_cast<size_t>(cw) * ch);
        unsigned int seed = 12345;
        for (unsigned char& b : f.m_vecY) {
            // A fixed seed makes the luma noise the same on every run; the cast keeps bits 16 to
            // 23 of the seed.
            seed = seed * 1103515245u + 12345u;
            b = static_cast<unsigned char>(seed >> 16);
        }
        for (size_t i = 0; i < f.m_vecU.size(); ++i) {
            // The casts wrap modulo 256, so U and V cycle through every value along the plane; for
            // example, i = 37 gives U = 259 mod 256 = 3 and V = 255 - 111 = 144.
            f.m_vecU[i] = static_cast<unsigned char>(i * 7);
            f.m_vecV[i] = static_cast<unsigned char>(255 - i * 3);
        }
        return f;
    }();
    return s_frame;
}

inline int Clamp(double v)
{
    // Truncates after bounding, so 254.9 becomes 254 and -3.2 becomes 0.
    return v < 0 ? 0 : (v > 255 ? 255 : static_cast<int>(v));
}

inline void FloatPixel(const CVideoData& f, int x, int y, int& r, int& g, int& b)
{
    const int cw = (f.m_nWidth + 1) / 2;
    // Luma is offset by 16 before scaling: Y = 16 with U = V = 128 gives black (0, 0, 0), and Y =
    // 235 gives 1.164 * 219 = 254.9, which is 254 after Clamp.
    const double yy = 1.164 * (f.m_vecY[static_cast<size_t>(y) * f.m_nWidth + x] - 16);
    // One chroma sample covers a 2 x 2 block of pixels; pixel (5, 3) reads index 1 * 960 + 2.
    const size_t c = static_cast<size_t>(y / 2) * cw + x / 2;
    const double u = f.m_vecU[c] - 128.0;
    const double v = f.m_vecV[c] - 128.0;
    r = Clamp(yy + 1.596 * v);
    g = Clamp(yy - 0.392 * u - 0.813 * v);
    b = Clamp(yy + 2.017 * u);
}

void SetItems(benchmark::State& state)
{
    // Items count pixels, and bytes count the three RGB bytes written per pixel, all computed in
    // 64 bits.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kWidth) * kHeight * 3);
}

void BM_SurfaceConversion(benchmark::State& state)
{
    const CVideoData& f = Frame();
    std::vector<unsigned char> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    for (auto _ : state) {
        // The output buffer is allocated once before the loop, so only the conversion is timed.
        VideoPlayWidget::ConvertYuv420(f, rgb.data(), rgb.size());
        // These calls stop the compiler from discarding a conversion whose result is never read.
        benchmark::DoNotOptimize(rgb.data());
        benchmark::ClobberMemory();
    }
    SetItems(state);
}
BENCHMARK(BM_SurfaceConversion)->Unit(benchmark::kMillisecond);

void BM_SurfaceConversionAndPixmap(benchmark::State& state)
{
    const CVideoData& f = Frame();
    std::vector<unsigned char> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    for (auto _ : state) {
        VideoPlayWidget::ConvertYuv420(f, rgb.data(), rgb.size());
        // The image wraps the buffer without copying, with rows 5,760 bytes apart; the pixmap
        // conversion is the added paint cost being measured.
        const QImage img(rgb.data(), kWidth, kHeight, kWidth * 3, QImage::Format_RGB888);
        QPixmap pix = QPixmap::fromImage(img);
        benchmark::DoNotOptimize(pix);
    }
    SetItems(state);
}
BENCHMARK(BM_SurfaceConversionAndPixmap)->Unit(benchmark::kMillisecond);

void BM_QImageSetPixelBaseline(benchmark::State& state)
{
    const CVideoData& f = Frame();
    QImage img(kWidth, kHeight, QImage::Format_RGB888);
    for (auto _ : state) {
        int r = 0, g = 0, b = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                FloatPixel(f, x, y, r, g, b);
                // Every pixel goes through setPixel and qRgb, the per-call cost that the scan-line
                // baseline avoids.
                img.setPixel(x, y, qRgb(r, g, b));
            }
        }
        benchmark::DoNotOptimize(img.constBits());
    }
    SetItems(state);
}
BENCHMARK(BM_QImageSetPixelBaseline)->Unit(benchmark::kMillisecond);

void BM_QImageScanLineFloatBaseline(benchmark::State& state)
{
    const CVideoData& f = Frame();
    QImage img(kWidth, kHeight, QImage::Format_RGB888);
    for (auto _ : state) {
        int r = 0, g = 0, b = 0;
        for (int y = 0; y < kHeight; ++y) {
            uchar* line = img.scanLine(y);
            for (int x = 0; x < kWidth; ++x) {
                FloatPixel(f, x, y, r, g, b);
                // Bytes are stored in R, G, B order, matching Format_RGB888.
                line[x * 3] = static_cast<uchar>(r);
                line[x * 3 + 1] = static_cast<uchar>(g);
                line[x * 3 + 2] = static_cast<uchar>(b);
            }
        }
        benchmark::DoNotOptimize(img.constBits());
    }
    SetItems(state);
}
BENCHMARK(BM_QImageScanLineFloatBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets QApplication, which QPixmap needs, start without a display,
    // unless the caller has already chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown arguments end the run with status 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
