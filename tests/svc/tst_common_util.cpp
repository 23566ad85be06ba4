// The static helpers of the service library: secrets, addresses, files, times and tables.

#include "CommonUtil.h"
#include "TestMain.h"
#include "TimeZoneScope.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

// Every cipher text starts with this. The tests strip it to get at the base64 body.
const char kCipherPrefix[] = "enc1:";
// Central European rules written out, so no time zone database is needed.
const char kCentralEurope[] = "CET-1CEST,M3.5.0,M10.5.0/3";

// Turns the out parameter of ClearTextEncrypt into a return value.
std::string Encrypted(const std::string& strPlain)
{
    std::string strOut;
    CCommonUtil::ClearTextEncrypt(strPlain, strOut);
    return strOut;
}

QByteArray ReadFile(const QString& strPath)
{
    QFile file(strPath);
    // A file that cannot be opened reads as empty, so a missing key file never equals a 32-byte
    // key.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& strPath, const QByteArray& data)
{
    QFile file(strPath);
    // Succeeds only if the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// Replaces a file by renaming a new one over it, as copying a file into place does; the new file
// is a different file, not the old one rewritten.
bool ReplaceFile(const QString& strPath, const QByteArray& data)
{
    const QString strNew = strPath + QStringLiteral(".new");
    // Renaming is tried only if writing the .new file beside the target succeeded. Because both
    // names are in one folder, rename swaps the target in one step.
    return WriteFile(strNew, data) &&
           ::rename(QFile::encodeName(strNew).constData(), QFile::encodeName(strPath).constData()) == 0;
}

bool Touch(const QString& strPath)
{
    // One byte is enough: the callers only need the file to exist.
    return WriteFile(strPath, QByteArray("x"));
}

// Points the library at another data folder for the life of the object.
class DataDirScope
{
public:
    // Saves the old value first so the destructor can put it back. Scopes nest, as inside
    // otherInstallationsKeyFails on top of the one made in init.
    explicit DataDirScope(const QString& strDir) : m_saved(qgetenv("TORVEL_DATA_DIR"))
    {
        qputenv("TORVEL_DATA_DIR", QFile::encodeName(strDir));
    }
    ~DataDirScope() { qputenv("TORVEL_DATA_DIR", m_saved); }

private:
    QByteArray m_saved;
};

} // namespace

using testsupport::TimeZoneScope;

class TestCommonUtil : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Secrets
    void encryptRoundTrip_data();
    void encryptRoundTrip();
    void emptyAndPlainTextPassThrough();
    void alteredCipherTextFails_data();
    void alteredCipherTextFails();
    void otherInstallationsKeyFails();
    void keyFileIsPrivateAndStable();
    void keyIsSharedByRacingProcesses();
    void passwordHash();

    // Addresses
    void ipValue_data();
    void ipValue();
    void ipOrder_data();
    void ipOrder();

    // Paths and files
    void dataAndModuleFolders();
    void filePathAndName_data();
    void filePathAndName();
    void genSameFileName();
    void recordFileChnName();
    void findPicFilesInDir();
    void selectAssignedFileNeverBlocks();

    // Times
    void localTimeRoundTrip();
    void malformedTimeText_data();
    void malformedTimeText();
    void ascLocalTimeNormalised_data();
    void ascLocalTimeNormalised();
    void dayBeginEnd_data();
    void dayBeginEnd();
    void timeZoneAndDst();
    void durationText_data();
    void durationText();
    void durationBeyondADay();

    // Tables
    void layoutWindowCount_data();
    void layoutWindowCount();
    void streamForLayout_data();
    void streamForLayout();
    void playbackSpeed_data();
    void playbackSpeed();
    void realPixel_data();
    void realPixel();
    void defaultWallLayout_data();
    void defaultWallLayout();
    void permissions_data();
    void permissions();
    void permissionNumbersAreDistinct();

private:
    // The tests expect the library to keep its key under this name in the current data folder.
    QString KeyPath() const { return m_pDir->path() + QStringLiteral("/secret.key"); }

    QScopedPointer<QTemporaryDir> m_pDir;
    QScopedPointer<DataDirScope> m_pScope;
};

void TestCommonUtil::init()
{
    // A fresh data folder, hence a fresh installation key, for every case.
    m_pDir.reset(new QTemporaryDir);
    QVERIFY(m_pDir->isValid());
    // Made after the folder exists, so the library never sees a path that is not there.
    m_pScope.reset(new DataDirScope(m_pDir->path()));
}

void TestCommonUtil::cleanup()
{
    // The scope goes first, so the variable is restored before its folder is deleted.
    m_pScope.reset();
    m_pDir.reset();
}

// ---------------------------------------------------------------------------------------------
// Secrets

void TestCommonUtil::encryptRoundTrip_data()
{
    QTest::addColumn<QByteArray>("plain");

    QTest::newRow("ascii") << QByteArray("Adm1n!pass word");
    QTest::newRow("chinese") << QStringLiteral("监控中心密码").toUtf8();
    QTest::newRow("single byte") << QByteArray("x");
    QByteArray binary;
    // Bytes 0 to 255 in order, NUL included; toStdString keeps them because it copies by size, not
    // up to the first NUL.
    for (int i = 0; i < 256; ++i)
        binary.append(static_cast<char>(i));
    QTest::newRow("every byte value") << binary;
    QTest::newRow("long") << QByteArray(100000, 'L');
}

void TestCommonUtil::encryptRoundTrip()
{
    QFETCH(QByteArray, plain);
    const std::string strPlain = plain.toStdString();

    const std::string strCipher = Encrypted(strPlain);
    // compare returns 0 only if the first five characters equal the prefix.
    QVERIFY(strCipher.compare(0, std::strlen(kCipherPrefix), kCipherPrefix) == 0);
    // Kept in ini files: printable ASCII without blanks, and never the clear text itself.
    for (char c : strCipher)
        QVERIFY2(c > ' ' && c < 127, strCipher.c_str());
    // Short texts are skipped because a few characters can appear in base64 output by chance.
    if (strPlain.size() >= 8)
        QVERIFY(strCipher.find(strPlain) == std::string::npos);

    // "stale" shows that the output is replaced, not appended to.
    std::string strBack = "stale";
    QVERIFY(CCommonUtil::ClearTextDecrypt(strCipher, strBack));
    QCOMPARE(strBack, strPlain);
    strBack.clear();
    // Decrypt must read the same format as ClearTextDecrypt.
    QVERIFY(CCommonUtil::Decrypt(strCipher, strBack));
    QCOMPARE(strBack, strPlain);

    // A fresh nonce every time: equal passwords must not give equal stored texts.
    QVERIFY(Encrypted(strPlain) != strCipher);
}

void TestCommonUtil::emptyAndPlainTextPassThrough()
{
    std::string strOut = "stale";
    // Empty input succeeds and clears the stale output.
    QVERIFY(CCommonUtil::ClearTextDecrypt(std::string(), strOut));
    QVERIFY(strOut.empty());
    // An empty password stays empty instead of becoming a prefix with a nonce.
    QVERIFY(Encrypted(std::string()).empty());

    // Values stored before they were encrypted read as they are.
    for (const char* pszPlain : {"secret", "enc", "ENC1:abc", " enc1:abc", "密码"}) {
        // None of these has the exact lowercase prefix at position 0: "enc" is only part of it,
        // and the others differ by case or by a leading blank. So each is returned as it is.
        QVERIFY(CCommonUtil::ClearTextDecrypt(pszPlain, strOut));
        QCOMPARE(strOut, std::string(pszPlain));
    }
}

void TestCommonUtil::alteredCipherTextFails_data()
{
    QTest::addColumn<QString>("change");

    // Row format: flip:N toggles the lowest bit of byte N, with a negative N counting from the end
    // (-1 is the last byte). cut:N drops N bytes from the end, and keep:N keeps the first N.
    QTest::newRow("nonce byte flipped") << QStringLiteral("flip:3");
    QTest::newRow("tag byte flipped") << QStringLiteral("flip:30");
    QTest::newRow("cipher byte flipped") << QStringLiteral("flip:-1");
    QTest::newRow("last byte cut") << QStringLiteral("cut:1");
    QTest::newRow("shorter than nonce and tag") << QStringLiteral("keep:39");
    QTest::newRow("nothing after the prefix") << QStringLiteral("keep:0");
    QTest::newRow("not base64") << QStringLiteral("garbage");
    QTest::newRow("byte appended") << QStringLiteral("append");
}

void TestCommonUtil::alteredCipherTextFails()
{
    QFETCH(QString, change);

    const std::string strCipher = Encrypted("camera-admin-password");
    const size_t nPrefix = std::strlen(kCipherPrefix);
    QByteArray raw = QByteArray::fromBase64(QByteArray::fromStdString(strCipher.substr(nPrefix)));
    // Guarantees that every offset the rows use, up to 39 and the last byte, lies inside the body.
    QVERIFY(raw.size() > 40);

    std::string strAltered;
    const QStringList parts = change.split(QLatin1Char(':'));
    // Rows without a colon, "garbage" and "append", get 0, which their branches do not use.
    const int nArg = parts.size() > 1 ? parts.at(1).toInt() : 0;
    if (parts.first() == QLatin1String("flip")) {
        // For -1 and a body of, say, 60 bytes, nAt is 59.
        const int nAt = nArg >= 0 ? nArg : raw.size() + nArg;
        raw[nAt] = static_cast<char>(raw.at(nAt) ^ 0x01);
    } else if (parts.first() == QLatin1String("cut")) {
        raw.chop(nArg);
    } else if (parts.first() == QLatin1String("keep")) {
        raw = raw.left(nArg);
    } else if (parts.first() == QLatin1String("append")) {
        raw.append('\0');
    }
    // The garbage row replaces the whole body, so raw does not matter for it.
    if (parts.first() == QLatin1String("garbage"))
        strAltered = std::string(kCipherPrefix) + "!!not*base64~~";
    else
        strAltered = kCipherPrefix + raw.toBase64().toStdString();

    std::string strOut = "stale";
    // Every failure must also leave the output empty, so no half-decrypted value can be used.
    QVERIFY(!CCommonUtil::ClearTextDecrypt(strAltered, strOut));
    QVERIFY(strOut.empty());
    strOut = "stale";
    QVERIFY(!CCommonUtil::Decrypt(strAltered, strOut));
    QVERIFY(strOut.empty());
}

void TestCommonUtil::otherInstallationsKeyFails()
{
    const std::string strCipher = Encrypted("nvr-password");
    const QByteArray ownKey = ReadFile(KeyPath());
    // The first encryption must have created the key file with 32 bytes.
    QCOMPARE(ownKey.size(), 32);
    std::string strOut;

    // Another installation: another data folder, another key.
    QTemporaryDir other;
    QVERIFY(other.isValid());
    {
        DataDirScope scope(other.path());
        strOut = "stale";
        // Under the other folder the first text must not open while a text made there must, so the
        // key has to follow the current data folder rather than the first one used.
        QVERIFY(!CCommonUtil::ClearTextDecrypt(strCipher, strOut));
        QVERIFY(strOut.empty());
        const std::string strOtherCipher = Encrypted("nvr-password");
        QVERIFY(CCommonUtil::ClearTextDecrypt(strOtherCipher, strOut));
        QCOMPARE(strOut, std::string("nvr-password"));
    }
    // Back home the own key still opens it.
    QVERIFY(CCommonUtil::ClearTextDecrypt(strCipher, strOut));
    QCOMPARE(strOut, std::string("nvr-password"));

    // The key file replaced in place, as after copying another installation's file over it.
    QByteArray foreignKey = ownKey;
    // XOR with 0x5a changes every byte, so the foreign key has the same length but differs
    // everywhere.
    for (char& c : foreignKey)
        c = static_cast<char>(c ^ 0x5a);
    // ReplaceFile puts a new file at the path, so the library must notice a replaced key file, not
    // only one rewritten in place.
    QVERIFY(ReplaceFile(KeyPath(), foreignKey));
    strOut = "stale";
    QVERIFY(!CCommonUtil::ClearTextDecrypt(strCipher, strOut));
    QVERIFY(strOut.empty());

    // With its own key back the text opens again, so the foreign key must not have been kept.
    QVERIFY(ReplaceFile(KeyPath(), ownKey));
    QVERIFY(CCommonUtil::ClearTextDecrypt(strCipher, strOut));
    QCOMPARE(strOut, std::string("nvr-password"));
}

void TestCommonUtil::keyFileIsPrivateAndStable()
{
    // init made a fresh folder, so the first Encrypted below creates the key.
    QVERIFY(!QFile::exists(KeyPath()));
    // A permissive umask must not leak into the key file.
    const mode_t oldMask = umask(0);
    // With umask(0) above, a file created with a default mode would be readable by everyone. The
    // mask is put back right after this call, which is the one that creates the key.
    const std::string strCipher = Encrypted("first");
    umask(oldMask);

    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(KeyPath()).constData(), &st), 0);
    // Only the permission bits are compared: the owner may read and write, and group and others
    // get nothing.
    QCOMPARE(st.st_mode & 0777, mode_t(0600));
    const QByteArray key = ReadFile(KeyPath());
    QCOMPARE(key.size(), 32);

    // Later encryptions must reuse the key, so its bytes stay the same.
    for (int i = 0; i < 3; ++i)
        Encrypted("more");
    std::string strOut;
    QVERIFY(CCommonUtil::ClearTextDecrypt(strCipher, strOut));
    // entryList lists only files, so a leftover temporary key file would show up next to
    // secret.key.
    QCOMPARE(ReadFile(KeyPath()), key);
    // No temporary files left beside it.
    QCOMPARE(QDir(m_pDir->path()).entryList(QDir::Files), QStringList() << QStringLiteral("secret.key"));

    // A key file loosened by hand is made private again on next use.
    QVERIFY(QFile::setPermissions(KeyPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    QVERIFY(CCommonUtil::ClearTextDecrypt(strCipher, strOut));
    QCOMPARE(::stat(QFile::encodeName(KeyPath()).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0600));
}

void TestCommonUtil::keyIsSharedByRacingProcesses()
{
    // Several processes and threads create the key of one empty folder at the same moment; all
    // must end up with the same key, or some stored texts would be unreadable. The children wait
    // for a start file so that they really do race.
    const QString strGo = m_pDir->path() + QStringLiteral("/go");
    std::vector<QProcess*> vecChildren;
    for (int i = 0; i < 8; ++i) {
        // Each child runs this same test binary in child mode (see RunCommonUtilTest) with its own
        // plain text and the start file path.
        auto* pChild = new QProcess(this);
        pChild->start(QCoreApplication::applicationFilePath(),
                      QStringList() << QStringLiteral("--encrypt") << QStringLiteral("child %1").arg(i) << strGo);
        vecChildren.push_back(pChild);
    }
    for (QProcess* pChild : vecChildren)
        QVERIFY(pChild->waitForStarted(30000));
    // A short pause after all have started, so that each is already polling when the start file
    // appears.
    QTest::qWait(200);
    QVERIFY(Touch(strGo));

    std::vector<std::string> vecCiphers(8);
    std::vector<std::thread> vecThreads;
    // Eight threads in this process encrypt at the same moment as the children. Each writes only
    // its own slot, so the vector needs no lock.
    for (size_t i = 0; i < vecCiphers.size(); ++i)
        vecThreads.emplace_back([i, &vecCiphers] { vecCiphers[i] = Encrypted("thread " + std::to_string(i)); });
    for (std::thread& thread : vecThreads)
        thread.join();

    for (size_t i = 0; i < vecChildren.size(); ++i) {
        QProcess* pChild = vecChildren[i];
        QVERIFY(pChild->waitForFinished(30000));
        QCOMPARE(pChild->exitCode(), 0);
        // The child prints only the cipher text; trimmed() drops any line ending.
        const std::string strCipher = pChild->readAllStandardOutput().trimmed().toStdString();
        std::string strOut;
        // Decrypting with this process's key proves that the child used the same key.
        QVERIFY2(CCommonUtil::ClearTextDecrypt(strCipher, strOut), strCipher.c_str());
        QCOMPARE(strOut, "child " + std::to_string(i));
        // Each child is freed once checked. If a check fails first, the test object, as parent,
        // frees the rest.
        delete pChild;
    }
    for (size_t i = 0; i < vecCiphers.size(); ++i) {
        std::string strOut;
        QVERIFY(CCommonUtil::ClearTextDecrypt(vecCiphers[i], strOut));
        QCOMPARE(strOut, "thread " + std::to_string(i));
    }
}

void TestCommonUtil::passwordHash()
{
    std::string strHash;
    // Unlike ClearTextEncrypt, Encrypt gives a fixed 32-digit lowercase hex hash with no nonce.
    CCommonUtil::Encrypt("admin", strHash);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(QString::fromStdString(strHash)).hasMatch());
    // Stored by the site and compared on every installation: the value must never change.
    QCOMPARE(strHash, std::string("74adbc47faf85eabbd3b212b8f85df0e"));

    std::string strOther;
    CCommonUtil::Encrypt("Admin", strOther);
    // Case matters: "Admin" must hash differently.
    QVERIFY(strOther != strHash);
    CCommonUtil::Encrypt(std::string(), strOther);
    // An empty input still gives a full-length hash.
    QCOMPARE(strOther.size(), size_t(32));

    // Independent of this installation's key.
    QTemporaryDir other;
    DataDirScope scope(other.path());
    // Another data folder, and with it another key, must leave the hash unchanged.
    CCommonUtil::Encrypt("admin", strOther);
    QCOMPARE(strOther, strHash);
}

// ---------------------------------------------------------------------------------------------
// Addresses

void TestCommonUtil::ipValue_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<qulonglong>("value");

    QTest::newRow("ordinary") << QStringLiteral("192.168.1.20") << qulonglong(0xC0A80114);
    QTest::newRow("first octet most significant") << QStringLiteral("1.2.3.4") << qulonglong(0x01020304);
    QTest::newRow("zero") << QStringLiteral("0.0.0.0") << qulonglong(0);
    QTest::newRow("highest") << QStringLiteral("255.255.255.255") << qulonglong(0xFFFFFFFF);
    // Leading zeros are read as decimal, so 010 gives 0x0A (ten), not eight.
    QTest::newRow("leading zeros") << QStringLiteral("010.001.000.009") << qulonglong(0x0A010009);

    // Every malformed text maps to 0, the same value as 0.0.0.0. The list covers blanks, signs,
    // empty or missing fields, octets over 255, a fourth digit ("0004"), commas and IPv6.
    for (const char* pszBad :
         {"", "1.2.3", "1.2.3.4.5", "1.2.3.256", "256.0.0.1", "a.b.c.d", " 1.2.3.4", "1.2.3.4 ", "1..3.4", "1.2.3.",
          ".1.2.3", "-1.2.3.4", "+1.2.3.4", "1.2.3.4x", "1.2.3.0004", "99999999999.1.1.1", "1,2,3,4", "::1"})
        QTest::newRow(qPrintable(QStringLiteral("malformed '%1'").arg(QLatin1String(pszBad))))
            << QString::fromLatin1(pszBad) << qulonglong(0);
}

void TestCommonUtil::ipValue()
{
    QFETCH(QString, ip);
    QFETCH(qulonglong, value);
    // Widened to qulonglong so that 0xFFFFFFFF is compared exactly.
    QCOMPARE(qulonglong(CCommonUtil::ToULongIp(ip.toStdString())), value);
}

void TestCommonUtil::ipOrder_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("higher");

    QTest::newRow("last octet") << QStringLiteral("10.0.0.1") << QStringLiteral("10.0.0.2");
    QTest::newRow("carry into third octet") << QStringLiteral("10.0.0.255") << QStringLiteral("10.0.1.0");
    QTest::newRow("more than 2^31 apart") << QStringLiteral("1.2.3.4") << QStringLiteral("200.1.1.1");
    QTest::newRow("across the sign bit") << QStringLiteral("127.255.255.255") << QStringLiteral("128.0.0.0");
    QTest::newRow("whole range") << QStringLiteral("0.0.0.1") << QStringLiteral("255.255.255.255");
    // As text "9" sorts after "10"; as a number 9 comes first.
    QTest::newRow("not by text") << QStringLiteral("9.0.0.0") << QStringLiteral("10.0.0.0");
}

void TestCommonUtil::ipOrder()
{
    QFETCH(QString, lower);
    QFETCH(QString, higher);
    const unsigned long lLower = CCommonUtil::ToULongIp(lower.toStdString());
    const unsigned long lHigher = CCommonUtil::ToULongIp(higher.toStdString());
    QVERIFY(lLower > 0);
    QVERIFY2(lLower < lHigher, qPrintable(QStringLiteral("%1 vs %2").arg(lLower).arg(lHigher)));
}

// ---------------------------------------------------------------------------------------------
// Paths and files

void TestCommonUtil::dataAndModuleFolders()
{
    // A data folder that does not exist yet, named without a trailing separator.
    const QString strData = m_pDir->path() + QStringLiteral("/nested/data");
    DataDirScope scope(strData);
    // GetDefaultDataPath appends a slash and creates the folder, including the missing parent
    // "nested".
    QCOMPARE(CCommonUtil::GetDefaultDataPath(), strData + QLatin1Char('/'));
    QVERIFY(QFileInfo(strData).isDir());
    QCOMPARE(CCommonUtil::GetPicTempDir(), strData + QStringLiteral("/pic/"));
    QCOMPARE(CCommonUtil::GetLitPicTempDir(), strData + QStringLiteral("/pic/lit/"));
    // Asking for the lit folder must leave both pic and pic/lit on disk.
    QVERIFY(QFileInfo(strData + QStringLiteral("/pic/lit")).isDir());

    const QByteArray savedModule = qgetenv("TORVEL_MODULE_DIR");
    // Kept apart from the value, since an unset variable and an empty one differ.
    const bool bHadModule = qEnvironmentVariableIsSet("TORVEL_MODULE_DIR");
    qputenv("TORVEL_MODULE_DIR", "/opt/torvel");
    QCOMPARE(CCommonUtil::GetModulePath(), QStringLiteral("/opt/torvel/"));
    qunsetenv("TORVEL_MODULE_DIR");
    // When the variable is unset, the path falls back to the executable's folder with a slash
    // appended.
    QCOMPARE(CCommonUtil::GetModulePath(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    if (bHadModule)
        qputenv("TORVEL_MODULE_DIR", savedModule);
}

void TestCommonUtil::filePathAndName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");

    // The folder keeps its trailing separator and the name has none, so joining the two gives the
    // path back, as the test checks.
    QTest::newRow("absolute") << QStringLiteral("/data/snap/cam1.jpg") << QStringLiteral("/data/snap/")
                              << QStringLiteral("cam1.jpg");
    // Without any separator the folder is empty.
    QTest::newRow("bare name") << QStringLiteral("cam1.jpg") << QString() << QStringLiteral("cam1.jpg");
    QTest::newRow("root") << QStringLiteral("/cam1.jpg") << QStringLiteral("/") << QStringLiteral("cam1.jpg");
    // The split is at the last '/', so a dot in the folder does not matter.
    QTest::newRow("dotted folder") << QStringLiteral("/a.b/c") << QStringLiteral("/a.b/") << QStringLiteral("c");
    QTest::newRow("chinese") << QStringLiteral("/录像/前门.avi") << QStringLiteral("/录像/")
                             << QStringLiteral("前门.avi");
}

void TestCommonUtil::filePathAndName()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QCOMPARE(CCommonUtil::GetFilePath(path), folder);
    QCOMPARE(CCommonUtil::GetFileName(path), name);
    QCOMPARE(CCommonUtil::GetFilePath(path) + CCommonUtil::GetFileName(path), path);
}

void TestCommonUtil::genSameFileName()
{
    const std::string strStem = (m_pDir->path() + QStringLiteral("/快照")).toStdString();
    // No such file exists yet, so the stem comes back unchanged, without the extension.
    QCOMPARE(CCommonUtil::GenSameFileName(strStem, ".jpg"), strStem);

    QVERIFY(Touch(QString::fromStdString(strStem + ".jpg")));
    // Once stem.jpg exists, "(1)" is added to the stem. The caller appends the extension.
    QCOMPARE(CCommonUtil::GenSameFileName(strStem, ".jpg"), strStem + "(1)");
    // Another extension does not clash.
    QCOMPARE(CCommonUtil::GenSameFileName(strStem, ".png"), strStem);

    QVERIFY(Touch(QString::fromStdString(strStem + "(1).jpg")));
    QVERIFY(Touch(QString::fromStdString(strStem + "(2).jpg")));
    // With (1) and (2) taken, the next free number, 3, is used.
    QCOMPARE(CCommonUtil::GenSameFileName(strStem, ".jpg"), strStem + "(3)");

    // A free plain name is taken even when numbered ones exist.
    QVERIFY(QFile::remove(QString::fromStdString(strStem + ".jpg")));
    QCOMPARE(CCommonUtil::GenSameFileName(strStem, ".jpg"), strStem);

    // 1 for an existing file, 0 for a missing path or an empty string.
    QCOMPARE(CCommonUtil::FindFileExists(strStem + "(2).jpg"), 1);
    QCOMPARE(CCommonUtil::FindFileExists(strStem + ".jpg"), 0);
    QCOMPARE(CCommonUtil::FindFileExists(std::string()), 0);
}

void TestCommonUtil::recordFileChnName()
{
    // The folder name holds a dot to show that the extension is searched for only in the file
    // name.
    const std::string strDir = (m_pDir->path() + QStringLiteral("/dl.v2/")).toStdString();
    QVERIFY(QDir().mkpath(QString::fromStdString(strDir)));

    // Numbering starts at _1 even though rec.avi itself does not exist. The suffix goes before the
    // extension.
    QCOMPARE(CCommonUtil::GetRecordFileChnName(strDir + "rec.avi"), strDir + "rec_1.avi");
    QVERIFY(Touch(QString::fromStdString(strDir + "rec_1.avi")));
    QCOMPARE(CCommonUtil::GetRecordFileChnName(strDir + "rec.avi"), strDir + "rec_2.avi");
    // The dot of the folder is not an extension.
    QCOMPARE(CCommonUtil::GetRecordFileChnName(strDir + "noext"), strDir + "noext_1");
    // Only the last dot counts, so a.b.mp4 becomes a.b_1.mp4.
    QCOMPARE(CCommonUtil::GetRecordFileChnName(strDir + "a.b.mp4"), strDir + "a.b_1.mp4");
}

void TestCommonUtil::findPicFilesInDir()
{
    const QString strDir = m_pDir->path() + QStringLiteral("/pics");
    // A folder named folder.jpg must not be listed.
    QVERIFY(QDir().mkpath(strDir + QStringLiteral("/folder.jpg")));
    // Extensions match regardless of case. notes.txt, a file named just jpg, and e.jpg.txt must
    // not match.
    for (const char* pszName : {"b.JPG", "a.png", "c.jpeg", "d.Bmp", "图.jpg", "notes.txt", "jpg", "e.jpg.txt"})
        QVERIFY(Touch(strDir + QLatin1Char('/') + QString::fromUtf8(pszName)));

    // "kept" shows that results are appended to the list, not put in place of it.
    std::list<std::string> lstNames = {"kept"};
    CCommonUtil::FindPicFilesInDir(strDir.toStdString(), lstNames);
    // Bare names only, in this order, after what was already in the list.
    const std::list<std::string> lstExpected = {"kept", "a.png", "b.JPG", "c.jpeg", "d.Bmp", "图.jpg"};
    QCOMPARE(lstNames, lstExpected);

    // With a trailing separator, as the thumbnail folder is named.
    lstNames.clear();
    CCommonUtil::FindPicFilesInDir((strDir + QLatin1Char('/')).toStdString(), lstNames);
    // The same five files are found whether or not the folder ends with a separator.
    QCOMPARE(lstNames.size(), size_t(5));

    lstNames.clear();
    // A missing folder adds nothing.
    CCommonUtil::FindPicFilesInDir((strDir + QStringLiteral("/missing")).toStdString(), lstNames);
    QVERIFY(lstNames.empty());
}

void TestCommonUtil::selectAssignedFileNeverBlocks()
{
    const QString strFile = m_pDir->path() + QStringLiteral("/clip.avi");
    QVERIFY(Touch(strFile));
    // Returns 0 whether or not the file exists.
    QCOMPARE(CCommonUtil::SelectAssignedFile(strFile), 0);
    QCOMPARE(CCommonUtil::SelectAssignedFile(QStringLiteral("/no/such/file")), 0);
}

// ---------------------------------------------------------------------------------------------
// Times

void TestCommonUtil::localTimeRoundTrip()
{
    // Fixes the zone for this case, so the results do not depend on the machine.
    TimeZoneScope zone(kCentralEurope);
    const QRegularExpression format(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));

    // Two years in uneven steps, so that both changes of daylight saving time are crossed at
    // many times of day, and the seconds right at a change.
    std::vector<int> vecTimes = {0, 1711846799, 1711846800, 1729990799, 1729990800, 2147483647};
    // 7919 does not divide 86400, so the sampled times drift through every time of day.
    for (int t = 1700000000; t < 1763000000; t += 7919)
        vecTimes.push_back(t);

    for (int t : vecTimes) {
        const std::string strText = CCommonUtil::GetLocalTimeString(t);
        QVERIFY2(format.match(QString::fromStdString(strText)).hasMatch(), strText.c_str());
        // In the hour repeated when clocks go back the text cannot tell the two instants apart.
        if (CCommonUtil::GetLocalTimeString(t - 3600) == strText ||
            CCommonUtil::GetLocalTimeString(t + 3600) == strText)
            continue;
        // Outside a repeated hour, parsing the text must give back exactly t.
        QCOMPARE(CCommonUtil::TimeStringToSecCount(strText), t);
    }

    // The test fixes 1711846800 as 03:00:00 on 2024-03-31: the first second after clocks go
    // forward, so 02:xx never appears that day.
    QCOMPARE(CCommonUtil::GetLocalTimeString(1711846800), std::string("2024-03-31 03:00:00"));
    // Version 2 keeps hours and minutes; version 4 keeps hours, minutes and seconds.
    QCOMPARE(CCommonUtil::GetLocalTimeString2(1711846800), std::string("03:00"));
    QCOMPARE(CCommonUtil::GetLocalTimeString4(1711846805), std::string("03:00:05"));

    int tNow = 0;
    CCommonUtil::GetCurTime(tNow);
    // Two seconds of slack in case a second boundary falls between the two reads.
    QVERIFY(qAbs(static_cast<qint64>(tNow) - QDateTime::currentSecsSinceEpoch()) <= 2);
}

void TestCommonUtil::malformedTimeText_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("words") << QStringLiteral("yesterday noon");
    QTest::newRow("date only") << QStringLiteral("2024-05-01");
    QTest::newRow("no seconds") << QStringLiteral("2024-05-01 10:00");
    QTest::newRow("month 13") << QStringLiteral("2024-13-01 10:00:00");
    // The day is checked against the month, leap years included.
    QTest::newRow("30 February") << QStringLiteral("2024-02-30 10:00:00");
    QTest::newRow("29 February, no leap year") << QStringLiteral("2023-02-29 10:00:00");
    QTest::newRow("hour 24") << QStringLiteral("2024-05-01 24:00:00");
    QTest::newRow("minute 60") << QStringLiteral("2024-05-01 10:60:00");
    QTest::newRow("trailing text") << QStringLiteral("2024-05-01 10:00:00 UTC");
    QTest::newRow("mixed separators") << QStringLiteral("2024-05/01 10:00:00");
    QTest::newRow("two-digit year") << QStringLiteral("24-05-01 10:00:00");
}

void TestCommonUtil::malformedTimeText()
{
    QFETCH(QString, text);
    // Failure gives 0, the same value as the epoch itself.
    QCOMPARE(CCommonUtil::TimeStringToSecCount(text.toStdString()), 0);
    QCOMPARE(CCommonUtil::AscLocalTime2SysTime(text.toUtf8().constData()), std::string());
    // A null pointer must give an empty string.
    QCOMPARE(CCommonUtil::AscLocalTime2SysTime(nullptr), std::string());
}

void TestCommonUtil::ascLocalTimeNormalised_data()
{
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("stored");

    QTest::newRow("already normal") << QStringLiteral("2024-05-01 08:09:10") << QStringLiteral("2024-05-01 08:09:10");
    // Single digits are padded, slashes and a T are accepted, and surrounding blanks are dropped.
    QTest::newRow("single digits") << QStringLiteral("2024-5-1 8:9:0") << QStringLiteral("2024-05-01 08:09:00");
    QTest::newRow("slashes and T") << QStringLiteral("2024/05/01T23:59:59") << QStringLiteral("2024-05-01 23:59:59");
    QTest::newRow("blanks around") << QStringLiteral(" 2024-12-31 00:00:00 ") << QStringLiteral("2024-12-31 00:00:00");
    QTest::newRow("leap day") << QStringLiteral("2024-02-29 12:00:00") << QStringLiteral("2024-02-29 12:00:00");
    // A time that local clocks skip stays as written instead of moving by an hour.
    QTest::newRow("in the spring gap") << QStringLiteral("2024-03-31 02:30:00")
                                       << QStringLiteral("2024-03-31 02:30:00");
}

void TestCommonUtil::ascLocalTimeNormalised()
{
    QFETCH(QString, local);
    QFETCH(QString, stored);
    TimeZoneScope zone(kCentralEurope);
    QCOMPARE(QString::fromStdString(CCommonUtil::AscLocalTime2SysTime(local.toUtf8().constData())), stored);
}

void TestCommonUtil::dayBeginEnd_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("length");

    QTest::newRow("ordinary day") << QDate(2024, 5, 1) << 86399;
    // A day when clocks go forward is an hour short, and one when they go back is an hour long.
    QTest::newRow("clocks go forward") << QDate(2024, 3, 31) << 86399 - 3600;
    QTest::newRow("clocks go back") << QDate(2024, 10, 27) << 86399 + 3600;
}

void TestCommonUtil::dayBeginEnd()
{
    QFETCH(QDate, date);
    QFETCH(int, length);
    TimeZoneScope zone(kCentralEurope);

    int tBegin = 0, tEnd = 0;
    // tBegin is the first second and tEnd the last second of the local day, so an ordinary day
    // gives 86399, not 86400.
    CCommonUtil::GetDayBeginEndTime(date, tBegin, tEnd);
    QCOMPARE(tEnd - tBegin, length);
    const std::string strDay = date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    QCOMPARE(CCommonUtil::GetLocalTimeString(tBegin), strDay + " 00:00:00");
    QCOMPARE(CCommonUtil::GetLocalTimeString(tEnd), strDay + " 23:59:59");
}

void TestCommonUtil::timeZoneAndDst()
{
    {
        // POSIX zone without daylight saving, three hours east of UTC.
        TimeZoneScope zone("XYZ-3");
        // POSIX offsets have the opposite sign: XYZ-3 is three hours east, so GetTimeZone returns
        // +3.
        QCOMPARE(CCommonUtil::GetTimeZone(), 3);
        QCOMPARE(CCommonUtil::GetDST(), 0);
    }
    {
        TimeZoneScope zone("EST5EDT,M3.2.0,M11.1.0");
        // Callers add an hour while daylight saving time is in force.
        const int nOffset = QDateTime::currentDateTime().offsetFromUtc();
        QCOMPARE(CCommonUtil::GetTimeZone(), -5);
        // In summer, (-5 + 1) × 3600 = -14400, which is the offset Qt reports.
        QCOMPARE(3600 * (CCommonUtil::GetTimeZone() + CCommonUtil::GetDST()), nOffset);
    }
}

void TestCommonUtil::durationText_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0 << QStringLiteral("00:00:00");
    QTest::newRow("mixed") << 3661 << QStringLiteral("01:01:01");
    QTest::newRow("last second") << 86399 << QStringLiteral("23:59:59");
    // A whole day is written as 24:00:00, not 00:00:00, and parses back to 86400.
    QTest::newRow("whole day") << 86400 << QStringLiteral("24:00:00");
}

void TestCommonUtil::durationText()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    std::string strOut;
    CCommonUtil::SecCountToString2(seconds, strOut);
    QCOMPARE(QString::fromStdString(strOut), text);
    // Parsing must return the same seconds for each text written above.
    QCOMPARE(CCommonUtil::TimeStringToSecCount2(text.toLatin1().constData()), seconds);
}

void TestCommonUtil::durationBeyondADay()
{
    std::string strOut;
    // Lengths beyond a day are still written; only schedule times are limited to one day.
    CCommonUtil::SecCountToString2(100 * 3600 + 5, strOut);
    // Hours are not reduced modulo 24 and may take three digits.
    QCOMPARE(strOut, std::string("100:00:05"));
    // Parsing accepts at most 24:00:00. Anything later, fields out of range, missing seconds or
    // trailing text gives 0.
    for (const char* pszBad : {"", "24:00:01", "25:00:00", "12:60:00", "12:00:60", "12:00", "aa:bb:cc", "12:00:00x"})
        QCOMPARE(CCommonUtil::TimeStringToSecCount2(pszBad), 0);
    QCOMPARE(CCommonUtil::TimeStringToSecCount2(nullptr), 0);
}

// ---------------------------------------------------------------------------------------------
// Tables

void TestCommonUtil::layoutWindowCount_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("windows");

    // Window counts for layouts 0 to 21 in order; for example, layout 20 has 64 windows and layout
    // 21 has 1.
    const int counts[] = {1, 2, 3, 4, 4, 1, 5, 5, 6, 7, 8, 9, 10, 10, 13, 16, 17, 25, 32, 36, 64, 1};
    for (int nLayout = 0; nLayout < 22; ++nLayout)
        QTest::newRow(qPrintable(QStringLiteral("layout %1").arg(nLayout))) << nLayout << counts[nLayout];
    // Layouts outside the table fall back to 4 windows.
    QTest::newRow("none") << 27 << 4;
    QTest::newRow("past the table") << 22 << 4;
    QTest::newRow("negative") << -1 << 4;
}

void TestCommonUtil::layoutWindowCount()
{
    QFETCH(int, layout);
    QFETCH(int, windows);
    QCOMPARE(CCommonUtil::GetWndCountByViewLayout(layout), windows);
}

void TestCommonUtil::streamForLayout_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("stream");
    QTest::addColumn<int>("live");
    QTest::addColumn<int>("wall");

    // Stream 255 is replaced by a choice made from the window count. One window gives 0, up to
    // nine give 1, and ten or more give 2 for live view and 1 for the wall.
    QTest::newRow("one pane") << 0 << 255 << 0 << 0;
    QTest::newRow("custom is one pane") << 21 << 255 << 0 << 0;
    QTest::newRow("two panes") << 1 << 255 << 1 << 1;
    QTest::newRow("nine panes") << 11 << 255 << 1 << 1;
    QTest::newRow("ten panes") << 12 << 255 << 2 << 1;
    QTest::newRow("64 panes") << 20 << 255 << 2 << 1;
    // Layout 99 counts as four windows, so both choices give 1.
    QTest::newRow("unknown layout, four panes") << 99 << 255 << 1 << 1;
    // Any other stream passes through, even 0 with 64 panes.
    QTest::newRow("concrete stream kept") << 20 << 0 << 0 << 0;
    QTest::newRow("other stream kept") << 0 << 2 << 2 << 2;
}

void TestCommonUtil::streamForLayout()
{
    QFETCH(int, layout);
    QFETCH(int, stream);
    QFETCH(int, live);
    QFETCH(int, wall);
    QCOMPARE(CCommonUtil::SwitchStreamId(layout, stream), live);
    QCOMPARE(CCommonUtil::SwitchWallStreamId(layout, stream), wall);
}

void TestCommonUtil::playbackSpeed_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("forward");
    QTest::addColumn<double>("factor");

    // Codes 1 to 7 run from a quarter to sixteen times forward. The 200s are fast forward; the
    // 100s and 300s go backward with a negative factor.
    QTest::newRow("1/4") << 1 << 1 << 0.25;
    QTest::newRow("1/2") << 2 << 1 << 0.5;
    QTest::newRow("normal") << 3 << 1 << 1.0;
    QTest::newRow("x2") << 4 << 1 << 2.0;
    QTest::newRow("x4") << 5 << 1 << 4.0;
    QTest::newRow("x8") << 6 << 1 << 8.0;
    QTest::newRow("x16") << 7 << 1 << 16.0;
    QTest::newRow("fast x4") << 202 << 1 << 4.0;
    QTest::newRow("fast x8") << 203 << 1 << 8.0;
    QTest::newRow("fast x16") << 204 << 1 << 16.0;
    QTest::newRow("back") << 103 << 0 << -1.0;
    QTest::newRow("back x2") << 104 << 0 << -2.0;
    QTest::newRow("back x4") << 105 << 0 << -4.0;
    QTest::newRow("fast back x4") << 302 << 0 << -4.0;
    QTest::newRow("fast back x8") << 303 << 0 << -8.0;
    QTest::newRow("fast back x16") << 304 << 0 << -16.0;
    // Unknown codes take their direction from their range (50 forward, 150 backward), but their
    // factor is 1.0 either way.
    QTest::newRow("unknown forward") << 50 << 1 << 1.0;
    QTest::newRow("unknown backward") << 150 << 0 << 1.0;
}

void TestCommonUtil::playbackSpeed()
{
    QFETCH(int, speed);
    QFETCH(int, forward);
    QFETCH(double, factor);
    QCOMPARE(CCommonUtil::IsPlayForward(speed), forward);
    // Exact comparison is sound here because every factor is a power of two, which a double holds
    // exactly.
    QCOMPARE(CCommonUtil::GetPlaybackSpeedMagnification(speed), factor);
}

void TestCommonUtil::realPixel_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("known");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("NTSC") << 0 << 1 << 720 << 486;
    QTest::newRow("PAL") << 1 << 1 << 720 << 576;
    QTest::newRow("1280*1024") << 8 << 1 << 1280 << 1024;
    QTest::newRow("1080P25") << 14 << 1 << 1920 << 1080;
    QTest::newRow("1920*1200") << 21 << 1 << 1920 << 1200;
    QTest::newRow("2560*1440") << 24 << 1 << 2560 << 1440;
    QTest::newRow("4K60") << 26 << 1 << 3840 << 2160;
    // Unknown formats return 0 and leave the outputs as they were.
    QTest::newRow("none") << 27 << 0 << 1 << 1;
    QTest::newRow("negative") << -1 << 0 << 1 << 1;
}

void TestCommonUtil::realPixel()
{
    QFETCH(int, format);
    QFETCH(int, known);
    QFETCH(int, width);
    QFETCH(int, height);
    // Set to 1 first, so the unknown rows can show that the outputs were not touched.
    int nWidth = 1, nHeight = 1;
    QCOMPARE(CCommonUtil::GetRealPixel(format, nWidth, nHeight) != 0, known != 0);
    QCOMPARE(nWidth, width);
    QCOMPARE(nHeight, height);
}

void TestCommonUtil::defaultWallLayout_data()
{
    QTest::addColumn<uint>("screens");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");

    // Apart from 0 screens, the expected grids have rows equal to the floor of the square root and
    // just enough columns; for example, 10 gives 3 rows and ceil(10/3) = 4 columns.
    QTest::newRow("none") << 0u << 1 << 1;
    QTest::newRow("one") << 1u << 1 << 1;
    QTest::newRow("three") << 3u << 1 << 3;
    QTest::newRow("square") << 4u << 2 << 2;
    QTest::newRow("five") << 5u << 2 << 3;
    QTest::newRow("eight") << 8u << 2 << 4;
    QTest::newRow("ten") << 10u << 3 << 4;
    QTest::newRow("just below a square") << 143u << 11 << 13;
    QTest::newRow("large square") << 1296u << 36 << 36;
    // 2^32-1 is exactly 65535 × 65537, so the grid has no spare screen.
    QTest::newRow("largest count") << 4294967295u << 65535 << 65537;
}

void TestCommonUtil::defaultWallLayout()
{
    QFETCH(uint, screens);
    QFETCH(int, rows);
    QFETCH(int, cols);
    int nRows = 0, nCols = 0;
    CCommonUtil::GetDefaultWallLayout(screens, nRows, nCols);
    QCOMPARE(nRows, rows);
    QCOMPARE(nCols, cols);
}

void TestCommonUtil::permissions_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("cameraSide");
    QTest::addColumn<int>("deviceSide");
    QTest::addColumn<int>("menu");

    // The second argument of ConvertPermToNormal selects the column: 0 for the camera side and 1
    // for the device side, with -1 where an id has no number.
    QTest::newRow("live view") << 100 << 0 << -1 << 0;
    QTest::newRow("play remote") << 201 << 1 << -1 << 0;
    QTest::newRow("e-map") << 300 << 3 << -1 << 1;
    QTest::newRow("video wall") << 400 << 7 << -1 << 1;
    QTest::newRow("two-way audio") << 500 << 5 << 6 << 0;
    QTest::newRow("broadcast") << 501 << 39 << 40 << 0;
    QTest::newRow("device management") << 605 << 28 << -1 << 1;
    QTest::newRow("device configuration") << 700 << 46 << 46 << 0;
    QTest::newRow("alarm configuration") << 800 << 2 << 48 << 0;
    QTest::newRow("alarm acknowledgement") << 801 << 31 << -1 << 1;
    QTest::newRow("user management") << 1000 << 29 << -1 << 1;
    QTest::newRow("client configuration") << 1100 << 32 << -1 << 1;
    QTest::newRow("exit") << 1101 << 33 << -1 << 1;
    QTest::newRow("people counting") << 1200 << 13 << -1 << 1;
    // An id missing from the table gives -1 on every side and is not a menu permission.
    QTest::newRow("unknown") << 150 << -1 << -1 << 0;
}

void TestCommonUtil::permissions()
{
    QFETCH(int, id);
    QFETCH(int, cameraSide);
    QFETCH(int, deviceSide);
    QFETCH(int, menu);
    QCOMPARE(CCommonUtil::ConvertPermToNormal(id, 0), cameraSide);
    QCOMPARE(CCommonUtil::ConvertPermToNormal(id, 1), deviceSide);
    // Any other side value gives -1.
    QCOMPARE(CCommonUtil::ConvertPermToNormal(id, 2), -1);
    QCOMPARE(CCommonUtil::IsMenuPermissionType(id) != 0, menu != 0);
}

void TestCommonUtil::permissionNumbersAreDistinct()
{
    // The menu-side numbers name one right each; a shared number would grant two at once.
    static const int s_ids[] = {100, 101, 102, 103, 200, 201, 202, 300, 400, 500,  501,  600,  601,
                                602, 603, 604, 605, 700, 701, 800, 801, 900, 1000, 1100, 1101, 1200};
    // Each id must map on side 0 to a non-negative number that no other id uses.
    QSet<int> numbers;
    for (int nId : s_ids) {
        const int nNormal = CCommonUtil::ConvertPermToNormal(nId, 0);
        QVERIFY(nNormal >= 0);
        // The failing id is printed, so a clash names the id that repeats.
        QVERIFY2(!numbers.contains(nNormal), qPrintable(QString::number(nId)));
        numbers.insert(nNormal);
    }
}

namespace {

// Checks the arguments before any test object exists, so a child process never runs the test
// cases.
int RunCommonUtilTest(int argc, char** argv)
{
    // Child mode of keyIsSharedByRacingProcesses: once the start file exists, prints the cipher
    // text of its argument.
    if (argc == 4 && std::strcmp(argv[1], "--encrypt") == 0) {
        // Exactly four arguments: the program, the flag, the plain text and the start file.
        QCoreApplication app(argc, argv);
        const QString strGo = QString::fromLocal8Bit(argv[3]);
        QElapsedTimer timer;
        timer.start();
        // Polls every 100 µs for up to 30 s. After the timeout it encrypts anyway.
        while (!QFile::exists(strGo) && timer.elapsed() < 30000)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        const std::string strCipher = Encrypted(argv[2]);
        std::fputs(strCipher.c_str(), stdout);
        // An empty result gives exit code 1, which the parent checks through exitCode.
        return strCipher.empty() ? 1 : 0;
    }
    QCoreApplication app(argc, argv);
    TestCommonUtil test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

} // namespace

TORVEL_TEST_RUNNER(RunCommonUtilTest)

#include "tst_common_util.moc"
