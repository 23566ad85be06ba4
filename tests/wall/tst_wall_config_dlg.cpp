// The wall definition dialog: the default name, the order of OK's checks, new walls of each kind,
// the resolution list of DC walls, the Edit button, and saving an edit without losing windows and
// LEDs when the service refuses it.

#include "TestMain.h"
#include "decoder_panel.h"
#include "txt_err_code.h"
#include "wall_cfgpane.h"
#include "wall_config_dlg.h"
#include "wall_wnd.h"

#include "CommonUtil.h"
#include "SimControl.h"
#include "SiteLookup.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "custom_edit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <set>

using namespace testsupport;

namespace {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

int WindowCount(WALL_ID lWall)
{
    // The service's result is not checked; an empty list counts as 0.
    std::list<CVideoWallSceneWndBean> lst;
    Svc()->VideoWallGetSceneWndList(lWall, lst);
    return int(lst.size());
}

int LedCount(WALL_ID lWall)
{
    std::list<CVideoWallLEDBean> lst;
    Svc()->VideoWallGetLEDList(lWall, lst);
    return int(lst.size());
}

// Renames a stored wall.
void Rename(WALL_ID lWall, const QString& strName)
{
    // Reads the stored wall, changes only its name and writes it back; the test fails unless the
    // edit returns 0.
    CVideoWallInfo wall;
    Svc()->VideoWallGetWall(lWall, wall);
    wall.m_strName = strName.toStdString();
    QCOMPARE(Svc()->VideoWallEditWall(wall), 0);
}

void AddNamed(const QString& strName)
{
    // A new 1 by 1 wall with only its name set.
    CVideoWallInfo wall;
    wall.m_strName = strName.toStdString();
    wall.m_nRows = 1;
    wall.m_nCols = 1;
    QCOMPARE(Svc()->VideoWallAddWall(wall), 0);
}

QPushButton* OkButton(QWidget* pDlg)
{
    return pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"));
}

void Pick(QWidget* pDlg, int nIndex)
{
    auto* pBox = pDlg->findChild<QComboBox*>(QStringLiteral("cbxResolution"));
    // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so the
    // signal is emitted by hand to run the dialog's handler.
    pBox->setCurrentIndex(nIndex);
    emit pBox->activated(nIndex);
}

} // namespace

class TestWallConfigDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultName_data();
    void defaultName();
    void okOrderOnNewDcWall();
    void newDxWallWithoutFreeAdu();
    void newDxWallBindsEveryChannel();
    void editButton_data();
    void editButton();
    void dcResolutionListKeepsSelection();
    void editRefused_data();
    void editRefused();
    void editStored();

private:
    // Built in init and destroyed in cleanup, so each test gets its own site object around it.
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestWallConfigDlg::init()
{
    qRegisterMetaType<DEV_ID>("DEV_ID");
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestWallConfigDlg::cleanup()
{
    StopWatching();
    // Faults are cleared before the site is dropped.
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestWallConfigDlg::defaultName_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("proposed");
    // The proposal is the lowest free "Video Wall N": with 1 and 3 taken it is 2; "video wall 1"
    // does not block "Video Wall 1"; with 1 to 20 all taken no name is proposed.
    QTest::newRow("1-3 taken") << QStringList{"Video Wall 1", "Video Wall 2", "Video Wall 3"} << "Video Wall 4";
    QTest::newRow("2 free") << QStringList{"Video Wall 1", "Video Wall 3"} << "Video Wall 2";
    QTest::newRow("case differs") << QStringList{"video wall 1"} << "Video Wall 1";
    QStringList all;
    for (int i = 1; i <= 20; ++i)
        all << QStringLiteral("Video Wall %1").arg(i);
    QTest::newRow("all twenty taken") << all << "";
}

void TestWallConfigDlg::defaultName()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, proposed);
    // the three demo walls are renamed first, the rest added
    for (int i = 0; i < taken.size(); ++i) {
        // The first three names overwrite walls 1, 2 and 3, later ones are added as new walls, so
        // the "all twenty" row renames three and adds seventeen.
        if (i < 3)
            Rename(i + 1, taken[i]);
        else
            AddNamed(taken[i]);
    }
    // A wall id of -1 makes the dialog define a new wall.
    WallConfigDlg dlg(VIDEOWALL_TYPE_DC, nullptr, -1);
    QCOMPARE(dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"))->text(), proposed);
    // The name field accepts at most 20 characters.
    QCOMPARE(dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"))->maxLength(), 20);
}

void TestWallConfigDlg::okOrderOnNewDcWall()
{
    // with the decoding card offline, only the classic decoders offer outputs
    QCOMPARE(SimControl::SetDeviceStatus(DeviceNamed(DEVICE_TYPE_DECODE, "Decoder Card-01").m_lDevId, 1), 0);
    Messages msgs;
    WallConfigDlg dlg(VIDEOWALL_TYPE_DC, nullptr, -1);
    dlg.show();
    auto* pGrid = dlg.findChild<WallWnd*>();
    // A new DC wall starts as 2 by 2 with nothing bound.
    QCOMPARE(pGrid->GetWall().m_nRows, 2);
    QCOMPARE(pGrid->GetWall().m_nCols, 2);
    std::map<long long, CVideoWallBindInfo> bind;
    pGrid->GetBindInfo(bind);
    QVERIFY(bind.empty());
    // the DC decoders' formats: 13, 14, 15; format 0 is not among them, so none is selected
    auto* pBox = dlg.findChild<QComboBox*>(QStringLiteral("cbxResolution"));
    QCOMPARE(pBox->count(), 3);
    QCOMPARE(pBox->currentIndex(), -1);

    dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"))->clear();
    // Counts are reset so the last check shows that none of the three clicks added a wall.
    SimControl::ResetCallCounts();
    OkButton(&dlg)->click();
    // The resolution is checked first, even though the name is empty as well.
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please select resolution.")});
    // picking a format binds the shown channels, but the decoder's outputs all belong to the demo
    // DC wall: nothing can be bound
    Pick(&dlg, 1);
    pGrid->GetBindInfo(bind);
    QVERIFY(bind.empty());
    msgs.Clear();
    OkButton(&dlg)->click();
    // With a resolution chosen, the empty name is the next complaint; binding is checked last.
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please enter the video wall name.")});
    dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Lobby 2"));
    msgs.Clear();
    OkButton(&dlg)->click();
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please bind decoding channel(s).")});
    QCOMPARE(SimControl::CallCount("VideoWallAddWall"), 0);
    // A refused OK leaves the dialog open.
    QVERIFY(dlg.isVisible());
}

void TestWallConfigDlg::newDxWallWithoutFreeAdu()
{
    // the only ADU already drives its two walls
    Messages msgs;
    WallConfigDlg dlg(VIDEOWALL_TYPE_DX, nullptr, -1);
    dlg.show();
    // No ADU is offered, so no resolution can be chosen and OK stops at the first check.
    QCOMPARE(dlg.findChild<QComboBox*>(QStringLiteral("cbxDevType"))->count(), 0);
    QCOMPARE(dlg.findChild<QComboBox*>(QStringLiteral("cbxResolution"))->currentIndex(), -1);
    OkButton(&dlg)->click();
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please select resolution.")});
}

void TestWallConfigDlg::newDxWallBindsEveryChannel()
{
    // both DX walls go: the ADU is free to drive a new one, and all its outputs with it
    std::list<CBatchTaskResult> del{CBatchTaskResult(1, -1), CBatchTaskResult(3, -1)};
    // Walls 1 and 3 are deleted in one batch; each entry carries its own error code, checked one
    // by one.
    QCOMPARE(Svc()->VideoWallDelWall(del), 0);
    QCOMPARE(del.front().m_nErrCode, 0);
    QCOMPARE(del.back().m_nErrCode, 0);
    Messages msgs;
    WallConfigDlg dlg(VIDEOWALL_TYPE_DX, nullptr, -1);
    dlg.resize(1280, 800);
    dlg.show();
    QCOMPARE(dlg.findChild<QComboBox*>(QStringLiteral("cbxDevType"))->count(), 1);
    QCOMPARE(dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"))->text(), QStringLiteral("Video Wall 1"));
    auto* pGrid = dlg.findChild<WallWnd*>();
    int nRows = 0;
    int nCols = 0;
    // The grid must take the default layout that CCommonUtil gives for 8 outputs.
    CCommonUtil::GetDefaultWallLayout(8, nRows, nCols);
    QCOMPARE(pGrid->GetWall().m_nRows, nRows);
    QCOMPARE(pGrid->GetWall().m_nCols, nCols);
    std::list<CHN_ID> shown;
    dlg.findChild<DecoderPanel*>()->GetShownChannels(shown);
    QCOMPARE(int(shown.size()), 8);
    std::map<long long, CVideoWallBindInfo> bind;
    pGrid->GetBindInfo(bind);
    std::set<CHN_ID> bound;
    for (const auto& kv : bind)
        bound.insert(kv.second.m_lChnId);
    // Compared as sets: every shown channel is bound, and no other channel is, regardless of
    // order.
    QCOMPARE(bound, std::set<CHN_ID>(shown.begin(), shown.end()));
    // The dialog image is saved only when TORVEL_GRAB_DIR is set.
    if (qEnvironmentVariableIsSet("TORVEL_GRAB_DIR"))
        dlg.grab().save(qEnvironmentVariable("TORVEL_GRAB_DIR") + QStringLiteral("/new-dx-wall.png"));

    OkButton(&dlg)->click();
    QVERIFY(msgs.All().isEmpty());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The new wall's id is read from the dialog after it was accepted.
    const WALL_ID lWall = dlg.GetWallInfo().m_lWallId;
    CVideoWallInfo stored;
    QCOMPARE(Svc()->VideoWallGetWall(lWall, stored), 0);
    QCOMPARE(stored.m_strName, std::string("Video Wall 1"));
    QCOMPARE(int(stored.m_mapBind.size()), 8);
    // the ADU lets the operator open and place windows freely: none are made from the bindings
    QCOMPARE(WindowCount(lWall), 0);
}

void TestWallConfigDlg::editButton_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<qint64>("wall");
    QTest::addColumn<bool>("shown");
    // The Edit button is shown for DC and card walls, new or edited, and hidden for DX walls in
    // both rows.
    QTest::newRow("new DC") << int(VIDEOWALL_TYPE_DC) << qint64(-1) << true;
    QTest::newRow("edited DC") << int(VIDEOWALL_TYPE_DC) << qint64(2) << true;
    QTest::newRow("new card wall") << int(VIDEOWALL_TYPE_CARD) << qint64(-1) << true;
    QTest::newRow("edited DX") << int(VIDEOWALL_TYPE_DX) << qint64(3) << false;
    // a new DX wall without an ADU: none is online
    QTest::newRow("new DX, no ADU") << int(VIDEOWALL_TYPE_DX) << qint64(-1) << false;
}

void TestWallConfigDlg::editButton()
{
    QFETCH(int, type);
    QFETCH(qint64, wall);
    QFETCH(bool, shown);
    WallConfigDlg dlg(type, nullptr, wall);
    QCOMPARE(!dlg.findChild<QPushButton*>(QStringLiteral("ScenebtnEdit"))->isHidden(), shown);
}

void TestWallConfigDlg::dcResolutionListKeepsSelection()
{
    WallConfigDlg dlg(VIDEOWALL_TYPE_DC, nullptr, 2);
    auto* pBox = dlg.findChild<QComboBox*>(QStringLiteral("cbxResolution"));
    // The stored wall's format 14 is preselected.
    QCOMPARE(pBox->currentData().toInt(), 14);
    // the existing wall keeps its bindings and size
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("labelRow"))->text(), QStringLiteral("2"));
    std::map<long long, CVideoWallBindInfo> bind;
    dlg.findChild<WallWnd*>()->GetBindInfo(bind);
    QCOMPARE(int(bind.size()), 4);
    SimControl::RaiseEvent(EVENT_GROUP_DECODER, CEventBean(40));
    // The event is raised without changing any device; waiting and processing events lets its
    // handling run before the selection is checked again.
    QVERIFY(SimControl::WaitEventsDelivered());
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(pBox->currentData().toInt(), 14);
    // the wall's decoder gone offline: the decoding card's formats remain, 14 among them
    CVideoWallInfo dc;
    Svc()->VideoWallGetWall(2, dc);
    CChannelBean chn;
    Svc()->GetChnInfo(dc.m_mapBind.begin()->second.m_lChnId, chn);
    QCOMPARE(SimControl::SetDeviceStatus(chn.m_lDevId, 1), 0);
    SimControl::RaiseEvent(EVENT_GROUP_DECODER, CEventBean(40));
    // QTRY_COMPARE polls until the handler has rebuilt the list with the card's three formats.
    QTRY_COMPARE(pBox->count(), 3);
    QCOMPARE(pBox->currentData().toInt(), 14);
    // and the card too: no format is offered any more
    QCOMPARE(SimControl::SetDeviceStatus(DeviceNamed(DEVICE_TYPE_DECODE, "Decoder Card-01").m_lDevId, 1), 0);
    SimControl::RaiseEvent(EVENT_GROUP_DECODER, CEventBean(40));
    QTRY_COMPARE(pBox->count(), 0);
    // An emptied list leaves no entry selected.
    QCOMPARE(pBox->currentIndex(), -1);
}

void TestWallConfigDlg::editRefused_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("code");
    // A timeout in the existence check, a timeout in the edit, and a missing right in the edit;
    // each must show the text for its code.
    QTest::newRow("check") << "VideoWallCheckWallExist" << int(SVC_ERR_TIMEOUT);
    QTest::newRow("edit") << "VideoWallEditWall" << int(SVC_ERR_TIMEOUT);
    QTest::newRow("edit without the right") << "VideoWallEditWall" << int(SVC_ERR_NO_RIGHT);
}

void TestWallConfigDlg::editRefused()
{
    QFETCH(QString, failing);
    QFETCH(int, code);
    Messages msgs;
    // the free-window DX wall with its windows and an LED
    CVideoWallLEDBean led;
    // The LED added to wall 1 lets the test see that a refused edit keeps it.
    led.m_nRight = 5000;
    led.m_nBottom = 4000;
    led.m_strText = "Welcome";
    QCOMPARE(Svc()->VideoWallAddLED(1, led), 0);
    const int nWindows = WindowCount(1);
    QVERIFY(nWindows > 0);
    WallConfigDlg dlg(VIDEOWALL_TYPE_DX, nullptr, 1);
    dlg.show();
    dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Renamed"));
    // Only the next call of the named service method fails, with the row's code.
    SimControl::FailNext(failing.toStdString(), 1, code);
    OkButton(&dlg)->click();
    // The only message is the error text for that code.
    QCOMPARE(msgs.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(code)});
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"))->text(), QStringLiteral("Renamed"));
    QCOMPARE(WindowCount(1), nWindows);
    QCOMPARE(LedCount(1), 1);
    CVideoWallInfo wall;
    Svc()->VideoWallGetWall(1, wall);
    // The stored name stays "TV Wall 1", the wall's name before the refused edit.
    QCOMPARE(wall.m_strName, std::string("TV Wall 1"));
}

void TestWallConfigDlg::editStored()
{
    Messages msgs;
    // the grid-managed DX wall: stored, then its windows made again, one per bound screen
    WallConfigDlg dlg(VIDEOWALL_TYPE_DX, nullptr, 3);
    dlg.show();
    dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Hall"));
    OkButton(&dlg)->click();
    QVERIFY(msgs.All().isEmpty());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    CVideoWallInfo wall;
    Svc()->VideoWallGetWall(3, wall);
    QCOMPARE(wall.m_strName, std::string("Hall"));
    QCOMPARE(dlg.GetWallInfo().m_lWallId, 3LL);
    // After saving, wall 3 has four windows, one per bound screen.
    QCOMPARE(WindowCount(3), 4);
}

TORVEL_TEST_MAIN(TestWallConfigDlg)
#include "tst_wall_config_dlg.moc"
