// The cover laid over a wall while a sequence runs on all of it: it keeps covering the panel as
// that resizes, keeps the panel from closing only while shown, and its pause button asks for the
// opposite of what it shows without switching itself.

#include "TestMain.h"
#include "wall_patrol_progress.h"
#include "wall_pause_resume_btn.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Each slot builds its own host widget on the stack; the cover is created as its child and goes
// with it.
class TestWallPatrolProgress : public QObject
{
    Q_OBJECT

private slots:
    void coversItsHost();
    void keepsHostOpenWhileShown();
    void paintsTranslucentBlack();
    void pauseAsksForTheOpposite();
    void pausePressesThatAskNothing_data();
    void pausePressesThatAskNothing();
    void stopAsks();
};

namespace {

// Finds the pause button by object name; null when the cover has none.
PauseAndResumeBtn* PauseBtn(WallPatrolProgress& cover)
{
    return cover.findChild<PauseAndResumeBtn*>(QStringLiteral("btnPatrolPauseOrResume"));
}

} // namespace

// A new cover starts hidden even after its host is shown, and only while shown does it track the
// host: 500x300 becomes 640x360 on resize.
void TestWallPatrolProgress::coversItsHost()
{
    QWidget host;
    host.resize(500, 300);
    auto* pCover = new WallPatrolProgress(&host);
    host.show();
    QVERIFY(pCover->isHidden());

    pCover->show();
    QCOMPARE(pCover->geometry(), QRect(0, 0, 500, 300));
    host.resize(640, 360);
    QCOMPARE(pCover->geometry(), QRect(0, 0, 640, 360));

    // hidden, it does not follow; the next show catches up
    pCover->hide();
    host.resize(320, 200);
    QCOMPARE(pCover->size(), QSize(640, 360));
    pCover->show();
    QCOMPARE(pCover->geometry(), QRect(0, 0, 320, 200));

    // a panel child made after the cover stays beneath it once it is shown again
    auto* pLate = new QPushButton(&host);
    pLate->show();
    pCover->hide();
    // Hiding and showing again raises the cover above the later button, so the point (10, 10) hits
    // the cover and not the button.
    pCover->show();
    QCOMPARE(host.childAt(10, 10), static_cast<QWidget*>(pCover));
}

// The host's close() is refused while the cover is visible and allowed once it is hidden; both the
// return value and the host's visibility show it.
void TestWallPatrolProgress::keepsHostOpenWhileShown()
{
    QWidget host;
    host.resize(400, 300);
    auto* pCover = new WallPatrolProgress(&host);
    host.show();
    pCover->show();
    QVERIFY(!host.close());
    QVERIFY(host.isVisible());

    pCover->hide();
    QVERIFY(host.close());
    QVERIFY(!host.isVisible());
}

void TestWallPatrolProgress::paintsTranslucentBlack()
{
    QWidget host;
    host.resize(400, 300);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, Qt::white);
    host.setPalette(pal);
    // autoFillBackground makes the host paint its white window colour, so the sampled pixel
    // reflects only the cover blended over white.
    host.setAutoFillBackground(true);
    auto* pCover = new WallPatrolProgress(&host);
    host.show();
    pCover->show();
    // away from the buttons: white under black at 150 of 255
    const QColor pixel = host.grab().toImage().pixelColor(5, 5);
    // Black at alpha 150 over white leaves 255 * (255 - 150) / 255 = 105 in each channel; two
    // levels of slack allow for rounding, and equal channels show the grey has no tint.
    QVERIFY2(qAbs(pixel.red() - 105) <= 2 && pixel.red() == pixel.green() && pixel.green() == pixel.blue(),
             qPrintable(pixel.name()));
}

void TestWallPatrolProgress::pauseAsksForTheOpposite()
{
    QWidget host;
    host.resize(400, 300);
    WallPatrolProgress* pCover = new WallPatrolProgress(&host);
    host.show();
    pCover->show();
    PauseAndResumeBtn* pBtn = PauseBtn(*pCover);
    QVERIFY(pBtn && pBtn->isCheckable());
    // No tooltip is set until SetPaused is first called.
    QVERIFY(pBtn->toolTip().isEmpty());
    QSignalSpy asks(pCover, &WallPatrolProgress::pause_patrol);
    // clicked is spied to show that the button keeps its clicks to itself: it stays at zero while
    // pause_patrol fires.
    QSignalSpy clicks(pBtn, &QPushButton::clicked);

    // the owner has not answered: the button still shows running and asks to pause again
    QTest::mouseClick(pBtn, Qt::LeftButton);
    QTest::mouseClick(pBtn, Qt::LeftButton);
    QCOMPARE(asks.count(), 2);
    QCOMPARE(asks.at(0).at(0).toBool(), true);
    QCOMPARE(asks.at(1).at(0).toBool(), true);
    QVERIFY(!pBtn->isChecked());
    QCOMPARE(clicks.count(), 0);

    // Only SetPaused moves the button: checked shows paused, with Resume as tooltip, and a click
    // then asks for false, to resume, without unchecking the button.
    pCover->SetPaused(true);
    QVERIFY(pBtn->isChecked());
    QCOMPARE(pBtn->toolTip(), QStringLiteral("Resume"));
    QTest::mouseClick(pBtn, Qt::LeftButton);
    QCOMPARE(asks.last().at(0).toBool(), false);
    QVERIFY(pBtn->isChecked());

    pCover->SetPaused(false);
    QCOMPARE(pBtn->toolTip(), QStringLiteral("Pause"));
    QVERIFY(!pBtn->isChecked());
}

// Each row is a press that must not push the button down or ask anything: a right or middle
// button, or a left button while pause is disabled.
void TestWallPatrolProgress::pausePressesThatAskNothing_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("disabled");
    QTest::newRow("right button") << int(Qt::RightButton) << false;
    QTest::newRow("middle button") << int(Qt::MiddleButton) << false;
    QTest::newRow("left on disabled") << int(Qt::LeftButton) << true;
}

void TestWallPatrolProgress::pausePressesThatAskNothing()
{
    QFETCH(int, button);
    QFETCH(bool, disabled);
    QWidget host;
    host.resize(400, 300);
    WallPatrolProgress* pCover = new WallPatrolProgress(&host);
    host.show();
    pCover->show();
    pCover->SetPauseDisabled(disabled);
    PauseAndResumeBtn* pBtn = PauseBtn(*pCover);
    QSignalSpy asks(pCover, &WallPatrolProgress::pause_patrol);
    QTest::mousePress(pBtn, Qt::MouseButton(button));
    QVERIFY(!pBtn->isDown());
    QTest::mouseRelease(pBtn, Qt::MouseButton(button));
    QCOMPARE(asks.count(), 0);
    QVERIFY(!pBtn->isChecked());
    // Re-enabling and one left click must then ask exactly once, so the refused press left nothing
    // behind.
    pCover->SetPauseDisabled(false);
    QTest::mouseClick(pBtn, Qt::LeftButton);
    QCOMPARE(asks.count(), 1);
}

void TestWallPatrolProgress::stopAsks()
{
    QWidget host;
    WallPatrolProgress* pCover = new WallPatrolProgress(&host);
    host.show();
    pCover->show();
    auto* pStop = pCover->findChild<QPushButton*>(QStringLiteral("btnPatrolStop"));
    QVERIFY(pStop);
    QCOMPARE(pStop->toolTip(), QStringLiteral("Stop"));
    QSignalSpy stops(pCover, &WallPatrolProgress::stop_patrol);
    QSignalSpy asks(pCover, &WallPatrolProgress::pause_patrol);
    // Stop asks only for stop_patrol and never for a pause.
    QTest::mouseClick(pStop, Qt::LeftButton);
    QCOMPARE(stops.count(), 1);
    QCOMPARE(asks.count(), 0);
}

TORVEL_TEST_MAIN(TestWallPatrolProgress)
#include "tst_wall_patrol_progress.moc"
