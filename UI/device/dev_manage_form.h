#pragma once
// The device-management page: on its "Device" tab a list of device kinds, each showing its page
// (encoding devices, decoding devices, cloud devices, network keyboard) as the installation
// offers them; on its "Group" tab the device groups beside the members of the chosen group.

#include "page_form.h"

class DevCloud;
class DevDecoder;
class DevEncode;
class DevManageGroup;
class GroupShowDev;
class QTabWidget;

namespace Ui {
class DevManageForm;
}

class DevManageForm : public PageForm
{
    Q_OBJECT

public:
    explicit DevManageForm(QWidget* parent = nullptr);
    ~DevManageForm() override;

    // After each log-in: the operator's rights reach every device page, shown or not.
    void InitPage() override;

    // For the main window and the tests.
    DevEncode* GetEncodePage() const;
    DevDecoder* GetDecodePage() const;
    DevManageGroup* GetGroupPanel() const;
    GroupShowDev* GetGroupView() const;

private:
    // Offers one device kind: a row of the list showing its page (which must already be a page
    // of the stack), or, when not offered, the page taken out of the stack.
    void OfferDeviceType(bool bOffered, const QString& strText, const QString& strIcon, QWidget* pPage);

    // the form and its tabs
    Ui::DevManageForm* ui;
    QTabWidget* m_pTabs;
};
