#pragma once
// The prompt for the user name and password with which discovered devices are added. It stores
// nothing: the opener reads both texts, as typed, after an accepted prompt.

#include "dialogex.h"

#include <QString>

namespace Ui {
class Dev_AddEncodeInfo;
}

class Dev_AddEncodeInfo : public DialogEx
{
    Q_OBJECT

public:
    explicit Dev_AddEncodeInfo(QWidget* parent = nullptr);
    ~Dev_AddEncodeInfo() override;

    QString GetUser() const { return m_strUser; }
    QString GetPassword() const { return m_strPassword; }

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    // the form and what it was given
    Ui::Dev_AddEncodeInfo* ui;
    QString m_strUser;
    QString m_strPassword;
};
