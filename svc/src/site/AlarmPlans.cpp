/*
 * Stores alarm plans and their linkage rules in the alarm_plan and alarm_rule tables, keeping each
 * rule's actions as one compact JSON object in its actions column. CheckPlan judges a plan without
 * touching the store. InsertPlan and ReplacePlan then run JudgePlan against the store and write
 * the plan row and its rules, with rule order kept in the ord column, inside a transaction the
 * caller runs. ReadPlan and ReadAllPlans open their own read on the site's store. ActionsToJson
 * and ActionsFromJson translate between CLinkActSet and the stored JSON, and DropTask uses both to
 * rewrite rules when a wall task is removed.
 */
#include "AlarmPlans.h"

#include "Site.h"

#include "SvcErrors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <map>

namespace torvel {
namespace plans {

namespace {

// 64-bit values travel as texts: a JSON number keeps only 53 bits, and the carried fields may
// hold anything.
QJsonValue Big(long long v)
{
    return QString::number(v);
}

// Falls back to lDefault when the value is not a string or does not parse as a whole number, as
// with a plain JSON number.
long long BigOf(const QJsonValue& v, long long lDefault)
{
    bool bOk = false;
    const long long l = v.toString().toLongLong(&bOk);
    return bOk ? l : lDefault;
}

QString Text(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string TextOf(const QJsonValue& v)
{
    return v.toString().toStdString();
}

// Each element is an array: the base fields first, then the kind's own in record order.
QJsonArray Base(const CLinkActBean& b)
{
    // Always four elements, kBaseCount, so each kind's own fields start at index 4. For example, a
    // preset becomes [r1, r2, r3, n, chn, presetNo, text1, text2].
    return QJsonArray{Big(b.m_lReserved1), Big(b.m_lReserved2), Big(b.m_lReserved3), b.m_nReserved};
}

void BaseOf(const QJsonArray& a, CLinkActBean& b)
{
    // at() past the end of a short array gives an undefined value, so missing reserved fields come
    // back as -1 and the int as 0.
    b.m_lReserved1 = BigOf(a.at(0), -1);
    b.m_lReserved2 = BigOf(a.at(1), -1);
    b.m_lReserved3 = BigOf(a.at(2), -1);
    b.m_nReserved = a.at(3).toInt(0);
}

const int kBaseCount = 4;

template <class T, class Fn> QJsonArray ListToJson(const std::list<T>& lst, Fn fn)
{
    QJsonArray out;
    for (const T& x : lst)
        out.append(fn(x));
    return out;
}

template <class T, class Fn> void ListFromJson(const QJsonValue& v, std::list<T>& lst, Fn fn)
{
    // The list is cleared first, so the stored JSON replaces its contents. A value that is not an
    // array reads as empty, and an element that is not an array fills x entirely from defaults.
    lst.clear();
    for (const QJsonValue& e : v.toArray()) {
        T x;
        fn(e.toArray(), x);
        lst.push_back(x);
    }
}

QJsonArray WithBase(const CLinkActBean& b, std::initializer_list<QJsonValue> own)
{
    QJsonArray a = Base(b);
    for (const QJsonValue& v : own)
        a.append(v);
    return a;
}

// Returns false only when the step failed; bExists carries the answer.
bool TemplateExists(sqlite3* db, long long lTemplateId, bool& bExists)
{
    Stmt st(db, "SELECT 1 FROM plan_template WHERE id=?");
    st.bind(1, lTemplateId);
    bExists = st.next();
    return !st.failed();
}

// The plan's own row and the judgements shared by adding and replacing.
int JudgePlan(sqlite3* db, const CAlarmPlanBean& plan, long long lPlanId)
{
    // Checks run in this order: template, then name, then every wall task. A missing template is
    // therefore reported even when the name also clashes.
    bool bExists = false;
    if (!TemplateExists(db, plan.m_lTemplateId, bExists))
        return SVC_ERR_DB_OPERATION;
    if (!bExists)
        return SVC_ERR_NOT_FOUND;
    bool bTaken = false;
    if (!NameTaken(db, plan.m_strName, lPlanId, bTaken))
        return SVC_ERR_DB_OPERATION;
    if (bTaken)
        return SVC_ERR_OBJ_NAME_EXISTS;
    // A wall action names its task by id; one that is gone (deleted while the plan was edited)
    // would be kept but never play.
    Stmt task(db, "SELECT 1 FROM alarm_task WHERE id=?");
    for (const CAlarmLinkRule& rule : plan.m_listRule) {
        for (const CLinkWallBean& wall : rule.m_act.lstWall) {
            task.bind(1, wall.lTaskId);
            const bool bFound = task.next();
            if (task.failed())
                return SVC_ERR_DB_OPERATION;
            if (!bFound)
                return SVC_ERR_NOT_FOUND;
            // The statement must be reset before it can be stepped again with the next task id.
            task.reset();
        }
    }
    return SVC_OK;
}

bool InsertRule(sqlite3* db, long long lPlanId, int nOrd, CAlarmLinkRule& rule)
{
    // ord is the rule's position in the plan; ReadPlan reads it back through ORDER BY ord.
    Stmt st(db, "INSERT INTO alarm_rule(plan, ord, src_type, src_sub, src_id, actions) VALUES(?,?,?,?,?,?)");
    st.bind(1, lPlanId)
        .bind(2, nOrd)
        .bind(3, rule.m_src.m_nAlarmType)
        .bind(4, rule.m_src.m_nSubType)
        .bind(5, rule.m_src.m_lSrcId)
        .bind(6, ActionsToJson(rule.m_act));
    if (!st.run())
        return false;
    // The id is written into rule even when it exceeds kMaxId and false is returned; both callers
    // pass a copy.
    rule.m_lRuleId = sqlite3_last_insert_rowid(db);
    return rule.m_lRuleId <= kMaxId;
}

bool UpdateRule(sqlite3* db, int nOrd, const CAlarmLinkRule& rule)
{
    // Matches by rule id alone. ReplacePlan calls it only for ids it has already confirmed belong
    // to this plan.
    Stmt st(db, "UPDATE alarm_rule SET ord=?, src_type=?, src_sub=?, src_id=?, actions=? WHERE id=?");
    return st.bind(1, nOrd)
        .bind(2, rule.m_src.m_nAlarmType)
        .bind(3, rule.m_src.m_nSubType)
        .bind(4, rule.m_src.m_lSrcId)
        .bind(5, ActionsToJson(rule.m_act))
        .bind(6, rule.m_lRuleId)
        .run();
}

int TextLength(const std::string& s)
{
    // QString::size counts UTF-16 units, so a character outside the Basic Multilingual Plane
    // counts two toward kMaxName and kMaxText.
    return QString::fromStdString(s).size();
}

// The plan's own columns, in the order both writers name them.
Stmt& BindPlanRow(Stmt& st, const CAlarmPlanInfo& plan)
{
    // Binds parameters 1 to 6; ReplacePlan adds the plan id as parameter 7.
    return st.bind(1, plan.m_lTemplateId)
        .bind(2, plan.m_bEnable)
        .bind(3, plan.m_bAlarmSound)
        .bind(4, plan.m_strContent)
        .bind(5, plan.m_strName)
        .bind(6, plan.m_strRemark);
}

void PlanInfoFromRow(const Stmt& st, CAlarmPlanInfo& info)
{
    // The indexes follow the column order in kPlanColumns.
    info.m_lPlanId = st.i64(0);
    info.m_lTemplateId = st.i64(1);
    info.m_bEnable = st.i32(2);
    info.m_bAlarmSound = st.i32(3);
    info.m_strContent = st.text(4);
    info.m_strName = st.text(5);
    info.m_strRemark = st.text(6);
}

// Ends with a space so a WHERE or ORDER BY clause can be appended directly.
const char* const kPlanColumns = "SELECT id, template, enable, sound, content, name, remark FROM alarm_plan ";

} // namespace

// Removes every wall action naming lTaskId from all rules. It adds each touched plan id to
// lstPlan, skipping ids already there, including ones the caller put in.
bool DropTask(sqlite3* db, long long lTaskId, std::vector<long long>& lstPlan)
{
    struct Changed {
        long long lRule;
        long long lPlan;
        CLinkActSet act;
    };
    std::vector<Changed> lstChanged;
    {
        // json_array_length narrows the scan to rules with at least one wall action. A rule whose
        // walls all name other tasks is read but not rewritten.
        Stmt st(db, "SELECT id, plan, actions FROM alarm_rule WHERE json_array_length(actions, '$.wall') > 0");
        while (st.next()) {
            Changed c{st.i64(0), st.i64(1), CLinkActSet()};
            ActionsFromJson(st.bytes(2), c.act);
            const size_t nBefore = c.act.lstWall.size();
            c.act.lstWall.remove_if([lTaskId](const CLinkWallBean& w) { return w.lTaskId == lTaskId; });
            if (c.act.lstWall.size() != nBefore)
                lstChanged.push_back(std::move(c));
        }
        if (!st.ok() || st.failed())
            return false;
    }
    // The selecting statement went out of scope with its block before any rule row is rewritten
    // here.
    Stmt upd(db, "UPDATE alarm_rule SET actions=? WHERE id=?");
    for (const Changed& c : lstChanged) {
        // The whole actions object is rewritten, so the other kinds are serialized again, with any
        // missing fields now written out as their defaults.
        if (!upd.bind(1, ActionsToJson(c.act)).bind(2, c.lRule).run())
            return false;
        if (std::find(lstPlan.begin(), lstPlan.end(), c.lPlan) == lstPlan.end())
            lstPlan.push_back(c.lPlan);
    }
    return true;
}

QByteArray ActionsToJson(const CLinkActSet& act)
{
    QJsonObject o;
    // Wall entries carry no base fields, only the task id as text and the play time.
    o.insert(QStringLiteral("wall"), ListToJson(act.lstWall, [](const CLinkWallBean& x) {
                 return QJsonArray{Big(x.lTaskId), x.nPlayTime};
             }));
    o.insert(QStringLiteral("preset"), ListToJson(act.lstPreset, [](const CLinkPresetBean& x) {
                 return WithBase(x, {Big(x.lChnId), x.nPresetNo, Text(x.strText1), Text(x.strText2)});
             }));
    o.insert(QStringLiteral("live"), ListToJson(act.lstLive, [](const CLinkLiveBean& x) {
                 return WithBase(x, {Big(x.lChnId), x.nPlayTime, Text(x.strText)});
             }));
    o.insert(QStringLiteral("switch"), ListToJson(act.lstSwitch, [](const CLinkSwitchBean& x) {
                 return WithBase(x, {Big(x.lChnId), x.nReserved, Text(x.strText1), Text(x.strText2)});
             }));
    o.insert(QStringLiteral("tvwall"),
             ListToJson(act.lstTvwall, [](const CLinkTvwallBean& x) { return WithBase(x, {Big(x.lReserved)}); }));
    o.insert(QStringLiteral("dxtvwall"), ListToJson(act.lstDXTvwall, [](const CLinkDXTvwallBean& x) {
                 return WithBase(x, {Big(x.lReserved1), Big(x.lReserved2), x.nReserved});
             }));
    o.insert(QStringLiteral("store"), ListToJson(act.lstStore, [](const CLinkStoreBean& x) { return Base(x); }));
    // Text actions are stored as plain strings, not arrays.
    o.insert(QStringLiteral("text"), ListToJson(act.lstText, [](const std::string& x) { return QJsonValue(Text(x)); }));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

void ActionsFromJson(const QByteArray& data, CLinkActSet& act)
{
    // Unparsable data gives an empty object. Because every list is cleared before it is filled,
    // act then ends with all kinds empty.
    const QJsonObject o = QJsonDocument::fromJson(data).object();
    const int b = kBaseCount;
    ListFromJson(o.value(QStringLiteral("wall")), act.lstWall, [](const QJsonArray& a, CLinkWallBean& x) {
        x.lTaskId = BigOf(a.at(0), 0);
        // Defaults apply when a field is missing or not a number: 60 for a wall's play time, 30
        // for a live view's, and -1 for a switch's reserved field.
        x.nPlayTime = a.at(1).toInt(60);
    });
    ListFromJson(o.value(QStringLiteral("preset")), act.lstPreset, [b](const QJsonArray& a, CLinkPresetBean& x) {
        BaseOf(a, x);
        x.lChnId = BigOf(a.at(b), 0);
        x.nPresetNo = a.at(b + 1).toInt(0);
        x.strText1 = TextOf(a.at(b + 2));
        x.strText2 = TextOf(a.at(b + 3));
    });
    ListFromJson(o.value(QStringLiteral("live")), act.lstLive, [b](const QJsonArray& a, CLinkLiveBean& x) {
        BaseOf(a, x);
        x.lChnId = BigOf(a.at(b), 0);
        x.nPlayTime = a.at(b + 1).toInt(30);
        x.strText = TextOf(a.at(b + 2));
    });
    ListFromJson(o.value(QStringLiteral("switch")), act.lstSwitch, [b](const QJsonArray& a, CLinkSwitchBean& x) {
        BaseOf(a, x);
        x.lChnId = BigOf(a.at(b), 0);
        x.nReserved = a.at(b + 1).toInt(-1);
        x.strText1 = TextOf(a.at(b + 2));
        x.strText2 = TextOf(a.at(b + 3));
    });
    ListFromJson(o.value(QStringLiteral("tvwall")), act.lstTvwall, [b](const QJsonArray& a, CLinkTvwallBean& x) {
        BaseOf(a, x);
        x.lReserved = BigOf(a.at(b), 0);
    });
    ListFromJson(o.value(QStringLiteral("dxtvwall")), act.lstDXTvwall, [b](const QJsonArray& a, CLinkDXTvwallBean& x) {
        BaseOf(a, x);
        x.lReserved1 = BigOf(a.at(b), 0);
        x.lReserved2 = BigOf(a.at(b + 1), 0);
        x.nReserved = a.at(b + 2).toInt(0);
    });
    ListFromJson(o.value(QStringLiteral("store")), act.lstStore,
                 [](const QJsonArray& a, CLinkStoreBean& x) { BaseOf(a, x); });
    // lstText is cleared here by hand because it is not read through ListFromJson.
    act.lstText.clear();
    for (const QJsonValue& v : o.value(QStringLiteral("text")).toArray())
        act.lstText.push_back(TextOf(v));
}

int CheckPlan(const CAlarmPlanBean& plan)
{
    // The first failure decides the code. Text lengths give SVC_ERR_INVALID_PARAM and the rule
    // count gives SVC_ERR_RANGE; then each rule is checked in turn for a repeated source or an
    // oversized kind.
    const int nName = TextLength(plan.m_strName);
    if (nName < 1 || nName > kMaxName || TextLength(plan.m_strContent) > kMaxText ||
        TextLength(plan.m_strRemark) > kMaxText)
        return SVC_ERR_INVALID_PARAM;
    if (plan.m_listRule.size() > static_cast<size_t>(kMaxSources))
        return SVC_ERR_RANGE;
    size_t nPlanActions = 0;
    for (auto it = plan.m_listRule.begin(); it != plan.m_listRule.end(); ++it) {
        // Each rule is compared with every earlier one through the source's operator==, so two
        // rules for the same source are refused. The scan is quadratic in the rule count, which
        // kMaxSources bounds.
        for (auto other = plan.m_listRule.begin(); other != it; ++other) {
            if (other->m_src == it->m_src)
                return SVC_ERR_INVALID_PARAM;
        }
        const CLinkActSet& a = it->m_act;
        // Text actions are not limited per kind here.
        for (size_t nKind : {a.lstWall.size(), a.lstPreset.size(), a.lstLive.size(), a.lstSwitch.size(),
                             a.lstTvwall.size(), a.lstDXTvwall.size(), a.lstStore.size()}) {
            if (nKind > static_cast<size_t>(kMaxActionsOfKind))
                return SVC_ERR_RANGE;
        }
        // Only live, preset and switch actions count toward the plan-wide limit. For example,
        // three rules each with two live views and one preset add up to 9.
        nPlanActions += a.lstLive.size() + a.lstPreset.size() + a.lstSwitch.size();
    }
    return nPlanActions > static_cast<size_t>(kMaxPlanActions) ? SVC_ERR_RANGE : SVC_OK;
}

bool NameTaken(sqlite3* db, const std::string& strName, long long lPlanId, bool& bTaken)
{
    // Exact match on the stored text; InsertPlan passes -1 here through JudgePlan.
    Stmt st(db, "SELECT 1 FROM alarm_plan WHERE name=? AND id<>?");
    st.bind(1, strName).bind(2, lPlanId);
    bTaken = st.next();
    return !st.failed();
}

bool InsertPlan(sqlite3* db, CAlarmPlanBean& plan, int& nCode)
{
    nCode = JudgePlan(db, plan, -1);
    if (nCode != SVC_OK)
        return false;
    Stmt st(db, "INSERT INTO alarm_plan(template, enable, sound, content, name, remark) VALUES(?,?,?,?,?,?)");
    // From here on, every false return reports a store failure, including an id beyond kMaxId.
    nCode = SVC_ERR_DB_OPERATION;
    if (!BindPlanRow(st, plan).run())
        return false;
    const long long lPlanId = sqlite3_last_insert_rowid(db);
    if (lPlanId > kMaxId)
        return false;
    // The caller sees ids only once every row is written.
    CAlarmPlanBean written = plan;
    written.m_lPlanId = lPlanId;
    int nOrd = 0;
    // Rules get ord 0, 1, 2 and so on, in list order.
    for (CAlarmLinkRule& rule : written.m_listRule) {
        if (!InsertRule(db, lPlanId, nOrd++, rule))
            return false;
    }
    plan = written;
    nCode = SVC_OK;
    return true;
}

bool ReplacePlan(sqlite3* db, long long lPlanId, const CAlarmPlanBean& plan, int& nCode)
{
    nCode = SVC_ERR_DB_OPERATION;
    std::map<long long, bool> stored; // rule id -> kept by the new plan
    {
        // Rules are read before the plan's existence check; for a plan that does not exist the map
        // is just empty.
        Stmt st(db, "SELECT id FROM alarm_rule WHERE plan=?");
        st.bind(1, lPlanId);
        while (st.next())
            stored[st.i64(0)] = false;
        if (st.failed())
            return false;
    }
    {
        Stmt st(db, "SELECT 1 FROM alarm_plan WHERE id=?");
        st.bind(1, lPlanId);
        if (!st.next()) {
            nCode = st.failed() ? SVC_ERR_DB_OPERATION : SVC_ERR_NOT_FOUND;
            return false;
        }
    }
    // A rule id this plan never had (another plan's, or made up) is refused rather than guessed at.
    for (const CAlarmLinkRule& rule : plan.m_listRule) {
        // -1 marks a new rule. A stored id listed twice is refused because its flag is already
        // true.
        if (rule.m_lRuleId == -1)
            continue;
        auto it = stored.find(rule.m_lRuleId);
        if (it == stored.end() || it->second) {
            nCode = SVC_ERR_INVALID_PARAM;
            return false;
        }
        it->second = true;
    }
    // The plan is judged against the store only after its rule ids pass.
    nCode = JudgePlan(db, plan, lPlanId);
    if (nCode != SVC_OK)
        return false;
    nCode = SVC_ERR_DB_OPERATION;
    Stmt st(db, "UPDATE alarm_plan SET template=?, enable=?, sound=?, content=?, name=?, remark=? WHERE id=?");
    if (!BindPlanRow(st, plan).bind(7, lPlanId).run())
        return false;
    // Stored rules the new plan does not list are deleted, and the rest are renumbered. For
    // example, stored ids 11, 12 and 13 with new rules [12, new] delete 11 and 13, give 12 ord 0,
    // and insert the new rule with ord 1.
    Stmt del(db, "DELETE FROM alarm_rule WHERE id=?");
    for (const auto& entry : stored) {
        if (!entry.second && !del.bind(1, entry.first).run())
            return false;
    }
    int nOrd = 0;
    for (const CAlarmLinkRule& rule : plan.m_listRule) {
        CAlarmLinkRule written = rule;
        // New rule ids land only in the local copy, since plan is const, so the caller does not
        // receive them here.
        const bool bOk = rule.m_lRuleId == -1 ? InsertRule(db, lPlanId, nOrd, written) : UpdateRule(db, nOrd, rule);
        if (!bOk)
            return false;
        ++nOrd;
    }
    nCode = SVC_OK;
    return true;
}

bool ReadPlan(Site* pSite, long long lPlanId, CAlarmPlanBean& plan)
{
    bool bFound = false;
    // The lambda runs inside the store's read. plan is assigned only when the plan row is found
    // and all its rules are read without failure; otherwise it is left untouched and false is
    // returned.
    pSite->store().read([&](sqlite3* db) {
        Stmt st(db, (std::string(kPlanColumns) + "WHERE id=?").c_str());
        st.bind(1, lPlanId);
        if (!st.next())
            return;
        CAlarmPlanBean read;
        PlanInfoFromRow(st, read);
        // Rules come back in ord order, the order the writers gave them.
        Stmt rules(db, "SELECT id, src_type, src_sub, src_id, actions FROM alarm_rule WHERE plan=? ORDER BY ord");
        rules.bind(1, lPlanId);
        while (rules.next()) {
            CAlarmLinkRule rule;
            rule.m_lRuleId = rules.i64(0);
            rule.m_src.m_nAlarmType = rules.i32(1);
            rule.m_src.m_nSubType = rules.i32(2);
            rule.m_src.m_lSrcId = rules.i64(3);
            ActionsFromJson(rules.bytes(4), rule.m_act);
            read.m_listRule.push_back(rule);
        }
        if (rules.failed())
            return;
        plan = read;
        bFound = true;
    });
    return bFound;
}

bool ReadAllPlans(Site* pSite, std::list<CAlarmPlanInfo>& lstPlan)
{
    bool bOk = false;
    pSite->store().read([&](sqlite3* db) {
        Stmt st(db, (std::string(kPlanColumns) + "ORDER BY id").c_str());
        std::list<CAlarmPlanInfo> read;
        while (st.next()) {
            CAlarmPlanInfo info;
            PlanInfoFromRow(st, info);
            read.push_back(info);
        }
        if (st.failed())
            return;
        // splice appends to whatever lstPlan already held, and only after the whole scan
        // succeeded. An empty table still returns true.
        lstPlan.splice(lstPlan.end(), read);
        bOk = true;
    });
    return bOk;
}

} // namespace plans
} // namespace torvel
