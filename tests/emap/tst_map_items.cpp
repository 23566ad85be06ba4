// Hot points and hot zones on the canvas: their geometry and colours, dragging and saving, the
// menus of both modes, the blinking alarm dot and the live pop-up.

#include "TestMain.h"
#include "map_graphicsitem.h"
#include "map_pointedit.h"
#include "mapwidget.h"

#include "UiWatch.h"
#include "WallFixture.h"
#include "map_test_kit.h"

#include "AvBeans.h"
#include "DeviceBeans.h"
#include "SimControl.h"
#include "txt_err_code.h"
#include "video_play.h"
#include "video_play_dlg.h"
#include "widget_form.h"

#include <QAction>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using testsupport::MenuCatcher;
using testsupport::Messages;

namespace {

// Exercises MapGraphicsItem, the hot point and hot zone item, on a real MapWidget canvas. The
// canvas is backed by a logged-in site whose service calls SimControl can fail, count or feed with
// alarms and channel states, and Messages records what the user would be told. init builds a
// frameless, scrollbar-free canvas exactly the size of kPicture, so scene and viewport pixels line
// up; cleanup tears everything down again for each row. The helpers find demo elements by name
// (ElementNamed), store a position and put the element on the canvas (Place), drive the viewport
// with synthetic mouse events (Mouse) and snapshot it (Grab). The tests read the item's own
// members and signals directly after each step.
const QRectF kPicture(-400, -300, 800, 600);

// Shorthand for the service singleton that every helper and check queries.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Every element of the demo maps, found from the map of "Lobby Entrance" up to its root.
CEmapPointBean ElementNamed(const std::string& strName)
{
    // Stays default-constructed when no element has the name; callers test its m_lId to tell a
    // missing name.
    CEmapPointBean element;
    // Climbs parent links from the lobby point's map while the read succeeds and the parent id is
    // positive, so lMap ends at the first map whose parent is 0 or below, or at the last one that
    // could be read.
    COMMON_ID lMap = maptest::LobbyPoint().m_lParentId;
    for (CEmapPointBean up; lMap > 0 && Svc()->EmapGetElement(lMap, up) == 0 && up.m_lParentId > 0;)
        lMap = up.m_lParentId;
    // Breadth-first walk from that root: each map taken from the front of the queue adds its child
    // maps to the back.
    QList<COMMON_ID> lstMap{lMap};
    while (!lstMap.isEmpty()) {
        CEmapBean map;
        // A map that cannot be read is skipped, together with everything below it.
        if (Svc()->EmapGetElement(lstMap.takeFirst(), map) != 0)
            continue;
        for (const CEmapPointBean& e : map.m_listElement) {
            // A later match overwrites an earlier one, so with duplicate names the last one
            // visited wins.
            if (e.m_strName == strName)
                element = e;
            // Elements of non-zero kind (zones, as pixels() treats them) are queued so their own
            // maps are searched in turn.
            if (e.m_nKind != 0)
                lstMap << e.m_lId;
        }
    }
    return element;
}

CEmapPointBean Stored(COMMON_ID lId)
{
    // The return code is ignored, so a failed read yields the default-constructed bean.
    CEmapPointBean point;
    Svc()->EmapGetElement(lId, point);
    return point;
}

QString ErrorText(int nCode)
{
    return TxtErrCode::GetInstance()->GetErrorText(nCode);
}

bool IsNear(QRgb actual, const QColor& expected, int nTolerance = 4)
{
    // Only red, green and blue are compared, each within nTolerance; with the default of 4, (3, 0,
    // 2) counts as near black and (5, 0, 0) does not.
    return qAbs(qRed(actual) - expected.red()) <= nTolerance && qAbs(qGreen(actual) - expected.green()) <= nTolerance &&
           qAbs(qBlue(actual) - expected.blue()) <= nTolerance;
}

// A colour as it shows over the canvas's black.
QColor OverBlack(const QColor& color)
{
    // Blending over black adds nothing, so each channel is just scaled by alpha: (0, 255, 0) at
    // alpha 0.2 shows as (0, 51, 0).
    const double a = color.alphaF();
    return QColor(qRound(color.red() * a), qRound(color.green() * a), qRound(color.blue() * a));
}

QString Hex(QRgb rgb)
{
    // Gives "#rrggbb" text for the failure messages of the colour checks.
    return QColor(rgb).name();
}

} // namespace

// init and cleanup run around every test function and every data row, so each row gets its own
// site, message recorder and canvas.
class TestMapItems : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nullIcon();
    void pixels_data();
    void pixels();
    void move_data();
    void move();
    void refusedSaveRestores_data();
    void refusedSaveRestores();
    void menus_data();
    void menus();
    void menuEntries_data();
    void menuEntries();
    void doubleClick_data();
    void doubleClick();
    void blinking_data();
    void blinking();
    void blinkPhaseKept();
    void failedAlarmQueryKeepsState();
    void dotOnPhase();
    void previewOffline();
    void fifthRefusedAndReplay();
    void deviceGoneIsSilent();
    void recorderCodeKeepsChannel();
    void closePlayView();
    void hiddenWithTheCanvas();

private:
    // The item of a stored element on the canvas at (x, y), as the canvas places it.
    MapGraphicsItem* Place(const std::string& strName, int nX = 0, int nY = 0, int nColor = -1);
    // Takes the bean by value, so the new position stays local until the store accepts it.
    MapGraphicsItem* Place(CEmapPointBean element, int nX, int nY);
    // Sends one synthetic event to the viewport at the view point of a scene point.
    void Mouse(QEvent::Type type, const QPointF& ptScene, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Snapshot of the viewport in opaque RGB32.
    QImage Grab() const;
    // The item's colour entry named strColour, its menus opened once by a right click first as a
    // user's would be: they are made at the first one.
    QAction* ColourAction(MapGraphicsItem* pItem, const QString& strColour);

    // Created first in init and released last in cleanup.
    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    // Collects the texts and kinds of the messages shown to the user, read through All and Kinds
    // and emptied with Clear.
    std::unique_ptr<Messages> m_pMessages;
    // Reset in cleanup before the faults are cleared and before the messages and the site go.
    std::unique_ptr<MapWidget> m_pCanvas;
};

void TestMapItems::init()
{
    // Registered so that QSignalSpy can record these signal arguments and value<>() can unpack
    // them.
    qRegisterMetaType<COMMON_ID>("COMMON_ID");
    qRegisterMetaType<WidgetForm*>();
    qRegisterMetaType<MapGraphicsItem*>();
    m_pSite.reset(new testsupport::LoggedInSite());
    // If the login fails, the row fails here before any canvas is built.
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    m_pCanvas.reset(new MapWidget);
    // The picture exactly fills the view, so scene and view pixels line up.
    m_pCanvas->setFrameShape(QFrame::NoFrame);
    m_pCanvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pCanvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An 800×600 viewport over an 800×600 scene rect leaves nothing to scroll, so one scene unit
    // is one viewport pixel.
    m_pCanvas->Scene()->setSceneRect(kPicture);
    // Black background is the base that OverBlack and the "canvas shows through" checks assume.
    m_pCanvas->Scene()->setBackgroundBrush(Qt::black);
    m_pCanvas->resize(kPicture.size().toSize());
    m_pCanvas->show();
    // Waits until the window is mapped, so grabs and mouse events reach a real viewport.
    QVERIFY(QTest::qWaitForWindowExposed(m_pCanvas.get()));
}

void TestMapItems::cleanup()
{
    // Watching stops before the canvas is destroyed.
    testsupport::StopWatching();
    m_pCanvas.reset();
    // Any fault queued but not consumed by this row is dropped, so it cannot fail a call in the
    // next row.
    SimControl::ClearFaults();
    m_pMessages.reset();
    m_pSite.reset();
}

MapGraphicsItem* TestMapItems::Place(const std::string& strName, int nX, int nY, int nColor)
{
    CEmapPointBean element = ElementNamed(strName);
    // An unknown name gives nullptr, which each test's QVERIFY turns into a failure.
    if (element.m_lId < 0)
        return nullptr;
    // The default of -1 keeps the stored colour; any value of 0 or above replaces it before the
    // save.
    if (nColor >= 0)
        element.m_nColor = nColor;
    return Place(element, nX, nY);
}

MapGraphicsItem* TestMapItems::Place(CEmapPointBean element, int nX, int nY)
{
    element.m_nX = nX;
    element.m_nY = nY;
    // Only elements with a positive id are saved first, and a refused save gives no item at all;
    // an id of 0 or below goes straight onto the canvas.
    if (element.m_lId > 0 && Svc()->EmapModifyElement(element) != 0)
        return nullptr;
    return m_pCanvas->AddItem(element);
}

QAction* TestMapItems::ColourAction(MapGraphicsItem* pItem, const QString& strColour)
{
    // Only when the item has no QAction children yet is the right click sent, at 8 pixels into the
    // icon, with the catcher alive just for that click.
    if (pItem->findChildren<QAction*>().isEmpty()) {
        MenuCatcher catcher;
        const QPointF ptIcon = pItem->pos() + QPointF(8, 8);
        Mouse(QEvent::MouseButtonPress, ptIcon, Qt::RightButton);
        Mouse(QEvent::MouseButtonRelease, ptIcon, Qt::RightButton);
    }
    // Every QAction descendant is searched, so entries of the colour submenu are found too; no
    // match gives nullptr.
    for (QAction* pAction : pItem->findChildren<QAction*>()) {
        if (pAction->text() == strColour)
            return pAction;
    }
    return nullptr;
}

void TestMapItems::Mouse(QEvent::Type type, const QPointF& ptScene, Qt::MouseButton button,
                         Qt::KeyboardModifiers modifiers)
{
    QWidget* pViewport = m_pCanvas->viewport();
    // The scene point goes through the view's transform to viewport coordinates; the global
    // position comes from the rounded point.
    const QPointF pt = m_pCanvas->viewportTransform().map(ptScene);
    // No button is held after a release; for press, move and double click the given button counts
    // as held, so the moves report a drag.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // Move events carry NoButton as their own button, as Qt's move events do; the held button is
    // in buttons.
    QMouseEvent event(type, pt, pViewport->mapToGlobal(pt.toPoint()), type == QEvent::MouseMove ? Qt::NoButton : button,
                      buttons, modifiers);
    // sendEvent delivers synchronously, so the item has handled the event when Mouse returns.
    QApplication::sendEvent(pViewport, &event);
}

QImage TestMapItems::Grab() const
{
    // RGB32 makes every pixel() opaque, so IsNear compares colours only.
    return m_pCanvas->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// ---- geometry and drawing ----

void TestMapItems::nullIcon()
{
    // A point found by a device code that names no device never loads its icon.
    CEmapPointBean point = ElementNamed("Lobby Entrance");
    point.m_strDevCode = "NO-SUCH-DEVICE";
    // Built directly, not through the canvas, so nothing is stored or shown.
    MapGraphicsItem item(point, true);
    QVERIFY(item.m_rect.isNull());
    // With no icon, the empty icon rect grows by 20 on the left, top and right and by 30 below,
    // which gives a 40×50 box at (-20, -20).
    QCOMPARE(item.boundingRect(), QRectF(-20, -20, 40, 50));
    // The shape is empty, so not even the origin counts as a hit.
    QVERIFY(item.shape().isEmpty());
    QVERIFY(!item.contains(QPointF(0, 0)));
    QCOMPARE(item.m_nChnType, 10);
    // Nothing to click on, and nothing saved from it.
    QCOMPARE(item.m_pointBean.m_lLinkId, point.m_lLinkId);
}

void TestMapItems::pixels_data()
{
    QTest::addColumn<QString>("strQName");
    // Colour index handed to Place and to GetItemColors.
    QTest::addColumn<int>("nColor");
    QTest::addColumn<bool>("bSelected");
    // When non-empty, the row also saves an enlarged crop under this file name.
    QTest::addColumn<QString>("strGrab");

    QTest::newRow("pin green") << QStringLiteral("Lobby Entrance") << 0 << false << QString();
    QTest::newRow("pin red selected") << QStringLiteral("Lobby Entrance") << 2 << true
                                      << QStringLiteral("emap_item_red_pin_selected.png");
    QTest::newRow("pin gray") << QStringLiteral("Alarm Input 1") << 5 << false << QString();
    QTest::newRow("zone blue") << QStringLiteral("HQ Ground Floor") << 4 << false
                               << QStringLiteral("emap_item_blue_zone.png");
    QTest::newRow("zone blue selected") << QStringLiteral("HQ Ground Floor") << 4 << true << QString();
    QTest::newRow("zone yellow") << QStringLiteral("HQ Ground Floor") << 3 << false << QString();
    QTest::newRow("pin black selected") << QStringLiteral("Lobby Entrance") << 6 << true << QString();
}

void TestMapItems::pixels()
{
    QFETCH(QString, strQName);
    const std::string strName = strQName.toStdString();
    QFETCH(int, nColor);
    QFETCH(bool, bSelected);
    QFETCH(QString, strGrab);

    // The element's kind, not the row, decides pin or zone; the colour index overrides the stored
    // one.
    MapGraphicsItem* pItem = Place(strName, 0, 0, nColor);
    QVERIFY(pItem);
    // Half a pixel in, a one-pixel outline on whole item coordinates covers whole pixels.
    pItem->setPos(0.5, 0.5);
    pItem->setSelected(bSelected);
    QVERIFY(!pItem->m_pixmap.isNull());
    const int w = pItem->m_rect.width();
    const int h = pItem->m_rect.height();
    // The same margins as in nullIcon: a 32×32 icon would give (-20, -20, 72, 82).
    QCOMPARE(pItem->boundingRect(), QRectF(-20, -20, w + 40, h + 50));

    QColor border, fill, selectedBorder, selectedFill;
    // Fills in the four colours the item uses for this index.
    MapPointEdit::GetItemColors(nColor, border, fill, selectedBorder, selectedFill);
    const QColor outlineColor = bSelected ? selectedBorder : border;
    // The fill is composited over black, while the outline is compared as an opaque colour.
    const QColor fillColor = OverBlack(bSelected ? selectedFill : fill);

    const QImage image = Grab();
    // The pixel of item coordinate (i, j).
    const QPoint origin = m_pCanvas->mapFromScene(QPointF(0, 0));
    // Indexed from the scene origin, not from pos(), so the half-pixel offset stays inside pixel
    // (i, j).
    auto at = [&](int i, int j) { return image.pixel(origin.x() + i, origin.y() + j); };
    // Non-zero kind is treated as a zone, as in ElementNamed.
    const bool bZone = pItem->m_pointBean.m_nKind != 0;
    // Left edge of the outline at mid-height (just below the vertex of the pin's circle, where the
    // line runs straight down); inside it, the fill (the label's margin, or the pin's tip below
    // the circle).
    const QRgb outline = at(-3, bZone ? h / 2 : h / 2 + 1);
    const QRgb inside = bZone ? at(-2, h / 2) : at(w / 2, h + 5);
    // Pin outlines may differ by 10 per channel, zone outlines by 4; a failure prints the actual
    // against the expected colour.
    QVERIFY2(IsNear(outline, outlineColor, bZone ? 4 : 10), qPrintable(Hex(outline) + " for " + outlineColor.name()));
    QVERIFY2(IsNear(inside, fillColor), qPrintable(Hex(inside) + " for " + fillColor.name()));
    // Outside the outline the canvas shows through.
    QVERIFY(IsNear(at(-6, h / 2), Qt::black));
    // Only the icon is hit.
    QVERIFY(pItem->contains(QPointF(w / 2, h / 2)));
    // h + 12 lies inside the lower margin of the bounding rect, which reaches h + 30, yet outside
    // the shape.
    QVERIFY(!pItem->contains(QPointF(w / 2, h + 12)));
    // The tooltip is the element's name.
    QCOMPARE(pItem->toolTip(), QString::fromStdString(strName));

    if (!strGrab.isEmpty()) {
        // The bounding rect in scene coordinates, widened by 4 pixels each way, is moved to
        // viewport pixels by origin and saved at four times its size.
        const QRect rc = pItem->mapRectToScene(pItem->boundingRect()).toAlignedRect().adjusted(-4, -4, 4, 4);
        QVERIFY(image.copy(rc.translated(origin)).scaled(rc.size() * 4).save(testsupport::GrabPath(strGrab)));
    }
}

// ---- moving ----

void TestMapItems::move_data()
{
    QTest::addColumn<QPointF>("ptCursor");
    QTest::addColumn<int>("nModifiers");
    QTest::addColumn<bool>("bReview");
    // in icon widths and heights from the edges: the position expected (W and H filled in)
    QTest::addColumn<QPointF>("ptExpected");
    QTest::addColumn<QPoint>("ptIconFromEdge");

    const int n = 0;
    // ptIconFromEdge: 1 when the coordinate is the right (bottom) edge minus the icon's size.
    QTest::newRow("inside") << QPointF(108, 58) << n << false << QPointF(100, 50) << QPoint(0, 0);
    // Clamped at the right: x is 400 minus the icon width (ptIconFromEdge 1), so the icon's right
    // edge meets the picture's.
    QTest::newRow("past right") << QPointF(450, 58) << n << false << QPointF(400, 58) << QPoint(1, 0);
    QTest::newRow("past bottom") << QPointF(108, 350) << n << false << QPointF(108, 300) << QPoint(0, 1);
    // At the left and top the icon's own corner sits on the edge, so no icon size is subtracted.
    QTest::newRow("past left: icon on the edge")
        << QPointF(-450, 58) << n << false << QPointF(-400, 58) << QPoint(0, 0);
    QTest::newRow("past top: icon on the edge")
        << QPointF(108, -350) << n << false << QPointF(108, -300) << QPoint(0, 0);
    // With a 32-wide icon, no x beyond 368 keeps the icon inside, so even a cursor at 395 is
    // clamped to the right edge.
    QTest::newRow("past top near the right corner")
        << QPointF(395, -350) << n << false << QPointF(400, -300) << QPoint(1, 0);
    QTest::newRow("past bottom right") << QPointF(450, 350) << n << false << QPointF(400, 300) << QPoint(1, 1);
    QTest::newRow("past top right") << QPointF(450, -350) << n << false << QPointF(400, -300) << QPoint(1, 0);
    QTest::newRow("past top left") << QPointF(-450, -350) << n << false << QPointF(-400, -300) << QPoint(0, 0);
    QTest::newRow("past bottom left") << QPointF(-450, 350) << n << false << QPointF(-400, 300) << QPoint(0, 1);
    // With Shift held the item stays where it was placed.
    QTest::newRow("shift holds") << QPointF(108, 58) << int(Qt::ShiftModifier) << false << QPointF(0, 0)
                                 << QPoint(0, 0);
    QTest::newRow("review never drags") << QPointF(108, 58) << n << true << QPointF(0, 0) << QPoint(0, 0);
}

void TestMapItems::move()
{
    QFETCH(QPointF, ptCursor);
    QFETCH(int, nModifiers);
    QFETCH(bool, bReview);
    QFETCH(QPointF, ptExpected);
    QFETCH(QPoint, ptIconFromEdge);

    MapGraphicsItem* pItem = Place("Lobby Entrance", 0, 0);
    QVERIFY(pItem);
    pItem->setReviewMode(bReview);
    // Turns the row's edge flags into positions: "past right" with a 32-wide icon expects x = 400
    // - 32 = 368.
    const QPointF expected(ptExpected.x() - ptIconFromEdge.x() * pItem->m_pixmap.width(),
                           ptExpected.y() - ptIconFromEdge.y() * pItem->m_pixmap.height());
    // Counts the item's release signal; one is expected per release in every row.
    QSignalSpy spyReleased(pItem, &MapGraphicsItem::selectOrignals);
    // Zeroes the call counts, so only this drag's saves are counted.
    SimControl::ResetCallCounts();

    const auto modifiers = Qt::KeyboardModifiers(nModifiers);
    // One move to (50, 30) before the final one, so the drag is under way when the cursor leaves
    // the picture.
    Mouse(QEvent::MouseButtonPress, QPointF(8, 8), Qt::LeftButton, modifiers);
    Mouse(QEvent::MouseMove, QPointF(50, 30), Qt::LeftButton, modifiers);
    Mouse(QEvent::MouseMove, ptCursor, Qt::LeftButton, modifiers);
    Mouse(QEvent::MouseButtonRelease, ptCursor, Qt::LeftButton, modifiers);

    QCOMPARE(pItem->pos(), expected);
    // Whatever the cursor did, the whole icon stays inside the picture.
    QVERIFY(kPicture.contains(QRectF(pItem->pos(), QSizeF(pItem->m_pixmap.size()))));
    QCOMPARE(spyReleased.count(), 1);
    // Saved on every release in edit mode, also where the item did not move; never in review.
    QCOMPARE(SimControl::CallCount("EmapModifyElement"), bReview ? 0 : 1);
    const CEmapPointBean stored = Stored(pItem->m_pointBean.m_lId);
    // Store and bean agree; where nothing moved, both still hold (0, 0) from Place.
    QCOMPARE(QPoint(stored.m_nX, stored.m_nY), expected.toPoint());
    QCOMPARE(QPoint(pItem->m_pointBean.m_nX, pItem->m_pointBean.m_nY), expected.toPoint());
}

void TestMapItems::refusedSaveRestores_data()
{
    QTest::addColumn<bool>("bColour");
    QTest::newRow("move") << false;
    QTest::newRow("colour") << true;
}

void TestMapItems::refusedSaveRestores()
{
    QFETCH(bool, bColour);
    // Placed at (10, 20) in colour 0, the state every refused save must bring back.
    MapGraphicsItem* pItem = Place("Lobby Entrance", 10, 20, 0);
    QVERIFY(pItem);
    QSignalSpy spyReleased(pItem, &MapGraphicsItem::selectOrignals);
    // The menus are built before the fault is armed, so the single queued failure is left for the
    // move or the colour save.
    QAction* pRed = ColourAction(pItem, QStringLiteral("Red"));
    QVERIFY(pRed);
    const int nCode = 2029;
    SimControl::FailNext("EmapModifyElement", 1, nCode);

    if (bColour) {
        pRed->trigger();
    } else {
        // The press is 8 pixels into the icon at (10, 20), and the 100-pixel move shows the item
        // at (110, 120) while it is dragged.
        Mouse(QEvent::MouseButtonPress, QPointF(18, 28), Qt::LeftButton);
        Mouse(QEvent::MouseMove, QPointF(118, 128), Qt::LeftButton);
        QCOMPARE(pItem->pos(), QPointF(110, 120));
        Mouse(QEvent::MouseButtonRelease, QPointF(118, 128), Qt::LeftButton);
        // A refused release sends no release signal.
        QCOMPARE(spyReleased.count(), 0);
    }
    // Exactly one message, the service's text for the code, of kind 0.
    QCOMPARE(m_pMessages->All(), QStringList{ErrorText(nCode)});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    // Position, colour and the bean's stored coordinates are all back to what they were before the
    // refused step.
    QCOMPARE(pItem->pos(), QPointF(10, 20));
    QCOMPARE(pItem->m_pointBean.m_nColor, 0);
    QCOMPARE(QPoint(pItem->m_pointBean.m_nX, pItem->m_pointBean.m_nY), QPoint(10, 20));

    // The next save, of something else, does not carry what failed.
    Mouse(QEvent::MouseButtonPress, QPointF(18, 28), Qt::LeftButton);
    // Press and release without moving still save (see move), now with nothing failing.
    Mouse(QEvent::MouseButtonRelease, QPointF(18, 28), Qt::LeftButton);
    const CEmapPointBean stored = Stored(pItem->m_pointBean.m_lId);
    QCOMPARE(QPoint(stored.m_nX, stored.m_nY), QPoint(10, 20));
    QCOMPARE(stored.m_nColor, 0);

    // And an accepted colour change is stored and drawn.
    QAction* pBlue = ColourAction(pItem, QStringLiteral("Blue"));
    QVERIFY(pBlue);
    pBlue->trigger();
    // "Blue", fifth in the colour menu of menus(), is stored as 4.
    QCOMPARE(Stored(pItem->m_pointBean.m_lId).m_nColor, 4);
    QCOMPARE(pItem->m_pointBean.m_nColor, 4);
}

// ---- menus ----

void TestMapItems::menus_data()
{
    QTest::addColumn<QString>("strQName");
    QTest::addColumn<bool>("bReview");
    QTest::addColumn<QStringList>("lstTexts");

    // In edit mode points and zones show the same menu.
    const QStringList edit{"Color", "Delete"};
    const QStringList alarmsOnly{"Show Alarm Info", "Clear Alarm"};
    QTest::newRow("edit: video point") << QStringLiteral("Lobby Entrance") << false << edit;
    QTest::newRow("edit: zone") << QStringLiteral("HQ Ground Floor") << false << edit;
    QTest::newRow("review: video point") << QStringLiteral("Lobby Entrance") << true
                                         << QStringList{"Live View", "Playback", "Show Alarm Info", "Clear Alarm"};
    QTest::newRow("review: alarm input") << QStringLiteral("Alarm Input 1") << true << alarmsOnly;
    // "#unreadable" is not an element name; menus() builds that point from the lobby record with a
    // link id of its own.
    QTest::newRow("review: unreadable channel") << QStringLiteral("#unreadable") << true << alarmsOnly;
    QTest::newRow("review: zone shows none") << QStringLiteral("HQ Ground Floor") << true << QStringList();
}

void TestMapItems::menus()
{
    QFETCH(QString, strQName);
    const std::string strName = strQName.toStdString();
    QFETCH(bool, bReview);
    QFETCH(QStringList, lstTexts);

    MapGraphicsItem* pItem = nullptr;
    if (strName == "#unreadable") {
        CEmapPointBean point = ElementNamed("Lobby Entrance");
        point.m_lLinkId = 987654321;
        // The service refuses to store such a point; the item is made of the record alone.
        pItem = m_pCanvas->AddItem(point);
        // Not placed through Place, so the position is set directly.
        pItem->setPos(0, 0);
    } else {
        pItem = Place(strName, 0, 0);
    }
    QVERIFY(pItem);
    pItem->setReviewMode(bReview);
    QSignalSpy spyOne(pItem, &MapGraphicsItem::selectOne);

    MenuCatcher catcher;
    Mouse(QEvent::MouseButtonPress, QPointF(8, 8), Qt::RightButton);
    // When no menu is expected, the pause before the release leaves time for one to appear, so a
    // false bSeen means something.
    if (lstTexts.isEmpty())
        QTest::qWait(100);
    Mouse(QEvent::MouseButtonRelease, QPointF(8, 8), Qt::RightButton);
    QCOMPARE(catcher.bSeen, !lstTexts.isEmpty());
    // The entries in order, compared as caught by the catcher.
    QCOMPARE(catcher.lstTexts, lstTexts);
    // A right click with a menu selects the item as a left click does; any right click asks the
    // canvas to make it the only one selected, which the canvas does.
    QVERIFY(pItem->isSelected());
    // selectOne is sent once with the item itself, also for the zone in review mode, which shows
    // no menu.
    QCOMPARE(spyOne.count(), 1);
    QCOMPARE(spyOne.at(0).at(0).value<MapGraphicsItem*>(), pItem);
    if (strName == "Lobby Entrance" && !bReview) {
        QMenu* pColors = nullptr;
        for (QAction* pAction : pItem->findChildren<QAction*>()) {
            if (pAction->text() == QStringLiteral("Green"))
                pColors = qobject_cast<QMenu*>(pAction->associatedWidgets().value(0));
        }
        QVERIFY(pColors);
        QStringList lstColors;
        for (QAction* pAction : pColors->actions())
            lstColors << pAction->text();
        // The colour entries in order; their positions match the indices stored, as "Blue" with 4
        // shows.
        QCOMPARE(lstColors, (QStringList{"Green", "White", "Red", "Yellow", "Blue", "Gray", "Black"}));
    }
}

void TestMapItems::menuEntries_data()
{
    QTest::addColumn<bool>("bReview");
    QTest::addColumn<QString>("strEntry");
    QTest::newRow("Delete") << false << "Delete";
    QTest::newRow("Playback") << true << "Playback";
    QTest::newRow("Show Alarm Info") << true << "Show Alarm Info";
    QTest::newRow("Clear Alarm") << true << "Clear Alarm";
}

void TestMapItems::menuEntries()
{
    QFETCH(bool, bReview);
    QFETCH(QString, strEntry);
    MapGraphicsItem* pItem = Place("Lobby Entrance", 0, 0);
    QVERIFY(pItem);
    pItem->setReviewMode(bReview);
    QSignalSpy spyDelete(pItem, &MapGraphicsItem::deleteItemSelf);
    QSignalSpy spyPlayback(pItem, &MapGraphicsItem::playbackSig);
    QSignalSpy spyAlarm(pItem, &MapGraphicsItem::showAlarmDlgSig);
    QSignalSpy spyClear(pItem, &MapGraphicsItem::clearAlarmSig);

    // The canvas asks before it deletes; No keeps the point.
    QString strQuestion;
    if (strEntry == QStringLiteral("Delete"))
        testsupport::AnswerQuestion(false, &strQuestion);
    // Given the entry's text, the catcher picks that entry, as the signal checks below expect.
    MenuCatcher catcher(strEntry);
    Mouse(QEvent::MouseButtonPress, QPointF(8, 8), Qt::RightButton);
    Mouse(QEvent::MouseButtonRelease, QPointF(8, 8), Qt::RightButton);
    QVERIFY(catcher.bSeen);
    if (strEntry == QStringLiteral("Delete")) {
        // Handed over after the press is done with the item.
        QTRY_COMPARE(spyDelete.count(), 1);
        QCOMPARE(spyDelete.at(0).at(0).value<MapGraphicsItem*>(), pItem);
        // QTRY because the question is asked asynchronously.
        QTRY_COMPARE(strQuestion, QStringLiteral("Do you want to delete it?"));
        CEmapPointBean stored;
        // The record is still readable, since No kept the point.
        QCOMPARE(Svc()->EmapGetElement(pItem->m_pointBean.m_lId, stored), 0);
    } else if (strEntry == QStringLiteral("Playback")) {
        QCOMPARE(spyPlayback.count(), 1);
        // Playback carries the linked channel's id, while Show Alarm Info carries the element's
        // own id.
        QCOMPARE(spyPlayback.at(0).at(0).value<COMMON_ID>(), pItem->m_pointBean.m_lLinkId);
    } else if (strEntry == QStringLiteral("Show Alarm Info")) {
        QCOMPARE(spyAlarm.count(), 1);
        QCOMPARE(spyAlarm.at(0).at(0).value<COMMON_ID>(), pItem->m_pointBean.m_lId);
    } else {
        QCOMPARE(spyClear.count(), 1);
        QCOMPARE(spyClear.at(0).at(0).value<MapGraphicsItem*>(), pItem);
        // Clear Alarm hands over the item and true.
        QCOMPARE(spyClear.at(0).at(1).toBool(), true);
    }
}

void TestMapItems::doubleClick_data()
{
    QTest::addColumn<QString>("strQName");
    QTest::addColumn<bool>("bReview");
    QTest::addColumn<bool>("bToMap");
    QTest::addColumn<bool>("bVideo");
    QTest::newRow("zone in edit mode") << QStringLiteral("HQ Ground Floor") << false << true << false;
    QTest::newRow("zone in review") << QStringLiteral("HQ Ground Floor") << true << true << false;
    QTest::newRow("point in review") << QStringLiteral("Lobby Entrance") << true << false << true;
    QTest::newRow("point in edit mode") << QStringLiteral("Lobby Entrance") << false << false << false;
}

void TestMapItems::doubleClick()
{
    QFETCH(QString, strQName);
    const std::string strName = strQName.toStdString();
    QFETCH(bool, bReview);
    QFETCH(bool, bToMap);
    QFETCH(bool, bVideo);
    MapGraphicsItem* pItem = Place(strName, 0, 0);
    QVERIFY(pItem);
    pItem->setReviewMode(bReview);
    QSignalSpy spyMap(pItem, &MapGraphicsItem::backToSlefMap);
    QSignalSpy spyVideo(pItem, &MapGraphicsItem::openVideo);
    // Press, release, double click, release, in the order Qt delivers a real double click.
    Mouse(QEvent::MouseButtonPress, QPointF(8, 8), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QPointF(8, 8), Qt::LeftButton);
    Mouse(QEvent::MouseButtonDblClick, QPointF(8, 8), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, QPointF(8, 8), Qt::LeftButton);
    // A zone asks for its own map by its element id in both modes; a point opens live video, and a
    // live widget, only in review.
    QCOMPARE(spyMap.count(), bToMap ? 1 : 0);
    if (bToMap)
        QCOMPARE(spyMap.at(0).at(0).value<COMMON_ID>(), pItem->m_pointBean.m_lId);
    QCOMPARE(spyVideo.count(), bVideo ? 1 : 0);
    QCOMPARE(pItem->m_pLiveWdt != nullptr, bVideo);
    // The clicks never move the item.
    QCOMPARE(pItem->pos(), QPointF(0, 0));
}

// ---- alarms ----

void TestMapItems::blinking_data()
{
    QTest::addColumn<bool>("bAlarm");
    QTest::addColumn<QString>("strDo");
    QTest::addColumn<bool>("bBlinks");
    QTest::newRow("review with alarms") << true << "review" << true;
    QTest::newRow("review without alarms") << false << "review" << false;
    QTest::newRow("edit mode with alarms") << true << "edit" << false;
    QTest::newRow("alarm state set") << false << "set" << true;
    QTest::newRow("alarm state cleared") << true << "clear" << false;
}

void TestMapItems::blinking()
{
    QFETCH(bool, bAlarm);
    QFETCH(QString, strDo);
    QFETCH(bool, bBlinks);
    MapGraphicsItem* pItem = Place("Lobby Entrance", 0, 0);
    QVERIFY(pItem);
    if (bAlarm) {
        // Raises an alarm on the point's linked channel; the point's related alarms are then
        // checked to be non-empty before the item is asked.
        SimControl::RaiseAlarm(1, pItem->m_pointBean.m_lLinkId);
        std::list<long long> lstAlarm;
        QVERIFY(Svc()->EmapGetRelatedAlarm(pItem->m_pointBean.m_lId, lstAlarm) == 0 && !lstAlarm.empty());
    }
    pItem->setReviewMode(true);
    // Entering review mode reads the alarms; the timer runs only when there were any.
    QCOMPARE(pItem->m_pBlinkTimer->isActive(), bAlarm);
    if (strDo == QStringLiteral("edit"))
        pItem->setReviewMode(false);
    else if (strDo == QStringLiteral("set"))
        pItem->SetAlarmState(true);
    else if (strDo == QStringLiteral("clear"))
        pItem->SetAlarmState(false);

    QCOMPARE(pItem->m_hasAlarm, bBlinks);
    QCOMPARE(pItem->m_pBlinkTimer->isActive(), bBlinks);
    // The 600 ms interval is only checked while blinking; otherwise the value is compared with
    // itself.
    QCOMPARE(pItem->m_pBlinkTimer->interval(), bBlinks ? 600 : pItem->m_pBlinkTimer->interval());
    if (bBlinks) {
        // Each phase must come within 2 s: first the dot is shown, then it is hidden.
        QTRY_VERIFY_WITH_TIMEOUT(pItem->m_isDotShown, 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!pItem->m_isDotShown, 2000);
    } else {
        QVERIFY(!pItem->m_isDotShown);
    }
}

void TestMapItems::blinkPhaseKept()
{
    MapGraphicsItem* pItem = Place("Lobby Entrance", 0, 0);
    QVERIFY(pItem);
    SimControl::RaiseAlarm(1, pItem->m_pointBean.m_lLinkId);
    pItem->setReviewMode(true);
    QTRY_VERIFY_WITH_TIMEOUT(pItem->m_isDotShown, 2000);
    // Taken while the dot is shown, to prove that the calls below do not restart the timer.
    const int nRemaining = pItem->m_pBlinkTimer->remainingTime();
    pItem->setReviewMode(true);
    pItem->SetAlarmState(true);
    QVERIFY(pItem->m_isDotShown);
    QVERIFY(pItem->m_pBlinkTimer->isActive());
    // A restarted timer would show a longer remaining time; the same phase and dot must carry on.
    QVERIFY(pItem->m_pBlinkTimer->remainingTime() <= nRemaining);
}

void TestMapItems::failedAlarmQueryKeepsState()
{
    MapGraphicsItem* pItem = Place("Lobby Entrance", 0, 0);
    QVERIFY(pItem);
    SimControl::RaiseAlarm(1, pItem->m_pointBean.m_lLinkId);
    pItem->setReviewMode(true);
    QVERIFY(pItem->m_pBlinkTimer->isActive());

    // Fails only the next alarm query, with a service error code.
    SimControl::FailNext("EmapGetRelatedAlarm", 1, 1004);
    pItem->setReviewMode(true);
    QVERIFY(pItem->m_hasAlarm);
    QVERIFY(pItem->m_pBlinkTimer->isActive());
    // The failure leaves the alarm and the blinking as they were, and writes this line to the
    // client log.
    QTRY_VERIFY(testsupport::ClientLog().contains(
        QStringLiteral("related alarms of hot point %1 not read").arg(pItem->m_pointBean.m_lId)));

    // Only a successful empty answer ends the blinking.
    QCOMPARE(Svc()->EmapClearAlarm(pItem->m_pointBean.m_lId), 0);
    pItem->setReviewMode(true);
    QVERIFY(!pItem->m_hasAlarm);
    QVERIFY(!pItem->m_pBlinkTimer->isActive());
    QVERIFY(!pItem->m_isDotShown);

    // A point without alarms does not start blinking on a failed answer either.
    SimControl::FailNext("EmapGetRelatedAlarm", 1, 1004);
    pItem->setReviewMode(true);
    QVERIFY(!pItem->m_hasAlarm);
    QVERIFY(!pItem->m_pBlinkTimer->isActive());
}

void TestMapItems::dotOnPhase()
{
    // Placed in colour 4.
    MapGraphicsItem* pItem = Place("Lobby Entrance", 0, 0, 4);
    QVERIFY(pItem);
    const int w = pItem->m_rect.width();
    const QPoint dotCentre =
        m_pCanvas->mapFromScene(QPointF(w + pItem->m_dotPixmap.width() / 2, -5 + pItem->m_dotPixmap.height() / 2));
    pItem->SetAlarmState(true);
    // Setting the alarm starts with the dot hidden, and black shows at its place.
    QVERIFY(!pItem->m_isDotShown);
    QVERIFY(IsNear(Grab().pixel(dotCentre), Qt::black));
    QTRY_VERIFY_WITH_TIMEOUT(pItem->m_isDotShown, 2000);
    const QImage on = Grab();
    const QRgb dot = on.pixel(dotCentre);
    // When the dot is shown its centre is reddish: red above 150, green and blue below 100.
    QVERIFY2(qRed(dot) > 150 && qGreen(dot) < 100 && qBlue(dot) < 100, qPrintable(Hex(dot)));
    const QRect rc = pItem->mapRectToScene(pItem->boundingRect()).toAlignedRect().adjusted(-4, -4, 4, 4);
    QVERIFY(on.copy(rc.translated(m_pCanvas->mapFromScene(QPointF(0, 0))))
                .scaled(rc.size() * 4)
                .save(testsupport::GrabPath(QStringLiteral("emap_item_alarm_dot_on.png"))));
    QTRY_VERIFY_WITH_TIMEOUT(!pItem->m_isDotShown, 2000);
    // QTRY because the hidden phase reaches the screen only after a repaint.
    QTRY_VERIFY(IsNear(Grab().pixel(dotCentre), Qt::black));
}

// ---- live pop-up ----

void TestMapItems::previewOffline()
{
    MapGraphicsItem* pItem = Place("Lobby Entrance", 0, 0);
    QVERIFY(pItem);
    pItem->setReviewMode(true);
    QSignalSpy spyStatus(pItem, &MapGraphicsItem::wdtStatusChanged);
    // The first preview opens a 405×305 pop-up as a child of the canvas, counted among its live
    // windows, without any message.
    pItem->preview();
    QPointer<WidgetForm> pWdt = pItem->m_pLiveWdt;
    QVERIFY(pWdt);
    QVERIFY(pItem->m_isLiveShown);
    QCOMPARE(pWdt->parentWidget(), m_pCanvas.get());
    QCOMPARE(pWdt->size(), QSize(405, 305));
    QCOMPARE(m_pCanvas->GetLiveWndCount(), 1);
    QVERIFY(m_pMessages->All().isEmpty());

    // After this channel status the next preview closes the open pop-up and shows error 2020.
    QCOMPARE(SimControl::SetChannelStatus(pItem->m_pointBean.m_lLinkId, 1), 0);
    pItem->preview();
    QVERIFY(!pItem->m_pLiveWdt);
    QVERIFY(!pItem->m_isLiveShown);
    // The widget is deleted later, so its QPointer is awaited.
    QTRY_VERIFY(!pWdt);
    // One status signal for the opening and one for the closing.
    QCOMPARE(spyStatus.count(), 2);
    QCOMPARE(m_pCanvas->GetLiveWndCount(), 0);
    QCOMPARE(m_pMessages->All(), QStringList{ErrorText(2020)});
    QCOMPARE(ErrorText(2020), QStringLiteral("Camera offline."));
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
}

void TestMapItems::fifthRefusedAndReplay()
{
    // Five distinct points, two with names that are not ASCII.
    const std::string names[] = {"Lobby Entrance", "大厅入口", "PTZ Dome", "走廊 Corridor", "Server Room"};
    QList<MapGraphicsItem*> lstItem;
    for (const std::string& strName : names) {
        lstItem << Place(strName, 0, 0);
        QVERIFY(lstItem.last());
        lstItem.last()->setReviewMode(true);
    }
    for (int i = 0; i < 4; ++i) {
        lstItem.at(i)->preview();
        QVERIFY2(lstItem.at(i)->m_pLiveWdt, names[i].c_str());
    }
    // Four pop-ups are open without a message.
    QCOMPARE(m_pCanvas->GetLiveWndCount(), 4);
    QVERIFY(m_pMessages->All().isEmpty());

    QSignalSpy spyFifth(lstItem.at(4), &MapGraphicsItem::openVideo);
    lstItem.at(4)->preview();
    QVERIFY(!lstItem.at(4)->m_pLiveWdt);
    // The fifth preview is refused before any openVideo is sent, with a kind 0 message.
    QCOMPARE(spyFifth.count(), 0);
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Up to 4 channels of live video are allowed.")});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    // Emptied so the replay below can be checked for no message.
    m_pMessages->Clear();

    // A point whose window is open plays again in it, four open or not.
    WidgetForm* pFirst = lstItem.at(0)->m_pLiveWdt;
    QSignalSpy spyAgain(lstItem.at(0), &MapGraphicsItem::openVideo);
    lstItem.at(0)->preview();
    QCOMPARE(lstItem.at(0)->m_pLiveWdt, pFirst);
    QCOMPARE(spyAgain.count(), 1);
    QCOMPARE(spyAgain.at(0).at(0).value<WidgetForm*>(), pFirst);
    QCOMPARE(m_pCanvas->GetLiveWndCount(), 4);
    QVERIFY(m_pMessages->All().isEmpty());

    // One closed by its own close button makes room.
    QSignalSpy spyStatus(lstItem.at(1), &MapGraphicsItem::wdtStatusChanged);
    // Closing the window sends one status signal and lowers the count to 3.
    lstItem.at(1)->m_pLiveWdt->close();
    QCOMPARE(spyStatus.count(), 1);
    QCOMPARE(m_pCanvas->GetLiveWndCount(), 3);
    lstItem.at(4)->preview();
    // With room again, the fifth point now opens.
    QVERIFY(lstItem.at(4)->m_pLiveWdt);

    // Closing an item without a pop-up still reports.
    QSignalSpy spyNone(lstItem.at(1), &MapGraphicsItem::wdtStatusChanged);
    // Called with no widget, on an item whose pop-up is already closed, and still one status
    // signal.
    lstItem.at(1)->wdtClosedSlot(nullptr);
    QCOMPARE(spyNone.count(), 1);
}

void TestMapItems::deviceGoneIsSilent()
{
    CEmapPointBean point = ElementNamed("Lobby Entrance");
    // A device code naming no device, yet the point can still be stored and placed.
    point.m_strDevCode = "GONE-DEVICE";
    MapGraphicsItem* pItem = Place(point, 0, 0);
    QVERIFY(pItem);
    // Such a point is not treated as a cloud device, and its preview opens nothing and says
    // nothing.
    QVERIFY(!pItem->m_bCloudDev);
    pItem->setReviewMode(true);
    QSignalSpy spyVideo(pItem, &MapGraphicsItem::openVideo);
    pItem->preview();
    QVERIFY(!pItem->m_pLiveWdt);
    QCOMPARE(spyVideo.count(), 0);
    QVERIFY(m_pMessages->All().isEmpty());
    // The link id is left alone.
    QCOMPARE(pItem->m_pointBean.m_lLinkId, point.m_lLinkId);
}

void TestMapItems::recorderCodeKeepsChannel()
{
    CEmapPointBean point = ElementNamed("Aisle 2");
    QVERIFY(point.m_lId > 0);
    // The channel of Aisle 2 is looked up to reach its recorder, whose device code replaces the
    // point's own.
    const CHN_ID lAisle = point.m_lLinkId;
    CChannelBean channel;
    QCOMPARE(Svc()->GetChnInfo(lAisle, channel), 0);
    CDeviceBean recorder;
    QCOMPARE(Svc()->DevGetElement(channel.m_lDevId, recorder), 0);
    QCOMPARE(recorder.m_strName, std::string("NVR-Warehouse"));
    QVERIFY(!recorder.m_strDevCode.empty());
    point.m_strDevCode = recorder.m_strDevCode;

    MapGraphicsItem* pItem = Place(point, 0, 0);
    QVERIFY(pItem);
    // With the recorder's code the item counts as a cloud device, yet still links the camera's
    // channel, with channel type 0.
    QVERIFY(pItem->m_bCloudDev);
    QCOMPARE(pItem->m_pointBean.m_lLinkId, lAisle);
    QCOMPARE(pItem->m_nChnType, 0);
    pItem->setReviewMode(true);
    // The test stands in for the page that receives openVideo, placing and showing the pop-up.
    connect(pItem, &MapGraphicsItem::openVideo, this, [](WidgetForm* pWdt, MapGraphicsItem*) {
        // Shown where the page would place it.
        pWdt->move(40, 40);
        pWdt->show();
    });
    pItem->preview();
    WidgetForm* pWdt = pItem->m_pLiveWdt;
    QVERIFY(pWdt);
    QCOMPARE(pWdt->GetTitle(), QStringLiteral("Aisle 2"));
    QCOMPARE(pItem->m_pointBean.m_lLinkId, lAisle);
    // The play window handle of the pop-up, which the service reports on.
    const N_HWND hWnd = pWdt->GetPlayDlg()->GetVideoWidget()->GetPlayWnd();
    QVERIFY(hWnd != 0);
    CPlayStatusBean status;
    // Waits up to 20 s for the service to report playback on that window.
    QVERIFY(QTest::qWaitFor([&]() { return Svc()->AvPlayGetStatus(hWnd, status) == 0 && status.bPlaying; }, 20000));
    // Plays the camera's channel, not the recorder's.
    QCOMPARE(status.lChnId, lAisle);
    // A frame or two, then the pop-up as the operator sees it.
    const QImage first = pWdt->grab().toImage();
    // A changing grab within 5 s shows that frames arrive.
    QTRY_VERIFY_WITH_TIMEOUT(pWdt->grab().toImage() != first, 5000);
    QVERIFY(pWdt->grab().save(testsupport::GrabPath(QStringLiteral("emap_item_live_popup.png"))));

    // The camera's own state counts, not its recorder's.
    QCOMPARE(SimControl::SetChannelStatus(lAisle, 1), 0);
    pItem->preview();
    QVERIFY(!pItem->m_pLiveWdt);
    QCOMPARE(m_pMessages->All(), QStringList{ErrorText(2020)});

    // A later save keeps the channel, not the recorder.
    Mouse(QEvent::MouseButtonPress, QPointF(8, 8), Qt::LeftButton);
    pItem->setReviewMode(false);
    // Pressed in review mode, switched to edit before the release, so the release saves the point.
    Mouse(QEvent::MouseButtonRelease, QPointF(8, 8), Qt::LeftButton);
    QCOMPARE(Stored(point.m_lId).m_lLinkId, lAisle);
}

void TestMapItems::closePlayView()
{
    MapGraphicsItem* pItem = Place("Lobby Entrance", 0, 0);
    QVERIFY(pItem);
    pItem->setReviewMode(true);
    pItem->preview();
    QPointer<WidgetForm> pWdt = pItem->m_pLiveWdt;
    QVERIFY(pWdt);
    QSignalSpy spyStatus(pItem, &MapGraphicsItem::wdtStatusChanged);
    // Sent as the play dialog would send it, without a real disconnect.
    emit pWdt->GetPlayDlg()->closePlayView();
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Lobby Entrance is disconnected from the network.")});
    // Here the message is of kind 1, unlike the kind 0 messages of the refusals above.
    QCOMPARE(m_pMessages->Kinds(), QList<int>{1});
    QVERIFY(!pItem->m_pLiveWdt);
    QVERIFY(!pItem->m_isLiveShown);
    // The pop-up pointer and the shown flag are cleared, with one status signal.
    QCOMPARE(spyStatus.count(), 1);
    // Gone once its close handling is over.
    QTRY_VERIFY(!pWdt);
}

void TestMapItems::hiddenWithTheCanvas()
{
    MapGraphicsItem* pItem = Place("Lobby Entrance", 0, 0);
    QVERIFY(pItem);
    pItem->setReviewMode(true);
    // Without a pop-up there is nothing to show.
    pItem->showVideoSlot(true);
    QVERIFY(!pItem->m_isLiveShown);
    pItem->preview();
    WidgetForm* pWdt = pItem->m_pLiveWdt;
    QVERIFY(pWdt);
    // Shown by hand, as a page would.
    pWdt->show();
    QSignalSpy spyStatus(pItem, &MapGraphicsItem::wdtStatusChanged);

    pItem->showVideoSlot(false);
    // Hiding follows the canvas: the pop-up is hidden and the shown flag cleared.
    QVERIFY(!pWdt->isVisible());
    QVERIFY(!pItem->m_isLiveShown);
    // Hidden still counts as open.
    QCOMPARE(m_pCanvas->GetLiveWndCount(), 1);
    pItem->showVideoSlot(true);
    // Showing again brings back the same widget, with no status signal for either change.
    QVERIFY(pWdt->isVisible());
    QVERIFY(pItem->m_isLiveShown);
    QCOMPARE(pItem->m_pLiveWdt, pWdt);
    QCOMPARE(spyStatus.count(), 0);
}

TORVEL_TEST_MAIN(TestMapItems)
#include "tst_map_items.moc"
