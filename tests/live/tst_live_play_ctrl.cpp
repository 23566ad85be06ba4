// The play-control bar under a live grid: the names the theme draws, the layout picker it
// opens and closes, the sequence buttons and the full-screen look.

#include "TestMain.h"
#include "live_play_ctrl.h"
#include "play_ctrl_layout.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Finds a push button anywhere below the bar by object name, and returns null when no button has
// that name.
QPushButton* Button(LivePlayCtrl& bar, const char* szName)
{
    return bar.findChild<QPushButton*>(QLatin1String(szName));
}

} // namespace

class TestLivePlayCtrl : public QObject
{
    Q_OBJECT

private slots:
    void buttonsCarryThemeNamesAndTips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tip");
        QTest::newRow("layout") << "btnLayout"
                                << "Layout";
        QTest::newRow("save view") << "SaveViewAs"
                                   << "Save View";
        QTest::newRow("close all") << "CloseAll"
                                   << "Close All Windows";
        QTest::newRow("snapshot all") << "SnapAll"
                                      << "Snapshot All";
        QTest::newRow("pause") << "Pause"
                               << "Pause";
        QTest::newRow("resume") << "Resume"
                                << "Resume";
        QTest::newRow("previous") << "Previous"
                                  << "Previous";
        QTest::newRow("next") << "Next"
                              << "Next";
        QTest::newRow("full screen") << "btnFullScreen"
                                     << "Full Screen";
    }

    // Each named button must exist, show the row's tooltip and carry no text of its own.
    void buttonsCarryThemeNamesAndTips()
    {
        QFETCH(QString, name);
        QFETCH(QString, tip);
        LivePlayCtrl bar;
        auto* pButton = bar.findChild<QPushButton*>(name);
        QVERIFY(pButton);
        QCOMPARE(pButton->toolTip(), tip);
        QVERIFY(pButton->text().isEmpty());
    }

    // A new bar has a fixed 42-pixel panel, six dividers and a full-screen button that is
    // checkable but not checked. Once shown, it is not paused, shows Pause rather than Resume, and
    // keeps the picker closed.
    void freshBar()
    {
        LivePlayCtrl bar;
        QCOMPARE(bar.windowTitle(), QStringLiteral("LivePlayCtrl"));
        auto* pPanel = bar.findChild<QFrame*>(QStringLiteral("PlayCtrlPanel"));
        QVERIFY(pPanel);
        QCOMPARE(pPanel->minimumHeight(), 42);
        QCOMPARE(pPanel->maximumHeight(), 42);
        QCOMPARE(bar.findChildren<QLabel*>(QStringLiteral("PlayCtrlDivider")).size(), 6);
        QVERIFY(Button(bar, "btnFullScreen")->isCheckable());
        QVERIFY(!Button(bar, "btnFullScreen")->isChecked());
        bar.show();
        QVERIFY(Button(bar, "Pause")->isVisible());
        QVERIFY(!Button(bar, "Resume")->isVisible());
        QVERIFY(!bar.IsPaused());
        QVERIFY(!bar.GetLayoutPicker()->isVisible());
    }

    // The layout button toggles the picker, which is placed from global coordinates. Its top-left
    // is the button's global top-left moved up by the picker's height plus 5; for a button at
    // (150, 600) and a picker 200 high that is (150, 395). QTRY_COMPARE allows the move to land
    // after the picker is shown.
    void layoutButtonOpensAndClosesThePicker()
    {
        QWidget host;
        auto* pBar = new LivePlayCtrl(&host);
        host.resize(900, 42);
        host.move(100, 600);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        PlayCtrlLayout* pPicker = pBar->GetLayoutPicker();
        QPushButton* pLayout = Button(*pBar, "btnLayout");

        pLayout->click();
        QVERIFY(pPicker->isVisible());
        const QPoint ptButton = pLayout->mapToGlobal(QPoint(0, 0));
        QTRY_COMPARE(pPicker->pos(), QPoint(ptButton.x(), ptButton.y() - pPicker->height() - 5));
        pLayout->click();
        QVERIFY(!pPicker->isVisible());

        // Hiding the bar (leaving the floating bar of full screen) closes an open picker.
        pLayout->click();
        QVERIFY(pPicker->isVisible());
        pBar->hide();
        QVERIFY(!pPicker->isVisible());
    }

    // UpdateSeqButtons(enabled, paused) sets the enabled state of all four sequence buttons
    // together. The paused flag decides whether Pause or Resume is the visible one.
    void sequenceButtons_data()
    {
        QTest::addColumn<bool>("bEnabled");
        QTest::addColumn<bool>("bPaused");
        QTest::newRow("no sequence") << false << false;
        QTest::newRow("running") << true << false;
        QTest::newRow("paused") << true << true;
    }

    void sequenceButtons()
    {
        QFETCH(bool, bEnabled);
        QFETCH(bool, bPaused);
        LivePlayCtrl bar;
        bar.show();
        bar.UpdateSeqButtons(bEnabled, bPaused);
        for (const char* szName : {"Next", "Previous", "Pause", "Resume"})
            QCOMPARE(Button(bar, szName)->isEnabled(), bEnabled);
        QCOMPARE(bar.IsPaused(), bPaused);
        QCOMPARE(Button(bar, "Pause")->isVisible(), !bPaused);
        QCOMPARE(Button(bar, "Resume")->isVisible(), bPaused);
    }

    // The bar flips at once, before the grid's next refresh says so.
    void pauseAndResumeFlipAtOnce()
    {
        LivePlayCtrl bar;
        bar.show();
        bar.UpdateSeqButtons(true, false);
        Button(bar, "Pause")->click();
        QVERIFY(bar.IsPaused());
        QVERIFY(Button(bar, "Resume")->isVisible());
        QVERIFY(!Button(bar, "Pause")->isVisible());
        Button(bar, "Resume")->click();
        QVERIFY(!bar.IsPaused());
        QVERIFY(Button(bar, "Pause")->isVisible());
    }

    // SetFullScreen keeps the check state and tooltip of btnFullScreen in step. The bar is never
    // shown, because only these properties are read.
    void fullScreenLook()
    {
        LivePlayCtrl bar;
        QPushButton* pFull = Button(bar, "btnFullScreen");
        bar.SetFullScreen(true);
        QVERIFY(pFull->isChecked());
        QCOMPARE(pFull->toolTip(), QStringLiteral("Exit Full Screen"));
        bar.SetFullScreen(false);
        QVERIFY(!pFull->isChecked());
        QCOMPARE(pFull->toolTip(), QStringLiteral("Full Screen"));
    }
};

TORVEL_TEST_MAIN(TestLivePlayCtrl)
#include "tst_live_play_ctrl.moc"
