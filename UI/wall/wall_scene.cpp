/*
 * Draws a video wall as a grid of screens, hosts one WallScreen widget per window and one
 * WallLedPane widget per LED box, and turns mouse drags, drops and dialogs into service calls that
 * add, move, layer, close and play windows and LEDs. Positions live in three spaces: logical units
 * (each screen spans kUnits, the wall m_lMaxXPos by m_lMaxYPos), drawn widget pixels from
 * WallGeometry, and the wall's real output pixels (m_lPixelWidth by m_lPixelHeight); child widgets
 * ask for conversions by emitting signals wired to the On*2* slots. m_oScene holds the scene
 * records and m_listScreen and m_listLed hold the widgets, with UpdateSceneWnds copying widget
 * state back into the records. SetWall must run before SetScene, because the geometry, capability
 * and screen areas that windows are built against come from it. In mode 2 every change stays local
 * under negative window ids with no service call. Batch plays, stops and renumbering run on task
 * threads whose results return through queued connections.
 */
#include "wall_scene.h"
#include "cached_pixmap.h"
#include "svc_access.h"
#include "ui_wall_scene.h"

#include "common_header.h"
#include "custom_wall.h"
#include "wall_batch_play_thread.h"
#include "wall_custom_screen.h"
#include "wall_led_info.h"
#include "wall_led_pane.h"
#include "wall_messages.h"
#include "wall_pane.h"
#include "wall_screen.h"
#include "wall_screen_info.h"
#include "wall_screen_sort_by_pos_thread.h"
#include "wall_screen_stop_all_thread.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QtMath>

#include <QThread>
#include <algorithm>
#include <vector>

namespace {

// Logical units per screen side: a wall of c columns and r rows spans 0 to c*kUnits across and 0
// to r*kUnits down, whatever its pixel size.
const int kUnits = VIDEOWALL_SCREEN_UNITS;

// Windows that exist only on a canvas in editing mode 2 get ids of their own, never repeated.
int g_nLocalWndId = -1;

// Drags from the resource trees: one node, and the kinds of node the canvas takes.
const int kDragSingleNode = 1002;
// Node kinds that dragEnterEvent accepts and dropEvent acts on: a channel or local channel goes to
// the selected pane of a new window, and a sequence starts a patrol on it.
const int kNodeChannel = 8;
const int kNodeSequence = 0x4000;
const int kNodeLocalChannel = 0x80000;

// A corner this close to a screen edge lands on it.
const int kSnapUnits = 499;

// Layers the decoder accepts; windows opened or raised take the next one above the rest.
const int kMinLayer = 10;
// SortScreensByLayer renumbers every window from kFirstLayer as soon as one layer falls outside
// kMinLayer to kMaxLayer; OnScreenToBottom starts its search for the lowest layer at kMaxLayer.
const int kMaxLayer = 2048;
// The layer ClearWidgets and CloseAllScreens reset the counter to, and the first number a
// renumbering hands out.
const int kFirstLayer = 1024;

// A live of a channel on one pane of a window.
CVideoWallLiveParam PaneLive(WALL_ID lWall, long long lWnd, int nSubWnd, CHN_ID lChn, int nStream)
{
    // Only the wall, window, pane, channel and stream are set; every other field keeps the
    // CVideoWallLiveParam default, and StartAllPlay fills the channel type and source kind in
    // afterwards.
    CVideoWallLiveParam param;
    param.m_lWallId = lWall;
    param.m_lWndId = lWnd;
    param.m_nSubWndId = nSubWnd;
    param.m_lChnId = lChn;
    param.m_nStream = nStream;
    return param;
}

} // namespace

// The logical extent starts as one screen and the pixel size as zero until SetWall; the layer
// counter starts at kFirstLayer's value, and m_nMode starts at 1, so the drawing hint and
// right-drag are on until the mode changes.
WallScene::WallScene(bool bLoadCurScene, QWidget* parent)
    : WaitTaskWidget(parent, true, false), ui(new Ui::WallScene), m_nMode(1), m_lMaxXPos(kUnits), m_lMaxYPos(kUnits),
      m_lNextLayer(1024), m_lPixelWidth(0), m_lPixelHeight(0), m_bShowDrawRect(false), m_bDrawing(true),
      m_bDrawRefusalShown(false), m_bLoadCurScene(bLoadCurScene), m_pSelScreen(nullptr), m_nShowType(0),
      m_bRightDrag(false), m_bLedEditing(false), m_pPreview(nullptr)
{
    ui->setupUi(this);
    setAcceptDrops(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, g_clrWallCanvas16);
    setPalette(pal);
    setAutoFillBackground(true);
    // The preview rectangle stays hidden except while an area or LED dialog runs, when
    // OnWndAreaChanged sizes and moves it to the area being edited; the destructor deletes it
    // explicitly.
    m_pPreview = new WallCustomScreen(this);
    m_pPreview->hide();
}

WallScene::~WallScene()
{
    // The window and LED widgets go first, while the canvas and its ui are still whole.
    ClearWidgets();
    delete m_pPreview;
    delete ui;
}

long long WallScene::NewLocalWndId()
{
    // Post-decrement hands out -1, then -2, and so on; the counter is a file static, so every
    // canvas in the process draws from the same sequence and no two local windows share an id.
    return g_nLocalWndId--;
}

void WallScene::Log(int nLevel, int nLine, const QString& strText) const
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, "UI/wall_scene",
                            nLine, strText);
}

WallGeometry WallScene::Geometry() const
{
    // Built afresh on every call from the wall info and the current limits, so a new SetWall or a
    // change of the logical extent affects the very next conversion.
    WallGeometry g;
    g.nCols = m_oWallInfo.m_nCols;
    g.nRows = m_oWallInfo.m_nRows;
    g.nMaxX = m_lMaxXPos;
    g.nMaxY = m_lMaxYPos;
    g.nPixelWidth = m_lPixelWidth;
    g.nPixelHeight = m_lPixelHeight;
    g.bCustom = m_oWallInfo.m_bLedScreen != 0;
    g.nScreenWidth = m_oWallInfo.m_nLedWidth;
    g.nScreenHeight = m_oWallInfo.m_nLedHeight;
    // a last column or row without a size of its own has the others' size
    g.nLastWidth = m_oWallInfo.m_nSpecialLedWidth ? m_oWallInfo.m_nSpecialLedWidth : m_oWallInfo.m_nLedWidth;
    g.nLastHeight = m_oWallInfo.m_nSpecialLedHeight ? m_oWallInfo.m_nSpecialLedHeight : m_oWallInfo.m_nLedHeight;
    return g;
}

void WallScene::SetWall(const CVideoWallInfo& wall, const CADUCapability& cap)
{
    // The logical extent depends only on the counts: a 4 by 2 wall spans 4*kUnits by 2*kUnits
    // whatever its output format.
    m_lMaxXPos = wall.m_nCols * kUnits;
    m_lMaxYPos = wall.m_nRows * kUnits;
    m_oWallInfo = wall;
    m_oCapability = cap;

    // An LED wall sums its cabinets, the last column and row taking their own size: 4 columns of
    // 128 with a last column of 96 give 3*128+96 = 480 pixels across.
    if (wall.m_bLedScreen) {
        const WallGeometry g = Geometry();
        m_lPixelWidth = (wall.m_nCols - 1) * g.nScreenWidth + g.nLastWidth;
        m_lPixelHeight = (wall.m_nRows - 1) * g.nScreenHeight + g.nLastHeight;
    } else {
        // Other walls multiply one screen's output pixels by the counts; if the output format's
        // pixels are unknown, the pixel size keeps whatever it held before, zero on a first call.
        int nWidth = 1;
        int nHeight = 1;
        if (CCommonUtil::GetRealPixel(wall.m_nOutFmt, nWidth, nHeight)) {
            m_lPixelWidth = nWidth * wall.m_nCols;
            m_lPixelHeight = nHeight * wall.m_nRows;
        }
    }

    // On a DX wall the pane limit is rescaled from the capability's limit, the number of bound
    // screens and the number of decode channels; only the stored copy changes, cap itself stays as
    // passed. Any other wall falls back to showing windows.
    if (wall.m_nWallType == VIDEOWALL_TYPE_DX) {
        std::list<CChannelBean> lstChn;
        Svc()->DevGetChannelList(wall.m_lDecoderId, CHN_TYPE_DECODE, 0, lstChn);
        m_oCapability.m_nMaxDecodePane = WallGeometry::ScalePaneLimit(
            cap.m_nMaxDecodePane, static_cast<int>(wall.m_mapBind.size()), static_cast<int>(lstChn.size()));
    } else {
        m_nShowType = 0;
    }

    // Screens are listed row by row; the binding key is 1-based, so on a 3-column wall the screen
    // in row 1, column 2 is key 1*3+2+1 = 6. A screen with no binding gets channel 0, which
    // painting, CheckScreenArea and dropEvent treat as unbound.
    m_listScreenArea.clear();
    for (int r = 0; r < wall.m_nRows; ++r) {
        for (int c = 0; c < wall.m_nCols; ++c) {
            ScreenArea s;
            // Both corners are inclusive, so neighbouring screens share their edge coordinate:
            // screen c ends at (c+1)*kUnits, where screen c+1 begins. A point on that edge lies in
            // both.
            s.area = QRect(QPoint(c * kUnits, r * kUnits), QPoint((c + 1) * kUnits, (r + 1) * kUnits));
            auto it = wall.m_mapBind.find(static_cast<long long>(r) * wall.m_nCols + c + 1);
            s.chnId = it != wall.m_mapBind.end() ? it->second.m_lChnId : 0;
            m_listScreenArea.push_back(s);
        }
    }
    update();
}

int WallScene::GetDrawWidth() const
{
    // The drawn wall keeps the wall's proportions inside the widget, so it can be smaller than the
    // widget; paintEvent fills the rest with the canvas colour.
    return Geometry().DrawSize(width(), height()).width();
}

int WallScene::GetDrawHeight() const
{
    return Geometry().DrawSize(width(), height()).height();
}

int WallScene::Pos2ScreenX(int x) const
{
    // With no wall set the extent is zero; the guard logs and answers 0 instead of letting
    // WallGeometry divide by it.
    if (m_lMaxXPos == 0) {
        Log(3, __LINE__, QStringLiteral("0 == m_lMaxXPos"));
        return 0;
    }
    return Geometry().Pos2ScreenX(x, width(), height());
}

int WallScene::Pos2ScreenY(int y) const
{
    if (m_lMaxYPos == 0) {
        Log(3, __LINE__, QStringLiteral("0 == m_lMaxYPos"));
        return 0;
    }
    return Geometry().Pos2ScreenY(y, width(), height());
}

int WallScene::Screen2PosX(int px) const
{
    // A widget too small to draw in gives a zero drawn width; every position then maps to 0.
    if (GetDrawWidth() == 0) {
        Log(3, __LINE__, QStringLiteral("0 == lWidth"));
        return 0;
    }
    return Geometry().Screen2PosX(px, width(), height());
}

int WallScene::Screen2PosY(int py) const
{
    if (GetDrawHeight() == 0) {
        Log(3, __LINE__, QStringLiteral("0 == lHeight"));
        return 0;
    }
    return Geometry().Screen2PosY(py, width(), height());
}

QRect WallScene::GetCellArea(int rows, int columns, int row, int column, int rowSpan, int columnSpan) const
{
    return Geometry().CellArea(rows, columns, row, column, rowSpan, columnSpan, width(), height());
}

bool WallScene::TouchesUnboundScreen(const QRect& area) const
{
    return WallGeometry::TouchesUnboundScreen(m_listScreenArea, area);
}

// The result goes back through the reference, so the emitting widget sees it only when the signal
// is delivered directly, as it is for widgets on the canvas's own thread.
void WallScene::OnScreen2PosX(const int& x, qint32& pos)
{
    pos = Screen2PosX(x);
}

void WallScene::OnScreen2PosY(const int& y, qint32& pos)
{
    pos = Screen2PosY(y);
}

void WallScene::OnPos2Screen(const QRect& pos, QRect& screen)
{
    // Each corner is converted on its own, so a window keeps inclusive corners in drawn pixels as
    // in logical units.
    screen = QRect(QPoint(Pos2ScreenX(pos.left()), Pos2ScreenY(pos.top())),
                   QPoint(Pos2ScreenX(pos.right()), Pos2ScreenY(pos.bottom())));
}

void WallScene::OnPos2Pixel(const QRect& pos, QRect& pixel)
{
    // The fault is only logged; the conversion still runs and its result is written.
    if (m_lMaxXPos == 0 || m_lMaxYPos == 0)
        Log(4, __LINE__, QStringLiteral("Invalid param"));
    pixel = Geometry().Pos2Pixel(pos);
}

void WallScene::OnPixel2Pos(const QRect& pixel, QRect& pos)
{
    const WallGeometry g = Geometry();
    // the cabinet sizes matter only for a wall that has them; checking them on every other wall
    // would report a fault at each conversion of an ordinary wall
    if (m_lPixelWidth == 0 || m_lPixelHeight == 0 ||
        (g.bCustom && (g.nScreenWidth == 0 || g.nScreenHeight == 0 || g.nLastWidth == 0 || g.nLastHeight == 0)))
        Log(4, __LINE__, QStringLiteral("Invalid param"));
    // As in OnPos2Pixel, the conversion runs even after a logged fault.
    pos = g.Pixel2Pos(pixel);
}

void WallScene::OnWndAreaChanged(QRect& area)
{
    if (m_lPixelWidth == 0 || m_lPixelHeight == 0) {
        // nothing to scale by: the preview stays where it is
        Log(4, __LINE__, QStringLiteral("Invalid param"));
        return;
    }
    // proportional even for walls whose last column or row has its own size
    const long long W = GetDrawWidth();
    const long long H = GetDrawHeight();
    const long long x1 = area.left();
    const long long y1 = area.top();
    const long long x2 = area.right();
    const long long y2 = area.bottom();
    // Products are taken in 64 bits before the division: an area 0 to 959 on a 1920-pixel wall
    // drawn 800 wide becomes 960*800/1920 = 400 drawn pixels wide at x 0.
    m_pPreview->resize(static_cast<int>((x2 - x1 + 1) * W / m_lPixelWidth),
                       static_cast<int>((y2 - y1 + 1) * H / m_lPixelHeight));
    m_pPreview->move(static_cast<int>(x1 * W / m_lPixelWidth), static_cast<int>(y1 * H / m_lPixelHeight));
}

QString WallScene::GetBindText(CHN_ID lChnId) const
{
    // Four outcomes: id -1 reads "Not Bound", a failed channel look-up gives an empty text, an
    // offline channel reads "Channel Offline", and otherwise the device name and channel name are
    // joined by a colon.
    if (lChnId == -1)
        return tr("Not Bound");
    CChannelBean chn;
    chn.m_nChnType = CHN_TYPE_DECODE;
    if (Svc()->GetChnInfo(lChnId, chn) != 0)
        return QString();
    if (!IsOnlineStatus(chn.m_nStatus))
        return tr("Channel Offline");
    CDeviceBean dev;
    Svc()->DevGetElement(chn.m_lDevId, dev);
    return QStringLiteral("%1:%2").arg(QString::fromStdString(dev.m_strName), QString::fromStdString(chn.m_strChnName));
}

void WallScene::paintEvent(QPaintEvent* event)
{
    // Nothing of the wall is drawn until it has at least one column and row. The layers go in
    // order, screens, grid lines, margins, LED-mode window outlines, then hint and drag rectangle,
    // so each one paints over the one before; the base class paints last.
    if (m_oWallInfo.m_nCols >= 1 && m_oWallInfo.m_nRows >= 1) {
        const int W = GetDrawWidth();
        const int H = GetDrawHeight();
        {
            // the screens with what is bound to them
            QPainter painter(this);
            painter.setBrush(g_clrWallCanvas19);
            for (const ScreenArea& s : m_listScreenArea) {
                // The screen's box in drawn pixels; the adjusted(0, 0, 1, 1) below widens it to
                // cover its inclusive right and bottom edges.
                const QRect box(QPoint(Pos2ScreenX(s.area.left()), Pos2ScreenY(s.area.top())),
                                QPoint(Pos2ScreenX(s.area.right()), Pos2ScreenY(s.area.bottom())));
                // a pane that changes repaints only its own patch: the screens outside it are
                // not asked about (their texts and outline stay as painted)
                if (!event->region().intersects(box.adjusted(0, 0, 1, 1)))
                    continue;
                // Under windows only their gaps and edges are asked for: a screen whose
                // text band and outline lie outside what is asked needs no look-up.
                const int nBand = painter.fontMetrics().height();
                // The text band is two font heights tall and centred on the box, wide enough to
                // hold the centred text that drawText writes below.
                const QRect band(box.left(), box.center().y() - nBand, box.width() + 1, 2 * nBand);
                if (!event->region().intersects(band) &&
                    !event->region().intersects(QRect(box.left(), box.top(), box.width() + 1, 1)) &&
                    !event->region().intersects(QRect(box.left(), box.bottom(), box.width() + 1, 1)) &&
                    !event->region().intersects(QRect(box.left(), box.top(), 1, box.height() + 1)) &&
                    !event->region().intersects(QRect(box.right(), box.top(), 1, box.height() + 1)))
                    continue;
                // The decode channel type is set before the look-up so the bound id is looked up
                // as a decoding channel.
                CChannelBean chn;
                chn.m_nChnType = CHN_TYPE_DECODE;
                Svc()->GetChnInfo(s.chnId, chn);
                QString strText;
                // A bound, online screen gets the bind text with no outline; a bound offline
                // screen or an unbound one (id 0 or less) gets an outline in one colour and its
                // status text in another.
                if (s.chnId > 0 && IsOnlineStatus(chn.m_nStatus)) {
                    painter.setPen(g_clrWallCanvas22);
                    strText = GetBindText(s.chnId);
                } else {
                    painter.setPen(g_clrWallCanvas20);
                    strText = s.chnId > 0 ? tr("Channel Offline") : tr("Not Bound");
                    painter.drawRect(box);
                    painter.setPen(g_clrWallCanvas21);
                }
                painter.drawText(box, Qt::AlignCenter, strText);
            }
        }
        {
            // the lines between screens; none along the top and left edges
            QPainter painter(this);
            painter.setPen(g_clrWallPaneGrid);
            // Lines go at the end of each row and column, so the last pass draws the wall's far
            // bottom or right edge.
            for (int i = 0; i < m_oWallInfo.m_nRows; ++i) {
                const int y = Pos2ScreenY((i + 1) * kUnits);
                painter.drawLine(0, y, W, y);
            }
            for (int j = 0; j < m_oWallInfo.m_nCols; ++j) {
                const int x = Pos2ScreenX((j + 1) * kUnits);
                painter.drawLine(x, 0, x, H);
            }
        }
        {
            // the margins right of and below the drawing area: the canvas's own background
            QPainter painter(this);
            const QColor clrCanvas = palette().color(QPalette::Window);
            // Everything right of and below the drawn wall is cleared, so nothing a larger wall
            // left there stays visible after a resize.
            painter.fillRect(QRect(QPoint(W, 0), QPoint(width(), height())), clrCanvas);
            painter.fillRect(QRect(QPoint(0, H), QPoint(width(), height())), clrCanvas);
        }
        // Show type 1 is the LED view: windows are hidden as widgets, so their outlines are drawn
        // here instead.
        if (m_nShowType == 1) {
            // the windows under the LEDs, so that boxes can be placed beside them
            QPainter painter(this);
            painter.setPen(g_clrWallCanvas21);
            painter.setBrush(g_clrWallCanvas18);
            for (const CVideoWallSceneWndBean& wnd : m_oScene.m_listWnd) {
                const QRect area(QPoint(wnd.m_nLeft, wnd.m_nTop), QPoint(wnd.m_nRight, wnd.m_nBottom));
                QRect box;
                OnPos2Screen(area, box);
                painter.drawRect(box);
                // While the LED dialog runs, each outline is labelled with its corners in wall
                // pixels, giving the operator numbers to place an LED by.
                if (m_bLedEditing) {
                    QRect pixel;
                    OnPos2Pixel(area, pixel);
                    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop,
                                     QStringLiteral("(X1:%1,Y1:%2),(X2:%3,Y2:%4)")
                                         .arg(pixel.left())
                                         .arg(pixel.top())
                                         .arg(pixel.right())
                                         .arg(pixel.bottom()));
                }
            }
        }
        // A patch of a pane that changed, away from the hint, leaves the hint as painted: every
        // move of the hint repaints its old and new place.
        if (m_nMode != 0 && m_oCapability.m_bWndManage &&
            (m_rcHint.isNull() || event->region().intersects(m_rcHint.adjusted(0, 0, 1, 1)) || m_bShowDrawRect)) {
            {
                // whole, and where no window or LED box covers it
                QPainter painter(this);
                const QPixmap icon = CachedPixmap(QStringLiteral(":/pic/status/right-click-icon.png"));
                const QString strHint = tr("Right-click and drag to open a window.");
                const int iw = icon.width();
                const int ih = icon.height();
                const int tw = painter.fontMetrics().boundingRect(strHint).width();
                // The place is stored on every paint: eventFilter compares a freshly computed
                // place against it to decide which patches to repaint, so it must hold where the
                // hint was last drawn.
                m_rcHint = HintRect();
                const int x0 = m_rcHint.x();
                const int y0 = m_rcHint.y();
                painter.setBrush(g_clrWallCanvas24);
                painter.drawRoundedRect(m_rcHint, 3, 3);
                painter.drawPixmap(x0 + 16, y0, icon);
                painter.setPen(g_clrWallCanvas23);
                // The text box starts right after the icon, which sits 16 pixels in, and runs 8
                // pixels past the text's measured width.
                painter.drawText(QRect(QPoint(x0 + 16 + iw, y0), QPoint(x0 + 24 + iw + tw, y0 + ih)), Qt::AlignCenter,
                                 strHint);
            }
            if (m_bShowDrawRect) {
                // from the press point to the current one, as the hand drew it
                QPainter painter(this);
                painter.setBrush(g_clrWallCanvas25);
                painter.setPen(QPen(g_clrWallCanvas15, 1, Qt::DotLine));
                painter.drawRect(QRect(m_oPressPos, m_oCurPos));
            }
        }
    }
    WaitTaskWidget::paintEvent(event);
}

QRect WallScene::HintRect() const
{
    // An empty rectangle means no hint: the mode is 0, the wall cannot manage windows, or no wall
    // is set.
    if (m_nMode == 0 || !m_oCapability.m_bWndManage || m_oWallInfo.m_nCols < 1 || m_oWallInfo.m_nRows < 1)
        return QRect();
    const QPixmap icon = CachedPixmap(QStringLiteral(":/pic/status/right-click-icon.png"));
    const int tw = fontMetrics().boundingRect(tr("Right-click and drag to open a window.")).width();
    QList<QRect> lstTaken;
    for (WallScreen* pScreen : m_listScreen) {
        if (pScreen->isVisible())
            lstTaken << pScreen->geometry();
    }
    for (WallLedPane* pLed : m_listLed) {
        if (pLed->isVisible())
            lstTaken << pLed->geometry();
    }
    // The box is the text's width plus the icon's plus 41 pixels, one taller than the icon, and
    // HintPlace puts it where no visible window or LED widget lies.
    return Geometry().HintPlace(QSize(tw + icon.width() + 41, icon.height() + 1), width(), height(), lstTaken);
}

// The canvas watches every window and LED widget through installEventFilter in CreateScreen and
// CreateLedPane; it never consumes an event, the base filter decides.
bool WallScene::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // A window or LED box that moves, resizes, shows or hides may free the hint's place or take
    // it: the hint is painted again where it now goes.
    switch (pEvent->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide: {
        const QRect rcHint = HintRect();
        if (rcHint != m_rcHint) {
            // Both places are repainted: the old one so the canvas shows through where the hint
            // was, the new one so paintEvent's region test lets the hint draw there.
            update(m_rcHint);
            update(rcHint);
        }
        break;
    }
    default:
        break;
    }
    return WaitTaskWidget::eventFilter(pWatched, pEvent);
}

void WallScene::resizeEvent(QResizeEvent* event)
{
    // Windows recompute their drawn geometry from their logical areas and their minimum size in
    // drawn pixels; LED boxes rescale the same way.
    for (WallScreen* pScreen : m_listScreen) {
        pScreen->RefreshGeometry();
        SetScreenMinSize(pScreen);
    }
    for (WallLedPane* pLed : m_listLed)
        pLed->Rescale();
    WaitTaskWidget::resizeEvent(event);
}

bool WallScene::MinScreenSize(long long& nMinW, long long& nMinH, int& nFmtW, int& nFmtH) const
{
    nMinW = m_oCapability.m_nMinWndWidth;
    nMinH = m_oCapability.m_nMinWndHeight;
    nFmtW = 1;
    nFmtH = 1;
    // no minimum, or an output format whose pixels are unknown: nothing to keep to
    return nMinW * nMinH != 0 && CCommonUtil::GetRealPixel(m_oWallInfo.m_nOutFmt, nFmtW, nFmtH);
}

void WallScene::SetScreenMinSize(QWidget* pWidget)
{
    long long nMinW = 0;
    long long nMinH = 0;
    int nW = 1;
    int nH = 1;
    if (!MinScreenSize(nMinW, nMinH, nW, nH))
        return;
    if (m_lPixelWidth == 0 || m_lPixelHeight == 0)
        return;
    // The minimum in wall pixels scales to drawn pixels: a 352-pixel minimum on a 1920-pixel wall
    // drawn 960 wide gives 176.
    pWidget->setMinimumWidth(static_cast<int>(nMinW * GetDrawWidth() / m_lPixelWidth));
    pWidget->setMinimumHeight(static_cast<int>(nMinH * GetDrawHeight() / m_lPixelHeight));
}

void WallScene::ClearWidgets()
{
    // Only widgets go; the records in m_oScene stay. The selection pointer is cleared without a
    // select_changed signal, and the layer counter goes back to kFirstLayer.
    qDeleteAll(m_listScreen);
    m_listScreen.clear();
    qDeleteAll(m_listLed);
    m_listLed.clear();
    m_pSelScreen = nullptr;
    m_lNextLayer = kFirstLayer;
}

void WallScene::ClearSelection()
{
    // The signal goes out even when nothing was selected.
    if (m_pSelScreen)
        m_pSelScreen->SetSelected(false);
    m_pSelScreen = nullptr;
    emit select_changed();
}

void WallScene::SetScene(const CVideoWallScene& scene)
{
    // ClearWidgets nulls the selection pointer before ClearSelection runs, so the latter never
    // calls into a deleted window.
    ClearWidgets();
    ClearSelection();
    m_oScene = scene;
    // The counter starts at kMinLayer and rises to the highest layer seen, then one more: layers
    // 12 and 40 leave it at 41, and no windows leave it at 11.
    m_lNextLayer = kMinLayer;
    for (CVideoWallSceneWndBean& wnd : m_oScene.m_listWnd) {
        // Outside DC walls, windows of a nonzero kind get no widget; their records remain in
        // m_oScene until UpdateSceneWnds next rebuilds the list from widgets.
        if (m_oWallInfo.m_nWallType != VIDEOWALL_TYPE_DC && wnd.m_nWndKind != 0)
            continue;
        CreateScreen(wnd);
        if (wnd.m_nLayer > m_lNextLayer)
            m_lNextLayer = wnd.m_nLayer;
    }
    m_lNextLayer += 1;
    SortScreensByLayer();
    for (CVideoWallLEDBean& led : m_oScene.m_listLed)
        CreateLedPane(led);
    // Type 3 keeps the current show type but applies its visibility to the widgets just made.
    SetShowType(3);
    update();
}

WallScreen* WallScene::CreateScreen(CVideoWallSceneWndBean& wnd)
{
    // The window record is passed by reference, so a running wall sequence writes its id into the
    // caller's record as well as into the widget.
    if (m_oScene.m_bWallSeqRun == 1)
        wnd.m_lSeqId = m_oScene.m_lWallSeqId;
    // The widget keeps pointers to the logical extent and the capability copy, so it sees later
    // changes from SetWall without being told.
    auto* pScreen = new WallScreen(&m_lMaxXPos, &m_lMaxYPos, m_oWallInfo.m_lWallId, wnd, &m_oCapability,
                                   m_oWallInfo.m_nWallType, m_nMode, this);
    connect(pScreen, &WallScreen::ScreenSelected, this, &WallScene::OnScreenSelected);
    connect(pScreen, &WallScreen::sel_chn, this, &WallScene::sel_chn);
    connect(pScreen, &WallScreen::screen_moved, this, &WallScene::OnScreenMoved);
    connect(pScreen, &WallScreen::start_preview, this, &WallScene::OnStartPreview);
    connect(pScreen, &WallScreen::show_ptz, this, &WallScene::OnShowPtz);
    connect(pScreen, &WallScreen::pane_double_click, this, &WallScene::OnPaneDoubleClicked);
    connect(pScreen, &WallScreen::close_screen, this, &WallScene::OnScreenClosed);
    connect(pScreen, &WallScreen::maximize_wnd, this, &WallScene::OnMaxWnd);
    connect(pScreen, &WallScreen::edit_screen, this, &WallScene::OnEditScreen);
    connect(pScreen, &WallScreen::wnd_to_top, this, &WallScene::OnScreenToTop);
    connect(pScreen, &WallScreen::wnd_to_bottom, this, &WallScene::OnScreenToBottom);
    connect(pScreen, &WallScreen::batch_play, this, &WallScene::OnBatchPlay);
    connect(pScreen, &WallScreen::finish_playback, this, &WallScene::finish_playback);
    connect(pScreen, &WallScreen::refresh_play_time, this, &WallScene::refresh_play_time);
    connect(pScreen, &WallScreen::convert_screen_2_pos_x, this, &WallScene::OnScreen2PosX);
    connect(pScreen, &WallScreen::convert_screen_2_pos_y, this, &WallScene::OnScreen2PosY);
    connect(pScreen, &WallScreen::convert_pos_2_screen, this, &WallScene::OnPos2Screen);
    connect(pScreen, &WallScreen::convert_pos_2_pixel, this, &WallScene::OnPos2Pixel);
    connect(pScreen, &WallScreen::alarm_screen_changed, this, &WallScene::alarm_screen_changed);
    connect(this, &WallScene::show_screen_coord, pScreen, &WallScreen::OnShowCoord);
    SetScreenMinSize(pScreen);
    // Lets eventFilter move the drawing hint whenever this window moves, resizes, shows or hides.
    pScreen->installEventFilter(this);
    m_listScreen.append(pScreen);
    // The area is applied after the widget joins m_listScreen, so code reached from SetArea that
    // walks the list finds it.
    pScreen->SetArea(QRect(QPoint(wnd.m_nLeft, wnd.m_nTop), QPoint(wnd.m_nRight, wnd.m_nBottom)), true);
    pScreen->UpdateStatus();
    pScreen->show();
    // A window created during a right-drag takes the canvas's current drag state.
    pScreen->SetPassThrough(m_bRightDrag);
    return pScreen;
}

void WallScene::UpdateSceneWnds()
{
    // Records follow the widget list's order, and a record without a widget is dropped.
    m_oScene.m_listWnd.clear();
    for (WallScreen* pScreen : m_listScreen)
        m_oScene.m_listWnd.push_back(pScreen->CollectPanes());
}

void WallScene::SortScreensByLayer()
{
    // A selection sort by ascending layer; the strict less-than keeps windows of equal layer in
    // their old order.
    QList<WallScreen*> lstRest = m_listScreen;
    QList<WallScreen*> lstSorted;
    bool bOutOfRange = false;
    while (!lstRest.isEmpty()) {
        int nMin = 0;
        for (int i = 1; i < lstRest.size(); ++i) {
            if (lstRest[i]->GetWndInfo().m_nLayer < lstRest[nMin]->GetWndInfo().m_nLayer)
                nMin = i;
        }
        WallScreen* pScreen = lstRest.takeAt(nMin);
        const int nLayer = pScreen->GetWndInfo().m_nLayer;
        if (nLayer < kMinLayer || nLayer > kMaxLayer)
            bOutOfRange = true;
        lstSorted.append(pScreen);
    }
    m_listScreen = lstSorted;
    // Raising each window from lowest layer to highest leaves the highest on top of the widget
    // stack.
    for (WallScreen* pScreen : m_listScreen)
        pScreen->RaiseAll();
    // One layer outside kMinLayer to kMaxLayer renumbers every window upward from kFirstLayer in
    // sorted order: layers 5, 30 and 31 become 1024, 1025 and 1026, and the counter ends at 1027.
    if (bOutOfRange) {
        m_lNextLayer = kFirstLayer;
        for (WallScreen* pScreen : m_listScreen) {
            SetScreenLayer(pScreen, m_lNextLayer);
            ++m_lNextLayer;
        }
    }
}

void WallScene::SetScreenLayer(WallScreen* pScreen, int nLayer)
{
    // Without window management layers are neither sent nor kept; in mode 2 only the widget
    // changes. A service failure is shown and leaves the widget's layer as it was.
    if (m_oCapability.m_bWndManage == 0)
        return;
    if (m_nMode != 2) {
        const int rc = Svc()->VideoWallSetLayer(m_oWallInfo.m_lWallId, pScreen->GetWndId(), nLayer);
        if (rc != 0) {
            ShowWallFailure(rc);
            return;
        }
    }
    pScreen->SetLayer(nLayer);
}

void WallScene::SetShowType(int nType)
{
    // 3 keeps the current type; 0 shows windows, 1 shows LEDs. Any other stored value is logged
    // and leaves both kinds hidden.
    if (nType != 3)
        m_nShowType = nType;
    const bool bWindows = m_nShowType == 0;
    const bool bLeds = m_nShowType == 1;
    if (!bWindows && !bLeds)
        Log(3, __LINE__, QStringLiteral("Invalid show type [%1]").arg(m_nShowType));
    for (WallScreen* pScreen : m_listScreen)
        pScreen->setVisible(bWindows);
    for (WallLedPane* pLed : m_listLed)
        pLed->setVisible(bLeds);
    // Reapplied so the cursor matches the new show type.
    SetDrawMode(m_bRightDrag);
    update();
}

void WallScene::SetDrawMode(bool bOn)
{
    m_bRightDrag = bOn;
    for (WallScreen* pScreen : m_listScreen)
        pScreen->SetPassThrough(bOn);
    // The cross cursor appears only for a right-drag over the window view, the one place a drag
    // opens a window with that look.
    setCursor(bOn && m_nShowType == 0 ? Qt::CrossCursor : Qt::ArrowCursor);
}

void WallScene::OnScreenSelected(WallScreen* pScreen, bool bMultiSel)
{
    // A null window clears the selection. The old selection is deselected here, and the new one's
    // sequence, if it has one, is announced with sel_patrol.
    Q_UNUSED(bMultiSel)
    if (pScreen != m_pSelScreen) {
        if (m_pSelScreen)
            m_pSelScreen->SetSelected(false);
        m_pSelScreen = pScreen;
    }
    if (pScreen && pScreen->GetWndInfo().m_lSeqId > 0)
        emit sel_patrol(static_cast<int>(pScreen->GetWndInfo().m_lSeqId));
    emit select_changed();
}

void WallScene::LoadCurScene()
{
    // Only a canvas built to load the current scene, and not in local mode 2, asks the service.
    if (!m_bLoadCurScene || m_nMode == 2)
        return;
    // a failed read shows an empty wall rather than a stale one
    CVideoWallScene scene;
    Svc()->VideoWallGetCurScene(m_oWallInfo.m_lWallId, m_oWallInfo.m_nWallType, scene);
    SetScene(scene);
}

const CVideoWallScene& WallScene::GetScene()
{
    // Records are refreshed from the widgets first, so the caller sees panes as they are now.
    UpdateSceneWnds();
    return m_oScene;
}

bool WallScene::UpdateEntries(const std::list<CEventEntry>& lstEntry, int nKind,
                              bool (WallScene::*update)(COMMON_ID, int))
{
    bool bChanged = false;
    for (const CEventEntry& entry : lstEntry) {
        // entries of other walls are not this canvas's; wall 0 is any wall
        if (entry.m_lWallId != 0 && entry.m_lWallId != m_oWallInfo.m_lWallId)
            continue;
        if ((this->*update)(entry.m_lObjectId, nKind))
            bChanged = true;
    }
    return bChanged;
}

bool WallScene::UpdateScreens(const std::list<CEventEntry>& lstEntry, int nKind)
{
    return UpdateEntries(lstEntry, nKind, &WallScene::UpdateScreen);
}

bool WallScene::UpdateScreen(COMMON_ID lWndId, int nKind)
{
    // nKind 1 removes, nKind 2 re-reads and updates, nKind 0 adds an unknown window; other
    // combinations change nothing.
    WallScreen* pScreen = FindScreen(lWndId);
    if (pScreen) {
        if (nKind == 1) {
            const bool bSelected = pScreen == m_pSelScreen;
            m_listScreen.removeOne(pScreen);
            delete pScreen;
            UpdateSceneWnds();
            if (bSelected) {
                // whoever holds the selected window must let go of it
                m_pSelScreen = nullptr;
                emit select_changed();
            }
            return true;
        }
        if (nKind == 2) {
            CVideoWallSceneWndBean wnd;
            if (Svc()->VideoWallGetSceneWnd(m_oWallInfo.m_lWallId, lWndId, wnd) != 0) {
                Log(4, __LINE__, QStringLiteral("Failed to get wnd %1").arg(lWndId));
                return false;
            }
            pScreen->SetWndInfo(wnd);
            pScreen->UpdateStatus();
            // Re-reading may change the maximized state, so the window is placed again.
            PlaceScreen(pScreen);
            // only this window's record changes: a batch reports every pane it starts, and
            // collecting every window at each report grows with the square of the panes
            bool bFound = false;
            for (CVideoWallSceneWndBean& rec : m_oScene.m_listWnd) {
                if (rec.m_lWndId == lWndId) {
                    rec = pScreen->CollectPanes();
                    bFound = true;
                    break;
                }
            }
            if (!bFound)
                UpdateSceneWnds();
            return true;
        }
        return false;
    }
    // Only an add event creates a widget for an unknown window.
    if (nKind != 0)
        return false;
    CVideoWallSceneWndBean wnd;
    if (Svc()->VideoWallGetSceneWnd(m_oWallInfo.m_lWallId, lWndId, wnd) != 0) {
        Log(4, __LINE__, QStringLiteral("Failed to add wnd %1").arg(lWndId));
        return false;
    }
    CreateScreen(wnd);
    // A layer above the counter moves it one past that layer and restacks: with the counter at
    // 1030, a window on 1040 sets it to 1041.
    if (wnd.m_nLayer > m_lNextLayer) {
        m_lNextLayer = wnd.m_nLayer + 1;
        SortScreensByLayer();
    }
    SetShowType(3);
    UpdateSceneWnds();
    return true;
}

WallPane* WallScene::GetSelPane() const
{
    // The selected pane of the selected window, or null when either is missing.
    return m_pSelScreen ? m_pSelScreen->GetSelPane() : nullptr;
}

WallScreen* WallScene::FindScreen(long long lWndId) const
{
    for (WallScreen* pScreen : m_listScreen) {
        if (pScreen->GetWndId() == lWndId)
            return pScreen;
    }
    return nullptr;
}

void WallScene::RefreshPaneStatus()
{
    for (WallScreen* pScreen : m_listScreen)
        pScreen->RefreshPaneStatus();
}

void WallScene::ClearAlarmWnd()
{
    for (WallScreen* pScreen : m_listScreen)
        pScreen->SetAlarmWnd(false);
}

void WallScene::PlaceScreen(WallScreen* pScreen)
{
    const CVideoWallSceneWndBean& wnd = pScreen->GetWndInfo();
    // A maximized window with a single pane or a running sequence fills the screens its corners
    // lie on; otherwise it keeps its own area.
    if (wnd.m_bMaximized && (wnd.m_nLayout == 0 || wnd.m_lSeqId > 0))
        pScreen->SetArea(GetMaxArea(pScreen->GetWndArea()), false);
    else
        pScreen->SetArea(pScreen->GetWndArea(), false);
    pScreen->CollectPanes();
    pScreen->RebuildPanes();
}

QRect WallScene::GetMaxArea(const QRect& area) const
{
    QRect result = area;
    // The corners move one unit inward, so a corner lying on a shared edge picks the screen inside
    // the window; when a corner lies in several screens the last one listed wins. A window from
    // (0.5U, 0.2U) to (1.5U, 0.8U) on a 2 by 1 wall of screen size U becomes (0, 0) to (2U, U).
    const QPoint tl(area.left() + 1, area.top() + 1);
    const QPoint br(area.right() - 1, area.bottom() - 1);
    for (const ScreenArea& s : m_listScreenArea) {
        if (s.area.contains(tl))
            result.setTopLeft(s.area.topLeft());
        if (s.area.contains(br))
            result.setBottomRight(s.area.bottomRight());
    }
    return result;
}

void WallScene::OnTaskDone(int nResult, TaskThread* pThread)
{
    Q_UNUSED(nResult)
    auto* pStop = dynamic_cast<WallScreenStopAllThread*>(pThread);
    if (pStop && pStop->m_nErrCode != 0)
        ShowWallFailure(pStop->m_nErrCode);
    UpdateSceneWnds();
}

// ---- drawing windows and LEDs with the mouse

void WallScene::mousePressEvent(QMouseEvent* event)
{
    // Drawing is off until a move proves otherwise, and the refusal flag is reset so each drag may
    // show one refusal.
    m_oPressPos = event->pos();
    m_oStartPos = event->pos();
    m_bDrawing = false;
    m_bDrawRefusalShown = false;
    // A right button on its own enters draw mode, except in mode 0.
    if (m_nMode != 0 && event->buttons() == Qt::RightButton)
        SetDrawMode(true);
    WaitTaskWidget::mousePressEvent(event);
}

void WallScene::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->pos();
    // The last point is stored before the test, so CanDrawScreen checks where the cursor is now;
    // the test reruns on every move past the drag distance and may switch drawing off if the drag
    // reaches a window.
    const int nDistance = (pos - m_oStartPos).manhattanLength();
    m_oLastPos = pos;
    if (nDistance >= QApplication::startDragDistance() && (m_nShowType == 0 || m_nShowType == 1) && m_bRightDrag)
        m_bDrawing = CanDrawScreen();
    if (m_bDrawing) {
        m_bShowDrawRect = true;
        const int W = GetDrawWidth();
        const int H = GetDrawHeight();
        // qMax keeps the bound from going below 0 when the drawn wall has no size, so qBound never
        // gets an upper limit under its lower one.
        m_oCurPos = QPoint(qBound(0, pos.x(), qMax(0, W - 1)), qBound(0, pos.y(), qMax(0, H - 1)));
    }
    update();
    WaitTaskWidget::mouseMoveEvent(event);
}

void WallScene::mouseReleaseEvent(QMouseEvent* event)
{
    // The current point is read before the reset below; the rectangle is normalised from the press
    // point, so dragging up or left works too.
    const QPoint cur = m_oCurPos;
    m_oLastPos = m_oCurPos;
    m_bShowDrawRect = false;
    m_oPressPos = QPoint(0, 0);
    m_oCurPos = QPoint(0, 0);
    if (m_bDrawing) {
        const QPoint topLeft(qMin(cur.x(), m_oStartPos.x()), qMin(cur.y(), m_oStartPos.y()));
        const QPoint bottomRight(qMax(cur.x(), m_oStartPos.x()), qMax(cur.y(), m_oStartPos.y()));
        if (m_nShowType == 1)
            AddLedByDraw(topLeft, bottomRight);
        else if (m_nShowType == 0)
            OpenScreenByDraw(topLeft, bottomRight);
    }
    update();
    m_bDrawing = false;
    // Every release ends draw mode, whether or not anything was drawn.
    SetDrawMode(false);
    WaitTaskWidget::mouseReleaseEvent(event);
}

void WallScene::ShowDrawRefusal(const QString& strText)
{
    // the test runs on every move of the drag; the operator needs to read it once
    if (m_bDrawRefusalShown)
        return;
    m_bDrawRefusalShown = true;
    ShowWallFailure(strText);
}

bool WallScene::CanDrawScreen()
{
    // Order of tests: no window opening at all refuses with a message; a start outside the drawn
    // wall refuses silently; a layered decoder allows overlap; otherwise a start or current point
    // inside a window refuses.
    if (m_oCapability.m_nWndOpenMode == 0) {
        ShowDrawRefusal(tr("Window opening is not supported."));
        return false;
    }
    const QRect drawing(0, 0, GetDrawWidth(), GetDrawHeight());
    if (!drawing.contains(m_oStartPos))
        return false;
    if (m_oCapability.m_nWindowLayer)
        return true;
    for (WallScreen* pScreen : m_listScreen) {
        const QRect rc = pScreen->geometry();
        if (rc.contains(m_oStartPos) || rc.contains(m_oLastPos)) {
            ShowDrawRefusal(tr("Overlapping windows is not supported."));
            return false;
        }
    }
    return true;
}

void WallScene::OpenScreenByDraw(const QPoint& topLeft, const QPoint& bottomRight)
{
    // The corners go to logical units and are clamped to the wall's extent, then CheckScreenArea
    // may widen the area and choose what it binds to.
    QRect area(QPoint(Screen2PosX(topLeft.x()), Screen2PosY(topLeft.y())),
               QPoint(Screen2PosX(bottomRight.x()), Screen2PosY(bottomRight.y())));
    if (area.left() < 0)
        area.setLeft(0);
    if (area.top() < 0)
        area.setTop(0);
    if (area.right() > m_lMaxXPos)
        area.setRight(m_lMaxXPos);
    if (area.bottom() > m_lMaxYPos)
        area.setBottom(m_lMaxYPos);
    qint64 lBindId = 0;
    if (CheckScreenArea(area, lBindId))
        OpenScreen(area, lBindId, false);
}

void WallScene::AddLedByDraw(const QPoint& topLeft, const QPoint& bottomRight)
{
    // The LED count is checked here and again in OnAddLed.
    if (m_listLed.size() >= m_oCapability.m_nMaxLed) {
        ShowWallInfo(tr("No more LEDs allowed."));
        return;
    }
    QRect area(QPoint(Screen2PosX(topLeft.x()), Screen2PosY(topLeft.y())),
               QPoint(Screen2PosX(bottomRight.x()), Screen2PosY(bottomRight.y())));
    OnAddLed(area);
}

bool WallScene::CheckScreenArea(QRect& area, qint64& bindId)
{
    // Any touch on an unbound screen refuses before the opening mode is looked at.
    if (TouchesUnboundScreen(area)) {
        ShowWallFailure(tr("Window opening is not allowed on areas that are not bound to any decoding channel."));
        return false;
    }
    switch (m_oCapability.m_nWndOpenMode) {
    // Mode 1: the window becomes the whole screen holding its top-left corner and is bound to that
    // screen's channel; a corner outside every screen refuses silently.
    case 1:
        for (const ScreenArea& s : m_listScreenArea) {
            if (s.area.contains(area.topLeft())) {
                bindId = s.chnId;
                area = s.area;
                return true;
            }
        }
        return false;
    // Mode 2, DX walls only: the area grows to the screens under both corners and is bound to the
    // decoder.
    case 2: {
        if (m_oWallInfo.m_nWallType != VIDEOWALL_TYPE_DX) {
            Log(4, __LINE__, QStringLiteral("Open window multi monitor, but is not adu."));
            return false;
        }
        bindId = m_oWallInfo.m_lDecoderId;
        QPoint tl = area.topLeft();
        QPoint br = area.bottomRight();
        const QPoint oldTl = tl;
        const QPoint oldBr = br;
        // The tests use the corners as drawn, so a corner already moved is not tested against
        // later screens.
        for (const ScreenArea& s : m_listScreenArea) {
            if (s.area.contains(oldTl))
                tl = s.area.topLeft();
            if (s.area.contains(oldBr))
                br = s.area.bottomRight();
        }
        area = QRect(tl, br);
        return true;
    }
    // Mode 3, DX walls only: the area stays as drawn and is bound to the decoder. Any other mode
    // refuses.
    case 3:
        if (m_oWallInfo.m_nWallType != VIDEOWALL_TYPE_DX) {
            Log(4, __LINE__, QStringLiteral("Open window anywhere, but is not adu."));
            return false;
        }
        bindId = m_oWallInfo.m_lDecoderId;
        return true;
    default:
        return false;
    }
}

void WallScene::SnapToScreenEdges(QRect& area) const
{
    QPoint tl = area.topLeft();
    QPoint br = area.bottomRight();
    // A corner inside a screen moves to any edge within kSnapUnits, left or top winning over right
    // or bottom: a corner 300 units right of a screen's left edge lands on it, and one 600 units
    // in from both sides stays put.
    auto snap = [](QPoint& pt, const QRect& screen) {
        if (!screen.contains(pt))
            return;
        if (pt.x() - screen.left() <= kSnapUnits)
            pt.setX(screen.left());
        else if (screen.right() - pt.x() <= kSnapUnits)
            pt.setX(screen.right());
        if (pt.y() - screen.top() <= kSnapUnits)
            pt.setY(screen.top());
        else if (screen.bottom() - pt.y() <= kSnapUnits)
            pt.setY(screen.bottom());
    };
    // A corner on a shared edge lies in two screens; the later screen tests the point as the
    // earlier one may already have moved it.
    for (const ScreenArea& s : m_listScreenArea) {
        snap(tl, s.area);
        snap(br, s.area);
    }
    area = QRect(tl, br);
}

void WallScene::ApplyMinScreenSize(QRect& area)
{
    long long nMinW = 0;
    long long nMinH = 0;
    int w = 1;
    int h = 1;
    if (!MinScreenSize(nMinW, nMinH, w, h))
        return;
    // LED walls work in pixels, since their last column or row may differ in size; other walls
    // convert the minimum to logical units per screen.
    if (m_oWallInfo.m_bLedScreen) {
        QRect p;
        OnPos2Pixel(area, p);
        // Too narrow grows rightward; past the wall it is pinned to the last pixel and grows
        // leftward instead. Height works the same way.
        if (p.right() - p.left() + 1 < nMinW) {
            p.setRight(p.left() + static_cast<int>(nMinW));
            if (p.right() > m_lPixelWidth) {
                p.setRight(m_lPixelWidth - 1);
                p.setLeft(m_lPixelWidth - 1 - static_cast<int>(nMinW));
            }
        }
        if (p.bottom() - p.top() + 1 < nMinH) {
            p.setBottom(p.top() + static_cast<int>(nMinH));
            if (p.bottom() > m_lPixelHeight) {
                p.setBottom(m_lPixelHeight - 1);
                p.setTop(m_lPixelHeight - 1 - static_cast<int>(nMinH));
            }
        }
        OnPixel2Pos(p, area);
        return;
    }
    // Minimum pixels over one screen's pixels, times kUnits: a 352-pixel minimum on a 1920-pixel
    // screen gives 352*kUnits/1920 units.
    const int mw = static_cast<int>(nMinW * kUnits / w);
    const int mh = static_cast<int>(nMinH * kUnits / h);
    if (area.right() - area.left() + 1 < mw) {
        area.setRight(area.left() + mw);
        // A window pushed past the right edge ends there and takes its minimum width leftward; the
        // bottom works the same way.
        if (area.right() > m_lMaxXPos) {
            area.setRight(m_lMaxXPos);
            area.setLeft(m_lMaxXPos - mw);
        }
    }
    if (area.bottom() - area.top() + 1 < mh) {
        area.setBottom(area.top() + mh);
        if (area.bottom() > m_lMaxYPos) {
            area.setBottom(m_lMaxYPos);
            area.setTop(m_lMaxYPos - mh);
        }
    }
}

int WallScene::GetUsedPaneCount() const
{
    int n = 0;
    for (WallScreen* pScreen : m_listScreen)
        n += CCommonUtil::GetWndCountByViewLayout(pScreen->GetWndInfo().m_nLayout);
    return n;
}

bool WallScene::OpenScreen(QRect& area, qint64& bindId, bool bNoSnap)
{
    // bNoSnap is set when the coordinates came from a dialog and are to be kept exactly.
    if (!bNoSnap)
        SnapToScreenEdges(area);
    ApplyMinScreenSize(area);
    // Only DX walls have a pane limit here, and it counts the panes already open.
    if (m_oWallInfo.m_nWallType == VIDEOWALL_TYPE_DX && GetUsedPaneCount() >= m_oCapability.m_nMaxDecodePane) {
        ShowWallInfo(tr("No more windows allowed."));
        return false;
    }
    CVideoWallSceneWndBean wnd;
    wnd.m_nLeft = area.left();
    wnd.m_nTop = area.top();
    wnd.m_nRight = area.right();
    wnd.m_nBottom = area.bottom();
    wnd.m_lSource = bindId;
    // the lowest number no window has
    int nNo = 1;
    // The lowest free number: with windows 1, 2 and 4 open the new one gets 3.
    while (std::any_of(m_oScene.m_listWnd.begin(), m_oScene.m_listWnd.end(),
                       [nNo](const CVideoWallSceneWndBean& w) { return w.m_nWndNo == nNo; }))
        ++nNo;
    wnd.m_nWndNo = nNo;
    // The layer comes from the counter, which advances before the service call, whether the call
    // succeeds or not.
    wnd.m_nLayer = m_lNextLayer;
    m_lNextLayer += 1;
    if (m_nMode == 2) {
        wnd.m_lWndId = NewLocalWndId();
    } else {
        const int rc = Svc()->VideoWallAddSceneWnd(m_oWallInfo.m_lWallId, wnd);
        if (rc != 0) {
            ShowWallFailure(rc);
            return false;
        }
    }
    WallScreen* pScreen = CreateScreen(wnd);
    UpdateSceneWnds();
    SortScreensByLayer();
    // The new window is selected and the old selection dropped, then its sequence, if any, is
    // announced and select_changed sent.
    pScreen->SetSelected(true);
    if (m_pSelScreen)
        m_pSelScreen->SetSelected(false);
    m_pSelScreen = pScreen;
    if (pScreen->GetWndInfo().m_lSeqId > 0)
        emit sel_patrol(static_cast<int>(pScreen->GetWndInfo().m_lSeqId));
    emit select_changed();
    return true;
}

bool WallScene::OpenScreens(QList<QRect>& areas, qint64& bindId)
{
    std::list<CVideoWallSceneWndBean> lstWnd;
    // Numbering restarts at 1 whatever windows exist; SplitScene calls this only after closing
    // them all.
    int nNo = 1;
    for (const QRect& area : areas) {
        CVideoWallSceneWndBean wnd;
        wnd.m_nWndNo = nNo++;
        wnd.m_bLocked = 1;
        wnd.m_nLeft = area.left();
        wnd.m_nTop = area.top();
        wnd.m_nRight = area.right();
        wnd.m_nBottom = area.bottom();
        wnd.m_lSource = bindId;
        // Consecutive layers in the order given, all locked and bound to the same source.
        wnd.m_nLayer = m_lNextLayer++;
        lstWnd.push_back(wnd);
    }
    if (m_nMode == 2) {
        for (CVideoWallSceneWndBean& wnd : lstWnd)
            wnd.m_lWndId = NewLocalWndId();
    } else {
        // One service call adds them all; on failure no widget is made.
        const int rc = Svc()->VideoWallAddSceneWnds(m_oWallInfo.m_lWallId, lstWnd);
        if (rc != 0) {
            ShowWallFailure(rc);
            return false;
        }
    }
    for (CVideoWallSceneWndBean& wnd : lstWnd)
        CreateScreen(wnd);
    // one sort for the lot: the windows come in rising layers already
    SortScreensByLayer();
    UpdateSceneWnds();
    return true;
}

bool WallScene::ExecAreaDialog(WallScreenInfo& dlg)
{
    // the preview rectangle follows the dialog's area, and the windows show their coordinates
    connect(&dlg, &WallScreenInfo::sig_AreaChanged, this, &WallScene::OnWndAreaChanged);
    // The preview starts at zero size until the dialog reports an area; windows show their
    // coordinates only while the modal dialog runs.
    m_pPreview->resize(0, 0);
    m_pPreview->show();
    m_pPreview->raise();
    emit show_screen_coord(true);
    const int nResult = dlg.exec();
    emit show_screen_coord(false);
    m_pPreview->hide();
    // The connection is removed before the dialog goes away, so nothing else the dialog sends
    // reaches the canvas.
    disconnect(&dlg, &WallScreenInfo::sig_AreaChanged, this, &WallScene::OnWndAreaChanged);
    return nResult == QDialog::Accepted;
}

void WallScene::OpenScreenByCoord()
{
    WallScreenInfo dlg(m_oCapability.m_nMinWndWidth, m_oCapability.m_nMinWndHeight, m_lPixelWidth, m_lPixelHeight,
                       this);
    if (!ExecAreaDialog(dlg))
        return;
    QRect pixel;
    // The dialog's area is in wall pixels; it goes to logical units and opens unsnapped, bound to
    // 0.
    dlg.GetArea(pixel);
    QRect area;
    OnPixel2Pos(pixel, area);
    qint64 lBindId = 0;
    OpenScreen(area, lBindId, true);
}

void WallScene::OnEditScreen(CVideoWallSceneWndInfo& wnd)
{
    WallScreenInfo dlg(m_oCapability.m_nMinWndWidth, m_oCapability.m_nMinWndHeight, m_lPixelWidth, m_lPixelHeight,
                       this);
    QRect pixel;
    // The dialog starts from the window's current area in pixels; its result is written back into
    // wnd before the unsnapped edit.
    OnPos2Pixel(QRect(QPoint(wnd.m_nLeft, wnd.m_nTop), QPoint(wnd.m_nRight, wnd.m_nBottom)), pixel);
    dlg.SetArea(pixel);
    if (!ExecAreaDialog(dlg))
        return;
    dlg.GetArea(pixel);
    QRect area;
    OnPixel2Pos(pixel, area);
    wnd.m_nLeft = area.left();
    wnd.m_nTop = area.top();
    wnd.m_nRight = area.right();
    wnd.m_nBottom = area.bottom();
    EditScreen(wnd, true);
}

void WallScene::OnScreenMoved(CVideoWallSceneWndInfo& wnd)
{
    // A dragged window is snapped to screen edges, unlike one edited by coordinates.
    EditScreen(wnd, false);
}

void WallScene::EditScreen(CVideoWallSceneWndInfo& wnd, bool bNoSnap)
{
    QRect area(QPoint(wnd.m_nLeft, wnd.m_nTop), QPoint(wnd.m_nRight, wnd.m_nBottom));
    // Snap unless told not to, then enforce the minimum size, and write the result back into wnd
    // for the caller.
    if (!bNoSnap)
        SnapToScreenEdges(area);
    ApplyMinScreenSize(area);
    wnd.m_nLeft = area.left();
    wnd.m_nTop = area.top();
    wnd.m_nRight = area.right();
    wnd.m_nBottom = area.bottom();
    const long long lWndId = wnd.m_lWndId;
    // Mode 2 skips the service and counts as success.
    const int rc = m_nMode == 2 ? 0 : Svc()->VideoWallEditSceneWnd(m_oWallInfo.m_lWallId, wnd);
    QRect apply = area;
    // On success the record takes the new area; on failure the widget is put back at the area its
    // record still holds.
    for (CVideoWallSceneWndBean& rec : m_oScene.m_listWnd) {
        if (rec.m_lWndId != lWndId)
            continue;
        if (rc == 0) {
            rec.m_nLeft = area.left();
            rec.m_nTop = area.top();
            rec.m_nRight = area.right();
            rec.m_nBottom = area.bottom();
        } else {
            apply = QRect(QPoint(rec.m_nLeft, rec.m_nTop), QPoint(rec.m_nRight, rec.m_nBottom));
        }
    }
    if (rc != 0)
        ShowWallFailure(rc);
    if (WallScreen* pScreen = FindScreen(lWndId))
        pScreen->SetArea(apply, true);
}

void WallScene::OnScreenToTop(WallScreen* pScreen)
{
    // Raising needs window management and a decoder that layers windows.
    if (!m_oCapability.m_bWndManage || !m_oCapability.m_nWindowLayer)
        return;
    bool bOverlaps = false;
    for (WallScreen* pOther : m_listScreen) {
        if (pOther != pScreen && pOther->geometry().intersects(pScreen->geometry())) {
            bOverlaps = true;
            break;
        }
    }
    // A window is raised only if it overlaps another and is not already the highest: with the
    // counter at 1030, a window on 1029 stays, and an overlapping window on 1020 goes to 1030 with
    // the counter at 1031.
    if (bOverlaps && pScreen->GetWndInfo().m_nLayer < m_lNextLayer - 1) {
        SetScreenLayer(pScreen, m_lNextLayer);
        m_lNextLayer += 1;
        SortScreensByLayer();
    }
}

void WallScene::OnScreenToBottom(WallScreen* pScreen)
{
    if (!m_oCapability.m_bWndManage)
        return;
    // The lowest layer of all windows, this one included, minus one; falling below kMinLayer makes
    // the sort renumber every window from kFirstLayer.
    int nMin = kMaxLayer;
    for (WallScreen* pOther : m_listScreen)
        nMin = qMin(nMin, pOther->GetWndInfo().m_nLayer);
    SetScreenLayer(pScreen, nMin - 1);
    SortScreensByLayer();
}

void WallScene::OnScreenClosed(WallScreen* pScreen)
{
    std::list<CBatchTaskResult> lstWnd;
    // The service writes a result code for each id into the list; in mode 2 the codes stay 0 and
    // every widget goes.
    lstWnd.emplace_back(pScreen->GetWndId(), 0);
    if (m_nMode != 2) {
        const int rc = Svc()->VideoWallDelSceneWnd(m_oWallInfo.m_lWallId, lstWnd);
        if (rc != 0) {
            ShowWallFailure(rc);
            return;
        }
    }
    // The selection pointer is cleared before the widget is deleted, so nothing keeps pointing at
    // it.
    if (pScreen == m_pSelScreen)
        m_pSelScreen = nullptr;
    for (const CBatchTaskResult& result : lstWnd) {
        if (result.m_nErrCode != 0) {
            Log(3, __LINE__,
                QStringLiteral("Del wall screen [%1] failed (ret: %2)").arg(result.m_lId).arg(result.m_nErrCode));
            continue;
        }
        // Walking backward keeps indices valid while takeAt removes entries.
        for (int i = m_listScreen.size() - 1; i >= 0; --i) {
            if (m_listScreen[i]->GetWndId() == result.m_lId)
                delete m_listScreen.takeAt(i);
        }
    }
    UpdateSceneWnds();
    emit select_changed();
}

bool WallScene::CloseAllScreens()
{
    if (m_nMode != 2) {
        std::list<CBatchTaskResult> lstWnd;
        for (WallScreen* pScreen : m_listScreen)
            lstWnd.emplace_back(pScreen->GetWndId(), 0);
        // With no windows nothing is sent, nothing is signalled, and true comes back.
        if (lstWnd.empty())
            return true;
        const int rc = Svc()->VideoWallDelSceneWnd(m_oWallInfo.m_lWallId, lstWnd);
        if (rc != 0) {
            ShowWallFailure(rc);
            return false;
        }
    }
    // LED widgets stay; only windows go, and the counter resets to kFirstLayer.
    qDeleteAll(m_listScreen);
    m_listScreen.clear();
    m_pSelScreen = nullptr;
    m_lNextLayer = kFirstLayer;
    UpdateSceneWnds();
    emit select_changed();
    return true;
}

// ---- many panes at once

void WallScene::StartPlayTask(const QList<CVideoWallLiveParam>& lstParam)
{
    // An empty list starts no thread.
    if (lstParam.isEmpty())
        return;
    auto* pThread = new WallBatchPlayThread(lstParam);
    // Queued, because results come from the worker thread; each result's bean is deleted by
    // OnOperateFinished.
    connect(pThread, &WallBatchPlayThread::play_finished, this,
            QOverload<CVideoWallSceneSubWndInfo*, int, int>::of(&WallScene::OnOperateFinished), Qt::QueuedConnection);
    StartTask(pThread);
}

void WallScene::OnBatchPlay(WallScreen* pScreen, COMMON_ID lSubWndId, QList<CHN_ID>& lstChn, int nStream, bool bScreen)
{
    if (!pScreen)
        return;
    QList<WallScreen*> lstTarget;
    // One window, or this window and every window numbered at or above it, in rising number order.
    if (bScreen) {
        lstTarget << pScreen;
    } else {
        const int nStartNo = pScreen->GetWndInfo().m_nWndNo;
        for (WallScreen* p : m_listScreen) {
            const int nNo = p->GetWndInfo().m_nWndNo;
            if (nNo < nStartNo)
                continue;
            int i = 0;
            while (i < lstTarget.size() && lstTarget[i]->GetWndInfo().m_nWndNo < nNo)
                ++i;
            lstTarget.insert(i, p);
        }
    }

    QList<CVideoWallLiveParam> lstParam;
    int nNext = 0;
    // Channels go out in order: the first window from pane lSubWndId, the others from pane 0,
    // until channels run out.
    for (int t = 0; t < lstTarget.size() && nNext < lstChn.size(); ++t) {
        WallScreen* pTarget = lstTarget[t];
        CVideoWallSceneWndBean wnd = pTarget->CollectPanes();
        const int nFirst = t == 0 ? static_cast<int>(lSubWndId) : 0;
        for (int i = nFirst; i < pTarget->GetPanes().size() && nNext < lstChn.size(); ++i) {
            const CHN_ID lChnId = lstChn[nNext++];
            CChannelBean chn;
            Svc()->GetChnInfo(lChnId, chn);
            // Stream 255 lets the layout choose; a stream beyond the channel's count drops to its
            // last, so stream 2 on a two-stream channel becomes 1, and a channel reporting none
            // gets 0.
            int nUse = nStream == 255 ? CCommonUtil::SwitchStreamId(wnd.m_nLayout, nStream) : nStream;
            if (nUse >= chn.m_nStreamNum)
                nUse = qMax(0, chn.m_nStreamNum - 1);
            // In mode 2 the pane is recorded as playing (play kind 2) locally rather than sent.
            if (m_nMode == 2) {
                CVideoWallSceneSubWndInfo& pane = wnd.m_mapSubWnd[i];
                pane.m_nSubWndId = i;
                pane.m_lChnId = lChnId;
                pane.m_nStream = nUse;
                pane.m_nPlayKind = 2;
            } else {
                lstParam << PaneLive(m_oWallInfo.m_lWallId, wnd.m_lWndId, i, lChnId, nUse);
            }
        }
        if (m_nMode == 2)
            pTarget->SetWndInfo(wnd);
    }
    StartPlayTask(lstParam);
}

void WallScene::StartAllPlay()
{
    QList<CVideoWallLiveParam> lstParam;
    for (WallScreen* pScreen : m_listScreen) {
        CVideoWallSceneWndBean wnd = pScreen->CollectPanes();
        for (auto& entry : wnd.m_mapSubWnd) {
            CVideoWallSceneSubWndInfo& pane = entry.second;
            // Panes without a channel, or already at play kind 2, are left alone.
            if (pane.m_lChnId <= 0 || pane.m_nPlayKind == 2)
                continue;
            if (m_nMode == 2) {
                pane.m_nPlayKind = 2;
                continue;
            }
            CVideoWallLiveParam param =
                PaneLive(m_oWallInfo.m_lWallId, wnd.m_lWndId, pane.m_nSubWndId, pane.m_lChnId, pane.m_nStream);
            param.m_nChnType = pane.m_nChnType;
            // Decoder input channels are sent with source kind 11.
            if (pane.m_nChnType == CHN_TYPE_DEC_INPUT)
                param.m_nSrcKind = 11;
            lstParam << param;
        }
        if (m_nMode == 2)
            pScreen->SetWndInfo(wnd);
    }
    StartPlayTask(lstParam);
}

void WallScene::StopAllPlay()
{
    QList<CVideoWallStopParam> lstParam;
    for (WallScreen* pScreen : m_listScreen) {
        // A window running a sequence is stopped as a whole with one request; other windows stop
        // each pane that has a play kind.
        if (pScreen->GetWndInfo().m_lSeqId > 0) {
            CVideoWallStopParam param;
            param.m_lWallId = m_oWallInfo.m_lWallId;
            param.m_lWndId = pScreen->GetWndId();
            param.m_bStopSeq = 1;
            lstParam << param;
            continue;
        }
        CVideoWallSceneWndBean wnd = pScreen->CollectPanes();
        for (auto& entry : wnd.m_mapSubWnd) {
            CVideoWallSceneSubWndInfo& pane = entry.second;
            if (pane.m_nPlayKind == 0)
                continue;
            if (m_nMode == 2) {
                pane.m_nPlayKind = 0;
                continue;
            }
            CVideoWallStopParam param;
            param.m_lWallId = m_oWallInfo.m_lWallId;
            param.m_lWndId = wnd.m_lWndId;
            param.m_nSubWndId = pane.m_nSubWndId;
            lstParam << param;
        }
        if (m_nMode == 2)
            pScreen->SetWndInfo(wnd);
    }
    if (lstParam.isEmpty())
        return;
    auto* pThread = new WallScreenStopAllThread(lstParam);
    connect(pThread, &WallScreenStopAllThread::stop_play_finished, this, &WallScene::OnStopPlayFinished,
            Qt::QueuedConnection);
    StartTask(pThread);
}

void WallScene::OnOperateFinished(CVideoWallSceneSubWndInfo* pBean, int nWndId, int nResult)
{
    // The bean is owned here and deleted even when its window has gone.
    if (!pBean) {
        Log(4, __LINE__, QStringLiteral("pBean is null"));
        return;
    }
    if (WallScreen* pScreen = FindScreen(nWndId))
        pScreen->UpdateSubWnd(*pBean, nResult);
    delete pBean;
}

void WallScene::OnStopPlayFinished(int nWndId, int nSubWndId)
{
    WallScreen* pScreen = FindScreen(nWndId);
    if (!pScreen)
        return;
    // Marks the pane stopped on the widget; a pane not in the window is ignored.
    CVideoWallSceneWndBean wnd = pScreen->CollectPanes();
    auto it = wnd.m_mapSubWnd.find(nSubWndId);
    if (it == wnd.m_mapSubWnd.end())
        return;
    it->second.m_nPlayKind = 0;
    pScreen->UpdateSubWnd(it->second, 0);
}

void WallScene::OnOperateFinished(CVideoWallSceneWndInfo* pBean)
{
    if (!pBean) {
        Log(4, __LINE__, QStringLiteral("pBean is null"));
        return;
    }
    for (WallScreen* pScreen : m_listScreen) {
        if (pScreen->GetWndId() != pBean->m_lWndId)
            continue;
        CVideoWallSceneWndBean wnd = pScreen->GetWndInfo();
        // Only the base-class part of the record is replaced, so fields of the full record that
        // the bean lacks are kept.
        static_cast<CVideoWallSceneWndInfo&>(wnd) = *pBean;
        pScreen->SetWndInfo(wnd);
    }
    delete pBean;
}

void WallScene::SortByPos()
{
    // DC walls are not renumbered.
    if (m_oWallInfo.m_nWallType == VIDEOWALL_TYPE_DC)
        return;
    UpdateSceneWnds();
    std::vector<CVideoWallSceneWndBean> vecWnd(m_oScene.m_listWnd.begin(), m_oScene.m_listWnd.end());
    // Windows are ranked top to bottom, then left to right, and renumbered from 1; only windows
    // whose number changes are sent. Tops 0, 0, U with lefts U, 0, 0 become (0,0)=1, (U,0)=2,
    // (0,U)=3.
    std::stable_sort(vecWnd.begin(), vecWnd.end(),
                     [](const CVideoWallSceneWndBean& a, const CVideoWallSceneWndBean& b) {
                         return a.m_nTop != b.m_nTop ? a.m_nTop < b.m_nTop : a.m_nLeft < b.m_nLeft;
                     });
    std::list<CVideoWallSceneWndBean> lstChanged;
    int nNo = 1;
    for (CVideoWallSceneWndBean& wnd : vecWnd) {
        if (wnd.m_nWndNo != nNo) {
            wnd.m_nWndNo = nNo;
            lstChanged.push_back(wnd);
        }
        ++nNo;
    }
    if (lstChanged.empty())
        return;
    if (m_nMode == 2) {
        for (const CVideoWallSceneWndBean& changed : lstChanged) {
            for (WallScreen* pScreen : m_listScreen) {
                if (pScreen->GetWndId() != changed.m_lWndId)
                    continue;
                CVideoWallSceneWndBean wnd = pScreen->GetWndInfo();
                wnd.m_nWndNo = changed.m_nWndNo;
                pScreen->SetWndInfo(wnd);
            }
        }
        UpdateSceneWnds();
        return;
    }
    auto* pThread = new WallScreenSortByPosThread(m_oWallInfo.m_lWallId, lstChanged);
    connect(pThread, &WallScreenSortByPosThread::edit_finished, this,
            QOverload<CVideoWallSceneWndInfo*>::of(&WallScene::OnOperateFinished), Qt::QueuedConnection);
    StartTask(pThread);
}

bool WallScene::SetGroupPatrolStatus(bool bOn)
{
    // The group patrol switch goes out for the scene's group; a failure is shown and reported as
    // false.
    const int rc =
        Svc()->VideoWallSetGroupPatrolStatus(m_oWallInfo.m_lWallId, static_cast<int>(m_oScene.m_lGroupId), bOn ? 1 : 0);
    if (rc != 0)
        ShowWallFailure(rc);
    return rc == 0;
}

bool WallScene::StartWallPatrol(COMMON_ID lSeqId)
{
    // Each patrol call targets the scene's group, shows a failure to the operator and, where it
    // returns a value, reports whether the service accepted it.
    const int rc = Svc()->VideoWallStartSeqDisplay(m_oWallInfo.m_lWallId, m_oScene.m_lGroupId, lSeqId, 1);
    if (rc != 0)
        ShowWallFailure(rc);
    return rc == 0;
}

void WallScene::PauseWallPatrol(bool bPause)
{
    const int rc = bPause ? Svc()->VideoWallPauseSeqDisplay(m_oWallInfo.m_lWallId, m_oScene.m_lGroupId, 1)
                          : Svc()->VideoWallResumeSeqDisplay(m_oWallInfo.m_lWallId, m_oScene.m_lGroupId, 1);
    if (rc != 0)
        ShowWallFailure(rc);
}

bool WallScene::StopWallPatrol()
{
    const int rc = Svc()->VideoWallStopSeqDisplay(m_oWallInfo.m_lWallId, m_oScene.m_lGroupId, 1);
    if (rc != 0)
        ShowWallFailure(rc);
    return rc == 0;
}

void WallScene::MaximizeScreen(WallScreen* pScreen)
{
    if (!pScreen) {
        Log(3, __LINE__, QStringLiteral("pScreen == NULL"));
        return;
    }
    bool bMax = false;
    bool bAllowed = false;
    // bMax is the current state, bAllowed whether toggling is possible now.
    pScreen->GetMaxState(bMax, bAllowed);
    if (!bAllowed)
        return;
    // In mode 2 the area grows to the screens its corners touch, with no toggle of the maximized
    // state.
    if (m_nMode == 2) {
        pScreen->SetArea(GetMaxArea(pScreen->GetWndArea()), true);
        return;
    }
    const CVideoWallSceneWndBean& wnd = pScreen->GetWndInfo();
    int rc = 0;
    // A multi-pane window with no sequence maximizes its selected pane, so a pane must be
    // selected; otherwise the whole window. The flag asks for the opposite of the current state.
    if (wnd.m_nLayout != 0 && wnd.m_lSeqId <= 0) {
        WallPane* pPane = pScreen->GetSelPane();
        if (!pPane) {
            ShowWallFailure(tr("Please select a window."));
            return;
        }
        rc = Svc()->VideoWallMaxSubWnd(m_oWallInfo.m_lWallId, wnd.m_lWndId, pPane->GetPaneId(), bMax ? 0 : 1);
    } else {
        rc = Svc()->VideoWallMaxWnd(m_oWallInfo.m_lWallId, wnd.m_lWndId, bMax ? 0 : 1);
    }
    if (rc != 0) {
        ShowWallFailure(rc);
        return;
    }
    // Only after the service agrees does the widget flip its state and take its new place.
    pScreen->ToggleMax();
    PlaceScreen(pScreen);
}

void WallScene::LockAllScreens()
{
    for (WallScreen* pScreen : m_listScreen) {
        bool bLocked = false;
        bool bEnabled = false;
        pScreen->GetLockState(bLocked, bEnabled);
        // Only windows whose lock can change are toggled, and only those not yet in the wanted
        // state; one select_changed covers them all.
        if (bEnabled && !bLocked)
            pScreen->ToggleLock();
    }
    emit select_changed();
}

void WallScene::UnlockAllScreens()
{
    for (WallScreen* pScreen : m_listScreen) {
        bool bLocked = false;
        bool bEnabled = false;
        pScreen->GetLockState(bLocked, bEnabled);
        if (bEnabled && bLocked)
            pScreen->ToggleLock();
    }
    emit select_changed();
}

void WallScene::OnPaneDoubleClicked(WallScreen* pScreen)
{
    MaximizeScreen(pScreen);
}

void WallScene::OnMaxWnd(WallScreen* pScreen)
{
    MaximizeScreen(pScreen);
}

void WallScene::OnShowPtz(WallScreen* pScreen, bool bShow)
{
    // PTZ requests pass on only for the selected window.
    if (pScreen == m_pSelScreen)
        emit show_ptz(pScreen, bShow);
}

void WallScene::OnStartPreview()
{
    // A preview starting on a window restacks all windows by layer.
    SortScreensByLayer();
}

// ---- splitting the wall

void WallScene::SplitScene(int nLayout)
{
    const int n = CCommonUtil::GetWndCountByViewLayout(nLayout);
    // A layout needing more panes than the wall allows is refused before any window closes.
    if (m_oCapability.m_nMaxDecodePane < n) {
        ShowWallInfo(tr("No more windows allowed."));
        return;
    }
    QList<QRect> lstArea;
    if (nLayout == VIDEO_LAYOUT_CUSTOM) {
        int w = 1;
        int h = 1;
        // The custom grid needs a known minimum window size and output format; without them the
        // split stops silently.
        if (m_oCapability.m_nMinWndWidth == 0 || m_oCapability.m_nMinWndHeight == 0 ||
            !CCommonUtil::GetRealPixel(m_oWallInfo.m_nOutFmt, w, h))
            return;
        const int nMinW = static_cast<int>(static_cast<long long>(m_oCapability.m_nMinWndWidth) * kUnits / w);
        const int nMinH = static_cast<int>(static_cast<long long>(m_oCapability.m_nMinWndHeight) * kUnits / h);
        if (nMinW == 0 || nMinH == 0)
            return;
        // Rows and columns are capped by how many minimum-size windows fit and by the pane limit:
        // with a 1080-pixel screen and a 270-pixel minimum, four rows fit per screen row.
        const int nMaxRows = qMin(m_oCapability.m_nMaxDecodePane, m_lMaxYPos / nMinH);
        const int nMaxCols = qMin(m_oCapability.m_nMaxDecodePane, m_lMaxXPos / nMinW);
        CustomWall dlg(m_oWallInfo.m_nRows, m_oWallInfo.m_nCols, nMaxRows, nMaxCols, this);
        // 1 is QDialog::Accepted; anything else stops the split.
        if (dlg.exec() != 1)
            return;
        int nRows = 0;
        int nCols = 0;
        dlg.GetRowCol(nRows, nCols);
        if (nRows * nCols > m_oCapability.m_nMaxDecodePane) {
            ShowWallInfo(tr("The number of windows exceeds the upper limit."));
            return;
        }
        for (int r = 0; r < nRows; ++r)
            for (int c = 0; c < nCols; ++c)
                lstArea << GetCellArea(nRows, nCols, r, c, 1, 1);
    } else {
        int nRows = 0;
        int nCols = 0;
        WallScreen::Cells cells;
        // Layout 5 and anything above the custom layout are refused; each cell carries column as
        // x, row as y, and spans as width and height.
        if (nLayout == 5 || nLayout > VIDEO_LAYOUT_CUSTOM || !WallScreen::LayoutGrid(nLayout, nRows, nCols, cells))
            return;
        for (const QRect& c : cells)
            lstArea << GetCellArea(nRows, nCols, c.y(), c.x(), c.height(), c.width());
    }
    if (lstArea.isEmpty())
        return;
    // new windows never open over old ones the decoder kept
    if (!CloseAllScreens())
        return;
    qint64 lBindId = m_oWallInfo.m_lDecoderId;
    OpenScreens(lstArea, lBindId);
}

bool WallScene::CheckSplitCount(WallScreen* pScreen, int nLayout)
{
    // Only DX walls have a pane limit, so other walls always pass.
    if (m_oWallInfo.m_nWallType != VIDEOWALL_TYPE_DX)
        return true;
    if (!pScreen) {
        Log(4, __LINE__, QStringLiteral("pCurScreen is null"));
        return false;
    }
    const int nNew = CCommonUtil::GetWndCountByViewLayout(nLayout);
    const int nCur = CCommonUtil::GetWndCountByViewLayout(pScreen->GetWndInfo().m_nLayout);
    // The new layout's panes replace the window's current ones: with a limit of 16, 12 in use, and
    // a 4-pane window going to 9, 9-4+12 = 17 is refused.
    if (nNew - nCur + GetUsedPaneCount() > m_oCapability.m_nMaxDecodePane) {
        ShowWallInfo(tr("No more windows allowed."));
        return false;
    }
    return true;
}

// ---- drops from the resource trees

void WallScene::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* pData = event->mimeData();
    // The drag's kind and node kind travel as properties of the mime data, not as mime formats.
    if (pData->property("type").toInt() != kDragSingleNode) {
        event->ignore();
        return;
    }
    const int nNode = pData->property("lNodeType").toInt();
    if (nNode == kNodeChannel || nNode == kNodeLocalChannel || nNode == kNodeSequence) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void WallScene::dropEvent(QDropEvent* event)
{
    const QMimeData* pData = event->mimeData();
    const int nNode = pData->property("lNodeType").toInt();
    if (nNode != kNodeChannel && nNode != kNodeLocalChannel && nNode != kNodeSequence)
        return;
    // The drop point is rounded to the nearest pixel before the screen test.
    const QPoint pt(qFloor(event->posF().x() + 0.5), qFloor(event->posF().y() + 0.5));
    const ScreenArea* pFound = nullptr;
    // Screens are tested in row order, so a point on a shared edge goes to the earlier screen.
    for (const ScreenArea& s : m_listScreenArea) {
        const QRect box(QPoint(Pos2ScreenX(s.area.left()), Pos2ScreenY(s.area.top())),
                        QPoint(Pos2ScreenX(s.area.right()), Pos2ScreenY(s.area.bottom())));
        if (box.contains(pt)) {
            pFound = &s;
            break;
        }
    }
    // outside the drawn wall there is no screen to open a window on
    if (!pFound)
        return;
    // An unbound screen (channel 0 or less) refuses the drop with the same message as drawing.
    if (pFound->chnId < 1) {
        ShowWallFailure(tr("Window opening is not allowed on areas that are not bound to any decoding channel."));
        return;
    }
    QRect area = pFound->area;
    qint64 lBindId = pFound->chnId;
    if (!OpenScreen(area, lBindId, false))
        return;
    bool bOk = false;
    const qint64 lId = pData->property("id").toLongLong(&bOk);
    // OpenScreen selected the new window, so the selected window is the one just opened.
    WallScreen* pScreen = m_pSelScreen;
    if (!pScreen)
        return;
    WallPane* pPane = pScreen->GetSelPane();
    if (nNode == kNodeSequence) {
        // An id that does not parse becomes 0. A sequence starts a patrol; a local channel is
        // dropped on the pane; any other channel plays on stream 255.
        pScreen->StartPatrol(bOk ? lId : 0);
    } else if (pPane) {
        if (nNode == kNodeLocalChannel)
            pPane->DropChannel(bOk ? lId : 0);
        else
            pPane->PlayChannel(bOk ? lId : 0, 255, 0);
    }
    event->acceptProposedAction();
}

// ---- virtual LEDs

namespace {

// Font size code 7 means automatic, which OnCalcAutoSize resolves to one of the codes 0 to 6.
const int kLedAutoSize = 7;
// glyph heights of the LED font sizes "1x" to "7x", in wall pixels
const int kLedGlyph[] = {48, 64, 96, 128, 192, 256, 512};

QRect LedArea(const CVideoWallLEDBean& led)
{
    return QRect(QPoint(led.m_nLeft, led.m_nTop), QPoint(led.m_nRight, led.m_nBottom));
}

void SetLedArea(CVideoWallLEDBean& led, const QRect& area)
{
    led.m_nLeft = area.left();
    led.m_nTop = area.top();
    led.m_nRight = area.right();
    led.m_nBottom = area.bottom();
}

} // namespace

int WallScene::GetLedFontPixel(int nSize) const
{
    // An unknown code is logged and falls back to 96 pixels, the "3x" size.
    if (nSize < 0 || nSize > 6) {
        Log(3, __LINE__, QStringLiteral("Invalid led font size [%1]").arg(nSize));
        return 96;
    }
    return kLedGlyph[nSize];
}

void WallScene::OnCalRealPointSize(int nSize, double& dOut)
{
    if (m_lPixelHeight == 0) {
        dOut = 0;
        return;
    }
    // The glyph height scales from wall pixels to drawn pixels: a 128-pixel glyph on a 1080-pixel
    // wall drawn 540 high gives 64.0.
    dOut = static_cast<double>(static_cast<long long>(GetDrawHeight()) * GetLedFontPixel(nSize)) / m_lPixelHeight;
}

void WallScene::OnCalcAutoSize(CVideoWallLEDBean& oBean)
{
    // Lines are split on carriage returns, with at least one.
    const int n = qMax(1, QString::fromStdString(oBean.m_strText).split(QLatin1Char('\r')).size());
    QRect p;
    OnPos2Pixel(LedArea(oBean), p);
    // Sixteen pixels of the LED's height are kept free; the rest is shared evenly among the lines.
    const int nUsable = p.bottom() - p.top() + 1 - 16;
    const int nPerLine = nUsable / n;
    int nCode = 0;
    // The largest glyph that fits one line wins, else code 0: a 300-pixel LED with two lines has
    // 284 usable, 142 per line, and takes 128.
    for (int i = 6; i >= 0; --i) {
        if (kLedGlyph[i] <= nPerLine) {
            nCode = i;
            break;
        }
    }
    oBean.m_font.m_nAutoFontSize = nCode;
    // A 100-pixel LED with two lines has 84 usable, so even 48 does not fit: 2*48-84 = 12 pixels
    // must be added below.
    const int nOverflow = n * kLedGlyph[nCode] - nUsable;
    if (nOverflow <= 0)
        return;
    // grow downward, never into an LED below and never above the LED's own bottom
    const int nOldBottom = p.bottom();
    // The grown bottom is the old bottom plus the overflow.
    int nBottom = p.top() + (p.height() + nOverflow) - 1;
    for (const CVideoWallLEDBean& other : m_oScene.m_listLed) {
        if (other.m_lLedId == oBean.m_lLedId)
            continue;
        QRect q;
        OnPos2Pixel(LedArea(other), q);
        const QRect grown(QPoint(p.left(), p.top()), QPoint(p.right(), nBottom));
        // Only LEDs that overlap the grown box and start below this LED's top limit it; the bottom
        // stops at their top.
        if (!q.intersects(grown) || q.top() <= p.top())
            continue;
        nBottom = qMin(nBottom, q.top());
    }
    // The bottom never rises above where it was; the result goes back to logical units, clamped to
    // the wall.
    nBottom = qMax(nBottom, nOldBottom);
    QRect area;
    OnPixel2Pos(QRect(QPoint(p.left(), p.top()), QPoint(p.right(), nBottom)), area);
    if (area.bottom() > m_lMaxYPos)
        area.setBottom(m_lMaxYPos);
    SetLedArea(oBean, area);
}

bool WallScene::IsLedAreaValid(COMMON_ID lLedId, const QRect& area)
{
    if (TouchesUnboundScreen(area)) {
        ShowWallFailure(tr("Cannot create LED on areas not bound to a decoding channel."));
        return false;
    }
    // The area shrinks by one unit on each side, so LEDs that only share an edge do not count as
    // overlapping.
    const QRect inner(QPoint(area.left() + 1, area.top() + 1), QPoint(area.right() - 1, area.bottom() - 1));
    for (const CVideoWallLEDBean& led : m_oScene.m_listLed) {
        // The LED's own record is skipped, so an edit can keep or shift its own area.
        if (led.m_lLedId == lLedId)
            continue;
        if (LedArea(led).intersects(inner)) {
            ShowWallInfo(tr("Cannot overlap LEDs."));
            return false;
        }
    }
    return true;
}

void WallScene::OnCheckLedArea(COMMON_ID lLedId, QRect& oArea, bool& bOk)
{
    // Both the refusal message and the answer come from IsLedAreaValid.
    bOk = IsLedAreaValid(lLedId, oArea);
}

void WallScene::RunLedDialog(const CVideoWallLEDBean& bean)
{
    WallLedInfo dlg(this);
    // The dialog converts, checks areas and sizes text through the canvas while it runs.
    connect(&dlg, &WallLedInfo::sig_AreaChanged, this, &WallScene::OnWndAreaChanged);
    connect(&dlg, &WallLedInfo::convert_pos_2_pixel, this, &WallScene::OnPos2Pixel);
    connect(&dlg, &WallLedInfo::convert_pixel_2_pos, this, &WallScene::OnPixel2Pos);
    connect(&dlg, &WallLedInfo::sign_CalcAutoSize, this, &WallScene::OnCalcAutoSize);
    connect(&dlg, &WallLedInfo::sign_CheckLedArea, this, &WallScene::OnCheckLedArea);
    m_pPreview->resize(0, 0);
    m_pPreview->show();
    m_pPreview->raise();
    emit show_led_coord(true);
    // Set so paintEvent labels window outlines with pixel coordinates while the dialog is open.
    m_bLedEditing = true;
    update();
    const CADUCapability cap = m_oCapability;
    dlg.SetLedInfo(m_oWallInfo.m_lWallId, bean, cap, m_lPixelWidth, m_lPixelHeight);
    dlg.exec();
    m_bLedEditing = false;
    emit show_led_coord(false);
    update();
    m_pPreview->hide();
    // Every connection from the dialog to the canvas goes at once.
    disconnect(&dlg, nullptr, this, nullptr);
}

void WallScene::OnAddLed(QRect& oArea)
{
    if (m_listLed.size() >= m_oCapability.m_nMaxLed) {
        ShowWallInfo(tr("No more LEDs allowed."));
        return;
    }
    // An all-zero area means none was given: the LED gets the top half of the wall, from (0, 0) to
    // the full width and half the height.
    if (oArea.left() == 0 && oArea.top() == 0 && oArea.right() == 0 && oArea.bottom() == 0)
        oArea = QRect(QPoint(0, 0), QPoint(m_lMaxXPos, m_lMaxYPos / 2));
    CVideoWallLEDBean led;
    SetLedArea(led, oArea);
    RunLedDialog(led);
}

void WallScene::OnEditlLed(COMMON_ID lLedId)
{
    for (const CVideoWallLEDBean& led : m_oScene.m_listLed) {
        if (led.m_lLedId == lLedId) {
            // A copy keeps the dialog's input whole even if event updates change the LED list
            // while the dialog runs.
            const CVideoWallLEDBean copy = led;
            RunLedDialog(copy);
            return;
        }
    }
}

void WallScene::onLedPaneMoved(COMMON_ID lLedId, QRect& oVmsArea)
{
    // In mode 2 a moved LED is not handled.
    if (m_nMode == 2)
        return;
    for (const CVideoWallLEDBean& led : m_oScene.m_listLed) {
        if (led.m_lLedId != lLedId)
            continue;
        // A valid area is sent with the auto font size recomputed; on success the widget stays
        // where it was dragged.
        if (IsLedAreaValid(lLedId, oVmsArea)) {
            CVideoWallLEDBean copy = led;
            SetLedArea(copy, oVmsArea);
            if (copy.m_font.m_nFontSize == kLedAutoSize)
                OnCalcAutoSize(copy);
            const int rc = Svc()->VideoWallEditLED(m_oWallInfo.m_lWallId, copy);
            if (rc == 0)
                return;
            ShowWallFailure(rc);
        }
        // Invalid areas and failed sends put the widget back at the recorded area.
        if (WallLedPane* pLed = FindLed(lLedId)) {
            pLed->SetArea(LedArea(led));
            pLed->Rescale();
        }
        return;
    }
}

void WallScene::OnDellLed(COMMON_ID lLedId)
{
    // Only the service is asked; the widget and the record stay until RemoveLed removes them.
    std::list<CBatchTaskResult> lstLed;
    lstLed.emplace_back(lLedId, 0);
    const int rc = Svc()->VideoWallDelLED(m_oWallInfo.m_lWallId, lstLed);
    if (rc != 0)
        ShowWallFailure(rc);
}

void WallScene::DelAllLed()
{
    // With no LEDs nothing is sent; on success only the records are cleared.
    if (m_oScene.m_listLed.empty())
        return;
    std::list<CBatchTaskResult> lstLed;
    for (const CVideoWallLEDBean& led : m_oScene.m_listLed)
        lstLed.emplace_back(led.m_lLedId, 0);
    const int rc = Svc()->VideoWallDelLED(m_oWallInfo.m_lWallId, lstLed);
    if (rc != 0) {
        ShowWallFailure(rc);
        return;
    }
    m_oScene.m_listLed.clear();
}

void WallScene::OnEnablelLed(COMMON_ID lLedId, bool bEnable)
{
    // Enabling first checks that the LED's area is still valid; disabling, or an LED without a
    // record, is sent unchecked.
    if (bEnable) {
        for (const CVideoWallLEDBean& led : m_oScene.m_listLed) {
            if (led.m_lLedId == lLedId) {
                if (!IsLedAreaValid(lLedId, LedArea(led)))
                    return;
                break;
            }
        }
    }
    const int rc = Svc()->VideoWallLEDSetEnable(m_oWallInfo.m_lWallId, lLedId, bEnable ? 1 : 0);
    if (rc != 0)
        ShowWallFailure(rc);
}

void WallScene::EnableAllLed(bool bEnable)
{
    for (const CVideoWallLEDBean& led : m_oScene.m_listLed) {
        // One call per LED, each failure shown on its own.
        const int rc = Svc()->VideoWallLEDSetEnable(m_oWallInfo.m_lWallId, led.m_lLedId, bEnable ? 1 : 0);
        if (rc != 0)
            ShowWallFailure(rc);
    }
}

WallLedPane* WallScene::FindLed(COMMON_ID lLedId) const
{
    for (WallLedPane* pLed : m_listLed) {
        if (pLed->GetLedId() == lLedId)
            return pLed;
    }
    return nullptr;
}

namespace {

void ApplyLed(WallLedPane* pLed, const CVideoWallLEDBean& bean)
{
    pLed->SetLedInfo(bean);
    pLed->SetTransparency(bean);
    pLed->SetAlignment(bean);
    // The call is qualified, so the WallPaneBase version runs regardless of any version
    // WallLedPane defines.
    pLed->WallPaneBase::SetArea(LedArea(bean));
    pLed->SetLedEnabled(bean.m_bEnable != 0);
    pLed->SetLedId(bean.m_lLedId);
}

} // namespace

// Makes the widget only; callers decide whether the record joins m_oScene.
WallLedPane* WallScene::CreateLedPane(CVideoWallLEDBean& bean)
{
    auto* pLed = new WallLedPane(&m_lMaxXPos, &m_lMaxYPos, this);
    pLed->installEventFilter(this);
    connect(pLed, &WallLedPane::led_moved, this, &WallScene::onLedPaneMoved);
    connect(pLed, &WallLedPane::convert_screen_2_pos_x, this, &WallScene::OnScreen2PosX);
    connect(pLed, &WallLedPane::convert_screen_2_pos_y, this, &WallScene::OnScreen2PosY);
    connect(pLed, &WallLedPane::convert_pos_2_screen, this, &WallScene::OnPos2Screen);
    connect(pLed, &WallLedPane::convert_pos_2_pixel, this, &WallScene::OnPos2Pixel);
    connect(pLed, &WallLedPane::cal_RealPointSize, this, &WallScene::OnCalRealPointSize);
    connect(pLed, &WallLedPane::led_closed, this, &WallScene::OnDellLed);
    connect(pLed, &WallLedPane::led_edited, this, &WallScene::OnEditlLed);
    connect(pLed, &WallLedPane::led_enabled, this, &WallScene::OnEnablelLed);
    connect(this, &WallScene::show_led_coord, pLed, &WallLedPane::OnShowCoord);
    m_listLed.append(pLed);
    ApplyLed(pLed, bean);
    return pLed;
}

void WallScene::createLedPaneSlot(CVideoWallLEDBean& bean)
{
    QRect area = LedArea(bean);
    // The area grows to the minimum window size before the widget is made, and the caller's bean
    // takes the grown area.
    ApplyMinScreenSize(area);
    SetLedArea(bean, area);
    CreateLedPane(bean);
}

void WallScene::AddOrUpdateLed(CVideoWallLEDBean& bean)
{
    // A known LED updates its widget and record in place; an unknown one gets a widget and a
    // record appended.
    if (WallLedPane* pLed = FindLed(bean.m_lLedId)) {
        ApplyLed(pLed, bean);
        for (CVideoWallLEDBean& led : m_oScene.m_listLed) {
            if (led.m_lLedId == bean.m_lLedId) {
                led = bean;
                break;
            }
        }
        return;
    }
    CreateLedPane(bean);
    m_oScene.m_listLed.push_back(bean);
}

bool WallScene::RemoveLed(COMMON_ID lLedId)
{
    bool bFound = false;
    // True when either the widget or the record was found and removed.
    if (WallLedPane* pLed = FindLed(lLedId)) {
        m_listLed.removeOne(pLed);
        delete pLed;
        bFound = true;
    }
    for (auto it = m_oScene.m_listLed.begin(); it != m_oScene.m_listLed.end(); ++it) {
        if (it->m_lLedId == lLedId) {
            m_oScene.m_listLed.erase(it);
            return true;
        }
    }
    return bFound;
}

bool WallScene::UpdateLeds(const std::list<CEventEntry>& lstEntry, int nKind)
{
    return UpdateEntries(lstEntry, nKind, &WallScene::UpdateLed);
}

bool WallScene::UpdateLed(COMMON_ID lLedId, int nKind)
{
    const bool bFound = FindLed(lLedId) != nullptr;
    // An update of a known LED or an add of an unknown one fetches the wall's whole LED list and
    // applies the matching LED; a removal of a known one deletes it, and anything else changes
    // nothing.
    if ((bFound && nKind == 2) || (!bFound && nKind == 0)) {
        std::list<CVideoWallLEDBean> lstLed;
        if (Svc()->VideoWallGetLEDList(m_oWallInfo.m_lWallId, lstLed) != 0) {
            Log(4, __LINE__, QStringLiteral("Failed to get wall %1 led").arg(m_oWallInfo.m_lWallId));
            return false;
        }
        for (CVideoWallLEDBean& led : lstLed) {
            if (led.m_lLedId == lLedId) {
                AddOrUpdateLed(led);
                // Type 3 applies the current show type's visibility to a widget that may be new.
                SetShowType(3);
                return true;
            }
        }
        return false;
    }
    if (bFound && nKind == 1)
        return RemoveLed(lLedId);
    return false;
}
