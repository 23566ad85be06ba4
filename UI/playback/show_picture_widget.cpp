/*
 * Shows one snapshot at a time from a filtered copy of a channel-to-pictures map. SetPictures
 * drops the empty channels and selects the first one. SelectChannel copies that channel's list
 * into m_lstCurrent, which every index check uses, and LoadPicture loads the file and resets the
 * view. Previous and Next step within the list and wrap across channels and around the map. The
 * wheel and a left-button drag change zoom and offset, and ClampOffset keeps the offset so the
 * picture covers the widget.
 */
#include "show_picture_widget.h"
#include "ui_show_picture_widget.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {

// Wheel limits and step: each notch moves the zoom by 0.5, between 1x and 5x.
const double kZoomMin = 1.0;
const double kZoomMax = 5.0;
const double kZoomStep = 0.5;

} // namespace

// m_nCurIndex of -1 means no picture has been loaded.
CShowPictureWidget::CShowPictureWidget(QWidget* parent)
    : QWidget(parent), ui(new Ui::CShowPictureWidget), m_nCurIndex(-1), m_nOffsetX(0), m_nOffsetY(0), m_dZoom(1.0)
{
    ui->setupUi(this);
    ui->btnPrev->setObjectName(QStringLiteral("btnPrevPicture"));
    ui->btnNext->setObjectName(QStringLiteral("btnNextPicture"));
    setAutoFillBackground(true);
    setMouseTracking(true);
    // The iterator can only be set once the map exists; cend of the still empty map marks no
    // current channel.
    m_itChannel = m_mapPictures.cend();
}

CShowPictureWidget::~CShowPictureWidget()
{
    delete ui;
}

QSize CShowPictureWidget::ShownSize() const
{
    if (m_pixLoaded.isNull())
        return QSize();
    // The picture is stretched to the widget's shape, not kept at its own aspect: at zoom 2 on a
    // 400x300 widget it is drawn 800x600.
    return QSize(static_cast<int>(width() * m_dZoom), static_cast<int>(height() * m_dZoom));
}

void CShowPictureWidget::SelectChannel(std::map<CHN_ID, SNAP_LIST>::const_iterator it)
{
    m_itChannel = it;
    m_lstCurrent.clear();
    if (it != m_mapPictures.cend()) {
        for (const CSnapBean& snap : it->second)
            m_lstCurrent.append(snap);
    }
}

void CShowPictureWidget::SetPictures(const std::map<CHN_ID, SNAP_LIST>& mapPictures)
{
    // When called with its own map, as Clear does, the map is kept as it stands rather than
    // filtered.
    if (&mapPictures != &m_mapPictures) {
        // A channel without pictures would leave nothing to show, or stall the stepping.
        std::map<CHN_ID, SNAP_LIST> mapKept;
        for (const auto& entry : mapPictures) {
            if (!entry.second.empty())
                mapKept.insert(entry);
        }
        m_mapPictures.swap(mapKept);
    }
    // With pictures left, the first channel's first picture is shown and picture_changed is
    // emitted; otherwise the pixmap is dropped and only the background is painted.
    if (!m_mapPictures.empty()) {
        SelectChannel(m_mapPictures.cbegin());
        ShowPicture(0);
        return;
    }
    SelectChannel(m_mapPictures.cend());
    m_nCurIndex = -1;
    m_pixLoaded = QPixmap();
    ResetView();
    repaint();
}

void CShowPictureWidget::Clear()
{
    m_mapPictures.clear();
    SetPictures(m_mapPictures);
}

void CShowPictureWidget::LoadPicture(int nIndex)
{
    // Set before loading, so Next and Previous continue from this index even when the file fails
    // to load.
    m_nCurIndex = nIndex;
    // Paths are in the file system's encoding: pictures lie under folders named after cameras.
    const QString strPath = QFile::decodeName(QByteArray::fromStdString(m_lstCurrent.at(nIndex).strPicPath));
    // A failed load leaves a null pixmap, so paintEvent draws only the background and ShownSize is
    // empty.
    if (!m_pixLoaded.load(strPath))
        m_pixLoaded = QPixmap();
    ResetView();
    repaint();
}

void CShowPictureWidget::ShowPicture(int nIndex)
{
    // An index outside the current list is ignored and no signal is sent.
    if (nIndex < 0 || nIndex >= m_lstCurrent.size())
        return;
    LoadPicture(nIndex);
    // With no current channel the signal carries CHN_ID(-1).
    emit picture_changed(m_itChannel != m_mapPictures.cend() ? m_itChannel->first : CHN_ID(-1), nIndex);
}

// Unlike ShowPicture it emits no picture_changed, so the list that called it is not signalled
// back. An unknown channel keeps the current one, and the index is checked against that channel's
// list.
void CShowPictureWidget::PicturePreview(CHN_ID lChnId, int nIndex)
{
    auto it = m_mapPictures.find(lChnId);
    if (it != m_mapPictures.end())
        SelectChannel(it);
    if (nIndex < 0 || nIndex >= m_lstCurrent.size())
        return;
    LoadPicture(nIndex);
}

void CShowPictureWidget::on_btnNext_clicked()
{
    if (m_lstCurrent.isEmpty())
        return;
    int nIndex = m_nCurIndex + 1;
    // Past the last picture it moves to the next channel, wrapping from the last channel to the
    // first. With a single channel it restarts the same list at 0; the new list is never empty
    // because empty channels were filtered out.
    if (nIndex >= m_lstCurrent.size()) {
        auto it = m_itChannel;
        ++it;
        if (it == m_mapPictures.cend())
            it = m_mapPictures.cbegin();
        SelectChannel(it);
        nIndex = 0;
    }
    ShowPicture(nIndex);
}

void CShowPictureWidget::on_btnPrev_clicked()
{
    if (m_lstCurrent.isEmpty())
        return;
    if (m_nCurIndex > 0) {
        ShowPicture(m_nCurIndex - 1);
        return;
    }
    // Before the first picture it steps to the previous channel, wrapping from the first to the
    // last, and shows that channel's last picture.
    auto it = m_itChannel;
    if (it == m_mapPictures.cbegin())
        it = m_mapPictures.cend();
    --it;
    SelectChannel(it);
    ShowPicture(m_lstCurrent.size() - 1);
}

void CShowPictureWidget::ResetView()
{
    m_dZoom = kZoomMin;
    m_nOffsetX = 0;
    m_nOffsetY = 0;
}

void CShowPictureWidget::resizeEvent(QResizeEvent* event)
{
    // Any resize drops zoom and offset, since the offset was clamped against the old size.
    ResetView();
    QWidget::resizeEvent(event);
}

void CShowPictureWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x0F1721));
    if (!m_pixLoaded.isNull()) {
        // Fast scaling, as the picture is shown stretched to the viewer; only the visible part
        // is drawn.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(QRect(QPoint(m_nOffsetX, m_nOffsetY), ShownSize()), m_pixLoaded);
    }
    QWidget::paintEvent(event);
}

void CShowPictureWidget::ClampOffset()
{
    const QSize shown = ShownSize();
    // The offset is never positive, and the right or bottom edge never comes inside the view.
    // Example: a shown width of 800 in a 400 view allows x offsets from -400 to 0; at zoom 1 both
    // bounds are 0.
    auto clamp = [](int& nOffset, int nShown, int nView) {
        if (nOffset > 0)
            nOffset = 0;
        if (nOffset + nShown < nView)
            nOffset = nView - nShown;
    };
    clamp(m_nOffsetX, shown.width(), width());
    clamp(m_nOffsetY, shown.height(), height());
}

void CShowPictureWidget::wheelEvent(QWheelEvent* event)
{
    QWidget::wheelEvent(event);
    const QPoint p = event->position().toPoint();
    const double z0 = m_dZoom;
    if (event->angleDelta().y() > 0) {
        m_dZoom += kZoomStep;
        // Keeps the zoom between 1 and 5: a step past either end lands on that end, so zooming out
        // at 1 stays at 1.
        if (m_dZoom > kZoomMax - kZoomStep)
            m_dZoom = kZoomMax;
    } else {
        m_dZoom -= kZoomStep;
        if (m_dZoom < kZoomMin + kZoomStep)
            m_dZoom = kZoomMin;
    }
    // Scales the pointer's distance from the offset by the zoom ratio, so the point of the picture
    // under the pointer stays put. Example: pointer at x 100, offset 0, zoom 1 to 1.5: the offset
    // becomes 100 - 150 = -50.
    const double r = m_dZoom / z0;
    m_nOffsetX = p.x() - static_cast<int>(std::trunc((p.x() - m_nOffsetX) * r));
    m_nOffsetY = p.y() - static_cast<int>(std::trunc((p.y() - m_nOffsetY) * r));
    ClampOffset();
    update();
}

void CShowPictureWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // Start of a drag; each move then adds the change since the last point.
    m_ptLast = event->localPos().toPoint();
}

void CShowPictureWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Emitted on every move, whether a button is pressed or not.
    emit mouse_move();
    if (event->buttons() & Qt::LeftButton) {
        setCursor(Qt::ClosedHandCursor);
        const QPoint pt = event->localPos().toPoint();
        // Dragging moves the picture with the pointer; ClampOffset then stops it at its edges.
        m_nOffsetX += pt.x() - m_ptLast.x();
        m_nOffsetY += pt.y() - m_ptLast.y();
        m_ptLast = pt;
        ClampOffset();
        update();
    } else {
        setCursor(Qt::ArrowCursor);
    }
    QWidget::mouseMoveEvent(event);
}

void CShowPictureWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    setCursor(Qt::ArrowCursor);
}
