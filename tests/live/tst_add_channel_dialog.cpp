// The channel-selection dialog: what its tree offers (video channels of video devices only),
// the limit of channels handed over at once, duplicates kept, cancelling and failed lists.

#include "TestMain.h"
#include "add_channel_dialog.h"
#include "coll_chn_panel.h"
#include "pop_info.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::TestSite;

namespace {

// The messages the bar was given since the recorder started.
class Messages : public QObject
{
public:
    // Collects the text and type of each message the bar passes on through already_show_msg.
    Messages()
    {
        PopInfo* pBar = PopInfo::GetInstance();
        pBar->SetInterval(600000);
        connect(pBar, &PopInfo::already_show_msg, this, [this](PopMsg& msg) {
            lstShown << msg.strMsg;
            lstKinds << msg.nType;
        });
    }
    // Releases the singleton bar so the next test function starts with a fresh one.
    ~Messages() override { PopInfo::ReleaseInstance(); }
    // Every message so far: closing the bar hands on the waiting ones.
    QStringList All()
    {
        PopInfo::GetInstance()->reject();
        // Returns a copy; the recorder keeps collecting.
        return lstShown;
    }

    QStringList lstShown;
    QList<int> lstKinds;
};

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

TreeModel* ModelOf(AddChannelDialog& dlg)
{
    // Takes the first TreeViewEx in the dialog; static_cast relies on its model being a TreeModel.
    return static_cast<TreeModel*>(dlg.findChild<TreeViewEx*>()->model());
}

CollChnPanel* TreeOf(AddChannelDialog& dlg)
{
    return dlg.findChild<CollChnPanel*>();
}

QList<TreeItem*> AllNodes(TreeModel* pModel)
{
    QList<TreeItem*> all;
    pModel->GetAllItems(nullptr, all);
    return all;
}

// Ids of nCount video channels of the site that the tree shows in exactly one node each.
QList<qint64> SingleNodeChannels(TreeModel* pModel, int nCount)
{
    QHash<qlonglong, int> hashNodes;
    QList<qlonglong> lstOrder;
    for (const TreeItem* item : AllNodes(pModel)) {
        if (item->m_bean.m_nNodeType != TREE_NODE_CAMERA)
            continue;
        const qlonglong lId = item->m_bean.m_varData.toLongLong();
        // Post-increment: the test is true only on the first sighting of an id.
        if (hashNodes[lId]++ == 0)
            lstOrder << lId;
    }
    QList<qint64> lstOut;
    for (qlonglong lId : lstOrder) {
        if (lstOut.size() == nCount)
            break;
        if (hashNodes.value(lId) == 1)
            lstOut << lId;
    }
    return lstOut;
}

QPushButton* Button(AddChannelDialog& dlg, const char* pszName)
{
    return dlg.findChild<QPushButton*>(QLatin1String(pszName));
}

} // namespace

class TestAddChannelDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void limitOfChannels_data();
    void limitOfChannels();
    void treeOffersVideoChannelsOfVideoDevices();
    void channelInTwoNodesHandedOverTwice();
    void cancelHandsOverNothing();
    void failedChannelListIsTold_data();
    void failedChannelListIsTold();

private:
    std::unique_ptr<Messages> m_pMessages;
};

// Registered so these types can travel in queued signals and be read back from QSignalSpy's
// QVariants.
void TestAddChannelDialog::initTestCase()
{
    // As the program registers them at start-up.
    qRegisterMetaType<CHN_ID>("CHN_ID");
    qRegisterMetaType<ORG_ID>("ORG_ID");
    qRegisterMetaType<QList<CHN_ID>>("QList<CHN_ID>");
}

void TestAddChannelDialog::init()
{
    // A fresh recorder and bar for each test function.
    m_pMessages.reset(new Messages);
}

void TestAddChannelDialog::cleanup()
{
    m_pMessages.reset();
}

void TestAddChannelDialog::limitOfChannels_data()
{
    QTest::addColumn<int>("nTicked");
    QTest::addColumn<bool>("bHanded");
    QTest::addColumn<QString>("strMessage");
    QTest::newRow("none") << 0 << false << "Please select at least one item.";
    QTest::newRow("one") << 1 << true << "";
    QTest::newRow("1024") << 1024 << true << "";
    // 1024 is accepted and 1025 refused; an empty selection is refused with its own message.
    QTest::newRow("1025") << 1025 << false << "Up to 1024 channels are allowed.";
}

void TestAddChannelDialog::limitOfChannels()
{
    QFETCH(int, nTicked);
    QFETCH(bool, bHanded);
    QFETCH(QString, strMessage);
    // Thousands of channels to choose from.
    TestSite site(QStringLiteral("large"), 1);
    QVERIFY(site.isValid());
    QCOMPARE(site.login(), 0);

    // 77 is expected back as the first argument of add_channels.
    AddChannelDialog dlg(77, 1);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Select Channels"));
    const QList<qint64> lstTick = SingleNodeChannels(ModelOf(dlg), nTicked);
    // Guards that the site offers enough channels for the row.
    QCOMPARE(lstTick.size(), nTicked);
    if (nTicked > 0)
        TreeOf(dlg)->SetCheckedItems(lstTick, TREE_NODE_CAMERA, true);
    QSignalSpy spyAdd(&dlg, &AddChannelDialog::add_channels);
    Button(dlg, "btnOk")->click();

    QCOMPARE(spyAdd.count(), bHanded ? 1 : 0);
    QCOMPARE(dlg.result(), bHanded ? int(QDialog::Accepted) : int(QDialog::Rejected));
    if (bHanded) {
        QCOMPARE(spyAdd.at(0).at(0).toLongLong(), 77LL);
        QList<CHN_ID> lstHanded = spyAdd.at(0).at(1).value<QList<CHN_ID>>();
        QCOMPARE(lstHanded.size(), nTicked);
        // Sorted on both sides because the handed-over order need not match the tick order.
        std::sort(lstHanded.begin(), lstHanded.end());
        QList<qint64> lstExpected = lstTick;
        std::sort(lstExpected.begin(), lstExpected.end());
        QCOMPARE(lstHanded, lstExpected);
        QVERIFY(m_pMessages->All().isEmpty());
    } else {
        QCOMPARE(m_pMessages->All(), QStringList{strMessage});
        // A refusal gives one message, of kind 0.
        QCOMPARE(m_pMessages->lstKinds, QList<int>{0});
        // A refused selection keeps its ticks.
        QList<CHN_ID> lstStill;
        TreeOf(dlg)->GetCheckedChannels(lstStill, true);
        QCOMPARE(lstStill.size(), nTicked);
    }
}

void TestAddChannelDialog::treeOffersVideoChannelsOfVideoDevices()
{
    LoggedInSite site;
    QVERIFY(site.isLoggedIn());
    AddChannelDialog dlg(1, 0);
    QStringList lstTexts;
    for (const TreeItem* item : AllNodes(ModelOf(dlg))) {
        lstTexts << item->m_bean.m_strText;
        // Mask of node types for non-video channels; types are tested as bit flags, so one AND
        // catches any of them.
        const int nOtherChannels = TREE_NODE_DECODE | TREE_NODE_ALARM_IN | TREE_NODE_ALARM_OUT | TREE_NODE_DEV_AUDIO |
                                   TREE_NODE_CAM_AUDIO | TREE_NODE_ACCESS_POINT | TREE_NODE_DOOR;
        QVERIFY2((item->m_bean.m_nNodeType & nOtherChannels) == 0, qPrintable(item->m_bean.m_strText));
    }
    auto shown = [&](const QString& strPrefix) {
        for (const QString& str : lstTexts) {
            if (str.startsWith(strPrefix))
                return true;
        }
        return false;
    };
    // Recorders, cameras and the plate camera (class 5) give video.
    QVERIFY(shown(QStringLiteral("NVR-HQ")));
    QVERIFY(shown(QStringLiteral("Lobby Entrance")));
    QVERIFY(shown(QStringLiteral("车牌 Plate Gate")));
    // The decoder, the alarm host and the door controller do not, nor do audio or alarm channels.
    QVERIFY(!shown(QStringLiteral("Decoder-01")));
    QVERIFY(!shown(QStringLiteral("Output 1")));
    QVERIFY(!shown(QStringLiteral("Partition 1")));
    QVERIFY(!shown(QStringLiteral("Main Door")));
    QVERIFY(!shown(QStringLiteral("Alarm Input 1")));
    QVERIFY(!shown(QStringLiteral("NVR-HQ Audio")));
    // The logical groups come with their channels.
    QVERIFY(shown(QStringLiteral("Monitoring Center")));
    QVERIFY(shown(QStringLiteral("Entrances")));
}

void TestAddChannelDialog::channelInTwoNodesHandedOverTwice()
{
    LoggedInSite site;
    QVERIFY(site.isLoggedIn());
    AddChannelDialog dlg(5, 1);
    qlonglong lLobby = -1;
    int nNodes = 0;
    for (const TreeItem* item : AllNodes(ModelOf(dlg))) {
        if (item->m_bean.m_nNodeType == TREE_NODE_CAMERA && item->m_bean.m_strText == QLatin1String("Lobby Entrance")) {
            lLobby = item->m_bean.m_varData.toLongLong();
            ++nNodes;
        }
    }
    // The recorder's channel, and the same channel in two logical groups.
    QCOMPARE(nNodes, 3);
    // Ticking the one id checks all three nodes, and the channel is expected three times with no
    // duplicates removed.
    TreeOf(dlg)->SetCheckedItems({lLobby}, TREE_NODE_CAMERA, true);
    QSignalSpy spyAdd(&dlg, &AddChannelDialog::add_channels);
    Button(dlg, "btnOk")->click();
    QCOMPARE(spyAdd.count(), 1);
    QCOMPARE(spyAdd.at(0).at(1).value<QList<CHN_ID>>(), QList<CHN_ID>({lLobby, lLobby, lLobby}));
}

void TestAddChannelDialog::cancelHandsOverNothing()
{
    LoggedInSite site;
    QVERIFY(site.isLoggedIn());
    AddChannelDialog dlg(5, 1);
    TreeOf(dlg)->SetCheckedItems(SingleNodeChannels(ModelOf(dlg), 3), TREE_NODE_CAMERA, true);
    QSignalSpy spyAdd(&dlg, &AddChannelDialog::add_channels);
    // open() shows the dialog without blocking, so the test can click Cancel.
    dlg.open();
    Button(dlg, "btnCancel")->click();
    QCOMPARE(spyAdd.count(), 0);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!dlg.isVisible());
}

void TestAddChannelDialog::failedChannelListIsTold_data()
{
    QTest::addColumn<QString>("strOperation");
    QTest::newRow("device channels") << "DevGetChannelList";
    QTest::newRow("group channels") << "DevGetLogicChannelList";
}

void TestAddChannelDialog::failedChannelListIsTold()
{
    QFETCH(QString, strOperation);
    LoggedInSite site;
    QVERIFY(site.isLoggedIn());
    // Fails during the dialog's own rebuild with its use: the tree's first builds come before.
    CollChnPanel probe;
    // Makes the next call of the named operation fail once with a database error, whose text the
    // bar is expected to show.
    SimControl::FailNext(strOperation.toStdString(), 1, SVC_ERR_DB_OPERATION);
    probe.SetMode(1);
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
    // The rest of the tree is there.
    QList<TreeItem*> all;
    static_cast<TreeModel*>(probe.findChild<TreeViewEx*>()->model())->GetAllItems(nullptr, all);
    // More than 10 items remain: one failed list does not empty the tree.
    QVERIFY(all.size() > 10);
}

TORVEL_TEST_MAIN(TestAddChannelDialog)
#include "tst_add_channel_dialog.moc"
