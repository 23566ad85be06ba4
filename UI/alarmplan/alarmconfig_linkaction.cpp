#include "alarmconfig_linkaction.h"

#include <algorithm>

AlarmConfigLinkAction::AlarmConfigLinkAction(QWidget* parent) : QWidget(parent) {}

void AlarmConfigLinkAction::SetLinkRules(const std::list<CAlarmLinkRule>& lstRule)
{
    m_lstRule = lstRule;
}

void AlarmConfigLinkAction::SetAlarmSources(const std::list<CAlarmSrcBean>& lstSrc)
{
    std::list<CAlarmLinkRule> lstRule;
    for (const CAlarmSrcBean& src : lstSrc) {
        auto it = std::find_if(m_lstRule.begin(), m_lstRule.end(),
                               [&src](const CAlarmLinkRule& rule) { return rule.m_src == src; });
        if (it != m_lstRule.end()) {
            lstRule.push_back(*it);
            continue;
        }
        CAlarmLinkRule rule;
        rule.m_src = src;
        lstRule.push_back(rule);
    }
    m_lstRule.swap(lstRule);
}

void AlarmConfigLinkAction::GetLinkRules(std::list<CAlarmLinkRule>& lstRule) const
{
    lstRule = m_lstRule;
}
