#include "wall_scene.h"
#include "ui_wall_scene.h"

#include "common_header.h"
#include "wall_custom_screen.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThread>

namespace {

const int kUnits = VIDEOWALL_SCREEN_UNITS;

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

} // namespace

WallScene::WallScene(bool bLoadCurScene, QWidget* parent)
    : WaitTaskWidget(parent, true, false), ui(new Ui::WallScene), m_nMode(1), m_lMaxXPos(kUnits), m_lMaxYPos(kUnits),
      m_lNextLayer(1024), m_lPixelWidth(0), m_lPixelHeight(0), m_bShowDrawRect(false), m_bDrawing(true),
      m_bLoadCurScene(bLoadCurScene), m_nShowType(0), m_bRightDrag(false), m_bLedEditing(false), m_pPreview(nullptr)
{
    ui->setupUi(this);
    setAcceptDrops(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, g_clrWallCanvas16);
    setPalette(pal);
    setAutoFillBackground(true);
    m_pPreview = new WallCustomScreen(this);
    m_pPreview->hide();
}

WallScene::~WallScene()
{
    delete m_pPreview;
    delete ui;
}

void WallScene::Log(int nLevel, int nLine, const QString& strText) const
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, "UI/wall_scene",
                            nLine, strText);
}

WallGeometry WallScene::Geometry() const
{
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
    m_lMaxXPos = wall.m_nCols * kUnits;
    m_lMaxYPos = wall.m_nRows * kUnits;
    m_oWallInfo = wall;
    m_oCapability = cap;

    if (wall.m_bLedScreen) {
        const WallGeometry g = Geometry();
        m_lPixelWidth = (wall.m_nCols - 1) * g.nScreenWidth + g.nLastWidth;
        m_lPixelHeight = (wall.m_nRows - 1) * g.nScreenHeight + g.nLastHeight;
    } else {
        int nWidth = 1;
        int nHeight = 1;
        if (CCommonUtil::GetRealPixel(wall.m_nOutFmt, nWidth, nHeight)) {
            m_lPixelWidth = nWidth * wall.m_nCols;
            m_lPixelHeight = nHeight * wall.m_nRows;
        }
    }

    if (wall.m_nWallType == VIDEOWALL_TYPE_DX) {
        std::list<CChannelBean> lstChn;
        Svc()->DevGetChannelList(wall.m_lDecoderId, CHN_TYPE_DECODE, 0, lstChn);
        m_oCapability.m_nMaxDecodePane = WallGeometry::ScalePaneLimit(
            cap.m_nMaxDecodePane, static_cast<int>(wall.m_mapBind.size()), static_cast<int>(lstChn.size()));
    } else {
        m_nShowType = 0;
    }

    m_listScreenArea.clear();
    for (int r = 0; r < wall.m_nRows; ++r) {
        for (int c = 0; c < wall.m_nCols; ++c) {
            ScreenArea s;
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
    return Geometry().DrawSize(width(), height()).width();
}

int WallScene::GetDrawHeight() const
{
    return Geometry().DrawSize(width(), height()).height();
}

int WallScene::Pos2ScreenX(int x) const
{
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
    screen = QRect(QPoint(Pos2ScreenX(pos.left()), Pos2ScreenY(pos.top())),
                   QPoint(Pos2ScreenX(pos.right()), Pos2ScreenY(pos.bottom())));
}

void WallScene::OnPos2Pixel(const QRect& pos, QRect& pixel)
{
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
    m_pPreview->resize(static_cast<int>((x2 - x1 + 1) * W / m_lPixelWidth),
                       static_cast<int>((y2 - y1 + 1) * H / m_lPixelHeight));
    m_pPreview->move(static_cast<int>(x1 * W / m_lPixelWidth), static_cast<int>(y1 * H / m_lPixelHeight));
}

QString WallScene::GetBindText(CHN_ID lChnId) const
{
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
    if (m_oWallInfo.m_nCols >= 1 && m_oWallInfo.m_nRows >= 1) {
        const int W = GetDrawWidth();
        const int H = GetDrawHeight();
        {
            // the screens with what is bound to them
            QPainter painter(this);
            painter.setBrush(g_clrWallCanvas19);
            for (const ScreenArea& s : m_listScreenArea) {
                CChannelBean chn;
                chn.m_nChnType = CHN_TYPE_DECODE;
                Svc()->GetChnInfo(s.chnId, chn);
                const QRect box(QPoint(Pos2ScreenX(s.area.left()), Pos2ScreenY(s.area.top())),
                                QPoint(Pos2ScreenX(s.area.right()), Pos2ScreenY(s.area.bottom())));
                QString strText;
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
            // the margins right of and below the drawing area
            QPainter painter(this);
            painter.setBrush(g_clrWallCanvas18);
            painter.drawRect(QRect(QPoint(W, 0), QPoint(width(), height())));
            painter.drawRect(QRect(QPoint(0, H), QPoint(width(), height())));
        }
    }
    WaitTaskWidget::paintEvent(event);
}
