/*
 * Builds the device management page. A tab widget holds the device and group splitters from the
 * form, and a list of device types switches the stacked device pages. Picking a group drives the
 * group's device view. The device types listed depend on the customized system config; the
 * encoding type is always listed. InitPage refreshes the rights of the pages, and the getters hand
 * out the form's child pages.
 */
#include "dev_manage_form.h"

#include "dev_cloud.h"
#include "dev_decoder.h"
#include "dev_encode.h"
#include "dev_manage_group.h"
#include "group_show_dev.h"
#include "keyboard_widget.h"
#include "ui_dev_manage_form.h"

#include "ServiceManager.h"

#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>

DevManageForm::DevManageForm(QWidget* parent) : PageForm(parent), ui(new Ui::DevManageForm), m_pTabs(nullptr)
{
    ui->setupUi(this);
    // The tabs take over the two splitters; in each, the left panel keeps its width and the right
    // pane takes the stretch.
    m_pTabs = new QTabWidget(this);
    ui->verticalLayout->addWidget(m_pTabs);
    m_pTabs->addTab(ui->DeviceSplitter, tr("Device"));
    m_pTabs->addTab(ui->GroupSplitter, tr("Group"));
    ui->DeviceSplitter->setStretchFactor(0, 0);
    ui->DeviceSplitter->setStretchFactor(1, 1);
    ui->GroupSplitter->setStretchFactor(0, 0);
    ui->GroupSplitter->setStretchFactor(1, 1);
    m_pTabs->setCurrentIndex(0);
    ui->oDevList->setCurrentIndex(0);

    connect(ui->oDevType, &QListWidget::currentRowChanged, ui->oDevList, &QStackedWidget::setCurrentIndex);
    // Picking a group shows that group's cameras in the view beside it.
    connect(ui->oGroupWidget, &DevManageGroup::sendGroupId, ui->oGroupWidgetView, &GroupShowDev::showCamera);

    // Rows and stack pages stay in one order, so row n always shows the n-th offered page.
    ui->oDevType->setIconSize(QSize(24, 24));
    CCustomizedInfo info;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_CUSTOMIZED, info);
    OfferDeviceType(true, tr("Encoding Device"), QStringLiteral(":/pic/tree_node/encode_device.png"), ui->oPageEncode);
    OfferDeviceType(info.m_bDecoder == 1, tr("Decoding Device"), QStringLiteral(":/pic/tree_node/decoder.png"),
                    ui->oPageDecord);
    OfferDeviceType(info.m_bCloud == 1, tr("Cloud Device"), QStringLiteral(":/pic/tree_node/cloud_dev.png"),
                    ui->oPageCloud);
    OfferDeviceType(info.m_bNetKeyboard == 1, tr("Network Keyboard"), QStringLiteral(":/pic/tree_node/keyboard.png"),
                    ui->oPageKeybard);
}

DevManageForm::~DevManageForm()
{
    delete ui;
}

// Example: with decoding off and cloud on, the decoding page leaves the stack, so row 1 and stack
// index 1 both become the cloud device.
void DevManageForm::OfferDeviceType(bool bOffered, const QString& strText, const QString& strIcon, QWidget* pPage)
{
    if (bOffered) {
        ui->oDevType->addItem(new QListWidgetItem(QIcon(strIcon), strText));
        return;
    }
    // A page not offered stays a hidden child of the stack: it still takes its rights.
    ui->oDevList->removeWidget(pPage);
    pPage->hide();
}

void DevManageForm::InitPage()
{
    // Pages that are not offered are refreshed too, because they stay in the form.
    ui->oPageDecord->UpdatePermission();
    ui->oPageEncode->UpdatePermission();
    ui->oPageCloud->UpdatePermission();
    ui->oGroupWidgetView->UpdatePermission();
    ui->oGroupWidget->UpdatePermission();
}

// These getters return widgets owned by the form, so callers must not delete them.
DevEncode* DevManageForm::GetEncodePage() const
{
    return ui->oPageEncode;
}

DevDecoder* DevManageForm::GetDecodePage() const
{
    return ui->oPageDecord;
}

DevManageGroup* DevManageForm::GetGroupPanel() const
{
    return ui->oGroupWidget;
}

GroupShowDev* DevManageForm::GetGroupView() const
{
    return ui->oGroupWidgetView;
}
