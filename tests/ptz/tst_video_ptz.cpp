// The PTZ panel: commands of the pad, zoom and focus, speed and switches, binding, expanding,
// dragging and closing.

#include "PtzPanel.h"
#include "TestMain.h"

#include "preset_combo_box_in_ptz.h"
#include "txt_err_code.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSlider>

using namespace ptztest;

// Drives the panel's buttons and mouse events, then checks the simulated service's journal and the
// panel's messages.
class TestVideoPtz : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { testsupport::StopWatching(); }

    // Each row names a button and gives the code its press sends and the code its release sends.
    // All eight arrows share one release code, the two zoom buttons share another, and the two
    // focus buttons share a third.
    void pressAndReleaseSendTheirCodes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("release");
        QTest::newRow("N") << "North" << 0x402 << 0x908;
        QTest::newRow("NE") << "NorthEast" << 0x802 << 0x908;
        QTest::newRow("E") << "East" << 0x502 << 0x908;
        QTest::newRow("SE") << "SouthEast" << 0x804 << 0x908;
        QTest::newRow("S") << "South" << 0x404 << 0x908;
        QTest::newRow("SW") << "SouthWest" << 0x704 << 0x908;
        QTest::newRow("W") << "West" << 0x504 << 0x908;
        QTest::newRow("NW") << "NorthWest" << 0x702 << 0x908;
        QTest::newRow("zoom +") << "Zoom +" << 0x302 << 0x909;
        QTest::newRow("zoom -") << "Zoom -" << 0x304 << 0x909;
        QTest::newRow("focus +") << "Focus +" << 0x204 << 0x201;
        QTest::newRow("focus -") << "Focus -" << 0x202 << 0x201;
    }

    void pressAndReleaseSendTheirCodes()
    {
        QFETCH(QString, button);
        QFETCH(int, press);
        QFETCH(int, release);
        BoundPanel p;
        QPushButton* pButton = p[button];
        const QPoint pt = InsideMask(pButton);
        // The pad's squares overlap: the point belongs to this button and no neighbour.
        QCOMPARE(p.panel.childAt(pButton->mapTo(&p.panel, pt)), static_cast<QWidget*>(pButton));
        // A press alone sends only the press code, so the journal holds exactly that one entry
        // before the release.
        QTest::mousePress(pButton, Qt::LeftButton, {}, pt);
        QCOMPARE(Calls("PtzSetCommand"), std::vector<int>{press});
        QTest::mouseRelease(pButton, Qt::LeftButton, {}, pt);
        // Both codes appear in order, press then release. No message was raised.
        QCOMPARE(Calls("PtzSetCommand"), (std::vector<int>{press, release}));
        QVERIFY(p.messages.All().isEmpty());
    }

    void theStopButtonStopsPanAndTilt()
    {
        BoundPanel p;
        QPushButton* pStop = p["PtzStop"];
        const QPoint pt = InsideMask(pStop);
        QCOMPARE(p.panel.childAt(pStop->mapTo(&p.panel, pt)), static_cast<QWidget*>(pStop));
        QTest::mouseClick(pStop, Qt::LeftButton, {}, pt);
        // A single click sends one code, the same code the arrows send on release, and nothing on
        // press.
        QCOMPARE(Calls("PtzSetCommand"), std::vector<int>{0x908});
    }

    void aFailedCommandIsShownAndTheReleaseStillStops_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("release");
        QTest::newRow("E") << "East" << 0x908;
        QTest::newRow("zoom +") << "Zoom +" << 0x909;
        QTest::newRow("focus -") << "Focus -" << 0x201;
    }

    void aFailedCommandIsShownAndTheReleaseStillStops()
    {
        QFETCH(QString, button);
        QFETCH(int, release);
        BoundPanel p;
        // Only the press fails; the release call that follows goes through.
        SimControl::FailNext("PtzSetCommand", 1, SVC_ERR_PTZ_FAILED);
        QPushButton* pButton = p[button];
        QTest::mousePress(pButton, Qt::LeftButton, {}, InsideMask(pButton));
        QCOMPARE(p.messages.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_PTZ_FAILED)});
        // A failed command is shown as a message of kind 0.
        QCOMPARE(p.messages.Kinds(), QList<int>{0});
        QTest::mouseRelease(pButton, Qt::LeftButton, {}, InsideMask(pButton));
        // back() checks only the last call, so the failed press's entry in the journal does not
        // affect the check.
        QCOMPARE(Calls("PtzSetCommand").back(), release);
        // The flags went with the failed press: the next release of an arrow stops pan and tilt.
        QPushButton* pNorth = p["North"];
        QTest::mouseClick(pNorth, Qt::LeftButton, {}, InsideMask(pNorth));
        // A clean click on North after the failure still ends with the arrows' release code. This
        // shows the failed press left no stale state behind.
        QCOMPARE(Calls("PtzSetCommand").back(), 0x908);
    }

    void theCameraTurnsWhileAnArrowIsHeld()
    {
        BoundPanel p;
        double dPan0 = 0, dTilt = 0, dZoom = 0;
        SimControl::PtzPosition(kDome, dPan0, dTilt, dZoom);
        QPushButton* pEast = p["East"];
        QTest::mousePress(pEast, Qt::LeftButton, {}, InsideMask(pEast));
        double dPan = dPan0;
        // The comma operator refreshes dPan from the simulation on every poll of QTRY_VERIFY, then
        // tests the change since the press. The test passes once pan has moved by more than 1.
        QTRY_VERIFY((SimControl::PtzPosition(kDome, dPan, dTilt, dZoom), qAbs(dPan - dPan0) > 1));
        QTest::mouseRelease(pEast, Qt::LeftButton, {}, InsideMask(pEast));
    }

    void switchesSwapTheirButtons_data()
    {
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("off");
        QTest::addColumn<int>("onCode");
        QTest::addColumn<int>("offCode");
        // In each row, one code turns the switch on and the other turns it off.
        QTest::newRow("light") << "Light On"
                               << "Light Off" << 0xB01 << 0xB02;
        QTest::newRow("wiper") << "Wiper On"
                               << "Wiper Off" << 0xA01 << 0xA02;
        QTest::newRow("infrared") << "IR On"
                                  << "IR Off" << 0xD01 << 0xD02;
        QTest::newRow("heater") << "Heater On"
                                << "Heater Off" << 0xC01 << 0xC02;
        QTest::newRow("snow removal") << "Snow Removal On"
                                      << "Snow Removal Off" << 0x1301 << 0x1302;
    }

    void switchesSwapTheirButtons()
    {
        QFETCH(QString, on);
        QFETCH(QString, off);
        QFETCH(int, onCode);
        QFETCH(int, offCode);
        BoundPanel p;
        // Expands the panel first, so the switch buttons can be shown and their visibility means
        // something.
        QTest::mouseClick(p["btnShowPtz"], Qt::LeftButton);
        QPushButton* pOn = p[on];
        QPushButton* pOff = p[off];
        QVERIFY(pOn->isVisible());
        QVERIFY(!pOff->isVisible());
        QTest::mouseClick(pOn, Qt::LeftButton);
        // A click sends only the on code, then hides that button and shows its off partner.
        QCOMPARE(Calls("PtzSetCommand"), std::vector<int>{onCode});
        QVERIFY(!pOn->isVisible());
        QVERIFY(pOff->isVisible());
        // A failure is shown, and the buttons swap all the same.
        SimControl::FailNext("PtzSetCommand", 1, SVC_ERR_PTZ_FAILED);
        QTest::mouseClick(pOff, Qt::LeftButton);
        QCOMPARE(Calls("PtzSetCommand"), (std::vector<int>{onCode, offCode}));
        // The failure yields exactly one message, yet the buttons below have swapped back.
        QCOMPARE(p.messages.All().size(), 1);
        QVERIFY(pOn->isVisible());
        QVERIFY(!pOff->isVisible());
    }

    void bindingTakesOnlyPtzCameras_data()
    {
        // Each row gives the channel, whether the dome loses its PTZ ability bit, whether the
        // panel should end up shown, and the expected title. The title is "PTZ Dome" in every row,
        // so a refused binding keeps the earlier title.
        QTest::addColumn<qlonglong>("channel");
        QTest::addColumn<bool>("dropPtzRight");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("title");
        QTest::newRow("dome") << qlonglong(kDome) << false << true << "PTZ Dome";
        QTest::newRow("fixed camera") << qlonglong(kLobby) << false << false << "PTZ Dome";
        QTest::newRow("dome without the PTZ right") << qlonglong(kDome) << true << false << "PTZ Dome";
        // A negative channel still leaves the panel shown, and it must write "Invalid Chn [-1]" to
        // the client log.
        QTest::newRow("negative channel") << qlonglong(-1) << false << true << "PTZ Dome";
    }

    void bindingTakesOnlyPtzCameras()
    {
        QFETCH(qlonglong, channel);
        QFETCH(bool, dropPtzRight);
        QFETCH(bool, shown);
        QFETCH(QString, title);
        BoundPanel p;
        // Switched on before: a binding shows every switch off again.
        QTest::mouseClick(p["btnShowPtz"], Qt::LeftButton);
        QTest::mouseClick(p["Light On"], Qt::LeftButton);
        QVERIFY(p["Light On"]->isHidden());
        if (dropPtzRight) {
            CChannelBean chn;
            p.site.svc()->GetChnInfo(kDome, chn);
            // Clears only the CHN_ABILITY_PTZ bit from the dome's ability mask, so the PTZ right
            // is the one thing that differs.
            SimControl::SetChannelAbility(kDome, chn.m_nAbility & ~CHN_ABILITY_PTZ);
        }
        // Window index 1 differs from the index of the earlier binding, so the index checks below
        // can tell which binding is in force.
        p.panel.SetChannel(QStringLiteral("Window2"), channel, 1, p.hWnd);
        QCOMPARE(p.panel.isVisible(), shown);
        QCOMPARE(p.panel.GetTitle(), title);
        if (channel < 0)
            QVERIFY(testsupport::ClientLog().contains(QStringLiteral("Invalid Chn [-1]")));
        // The negative-channel case is shown but skipped here, since it is not a real new binding.
        if (shown && channel >= 0) {
            QCOMPARE(p.panel.m_nWndIndex, 1);
            for (const char* pszOn : {"Light On", "Wiper On", "IR On", "Heater On", "Snow Removal On"})
                QVERIFY2(!p[QLatin1String(pszOn)]->isHidden(), pszOn);
            for (const char* pszOff : {"Light Off", "Wiper Off", "IR Off", "Heater Off", "Snow Removal Off"})
                QVERIFY2(p[QLatin1String(pszOff)]->isHidden(), pszOff);
        }
        if (!shown)
            QCOMPARE(p.panel.m_nWndIndex, 0); // the refused binding kept the earlier one
    }

    void theSliderTakesTheStoredSpeed_data()
    {
        // The rows pair a stored speed with the slider value the panel shows and the PtzSetSpeed
        // calls it makes. Stored 0 shows 1 and sends nothing, 5 shows and sends 5, and 12 shows
        // and sends 9.
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("slider");
        QTest::addColumn<std::vector<int>>("sent");
        QTest::newRow("0") << 0 << 1 << std::vector<int>{};
        QTest::newRow("5") << 5 << 5 << std::vector<int>{5};
        QTest::newRow("12") << 12 << 9 << std::vector<int>{9};
    }

    void theSliderTakesTheStoredSpeed()
    {
        QFETCH(int, stored);
        QFETCH(int, slider);
        QFETCH(std::vector<int>, sent);
        // Builds the site, the live window and the panel by hand, so the stored speed and the
        // cleared journal come before the panel's first SetChannel.
        testsupport::LoggedInSite site;
        QWidget area;
        area.show();
        // Plays the dome into the area's native window; SetChannel below is given the same winId.
        site.svc()->AvPlayLive(kDome, area.winId(), 0);
        VideoPtz panel;
        QCOMPARE(SimControl::SetChannelPtzSpeed(kDome, stored), 0);
        // Clears the journal so that only the speed calls made by binding are counted.
        SimControl::ClearPtzJournal();
        panel.SetChannel(QStringLiteral("Window1"), kDome, 0, area.winId());
        QCOMPARE(panel.findChild<QSlider*>()->value(), slider);
        QCOMPARE(Calls("PtzSetSpeed"), sent);
        // Bound again with nothing changed: the camera is not told again.
        panel.SetChannel(QStringLiteral("Window1"), kDome, 0, area.winId());
        QCOMPARE(Calls("PtzSetSpeed"), sent);
        // The operator's choice goes to the camera.
        panel.findChild<QSlider*>()->setValue(slider == 9 ? 8 : 9);
        QCOMPARE(Calls("PtzSetSpeed").back(), slider == 9 ? 8 : 9);
    }

    void expandsAndCollapses()
    {
        BoundPanel p;
        QSignalSpy sized(&p.panel, &VideoPtz::sizeChanged);
        // Collapsed size. Expanding adds 90 pixels of height (153 to 243) and keeps the width.
        QCOMPARE(p.panel.size(), QSize(411, 153));
        QTest::mouseClick(p["btnShowPtz"], Qt::LeftButton);
        QCOMPARE(p.panel.size(), QSize(411, 243));
        QVERIFY(p["btnHidePtz"]->isVisible());
        QVERIFY(!p["btnShowPtz"]->isVisible());
        QVERIFY(p.panel.findChild<QSlider*>()->isVisible());
        // One sizeChanged per toggle, so the count reaches 2 after collapsing.
        QCOMPARE(sized.count(), 1);
        QTest::mouseClick(p["btnHidePtz"], Qt::LeftButton);
        QCOMPARE(p.panel.size(), QSize(411, 153));
        QVERIFY(!p.panel.findChild<QSlider*>()->isVisible());
        QCOMPARE(sized.count(), 2);
        // A panel its owner does not hold open reports no size.
        p.panel.m_bOpen = false;
        QTest::mouseClick(p["btnShowPtz"], Qt::LeftButton);
        QCOMPARE(sized.count(), 2);
    }

    void dragsOnlyByTheTitleStrip_data()
    {
        // Together the rows mark the edges of the drag area. Points at x 0, y 0 and y 20 are
        // outside it, and x 10, y 10 is inside. On the right, width minus 17 is the last column
        // that drags, and width minus 16 already lies in the close band.
        QTest::addColumn<int>("fromRight"); // x as distance from the strip's right end; 0: x itself
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("moves");
        QTest::newRow("inside") << 0 << 10 << 10 << true;
        QTest::newRow("left edge") << 0 << 0 << 10 << false;
        QTest::newRow("top edge") << 0 << 10 << 0 << false;
        QTest::newRow("bottom edge") << 0 << 10 << 20 << false;
        QTest::newRow("below the strip") << 0 << 10 << 40 << false;
        QTest::newRow("last pixel before the close band") << 17 << 0 << 10 << true;
        QTest::newRow("close band") << 16 << 0 << 10 << false;
    }

    void dragsOnlyByTheTitleStrip()
    {
        QFETCH(int, fromRight);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, moves);
        BoundPanel p;
        QWidget* pHead = p.panel.findChild<QWidget*>(QStringLiteral("PopWindTitle"));
        QVERIFY(pHead);
        // A non-zero fromRight counts from the strip's right end. For a strip 400 wide, 17 gives x
        // 383.
        const QPoint ptPress(fromRight ? pHead->width() - fromRight : x, y);
        // Starts from a known position, so the expected position after the drag can be computed.
        p.panel.move(100, 100);
        const QPoint before = p.panel.pos();
        QMouseEvent press(QEvent::MouseButtonPress, ptPress, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(&p.panel, &press);
        // The move reports the left button held and shifts by (30, 20). A dragging panel must
        // follow by exactly that offset.
        QMouseEvent move(QEvent::MouseMove, ptPress + QPoint(30, 20), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&p.panel, &move);
        QCOMPARE(p.panel.pos(), moves ? before + QPoint(30, 20) : before);
        QMouseEvent release(QEvent::MouseButtonRelease, ptPress, Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(&p.panel, &release);
        // Released: moving the mouse drags no more.
        const QPoint after = p.panel.pos();
        // This move still reports the left button held, so it shows that the release itself ended
        // the drag, whatever the buttons state says.
        QMouseEvent hover(QEvent::MouseMove, ptPress + QPoint(50, 50), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&p.panel, &hover);
        QCOMPARE(p.panel.pos(), after);
    }

    void closingTurns3DPositioningOff()
    {
        BoundPanel p;
        // Turns 3D positioning on for the bound window before binding, so binding shows the 3D-on
        // state.
        QCOMPARE(p.site.svc()->AvSetOpticsStatus(p.hWnd), 0);
        p.panel.SetChannel(QStringLiteral("Window1"), kDome, 0, p.hWnd);
        // isVisibleTo judges each child relative to the panel. It stays valid after the close
        // hides the panel, which isVisible would not.
        QVERIFY(p["3DPositionOff"]->isVisibleTo(&p.panel));
        QVERIFY(!p["3DPosition"]->isVisibleTo(&p.panel));
        QSignalSpy closed(&p.panel, &VideoPtz::ptzClosed);
        QTest::mouseClick(p["CloseBtn4"], Qt::LeftButton);
        // One click hides the panel, clears m_bOpen, emits ptzClosed once, and turns the window's
        // 3D state off.
        QVERIFY(!p.panel.isVisible());
        QVERIFY(!p.panel.m_bOpen);
        QCOMPARE(closed.count(), 1);
        int nOn = -1;
        QCOMPARE(p.site.svc()->AvGetOpticsStatus(p.hWnd, nOn), 0);
        QCOMPARE(nOn, 0);
        QVERIFY(p["3DPosition"]->isVisibleTo(&p.panel));
        QVERIFY(!p["3DPositionOff"]->isVisibleTo(&p.panel));
        // With 3D off, closing leaves the window's state alone.
        p.panel.show();
        SimControl::ClearPtzJournal();
        QTest::mouseClick(p["CloseBtn4"], Qt::LeftButton);
        // With 3D already off, closing makes no optics call, but ptzClosed is still emitted.
        QVERIFY(Calls("AvSetOpticsStatus").empty());
        QCOMPARE(closed.count(), 2);
    }

    void aRefusedBindingTurns3DOffOnTheEarlierWindow()
    {
        BoundPanel p;
        QCOMPARE(p.site.svc()->AvSetOpticsStatus(p.hWnd), 0);
        // kLobby is refused for lacking PTZ, yet the 3D state of p.hWnd, the window bound before,
        // is turned off and the panel is hidden.
        p.panel.SetChannel(QStringLiteral("Window2"), kLobby, 1, p.hWnd);
        int nOn = -1;
        QCOMPARE(p.site.svc()->AvGetOpticsStatus(p.hWnd, nOn), 0);
        QCOMPARE(nOn, 0);
        QVERIFY(!p.panel.isVisible());
    }
};

TORVEL_TEST_MAIN(TestVideoPtz)
#include "tst_video_ptz.moc"
