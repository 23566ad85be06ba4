/*
 * Lets the operator pick a zip archive and passes its path, as UTF-8, to the service to import or
 * export the configuration. A failure is reported with the service's code; a success gets a
 * message. Cancelling either dialog does nothing.
 */
#include "sysConfig_Maintenance.h"
#include "ui_sysConfig_Maintenance.h"

#include "svc_access.h"
#include "sys_config_page_kit.h"

#include <QFileDialog>

using namespace SysConfigKit;

sysConfig_Maintenance::sysConfig_Maintenance(QWidget* parent) : QWidget(parent), ui(new Ui::sysConfig_Maintenance)
{
    ui->setupUi(this);
    // Both buttons share the btnPublic style name.
    ui->btnImport->setObjectName(QStringLiteral("btnPublic"));
    ui->btnExport->setObjectName(QStringLiteral("btnPublic"));
}

sysConfig_Maintenance::~sysConfig_Maintenance()
{
    delete ui;
}

void sysConfig_Maintenance::on_btnImport_clicked()
{
    // The archive is read from exactly the file the operator chose.
    const QString strPath = QFileDialog::getOpenFileName(this, tr("Select File"), QString(), QStringLiteral("*.zip"));
    if (strPath.isEmpty())
        return;
    // Only a zero return counts as success; any other code is shown with the failure text.
    const int nRet = Svc()->ImportSysConfig(strPath.toUtf8().toStdString());
    if (nRet != 0) {
        ShowFailure(tr("Failed to import configuration files."), nRet);
        return;
    }
    ShowInfo(tr("Configuration files imported successfully. The new configuration will take effect after your next "
                "login."));
}

void sysConfig_Maintenance::on_btnExport_clicked()
{
    QString strPath = QFileDialog::getSaveFileName(this, tr("Save File"), QStringLiteral("config_data"),
                                                   QStringLiteral("*.zip"));
    if (strPath.isEmpty())
        return;
    // The extension is added when it is missing, ignoring case: "backup" becomes "backup.zip",
    // while "B.ZIP" is kept as typed.
    if (!strPath.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        strPath += QLatin1String(".zip");
    const int nRet = Svc()->ExportSysConfig(strPath.toUtf8().toStdString());
    if (nRet != 0) {
        ShowFailure(tr("Failed to export configuration files."), nRet);
        return;
    }
    ShowInfo(tr("Configuration files exported successfully."));
}
