// The fisheye panel: the display buttons each mount offers, what a click emits (and when it
// emits nothing), the one active picture among the display buttons, closing, and dragging by
// the title row only.

#include "TestMain.h"
#include "fisheye_ex.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

namespace {

// One captured fisheye_fixptzmode emission. The two enums are held as int so that QCOMPARE can
// check them against the plain int columns of the data tables.
struct Request
{
    int nIndex;
    int nFix;
    int nPtz;
    bool bFisheye;
};

// Records what the panel asks of the grid.
struct Recorder
{
    // Connects when it is built, so it records only what happens afterwards. The SetWnd and
    // SetFisheyeMode calls a test makes before creating it are never counted.
    explicit Recorder(CFisheyeEx* pPanel)
    {
        QObject::connect(pPanel, &CFisheyeEx::fisheye_fixptzmode,
                         [this](int nIndex, FISHEYE_FIX_MODE_E enFix, FISHEYE_PTZ_MODE_E enPtz, bool bFisheye) {
                             // Appended in emission order, so requests[0] is always the first
                             // request made after the recorder was created.
                             requests.append({nIndex, enFix, enPtz, bFisheye});
                         });
    }
    QVector<Request> requests;
};

// Every display index that has a button on the panel, in the order the helpers report them.
// Indexes 5 and 6 are left out because refreshHighlightsOneButton shows they light no button.
const int kAllModes[] = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12};

// Finds a direct or nested child by object name. The helpers below use it to reach buttons that
// the panel does not expose.
QPushButton* Button(CFisheyeEx* pPanel, const char* pszName)
{
    return pPanel->findChild<QPushButton*>(QString::fromLatin1(pszName));
}

// A button shows its active picture when its style sheet names only that picture.
bool IsActive(QPushButton* pButton)
{
    // Both checks are needed: a sheet that names the normal picture as well as the active one
    // counts as not active.
    const QString s = pButton->styleSheet();
    return s.contains(QStringLiteral("_active.png")) && !s.contains(QStringLiteral("_normal.png"));
}

// Uses isHidden rather than isVisible. Most tests never show the panel, and for an unshown panel
// isVisible is false for every child.
QList<int> VisibleModes(CFisheyeEx* pPanel)
{
    QList<int> modes;
    for (int nMode : kAllModes) {
        if (!pPanel->ModeButton(nMode)->isHidden())
            modes << nMode;
    }
    return modes;
}

// An empty result means no display button is lit. The refresh rows with indexes that have no
// button expect exactly that.
QList<int> ActiveModes(CFisheyeEx* pPanel)
{
    QList<int> modes;
    for (int nMode : kAllModes) {
        if (IsActive(pPanel->ModeButton(nMode)))
            modes << nMode;
    }
    return modes;
}

// Joins the names of every lit mount button. One lit button gives its own name, none gives an
// empty string, and two would give a joined name that matches no expected value.
QString ActiveMount(CFisheyeEx* pPanel)
{
    QString str;
    for (const char* pszName : {"btnCeil", "btnTable", "btnWall"}) {
        if (IsActive(Button(pPanel, pszName)))
            str += QString::fromLatin1(pszName);
    }
    return str;
}

// sendEvent delivers to w itself, not to the child under the point, so the panel's own mouse
// handlers see the event. The global position is computed from the point so that a drag can
// measure movement in screen coordinates.
void SendMouse(QWidget* w, QEvent::Type type, const QPoint& pt, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pt), QPointF(w->mapToGlobal(pt)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestFisheyePanel : public QObject
{
    Q_OBJECT

private slots:
    void freshPanel();
    void mountShowsDisplayButtons_data();
    void mountShowsDisplayButtons();
    void displayClickEmits_data();
    void displayClickEmits();
    void chosenButtonsEmitNothing();
    void mountChangeResetsDisplay();
    void refreshHighlightsOneButton_data();
    void refreshHighlightsOneButton();
    void closeButtonHidesAndClearsOpen();
    void dragByTitleRowOnly_data();
    void dragByTitleRowOnly();
};

void TestFisheyePanel::freshPanel()
{
    CFisheyeEx panel;
    QCOMPARE(panel.objectName(), QStringLiteral("PopWindBackgroud"));
    QVERIFY(panel.findChild<QWidget*>(QStringLiteral("PopWindTitle")));
    QVERIFY(panel.findChild<QPushButton*>(QStringLiteral("CloseBtn4")));
    QVERIFY(panel.findChild<QLabel*>(QStringLiteral("SpilitLabel")));
    QCOMPARE(panel.windowTitle(), QStringLiteral("Fisheye Mode"));
    QVERIFY(panel.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(panel.windowType(), Qt::Tool);
    // -1 means no grid cell has been assigned yet. SetWnd later replaces it.
    QCOMPARE(panel.GetWndIndex(), -1);
    QCOMPARE(panel.GetCaption(), QStringLiteral(" "));
    QVERIFY(!panel.IsOpen());
    int nFix = -1;
    int nPtz = -1;
    // The outputs are preset to -1, so a getter that writes nothing fails the comparison instead
    // of passing on leftover zeros.
    panel.GetFisheyeMode(nFix, nPtz);
    QCOMPARE(nFix, 0);
    QCOMPARE(nPtz, 0);
    // Ceiling is the default mount with the original picture (0) lit, so the ceiling set of
    // display buttons is the one visible.
    QCOMPARE(ActiveMount(&panel), QStringLiteral("btnCeil"));
    QCOMPARE(ActiveModes(&panel), QList<int>({0}));
    QCOMPARE(VisibleModes(&panel), QList<int>({0, 1, 2, 3, 4, 7, 8}));
    QCOMPARE(Button(&panel, "btnFish_LEFT_4PTZ")->toolTip(), QStringLiteral("Fisheye + 4PTZ"));
    QVERIFY(Button(&panel, "btnOriginal")->text().isEmpty());

    panel.SetWnd(5, QStringLiteral("Fisheye Hall"));
    QCOMPARE(panel.GetWndIndex(), 5);
    QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("labName"))->text(), QStringLiteral("Fisheye Hall"));
}

void TestFisheyePanel::mountShowsDisplayButtons_data()
{
    QTest::addColumn<int>("mount");
    QTest::addColumn<QList<int>>("visible");
    QTest::addColumn<QString>("activeMount");
    // Ceiling and desktop offer the same display set. Wall swaps 1-8 for 9-12. A mount outside 0-2
    // keeps only the original button and lights no mount.
    QTest::newRow("ceiling") << 0 << QList<int>({0, 1, 2, 3, 4, 7, 8}) << "btnCeil";
    QTest::newRow("desktop") << 1 << QList<int>({0, 1, 2, 3, 4, 7, 8}) << "btnTable";
    QTest::newRow("wall") << 2 << QList<int>({0, 9, 10, 11, 12}) << "btnWall";
    QTest::newRow("unknown mount") << 3 << QList<int>({0}) << "";
    QTest::newRow("negative mount") << -1 << QList<int>({0}) << "";
}

// The same buttons whether the grid refreshes the panel or the operator clicks the mount.
void TestFisheyePanel::mountShowsDisplayButtons()
{
    QFETCH(int, mount);
    QFETCH(QList<int>, visible);
    QFETCH(QString, activeMount);
    CFisheyeEx refreshed;
    // Starting from wall means that every mount except wall itself must change which buttons are
    // shown, instead of simply keeping the default set.
    refreshed.SetFisheyeMode(2, 0);
    refreshed.SetFisheyeMode(mount, 0);
    QCOMPARE(VisibleModes(&refreshed), visible);
    QCOMPARE(ActiveMount(&refreshed), activeMount);

    // Unknown mounts have no button to click, so only the refresh path is checked for them.
    if (!activeMount.isEmpty()) {
        CFisheyeEx clicked;
        // Starts on a mount other than the one being clicked (ceiling before wall, wall before the
        // others), so the click really is a mount change.
        clicked.SetFisheyeMode(mount == 2 ? 0 : 2, 0);
        Button(&clicked, qPrintable(activeMount))->click();
        QCOMPARE(VisibleModes(&clicked), visible);
        QCOMPARE(ActiveMount(&clicked), activeMount);
    }
}

void TestFisheyePanel::displayClickEmits_data()
{
    QTest::addColumn<int>("mount");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("mode");
    // Each row pairs a button with a mount whose set contains it; for example btnPr_3PTZ exists
    // only under wall (2).
    QTest::newRow("180") << 0 << "btn180" << 1;
    QTest::newRow("360 + 1") << 0 << "btn360_1PTZ" << 2;
    QTest::newRow("360 + 6") << 1 << "btn360_6PTZ" << 3;
    QTest::newRow("fisheye + 3") << 0 << "btnFish_3PTZ" << 4;
    QTest::newRow("fisheye + 4") << 1 << "btnFish_LEFT_4PTZ" << 7;
    QTest::newRow("fisheye + 8") << 0 << "btnFish_8PTZ" << 8;
    QTest::newRow("panoramic") << 2 << "btnPanorama" << 9;
    QTest::newRow("panoramic + 3") << 2 << "btnPr_3PTZ" << 10;
    QTest::newRow("panoramic + 4") << 2 << "btnPr_4PTZ" << 11;
    QTest::newRow("panoramic + 8") << 2 << "btnPr_8PTZ" << 12;
}

void TestFisheyePanel::displayClickEmits()
{
    QFETCH(int, mount);
    QFETCH(QString, button);
    QFETCH(int, mode);
    CFisheyeEx panel;
    // A non-default cell index, so the test can check that the emitted nIndex is the one SetWnd
    // stored.
    panel.SetWnd(3, QStringLiteral("cam"));
    panel.SetFisheyeMode(mount, 0);
    // Created after the setup calls, so requests[0] can only come from the click.
    Recorder rec(&panel);
    Button(&panel, qPrintable(button))->click();
    QCOMPARE(rec.requests.size(), 1);
    QCOMPARE(rec.requests[0].nIndex, 3);
    QCOMPARE(rec.requests[0].nFix, mount);
    QCOMPARE(rec.requests[0].nPtz, mode);
    // Any display other than the original asks for dewarping.
    QVERIFY(rec.requests[0].bFisheye);
    QCOMPARE(ActiveModes(&panel), QList<int>({mode}));
    int nFix = -1;
    int nPtz = -1;
    panel.GetFisheyeMode(nFix, nPtz);
    QCOMPARE(nFix, mount);
    QCOMPARE(nPtz, mode);

    // Back to the original picture: the flag says no dewarping.
    Button(&panel, "btnOriginal")->click();
    QCOMPARE(rec.requests.size(), 2);
    QCOMPARE(rec.requests[1].nPtz, 0);
    QVERIFY(!rec.requests[1].bFisheye);
    QCOMPARE(ActiveModes(&panel), QList<int>({0}));
}

void TestFisheyePanel::chosenButtonsEmitNothing()
{
    CFisheyeEx panel;
    Recorder rec(&panel);
    // Clicking the lit mount (ceiling) and then the lit display (original) changes nothing, so
    // nothing is emitted.
    Button(&panel, "btnCeil")->click();
    Button(&panel, "btnOriginal")->click();
    QCOMPARE(rec.requests.size(), 0);
    Button(&panel, "btn180")->click();
    // The second click on the now-lit 180 button emits nothing; only the first one counts.
    Button(&panel, "btn180")->click();
    QCOMPARE(rec.requests.size(), 1);
    // A refresh emits nothing either, and makes its modes the chosen ones.
    panel.SetFisheyeMode(2, 11);
    QCOMPARE(rec.requests.size(), 1);
    // After the refresh, wall and panoramic + 4 are already the chosen pair, so clicking them
    // emits nothing.
    Button(&panel, "btnWall")->click();
    Button(&panel, "btnPr_4PTZ")->click();
    QCOMPARE(rec.requests.size(), 1);
}

void TestFisheyePanel::mountChangeResetsDisplay()
{
    CFisheyeEx panel;
    panel.SetWnd(7, QStringLiteral("cam"));
    Recorder rec(&panel);
    // This first request switches display; the mount change below makes the second one.
    Button(&panel, "btnFish_3PTZ")->click();
    Button(&panel, "btnWall")->click();
    QCOMPARE(rec.requests.size(), 2);
    QCOMPARE(rec.requests[1].nIndex, 7);
    // The request carries the new mount with display 0 and bFisheye false: a mount change drops
    // the chosen dewarped display.
    QCOMPARE(rec.requests[1].nFix, 2);
    QCOMPARE(rec.requests[1].nPtz, 0);
    QVERIFY(!rec.requests[1].bFisheye);
    QCOMPARE(ActiveModes(&panel), QList<int>({0}));
    QCOMPARE(ActiveMount(&panel), QStringLiteral("btnWall"));

    // Even with the original picture already shown a mount change sends display 0 again.
    Button(&panel, "btnTable")->click();
    QCOMPARE(rec.requests.size(), 3);
    QCOMPARE(rec.requests[2].nFix, 1);
    QCOMPARE(rec.requests[2].nPtz, 0);
    QVERIFY(!rec.requests[2].bFisheye);
}

void TestFisheyePanel::refreshHighlightsOneButton_data()
{
    QTest::addColumn<int>("mount");
    QTest::addColumn<int>("display");
    QTest::addColumn<QList<int>>("active");
    QTest::newRow("wall, panoramic + 3") << 2 << 10 << QList<int>({10});
    QTest::newRow("desktop, fisheye + 8") << 1 << 8 << QList<int>({8});
    QTest::newRow("ceiling, original") << 0 << 0 << QList<int>({0});
    // Indexes without a button (5, 6, past 12, negative) leave every display button unlit,
    // including the original.
    QTest::newRow("mode 5 has no button") << 0 << 5 << QList<int>();
    QTest::newRow("mode 6 has no button") << 1 << 6 << QList<int>();
    QTest::newRow("mode beyond the table") << 2 << 13 << QList<int>();
    QTest::newRow("negative mode") << 0 << -1 << QList<int>();
}

void TestFisheyePanel::refreshHighlightsOneButton()
{
    QFETCH(int, mount);
    QFETCH(int, display);
    QFETCH(QList<int>, active);
    CFisheyeEx panel;
    panel.SetFisheyeMode(mount, display);
    QCOMPARE(ActiveModes(&panel), active);
    // A refresh after another keeps exactly the new one active.
    panel.SetFisheyeMode(0, 4);
    QCOMPARE(ActiveModes(&panel), QList<int>({4}));
    panel.SetFisheyeMode(mount, display);
    QCOMPARE(ActiveModes(&panel), active);
}

void TestFisheyePanel::closeButtonHidesAndClearsOpen()
{
    CFisheyeEx panel;
    // Open and shown first, so the close click has both states to clear.
    panel.SetOpen(true);
    panel.SetWnd(2, QStringLiteral("cam"));
    panel.SetFisheyeMode(2, 9);
    panel.show();
    QVERIFY(panel.isVisible());
    // QTest::mouseClick sends a real press and release, so the button goes through its normal
    // clicked path.
    QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("CloseBtn4")), Qt::LeftButton);
    QVERIFY(!panel.isVisible());
    QVERIFY(!panel.IsOpen());
    // Hidden, it keeps what it showed until the grid refreshes it.
    int nFix = -1;
    int nPtz = -1;
    panel.GetFisheyeMode(nFix, nPtz);
    QCOMPARE(nFix, 2);
    QCOMPARE(nPtz, 9);
    QCOMPARE(panel.GetWndIndex(), 2);
}

void TestFisheyePanel::dragByTitleRowOnly_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("moves");
    QTest::newRow("on the caption") << "caption" << true;
    QTest::newRow("on the close button") << "close" << false;
    QTest::newRow("below the title row") << "below" << false;
}

void TestFisheyePanel::dragByTitleRowOnly()
{
    QFETCH(QString, where);
    QFETCH(bool, moves);
    CFisheyeEx panel;
    // A known start position before showing. The result is compared against pos(), so the exact
    // spot does not matter.
    panel.move(100, 100);
    panel.show();
    // pos and mapToGlobal are only reliable once the window is really exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QWidget* pHead = panel.findChild<QWidget*>(QStringLiteral("PopWindTitle"));
    QWidget* pClose = panel.findChild<QWidget*>(QStringLiteral("CloseBtn4"));
    const QRect rcHead = pHead->geometry();
    QPoint press;
    // 5 px in from the left edge of the title row, at half its height: on the caption, clear of
    // the close button.
    if (where == QLatin1String("caption"))
        press = rcHead.topLeft() + QPoint(5, rcHead.height() / 2);
    else if (where == QLatin1String("close"))
        press = rcHead.topLeft() + QPoint(rcHead.width() - pClose->width() / 2, rcHead.height() / 2);
    else
        press = QPoint(5, rcHead.bottom() + 10);
    // Delivered to the panel as the window system would, with global positions.
    const QPoint start = panel.pos();
    // The global press point. The move's global position below is this point plus (40, 30).
    const QPoint global = panel.mapToGlobal(press);
    SendMouse(&panel, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    const QPoint moveTo = press + QPoint(40, 30);
    // The global position moves by (40, 30), so a dragged panel must end exactly (40, 30) from
    // where it started.
    QMouseEvent move(QEvent::MouseMove, QPointF(moveTo), QPointF(global + QPoint(40, 30)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&panel, &move);
    SendMouse(&panel, QEvent::MouseButtonRelease, moveTo, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(panel.pos(), moves ? start + QPoint(40, 30) : start);

    // A move after the release drags nothing.
    QMouseEvent late(QEvent::MouseMove, QPointF(moveTo), QPointF(global + QPoint(90, 90)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&panel, &late);
    QCOMPARE(panel.pos(), moves ? start + QPoint(40, 30) : start);
}

TORVEL_TEST_MAIN(TestFisheyePanel)
#include "tst_fisheye_panel.moc"
