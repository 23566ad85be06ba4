// Record exports: the picture names a record brings are made safe and unique inside the Image
// folder, the folder sits beside the CSV file, and the CSV file appears only when committed.
// The owner of the library's kept result sets tells pages whether the set they counted is still
// the one kept.

#include "TestMain.h"
#include "csv_reader.h"
#include "record_export_writer.h"
#include "result_set_owner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class TestRecordExportWriter : public QObject
{
    Q_OBJECT

private slots:
    void safeFileName_data();
    void safeFileName();
    void picturesStayInsideAndUnique();
    void pictureWithoutNameOrData();
    void manyNamesStayDistinct_data();
    void manyNamesStayDistinct();
    void earlierExportsPictureIsReplaced();
    void csvBesideItsImageFolder();
    void unwritableCsvLeavesNothing();
    void resultSetOwnerTokens();
};

void TestRecordExportWriter::safeFileName_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strSafe");
    QTest::newRow("plain") << "face.jpg"
                           << "face.jpg";
    QTest::newRow("parent folder") << "../x.jpg"
                                   << "x.jpg";
    QTest::newRow("sub-folder") << "a/b.jpg"
                                << "b.jpg";
    QTest::newRow("backslash folder") << "..\\..\\w.jpg"
                                      << "w.jpg";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "passwd";
    QTest::newRow("forbidden characters") << "c:d?.jpg"
                                          << "c_d_.jpg";
    QTest::newRow("all nine") << "a*b\"c<d>e|f.jpg"
                              << "a_b_c_d_e_f.jpg";
    QTest::newRow("Chinese kept") << QString::fromUtf8("人脸 1.jpg") << QString::fromUtf8("人脸 1.jpg");
    QTest::newRow("folder only") << "dir/"
                                 << "42_face.jpg";
    QTest::newRow("dot") << "."
                         << "42_face.jpg";
    QTest::newRow("dot dot") << ".."
                             << "42_face.jpg";
    QTest::newRow("ends in dot dot") << "a/.."
                                     << "42_face.jpg";
}

void TestRecordExportWriter::safeFileName()
{
    QFETCH(QString, strName);
    QFETCH(QString, strSafe);
    QCOMPARE(RecordExportWriter::SafeFileName(42, QStringLiteral("face"), strName), strSafe);
}

void TestRecordExportWriter::picturesStayInsideAndUnique()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordExportWriter writer(dir.filePath(QStringLiteral("out.csv")));
    QVERIFY(writer.Open());
    const QStringList lstName = {"../x.jpg", "a/x.jpg", "X.jpg", "x.jpg", "c:d?.jpg", "c_d_.jpg", "..", "7_face.jpg"};
    QSet<QString> setPath;
    for (int i = 0; i < lstName.size(); ++i) {
        const QByteArray baData = QByteArray("picture ") + QByteArray::number(i);
        const QString strPath = writer.WritePicture(7, QStringLiteral("face"), lstName.at(i), baData);
        QVERIFY2(!strPath.isEmpty(), qPrintable(lstName.at(i)));
        QCOMPARE(QFileInfo(strPath).absolutePath() + QLatin1Char('/'), writer.ImageFolder());
        setPath.insert(strPath.toLower());
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), baData);
    }
    // No picture overwrote another, whatever the case of its name.
    QCOMPARE(setPath.size(), lstName.size());
    QCOMPARE(QDir(writer.ImageFolder()).entryList(QDir::Files).size(), lstName.size());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    QCOMPARE(QFileInfo(writer.WritePicture(7, "face", "x.jpg", "again")).fileName(), QStringLiteral("x_5.jpg"));
    writer.Cancel();
}

void TestRecordExportWriter::pictureWithoutNameOrData()
{
    QTemporaryDir dir;
    RecordExportWriter writer(dir.filePath(QStringLiteral("out.csv")));
    QVERIFY(writer.Open());
    QCOMPARE(writer.WritePicture(1, "face", QString(), "data"), QString());
    QCOMPARE(writer.WritePicture(1, "face", "none.jpg", QByteArray()), QString());
    // Data that is present but empty still gives its (empty) file.
    const QString strEmpty = writer.WritePicture(1, "face", "empty.jpg", QByteArray(""));
    QVERIFY(!strEmpty.isEmpty());
    QCOMPARE(QFileInfo(strEmpty).size(), 0);
    QCOMPARE(QDir(writer.ImageFolder()).entryList(QDir::Files), QStringList{"empty.jpg"});
}

// Hashes that make different names collide, as a weak hash would.
quint64 EveryNameAlike(const QString&)
{
    return 7;
}

quint64 ByLength(const QString& strFolded)
{
    return static_cast<quint64>(strFolded.size());
}

quint64 ZeroHash(const QString&)
{
    return 0;
}

// The names a writer must give: each safe name kept unless an earlier picture of the export
// took it in any case, then the first free "_n" before the extension.
QStringList ExpectedNames(const QStringList& lstName)
{
    QSet<QString> setUsed;
    QStringList lstOut;
    for (const QString& strRaw : lstName) {
        const QString strName = RecordExportWriter::SafeFileName(9, QStringLiteral("plate"), strRaw);
        QString strCandidate = strName;
        const int nDot = strName.lastIndexOf(QLatin1Char('.'));
        for (int n = 2; setUsed.contains(strCandidate.toLower()); ++n)
            strCandidate = nDot > 0 ? QStringLiteral("%1_%2%3").arg(strName.left(nDot)).arg(n).arg(strName.mid(nDot))
                                    : QStringLiteral("%1_%2").arg(strName).arg(n);
        setUsed.insert(strCandidate.toLower());
        lstOut << strCandidate;
    }
    return lstOut;
}

void TestRecordExportWriter::manyNamesStayDistinct_data()
{
    QTest::addColumn<quintptr>("hash");
    QTest::addColumn<int>("nDistinct");
    QTest::addColumn<int>("nRounds");
    QTest::addColumn<int>("nReserved");
    // Enough names that the table of used names grows several times over.
    QTest::newRow("default hash") << quintptr(0) << 3000 << 3 << 0;
    // Every lookup a hit: the folder alone tells taken names from new ones.
    QTest::newRow("every name collides") << quintptr(&EveryNameAlike) << 120 << 3 << 0;
    QTest::newRow("names of one length collide") << quintptr(&ByLength) << 400 << 3 << 0;
    QTest::newRow("hash 0") << quintptr(&ZeroHash) << 60 << 2 << 0;
    // Room made for the export's count up front, and room that the names then outgrow.
    QTest::newRow("room for every name") << quintptr(0) << 3000 << 3 << 9000;
    QTest::newRow("room outgrown") << quintptr(0) << 3000 << 3 << 700;
    QTest::newRow("hash 0 with room") << quintptr(&ZeroHash) << 60 << 2 << 120;
}

void TestRecordExportWriter::manyNamesStayDistinct()
{
    QFETCH(quintptr, hash);
    QFETCH(int, nDistinct);
    QFETCH(int, nRounds);
    QFETCH(int, nReserved);
    // Each round repeats the names in another case; the names that "_n" suffixes make come too,
    // and names without an extension or with a leading dot.
    QStringList lstName;
    for (int nRound = 0; nRound < nRounds; ++nRound) {
        for (int i = 0; i < nDistinct; ++i) {
            QString strName = i % 10 == 3   ? QStringLiteral("p%1_2.png").arg(i - 3)
                              : i % 10 == 5 ? QStringLiteral(".p%1").arg(i)
                              : i % 10 == 7 ? QStringLiteral("P%1").arg(i)
                                            : QStringLiteral("%1_plate/P%2.png").arg(i % 4).arg(i);
            lstName << (nRound == 1 ? strName.toUpper() : nRound == 2 ? strName.toLower() : strName);
        }
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordExportWriter writer(dir.filePath(QStringLiteral("out.csv")),
                              reinterpret_cast<RecordExportWriter::NameHash>(hash));
    QVERIFY(writer.Open());
    if (nReserved > 0)
        writer.ReserveNames(nReserved);
    const QStringList lstExpected = ExpectedNames(lstName);
    QSet<QString> setFolded;
    for (int i = 0; i < lstName.size(); ++i) {
        const QString strPath = writer.WritePicture(9, QStringLiteral("plate"), lstName.at(i), QByteArray::number(i));
        QCOMPARE(QFileInfo(strPath).fileName(), lstExpected.at(i));
        QCOMPARE(QFileInfo(strPath).absolutePath() + QLatin1Char('/'), writer.ImageFolder());
        setFolded.insert(QFileInfo(strPath).fileName().toLower());
    }
    // No picture replaced another: every file holds what its own record brought.
    QCOMPARE(setFolded.size(), lstName.size());
    QCOMPARE(QDir(writer.ImageFolder()).entryList(QDir::Files | QDir::Hidden).size(), lstName.size());
    for (int i = 0; i < lstName.size(); i += 37) {
        QFile file(writer.ImageFolder() + lstExpected.at(i));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray::number(i));
    }
    writer.Cancel();
}

void TestRecordExportWriter::earlierExportsPictureIsReplaced()
{
    // A picture an earlier export left in the folder is not one of this export's: a new picture
    // of its name replaces it rather than moving aside.
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Image"))));
    QFile old(dir.filePath(QStringLiteral("Image/1_plate.png")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    RecordExportWriter writer(dir.filePath(QStringLiteral("out.csv")));
    QVERIFY(writer.Open());
    QCOMPARE(QFileInfo(writer.WritePicture(1, "plate", "1_plate.png", "new")).fileName(), QStringLiteral("1_plate.png"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("new"));
    old.close();
    QCOMPARE(QFileInfo(writer.WritePicture(1, "plate", "1_PLATE.png", "again")).fileName(),
             QStringLiteral("1_PLATE_2.png"));
    writer.Cancel();
}

void TestRecordExportWriter::csvBesideItsImageFolder()
{
    QTemporaryDir dir;
    const QString strCsv = dir.filePath(QStringLiteral("records.csv"));
    RecordExportWriter writer(strCsv);
    QCOMPARE(writer.ImageFolder(), QDir(dir.path()).absolutePath() + QStringLiteral("/Image/"));
    QVERIFY(writer.Open());
    QVERIFY(QFileInfo(writer.ImageFolder()).isDir());
    QVERIFY(writer.WriteRow({"Name", "Note"}));
    QVERIFY(writer.WriteRow({QString::fromUtf8("张三, \"Zhang\""), "=1+1"}));
    QVERIFY(!QFile::exists(strCsv));
    QVERIFY(writer.Commit());
    QList<QStringList> lstRows;
    QVERIFY(CsvReader::ReadFile(strCsv, lstRows));
    QCOMPARE(lstRows.size(), 2);
    QCOMPARE(lstRows.at(1), (QStringList{QString::fromUtf8("张三, \"Zhang\""), "'=1+1"}));
}

void TestRecordExportWriter::unwritableCsvLeavesNothing()
{
    QTemporaryDir dir;
    RecordExportWriter writer(dir.filePath(QStringLiteral("missing/records.csv")));
    QVERIFY(!writer.Open());
    QVERIFY(!writer.WriteRow({"x"}));
    QVERIFY(!writer.Commit());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
}

void TestRecordExportWriter::resultSetOwnerTokens()
{
    const quint64 nFace1 = ResultSetOwner::Claim(ResultSetOwner::Face, 1);
    const quint64 nFace0 = ResultSetOwner::Claim(ResultSetOwner::Face, 0);
    const quint64 nVehicle1 = ResultSetOwner::Claim(ResultSetOwner::Vehicle, 1);
    // Sets of other types or families are kept apart.
    QVERIFY(ResultSetOwner::Holds(ResultSetOwner::Face, 1, nFace1));
    QVERIFY(ResultSetOwner::Holds(ResultSetOwner::Face, 0, nFace0));
    QVERIFY(ResultSetOwner::Holds(ResultSetOwner::Vehicle, 1, nVehicle1));
    QVERIFY(!ResultSetOwner::Holds(ResultSetOwner::Vehicle, 1, nFace1));
    // A later count of the same type takes the set over.
    const quint64 nLater = ResultSetOwner::Claim(ResultSetOwner::Face, 1);
    QVERIFY(!ResultSetOwner::Holds(ResultSetOwner::Face, 1, nFace1));
    QVERIFY(ResultSetOwner::Holds(ResultSetOwner::Face, 1, nLater));
    QVERIFY(ResultSetOwner::Holds(ResultSetOwner::Face, 0, nFace0));
    // No count made, no set held.
    QVERIFY(!ResultSetOwner::Holds(ResultSetOwner::Face, 5, 0));
}

TORVEL_TEST_MAIN(TestRecordExportWriter)
#include "tst_record_export_writer.moc"
