// Alarm plans in the stand-in: every list of every rule through the store and back, rules kept,
// added and dropped by a modification, the limits and names it refuses, the batches, the
// events of every change, the seeded plans and the templates the plans name.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <memory>
#include <mutex>
#include <set>
#include <tuple>
#include <vector>

using testsupport::TestSite;
using testsupport::VideoChannelNamed;

namespace {

CServiceManager* PlanSvc()
{
    return CServiceManager::GetInstance();
}

// Records only the type and p1 of each plan event; Take waits for delivery and then swaps the list
// out under the lock, leaving it empty.
class PlanEvents : public IObserver<CEventBean>
{
public:
    void Update(CEventBean& e) override
    {
        std::lock_guard<std::mutex> lock(m);
        events.emplace_back(e.m_nEventType, e.m_lParam1);
    }
    std::vector<std::pair<int, long long>> Take()
    {
        SimControl::WaitEventsDelivered();
        std::lock_guard<std::mutex> lock(m);
        std::vector<std::pair<int, long long>> out;
        out.swap(events);
        return out;
    }
    std::mutex m;
    std::vector<std::pair<int, long long>> events;
};

// Every field of every kind, base fields first.
auto BaseTie(const CLinkActBean& b)
{
    // Packs the four base fields into one tuple, so each Same compares them with a single == and
    // linkActionDefaults can match them against fixed values.
    return std::make_tuple(b.m_lReserved1, b.m_lReserved2, b.m_lReserved3, b.m_nReserved);
}
// Wall actions are compared by task id and play time only, because they carry no base fields.
bool Same(const CLinkWallBean& a, const CLinkWallBean& b)
{
    return a.lTaskId == b.lTaskId && a.nPlayTime == b.nPlayTime;
}
bool Same(const CLinkPresetBean& a, const CLinkPresetBean& b)
{
    return BaseTie(a) == BaseTie(b) && a.lChnId == b.lChnId && a.nPresetNo == b.nPresetNo && a.strText1 == b.strText1 &&
           a.strText2 == b.strText2;
}
bool Same(const CLinkLiveBean& a, const CLinkLiveBean& b)
{
    return BaseTie(a) == BaseTie(b) && a.lChnId == b.lChnId && a.nPlayTime == b.nPlayTime && a.strText == b.strText;
}
bool Same(const CLinkSwitchBean& a, const CLinkSwitchBean& b)
{
    return BaseTie(a) == BaseTie(b) && a.lChnId == b.lChnId && a.nReserved == b.nReserved && a.strText1 == b.strText1 &&
           a.strText2 == b.strText2;
}
bool Same(const CLinkTvwallBean& a, const CLinkTvwallBean& b)
{
    return BaseTie(a) == BaseTie(b) && a.lReserved == b.lReserved;
}
bool Same(const CLinkDXTvwallBean& a, const CLinkDXTvwallBean& b)
{
    return BaseTie(a) == BaseTie(b) && a.lReserved1 == b.lReserved1 && a.lReserved2 == b.lReserved2 &&
           a.nReserved == b.nReserved;
}
bool Same(const CLinkStoreBean& a, const CLinkStoreBean& b)
{
    return BaseTie(a) == BaseTie(b);
}
// The overload for strings lets SameList handle lstText like the bean lists.
bool Same(const std::string& a, const std::string& b)
{
    return a == b;
}
// Two lists match only with equal sizes and pairwise Same in order, so two swapped elements count
// as a difference.
template <class T> bool SameList(const std::list<T>& a, const std::list<T>& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const T& x, const T& y) { return Same(x, y); });
}

// Which of the eight lists differ, by name, so that a failure says which one.
QStringList DifferentLists(const CLinkActSet& a, const CLinkActSet& b)
{
    // Returns the names of the lists that differ, empty when all eight match; comparing the result
    // to an empty QStringList makes a failure print those names.
    QStringList out;
    if (!SameList(a.lstWall, b.lstWall))
        out << QStringLiteral("lstWall");
    if (!SameList(a.lstPreset, b.lstPreset))
        out << QStringLiteral("lstPreset");
    if (!SameList(a.lstLive, b.lstLive))
        out << QStringLiteral("lstLive");
    if (!SameList(a.lstSwitch, b.lstSwitch))
        out << QStringLiteral("lstSwitch");
    if (!SameList(a.lstTvwall, b.lstTvwall))
        out << QStringLiteral("lstTvwall");
    if (!SameList(a.lstDXTvwall, b.lstDXTvwall))
        out << QStringLiteral("lstDXTvwall");
    if (!SameList(a.lstStore, b.lstStore))
        out << QStringLiteral("lstStore");
    if (!SameList(a.lstText, b.lstText))
        out << QStringLiteral("lstText");
    return out;
}

// Sets the four base fields on the copy it receives and returns that copy.
template <class T> T WithBase(T x, long long l1, long long l2, long long l3, int n)
{
    x.m_lReserved1 = l1;
    x.m_lReserved2 = l2;
    x.m_lReserved3 = l3;
    x.m_nReserved = n;
    return x;
}

// The seeded alarm-to-wall task: a plan's wall actions must name a task that exists.
long long SeededTask()
{
    // Returns the id of the first task, or -1 when there are none; it needs a running, logged-in
    // site.
    std::list<CVideoWallSceneInfo> lstTask;
    CServiceManager::GetInstance()->AlarmGetAllTasks(lstTask);
    return lstTask.empty() ? -1 : lstTask.front().m_lSceneId;
}

// Wall actions of the rows below stand for the seeded task until the site runs.
const long long kSeededTaskMark = -2;

// A rule with something in every list: carried values beyond 53 bits, texts in two scripts,
// and two elements where order could be lost.
CAlarmLinkRule FullRule(CHN_ID lChn, int nAlarmType, int nSalt, long long lTaskId)
{
    CAlarmLinkRule rule;
    rule.m_src.m_nAlarmType = nAlarmType;
    rule.m_src.m_lSrcId = lChn;
    CLinkActSet& a = rule.m_act;
    // Two entries of each kind, so a reordered or truncated list fails SameList.
    for (int i = 0; i < 2; ++i) {
        CLinkWallBean wall;
        wall.lTaskId = lTaskId;
        wall.nPlayTime = 300 + i;
        a.lstWall.push_back(wall);
        CLinkPresetBean preset;
        preset.lChnId = lChn;
        preset.nPresetNo = 3 + i;
        preset.strText1 = "预置 " + std::to_string(nSalt);
        preset.strText2 = "two";
        a.lstPreset.push_back(WithBase(preset, 9007199254740993LL, -2, nSalt, 5));
        CLinkLiveBean live;
        live.lChnId = lChn;
        live.nPlayTime = i == 0 ? 10 : 3600;
        live.strText = "live " + std::to_string(i);
        a.lstLive.push_back(WithBase(live, 1, 2, 3, 4));
        CLinkSwitchBean sw;
        sw.lChnId = lChn + 1;
        sw.nReserved = 77 + i;
        sw.strText1 = "siren";
        a.lstSwitch.push_back(WithBase(sw, -9, -8, -7, -6));
        CLinkTvwallBean tv;
        // A value near 2^62 checks that the full 64-bit range is carried.
        tv.lReserved = (1LL << 62) + i;
        a.lstTvwall.push_back(WithBase(tv, 11, 12, 13, 14));
        CLinkDXTvwallBean dx;
        dx.lReserved1 = -(1LL << 60);
        dx.lReserved2 = 42 + i;
        dx.nReserved = -1;
        // dx is not passed through WithBase, so its base fields keep their defaults and those
        // defaults must round-trip too.
        a.lstDXTvwall.push_back(dx);
        a.lstStore.push_back(WithBase(CLinkStoreBean(), 100 + i, 200, 300, 400));
        // The second text is empty, so an empty string inside the list must survive as its own
        // entry.
        a.lstText.push_back(i == 0 ? "文本 ${0}" : "");
    }
    return rule;
}

// Three rules, Lobby 501, Lobby 503 and Parking 501, with salts 1 to 3; every wall action names
// SeededTask, so the plan can only be built once the site is up.
CAlarmPlanBean FullPlan(const std::string& strName)
{
    CAlarmPlanBean plan;
    plan.m_strName = strName;
    plan.m_lTemplateId = 2;
    plan.m_bEnable = 0;
    plan.m_bAlarmSound = 1;
    plan.m_strContent = "Alarm at ${3} on ${1}";
    plan.m_strRemark = "备注 remark";
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    const long long lTask = SeededTask();
    plan.m_listRule.push_back(FullRule(lLobby, 501, 1, lTask));
    plan.m_listRule.push_back(FullRule(lLobby, 503, 2, lTask));
    plan.m_listRule.push_back(FullRule(VideoChannelNamed(QStringLiteral("Parking Lot")), 501, 3, lTask));
    return plan;
}

// Compares the plan fields and then the rules pairwise in order. A QCOMPARE failure here returns
// only from this helper, which is why callers check QTest::currentTestFailed before they go on.
void ComparePlans(const CAlarmPlanBean& got, const CAlarmPlanBean& want)
{
    QCOMPARE(got.m_lPlanId, want.m_lPlanId);
    QCOMPARE(got.m_lTemplateId, want.m_lTemplateId);
    QCOMPARE(got.m_bEnable, want.m_bEnable);
    QCOMPARE(got.m_bAlarmSound, want.m_bAlarmSound);
    QCOMPARE(got.m_strContent, want.m_strContent);
    QCOMPARE(got.m_strName, want.m_strName);
    QCOMPARE(got.m_strRemark, want.m_strRemark);
    QCOMPARE(got.m_listRule.size(), want.m_listRule.size());
    auto itWant = want.m_listRule.begin();
    for (const CAlarmLinkRule& rule : got.m_listRule) {
        QCOMPARE(rule.m_lRuleId, itWant->m_lRuleId);
        QVERIFY(rule.m_src == itWant->m_src);
        QCOMPARE(DifferentLists(rule.m_act, itWant->m_act), QStringList());
        ++itWant;
    }
}

// Returns the id of the first plan whose short info has this name, or -1 when none does.
long long PlanNamed(const std::string& strName)
{
    std::list<CAlarmPlanInfo> lst;
    PlanSvc()->AlarmGetAllPlans(lst);
    for (const CAlarmPlanInfo& p : lst) {
        if (p.m_strName == strName)
            return p.m_lPlanId;
    }
    return -1;
}

// A plan of n sources, each with k live-view actions.
CAlarmPlanBean SizedPlan(int nSources, int nLive)
{
    // Source ids start at 1000 and all sources use type 501 and template 1, each with nLive
    // default live actions and nothing else; SizedPlan(16, 16) therefore holds 256 live actions.
    CAlarmPlanBean plan;
    plan.m_strName = "Sized";
    plan.m_lTemplateId = 1;
    for (int i = 0; i < nSources; ++i) {
        CAlarmLinkRule rule;
        rule.m_src.m_nAlarmType = 501;
        rule.m_src.m_lSrcId = 1000 + i;
        for (int k = 0; k < nLive; ++k)
            rule.m_act.lstLive.push_back(CLinkLiveBean());
        plan.m_listRule.push_back(rule);
    }
    return plan;
}

} // namespace

// Lets CAlarmPlanBean be a QTest data column for refusedPlans.
Q_DECLARE_METATYPE(CAlarmPlanBean)

class TestAlarmPlans : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fullPlanRoundTrip();
    void modifyKeepsUneditedLists();
    void modifyRefusesForeignRuleIds();
    void linkActionDefaults_data();
    void linkActionDefaults();
    void refusedPlans_data();
    void refusedPlans();
    void nameCheck_data();
    void nameCheck();
    void batches();
    void batchFailures();
    void deletedTaskLeavesPlans();
    void seededPlans();
    void templates();
    void readFailures();

private:
    std::unique_ptr<TestSite> m_pSite;
    PlanEvents m_events;
};

// Discards whatever events login raised, so each test's first Take sees only its own calls.
void TestAlarmPlans::init()
{
    m_pSite.reset(new TestSite());
    QVERIFY(m_pSite->isValid());
    QCOMPARE(m_pSite->login(), 0);
    PlanSvc()->AttachServiceEvent(&m_events, EVENT_GROUP_ALARM_PLAN);
    m_events.Take();
}

void TestAlarmPlans::cleanup()
{
    PlanSvc()->DetachServiceEvent(&m_events, EVENT_GROUP_ALARM_PLAN);
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestAlarmPlans::fullPlanRoundTrip()
{
    CAlarmPlanBean plan = FullPlan("Full");
    QCOMPARE(PlanSvc()->AlarmAddPlan(plan), 0);
    // On success the add writes the plan id, and every rule gets an id of its own.
    QVERIFY(plan.m_lPlanId > 0 && plan.m_lPlanId <= 0x7FFFFFFF);
    std::set<long long> ruleIds;
    for (const CAlarmLinkRule& rule : plan.m_listRule)
        ruleIds.insert(rule.m_lRuleId);
    QCOMPARE(ruleIds.size(), size_t(3));
    QVERIFY(*ruleIds.begin() > 0);
    // The add raises one event 70 carrying the new plan id.
    QCOMPARE(m_events.Take(), (std::vector<std::pair<int, long long>>{{70, plan.m_lPlanId}}));

    CAlarmPlanBean read;
    QCOMPARE(PlanSvc()->AlarmGetPlan(plan.m_lPlanId, read), 0);
    ComparePlans(read, plan);
    // Stops if ComparePlans failed, since that failure does not end this function by itself.
    if (QTest::currentTestFailed())
        return;
    // and after a restart of the program, from the store alone
    QCOMPARE(m_pSite->restart(), 0);
    QCOMPARE(m_pSite->login(), 0);
    CAlarmPlanBean reread;
    QCOMPARE(PlanSvc()->AlarmGetPlan(plan.m_lPlanId, reread), 0);
    ComparePlans(reread, plan);
    // the short list holds it last, in creation order
    std::list<CAlarmPlanInfo> lst;
    QCOMPARE(PlanSvc()->AlarmGetAllPlans(lst), 0);
    QCOMPARE(lst.back().m_lPlanId, plan.m_lPlanId);
    QCOMPARE(lst.back().m_strRemark, plan.m_strRemark);
}

void TestAlarmPlans::modifyKeepsUneditedLists()
{
    CAlarmPlanBean plan = FullPlan("Edited");
    QCOMPARE(PlanSvc()->AlarmAddPlan(plan), 0);
    CAlarmPlanBean read;
    QCOMPARE(PlanSvc()->AlarmGetPlan(plan.m_lPlanId, read), 0);
    m_events.Take();

    // Only the live views change; the middle rule is dropped and a new source comes last.
    CAlarmPlanBean edited = read;
    for (CAlarmLinkRule& rule : edited.m_listRule) {
        // Each rule loses its first live view and gains a 60-second view of its own source at the
        // end.
        rule.m_act.lstLive.pop_front();
        CLinkLiveBean live;
        live.lChnId = rule.m_src.m_lSrcId;
        live.nPlayTime = 60;
        rule.m_act.lstLive.push_back(live);
    }
    // Drops the second rule, Lobby 503, so that the Parking rule moves up to second place.
    edited.m_listRule.erase(std::next(edited.m_listRule.begin()));
    CAlarmLinkRule added;
    added.m_src.m_nAlarmType = 505;
    added.m_src.m_lSrcId = VideoChannelNamed(QStringLiteral("Parking Lot"));
    edited.m_listRule.push_back(added);
    edited.m_strName = "Edited again";
    // the record's own id is not what names the plan
    edited.m_lPlanId = -1;
    // The plan to change is named by the first argument, not by the record's own m_lPlanId.
    QCOMPARE(PlanSvc()->AlarmModifyPlan(plan.m_lPlanId, edited), 0);
    // A modification raises event 71, not 70.
    QCOMPARE(m_events.Take(), (std::vector<std::pair<int, long long>>{{71, plan.m_lPlanId}}));

    CAlarmPlanBean after;
    QCOMPARE(PlanSvc()->AlarmGetPlan(plan.m_lPlanId, after), 0);
    QCOMPARE(after.m_strName, std::string("Edited again"));
    QCOMPARE(after.m_listRule.size(), size_t(3));
    auto itAfter = after.m_listRule.begin();
    auto itEdited = edited.m_listRule.begin();
    // The two kept rules keep their ids and match the edited lists, whatever position they were in
    // before.
    for (int i = 0; i < 2; ++i, ++itAfter, ++itEdited) {
        QCOMPARE(itAfter->m_lRuleId, itEdited->m_lRuleId);
        QCOMPARE(DifferentLists(itAfter->m_act, itEdited->m_act), QStringList());
    }
    // the new rule got an id of its own, empty lists, and the dropped rule's id is gone
    QVERIFY(itAfter->m_lRuleId > 0);
    for (const CAlarmLinkRule& rule : read.m_listRule)
        QVERIFY(rule.m_lRuleId != itAfter->m_lRuleId);
    QVERIFY(itAfter->m_act.lstWall.empty() && itAfter->m_act.lstLive.empty() && itAfter->m_act.lstText.empty());
}

// Handing plan A's first rule, with its rule id, to plan B is refused with SVC_ERR_INVALID_PARAM
// and leaves A unchanged.
void TestAlarmPlans::modifyRefusesForeignRuleIds()
{
    CAlarmPlanBean a = FullPlan("A");
    CAlarmPlanBean b = FullPlan("B");
    QCOMPARE(PlanSvc()->AlarmAddPlan(a), 0);
    QCOMPARE(PlanSvc()->AlarmAddPlan(b), 0);
    // a rule of plan A handed to plan B would take it away from A
    CAlarmPlanBean stolen = b;
    stolen.m_listRule.push_back(a.m_listRule.front());
    stolen.m_listRule.back().m_src.m_nAlarmType = 909;
    QCOMPARE(PlanSvc()->AlarmModifyPlan(b.m_lPlanId, stolen), int(SVC_ERR_INVALID_PARAM));
    CAlarmPlanBean readA;
    QCOMPARE(PlanSvc()->AlarmGetPlan(a.m_lPlanId, readA), 0);
    ComparePlans(readA, a);
    // an id that names no plan
    QCOMPARE(PlanSvc()->AlarmModifyPlan(0x7FFFFFF0LL, SizedPlan(1, 0)), int(SVC_ERR_NOT_FOUND));
}

// For each kind, the values its own fields must hold right after default construction, in the
// order the test reads them.
void TestAlarmPlans::linkActionDefaults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariantList>("own");
    QTest::newRow("live") << "live" << QVariantList{0LL, 30, QString()};
    QTest::newRow("preset") << "preset" << QVariantList{0LL, 0, QString(), QString()};
    QTest::newRow("switch") << "switch" << QVariantList{0LL, -1, QString(), QString()};
    QTest::newRow("tvwall") << "tvwall" << QVariantList{0LL};
    QTest::newRow("dxtvwall") << "dxtvwall" << QVariantList{0LL, 0LL, 0};
    QTest::newRow("store") << "store" << QVariantList{};
}

// Builds one bean of the given kind, reads its own fields into a list and owns it through a base
// pointer; the final check needs a virtual destructor because of that ownership.
void TestAlarmPlans::linkActionDefaults()
{
    QFETCH(QString, kind);
    QFETCH(QVariantList, own);
    std::unique_ptr<CLinkActBean> pBean;
    QVariantList got;
    if (kind == QLatin1String("live")) {
        auto* p = new CLinkLiveBean;
        got = {p->lChnId, p->nPlayTime, QString::fromStdString(p->strText)};
        pBean.reset(p);
    } else if (kind == QLatin1String("preset")) {
        auto* p = new CLinkPresetBean;
        got = {p->lChnId, p->nPresetNo, QString::fromStdString(p->strText1), QString::fromStdString(p->strText2)};
        pBean.reset(p);
    } else if (kind == QLatin1String("switch")) {
        auto* p = new CLinkSwitchBean;
        got = {p->lChnId, p->nReserved, QString::fromStdString(p->strText1), QString::fromStdString(p->strText2)};
        pBean.reset(p);
    } else if (kind == QLatin1String("tvwall")) {
        auto* p = new CLinkTvwallBean;
        got = {p->lReserved};
        pBean.reset(p);
    } else if (kind == QLatin1String("dxtvwall")) {
        auto* p = new CLinkDXTvwallBean;
        got = {p->lReserved1, p->lReserved2, p->nReserved};
        pBean.reset(p);
    } else {
        pBean.reset(new CLinkStoreBean);
    }
    QCOMPARE(got, own);
    // Every kind except the wall action shares the base defaults -1, -1, -1 and 0.
    QCOMPARE(BaseTie(*pBean), std::make_tuple(-1LL, -1LL, -1LL, 0));
    // the wall action stands apart, without the base
    QCOMPARE(CLinkWallBean().lTaskId, 0LL);
    QCOMPARE(CLinkWallBean().nPlayTime, 60);
    QVERIFY(std::has_virtual_destructor<CLinkActBean>::value);
}

// Each row pairs a plan with the code that adding it must return; rows with code 0 are boundary
// cases that must still be accepted.
void TestAlarmPlans::refusedPlans_data()
{
    QTest::addColumn<CAlarmPlanBean>("plan");
    QTest::addColumn<int>("code");

    // 128 sources are accepted and 129 give SVC_ERR_RANGE.
    QTest::newRow("128 sources") << SizedPlan(128, 0) << 0;
    QTest::newRow("129 sources") << SizedPlan(129, 0) << int(SVC_ERR_RANGE);
    CAlarmPlanBean twice = SizedPlan(3, 0);
    // A source made of the same type and id twice is refused; the next row shows that a different
    // sub-type makes it a distinct source.
    twice.m_listRule.back().m_src = twice.m_listRule.front().m_src;
    QTest::newRow("a source twice") << twice << int(SVC_ERR_INVALID_PARAM);
    CAlarmPlanBean subType = SizedPlan(2, 0);
    subType.m_listRule.back().m_src = subType.m_listRule.front().m_src;
    subType.m_listRule.back().m_src.m_nSubType = 100400;
    QTest::newRow("same id, other sub-type") << subType << 0;
    QTest::newRow("16 live of one source") << SizedPlan(1, 16) << 0;
    QTest::newRow("17 live of one source") << SizedPlan(1, 17) << int(SVC_ERR_RANGE);
    CAlarmPlanBean walls = SizedPlan(1, 0);
    walls.m_listRule.front().m_act.lstWall.resize(17);
    QTest::newRow("17 wall tasks of one source") << walls << int(SVC_ERR_RANGE);
    CAlarmPlanBean stores = SizedPlan(1, 0);
    stores.m_listRule.front().m_act.lstStore.resize(17);
    QTest::newRow("17 carried of one kind") << stores << int(SVC_ERR_RANGE);
    // 16 times 16 gives 256 live actions, which are accepted; one more preset or output makes 257
    // and is refused, so these kinds count against one plan-wide total.
    QTest::newRow("256 live in the plan") << SizedPlan(16, 16) << 0;
    CAlarmPlanBean mixed = SizedPlan(16, 16);
    mixed.m_listRule.front().m_act.lstPreset.resize(1);
    QTest::newRow("257 live and preset") << mixed << int(SVC_ERR_RANGE);
    CAlarmPlanBean outputs = SizedPlan(16, 16);
    outputs.m_listRule.back().m_act.lstSwitch.resize(1);
    QTest::newRow("257 live and output") << outputs << int(SVC_ERR_RANGE);
    // Sixteen wall actions next to the 256 live ones are accepted, so wall actions fall outside
    // that total.
    CAlarmPlanBean wallsBeside = SizedPlan(16, 16);
    wallsBeside.m_listRule.back().m_act.lstWall.resize(16);
    for (CLinkWallBean& wall : wallsBeside.m_listRule.back().m_act.lstWall)
        wall.lTaskId = kSeededTaskMark;
    QTest::newRow("wall tasks beside 256 live") << wallsBeside << 0;
    // One wall action names the seeded task and one names an id with no task behind it, which
    // gives SVC_ERR_NOT_FOUND.
    CAlarmPlanBean goneTask = SizedPlan(2, 1);
    goneTask.m_listRule.back().m_act.lstWall.resize(2);
    goneTask.m_listRule.back().m_act.lstWall.front().lTaskId = kSeededTaskMark;
    goneTask.m_listRule.back().m_act.lstWall.back().lTaskId = 0x7FFFFFF0LL;
    QTest::newRow("a wall task that does not exist") << goneTask << int(SVC_ERR_NOT_FOUND);
    CAlarmPlanBean noTemplate = SizedPlan(1, 0);
    noTemplate.m_lTemplateId = 17;
    QTest::newRow("unknown template") << noTemplate << int(SVC_ERR_NOT_FOUND);
    CAlarmPlanBean deletedTemplate = SizedPlan(1, 0);
    deletedTemplate.m_lTemplateId = -1;
    QTest::newRow("deleted template") << deletedTemplate << int(SVC_ERR_NOT_FOUND);
    CAlarmPlanBean noName = SizedPlan(1, 0);
    noName.m_strName.clear();
    QTest::newRow("empty name") << noName << int(SVC_ERR_INVALID_PARAM);
    CAlarmPlanBean longName = SizedPlan(1, 0);
    // Sixty-four characters at code point 0x8B66 take three UTF-8 bytes each, 192 bytes in all,
    // yet are accepted while 65 ASCII characters are not, so the limit counts characters.
    longName.m_strName = QString(64, QChar(0x8B66)).toStdString();
    QTest::newRow("64 Chinese characters") << longName << 0;
    longName.m_strName = QString(65, QLatin1Char('n')).toStdString();
    QTest::newRow("65 characters") << longName << int(SVC_ERR_INVALID_PARAM);
    CAlarmPlanBean content = SizedPlan(1, 0);
    content.m_strContent = QString(129, QLatin1Char('c')).toStdString();
    QTest::newRow("content of 129") << content << int(SVC_ERR_INVALID_PARAM);
    CAlarmPlanBean remark = SizedPlan(1, 0);
    remark.m_strRemark = QString(129, QLatin1Char('r')).toStdString();
    QTest::newRow("remark of 129") << remark << int(SVC_ERR_INVALID_PARAM);
    CAlarmPlanBean taken = SizedPlan(1, 0);
    taken.m_strName = "Lobby Motion";
    QTest::newRow("a seeded plan's name") << taken << int(SVC_ERR_OBJ_NAME_EXISTS);
}

// Replaces the marked wall actions with the real task id here, because the data rows were built
// before init created the site.
void TestAlarmPlans::refusedPlans()
{
    QFETCH(CAlarmPlanBean, plan);
    QFETCH(int, code);
    for (CAlarmLinkRule& rule : plan.m_listRule) {
        for (CLinkWallBean& wall : rule.m_act.lstWall) {
            if (wall.lTaskId == kSeededTaskMark)
                wall.lTaskId = SeededTask();
        }
    }
    std::list<CAlarmPlanInfo> before;
    QCOMPARE(PlanSvc()->AlarmGetAllPlans(before), 0);

    CAlarmPlanBean added = plan;
    QCOMPARE(PlanSvc()->AlarmAddPlan(added), code);
    // On a refusal nothing may be stored, the plan id stays at its default -1 and no event is
    // raised.
    if (code != 0) {
        // nothing stored, no id written, no event
        std::list<CAlarmPlanInfo> after;
        QCOMPARE(PlanSvc()->AlarmGetAllPlans(after), 0);
        QCOMPARE(after.size(), before.size());
        QCOMPARE(added.m_lPlanId, -1LL);
        QVERIFY(m_events.Take().empty());
    }

    // Modifying a seeded plan into the same shape gives the same answer, except for a name the
    // plan may keep.
    const long long lDoor = PlanNamed("Door Alarms");
    CAlarmPlanBean before2;
    QCOMPARE(PlanSvc()->AlarmGetPlan(lDoor, before2), 0);
    CAlarmPlanBean modified = plan;
    // Accepted rows rename the plan, because the add above already stored a plan under the row's
    // name and the modify would otherwise clash with it.
    if (code == 0)
        modified.m_strName = "Renamed";
    QCOMPARE(PlanSvc()->AlarmModifyPlan(lDoor, modified), code);
    // On a refusal Door Alarms must read back exactly as it was before the call.
    if (code != 0) {
        CAlarmPlanBean after2;
        QCOMPARE(PlanSvc()->AlarmGetPlan(lDoor, after2), 0);
        ComparePlans(after2, before2);
    }
}

// An empty plan column means a new plan, checked with id -1; a plan name means that plan's own id
// is checked against the name.
void TestAlarmPlans::nameCheck_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::newRow("new, taken") << QString() << "Lobby Motion" << int(SVC_ERR_OBJ_NAME_EXISTS);
    QTest::newRow("new, free") << QString() << "Garage" << 0;
    QTest::newRow("new, other case") << QString() << "lobby motion" << 0;
    QTest::newRow("own name") << "Lobby Motion"
                              << "Lobby Motion" << 0;
    QTest::newRow("another plan's") << "Door Alarms"
                                    << "Lobby Motion" << int(SVC_ERR_OBJ_NAME_EXISTS);
}

void TestAlarmPlans::nameCheck()
{
    QFETCH(QString, plan);
    QFETCH(QString, name);
    QFETCH(int, code);
    CAlarmPlanInfo info;
    info.m_lPlanId = plan.isEmpty() ? -1 : PlanNamed(plan.toStdString());
    info.m_strName = name.toStdString();
    QCOMPARE(PlanSvc()->CheckAlarmNameExit(info), code);
}

// AlarmEnablePlan with 0 disables the listed plans; the entries start at -5 so that every code
// written back can be seen.
void TestAlarmPlans::batches()
{
    const long long lMotion = PlanNamed("Lobby Motion");
    const long long lDoor = PlanNamed("Door Alarms");
    // disabling a plan twice is done twice; an unknown id is its own failure
    std::list<CBatchTaskResult> lst = {CBatchTaskResult(lMotion, -5), CBatchTaskResult(0x7FFFFFF0LL, -5),
                                       CBatchTaskResult(lDoor, -5)};
    // Running the batch twice raises an event 71 for each found plan each time, giving Motion,
    // Door, Motion, Door, while the unknown id gets SVC_ERR_NOT_FOUND and raises nothing.
    QCOMPARE(PlanSvc()->AlarmEnablePlan(0, lst), 0);
    QCOMPARE(PlanSvc()->AlarmEnablePlan(0, lst), 0);
    std::vector<int> codes;
    for (const CBatchTaskResult& r : lst)
        codes.push_back(r.m_nErrCode);
    QCOMPARE(codes, (std::vector<int>{0, int(SVC_ERR_NOT_FOUND), 0}));
    QCOMPARE(m_events.Take(),
             (std::vector<std::pair<int, long long>>{{71, lMotion}, {71, lDoor}, {71, lMotion}, {71, lDoor}}));
    std::list<CAlarmPlanInfo> plans;
    QCOMPARE(PlanSvc()->AlarmGetAllPlans(plans), 0);
    for (const CAlarmPlanInfo& p : plans)
        QCOMPARE(p.m_bEnable, 0);

    // one entry refused by an injected fault, the other deleted with its rules
    SimControl::FailBatchIds("AlarmDelPlan", {lDoor}, SVC_ERR_NO_PERMISSION);
    // Only Door's entry is made to fail, so Motion alone is deleted.
    std::list<CBatchTaskResult> del = {CBatchTaskResult(lMotion, 0), CBatchTaskResult(lDoor, 0)};
    QCOMPARE(PlanSvc()->AlarmDelPlan(del), 0);
    QCOMPARE(del.front().m_nErrCode, 0);
    QCOMPARE(del.back().m_nErrCode, int(SVC_ERR_NO_PERMISSION));
    // A delete raises event 70, the same type as an add, with the deleted plan's id.
    QCOMPARE(m_events.Take(), (std::vector<std::pair<int, long long>>{{70, lMotion}}));
    CAlarmPlanBean gone;
    QCOMPARE(PlanSvc()->AlarmGetPlan(lMotion, gone), int(SVC_ERR_NOT_FOUND));
    QCOMPARE(PlanNamed("Door Alarms"), lDoor);
    // a deleted plan's name is free again
    CAlarmPlanBean again = SizedPlan(1, 0);
    again.m_strName = "Lobby Motion";
    // The deleted plan's name can be used again, and the new plan gets a different id.
    QCOMPARE(PlanSvc()->AlarmAddPlan(again), 0);
    QVERIFY(again.m_lPlanId != lMotion);
}

// When the whole call fails, the code comes back from the call itself, the entries keep -5, no
// event is raised and the plan stays enabled.
void TestAlarmPlans::batchFailures()
{
    const long long lMotion = PlanNamed("Lobby Motion");
    std::list<CBatchTaskResult> lst = {CBatchTaskResult(lMotion, -5)};
    SimControl::FailNext("AlarmEnablePlan", 1, SVC_ERR_DB_OPERATION);
    QCOMPARE(PlanSvc()->AlarmEnablePlan(0, lst), int(SVC_ERR_DB_OPERATION));
    QCOMPARE(lst.front().m_nErrCode, -5);
    SimControl::FailNext("AlarmDelPlan", 1, SVC_ERR_DB_OPERATION);
    QCOMPARE(PlanSvc()->AlarmDelPlan(lst), int(SVC_ERR_DB_OPERATION));
    QCOMPARE(lst.front().m_nErrCode, -5);
    QVERIFY(m_events.Take().empty());
    CAlarmPlanBean plan;
    QCOMPARE(PlanSvc()->AlarmGetPlan(lMotion, plan), 0);
    QCOMPARE(plan.m_bEnable, 1);
}

void TestAlarmPlans::deletedTaskLeavesPlans()
{
    // a second task on the same wall, kept by the middle rule
    const long long lGone = SeededTask();
    // A copy of the seeded task named Kept becomes a second task; the middle rule's last wall
    // action points to it, so that rule keeps one wall action after the seeded task is deleted.
    CVideoWallScene other;
    QCOMPARE(PlanSvc()->AlarmGetTask(lGone, other), 0);
    other.m_strName = "Kept";
    QCOMPARE(PlanSvc()->AlarmAddTask(other), 0);
    CAlarmPlanBean plan = FullPlan("Walls");
    auto itMiddle = std::next(plan.m_listRule.begin());
    itMiddle->m_act.lstWall.back().lTaskId = other.m_lSceneId;
    QCOMPARE(PlanSvc()->AlarmAddPlan(plan), 0);
    CAlarmPlanBean untouched = SizedPlan(2, 1);
    QCOMPARE(PlanSvc()->AlarmAddPlan(untouched), 0);
    m_events.Take();

    std::list<CBatchTaskResult> lstDel{{lGone, -1}};
    QCOMPARE(PlanSvc()->AlarmDelTask(lstDel), 0);
    QCOMPARE(lstDel.front().m_nErrCode, 0);
    // Deleting the task raises task-changed with the task id, then plan-changed only for the plan
    // that named it; the plan called untouched has no wall actions and raises nothing.
    QCOMPARE(m_events.Take(), (std::vector<std::pair<int, long long>>{{int(EVENT_ALARM_TASK_CHANGED), lGone},
                                                                     {int(EVENT_ALARM_PLAN_CHANGED), plan.m_lPlanId}}));

    // only the deleted task's wall actions go, every other action stays as it was
    CAlarmPlanBean want = plan;
    // Builds the expected plan by removing only the wall actions that named the deleted task.
    for (CAlarmLinkRule& rule : want.m_listRule)
        rule.m_act.lstWall.remove_if([lGone](const CLinkWallBean& w) { return w.lTaskId == lGone; });
    QCOMPARE(std::next(want.m_listRule.begin())->m_act.lstWall.size(), size_t(1));
    CAlarmPlanBean read;
    QCOMPARE(PlanSvc()->AlarmGetPlan(plan.m_lPlanId, read), 0);
    ComparePlans(read, want);
    if (QTest::currentTestFailed())
        return;
    // the plan as read back saves again
    QCOMPARE(PlanSvc()->AlarmModifyPlan(read.m_lPlanId, read), 0);
    CAlarmPlanBean other2;
    QCOMPARE(PlanSvc()->AlarmGetPlan(untouched.m_lPlanId, other2), 0);
    ComparePlans(other2, untouched);

    // a refused deletion leaves the plans alone
    SimControl::FailBatchIds("AlarmDelTask", {other.m_lSceneId}, SVC_ERR_NO_PERMISSION);
    std::list<CBatchTaskResult> lstRefused{{other.m_lSceneId, -1}};
    QCOMPARE(PlanSvc()->AlarmDelTask(lstRefused), 0);
    QCOMPARE(lstRefused.front().m_nErrCode, int(SVC_ERR_NO_PERMISSION));
    QCOMPARE(PlanSvc()->AlarmGetPlan(plan.m_lPlanId, read), 0);
    ComparePlans(read, want);
}

// Two plans are seeded in this order: Lobby Motion on All Day with two rules, and Door Alarms with
// one rule of type 801 and sub-type 100400 on Main Door that drives the Siren output of NVR-HQ.
void TestAlarmPlans::seededPlans()
{
    std::list<CAlarmPlanInfo> plans;
    QCOMPARE(PlanSvc()->AlarmGetAllPlans(plans), 0);
    QCOMPARE(plans.size(), size_t(2));
    QCOMPARE(plans.front().m_strName, std::string("Lobby Motion"));
    QCOMPARE(plans.back().m_strName, std::string("Door Alarms"));

    CAlarmPlanBean motion;
    QCOMPARE(PlanSvc()->AlarmGetPlan(plans.front().m_lPlanId, motion), 0);
    CPlanTemplateInfo tmpl;
    QCOMPARE(PlanSvc()->TempGetInfo(motion.m_lTemplateId, tmpl), 0);
    QCOMPARE(tmpl.m_strName, std::string("All Day"));
    QCOMPARE(motion.m_listRule.size(), size_t(2));
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    QCOMPARE(motion.m_listRule.front().m_src.m_lSrcId, lLobby);
    QCOMPARE(motion.m_listRule.front().m_src.m_nAlarmType, 501);
    QCOMPARE(motion.m_listRule.back().m_src.m_lSrcId, VideoChannelNamed(QStringLiteral("Parking Lot")));
    QCOMPARE(motion.m_listRule.front().m_act.lstLive.size(), size_t(1));
    QCOMPARE(motion.m_listRule.front().m_act.lstLive.front().lChnId, lLobby);

    CAlarmPlanBean door;
    QCOMPARE(PlanSvc()->AlarmGetPlan(plans.back().m_lPlanId, door), 0);
    QCOMPARE(door.m_lTemplateId, motion.m_lTemplateId);
    QCOMPARE(door.m_listRule.size(), size_t(1));
    const CAlarmLinkRule& rule = door.m_listRule.front();
    QCOMPARE(rule.m_src.m_nAlarmType, 801);
    QCOMPARE(rule.m_src.m_nSubType, 100400);
    CChannelBean doorChn;
    QCOMPARE(PlanSvc()->GetChnInfo(rule.m_src.m_lSrcId, doorChn), 0);
    QCOMPARE(doorChn.m_strChnName, std::string("Main Door"));
    QCOMPARE(rule.m_act.lstSwitch.size(), size_t(1));
    CChannelBean siren;
    QCOMPARE(PlanSvc()->GetChnInfo(rule.m_act.lstSwitch.front().lChnId, siren), 0);
    QCOMPARE(siren.m_strChnName, std::string("Siren"));
    QCOMPARE(int(siren.m_nChnType), int(CHN_TYPE_ALARM_OUT));
    CDeviceBean nvr;
    QCOMPARE(PlanSvc()->DevGetElement(siren.m_lDevId, nvr), 0);
    QCOMPARE(nvr.m_strName, std::string("NVR-HQ"));
}

// Templates 1 to 4 are listed in id order; template 2 reads as Work Day and -1 is not found; after
// template 3 is dropped, three remain and a plan naming 3 is refused.
void TestAlarmPlans::templates()
{
    std::list<CPlanTemplateInfo> lst;
    QCOMPARE(PlanSvc()->TemplateGetAll(lst), 0);
    QStringList names;
    QList<long long> ids;
    for (const CPlanTemplateInfo& t : lst) {
        names << QString::fromStdString(t.m_strName);
        ids << t.m_lTemplateId;
    }
    QCOMPARE(ids, (QList<long long>{1, 2, 3, 4}));
    QCOMPARE(names.at(0), QStringLiteral("All Day"));
    // the unnamed template goes by the name the schedule pages give it
    QCOMPARE(names.at(3), QStringLiteral("Template 2"));

    CPlanTemplateInfo info;
    QCOMPARE(PlanSvc()->TempGetInfo(2, info), 0);
    QCOMPARE(info.m_strName, std::string("Work Day"));
    QCOMPARE(PlanSvc()->TempGetInfo(-1, info), int(SVC_ERR_NOT_FOUND));

    // a template deleted elsewhere is not offered and cannot be given to a plan
    QVERIFY(SimControl::DropTemplate(3));
    lst.clear();
    QCOMPARE(PlanSvc()->TemplateGetAll(lst), 0);
    QCOMPARE(lst.size(), size_t(3));
    CAlarmPlanBean plan = SizedPlan(1, 0);
    plan.m_lTemplateId = 3;
    QCOMPARE(PlanSvc()->AlarmAddPlan(plan), int(SVC_ERR_NOT_FOUND));
}

// Each of the four reads is failed once in turn; the out-parameters must keep their defaults,
// including a plan id of -1.
void TestAlarmPlans::readFailures()
{
    const long long lMotion = PlanNamed("Lobby Motion");
    for (const char* pszOp : {"AlarmGetPlan", "AlarmGetAllPlans", "TempGetInfo", "TemplateGetAll"}) {
        SimControl::FailNext(pszOp, 1, SVC_ERR_DB_OPERATION);
        CAlarmPlanBean plan;
        std::list<CAlarmPlanInfo> plans;
        CPlanTemplateInfo info;
        std::list<CPlanTemplateInfo> infos;
        int nRet = 0;
        // Comparing as QByteArray matches the text itself rather than the pointer.
        if (QByteArray(pszOp) == "AlarmGetPlan")
            nRet = PlanSvc()->AlarmGetPlan(lMotion, plan);
        else if (QByteArray(pszOp) == "AlarmGetAllPlans")
            nRet = PlanSvc()->AlarmGetAllPlans(plans);
        else if (QByteArray(pszOp) == "TempGetInfo")
            nRet = PlanSvc()->TempGetInfo(1, info);
        else
            nRet = PlanSvc()->TemplateGetAll(infos);
        QVERIFY2(nRet == SVC_ERR_DB_OPERATION, pszOp);
        // a failed read leaves the out-record as given
        QVERIFY(plan.m_lPlanId == -1 && plan.m_listRule.empty() && plans.empty() && info.m_strName.empty() &&
                infos.empty());
    }
}

TORVEL_TEST_MAIN(TestAlarmPlans)
#include "tst_alarm_plans.moc"
