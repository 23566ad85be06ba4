// The preset tab of the PTZ panel: reading the list as it opens, going to, adding and deleting
// presets, and the simulated camera following them.

#include "PtzPanel.h"
#include "TestMain.h"

#include "custom_edit.h"
#include "live_add_preset.h"
#include "preset_combo_box_in_ptz.h"
#include "txt_err_code.h"

using namespace ptztest;

namespace {

// Finds the preset box by type alone, so every helper here works on whichever such child findChild
// returns first.
PresetComboBoxInPtz* Box(VideoPtz& panel)
{
    return panel.findChild<PresetComboBoxInPtz*>();
}

// Opens the box's list as the operator does (which reads it again) and closes it.
void OpenList(VideoPtz& panel)
{
    // Opening the popup is the step that makes the box read its list again. Hiding it straight
    // after leaves no popup open while the test checks the box.
    Box(panel)->showPopup();
    Box(panel)->hidePopup();
}

// Selects by preset number rather than by row. findData turns the number stored as item data into
// its row. A number that is not listed gives -1, which clears the choice.
void Choose(VideoPtz& panel, int nPreset)
{
    Box(panel)->setCurrentIndex(Box(panel)->findData(nPreset));
}

// Answers the add-preset dialog with a number and a name.
void AnswerAddPreset(const QString& strNumber, const QString& strName, bool bOk = true)
{
    // Arms the handler before the click that opens the dialog. The lambda captures by value
    // because it runs later, once the dialog is shown, after this function has returned.
    testsupport::WhenShown<LiveAddPreset>([=](LiveAddPreset* pDlg) {
        pDlg->findChild<CustomEdit*>(QStringLiteral("oNumber"))->setText(strNumber);
        pDlg->findChild<CustomEdit*>(QStringLiteral("oName"))->setText(strName);
        // With bOk false the fields are still filled, but Cancel is clicked, so the entered values
        // must have no effect.
        pDlg->findChild<QPushButton*>(bOk ? QStringLiteral("btnOk") : QStringLiteral("btnCancel"))->click();
    });
}

} // namespace

class TestPtzPresets : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { testsupport::StopWatching(); }

    // Passing a list the panel has never opened shows that reading happens only on opening. Each
    // item's text is the number followed by the name in brackets, and its data is the bare number.
    void openingTheListReadsItAndClearsTheChoice()
    {
        BoundPanel p;
        QVERIFY(Box(p.panel)->isVisible());
        QCOMPARE(Box(p.panel)->count(), 0); // nothing is read before the list opens
        OpenList(p.panel);
        // The simulated dome starts with five presets, and row 2 holds preset 3.
        QCOMPARE(Box(p.panel)->count(), 5);
        QCOMPARE(Box(p.panel)->itemText(2), QStringLiteral("3[Stairs]"));
        QCOMPARE(Box(p.panel)->itemData(2).toInt(), 3);
        QCOMPARE(Box(p.panel)->currentIndex(), -1);
        Choose(p.panel, 3);
        // Stores a preset through the service and not through the panel, so only reading the list
        // again on opening can make it appear.
        p.site.svc()->PtzSetPreset(kDome, CResourceBean(12, "Dock [east]"));
        OpenList(p.panel);
        // Opening again drops the earlier choice of 3, although that preset still exists.
        QCOMPARE(Box(p.panel)->currentIndex(), -1);
        // The new entry is row 5, after the five first ones. Brackets inside the name stay as they
        // are: number, "[", name, "]".
        QCOMPARE(Box(p.panel)->itemText(5), QStringLiteral("12[Dock [east]]"));
        QCOMPARE(Box(p.panel)->itemData(5).toInt(), 12);

        // Go to and delete without a choice ask for one and call nothing.
        SimControl::ClearPtzJournal();
        QTest::mouseClick(p["Go to Preset"], Qt::LeftButton);
        QTest::mouseClick(p["Delete Preset"], Qt::LeftButton);
        QCOMPARE(p.messages.All(),
                 (QStringList{QStringLiteral("Please select a preset."), QStringLiteral("Please select a preset.")}));
        // Each click gives one message, and both messages are of kind 1.
        QCOMPARE(p.messages.Kinds(), (QList<int>{1, 1}));
        // The journal was cleared just before the clicks, so an empty journal proves that neither
        // button reached the service.
        QVERIFY(SimControl::PtzJournal().empty());
    }

    void goToMovesTheCamera()
    {
        BoundPanel p;
        OpenList(p.panel);
        Choose(p.panel, 3);
        double dPan = 0, dTilt = 0, dZoom = 0;
        QTest::mouseClick(p["Go to Preset"], Qt::LeftButton);
        QCOMPARE(Calls("PtzGotoPreset"), std::vector<int>{3});
        // Records where preset 3 took the camera; this is the reference point for the return
        // below.
        SimControl::PtzPosition(kDome, dPan, dTilt, dZoom);
        // The preset was first stored from here: going elsewhere and back returns.
        p.site.svc()->PtzSetPreset(kDome, CResourceBean(3, "Stairs"));
        Choose(p.panel, 1);
        QTest::mouseClick(p["Go to Preset"], Qt::LeftButton);
        Choose(p.panel, 3);
        QTest::mouseClick(p["Go to Preset"], Qt::LeftButton);
        double dPan2 = 0, dTilt2 = 0, dZoom2 = 0;
        SimControl::PtzPosition(kDome, dPan2, dTilt2, dZoom2);
        // Compares to hundredths. For example 12.341 and 12.344 both become 1234 after
        // qRound(x*100), so drift below that step passes.
        QCOMPARE(qRound(dPan2 * 100), qRound(dPan * 100));
        QCOMPARE(qRound(dTilt2 * 100), qRound(dTilt * 100));

        // Only the next PtzGotoPreset call fails. Preset 3 is still chosen, and the error text
        // from TxtErrCode is the only message.
        SimControl::FailNext("PtzGotoPreset", 1, SVC_ERR_PRESET_NOT_EXIST);
        QTest::mouseClick(p["Go to Preset"], Qt::LeftButton);
        QCOMPARE(p.messages.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_PRESET_NOT_EXIST)});
    }

    void addStoresThePresetAndShowsItAlone()
    {
        BoundPanel p;
        AnswerAddPreset(QStringLiteral("9"), QStringLiteral("Dock"));
        QTest::mouseClick(p["Add Preset"], Qt::LeftButton);
        QCOMPARE(Calls("PtzSetPreset"), std::vector<int>{9});
        // No list was opened, so the box holds only the new entry, and that entry is chosen.
        QCOMPARE(Box(p.panel)->count(), 1);
        QCOMPARE(Box(p.panel)->currentText(), QStringLiteral("9[Dock]"));
        QCOMPARE(Box(p.panel)->currentData().toInt(), 9);
        std::list<CResourceBean> lst;
        p.site.svc()->PtzGetPresetList(kDome, lst);
        // The service holds six presets, the first five plus 9, while the box shows one until it
        // is read again on opening.
        QCOMPARE(int(lst.size()), 6);

        // Cancelled: nothing changes.
        AnswerAddPreset(QStringLiteral("10"), QStringLiteral("Roof"), false);
        QTest::mouseClick(p["Add Preset"], Qt::LeftButton);
        // Still only the one earlier PtzSetPreset call. The cancelled dialog reached no service
        // and left the choice alone.
        QCOMPARE(Calls("PtzSetPreset"), std::vector<int>{9});
        QCOMPARE(Box(p.panel)->currentText(), QStringLiteral("9[Dock]"));
        QVERIFY(p.messages.All().isEmpty());
    }

    void aPresetThatWasNotStoredIsNotOffered()
    {
        BoundPanel p;
        OpenList(p.panel);
        Choose(p.panel, 2);
        SimControl::FailNext("PtzSetPreset", 1, SVC_ERR_DB_OPERATION);
        AnswerAddPreset(QStringLiteral("9"), QStringLiteral("Dock"));
        QTest::mouseClick(p["Add Preset"], Qt::LeftButton);
        QCOMPARE(p.messages.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
        // When the store fails, the box keeps its five read entries and the earlier choice of 2,
        // so the unstored 9 is never offered.
        QCOMPARE(Box(p.panel)->count(), 5);
        QCOMPARE(Box(p.panel)->currentData().toInt(), 2);
    }

    void newPresetOpensOverTheGivenWidget()
    {
        BoundPanel p;
        QWidget editor;
        editor.show();
        QWidget* pParent = nullptr;
        testsupport::WhenShown<LiveAddPreset>([&](LiveAddPreset* pDlg) {
            pParent = pDlg->parentWidget();
            pDlg->reject();
        });
        // Called directly, not through the button, so that a parent other than the panel can be
        // passed. The handler's reject lets the call return.
        p.panel.OnNewPreset(&editor);
        QCOMPARE(pParent, &editor);
    }

    void deleteKeepsTheEntryListedUnchosen()
    {
        BoundPanel p;
        OpenList(p.panel);
        Choose(p.panel, 5);
        QTest::mouseClick(p["Delete Preset"], Qt::LeftButton);
        QCOMPARE(Calls("PtzDelPreset"), std::vector<int>{5});
        // The box still lists five entries but chooses none. Only the next opening reads the list
        // again, and that list is one shorter.
        QCOMPARE(Box(p.panel)->count(), 5);
        QCOMPARE(Box(p.panel)->currentIndex(), -1);
        OpenList(p.panel);
        QCOMPARE(Box(p.panel)->count(), 4);
        QVERIFY(p.messages.All().isEmpty());
    }

    void aPresetUsedByARouteStays()
    {
        BoundPanel p;
        CCruiseBean route;
        route.m_nCruiseId = 2;
        route.m_strCruiseName = "Round";
        CTrackBean step;
        step.m_nPresetId = 4;
        route.m_listTrack.push_back(step);
        // A return of 0 means the route was stored, so the delete below meets a preset used by a
        // route.
        QCOMPARE(p.site.svc()->PtzAddCruise(kDome, route), 0);
        OpenList(p.panel);
        Choose(p.panel, 4);
        QTest::mouseClick(p["Delete Preset"], Qt::LeftButton);
        QCOMPARE(p.messages.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_PRESET_IN_ROUTE)});
        // The refused delete keeps preset 4 chosen.
        QCOMPARE(Box(p.panel)->currentData().toInt(), 4);
    }
};

TORVEL_TEST_MAIN(TestPtzPresets)
#include "tst_ptz_presets.moc"
