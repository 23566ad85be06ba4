#pragma once
// The last credentials the operator used for devices, kept in config.ini of the data folder:
// the user name as typed, the password encrypted as the client's other stored passwords are.

#include <QString>

class DevCredentials
{
public:
    // Groups and keys of config.ini.
    static const char* const kEncoderGroup; // "EncoderUserInfo"
    static const char* const kDecoderGroup; // "DecoderUserInfo"

    static QString ConfigFile();
    // Missing keys, or a password that does not decrypt, read as empty texts.
    static void Load(const QString& strGroup, const QString& strUserKey, const QString& strPasswordKey,
                     QString& strUser, QString& strPassword);
    static void Save(const QString& strGroup, const QString& strUserKey, const QString& strPasswordKey,
                     const QString& strUser, const QString& strPassword);
};
