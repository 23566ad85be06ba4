// CSV files as every export and import of the client writes and reads them: fields that hold
// separators, quotes, line breaks, formulas and Chinese text round-trip; the file appears only
// when committed and an existing one survives a cancelled write.

#include "TestMain.h"
#include "csv_reader.h"
#include "csv_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Each slot works in its own QTemporaryDir, writing with CsvWriter and reading back with CsvReader
// or QFile, so no test sees another's files.
class TestCsvFiles : public QObject
{
    Q_OBJECT

private slots:
    // strField is what is written, strReadBack what the reader returns, and baWritten the bytes
    // EncodeField must give: every field is quoted, and inner quotes are doubled, so say "hi"
    // becomes "say ""hi""".
    void fieldsRoundTrip_data()
    {
        QTest::addColumn<QString>("strField");
        QTest::addColumn<QString>("strReadBack");
        QTest::addColumn<QByteArray>("baWritten");
        QTest::newRow("plain") << "Lobby"
                               << "Lobby" << QByteArray("\"Lobby\"");
        QTest::newRow("empty") << ""
                               << "" << QByteArray("\"\"");
        QTest::newRow("comma") << "a, b"
                               << "a, b" << QByteArray("\"a, b\"");
        QTest::newRow("quotes") << "say \"hi\""
                                << "say \"hi\"" << QByteArray("\"say \"\"hi\"\"\"");
        QTest::newRow("line break") << "two\nlines"
                                    << "two\nlines" << QByteArray("\"two\nlines\"");
        QTest::newRow("leading spaces") << "  x "
                                        << "  x " << QByteArray("\"  x \"");
        QTest::newRow("chinese") << "大厅入口"
                                 << "大厅入口" << QString("\"大厅入口\"").toUtf8();
        // A field starting with =, +, - or @ gets a leading apostrophe that stays on read-back, so
        // =SUM(A1) comes back as '=SUM(A1); the "sign inside" row shows only the first character
        // counts.
        QTest::newRow("formula") << "=SUM(A1)"
                                 << "'=SUM(A1)" << QByteArray("\"'=SUM(A1)\"");
        QTest::newRow("plus") << "+1"
                              << "'+1" << QByteArray("\"'+1\"");
        QTest::newRow("minus") << "-1"
                               << "'-1" << QByteArray("\"'-1\"");
        QTest::newRow("at") << "@x"
                            << "'@x" << QByteArray("\"'@x\"");
        QTest::newRow("sign inside") << "a=b"
                                     << "a=b" << QByteArray("\"a=b\"");
    }

    void fieldsRoundTrip()
    {
        QFETCH(QString, strField);
        QFETCH(QString, strReadBack);
        QFETCH(QByteArray, baWritten);
        QCOMPARE(CsvWriter::EncodeField(strField), baWritten);

        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("t.csv"));
        CsvWriter writer(strPath);
        QVERIFY(writer.Open());
        // The field is written once between two others and once alone, so it must survive both as
        // a middle field and as a whole row, including the line-break case where a quoted newline
        // must not end the row.
        QVERIFY(writer.WriteRow({QStringLiteral("first"), strField, QStringLiteral("last")}));
        QVERIFY(writer.WriteRow({strField}));
        QVERIFY(writer.Commit());
        QList<QStringList> lstRows;
        QString strError;
        QVERIFY2(CsvReader::ReadFile(strPath, lstRows, &strError), qPrintable(strError));
        QCOMPARE(lstRows,
                 (QList<QStringList>{{QStringLiteral("first"), strReadBack, QStringLiteral("last")}, {strReadBack}}));
    }

    void fileLayout()
    {
        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("t.csv"));
        CsvWriter writer(strPath);
        QVERIFY(writer.Open());
        QVERIFY(writer.WriteRow({QStringLiteral("a"), QStringLiteral("b")}));
        QVERIFY(writer.WriteRow({QStringLiteral("c")}));
        // Nothing under the name before the commit.
        QVERIFY(!QFile::exists(strPath));
        QVERIFY(writer.Commit());
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The committed file starts with the UTF-8 byte order mark EF BB BF, quotes every field,
        // separates fields with commas and ends each row with a bare \n.
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF\"a\",\"b\"\n\"c\"\n"));
    }

    // "cancelled" calls Cancel before the writer leaves its scope; "dropped" only destroys it
    // without a commit. Both must leave the old file untouched.
    void cancelledWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("bDestroyOnly");
        QTest::newRow("cancelled") << false;
        QTest::newRow("dropped") << true;
    }

    void cancelledWriteKeepsTheOldFile()
    {
        QFETCH(bool, bDestroyOnly);
        QTemporaryDir dir;
        const QString strPath = dir.filePath(QStringLiteral("t.csv"));
        {
            QFile old(strPath);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old\n");
        }
        {
            CsvWriter writer(strPath);
            QVERIFY(writer.Open());
            QVERIFY(writer.WriteRow({QStringLiteral("new")}));
            if (!bDestroyOnly)
                writer.Cancel();
        }
        // Listing hidden files too checks that no working file of the writer is left beside t.csv.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("t.csv")});
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old\n"));
    }

    void unwritableFolder()
    {
        // A path in a folder that does not exist makes Open fail, and the later WriteRow and
        // Commit must then fail too.
        CsvWriter writer(QStringLiteral("/nonexistent-folder/t.csv"));
        QVERIFY(!writer.Open());
        QVERIFY(!writer.WriteRow({QStringLiteral("x")}));
        QVERIFY(!writer.Commit());
    }

    void readerRejectsBrokenQuoting()
    {
        QList<QStringList> lstRows;
        QString strError;
        // An opening quote with no closing one is an error and must fill strError.
        QVERIFY(!CsvReader::Parse(QByteArray("\"open,b\n"), lstRows, &strError));
        QVERIFY(!strError.isEmpty());
        lstRows.clear();
        // Unquoted fields, a leading byte order mark and both \r\n and \n row ends are accepted;
        // the error pointer is left out here.
        QVERIFY(CsvReader::Parse(QByteArray("\xEF\xBB\xBFx,y\r\nz\n"), lstRows));
        QCOMPARE(lstRows, (QList<QStringList>{{QStringLiteral("x"), QStringLiteral("y")}, {QStringLiteral("z")}}));
    }
};

TORVEL_TEST_MAIN(TestCsvFiles)
#include "tst_csv_files.moc"
