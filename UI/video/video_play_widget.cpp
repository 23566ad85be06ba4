#include "video_play_widget.h"
#include "svc_access.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define TORVEL_YUV_AVX2 1
#endif

namespace {

// BT.601 limited range in 16.16 fixed point: 1.596, 2.017, 0.392, 0.813 and 1.164.
struct YuvTables
{
    int crv[256];
    int cbu[256];
    int cgu[256];
    int cgv[256];
    int ytab[256];
    // A value v from -384 to 639 clamps to clamp[384 + v].
    unsigned char clamp[1024];
};

YuvTables MakeTables()
{
    YuvTables t;
    for (int i = 0; i < 256; ++i) {
        t.crv[i] = (i - 128) * 104597;
        t.cbu[i] = (i - 128) * 132201;
        t.cgu[i] = (i - 128) * 25675;
        t.cgv[i] = (i - 128) * 53279;
        t.ytab[i] = (i - 16) * 76309;
    }
    for (int i = 0; i < 1024; ++i)
        t.clamp[i] = static_cast<unsigned char>(std::min(255, std::max(0, i - 384)));
    return t;
}

// Filled once for every surface and for callers without one; the same values each time.
const YuvTables& Tables()
{
    static const YuvTables s_tables = MakeTables();
    return s_tables;
}

inline void PutPixel(unsigned char* pOut, const YuvTables& t, const unsigned char* pClamp, int y, int r, int g, int b)
{
    const int yy = t.ytab[y];
    pOut[0] = pClamp[(yy + r) >> 16];
    pOut[1] = pClamp[(yy - g) >> 16];
    pOut[2] = pClamp[(yy + b) >> 16];
}

#ifdef TORVEL_YUV_AVX2
// The same fixed-point sums as the tables above, sixteen pixels at a time, so every byte equals
// what the scalar loop writes. Eight 32-bit lanes are needed: the 16.16 products do not fit in 16
// bits. Saturating packs do the clamping.

// pshufb masks spreading sixteen R, G or B bytes over three 16-byte blocks of R,G,B triples.
struct RgbShuffles
{
    __m128i m[3][3]; // [output block][channel]
};

const RgbShuffles& Shuffles()
{
    static const RgbShuffles s = [] {
        RgbShuffles r;
        for (int k = 0; k < 3; ++k) {
            for (int ch = 0; ch < 3; ++ch) {
                alignas(16) signed char bytes[16];
                for (int p = 0; p < 16; ++p) {
                    const int g = 16 * k + p;
                    bytes[p] = (g % 3 == ch) ? static_cast<signed char>(g / 3) : static_cast<signed char>(0x80);
                }
                r.m[k][ch] = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
            }
        }
        return r;
    }();
    return s;
}

__attribute__((target("avx2"))) inline __m128i PackBytes(__m256i lo, __m256i hi)
{
    // In-lane packing leaves the four-value groups as lo0 hi0 lo1 hi1; put them back in order.
    const __m256i w = _mm256_permute4x64_epi64(_mm256_packs_epi32(lo, hi), 0xD8);
    return _mm_packus_epi16(_mm256_castsi256_si128(w), _mm256_extracti128_si256(w, 1));
}

// (y - 16) * 76309 as (y - 16) << 16 plus (y - 16) * 10773: the second product comes from one
// multiply-add of 16-bit halves (the low half holds y - 16, sign included; the high half is
// multiplied by 0), which is cheaper than a full 32-bit multiply.
__attribute__((target("avx2"))) inline __m256i LumaTerm(__m256i y)
{
    const __m256i d = _mm256_sub_epi32(y, _mm256_set1_epi32(16));
    return _mm256_add_epi32(_mm256_slli_epi32(d, 16), _mm256_madd_epi16(d, _mm256_set1_epi32(10773)));
}

__attribute__((target("avx2"))) inline void StoreRgb16(unsigned char* pOut, const unsigned char* pY, __m256i rLo,
                                                      __m256i rHi, __m256i gLo, __m256i gHi, __m256i bLo, __m256i bHi,
                                                      const RgbShuffles& sh)
{
    const __m128i y8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pY));
    const __m256i yLo = LumaTerm(_mm256_cvtepu8_epi32(y8));
    const __m256i yHi = LumaTerm(_mm256_cvtepu8_epi32(_mm_srli_si128(y8, 8)));
    const __m128i r = PackBytes(_mm256_srai_epi32(_mm256_add_epi32(yLo, rLo), 16),
                                _mm256_srai_epi32(_mm256_add_epi32(yHi, rHi), 16));
    const __m128i g = PackBytes(_mm256_srai_epi32(_mm256_sub_epi32(yLo, gLo), 16),
                                _mm256_srai_epi32(_mm256_sub_epi32(yHi, gHi), 16));
    const __m128i b = PackBytes(_mm256_srai_epi32(_mm256_add_epi32(yLo, bLo), 16),
                                _mm256_srai_epi32(_mm256_add_epi32(yHi, bHi), 16));
    for (int k = 0; k < 3; ++k) {
        const __m128i out = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(r, sh.m[k][0]), _mm_shuffle_epi8(g, sh.m[k][1])),
                                         _mm_shuffle_epi8(b, sh.m[k][2]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pOut + 16 * k), out);
    }
}

// Converts the leading multiple of sixteen pixels of one row, or of a pair of rows sharing their
// chroma (y1 and o1 null for a single row); returns how many pixels of each row it wrote.
__attribute__((target("avx2"))) int ConvertSpanAvx2(const unsigned char* y0, const unsigned char* y1,
                                                   const unsigned char* u, const unsigned char* v, unsigned char* o0,
                                                   unsigned char* o1, int w)
{
    const RgbShuffles& sh = Shuffles();
    const __m256i k128 = _mm256_set1_epi32(128);
    const __m256i kRV = _mm256_set1_epi32(104597);
    const __m256i kGU = _mm256_set1_epi32(25675);
    const __m256i kGV = _mm256_set1_epi32(53279);
    const __m256i kBU = _mm256_set1_epi32(132201);
    // Each chroma value serves two neighbouring pixels.
    const __m256i kFirst = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    const __m256i kSecond = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
    int c = 0;
    for (; c + 16 <= w; c += 16) {
        const __m256i uu =
            _mm256_sub_epi32(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(u + c / 2))), k128);
        const __m256i vv =
            _mm256_sub_epi32(_mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + c / 2))), k128);
        const __m256i rr = _mm256_mullo_epi32(vv, kRV);
        const __m256i gg = _mm256_add_epi32(_mm256_mullo_epi32(uu, kGU), _mm256_mullo_epi32(vv, kGV));
        const __m256i bb = _mm256_mullo_epi32(uu, kBU);
        const __m256i rLo = _mm256_permutevar8x32_epi32(rr, kFirst);
        const __m256i rHi = _mm256_permutevar8x32_epi32(rr, kSecond);
        const __m256i gLo = _mm256_permutevar8x32_epi32(gg, kFirst);
        const __m256i gHi = _mm256_permutevar8x32_epi32(gg, kSecond);
        const __m256i bLo = _mm256_permutevar8x32_epi32(bb, kFirst);
        const __m256i bHi = _mm256_permutevar8x32_epi32(bb, kSecond);
        StoreRgb16(o0 + 3 * c, y0 + c, rLo, rHi, gLo, gHi, bLo, bHi, sh);
        if (y1)
            StoreRgb16(o1 + 3 * c, y1 + c, rLo, rHi, gLo, gHi, bLo, bHi, sh);
    }
    return c;
}

bool HasAvx2()
{
    static const bool s_bAvx2 = __builtin_cpu_supports("avx2");
    return s_bAvx2;
}
#endif

} // namespace

VideoPlayWidget::VideoPlayWidget(QWidget* parent)
    : QWidget(parent), m_nFrameWidth(0), m_nFrameHeight(0), m_pTimer(nullptr), m_nStopped(1), m_nDisplayMode(0),
      m_nDigitalZoom(0), m_n3DZoom(0), m_nMotionGrid(0), m_dZoom(1.0), m_nZoomed(0), m_nFrameReady(0)
{
    Tables();
    std::memset(m_nCells, 0, sizeof(m_nCells));
    ResetView();

    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &VideoPlayWidget::updateVideo);
    // Moves without a button arrive as well and are ignored; the owner may want the events.
    setMouseTracking(true);
}

VideoPlayWidget::~VideoPlayWidget()
{
    m_pTimer->stop();
    delete m_pTimer;
    m_pTimer = nullptr;
    FreeRgbBuffer();
}

void VideoPlayWidget::ResetView()
{
    FillBlack();
    m_dZoom = 1.0;
    m_nDigitalZoom = 0;
    m_n3DZoom = 0;
    m_nMotionGrid = 0;
    m_clrZoomRect = QColor(248, 248, 248, 255);
    FreeRgbBuffer();
    m_nStopped = 1;
    m_nDisplayMode = 0;
    m_rcView = QRectF(0, 0, width(), height());
    m_nZoomed = 0;
    m_rcBand = QRectF();
    m_ptTarget = QPointF(0, 0);
    m_ptLastDrag = m_ptCurDrag = m_ptPress = m_ptCurrent = QPointF(0, 0);
    m_clr3DRect = QColor(255, 0, 0, 100);
}

void VideoPlayWidget::StartVideo()
{
    if (!m_nStopped)
        return;
    m_nStopped = 0;
    m_nZoomed = 0;
    m_rcView.moveTopLeft(QPointF(0, 0));
    if (!m_pTimer->isActive())
        m_pTimer->start(kFrameIntervalMs);
}

void VideoPlayWidget::StopVideo()
{
    if (m_nStopped)
        return;
    m_nStopped = 1;
    FillBlack();
    if (m_pTimer->isActive())
        m_pTimer->stop();
    // The buffer goes away now: a paint still pending must not wrap it.
    m_nFrameReady = 0;
    FreeRgbBuffer();
    update();
}

void VideoPlayWidget::SetDisplayMode(quint16 nMode)
{
    m_nDisplayMode = nMode;
}

void VideoPlayWidget::GetDisplayMode(int& nMode) const
{
    nMode = m_nDisplayMode;
}

void VideoPlayWidget::SetVideoData(const CVideoData& data)
{
    QWriteLocker lock(&m_lock);
    m_videoData.m_bNewFrame = data.m_bNewFrame;
    m_videoData.m_nWidth = data.m_nWidth;
    m_videoData.m_nHeight = data.m_nHeight;
    m_videoData.m_vecY = data.m_vecY;
    m_videoData.m_vecU = data.m_vecU;
    m_videoData.m_vecV = data.m_vecV;
}

void VideoPlayWidget::ShowMotionGrid(bool bShow)
{
    m_nMotionGrid = bShow ? 1 : 0;
    if (bShow)
        ComputeCellRects();
}

void VideoPlayWidget::SetMotionCells(const int cells[kMotionRows][kMotionCols])
{
    std::memcpy(m_nCells, cells, sizeof(m_nCells));
}

void VideoPlayWidget::SetZoomRectColor(const QColor& color)
{
    m_clrZoomRect = color;
}

void VideoPlayWidget::SetText(const QString& strText)
{
    m_strText = strText;
}

QString VideoPlayWidget::GetText() const
{
    return m_strText;
}

bool VideoPlayWidget::IsAcceptedSize(int nWidth, int nHeight)
{
    return nWidth > 0 && nHeight > 0 &&
           static_cast<qint64>(nWidth) * nHeight <= static_cast<qint64>(kMaxFrameWidth) * kMaxFrameHeight;
}

bool VideoPlayWidget::ConvertYuv420(const CVideoData& frame, unsigned char* pRgb, size_t nRgbBytes)
{
    const int w = frame.m_nWidth;
    const int h = frame.m_nHeight;
    if (!pRgb || !IsAcceptedSize(w, h))
        return false;
    const size_t nChromaStride = static_cast<size_t>(w + 1) / 2;
    const size_t nChroma = nChromaStride * (static_cast<size_t>(h + 1) / 2);
    const size_t nPixels = static_cast<size_t>(w) * h;
    if (frame.m_vecY.size() < nPixels || frame.m_vecU.size() < nChroma || frame.m_vecV.size() < nChroma ||
        nRgbBytes < nPixels * 3)
        return false;

    const YuvTables& t = Tables();
    const unsigned char* pClamp = t.clamp + 384;
    const unsigned char* pY = frame.m_vecY.data();
    const unsigned char* pU = frame.m_vecU.data();
    const unsigned char* pV = frame.m_vecV.data();
    const size_t nRowBytes = static_cast<size_t>(w) * 3;
    // Pairs of rows and columns share one U and one V sample; an odd last row or column has
    // its own sample and no partner.
    for (int r = 0; r < h; r += 2) {
        const bool bPairRow = r + 1 < h;
        const unsigned char* y0 = pY + static_cast<size_t>(r) * w;
        const unsigned char* y1 = y0 + w;
        const unsigned char* u = pU + static_cast<size_t>(r / 2) * nChromaStride;
        const unsigned char* v = pV + static_cast<size_t>(r / 2) * nChromaStride;
        unsigned char* o0 = pRgb + static_cast<size_t>(r) * nRowBytes;
        unsigned char* o1 = o0 + nRowBytes;
        int c = 0;
#ifdef TORVEL_YUV_AVX2
        if (HasAvx2())
            c = ConvertSpanAvx2(y0, bPairRow ? y1 : nullptr, u, v, o0, bPairRow ? o1 : nullptr, w);
        o0 += static_cast<size_t>(c) * 3;
        if (bPairRow)
            o1 += static_cast<size_t>(c) * 3;
#endif
        if (bPairRow) {
            for (; c + 1 < w; c += 2) {
                const int uu = u[c >> 1];
                const int vv = v[c >> 1];
                const int rr = t.crv[vv];
                const int gg = t.cgu[uu] + t.cgv[vv];
                const int bb = t.cbu[uu];
                PutPixel(o0, t, pClamp, y0[c], rr, gg, bb);
                PutPixel(o0 + 3, t, pClamp, y0[c + 1], rr, gg, bb);
                PutPixel(o1, t, pClamp, y1[c], rr, gg, bb);
                PutPixel(o1 + 3, t, pClamp, y1[c + 1], rr, gg, bb);
                o0 += 6;
                o1 += 6;
            }
        } else {
            for (; c + 1 < w; c += 2) {
                const int uu = u[c >> 1];
                const int vv = v[c >> 1];
                const int rr = t.crv[vv];
                const int gg = t.cgu[uu] + t.cgv[vv];
                const int bb = t.cbu[uu];
                PutPixel(o0, t, pClamp, y0[c], rr, gg, bb);
                PutPixel(o0 + 3, t, pClamp, y0[c + 1], rr, gg, bb);
                o0 += 6;
            }
        }
        if (c < w) {
            const int uu = u[c >> 1];
            const int vv = v[c >> 1];
            const int rr = t.crv[vv];
            const int gg = t.cgu[uu] + t.cgv[vv];
            const int bb = t.cbu[uu];
            PutPixel(o0, t, pClamp, y0[c], rr, gg, bb);
            if (bPairRow)
                PutPixel(o1, t, pClamp, y1[c], rr, gg, bb);
        }
    }
    return true;
}

bool VideoPlayWidget::ConvertFrame()
{
    QReadLocker lock(&m_lock);
    const int w = m_videoData.m_nWidth;
    const int h = m_videoData.m_nHeight;
    bool bOk = IsAcceptedSize(w, h);
    if (bOk) {
        const size_t nNeed = static_cast<size_t>(w) * h * 3;
        if (m_vecRgb.size() < nNeed)
            m_vecRgb.resize(nNeed);
        bOk = ConvertYuv420(m_videoData, m_vecRgb.data(), m_vecRgb.size());
    }
    if (!bOk) {
        // The previous picture stays; a stream of such frames is reported once.
        if (m_szRefused != QSize(w, h)) {
            m_szRefused = QSize(w, h);
            UI_LOG(3, QStringLiteral("Invalid frame [%1x%2]").arg(w).arg(h));
        }
        return false;
    }
    m_szRefused = QSize();
    m_nFrameWidth = w;
    m_nFrameHeight = h;
    return true;
}

void VideoPlayWidget::FreeRgbBuffer()
{
    std::vector<unsigned char>().swap(m_vecRgb);
}

void VideoPlayWidget::FillBlack()
{
    // Nothing drawn over the black background is a black picture of any size.
    m_pixPicture = QPixmap();
}

void VideoPlayWidget::updateVideo()
{
    if (m_nStopped) {
        m_nFrameReady = 0;
        FillBlack();
        return;
    }
    CServiceManager::GetInstance()->AvGetVideoData(static_cast<N_HWND>(winId()), m_videoData);
    m_nFrameReady = 0;
    if (m_videoData.m_bNewFrame) {
        // Taken: the same record is not converted again unless a new frame replaces it.
        m_videoData.m_bNewFrame = 0;
        if (ConvertFrame()) {
            m_nFrameReady = 1;
            update();
            return;
        }
    }
    // The rubber band keeps following the mouse between frames.
    if (m_nDigitalZoom)
        update();
}

void VideoPlayWidget::OnSetDigitalZoom(bool bOn)
{
    m_nDigitalZoom = bOn ? 1 : 0;
    if (!bOn) {
        m_dZoom = 1.0;
        m_nZoomed = 0;
        m_rcView.moveTopLeft(QPointF(0, 0));
        update();
    }
}

void VideoPlayWidget::OnSet3DZoom(bool bOn)
{
    m_n3DZoom = bOn ? 1 : 0;
}

void VideoPlayWidget::UpdateGeometry()
{
    const int W = width();
    const int H = height();
    const QPointF ptSource = m_rcView.topLeft();
    const int fw = m_nFrameWidth;
    const int fh = m_nFrameHeight;
    if (m_nDisplayMode == 0 || (m_nDisplayMode == 1 && (fw <= 0 || fh <= 0))) {
        // Before the first frame there is no aspect ratio to keep: the picture is black anyway.
        m_ptTarget = QPointF(0, 0);
        m_rcView = QRectF(ptSource, QSizeF(W, H));
    } else if (m_nDisplayMode == 1) {
        // The side that limits is the one where the widget is relatively narrower than the frame,
        // so the whole frame always fits.
        if (static_cast<qint64>(W) * fh > static_cast<qint64>(H) * fw) {
            const int sw = static_cast<int>(static_cast<qint64>(H) * fw / fh);
            m_ptTarget = QPointF((W - sw) * 0.5, 0);
            m_rcView = QRectF(ptSource, QSizeF(sw, H));
        } else {
            const int sh = static_cast<int>(static_cast<qint64>(W) * fh / fw);
            m_ptTarget = QPointF(0, (H - sh) * 0.5);
            m_rcView = QRectF(ptSource, QSizeF(W, sh));
        }
    }
}

void VideoPlayWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (m_nFrameReady && !m_vecRgb.empty()) {
        const QImage img(m_vecRgb.data(), m_nFrameWidth, m_nFrameHeight, m_nFrameWidth * 3, QImage::Format_RGB888);
        m_pixPicture = QPixmap::fromImage(img);
        m_nFrameReady = 0;
    }
    UpdateGeometry();
    if (m_nMotionGrid && m_rcCellBasis != QRectF(m_ptTarget, m_rcView.size()))
        ComputeCellRects();

    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);

    // The picture scaled by the zoom is drawn only where the view cuts it; the same part is taken
    // straight from the picture so that no zoomed copy of the whole picture is ever made.
    const double dScaledW = std::trunc(m_rcView.width() * m_dZoom);
    const double dScaledH = std::trunc(m_rcView.height() * m_dZoom);
    if (!m_pixPicture.isNull() && dScaledW >= 1 && dScaledH >= 1) {
        const QRectF rcSrc = m_rcView.intersected(QRectF(0, 0, dScaledW, dScaledH));
        if (!rcSrc.isEmpty()) {
            const double fx = m_pixPicture.width() / dScaledW;
            const double fy = m_pixPicture.height() / dScaledH;
            const QRectF rcTarget(m_ptTarget + (rcSrc.topLeft() - m_rcView.topLeft()), rcSrc.size());
            const QRectF rcPicture(rcSrc.x() * fx, rcSrc.y() * fy, rcSrc.width() * fx, rcSrc.height() * fy);
            painter.drawPixmap(rcTarget, m_pixPicture, rcPicture);
        }
    }

    if (!m_rcBand.isNull()) {
        if ((m_nDigitalZoom && !m_nZoomed) || m_nMotionGrid) {
            painter.setPen(m_clrZoomRect);
            painter.drawRect(m_rcBand);
        } else if (m_n3DZoom) {
            painter.setPen(m_clr3DRect);
            painter.drawRect(m_rcBand);
        }
    }
    if (m_nMotionGrid) {
        painter.setPen(m_clr3DRect);
        for (int i = 0; i < kMotionRows; ++i) {
            for (int j = 0; j < kMotionCols; ++j) {
                if (m_nCells[i][j] == 1)
                    painter.drawRect(m_rcCells[i][j]);
            }
        }
    }
}

void VideoPlayWidget::ComputeCellRects()
{
    // The grid lies over the drawn picture, which starts at the target offset.
    const double x = m_ptTarget.x();
    const double y = m_ptTarget.y();
    const double w = m_rcView.width();
    const double h = m_rcView.height();
    m_rcCellBasis = QRectF(m_ptTarget, m_rcView.size());
    const int cw = static_cast<int>(std::floor(std::trunc(w) / kMotionCols + 0.5));
    const int ch = static_cast<int>(std::floor(std::trunc(h) / kMotionRows + 0.5));
    for (int i = 0; i < kMotionRows; ++i) {
        const int top = static_cast<int>(y + i * ch);
        const int bottom = i == kMotionRows - 1 ? static_cast<int>(y + h - 1) : static_cast<int>(y + (i + 1) * ch);
        for (int j = 0; j < kMotionCols; ++j) {
            const int left = static_cast<int>(x + j * cw);
            const int right = j == kMotionCols - 1 ? static_cast<int>(x + w - 1) : static_cast<int>(x + (j + 1) * cw);
            m_rcCells[i][j] = QRect(QPoint(left, top), QPoint(right, bottom));
        }
    }
}

void VideoPlayWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::LeftButton) {
        m_ptPress = m_ptCurDrag = m_ptLastDrag = QPointF(event->pos());
        if (m_nDigitalZoom && m_nZoomed)
            setCursor(Qt::ClosedHandCursor);
    }
    QWidget::mousePressEvent(event);
}

void VideoPlayWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPointF pos = event->localPos();
    m_ptCurrent = pos;
    const double W = width();
    const double H = height();
    if ((m_nDigitalZoom && !m_nZoomed) || m_n3DZoom || m_nMotionGrid) {
        m_ptPress = QPointF(qBound(0.0, m_ptPress.x(), W), qBound(0.0, m_ptPress.y(), H));
        m_ptCurrent = QPointF(qBound(0.0, m_ptCurrent.x(), W), qBound(0.0, m_ptCurrent.y(), H));
        m_rcBand = QRectF(std::min(m_ptPress.x(), m_ptCurrent.x()), std::min(m_ptPress.y(), m_ptCurrent.y()),
                          std::abs(m_ptCurrent.x() - m_ptPress.x()), std::abs(m_ptCurrent.y() - m_ptPress.y()));
        update();
    }
    if (m_nDigitalZoom && m_nZoomed) {
        const QPointF d = pos - m_ptLastDrag;
        m_ptLastDrag = m_ptCurDrag = pos;
        const double vw = m_rcView.width();
        const double vh = m_rcView.height();
        const double x = std::min(std::max(0.0, m_rcView.x() - d.x()), vw * m_dZoom - vw);
        const double y = std::min(std::max(0.0, m_rcView.y() - d.y()), vh * m_dZoom - vh);
        m_rcView.moveTopLeft(QPointF(x, y));
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void VideoPlayWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF pos = event->localPos();
    m_ptCurrent = pos;
    if (m_nDigitalZoom && !m_nZoomed) {
        if (m_rcBand.width() == 0 || m_rcBand.height() == 0) {
            // A click is no zoom; the band and points stay as they are.
            m_dZoom = 1.0;
            QWidget::mouseReleaseEvent(event);
            return;
        }
        const double z = std::min(kMaxZoom, std::min(width() / m_rcBand.width(), height() / m_rcBand.height()));
        m_dZoom = z;
        const double vw = m_rcView.width();
        const double vh = m_rcView.height();
        // A band started beside a letterboxed picture would put the offset before the picture.
        const double x = std::max(0.0, std::min((m_rcBand.x() - m_ptTarget.x()) * z, vw * z - vw));
        const double y = std::max(0.0, std::min((m_rcBand.y() - m_ptTarget.y()) * z, vh * z - vh));
        m_rcView.moveTopLeft(QPointF(x, y));
        m_nZoomed = 1;
    }
    if (m_n3DZoom)
        emit do3DZoomSignal(QPoint(static_cast<int>(m_ptPress.x()), static_cast<int>(m_ptPress.y())), event->pos());
    m_ptPress = QPointF(0, 0);
    m_rcBand = QRectF();
    m_ptCurrent = QPointF(0, 0);
    if (m_nDigitalZoom && m_nZoomed)
        setCursor(Qt::OpenHandCursor);
    update();
    QWidget::mouseReleaseEvent(event);
}

void VideoPlayWidget::wheelEvent(QWheelEvent* event)
{
    if (!m_nDigitalZoom) {
        QWidget::wheelEvent(event);
        return;
    }
    const QPointF q = event->position() - m_ptTarget;
    const double g = m_dZoom;
    const int nDelta = event->angleDelta().y();
    if (nDelta < 0 && g > kMaxZoom)
        return;
    const double dStep = nDelta < 0 ? kWheelStep : -kWheelStep;
    const double l = std::min(kMaxZoom, std::max(1.0, g + dStep));
    const double vw = m_rcView.width();
    const double vh = m_rcView.height();
    // The picture point under the cursor stays under the cursor.
    const double x = std::min(std::max(0.0, (q.x() + m_rcView.x()) * l / g - q.x()), vw * l - vw);
    const double y = std::min(std::max(0.0, (q.y() + m_rcView.y()) * l / g - q.y()), vh * l - vh);
    m_dZoom = l;
    m_rcView.moveTopLeft(QPointF(x, y));
    m_nZoomed = 1;
    update();
    event->accept();
}

void VideoPlayWidget::resizeEvent(QResizeEvent* event)
{
    m_dZoom = 1.0;
    m_rcView.moveTopLeft(QPointF(0, 0));
    // The view and the cells follow the new size at once, not the size of the last paint, so a
    // zoom drawn before the next paint works on the right view.
    UpdateGeometry();
    if (m_nMotionGrid)
        ComputeCellRects();
    QWidget::resizeEvent(event);
}
