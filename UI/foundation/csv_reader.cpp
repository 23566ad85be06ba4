/*
 * Parses comma-separated bytes into rows of fields with the csv library. The bytes are first
 * turned into UTF-8 without a byte-order mark, then fed in one piece to csv_parse, whose field and
 * row callbacks fill the caller's list through a Rows context. ReadFile only reads the whole file
 * and hands it to Parse.
 */
#include "csv_reader.h"

#include <QFile>
#include <QTextCodec>

#include <csv.h>

namespace {

// Context passed to both callbacks: fields gather in lstCurrent until a row ends, then the row is
// appended to the caller's list and lstCurrent starts empty again.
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

// Treats no character as a space, so spaces around unquoted fields stay part of them.
int NoSpace(unsigned char)
{
    return 0;
}

// The text as UTF-8 without its byte-order mark.
QByteArray ToUtf8(const QByteArray& baData)
{
    // With no byte-order mark the fallback codec is UTF-8.
    QTextCodec* pCodec = QTextCodec::codecForUtfText(baData, QTextCodec::codecForName("UTF-8"));
    QString strText = pCodec->toUnicode(baData);
    if (strText.startsWith(QChar(0xFEFF)))
        strText.remove(0, 1);
    return strText.toUtf8();
}

} // namespace

bool CsvReader::Parse(const QByteArray& baData, QList<QStringList>& lstRows, QString* pError, Mode mode)
{
    const QByteArray baText = ToUtf8(baData);
    // Rows are appended to lstRows, which is not cleared first.
    csv_parser parser;
    if (csv_init(&parser, mode == Strict ? CSV_STRICT | CSV_STRICT_FINI : 0) != 0) {
        if (pError)
            *pError = QStringLiteral("cannot start the parser");
        return false;
    }
    if (mode == Lenient)
        csv_set_space_func(&parser, NoSpace);
    Rows rows{&lstRows, {}};
    const size_t nLen = static_cast<size_t>(baText.size());
    // Parsing counts as done only when every byte was consumed; csv_fini then ends a last row that
    // has no closing line break.
    bool bOk = csv_parse(&parser, baText.constData(), nLen, OnField, OnRowEnd, &rows) == nLen;
    bOk = bOk && csv_fini(&parser, OnField, OnRowEnd, &rows) == 0;
    if (!bOk && pError)
        *pError = QString::fromUtf8(csv_strerror(csv_error(&parser)));
    csv_free(&parser);
    return bOk;
}

bool CsvReader::ReadFile(const QString& strPath, QList<QStringList>& lstRows, QString* pError, Mode mode)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (pError)
            *pError = file.errorString();
        return false;
    }
    return Parse(file.readAll(), lstRows, pError, mode);
}
