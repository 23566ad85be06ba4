// The alarm linkage editor on the demo site: the alarm-type menus each source offers, where a
// linkage is stored, collecting and saving the action table, the cells of a row, reloading on
// the service's events, and a saved linkage carried out when its alarm comes.

#include "TestMain.h"
#include "alarm_config_link_cfg.h"
#include "alarm_input.h"
#include "alarm_record_form.h"
#include "custom_edit.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "SiteLookup.h"
#include "SvcErrors.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>
#include <mutex>
#include <vector>

using testsupport::EncodingDeviceNamed;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::VideoChannelNamed;

namespace {

// Drives the alarm linkage editor, AlarmConfigLinkCfg, on the demo site. A source is chosen with
// OnSelCamera or OnSelDevice, an alarm type is picked from the type button's menu, and the editor
// then fills its action table from the linkage stored for that source and type. Editor finds the
// widgets by object name or button text. Stored reads linkages back from the service, so saves are
// checked against what was stored rather than against the editor. Cleanup resets the customized
// info, faults and watching changed through SimControl. Recorder keeps delivered service events
// under a mutex, and tests read it only after WaitEventsDelivered.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

DEV_ID DeviceNamed(const char* pszName)
{
    return EncodingDeviceNamed(pszName).m_lDevId;
}

// The alarm type an action of the menus names.
int TypeOf(const QAction* pAction)
{
    // Matches the action's text against GetAlarmTypeName(type, 0) for each entry of
    // ALARM_CAPABILITY_SET. The first matching type wins, and an action whose text matches none
    // yields -1.
    for (int i = 0; i < ALARM_CAPABILITY_COUNT; ++i) {
        if (AlarmRecordForm::GetAlarmTypeName(ALARM_CAPABILITY_SET[i], 0) == pAction->text())
            return ALARM_CAPABILITY_SET[i];
    }
    return -1;
}

// The editor's widgets, found as the operator sees them.
struct Editor
{
    // Holds the editor without owning it. Every accessor searches again, so each call finds the
    // widgets the editor holds at that moment.
    explicit Editor(AlarmConfigLinkCfg* p) : pCfg(p) {}

    QPushButton* TypeButton() const
    {
        // The type button and the save button both carry the object name btnPublic. The type
        // button is the first btnPublic that is not Save, or null if there is none.
        for (QPushButton* pButton : pCfg->findChildren<QPushButton*>(QStringLiteral("btnPublic"))) {
            if (pButton != SaveButton())
                return pButton;
        }
        return nullptr;
    }
    QPushButton* SaveButton() const
    {
        for (QPushButton* pButton : pCfg->findChildren<QPushButton*>()) {
            // Save is found by its translated text, so the lookup follows the editor's own
            // translation.
            if (pButton->text() == AlarmConfigLinkCfg::tr("Save"))
                return pButton;
        }
        return nullptr;
    }
    QTableWidget* Table() const { return pCfg->findChild<QTableWidget*>(QStringLiteral("tableWidget")); }
    QTabWidget* Tabs() const { return pCfg->findChild<QTabWidget*>(QStringLiteral("oAlarmTabWgt")); }
    QCheckBox* Mail() const { return pCfg->findChild<QCheckBox*>(QStringLiteral("checkSendMail")); }
    QComboBox* Inputs() const { return pCfg->findChild<QComboBox*>(QStringLiteral("oSwitchInCombo")); }

    // The menu as "code" and "Sub-menu/code" entries.
    QStringList MenuEntries() const
    {
        QStringList lst;
        QMenu* pMenu = TypeButton()->menu();
        // A source without a menu, such as the alarm host in typeLessDeviceIsNoSource, gives an
        // empty list.
        if (pMenu == nullptr)
            return lst;
        for (QAction* pAction : pMenu->actions()) {
            if (pAction->menu() != nullptr) {
                // Sub-menus are read one level deep, each entry prefixed by its sub-menu's title,
                // as in "VCA/904".
                for (QAction* pSub : pAction->menu()->actions())
                    lst << pAction->text() + QLatin1Char('/') + QString::number(TypeOf(pSub));
            } else {
                lst << QString::number(TypeOf(pAction));
            }
        }
        return lst;
    }
    void ChooseType(int nType) const
    {
        QList<QAction*> lstAll = TypeButton()->menu()->actions();
        for (int i = 0; i < lstAll.size(); ++i) {
            // Sub-menu actions are appended to the list being walked, so an index loop is used and
            // nested types are searched without recursion, after all top-level ones.
            if (lstAll[i]->menu() != nullptr)
                lstAll << lstAll[i]->menu()->actions();
            else if (TypeOf(lstAll[i]) == nType) {
                lstAll[i]->trigger();
                return;
            }
        }
        // QFAIL returns from this helper only, and the calling test continues after the failure is
        // recorded.
        QFAIL("alarm type not offered");
    }
    int AddRow(long long lId) const
    {
        const int nRow = Table()->rowCount();
        // AddLinkRow fills the cells of a row that already exists, so the empty row is inserted
        // first, at the end of the table.
        Table()->insertRow(nRow);
        pCfg->AddLinkRow(nRow, lId, std::string());
        return nRow;
    }
    // Returns null when the cell holds no widget or one of another kind. rowCells relies on this
    // to see that column 3 is absent.
    QComboBox* Box(int nRow, int nCol) const { return qobject_cast<QComboBox*>(Table()->cellWidget(nRow, nCol)); }
    QCheckBox* Check(int nRow, int nCol) const { return qobject_cast<QCheckBox*>(Table()->cellWidget(nRow, nCol)); }
    QStringList Names() const
    {
        QStringList lst;
        for (int i = 0; i < Table()->rowCount(); ++i)
            lst << Table()->item(i, 1)->text();
        return lst;
    }

    AlarmConfigLinkCfg* pCfg;
};

// What the site reports of linkages carried out.
class Recorder : public IObserver<CEventBean>
{
public:
    void Update(CEventBean& e) override
    {
        // Update and Of both lock m, so a delivery and a read never touch the list at once.
        std::lock_guard<std::mutex> lock(m);
        events.push_back(e);
    }
    std::vector<CEventBean> Of(int nType)
    {
        std::lock_guard<std::mutex> lock(m);
        std::vector<CEventBean> out;
        for (const CEventBean& e : events) {
            if (e.m_nEventType == nType)
                out.push_back(e);
        }
        return out;
    }
    std::mutex m;
    std::vector<CEventBean> events;
};

CAlarmLinkActCfg Stored(long long lTarget, int nType, const std::string& strInput = std::string())
{
    CAlarmLinkActCfg cfg;
    // An empty string is passed for the second argument. The input name is empty unless given, and
    // input-typed linkages pass the chooser entry's text.
    Svc()->AlarmGetLink(lTarget, std::string(), nType, strInput, cfg);
    return cfg;
}

} // namespace

class TestLinkCfg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menus_data();
    void menus();
    void typeLessDeviceIsNoSource();
    void linkTargets_data();
    void linkTargets();
    void camerasOfOneRecorderKeepTheirOwn();
    void seededRowsShow();
    void emptyRowRefusesSave();
    void yesSavesTheOtherRows();
    void duplicateTargetsKeepUpperRow();
    void emptyTableStoresMailOnly();
    void presetChoiceSurvivesOpening_data();
    void presetChoiceSurvivesOpening();
    void namesRoundTrip();
    void rowCells_data();
    void rowCells();
    void dxWallOneRow();
    void checkAllHeader();
    void inputTypesSaveUnderTheirInput();
    void failedInputSaveIsReported();
    void eventsReload_data();
    void eventsReload();
    void savedLinkageRuns();
    void withoutRightShowsReadOnly();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestLinkCfg::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestLinkCfg::cleanup()
{
    testsupport::StopWatching();
    SimControl::ClearFaults();
    // menus and dxWallOneRow change the customized info, so it is reset for the next test.
    SimControl::ResetCustomizedInfo();
    m_pSite.reset();
}

void TestLinkCfg::menus_data()
{
    QTest::addColumn<QString>("strSource");
    QTest::addColumn<bool>("bDevice");
    QTest::addColumn<bool>("bVca");
    QTest::addColumn<bool>("bAudio");
    QTest::addColumn<QStringList>("lstEntries");
    QTest::addColumn<int>("nDefault");
    QTest::addColumn<int>("nTab");
    // Entries inside a sub-menu are written as the sub-menu title, a slash and the type code.
    // Top-level entries are the bare code.
    const QString on = QStringLiteral("Online/Offline/");
    const QString vca = QStringLiteral("VCA/");
    const QString ev = QStringLiteral("Event/");
    const QStringList vcaTypes{vca + "904", vca + "905", vca + "903", vca + "906",
                               vca + "908", vca + "915", vca + "916"};
    const QStringList events{ev + "501", ev + "502", ev + "503", ev + "504", ev + "601", ev + "602", ev + "1200"};
    QTest::newRow("camera of a recorder")
        << "Lobby Entrance" << false << true << true
        << (QStringList{on + "19"} + vcaTypes + events + QStringList{ev + "901", ev + "902"}) << 19 << 1;
    QTest::newRow("camera of a camera") << "PTZ Dome" << false << true << true
                                        << (QStringList{on + "18", on + "19"} + vcaTypes + events +
                                            QStringList{ev + "901", ev + "902"})
                                        << 18 << 1;
    QTest::newRow("no VCA, no audio") << "PTZ Dome" << false << false << false
                                      << (QStringList{on + "18", on + "19"} + events) << 18 << 1;
    QTest::newRow("recorder with inputs")
        << "NVR-HQ" << true << true << true << QStringList{"18", "19", "16", "1", "9", "12", "14", "11", "601", "602"}
        << 18 << 1;
    QTest::newRow("recorder without inputs") << "NVR-Warehouse" << true << true << true
                                             << QStringList{"18", "19", "16", "1", "9", "12", "14", "11"} << 18 << 1;
    // PTZ Dome chosen as a device gives a flat menu whose default is 22 and whose tab is 0, unlike
    // the same dome chosen as a camera.
    QTest::newRow("IP camera") << "PTZ Dome" << true << true << true << QStringList{"22", "23", "24", "18", "19"} << 22
                               << 0;
}

void TestLinkCfg::menus()
{
    QFETCH(QString, strSource);
    QFETCH(bool, bDevice);
    QFETCH(bool, bVca);
    QFETCH(bool, bAudio);
    QFETCH(QStringList, lstEntries);
    QFETCH(int, nDefault);
    QFETCH(int, nTab);
    CCustomizedInfo info;
    info.m_bVca = bVca ? 1 : 0;
    info.m_bAudio = bAudio ? 1 : 0;
    // Set before the editor is built or a source chosen, so the menu is built with these VCA and
    // audio flags.
    SimControl::SetCustomizedInfo(info);
    AlarmConfigLinkCfg cfg;
    Editor ed(&cfg);
    if (bDevice)
        cfg.OnSelDevice(DeviceNamed(strSource.toUtf8().constData()));
    else
        cfg.OnSelCamera(VideoChannelNamed(strSource));
    QCOMPARE(ed.MenuEntries(), lstEntries);
    // After choosing a source, the button shows the row's default type, nDefault, as its text.
    QCOMPARE(ed.TypeButton()->text(), AlarmRecordForm::GetAlarmTypeName(nDefault, 0));
    QCOMPARE(ed.Tabs()->currentIndex(), nTab);
    QVERIFY(ed.Table()->isEnabled());
}

void TestLinkCfg::typeLessDeviceIsNoSource()
{
    // A recorder's alarm-input linkage chosen first; the alarm host has no alarms to link, the
    // second time it is chosen no more than the first.
    AlarmConfigLinkCfg cfg;
    Editor ed(&cfg);
    cfg.OnSelDevice(DeviceNamed("NVR-HQ"));
    // A type is chosen on NVR-HQ first, so a pending type exists when the alarm host is picked.
    ed.ChooseType(601);
    QVERIFY(ed.Table()->isEnabled());
    const DEV_ID lHost = DeviceNamed("Alarm Host");
    QVERIFY(lHost > 0);
    for (int i = 0; i < 2; ++i) {
        SimControl::ResetCallCounts();
        // The alarm host reads no linkage and leaves an empty, disabled table with Save disabled,
        // the second time as much as the first.
        cfg.OnSelDevice(lHost);
        QCOMPARE(SimControl::CallCount("AlarmGetLink"), 0);
        QVERIFY(!ed.Table()->isEnabled());
        QVERIFY(!ed.SaveButton()->isEnabled());
        QCOMPARE(ed.Table()->rowCount(), 0);
    }
    // A device with a menu afterwards builds its own again.
    cfg.OnSelDevice(DeviceNamed("NVR-Warehouse"));
    // The next device's default type, 18, is shown, so nothing chosen on NVR-HQ carries over after
    // the alarm host.
    QCOMPARE(ed.TypeButton()->text(), AlarmRecordForm::GetAlarmTypeName(18, 0));
    QVERIFY(ed.Table()->isEnabled());
}

void TestLinkCfg::linkTargets_data()
{
    QTest::addColumn<int>("nDevType");
    QTest::addColumn<int>("nAlarmType");
    QTest::addColumn<bool>("bDevice");
    QTest::addColumn<QString>("strCode");
    QTest::addColumn<qlonglong>("lTarget");
    QTest::addColumn<QString>("strTargetCode");
    const qlonglong lDev = 77;
    const qlonglong lParent = 5;
    // (3 << 32) | 77 is 12884901965, a channel id whose low 32 bits equal the device id 77.
    const qlonglong lCamera = (3LL << 32) | 77;
    QTest::newRow("36866 online") << 36866 << 18 << true << "CODE01" << lParent << "";
    QTest::newRow("36866 motion") << 36866 << 501 << true << "CODE01" << lDev << "";
    QTest::newRow("36868 offline") << 36868 << 19 << true << "CODE01" << lDev << "CODE01";
    QTest::newRow("36869 motion") << 36869 << 501 << true << "CODE01" << lDev << "CODE01";
    QTest::newRow("36871 online") << 36871 << 18 << true << "CODE01" << lDev << "CODE01";
    // For 36870 the code CODE01 comes back as CODE, while the one-character C stays as C in the
    // next row. Both rows target the parent, 5.
    QTest::newRow("36870 offline") << 36870 << 19 << true << "CODE01" << lParent << "CODE";
    QTest::newRow("36870 short code") << 36870 << 18 << true << "C" << lParent << "C";
    QTest::newRow("36870 motion") << 36870 << 501 << true << "CODE01" << lDev << "CODE01";
    QTest::newRow("recorder online") << 1 << 18 << true << "CODE01" << lDev << "";
    QTest::newRow("camera: whole channel id") << 1 << 501 << false << "CODE01" << lCamera << "";
    QTest::newRow("camera of 36870 online") << 36870 << 18 << false << "CODE01" << lParent << "CODE";
    QTest::newRow("camera of 36868") << 36868 << 904 << false << "CODE01" << lCamera << "CODE01";
}

void TestLinkCfg::linkTargets()
{
    QFETCH(int, nDevType);
    QFETCH(int, nAlarmType);
    QFETCH(bool, bDevice);
    QFETCH(QString, strCode);
    QFETCH(qlonglong, lTarget);
    QFETCH(QString, strTargetCode);
    CDeviceBean dev;
    dev.m_lDevId = 77;
    dev.m_llParentId = 5;
    dev.m_nDevType = nDevType;
    dev.m_strDevCode = strCode.toStdString();
    long long lGot = 0;
    std::string strGot;
    // Device rows pass 77 as the source id and camera rows pass the whole channel id. The target
    // id and code are written into lGot and strGot.
    AlarmConfigLinkCfg::LinkTarget(dev, nAlarmType, bDevice, bDevice ? 77 : ((3LL << 32) | 77), lGot, strGot);
    QCOMPARE(qlonglong(lGot), lTarget);
    QCOMPARE(QString::fromStdString(strGot), strTargetCode);
}

void TestLinkCfg::camerasOfOneRecorderKeepTheirOwn()
{
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    const CHN_ID lParking = VideoChannelNamed(QStringLiteral("Parking Lot"));
    AlarmConfigLinkCfg cfg;
    Editor ed(&cfg);
    Messages messages;
    cfg.OnSelCamera(lParking);
    ed.ChooseType(501);
    // Parking Lot has two stored rows for type 501 of its own.
    QCOMPARE(ed.Table()->rowCount(), 2);
    ed.Check(0, 0)->setChecked(true);
    ed.Check(1, 0)->setChecked(true);
    QTest::mouseClick(cfg.findChild<QWidget*>(QStringLiteral("oDeleteBtn")), Qt::LeftButton);
    QCOMPARE(ed.Table()->rowCount(), 0);
    QTest::mouseClick(ed.SaveButton(), Qt::LeftButton);
    QCOMPARE(messages.All().last(), AlarmConfigLinkCfg::tr("Configuration succeeded"));
    QVERIFY(Stored(lParking, 501).m_mapLinkAct.empty());
    // Deleting and saving Parking Lot's rows leaves Lobby Entrance's two untouched, although both
    // cameras belong to one recorder.
    QCOMPARE(int(Stored(lLobby, 501).m_mapLinkAct.size()), 2);
}

void TestLinkCfg::seededRowsShow()
{
    AlarmConfigLinkCfg cfg;
    Editor ed(&cfg);
    cfg.OnSelCamera(VideoChannelNamed(QStringLiteral("Lobby Entrance")));
    ed.ChooseType(501);
    QCOMPARE(ed.Names(), (QStringList{"PTZ Dome", "Fisheye Hall"}));
    QVERIFY(ed.Mail()->isChecked());
    // Column 2 carries the live duration as item data, and column 3 shows the preset as
    // "number[name]", blank when the row has none.
    QCOMPARE(ed.Box(0, 2)->currentData().toInt(), 30);
    QCOMPARE(ed.Box(0, 3)->currentText(), QStringLiteral("1[Main Gate]"));
    QCOMPARE(ed.Box(1, 2)->currentData().toInt(), 60);
    QCOMPARE(ed.Box(1, 3)->currentText(), QString());
    // Shown as stored: leaving asks nothing.
    CAlarmLinkActCfg rec;
    QVERIFY(cfg.CollectLinkCfg(rec, false));
    // CollectLinkCfg(rec, false) succeeds and rec equals the stored linkage field for field, so an
    // untouched table collects as stored.
    QCOMPARE(rec, Stored(VideoChannelNamed(QStringLiteral("Lobby Entrance")), 501));
}

void TestLinkCfg::emptyRowRefusesSave()
{
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    AlarmConfigLinkCfg cfg;
    Editor ed(&cfg);
    Messages messages;
    cfg.OnSelCamera(lLobby);
    ed.ChooseType(501);
    ed.AddRow(DeviceNamed("NVR-Warehouse"));
    const CAlarmLinkActCfg before = Stored(lLobby, 501);
    SimControl::ResetCallCounts();
    QTest::mouseClick(ed.SaveButton(), Qt::LeftButton);
    QCOMPARE(SimControl::CallCount("AlarmSetLink"), 0);
    QCOMPARE(messages.All(),
             QStringList{AlarmConfigLinkCfg::tr("Please select the alarm-triggered action in row %1.").arg(3)});
    QCOMPARE(messages.Kinds(), QList<int>{0});
    // The refusal stops before AlarmSetLink: nothing is stored and the table keeps all three rows.
    QCOMPARE(Stored(lLobby, 501), before);
    QCOMPARE(ed.Table()->rowCount(), 3);
}

void TestLinkCfg::yesSavesTheOtherRows()
{
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    AlarmConfigLinkCfg cfg;
    Editor ed(&cfg);
    Messages messages;
    cfg.OnSelCamera(lLobby);
    ed.ChooseType(501);
    ed.Box(0, 2)->setCurrentIndex(ed.Box(0, 2)->findData(300));
    ed.AddRow(DeviceNamed("NVR-Warehouse"));
    QString strAsked;
    testsupport::AnswerQuestion(true, &strAsked);
    // Switching camera with unsaved changes asks, and the yes answer set beforehand saves.
    cfg.OnSelCamera(VideoChannelNamed(QStringLiteral("Parking Lot")));
    QCOMPARE(strAsked, AlarmConfigLinkCfg::tr("Settings of the current alarm-triggered action have changed. Save the "
                                              "settings?"));
    const CAlarmLinkActCfg stored = Stored(lLobby, 501);
    QCOMPARE(int(stored.m_mapLinkAct.size()), 2);
    QCOMPARE(stored.m_mapLinkAct.at(VideoChannelNamed(QStringLiteral("PTZ Dome"))).m_nLiveTime, 300);
    // The empty row is left out and the two actioned rows are stored, with PTZ Dome's live
    // duration now 300 and the mail flag kept at 1.
    QCOMPARE(stored.m_bSendMail, 1);
}

void TestLinkCfg::duplicateTargetsKeepUpperRow()
{
    const CHN_ID lParking = VideoChannelNamed(QStringLiteral("Parking Lot"));
    const DEV_ID lFisheye = DeviceNamed("Fisheye Hall");
    AlarmConfigLinkCfg cfg;
    Editor ed(&cfg);
    Messages messages;
    cfg.OnSelCamera(lParking);
    ed.ChooseType(503);
    // Parking Lot has no stored linkage for 503, so both rows added here are new.
    QCOMPARE(ed.Table()->rowCount(), 0);
    ed.AddRow(lFisheye);
    ed.AddRow(lFisheye);
    ed.Box(0, 2)->setCurrentIndex(ed.Box(0, 2)->findData(10));
    ed.Box(1, 2)->setCurrentIndex(ed.Box(1, 2)->findData(3600));
    QTest::mouseClick(ed.SaveButton(), Qt::LeftButton);
    const CAlarmLinkActCfg stored = Stored(lParking, 503);
    QCOMPARE(int(stored.m_mapLinkAct.size()), 1);
    QCOMPARE(stored.m_mapLinkAct.at(lFisheye).m_nLiveTime, 10);
    // Linkage actions are keyed by target id, so the two Fisheye Hall rows collapse into one
    // entry. The upper row's 10 wins over the lower row's 3600.
    QCOMPARE(stored.m_mapLinkAct.at(lFisheye).m_lTargetId, qlonglong(lFisheye));
}

void TestLinkCfg::emptyTableStoresMailOnly()
{
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    AlarmConfigLinkCfg cfg;
    Editor ed(&cfg);
    Messages messages;
    cfg.OnSelCamera(lLobby);
    ed.ChooseType(904);
    // A click 5 pixels into header section 0 ticks every row's box, and Delete then removes all of
    // them.
    QTest::mouseClick(ed.Table()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(ed.Table()->horizontalHeader()->sectionPosition(0) + 5, 5));
    QTest::mouseClick(cfg.findChild<QWidget*>(QStringLiteral("oDeleteBtn")), Qt::LeftButton);
    QCOMPARE(ed.Table()->rowCount(), 0);
    QTest::mouseClick(ed.SaveButton(), Qt::LeftButton);
    CAlarmLinkActCfg expected;
    expected.m_bSendMail = 1;
    // An empty table still saves: only the mail flag is stored, with no actions.
    QCOMPARE(Stored(lLobby, 904), expected);
}

void TestLinkCfg::presetChoiceSurvivesOpening_data()
{
    QTest::addColumn<QString>("strTarget");
    QTest::addColumn<QString>("strFail");
    QTest::addColumn<QString>("strShown");
    QTest::addColumn<int>("nSavedNo");
    QTest::addColumn<QString>("strSavedName");
    // The dome lists preset 3 under its own name; the fisheye lists none (no PTZ).
    QTest::newRow("listed: found by number") << "PTZ Dome"
                                             << ""
                                             << "3[Stairs]" << 3 << "Stairs";
    QTest::newRow("no longer listed: kept") << "鱼眼 Fisheye Hall"
                                            << ""
                                            << "3[Gate]" << 3 << "Gate";
    QTest::newRow("list fails: kept") << "PTZ Dome"
                                      << "PtzGetPresetList"
                                      << "3[Gate]" << 3 << "Gate";
}

void TestLinkCfg::presetChoiceSurvivesOpening()
{
    QFETCH(QString, strTarget);
    QFETCH(QString, strFail);
    QFETCH(QString, strShown);
    QFETCH(int, nSavedNo);
    QFETCH(QString, strSavedName);
    const CHN_ID lParking = VideoChannelNamed(QStringLiteral("Parking Lot"));
    const CHN_ID lTarget = VideoChannelNamed(strTarget);
    CAlarmLinkActCfg cfg;
    CAlarmLinkActBean act;
    act.m_lTargetId = lTarget;
    act.m_nPresetNo = 3;
    act.m_strPresetName = "Gate";
    cfg.m_mapLinkAct[lTarget] = act;
    QCOMPARE(Svc()->AlarmSetLink(lParking, "", 503, "", cfg), 0);

    AlarmConfigLinkCfg editor;
    Editor ed(&editor);
    Messages messages;
    // The editor is shown before the preset popup is opened.
    editor.show();
    editor.OnSelCamera(lParking);
    ed.ChooseType(503);
    QComboBox* pPreset = ed.Box(0, 3);
    // Before the popup is opened, the cell shows the stored preset, 3[Gate], not a looked-up name.
    QCOMPARE(pPreset->currentText(), QStringLiteral("3[Gate]"));
    // Armed just before the popup, so the preset list load that opening triggers is the call that
    // fails.
    if (!strFail.isEmpty())
        SimControl::FailNext(strFail.toStdString(), 1, SVC_ERR_TIMEOUT);
    pPreset->showPopup();
    pPreset->hidePopup();
    QCOMPARE(pPreset->currentText(), strShown);
    // The list's first entry is a single space, a blank choice ahead of the presets.
    QCOMPARE(pPreset->itemText(0), QStringLiteral(" "));
    QTest::mouseClick(ed.SaveButton(), Qt::LeftButton);
    const CAlarmLinkActBean saved = Stored(lParking, 503).m_mapLinkAct.at(lTarget);
    QCOMPARE(saved.m_nPresetNo, nSavedNo);
    // A preset found by number in the list is saved under the list's name, Stairs. One missing
    // from the list, or a failed load, keeps the stored 3 and Gate.
    QCOMPARE(QString::fromStdString(saved.m_strPresetName), strSavedName);
    // Only a pick changes it.
    pPreset->setCurrentIndex(0);
    CAlarmLinkActCfg rec;
    QVERIFY(editor.CollectLinkCfg(rec, false));
    // With the blank entry picked, collecting still succeeds, and this row, whose only action was
    // the preset, adds no entry to rec.
    QVERIFY(rec.m_mapLinkAct.empty());
}

void TestLinkCfg::namesRoundTrip()
{
    const CHN_ID lParking = VideoChannelNamed(QStringLiteral("Parking Lot"));
    const DEV_ID lHq = DeviceNamed("NVR-HQ");
    const CHN_ID lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    CAlarmLinkActCfg cfg;
    CAlarmLinkActBean out;
    out.m_lTargetId = lHq;
    out.m_nAlarmOutNo = 0;
    out.m_strAlarmOutName = "警笛 [Siren]";
    cfg.m_mapLinkAct[lHq] = out;
    CAlarmLinkActBean preset;
    preset.m_lTargetId = lDome;
    preset.m_nPresetNo = 12;
    preset.m_strPresetName = "装卸区 Loading";
    // The stored live duration is outside the offered values, and the check below expects it to
    // collect back unchanged.
    preset.m_nLiveTime = 45; // not among the offered durations
    cfg.m_mapLinkAct[lDome] = preset;
    QCOMPARE(Svc()->AlarmSetLink(lParking, "", 502, "", cfg), 0);

    AlarmConfigLinkCfg editor;
    Editor ed(&editor);
    Messages messages;
    editor.OnSelCamera(lParking);
    ed.ChooseType(502);
    QCOMPARE(ed.Names(), (QStringList{"NVR-HQ", "PTZ Dome"}));
    // Non-ASCII names, and names with their own brackets, are shown as "number[name]" without
    // escaping.
    QCOMPARE(ed.Box(0, 4)->currentText(), QString::fromUtf8("0[警笛 [Siren]]"));
    QCOMPARE(ed.Box(1, 3)->currentText(), QString::fromUtf8("12[装卸区 Loading]"));
    CAlarmLinkActCfg rec;
    QVERIFY(editor.CollectLinkCfg(rec, false));
    // Names and the unlisted duration survive a load and a collect, so reopening and saving
    // rewrites nothing.
    QCOMPARE(rec, Stored(lParking, 502));
}

void TestLinkCfg::rowCells_data()
{
    QTest::addColumn<QString>("strDevice");
    QTest::addColumn<bool>("bLive");
    QTest::addColumn<bool>("bPreset");
    QTest::addColumn<bool>("bOutput");
    QTest::newRow("recorder with an output") << "NVR-HQ" << false << false << true;
    QTest::newRow("recorder without outputs") << "NVR-Warehouse" << false << false << false;
    QTest::newRow("camera") << "PTZ Dome" << true << true << false;
}

void TestLinkCfg::rowCells()
{
    QFETCH(QString, strDevice);
    QFETCH(bool, bLive);
    QFETCH(bool, bPreset);
    QFETCH(bool, bOutput);
    AlarmConfigLinkCfg cfg;
    Editor ed(&cfg);
    cfg.OnSelCamera(VideoChannelNamed(QStringLiteral("Parking Lot")));
    ed.ChooseType(503);
    const int nRow = ed.AddRow(DeviceNamed(strDevice.toUtf8().constData()));
    // Each added row is 25 pixels high, with the target's name in column 1.
    QCOMPARE(ed.Table()->rowHeight(nRow), 25);
    QCOMPARE(ed.Table()->item(nRow, 1)->text(), strDevice);
    QCOMPARE(ed.Box(nRow, 2)->isEnabled(), bLive);
    // Only a camera gets an enabled live chooser with 8 items, index 3 reading "1 Minute". Other
    // targets get a single, disabled item.
    QCOMPARE(ed.Box(nRow, 2)->count(), bLive ? 8 : 1);
    QCOMPARE(ed.Box(nRow, 3) != nullptr, bPreset);
    // The output chooser is enabled only for a target with outputs, and the preset cell exists
    // only for a camera.
    QCOMPARE(ed.Box(nRow, 4)->isEnabled(), bOutput);
    if (bLive)
        QCOMPARE(ed.Box(nRow, 2)->itemText(3), AlarmConfigLinkCfg::tr("%1 Minute").arg(1));
}

void TestLinkCfg::dxWallOneRow()
{
    const CHN_ID lParking = VideoChannelNamed(QStringLiteral("Parking Lot"));
    AlarmConfigLinkCfg cfg;
    Editor ed(&cfg);
    Messages messages;
    cfg.OnSelCamera(lParking);
    ed.ChooseType(503);
    // Six columns while the customized info, left at its reset value, enables the wall column. The
    // plain editor built below has five.
    QCOMPARE(ed.Table()->columnCount(), 6);
    ed.AddRow(DeviceNamed("PTZ Dome"));
    ed.AddRow(DeviceNamed("NVR-HQ"));
    ed.Check(0, 5)->click();
    ed.Check(1, 5)->click();
    QVERIFY(!ed.Check(0, 5)->isChecked());
    // The wall box is exclusive: ticking row 1 clears row 0.
    QVERIFY(ed.Check(1, 5)->isChecked());
    // Row 0 is given a live duration so it has an action and the save is not refused.
    ed.Box(0, 2)->setCurrentIndex(1);
    QTest::mouseClick(ed.SaveButton(), Qt::LeftButton);
    const CAlarmLinkActCfg stored = Stored(lParking, 503);
    QCOMPARE(stored.m_mapLinkAct.at(DeviceNamed("PTZ Dome")).m_bDxWall, 0);
    QCOMPARE(stored.m_mapLinkAct.at(DeviceNamed("NVR-HQ")).m_bDxWall, 1);
    // Unticking leaves no row on the wall; without the wall there is no such column.
    ed.Check(1, 5)->click();
    QVERIFY(!ed.Check(0, 5)->isChecked() && !ed.Check(1, 5)->isChecked());
    CCustomizedInfo info;
    info.m_bDxWall = 0;
    SimControl::SetCustomizedInfo(info);
    // A new editor is built after the change, so its table is built with the wall flag off.
    AlarmConfigLinkCfg plain;
    QCOMPARE(plain.findChild<QTableWidget*>(QStringLiteral("tableWidget"))->columnCount(), 5);
}

void TestLinkCfg::checkAllHeader()
{
    AlarmConfigLinkCfg cfg;
    Editor ed(&cfg);
    cfg.OnSelCamera(VideoChannelNamed(QStringLiteral("Lobby Entrance")));
    ed.ChooseType(501);
    ed.Check(1, 0)->setChecked(true);
    cfg.checkAll(0);
    // checkAll(0) with only row 1 ticked ticks every box.
    QVERIFY(ed.Check(0, 0)->isChecked() && ed.Check(1, 0)->isChecked());
    cfg.checkAll(1);
    QVERIFY(ed.Check(0, 0)->isChecked() && ed.Check(1, 0)->isChecked());
    cfg.checkAll(0);
    // The same checkAll(0) with every box ticked clears them all, while checkAll(1) before it left
    // them all ticked.
    QVERIFY(!ed.Check(0, 0)->isChecked() && !ed.Check(1, 0)->isChecked());
}

void TestLinkCfg::inputTypesSaveUnderTheirInput()
{
    const DEV_ID lHq = DeviceNamed("NVR-HQ");
    const CHN_ID lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    AlarmConfigLinkCfg cfg;
    Editor ed(&cfg);
    Messages messages;
    cfg.show();
    cfg.OnSelDevice(lHq);
    ed.ChooseType(601);
    // For type 601 the editor shows NVR-HQ's two inputs, starts on the first, makes the input
    // panel visible and switches to tab 0.
    QCOMPARE(ed.Inputs()->count(), 2);
    QCOMPARE(ed.Inputs()->currentText(), QStringLiteral("Alarm Input 1"));
    QVERIFY(cfg.findChild<AlarmInput*>()->isVisibleTo(&cfg));
    QCOMPARE(ed.Tabs()->currentIndex(), 0);
    ed.AddRow(lDome);
    ed.Box(0, 2)->setCurrentIndex(1);
    // Choosing the second input while the first one's row is pending: saved under the first.
    testsupport::AnswerQuestion(true);
    ed.Inputs()->setCurrentIndex(1);
    // Linkages of input types are stored under the input's entry text, passed as the third
    // argument of AlarmGetLink.
    QCOMPARE(int(Stored(lHq, 601, "Alarm Input 1").m_mapLinkAct.size()), 1);
    QVERIFY(Stored(lHq, 601, "Alarm Input 2").m_mapLinkAct.empty());
    // After the save, the table shows the second input's linkage, which is empty.
    QCOMPARE(ed.Table()->rowCount(), 0);
}

void TestLinkCfg::failedInputSaveIsReported()
{
    const DEV_ID lHq = DeviceNamed("NVR-HQ");
    AlarmConfigLinkCfg cfg;
    Editor ed(&cfg);
    Messages messages;
    cfg.show();
    cfg.OnSelDevice(lHq);
    ed.ChooseType(602);
    cfg.findChild<CustomEdit*>(QStringLiteral("oAlarmNameEdit"))->setText(QStringLiteral("Gate Contact"));
    SimControl::FailNext("DevSetAlarmInputConfig", 1, SVC_ERR_TIMEOUT);
    QTest::mouseClick(ed.SaveButton(), Qt::LeftButton);
    // A failed input save shows only the service's error text for the code, and the stored name
    // stays unchanged.
    QCOMPARE(messages.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_TIMEOUT)});
    std::list<tagAlarmInputParam> lst;
    QCOMPARE(Svc()->DevGetAlarmInputConfig(lHq, lst), 0);
    QCOMPARE(lst.front().m_strName, std::string("Alarm Input 1"));
    // Both saved: the one success message.
    messages.Clear();
    QTest::mouseClick(ed.SaveButton(), Qt::LeftButton);
    // The retry saves both the input record and the linkage and reports a single success message.
    QCOMPARE(messages.All(), QStringList{AlarmConfigLinkCfg::tr("Configuration succeeded")});
    lst.clear();
    QCOMPARE(Svc()->DevGetAlarmInputConfig(lHq, lst), 0);
    QCOMPARE(lst.front().m_strName, std::string("Gate Contact"));
}

void TestLinkCfg::eventsReload_data()
{
    QTest::addColumn<int>("nEvent");
    QTest::addColumn<bool>("bShownDevice");
    QTest::newRow("38 for another device") << 38 << false;
    QTest::newRow("0 for another device") << 0 << false;
    QTest::newRow("38 for the shown device") << 38 << true;
    QTest::newRow("0 for the shown device") << 0 << true;
    QTest::newRow("35 for the shown device") << 35 << true;
}

void TestLinkCfg::eventsReload()
{
    QFETCH(int, nEvent);
    QFETCH(bool, bShownDevice);
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    AlarmConfigLinkCfg cfg;
    Editor ed(&cfg);
    cfg.OnSelCamera(lLobby);
    ed.ChooseType(501);
    // The unsaved NVR-Warehouse row makes three rows, so a reload shows as a return to the two
    // stored ones.
    ed.AddRow(DeviceNamed("NVR-Warehouse"));
    SimControl::ResetCallCounts();
    // The shown device is the one owning Lobby Entrance's channel, found with DevIdOfChn.
    const DEV_ID lDev = bShownDevice ? DevIdOfChn(lLobby) : DeviceNamed("NVR-Warehouse");
    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(nEvent, lDev));
    QVERIFY(SimControl::WaitEventsDelivered());
    // Only events for the shown device reload, and event 35 does not, even for that device.
    const bool bReload = bShownDevice && nEvent != 35;
    if (bReload)
        QTRY_COMPARE(ed.Table()->rowCount(), 2);
    // Pending queued work runs before counting, so a late reload would still show when none is
    // expected.
    QCoreApplication::processEvents();
    // A reload reads the linkage exactly once and drops the unsaved row.
    QCOMPARE(SimControl::CallCount("AlarmGetLink"), bReload ? 1 : 0);
    QCOMPARE(ed.Table()->rowCount(), bReload ? 2 : 3);
}

void TestLinkCfg::savedLinkageRuns()
{
    const DEV_ID lHq = DeviceNamed("NVR-HQ");
    Recorder recorder;
    // Attached before the save, to the three groups the checks below read, and detached with the
    // same list at the end.
    Svc()->AttachServiceEvent(
        &recorder, std::list<tagEventGroup>{EVENT_GROUP_LINK_LIVE, EVENT_GROUP_ALARM_MAIL, EVENT_GROUP_ALARM_ACTION});
    {
        AlarmConfigLinkCfg cfg;
        Editor ed(&cfg);
        Messages messages;
        cfg.show();
        cfg.OnSelDevice(lHq);
        ed.ChooseType(601);
        ed.AddRow(lHq);
        QComboBox* pOutput = ed.Box(0, 4);
        // Opening the popup loads the output list, so 0[Siren] can be found and chosen.
        pOutput->showPopup();
        pOutput->hidePopup();
        pOutput->setCurrentIndex(pOutput->findText(QStringLiteral("0[Siren]")));
        ed.Mail()->setChecked(true);
        QTest::mouseClick(ed.SaveButton(), Qt::LeftButton);
        QCOMPARE(messages.All(), QStringList{AlarmConfigLinkCfg::tr("Configuration succeeded")});
    }
    // The first alarm input of the recorder is its ninth channel.
    QVERIFY(SimControl::RaiseAlarm(601, MakeChnId(lHq, 8), 1) > 0);
    QVERIFY(SimControl::WaitEventsDelivered());
    // Exactly one event of type 9 arrives, carrying the raised alarm type 601, and none of type
    // 14.
    QCOMPARE(int(recorder.Of(9).size()), 1);
    QCOMPARE(recorder.Of(9)[0].m_pAlarmTrap->m_nAlarmType, 601);
    QVERIFY(recorder.Of(14).empty());
    // An output alone opens no live view.
    QVERIFY(recorder.Of(42).empty());
    Svc()->DetachServiceEvent(
        &recorder, std::list<tagEventGroup>{EVENT_GROUP_LINK_LIVE, EVENT_GROUP_ALARM_MAIL, EVENT_GROUP_ALARM_ACTION});
}

void TestLinkCfg::withoutRightShowsReadOnly()
{
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    // Lobby Entrance keeps live and device-alarm rights but loses the camera alarm right.
    QCOMPARE(SimControl::SetChannelAbility(lLobby, CHN_ABILITY_LIVE | CHN_ABILITY_DEV_ALARM_CFG), 0);
    AlarmConfigLinkCfg cfg;
    Editor ed(&cfg);
    cfg.OnSelCamera(lLobby);
    ed.ChooseType(501);
    // Without the right, the stored rows still load, while table, Save, mail and Add are disabled.
    QCOMPARE(ed.Table()->rowCount(), 2);
    QVERIFY(!ed.Table()->isEnabled());
    QVERIFY(!ed.SaveButton()->isEnabled());
    QVERIFY(!ed.Mail()->isEnabled());
    QVERIFY(!cfg.findChild<QWidget*>(QStringLiteral("oAddBtn"))->isEnabled());
    // The type button stays enabled, so other alarm types can still be browsed.
    QVERIFY(ed.TypeButton()->isEnabled());
}

TORVEL_TEST_MAIN(TestLinkCfg)
#include "tst_link_cfg.moc"
