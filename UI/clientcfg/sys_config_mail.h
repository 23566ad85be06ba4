#pragma once
// The e-mail page of the client configuration: the SMTP server, its security and log-in, the
// sender and three recipients (record 202), and a test mail with the values on the page.

#include "ConfigBeans.h"

#include <QWidget>

namespace Ui {
class SysConfigMail;
}

class SysConfigMail : public QWidget
{
    Q_OBJECT

public:
    explicit SysConfigMail(QWidget* parent = nullptr);
    ~SysConfigMail() override;

    // 0 when stored or unchanged, else the service's code.
    int SaveConfig();

private slots:
    void on_btnSend_clicked();
    void on_btnDefault_clicked();
    void on_UseAuth_clicked();

private:
    void LoadConfig();
    // Tells the operator the first missing input of a test mail; true when none is missing.
    bool CheckInput();
    void SendTestMail(const QString& strReceiver);
    // The server, log-in and sender as the edits show them; the recipients are the caller's.
    void FillServerFields(CEmailParam& param) const;
    void EnableAuthEdits();

    // the form
    Ui::SysConfigMail* ui;
    // the record as last read or stored
    CEmailParam m_stParam;
};
