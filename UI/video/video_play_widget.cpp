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

#include <libyuv/convert_argb.h>
#include <libyuv/row.h>

namespace {

#if defined(__x86_64__) || defined(__i386__)
// libyuv's BT.601 table holds the blue coefficient at 128/64 = 2.0, as 2.018 does not fit its
// default fixed point, which leaves saturated blues up to three steps off the formula. Its
// unlimited build takes 129/64; the same table with that one coefficient keeps every channel
// within one step. It is the table for V and U swapped, which writes bytes in R, G, B order, so
// the U term sits in the red slot. The SIMD rows load it aligned.
const libyuv::YuvConstants* Bt601Constants()
{
    alignas(32) static const libyuv::YuvConstants s_constants = [] {
        libyuv::YuvConstants k = libyuv::kYvuI601Constants;
        if (k.kUVToR[1] == 128) {
            for (size_t i = 1; i < sizeof(k.kUVToR); i += 2)
                k.kUVToR[i] = 129;
        }
        return k;
    }();
    return &s_constants;
}
#endif

} // namespace

VideoPlayWidget::VideoPlayWidget(QWidget* parent)
    : QWidget(parent), m_nFrameWidth(0), m_nFrameHeight(0), m_pTimer(nullptr), m_nStopped(1), m_nDisplayMode(0),
      m_nDigitalZoom(0), m_n3DZoom(0), m_nMotionGrid(0), m_dZoom(1.0), m_nZoomed(0), m_nFrameReady(0)
{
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

    // BT.601 video range, rounded, in bytes R, G, B (QImage::Format_RGB888). An odd last row or
    // column has a chroma sample of its own.
    const int nChromaStrideInt = static_cast<int>(nChromaStride);
#if defined(__x86_64__) || defined(__i386__)
    return libyuv::I420ToRGB24Matrix(frame.m_vecY.data(), w, frame.m_vecV.data(), nChromaStrideInt,
                                     frame.m_vecU.data(), nChromaStrideInt, pRgb, w * 3, Bt601Constants(), w,
                                     h) == 0;
#else
    // "RAW" is libyuv's name for bytes in R, G, B order.
    return libyuv::I420ToRAW(frame.m_vecY.data(), w, frame.m_vecU.data(), nChromaStrideInt, frame.m_vecV.data(),
                             nChromaStrideInt, pRgb, w * 3, w, h) == 0;
#endif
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
