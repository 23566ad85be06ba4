#pragma once
// The cloud login dialog: checks the user name and password, logs in behind its own busy
// overlay, remembers the user name (and, with "Auto Login", the encrypted password) for the next
// login and the automatic login at start, and asks for the cloud's web pages of a new account
// and of a forgotten password.

#include "waitingdlg.h"

namespace Ui {
class DevCloudLogin;
}

class DevCloudLogin : public WaitTaskDialog
{
    Q_OBJECT

public:
    explicit DevCloudLogin(QWidget* parent = nullptr);
    ~DevCloudLogin() override;

signals:
    // A login failed: its code and the finished task, after the failure was shown.
    void sig_Finish(int nResult, TaskThread* pThread);

public slots:
    void on_oLogin_clicked();
    void on_btnReg_clicked();
    void on_btnForget_clicked();

protected:
    void OnTaskDone(int nResult, TaskThread* pThread) override;

private:
    void SaveSettings();

    // the form
    Ui::DevCloudLogin* ui;
};
