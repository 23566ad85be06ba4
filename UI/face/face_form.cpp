/*
 * Holds the face pages in one tab widget and decides on each InitPage which are offered. All five
 * pages are created once and owned here. InitPage removes every tab, seeds the default attributes
 * again, and adds back the live and pass-through pages only for users holding the matching right,
 * hiding the rest. OnClosePage tells the live page to leave.
 */
#include "face_form.h"
#include "ui_face_form.h"

#include "face_configform.h"
#include "face_libform.h"
#include "face_liveform.h"
#include "face_recordform.h"
#include "face_recordpassing.h"
#include "svc_access.h"

#include "RecognitionBeans.h"

#include <list>

namespace {

// The rights that offer the two tabs.
const int kPermissionLive = 21;
const int kPermissionPassing = 23;

} // namespace

FaceForm::FaceForm(QWidget* parent)
    : PageForm(parent), ui(new Ui::FaceForm), m_pLibForm(nullptr), m_pConfigForm(nullptr), m_pLiveForm(nullptr),
      m_pRecordForm(nullptr), m_pPassingForm(nullptr)
{
    m_ePage = TAB_PAGE_NONE;
    m_bOpen = false;
    ui->setupUi(this);
    // Seeds the service with five default attributes before the pages are built.
    InitDefaultProperty();
    m_pLibForm = new FaceLibForm(ui->tabWidget);
    m_pConfigForm = new FaceConfigForm(ui->tabWidget);
    m_pLiveForm = new FaceLiveForm(ui->tabWidget);
    m_pRecordForm = new FaceRecordForm(ui->tabWidget);
    m_pPassingForm = new FaceRecordPassing(ui->tabWidget);
    // Children of the tab widget that are no tab would otherwise show over its corner.
    for (QWidget* pPage :
         std::initializer_list<QWidget*>{m_pLibForm, m_pConfigForm, m_pLiveForm, m_pRecordForm, m_pPassingForm})
        pPage->hide();
}

FaceForm::~FaceForm()
{
    // The pages are also children of the tab widget; deleting them before ui keeps its teardown
    // from deleting them again.
    delete m_pLibForm;
    delete m_pConfigForm;
    delete m_pLiveForm;
    delete m_pRecordForm;
    delete m_pPassingForm;
    delete ui;
}

void FaceForm::InitDefaultProperty()
{
    const QString strNames[] = {tr("Attribute1"), tr("Attribute2"), tr("Attribute3"), tr("Attribute4"),
                                tr("Attribute5")};
    std::list<CCustomProperty> lstProp;
    // Ids run 1 to 5, entry i getting id i+1: Attribute3 gets id 3.
    for (int i = 0; i < 5; ++i) {
        CCustomProperty prop;
        prop.m_lId = i + 1;
        prop.m_strName = strNames[i].toStdString();
        lstProp.push_back(prop);
    }
    Svc()->InitCustomProperty(lstProp);
}

void FaceForm::InitPage()
{
    // The pages stay alive; only their tabs go.
    while (ui->tabWidget->count() > 0)
        ui->tabWidget->removeTab(0);
    InitDefaultProperty();
    // A nonzero answer grants the right; a page's InitPage runs only when its tab is offered.
    const bool bLive = Svc()->SessionQueryUserPermission(kPermissionLive) != 0;
    const bool bPassing = Svc()->SessionQueryUserPermission(kPermissionPassing) != 0;
    // The library, task and alarm record pages get no tab here and stay hidden.
    m_pLibForm->hide();
    m_pConfigForm->hide();
    if (bLive) {
        m_pLiveForm->show();
        m_pLiveForm->InitPage();
        ui->tabWidget->addTab(m_pLiveForm, tr("Realtime Monitoring"));
    } else {
        m_pLiveForm->hide();
    }
    m_pRecordForm->hide();
    if (bPassing) {
        m_pPassingForm->show();
        m_pPassingForm->InitPage();
        ui->tabWidget->addTab(m_pPassingForm, tr("Pass-Thru Records"));
    } else {
        m_pPassingForm->hide();
    }
    // Index 0 is the live tab when granted, else the pass-through tab; with neither there is no
    // tab to select.
    ui->tabWidget->setCurrentIndex(0);
}

void FaceForm::OnClosePage()
{
    // Only the live page is told to leave.
    m_pLiveForm->ExitPage();
}
