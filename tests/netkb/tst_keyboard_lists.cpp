// The two keyboard numbering lists: what they show and in which order, the check column with
// its header toggle, Add, Edit and Delete against the service, and the keyboard-update events
// each of them reloads on.

#include "TestMain.h"
#include "camera_info_model_ex.h"
#include "custom_edit.h"
#include "dialogex.h"
#include "keyboard_camera_cfg.h"
#include "keyboard_device_dlg.h"
#include "keyboard_xwwall_cfg.h"
#include "keyboard_xwwall_dlg.h"
#include "search_edit.h"
#include "treeviewex.h"
#include "xwwall_info_model_ex.h"

#include "KeyboardTestSupport.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace netkbtest;
using testsupport::AnswerQuestion;
using testsupport::WhenShown;

namespace {

// One of the two lists, seen the same way: its panel, table, checked numbers and buttons.
struct NumberList
{
    // The panel is owned here, while pView and pChecked point into it, so both are only valid
    // while pPanel lives. pChecked is the model's own checked list, and the tests compare it with
    // keyboard numbers directly instead of reading check boxes through the view.
    std::unique_ptr<QWidget> pPanel;
    QTableView* pView = nullptr;
    QList<int>* pChecked = nullptr;
    bool bCameras = true;

    // The two panels name their tables differently, and the model is cast to its concrete type
    // only to reach m_lstChecked, so the cast has to match the panel type chosen on the same
    // branch.
    explicit NumberList(bool bCameraList) : bCameras(bCameraList)
    {
        if (bCameras) {
            pPanel.reset(new KeyboardCameraCfg);
            pView = pPanel->findChild<QTableView*>(QStringLiteral("cameraTableView"));
            pChecked = &static_cast<CameraInfoModelEx*>(pView->model())->m_lstChecked;
        } else {
            pPanel.reset(new KeyboardXWWallCfg);
            pView = pPanel->findChild<QTableView*>(QStringLiteral("XWWallTableView"));
            pChecked = &static_cast<XWWallInfoModelEx*>(pView->model())->m_lstChecked;
        }
    }
    QAbstractItemModel* model() const { return pView->model(); }
    QPushButton* button(const char* pszWhat) const
    {
        // Each action maps to two object names: index 0 for the camera panel and index 1 for the
        // wall panel.
        static const QMap<QString, QStringList> kNames{{"add", {"oAddCameraInfo", "btn_AddXWWallInfo"}},
                                                       {"edit", {"oModifyCameraInfo", "btn_ModifyXWWallInfo"}},
                                                       {"delete", {"oDelCameraInfo", "btn_DelXWWallInfo"}}};
        // For example, button("edit") on a wall list looks up "btn_ModifyXWWallInfo", and on a
        // camera list "oModifyCameraInfo".
        return pPanel->findChild<QPushButton*>(kNames.value(QLatin1String(pszWhat)).value(bCameras ? 0 : 1));
    }
    // Reads the display text of one column row by row in the model's current order, so after a
    // sort or a filter the list shows exactly what the user would see, top to bottom.
    QStringList column(int nColumn) const
    {
        QStringList lst;
        for (int row = 0; row < model()->rowCount(); ++row)
            lst << model()->index(row, nColumn).data().toString();
        return lst;
    }
    // Column 1 holds the keyboard number as text, so a number that is not shown gives -1.
    int rowOfNumber(int nNumber) const { return column(1).indexOf(QString::number(nNumber)); }
    void check(int nNumber) const
    {
        // Sets the check state through the model on column 0, the check column, just as a click on
        // the check box would.
        model()->setData(model()->index(rowOfNumber(nNumber), 0), Qt::Checked, Qt::CheckStateRole);
    }
    void filter(const QString& strText) const
    {
        // The line edit inside the SearchEdit gets a focus-in event as a mouse click would deliver
        // it. It is then cleared, so the typed text replaces any earlier filter instead of adding
        // to it. keyClicks types one character at a time.
        auto* pBox = pPanel->findChild<SearchEdit*>()->findChild<QLineEdit*>();
        QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(pBox, &focusIn);
        pBox->clear();
        QTest::keyClicks(pBox, strText);
    }
    // Reads the numbering from the service rather than from the panel's model, so a test can tell
    // what was really stored apart from what the list shows; entry.first is the keyboard number.
    QList<int> numbersInService() const
    {
        QList<int> lst;
        for (const auto& entry : bCameras ? NumberedCameras() : NumberedWalls())
            lst << entry.first;
        return lst;
    }
};

// Five numbered cameras and three numbered walls.
void NumberMore(CServiceManager* pSvc)
{
    // Adds two cameras and two walls to the three cameras and one wall numbered by default. They
    // get the next numbers: Door Counter 4, Face Camera 5, Lobby Wall 2, Control Room 3.
    pSvc->NetKBSetCamera({GroupCamera(1, "Door Counter"), GroupCamera(1, "Face Camera")});
    pSvc->NetKBSetXWWall({WallNamed("Lobby Wall"), WallNamed("Control Room")});
    // Waits until the events from these changes are delivered, so none is still pending when the
    // test builds its lists afterwards.
    SimControl::WaitEventsDelivered();
}

} // namespace

class TestKeyboardLists : public KeyboardTestCase
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(OpenSession()); }
    // Watchers stop first, so no dialog handler from this test can run later. Injected failures
    // are cleared next, so one that was never used cannot hit the next test, and only then does
    // the session close.
    void cleanup()
    {
        testsupport::StopWatching();
        SimControl::ClearFaults();
        CloseSession();
    }

    // With the default data the rows are ordered by name, not by number: Fisheye Hall 3, NVR-HQ 1,
    // PTZ Dome 2.
    void showsTheNumberingByName()
    {
        NumberList cameras(true);
        QCOMPARE(cameras.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("√"));
        QCOMPARE(cameras.model()->columnCount(), 4);
        QCOMPARE(cameras.column(2), (QStringList{"Fisheye Hall", "NVR-HQ", "PTZ Dome"}));
        QCOMPARE(cameras.column(1), (QStringList{"3", "1", "2"}));
        QCOMPARE(cameras.column(3), (QStringList{"Main Stream", "Third Stream", "Main Stream"}));
        QCOMPARE(cameras.pView->columnWidth(1), 100);
        QCOMPARE(cameras.pPanel->findChild<QLabel*>(QStringLiteral("cameraTitle"))->text(),
                 QStringLiteral("Camera Relation"));

        NumberList walls(false);
        QCOMPARE(walls.model()->columnCount(), 3);
        QCOMPARE(walls.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("DX Video Wall"));
        QCOMPARE(walls.column(2), QStringList{"ADU-01-TV Wall 1"});
        QCOMPARE(walls.pPanel->findChild<QLabel*>(QStringLiteral("XWWallTitle"))->text(),
                 QStringLiteral("DX Video Wall Relation"));
        // Numbers sort as text.
        CNetKBCameraInfo dome;
        dome.llCameraId = GroupCamera(1, "PTZ Dome");
        dome.nKeyboardNo = 10;
        // The service answers 0 on success. The list only follows through the keyboard event that
        // triggers a reload, which is why the next check polls with QTRY.
        QCOMPARE(m_pSite->svc()->NetKBModifyCamera(dome), 0);
        QTRY_COMPARE(cameras.rowOfNumber(10) >= 0, true);
        cameras.model()->sort(1, Qt::AscendingOrder);
        // After the dome moves from 2 to 10 the numbers are 3, 1 and 10. Text order puts "10"
        // between "1" and "3", where a numeric order would give 1, 3, 10.
        QCOMPARE(cameras.column(1), (QStringList{"1", "10", "3"}));
    }

    void headerToggle_data()
    {
        QTest::addColumn<bool>("bCameras");
        QTest::addColumn<QString>("strFilter");
        QTest::addColumn<QList<int>>("lstShown");
        QTest::addColumn<QList<int>>("lstAll");
        // Filter "F" shows Face Camera (5) and Fisheye Hall (3) in name order; all five in name
        // order are Door Counter 4, Face Camera 5, Fisheye Hall 3, NVR-HQ 1, PTZ Dome 2. Filter
        // "adu" matches in any letter case the two walls on ADU-01, Lobby Wall (2) before TV Wall
        // 1 (1), and Control Room (3) comes last.
        QTest::newRow("cameras") << true << "F" << QList<int>{5, 3} << QList<int>{4, 5, 3, 1, 2};
        QTest::newRow("walls") << false << "adu" << QList<int>{2, 1} << QList<int>{2, 1, 3};
    }

    void headerToggle()
    {
        QFETCH(bool, bCameras);
        QFETCH(QString, strFilter);
        QFETCH(QList<int>, lstShown);
        QFETCH(QList<int>, lstAll);
        NumberMore(m_pSite->svc());
        NumberList list(bCameras);
        list.filter(strFilter);
        QHeaderView* pHeader = list.pView->horizontalHeader();
        // A press on column 0 checks only the rows the filter leaves visible, in their shown
        // order.
        emit pHeader->sectionPressed(0);
        QCOMPARE(*list.pChecked, lstShown);
        // Not every entry is checked: a second click checks the shown rows again.
        emit pHeader->sectionPressed(0);
        QCOMPARE(*list.pChecked, lstShown);
        // A press on any other column leaves the checks alone.
        emit pHeader->sectionPressed(1);
        QCOMPARE(*list.pChecked, lstShown);
        list.filter(QString());
        // With the filter empty every entry is shown, so the press checks all of them.
        emit pHeader->sectionPressed(0);
        QCOMPARE(*list.pChecked, lstAll);
        // Now every entry is checked, so the next press clears them all.
        emit pHeader->sectionPressed(0);
        QVERIFY(list.pChecked->isEmpty());
    }

    void checksFollowTheSelectionAndSurviveSorting()
    {
        NumberMore(m_pSite->svc());
        NumberList list(true);
        // The panel is shown and exposed so that visualRect gives real geometry for the mouse
        // clicks. Clicks land on the name column, not on the check column.
        list.pPanel->resize(700, 400);
        list.pPanel->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.pPanel.get()));
        auto clickRow = [&](int nNumber, Qt::KeyboardModifiers mods) {
            const QRect rc = list.pView->visualRect(list.model()->index(list.rowOfNumber(nNumber), 2));
            QTest::mouseClick(list.pView->viewport(), Qt::LeftButton, mods, rc.center());
        };
        // The check set through the model is dropped by the plain click that follows: selecting a
        // row replaces the checks, and Ctrl adds to them.
        list.check(4);
        clickRow(2, Qt::NoModifier);
        QCOMPARE(*list.pChecked, QList<int>{2});
        clickRow(5, Qt::ControlModifier);
        QCOMPARE(QSet<int>(list.pChecked->begin(), list.pChecked->end()), (QSet<int>{2, 5}));
        // Single-digit numbers, so text order and numeric order agree here.
        list.model()->sort(1, Qt::DescendingOrder);
        QCOMPARE(list.column(1), (QStringList{"5", "4", "3", "2", "1"}));
        // The checks are kept as numbers rather than rows, so sorting moves them with their
        // entries; the loop below confirms that each row's check box agrees.
        QCOMPARE(QSet<int>(list.pChecked->begin(), list.pChecked->end()), (QSet<int>{2, 5}));
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            const int nNumber = list.model()->index(row, 1).data().toInt();
            QCOMPARE(list.model()->index(row, 0).data(Qt::CheckStateRole).toInt(),
                     (nNumber == 2 || nNumber == 5) ? int(Qt::Checked) : int(Qt::Unchecked));
        }
    }

    void editNeedsOneEntry()
    {
        // Both lists are run in one test. Each pass builds its own panel and clears the messages,
        // so each pass's two messages are checked on their own: one for no entry checked and one
        // for two entries checked.
        for (bool bCameras : {true, false}) {
            NumberMore(m_pSite->svc());
            NumberList list(bCameras);
            list.button("edit")->click();
            list.check(1);
            list.check(2);
            list.button("edit")->click();
            QCOMPARE(m_pMessages->All(), (QStringList{"Please select an item.", "Please select an item."}));
            // Kind 1 is expected for both messages here, while failed operations elsewhere in this
            // file report kind 0.
            QCOMPARE(m_pMessages->Kinds(), (QList<int>{1, 1}));
            m_pMessages->Clear();
        }
    }

    void editChangesOneEntry()
    {
        NumberList list(true);
        list.pPanel->resize(700, 300);
        list.pPanel->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.pPanel.get()));
        // The handler is registered before the click, because the editor opens inside the double
        // click and only returns once it is closed. Stream index 1 is expected to show as "Sub
        // Stream" below.
        WhenShown<DialogEx>([](DialogEx* pDlg) {
            pDlg->findChild<CustomEdit*>(QStringLiteral("keyboardCode"))->setText(QStringLiteral("40"));
            pDlg->findChild<QComboBox*>(QStringLiteral("cbxStreamType"))->setCurrentIndex(1);
            pDlg->findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
        });
        // A double click on a row edits that row.
        const QRect rc = list.pView->visualRect(list.model()->index(list.rowOfNumber(2), 2));
        QTest::mouseClick(list.pView->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
        QTest::mouseDClick(list.pView->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
        const int nRow = list.rowOfNumber(40);
        QVERIFY(nRow >= 0);
        QCOMPARE(list.model()->index(nRow, 2).data().toString(), QStringLiteral("PTZ Dome"));
        QCOMPARE(list.model()->index(nRow, 3).data().toString(), QStringLiteral("Sub Stream"));
        // In the service's own order the edited entry now comes last, under its new number and the
        // same camera id.
        QCOMPARE(NumberedCameras().last(), qMakePair(40, GroupCamera(1, "PTZ Dome")));
        // A successful edit clears all checks and shows no message.
        QVERIFY(list.pChecked->isEmpty());
        QVERIFY(m_pMessages->All().isEmpty());
    }

    void refusedEditShowsWhatTheServiceKeeps_data()
    {
        QTest::addColumn<bool>("bCameras");
        QTest::addColumn<QString>("strOperation");
        QTest::addColumn<int>("nCode");
        QTest::addColumn<QString>("strText");
        // Each row pairs a modify operation and a service code with the message the list must
        // show. The "no right" rows use the same code and text for both lists.
        QTest::newRow("cameras") << true << "NetKBModifyCamera" << 2053 << "Invalid keyboard number for the camera.";
        QTest::newRow("walls") << false << "NetKBModifyXWWall" << 2055 << "Invalid keyboard number for the window.";
        QTest::newRow("cameras, no right")
            << true << "NetKBModifyCamera" << 2026 << "You do not have device or operate permission.";
        QTest::newRow("walls, no right") << false << "NetKBModifyXWWall" << 2026
                                         << "You do not have device or operate permission.";
    }

    void refusedEditShowsWhatTheServiceKeeps()
    {
        QFETCH(bool, bCameras);
        QFETCH(QString, strOperation);
        QFETCH(int, nCode);
        QFETCH(QString, strText);
        NumberList list(bCameras);
        const QStringList lstBefore = list.column(1);
        list.check(1);
        // Only the modify call for this row's list is made to fail, with the row's code.
        SimControl::FailNext(strOperation.toStdString(), 1, nCode);
        WhenShown<DialogEx>([](DialogEx* pDlg) {
            pDlg->findChild<CustomEdit*>(QStringLiteral("keyboardCode"))->setText(QStringLiteral("77"));
            pDlg->findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
        });
        list.button("edit")->click();
        QCOMPARE(m_pMessages->All(), QStringList{strText});
        QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
        // After the refusal the list still shows the service's numbering: no row for 77, the old
        // numbers unchanged, and the checks cleared anyway.
        QCOMPARE(list.column(1), lstBefore);
        QCOMPARE(list.rowOfNumber(77), -1);
        QVERIFY(list.pChecked->isEmpty());
    }

    void editOfAVanishedEntryOpensNothing()
    {
        NumberList list(true);
        list.check(2);
        // The entry is removed in the service behind the panel's back; the list only sees it
        // through the event-driven reload awaited next.
        QCOMPARE(m_pSite->svc()->NetKBRemoveCamera(2), 0);
        QTRY_COMPARE(list.model()->rowCount(), 2);
        // The reload keeps the check of a number that is gone.
        QCOMPARE(*list.pChecked, QList<int>{2});
        bool bOpened = false;
        // The handler captures bOpened by reference, so watching is stopped before this local goes
        // out of scope.
        WhenShown<DialogEx>([&bOpened](DialogEx* pDlg) {
            bOpened = true;
            pDlg->reject();
        });
        // A dialog would have run inside the click.
        list.button("edit")->click();
        QCOMPARE(m_pMessages->All(), QStringList{"Please select an item."});
        QVERIFY(!bOpened);
        testsupport::StopWatching();
    }

    void cancelledEditChangesNothing()
    {
        // The wall list starts with the single default wall, number 1.
        NumberList list(false);
        list.check(1);
        WhenShown<DialogEx>([](DialogEx* pDlg) {
            pDlg->findChild<CustomEdit*>(QStringLiteral("keyboardCode"))->setText(QStringLiteral("9"));
            pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
        list.button("edit")->click();
        // Cancel leaves the list and the service untouched, yet the checks are still dropped.
        QCOMPARE(list.column(1), QStringList{"1"});
        QCOMPARE(NumberedWalls().first().first, 1);
        QVERIFY(list.pChecked->isEmpty());
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("bCameras");
        QTest::newRow("cameras") << true;
        QTest::newRow("walls") << false;
    }

    void deleteAsksFirst()
    {
        QFETCH(bool, bCameras);
        NumberMore(m_pSite->svc());
        NumberList list(bCameras);
        list.button("delete")->click();
        // Delete with nothing checked reports kind 0, unlike Edit's kind 1.
        QCOMPARE(m_pMessages->All(), QStringList{"Please select one or more items."});
        QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
        m_pMessages->Clear();

        list.check(3);
        list.check(1);
        list.check(2);
        QString strQuestion;
        AnswerQuestion(false, &strQuestion);
        list.button("delete")->click();
        QCOMPARE(strQuestion, QStringLiteral("Do you want to delete it?"));
        QCOMPARE(list.numbersInService().size(), bCameras ? 5 : 3);
        // Answering no keeps the service and the checks, and the checks stay in the order they
        // were made: 3, 1, 2.
        QCOMPARE(*list.pChecked, (QList<int>{3, 1, 2}));

        // The second removal fails: the first is gone, that one and the rest stay.
        SimControl::FailAfter(bCameras ? "NetKBRemoveCamera" : "NetKBRemoveXWWall", 1, 1, 2020);
        AnswerQuestion(true);
        // Removal follows the check order. 3 goes, the removal of 1 is refused, and 2 is never
        // tried, so one failure stops the rest. The list reloads and clears its checks either way.
        list.button("delete")->click();
        QCOMPARE(m_pMessages->All(), QStringList{"Camera offline."});
        QVERIFY(!list.numbersInService().contains(3));
        QVERIFY(list.numbersInService().contains(1));
        QVERIFY(list.numbersInService().contains(2));
        QCOMPARE(list.rowOfNumber(3), -1);
        QVERIFY(list.rowOfNumber(1) >= 0);
        QVERIFY(list.rowOfNumber(2) >= 0);
        QVERIFY(list.pChecked->isEmpty());
    }

    void eventsReloadTheirList_data()
    {
        QTest::addColumn<int>("nEvent");
        QTest::addColumn<qlonglong>("lWhat");
        QTest::addColumn<int>("nCameraReads");
        QTest::addColumn<int>("nWallReads");
        // Code 2 reloads only the cameras whatever the event code (92 or 35). 0x80 and 0x8000
        // reload only the walls, even with event code 0. 0, 1 and 0x82 reload neither list.
        QTest::newRow("cameras") << 92 << 2LL << 1 << 0;
        QTest::newRow("cameras, whatever the code") << 35 << 2LL << 1 << 0;
        QTest::newRow("walls") << 92 << 0x80LL << 0 << 1;
        QTest::newRow("walls, the other value") << 92 << 0x8000LL << 0 << 1;
        QTest::newRow("walls, code 0") << 0 << 0x80LL << 0 << 1;
        QTest::newRow("nothing for 0") << 92 << 0LL << 0 << 0;
        QTest::newRow("nothing for 1") << 92 << 1LL << 0 << 0;
        QTest::newRow("nothing for 0x82") << 92 << 0x82LL << 0 << 0;
    }

    void eventsReloadTheirList()
    {
        QFETCH(int, nEvent);
        QFETCH(qlonglong, lWhat);
        QFETCH(int, nCameraReads);
        QFETCH(int, nWallReads);
        NumberList cameras(true);
        NumberList walls(false);
        // Counts are reset after both panels are built, so the reads made in their constructors
        // are not counted.
        SimControl::ResetCallCounts();
        SimControl::RaiseEvent(EVENT_GROUP_KEYBOARD, CEventBean(nEvent, 0, 0, lWhat));
        // Marks behind it, one for each list: once both have been read, the event before them
        // has been handled.
        SimControl::RaiseEvent(EVENT_GROUP_KEYBOARD, CEventBean(92, 0, 0, 2));
        SimControl::RaiseEvent(EVENT_GROUP_KEYBOARD, CEventBean(92, 0, 0, 0x80));
        QTRY_VERIFY(SimControl::CallCount("NetKBGetCamera") >= nCameraReads + 1 &&
                    SimControl::CallCount("NetKBGetXWWall") >= nWallReads + 1);
        // Exact counts: each marker adds one read to its own list, so anything above 1 came from
        // the event under test.
        QCOMPARE(SimControl::CallCount("NetKBGetCamera"), nCameraReads + 1);
        QCOMPARE(SimControl::CallCount("NetKBGetXWWall"), nWallReads + 1);
    }

    void addReloads()
    {
        NumberList cameras(true);
        cameras.check(2);
        WhenShown<Keyboard_Device_Dlg>([](Keyboard_Device_Dlg* pDlg) {
            // Door Counter is not numbered by default, so it can be picked; the service gives it
            // 4, and by name it sorts first.
            CheckNode(pDlg->findChild<TreeViewEx*>()->model(), QStringLiteral("Default Group/Door Counter"));
            pDlg->findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
        });
        cameras.button("add")->click();
        QCOMPARE(cameras.column(2), (QStringList{"Door Counter", "Fisheye Hall", "NVR-HQ", "PTZ Dome"}));
        QCOMPARE(cameras.column(1).first(), QStringLiteral("4"));
        // The camera list keeps its checks.
        QCOMPARE(*cameras.pChecked, QList<int>{2});

        NumberList walls(false);
        walls.check(1);
        // The wall picker is closed without choosing anything.
        WhenShown<Keyboard_XWWall_Dlg>([](Keyboard_XWWall_Dlg* pDlg) { pDlg->reject(); });
        walls.button("add")->click();
        // The wall list drops them whatever the picker did.
        QVERIFY(walls.pChecked->isEmpty());
        QCOMPARE(walls.column(2), QStringList{"ADU-01-TV Wall 1"});
    }

    void failedReadIsShown()
    {
        // The read in the constructor fails, so the list is built empty and shows one message of
        // kind 0.
        SimControl::FailNext("NetKBGetXWWall", 1, 1001);
        NumberList walls(false);
        QCOMPARE(walls.model()->rowCount(), 0);
        QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
        SimControl::ResetCallCounts();
        SimControl::RaiseEvent(EVENT_GROUP_KEYBOARD, CEventBean(92, 0, 0, 0x80));
        QTRY_COMPARE(SimControl::CallCount("NetKBGetXWWall"), 1);
        // The view's header count confirms the view took in the reloaded row, not only the model.
        QCOMPARE(walls.pView->verticalHeader()->count(), 1);
        // A failed reload empties the list, and the view knows it: no row of a gone entry stays.
        SimControl::FailNext("NetKBGetXWWall", 1, 1001);
        SimControl::RaiseEvent(EVENT_GROUP_KEYBOARD, CEventBean(92, 0, 0, 0x80));
        QTRY_COMPARE(SimControl::CallCount("NetKBGetXWWall"), 2);
        QCOMPARE(walls.model()->rowCount(), 0);
        QCOMPARE(walls.pView->verticalHeader()->count(), 0);
        // Two messages in all, one for each failed read.
        QCOMPARE(m_pMessages->All().size(), 2);
    }
};

TORVEL_TEST_MAIN(TestKeyboardLists)
#include "tst_keyboard_lists.moc"
