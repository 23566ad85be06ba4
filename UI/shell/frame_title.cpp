/*
 * Builds the main window's title bar from the system configuration, which supplies the customised
 * product name and the language. It creates one QAction per command and per module. UpdateMenu()
 * rebuilds the system menu and the user-button menu from the current login's rights. Button and
 * menu commands become signals such as switch_user, lock_user, exit_signal and homeBtn_clicked.
 * Some go through queued connections or a timer so they run after the triggering menu or button
 * has finished. Mouse events on the bar drag the window, and a double click flips the maximise
 * state it tracks.
 */
#include "frame_title.h"

#include "about_dlg.h"
#include "custom_tab_widget.h"
#include "customer_service_dlg.h"
#include "frame.h"
#include "module_btn.h"
#include "pop_info.h"
#include "ui_frame_title.h"

#include "CommonUtil.h"
#include "ConfigBeans.h"
#include "ServiceManager.h"
#include "SessionBeans.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

namespace {

// The "Lock" entry waits until its menu has closed before the lock covers the window.
const int kLockDelayMs = 100;

// Uses the string's own length, so no terminating byte is needed.
QString FromUtf8(const std::string& str)
{
    return QString::fromUtf8(str.data(), static_cast<int>(str.size()));
}

} // namespace

FrameTitle::FrameTitle(QWidget* parent)
    : QWidget(parent), m_pTabWidget(nullptr), m_bPressed(false), m_bMaximized(false), m_pLockAction(nullptr),
      m_pSwitchUserAction(nullptr), m_pExitAction(nullptr), m_pManualAction(nullptr), m_pAboutAction(nullptr),
      m_pSwitchDeviceAction(nullptr)
{
    // Slots are connected by their Designer names here, before the style-sheet names replace them.
    ui = new Ui::FrameTitle;
    ui->setupUi(this);
    ui->titleFrame->setObjectName(QStringLiteral("MainFrameTitle"));
    ui->mainBtn_3->setObjectName(QStringLiteral("FrameMenu"));
    ui->lockBtn->setObjectName(QStringLiteral("FrameLock"));
    ui->changeBtn->setObjectName(QStringLiteral("FrameUser"));
    ui->sosBtn->setObjectName(QStringLiteral("FrameManual"));
    ui->serviceBtn->setObjectName(QStringLiteral("FrameService"));
    ui->minBtn->setObjectName(QStringLiteral("FrameMin"));
    ui->closeBtn->setObjectName(QStringLiteral("FrameClose"));
    ui->maxBtn->setObjectName(QStringLiteral("FrameMaxRestore"));
    ui->maxBtn->setCheckable(true);

    m_pTabWidget = new CCustomTabWidget();
    ui->verticalLayout_2->addWidget(m_pTabWidget);

    CServiceManager* pSvc = CServiceManager::GetInstance();
    CCustomizedInfo custom;
    std::string strLanguage;
    pSvc->GetSysConfig(SYS_CFG_CUSTOMIZED, custom);
    pSvc->GetSysConfig(SYS_CFG_LANGUAGE, strLanguage);
    // Kept for userManual_slots(); the language is read once here, not on each click.
    m_strLanguage = QByteArray::fromStdString(strLanguage);
    const QString strProduct = FromUtf8(custom.m_strProductName);
    ui->lblAppName->setText(tr("%1 Video Management Software").arg(strProduct));

    // Queued, so that the switch starts once the button or menu has finished its own event.
    connect(ui->changeBtn, &QPushButton::clicked, this, &FrameTitle::OnSwitchUserSlot, Qt::QueuedConnection);

    m_pSwitchDeviceAction = new QAction(tr("Switch Device"), this);
    // Queued as well, for the same reason as the user button.
    connect(m_pSwitchDeviceAction, &QAction::triggered, this, &FrameTitle::OnSwitchDeviceAction, Qt::QueuedConnection);
    m_pLockAction = new QAction(tr("Lock"), this);
    connect(m_pLockAction, &QAction::triggered, this, &FrameTitle::OnLockUIAction);
    m_pSwitchUserAction = new QAction(tr("Switch User"), this);
    connect(m_pSwitchUserAction, &QAction::triggered, this, &FrameTitle::OnSwitchUserSlot, Qt::QueuedConnection);
    m_pExitAction = new QAction(tr("Exit"), this);
    // Signal to signal: Exit and the close button only forward exit_signal to whoever connected
    // it.
    connect(m_pExitAction, &QAction::triggered, this, &FrameTitle::exit_signal);
    for (int i = 0; i < kModuleCount; ++i) {
        // Index i doubles as the PAGE_BTN_E value, which lets UpdateMenu() and OnActionClick() map
        // between entries and modules.
        m_pModuleAction[i] = new QAction(ModuleBtn::GetBtnName(static_cast<PAGE_BTN_E>(i)), this);
        connect(m_pModuleAction[i], &QAction::triggered, this, &FrameTitle::OnActionClick);
    }
    m_pManualAction = new QAction(tr("User Manual"), this);
    connect(m_pManualAction, &QAction::triggered, this, &FrameTitle::userManual_slots);
    m_pAboutAction = new QAction(tr("About %1").arg(strProduct), this);
    connect(m_pAboutAction, &QAction::triggered, this, &FrameTitle::aboutDlg_slots);

    // Needs every action above to exist, since the menus are filled from them.
    UpdateMenu();

    connect(ui->closeBtn, &QPushButton::clicked, this, &FrameTitle::exit_signal);
    connect(ui->maxBtn, &QPushButton::clicked, this, &FrameTitle::OnSetMaxMized);
    connect(ui->minBtn, &QPushButton::clicked, this, &FrameTitle::showMin);
    connect(ui->sosBtn, &QPushButton::clicked, this, &FrameTitle::userManual_slots);
    connect(ui->serviceBtn, &QPushButton::clicked, this, &FrameTitle::custService_slots);

    // UpdateMenu() later decides the service button but not this one, so the manual button's
    // visibility is fixed at construction.
    if (custom.m_bManual == 0)
        ui->sosBtn->hide();
}

FrameTitle::~FrameTitle()
{
    delete m_pTabWidget;
    delete ui;
}

void FrameTitle::UpdateMenu()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CStartupParam startup;
    CCustomizedInfo custom;
    CDeviceVerInfo version;
    pSvc->GetSysConfig(SYS_CFG_STARTUP, startup);
    pSvc->GetSysConfig(SYS_CFG_CUSTOMIZED, custom);
    pSvc->GetDevVersion(version);

    // Shown only when both the customisation flag and the device version flag are 0.
    ui->serviceBtn->setVisible(custom.m_bService == 0 && version.m_nVersionFlag == 0);

    // The old menus go only once control is back in the event loop: an entry of one of them may
    // have led here while its menu is still on the stack.
    QMenu* pOldUserMenu = ui->changeBtn->menu();
    // Only login type 1 gets the drop-down with Switch User and Switch Device; otherwise the
    // button has no menu and a click emits switch_user through the queued connection.
    if (startup.m_nLoginType == 1) {
        auto* pUserMenu = new QMenu(this);
        pUserMenu->addAction(m_pSwitchUserAction);
        pUserMenu->addAction(m_pSwitchDeviceAction);
        ui->changeBtn->setMenu(pUserMenu);
    } else {
        ui->changeBtn->setMenu(nullptr);
    }
    if (pOldUserMenu != nullptr)
        pOldUserMenu->deleteLater();

    auto available = [](PAGE_BTN_E enBtn) { return Frame::IsModuleAvailable(enBtn); };
    const PAGE_BTN_E kWorkModules[] = {PAGE_BTN_HOME,         PAGE_BTN_LIVE,  PAGE_BTN_PLAYBACK,       PAGE_BTN_TVWALL,
                                       PAGE_BTN_ALARM_RECORD, PAGE_BTN_AUDIO, PAGE_BTN_PEOPLE_COUNTING};
    const PAGE_BTN_E kSetupModules[] = {PAGE_BTN_ALARM_CONFIG, PAGE_BTN_SEQUENCE,      PAGE_BTN_VIEW,
                                        PAGE_BTN_EMAP,         PAGE_BTN_DEVICE,        PAGE_BTN_USER,
                                        PAGE_BTN_SCHEDULE,     PAGE_BTN_OPERATION_LOG, PAGE_BTN_CLIENT_CONFIG};
    // Groups in menu order: commands, work modules, setup modules, help, exit. For example, a user
    // with no setup module gets lock and switch user, a separator, the work modules, one
    // separator, help, a separator and exit.
    QList<QList<QAction*>> lstGroups;
    lstGroups.append(QList<QAction*>{m_pLockAction, m_pSwitchUserAction});
    QList<QAction*> lstWork;
    for (PAGE_BTN_E enBtn : kWorkModules) {
        if (available(enBtn))
            lstWork << m_pModuleAction[enBtn];
    }
    lstGroups.append(lstWork);
    QList<QAction*> lstSetup;
    for (PAGE_BTN_E enBtn : kSetupModules) {
        if (available(enBtn))
            lstSetup << m_pModuleAction[enBtn];
    }
    lstGroups.append(lstSetup);
    QList<QAction*> lstHelp;
    if (custom.m_bManual == 1)
        lstHelp << m_pManualAction;
    lstHelp << m_pAboutAction;
    lstGroups.append(lstHelp);
    lstGroups.append(QList<QAction*>{m_pExitAction});

    QMenu* pOldMenu = ui->mainBtn_3->menu();
    auto* pMenu = new QMenu(this);
    // A group the user has nothing of leaves no double separator behind.
    for (const QList<QAction*>& lstGroup : qAsConst(lstGroups)) {
        if (lstGroup.isEmpty())
            continue;
        if (!pMenu->isEmpty())
            pMenu->addSeparator();
        pMenu->addActions(lstGroup);
    }
    ui->mainBtn_3->setMenu(pMenu);
    if (pOldMenu != nullptr)
        pOldMenu->deleteLater();
}

void FrameTitle::SetMaxState(bool bMax)
{
    m_bMaximized = bMax;
    // setChecked() does not emit clicked, so OnSetMaxMized() is not entered again from here.
    ui->maxBtn->setChecked(bMax);
}

void FrameTitle::userManual_slots()
{
    const QString strModule = CCommonUtil::GetModulePath();
    // For language code X the name is User_Manual_X.pdf; when no such file exists the English
    // manual is tried instead.
    QString strPath = strModule + QStringLiteral("User_Manual_%1.pdf").arg(QString::fromUtf8(m_strLanguage));
    if (!QFileInfo(strPath).isFile())
        strPath = strModule + QStringLiteral("User_Manual_Eng.pdf");
    // A file URL built from the path itself, so that a folder name with "#", "%" or "?" still
    // names the manual and not a fragment or query of it.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(strPath))) {
        // Reported through the message history rather than a dialog, with the other fields left
        // empty or -1.
        PopInfo::GetInstance()->ShowMsg(
            PopMsg(0, tr("Failed to open user manual. Please check PDF tools."), std::string(), -1, std::string()));
    }
}

void FrameTitle::custService_slots()
{
    // Created without a parent; exec() blocks until it closes.
    CustomerServiceDlg dlg(nullptr);
    dlg.exec();
}

void FrameTitle::aboutDlg_slots()
{
    AboutDlg dlg(this);
    dlg.exec();
}

void FrameTitle::OnSetMaxMized(bool bMax)
{
    // The checkable button has already toggled itself, so bMax is the state asked for.
    m_bMaximized = bMax;
    emit showMax(bMax);
}

void FrameTitle::on_lockBtn_clicked()
{
    emit lock_user();
}

void FrameTitle::OnSwitchUserSlot()
{
    emit switch_user();
}

void FrameTitle::OnLockUIAction()
{
    // Takes the same path as the lock button, kLockDelayMs later.
    QTimer::singleShot(kLockDelayMs, this, &FrameTitle::on_lockBtn_clicked);
}

void FrameTitle::OnActionClick()
{
    // sender() is the triggering action; a call from anything else matches no entry and emits
    // nothing.
    QObject* pSender = sender();
    for (int i = 0; i < kModuleCount; ++i) {
        if (pSender == m_pModuleAction[i]) {
            emit homeBtn_clicked(i);
            return;
        }
    }
}

void FrameTitle::OnSwitchDeviceAction()
{
    emit switch_device();
}

void FrameTitle::mousePressEvent(QMouseEvent* pEvent)
{
    // Screen coordinates, so the moves below are not thrown off by the window itself moving.
    m_ptLast = pEvent->screenPos().toPoint();
    m_bPressed = true;
}

void FrameTitle::mouseReleaseEvent(QMouseEvent* pEvent)
{
    Q_UNUSED(pEvent);
    m_bPressed = false;
}

void FrameTitle::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    Q_UNUSED(pEvent);
    // Flips what the bar believes rather than asking the window; SetMaxState() brings it back in
    // line if they differ.
    m_bMaximized = !m_bMaximized;
    emit showMax(m_bMaximized);
}

void FrameTitle::mouseMoveEvent(QMouseEvent* pEvent)
{
    // A maximised window stays where it is.
    if (!(pEvent->buttons() & Qt::LeftButton) || !m_bPressed || m_bMaximized)
        return;
    const QPoint ptGlobal = pEvent->screenPos().toPoint();
    QWidget* pWindow = window();
    // Moves by the change since the last event: last at (100, 50) and now at (110, 53) moves the
    // window 10 right and 3 down.
    pWindow->move(pWindow->pos() + (ptGlobal - m_ptLast));
    m_ptLast = ptGlobal;
}
