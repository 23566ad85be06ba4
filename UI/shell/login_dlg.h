#pragma once
// The one login window of the client: the login at start-up, switching the user or the cloud
// device, the lock and the relogin after the service has ended the login. It also keeps the
// saved server addresses, offers the installed languages and makes the automatic login.

#include "waitingdlg.h"

#include "EventBeans.h"
#include "Observer.h"

#include <QModelIndex>
#include <QPoint>
#include <QPointer>

namespace Ui {
class LoginDlg;
}

class LoginCbxDelegate;
class LoginCloudDevice;
class QButtonGroup;
class QTranslator;

class LoginDlg : public WaitTaskDialog, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // The modes of the dialog.
    enum { MODE_STARTUP = 0, MODE_SWITCH_USER = 1, MODE_LOCK = 3, MODE_RELOGIN = 4 };

    // The single instance, created on first use in the start-up mode.
    static LoginDlg* GetInstance();

    LoginDlg(int nMode, QWidget* parent);
    ~LoginDlg() override;

    void SetMainFrame(QWidget* pFrame);
    void SetMode(int nMode);
    int GetMode() const { return m_nMode; }
    // Reopens the dialog for the main window: 1 switch user, 2 switch cloud device, 3 lock,
    // 4 relogin with a reason.
    int ShowLogin(int nType, int nReason);
    // Hides the main window, which saves its state, and optionally ends the login.
    void HideMainFrame(bool bLogout);
    // Runs the cloud device picker: 0 logged in to a device, -1 closed, else the error code.
    int ExecCloudDeviceDlg(bool bSwitchMode);
    // True for a successful login; otherwise tells the operator why it failed.
    bool CheckLoginResult(int nResult);
    // Stores the login that has just succeeded in the start-up record and the server list.
    void SaveLoginInfo();
    // Announces whether the favourites tree exists.
    void CheckCollectRoot();

    // The automatic login at start-up from the start-up record; true when logged in.
    static bool AutoLogin();
    // The code of the language chosen in the dialog; empty when none is chosen.
    QString GetLanguage() const;
    // Installs the translation of a language code in place of the previous one.
    static void LoadTranslation(const QString& strCode);
    // The folder of the installed translations.
    static QString LanguageFolder();

    void InitLanguageList();
    void LoadServerList();
    void AddServerToList();
    static void RemoveServerFromList(const QString& strServer);

    // Called by the library on its own thread.
    void Update(CEventBean& ev) override;

signals:
    void relogin_event(int nReason);
    void hide_collect(bool bHasCollect);
    void hide_chn_col_btn(bool bHasCollect);

public slots:
    void on_btnLogin_clicked();
    void on_btnLoginServe_clicked();
    void on_btn_Close_clicked();
    void OnDeleteItem(QModelIndex index);
    void onEditIPTextChanged(QString strTmp);
    void onBtnIPClicked(bool bChecked);
    void onBtnCloudClicked(bool bChecked);
    void OnLanguageChanged(QString strText);
    void OnRelogin(int nParam);
    void OnClearVisable(QString strText);
    void OnClearPwd();

protected:
    void OnTaskDone(int nResult, TaskThread* pThread) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

private:
    // Shows the dialog in front of every other window of the client.
    void ShowOnTop();
    void SelectServiceArea(int nArea);
    // Switches between server and cloud-account log-in and fills in the stored account.
    void SelectLoginKind(bool bCloud);
    // The input rules of the user name, password and port edits, with their translated hints.
    void ApplyEditRules();
    // Shows or hides the main window through its own show operation.
    void ShowMainFrame(bool bShow);
    void ShowNotice(const QString& strText);
    static QString ReloginNotice(int nReason);
    static QStringList ReadServers();
    static void WriteServers(const QStringList& lstServer);

    // the form
    Ui::LoginDlg* ui;
    // current mode
    int m_nMode;
    // window dragging by the title area
    QPoint m_ptPress;
    bool m_bPressed;
    // the next login is a cloud-account login
    bool m_bCloudLogin;
    // companions: the saved-server delegate, the login-kind buttons
    LoginCbxDelegate* m_pCbxDelegate;
    QButtonGroup* m_pBtnGroup;
    // the server edit row is chosen instead of the current-server row
    bool m_bEditServer;
    // the cloud device picker, owned
    LoginCloudDevice* m_pCloudDevDlg;
    // the main window, not owned
    QPointer<QWidget> m_pMainFrame;

    static LoginDlg* s_pInstance;
    static QTranslator* s_pTranslator;
    // Qt's own texts in the client's language, when Qt has them.
    static QTranslator* s_pQtTranslator;
};
