#include "record_export_writer.h"

#include "common_header.h"
#include "svc_access.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// FNV-1a over the UTF-16 units, then a finaliser that spreads every bit over the word: the
// table below takes its slot from the low bits.
quint64 DefaultNameHash(const QString& strFolded)
{
    quint64 h = 0xcbf29ce484222325ULL;
    for (const QChar c : strFolded) {
        h ^= c.unicode();
        h *= 0x100000001b3ULL;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    return h ^ (h >> 33);
}

} // namespace

RecordExportWriter::RecordExportWriter(const QString& strCsvPath, NameHash fnHash)
    : m_csv(strCsvPath), m_fnHash(fnHash ? fnHash : DefaultNameHash)
{
    m_strImageFolder = QFileInfo(strCsvPath).absolutePath() + QStringLiteral("/Image/");
}

bool RecordExportWriter::Open()
{
    if (!m_csv.Open())
        return false;
    // The folder exists after an export even when no record has a picture.
    if (!QDir().mkpath(m_strImageFolder))
        UI_LOG(4, QStringLiteral("Create folder [%1] failed").arg(m_strImageFolder));
    return true;
}

bool RecordExportWriter::WriteRow(const QStringList& lstField)
{
    return m_csv.WriteRow(lstField);
}

bool RecordExportWriter::Commit()
{
    return m_csv.Commit();
}

void RecordExportWriter::Cancel()
{
    m_csv.Cancel();
}

QString RecordExportWriter::ErrorString() const
{
    return m_csv.ErrorString();
}

QString RecordExportWriter::SafeFileName(long long lId, const QString& strKind, const QString& strName)
{
    QString strBase = strName;
    const int nSlash = qMax(strBase.lastIndexOf(QLatin1Char('/')), strBase.lastIndexOf(QLatin1Char('\\')));
    if (nSlash >= 0)
        strBase = strBase.mid(nSlash + 1);
    for (QChar& c : strBase) {
        if (g_strInvalidFileNameChars.contains(c))
            c = QLatin1Char('_');
    }
    if (strBase.isEmpty() || strBase == QLatin1String(".") || strBase == QLatin1String(".."))
        strBase = QStringLiteral("%1_%2.jpg").arg(lId).arg(strKind);
    return strBase;
}

bool RecordExportWriter::HashSeen(quint64 nHash) const
{
    if (m_vecHash.empty())
        return false;
    const size_t nMask = m_vecHash.size() - 1;
    for (size_t i = nHash & nMask;; i = (i + 1) & nMask) {
        if (m_vecHash[i] == nHash)
            return true;
        if (m_vecHash[i] == 0)
            return false;
    }
}

void RecordExportWriter::ReserveNames(int nNames)
{
    // Two million slots (16 MB) at most; past that the table doubles as it fills.
    const size_t kMaxSlots = size_t(1) << 21;
    size_t nSlots = 1024;
    while (nSlots < kMaxSlots && (size_t(qMax(nNames, 0)) + 1) * 5 > nSlots * 4)
        nSlots *= 2;
    if (nSlots > m_vecHash.size())
        Rehash(nSlots);
}

void RecordExportWriter::Rehash(size_t nSlots)
{
    std::vector<quint64> vecOld;
    vecOld.swap(m_vecHash);
    m_vecHash.assign(nSlots, 0);
    m_nHashes = 0;
    for (quint64 nOld : vecOld) {
        if (nOld != 0)
            RememberHash(nOld);
    }
}

void RecordExportWriter::RememberHash(quint64 nHash)
{
    // Linear probing stays short up to four fifths full.
    if ((m_nHashes + 1) * 5 > m_vecHash.size() * 4)
        Rehash(m_vecHash.empty() ? 1024 : m_vecHash.size() * 2);
    const size_t nMask = m_vecHash.size() - 1;
    for (size_t i = nHash & nMask;; i = (i + 1) & nMask) {
        if (m_vecHash[i] == nHash)
            return;
        if (m_vecHash[i] == 0) {
            m_vecHash[i] = nHash;
            ++m_nHashes;
            return;
        }
    }
}

bool RecordExportWriter::OnDisk(const QString& strName, const QString& strFolded) const
{
    if (QFileInfo::exists(m_strImageFolder + strName))
        return true;
    // Another case of the name, on a file system that tells cases apart.
    QDirIterator it(m_strImageFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().toLower() == strFolded)
            return true;
    }
    return false;
}

quint64 RecordExportWriter::HashOf(const QString& strFolded) const
{
    // 0 marks a free slot, so a name whose hash is 0 is remembered as 1.
    return qMax<quint64>(m_fnHash(strFolded), 1);
}

bool RecordExportWriter::Taken(const QString& strName, const QString& strFolded)
{
    if (!HashSeen(HashOf(strFolded)))
        return false;
    if (m_setTaken.contains(strFolded))
        return true;
    if (!OnDisk(strName, strFolded))
        return false;
    m_setTaken.insert(strFolded);
    return true;
}

QString RecordExportWriter::UniqueName(const QString& strName)
{
    QString strCandidate = strName;
    QString strFolded = strName.toLower();
    if (Taken(strCandidate, strFolded)) {
        const QString strFirstFolded = strFolded;
        const int nDot = strName.lastIndexOf(QLatin1Char('.'));
        // A leading dot starts a hidden name, not an extension.
        const QString strStem = nDot > 0 ? strName.left(nDot) : strName;
        const QString strExt = nDot > 0 ? strName.mid(nDot) : QString();
        // The suffixes below the one remembered were all taken, and taken names stay taken.
        int n = m_hashNextSuffix.value(strFirstFolded, 2);
        for (;; ++n) {
            strCandidate = QStringLiteral("%1_%2%3").arg(strStem).arg(n).arg(strExt);
            strFolded = strCandidate.toLower();
            if (!Taken(strCandidate, strFolded))
                break;
        }
        m_hashNextSuffix.insert(strFirstFolded, n + 1);
    }
    RememberHash(HashOf(strFolded));
    return strCandidate;
}

QString RecordExportWriter::WritePicture(long long lId, const QString& strKind, const QString& strName,
                                         const QByteArray& baData)
{
    if (strName.isEmpty() || baData.isNull())
        return QString();
    const QString strPath = m_strImageFolder + UniqueName(SafeFileName(lId, strKind, strName));
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(baData) != baData.size()) {
        UI_LOG(4, QStringLiteral("Open file [%1] failed").arg(strPath));
        return QString();
    }
    return strPath;
}
