// The face module page: the tabs each user's rights offer, the pages that never become tabs, a
// second initialisation that changes nothing the operator made, leaving the live page on close
// even before any initialisation, and a walk through the module as an operator uses it (with
// TORVEL_WALK_HOLD_MS it stays on screen that long for a screenshot).

#include "FaceTasks.h"
#include "TestMain.h"
#include "UiWatch.h"
#include "custom_edit.h"
#include "face_configdlg.h"
#include "face_configform.h"
#include "face_form.h"
#include "face_libform.h"
#include "face_liveform.h"
#include "face_recordform.h"
#include "face_recordpassing.h"
#include "facelive_chnpanel.h"
#include "pictablewidget.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "video_playing_map.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace facetasks;
using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

// Key of a VideoPlayingMap entry that cleanup empties along with the live map, so channels started
// in one test do not appear to be playing in the next.
const int kFaceScreen = 9;

// Texts of the tabs the widget currently holds, in order. Pages that exist but were never added as
// tabs do not appear.
QStringList TabTexts(FaceForm& form)
{
    auto* pTabs = form.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    QStringList lst;
    for (int i = 0; i < pTabs->count(); ++i)
        lst << pTabs->tabText(i);
    return lst;
}

QTabWidget* Tabs(FaceForm& form)
{
    return form.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
}

} // namespace

class TestFaceForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void construction();
    void tabsByPermission_data();
    void tabsByPermission();
    void initTwice();
    void closeBeforeInit();
    void walkThrough();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

void TestFaceForm::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
}

// Restores rights 21 and 23 for admin, which tabsByPermission turns off. Then it empties both
// playing maps and the smart subscriptions before the messages and the site go.
void TestFaceForm::cleanup()
{
    testsupport::StopWatching();
    SimControl::ClearFaults();
    SimControl::SetUserPermission("admin", 21, true);
    SimControl::SetUserPermission("admin", 23, true);
    VideoPlayingMap::Channels(kFaceScreen).clear();
    VideoPlayingMap::Channels(VideoPlayingMap::kLiveMap).clear();
    CServiceManager::GetInstance()->SmartSubscribeClear();
    m_pMessages.reset();
    m_pSite.reset();
}

// The constructor alone runs InitCustomProperty once and leaves attributes 1 to 5 readable. It
// adds no tab, leaves the page closed, and sets no current page.
void TestFaceForm::construction()
{
    SimControl::ResetCallCounts();
    FaceForm form;
    QCOMPARE(form.m_ePage, TAB_PAGE_NONE);
    QVERIFY(!form.m_bOpen);
    QCOMPARE(Tabs(form)->count(), 0);
    QCOMPARE(SimControl::CallCount("InitCustomProperty"), 1);
    for (int nId = 1; nId <= 5; ++nId) {
        CCustomProperty prop;
        QCOMPARE(m_pSite->svc()->FaceGetPropertyInfo(nId, prop), 0);
    }
    // All five pages belong to the tab widget.
    for (QWidget* pPage : std::initializer_list<QWidget*>{form.GetLibPage(), form.GetTaskPage(), form.GetLivePage(),
                                                          form.GetRecordPage(), form.GetPassingPage()})
        QCOMPARE(pPage->parentWidget(), static_cast<QWidget*>(Tabs(form)));
}

// As the rows pair them, right 21 governs the live tab and right 23 the pass-through records tab.
// No combination adds the library, task or record pages.
void TestFaceForm::tabsByPermission_data()
{
    QTest::addColumn<bool>("bLive");
    QTest::addColumn<bool>("bPassing");
    QTest::addColumn<QStringList>("lstTabs");
    QTest::newRow("neither") << false << false << QStringList();
    QTest::newRow("records only") << false << true << QStringList{"Pass-Thru Records"};
    QTest::newRow("live only") << true << false << QStringList{"Realtime Monitoring"};
    QTest::newRow("both") << true << true << QStringList{"Realtime Monitoring", "Pass-Thru Records"};
}

void TestFaceForm::tabsByPermission()
{
    QFETCH(bool, bLive);
    QFETCH(bool, bPassing);
    QFETCH(QStringList, lstTabs);
    SimControl::SetUserPermission("admin", 21, bLive);
    SimControl::SetUserPermission("admin", 23, bPassing);
    FaceForm form;
    // The form is shown before initialisation, so the isVisible and isHidden checks below reflect
    // what the operator would see.
    form.resize(1280, 800);
    form.show();
    form.InitPage();
    QCOMPARE(TabTexts(form), lstTabs);
    // With no tabs the current index is -1; otherwise the first tab is current.
    QCOMPARE(Tabs(form)->currentIndex(), lstTabs.isEmpty() ? -1 : 0);
    if (!lstTabs.isEmpty())
        QVERIFY(Tabs(form)->currentWidget()->isVisible());
    // The library, task and record pages stay hidden whatever the rights. The live page is hidden
    // exactly when its tab is absent. The passing page is checked only when it has no tab.
    QVERIFY(form.GetLibPage()->isHidden());
    QVERIFY(form.GetTaskPage()->isHidden());
    QVERIFY(form.GetRecordPage()->isHidden());
    QCOMPARE(form.GetLivePage()->isHidden(), !bLive);
    if (!bPassing)
        QVERIFY(form.GetPassingPage()->isHidden());

    // Rights change between log-ins: the next initialisation follows them.
    SimControl::SetUserPermission("admin", 21, true);
    SimControl::SetUserPermission("admin", 23, true);
    // Changing rights alone alters nothing until InitPage runs again.
    QCOMPARE(TabTexts(form), lstTabs);
    form.InitPage();
    QCOMPARE(TabTexts(form), (QStringList{"Realtime Monitoring", "Pass-Thru Records"}));
}

// An operator's rename and disable of attribute 2 must survive two more InitPage calls. Each call
// runs InitCustomProperty once, two in all, and the tabs are not added a second time.
void TestFaceForm::initTwice()
{
    FaceForm form;
    form.InitPage();
    CCustomProperty prop;
    QCOMPARE(m_pSite->svc()->FaceGetPropertyInfo(2, prop), 0);
    prop.m_strName = "Height";
    prop.m_bEnable = 0;
    QCOMPARE(m_pSite->svc()->FaceEditProperty(prop), 0);
    SimControl::ResetCallCounts();
    form.InitPage();
    form.InitPage();
    QCOMPARE(SimControl::CallCount("InitCustomProperty"), 2);
    QCOMPARE(TabTexts(form), (QStringList{"Realtime Monitoring", "Pass-Thru Records"}));
    CCustomProperty after;
    QCOMPARE(m_pSite->svc()->FaceGetPropertyInfo(2, after), 0);
    QCOMPARE(after.m_strName, std::string("Height"));
    QCOMPARE(after.m_bEnable, 0);
}

// OnClosePage is called without InitPage or OnOpenPage, and must still release the live grid's
// subscriptions and add no tabs.
void TestFaceForm::closeBeforeInit()
{
    FaceForm form;
    SimControl::ResetCallCounts();
    form.OnClosePage();
    // The live grid's windows gave up their face subscriptions.
    QVERIFY(SimControl::CallCount("SmartUnsubscribe") > 0);
    QCOMPARE(Tabs(form)->count(), 0);
}

void TestFaceForm::walkThrough()
{
    const CHN_ID lSpare = EnableSpareCamera();
    const CHN_ID lGate = testsupport::VideoChannelNamed(QString::fromUtf8(kGate));
    FaceForm form;
    form.resize(1280, 800);
    // The form sits at the screen origin so that a screenshot taken during the hold covers it.
    form.move(0, 0);
    form.show();
    form.InitPage();
    form.OnOpenPage();
    // Clicks and painting below need the window actually exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // 1. The pass-through records of the last week, and one record's scene.
    Tabs(form)->setCurrentIndex(1);
    FaceRecordPassing* pPassing = form.GetPassingPage();
    QPushButton* pLast7 = nullptr;
    // Several buttons share this object name, so the wanted one is found by its text.
    for (QPushButton* pBtn : pPassing->findChildren<QPushButton*>(QStringLiteral("rcdformLabel1"))) {
        if (pBtn->text() == QStringLiteral("Last 7 days"))
            pLast7 = pBtn;
    }
    QVERIFY(pLast7);
    QTest::mouseClick(pLast7, Qt::LeftButton);
    QVERIFY(pLast7->isChecked());
    // The last seven days include today, so the start date is six days back.
    QCOMPARE(pPassing->findChild<QDateTimeEdit*>(QStringLiteral("oStartTimeEdit"))->date(),
             QDate::currentDate().addDays(-6));
    QTest::mouseClick(pPassing->findChild<QPushButton*>(QStringLiteral("btnFirst")), Qt::LeftButton);
    QVERIFY(pPassing->GetTotal() > 0);
    auto* pGrid = pPassing->findChild<PicTableWidget*>(QStringLiteral("tableWidget"));
    QVERIFY(pGrid->columnCount() >= 3);
    // The grid lays records out in cells. The click on row 0, column 1 selects the second record,
    // which is why at least three columns are required and the selected id must match
    // GetRecords().at(1).
    QTest::mouseClick(pGrid->viewport(), Qt::LeftButton, {}, pGrid->visualRect(pGrid->model()->index(0, 1)).center());
    QTRY_VERIFY(pPassing->findChild<QWidget*>(QStringLiteral("frameDetail"))->isVisible());
    QCOMPARE(pPassing->GetSelectedId(), static_cast<int>(pPassing->GetRecords().at(1).m_lId));
    QVERIFY(pPassing->findChild<QPushButton*>(QStringLiteral("btnOk"))->isVisible());

    // 2. The gate played live.
    Tabs(form)->setCurrentIndex(0);
    auto* pTree = form.GetLivePage()->findChild<FaceLiveChnPanel*>();
    QVERIFY(pTree);
    auto* pModel = static_cast<TreeModel*>(pTree->findChild<TreeViewEx*>()->model());
    QModelIndex gate;
    // Retries until the channel tree lists the gate.
    QTRY_VERIFY((gate = IndexOf(pModel, lGate)).isValid());
    // The tree's double-click signal is emitted directly, standing for the operator's double click
    // on the gate.
    emit pTree->findChild<TreeViewEx*>()->mouse_double_click(gate);
    QTRY_VERIFY(FaceLiveForm::IsChnPlaying(lGate));

    // 3. The task page, which the module keeps hidden, shown on its own; a task on the second
    // camera, since the gate serves the seeded one.
    FaceConfigForm* pTasks = form.GetTaskPage();
    // Made a top-level window so it can be shown outside the tab widget, where it is never a tab.
    pTasks->setWindowFlags(Qt::Window);
    pTasks->setGeometry(0, 830, 1900, 240);
    pTasks->show();
    pTasks->RefreshTaskList();
    auto* pTable = pTasks->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    // Only the seeded task exists before the add.
    QCOMPARE(pTable->rowCount(), 1);
    testsupport::WhenShown<FaceConfigDlg>([lSpare](FaceConfigDlg* pDlg) {
        pDlg->findChild<CustomEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Hall Watch"));
        pDlg->findChild<QComboBox*>(QStringLiteral("oLibCombo"))->setCurrentIndex(0);
        pDlg->findChild<DevicePanel*>(QStringLiteral("olistPanel"))->SetCheckedItems({lSpare}, 8, true);
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    pTasks->findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
    // No message means the dialog's input was accepted.
    QCOMPARE(m_pMessages->All(), QStringList());
    // The table is refreshed after the add returns, so the check retries.
    QTRY_COMPARE(pTable->rowCount(), 2);
    int nRow = -1;
    // The new task is found by name, because its row position is not assumed.
    for (int i = 0; i < pTable->rowCount(); ++i) {
        if (pTable->item(i, FaceConfigForm::ColName)->text() == QStringLiteral("Hall Watch"))
            nRow = i;
    }
    QVERIFY(nRow >= 0);
    QCOMPARE(pTable->item(nRow, FaceConfigForm::ColStatus)->text(), QStringLiteral("Enable"));
    Tabs(form)->setCurrentIndex(1);

    // qEnvironmentVariableIntValue gives 0 when the variable is unset, so normal runs do not wait.
    QTest::qWait(qEnvironmentVariableIntValue("TORVEL_WALK_HOLD_MS"));
    form.OnClosePage();
    // Closing the page stops the gate's playback.
    QTRY_VERIFY(!FaceLiveForm::IsChnPlaying(lGate));
}

TORVEL_TEST_MAIN(TestFaceForm)
#include "tst_face_form.moc"
