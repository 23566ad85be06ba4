#pragma once
// The client's two settings files, both in Qt's ini format: the one in the data folder (cloud
// and device credentials, discovery ranges and one group per server and user) and the
// application's own one, which holds only the login dialog's saved server addresses.
// Readers and writers open a file, use it and close it again at every access.

#include <QString>

class QSettings;

class ClientSettings
{
public:
    // The settings file of the data folder.
    static QString DataConfigPath();
    // The application's own settings file. It lives in a folder of the user's, which is always
    // writable, unlike the program's folder of an installed client.
    static QString AppConfigPath();
    // The group that holds one user's settings on one server.
    static QString UserGroup(const QString& strServer, const QString& strUser);

    // Passwords are kept encrypted: the value is the library's stored form of the password.
    static void WritePassword(QSettings& settings, const QString& strKey, const QString& strPlain);
    // The plain password of a stored value; empty when it is missing or cannot be decrypted.
    static QString ReadPassword(const QSettings& settings, const QString& strKey);
};
