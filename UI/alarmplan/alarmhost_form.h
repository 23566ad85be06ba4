#pragma once
// The alarm-host page: arming and disarming the partitions of alarm control panels, and
// bypassing their zones, each a tab offered only to a user who holds its permission.

#include "page_form.h"

class AlarmHostChnForm;
class AlarmHostGroupForm;

namespace Ui {
class AlarmHostForm;
}

class AlarmHostForm : public PageForm
{
    Q_OBJECT

public:
    explicit AlarmHostForm(QWidget* parent = nullptr);
    ~AlarmHostForm() override;

    // The tabs anew from the user's permissions, partitions before zones; their tables stay.
    void InitPage() override;

private:
    // the form
    Ui::AlarmHostForm* ui;
    // the tabs, alive while their tabs come and go
    AlarmHostGroupForm* m_pGroupForm;
    AlarmHostChnForm* m_pChnForm;
};
