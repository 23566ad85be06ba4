// The PTZ panel's patrol tab: its entries and the chosen one, start, stop and delete, the route
// editor it opens, the patrol status as other operators change it, recording a patrol, and the
// 3D-positioning switch.

#include "PtzPanel.h"
#include "TestMain.h"

#include "custom_edit.h"
#include "live_patrol_route.h"
#include "patrol_combo_box_in_ptz.h"
#include "preset_combo_box_in_ptz.h"
#include "txt_err_code.h"

#include "ConfigBeans.h"

#include <QPointer>
#include <QSignalSpy>
#include <QSlider>

using namespace ptztest;

namespace {

// Drives the PTZ panel's patrol tab through the BoundPanel fixture, which binds a panel to channel
// kDome on a logged-in simulated site and finds its buttons by name. Tests pick an entry the way
// the operator does, press start, stop, edit, add and delete, and check both the buttons and what
// the simulated camera reports through GetCruiseStatus. Changes made directly on the service stand
// in for other operators. The tab learns of them only through status events, so those checks wait
// with QTRY. SimControl call counts show which reads each change costs, and its PTZ journal gives
// the order of the 3D-positioning calls.
CCruiseBean Route(int nId, const std::string& strName)
{
    CCruiseBean r;
    r.m_nCruiseId = nId;
    r.m_strCruiseName = strName;
    CTrackBean a;
    a.m_nPresetId = 1;
    CTrackBean b;
    b.m_nPresetId = 2;
    r.m_listTrack = {a, b};
    return r;
}

// Returns the first patrol combo box found among the panel's children.
PatrolComboBoxInPtz* Box(VideoPtz& panel)
{
    return panel.findChild<PatrolComboBoxInPtz*>();
}

QStringList Entries(VideoPtz& panel)
{
    QStringList lst;
    for (int i = 0; i < Box(panel)->count(); ++i)
        lst << Box(panel)->itemText(i);
    return lst;
}

// Picks the entry with that number, as the operator's choice does.
void Choose(VideoPtz& panel, int nId)
{
    const int nIndex = Box(panel)->findData(nId);
    // QVERIFY returns from Choose only: a missing entry fails the test, but the caller goes on.
    QVERIFY(nIndex >= 0);
    Box(panel)->setCurrentIndex(nIndex);
    // setCurrentIndex alone does not emit activated, which is the signal the panel reacts to.
    emit Box(panel)->activated(nIndex);
}

CCruiseStatus Status()
{
    CCruiseStatus st;
    // Asks the service singleton directly rather than the panel.
    CServiceManager::GetInstance()->GetCruiseStatus(kDome, st);
    return st;
}

double PanNow()
{
    double dPan = 0, dTilt = 0, dZoom = 0;
    SimControl::PtzPosition(kDome, dPan, dTilt, dZoom);
    return dPan;
}

bool Running(BoundPanel& p)
{
    // Running means the stop button has replaced the start button.
    return p["Stop Patrol"]->isVisible() && !p["PatrolStart"]->isVisible();
}

} // namespace

class TestPtzPatrols : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after every test function.
    void cleanup() { testsupport::StopWatching(); }

    // Entry 0 is the recorded patrol whatever its stored name; a route whose name holds a
    // bracket is started, edited and deleted by its number.
    void entries()
    {
        BoundPanel p;
        QCOMPARE(p.site.svc()->PtzAddCruise(kDome, Route(2, "Gate[2]")), 0);
        p["btnPatrol"]->click();
        // Entries read "number[name]", with the stored name shown as it is, even with its own
        // brackets.
        QCOMPARE(Entries(p.panel), (QStringList{"0[Recorded Patrol]", "1[Lobby Round]", "2[Gate[2]]"}));
        // Nothing is chosen until the operator picks an entry.
        QCOMPARE(Box(p.panel)->currentIndex(), -1);
        // The tooltip repeats the full entry text.
        QCOMPARE(Box(p.panel)->itemData(2, Qt::ToolTipRole).toString(), QStringLiteral("2[Gate[2]]"));

        Choose(p.panel, 0);
        // The recorded patrol is not an editable route.
        QVERIFY(!p["Edit Preset Patrol"]->isEnabled());
        p["PatrolStart"]->click();
        QVERIFY(Running(p));
        QVERIFY(Status().m_bCruiseRun);
        QCOMPARE(Status().m_nCurCruiseId, 0);
        // The recorded patrol's stop shows with the status event.
        p["Stop Patrol"]->click();
        QTRY_VERIFY(!Running(p));
        QVERIFY(!Status().m_bCruiseRun);

        Choose(p.panel, 2);
        QVERIFY(p["Edit Preset Patrol"]->isEnabled());
        p["PatrolStart"]->click();
        QVERIFY(p.messages.All().isEmpty());
        QCOMPARE(Status().m_nCurCruiseId, 2);
        p["Stop Patrol"]->click();
        // A route's stop shows at once, unlike the recorded patrol's.
        QVERIFY(!Running(p));
        // The choice survives the start and the stop.
        QCOMPARE(Box(p.panel)->currentData().toInt(), 2);

        p["Edit Preset Patrol"]->click();
        QPointer<LivePatrolRoute> pEditor = p.panel.m_pRouteDlg;
        QVERIFY(pEditor);
        QCOMPARE(pEditor->findChild<CustomEdit*>(QStringLiteral("oName"))->text(), QStringLiteral("Gate[2]"));
        QCOMPARE(pEditor->RowCount(), 2);
        pEditor->findChild<QPushButton*>(QStringLiteral("btnCruiseCancel"))->click();
        // Cancel closes the editor, and the QPointer clears once the deferred delete has run.
        QTRY_VERIFY(pEditor.isNull());

        // Answers the delete confirmation before it is asked.
        testsupport::AnswerQuestion(true);
        p["Delete Patrol Route"]->click();
        QVERIFY(p.messages.All().isEmpty());
        QCOMPARE(Box(p.panel)->currentIndex(), -1);
        CCruiseBean gone;
        gone.m_nCruiseId = 2;
        // The route is gone from the service, not only from the box.
        QCOMPARE(p.site.svc()->PtzGetCruise(kDome, gone), int(SVC_ERR_ROUTE_NOT_EXIST));
    }

    void deleteTheRecordedPatrol()
    {
        BoundPanel p;
        p["btnPatrol"]->click();
        Choose(p.panel, 0);
        // Counts from zero, so only the delete's calls are counted.
        SimControl::ResetCallCounts();
        testsupport::AnswerQuestion(true);
        p["Delete Patrol Route"]->click();
        QCOMPARE(SimControl::CallCount("PtzRecordCruiseTrackDel"), 1);
        // Entry 0 is deleted as a recording, never as a route.
        QCOMPARE(SimControl::CallCount("PtzDelCruise"), 0);
    }

    void missingChoice()
    {
        BoundPanel p;
        p["btnPatrol"]->click();
        // With nothing chosen, each of the three buttons refuses with the same message.
        for (const char* pszButton : {"PatrolStart", "Edit Preset Patrol", "Delete Patrol Route"})
            p[pszButton]->click();
        QCOMPARE(p.messages.All(),
                 (QStringList{"Please select a valid patrol route.", "Please select a valid patrol route.",
                              "Please select a valid patrol route."}));
        QVERIFY(!p.panel.m_pRouteDlg);
    }

    // 15 entries open the editor, 16 refuse; OK in the editor brings the new route back chosen
    // and the editor goes once the event loop ran.
    void addAndItsLimit()
    {
        BoundPanel p;
        // Routes 2-14 join the seeded routes 0 and 1, giving 15 entries.
        for (int i = 2; i <= 14; ++i)
            QCOMPARE(p.site.svc()->PtzAddCruise(kDome, Route(i, "R" + std::to_string(i))), 0);
        p["btnPatrol"]->click();
        QCOMPARE(Box(p.panel)->count(), 15);
        p["Add Patrol"]->click();
        QPointer<LivePatrolRoute> pEditor = p.panel.m_pRouteDlg;
        QVERIFY(pEditor);
        pEditor->findChild<CustomEdit*>(QStringLiteral("oNumber"))->setText(QStringLiteral("15"));
        pEditor->findChild<CustomEdit*>(QStringLiteral("oName"))->setText(QStringLiteral("Last"));
        QPushButton* pAdd = pEditor->findChild<QPushButton*>(QStringLiteral("btnAddRoute"));
        // Two clicks give the two rows a route needs, which then get presets 1 and 2.
        pAdd->click();
        pAdd->click();
        pEditor->Row(0)->SelectPreset(1);
        pEditor->Row(1)->SelectPreset(2);
        pEditor->findChild<QPushButton*>(QStringLiteral("btnCruiseOk"))->click();
        QVERIFY(p.messages.All().isEmpty());
        QCOMPARE(Box(p.panel)->count(), 16);
        QCOMPARE(Box(p.panel)->currentData().toInt(), 15);
        // The panel's current route follows the new one.
        QCOMPARE(p.panel.m_nCurCruiseId, 15);
        // The panel forgets the editor at once, while the widget itself is deleted later.
        QVERIFY(!p.panel.m_pRouteDlg);
        QTRY_VERIFY(pEditor.isNull());

        p["Add Patrol"]->click();
        // With 16 entries there is no room left, so the editor does not open.
        QCOMPARE(p.messages.All(), QStringList{"The patrol route number should not be greater than 15."});
        QVERIFY(!p.panel.m_pRouteDlg);
    }

    // The tab follows what other operators do to the camera.
    void statusByOthers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("a listed route runs") << "listed";
        QTest::newRow("an unlisted route runs") << "unlisted";
        QTest::newRow("idle with the editor open") << "editor";
        QTest::newRow("recording") << "recording";
    }

    void statusByOthers()
    {
        QFETCH(QString, action);
        BoundPanel p;
        p["btnPatrol"]->click();
        CServiceManager* svc = p.site.svc();
        SimControl::ResetCallCounts();
        if (action == QLatin1String("listed")) {
            QCOMPARE(svc->PtzStartCruise(kDome, 1), 0);
            QTRY_VERIFY(Running(p));
            QCOMPARE(Box(p.panel)->currentData().toInt(), 1);
            // Route 1 is already listed, so its start needs no list read.
            QCOMPARE(SimControl::CallCount("PtzGetCruiseList"), 0);
            // While a route runs, the box and Add are locked.
            QVERIFY(!Box(p.panel)->isEnabled());
            QVERIFY(!p["Add Patrol"]->isEnabled());
        } else if (action == QLatin1String("unlisted")) {
            QCOMPARE(svc->PtzAddCruise(kDome, Route(7, "Late")), 0);
            QCOMPARE(svc->PtzStartCruise(kDome, 7), 0);
            QTRY_VERIFY(Running(p));
            // Route 7 was added after the tab read its list, so showing it costs one read.
            QCOMPARE(SimControl::CallCount("PtzGetCruiseList"), 1);
            QCOMPARE(Box(p.panel)->currentData().toInt(), 7);
            QCOMPARE(svc->PtzStopCruise(kDome, 7), 0);
            QTRY_VERIFY(!Running(p));
            // The stop reads the list again.
            QCOMPARE(SimControl::CallCount("PtzGetCruiseList"), 2);
        } else if (action == QLatin1String("editor")) {
            p["Add Patrol"]->click();
            QVERIFY(p.panel.m_pRouteDlg);
            // Watches the signal the panel sends to the open editor when a patrol stops.
            QSignalSpy spy(&p.panel, &VideoPtz::lStopPreview);
            QCOMPARE(svc->PtzStartCruise(kDome, 1), 0);
            QTRY_VERIFY(Running(p));
            QCOMPARE(svc->PtzStopCruise(kDome, 1), 0);
            QTRY_COMPARE(spy.count(), 1);
            // The signal carries the stopped route's number, 1.
            QCOMPARE(spy.first().at(0).toInt(), 1);
            QVERIFY(!Running(p));
        } else {
            QCOMPARE(svc->PtzRecordCruiseTrackRec(kDome, CTrackCruiseBean()), 0);
            QTRY_VERIFY(p["Finish Recording"]->isVisible());
            QVERIFY(!p["Record Patrol"]->isVisible());
            for (const char* pszUsable : {"North", "SouthWest", "PtzStop"}) {
                // The pad directions stay usable, and only PtzStop is locked.
                const bool bStop = QLatin1String(pszUsable) == QLatin1String("PtzStop");
                QCOMPARE(p[pszUsable]->isEnabled(), !bStop);
            }
            QVERIFY(p.panel.findChild<QSlider*>()->isEnabled());
            QVERIFY(p.panel.findChild<PresetComboBoxInPtz*>()->isEnabled());
            // Starting, adding, editing, 3D and zoom are locked while recording.
            for (const char* pszLocked : {"PatrolStart", "Add Patrol", "Edit Preset Patrol", "3DPosition", "Zoom +"})
                QVERIFY2(!p[pszLocked]->isEnabled(), pszLocked);
            // The box shows the recorded patrol while recording.
            QCOMPARE(Box(p.panel)->currentData().toInt(), 0);
        }
    }

    // The preset tab ignores patrol events: nothing is read.
    void eventsOnThePresetTab()
    {
        BoundPanel p;
        SimControl::ResetCallCounts();
        QCOMPARE(p.site.svc()->PtzStartCruise(kDome, 1), 0);
        QCOMPARE(p.site.svc()->PtzStopCruise(kDome, 1), 0);
        // A marker event after the two: once it is handled, so are they.
        QSignalSpy spy(&p.panel, &VideoPtz::report_event);
        QCOMPARE(p.site.svc()->PtzStartCruise(kDome, 1), 0);
        QTRY_VERIFY(spy.count() >= 1);
        // Lets any handler still queued behind the marker run before counting.
        QCoreApplication::processEvents();
        // No status or list read was made while the preset tab was shown.
        QCOMPARE(SimControl::CallCount("UpdateCruiseStatus"), 0);
        QCOMPARE(SimControl::CallCount("GetCruiseStatus"), 0);
        QCOMPARE(SimControl::CallCount("PtzGetCruiseList"), 0);
        // Switching to the patrol tab asks, and shows what the camera does.
        p["btnPatrol"]->click();
        // The switch makes one status read, and the third start has left route 1 running.
        QCOMPARE(SimControl::CallCount("GetCruiseStatus"), 1);
        QVERIFY(Running(p));
    }

    // Recording locks the panel but the pad; a failed finish keeps the lock, a good one
    // releases it with its message; started, the recorded patrol replays the moves.
    void recording()
    {
        BoundPanel p;
        p["btnPatrol"]->click();
        p["Record Patrol"]->click();
        QVERIFY(p["Finish Recording"]->isVisible());
        QVERIFY(!p["PatrolStart"]->isEnabled());
        QCOMPARE(Box(p.panel)->currentData().toInt(), 0);
        double dPan0 = 0, dTilt0 = 0, dZoom0 = 0;
        SimControl::PtzPosition(kDome, dPan0, dTilt0, dZoom0);
        QTest::mousePress(p["East"], Qt::LeftButton, {}, InsideMask(p["East"]));
        // Holding East pans the head more than 2 past where it started.
        QTRY_VERIFY(PanNow() > dPan0 + 2);
        QTest::mouseRelease(p["East"], Qt::LeftButton, {}, InsideMask(p["East"]));
        // The press and the release send exactly these two commands, in this order.
        QCOMPARE(Calls("PtzSetCommand"), (std::vector<int>{0x502, 0x908}));

        // The first finish fails once, and the lock and the Finish button stay.
        SimControl::FailNext("PtzRecordCruiseTrackRecStop", 1, SVC_ERR_TRACK_REC_END);
        p["Finish Recording"]->click();
        QCOMPARE(p.messages.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_TRACK_REC_END)});
        QVERIFY(p["Finish Recording"]->isVisible());
        QVERIFY(!p["PatrolStart"]->isEnabled());
        p.messages.Clear();
        p["Finish Recording"]->click();
        QCOMPARE(p.messages.All(), QStringList{"Patrol route recorded successfully."});
        QCOMPARE(p.messages.Kinds(), QList<int>{1});
        QVERIFY(p["Record Patrol"]->isVisible());
        QVERIFY(p["PatrolStart"]->isEnabled());

        // The replay starts where the recording started and turns right again.
        QCOMPARE(Box(p.panel)->currentData().toInt(), 0);
        p["PatrolStart"]->click();
        double dPan = 0, dTilt = 0, dZoom = 0;
        SimControl::PtzPosition(kDome, dPan, dTilt, dZoom);
        // Within 1 of the pan where the recording started.
        QVERIFY(qAbs(dPan - dPan0) < 1.0);
        QTRY_VERIFY(PanNow() > dPan0 + 1);
    }

    void threeD_data()
    {
        QTest::addColumn<int>("gpuMode");
        QTest::addColumn<bool>("gpuOffFirst");
        QTest::newRow("no GPU") << 0 << false;
        QTest::newRow("GPU drawing") << 1 << true;
    }

    // On: the grid is told to leave digital zoom for the window, then 3D comes on. Off: GPU
    // drawing goes off first when it is on.
    void threeD()
    {
        QFETCH(int, gpuMode);
        QFETCH(bool, gpuOffFirst);
        BoundPanel p;
        CVideoParam video;
        p.site.svc()->GetSysConfig(SYS_CFG_VIDEO, video);
        video.m_nGpuMode = gpuMode;
        QCOMPARE(p.site.svc()->SetSysConfig(SYS_CFG_VIDEO, video), 0);
        // Window index 5 is what setDigitalOffSig must carry.
        p.panel.m_nWndIndex = 5;
        QSignalSpy spy(&p.panel, &VideoPtz::setDigitalOffSig);
        p["3DPosition"]->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).toInt(), 5);
        QVERIFY(p["3DPositionOff"]->isVisible());
        QVERIFY(!p["3DPosition"]->isVisible());
        int nOn = 0;
        p.site.svc()->AvGetOpticsStatus(p.hWnd, nOn);
        QCOMPARE(nOn, 1);
        // Only the switch-off calls are journalled.
        SimControl::ClearPtzJournal();
        p["3DPositionOff"]->click();
        std::vector<std::string> ops;
        for (const SimControl::PtzCall& c : SimControl::PtzJournal())
            ops.push_back(c.strOp);
        std::vector<std::string> expected;
        // With GPU drawing on, it is switched off before 3D positioning and optics.
        if (gpuOffFirst)
            expected.push_back("AvSetGpuDraw");
        expected.push_back("AvSet3DPosition");
        expected.push_back("AvSetOpticsStatus");
        QCOMPARE(ops, expected);
        QVERIFY(p["3DPosition"]->isVisible());
        p.site.svc()->AvGetOpticsStatus(p.hWnd, nOn);
        QCOMPARE(nOn, 0);
    }

    void threeDFailureKeepsTheButtons()
    {
        BoundPanel p;
        // The optics switch fails once: the error is shown and the buttons do not swap.
        SimControl::FailNext("AvSetOpticsStatus", 1, SVC_ERR_NOT_SUPPORTED);
        p["3DPosition"]->click();
        QCOMPARE(p.messages.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_NOT_SUPPORTED)});
        QVERIFY(p["3DPosition"]->isVisible());
        QVERIFY(!p["3DPositionOff"]->isVisible());
    }
};

TORVEL_TEST_MAIN(TestPtzPatrols)
#include "tst_ptz_patrols.moc"
