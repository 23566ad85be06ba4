#pragma once
// Pinyin ordering of names: Chinese characters by their toneless Mandarin reading, every other
// character by its lower-cased code unit, characters without a reading before those with one.

#include <QChar>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QVector>

#include <vector>

// One element of a pinyin sort key: one per UTF-16 code unit of the lower-cased text.
struct PinyinChar
{
    bool bHasPinyin = false; // the character has a reading
    QString strText;         // its reading, or else the lower-cased character itself
};
Q_DECLARE_TYPEINFO(PinyinChar, Q_MOVABLE_TYPE);

// The sort key of a text, kept with every tree node.
typedef QVector<PinyinChar> PinyinCharList;

// Process-wide; reads "res/Unihan_Readings.txt" beside the program once, on first use, and
// lives until the process ends. The comparisons only read tables that never change after
// construction, so they may run on any thread; the key cache is guarded.
class PinyinManager
{
public:
    static PinyinManager* GetInstance();

    // Negative, zero or positive as a sorts before, equal to or after b (case-insensitive).
    int Compare(const QString& a, const QString& b) const;
    // The order of two single characters, as they are (no lower-casing).
    int CompareChar(QChar a, QChar b) const;
    // The key list of a text, through the cache.
    void GetPinyinList(const QString& text, PinyinCharList& out);
    // The order of two key lists: the same order as Compare gives for their texts.
    int CompareList(const PinyinCharList& a, const PinyinCharList& b) const;
    void ClearCache();

    // Reads the kMandarin lines of a readings file into a table of toneless readings, up to
    // the first line beyond the Basic Multilingual Plane. False when the file cannot be opened.
    static bool ReadReadings(const QString& strPath, QMap<QChar, QString>& mapPinyin);

private:
    PinyinManager();
    PinyinManager(const PinyinManager&) = delete;
    PinyinManager& operator=(const PinyinManager&) = delete;

    // The readings table (code unit to toneless reading) in the dense form the comparisons
    // use, indexed by code unit: the code unit itself for a character without a reading, else
    // 0x10000 plus the rank of its reading among all readings, so that comparing two keys
    // compares the readings. m_vecLowerKey holds the key of the character's lower case.
    std::vector<quint32> m_vecRawKey;
    std::vector<quint32> m_vecLowerKey;
    QVector<QString> m_vecReadings; // the distinct readings in order; a key's rank indexes it

    // Key lists by lower-cased text.
    QHash<QString, PinyinCharList> m_mapCache;
    mutable QMutex m_mutexCache;
};
