#include "csv_writer.h"

#include <QSaveFile>

#include <csv.h>

CsvWriter::CsvWriter(const QString& strPath) : m_strPath(strPath), m_bFailed(false) {}

CsvWriter::~CsvWriter()
{
    Cancel();
}

bool CsvWriter::Open()
{
    m_pFile.reset(new QSaveFile(m_strPath));
    m_bFailed = false;
    if (!m_pFile->open(QIODevice::WriteOnly)) {
        m_bFailed = true;
        return false;
    }
    static const char kBom[] = "\xEF\xBB\xBF";
    m_bFailed = m_pFile->write(kBom, 3) != 3;
    return !m_bFailed;
}

bool CsvWriter::IsOpen() const
{
    return m_pFile && m_pFile->isOpen();
}

QString CsvWriter::Neutralise(const QString& strField)
{
    if (!strField.isEmpty()) {
        const QChar c = strField.at(0);
        if (c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@'))
            return QLatin1Char('\'') + strField;
    }
    return strField;
}

QByteArray CsvWriter::EncodeField(const QString& strField)
{
    const QByteArray baSrc = Neutralise(strField).toUtf8();
    // The library asks for the room first, then writes the quoted field into it.
    const size_t nNeed = csv_write(nullptr, 0, baSrc.constData(), static_cast<size_t>(baSrc.size()));
    QByteArray baOut(static_cast<int>(nNeed), Qt::Uninitialized);
    csv_write(baOut.data(), nNeed, baSrc.constData(), static_cast<size_t>(baSrc.size()));
    return baOut;
}

bool CsvWriter::WriteRow(const QStringList& lstField)
{
    if (!IsOpen() || m_bFailed)
        return false;
    QByteArray baLine;
    for (int i = 0; i < lstField.size(); ++i) {
        if (i > 0)
            baLine += ',';
        baLine += EncodeField(lstField.at(i));
    }
    baLine += '\n';
    if (m_pFile->write(baLine) != baLine.size())
        m_bFailed = true;
    return !m_bFailed;
}

bool CsvWriter::Commit()
{
    if (!IsOpen())
        return false;
    // Buffered lines reach the disk only here: a full disk shows now. QSaveFile's commit would
    // not notice a failed final flush and would put a cut-off file in place of the old one.
    if (m_bFailed || !m_pFile->flush()) {
        m_bFailed = true;
        Cancel();
        return false;
    }
    const bool bOk = m_pFile->commit();
    if (!bOk)
        m_bFailed = true;
    return bOk;
}

void CsvWriter::Cancel()
{
    if (!IsOpen())
        return;
    // With writing cancelled, commit only removes the temporary file.
    m_pFile->cancelWriting();
    m_pFile->commit();
}

QString CsvWriter::ErrorString() const
{
    return m_pFile ? m_pFile->errorString() : QString();
}
