// The alarm-input panel on the demo site: inputs numbered from 0 and from 1, the record shown for
// the chosen input, saving it, and what a failed load or save leaves.

#include "TestMain.h"
#include "alarm_input.h"
#include "custom_edit.h"

#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

// Exercises the alarm-input panel against the demo site. LoadInputs fills the input chooser, emits
// showInputNumberSig once with the device's inputs, and shows the first input's record. Choosing
// an entry shows that input's stored record, and SaveParam writes the chosen entry back through
// the service. Entry labels are the input number plus one: NVR-HQ's inputs 1 and 2 read "Alarm
// Input 2" and "Alarm Input 3", and the chooser's index 1 is input 2. The metatype declaration
// lets the spy's std::list<CResourceBean> argument be read back with value<>().
Q_DECLARE_METATYPE(std::list<CResourceBean>)

namespace {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Scans every device the service lists and returns the first whose name matches. When no name
// matches, or every lookup fails, it returns -1, and that -1 is what LoadInputs then receives.
DEV_ID DeviceNamed(const std::string& strName)
{
    std::list<DEV_ID> lst;
    Svc()->DevGetDeviceList(0, lst);
    for (DEV_ID l : lst) {
        CDeviceBean dev;
        if (Svc()->DevGetElement(l, dev) == 0 && dev.m_strName == strName)
            return l;
    }
    return -1;
}

QStringList Entries(QComboBox* pBox)
{
    // Item texts in chooser order, so the rows can compare both the labels and their order.
    QStringList lst;
    for (int i = 0; i < pBox->count(); ++i)
        lst << pBox->itemText(i);
    return lst;
}

} // namespace

class TestAlarmInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loads_data();
    void loads();
    void choiceShowsItsRecord();
    void savesChosenInput();
    void failedSaveKeepsStored();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestAlarmInput::initTestCase()
{
    // Registered under its spelled-out name so the spy can record the list argument of
    // showInputNumberSig.
    qRegisterMetaType<std::list<CResourceBean>>("std::list<CResourceBean>");
}

void TestAlarmInput::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestAlarmInput::cleanup()
{
    // Faults armed with FailNext are cleared before the site goes, so each test starts with none.
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestAlarmInput::loads_data()
{
    QTest::addColumn<QString>("strDevice");
    QTest::addColumn<QString>("strFail");
    QTest::addColumn<int>("nResult");
    QTest::addColumn<QStringList>("lstEntries");
    QTest::addColumn<int>("nSignalled");
    QTest::newRow("numbered from 1") << "NVR-HQ"
                                     << "" << 0 << QStringList{"Alarm Input 2", "Alarm Input 3"} << 2;
    QTest::newRow("numbered from 0") << "PTZ Dome"
                                     << "" << 0 << QStringList{"Alarm Input 1"} << 1;
    // A device without inputs returns 1, not an error code, and still signals once, with an empty
    // list.
    QTest::newRow("no inputs") << "NVR-Warehouse"
                               << "" << 1 << QStringList{} << 0;
    // When the input list cannot be read, the service error comes back unchanged and the chooser
    // stays empty.
    QTest::newRow("list fails") << "NVR-HQ"
                                << "DevGetSwitchInList" << int(SVC_ERR_TIMEOUT) << QStringList{} << 0;
    // A failed parameter read still lists both inputs and signals them. Only the result code
    // reports the failure.
    QTest::newRow("parameters fail") << "NVR-HQ"
                                     << "DevGetAlarmInputConfig" << int(SVC_ERR_TIMEOUT)
                                     << QStringList{"Alarm Input 2", "Alarm Input 3"} << 2;
}

void TestAlarmInput::loads()
{
    QFETCH(QString, strDevice);
    QFETCH(QString, strFail);
    QFETCH(int, nResult);
    QFETCH(QStringList, lstEntries);
    QFETCH(int, nSignalled);
    AlarmInput panel;
    QSignalSpy spy(&panel, &AlarmInput::showInputNumberSig);
    // Armed just before LoadInputs, so the one failure lands on this load and not on panel
    // construction.
    if (!strFail.isEmpty())
        SimControl::FailNext(strFail.toStdString(), 1, SVC_ERR_TIMEOUT);
    QCOMPARE(panel.LoadInputs(DeviceNamed(strDevice.toStdString())), nResult);
    // Exactly one signal per LoadInputs, whether it succeeds, finds no inputs or fails.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(int(spy.at(0).at(0).value<std::list<CResourceBean>>().size()), nSignalled);
    QCOMPARE(Entries(panel.findChild<QComboBox*>(QStringLiteral("oSwitchInIdCombo"))), lstEntries);
    // Only after a successful load is the first input's record on show. In the seeded records,
    // status data 1 comes with the enable box ticked.
    if (nResult == 0) {
        QCOMPARE(panel.findChild<CustomEdit*>(QStringLiteral("oAlarmNameEdit"))->text(),
                 strDevice == QLatin1String("NVR-HQ") ? QStringLiteral("Alarm Input 1")
                                                      : QStringLiteral("Dome Alarm Input"));
        QCOMPARE(panel.findChild<QComboBox*>(QStringLiteral("oStatusCombo"))->currentData().toInt(), 1);
        QVERIFY(panel.findChild<QCheckBox*>(QStringLiteral("oEnableCheck"))->isChecked());
    }
}

void TestAlarmInput::choiceShowsItsRecord()
{
    const DEV_ID lHq = DeviceNamed("NVR-HQ");
    tagAlarmInputParam p;
    p.m_lNumber = 2;
    p.m_strName = "Back Door";
    p.m_strId = "门 7";
    p.m_nStatus = 2;
    // Stored before the panel exists, so LoadInputs reads the record with input number 2, the
    // chooser's index 1.
    QCOMPARE(Svc()->DevSetAlarmInputConfig(lHq, p), 0);
    AlarmInput panel;
    QCOMPARE(panel.LoadInputs(lHq), 0);
    auto* pChooser = panel.findChild<QComboBox*>(QStringLiteral("oSwitchInIdCombo"));
    pChooser->setCurrentIndex(1);
    QCOMPARE(panel.findChild<CustomEdit*>(QStringLiteral("oAlarmNameEdit"))->text(), QStringLiteral("Back Door"));
    // The id is non-ASCII and must show decoded from UTF-8.
    QCOMPARE(panel.findChild<CustomEdit*>(QStringLiteral("oAlarmIdEdit"))->text(), QString::fromUtf8("门 7"));
    QCOMPARE(panel.findChild<QComboBox*>(QStringLiteral("oStatusCombo"))->currentData().toInt(), 2);
    // Status 2 shows with the enable box clear.
    QVERIFY(!panel.findChild<QCheckBox*>(QStringLiteral("oEnableCheck"))->isChecked());
    pChooser->setCurrentIndex(0);
    // Going back to index 0 shows the first input's own record again, so each choice refills the
    // fields from what was loaded.
    QCOMPARE(panel.findChild<CustomEdit*>(QStringLiteral("oAlarmNameEdit"))->text(), QStringLiteral("Alarm Input 1"));
}

void TestAlarmInput::savesChosenInput()
{
    const DEV_ID lHq = DeviceNamed("NVR-HQ");
    AlarmInput panel;
    QCOMPARE(panel.LoadInputs(lHq), 0);
    panel.findChild<QComboBox*>(QStringLiteral("oSwitchInIdCombo"))->setCurrentIndex(1);
    panel.findChild<CustomEdit*>(QStringLiteral("oAlarmNameEdit"))->setText(QStringLiteral("Gate Contact"));
    // Index 1 of the status chooser carries status 2, which the stored record then holds.
    panel.findChild<QComboBox*>(QStringLiteral("oStatusCombo"))->setCurrentIndex(1);
    QCOMPARE(panel.SaveParam(lHq), 0);
    std::list<tagAlarmInputParam> lst;
    QCOMPARE(Svc()->DevGetAlarmInputConfig(lHq, lst), 0);
    // SaveParam writes only the chosen input: the first record keeps its name, and the last one,
    // number 2, takes the edit.
    QCOMPARE(lst.front().m_strName, std::string("Alarm Input 1"));
    QCOMPARE(lst.back().m_lNumber, 2LL);
    QCOMPARE(lst.back().m_strName, std::string("Gate Contact"));
    QCOMPARE(lst.back().m_nStatus, 2);
}

void TestAlarmInput::failedSaveKeepsStored()
{
    const DEV_ID lHq = DeviceNamed("NVR-HQ");
    AlarmInput panel;
    QCOMPARE(panel.LoadInputs(lHq), 0);
    auto* pChooser = panel.findChild<QComboBox*>(QStringLiteral("oSwitchInIdCombo"));
    auto* pName = panel.findChild<CustomEdit*>(QStringLiteral("oAlarmNameEdit"));
    pName->setText(QStringLiteral("Changed"));
    SimControl::FailNext("DevSetAlarmInputConfig", 1, SVC_ERR_TIMEOUT);
    // The service error is returned unchanged from SaveParam.
    QCOMPARE(panel.SaveParam(lHq), int(SVC_ERR_TIMEOUT));
    // The failed save leaves the unsaved text on screen.
    QCOMPARE(pName->text(), QStringLiteral("Changed"));
    pChooser->setCurrentIndex(1);
    // Leaving the input and coming back shows the name as loaded, so the failed edit was neither
    // stored nor kept by the panel.
    pChooser->setCurrentIndex(0);
    QCOMPARE(pName->text(), QStringLiteral("Alarm Input 1"));
}

TORVEL_TEST_MAIN(TestAlarmInput)
#include "tst_alarm_input.moc"
