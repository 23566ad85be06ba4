#pragma once
// A record export: a CSV file and the folder "Image" beside it that holds the records' pictures,
// whose paths the CSV cells name. Picture names come from the records, so they are made safe
// before use: only the base name is kept, characters a file name may not hold are replaced, and
// every name is used once per export, so no picture overwrites another or lands outside Image/.
// The CSV file appears only when Commit succeeds; create the writer on the thread that writes.

#include "csv_writer.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class QByteArray;

class RecordExportWriter
{
public:
    // The hash a picture name folded to lower case is remembered by.
    using NameHash = quint64 (*)(const QString& strFolded);

    // fnHash replaces the default 64-bit hash of the used names; a weaker one only costs time.
    explicit RecordExportWriter(const QString& strCsvPath, NameHash fnHash = nullptr);

    // Opens the CSV file, then makes the Image folder; false when the CSV cannot be made.
    bool Open();
    bool WriteRow(const QStringList& lstField);
    // False (and no CSV in place) when any line failed to be written.
    bool Commit();
    void Cancel();
    QString ErrorString() const;

    // The Image folder, absolute, with its closing separator.
    QString ImageFolder() const { return m_strImageFolder; }

    // Writes one picture of record lId under a safe form of strName and returns its full path;
    // empty when there is no name or no data, or the file cannot be written. strKind names the
    // picture ("face", "snapshot", ...) in the name made for a record whose own name is unusable.
    QString WritePicture(long long lId, const QString& strKind, const QString& strName, const QByteArray& baData);

    // Makes room for nNames picture names at once, so that an export that knows its count keeps
    // its memory flat while it runs (capped: a larger export grows the room as it goes).
    void ReserveNames(int nNames);

    // The base name of strName with the forbidden file-name characters replaced by "_"; a name
    // left empty, "." or ".." becomes "<id>_<kind>.jpg".
    static QString SafeFileName(long long lId, const QString& strKind, const QString& strName);

private:
    // A name not used before in this export: strName itself, or with "_2", "_3", ... before
    // its extension.
    QString UniqueName(const QString& strName);
    // Whether a picture of this export already took strName (folded: strFolded).
    bool Taken(const QString& strName, const QString& strFolded);
    // Whether the Image folder holds a file of that name in any case.
    bool OnDisk(const QString& strName, const QString& strFolded) const;
    quint64 HashOf(const QString& strFolded) const;
    bool HashSeen(quint64 nHash) const;
    void RememberHash(quint64 nHash);
    // The table laid out again in nSlots slots (a power of two), every hash kept.
    void Rehash(size_t nSlots);

    // the CSV file and the picture folder
    CsvWriter m_csv;
    QString m_strImageFolder;
    // The picture names taken so far, folded to lower case for file systems that ignore case, are
    // kept as 64-bit hashes only (an open-addressing table, 0 for a free slot): an export of a
    // million records would otherwise hold a million names. A hash seen again is a name used
    // again, or rarely another name of the same hash; the Image folder, where every taken name
    // was written, tells which.
    NameHash m_fnHash;
    std::vector<quint64> m_vecHash;
    size_t m_nHashes = 0;
    // Folded names the folder showed taken, and the suffix their next copy tries first: a name
    // that repeats is looked up on disk once, however often it comes.
    QSet<QString> m_setTaken;
    QHash<QString, int> m_hashNextSuffix;
};
