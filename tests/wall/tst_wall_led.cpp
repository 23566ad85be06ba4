// Virtual LEDs on the wall canvas: the box that mirrors the physical LED, the "LED Configuration"
// dialog, and the canvas's side (adding, area rules, automatic font size, change reports, moves).

#include "TestMain.h"
#include "wall_led_info.h"
#include "wall_led_pane.h"
#include "wall_pane_led_status.h"
#include "wall_scene.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "WallFixture.h"
#include "custom_edit.h"
#include "mulit_line_edit.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

// Alias for VIDEOWALL_SCREEN_UNITS. The LED areas below are written in multiples of it, such as U
// wide by U/2 high from the origin.
const int U = VIDEOWALL_SCREEN_UNITS;

// Capability with window management, a limit of nMaxLed LEDs, four lines per LED and a text limit
// of 300. Tests copy it and change single fields, such as the text limit, the line limit or the
// LED limit.
CADUCapability LedCap(int nMaxLed = 4)
{
    CADUCapability cap;
    cap.m_bWndManage = 1;
    cap.m_nWindowLayer = 1;
    cap.m_nWndOpenMode = 3;
    cap.m_nMaxDecodePane = 64;
    cap.m_nMaxLed = nMaxLed;
    cap.m_nMaxLedLine = 4;
    cap.m_nLedTextLimit = 300;
    return cap;
}

// QRect's right() and bottom() are inclusive, and AreaOf rebuilds the rectangle from the same two
// corners, so AreaOf(Led(id, r)) equals r. autoSize relies on this when it compares areas.
CVideoWallLEDBean Led(COMMON_ID lId, const QRect& area, const std::string& strText = "LED")
{
    CVideoWallLEDBean led;
    led.m_lLedId = lId;
    led.m_nLeft = area.left();
    led.m_nTop = area.top();
    led.m_nRight = area.right();
    led.m_nBottom = area.bottom();
    led.m_strText = strText;
    return led;
}

QRect AreaOf(const CVideoWallLEDBean& led)
{
    return QRect(QPoint(led.m_nLeft, led.m_nTop), QPoint(led.m_nRight, led.m_nBottom));
}

// Used to prove that a style property appears exactly once in a style sheet after repeated
// rescaling.
int Occurrences(const QString& strText, const QString& strPart)
{
    return strText.count(strPart);
}

} // namespace

class TestWallLed : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void boxTransparency_data();
    void boxTransparency();
    void boxFont();
    void boxDisabledAndCoordinates();
    void dialogValidation();
    void dialogLoadsAndSaves();
    void dialogFontsAndColour();
    void addOpensOnUpperHalf();
    void autoSize_data();
    void autoSize();
    void areaRules();
    void ledReports_data();
    void ledReports();
    void movesAndDeletes();

private:
    // A dialog loaded for a wall of 3840 x 2160 pixels, its conversions answered by a canvas.
    WallLedInfo* Dialog(const CVideoWallLEDBean& led, const CADUCapability& cap);

    std::unique_ptr<LoggedInSite> m_pSite;
    // Owned by the test and deleted in cleanup. Dialog reuses it when a test has already made a
    // canvas.
    WallScene* m_pScene = nullptr;
    // Created with the scene as its parent, so cleanup must delete it before the scene.
    WallLedInfo* m_pDlg = nullptr;
};

void TestWallLed::init()
{
    // Unlike TestWallInfo, each test function gets its own site, and cleanup resets it.
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestWallLed::cleanup()
{
    StopWatching();
    // The dialog is a child of the scene, so deleting the scene first would destroy it too and
    // leave m_pDlg dangling for a second delete.
    delete m_pDlg;
    m_pDlg = nullptr;
    delete m_pScene;
    m_pScene = nullptr;
    // Clears the injected failures and the device version flag that tests set through SimControl,
    // so they cannot reach the next test.
    SimControl::ClearFaults();
    SimControl::SetDevVersionFlag(0);
    m_pSite.reset();
}

WallLedInfo* TestWallLed::Dialog(const CVideoWallLEDBean& led, const CADUCapability& cap)
{
    if (!m_pScene)
        m_pScene = LocalCanvas(cap);
    m_pDlg = new WallLedInfo(m_pScene);
    // The dialog asks for coordinate conversions, auto sizing and area checks through signals.
    // Wiring them to the scene's slots makes the scene answer these requests.
    connect(m_pDlg, &WallLedInfo::convert_pos_2_pixel, m_pScene, &WallScene::OnPos2Pixel);
    connect(m_pDlg, &WallLedInfo::convert_pixel_2_pos, m_pScene, &WallScene::OnPixel2Pos);
    connect(m_pDlg, &WallLedInfo::sign_CalcAutoSize, m_pScene, &WallScene::OnCalcAutoSize);
    WallScene* pScene = m_pScene;
    connect(m_pDlg, &WallLedInfo::sign_CheckLedArea, m_pScene,
            [pScene](COMMON_ID lId, QRect& area, bool& bOk) { bOk = pScene->IsLedAreaValid(lId, area); });
    const int nWidth = m_pScene->GetPixelWidth();
    const int nHeight = m_pScene->GetPixelHeight();
    // The dialog receives the scene's pixel size, which its range checks use, such as the
    // 3840-pixel width in dialogValidation.
    m_pDlg->SetLedInfo(1, led, cap, nWidth, nHeight);
    return m_pDlg;
}

void TestWallLed::boxTransparency_data()
{
    QTest::addColumn<int>("transparency");
    QTest::addColumn<int>("alpha");

    // Alpha falls from 255 at 0% transparency to 0 at 100%, with 50% giving 128.
    QTest::newRow("opaque") << 0 << 255;
    QTest::newRow("half") << 50 << 128;
    QTest::newRow("clear") << 100 << 0;
}

void TestWallLed::boxTransparency()
{
    QFETCH(int, transparency);
    QFETCH(int, alpha);

    m_pScene = LocalCanvas(LedCap());
    CVideoWallLEDBean led = Led(7, QRect(QPoint(0, 0), QPoint(U, U / 2)));
    led.m_nTransparency = transparency;
    // 0x0000ff must appear as rgba(0, 0, 255, ...) and 0x00ff00 as #00ff00, so stored colours are
    // read as 0xRRGGBB.
    led.m_nBgColor = 0x0000ff;
    led.m_font.m_nFontColor = 0x00ff00;
    WallLedPane* pBox = m_pScene->CreateLedPane(led);
    const QString strStyle = pBox->GetLabel()->styleSheet();
    QVERIFY2(strStyle.contains(QStringLiteral("color: #00ff00;background-color: rgba(0, 0, 255, %1);").arg(alpha)),
             qPrintable(strStyle));
    // The box's window alpha must match the alpha in the label's style sheet.
    QCOMPARE(pBox->palette().color(QPalette::Window).alpha(), alpha);
    QCOMPARE(pBox->GetLedId(), 7LL);
}

void TestWallLed::boxFont()
{
    m_pScene = LocalCanvas(LedCap());
    // The stored "\r" line break must show as "\n" in the label.
    CVideoWallLEDBean led = Led(7, QRect(QPoint(0, 0), QPoint(U, U / 2)), "A\rB");
    led.m_font.m_nFontSize = 2;
    WallLedPane* pBox = m_pScene->CreateLedPane(led);
    // Font size index 2 gives the reference pixel size nThree that the later cases are compared
    // with.
    const int nThree = pBox->GetLabel()->font().pixelSize();
    QVERIFY(nThree > 0);
    QCOMPARE(pBox->GetLabel()->text(), QStringLiteral("A\nB"));

    // "Auto" with an automatic size of 2 scales like "3x"; a size ignores the automatic one
    led.m_font.m_nFontSize = 7;
    led.m_font.m_nAutoFontSize = 2;
    // Font index 1 selects the family checked below. Font index 5 is not known, so the label keeps
    // that family.
    led.m_font.m_nFont = 1;
    pBox->SetLedInfo(led);
    QCOMPARE(pBox->GetLabel()->font().pixelSize(), nThree);
    QCOMPARE(pBox->GetLabel()->font().family(), QStringLiteral("黑体"));
    led.m_font.m_nFontSize = 3;
    led.m_font.m_nFont = 5;
    pBox->SetLedInfo(led);
    QVERIFY(pBox->GetLabel()->font().pixelSize() > nThree);
    // an unknown font keeps the family it had
    QCOMPARE(pBox->GetLabel()->font().family(), QStringLiteral("黑体"));

    // alignment 3 adds nothing for its direction
    led.m_font.m_nHAlign = 2;
    led.m_font.m_nVAlign = 3;
    pBox->SetAlignment(led);
    QCOMPARE(pBox->GetLabel()->alignment(), Qt::Alignment(Qt::AlignRight));

    // many resizes leave one size rule
    for (int i = 0; i < 5; ++i) {
        m_pScene->resize(900 + i * 20, 600);
        QCoreApplication::processEvents();
        // Each Rescale must replace the label's font-size rule rather than append a new one. The
        // count after five rescales proves this.
        pBox->Rescale();
    }
    QCOMPARE(Occurrences(pBox->GetLabel()->styleSheet(), QStringLiteral("font-size")), 1);
}

void TestWallLed::boxDisabledAndCoordinates()
{
    m_pScene = LocalCanvas(LedCap());
    CVideoWallLEDBean led = Led(7, QRect(QPoint(0, 0), QPoint(U, U / 2)));
    // A disabled LED must show a dashed border, a checked disable button and a window alpha of 51.
    led.m_bEnable = 0;
    WallLedPane* pBox = m_pScene->CreateLedPane(led);
    QVERIFY(pBox->GetLabel()->styleSheet().contains(QStringLiteral("Dashed")));
    QVERIFY(pBox->GetStatusBar()->DisableButton()->isChecked());
    QCOMPARE(pBox->palette().color(QPalette::Window).alpha(), 51);

    // the disable button asks to enable a disabled LED
    QSignalSpy spy(pBox, &WallLedPane::led_enabled);
    pBox->GetStatusBar()->DisableButton()->click();
    QCOMPARE(spy.count(), 1);
    // The second argument of led_enabled is the requested state, true for a disabled LED.
    QCOMPARE(spy.at(0).at(1).toBool(), true);

    // coordinate mode keeps the bar without buttons, mouse or not
    m_pScene->SetShowType(1);
    // OnShowCoord(true) keeps the status bar visible but hides the edit button. The area label
    // then starts with the corner coordinates.
    pBox->OnShowCoord(true);
    WallPaneLedStatus* pBar = pBox->GetStatusBar();
    QVERIFY(pBar->isVisibleTo(pBox));
    QVERIFY(!pBar->EditButton()->isVisibleTo(pBar));
    QVERIFY(pBar->AreaLabel()->text().startsWith(QStringLiteral("(X1:0,Y1:0)")));
    // the whole text fits, although the bar was narrowed to its buttons before
    QVERIFY(pBar->width() >= pBar->AreaLabel()->sizeHint().width());
    pBox->OnShowCoord(false);
    QVERIFY(!pBar->isVisibleTo(pBox));
}

void TestWallLed::dialogValidation()
{
    Messages msgs;
    // Id -1 marks a new LED, so OK adds it. dialogLoadsAndSaves shows that a real id edits
    // instead.
    WallLedInfo* pDlg = Dialog(Led(-1, QRect(QPoint(0, 0), QPoint(U, U / 2)), ""), LedCap());
    auto* pLeft = pDlg->findChild<CustomEdit*>(QStringLiteral("leLeft"));
    auto* pWidth = pDlg->findChild<CustomEdit*>(QStringLiteral("leWidth"));
    auto* pText = pDlg->findChild<MulitLineEdit*>(QStringLiteral("ledTxt"));
    auto* pOk = pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"));

    // an empty coordinate is told before empty content, and previews zeros
    QList<QRect> lstPreview;
    connect(pDlg, &WallLedInfo::sig_AreaChanged, this, [&lstPreview](QRect& rc) { lstPreview << rc; });
    pWidth->clear();
    // Clearing the width previews the all-zero rectangle through sig_AreaChanged.
    QCOMPARE(lstPreview.last(), QRect(QPoint(0, 0), QPoint(0, 0)));
    // The three OK presses give, in order, the empty-coordinate message, the empty-content
    // message, and the range message for 3000 + 841 = 3841, which is one pixel past 3840.
    pOk->click();
    pWidth->setText(QStringLiteral("100"));
    pOk->click();
    pText->setPlainText(QStringLiteral("Hello"));
    // X + W equal to the wall's width passes, one more does not
    pLeft->setText(QStringLiteral("3000"));
    pWidth->setText(QStringLiteral("841"));
    pOk->click();
    QCOMPARE(msgs.All(), (QStringList{QStringLiteral("Please complete the settings."),
                                      QStringLiteral("The content cannot be empty."),
                                      QStringLiteral("Width/height exceeds the range.")}));
    // None of the three presses accepted the dialog.
    QCOMPARE(pDlg->result(), 0);
    // the start of 3000 narrows the width to 840
    emit pLeft->editingFinished();
    pWidth->setText(QStringLiteral("9999"));
    emit pWidth->editingFinished();
    QCOMPARE(pWidth->text(), QStringLiteral("840"));
    SimControl::ResetCallCounts();
    pOk->click();
    // The accepted new LED calls VideoWallAddLED exactly once.
    QCOMPARE(SimControl::CallCount("VideoWallAddLED"), 1);
    QCOMPARE(pDlg->result(), int(QDialog::Accepted));
}

void TestWallLed::dialogLoadsAndSaves()
{
    CADUCapability cap = LedCap();
    // A text limit of 100 allows 100 / 3 = 33 characters, and a line limit of 0 blocks Return.
    cap.m_nLedTextLimit = 100;
    cap.m_nMaxLedLine = 0;
    CVideoWallLEDBean led = Led(3, QRect(QPoint(0, 0), QPoint(U, U / 2)), "x");
    // Font size 9, speed 20 and transparency 150 are outside the dialog's choices. The size shows
    // no combo item and is saved as 0. Speed and transparency show at their slider ends and are
    // saved as 10 and 100.
    led.m_font.m_nFontSize = 9;
    led.m_font.m_nMoveSpeed = 20;
    led.m_nTransparency = 150;
    WallLedInfo* pDlg = Dialog(led, cap);
    auto* pText = pDlg->findChild<MulitLineEdit*>(QStringLiteral("ledTxt"));
    QCOMPARE(pDlg->findChild<QComboBox*>(QStringLiteral("cbxFontSize"))->currentIndex(), -1);
    // out-of-range values show at the ends of their sliders
    QCOMPARE(pDlg->findChild<QLabel*>(QStringLiteral("label_MovingSpeed"))->text(), QStringLiteral("10x"));
    QCOMPARE(pDlg->findChild<QLabel*>(QStringLiteral("label_BackParency"))->text(), QStringLiteral("100%"));

    // at most a third of the text limit; no line break with a line limit of 0
    pText->setFocus();
    pText->moveCursor(QTextCursor::End);
    // 40 keystrokes after the loaded "x" still leave 33 characters in total.
    QTest::keyClicks(pText, QString(40, QLatin1Char('a')));
    QCOMPARE(pText->toPlainText().size(), 33);
    QTest::keyClick(pText, Qt::Key_Return);
    QCOMPARE(pText->document()->blockCount(), 1);

    // an existing LED is edited under its id; a value in no list is saved as 0
    SimControl::ResetCallCounts();
    pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QCOMPARE(SimControl::CallCount("VideoWallEditLED"), 1);
    QCOMPARE(SimControl::CallCount("VideoWallAddLED"), 0);
    QCOMPARE(pDlg->GetLedInfo().m_font.m_nFontSize, 0);
    QCOMPARE(pDlg->GetLedInfo().m_nTransparency, 100);
    QCOMPARE(pDlg->GetLedInfo().m_font.m_nMoveSpeed, 10);
    QCOMPARE(pDlg->GetLedInfo().m_lLedId, 3LL);
}

void TestWallLed::dialogFontsAndColour()
{
    // Version flag 1 narrows the font list to Arial alone, and OK saves it as font index 3.
    SimControl::SetDevVersionFlag(1);
    WallLedInfo* pDlg = Dialog(Led(-1, QRect(QPoint(0, 0), QPoint(U, U / 2)), "x"), LedCap());
    auto* pFonts = pDlg->findChild<QComboBox*>(QStringLiteral("cbxShowMode"));
    QCOMPARE(pFonts->count(), 1);
    QCOMPARE(pFonts->itemText(0), QStringLiteral("Arial"));

    // WhenShown answers the colour dialog as soon as it opens by picking rgb(10, 20, 30), so the
    // click below does not block.
    WhenShown<QColorDialog>([](QColorDialog* pColor) {
        pColor->setCurrentColor(QColor(10, 20, 30));
        pColor->accept();
    });
    pDlg->findChild<QPushButton*>(QStringLiteral("btnFontColor"))->click();
    QVERIFY(pDlg->findChild<QPushButton*>(QStringLiteral("btnFontColor"))
                ->styleSheet()
                .contains(QStringLiteral("rgb(10,20,30)")));
    pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    // The picked colour is saved as 0xRRGGBB: 10 × 65536 + 20 × 256 + 30 = 660510.
    QCOMPARE(pDlg->GetLedInfo().m_font.m_nFontColor, 10 * 65536 + 20 * 256 + 30);
    QCOMPARE(pDlg->GetLedInfo().m_font.m_nFont, 3);
}

void TestWallLed::addOpensOnUpperHalf()
{
    m_pScene = DemoCanvas(1);
    QRect shown;
    WhenShown<WallLedInfo>([&shown](WallLedInfo* pDlg) {
        shown = AreaOf(pDlg->GetLedInfo());
        pDlg->reject();
    });
    QRect area;
    area.setCoords(0, 0, 0, 0);
    // An all-zero area opens the dialog with its default area from the origin to (2U, U). The
    // dialog is rejected, so nothing is added.
    m_pScene->OnAddLed(area);
    QCOMPARE(shown, QRect(QPoint(0, 0), QPoint(2 * U, U)));

    // at the limit no dialog opens
    Messages msgs;
    CVideoWallInfo wall = m_pScene->GetWallInfo();
    CADUCapability cap = m_pScene->GetCapability();
    // A limit of 0 LEDs must show the message instead of opening the dialog.
    cap.m_nMaxLed = 0;
    m_pScene->SetWall(wall, cap);
    m_pScene->OnAddLed(area);
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("No more LEDs allowed.")});
}

void TestWallLed::autoSize_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QRect>("other");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("bottom");

    // the LED covers wall pixels 300 to 499; another LED, when there is one, in pixels; a bottom
    // of 0: the area stays as it was
    QTest::newRow("one line") << 1 << QRect() << 3 << 0;
    QTest::newRow("three lines") << 3 << QRect() << 0 << 0;
    QTest::newRow("four lines grow") << 4 << QRect() << 0 << 507;
    QTest::newRow("four lines, an LED below") << 4 << QRect(QPoint(0, 504), QPoint(999, 600)) << 0 << 504;
    QTest::newRow("four lines, an LED touching from above") << 4 << QRect(QPoint(0, 100), QPoint(999, 300)) << 0 << 507;
}

void TestWallLed::autoSize()
{
    QFETCH(int, lines);
    QFETCH(QRect, other);
    QFETCH(int, code);
    QFETCH(int, bottom);

    m_pScene = LocalCanvas(LedCap());
    CVideoWallScene scene;
    if (!other.isNull()) {
        QRect area;
        // The other LED is converted from pixels to canvas positions, so both LEDs are placed in
        // the same coordinates.
        m_pScene->OnPixel2Pos(other, area);
        scene.m_listLed.push_back(Led(9, area));
    }
    m_pScene->SetScene(scene);
    QRect area;
    m_pScene->OnPixel2Pos(QRect(QPoint(0, 300), QPoint(999, 499)), area);
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QStringLiteral("line");
    CVideoWallLEDBean led = Led(-1, area, text.join(QLatin1Char('\r')).toStdString());
    // OnCalcAutoSize changes the LED in place: it sets the automatic size code and may move the
    // bottom edge.
    m_pScene->OnCalcAutoSize(led);
    QCOMPARE(led.m_font.m_nAutoFontSize, code);
    if (bottom == 0) {
        QCOMPARE(AreaOf(led), area);
        return;
    }
    QRect pixel;
    m_pScene->OnPos2Pixel(AreaOf(led), pixel);
    // Only the bottom moves; the top stays at pixel 300.
    QCOMPARE(pixel.top(), 300);
    QCOMPARE(pixel.bottom(), bottom);
}

void TestWallLed::areaRules()
{
    Messages msgs;
    m_pScene = LocalCanvas(LedCap());
    CVideoWallScene scene;
    scene.m_listLed.push_back(Led(9, QRect(QPoint(0, 0), QPoint(U, 5000))));
    m_pScene->SetScene(scene);
    // sharing an edge passes; one unit over fails
    QVERIFY(m_pScene->IsLedAreaValid(-1, QRect(QPoint(0, 5000), QPoint(U, 9000))));
    // Only this failing check shows a message, so three checks leave one message, of kind 1.
    QVERIFY(!m_pScene->IsLedAreaValid(-1, QRect(QPoint(0, 4999), QPoint(U, 9000))));
    // an LED is never in its own way
    QVERIFY(m_pScene->IsLedAreaValid(9, QRect(QPoint(0, 0), QPoint(U, 6000))));
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Cannot overlap LEDs.")});
    QCOMPARE(msgs.Kinds(), QList<int>{1});

    CVideoWallInfo wall = LocalWall();
    // With binding 4 erased, the area from U + 100 to 2U is expected to lie on an unbound part of
    // the wall.
    wall.m_mapBind.erase(4);
    m_pScene->SetWall(wall, LedCap());
    msgs.Clear();
    QVERIFY(!m_pScene->IsLedAreaValid(-1, QRect(QPoint(U + 100, U + 100), QPoint(2 * U, 2 * U))));
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Cannot create LED on areas not bound to a decoding channel.")});

    // enabling on an unbound area sends nothing; disabling always goes
    SimControl::ResetCallCounts();
    scene.m_listLed.push_back(Led(10, QRect(QPoint(U + 100, U + 100), QPoint(2 * U, 2 * U))));
    m_pScene->SetScene(scene);
    // LED 10 lies on that unbound area. Enabling it sends nothing, while disabling calls
    // VideoWallLEDSetEnable once.
    m_pScene->OnEnablelLed(10, true);
    QCOMPARE(SimControl::CallCount("VideoWallLEDSetEnable"), 0);
    m_pScene->OnEnablelLed(10, false);
    QCOMPARE(SimControl::CallCount("VideoWallLEDSetEnable"), 1);
}

void TestWallLed::ledReports_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("boxes");

    // Kind 0 is an add, 1 a delete and 2 a change. changed is true only when the canvas's boxes
    // have to change.
    QTest::newRow("added, not shown") << false << 0 << true << 1;
    QTest::newRow("added, shown") << true << 0 << false << 1;
    QTest::newRow("modified, shown") << true << 2 << true << 1;
    QTest::newRow("modified, not shown") << false << 2 << false << 0;
    QTest::newRow("deleted, shown") << true << 1 << true << 0;
    QTest::newRow("deleted, not shown") << false << 1 << false << 0;
}

void TestWallLed::ledReports()
{
    QFETCH(bool, shown);
    QFETCH(int, kind);
    QFETCH(bool, changed);
    QFETCH(int, boxes);

    CVideoWallLEDBean led = Led(-1, QRect(QPoint(0, 0), QPoint(U, 5000)), "News");
    // The canvas is built before the add when the LED is not shown, and after it when it is, so
    // the canvas either lacks the LED or already holds it.
    if (!shown)
        m_pScene = DemoCanvas(1);
    QCOMPARE(m_pSite->svc()->VideoWallAddLED(1, led), 0);
    if (shown)
        m_pScene = DemoCanvas(1);
    QCOMPARE(m_pScene->GetLeds().size(), shown ? 1 : 0);
    m_pScene->SetShowType(1);
    std::list<CEventEntry> lstEntry{CEventEntry(led.m_lLedId, 0), CEventEntry(led.m_lLedId, 2)};
    // UpdateLeds returns whether it changed anything. The box count and the scene's LED list must
    // then agree.
    QCOMPARE(m_pScene->UpdateLeds(lstEntry, kind), changed);
    QCOMPARE(m_pScene->GetLeds().size(), boxes);
    QCOMPARE(static_cast<int>(m_pScene->GetScene().m_listLed.size()), boxes);
    if (boxes)
        QVERIFY(m_pScene->GetLeds()[0]->isVisible());
}

void TestWallLed::movesAndDeletes()
{
    Messages msgs;
    CVideoWallLEDBean led = Led(-1, QRect(QPoint(0, 0), QPoint(U, 5000)), "News");
    QCOMPARE(m_pSite->svc()->VideoWallAddLED(1, led), 0);
    m_pScene = DemoCanvas(1);
    m_pScene->SetShowType(1);
    WallLedPane* pBox = m_pScene->FindLed(led.m_lLedId);
    QVERIFY(pBox);
    const QRect placed = pBox->geometry();

    // a refused move puts the box back
    SimControl::FailNext("VideoWallEditLED", 1, 1);
    pBox->move(pBox->pos() + QPoint(30, 30));
    QRect moved(QPoint(3000, 3000), QPoint(U + 3000, 8000));
    emit pBox->pane_moved(moved);
    // A refused move returns the box to its original geometry and shows "Failed.".
    QCOMPARE(pBox->geometry(), placed);
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Failed.")});

    // deleting goes through the decoder; the box goes with its report
    SimControl::ResetCallCounts();
    // OnClose only sends the delete. The box stays until the delete report reaches UpdateLed.
    pBox->OnClose();
    QCOMPARE(SimControl::CallCount("VideoWallDelLED"), 1);
    QVERIFY(m_pScene->UpdateLed(led.m_lLedId, 1));
    QVERIFY(m_pScene->GetLeds().isEmpty());
    // With no boxes left, DelAllLed sends no further delete.
    m_pScene->DelAllLed();
    QCOMPARE(SimControl::CallCount("VideoWallDelLED"), 1);

    // without a decoder a moved box stays where it was dropped and nothing is sent
    delete m_pScene;
    // A local canvas has no decoder behind it, so a move changes nothing remote.
    m_pScene = LocalCanvas(LedCap());
    CVideoWallScene scene;
    scene.m_listLed.push_back(Led(9, QRect(QPoint(0, 0), QPoint(U, 5000))));
    m_pScene->SetScene(scene);
    m_pScene->SetShowType(1);
    pBox = m_pScene->FindLed(9);
    pBox->move(pBox->pos() + QPoint(30, 30));
    const QRect dropped = pBox->geometry();
    emit pBox->pane_moved(moved);
    // The box keeps the geometry it was dropped at. The call counts were reset earlier in this
    // test, so a count of 0 shows no edit was sent.
    QCOMPARE(pBox->geometry(), dropped);
    QCOMPARE(SimControl::CallCount("VideoWallEditLED"), 0);
}

TORVEL_TEST_MAIN(TestWallLed)
#include "tst_wall_led.moc"
