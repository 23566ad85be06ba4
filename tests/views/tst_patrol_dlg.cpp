// The sequence editor on the demo site: the limit of 256 channels between tree checks and list
// rows, adding checked channels, what OK refuses (keeping the input) and what it stores, for a
// new and for an edited sequence.

#include "TestMain.h"
#include "custom_check.h"
#include "custom_edit.h"
#include "mulit_line_edit.h"
#include "patrol_chn_panel.h"
#include "patrol_dlg.h"
#include "patrol_list.h"
#include "treemodel.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"
#include "TreeSearch.h"
#include "UiWatch.h"
#include "ViewBeans.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>
#include <QtTest>

#include <memory>

using testsupport::FindTreeNode;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::VideoChannelNamed;

namespace {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Form gathers the editor's child widgets by object name. The members are used without null
// checks, so every name must match the form.
struct Form
{
    explicit Form(PatrolDlg& dlg)
        : pName(dlg.findChild<CustomEdit*>(QStringLiteral("oNameEdit"))),
          pInterval(dlg.findChild<CustomEdit*>(QStringLiteral("oInterval"))),
          pRemark(dlg.findChild<MulitLineEdit*>(QStringLiteral("oDescEdit"))),
          pEnable(dlg.findChild<CustomCheck*>(QStringLiteral("oEnable"))),
          pList(dlg.findChild<PatrolList*>(QStringLiteral("oList"))),
          pTree(dlg.findChild<PatrolChnPanel*>(QStringLiteral("oChn"))),
          pOk(dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))),
          pAdd(dlg.findChild<QPushButton*>(QStringLiteral("btnStep1")))
    {
    }
    // The static_cast assumes that the first QTreeView inside the channel panel shows a TreeModel.
    TreeModel* Model() const { return static_cast<TreeModel*>(pTree->findChild<QTreeView*>()->model()); }
    // Checks (or unchecks) the first node whose text starts with the name, as a click does.
    bool CheckNode(const QString& strName, bool bCheck = true) const
    {
        TreeModel* pModel = Model();
        const TreeItem* pItem =
            FindTreeNode(pModel, [&](const TreeItem& item) { return item.m_bean.m_strText.startsWith(strName); });
        if (!pItem)
            return false;
        // Setting the check state through the model goes the same way as a click, so the editor's
        // channel-limit handling runs and may undo the check. The result is false only when no
        // node's text starts with the name.
        pModel->setData(pModel->GetItemIndex(const_cast<TreeItem*>(pItem)), bCheck ? Qt::Checked : Qt::Unchecked,
                        Qt::CheckStateRole);
        return true;
    }
    int Checked() const
    {
        QList<CHN_ID> lst;
        pTree->GetCheckedChannels(lst, false);
        return lst.size();
    }
    QTableWidget* Table() const { return pList->findChild<QTableWidget*>(QStringLiteral("tableWidget")); }

    CustomEdit* pName;
    CustomEdit* pInterval;
    MulitLineEdit* pRemark;
    CustomCheck* pEnable;
    PatrolList* pList;
    PatrolChnPanel* pTree;
    QPushButton* pOk;
    QPushButton* pAdd;
};

// This reads the stored sequences through the service. Comparing its size before and after a
// refused OK shows that nothing was added.
std::list<CPatrolBean> Stored()
{
    std::list<CPatrolBean> lst;
    Svc()->PatrolQueryElement(lst, 1);
    return lst;
}

// The pointer points into the given list and is valid only as long as that list lives.
const CPatrolBean* Named(const std::list<CPatrolBean>& lst, const std::string& strName)
{
    for (const CPatrolBean& p : lst) {
        if (p.m_strName == strName)
            return &p;
    }
    return nullptr;
}

// Rows are added straight to the list, bypassing the tree, so a test can get close to the
// 256-channel limit quickly. Every row uses the same channel and keeps the default stream and
// preset of CPatrolRes.
void AddRows(PatrolList* pList, CHN_ID lChn, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        CPatrolRes res;
        res.m_lChnId = lChn;
        pList->AddRes(res);
    }
}

} // namespace

class TestPatrolDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formOfNewSequence();
    void limitOfChannels();
    void groupCheckOverLimitUndoneWhole();
    void addCopiesCheckedChannels();
    void okRefuses_data();
    void okRefuses();
    void intervalNeverStoredEmpty_data();
    void intervalNeverStoredEmpty();
    void editKeepsIdAndSavesAutoStreams();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    // These are looked up by camera name in init. Zero means not found, which init rejects.
    CHN_ID m_lLobby = 0;
    CHN_ID m_lDome = 0;
    CHN_ID m_lCounter = 0;
};

void TestPatrolDlg::init()
{
    // Each test gets a fresh logged-in demo site and message recorder, so sequences stored by one
    // test do not show up in the next.
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    m_lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    m_lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    m_lCounter = VideoChannelNamed(QStringLiteral("Door Counter"));
    QVERIFY(m_lLobby > 0 && m_lDome > 0 && m_lCounter > 0);
}

void TestPatrolDlg::cleanup()
{
    // Faults set by FailNext or FailBatchIds are cleared so that a fault not used up in one test
    // cannot fail a call in the next.
    SimControl::ClearFaults();
    testsupport::StopWatching();
    m_pMessages.reset();
    m_pSite.reset();
}

void TestPatrolDlg::formOfNewSequence()
{
    // A null bean opens the editor for a new sequence: empty name, interval "5", enabled and no
    // rows.
    PatrolDlg dlg(nullptr);
    Form f(dlg);
    QCOMPARE(dlg.windowTitle(), PatrolDlg::tr("Sequence Resource Info"));
    QCOMPARE(f.pName->text(), QString());
    QCOMPARE(f.pInterval->text(), QStringLiteral("5"));
    QVERIFY(f.pEnable->isChecked());
    QCOMPARE(f.pList->GetRowCount(), 0);
    // Decoders offer no video to a sequence; the cameras do.
    QVERIFY(FindTreeNode(f.Model(), [](const TreeItem& item) { return item.m_bean.m_strText == "Lobby Entrance"; }));
    QVERIFY(!FindTreeNode(f.Model(), [](const TreeItem& item) { return item.m_bean.m_strText.startsWith("Output"); }));
}

// 250 rows plus 6 checked channels reach the limit of 256. A seventh check ("Yard") is undone, so
// the count stays at 6, and one message of kind 1 appears. Add then turns the 6 checks into rows
// (250 + 6 = 256) and clears the checks.
void TestPatrolDlg::limitOfChannels()
{
    PatrolDlg dlg(nullptr);
    Form f(dlg);
    AddRows(f.pList, m_lLobby, 250);
    for (const char* pszName : {"Lobby Entrance", "Parking Lot", "Server Room", "PTZ Dome", "Door Counter", "Aisle 1"})
        QVERIFY2(f.CheckNode(QString::fromUtf8(pszName)), pszName);
    QCOMPARE(f.Checked(), 6);
    QVERIFY(m_pMessages->All().isEmpty());
    QVERIFY(f.CheckNode(QStringLiteral("Yard")));
    QCOMPARE(f.Checked(), 6);
    QCOMPARE(m_pMessages->All(),
             QStringList{PatrolDlg::tr("The number of selected video channels reached the upper limit.")});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{1});
    f.pAdd->click();
    QCOMPARE(f.pList->GetRowCount(), 256);
    QCOMPARE(f.Checked(), 0);
}

// 250 rows plus one check leave room for 5 more. The group holds more than 5 cameras, so checking
// it is undone completely instead of being filled up to the limit.
void TestPatrolDlg::groupCheckOverLimitUndoneWhole()
{
    PatrolDlg dlg(nullptr);
    Form f(dlg);
    AddRows(f.pList, m_lLobby, 250);
    QVERIFY(f.CheckNode(QStringLiteral("Door Counter")));
    QCOMPARE(f.Checked(), 1);
    // The headquarters hold more than a dozen cameras: all of them or none.
    QVERIFY(f.CheckNode(QStringLiteral("Headquarters")));
    QCOMPARE(f.Checked(), 1);
    QCOMPARE(m_pMessages->All().size(), 1);
}

void TestPatrolDlg::addCopiesCheckedChannels()
{
    PatrolDlg dlg(nullptr);
    Form f(dlg);
    // Pressing Add with nothing checked only gives the message text that the device panel uses.
    f.pAdd->click();
    QCOMPARE(m_pMessages->All(), QStringList{DevicePanel::tr("Please select at least one channel.")});
    QCOMPARE(f.pList->GetRowCount(), 0);

    QVERIFY(f.CheckNode(QStringLiteral("PTZ Dome")));
    f.pAdd->click();
    // The same node is checked again because Add clears the checks, as limitOfChannels shows.
    QVERIFY(f.CheckNode(QStringLiteral("PTZ Dome")));
    f.pAdd->click();
    // The same channel may come twice; a new entry shows Sub where there is one.
    QCOMPARE(f.pList->GetRowCount(), 2);
    std::vector<CPatrolRes> lst;
    QVERIFY(f.pList->GetResList(lst));
    QCOMPARE(lst[0].m_lChnId, m_lDome);
    QCOMPARE(lst[1].m_lChnId, m_lDome);
    QCOMPARE(lst[0].m_nStream, 1);
    QCOMPARE(lst[0].m_nPreset, 0);
}

void TestPatrolDlg::okRefuses_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strRows");
    QTest::addColumn<int>("nFailCode");
    QTest::addColumn<QString>("strMessage");
    const QString strAddOne = PatrolDlg::tr("Please add at least one video channel.");
    // Each row is one reason for OK to refuse. "good" gives two rows for Lobby. "lost" gives two
    // rows for a channel id that is not on the site. "no stream" gives one row for the dome with
    // stream 2. A non-zero code makes the service's next PatrolAddElement fail with that code.
    QTest::newRow("empty name") << ""
                                << "good" << 0 << PatrolDlg::tr("Please enter sequence resource name.");
    QTest::newRow("no rows") << "Lobby"
                             << "" << 0 << strAddOne;
    QTest::newRow("only rows without channel") << "Lobby"
                                               << "lost" << 0 << strAddOne;
    QTest::newRow("row without stream") << "Lobby"
                                        << "no stream" << 0 << PatrolList::tr("Please select a stream type.");
    QTest::newRow("service refuses") << "Lobby"
                                     << "good" << int(SVC_ERR_DB_OPERATION)
                                     << TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION);
}

void TestPatrolDlg::okRefuses()
{
    QFETCH(QString, strName);
    QFETCH(QString, strRows);
    QFETCH(int, nFailCode);
    QFETCH(QString, strMessage);
    // The size is taken before the editor opens, so any element the refused OK might have stored
    // would show as a difference.
    const size_t nBefore = Stored().size();
    PatrolDlg dlg(nullptr);
    Form f(dlg);
    f.pName->setText(strName);
    // Every field is set away from its default so that the check after the refusal can tell "kept"
    // from "reset".
    f.pInterval->setText(QStringLiteral("12"));
    f.pRemark->setPlainText(QStringLiteral("east wing"));
    f.pEnable->setChecked(false);
    if (strRows == QLatin1String("good"))
        AddRows(f.pList, m_lLobby, 2);
    if (strRows == QLatin1String("lost"))
        AddRows(f.pList, MakeChnId(9999, 0), 2);
    if (strRows == QLatin1String("no stream")) {
        CPatrolRes res;
        res.m_lChnId = m_lDome;
        res.m_nStream = 2; // the dome has two streams
        f.pList->AddRes(res);
    }
    if (nFailCode != 0)
        SimControl::FailNext("PatrolAddElement", 1, nFailCode);
    f.pOk->click();
    QCOMPARE(m_pMessages->All(), QStringList{strMessage});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    // The editor is never accepted, so result() keeps its initial Rejected value.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(Stored().size(), nBefore);
    // Everything entered stays.
    QCOMPARE(f.pName->text(), strName);
    QCOMPARE(f.pInterval->text(), QStringLiteral("12"));
    QCOMPARE(f.pRemark->GetText(), QStringLiteral("east wing"));
    QVERIFY(!f.pEnable->isChecked());
    // The expected row count follows the setup: 0 for no rows, 1 for "no stream" and 2 for "good"
    // and "lost".
    QCOMPARE(f.pList->GetRowCount(), strRows.isEmpty() ? 0 : strRows == QLatin1String("no stream") ? 1 : 2);

    // Once the cause is gone, OK stores what was entered.
    if (strRows == QLatin1String("good")) {
        f.pName->setText(QStringLiteral("Lobby"));
        f.pOk->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        const std::list<CPatrolBean> lst = Stored();
        const CPatrolBean* pStored = Named(lst, "Lobby");
        QVERIFY(pStored);
        QCOMPARE(pStored->m_nInterval, 12);
        QCOMPARE(pStored->m_nEnable, 0);
        QCOMPARE(pStored->m_strRemark, std::string("east wing"));
        QCOMPARE(int(pStored->m_vecRes.size()), 2);
        // The rows were added with the default stream, and the Lobby camera is stored with stream
        // 1.
        QCOMPARE(pStored->m_vecRes[0].m_nStream, 1);
    }
}

void TestPatrolDlg::intervalNeverStoredEmpty_data()
{
    QTest::addColumn<QString>("strTyped");
    QTest::addColumn<QString>("strShown");
    QTest::addColumn<int>("nStored");
    // An empty field is filled with the least interval, 5, and refused once. 3 is raised to 5 and
    // 999 is lowered to 300, both on the first OK. 45 is kept.
    QTest::newRow("empty") << ""
                           << "5" << 5;
    QTest::newRow("below") << "3"
                           << "5" << 5;
    QTest::newRow("above") << "999"
                           << "300" << 300;
    QTest::newRow("within") << "45"
                            << "45" << 45;
}

void TestPatrolDlg::intervalNeverStoredEmpty()
{
    QFETCH(QString, strTyped);
    QFETCH(QString, strShown);
    QFETCH(int, nStored);
    PatrolDlg dlg(nullptr);
    Form f(dlg);
    f.pName->setText(QStringLiteral("Lobby"));
    AddRows(f.pList, m_lLobby, 1);
    f.pInterval->setText(strTyped);
    f.pOk->click();
    QCOMPARE(f.pInterval->text(), strShown);
    if (strTyped.isEmpty()) {
        // The operator sees the least interval and confirms it.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // The list from Stored() is a temporary here. The pointer is only tested within this
        // expression, so it is never used after the list is gone.
        QVERIFY(!Named(Stored(), "Lobby"));
        // The second OK confirms the 5 that is now in the field.
        f.pOk->click();
    }
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    const std::list<CPatrolBean> lst = Stored();
    QVERIFY(Named(lst, "Lobby"));
    QCOMPARE(Named(lst, "Lobby")->m_nInterval, nStored);
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestPatrolDlg::editKeepsIdAndSavesAutoStreams()
{
    CPatrolBean patrol;
    patrol.m_strName = "Edited";
    patrol.m_nInterval = 30;
    patrol.m_nEnable = 0;
    for (CHN_ID lChn : {m_lLobby, m_lCounter, m_lDome}) {
        CPatrolRes res;
        res.m_lChnId = lChn;
        // Stream 255 is stored as given. When the editor saves, it replaces this value per
        // channel, as checked below. Only the dome gets a preset, 2.
        res.m_nStream = 255;
        res.m_nPreset = lChn == m_lDome ? 2 : 0;
        patrol.m_vecRes.push_back(res);
    }
    // 0 means success, and the call fills patrol.m_lId, which PatrolGetElement uses below.
    QCOMPARE(Svc()->PatrolAddElement(patrol), 0);
    const size_t nBefore = Stored().size();

    // Passing the stored bean opens the editor on it, so OK updates that element. The unchanged
    // count shows that no second element was added.
    PatrolDlg dlg(&patrol);
    Form f(dlg);
    QCOMPARE(f.pName->text(), QStringLiteral("Edited"));
    QCOMPARE(f.pInterval->text(), QStringLiteral("30"));
    QVERIFY(!f.pEnable->isChecked());
    f.pOk->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(Stored().size(), nBefore);
    CPatrolBean stored;
    QCOMPARE(Svc()->PatrolGetElement(patrol.m_lId, stored), 0);
    QCOMPARE(stored.m_strName, std::string("Edited"));
    QCOMPARE(stored.m_nEnable, 0);
    QCOMPARE(int(stored.m_vecRes.size()), 3);
    // Sub where the channel has one, else Main; the preset stays.
    QCOMPARE(stored.m_vecRes[0].m_nStream, 1);
    // The second row is the Door Counter camera, which gets Main (0). Lobby and the dome get Sub
    // (1).
    QCOMPARE(stored.m_vecRes[1].m_nStream, 0);
    QCOMPARE(stored.m_vecRes[2].m_nStream, 1);
    QCOMPARE(stored.m_vecRes[2].m_nPreset, 2);
}

TORVEL_TEST_MAIN(TestPatrolDlg)
#include "tst_patrol_dlg.moc"
