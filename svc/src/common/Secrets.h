#pragma once
// Secrets kept by the client: passwords stored in its settings are encrypted with a key of
// this installation, and user passwords are kept only as a keyed hash.

#include <string>

#include <QString>

namespace torvel {
namespace secrets {

// The file in the data folder that holds this installation's key.
QString KeyFilePath(const QString& strDataDir);

// Authenticated encryption with the key of the current data folder, created on first use.
// The result is printable text; false (and an empty result) when no key can be had.
bool EncryptText(const std::string& strPlain, std::string& strOut);

// Empty in gives empty out; text without the cipher-text prefix comes back unchanged. A
// cipher text that does not decode or authenticate gives an empty result and false.
bool DecryptText(const std::string& strIn, std::string& strOut);

// Deterministic keyed one-way hash of a user password: 32 lowercase hex digits, the same on
// every installation.
void HashPassword(const std::string& strPlain, std::string& strOut);

} // namespace secrets
} // namespace torvel
