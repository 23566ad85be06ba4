#include "wall_scene.h"
#include "ui_wall_scene.h"

#include "common_header.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "wall_custom_screen.h"
#include "wall_pane.h"
#include "wall_screen.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QThread>

namespace {

const int kUnits = VIDEOWALL_SCREEN_UNITS;

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

void ShowFailure(int nCode)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}

// Layers the decoder accepts; windows opened or raised take the next one above the rest.
const int kMinLayer = 10;
const int kMaxLayer = 2048;
const int kFirstLayer = 1024;

} // namespace

WallScene::WallScene(bool bLoadCurScene, QWidget* parent)
    : WaitTaskWidget(parent, true, false), ui(new Ui::WallScene), m_nMode(1), m_lMaxXPos(kUnits), m_lMaxYPos(kUnits),
      m_lNextLayer(1024), m_lPixelWidth(0), m_lPixelHeight(0), m_bShowDrawRect(false), m_bDrawing(true),
      m_bLoadCurScene(bLoadCurScene), m_pSelScreen(nullptr), m_nShowType(0), m_bRightDrag(false), m_bLedEditing(false),
      m_pPreview(nullptr)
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
    ClearWidgets();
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
        if (m_nMode != 0 && m_oCapability.m_bWndManage) {
            {
                QPainter painter(this);
                const QPixmap icon(QStringLiteral(":/pic/status/right-click-icon.png"));
                const QString strHint = tr("Right-click and drag to open a window.");
                const int iw = icon.width();
                const int ih = icon.height();
                const int tw = painter.fontMetrics().boundingRect(strHint).width();
                const int x0 = (W - (tw + iw + 40)) / 2;
                painter.setBrush(g_clrWallCanvas24);
                painter.drawRoundedRect(QRect(x0, 0, tw + iw + 41, ih + 1), 3, 3);
                painter.drawPixmap(x0 + 16, 0, icon);
                painter.setPen(g_clrWallCanvas23);
                painter.drawText(QRect(QPoint(x0 + 16 + iw, 0), QPoint(x0 + 24 + iw + tw, ih)), Qt::AlignCenter,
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

void WallScene::resizeEvent(QResizeEvent* event)
{
    for (WallScreen* pScreen : m_listScreen) {
        pScreen->RefreshGeometry();
        SetScreenMinSize(pScreen);
    }
    WaitTaskWidget::resizeEvent(event);
}

void WallScene::SetScreenMinSize(QWidget* pWidget)
{
    const long long nMinW = m_oCapability.m_nMinWndWidth;
    const long long nMinH = m_oCapability.m_nMinWndHeight;
    int nW = 1;
    int nH = 1;
    if (nMinW * nMinH == 0 || !CCommonUtil::GetRealPixel(m_oWallInfo.m_nOutFmt, nW, nH))
        return;
    if (m_lPixelWidth == 0 || m_lPixelHeight == 0)
        return;
    pWidget->setMinimumWidth(static_cast<int>(nMinW * GetDrawWidth() / m_lPixelWidth));
    pWidget->setMinimumHeight(static_cast<int>(nMinH * GetDrawHeight() / m_lPixelHeight));
}

void WallScene::ClearWidgets()
{
    qDeleteAll(m_listScreen);
    m_listScreen.clear();
    m_pSelScreen = nullptr;
    m_lNextLayer = kFirstLayer;
}

void WallScene::ClearSelection()
{
    if (m_pSelScreen)
        m_pSelScreen->SetSelected(false);
    m_pSelScreen = nullptr;
    emit select_changed();
}

void WallScene::SetScene(const CVideoWallScene& scene)
{
    ClearWidgets();
    ClearSelection();
    m_oScene = scene;
    m_lNextLayer = kMinLayer;
    for (CVideoWallSceneWndBean& wnd : m_oScene.m_listWnd) {
        if (m_oWallInfo.m_nWallType != VIDEOWALL_TYPE_DC && wnd.m_nWndKind != 0)
            continue;
        CreateScreen(wnd);
        if (wnd.m_nLayer > m_lNextLayer)
            m_lNextLayer = wnd.m_nLayer;
    }
    m_lNextLayer += 1;
    SortScreensByLayer();
    SetShowType(3);
    update();
}

WallScreen* WallScene::CreateScreen(CVideoWallSceneWndBean& wnd)
{
    if (m_oScene.m_bWallSeqRun == 1)
        wnd.m_lSeqId = m_oScene.m_lWallSeqId;
    auto* pScreen = new WallScreen(&m_lMaxXPos, &m_lMaxYPos, m_oWallInfo.m_lWallId, wnd, &m_oCapability,
                                   m_oWallInfo.m_nWallType, m_nMode, this);
    connect(pScreen, &WallScreen::ScreenSelected, this, &WallScene::OnScreenSelected);
    connect(pScreen, &WallScreen::sel_chn, this, &WallScene::sel_chn);
    connect(pScreen, &WallScreen::show_ptz, this, &WallScene::show_ptz);
    connect(pScreen, &WallScreen::finish_playback, this, &WallScene::finish_playback);
    connect(pScreen, &WallScreen::refresh_play_time, this, &WallScene::refresh_play_time);
    connect(pScreen, &WallScreen::convert_screen_2_pos_x, this, &WallScene::OnScreen2PosX);
    connect(pScreen, &WallScreen::convert_screen_2_pos_y, this, &WallScene::OnScreen2PosY);
    connect(pScreen, &WallScreen::convert_pos_2_screen, this, &WallScene::OnPos2Screen);
    connect(pScreen, &WallScreen::convert_pos_2_pixel, this, &WallScene::OnPos2Pixel);
    connect(pScreen, &WallScreen::alarm_screen_changed, this, &WallScene::alarm_screen_changed);
    connect(this, &WallScene::show_screen_coord, pScreen, &WallScreen::OnShowCoord);
    SetScreenMinSize(pScreen);
    m_listScreen.append(pScreen);
    pScreen->SetArea(QRect(QPoint(wnd.m_nLeft, wnd.m_nTop), QPoint(wnd.m_nRight, wnd.m_nBottom)), true);
    pScreen->UpdateStatus();
    pScreen->show();
    pScreen->SetPassThrough(m_bRightDrag);
    return pScreen;
}

void WallScene::UpdateSceneWnds()
{
    m_oScene.m_listWnd.clear();
    for (WallScreen* pScreen : m_listScreen)
        m_oScene.m_listWnd.push_back(pScreen->CollectPanes());
}

void WallScene::SortScreensByLayer()
{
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
    for (WallScreen* pScreen : m_listScreen)
        pScreen->RaiseAll();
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
    if (m_oCapability.m_bWndManage == 0)
        return;
    if (m_nMode != 2) {
        const int rc = Svc()->VideoWallSetLayer(m_oWallInfo.m_lWallId, pScreen->GetWndId(), nLayer);
        if (rc != 0) {
            ShowFailure(rc);
            return;
        }
    }
    pScreen->SetLayer(nLayer);
}

void WallScene::SetShowType(int nType)
{
    if (nType != 3)
        m_nShowType = nType;
    if (m_nShowType == 0) {
        for (WallScreen* pScreen : m_listScreen)
            pScreen->show();
    } else if (m_nShowType == 1) {
        for (WallScreen* pScreen : m_listScreen)
            pScreen->hide();
    } else {
        Log(3, __LINE__, QStringLiteral("Invalid show type [%1]").arg(m_nShowType));
        for (WallScreen* pScreen : m_listScreen)
            pScreen->hide();
    }
    SetDrawMode(m_bRightDrag);
    update();
}

void WallScene::SetDrawMode(bool bOn)
{
    m_bRightDrag = bOn;
    for (WallScreen* pScreen : m_listScreen)
        pScreen->SetPassThrough(bOn);
    setCursor(bOn && m_nShowType == 0 ? Qt::CrossCursor : Qt::ArrowCursor);
}

void WallScene::OnScreenSelected(WallScreen* pScreen, bool bMultiSel)
{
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
    if (!m_bLoadCurScene || m_nMode == 2)
        return;
    // a failed read shows an empty wall rather than a stale one
    CVideoWallScene scene;
    Svc()->VideoWallGetCurScene(m_oWallInfo.m_lWallId, m_oWallInfo.m_nWallType, scene);
    SetScene(scene);
}

const CVideoWallScene& WallScene::GetScene()
{
    UpdateSceneWnds();
    return m_oScene;
}

bool WallScene::UpdateScreens(const std::list<CEventEntry>& lstEntry, int nKind)
{
    bool bChanged = false;
    for (const CEventEntry& entry : lstEntry) {
        if (entry.m_lWallId != 0 && entry.m_lWallId != m_oWallInfo.m_lWallId)
            continue;
        if (UpdateScreen(entry.m_lObjectId, nKind))
            bChanged = true;
    }
    return bChanged;
}

bool WallScene::UpdateScreen(COMMON_ID lWndId, int nKind)
{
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
            PlaceScreen(pScreen);
            UpdateSceneWnds();
            return true;
        }
        return false;
    }
    if (nKind != 0)
        return false;
    CVideoWallSceneWndBean wnd;
    if (Svc()->VideoWallGetSceneWnd(m_oWallInfo.m_lWallId, lWndId, wnd) != 0) {
        Log(4, __LINE__, QStringLiteral("Failed to add wnd %1").arg(lWndId));
        return false;
    }
    CreateScreen(wnd);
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
    Q_UNUSED(pThread)
    UpdateSceneWnds();
}
