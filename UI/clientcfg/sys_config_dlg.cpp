/*
 * Builds the modal configuration dialog: a tree of three groups whose item texts come from
 * m_mapItemName, beside a stack holding the pages in StackPage order. Each page reads its own
 * record when it is constructed. A tree click finds the stack index by matching the clicked item's
 * text against the map's texts. OK and Apply first check the startup page's input, then call
 * SaveConfig on the pages one by one and stop at the first nonzero code, so the pages before it
 * stay stored.
 */
#include "sys_config_dlg.h"
#include "ui_sys_config_dlg.h"

#include "sysConfig_Maintenance.h"
#include "sysConfig_video.h"
#include "sys_config_alarm.h"
#include "sys_config_log.h"
#include "sys_config_mail.h"
#include "sys_config_page_kit.h"
#include "sys_config_pic.h"
#include "sys_config_rec.h"
#include "sys_config_serial.h"
#include "sys_config_service.h"
#include "sys_config_start.h"
#include "sys_config_tree_delegate.h"

#include <QTreeWidget>

#include <functional>

using namespace SysConfigKit;

namespace {

// Stack indexes of the pages.
enum StackPage {
    kVideo = 0,
    kSnapshot = 1,
    kRecording = 2,
    kStartup = 3,
    kAlarm = 4,
    kLog = 5,
    kMaintenance = 6,
    kService = 7,
    kEmail = 8,
    kPageCount = 9
};

} // namespace

SysConfigDlg::SysConfigDlg(int nPageIndex, QWidget* parent)
    : DialogEx(parent), ui(new Ui::SysConfigDlg), m_pVideo(nullptr), m_pPic(nullptr), m_pRec(nullptr),
      m_pStart(nullptr), m_pSerial(nullptr), m_pAlarm(nullptr), m_pLog(nullptr), m_pMaintenance(nullptr),
      m_pService(nullptr), m_pMail(nullptr)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui->oTreeWidget, &QTreeWidget::itemClicked, this, &SysConfigDlg::showSelectedView);

    // Keys 0, 4 and 8 head the three groups. showSelectedView turns a key into a stack page, so a
    // new item needs a key here, in lstGroups and in lstMatches.
    m_mapItemName.insert(0, tr("Audio & Video"));
    m_mapItemName.insert(1, tr("Video"));
    m_mapItemName.insert(2, tr("Snapshot"));
    m_mapItemName.insert(3, tr("Recording"));
    m_mapItemName.insert(4, tr("System"));
    m_mapItemName.insert(5, tr("Startup"));
    m_mapItemName.insert(8, tr("Operation"));
    m_mapItemName.insert(7, tr("Alarm"));
    m_mapItemName.insert(9, tr("Log"));
    m_mapItemName.insert(10, tr("Maintenance"));
    m_mapItemName.insert(11, tr("Service"));
    m_mapItemName.insert(12, tr("Email"));

    ui->oTreeWidget->setItemDelegate(new SysConfigTreeDelegate(ui->oTreeWidget));
    const QList<QList<int>> lstGroups{{0, 1, 2, 3}, {4, 5, 9, 10}, {8, 7, 11, 12}};
    for (int nGroup = 0; nGroup < lstGroups.size(); ++nGroup) {
        const QList<int>& lstKeys = lstGroups.at(nGroup);
        // The first key of each list names the group item and the rest name its children; for
        // example {4, 5, 9, 10} gives "System" over Startup, Log and Maintenance.
        auto* pGroup = new QTreeWidgetItem(QStringList{m_mapItemName.value(lstKeys.first())});
        for (int i = 1; i < lstKeys.size(); ++i)
            pGroup->addChild(new QTreeWidgetItem(QStringList{m_mapItemName.value(lstKeys.at(i))}));
        ui->oTreeWidget->insertTopLevelItem(nGroup, pGroup);
    }
    ui->oTreeWidget->expandAll();

    // Pages are made without a parent; insertWidget below hands them to the stack, which deletes
    // them with the dialog.
    m_pVideo = new SysConfigVideo(nullptr);
    m_pPic = new SysConfigPic(nullptr);
    m_pRec = new SysConfigRec(nullptr);
    m_pStart = new SysConfigStart(nullptr);
    // The serial-port page has no place in the dialog; it is built only so that it reads its
    // record, and goes again at once.
    m_pSerial = new SysConfigSerial(nullptr);
    delete m_pSerial;
    m_pSerial = nullptr;
    m_pAlarm = new SysConfigAlarm(nullptr);
    m_pLog = new SysConfigLog(nullptr);
    m_pMaintenance = new sysConfig_Maintenance(nullptr);
    m_pService = new SysConfigService(nullptr);
    m_pMail = new SysConfigMail(nullptr);
    // This array's order must match StackPage, since the loop inserts entry i at stack index i.
    QWidget* pPages[kPageCount] = {m_pVideo, m_pPic,          m_pRec,     m_pStart, m_pAlarm,
                                   m_pLog,   m_pMaintenance, m_pService, m_pMail};
    for (int i = 0; i < kPageCount; ++i)
        ui->oStackedWidget->insertWidget(i, pPages[i]);

    // Renaming after setupUi keeps the on_..._clicked connections, which setupUi made under the
    // old names.
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnApply->setObjectName(QStringLiteral("btnOk"));
    ui->oStackedWidget->setCurrentIndex(nPageIndex);
    setModal(true);
}

SysConfigDlg::~SysConfigDlg()
{
    delete ui;
}

void SysConfigDlg::showSelectedView(QTreeWidgetItem* pItem, int nColumn)
{
    Q_UNUSED(nColumn);
    if (pItem == nullptr)
        return;
    const QString strText = pItem->text(0);
    // A group shows its first page.
    const QList<QPair<QList<int>, int>> lstMatches{{{1, 0}, kVideo},     {{3}, kRecording}, {{2}, kSnapshot},
                                                   {{5, 4}, kStartup},   {{7, 8}, kAlarm},  {{9}, kLog},
                                                   {{10}, kMaintenance}, {{11}, kService},  {{12}, kEmail}};
    for (const auto& match : lstMatches) {
        for (int nKey : match.first) {
            if (strText == m_mapItemName.value(nKey)) {
                ui->oStackedWidget->setCurrentIndex(match.second);
                return;
            }
        }
    }
}

bool SysConfigDlg::SaveAllPages(int& nErrCode)
{
    nErrCode = 0;
    // The maintenance page has no entry here, so OK and Apply store nothing of it.
    const QList<std::function<int()>> lstSaves{
        [this]() { return m_pVideo->SaveConfig(); }, [this]() { return m_pPic->SaveConfig(); },
        [this]() { return m_pRec->SaveConfig(); },   [this]() { return m_pStart->SaveConfig(); },
        [this]() { return m_pAlarm->SaveConfig(); }, [this]() { return m_pLog->SaveConfig(); },
        [this]() { return m_pService->SaveConfig(); }, [this]() { return m_pMail->SaveConfig(); }};
    for (const auto& save : lstSaves) {
        nErrCode = save();
        // Here true means a failure, the reverse of what Store returns.
        if (nErrCode != 0)
            return true;
    }
    return false;
}

bool SysConfigDlg::Store()
{
    // The startup page is checked before anything is stored, so wrong input there leaves every
    // record as it was.
    if (!m_pStart->CheckInput())
        return false;
    int nErrCode = 0;
    if (SaveAllPages(nErrCode)) {
        ShowSaveFailure(ClientTexts, nErrCode);
        return false;
    }
    ShowSaveSuccess(ClientTexts);
    return true;
}

void SysConfigDlg::on_btnOK_clicked()
{
    if (Store())
        accept();
}

void SysConfigDlg::on_btnApply_clicked()
{
    // Apply ignores the outcome and keeps the dialog open; OK closes it only when every page has
    // stored.
    Store();
}

void SysConfigDlg::on_btnCancel_clicked()
{
    reject();
}
