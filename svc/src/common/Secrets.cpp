#include "common/Secrets.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

namespace torvel {
namespace secrets {

namespace {

// Marks a cipher text, so that values stored before encryption existed still read as they are,
// and leaves room for another scheme later.
const char kCipherPrefix[] = "enc1:";
const size_t kCipherPrefixLen = sizeof(kCipherPrefix) - 1;

const char kKeyFileName[] = "secret.key";
const size_t kKeyBytes = crypto_secretbox_KEYBYTES;
typedef std::array<unsigned char, crypto_secretbox_KEYBYTES> Key;

// Keys the hash of user passwords. It is fixed in the library because the hash is what the site
// stores and compares for every client, so it must not depend on the installation.
const unsigned char kPasswordHashKey[crypto_generichash_KEYBYTES] = {
    0xac, 0x9f, 0x25, 0xd6, 0x8f, 0x2e, 0x28, 0xba, 0x55, 0x77, 0x30, 0xb5, 0x4e, 0x27, 0xfc, 0xbc,
    0x20, 0xcf, 0xf8, 0x23, 0xe9, 0x8e, 0xa3, 0xe2, 0xac, 0xf0, 0x85, 0x40, 0x1e, 0xe6, 0x57, 0x42};
const size_t kPasswordHashBytes = 16;

#define SECRETS_LOG(level, ...)                                                                                        \
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), level, __FILE__, __LINE__, \
                            __VA_ARGS__)

bool SodiumReady()
{
    // A function-local static runs sodium_init exactly once even when many threads get here first.
    static const bool s_bReady = sodium_init() >= 0;
    return s_bReady;
}

// A key file is identified by its inode and times, so a replaced file is read again while an
// unchanged one costs a single stat per use.
struct CachedKey
{
    dev_t dev = 0;
    ino_t ino = 0;
    struct timespec mtime = {};
    struct timespec ctime = {};
    Key key = {};
};

struct KeyCache
{
    std::mutex mutex;
    std::map<std::string, CachedKey> entries;
};

KeyCache& Cache()
{
    // Never destroyed: secrets may still be needed while other statics are torn down.
    static KeyCache* s_pCache = new KeyCache;
    return *s_pCache;
}

bool SameFile(const CachedKey& cached, const struct stat& st)
{
    return cached.dev == st.st_dev && cached.ino == st.st_ino && cached.mtime.tv_sec == st.st_mtim.tv_sec &&
           cached.mtime.tv_nsec == st.st_mtim.tv_nsec && cached.ctime.tv_sec == st.st_ctim.tv_sec &&
           cached.ctime.tv_nsec == st.st_ctim.tv_nsec;
}

bool ReadAll(int fd, unsigned char* pBuf, size_t nWant, size_t& nGot)
{
    nGot = 0;
    while (nGot < nWant) {
        ssize_t n = ::read(fd, pBuf + nGot, nWant - nGot);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        nGot += static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const unsigned char* pBuf, size_t nLen)
{
    size_t nDone = 0;
    while (nDone < nLen) {
        ssize_t n = ::write(fd, pBuf + nDone, nLen - nDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        nDone += static_cast<size_t>(n);
    }
    return true;
}

enum class ReadResult { Ok, Missing, Corrupt, Error };

ReadResult ReadKeyFile(const std::string& strPath, CachedKey& entry)
{
    int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Error;

    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadResult::Error;
    }
    // Anyone who can read the key can read every stored password: keep it the owner's only.
    if ((st.st_mode & 0077) != 0 && ::fchmod(fd, 0600) == 0)
        ::fstat(fd, &st);

    // One byte more than a key tells an over-long file from a good one.
    unsigned char buf[kKeyBytes + 1];
    size_t nGot = 0;
    bool bRead = ReadAll(fd, buf, sizeof(buf), nGot);
    ::close(fd);
    if (!bRead) {
        sodium_memzero(buf, sizeof(buf));
        return ReadResult::Error;
    }
    if (nGot != kKeyBytes) {
        sodium_memzero(buf, sizeof(buf));
        return ReadResult::Corrupt;
    }
    std::memcpy(entry.key.data(), buf, kKeyBytes);
    sodium_memzero(buf, sizeof(buf));
    entry.dev = st.st_dev;
    entry.ino = st.st_ino;
    entry.mtime = st.st_mtim;
    entry.ctime = st.st_ctim;
    return ReadResult::Ok;
}

// Creates the key file unless it exists. The key is written in full to a private temporary file
// and then hard-linked into place, which fails when the name already exists: two threads or
// processes racing here can never end up with different keys, nor can one read a half-written
// file. The caller reads the file back, whichever writer won.
bool CreateKeyFile(const std::string& strPath)
{
    unsigned char tag[8];
    randombytes_buf(tag, sizeof(tag));
    char hexTag[sizeof(tag) * 2 + 1];
    sodium_bin2hex(hexTag, sizeof(hexTag), tag, sizeof(tag));
    const std::string strTemp = strPath + ".tmp-" + std::to_string(::getpid()) + "-" + hexTag;

    int fd = ::open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        SECRETS_LOG(4, "cannot create a key file in the data folder: %s", std::strerror(errno));
        return false;
    }
    // The umask can only take bits away, but a mode set explicitly does not depend on it.
    ::fchmod(fd, 0600);

    Key key;
    randombytes_buf(key.data(), key.size());
    bool bOk = WriteAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    sodium_memzero(key.data(), key.size());
    if (::close(fd) != 0)
        bOk = false;
    if (!bOk) {
        SECRETS_LOG(4, "cannot write a key file in the data folder: %s", std::strerror(errno));
        ::unlink(strTemp.c_str());
        return false;
    }

    int rc = ::link(strTemp.c_str(), strPath.c_str());
    int nLinkErr = errno;
    ::unlink(strTemp.c_str());
    if (rc == 0 || nLinkErr == EEXIST)
        return true;

    // Some file systems have no hard links; an exclusive create still keeps a second key out.
    fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return errno == EEXIST;
    randombytes_buf(key.data(), key.size());
    bOk = WriteAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    sodium_memzero(key.data(), key.size());
    ::close(fd);
    if (!bOk) {
        ::unlink(strPath.c_str());
        SECRETS_LOG(4, "cannot write the key file: %s", std::strerror(errno));
    }
    return bOk;
}

// The key of the current data folder, created when missing.
bool CurrentKey(Key& key)
{
    if (!SodiumReady()) {
        SECRETS_LOG(5, "the crypto library failed to initialise");
        return false;
    }
    const QString strDataDir = CCommonUtil::GetDefaultDataPath();
    const std::string strPath = QFile::encodeName(KeyFilePath(strDataDir)).toStdString();

    KeyCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    // A few rounds: creating or setting aside a file is followed by reading what is there now.
    for (int nRound = 0; nRound < 4; ++nRound) {
        struct stat st;
        auto it = cache.entries.find(strPath);
        if (it != cache.entries.end() && ::stat(strPath.c_str(), &st) == 0 && SameFile(it->second, st)) {
            // Mode changes can fall within the times' resolution, so the mode is checked itself.
            if ((st.st_mode & 0077) != 0)
                ::chmod(strPath.c_str(), 0600);
            key = it->second.key;
            return true;
        }

        CachedKey entry;
        switch (ReadKeyFile(strPath, entry)) {
        case ReadResult::Ok:
            key = entry.key;
            cache.entries[strPath] = entry;
            sodium_memzero(entry.key.data(), entry.key.size());
            return true;
        case ReadResult::Missing:
            if (!CreateKeyFile(strPath))
                return false;
            break;
        case ReadResult::Corrupt: {
            // Nothing can be decrypted with a damaged key; keep it for inspection and start anew.
            SECRETS_LOG(4, "the key file of the data folder is damaged; a new key replaces it");
            const std::string strAside = strPath + ".bad";
            if (::rename(strPath.c_str(), strAside.c_str()) != 0 && errno != ENOENT)
                return false;
            break;
        }
        case ReadResult::Error:
            SECRETS_LOG(4, "cannot read the key file of the data folder: %s", std::strerror(errno));
            return false;
        }
    }
    return false;
}

} // namespace

QString KeyFilePath(const QString& strDataDir)
{
    QString strPath = strDataDir;
    if (!strPath.endsWith(QLatin1Char('/')))
        strPath += QLatin1Char('/');
    return strPath + QLatin1String(kKeyFileName);
}

bool EncryptText(const std::string& strPlain, std::string& strOut)
{
    strOut.clear();
    if (strPlain.empty())
        return true;
    Key key;
    if (!CurrentKey(key)) {
        SECRETS_LOG(4, "a secret could not be encrypted: no key");
        return false;
    }

    QByteArray buf(static_cast<int>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + strPlain.size()),
                   Qt::Uninitialized);
    auto* pNonce = reinterpret_cast<unsigned char*>(buf.data());
    randombytes_buf(pNonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(pNonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(strPlain.data()),
                          strPlain.size(), pNonce, key.data());
    sodium_memzero(key.data(), key.size());

    strOut.reserve(kCipherPrefixLen + static_cast<size_t>(buf.size()) * 4 / 3 + 4);
    strOut.append(kCipherPrefix, kCipherPrefixLen);
    strOut.append(buf.toBase64().toStdString());
    return true;
}

bool DecryptText(const std::string& strIn, std::string& strOut)
{
    strOut.clear();
    if (strIn.compare(0, kCipherPrefixLen, kCipherPrefix) != 0) {
        // Empty, or a value stored before it was encrypted.
        strOut = strIn;
        return true;
    }

    const QByteArray body =
        QByteArray::fromRawData(strIn.data() + kCipherPrefixLen, static_cast<int>(strIn.size() - kCipherPrefixLen));
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(body, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded ||
        static_cast<size_t>(decoded.decoded.size()) < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        SECRETS_LOG(4, "a stored secret is not a valid cipher text");
        return false;
    }

    Key key;
    if (!CurrentKey(key)) {
        SECRETS_LOG(4, "a stored secret could not be decrypted: no key");
        return false;
    }
    const auto* pNonce = reinterpret_cast<const unsigned char*>(decoded.decoded.constData());
    const unsigned char* pCipher = pNonce + crypto_secretbox_NONCEBYTES;
    const size_t nCipher = static_cast<size_t>(decoded.decoded.size()) - crypto_secretbox_NONCEBYTES;
    std::string strPlain(nCipher - crypto_secretbox_MACBYTES, '\0');
    const int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(&strPlain[0]), pCipher, nCipher, pNonce,
                                              key.data());
    sodium_memzero(key.data(), key.size());
    if (rc != 0) {
        sodium_memzero(&strPlain[0], strPlain.size());
        SECRETS_LOG(4, "a stored secret failed authentication (altered, or encrypted with another key)");
        return false;
    }
    strOut.swap(strPlain);
    return true;
}

void HashPassword(const std::string& strPlain, std::string& strOut)
{
    strOut.clear();
    if (!SodiumReady()) {
        SECRETS_LOG(5, "the crypto library failed to initialise");
        return;
    }
    unsigned char hash[kPasswordHashBytes];
    crypto_generichash(hash, sizeof(hash), reinterpret_cast<const unsigned char*>(strPlain.data()), strPlain.size(),
                       kPasswordHashKey, sizeof(kPasswordHashKey));
    char hex[kPasswordHashBytes * 2 + 1];
    sodium_bin2hex(hex, sizeof(hex), hash, sizeof(hash));
    strOut.assign(hex, kPasswordHashBytes * 2);
}

} // namespace secrets
} // namespace torvel
