// The Alarm Source step: the type tree of alarm groups, the devices or channels each group's
// types can be raised by and the sources they become, the limit of a plan's sources, and the
// panel and door sub-types added, removed and brought back by a loaded plan.

#include "alarmconfig_source.h"
#include "alarmconfig_srclist.h"
#include "alarmconfig_subtype.h"
#include "treemodel.h"
#include "treeviewex.h"

#include "ConfigBeans.h"
#include "SimControl.h"
#include "SiteLookup.h"
#include "TestMain.h"
#include "TestSite.h"
#include "TreeSearch.h"
#include "UiWatch.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

// The channel of that type and name on the named device; 0 when there is none.
CHN_ID ChannelOf(const std::string& strDevice, int nChnType, const std::string& strChannel)
{
    // Takes the first channel whose name matches exactly; 0 doubles as "not found", which is why
    // groups checks that the id it builds is above 0 before comparing.
    const CDeviceBean dev = testsupport::EncodingDeviceNamed(strDevice);
    std::list<CChannelBean> lstChn;
    CServiceManager::GetInstance()->DevGetChannelList(dev.m_lDevId, nChnType, 0, lstChn);
    // lstChn starts empty, so a device with no channel of that type skips the loop and the
    // function returns 0.
    for (const CChannelBean& chn : lstChn) {
        if (chn.m_strChnName == strChannel)
            return chn.m_lChnId;
    }
    return 0;
}

// Only the source part of the rule is set and the rest keeps its defaults; limit uses it to fill a
// plan with rows, and loadingBringsSubTypesBack uses it to load sub-typed sources.
CAlarmLinkRule Rule(int nType, int nSubType, long long lSrcId)
{
    CAlarmLinkRule rule;
    rule.m_src.m_nAlarmType = nType;
    rule.m_src.m_nSubType = nSubType;
    rule.m_src.m_lSrcId = lSrcId;
    return rule;
}

// A shown step with its three trees and its table.
struct Step
{
    Step()
    {
        // The fixed size and show() give the tree rows real on-screen rectangles, which Choose
        // needs for its mouse click. The empty rule list starts every Step with a plan that has no
        // sources.
        page.resize(1044, 577);
        page.SetLinkRules({});
        page.show();
        // The type tree is found by its object name; the panel, the source tree inside it and the
        // table are found by type, so each is the first child of that type.
        typeView = page.findChild<TreeViewEx*>(QStringLiteral("oAlarmTypeTree"));
        panel = page.findChild<AlarmSrcPanel*>();
        srcView = panel->findChild<TreeViewEx*>();
        list = page.findChild<AlarmConfigSrcList*>();
    }

    // A node matches only if it is an alarm-type node whose data equals nValue and whose parent's
    // data equals nGroup, so a value under another group is not taken. With no match the result is
    // an invalid index, which Choose turns into false and the sub-type test checks with isValid.
    QModelIndex TypeIndex(int nGroup, int nValue) const
    {
        const TreeItem* pNode = testsupport::FindTreeNode(typeView->model(), [=](const TreeItem& item) {
            return item.Parent() != nullptr && item.Parent()->m_bean.m_varData.toInt() == nGroup &&
                   item.m_bean.m_nNodeType == TREE_NODE_ALARM_TYPE && item.m_bean.m_varData.toInt() == nValue;
        });
        return pNode ? static_cast<TreeModel*>(typeView->model())->GetItemIndex(const_cast<TreeItem*>(pNode))
                     : QModelIndex();
    }

    // A click on the type node, left of any button it has.
    bool Choose(int nGroup, int nValue)
    {
        const QModelIndex index = TypeIndex(nGroup, nValue);
        if (!index.isValid())
            return false;
        // A child of a collapsed parent has an empty visual rectangle, so the parent is expanded
        // and the node scrolled into view before its rectangle is read.
        typeView->expand(index.parent());
        typeView->scrollTo(index);
        const QRect rc = typeView->visualRect(index);
        // The click lands 8 pixels in from the row's left edge, halfway down the row; for example,
        // a row starting at x 20 is clicked at x 28.
        QTest::mouseClick(typeView->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rc.left() + 8, rc.center().y()));
        return true;
    }

    // Presses a node button (100 add, 101 delete) as the view reports it.
    void PressButton(long nButton, QModelIndex index)
    {
        // The current index is set first so the view's state matches the node passed to the slot
        // with the button code; the slot is called directly instead of hit-testing the button.
        typeView->setCurrentIndex(index);
        page.OnClickAlarmTypeTree(nButton, index);
    }

    // In the texts, group captions are not indented and type nodes start with two spaces, as
    // typeTree relies on.
    QStringList TypeTexts() const { return testsupport::TreeTexts(typeView->model()); }
    QStringList SourceTexts() const { return testsupport::TreeTexts(srcView->model()); }

    // The first node whose text starts with the prefix is checked, so a node text with a count
    // suffix still matches its bare name. Checking a device node such as "NVR-HQ" checks its
    // channels too, as limit shows. Returns false when no node matches or the model refuses the
    // change.
    bool Check(const QString& strPrefix)
    {
        auto* pModel = static_cast<TreeModel*>(srcView->model());
        const TreeItem* pNode = testsupport::FindTreeNode(
            pModel, [&strPrefix](const TreeItem& item) { return item.m_bean.m_strText.startsWith(strPrefix); });
        if (pNode == nullptr)
            return false;
        return pModel->setData(pModel->GetItemIndex(const_cast<TreeItem*>(pNode)), Qt::Checked, Qt::CheckStateRole);
    }

    // btnStep1 moves the checked nodes of the source tree into the page's sources.
    void Add() { QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnStep1")), Qt::LeftButton); }

    // Each call reads the page's sources again, so the result reflects every Add made before it.
    QList<CAlarmSrcBean> Sources() const
    {
        QList<CAlarmSrcBean> lst;
        page.GetAlarmSources(lst);
        return lst;
    }

    // The four pointers are non-owning children found inside page; they are valid only while page
    // lives.
    AlarmConfigSource page;
    TreeViewEx* typeView = nullptr;
    AlarmSrcPanel* panel = nullptr;
    TreeViewEx* srcView = nullptr;
    AlarmConfigSrcList* list = nullptr;
};

// True when any line ends in a count such as "(0/8)"; groups uses it to tell trees whose nodes
// carry counts from trees whose nodes do not.
bool AnyCount(const QStringList& lines)
{
    for (const QString& s : lines) {
        if (s.contains(QRegularExpression(QStringLiteral("\\(\\d+/\\d+\\)$"))))
            return true;
    }
    return false;
}

} // namespace

class TestAlarmPlanSource : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typeTree();
    void groups_data();
    void groups();
    void nothingCheckedWarns();
    void limit_data();
    void limit();
    void loadingBringsSubTypesBack();
    void subTypesAddedAndRemoved();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

void TestAlarmPlanSource::init()
{
    // Each test gets a new logged-in site, and a failed login fails the test inside init.
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    // Messages is created after login and read by the tests through All, Kinds and Clear.
    m_pMessages.reset(new Messages());
}

void TestAlarmPlanSource::cleanup()
{
    // Cleanup runs in reverse of init. Watching stops first, then simulator faults and the changed
    // customized info are reset so the next test starts from the stock site.
    testsupport::StopWatching();
    m_pMessages.reset();
    SimControl::ClearFaults();
    SimControl::ResetCustomizedInfo();
    m_pSite.reset();
}

void TestAlarmPlanSource::typeTree()
{
    CCustomizedInfo custom;
    // The current customized info is read first so only the product name changes. It is handed to
    // the simulator before Step is built, so the type tree is created with the new name.
    QCOMPARE(m_pSite->svc()->GetSysConfig(900, custom), 0);
    custom.m_strProductName = "Site Console";
    SimControl::SetCustomizedInfo(custom);
    Step step;
    const QStringList texts = step.TypeTexts();
    QStringList groups;
    for (const QString& s : texts) {
        // Lines without the two-space indent are group captions.
        if (!s.startsWith(QLatin1Char(' ')))
            groups << s;
    }
    // caption order; the system group carries the product's name
    QCOMPARE(groups, (QStringList{"Alarm Control Panel", "Alarm Input", "Device", "Door Access Control",
                                  "External Alarm", "Site Console", "VCA", "Video Channel"}));
    // recovery types are no sources; sub-types and external kinds by their names
    QVERIFY(texts.contains(QStringLiteral("  Motion Detection Started")));
    QVERIFY(!texts.contains(QStringLiteral("  Motion Detection Ended")));
    QVERIFY(!texts.contains(QStringLiteral("  Temperature Alarm Cleared")));
    QVERIFY(texts.contains(QStringLiteral("  Zone Alarm")));
    QVERIFY(texts.contains(QStringLiteral("  Door Forced Open")));
    // Each external kind appears as its own type node.
    QVERIFY(texts.contains(QStringLiteral("  Seho Emergency Bell")));
    QVERIFY(texts.contains(QStringLiteral("  Hitec Emergency Bell")));
    // no type chosen: no source
    QCOMPARE(step.SourceTexts(), QStringList());
}

void TestAlarmPlanSource::groups_data()
{
    // Each row chooses one type node. It lists the bare names the source tree must and must not
    // show, and whether counts appear. It can then check one node and give the type, sub-type and
    // device or channel the resulting source must have.
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("shown"); // node texts, counts left out
    QTest::addColumn<QStringList>("notShown");
    QTest::addColumn<bool>("counts");
    QTest::addColumn<QString>("check"); // "" adds nothing
    QTest::addColumn<int>("type");      // of the source made
    QTest::addColumn<int>("subType");
    QTest::addColumn<QString>("device"); // the source's device, and channel of this type
    QTest::addColumn<int>("chnType");
    QTest::addColumn<QString>("channel"); // "" a device source

    // In the Device row the node checked is a device, so the source's id is a device id and the
    // source tree carries no counts.
    QTest::newRow("Device") << 5000 << 19 << QStringList{"NVR-HQ", "Alarm Host", "Door Controller"}
                            << QStringList{"Lobby Entrance", "Zone 1"} << false << "NVR-HQ" << 19 << 0 << "NVR-HQ" << 0
                            << "";
    // The System row has no source tree at all: texts must be empty and nothing is added.
    QTest::newRow("System") << 5001 << 301 << QStringList{} << QStringList{"NVR-HQ", "Alarm Host"} << false << "" << 0
                            << 0 << "" << 0 << "";
    QTest::newRow("Video Channel") << 5002 << 501 << QStringList{"Lobby Entrance", "Back Gate Cam"}
                                   << QStringList{"Alarm Host", "Door Controller", "Alarm Input 1"} << true
                                   << "Lobby Entrance" << 501 << 0 << "NVR-HQ" << 0 << "Lobby Entrance";
    QTest::newRow("VCA") << 5003 << 904 << QStringList{"Parking Lot"} << QStringList{"Main Door"} << true
                         << "Parking Lot" << 904 << 0 << "NVR-HQ" << 0 << "Parking Lot";
    QTest::newRow("Alarm Input") << 5004 << 601 << QStringList{"Alarm Input 1", "Dome Alarm Input"}
                                 << QStringList{"Lobby Entrance", "Zone 1", "Door Bell"} << true << "Alarm Input 2"
                                 << 601 << 0 << "NVR-HQ" << 2 << "Alarm Input 2";
    // In the Alarm Control Panel row the chosen node's value, 100101, becomes the source's
    // sub-type, while the source's type is 701.
    QTest::newRow("Alarm Control Panel") << 5005 << 100101 << QStringList{"Partition 1", "Zone 3"}
                                         << QStringList{"Main Door", "Lobby Entrance"} << true << "Zone 3" << 701
                                         << 100101 << "Alarm Host" << 6 << "Zone 3";
    QTest::newRow("Door Access Control") << 5006 << 100401 << QStringList{"Main Door", "Side Door"}
                                         << QStringList{"Zone 1", "Door Bell"} << true << "Side Door" << 801 << 100401
                                         << "Door Controller" << 7 << "Side Door";
    // External kind 0 makes a source of type 601, the same type as the Alarm Input row, from
    // channel type 9 on "Door Controller".
    QTest::newRow("External Alarm, kind 0")
        << 5007 << 0 << QStringList{"Door Bell"} << QStringList{"Main Door", "Alarm Input 1"} << true << "Door Bell"
        << 601 << 0 << "Door Controller" << 9 << "Door Bell";
    QTest::newRow("External Alarm, kind 1")
        << 5007 << 1 << QStringList{} << QStringList{"Door Bell"} << true << "" << 0 << 0 << "" << 0 << "";
}

void TestAlarmPlanSource::groups()
{
    QFETCH(int, group);
    QFETCH(int, value);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, notShown);
    QFETCH(bool, counts);
    QFETCH(QString, check);
    QFETCH(int, type);
    QFETCH(int, subType);
    QFETCH(QString, device);
    QFETCH(int, chnType);
    QFETCH(QString, channel);

    Step step;
    QVERIFY(step.Choose(group, value));
    const QStringList texts = step.SourceTexts();
    QStringList bare;
    // Leading spaces and any trailing count are cut off, so "  Alarm Input 1(0/1)" becomes "Alarm
    // Input 1" before the name lists are compared.
    for (QString s : texts)
        bare << s.trimmed().remove(QRegularExpression(QStringLiteral("\\(\\d+/\\d+\\)$")));
    for (const QString& s : shown)
        QVERIFY2(bare.contains(s), qPrintable(s + " not in " + texts.join(" | ")));
    for (const QString& s : notShown)
        QVERIFY2(!bare.contains(s), qPrintable(s + " in " + texts.join(" | ")));
    // An empty shown list means the tree must be wholly empty; otherwise whether any node carries
    // a count must equal the row's counts.
    if (shown.isEmpty())
        QCOMPARE(texts, QStringList());
    else
        QCOMPARE(AnyCount(texts), counts);

    if (check.isEmpty())
        return;
    QVERIFY(step.Check(check));
    step.Add();
    CAlarmSrcBean expected;
    expected.m_nAlarmType = type;
    expected.m_nSubType = subType;
    // The expected id is the device's id when the row names no channel, otherwise the channel's
    // id. The check that it is above 0 keeps a failed lookup from passing as 0 == 0.
    expected.m_lSrcId = channel.isEmpty() ? testsupport::EncodingDeviceNamed(device.toStdString()).m_lDevId
                                          : ChannelOf(device.toStdString(), chnType, channel.toStdString());
    QVERIFY(expected.m_lSrcId > 0);
    QCOMPARE(step.Sources().size(), 1);
    QVERIFY(step.Sources().first() == expected);
    QCOMPARE(m_pMessages->All(), QStringList());
    // the source tree is unchecked again
    QList<qint64> lstLeft;
    // After Add, neither the channel query nor the device query reports a checked node.
    QVERIFY(!step.panel->GetCheckedChannels(lstLeft, false));
    QVERIFY(!step.panel->GetCheckedDevices(lstLeft, false));

    // the same once more adds nothing; the channel under another type is another source
    QVERIFY(step.Check(check));
    step.Add();
    QCOMPARE(step.Sources().size(), 1);
    // Only for the Video Channel row: the same channel under type 503 is a new source, appended
    // second with the same id.
    if (group == 5002) {
        QVERIFY(step.Choose(5002, 503));
        QVERIFY(step.Check(check));
        step.Add();
        QCOMPARE(step.Sources().size(), 2);
        QCOMPARE(step.Sources().at(1).m_nAlarmType, 503);
        QCOMPARE(step.Sources().at(1).m_lSrcId, expected.m_lSrcId);
    }
}

void TestAlarmPlanSource::nothingCheckedWarns()
{
    // With no type chosen, Add warns about channels. Once a Device-group type is chosen the
    // warning names devices, so its wording follows the chosen group. Clear keeps only the second
    // warning in All.
    Step step;
    step.Add();
    QCOMPARE(m_pMessages->All(), QStringList{"Please select at least one channel."});
    QVERIFY(step.Choose(5000, 19));
    m_pMessages->Clear();
    step.Add();
    QCOMPARE(m_pMessages->All(), QStringList{"Please select at least one device."});
    QCOMPARE(step.Sources().size(), 0);
}

void TestAlarmPlanSource::limit_data()
{
    // rows preloaded sources plus the eight cameras of NVR-HQ: 120 + 8 = 128 passes, while 129 and
    // 130 are refused.
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("accepted");
    // NVR-HQ has eight cameras
    QTest::newRow("120 + 8") << 120 << true;
    QTest::newRow("121 + 8") << 121 << false;
    QTest::newRow("122 + 8") << 122 << false;
}

void TestAlarmPlanSource::limit()
{
    QFETCH(int, rows);
    QFETCH(bool, accepted);

    Step step;
    std::list<CAlarmLinkRule> lstRule;
    // Each rule gets its own id from 1000 upward, so the plan starts with rows distinct sources of
    // type 502.
    for (int i = 0; i < rows; ++i)
        lstRule.push_back(Rule(502, 0, 1000 + i));
    step.page.SetLinkRules(lstRule);
    QVERIFY(step.Choose(5002, 501));
    // Checking one camera first gives a state to fall back to; it takes the plan only to rows + 1,
    // at most 123. Clear drops anything that check reported, so only the device check's messages
    // are compared.
    QVERIFY(step.Check(QStringLiteral("Lobby Entrance")));
    m_pMessages->Clear();
    QVERIFY(step.Check(QStringLiteral("NVR-HQ")));
    QList<qint64> lstChecked;
    step.panel->GetCheckedChannels(lstChecked, false);
    // The limit is applied when the device node is checked, not at Add: a refused check leaves the
    // table at rows and the tree back at the single camera.
    if (accepted) {
        QCOMPARE(lstChecked.size(), 8);
        QCOMPARE(m_pMessages->All(), QStringList());
        step.Add();
        QCOMPARE(step.list->GetSourceCount(), 128);
    } else {
        // back to the one camera checked before
        QCOMPARE(lstChecked, QList<qint64>{ChannelOf("NVR-HQ", 0, "Lobby Entrance")});
        // A refused check shows one message of kind 1, and the table count stays at rows.
        QCOMPARE(m_pMessages->All(), QStringList{"The number of selected alarm sources reached the upper limit."});
        QCOMPARE(m_pMessages->Kinds(), QList<int>{1});
        QCOMPARE(step.list->GetSourceCount(), rows);
    }
}

void TestAlarmPlanSource::loadingBringsSubTypesBack()
{
    // The stored panel list holds only 100100 and the door list is empty. Call counts are reset
    // after this store so only the page's checks are counted.
    QCOMPARE(m_pSite->svc()->InitAlarmSubType({100100}, {}), 0);
    SimControl::ResetCallCounts();
    Step step;
    const CHN_ID lZone = ChannelOf("Alarm Host", 6, "Zone 1");
    const CHN_ID lDoor = ChannelOf("Door Controller", 7, "Main Door");
    // Of the four rules, the door sub-type 100402 and the panel sub-type 100101 are not stored,
    // the video rule has sub-type 0 and the panel sub-type 100100 is stored.
    step.page.SetLinkRules(
        {Rule(801, 100402, lDoor), Rule(701, 100101, lZone), Rule(501, 0, lZone), Rule(701, 100100, lZone)});
    // Three checks for four rules: only the rules with a non-zero sub-type are checked; the video
    // rule with sub-type 0 is not.
    QCOMPARE(SimControl::CallCount("CheckAlarmSubType"), 3);
    const QStringList texts = step.TypeTexts();
    const int nDoor = texts.indexOf(QStringLiteral("Door Access Control"));
    const int nPanel = texts.indexOf(QStringLiteral("Alarm Control Panel"));
    // The sub-types that were not stored are back in the tree: Invalid Card under the door group,
    // and a second panel type next to Zone Alarm.
    QCOMPARE(texts.mid(nDoor + 1, 1), QStringList{"  Invalid Card"});
    QCOMPARE(texts.mid(nPanel + 1, 2), (QStringList{"  Zone Alarm", "  Zone Tamper"}));
    std::list<long long> lstDoor;
    m_pSite->svc()->GetAlarmType(ALARM_GROUP_DOOR, lstDoor);
    // Loading also wrote the returned door sub-type to the stored list, which now holds exactly
    // 100402.
    QCOMPARE(lstDoor, std::list<long long>{100402});
    // the table lists the plan's sources in rule order
    QCOMPARE(step.Sources().size(), 4);
    QCOMPARE(step.Sources().at(0).m_nSubType, 100402);
}

void TestAlarmPlanSource::subTypesAddedAndRemoved()
{
    // The stored lists start with panel 100100 and door 100400.
    QCOMPARE(m_pSite->svc()->InitAlarmSubType({100100}, {100400}), 0);
    Step step;
    // "Invalid Card" chosen in the dialog of the door group's add button
    testsupport::WhenShown<AlarmConfigSubType>([](AlarmConfigSubType* pDlg) {
        auto* pModel = static_cast<TreeModel*>(pDlg->findChild<TreeViewEx*>()->model());
        const TreeItem* pNode = testsupport::FindTreeNode(
            pModel, [](const TreeItem& item) { return item.m_bean.m_strText == QLatin1String("Invalid Card"); });
        if (pNode != nullptr)
            pModel->setData(pModel->GetItemIndex(const_cast<TreeItem*>(pNode)), Qt::Checked, Qt::CheckStateRole);
        QTest::mouseClick(pDlg->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    // The first node with data 5006 is the door group's caption. Button 100 on it opens the
    // dialog, and QTRY waits until the new type node appears.
    const TreeItem* pDoorGroup = testsupport::FindTreeNode(
        step.typeView->model(), [](const TreeItem& item) { return item.m_bean.m_varData.toInt() == 5006; });
    QVERIFY(pDoorGroup != nullptr);
    step.PressButton(100,
                     static_cast<TreeModel*>(step.typeView->model())->GetItemIndex(const_cast<TreeItem*>(pDoorGroup)));
    QTRY_VERIFY(step.TypeIndex(5006, 100402).isValid());

    // a source of it, then the sub-type removed by its button
    QVERIFY(step.Choose(5006, 100402));
    QVERIFY(step.Check(QStringLiteral("Main Door")));
    step.Add();
    QCOMPARE(step.Sources().size(), 1);
    // Button 101 on the sub-type's node removes it: the stored door list goes back to 100400 and
    // the node leaves the tree.
    step.PressButton(101, step.TypeIndex(5006, 100402));
    std::list<long long> lstDoor;
    m_pSite->svc()->GetAlarmType(ALARM_GROUP_DOOR, lstDoor);
    QCOMPARE(lstDoor, std::list<long long>{100400});
    QTRY_VERIFY(!step.TypeIndex(5006, 100402).isValid());
    QVERIFY(step.TypeIndex(5006, 100400).isValid());
    // The source made from the removed sub-type stays in the table with sub-type 100402; removing
    // a type does not remove its sources.
    QCOMPARE(step.Sources().size(), 1);
    QCOMPARE(step.Sources().first().m_nSubType, 100402);
}

TORVEL_TEST_MAIN(TestAlarmPlanSource)
#include "tst_alarmplan_source.moc"
