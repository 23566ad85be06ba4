#include "record_export_writer.h"

#include "common_header.h"
#include "svc_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

RecordExportWriter::RecordExportWriter(const QString& strCsvPath) : m_csv(strCsvPath)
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

QString RecordExportWriter::UniqueName(const QString& strName)
{
    QString strCandidate = strName;
    if (m_setUsed.contains(strCandidate.toLower())) {
        const int nDot = strName.lastIndexOf(QLatin1Char('.'));
        // A leading dot starts a hidden name, not an extension.
        const QString strStem = nDot > 0 ? strName.left(nDot) : strName;
        const QString strExt = nDot > 0 ? strName.mid(nDot) : QString();
        for (int n = 2;; ++n) {
            strCandidate = QStringLiteral("%1_%2%3").arg(strStem).arg(n).arg(strExt);
            if (!m_setUsed.contains(strCandidate.toLower()))
                break;
        }
    }
    m_setUsed.insert(strCandidate.toLower());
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
