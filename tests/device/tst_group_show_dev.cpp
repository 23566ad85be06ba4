// The device list of a group: what it loads, how it follows the library's events, its check
// column and the commands on the checked members.

#include "TestMain.h"
#include "dev_manage_form.h"
#include "group_dev_model_ex.h"
#include "group_import.h"
#include "group_info.h"
#include "group_show_dev.h"
#include "search_edit.h"
#include "tableviewex.h"
#include "treeviewex.h"
#include "txt_err_code.h"

#include "DeviceTestSupport.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using testsupport::AnswerQuestion;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::WhenShown;

namespace {

// The default group's members on the demo site, in order.
const QStringList kDefaultMembers{"PTZ Dome",    "Fisheye Hall", "Door Counter",
                                  "Face Camera", "Plate Camera", "Back Gate Cam"};

// The list's table, found by object name.
TableViewEx* Table(GroupShowDev* pList)
{
    return pList->findChild<TableViewEx*>(QStringLiteral("oGroupTableView"));
}

// Reads the model directly, so rows hidden by the filter are included.
QStringList Column(GroupShowDev* pList, int nColumn)
{
    QStringList lst;
    QAbstractItemModel* pModel = pList->GetModel();
    for (int row = 0; row < pModel->rowCount(); ++row)
        lst << pModel->index(row, nColumn).data().toString();
    return lst;
}

// Returns -1 when no row has that name.
int RowOf(GroupShowDev* pList, const QString& strName)
{
    return Column(pList, GroupDevModelEx::ColName).indexOf(strName);
}

// Checks the row through the model's check column 0, as a click on the box would.
void CheckRow(GroupShowDev* pList, const QString& strName)
{
    const int nRow = RowOf(pList, strName);
    QVERIFY2(nRow >= 0, qPrintable(strName));
    pList->GetModel()->setData(pList->GetModel()->index(nRow, 0), Qt::Checked, Qt::CheckStateRole);
}

QPushButton* Button(GroupShowDev* pList, const char* pszName)
{
    return pList->findChild<QPushButton*>(QLatin1String(pszName));
}

} // namespace

class TestGroupShowDev : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_pSite.reset(new LoggedInSite);
        QVERIFY(m_pSite->isLoggedIn());
        m_pMessages.reset(new Messages);
    }
    void cleanup()
    {
        testsupport::StopWatching();
        m_pMessages.reset();
        m_pSite.reset();
    }

    void showsTheDefaultGroupAtFirst();
    void statusTextAndColour_data();
    void statusTextAndColour();
    void statusEventKeepsChecksGroupEventClearsThem();
    void groupEventBurstReloadsOnce();
    void unreadableMemberIsSkipped();
    void headerToggleUnderAFilter();
    void deleteCheckedMembers();
    void refusedDeleteKeepsChecks();
    void editRenamesTheCheckedCamera();
    void configuration_data();
    void configuration();
    void contextMenuByStatus();
    void withoutTheRight();
    void pageHostsTheList();
    void importOpensOnTheCurrentGroup();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

// The list opens on group 1. The check header reads "√" and column 1 is 220 pixels wide. An
// unknown group id gives an empty list with no message.
void TestGroupShowDev::showsTheDefaultGroupAtFirst()
{
    GroupShowDev list;
    QCOMPARE(list.GetCurrentGroup(), 1LL);
    QCOMPARE(Column(&list, GroupDevModelEx::ColName), kDefaultMembers);
    QCOMPARE(Column(&list, GroupDevModelEx::ColAddress).front(), QStringLiteral("192.168.1.21"));
    QCOMPARE(list.GetModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("√"));
    QCOMPARE(Table(&list)->columnWidth(1), 220);

    list.showCamera(2);
    QCOMPARE(Column(&list, GroupDevModelEx::ColName), (QStringList{"NVR-HQ", "NVR-Warehouse"}));
    // An unknown group shows nothing, and says nothing.
    list.showCamera(99);
    QCOMPARE(list.GetModel()->rowCount(), 0);
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestGroupShowDev::statusTextAndColour_data()
{
    QTest::addColumn<int>("nStatus");
    QTest::addColumn<bool>("bOnline");
    QTest::newRow("online") << 0 << true;
    QTest::newRow("server mode") << 2014 << true;
    QTest::newRow("bind alarm failed") << 5095 << true;
    QTest::newRow("time-out") << 5023 << false;
}

// The status reaches the list through the library's event, so the text is polled with QTRY. Every
// column takes the online or offline colour, exactly as in the device table.
void TestGroupShowDev::statusTextAndColour()
{
    QFETCH(int, nStatus);
    QFETCH(bool, bOnline);
    GroupShowDev list;
    QCOMPARE(SimControl::SetDeviceStatus(3, nStatus), 0);
    const int nRow = RowOf(&list, QStringLiteral("Fisheye Hall"));
    const QModelIndex status = list.GetModel()->index(nRow, GroupDevModelEx::ColStatus);
    QTRY_COMPARE(status.data().toString(),
                 bOnline ? QStringLiteral("Online")
                         : QStringLiteral("Offline(%1)").arg(TxtErrCode::GetInstance()->GetErrorTextInline(nStatus)));
    const QColor colour = bOnline ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x93, 0x9F, 0xB1);
    for (int nColumn = 0; nColumn < GroupDevModelEx::ColCount; ++nColumn)
        QCOMPARE(list.GetModel()->index(nRow, nColumn).data(Qt::ForegroundRole).value<QColor>(), colour);
}

// A status event for device 4 changes only the Door Counter's status in column 3 and keeps both
// checks. Device 1 is not a member, so its event must change nothing.
void TestGroupShowDev::statusEventKeepsChecksGroupEventClearsThem()
{
    GroupShowDev list;
    CheckRow(&list, QStringLiteral("Door Counter"));
    CheckRow(&list, QStringLiteral("Face Camera"));
    // The library announces a status on its own: only that row changes.
    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_STATUS, 4, SVC_ERR_REQUEST_TIMEOUT));
    const int nRow = RowOf(&list, QStringLiteral("Door Counter"));
    QTRY_VERIFY(list.GetModel()->index(nRow, 3).data().toString().startsWith(QStringLiteral("Offline(")));
    QCOMPARE(list.GetModel()->CheckedIds(), (QList<qint64>{4, 5}));
    QCOMPARE(list.GetModel()->index(RowOf(&list, QStringLiteral("Face Camera")), 3).data().toString(),
             QStringLiteral("Online"));
    // A status of a device that is not listed changes nothing.
    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_DEV_STATUS, 1, SVC_ERR_REQUEST_TIMEOUT));
    // Waiting for delivery and then processing events makes the following "nothing changed" check
    // meaningful.
    QVERIFY(SimControl::WaitEventsDelivered());
    QApplication::processEvents();
    QCOMPARE(list.GetModel()->CheckedIds().size(), 2);

    // A group change reloads the group, and the checks go with the old rows.
    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_ORG_TREE));
    QTRY_VERIFY(list.GetModel()->CheckedIds().isEmpty());
    QCOMPARE(Column(&list, GroupDevModelEx::ColName), kDefaultMembers);
}

// Five group events are raised before any is handled. They must lead to a single GroupGetElement
// call. The 50 ms wait and second count catch a reload that arrives late.
void TestGroupShowDev::groupEventBurstReloadsOnce()
{
    GroupShowDev list;
    SimControl::ResetCallCounts();
    // All five are on their way before the list handles the first.
    for (int i = 0; i < 5; ++i)
        SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(EVENT_ORG_TREE));
    QVERIFY(SimControl::WaitEventsDelivered());
    QTRY_COMPARE(SimControl::CallCount("GroupGetElement"), 1);
    QTest::qWait(50);
    QCOMPARE(SimControl::CallCount("GroupGetElement"), 1);
    QCOMPARE(Column(&list, GroupDevModelEx::ColName), kDefaultMembers);
}

// Only the first DevGetElement fails, so the first member, PTZ Dome, is dropped and the rest still
// load.
void TestGroupShowDev::unreadableMemberIsSkipped()
{
    GroupShowDev list;
    SimControl::FailNext("DevGetElement", 1, SVC_ERR_DB_OPERATION);
    list.showCamera(1);
    QCOMPARE(Column(&list, GroupDevModelEx::ColName), kDefaultMembers.mid(1));
}

// A group of devices 2, 3 and 4 is built through the library by device code.
void TestGroupShowDev::headerToggleUnderAFilter()
{
    GroupShowDev list;
    CGroupBean group;
    group.m_strGroupName = "Three";
    QCOMPARE(m_pSite->svc()->GroupAddElement(group), 0);
    std::list<CCameraInfo> lstCamera;
    for (DEV_ID id : {2, 3, 4}) {
        CDeviceBean dev;
        m_pSite->svc()->DevGetElement(id, dev);
        CCameraInfo cam;
        cam.m_strCameraCode = dev.m_strDevCode;
        lstCamera.push_back(cam);
    }
    QCOMPARE(m_pSite->svc()->GroupImportCamera(group.m_lGroupId, lstCamera), 0);
    list.showCamera(group.m_lGroupId);
    QCOMPARE(list.GetModel()->rowCount(), 3);
    // "Do" matches the dome and the door counter, not the fisheye.
    auto* pBox = list.findChild<SearchEdit*>()->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(pBox, &focusIn);
    QTest::keyClicks(pBox, QStringLiteral("Do"));
    QVERIFY(Table(&list)->isRowHidden(RowOf(&list, QStringLiteral("Fisheye Hall"))));

    CheckRow(&list, QStringLiteral("PTZ Dome"));
    CheckRow(&list, QStringLiteral("Door Counter"));
    emit Table(&list)->horizontalHeader()->sectionPressed(0);
    // Two checked of three rows: the visible rows are checked again, the hidden one stays out.
    QCOMPARE(list.GetModel()->CheckedIds(), (QList<qint64>{2, 4}));
    // Other sections do not toggle.
    emit Table(&list)->horizontalHeader()->sectionPressed(1);
    // Section 1 is not the check column, so the two checks stay.
    QCOMPARE(list.GetModel()->CheckedIds().size(), 2);

    // A row hidden by the filter can still be checked through the model. With all three checked,
    // the header press clears everything.
    CheckRow(&list, QStringLiteral("Fisheye Hall"));
    QCOMPARE(list.GetModel()->CheckedIds().size(), 3);
    emit Table(&list)->horizontalHeader()->sectionPressed(0);
    QVERIFY(list.GetModel()->CheckedIds().isEmpty());
}

// Nothing checked shows a hint and asks no question. Answering "No" keeps the members and the
// checks.
void TestGroupShowDev::deleteCheckedMembers()
{
    GroupShowDev list;
    // Nothing checked: the operator is told, nothing is asked.
    Button(&list, "oGroupDelBtn")->click();
    QCOMPARE(m_pMessages->All(), QStringList{"Please select one or more devices."});
    m_pMessages->Clear();

    CheckRow(&list, QStringLiteral("Fisheye Hall"));
    CheckRow(&list, QStringLiteral("Back Gate Cam"));
    // A "No" leaves everything.
    AnswerQuestion(false);
    Button(&list, "oGroupDelBtn")->click();
    QCOMPARE(Members(1).size(), size_t(6));
    QCOMPARE(list.GetModel()->CheckedIds().size(), 2);

    QString strQuestion;
    AnswerQuestion(true, &strQuestion);
    SimControl::ResetCallCounts();
    Button(&list, "oGroupDelBtn")->click();
    QCOMPARE(strQuestion, QStringLiteral("Deleting a device may affect existing services. Continue?"));
    // Both checked cameras go out in one call; ids 3 and 6 leave the group.
    QCOMPARE(SimControl::CallCount("GroupDeleteCamera"), 1);
    QCOMPARE(Members(1), (std::vector<DEV_ID>{2, 4, 5, 7}));
    QCOMPARE(list.GetModel()->rowCount(), 4);
    QVERIFY(list.GetModel()->CheckedIds().isEmpty());
    QVERIFY(m_pMessages->All().isEmpty());
}

// A refused delete shows the error as kind 0 and keeps both the check on id 3 and all six rows.
void TestGroupShowDev::refusedDeleteKeepsChecks()
{
    GroupShowDev list;
    CheckRow(&list, QStringLiteral("Fisheye Hall"));
    AnswerQuestion(true);
    SimControl::FailNext("GroupDeleteCamera", 1, SVC_ERR_DB_OPERATION);
    Button(&list, "oGroupDelBtn")->click();
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    QCOMPARE(list.GetModel()->CheckedIds(), QList<qint64>{3});
    QCOMPARE(list.GetModel()->rowCount(), 6);
}

void TestGroupShowDev::editRenamesTheCheckedCamera()
{
    GroupShowDev list;
    // A double click edits the single checked camera, whichever row it lands on.
    CheckRow(&list, QStringLiteral("Face Camera"));
    QString strTitle;
    QString strShownName;
    WhenShown<GroupInfo>([&](GroupInfo* pDlg) {
        strTitle = pDlg->windowTitle();
        strShownName = pDlg->GetGroupName();
        pDlg->findChild<QLineEdit*>(QStringLiteral("oGroupInfoAddEdit"))->setText(QStringLiteral("Gate Face"));
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    // The double click lands on row 0, PTZ Dome, but the dialog edits the checked Face Camera, id
    // 5. It is titled "Camera Info" and opens with the current name.
    emit Table(&list)->doubleClicked(list.GetModel()->index(0, 1));
    QCOMPARE(strTitle, QStringLiteral("Camera Info"));
    QCOMPARE(strShownName, QStringLiteral("Face Camera"));
    CDeviceBean dev;
    QCOMPARE(m_pSite->svc()->DevGetElement(5, dev), 0);
    QCOMPARE(dev.m_strName, std::string("Gate Face"));
    // The list follows the library's group event.
    QTRY_VERIFY(Column(&list, GroupDevModelEx::ColName).contains(QStringLiteral("Gate Face")));

    // Two checked: which one would be meant?
    CheckRow(&list, QStringLiteral("PTZ Dome"));
    CheckRow(&list, QStringLiteral("Door Counter"));
    Button(&list, "oGroupModifyBtn")->click();
    QCOMPARE(m_pMessages->All(), QStringList{"Please select a record."});
}

// With none or two rows checked the message appears and no configuration opens (-1); with one row,
// device 4 opens.
void TestGroupShowDev::configuration_data()
{
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("strMessage");
    QTest::addColumn<long long>("lOpened");
    QTest::newRow("none") << QStringList{} << "Please select a record." << -1LL;
    QTest::newRow("one") << QStringList{"Door Counter"} << QString() << 4LL;
    QTest::newRow("two") << QStringList{"Door Counter", "PTZ Dome"} << "Please select a record." << -1LL;
}

void TestGroupShowDev::configuration()
{
    QFETCH(QStringList, checked);
    QFETCH(QString, strMessage);
    QFETCH(long long, lOpened);
    GroupShowDev list;
    for (const QString& strName : checked)
        CheckRow(&list, strName);
    Button(&list, "oGroupConfigBtn")->click();
    QCOMPARE(m_pMessages->All(), strMessage.isEmpty() ? QStringList() : QStringList{strMessage});
    QCOMPARE(SimControl::LastRemoteConfigDevice(), lOpened);
}

// The offline Back Gate Cam gets an empty menu, and the online PTZ Dome gets only "Configuration".
void TestGroupShowDev::contextMenuByStatus()
{
    GroupShowDev list;
    list.show();
    TableViewEx* pTable = Table(&list);
    // An offline row offers nothing, an online one its configuration.
    pTable->setCurrentIndex(list.GetModel()->index(RowOf(&list, QStringLiteral("Back Gate Cam")), 1));
    testsupport::MenuCatcher offline;
    emit pTable->customContextMenuRequested(QPoint(5, 5));
    QTRY_VERIFY(offline.bSeen);
    QVERIFY(offline.lstTexts.isEmpty());

    pTable->setCurrentIndex(list.GetModel()->index(RowOf(&list, QStringLiteral("PTZ Dome")), 1));
    testsupport::MenuCatcher online(QStringLiteral("Configuration"));
    emit pTable->customContextMenuRequested(QPoint(5, 5));
    QTRY_VERIFY(online.bSeen);
    QCOMPARE(online.lstTexts, QStringList{"Configuration"});
    // The action works on the checked rows, and none is checked.
    QCOMPARE(m_pMessages->All(), QStringList{"Please select a record."});
}

// Without right 28 the four buttons are disabled with a "No Rights" tooltip. A double click opens
// no dialog and shows no message, and the 50 ms wait gives a dialog time to appear. The change
// takes effect only when UpdatePermission is called.
void TestGroupShowDev::withoutTheRight()
{
    GroupShowDev list;
    SimControl::SetUserPermission("admin", 28, false);
    list.UpdatePermission();
    for (const char* pszName : {"oGroupAddBtn", "oGroupModifyBtn", "oGroupDelBtn", "oGroupConfigBtn"}) {
        QVERIFY2(!Button(&list, pszName)->isEnabled(), pszName);
        QCOMPARE(Button(&list, pszName)->toolTip(), QStringLiteral("No Rights"));
    }
    CheckRow(&list, QStringLiteral("Face Camera"));
    bool bAsked = false;
    WhenShown<GroupInfo>([&](GroupInfo* pDlg) {
        bAsked = true;
        pDlg->reject();
    });
    emit Table(&list)->doubleClicked(list.GetModel()->index(0, 1));
    QTest::qWait(50);
    QVERIFY(!bAsked);
    QVERIFY(m_pMessages->All().isEmpty());

    SimControl::SetUserPermission("admin", 28, true);
    list.UpdatePermission();
    QVERIFY(Button(&list, "oGroupDelBtn")->isEnabled());
    QVERIFY(Button(&list, "oGroupDelBtn")->toolTip().isEmpty());
}

// The management page hosts the list under "oGroupWidgetView" and passes the permission on through
// InitPage. The right is set back at the end.
void TestGroupShowDev::pageHostsTheList()
{
    DevManageForm page;
    auto* pList = page.findChild<GroupShowDev*>(QStringLiteral("oGroupWidgetView"));
    QVERIFY(pList);
    SimControl::SetUserPermission("admin", 28, false);
    page.InitPage();
    QVERIFY(!Button(pList, "oGroupAddBtn")->isEnabled());
    SimControl::SetUserPermission("admin", 28, true);
}

// The import dialog opened from the add button starts with the list's current group, Recorders,
// current in its tree; the handler then cancels it.
void TestGroupShowDev::importOpensOnTheCurrentGroup()
{
    GroupShowDev list;
    list.showCamera(2);
    QString strCurrent;
    WhenShown<GroupImport>([&](GroupImport* pDlg) {
        const auto* pTree = pDlg->findChild<TreeViewEx*>(QStringLiteral("oGroupTree"));
        strCurrent = pTree->GetCurrentItem() ? pTree->GetCurrentItem()->m_bean.m_strText : QString();
        pDlg->reject();
    });
    Button(&list, "oGroupAddBtn")->click();
    QCOMPARE(strCurrent, QStringLiteral("Recorders"));
}

TORVEL_TEST_MAIN(TestGroupShowDev)
#include "tst_group_show_dev.moc"
