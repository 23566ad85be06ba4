#include "alarmconfig_source.h"

AlarmConfigSource::AlarmConfigSource(QWidget* parent) : QWidget(parent) {}

void AlarmConfigSource::SetLinkRules(const std::list<CAlarmLinkRule>& lstRule)
{
    m_lstSrc.clear();
    for (const CAlarmLinkRule& rule : lstRule)
        m_lstSrc.push_back(rule.m_src);
}

void AlarmConfigSource::GetAlarmSources(std::list<CAlarmSrcBean>& lstSrc) const
{
    lstSrc = m_lstSrc;
}
