// The alarm and message strip above the status bar: which page opens for which request, when it
// counts as shown, the link-video box and the alarm-sound switch with the library's report.

#include "TestMain.h"
#include "custom_check.h"
#include "frame_pop.h"
#include "pop_alarm_list.h"
#include "pop_info.h"
#include "pop_info_list.h"

#include "ConfigBeans.h"
#include "SimControl.h"
#include "TestSite.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {

// Checks FramePop, the strip that holds an alarm page and a message page in one stacked widget,
// together with its title, close button, link-video box and alarm-sound button. Each test gets a
// fresh TestSite and a parentless FramePop from init, and cleanup deletes both and releases the
// shared PopInfo, so no strip or message state carries from one test to the next. Pages are
// requested through the strip's slots and through PopInfo's show_history signal, and the checks
// read visibility, IsPopShown, the current page and children found by their object names. The
// sound switch lives in the service manager's alarm record: these two helpers read and write it
// there. The button's icon is checked through its style sheet, which changes only after the
// library reports the stored change, so those checks poll with QTRY_VERIFY.
int StoredSoundSwitch()
{
    CAlarmParam alarm;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_ALARM, alarm);
    return alarm.m_bAlarmSound;
}

// Reads the whole record first so that writing it back changes only the sound flag;
// soundSwitchedElsewhere uses this to change the switch without going through the strip's button.
void StoreSoundSwitch(int nOn)
{
    CAlarmParam alarm;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_ALARM, alarm);
    alarm.m_bAlarmSound = nOn;
    CServiceManager::GetInstance()->SetSysConfig(SYS_CFG_ALARM, alarm);
}

} // namespace

class TestFramePop : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void builtHiddenWithLinkVideoOn();
    void pageSwitching_data();
    void pageSwitching();
    void alarmRowAsksForRecords();
    void linkVideoBox();
    void soundButtonStoresAndIconFollowsReport();
    void soundSwitchedElsewhere();
    void alarmListPreviewsUnderMainWindow();

private:
    // These lookups use object names fixed in the strip's form; a renamed widget makes them return
    // null.
    QPushButton* SoundButton() const { return m_pPop->findChild<QPushButton*>(QStringLiteral("btnAlarmSound")); }
    CustomCheck* LinkBox() const { return m_pPop->findChild<CustomCheck*>(QStringLiteral("checkLinkView")); }
    QStackedWidget* Pages() const { return m_pPop->findChild<QStackedWidget*>(QStringLiteral("stackedWidget")); }
    QLabel* Title() const
    {
        // Only the title frame's direct children are searched, so a deeper label with the same
        // name is never picked.
        return m_pPop->findChild<QFrame*>(QStringLiteral("FramePopTitle"))
            ->findChild<QLabel*>(QStringLiteral("label"), Qt::FindDirectChildrenOnly);
    }

    // Built before the strip in init and reset after it in cleanup, so the strip only exists while
    // a site does.
    std::unique_ptr<testsupport::TestSite> m_pSite;
    FramePop* m_pPop = nullptr;
};

void TestFramePop::init()
{
    m_pSite.reset(new testsupport::TestSite());
    QVERIFY(m_pSite->isValid());
    // Left without a parent so it is a top-level window whose isVisible follows only its own show
    // and hide.
    m_pPop = new FramePop(nullptr);
}

void TestFramePop::cleanup()
{
    delete m_pPop;
    m_pPop = nullptr;
    // Released only after the strip is deleted, because the strip reacts to this instance's
    // show_history signal.
    PopInfo::ReleaseInstance();
    m_pSite.reset();
}

void TestFramePop::builtHiddenWithLinkVideoOn()
{
    QVERIFY(m_pPop->isHidden());
    QVERIFY(!m_pPop->IsPopShown());
    QVERIFY(m_pPop->m_bShowLinkView);
    QVERIFY(LinkBox()->isChecked());
    // The strip's height is fixed at 200 however its pages are filled.
    QCOMPARE(m_pPop->height(), 200);
    QVERIFY(m_pPop->findChild<QPushButton*>(QStringLiteral("CloseBtn1")) != nullptr);
    // Compared by class name, so no cast or include of the page's type is needed to tell the two
    // pages apart.
    QCOMPARE(Pages()->widget(FramePop::PageAlarm)->metaObject()->className(), "PopAlarmList");
    QCOMPARE(Pages()->widget(FramePop::PageInfo)->metaObject()->className(), "PopInfoList");
    // The icon shows the stored switch (on in a new site).
    QCOMPARE(StoredSoundSwitch(), 1);
    QVERIFY(m_pPop->IsAlarmSoundOn());
    QVERIFY(SoundButton()->styleSheet().contains(QStringLiteral("sound_on_normal.png")));
}

void TestFramePop::pageSwitching_data()
{
    // Requests in order: alarm = the status bar's alarm button, history = the message bar's
    // history button, info = the message toggle, close = the close button, hideForm = hidden
    // without being forgotten.
    QTest::addColumn<QStringList>("lstSteps");
    // bVisible is whether the window shows, nPage the stacked widget's index (0 alarms, 1
    // messages) and bShown what IsPopShown reports; the "hideForm" rows show the last two can
    // differ.
    QTest::addColumn<bool>("bVisible");
    QTest::addColumn<int>("nPage");
    QTest::addColumn<bool>("bShown");

    QTest::newRow("alarm opens") << QStringList{"alarm"} << true << 0 << true;
    // A second alarm request toggles the strip shut and leaves the alarm page current.
    QTest::newRow("alarm twice closes") << QStringList{"alarm", "alarm"} << false << 0 << false;
    QTest::newRow("alarm replaces messages") << QStringList{"history", "alarm"} << true << 0 << true;
    QTest::newRow("history opens messages") << QStringList{"history"} << true << 1 << true;
    QTest::newRow("history replaces alarms") << QStringList{"alarm", "history"} << true << 1 << true;
    // Unlike the message toggle, a repeated history request never closes the strip.
    QTest::newRow("history twice keeps messages") << QStringList{"history", "history"} << true << 1 << true;
    // Closing by the toggle leaves the message page current, so a later open starts from it.
    QTest::newRow("message toggle twice closes") << QStringList{"info", "info"} << false << 1 << false;
    QTest::newRow("close button") << QStringList{"alarm", "close"} << false << 0 << false;
    QTest::newRow("hidden, still meant shown") << QStringList{"alarm", "hideForm"} << false << 0 << true;
    QTest::newRow("alarm after hiding reopens") << QStringList{"alarm", "hideForm", "alarm"} << true << 0 << true;
}

void TestFramePop::pageSwitching()
{
    QFETCH(QStringList, lstSteps);
    QFETCH(bool, bVisible);
    QFETCH(int, nPage);
    QFETCH(bool, bShown);

    // All steps act on the same strip in the given order; "history" is emitted on the shared
    // PopInfo as the message bar's button would.
    for (const QString& strStep : lstSteps) {
        if (strStep == QLatin1String("alarm"))
            m_pPop->showAlarmWin_slot();
        else if (strStep == QLatin1String("history"))
            emit PopInfo::GetInstance()->show_history();
        else if (strStep == QLatin1String("info"))
            m_pPop->showInfoWin_slot();
        else if (strStep == QLatin1String("close"))
            QTest::mouseClick(m_pPop->findChild<QPushButton*>(QStringLiteral("CloseBtn1")), Qt::LeftButton);
        else if (strStep == QLatin1String("hideForm"))
            m_pPop->HiddenAlarmForm();
    }

    QCOMPARE(m_pPop->isVisible(), bVisible);
    QCOMPARE(m_pPop->IsPopShown(), bShown);
    QCOMPARE(Pages()->currentIndex(), nPage);
    // Only checked when visible, since every child of a hidden top-level window reports isVisible
    // as false.
    if (bVisible) {
        const bool bAlarm = nPage == FramePop::PageAlarm;
        QCOMPARE(Title()->text(), bAlarm ? QStringLiteral("Latest Alarm") : QStringLiteral("Message"));
        QCOMPARE(SoundButton()->isVisible(), bAlarm);
        // The sound button and link-video box belong only to the alarm page, so both hide on the
        // message page.
        QCOMPARE(LinkBox()->isVisible(), bAlarm);
    }
}

void TestFramePop::alarmRowAsksForRecords()
{
    QSignalSpy spy(m_pPop, &FramePop::show_alarm_record);
    // The alarm page must be current before its list's request is forwarded as show_alarm_record.
    m_pPop->showAlarmWin_slot();
    emit m_pPop->findChild<PopAlarmList*>()->showAlarmRecSig();
    QCOMPARE(spy.count(), 1);
    // Hidden for the records page, yet brought back after a minimise and restore.
    QVERIFY(m_pPop->isHidden());
    QVERIFY(m_pPop->IsPopShown());
}

void TestFramePop::linkVideoBox()
{
    QSignalSpy spy(m_pPop, &FramePop::showViewSig);
    // CustomCheck wraps a real QCheckBox; clicking that inner box is what emits showViewSig with
    // the new state.
    auto* pBox = LinkBox()->findChild<QCheckBox*>();
    QVERIFY(pBox != nullptr);
    pBox->click();
    QCOMPARE(spy.count(), 1);
    // The box starts checked, so the first click reports false and clears m_bShowLinkView; the
    // second sets it again.
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    QVERIFY(!m_pPop->m_bShowLinkView);
    pBox->click();
    QCOMPARE(spy.count(), 2);
    QVERIFY(m_pPop->m_bShowLinkView);
}

void TestFramePop::soundButtonStoresAndIconFollowsReport()
{
    // The alarm page is opened so the sound button is visible and takes the click.
    m_pPop->showAlarmWin_slot();
    QTest::mouseClick(SoundButton(), Qt::LeftButton);
    // Stored at once, the rest of the record untouched.
    QCOMPARE(StoredSoundSwitch(), 0);
    QVERIFY(!m_pPop->IsAlarmSoundOn());
    // The icon changes when the library reports the change.
    QTRY_VERIFY(SoundButton()->styleSheet().contains(QStringLiteral("sound_off_normal.png")));
    // Both the normal and the active picture are swapped, not just one.
    QVERIFY(SoundButton()->styleSheet().contains(QStringLiteral("sound_off_active.png")));

    QTest::mouseClick(SoundButton(), Qt::LeftButton);
    QCOMPARE(StoredSoundSwitch(), 1);
    QTRY_VERIFY(SoundButton()->styleSheet().contains(QStringLiteral("sound_on_normal.png")));
}

void TestFramePop::soundSwitchedElsewhere()
{
    // The alarm-records page has a switch of its own; the strip follows the library's report.
    StoreSoundSwitch(0);
    // Nothing is clicked here: the icon and IsAlarmSoundOn follow the stored value once the
    // library reports it.
    QTRY_VERIFY(SoundButton()->styleSheet().contains(QStringLiteral("sound_off_normal.png")));
    QVERIFY(!m_pPop->IsAlarmSoundOn());
    // The next click turns it on again rather than off.
    m_pPop->on_btnAlarmSound_clicked();
    QCOMPARE(StoredSoundSwitch(), 1);
}

void TestFramePop::alarmListPreviewsUnderMainWindow()
{
    QWidget mainWindow;
    // The main window passed in reaches the alarm list's model as the parent for previews; it
    // outlives this check since it sits on the stack until the test ends.
    m_pPop->SetMainFrame(&mainWindow);
    QCOMPARE(m_pPop->findChild<PopAlarmList*>()->GetModel()->GetPreviewParent(), &mainWindow);
}

TORVEL_TEST_MAIN(TestFramePop)
#include "tst_frame_pop.moc"
