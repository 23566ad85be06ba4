#include "csv_reader.h"

#include <QFile>

#include <csv.h>

namespace {

struct Rows
{
    QList<QStringList>* pRows;
    QStringList lstCurrent;
};

void OnField(void* pData, size_t nLen, void* pContext)
{
    auto* pRows = static_cast<Rows*>(pContext);
    pRows->lstCurrent << QString::fromUtf8(static_cast<const char*>(pData), static_cast<int>(nLen));
}

void OnRowEnd(int, void* pContext)
{
    auto* pRows = static_cast<Rows*>(pContext);
    pRows->pRows->append(pRows->lstCurrent);
    pRows->lstCurrent.clear();
}

} // namespace

bool CsvReader::Parse(const QByteArray& baData, QList<QStringList>& lstRows, QString* pError)
{
    QByteArray baText = baData;
    if (baText.startsWith("\xEF\xBB\xBF"))
        baText.remove(0, 3);
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        if (pError)
            *pError = QStringLiteral("cannot start the parser");
        return false;
    }
    Rows rows{&lstRows, {}};
    const size_t nLen = static_cast<size_t>(baText.size());
    bool bOk = csv_parse(&parser, baText.constData(), nLen, OnField, OnRowEnd, &rows) == nLen;
    bOk = bOk && csv_fini(&parser, OnField, OnRowEnd, &rows) == 0;
    if (!bOk && pError)
        *pError = QString::fromUtf8(csv_strerror(csv_error(&parser)));
    csv_free(&parser);
    return bOk;
}

bool CsvReader::ReadFile(const QString& strPath, QList<QStringList>& lstRows, QString* pError)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (pError)
            *pError = file.errorString();
        return false;
    }
    return Parse(file.readAll(), lstRows, pError);
}
