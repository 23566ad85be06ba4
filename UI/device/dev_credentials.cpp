/*
 * Reads or writes one group of config.ini per call and opens the file afresh each time, so nothing
 * is kept between calls.
 */
#include "dev_credentials.h"

#include "client_settings.h"

#include <QSettings>

const char* const DevCredentials::kEncoderGroup = "EncoderUserInfo";
const char* const DevCredentials::kDecoderGroup = "DecoderUserInfo";

QString DevCredentials::ConfigFile()
{
    return ClientSettings::DataConfigPath();
}

void DevCredentials::Load(const QString& strGroup, const QString& strUserKey, const QString& strPasswordKey,
                          QString& strUser, QString& strPassword)
{
    QSettings settings(ConfigFile(), QSettings::IniFormat);
    settings.beginGroup(strGroup);
    strUser = settings.value(strUserKey).toString();
    // Decryption is left to ClientSettings, so these passwords are handled like the client's other
    // stored ones.
    strPassword = ClientSettings::ReadPassword(settings, strPasswordKey);
}

void DevCredentials::Save(const QString& strGroup, const QString& strUserKey, const QString& strPasswordKey,
                          const QString& strUser, const QString& strPassword)
{
    QSettings settings(ConfigFile(), QSettings::IniFormat);
    settings.beginGroup(strGroup);
    settings.setValue(strUserKey, strUser);
    // QSettings writes the group back to the file no later than when settings goes out of scope.
    ClientSettings::WritePassword(settings, strPasswordKey, strPassword);
}
