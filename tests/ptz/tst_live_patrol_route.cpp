// The patrol route editor: what OK refuses and stores, editing a stored route, moving rows whose
// preset lists differ, the preview's start and stop in every way it can end, and its live video.

#include "RouteEditor.h"
#include "TestMain.h"

#include "txt_err_code.h"
#include "video_play.h"
#include "widget_title.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QtTest>

using namespace ptztest;

namespace {

// Exercises the patrol route editor through the RouteEditor fixture. The fixture opens the dialog
// on channel kDome over a logged-in simulated site and records the editor's camera requests as
// short strings in calls, such as "list", "select 5", "start 6", "stop 6 1", "delete 6" and
// "close". Data-driven slots check each refusal of OK and what OK stores. Others load a stored
// route, move, tick and delete rows, and go to a row's preset. The preview tests follow a route
// from its start through each way it ends: the button, a stop notice, the title-bar close and a
// failed start.
const CHN_ID kDome = MakeChnId(2, 0);

// Message text expected for a service error code, taken from the same error-text table the editor
// uses.
QString ErrText(int nCode)
{
    return TxtErrCode::GetInstance()->GetErrorText(nCode);
}

// Builds a route whose points carry the given presets in order, with index 0, 1 and so on. Each
// pause is 5 plus its preset, so {1, 2} gives pauses 6 and 7, and a test can tell points apart by
// their pause.
CCruiseBean Route(int nId, const std::string& strName, std::initializer_list<int> presets)
{
    CCruiseBean r;
    r.m_nCruiseId = nId;
    r.m_strCruiseName = strName;
    int i = 0;
    for (int p : presets) {
        CTrackBean t;
        t.m_nIndex = i++;
        t.m_nPresetId = p;
        t.m_nStayTime = 5 + p;
        r.m_listTrack.push_back(t);
    }
    return r;
}

} // namespace

class TestLivePatrolRoute : public QObject
{
    Q_OBJECT

private slots:
    // One row per refusal, in the order OK checks; nothing is stored and the table stays.
    void okRefuses_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("a patrol runs") << "running"
                                       << "Cannot preview or save settings during a patrol or when a patrol route is "
                                          "being recorded.";
        QTest::newRow("a patrol is recorded") << "recording"
                                              << "Cannot preview or save settings during a patrol or when a patrol "
                                                 "route is being recorded.";
        // 0 and 16 both fall outside the accepted numbers and get the same message as an empty
        // number.
        QTest::newRow("number 0") << "number 0"
                                  << "Please enter the route number.";
        QTest::newRow("number 16") << "number 16"
                                   << "Please enter the route number.";
        QTest::newRow("no number") << "number empty"
                                   << "Please enter the route number.";
        // The list read comes before the duplicate checks. When it fails, the service's error text
        // is shown instead.
        QTest::newRow("list unreadable") << "list fails" << ErrText(SVC_ERR_NOT_PTZ);
        // Route 1 is Lobby Round on the logged-in site, so number 1 is taken.
        QTest::newRow("number taken") << "number 1"
                                      << "The route number already exists. Please try another one.";
        QTest::newRow("empty name") << "name empty"
                                    << "Please enter the route name.";
        QTest::newRow("another route's name") << "name Lobby Round"
                                              << "The route name already exists. Please try another one.";
        // Clashes with route 2, which okRefuses stores under this Chinese name before OK.
        QTest::newRow("another route's Chinese name") << "name 大厅巡航"
                                                      << "The route name already exists. Please try another one.";
        QTest::newRow("one row") << "one row"
                                 << "A patrol route must include at least two presets.";
        QTest::newRow("a row without preset") << "no preset"
                                              << "The preset cannot be empty.";
    }

    void okRefuses()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        RouteEditor e;
        // Yard under number 5 with two filled rows passes every check, so each row fails only on
        // its own change.
        QCOMPARE(e.site.svc()->PtzAddCruise(kDome, Route(2, "大厅巡航", {1, 2})), 0);
        e.Fill(5, QStringLiteral("Yard"));
        e.AddRows({{1, 10}, {2, 20}});
        if (change == QLatin1String("running"))
            QCOMPARE(e.site.svc()->PtzStartCruise(kDome, 1), 0);
        else if (change == QLatin1String("recording"))
            QCOMPARE(e.site.svc()->PtzRecordCruiseTrackRec(kDome, CTrackCruiseBean()), 0);
        else if (change.startsWith(QLatin1String("number ")))
            e.Number()->setText(change == QLatin1String("number empty") ? QString() : change.mid(7));
        else if (change.startsWith(QLatin1String("name ")))
            e.Name()->setText(change == QLatin1String("name empty") ? QString() : change.mid(5));
        else if (change == QLatin1String("one row")) {
            // Ticking one of the two rows and deleting it leaves a single point.
            e.dlg->Row(1)->m_pCheckBox->setChecked(true);
            e.Button("btnDelRoute")->click();
        } else if (change == QLatin1String("no preset"))
            e.dlg->Row(1)->SelectPreset(0);
        // These snapshots are taken before any fault is armed, so their reads cannot use it up.
        const QStringList before = e.Rows();
        const QStringList stored = e.StoredRoutes();
        e.messages.Clear();
        if (change == QLatin1String("list fails"))
            SimControl::FailNext("PtzGetCruiseList", 1, SVC_ERR_NOT_PTZ);
        e.Button("btnCruiseOk")->click();
        // Clears a fault OK did not use, so the later reads of rows and routes succeed.
        SimControl::ClearFaults();
        QCOMPARE(e.messages.All(), QStringList{message});
        QCOMPARE(e.Rows(), before);
        QCOMPARE(e.StoredRoutes(), stored);
        // The editor stays open after every refusal.
        QVERIFY(!e.calls.contains(QStringLiteral("close")));
    }

    void okStoresAndHandsTheRouteBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Yard";
        // Differs only in case from the stored Lobby Round, which the name check lets through.
        QTest::newRow("another route's name in other case") << "lobby round";
        QTest::newRow("brackets") << "Gate[2]";
    }

    void okStoresAndHandsTheRouteBack()
    {
        QFETCH(QString, name);
        RouteEditor e;
        e.Fill(5, name);
        e.AddRows({{1, 10}, {3, 30}});
        // An emptied pause is stored as the shortest one, a typed one clamped.
        e.dlg->Row(0)->m_pStayEdit->clear();
        e.dlg->Row(1)->m_pStayEdit->setText(QStringLiteral("4000"));
        e.Button("btnCruiseOk")->click();
        QVERIFY(e.messages.All().isEmpty());
        // OK reads the list, stores under number 5 and closes, with nothing else in between.
        QCOMPARE(e.calls, (QStringList{"list", "select 5", "close"}));
        const CCruiseBean r = e.Stored(5);
        QCOMPARE(QString::fromStdString(r.m_strCruiseName), name);
        // Points read as preset/pause. The emptied pause on preset 1 became 5, and the typed 4000
        // on preset 3 became 1800.
        QCOMPARE(Points(r), (QStringList{"1/5", "3/1800"}));
        // The dialog is deleted later rather than at once, so the check waits on the event loop.
        QTRY_VERIFY(e.dlg.isNull());
    }

    // A stored route opens with its points; only presets 1-255 show, all of a long route shows,
    // the first 32 points are stored; its own name (brackets and all) stays its name.
    void editLoadsAndStores()
    {
        RouteEditor seed;
        // Forty points cycle through presets 1-5 with pauses 5 to 44. The last one, i = 39, has
        // preset 1 + 39 % 5 = 5 and pause 44, read below as "5/44".
        CCruiseBean big = Route(4, "Gate[2] round", {});
        for (int i = 0; i < 40; ++i) {
            CTrackBean t;
            t.m_nIndex = i;
            t.m_nPresetId = 1 + i % 5;
            t.m_nStayTime = 5 + i;
            big.m_listTrack.push_back(t);
        }
        QCOMPARE(seed.site.svc()->PtzAddCruise(kDome, big), 0);
        // Drops the empty editor the fixture opened, so Open can open one on route 4.
        delete seed.dlg.data();
        seed.Open(4, QStringLiteral("Gate[2] round"));
        RouteEditor& e = seed;
        QCOMPARE(e.dlg->RowCount(), 40);
        QCOMPARE(e.Name()->text(), QStringLiteral("Gate[2] round"));
        QCOMPARE(e.Number()->text(), QStringLiteral("4"));
        // A loaded route keeps its number, so the number edit is locked.
        QVERIFY(!e.Number()->isEnabled());
        QCOMPARE(e.Rows().first(), QStringLiteral("1/5"));
        QCOMPARE(e.Rows().last(), QStringLiteral("5/44"));
        e.Button("btnAddRoute")->click();
        // Forty rows already exceed the limit, so adding another is refused.
        QCOMPARE(e.messages.All(), QStringList{"Up to 32 presets are allowed."});
        e.Button("btnCruiseOk")->click();
        QCOMPARE(e.calls, (QStringList{"list", "select 4", "close"}));
        const CCruiseBean r = e.Stored(4);
        // Only the first 32 of the 40 shown points are written back.
        QCOMPARE(int(r.m_listTrack.size()), 32);
        QCOMPARE(r.m_strCruiseName, std::string("Gate[2] round"));
    }

    void editOfARouteDeletedMeanwhile()
    {
        // Opens stored route 1, which the site holds with three points.
        RouteEditor e(1, QStringLiteral("Lobby Round"));
        QCOMPARE(e.dlg->RowCount(), 3);
        // The route is deleted behind the editor's back, as another operator would do.
        QCOMPARE(e.site.svc()->PtzDelCruise(kDome, 1), 0);
        e.Button("btnCruiseOk")->click();
        QCOMPARE(e.messages.All(), QStringList{ErrText(5040)});
        // There is no select: OK stops after the list read, shows the error and still closes.
        QCOMPARE(e.calls, (QStringList{"list", "close"}));
        QTRY_VERIFY(e.dlg.isNull());
    }

    // Rows keep their preset and pause together when moved, also between rows whose lists
    // differ: row 3 was opened after a new preset, which the other rows do not list.
    void rowMoves_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("ticked");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("up") << "btnUp" << 2 << QStringList{"1/11", "7/33*", "2/22", "4/44"};
        QTest::newRow("up from the first") << "btnUp" << 0 << QStringList{"1/11*", "2/22", "7/33", "4/44"};
        QTest::newRow("down") << "btnDown" << 1 << QStringList{"1/11", "7/33", "2/22*", "4/44"};
        QTest::newRow("down from the last") << "btnDown" << 3 << QStringList{"1/11", "2/22", "7/33", "4/44*"};
        QTest::newRow("top") << "btnTop" << 2 << QStringList{"7/33*", "1/11", "2/22", "4/44"};
        QTest::newRow("bottom") << "btnBottom" << 1 << QStringList{"1/11", "7/33", "4/44", "2/22*"};
        QTest::newRow("bottom from the last") << "btnBottom" << 3 << QStringList{"1/11", "2/22", "7/33", "4/44*"};
    }

    void rowMoves()
    {
        QFETCH(QString, button);
        QFETCH(int, ticked);
        QFETCH(QStringList, rows);
        RouteEditor e;
        // The third row starts without a preset, and its pause 33 still marks it. A ticked row
        // shows as '*' in Rows().
        e.AddRows({{1, 11}, {2, 22}, {0, 33}, {4, 44}});
        // The new preset exists only in lists read from now on. Row 0's list still lacks it, as
        // checked below.
        e.Button("btnNewPreset")->click();
        e.dlg->Row(2)->getPresetList(); // the row's list opened again
        e.dlg->Row(2)->SelectPreset(7);
        QCOMPARE(e.dlg->Row(0)->m_pPresetCmb->findData(7), -1);
        e.dlg->Row(ticked)->m_pCheckBox->setChecked(true);
        // Each move button acts on the single ticked row, and the tick moves with it. Moving past
        // either end leaves the order unchanged.
        e.Button(button.toLatin1().constData())->click();
        QCOMPARE(e.Rows(), rows);
        QVERIFY(e.messages.All().isEmpty());
    }

    void rowMovesNeedOneTick_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("ticked");
        // Each button gets two rows to refuse: nothing ticked, and two rows ticked.
        for (const char* b : {"btnUp", "btnDown", "btnTop", "btnBottom"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, none").arg(b))) << QString(b) << QList<int>{};
            QTest::newRow(qPrintable(QStringLiteral("%1, two").arg(b))) << QString(b) << QList<int>{0, 2};
        }
    }

    void rowMovesNeedOneTick()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, ticked);
        RouteEditor e;
        e.AddRows({{1, 11}, {2, 22}, {3, 33}});
        for (int r : ticked)
            e.dlg->Row(r)->m_pCheckBox->setChecked(true);
        const QStringList before = e.Rows();
        e.Button(button.toLatin1().constData())->click();
        QCOMPARE(e.messages.All(), QStringList{"Please select one item."});
        QCOMPARE(e.Rows(), before);
    }

    void tickAllAndDelete()
    {
        RouteEditor e;
        // Delete with an empty table is refused with its own message.
        e.Button("btnDelRoute")->click();
        QCOMPARE(e.messages.All(), QStringList{"Please select at least one item."});
        e.AddRows({{1, 11}, {2, 22}, {3, 33}});
        e.dlg->Row(1)->m_pCheckBox->setChecked(true);
        QHeaderView* pHeader = e.Table()->horizontalHeader();
        // Pressing a header section other than the first leaves the ticks as they were.
        emit pHeader->sectionPressed(1);
        QCOMPARE(e.Rows(), (QStringList{"1/11", "2/22*", "3/33"}));
        // With only some rows ticked, the first press of section 0 ticks them all, and the next
        // press clears them all.
        emit pHeader->sectionPressed(0);
        QCOMPARE(e.Rows(), (QStringList{"1/11*", "2/22*", "3/33*"}));
        emit pHeader->sectionPressed(0);
        QCOMPARE(e.Rows(), (QStringList{"1/11", "2/22", "3/33"}));
        e.dlg->Row(0)->m_pCheckBox->setChecked(true);
        e.dlg->Row(2)->m_pCheckBox->setChecked(true);
        // Deleting rows 0 and 2 removes their table rows too, not only their points.
        e.Button("btnDelRoute")->click();
        QCOMPARE(e.Rows(), QStringList{"2/22"});
        QCOMPARE(e.Table()->rowCount(), 1);
    }

    void goToPresetOfARow()
    {
        RouteEditor e;
        e.AddRows({{3, 10}, {0, 10}});
        for (int r = 0; r < 2; ++r) {
            // Column 3 holds each row's operation widget with its go-to-preset button.
            QWidget* pOper = e.Table()->cellWidget(r, 3);
            pOper->findChild<QPushButton*>(QStringLiteral("btnOperator_pre"))->click();
        }
        // The row without a preset still sends its go request, carrying preset 0.
        QCOMPARE(e.calls, (QStringList{"go 3 1", "go 0 0"}));
    }

    // A new route: stored and started, then stopped and deleted under the number this editor
    // stored; the editor is locked meanwhile.
    void previewOfANewRoute()
    {
        RouteEditor e;
        // An empty name does not stop a preview, although OK refuses one.
        e.Fill(6, QString());
        e.AddRows({{1, 10}, {2, 10}, {3, 10}});
        QPushButton* pPreview = e.Button("btnCruisePreview");
        pPreview->click();
        QVERIFY(e.messages.All().isEmpty());
        // Starting stores route 6 and starts it, with no list read or select before it.
        QCOMPARE(e.calls, QStringList{"start 6"});
        QVERIFY(e.dlg->IsPreviewing());
        QCOMPARE(pPreview->text(), QStringLiteral("Stop Preview"));
        // While previewing, the table and OK are locked, so the running route cannot be changed.
        QVERIFY(!e.Table()->isEnabled());
        QVERIFY(!e.Button("btnCruiseOk")->isEnabled());
        QVERIFY(e.StoredRoutes().contains(QStringLiteral("6:")));
        CCruiseStatus st;
        e.site.svc()->GetCruiseStatus(kDome, st);
        QVERIFY(st.m_bCruiseRun);
        // Stopping asks nothing of the camera: a failing list read changes nothing.
        SimControl::FailNext("PtzGetCruiseList", 1, SVC_ERR_NOT_PTZ);
        SimControl::FailNext("GetCruiseStatus", 1, SVC_ERR_NOT_PTZ);
        pPreview->click();
        SimControl::ClearFaults();
        // A new route is deleted after stopping, so nothing of the preview stays stored.
        QCOMPARE(e.calls, (QStringList{"start 6", "stop 6 1", "delete 6"}));
        QVERIFY(e.messages.All().isEmpty());
        QVERIFY(!e.dlg->IsPreviewing());
        QCOMPARE(pPreview->text(), QStringLiteral("Preview"));
        QVERIFY(e.Table()->isEnabled());
        // Joined so that one check covers every stored entry.
        QVERIFY(!e.StoredRoutes().join(' ').contains(QStringLiteral("6:")));
        e.site.svc()->GetCruiseStatus(kDome, st);
        QVERIFY(!st.m_bCruiseRun);
    }

    // An edited route: overwritten and started, then stopped and written back as it was read.
    void previewOfAnEditedRoute()
    {
        RouteEditor e(1, QStringLiteral("Lobby Round"));
        const QStringList stored = Points(e.Stored(1));
        // Changes the first point to preset 5. The preview stores this changed route over route 1.
        e.dlg->Row(0)->SelectPreset(5);
        e.Button("btnCruisePreview")->click();
        QCOMPARE(e.calls, QStringList{"start 1"});
        // The changed preset keeps the row's pause of 10.
        QCOMPARE(Points(e.Stored(1)).first(), QStringLiteral("5/10"));
        e.Button("btnCruisePreview")->click();
        // Stopping an edited route deletes nothing.
        QCOMPARE(e.calls, (QStringList{"start 1", "stop 1 0"}));
        // The points read when the editor opened are written back.
        QCOMPARE(Points(e.Stored(1)), stored);
        // After the preview, the number stays locked as for any stored route, and the name is
        // editable again.
        QVERIFY(!e.Number()->isEnabled());
        QVERIFY(e.Name()->isEnabled());
    }

    // The panel finds no patrol running: the preview ends and only this editor's route goes,
    // whatever number the notice carries.
    void noticeEndsThePreview()
    {
        RouteEditor e;
        // Route 3 exists to show that the notice's number is not what gets deleted.
        QCOMPARE(e.site.svc()->PtzAddCruise(kDome, Route(3, "Other", {1, 2})), 0);
        e.Fill(6, QStringLiteral("Mine"));
        e.AddRows({{1, 10}, {2, 10}});
        e.Button("btnCruisePreview")->click();
        QVERIFY(e.dlg->IsPreviewing());
        // The notice names route 3. The editor still ends its own preview and deletes route 6,
        // with no stop request.
        e.dlg->OnStopPreview(3);
        QCOMPARE(e.calls, (QStringList{"start 6", "delete 6"}));
        QVERIFY(!e.dlg->IsPreviewing());
        QVERIFY(e.Table()->isEnabled());
        QCOMPARE(e.StoredRoutes(), (QStringList{"0:Recorded Patrol", "1:Lobby Round", "3:Other"}));
        // Without a preview a notice changes nothing.
        e.dlg->OnStopPreview(6);
        // Still only the two calls from the preview.
        QCOMPARE(e.calls.size(), 2);
    }

    void titleBarCloseStopsThePreviewFirst()
    {
        RouteEditor e;
        e.Fill(6, QStringLiteral("Mine"));
        e.AddRows({{1, 10}, {2, 10}});
        e.Button("btnCruisePreview")->click();
        // Cancel is locked during the preview, leaving the title-bar close as the way out.
        QVERIFY(!e.Button("btnCruiseCancel")->isEnabled());
        emit e.Find<WidgetTitle>("widgetTitle")->closeWdtSig();
        // The close comes only after the stop and the delete.
        QCOMPARE(e.calls, (QStringList{"start 6", "stop 6 1", "delete 6", "close"}));
        QTRY_VERIFY(e.dlg.isNull());
    }

    // A start that fails leaves the editor idle; the next click starts again and nothing is
    // stopped or deleted in between.
    void failedStartThenStart()
    {
        RouteEditor e;
        e.Fill(6, QStringLiteral("Mine"));
        // Row 1 has no preset, so the first click is refused before anything is stored.
        e.AddRows({{1, 10}, {0, 10}});
        QPushButton* pPreview = e.Button("btnCruisePreview");
        pPreview->click();
        QCOMPARE(e.messages.All(), QStringList{"The preset cannot be empty."});
        QVERIFY(!e.dlg->IsPreviewing());
        QCOMPARE(pPreview->text(), QStringLiteral("Preview"));
        // The next store fails once, so no start is requested and the editor stays idle.
        SimControl::FailNext("PtzAddCruise", 1, SVC_ERR_DB_OPERATION);
        e.dlg->Row(1)->SelectPreset(2);
        pPreview->click();
        QVERIFY(!e.dlg->IsPreviewing());
        // Nothing is stopped or deleted after the failed store either.
        QVERIFY(e.calls.isEmpty());
        pPreview->click();
        QCOMPARE(e.calls, QStringList{"start 6"});
        QVERIFY(e.dlg->IsPreviewing());
    }

    void escapeAndReturnDoNothing()
    {
        RouteEditor e;
        // Neither key closes or accepts the dialog, and neither sends a request.
        QTest::keyClick(e.dlg, Qt::Key_Escape);
        QTest::keyClick(e.dlg, Qt::Key_Return);
        QVERIFY(e.dlg->isVisible());
        QVERIFY(e.calls.isEmpty());
    }

    // The right pane plays the dome's main stream on screen 8, and the running route moves it.
    void previewWindowPlaysAndMoves()
    {
        RouteEditor e;
        VideoPlay* pPlay = e.dlg->PreviewWindow();
        QCOMPARE(pPlay->GetScreenId(), 8);
        QTRY_VERIFY(pPlay->GetPlayStatus().bPlaying);
        QCOMPARE(pPlay->GetPlayStatus().lChnId, kDome);
        QCOMPARE(pPlay->GetPlayStatus().nStream, 0);
        // Two grabs differ once new frames arrive, which shows the pane is not a still image.
        const QImage first = pPlay->grab().toImage();
        QTRY_VERIFY(pPlay->grab().toImage() != first);
        // The seeded route at its first preset.
        QCOMPARE(e.site.svc()->PtzStartCruise(kDome, 1), 0);
        double dPan = 0, dTilt = 0, dZoom = 0;
        // Reads the simulated head's position directly from SimControl.
        SimControl::PtzPosition(kDome, dPan, dTilt, dZoom);
        QCOMPARE(dPan, 40.0 + 67.0);
    }
};

TORVEL_TEST_MAIN(TestLivePatrolRoute)
#include "tst_live_patrol_route.moc"
