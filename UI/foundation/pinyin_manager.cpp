#include "pinyin_manager.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>

namespace {

const quint32 kReadingKeyBase = 0x10000;

// The toneless form of a vowel with a tone mark; any other character is returned unchanged.
inline ushort Toneless(ushort c)
{
    switch (c) {
    case 0x0101:
    case 0x00E1:
    case 0x01CE:
    case 0x00E0:
        return 'a';
    case 0x014D:
    case 0x00F3:
    case 0x01D2:
    case 0x00F2:
        return 'o';
    case 0x0113:
    case 0x00E9:
    case 0x011B:
    case 0x00E8:
        return 'e';
    case 0x012B:
    case 0x00ED:
    case 0x01D0:
    case 0x00EC:
        return 'i';
    case 0x016B:
    case 0x00FA:
    case 0x01D4:
    case 0x00F9:
        return 'u';
    case 0x01D6:
    case 0x01D8:
    case 0x01DA:
    case 0x01DC:
        return 0x00FC;
    default:
        return c;
    }
}

// The hexadecimal code after "U+"; an empty or non-hexadecimal text gives 0. Values beyond
// Unicode saturate, which is all the reader needs to stop at them.
quint32 ParseCodePoint(std::string_view hex)
{
    if (hex.empty())
        return 0;
    quint32 nValue = 0;
    for (char c : hex) {
        quint32 nDigit;
        if (c >= '0' && c <= '9')
            nDigit = static_cast<quint32>(c - '0');
        else if (c >= 'a' && c <= 'f')
            nDigit = static_cast<quint32>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            nDigit = static_cast<quint32>(c - 'A' + 10);
        else
            return 0;
        nValue = nValue > 0x10FFFF ? nValue : (nValue << 4) | nDigit;
    }
    return nValue;
}

// The toneless form of a reading field: tone marks replaced, nothing else changed.
QString TonelessReading(std::string_view raw)
{
    QString strReading = QString::fromUtf8(raw.data(), static_cast<int>(raw.size()));
    for (QChar& c : strReading)
        c = QChar(Toneless(c.unicode()));
    return strReading;
}

// Reads the kMandarin lines of a readings file and hands each line's code point and raw
// reading field to sink, up to the first line beyond the Basic Multilingual Plane. The file
// goes through one small reused buffer: fresh memory costs more than the parsing itself.
// False when the file cannot be opened.
template <typename Sink> bool ParseReadings(const QString& strPath, Sink&& sink)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const std::string_view kMandarin("kMandarin");
    // One line: false once it lies beyond the BMP, which ends the reading.
    auto parseLine = [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#' || line.find(kMandarin) == std::string_view::npos)
            return true;
        quint32 nCode = 0;
        std::string_view reading;
        size_t nStart = 0;
        while (nStart <= line.size()) {
            size_t nTab = line.find('\t', nStart);
            if (nTab == std::string_view::npos)
                nTab = line.size();
            const std::string_view field = line.substr(nStart, nTab - nStart);
            if (field.size() >= 2 && field[0] == 'U' && field[1] == '+')
                nCode = ParseCodePoint(field.substr(2));
            else if (field != kMandarin)
                reading = field;
            nStart = nTab + 1;
        }
        // The file lists code points in order, so the first one beyond the BMP ends the table.
        if (nCode > 0xFFFF)
            return false;
        sink(nCode, reading);
        return true;
    };

    std::vector<char> vecBuf(64 * 1024);
    size_t nHave = 0;
    for (;;) {
        const qint64 nRead = file.read(vecBuf.data() + nHave, static_cast<qint64>(vecBuf.size() - nHave));
        const bool bEnd = nRead <= 0;
        if (!bEnd)
            nHave += static_cast<size_t>(nRead);
        size_t nStart = 0;
        while (nStart < nHave) {
            const char* pLine = vecBuf.data() + nStart;
            const char* pEol = static_cast<const char*>(memchr(pLine, '\n', nHave - nStart));
            if (pEol == nullptr)
                break;
            if (!parseLine(std::string_view(pLine, static_cast<size_t>(pEol - pLine))))
                return true;
            nStart = static_cast<size_t>(pEol - vecBuf.data()) + 1;
        }
        if (bEnd) {
            // The last line may lack its newline.
            if (nStart < nHave)
                parseLine(std::string_view(vecBuf.data() + nStart, nHave - nStart));
            return true;
        }
        memmove(vecBuf.data(), vecBuf.data() + nStart, nHave - nStart);
        nHave -= nStart;
        if (nHave == vecBuf.size())
            vecBuf.resize(vecBuf.size() * 2); // a line longer than the buffer
    }
}

} // namespace

PinyinManager* PinyinManager::GetInstance()
{
    static PinyinManager* s_pInstance = new PinyinManager();
    return s_pInstance;
}

PinyinManager::PinyinManager() : m_vecRawKey(kReadingKeyBase), m_vecLowerKey(kReadingKeyBase)
{
    // Most characters share their reading with others: each distinct raw reading is converted
    // once and numbered.
    QHash<QByteArray, int> hashIds;
    std::vector<QString> vecIdReading;
    std::vector<int> vecCodeId(kReadingKeyBase, -1);
    const QString strPath = CCommonUtil::GetModulePath() + QStringLiteral("res/Unihan_Readings.txt");
    const bool bRead = ParseReadings(strPath, [&](quint32 nCode, std::string_view raw) {
        const auto it = hashIds.constFind(QByteArray::fromRawData(raw.data(), static_cast<int>(raw.size())));
        int nId;
        if (it != hashIds.cend()) {
            nId = it.value();
        } else {
            nId = static_cast<int>(vecIdReading.size());
            hashIds.insert(QByteArray(raw.data(), static_cast<int>(raw.size())), nId);
            vecIdReading.push_back(TonelessReading(raw));
        }
        vecCodeId[nCode] = nId; // a later line replaces an earlier one
    });
    if (!bRead) {
        // Without readings every text still orders, by its lower-cased code units.
        CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 4, __FILE__, __LINE__,
                                QStringLiteral("Open file [%1] failed").arg(strPath));
    }

    // Rank the readings; raw readings that differ only in their tone marks share a rank.
    std::vector<int> vecOrder(vecIdReading.size());
    std::iota(vecOrder.begin(), vecOrder.end(), 0);
    std::sort(vecOrder.begin(), vecOrder.end(), [&](int a, int b) {
        return vecIdReading[static_cast<size_t>(a)] < vecIdReading[static_cast<size_t>(b)];
    });
    std::vector<quint32> vecIdRank(vecIdReading.size());
    for (int nId : vecOrder) {
        const QString& strReading = vecIdReading[static_cast<size_t>(nId)];
        if (m_vecReadings.isEmpty() || m_vecReadings.constLast() != strReading)
            m_vecReadings.append(strReading);
        vecIdRank[static_cast<size_t>(nId)] = static_cast<quint32>(m_vecReadings.size() - 1);
    }
    for (quint32 c = 0; c < kReadingKeyBase; ++c) {
        const int nId = vecCodeId[c];
        m_vecRawKey[c] = nId < 0 ? c : kReadingKeyBase + vecIdRank[static_cast<size_t>(nId)];
    }
    for (quint32 c = 0; c < kReadingKeyBase; ++c)
        m_vecLowerKey[c] = m_vecRawKey[QChar(static_cast<ushort>(c)).toLower().unicode()];
}

bool PinyinManager::ReadReadings(const QString& strPath, QMap<QChar, QString>& mapPinyin)
{
    mapPinyin.clear();
    return ParseReadings(strPath, [&mapPinyin](quint32 nCode, std::string_view raw) {
        mapPinyin.insert(QChar(static_cast<ushort>(nCode)), TonelessReading(raw));
    });
}

int PinyinManager::CompareChar(QChar a, QChar b) const
{
    const quint32 nA = m_vecRawKey[a.unicode()];
    const quint32 nB = m_vecRawKey[b.unicode()];
    return nA == nB ? 0 : (nA < nB ? -1 : 1);
}

int PinyinManager::Compare(const QString& a, const QString& b) const
{
    const int nLen = qMin(a.size(), b.size());
    const QChar* pA = a.constData();
    const QChar* pB = b.constData();
    const quint32* pKey = m_vecLowerKey.data();
    for (int i = 0; i < nLen; ++i) {
        const quint32 nA = pKey[pA[i].unicode()];
        const quint32 nB = pKey[pB[i].unicode()];
        if (nA != nB)
            return nA < nB ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() > b.size() ? 1 : -1;
}

void PinyinManager::GetPinyinList(const QString& text, PinyinCharList& out)
{
    const QString strKey = text.toLower();
    QMutexLocker lock(&m_mutexCache);
    const auto it = m_mapCache.constFind(strKey);
    if (it != m_mapCache.cend()) {
        out = it.value();
        return;
    }
    out.clear();
    out.reserve(strKey.size());
    for (const QChar c : strKey) {
        const quint32 nKey = m_vecRawKey[c.unicode()];
        PinyinChar pc;
        pc.bHasPinyin = nKey >= kReadingKeyBase;
        pc.strText = pc.bHasPinyin ? m_vecReadings.at(static_cast<int>(nKey - kReadingKeyBase)) : QString(c);
        out.append(pc);
    }
    m_mapCache.insert(strKey, out);
}

int PinyinManager::CompareList(const PinyinCharList& a, const PinyinCharList& b) const
{
    const int nLen = qMin(a.size(), b.size());
    for (int i = 0; i < nLen; ++i) {
        const PinyinChar& ca = a.at(i);
        const PinyinChar& cb = b.at(i);
        if (ca.bHasPinyin != cb.bHasPinyin)
            return ca.bHasPinyin ? 1 : -1;
        const int nCmp = ca.strText.compare(cb.strText);
        if (nCmp != 0)
            return nCmp > 0 ? 1 : -1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() > b.size() ? 1 : -1;
}

void PinyinManager::ClearCache()
{
    QMutexLocker lock(&m_mutexCache);
    m_mapCache.clear();
}
