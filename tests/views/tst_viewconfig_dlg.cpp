// The view editor on the demo site: loading a stored view (device codes included), layouts and
// the selected cell, batch fills with their streams, marks in the channel tree, the list's
// requests, "Batch Add", and what OK stores or refuses.

#include "TestMain.h"
#include "custom_edit.h"
#include "patrol_list.h"
#include "play_select_stream.h"
#include "treemodel.h"
#include "txt_err_code.h"
#include "viewconfig_dlg.h"
#include "viewconfig_pane.h"
#include "viewconfig_panel.h"

#include "DeviceBeans.h"
#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"
#include "TreeSearch.h"
#include "UiWatch.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <memory>

using testsupport::FindTreeNode;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::VideoChannelNamed;
using testsupport::WhenShown;

namespace {

// The service singleton is used to seed views and to read back what the dialog stored, bypassing
// the dialog.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// findChildren gives no order tied to pane ids, so sorting by GetPaneId makes index i the cell
// with id i. All 64 cells exist whatever the layout.
QList<ViewConfigPane*> Cells(ViewConfigDlg& dlg)
{
    QList<ViewConfigPane*> lst = dlg.findChildren<ViewConfigPane*>();
    std::sort(lst.begin(), lst.end(),
              [](ViewConfigPane* a, ViewConfigPane* b) { return a->GetPaneId() < b->GetPaneId(); });
    return lst;
}

// Counts the cells that are not hidden; the layout decides how many. For example, layout 3 shows 4
// cells and layout 11 shows 9.
int ShownCells(ViewConfigDlg& dlg)
{
    int n = 0;
    for (ViewConfigPane* p : Cells(dlg))
        n += p->isHidden() ? 0 : 1;
    return n;
}

// A cell counts as selected when its style sheet contains the orange border colour #ff9933.
// Returns nullptr when no cell has it.
ViewConfigPane* Selected(ViewConfigDlg& dlg)
{
    for (ViewConfigPane* p : Cells(dlg)) {
        if (p->styleSheet().contains(QStringLiteral("#ff9933")))
            return p;
    }
    return nullptr;
}

ViewConfigPanel* Tree(ViewConfigDlg& dlg)
{
    return dlg.findChild<ViewConfigPanel*>(QStringLiteral("oChn"));
}

// Whether the channel's node carries the bound mark (the tree rebuilds 500 ms after a change).
bool Marked(ViewConfigDlg& dlg, CHN_ID lChn)
{
    // Searches the tree model for a node of type 8 whose data equals the channel id.
    auto* pModel = Tree(dlg)->findChild<QTreeView*>()->model();
    const TreeItem* pItem = FindTreeNode(pModel, [&](const TreeItem& item) {
        return item.m_bean.m_nNodeType == 8 && item.m_bean.m_varData.toLongLong() == lChn;
    });
    // False both when the node is missing and when its status icons lack the bound mark.
    return pItem && pItem->m_lstStatusIcon.contains(QStringLiteral(":/pic/status/res_bind.png"));
}

// Calls the dialog's OnSetLayout slot by name, so VIDEO_LAYOUT_E is declared and registered as a
// metatype below.
void SetLayout(ViewConfigDlg& dlg, int nLayout)
{
    QMetaObject::invokeMethod(&dlg, "OnSetLayout", Q_ARG(VIDEO_LAYOUT_E, static_cast<VIDEO_LAYOUT_E>(nLayout)));
}

// Emits the cell's own batch_add signal with its own id as the start, exactly as a drop of checked
// channels onto that cell would.
void DropChecked(ViewConfigPane* pPane, QList<CHN_ID> lstChn, int nStream)
{
    emit pPane->batch_add(lstChn, nStream, pPane->GetPaneId());
}

// A resource with only the channel set; all other fields keep their defaults.
CViewRes Res(CHN_ID lChn)
{
    CViewRes res;
    res.m_lChnId = lChn;
    return res;
}

} // namespace

Q_DECLARE_METATYPE(VIDEO_LAYOUT_E)

class TestViewConfigDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newViewStartsEmpty();
    void loadsStoredViewWithCodes();
    void layoutsKeepHiddenBindings();
    void invalidLayoutRefused();
    void batchFillStreams_data();
    void batchFillStreams();
    void batchFillStopsAtLastCell();
    void marksCountBindings();
    void listRequestsChangeCell();
    void batchAddButton_data();
    void batchAddButton();
    void okRefusesAndRetries();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    // Channel ids are looked up by name in every init, because each test gets a newly built site.
    CHN_ID m_lLobby = 0;
    CHN_ID m_lDome = 0;
    CHN_ID m_lCounter = 0;
    CHN_ID m_lAisle2 = 0;
};

void TestViewConfigDlg::initTestCase()
{
    qRegisterMetaType<VIDEO_LAYOUT_E>("VIDEO_LAYOUT_E");
}

void TestViewConfigDlg::init()
{
    // Each test starts from a freshly logged-in demo site.
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    m_lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    m_lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    m_lCounter = VideoChannelNamed(QStringLiteral("Door Counter"));
    m_lAisle2 = VideoChannelNamed(QStringLiteral("Aisle 2"));
}

void TestViewConfigDlg::cleanup()
{
    // Clears any fault queued by FailNext that a test did not use up, so it cannot hit the next
    // test.
    SimControl::ClearFaults();
    testsupport::StopWatching();
    m_pMessages.reset();
    m_pSite.reset();
}

// A new view shows one cell out of 64, with nothing bound and nothing selected.
void TestViewConfigDlg::newViewStartsEmpty()
{
    ViewConfigDlg dlg(nullptr);
    QCOMPARE(dlg.windowTitle(), ViewConfigDlg::tr("View Info"));
    QCOMPARE(Cells(dlg).size(), 64);
    QCOMPARE(ShownCells(dlg), 1);
    for (ViewConfigPane* p : Cells(dlg))
        QVERIFY(!p->IsBound());
    QVERIFY(!Selected(dlg));
}

// Seeds a layout-3 view before the dialog opens: window 0 holds a channel carrying its recorder's
// device code, and window 2 holds sequence 1 (resource type 1).
void TestViewConfigDlg::loadsStoredViewWithCodes()
{
    CDeviceBean warehouse;
    QCOMPARE(Svc()->DevGetElement(DevIdOfChn(m_lAisle2), warehouse), 0);
    CViewBean view;
    view.m_strName = "Loaded";
    view.m_enLayout = static_cast<VIDEO_LAYOUT_E>(3);
    CViewRes aisle = Res(m_lAisle2);
    aisle.m_strDevCode = warehouse.m_strDevCode; // the recorder's own code
    view.m_mapRes[0] = aisle;
    CViewRes seq;
    seq.m_nResType = 1;
    seq.m_lSeqId = 1;
    view.m_mapRes[2] = seq;
    QCOMPARE(Svc()->ViewAddElement(view), 0);

    ViewConfigDlg dlg(&view);
    // Layout 3 shows four cells. The stored bindings land in cells 0 and 2, and cell 1 stays
    // empty.
    QCOMPARE(ShownCells(dlg), 4);
    QCOMPARE(Cells(dlg)[0]->m_oViewRes.m_lChnId, m_lAisle2);
    QVERIFY(Cells(dlg)[2]->IsBound());
    QVERIFY(!Cells(dlg)[1]->IsBound());
    // The bound mark appears only after the tree's delayed rebuild, so the check retries for up to
    // 3 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(Marked(dlg, m_lAisle2), 3000);

    // Saved unchanged: the recorder's channel stays itself, every window is stored.
    dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    CViewBean stored;
    QCOMPARE(Svc()->ViewGetElement(view.m_lId, stored), 0);
    QCOMPARE(int(stored.m_mapRes.size()), 64);
    QCOMPARE(stored.m_mapRes[0].m_lChnId, m_lAisle2);
    QCOMPARE(stored.m_mapRes[2].m_nResType, 1);
}

// Layout 11 shows 9 cells; cell 6 is bound and selected. Switching to layout 3 hides cell 6 and
// moves the selection to cell 0. Switching back shows the binding was kept while hidden.
void TestViewConfigDlg::layoutsKeepHiddenBindings()
{
    ViewConfigDlg dlg(nullptr);
    dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Shrunk"));
    SetLayout(dlg, 11);
    QCOMPARE(ShownCells(dlg), 9);
    DropChecked(Cells(dlg)[6], {m_lDome}, 255);
    QCOMPARE(Selected(dlg), Cells(dlg)[6]);
    SetLayout(dlg, 3);
    QCOMPARE(ShownCells(dlg), 4);
    QCOMPARE(Selected(dlg), Cells(dlg)[0]);
    SetLayout(dlg, 11);
    QVERIFY(Cells(dlg)[6]->IsBound());
    QCOMPARE(Cells(dlg)[6]->m_oViewRes.m_lChnId, m_lDome);

    // The view is saved under layout 3, and window 6 is stored with channel 0: a binding in a
    // hidden cell is not saved.
    SetLayout(dlg, 3);
    dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    std::list<CViewBean> lst;
    Svc()->ViewQueryElement(lst, 1);
    const auto it = std::find_if(lst.begin(), lst.end(), [](const CViewBean& v) { return v.m_strName == "Shrunk"; });
    QVERIFY(it != lst.end());
    QCOMPARE(int(it->m_enLayout), 3);
    QCOMPARE(int(it->m_mapRes.size()), 64);
    QCOMPARE(it->m_mapRes.at(6).m_lChnId, CHN_ID(0));
}

// After a valid layout, layout 21 is refused. Four cells stay shown and the refusal is logged.
void TestViewConfigDlg::invalidLayoutRefused()
{
    ViewConfigDlg dlg(nullptr);
    SetLayout(dlg, 3);
    SetLayout(dlg, 21);
    QCOMPARE(ShownCells(dlg), 4);
    QVERIFY(testsupport::ClientLog().contains(QStringLiteral("Invalid layout [21]")));
}

// Each row asks for a stream (main 0, sub 1, third 2, or 255) and gives the stream that is stored.
// A request is capped at the channel's highest stream: PTZ Dome has two streams, so asking for 2
// stores 1. Door Counter has one stream, so asking for 1 or 2 stores 0. 255 is kept as asked.
void TestViewConfigDlg::batchFillStreams_data()
{
    QTest::addColumn<QString>("strChannel");
    QTest::addColumn<int>("nAsked");
    QTest::addColumn<int>("nStored");
    QTest::newRow("3 streams, third") << "Lobby Entrance" << 2 << 2;
    QTest::newRow("2 streams, third") << "PTZ Dome" << 2 << 1;
    QTest::newRow("1 stream, third") << "Door Counter" << 2 << 0;
    QTest::newRow("1 stream, sub") << "Door Counter" << 1 << 0;
    QTest::newRow("2 streams, sub") << "PTZ Dome" << 1 << 1;
    QTest::newRow("1 stream, main") << "Door Counter" << 0 << 0;
    QTest::newRow("1 stream, auto") << "Door Counter" << 255 << 255;
    QTest::newRow("3 streams, auto") << "Lobby Entrance" << 255 << 255;
}

void TestViewConfigDlg::batchFillStreams()
{
    QFETCH(QString, strChannel);
    QFETCH(int, nAsked);
    QFETCH(int, nStored);
    const CHN_ID lChn = VideoChannelNamed(strChannel);
    ViewConfigDlg dlg(nullptr);
    DropChecked(Cells(dlg)[0], {lChn}, nAsked);
    // A channel binding gets sequence id -1 and a copy of its device's code.
    const CViewRes& res = Cells(dlg)[0]->m_oViewRes;
    QCOMPARE(res.m_lChnId, lChn);
    QCOMPARE(res.m_nStream, nStored);
    QCOMPARE(res.m_lSeqId, COMMON_ID(-1));
    CDeviceBean dev;
    QCOMPARE(Svc()->DevGetElement(DevIdOfChn(lChn), dev), 0);
    QCOMPARE(res.m_strDevCode, dev.m_strDevCode);
}

// Under layout 3 only cells 0 to 3 are shown. Five channels dropped on cell 2 fill only cells 2
// and 3; the rest are dropped, with no wrap to cells 0 and 1 and nothing put in the hidden cells 4
// and 5. The selection stays on cell 2.
void TestViewConfigDlg::batchFillStopsAtLastCell()
{
    ViewConfigDlg dlg(nullptr);
    SetLayout(dlg, 3);
    const QList<CHN_ID> lstFive{m_lLobby, m_lDome, m_lCounter, m_lAisle2, m_lLobby};
    DropChecked(Cells(dlg)[2], lstFive, 255);
    QCOMPARE(Cells(dlg)[2]->m_oViewRes.m_lChnId, m_lLobby);
    QCOMPARE(Cells(dlg)[3]->m_oViewRes.m_lChnId, m_lDome);
    for (int i : {0, 1, 4, 5})
        QVERIFY(!Cells(dlg)[i]->IsBound());
    QCOMPARE(Selected(dlg), Cells(dlg)[2]);
}

// The same channel twice binds cells 0 and 1. The mark follows a count of bindings: closing one
// binding keeps it, and only closing the second removes it.
void TestViewConfigDlg::marksCountBindings()
{
    ViewConfigDlg dlg(nullptr);
    SetLayout(dlg, 3);
    DropChecked(Cells(dlg)[0], {m_lDome, m_lDome}, 255);
    QTRY_VERIFY_WITH_TIMEOUT(Marked(dlg, m_lDome), 3000);
    Cells(dlg)[0]->OnClose();
    // Waits 700 ms, longer than the tree's 500 ms rebuild delay, so a mark that lasts past this
    // really stays.
    QTest::qWait(700);
    QVERIFY(Marked(dlg, m_lDome));
    Cells(dlg)[1]->OnClose();
    QTRY_VERIFY_WITH_TIMEOUT(!Marked(dlg, m_lDome), 3000);
    // Closing selected the emptied cell and shows it empty.
    QCOMPARE(Selected(dlg), Cells(dlg)[1]);
    // The list of the selected, now empty cell has no rows.
    auto* pTable = dlg.findChild<PatrolList*>(QStringLiteral("oPatrolList"))->findChild<QTableWidget*>();
    QCOMPARE(pTable->rowCount(), 0);
}

void TestViewConfigDlg::listRequestsChangeCell()
{
    ViewConfigDlg dlg(nullptr);
    DropChecked(Cells(dlg)[0], {m_lDome}, 255);
    auto* pList = dlg.findChild<PatrolList*>(QStringLiteral("oPatrolList"));
    ViewConfigPane* pCell = Cells(dlg)[0];
    // The list's requests change the cell they name. A request with a null cell is ignored, so the
    // preset stays 3.
    emit pList->change_stream(pCell, 1);
    QCOMPARE(pCell->m_oViewRes.m_nStream, 1);
    emit pList->change_preset(pCell, m_lDome, 3);
    QCOMPARE(pCell->m_oViewRes.m_nPreset, 3);
    emit pList->change_preset(nullptr, m_lDome, 4);
    QCOMPARE(pCell->m_oViewRes.m_nPreset, 3);
    // delete_all unbinds the cell.
    emit pList->delete_all(pCell);
    QVERIFY(!pCell->IsBound());
}

// Rows: with no checked channels, or with no selected cell, Batch Add only raises a message.
// Cancelling the stream choice does nothing. Choosing the sub stream fills cells from the selected
// one.
void TestViewConfigDlg::batchAddButton_data()
{
    QTest::addColumn<bool>("bChecked");
    QTest::addColumn<bool>("bCell");
    QTest::addColumn<bool>("bAccept");
    QTest::addColumn<QString>("strMessage");
    QTest::newRow("no checks") << false << true << true << "Please select at least one channel.";
    QTest::newRow("no cell") << true << false << true << "Please select a window.";
    QTest::newRow("cancelled") << true << true << false << "";
    QTest::newRow("sub stream") << true << true << true << "";
}

void TestViewConfigDlg::batchAddButton()
{
    QFETCH(bool, bChecked);
    QFETCH(bool, bCell);
    QFETCH(bool, bAccept);
    QFETCH(QString, strMessage);
    ViewConfigDlg dlg(nullptr);
    SetLayout(dlg, 11);
    if (bChecked)
        Tree(dlg)->SetCheckedItems({m_lLobby, m_lDome}, 8, true);
    if (bCell)
        emit Cells(dlg)[4]->sel_pane(Cells(dlg)[4]);
    // Handles the stream dialog that Batch Add opens: it either rejects the dialog or picks the
    // combo entry whose data is 1 and confirms.
    WhenShown<PlaySelectStream>([bAccept](PlaySelectStream* pDlg) {
        if (!bAccept) {
            pDlg->reject();
            return;
        }
        auto* pBox = pDlg->findChild<QComboBox*>();
        pBox->setCurrentIndex(pBox->findData(1));
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    dlg.findChild<QPushButton*>(QStringLiteral("btnPlayToWall"))->click();
    QCOMPARE(m_pMessages->All(), strMessage.isEmpty() ? QStringList{} : QStringList{strMessage});
    // Cells are filled only when all three conditions hold. The two checked channels then go to
    // cells 4 and 5 with stream 1, the selection stays on cell 4, and the tree's checks are
    // cleared.
    const bool bFilled = bChecked && bCell && bAccept;
    QCOMPARE(Cells(dlg)[4]->IsBound(), bFilled);
    if (bFilled) {
        QCOMPARE(Cells(dlg)[5]->IsBound(), true);
        QCOMPARE(Cells(dlg)[4]->m_oViewRes.m_nStream, 1);
        QCOMPARE(Selected(dlg), Cells(dlg)[4]);
        QList<CHN_ID> lst;
        QVERIFY(!Tree(dlg)->GetCheckedChannels(lst, false));
    }
}

// OK is refused for an empty name and for a name already stored; the binding survives each
// refusal. A one-time database failure in ViewAddElement also leaves the dialog open. A second
// click then saves, and exactly one "Lobby" view exists afterwards, so the failed attempt stored
// nothing.
void TestViewConfigDlg::okRefusesAndRetries()
{
    ViewConfigDlg dlg(nullptr);
    auto* pName = dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"));
    QPushButton* pOk = dlg.findChild<QPushButton*>(QStringLiteral("btnOk"));
    DropChecked(Cells(dlg)[0], {m_lDome}, 255);
    pOk->click();
    QCOMPARE(m_pMessages->All(), QStringList{ViewConfigDlg::tr("Please enter the view name.")});
    QCOMPARE(dlg.result(), int(QDialog::Rejected));

    m_pMessages->Clear();
    pName->setText(QStringLiteral("Entrances")); // a seeded view's name
    pOk->click();
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_VIEW_NAME_EXISTS)});
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(Cells(dlg)[0]->IsBound());

    SimControl::FailNext("ViewAddElement", 1, SVC_ERR_DB_OPERATION);
    pName->setText(QStringLiteral("Lobby"));
    pOk->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    pOk->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    std::list<CViewBean> lst;
    Svc()->ViewQueryElement(lst, 1);
    QCOMPARE(int(std::count_if(lst.begin(), lst.end(), [](const CViewBean& v) { return v.m_strName == "Lobby"; })), 1);
}

TORVEL_TEST_MAIN(TestViewConfigDlg)
#include "tst_viewconfig_dlg.moc"
