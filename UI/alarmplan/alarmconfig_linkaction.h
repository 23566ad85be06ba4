#pragma once
// The third step of the alarm-plan wizard: the trigger actions of each alarm source.

#include "AlarmBeans.h"

#include <QWidget>

#include <list>

class AlarmConfigLinkAction : public QWidget
{
    Q_OBJECT

public:
    explicit AlarmConfigLinkAction(QWidget* parent = nullptr);

    void SetLinkRules(const std::list<CAlarmLinkRule>& lstRule);
    // One rule per source, in the sources' order: a source that had a rule keeps it with its
    // actions, a new one gets a rule of id -1 without actions, a dropped one loses its rule.
    void SetAlarmSources(const std::list<CAlarmSrcBean>& lstSrc);
    void GetLinkRules(std::list<CAlarmLinkRule>& lstRule) const;

private:
    // the rules as edited
    std::list<CAlarmLinkRule> m_lstRule;
};
