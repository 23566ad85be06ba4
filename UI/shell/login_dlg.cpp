/*
 * Runs the client's login dialog, a single reusable window whose mode decides what it does: the
 * first login at start-up, switching user, unlocking a locked client and logging in again after
 * the library ends the session. The stored start-up record is read and written through
 * CServiceManager. A button press hands the credentials to a LoginThread through StartTask, and
 * OnTaskDone gets the result on the dialog's thread. A cloud account login then loops through the
 * cloud device picker until a device login succeeds or the picker is left. Saved servers live in
 * one INI value, languages are switched by replacing installed translators, and library events
 * arriving on the library's thread reach OnRelogin through a queued signal.
 */
#include "login_dlg.h"
#include "svc_access.h"

#include "dialogex.h"

#include "client_settings.h"
#include "login_cbx_delegate.h"
#include "login_cloud_device.h"
#include "login_thread.h"
#include "my_messag_box.h"
#include "txt_err_code.h"
#include "ui_login_dlg.h"

#include "CommonUtil.h"
#include "ConfigBeans.h"
#include "ServiceManager.h"
#include "SessionBeans.h"
#include "SvcErrors.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QListView>
#include <QMouseEvent>
#include <QSettings>
#include <QThread>
#include <QTranslator>

namespace {

// All saved servers are kept as one INI string joined by '$', so a server text that itself
// contains '$' is read back as two entries.
const char* const kLoginGroup = "Login";
const char* const kServersKey = "Servers";
const QChar kServerSeparator = QLatin1Char('$');

// Limits given to the edit rules in ApplyEditRules and to the server box's line edit.
const int kUserMaxLen = 32;
const int kPasswordMaxLen = 127;
const int kServerMaxLen = 64;
const int kPortMax = 65535;

// fromUtf8 on c_str() reads up to the first NUL byte, so text after an embedded NUL in the
// library's string is dropped.
QString LoginFromUtf8(const std::string& str)
{
    return QString::fromUtf8(str.c_str());
}

std::string ToUtf8(const QString& str)
{
    return str.toUtf8().toStdString();
}

} // namespace

// Shared by every instance; the two translators are replaced, never stacked, by LoadTranslation.
LoginDlg* LoginDlg::s_pInstance = nullptr;
QTranslator* LoginDlg::s_pTranslator = nullptr;
QTranslator* LoginDlg::s_pQtTranslator = nullptr;

// Creates the start-up dialog without a parent on first use; the destructor clears s_pInstance, so
// a call after that builds a new one.
LoginDlg* LoginDlg::GetInstance()
{
    if (s_pInstance == nullptr)
        s_pInstance = new LoginDlg(MODE_STARTUP, nullptr);
    return s_pInstance;
}

LoginDlg::LoginDlg(int nMode, QWidget* parent)
    : WaitTaskDialog(parent), ui(new Ui::LoginDlg), m_nMode(nMode), m_ptPress(0, 0), m_bPressed(false),
      m_bCloudLogin(false), m_pCbxDelegate(nullptr), m_pBtnGroup(nullptr), m_bEditServer(false), m_pCloudDevDlg(nullptr)
{
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/pic/custom/Vevaz.ico")));
    ui->checkAutoLogin->setText(tr("Auto Login"));
    ui->checkRemPsw->setText(tr("Save Password"));

    // Names the style sheet knows; the slots connected by name were connected above.
    ui->btn_Close->setObjectName(QStringLiteral("FrameClose"));
    ui->cbxLanguage->setObjectName(QStringLiteral("LangComboBox"));
    ui->frame_User->setObjectName(QStringLiteral("frame_Pwd"));
    ui->BtnIPLogin->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->BtnCloudLogin->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->frame_TabBar->setObjectName(QStringLiteral("PanelFrame6"));

    // The form's plain combo boxes get a QListView popup each, which the style sheet can then
    // address.
    setModal(true);
    ui->cbxServer->setFixedWidth(136);
    ui->cbxServer->setView(new QListView(ui->cbxServer));
    ui->cbxLanguage->setView(new QListView(ui->cbxLanguage));
    ui->cbxSerArea->setView(new QListView(ui->cbxSerArea));

    // The delegate's deleteItem signal hands a row index to OnDeleteItem, which removes that
    // server from the box and from the saved list.
    m_pCbxDelegate = new LoginCbxDelegate(this);
    ui->cbxServer->setItemDelegate(m_pCbxDelegate);
    connect(m_pCbxDelegate, &LoginCbxDelegate::deleteItem, this, &LoginDlg::OnDeleteItem);
    // Typing in the plain address edit is copied into the server box, because the login and saving
    // paths read only cbxServer->currentText().
    connect(ui->EditIP, &QLineEdit::textChanged, this, &LoginDlg::onEditIPTextChanged);
    connect(ui->cbxLanguage, &QComboBox::textActivated, this, &LoginDlg::OnLanguageChanged);

    ui->BtnIPLogin->setCheckable(true);
    ui->BtnCloudLogin->setCheckable(true);
    // In the exclusive group, checking one tab unchecks the other; the slots act only on
    // toggled(true), so SelectLoginKind runs once per switch.
    m_pBtnGroup = new QButtonGroup(this);
    m_pBtnGroup->setExclusive(true);
    m_pBtnGroup->addButton(ui->BtnIPLogin);
    m_pBtnGroup->addButton(ui->BtnCloudLogin);
    connect(ui->BtnIPLogin, &QPushButton::toggled, this, &LoginDlg::onBtnIPClicked);
    connect(ui->BtnCloudLogin, &QPushButton::toggled, this, &LoginDlg::onBtnCloudClicked);

    ApplyEditRules();
    ui->lineEdit_Pwd->setClearButtonEnabled(false);
    if (QLineEdit* pServerEdit = ui->cbxServer->lineEdit())
        pServerEdit->setMaxLength(kServerMaxLen);
    // The clear button stays hidden until the password holds text (OnClearVisable).
    ui->clearPassword->hide();
    connect(ui->lineEdit_Pwd, &QLineEdit::textChanged, this, &LoginDlg::OnClearVisable);
    connect(ui->clearPassword, &QPushButton::clicked, this, &LoginDlg::OnClearPwd);

    // The item data is the area number that is stored as m_nCloudArea and passed to LoginThread
    // and the device picker: 1 for international, 0 for the China area.
    ui->cbxSerArea->addItem(QStringLiteral("International"), 1);
    ui->cbxSerArea->addItem(QStringLiteral("中国服务区"), 0);
    ui->cbxSerArea->setEditable(false);

    // Without a parent the picker is a window of its own; this dialog owns it and deletes it in
    // the destructor.
    m_pCloudDevDlg = new LoginCloudDevice(nullptr);

    ui->btnLogin->setDefault(true);
    ui->frame_2->hide();
    // The toggle connections already exist, so this runs SelectLoginKind(false); at start-up that
    // fills the stored IP account before SetMode fills the form again.
    ui->BtnIPLogin->setChecked(true);
    ui->frame_serarea->hide();

    // InitLanguageList picks a service area from the customised language; SetMode then replaces it
    // with the stored area when that value is in the box.
    InitLanguageList();
    SetMode(nMode);

    // Update runs on the library's thread, so the queued connection delivers relogin_event to
    // OnRelogin on the dialog's thread.
    connect(this, &LoginDlg::relogin_event, this, &LoginDlg::OnRelogin, Qt::QueuedConnection);
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->AttachServiceEvent(this, EVENT_GROUP_RELOGIN);
    pSvc->AttachServiceEvent(this, EVENT_GROUP_PUSH);
}

LoginDlg::~LoginDlg()
{
    // Detached first, so no event reaches Update while the members below are being deleted.
    if (CServiceManager* pSvc = CServiceManager::GetInstance()) {
        pSvc->DetachServiceEvent(this, EVENT_GROUP_RELOGIN);
        pSvc->DetachServiceEvent(this, EVENT_GROUP_PUSH);
    }
    if (s_pInstance == this)
        s_pInstance = nullptr;
    delete m_pCbxDelegate;
    delete m_pCloudDevDlg;
    delete ui;
}

void LoginDlg::SetMainFrame(QWidget* pFrame)
{
    // The window that ShowMainFrame shows and hides and that the dialog and picker are centred
    // over outside start-up.
    m_pMainFrame = pFrame;
}

void LoginDlg::ApplyEditRules()
{
    // The rules carry the limits and their translated length tooltips.
    ui->editPort->SetNumRange(kPortMax, 1);
    // Called again after a language change so that the rules' tooltips are rebuilt in the new
    // language.
    ui->lineEdit_UserName->SetRule(1, kUserMaxLen, 1);
    ui->lineEdit_Pwd->SetRule(4, kPasswordMaxLen, 0);
}

void LoginDlg::SelectServiceArea(int nArea)
{
    // findData gives -1 for an area the box does not have, and the current item then stays; a
    // stored area of 2, for example, changes nothing.
    const int nIndex = ui->cbxSerArea->findData(nArea);
    if (nIndex >= 0)
        ui->cbxSerArea->setCurrentIndex(nIndex);
}

void LoginDlg::SetMode(int nMode)
{
    // Re-fills the reused dialog for a mode; every visible field and control is set again, since
    // an earlier call (MODE_LOCK above all) may have disabled or hidden them.
    m_nMode = nMode;
    LoadServerList();
    const Qt::WindowFlags flags =
        windowFlags() | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    // Setting the flags re-creates the window, which hides a shown dialog.
    if (flags != windowFlags())
        setWindowFlags(flags);

    CServiceManager* pSvc = CServiceManager::GetInstance();
    CStartupParam startup;
    pSvc->GetSysConfig(SYS_CFG_STARTUP, startup);
    // Only the stored value 1 counts as remembering the password.
    const bool bSavePassword = startup.m_bRememberPwd == 1;

    if (nMode == MODE_STARTUP) {
        const QString strServer = LoginFromUtf8(startup.m_strServer);
        ui->cbxServer->setEditText(strServer);
        ui->EditIP->setText(strServer);
        ui->lblCurAddr->setText(strServer);
        ui->editPort->setText(QString::number(startup.m_nPort));
        // With no stored server the operator has to enter one, so server editing starts switched
        // on.
        if (strServer.isEmpty())
            m_bEditServer = true;
        if (startup.m_nLoginType == 1) {
            ui->lineEdit_UserName->setText(LoginFromUtf8(startup.m_strCloudUser));
            if (bSavePassword)
                ui->lineEdit_Pwd->setText(LoginFromUtf8(startup.m_strCloudPassword));
        } else {
            ui->lineEdit_UserName->setText(LoginFromUtf8(startup.m_strUser));
            if (bSavePassword)
                ui->lineEdit_Pwd->setText(LoginFromUtf8(startup.m_strPassword));
        }
        ui->checkAutoLogin->setChecked(startup.m_bAutoLogin == 1);
        ui->checkRemPsw->setChecked(bSavePassword);
        // Type 1 selects the cloud tab and 0 the IP tab; any other value leaves the tab as it is.
        if (startup.m_nLoginType == 1)
            ui->BtnCloudLogin->setChecked(true);
        else if (startup.m_nLoginType == 0)
            ui->BtnIPLogin->setChecked(true);
        SelectServiceArea(startup.m_nCloudArea);
    } else {
        // Outside start-up the server and port come from the current session rather than the
        // stored record, and the language box is hidden.
        ui->cbxLanguage->hide();
        CUserBean user;
        pSvc->SessionQueryUserInfo(user);
        const QString strServer = LoginFromUtf8(user.m_strServer);
        ui->cbxServer->setEditText(strServer);
        ui->EditIP->setText(strServer);
        ui->lblCurAddr->setText(strServer);
        ui->editPort->setText(QString::number(user.m_nPort));
        ui->checkAutoLogin->setChecked(startup.m_bAutoLogin == 1);
        ui->checkRemPsw->setChecked(bSavePassword);
        m_bEditServer = false;
        // The tab is set before the user and password are filled below, because outside start-up a
        // tab change clears both through SelectLoginKind.
        if (startup.m_nLoginType == 1)
            ui->BtnCloudLogin->setChecked(true);
        else if (startup.m_nLoginType == 0)
            ui->BtnIPLogin->setChecked(true);
        SelectServiceArea(startup.m_nCloudArea);

        ui->lineEdit_UserName->setEnabled(true);
        ui->cbxServer->setEnabled(true);
        ui->editPort->setEnabled(true);
        ui->cbxSerArea->setEnabled(true);
        ui->btnLoginServe->show();
        ui->checkAutoLogin->show();
        ui->checkRemPsw->show();
        ui->btn_Close->show();

        // Logging in again keeps the session's user and restores the password only when the
        // operator chose to save it.
        if (nMode == MODE_RELOGIN) {
            ui->lineEdit_UserName->setText(LoginFromUtf8(user.m_strUserName));
            if (bSavePassword)
                ui->lineEdit_Pwd->setText(LoginFromUtf8(user.m_strPassword));
            else
                ui->lineEdit_Pwd->clear();
            ui->lineEdit_Pwd->setFocus();
        } else if (nMode == MODE_LOCK) {
            ui->lineEdit_UserName->setText(LoginFromUtf8(user.m_strUserName));
            ui->lineEdit_Pwd->clear();
            ui->lineEdit_Pwd->setFocus();
            ui->lineEdit_UserName->setEnabled(false);
            ui->cbxServer->setEnabled(false);
            ui->editPort->setEnabled(false);
            ui->cbxSerArea->setEnabled(false);
            ui->btnLoginServe->hide();
            ui->checkAutoLogin->hide();
            ui->checkRemPsw->hide();
            ui->btn_Close->hide();
        } else {
            // Switching user starts from empty fields.
            ui->lineEdit_UserName->clear();
            ui->lineEdit_Pwd->clear();
            ui->lineEdit_UserName->setFocus();
        }
    }

    // The login kind, server, port and area come from the stored records, never from the form.
    ui->frame_TabBar->hide();
    ui->frame->hide();
    ui->frame_2->hide();
    ui->frame_serarea->hide();
}

void LoginDlg::onBtnIPClicked(bool bChecked)
{
    if (bChecked)
        SelectLoginKind(false);
}

void LoginDlg::onBtnCloudClicked(bool bChecked)
{
    if (bChecked)
        SelectLoginKind(true);
}

void LoginDlg::SelectLoginKind(bool bCloud)
{
    m_bCloudLogin = bCloud;
    // Outside start-up, switching kind clears the fields so that an account of one kind is not
    // sent as the other.
    if (m_nMode != MODE_STARTUP) {
        ui->lineEdit_UserName->clear();
        ui->lineEdit_Pwd->clear();
        return;
    }
    // At start-up the stored account of that kind is offered again.
    CStartupParam startup;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_STARTUP, startup);
    ui->lineEdit_UserName->setText(LoginFromUtf8(bCloud ? startup.m_strCloudUser : startup.m_strUser));
    if (startup.m_bRememberPwd == 1)
        ui->lineEdit_Pwd->setText(LoginFromUtf8(bCloud ? startup.m_strCloudPassword : startup.m_strPassword));
    else
        ui->lineEdit_Pwd->clear();
}

void LoginDlg::on_btnLogin_clicked()
{
    // A login already under way: a second press must not end the session it is replacing.
    if (IsBusy())
        return;
    // Reads the form; the result arrives later in OnTaskDone, while the unlock case answers at
    // once.
    const std::string strUser = ToUtf8(ui->lineEdit_UserName->text());
    const std::string strPassword = ToUtf8(ui->lineEdit_Pwd->text());
    const std::string strServer = ToUtf8(ui->cbxServer->currentText());
    // toInt() gives 0 for empty or non-numeric text, so such a port reaches the login thread as 0.
    const int nPort = ui->editPort->text().toInt();

    if (strUser.empty()) {
        ShowNotice(tr("Please enter the username."));
        return;
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (m_nMode == MODE_LOCK) {
        if (pSvc->SessionUnlock(strPassword) == 0)
            accept();
        else
            ShowNotice(tr("Incorrect password."));
        return;
    }
    // The running session is ended before the new login starts, and the main window is hidden
    // first so it is not used without a session.
    if (m_nMode == MODE_SWITCH_USER || m_nMode == MODE_RELOGIN) {
        ShowMainFrame(false);
        pSvc->SessionLogout();
    }
    // The area goes to the thread for an IP login too.
    const int nArea = ui->cbxSerArea->currentData().toInt();
    StartTask(new LoginThread(strServer, nPort, strUser, strPassword, nArea, m_bCloudLogin));
}

void LoginDlg::OnTaskDone(int nResult, TaskThread* pThread)
{
    // The kind the thread was started with wins over the current tab, which the operator may have
    // changed meanwhile; a task that is not a LoginThread falls back to the tab.
    auto* pLogin = qobject_cast<LoginThread*>(pThread);
    const bool bCloud = pLogin != nullptr ? pLogin->m_bCloud : m_bCloudLogin;
    if (!bCloud) {
        if (CheckLoginResult(nResult)) {
            SaveLoginInfo();
            accept();
        }
        return;
    }
    // A failed cloud account login shows its error text; the device picker only opens after a
    // successful one.
    if (nResult != 0) {
        ShowNotice(TxtErrCode::GetInstance()->GetErrorText(nResult));
        return;
    }
    // Reopens the picker after each failed device login: -1 (the picker left without a device
    // login) returns without closing this dialog, 0 saves and accepts, and any other code is shown
    // and the loop goes on.
    for (;;) {
        const int nDevResult = ExecCloudDeviceDlg(false);
        if (nDevResult == -1)
            return;
        if (CheckLoginResult(nDevResult)) {
            SaveLoginInfo();
            accept();
            return;
        }
    }
}

bool LoginDlg::CheckLoginResult(int nResult)
{
    // Only 0 counts as success; every other code is shown as a notice.
    if (nResult == 0)
        return true;
    // Only a refused account is a wrong password; an unreachable server or a busy one says so.
    if (nResult == SVC_ERR_AUTH)
        ShowNotice(tr("Incorrect username or password."));
    else
        ShowNotice(TxtErrCode::GetInstance()->GetErrorText(nResult));
    return false;
}

void LoginDlg::SaveLoginInfo()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CStartupParam startup;
    // Starts from the stored record, so only the fields of the kind just used change and the other
    // kind's account stays stored.
    pSvc->GetSysConfig(SYS_CFG_STARTUP, startup);
    startup.m_bAutoLogin = ui->checkAutoLogin->isChecked() ? 1 : 0;
    startup.m_bRememberPwd = ui->checkRemPsw->isChecked() ? 1 : 0;
    startup.m_strServer = ToUtf8(ui->cbxServer->currentText());
    startup.m_nPort = ui->editPort->text().toInt();
    startup.m_nLoginType = m_bCloudLogin ? 1 : 0;
    // The password is kept only where the operator asked for it to be used again.
    const bool bKeepPassword = startup.m_bRememberPwd == 1 || startup.m_bAutoLogin == 1;
    const std::string strPassword = bKeepPassword ? ToUtf8(ui->lineEdit_Pwd->text()) : std::string();
    if (m_bCloudLogin) {
        startup.m_nCloudArea = ui->cbxSerArea->currentData().toInt();
        startup.m_strCloudUser = ToUtf8(ui->lineEdit_UserName->text());
        startup.m_strCloudPassword = strPassword;
    } else {
        startup.m_strUser = ToUtf8(ui->lineEdit_UserName->text());
        startup.m_strPassword = strPassword;
    }
    pSvc->SetSysConfig(SYS_CFG_STARTUP, startup);
    // Adds the server that worked to the saved list when it is new.
    AddServerToList();
}

// nType 1 and 3 show the dialog for switching user and for unlocking, 2 opens the cloud device
// picker, 4 logs in again with nReason naming the cause; any other value does nothing, and the
// result is always 0.
int LoginDlg::ShowLogin(int nType, int nReason)
{
    switch (nType) {
    case 1:
        SetMode(MODE_SWITCH_USER);
        ShowOnTop();
        break;
    case 2:
        SetMode(MODE_SWITCH_USER);
        // Same loop as in OnTaskDone; leaving the picker returns to the main window when it is
        // shown, otherwise to this dialog.
        for (;;) {
            const int nResult = ExecCloudDeviceDlg(true);
            if (nResult == -1) {
                if (m_pMainFrame && m_pMainFrame->isVisible())
                    ShowMainFrame(true);
                else
                    ShowOnTop();
                break;
            }
            if (CheckLoginResult(nResult)) {
                ShowMainFrame(true);
                break;
            }
        }
        break;
    case 3:
        SetMode(MODE_LOCK);
        ShowOnTop();
        break;
    case 4: {
        SetMode(MODE_RELOGIN);
        // An open picker is closed first so that its running exec() ends before the dialog asks
        // for a new login.
        if (m_pCloudDevDlg != nullptr && m_pCloudDevDlg->isVisible())
            m_pCloudDevDlg->OnCloseWindow();
        ShowOnTop();
        const QString strNotice = ReloginNotice(nReason);
        // An unknown reason is only logged; the dialog still appears.
        if (strNotice.isEmpty())
            UI_LOG(4, QStringLiteral("Invalid relogin reason %1").arg(nReason));
        else
            ShowNotice(strNotice);
        break;
    }
    default:
        break;
    }
    return 0;
}

void LoginDlg::ShowOnTop()
{
    // Over a main window that is still shown (switching user, locking, logging in again) the
    // dialog must come to the front: shown behind it, a locked client would stay usable.
    show();
    raise();
    activateWindow();
}

QString LoginDlg::ReloginNotice(int nReason)
{
    // Reasons 0 to 6 have a text; any other gives an empty string, which ShowLogin logs instead of
    // showing.
    switch (nReason) {
    case 0:
        return tr("Your permission has been changed. Please log in again.");
    case 1:
        return tr("User information changed. Please log in again.");
    case 2:
        return tr("Server is restarting. Please log in again.");
    case 3:
        return tr("Disconnected from server. Please log in again.");
    case 4:
        return tr("User role has been changed. Please log in again.");
    case 5:
        return tr("The relevant organization(s) assigned to your role(s) has changed. Please log in again.");
    case 6:
        return tr("An alarm subscription exception has occurred. Please log in again.");
    default:
        return QString();
    }
}

void LoginDlg::HideMainFrame(bool bLogout)
{
    // The window is hidden before the optional logout.
    ShowMainFrame(false);
    if (bLogout)
        CServiceManager::GetInstance()->SessionLogout();
}

void LoginDlg::ShowMainFrame(bool bShow)
{
    if (!m_pMainFrame)
        return;
    // The main window shows itself after its after-login start-up and saves its state when it
    // hides; a window without that operation is only shown or hidden.
    if (!QMetaObject::invokeMethod(m_pMainFrame, "ShowFrame", Qt::DirectConnection, Q_ARG(bool, bShow))) {
        UI_LOG(4, QStringLiteral("Main window cannot show itself"));
        m_pMainFrame->setVisible(bShow);
    }
}

int LoginDlg::ExecCloudDeviceDlg(bool bSwitchMode)
{
    // -1 is the same result as leaving the picker, so callers stop their loops.
    if (m_pCloudDevDlg == nullptr) {
        UI_LOG(4, QStringLiteral("Pointer of switch cloud dev dlg is null"));
        return -1;
    }
    QString strAccount;
    // When switching device the account comes from the stored user field; at login it is the name
    // just typed. The area is the one selected in either case.
    if (bSwitchMode) {
        if (m_pMainFrame)
            DialogEx::PlaceOver(this, m_pMainFrame);
        CStartupParam startup;
        CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_STARTUP, startup);
        strAccount = LoginFromUtf8(startup.m_strUser);
    } else {
        strAccount = ui->lineEdit_UserName->text();
    }
    m_pCloudDevDlg->SetCloudAccount(strAccount);
    m_pCloudDevDlg->SetServiceArea(ui->cbxSerArea->currentData().toInt());
    // Blocks in the picker's own event loop; its result is 0 after a device login, that login's
    // error code when it failed, and -1 otherwise.
    return m_pCloudDevDlg->exec();
}

void LoginDlg::CheckCollectRoot()
{
    long long lRootId = -1;
    // Only whether GetCollectRoot returns 0 matters; the root id is not used.
    const bool bHasCollect = CServiceManager::GetInstance()->GetCollectRoot(lRootId) == 0;
    // Both signals carry the same flag.
    emit hide_collect(bHasCollect);
    emit hide_chn_col_btn(bHasCollect);
}

void LoginDlg::Update(CEventBean& ev)
{
    // The library's thread: only the library is called here; the dialog reacts on its own thread.
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // A lost push channel is first subscribed again, and only when that fails is the session ended
    // like a forced logout; other event types are ignored.
    if (ev.m_nEventType == EVENT_PUSH_LOST) {
        if (pSvc->SubscribePushInfo() == 0)
            return;
    } else if (ev.m_nEventType != EVENT_FORCED_LOGOUT) {
        return;
    }
    // The dialog is told only when the logout succeeds; the event's second parameter becomes the
    // reason given to ReloginNotice.
    if (pSvc->SessionLogout() == 0)
        emit relogin_event(static_cast<int>(ev.m_lParam2));
}

void LoginDlg::OnRelogin(int nParam)
{
    // Closes every other visible top-level window except this dialog, the main window and those
    // whose classes inherit the two named ones, which inherits() checks by class name.
    const QWidgetList lstTop = QApplication::topLevelWidgets();
    for (QWidget* pWidget : lstTop) {
        if (pWidget == this || pWidget == m_pMainFrame || pWidget->inherits("Frame") ||
            pWidget->inherits("AuxiliaryMonitorForm"))
            continue;
        if (pWidget->isVisible())
            pWidget->close();
    }
    // The prompt is shown before the main window hides, so it is already over the window when that
    // disappears.
    if (m_pMainFrame && m_pMainFrame->isVisible()) {
        ShowLogin(4, nParam);
        ShowMainFrame(false);
    } else {
        UI_LOG(4, QStringLiteral("NetWork Disconnect or system permission change, user has logout."));
    }
}

void LoginDlg::on_btn_Close_clicked()
{
    // The close button is the only way to dismiss the dialog besides a login, since closeEvent
    // refuses closing.
    reject();
}

void LoginDlg::OnClearVisable(QString strText)
{
    ui->clearPassword->setVisible(!strText.isEmpty());
}

void LoginDlg::OnClearPwd()
{
    ui->lineEdit_Pwd->setText(QString());
}

// Escape is swallowed so QDialog's own reject does not run; Enter logs in, and a login under way
// makes on_btnLogin_clicked ignore it. Other keys go on to the parent.
void LoginDlg::keyPressEvent(QKeyEvent* pEvent)
{
    switch (pEvent->key()) {
    case Qt::Key_Escape:
        pEvent->accept();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        on_btnLogin_clicked();
        break;
    default:
        pEvent->ignore();
        break;
    }
}

void LoginDlg::closeEvent(QCloseEvent* pEvent)
{
    // Window-manager closing is always refused; only reject() or accept() end the dialog.
    pEvent->ignore();
}

void LoginDlg::showEvent(QShowEvent* pEvent)
{
    // Centred over the main window once there is one (the screen at start-up), unless the
    // operator dragged the dialog somewhere: then it opens where it was put.
    const bool bPlace = !pEvent->spontaneous() && !testAttribute(Qt::WA_Moved);
    WaitTaskDialog::showEvent(pEvent);
    if (bPlace) {
        DialogEx::PlaceOver(this, m_nMode != MODE_STARTUP ? m_pMainFrame.data() : nullptr);
        // PlaceOver moves the window, which sets WA_Moved; clearing it keeps the next show from
        // taking that move for the operator's drag.
        setAttribute(Qt::WA_Moved, false);
    }
}

void LoginDlg::hideEvent(QHideEvent* pEvent)
{
    WaitTaskDialog::hideEvent(pEvent);
    // Minimising is no answer: only the dialog's own ending decides.
    if (pEvent->spontaneous())
        return;
    if (m_nMode != MODE_SWITCH_USER && m_nMode != MODE_RELOGIN)
        return;
    // After switching user or logging in again, a hidden dialog returns to the main window when
    // the session's login status is 1; otherwise the application quits with code 0, e.g. after
    // closing the relogin prompt without logging in.
    if (CServiceManager::GetInstance()->SessionGetLoginStatus() == 1)
        ShowMainFrame(true);
    else
        QCoreApplication::exit(0);
}

// ---------------------------------------------------------------------------------------------
// Saved servers

QStringList LoginDlg::ReadServers()
{
    // Reads the '$'-joined value; a missing or empty value gives an empty list, and KeepEmptyParts
    // turns "a$$b" into three entries with an empty middle one.
    QSettings settings(ClientSettings::AppConfigPath(), QSettings::IniFormat);
    settings.beginGroup(QLatin1String(kLoginGroup));
    const QString strValue = settings.value(QLatin1String(kServersKey)).toString();
    settings.endGroup();
    if (strValue.isEmpty())
        return QStringList();
    return strValue.split(kServerSeparator, Qt::KeepEmptyParts);
}

void LoginDlg::WriteServers(const QStringList& lstServer)
{
    // An empty list is written as an empty string, which ReadServers returns as an empty list.
    QSettings settings(ClientSettings::AppConfigPath(), QSettings::IniFormat);
    settings.beginGroup(QLatin1String(kLoginGroup));
    settings.setValue(QLatin1String(kServersKey), lstServer.join(kServerSeparator));
    settings.endGroup();
}

// With saved servers the editable box replaces the plain edit; without any, the box is hidden
// without being cleared.
void LoginDlg::LoadServerList()
{
    const QStringList lstServer = ReadServers();
    if (!lstServer.isEmpty()) {
        ui->cbxServer->clear();
        ui->cbxServer->addItems(lstServer);
        ui->EditIP->hide();
        ui->cbxServer->show();
    } else {
        ui->cbxServer->hide();
        ui->EditIP->show();
    }
}

void LoginDlg::AddServerToList()
{
    QStringList lstServer = ReadServers();
    const QString strServer = ui->cbxServer->currentText();
    // Case-sensitive, so "Host" and "host" are kept as two entries.
    if (lstServer.contains(strServer, Qt::CaseSensitive))
        return;
    // An empty stored value has no parts; splitting "" would give one empty part instead.
    lstServer.append(strServer);
    WriteServers(lstServer);
}

void LoginDlg::RemoveServerFromList(const QString& strServer)
{
    QStringList lstServer = ReadServers();
    if (!lstServer.contains(strServer, Qt::CaseSensitive))
        return;
    // removeAll drops every copy of the server.
    lstServer.removeAll(strServer);
    WriteServers(lstServer);
}

void LoginDlg::OnDeleteItem(QModelIndex index)
{
    // An invalid index from the delegate is ignored.
    if (!index.isValid())
        return;
    const QString strServer = ui->cbxServer->itemText(index.row());
    ui->cbxServer->removeItem(index.row());
    RemoveServerFromList(strServer);
    // Once the last server is gone, the plain edit returns empty with focus so a new address can
    // be typed.
    if (ui->cbxServer->count() == 0) {
        ui->cbxServer->hide();
        ui->EditIP->clear();
        ui->EditIP->show();
        ui->EditIP->setFocus();
    }
}

void LoginDlg::onEditIPTextChanged(QString strTmp)
{
    // Keeps the server box, which is what gets read, equal to the plain edit.
    ui->cbxServer->setEditText(strTmp);
}

void LoginDlg::on_btnLoginServe_clicked()
{
    // Shows the server editing frame; SetMode hides both frames again.
    ui->frame->hide();
    ui->frame_2->show();
    m_bEditServer = true;
}

// ---------------------------------------------------------------------------------------------
// Languages

QString LoginDlg::LanguageFolder()
{
    return CCommonUtil::GetModulePath() + QStringLiteral("lang/");
}

void LoginDlg::InitLanguageList()
{
    // Lists only codes from the customised language map whose lang_<code>.qm file has content; a
    // missing file has size 0 and is skipped.
    ui->cbxLanguage->clear();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CCustomizedInfo custom;
    pSvc->GetSysConfig(SYS_CFG_CUSTOMIZED, custom);
    for (const auto& entry : custom.m_mapLanguage) {
        const QString strCode = LoginFromUtf8(entry.first);
        const QFileInfo file(LanguageFolder() + QStringLiteral("lang_%1.qm").arg(strCode));
        if (file.size() > 0)
            ui->cbxLanguage->addItem(LoginFromUtf8(entry.second), strCode);
    }
    std::string strCurrent;
    pSvc->GetSysConfig(SYS_CFG_LANGUAGE, strCurrent);
    // The stored language is matched exactly and case-sensitively against the item data; no match
    // leaves index -1 and nothing selected.
    ui->cbxLanguage->setCurrentIndex(
        ui->cbxLanguage->findData(LoginFromUtf8(strCurrent), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The customised language "Chs" preselects the China area (0), any other the international one
    // (1).
    SelectServiceArea(custom.m_strLanguage == "Chs" ? 0 : 1);
}

QString LoginDlg::GetLanguage() const
{
    // Empty while no language is selected.
    if (ui->cbxLanguage->currentIndex() < 0)
        return QString();
    return ui->cbxLanguage->currentData().toString();
}

void LoginDlg::LoadTranslation(const QString& strCode)
{
    // Files named relative to the program, such as the window icon, are found from here on.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // Qt's own texts (the file and colour dialogs, an edit's menu) and the calendars' month and
    // day names follow the client's language too, from the translations installed with Qt.
    // Installed first, so that the client's own file is asked first.
    static const QLocale s_startLocale;
    if (s_pQtTranslator != nullptr) {
        QCoreApplication::removeTranslator(s_pQtTranslator);
        delete s_pQtTranslator;
        s_pQtTranslator = nullptr;
    }
    // Only "Chs" maps to a Qt locale, zh_CN; every other code gets the start locale and no Qt
    // translator.
    const QString strLocale = strCode == QLatin1String("Chs") ? QStringLiteral("zh_CN") : QString();
    QLocale::setDefault(strLocale.isEmpty() ? s_startLocale : QLocale(strLocale));
    if (!strLocale.isEmpty()) {
        s_pQtTranslator = new QTranslator();
        s_pQtTranslator->load(QStringLiteral("qtbase_") + strLocale,
                              QLibraryInfo::location(QLibraryInfo::TranslationsPath));
        QCoreApplication::installTranslator(s_pQtTranslator);
    }

    // The old translator is removed before it is deleted, so the application never holds a deleted
    // one.
    if (s_pTranslator != nullptr) {
        QCoreApplication::removeTranslator(s_pTranslator);
        delete s_pTranslator;
    }
    s_pTranslator = new QTranslator();
    s_pTranslator->load(QStringLiteral("lang_%1.qm").arg(strCode), LanguageFolder());
    QCoreApplication::installTranslator(s_pTranslator);
}

void LoginDlg::OnLanguageChanged(QString strText)
{
    Q_UNUSED(strText);
    // Texts set in code are set again after the new translator is installed, otherwise they would
    // stay in the old language.
    LoadTranslation(GetLanguage());
    ui->lblCurSvr->setText(tr("Current Server:"));
    ui->lblPort->setText(tr("Port"));
    ui->lblSvr->setText(tr("Server"));
    ui->btnLogin->setText(tr("Login"));
    ui->checkAutoLogin->setText(tr("Auto Login"));
    ui->checkRemPsw->setText(tr("Save Password"));
    ui->BtnIPLogin->setText(tr("IP/Domain"));
    ui->BtnCloudLogin->setText(tr("Cloud"));
    ApplyEditRules();
    // Both are rebuilt in the new language on their next use.
    MyMessagBox::DelInstance();
    TxtErrCode::ReleaseInstance();
}

// ---------------------------------------------------------------------------------------------
// Automatic login

bool LoginDlg::AutoLogin()
{
    // Logs in on the caller's thread, without the dialog; true only when the library reports 0.
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CStartupParam startup;
    pSvc->GetSysConfig(SYS_CFG_STARTUP, startup);
    if (startup.m_bAutoLogin != 1) {
        UI_LOG(2, QStringLiteral("Auto-login is false"));
        return false;
    }
    // A cloud login needs three steps: the account, its device list, then the device whose id
    // equals the stored one; a failed step, an empty list or no matching device gives false.
    if (startup.m_nLoginType == 1) {
        if (pSvc->SessionLoginCloud(startup.m_nCloudArea, startup.m_strCloudUser, startup.m_strCloudPassword) != 0)
            return false;
        std::list<CCloudDevBean> lstDev;
        if (pSvc->SessiongGetCloudDeviceInfo(lstDev) != 0 || lstDev.empty())
            return false;
        for (const CCloudDevBean& dev : lstDev) {
            if (dev.m_strDevId == startup.m_strCloudDevId)
                return pSvc->SessionLoginCloudDev(dev) == 0;
        }
        return false;
    }
    return pSvc->SessionLogin(startup.m_strServer, startup.m_nPort, startup.m_strUser, startup.m_strPassword) == 0;
}

// ---------------------------------------------------------------------------------------------
// Window dragging and notices

void LoginDlg::mousePressEvent(QMouseEvent* pEvent)
{
    // Dragging starts only on a press inside the title strip, i.e. y no larger than its height.
    if (qRound(pEvent->localPos().y()) <= ui->LoginFrameTitle->height()) {
        m_ptPress = pEvent->globalPos();
        m_bPressed = true;
    }
}

void LoginDlg::mouseMoveEvent(QMouseEvent* pEvent)
{
    if ((pEvent->buttons() & Qt::LeftButton) && m_bPressed) {
        // The window moves by the step since the last event, and the press point follows; e.g.
        // press at (100,10), move to (130,15): the window moves by (30,5).
        move(pos() + pEvent->globalPos() - m_ptPress);
        m_ptPress = pEvent->globalPos();
    }
}

void LoginDlg::mouseReleaseEvent(QMouseEvent* pEvent)
{
    Q_UNUSED(pEvent);
    // Any release ends the drag, whichever button it was.
    m_bPressed = false;
}

void LoginDlg::ShowNotice(const QString& strText)
{
    MyMessagBox::ShowMsg(2, strText);
}
