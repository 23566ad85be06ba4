#pragma once
// The login call of the login dialog, run behind the dialog's busy overlay.

#include "waitingdlg.h"

#include <string>

class LoginThread : public TaskThread
{
    Q_OBJECT

public:
    LoginThread(const std::string& strServer, int nPort, const std::string& strUser, const std::string& strPassword,
                int nArea, bool bCloud);

    // A cloud-account login, or a login to the site; the result code of the call.
    int DoTask() override;

    // what the operator typed (UTF-8)
    std::string m_strServer;
    int m_nPort;
    std::string m_strUser;
    std::string m_strPassword;
    // cloud service area and login kind
    int m_nArea;
    bool m_bCloud;
};
