#pragma once
// The second step of the alarm-plan wizard: the alarm sources of the plan.

#include "AlarmBeans.h"

#include <QWidget>

#include <list>

class AlarmConfigSource : public QWidget
{
    Q_OBJECT

public:
    explicit AlarmConfigSource(QWidget* parent = nullptr);

    // The sources of the plan's rules, in rule order.
    void SetLinkRules(const std::list<CAlarmLinkRule>& lstRule);
    void GetAlarmSources(std::list<CAlarmSrcBean>& lstSrc) const;

private:
    // the selected sources
    std::list<CAlarmSrcBean> m_lstSrc;
};
