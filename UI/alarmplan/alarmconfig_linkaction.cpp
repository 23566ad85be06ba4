/*
 * Keeps the trigger actions of an alarm plan as one rule per alarm source in m_listRule, while the
 * four action tabs hold the actions of m_oCurSrc alone. Edits made in the tabs reach that source's
 * rule only through SaveRuleActions, which runs when another source is clicked and when
 * GetLinkRules hands the rules out, so for the shown source the tabs hold the newer copy.
 * SetLinkRules and SetAlarmSources replace or reconcile the rule list and pass its sources on to
 * the source list. Each tab asks, through a signal with a reference argument, how many actions of
 * its kind the other sources hold.
 */
#include "alarmconfig_linkaction.h"

#include "ui_alarmconfig_linkaction.h"

#include <algorithm>

AlarmConfigLinkAction::AlarmConfigLinkAction(QWidget* parent) : QWidget(parent), ui(new Ui::AlarmConfigLinkAction)
{
    ui->setupUi(this);
    ui->oSrcList->SetEditable(false);
    ui->tabWidget->setCurrentIndex(0);
    ui->frame_2->setObjectName(QStringLiteral("TableViewframe"));
    ui->btnTitle->setObjectName(QStringLiteral("PanelCtrl"));
    connect(ui->oSrcList, &AlarmConfigSrcList::click_alarm_src, this, &AlarmConfigLinkAction::OnSelAlarmSrc);
    // The tabs read the answer as soon as the emit returns.
    connect(ui->oLinkLive, &AlarmConfigLinkLive::link_live_changed, this,
            &AlarmConfigLinkAction::OnLinkLiveActionChanged, Qt::DirectConnection);
    connect(ui->oLinkPreset, &AlarmConfigLinkPreset::link_preset_changed, this,
            &AlarmConfigLinkAction::OnLinkPresetActionChanged, Qt::DirectConnection);
    connect(ui->oLinkSwitch, &AlarmConfigLinkSwitch::link_switch_changed, this,
            &AlarmConfigLinkAction::OnLinkSwitchActionChanged, Qt::DirectConnection);
    connect(ui->oLinkWall, &AlarmConfigLinkWall::link_wall_changed, this,
            &AlarmConfigLinkAction::OnLinkWallActionChanged, Qt::DirectConnection);
}

AlarmConfigLinkAction::~AlarmConfigLinkAction()
{
    delete ui;
}

void AlarmConfigLinkAction::SetLinkRules(const std::list<CAlarmLinkRule>& lstRule)
{
    // The check lets the member list itself be passed in without copying it onto itself.
    if (&lstRule != &m_listRule)
        m_listRule = lstRule;
    QList<CAlarmSrcBean> lstSrc;
    for (const CAlarmLinkRule& rule : m_listRule)
        lstSrc.append(rule.m_src);
    ui->oSrcList->SetAlarmSources(lstSrc);
}

void AlarmConfigLinkAction::SetAlarmSources(const QList<CAlarmSrcBean>& lstSrc)
{
    // Example: with rules for A and B and sources B and C, C gets a new rule after A and B, then
    // A's rule is removed, leaving B then C.
    for (const CAlarmSrcBean& src : lstSrc) {
        if (RuleOf(src) != m_listRule.end())
            continue;
        CAlarmLinkRule rule;
        rule.m_lRuleId = -1;
        rule.m_src = src;
        m_listRule.push_back(rule);
    }
    // Removal runs after the additions. It drops the shown source's rule too when that source is
    // gone, and the tabs are not cleared here.
    m_listRule.remove_if([&lstSrc](const CAlarmLinkRule& rule) { return !lstSrc.contains(rule.m_src); });
    ui->oSrcList->SetAlarmSources(lstSrc);
}

void AlarmConfigLinkAction::GetLinkRules(std::list<CAlarmLinkRule>& lstRule)
{
    // Without this step, edits made since the last source switch would be lost. When the shown
    // source has no rule, the tabs' contents go nowhere.
    auto it = RuleOf(m_oCurSrc);
    if (it != m_listRule.end())
        SaveRuleActions(*it);
    if (&lstRule != &m_listRule)
        lstRule = m_listRule;
}

std::list<CAlarmLinkRule>::iterator AlarmConfigLinkAction::RuleOf(const CAlarmSrcBean& src)
{
    // Sources are compared with CAlarmSrcBean's operator==. When a source has two rules, the first
    // one is found.
    return std::find_if(m_listRule.begin(), m_listRule.end(),
                        [&src](const CAlarmLinkRule& rule) { return rule.m_src == src; });
}

void AlarmConfigLinkAction::SaveRuleActions(CAlarmLinkRule& rule)
{
    ui->oLinkLive->GetLinkLive(rule.m_act.lstLive);
    ui->oLinkPreset->GetLinkPreset(rule.m_act.lstPreset);
    ui->oLinkSwitch->GetLinkSwitch(rule.m_act.lstSwitch);
    ui->oLinkWall->GetLinkWall(rule.m_act.lstWall);
}

void AlarmConfigLinkAction::LoadRuleActions(const CAlarmLinkRule& rule)
{
    ui->oLinkLive->SetLinkLive(rule.m_act.lstLive);
    ui->oLinkPreset->SetLinkPreset(rule.m_act.lstPreset);
    ui->oLinkSwitch->SetLinkSwitch(rule.m_act.lstSwitch);
    ui->oLinkWall->SetLinkWall(rule.m_act.lstWall);
}

void AlarmConfigLinkAction::OnSelAlarmSrc(CAlarmSrcBean& oAlarmSrc)
{
    if (oAlarmSrc == m_oCurSrc)
        return;
    // Save before load: loading the new source overwrites the tabs, so the old source's edits must
    // be copied out first.
    auto itShown = RuleOf(m_oCurSrc);
    if (itShown != m_listRule.end())
        SaveRuleActions(*itShown);
    auto itNew = RuleOf(oAlarmSrc);
    // A source without a rule leaves the tabs showing what they showed before.
    if (itNew != m_listRule.end())
        LoadRuleActions(*itNew);
    // Updated last, so the RuleOf call above still found the previously shown source.
    m_oCurSrc = oAlarmSrc;
}

template <class Count> qint32 AlarmConfigLinkAction::CountOtherSources(Count count) const
{
    // The shown source's stored list may be stale: its tab counts its own rows.
    qint32 nCount = 0;
    // Example: sources A, B and C with 2, 5 and 3 live actions and B shown give 2 + 3 = 5.
    for (const CAlarmLinkRule& rule : m_listRule) {
        if (rule.m_src != m_oCurSrc)
            nCount += static_cast<qint32>(count(rule.m_act));
    }
    return nCount;
}

void AlarmConfigLinkAction::OnLinkLiveActionChanged(qint32& lOtherActionCount)
{
    // Each handler writes its answer into the tab's reference argument. The lambda picks the
    // action list of that tab's kind.
    lOtherActionCount = CountOtherSources([](const CLinkActSet& act) { return act.lstLive.size(); });
}

void AlarmConfigLinkAction::OnLinkPresetActionChanged(qint32& lOtherActionCount)
{
    lOtherActionCount = CountOtherSources([](const CLinkActSet& act) { return act.lstPreset.size(); });
}

void AlarmConfigLinkAction::OnLinkSwitchActionChanged(qint32& lOtherActionCount)
{
    lOtherActionCount = CountOtherSources([](const CLinkActSet& act) { return act.lstSwitch.size(); });
}

void AlarmConfigLinkAction::OnLinkWallActionChanged(qint32& lOtherActionCount)
{
    lOtherActionCount = CountOtherSources([](const CLinkActSet& act) { return act.lstWall.size(); });
}
