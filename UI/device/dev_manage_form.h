#pragma once
// The device-management page. For now its tabs hold the device-group list; the device lists and
// the group panel come with the rest of the device work.

#include "page_form.h"

class GroupShowDev;
class QTabWidget;

class DevManageForm : public PageForm
{
    Q_OBJECT

public:
    explicit DevManageForm(QWidget* parent = nullptr);

    void InitPage() override;

    GroupShowDev* GetGroupView() const { return m_pGroupView; }

private:
    // the page's tabs and the device list of the chosen group
    QTabWidget* m_pTabs;
    GroupShowDev* m_pGroupView;
};
