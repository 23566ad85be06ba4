/*
 * Builds the paths of both settings files from the data folder and stores passwords through the
 * common library's clear-text encryption, converting between Qt strings and UTF-8.
 */
#include "client_settings.h"

#include "CommonUtil.h"

#include <QSettings>

QString ClientSettings::DataConfigPath()
{
    return CCommonUtil::GetDefaultDataPath() + QStringLiteral("config.ini");
}

QString ClientSettings::AppConfigPath()
{
    // Beside the data folder's own config.ini, under a folder of its own so that the two files
    // of one name stay apart.
    return CCommonUtil::GetDefaultDataPath() + QStringLiteral("client/config.ini");
}

QString ClientSettings::UserGroup(const QString& strServer, const QString& strUser)
{
    // Server s1 and user op give the group s1_op.
    return strServer + QLatin1Char('_') + strUser;
}

void ClientSettings::WritePassword(QSettings& settings, const QString& strKey, const QString& strPlain)
{
    std::string strStored;
    // An empty password is stored as an empty value, without calling the encryption.
    if (!strPlain.isEmpty())
        CCommonUtil::ClearTextEncrypt(strPlain.toUtf8().toStdString(), strStored);
    settings.setValue(strKey, QString::fromUtf8(strStored.c_str()));
}

QString ClientSettings::ReadPassword(const QSettings& settings, const QString& strKey)
{
    const std::string strStored = settings.value(strKey).toString().toUtf8().toStdString();
    std::string strPlain;
    if (!CCommonUtil::ClearTextDecrypt(strStored, strPlain))
        return QString();
    return QString::fromUtf8(strPlain.c_str());
}
