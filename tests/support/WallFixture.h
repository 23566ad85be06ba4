#pragma once
// Shared pieces of the wall canvas tests: canvases on the demo walls or on a wall of the test's
// own, windows made of a few numbers, and the texts a widget paints.

#include "wall_scene.h"

#include "ServiceManager.h"
#include "VideoWallBeans.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLine>
#include <QMimeData>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>
#include <QTest>
#include <QVector>

namespace testsupport {

// A canvas on a demo wall, with the wall's decoder capability, shown at 1000 x 600.
inline WallScene* DemoCanvas(WALL_ID lWall, int nMode = 1, bool bLoadCurScene = true)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CVideoWallInfo wall;
    pSvc->VideoWallGetWall(lWall, wall);
    CADUCapability cap;
    pSvc->VideoWallGetCap(wall, cap);
    auto* pScene = new WallScene(bLoadCurScene);
    pScene->resize(1000, 600);
    pScene->SetMode(nMode);
    pScene->SetWall(wall, cap);
    pScene->LoadCurScene();
    pScene->show();
    return pScene;
}

// A wall of 1080p screens that only the test knows: screen n bound to channel 100 + n, driven by
// the demo site's decoding device (eight outputs, so a DX wall of four screens gets half the
// decoder's panes).
inline CVideoWallInfo LocalWall(int nWallType = VIDEOWALL_TYPE_DX, WALL_ID lWall = 1, int nCols = 2, int nRows = 2)
{
    CVideoWallInfo wall;
    wall.m_lWallId = lWall;
    wall.m_nWallType = nWallType;
    CVideoWallInfo demo;
    CServiceManager::GetInstance()->VideoWallGetWall(1, demo);
    wall.m_lDecoderId = demo.m_lDecoderId;
    wall.m_nCols = nCols;
    wall.m_nRows = nRows;
    wall.m_nOutFmt = 14;
    for (long long n = 1; n <= nCols * nRows; ++n)
        wall.m_mapBind[n].m_lChnId = 100 + n;
    return wall;
}

// A canvas in editing mode 2 (windows only on the canvas) on such a wall, shown at 1000 x 600.
inline WallScene* LocalCanvas(const CADUCapability& cap, const CVideoWallInfo& wall)
{
    auto* pScene = new WallScene(false);
    pScene->resize(1000, 600);
    pScene->SetMode(2);
    pScene->SetWall(wall, cap);
    pScene->show();
    return pScene;
}

inline WallScene* LocalCanvas(const CADUCapability& cap, int nWallType = VIDEOWALL_TYPE_DX, WALL_ID lWall = 1)
{
    return LocalCanvas(cap, LocalWall(nWallType, lWall));
}

inline CVideoWallSceneWndBean Wnd(long long lId, const QRect& area, int nLayout = 0, int nLayer = 1024)
{
    CVideoWallSceneWndBean w;
    w.m_lWndId = lId;
    w.m_nWndNo = static_cast<int>(lId > 0 ? lId : -lId);
    w.m_nLayout = nLayout;
    w.m_nLayer = nLayer;
    w.m_nLeft = area.left();
    w.m_nTop = area.top();
    w.m_nRight = area.right();
    w.m_nBottom = area.bottom();
    return w;
}

// A drag of one tree node (or of the binding grid, type 1001) dropped at a point; false when the
// target refused it as it entered.
inline bool DropNode(QWidget* pTarget, int nType, int nNodeType, const QVariant& id, const QPoint& pt)
{
    QMimeData data;
    data.setProperty("type", nType);
    data.setProperty("lNodeType", nNodeType);
    data.setProperty("id", id);
    QDragEnterEvent enter(pt, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(pTarget, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(pt, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &drop);
    return true;
}

// Where a grab for the eye goes: beside the test's own site folder, in the data folder the run
// was given, so that it outlives the site.
inline QString GrabPath(const QString& strName)
{
    return QDir(qEnvironmentVariable("TORVEL_DATA_DIR")).absoluteFilePath(QStringLiteral("../") + strName);
}

// Records what a widget paints: its texts, and its dotted lines (the split lines of a pane's frame).
class PaintRecorder : public QPaintDevice
{
public:
    explicit PaintRecorder(const QSize& size) : m_size(size), m_engine(this) {}
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&m_engine); }
    QStringList texts;
    QVector<QLine> lines;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 1000;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(PaintRecorder* pOwner) : QPaintEngine(AllFeatures), m_pOwner(pOwner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & QPaintEngine::DirtyPen)
                m_bDotted = state.pen().style() == Qt::DotLine;
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { m_pOwner->texts << item.text(); }
        void drawRects(const QRect*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLine* pLines, int nCount) override
        {
            for (int i = 0; m_bDotted && i < nCount; ++i)
                m_pOwner->lines << pLines[i];
        }
        void drawLines(const QLineF* pLines, int nCount) override
        {
            for (int i = 0; m_bDotted && i < nCount; ++i)
                m_pOwner->lines << pLines[i].toLine();
        }
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        Type type() const override { return User; }

    private:
        PaintRecorder* m_pOwner;
        bool m_bDotted = false;
    };

    QSize m_size;
    Engine m_engine;
};

// The texts the widget paints itself (children left out).
inline QStringList PaintedTexts(QWidget* pWidget)
{
    PaintRecorder rec(pWidget->size());
    pWidget->render(&rec, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return rec.texts;
}

// The dotted lines the widget paints itself (children left out).
inline QVector<QLine> DottedLines(QWidget* pWidget)
{
    PaintRecorder rec(pWidget->size());
    pWidget->render(&rec, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return rec.lines;
}

} // namespace testsupport
