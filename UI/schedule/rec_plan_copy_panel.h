#pragma once
// The check-box tree of the Copy To dialog: of the cameras the schedule page lists, the online
// ones that stand under the same parent device as the camera whose plan is copied
// (RecPlanCopyTo's source device), that camera included, without online counts.

#include "rec_plan_chn_panel.h"

#include <QHash>

class RecPlanCopyPanel : public RecPlanChnPanel
{
    Q_OBJECT

public:
    explicit RecPlanCopyPanel(QWidget* parent = nullptr);

protected:
    // Reads the source device once; a build that cannot read it offers nothing.
    void LoadTree() override;
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override;

private:
    // the parent device of the source, as read at the start of the build under way
    long long m_llSourceParent;
    // the type of every device read during the build under way, for the cloud sign
    QHash<DEV_ID, int> m_devTypes;
};
