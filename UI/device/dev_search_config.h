#pragma once
// The discovery settings of one kind of device: probe the whole network, or only an address
// segment of at most 256 addresses. Kept in config.ini, one group per kind; written only by an
// accepted OK.

#include "dialogex.h"

#include <QString>

namespace Ui {
class DevSearchConfig;
}

class DevSearchConfig : public DialogEx
{
    Q_OBJECT

public:
    explicit DevSearchConfig(QWidget* parent = nullptr);
    ~DevSearchConfig() override;

    // 0 encoding devices, 1 decoding devices; loads that kind's settings.
    void SetMode(int nMode);

    // The config.ini group of a kind: "DevSearch" or "DevDcSearch".
    static QString GroupOf(int nMode);
    // A dotted address with a first part 1-255, three further parts 0-255, no leading zero and
    // no empty part.
    static bool IsValidIp(const QString& strIp);

private slots:
    void on_EnableSection_toggled(bool bChecked);
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void OnStartChanged(QString strA, QString strB, QString strC, QString strD);
    void OnEndChanged(QString strA, QString strB, QString strC, QString strD);

private:
    void LoadConfig();
    void SaveConfig();

    // the form and the kind of device
    Ui::DevSearchConfig* ui;
    int m_nMode;
};
