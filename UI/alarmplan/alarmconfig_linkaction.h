#pragma once
// The third step of the alarm-plan wizard: the trigger actions of each alarm source. The page
// keeps one rule per selected source; the tabs show the actions of one source at a time and
// hand them back to its rule when another source is shown or the plan is confirmed.

#include "AlarmBeans.h"

#include <QList>
#include <QWidget>

#include <list>

namespace Ui {
class AlarmConfigLinkAction;
}

class AlarmConfigLinkAction : public QWidget
{
    Q_OBJECT

public:
    explicit AlarmConfigLinkAction(QWidget* parent = nullptr);
    ~AlarmConfigLinkAction() override;

    // The plan's rules; the first source's actions are shown.
    void SetLinkRules(const std::list<CAlarmLinkRule>& lstRule);
    // One rule per source: a source that had a rule keeps it with its actions and its place, a
    // new one gets a rule of id -1 without actions after them, a dropped one loses its rule.
    void SetAlarmSources(const QList<CAlarmSrcBean>& lstSrc);
    // Every rule, the shown source's with the tabs' actions.
    void GetLinkRules(std::list<CAlarmLinkRule>& lstRule);

private slots:
    void OnSelAlarmSrc(CAlarmSrcBean& oAlarmSrc);
    void OnLinkLiveActionChanged(qint32& lOtherActionCount);
    void OnLinkPresetActionChanged(qint32& lOtherActionCount);
    void OnLinkSwitchActionChanged(qint32& lOtherActionCount);
    void OnLinkWallActionChanged(qint32& lOtherActionCount);

private:
    void SaveRuleActions(CAlarmLinkRule& rule);
    void LoadRuleActions(const CAlarmLinkRule& rule);
    // The first rule of the source, or the end.
    std::list<CAlarmLinkRule>::iterator RuleOf(const CAlarmSrcBean& src);
    // The actions of one kind in the rules of every source but the shown one.
    template <class Count> qint32 CountOtherSources(Count count) const;

    // the form
    Ui::AlarmConfigLinkAction* ui;
    // the source the tabs show (none at first: equal to no listed source)
    CAlarmSrcBean m_oCurSrc;
    // the rules as edited, one per selected source
    std::list<CAlarmLinkRule> m_listRule;
};
