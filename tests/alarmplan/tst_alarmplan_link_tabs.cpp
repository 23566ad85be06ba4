// The live-view, go-to-preset and alarm-output action tabs: the limits of 16 actions a source
// and 256 a plan, what each tab's tree offers, and rows that give back exactly what they were
// given: whole 64-bit channel ids, unknown channels, play times off the list, blank presets.

#include "alarmconfig_linklive.h"
#include "alarmconfig_linkpreset.h"
#include "alarmconfig_linkswitch.h"
#include "treemodel.h"

#include "TestMain.h"
#include "TestSite.h"
#include "TreeSearch.h"
#include "UiWatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

const QString kSourceLimit = QStringLiteral("Up to 16 triggered actions are allowed.");
const QString kPlanLimit = QStringLiteral("Up to 256 triggered actions of the same type (live view, goto preset, or "
                                          "alarm output) are allowed in one alarm plan.");
// The texts as the message bar shows them: cut at its width.
QStringList Shown(const QStringList& lstText)
{
    QStringList out;
    for (const QString& strText : lstText)
        out << PopMsg(0, strText, std::string(), -1, std::string()).strMsg;
    return out;
}

// Channels no device has: rows of a loaded rule that fill the table.
const CHN_ID kMissingBase = 0x7700000000LL;

// Finds the tab's device tree by its object name "oTree"; callers dereference the result, so a tab
// without that child fails the test by crashing rather than by a compare.
DevicePanel* TreeOf(QWidget* pTab)
{
    return pTab->findChild<DevicePanel*>(QStringLiteral("oTree"));
}

const QAbstractItemModel* TreeModelOf(QWidget* pTab)
{
    // Uses the first QTreeView inside the panel; its model is what TreeChannels walks, so node
    // order here is the tree order the limit tests rely on.
    return TreeOf(pTab)->findChild<QTreeView*>()->model();
}

QTableWidget* TableOf(QWidget* pTab)
{
    // The rows table: the helpers read column 0 as a check-box cell widget, column 1 as the
    // channel text and column 2 as the value combo box.
    return pTab->findChild<QTableWidget*>(QStringLiteral("oTable"));
}

// The channel nodes of the tab's tree, in tree order: (id, name).
QList<QPair<CHN_ID, QString>> TreeChannels(QWidget* pTab, int nNodeType)
{
    // Collects every node of the given type; the search callback always returns false so the walk
    // never stops early, and the id is read from m_varData as a full long long so high bits are
    // not lost.
    QList<QPair<CHN_ID, QString>> out;
    testsupport::FindTreeNode(TreeModelOf(pTab), [&out, nNodeType](const TreeItem& item) {
        if (item.m_bean.m_nNodeType == nNodeType)
            out.append({item.m_bean.m_varData.toLongLong(), item.m_bean.m_strText});
        return false;
    });
    return out;
}

CHN_ID TreeChannelNamed(QWidget* pTab, int nNodeType, const QString& strName)
{
    // Returns the first node with that exact text, or -1 when none matches; tests assert the
    // result is above 0 before using it.
    for (const auto& chn : TreeChannels(pTab, nNodeType)) {
        if (chn.second == strName)
            return chn.first;
    }
    return -1;
}

void CheckInTree(QWidget* pTab, const QList<CHN_ID>& lstChn, int nNodeType)
{
    // SetCheckedItems takes qint64 ids, so the CHN_ID list is copied over element by element
    // before all of them are checked at once.
    QList<qint64> lstId;
    for (CHN_ID lChn : lstChn)
        lstId << lChn;
    TreeOf(pTab)->SetCheckedItems(lstId, nNodeType, true);
}

void ClickAdd(QWidget* pTab)
{
    // Pressing btnStep1 is what moves the checked tree channels into the table, with the limit and
    // duplicate checks the tests observe.
    QTest::mouseClick(pTab->findChild<QPushButton*>(QStringLiteral("btnStep1")), Qt::LeftButton);
}

QStringList ChannelColumn(QWidget* pTab)
{
    QStringList out;
    QTableWidget* pTable = TableOf(pTab);
    // A row without an item in column 1 still yields an entry, an empty string, so the list length
    // always equals the row count.
    for (int nRow = 0; nRow < pTable->rowCount(); ++nRow)
        out << (pTable->item(nRow, 1) ? pTable->item(nRow, 1)->text() : QString());
    return out;
}

QComboBox* ValueCombo(QWidget* pTab, int nRow)
{
    // Null when column 2 of that row holds no widget or one that is not a QComboBox.
    return qobject_cast<QComboBox*>(TableOf(pTab)->cellWidget(nRow, 2));
}

CLinkLiveBean Live(CHN_ID lChn, int nTime)
{
    // Only channel and play time are set; every other field keeps its default.
    CLinkLiveBean b;
    b.lChnId = lChn;
    b.nPlayTime = nTime;
    return b;
}

// Loaded rows of channels no device has, and what each tab gives back.
void LoadMissing(QWidget* pTab, int nRows)
{
    // All three lists are built with the same ids, kMissingBase, kMissingBase + 1 and so on, so
    // the kind of tab decides only which setter receives them.
    std::list<CLinkLiveBean> lstLive;
    std::list<CLinkPresetBean> lstPreset;
    std::list<CLinkSwitchBean> lstSwitch;
    for (int i = 0; i < nRows; ++i) {
        lstLive.emplace_back();
        lstLive.back().lChnId = kMissingBase + i;
        lstPreset.emplace_back();
        lstPreset.back().lChnId = kMissingBase + i;
        lstSwitch.emplace_back();
        lstSwitch.back().lChnId = kMissingBase + i;
    }
    // The tab's type is found with qobject_cast; anything that is neither a live nor a preset tab
    // is taken to be an alarm-output tab.
    if (auto* pLive = qobject_cast<AlarmConfigLinkLive*>(pTab))
        pLive->SetLinkLive(lstLive);
    else if (auto* pPreset = qobject_cast<AlarmConfigLinkPreset*>(pTab))
        pPreset->SetLinkPreset(lstPreset);
    else
        qobject_cast<AlarmConfigLinkSwitch*>(pTab)->SetLinkSwitch(lstSwitch);
}

QList<CHN_ID> SavedChannels(QWidget* pTab)
{
    // Reads the rows back through the tab's getter, so the result is what a save would get, in row
    // order.
    QList<CHN_ID> out;
    if (auto* pLive = qobject_cast<AlarmConfigLinkLive*>(pTab)) {
        std::list<CLinkLiveBean> lst;
        pLive->GetLinkLive(lst);
        for (const CLinkLiveBean& b : lst)
            out << b.lChnId;
    } else if (auto* pPreset = qobject_cast<AlarmConfigLinkPreset*>(pTab)) {
        std::list<CLinkPresetBean> lst;
        pPreset->GetLinkPreset(lst);
        for (const CLinkPresetBean& b : lst)
            out << b.lChnId;
    } else {
        std::list<CLinkSwitchBean> lst;
        qobject_cast<AlarmConfigLinkSwitch*>(pTab)->GetLinkSwitch(lst);
        for (const CLinkSwitchBean& b : lst)
            out << b.lChnId;
    }
    return out;
}

// A tab of the kind, answering its count question with nOthers as the page would.
std::unique_ptr<QWidget> NewTab(const QString& strKind, qint32 nOthers)
{
    // Each tab asks how many actions of its kind the other sources hold by emitting its changed
    // signal with a qint32 reference; the connected lambda writes nOthers into it, and the tab
    // checks its rows plus that number against the 256-action plan limit.
    std::unique_ptr<QWidget> pTab;
    if (strKind == QLatin1String("live")) {
        auto* p = new AlarmConfigLinkLive;
        QObject::connect(p, &AlarmConfigLinkLive::link_live_changed, [nOthers](qint32& n) { n = nOthers; });
        pTab.reset(p);
    } else if (strKind == QLatin1String("preset")) {
        auto* p = new AlarmConfigLinkPreset;
        QObject::connect(p, &AlarmConfigLinkPreset::link_preset_changed, [nOthers](qint32& n) { n = nOthers; });
        pTab.reset(p);
    } else {
        auto* p = new AlarmConfigLinkSwitch;
        QObject::connect(p, &AlarmConfigLinkSwitch::link_switch_changed, [nOthers](qint32& n) { n = nOthers; });
        pTab.reset(p);
    }
    return pTab;
}

int NodeTypeOf(const QString& strKind)
{
    // Only the alarm-output tab lists TREE_NODE_ALARM_OUT nodes; the live and preset tabs both
    // list TREE_NODE_CAMERA nodes.
    return strKind == QLatin1String("switch") ? TREE_NODE_ALARM_OUT : TREE_NODE_CAMERA;
}

} // namespace

// Each slot runs against a freshly logged-in site with a new message recorder, so no checks, rows
// or messages carry over between cases.
class TestAlarmPlanLinkTabs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void limits_data();
    void limits();
    void nothingCheckedAddsNothing();
    void treesOfferTheirChannels_data();
    void treesOfferTheirChannels();
    void wholeChannelIdRoundTrip_data();
    void wholeChannelIdRoundTrip();
    void unknownChannelIsKept_data();
    void unknownChannelIsKept();
    void playTimes_data();
    void playTimes();
    void presets();
    void reloadedRowsForgetThePreviousSource();
    void checkAllAndDelete();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

void TestAlarmPlanLinkTabs::init()
{
    // Every case needs a logged-in site before any tab is made, because the tabs fill their trees
    // from it when constructed.
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages());
}

void TestAlarmPlanLinkTabs::cleanup()
{
    // Watching stops first, then the recorder and the site go, so no handler fires into a
    // destroyed Messages object.
    testsupport::StopWatching();
    m_pMessages.reset();
    m_pSite.reset();
}

void TestAlarmPlanLinkTabs::limits_data()
{
    QTest::addColumn<QString>("kind");
    // rows is the count of unknown-channel rows loaded before the add; the table grows from that
    // number.
    QTest::addColumn<int>("rows");    // loaded before adding
    QTest::addColumn<int>("others");  // actions of the kind in the other sources
    QTest::addColumn<int>("checked"); // channels checked in the tree
    QTest::addColumn<bool>("twice");  // add the same channels a second time
    QTest::addColumn<int>("added");
    QTest::addColumn<QStringList>("messages");

    // Worked numbers: 10 rows leave room for 6 under the 16 limit, so of 9 checked only 6 are
    // added. Next row: 5 + 248 = 253 leaves 3 under 256. Both-limits row: 12 rows leave 4, 12 +
    // 242 = 254 leaves 2, the smaller room wins and both messages appear.
    QTest::newRow("10 rows + 9 new") << "live" << 10 << 0 << 9 << false << 6 << QStringList{kSourceLimit};
    QTest::newRow("5 rows, 248 elsewhere, 6 new") << "live" << 5 << 248 << 6 << false << 3 << QStringList{kPlanLimit};
    QTest::newRow("both limits at once") << "live" << 12 << 242 << 6 << false << 2
                                         << QStringList{kSourceLimit, kPlanLimit};
    // With twice set the first add puts the 3 channels in, so the second add finds each one
    // already present and adds nothing without any message.
    QTest::newRow("all already present") << "live" << 10 << 0 << 3 << true << 0 << QStringList();
    // 10 + 6 reaches exactly 16, which is allowed and silent.
    QTest::newRow("exactly 16") << "live" << 10 << 0 << 6 << false << 6 << QStringList();
    QTest::newRow("preset: 15 rows + 2 new") << "preset" << 15 << 0 << 2 << false << 1 << QStringList{kSourceLimit};
    // 256 actions elsewhere leave no room at all, so even with no rows in the tab nothing is
    // added.
    QTest::newRow("preset: plan full") << "preset" << 0 << 256 << 2 << false << 0 << QStringList{kPlanLimit};
    // 1 row + 254 others = 255, so one of the two checked outputs fits.
    QTest::newRow("output: 255 in the plan") << "switch" << 1 << 254 << 2 << false << 1 << QStringList{kPlanLimit};
}

void TestAlarmPlanLinkTabs::limits()
{
    QFETCH(QString, kind);
    QFETCH(int, rows);
    QFETCH(int, others);
    QFETCH(int, checked);
    QFETCH(bool, twice);
    QFETCH(int, added);
    QFETCH(QStringList, messages);

    auto pTab = NewTab(kind, others);
    // Unknown channels fill the table so the limit is reached without touching any tree channel
    // that will be checked.
    LoadMissing(pTab.get(), rows);
    const auto lstTree = TreeChannels(pTab.get(), NodeTypeOf(kind));
    // The case needs at least as many tree channels as it checks; the message shows how many were
    // found.
    QVERIFY2(lstTree.size() >= checked, qPrintable(QString::number(lstTree.size())));
    QList<CHN_ID> lstChecked;
    for (int i = 0; i < checked; ++i)
        lstChecked << lstTree.at(i).first;
    CheckInTree(pTab.get(), lstChecked, NodeTypeOf(kind));
    // The first add in the twice case must succeed fully, so rows is raised by checked and
    // confirmed before the add being measured.
    if (twice) {
        ClickAdd(pTab.get());
        rows += checked;
        QCOMPARE(TableOf(pTab.get())->rowCount(), rows);
    }
    // Cleared here so only the messages of the measured add are compared.
    m_pMessages->Clear();
    ClickAdd(pTab.get());

    QCOMPARE(m_pMessages->All(), Shown(messages));
    // Each recorded message is expected to be of kind 0.
    QCOMPARE(m_pMessages->Kinds(), QVector<int>(messages.size(), 0).toList());
    QCOMPARE(TableOf(pTab.get())->rowCount(), rows + added);
    // the rows that got in are the first checked ones, in the tree's order
    const QList<CHN_ID> lstSaved = SavedChannels(pTab.get());
    // Only fresh adds are checked for order: the new rows must be the first added channels of the
    // checked list, taken in tree order.
    if (!twice)
        QCOMPARE(lstSaved.mid(rows), lstChecked.mid(0, added));
    // the tree keeps its checks
    QList<CHN_ID> lstStill;
    // Adding does not clear the tree's checks, whether all, some or none of the channels got in.
    TreeOf(pTab.get())->GetCheckedChannels(lstStill, false);
    QCOMPARE(lstStill.size(), checked);
}

void TestAlarmPlanLinkTabs::nothingCheckedAddsNothing()
{
    auto pTab = NewTab(QStringLiteral("live"), 0);
    // Two loaded rows make sure an empty add leaves existing rows alone.
    LoadMissing(pTab.get(), 2);
    ClickAdd(pTab.get());
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Please select at least one channel.")});
    QCOMPARE(TableOf(pTab.get())->rowCount(), 2);
}

void TestAlarmPlanLinkTabs::treesOfferTheirChannels_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("absent");

    // The live tree offers cameras, including the recorder's second camera, but not the siren
    // output.
    QTest::newRow("live view") << "live" << QStringList{"Lobby Entrance", "大厅入口", "PTZ Dome", "Aisle 2"}
                               << QStringList{"Siren"};
    // The preset tab lists only some cameras; Lobby Entrance and Aisle 1 are expected to be
    // missing from it.
    QTest::newRow("go to preset") << "preset" << QStringList{"PTZ Dome", "Aisle 2"}
                                  << QStringList{"Lobby Entrance", "Aisle 1", "Siren"};
    QTest::newRow("alarm output") << "switch" << QStringList{"Siren"} << QStringList{"Lobby Entrance", "PTZ Dome"};
}

void TestAlarmPlanLinkTabs::treesOfferTheirChannels()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, absent);

    auto pTab = NewTab(kind, 0);
    QStringList lstNames;
    // Names are gathered over all four node types so an absent name is caught even if it appears
    // under another type.
    for (int nType : {int(TREE_NODE_CAMERA), int(TREE_NODE_ALARM_OUT), int(TREE_NODE_ALARM_IN), int(TREE_NODE_DECODE)})
        for (const auto& chn : TreeChannels(pTab.get(), nType))
            lstNames << chn.second;
    for (const QString& strName : listed)
        QVERIFY2(lstNames.contains(strName), qPrintable(strName));
    for (const QString& strName : absent)
        QVERIFY2(!lstNames.contains(strName), qPrintable(strName));
    // The output tab's tree must have no camera nodes at all.
    if (kind == QLatin1String("switch"))
        QVERIFY(TreeChannels(pTab.get(), TREE_NODE_CAMERA).isEmpty());
}

void TestAlarmPlanLinkTabs::wholeChannelIdRoundTrip_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("channel");

    QTest::newRow("live: recorder's second camera") << "live"
                                                    << "大厅入口";
    QTest::newRow("preset: camera behind a recorder") << "preset"
                                                      << "Aisle 2";
    QTest::newRow("output") << "switch"
                            << "Siren";
}

void TestAlarmPlanLinkTabs::wholeChannelIdRoundTrip()
{
    QFETCH(QString, kind);
    QFETCH(QString, channel);

    auto pTab = NewTab(kind, 0);
    const CHN_ID lChn = TreeChannelNamed(pTab.get(), NodeTypeOf(kind), channel);
    QVERIFY(lChn > 0);
    // For camera tabs the channel id must exceed 32 bits, so any step that keeps only the low word
    // would show or save a different channel.
    if (kind != QLatin1String("switch"))
        QVERIFY2(lChn > 0xFFFFFFFFLL, "the case needs a channel whose id differs from its device's above the low word");
    CheckInTree(pTab.get(), {lChn}, NodeTypeOf(kind));
    ClickAdd(pTab.get());
    QCOMPARE(ChannelColumn(pTab.get()), QStringList{channel});
    QCOMPARE(SavedChannels(pTab.get()), QList<CHN_ID>{lChn});
    // the row is recognised as holding the channel: adding it again adds nothing
    ClickAdd(pTab.get());
    QCOMPARE(TableOf(pTab.get())->rowCount(), 1);
    QCOMPARE(m_pMessages->All(), QStringList());

    // and a loaded record shows that channel, not its device's first, and saves it back
    auto pLoaded = NewTab(kind, 0);
    // A fresh tab loaded with the id alone must resolve it to the same name and return the same
    // id.
    if (auto* pLive = qobject_cast<AlarmConfigLinkLive*>(pLoaded.get())) {
        CLinkLiveBean b;
        b.lChnId = lChn;
        pLive->SetLinkLive({b});
    } else if (auto* pPreset = qobject_cast<AlarmConfigLinkPreset*>(pLoaded.get())) {
        CLinkPresetBean b;
        b.lChnId = lChn;
        pPreset->SetLinkPreset({b});
    } else {
        CLinkSwitchBean b;
        b.lChnId = lChn;
        qobject_cast<AlarmConfigLinkSwitch*>(pLoaded.get())->SetLinkSwitch({b});
    }
    QCOMPARE(ChannelColumn(pLoaded.get()), QStringList{channel});
    QCOMPARE(SavedChannels(pLoaded.get()), QList<CHN_ID>{lChn});
}

void TestAlarmPlanLinkTabs::unknownChannelIsKept_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("live") << "live";
    QTest::newRow("preset") << "preset";
    QTest::newRow("output") << "switch";
}

void TestAlarmPlanLinkTabs::unknownChannelIsKept()
{
    QFETCH(QString, kind);
    auto pTab = NewTab(kind, 0);
    LoadMissing(pTab.get(), 2);
    // A channel no device has is shown as its id in decimal and still saved unchanged.
    QCOMPARE(ChannelColumn(pTab.get()),
             (QStringList{QString::number(kMissingBase), QString::number(kMissingBase + 1)}));
    QCOMPARE(SavedChannels(pTab.get()), (QList<CHN_ID>{kMissingBase, kMissingBase + 1}));
}

void TestAlarmPlanLinkTabs::playTimes_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("choices");

    // Seven fixed choices; 60 and 3600 are among them. 45 and 120 are not, so each adds an eighth
    // item showing that value, and -1 shows and saves as 30 seconds.
    QTest::newRow("one of the choices") << 60 << "1 Minute(s)" << 60 << 7;
    QTest::newRow("the longest") << 3600 << "60 Minute(s)" << 3600 << 7;
    QTest::newRow("off the list, seconds") << 45 << "45 Second(s)" << 45 << 8;
    QTest::newRow("off the list, minutes") << 120 << "2 Minute(s)" << 120 << 8;
    QTest::newRow("-1: the default") << -1 << "30 Second(s)" << 30 << 7;
}

void TestAlarmPlanLinkTabs::playTimes()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(int, saved);
    QFETCH(int, choices);

    AlarmConfigLinkLive tab;
    CLinkLiveBean b;
    b.lChnId = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    b.nPlayTime = stored;
    tab.SetLinkLive({b});
    // Row 0 must hold a combo box for the play time.
    QComboBox* pCombo = ValueCombo(&tab, 0);
    QVERIFY(pCombo);
    QCOMPARE(pCombo->currentText(), shown);
    // the seven choices are always there, an extra one in its place among them
    QCOMPARE(pCombo->itemText(0), QStringLiteral("10 Second(s)"));
    // 3600 stays the last item even when an off-list value is inserted among the choices.
    QCOMPARE(pCombo->findData(3600), pCombo->count() - 1);
    QCOMPARE(pCombo->count(), choices);
    std::list<CLinkLiveBean> lst;
    tab.GetLinkLive(lst);
    QCOMPARE(lst.size(), size_t(1));
    QCOMPARE(lst.front().nPlayTime, saved);
    QCOMPARE(lst.front().lChnId, b.lChnId);
    // a row added from the tree starts at 30 seconds
    tab.SetLinkLive({});
    CheckInTree(&tab, {b.lChnId}, TREE_NODE_CAMERA);
    ClickAdd(&tab);
    QCOMPARE(ValueCombo(&tab, 0)->currentText(), QStringLiteral("30 Second(s)"));
}

void TestAlarmPlanLinkTabs::presets()
{
    AlarmConfigLinkPreset tab;
    const CHN_ID lDome = TreeChannelNamed(&tab, TREE_NODE_CAMERA, QStringLiteral("PTZ Dome"));
    QVERIFY(lDome > 0);
    // This bean keeps the default preset number: the combo shows a single space and the getter
    // returns 0.
    CLinkPresetBean none;
    none.lChnId = lDome;
    CLinkPresetBean second = none;
    second.nPresetNo = 2;
    tab.SetLinkPreset({none, second});
    QCOMPARE(ValueCombo(&tab, 0)->currentText(), QStringLiteral(" "));
    QCOMPARE(ValueCombo(&tab, 1)->currentText(), QStringLiteral("2"));
    std::list<CLinkPresetBean> lst;
    tab.GetLinkPreset(lst);
    QCOMPARE(lst.front().nPresetNo, 0);
    QCOMPARE(lst.back().nPresetNo, 2);

    // choosing from the camera's list saves that preset's number
    QComboBox* pCombo = ValueCombo(&tab, 0);
    // The lookup of "2[Reception]" is made with the popup open, and item 0 stays the blank entry.
    pCombo->showPopup();
    const int nReception = pCombo->findText(QStringLiteral("2[Reception]"));
    QVERIFY(nReception > 0);
    QCOMPARE(pCombo->itemText(0), QStringLiteral(" "));
    // Picking the named entry must save its number, 2, and keep the channel.
    pCombo->setCurrentIndex(nReception);
    pCombo->hidePopup();
    tab.GetLinkPreset(lst);
    QCOMPARE(lst.front().nPresetNo, 2);
    QCOMPARE(lst.front().lChnId, lDome);
}

void TestAlarmPlanLinkTabs::reloadedRowsForgetThePreviousSource()
{
    // Another source's rows land in the rows the table already has: nothing of the first may stay.
    AlarmConfigLinkLive live;
    const CHN_ID lLobby = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    const CHN_ID lParking = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
    live.SetLinkLive({Live(lLobby, 45), Live(lParking, 300), Live(lLobby, 10)});
    // Row 0 is checked before the reload to prove the check is reset when the row is reused.
    qobject_cast<QCheckBox*>(TableOf(&live)->cellWidget(0, 0))->setChecked(true);
    live.SetLinkLive({Live(lParking, 60), Live(kMissingBase, -1)});
    QCOMPARE(ChannelColumn(&live), (QStringList{QStringLiteral("Parking Lot"), QString::number(kMissingBase)}));
    // Three rows became two: the reused row 0 is unchecked again.
    QVERIFY(!qobject_cast<QCheckBox*>(TableOf(&live)->cellWidget(0, 0))->isChecked());
    // Row 0 had an extra item for 45 seconds; after reload with 60, which is on the list, only the
    // seven fixed choices remain.
    QCOMPARE(ValueCombo(&live, 0)->count(), 7);
    QCOMPARE(ValueCombo(&live, 0)->currentText(), QStringLiteral("1 Minute(s)"));
    // The unknown channel's -1 shows as the 30-second value.
    QCOMPARE(ValueCombo(&live, 1)->currentText(), QStringLiteral("30 Second(s)"));
    std::list<CLinkLiveBean> lst;
    live.GetLinkLive(lst);
    QCOMPARE(lst.size(), size_t(2));
    QCOMPARE(lst.front().nPlayTime, 60);
    QCOMPARE(lst.back().lChnId, kMissingBase);

    // a preset row now on another camera lists that camera's presets
    AlarmConfigLinkPreset preset;
    const CHN_ID lDome = TreeChannelNamed(&preset, TREE_NODE_CAMERA, QStringLiteral("PTZ Dome"));
    const CHN_ID lAisle = TreeChannelNamed(&preset, TREE_NODE_CAMERA, QStringLiteral("Aisle 2"));
    CLinkPresetBean onDome;
    onDome.lChnId = lDome;
    onDome.nPresetNo = 2;
    CLinkPresetBean onAisle;
    onAisle.lChnId = lAisle;
    preset.SetLinkPreset({onDome});
    // Loading Aisle 2's row into the row that held the dome's must replace the preset list and
    // clear the previous choice.
    preset.SetLinkPreset({onAisle});
    QComboBox* pCombo = ValueCombo(&preset, 0);
    QCOMPARE(pCombo->currentText(), QStringLiteral(" "));
    pCombo->showPopup();
    // Gate A belongs to Aisle 2; the dome's Reception entry must not remain.
    QVERIFY(pCombo->findText(QStringLiteral("1[Gate A]")) > 0);
    QCOMPARE(pCombo->findText(QStringLiteral("2[Reception]")), -1);
    pCombo->hidePopup();
}

void TestAlarmPlanLinkTabs::checkAllAndDelete()
{
    AlarmConfigLinkSwitch tab;
    LoadMissing(&tab, 5);
    QTableWidget* pTable = TableOf(&tab);
    // Column 0 of each row holds the check box.
    auto check = [pTable](int nRow) { return qobject_cast<QCheckBox*>(pTable->cellWidget(nRow, 0)); };
    auto checks = [pTable, check]() {
        QList<bool> out;
        for (int nRow = 0; nRow < pTable->rowCount(); ++nRow)
            out << check(nRow)->isChecked();
        return out;
    };
    // A point 10 pixels into header section 0, the check-all column.
    const int nHeaderX = pTable->horizontalHeader()->sectionViewportPosition(0) + 10;
    auto clickHeader = [pTable, nHeaderX]() {
        QTest::mouseClick(pTable->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(nHeaderX, pTable->horizontalHeader()->height() / 2));
    };
    // With one of five rows checked the header checks every row; a second press, with all checked,
    // unchecks every row.
    check(1)->setChecked(true);
    clickHeader();
    QCOMPARE(checks(), QVector<bool>(5, true).toList());
    clickHeader();
    QCOMPARE(checks(), QVector<bool>(5, false).toList());

    check(1)->setChecked(true);
    check(3)->setChecked(true);
    // Rows 1 and 3 are deleted, so ids +0, +2 and +4 remain in order.
    QTest::mouseClick(tab.findChild<QPushButton*>(QStringLiteral("IconToolBtn_Del")), Qt::LeftButton);
    QCOMPARE(SavedChannels(&tab), (QList<CHN_ID>{kMissingBase, kMissingBase + 2, kMissingBase + 4}));

    // the header of an empty table does nothing
    tab.SetLinkSwitch({});
    clickHeader();
    QCOMPARE(pTable->rowCount(), 0);
}

TORVEL_TEST_MAIN(TestAlarmPlanLinkTabs)
#include "tst_alarmplan_link_tabs.moc"
