#pragma once
// Asks for a discovered device's new network address (address, mask, gateway) and the
// credentials under which the device accepts it. It only checks and hands back what was typed.

#include "dialogex.h"

#include <QString>

namespace Ui {
class DevModifyIpAddressDlg;
}

class DevModifyIpAddressDlg : public DialogEx
{
    Q_OBJECT

public:
    explicit DevModifyIpAddressDlg(QWidget* parent = nullptr);
    ~DevModifyIpAddressDlg() override;

    // A text that is not a dotted address leaves its entry empty.
    void SetNetworkInfo(const QString& strIp, const QString& strMask, const QString& strGateway);

    QString GetIp() const;
    QString GetMask() const;
    QString GetGateway() const;
    // As typed; the password in plain text.
    QString GetUserName() const;
    QString GetPassword() const;

private slots:
    void on_okBtn_clicked();
    void on_cancleBtn_clicked();

private:
    // the form
    Ui::DevModifyIpAddressDlg* ui;
};
