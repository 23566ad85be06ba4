// Member import: the line parser against the template's titles (orders, encodings, quoting,
// photos), and the import dialog on the demo site's empty blacklist "Banned Visitors": failed
// rows, whole-file messages, progress, and closing while the worker is busy.

#include "FaceTrees.h"
#include "TestMain.h"
#include "UiWatch.h"
#include "csv_reader.h"
#include "face_filechooser.h"
#include "face_importdlg.h"
#include "face_libform.h"
#include "login_dlg.h"
#include "my_messag_box.h"
#include "txt_err_code.h"

#include "RecognitionBeans.h"
#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include <list>
#include <memory>

namespace faceimporttst {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Column title in the currently loaded language. As the parse cases show, columns 0 to 8 are name,
// gender, birth, country, province, city, ID type, ID number and image path.
QString Title(int nCol)
{
    return FaceLibForm::GetTemplateColText(nCol);
}

// The template's header in its own order, then the CSV line of one member.
QString TemplateHeader()
{
    QStringList lstTitle;
    for (int i = 0; i < 9; ++i)
        lstTitle << Title(i);
    return lstTitle.join(QLatin1Char(','));
}

// A page size of 1 is enough, since only the total is wanted. The query's return code is ignored,
// so the result stays -1 if the total is never set.
int MemberCount(int nLibId)
{
    CFaceMemberQueryCond cond;
    cond.m_nPageSize = 1;
    int nTotal = -1;
    std::list<CFaceInfo> lstMember;
    Svc()->FaceQueryLib(nLibId, cond, nTotal, lstMember);
    return nTotal;
}

// WriteOnly truncates an existing file, which lets a test rewrite the same path with new content.
void WriteFile(const QString& strPath, const QByteArray& baData)
{
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(baData);
}

// Fields of a parsed member, for comparison in one go.
QStringList Fields(const CFaceInfo& info)
{
    // Gender and ID type are compared as numbers, and the photo by file name only.
    return {QString::fromStdString(info.m_strName),
            QString::number(info.m_nGender),
            QString::fromStdString(info.m_strBirth),
            QString::fromStdString(info.m_strCity),
            QString::number(info.m_nIdType),
            QString::fromStdString(info.m_strIdNo),
            QString::fromStdString(info.m_strPhotoName)};
}

} // namespace faceimporttst

using namespace faceimporttst;
using facetrees::LibNamed;
using testsupport::AnswerQuestion;
using testsupport::LoggedInSite;
using testsupport::Messages;

class TestFaceImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void parseLine_data();
    void parseLine();
    void parseEncodedFile_data();
    void parseEncodedFile();
    void headerMatchesSpreadsheetSafeTitle();
    void templateOfEitherLanguage_data();
    void templateOfEitherLanguage();

    void importReportsFailedLines();
    void wholeFileMessages_data();
    void wholeFileMessages();
    void secondImportClearsFailedRows();
    void closeAsksWhileImporting();
    void escapeAndDestructionStopTheWorker_data();
    void escapeAndDestructionStopTheWorker();

private:
    // A photo of the generated images, n-th (distinct pixels), in the temporary folder.
    QString Photo(int n);
    // An import dialog on the file; returns after Import was pressed.
    void StartImport(FaceImportDlg& dlg, const QString& strFile);
    QStringList FailedRows(FaceImportDlg& dlg, int nCol);

    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    // A fresh temporary folder per test holds the generated photos and CSV files, and goes away in
    // cleanup.
    std::unique_ptr<QTemporaryDir> m_pDir;
    // Id of "Banned Visitors"; init requires it to exist and be empty, so member counts in the
    // tests are absolute.
    int m_nLib = -1;
};

void TestFaceImport::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    m_pDir.reset(new QTemporaryDir);
    QVERIFY(m_pDir->isValid());
    m_nLib = LibNamed(QStringLiteral("Banned Visitors"));
    QVERIFY(m_nLib > 0);
    QCOMPARE(MemberCount(m_nLib), 0);
}

// The file chooser hook is reset so later dialogs do not receive a path from this test. The
// message box instance is deleted before the site goes.
void TestFaceImport::cleanup()
{
    testsupport::StopWatching();
    FaceFileChooser::SetFileChooser({});
    m_pMessages.reset();
    MyMessagBox::DelInstance();
    SimControl::ClearFaults();
    m_pDir.reset();
    m_pSite.reset();
}

// Each index is drawn once and reused. The hue (n * 37) % 360 gives n = 1 → 37 and n = 2 → 74.
// Since 37 and 360 share no factor, indices 0 to 359 all differ.
QString TestFaceImport::Photo(int n)
{
    const QString strPath = m_pDir->filePath(QStringLiteral("photo%1.jpg").arg(n));
    if (!QFile::exists(strPath)) {
        QImage image(60, 80, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((n * 37) % 360, 200, 200));
        image.save(strPath, "JPG");
    }
    return strPath;
}

void TestFaceImport::parseLine_data()
{
    QTest::addColumn<QString>("strHeader");
    QTest::addColumn<QString>("strLine");
    QTest::addColumn<int>("nCode");
    QTest::addColumn<QStringList>("lstFields"); // name, gender, birth, city, ID type, ID number, photo name

    // %PHOTO%, %LIMIT%, %OVER% and %DIR% in a line are replaced by paths in the temporary folder
    // before parsing.
    const QString strTemplate = TemplateHeader();
    // Gender cell 0 becomes 1, the city is column 5 (SZ), and only the photo's file name is kept.
    QTest::newRow("template order") << strTemplate << "Ann,0,1990-05-03,CN,GD,SZ,1,A100,%PHOTO%" << 0
                                    << QStringList{"Ann", "1", "1990-05-03", "SZ", "1", "A100", "photo1.jpg"};
    QTest::newRow("image path first") << QStringList{Title(8), Title(7), Title(0), Title(1)}.join(',')
                                      << "%PHOTO%,B200,Bob,1" << 0
                                      << QStringList{"Bob", "0", "", "", "0", "B200", "photo1.jpg"};
    // A leading space keeps the title from matching, so the name stays empty and the gender keeps
    // its default of 1.
    QTest::newRow("title after a space matches nothing")
        << " " + Title(0) + "," + Title(7) << "Cid,C300" << 0 << QStringList{"", "1", "", "", "0", "C300", ""};
    QTest::newRow("no ID column: no ID check")
        << Title(0) + "," + Title(1) << "Dee,0" << 0 << QStringList{"Dee", "1", "", "", "0", "", ""};
    // Without an ID number column, no ID is required.
    QTest::newRow("short line keeps defaults, no empty-ID failure")
        << strTemplate << "Eve,0" << 0 << QStringList{"Eve", "1", "", "", "0", "", ""};
    // The empty ID number is reported before the photo is opened, so missing.jpg causes no I/O
    // error and no photo name is set.
    QTest::newRow("empty ID number fails before the photo")
        << strTemplate << "Fay,0,,,,,2,,missing.jpg" << int(SVC_ERR_FACE_ID_EMPTY)
        << QStringList{"Fay", "1", "", "", "2", "", ""};

    const struct
    {
        const char* pszTag;
        const char* pszCell;
        const char* pszGender;
    } genders[] = {{"gender 0 is male", "0", "1"},
                   {"gender 1 is female", "1", "0"},
                   {"gender word is female", "Male", "0"},
                   {"empty gender is female", "", "0"}};
    // Only the cell "0" yields 1; "1", any other text and an empty cell all yield 0.
    for (const auto& g : genders)
        QTest::newRow(g.pszTag) << Title(1) + "," + Title(7) << QString("%1,G1").arg(g.pszCell) << 0
                                << QStringList{"", g.pszGender, "", "", "0", "G1", ""};
    const struct
    {
        const char* pszTag;
        const char* pszCell;
        const char* pszType;
    } idTypes[] = {{"ID type 2", "2", "2"}, {"ID type abc", "abc", "0"}, {"ID type 7", "7", "7"}};
    // Numeric ID types are kept as they are; text that is not a number gives 0.
    for (const auto& t : idTypes)
        QTest::newRow(t.pszTag) << Title(6) + "," + Title(7) << QString("%1,T1").arg(t.pszCell) << 0
                                << QStringList{"", "1", "", "", t.pszType, "T1", ""};

    QTest::newRow("quoted name keeps its comma")
        << Title(0) + "," + Title(7) + "," + Title(5) << "\"Lee, Jr.\",Q1,Paris" << 0
        << QStringList{"Lee, Jr.", "1", "", "Paris", "0", "Q1", ""};
    QTest::newRow("stray quote stays a character") << Title(0) + "," + Title(7) + "," + Title(5) << "O\"Neil,Q2,Rome"
                                                   << 0 << QStringList{"O\"Neil", "1", "", "Rome", "0", "Q2", ""};
    // The unquoted comma splits the name. "Lee" is the name, " Jr." with its space becomes the ID
    // number, "Q3" the city, and "Oslo" is left over.
    QTest::newRow("unquoted comma shifts the cells") << Title(0) + "," + Title(7) + "," + Title(5) << "Lee, Jr.,Q3,Oslo"
                                                     << 0 << QStringList{"Lee", "1", "", "Q3", "0", " Jr.", ""};
    // A relative photo path is resolved against the folder passed as the last argument to
    // ParseFaceInfo.
    QTest::newRow("relative photo path is the file's folder")
        << Title(7) + "," + Title(8) << "R1,photo1.jpg" << 0 << QStringList{"", "1", "", "", "0", "R1", "photo1.jpg"};
    // A photo of exactly kPhotoLimit bytes passes and one byte more fails. In both cases the photo
    // name is still filled in.
    QTest::newRow("photo at the limit") << Title(7) + "," + Title(8) << "L1,%LIMIT%" << 0
                                        << QStringList{"", "1", "", "", "0", "L1", "limit.jpg"};
    QTest::newRow("photo over the limit") << Title(7) + "," + Title(8) << "L2,%OVER%" << int(SVC_ERR_IMAGE_TOO_LARGE)
                                          << QStringList{"", "1", "", "", "0", "L2", "over.jpg"};
    QTest::newRow("missing photo") << Title(7) + "," + Title(8) << "L3,%DIR%/none.jpg" << int(SVC_ERR_IO)
                                   << QStringList{"", "1", "", "", "0", "L3", "none.jpg"};
}

void TestFaceImport::parseLine()
{
    QFETCH(QString, strHeader);
    QFETCH(QString, strLine);
    QFETCH(int, nCode);
    QFETCH(QStringList, lstFields);

    Photo(1);
    // The files are plain bytes, not images, so only their size decides these two cases.
    WriteFile(m_pDir->filePath("limit.jpg"), QByteArray(ImportBackground::kPhotoLimit, 'x'));
    WriteFile(m_pDir->filePath("over.jpg"), QByteArray(ImportBackground::kPhotoLimit + 1, 'x'));
    strLine.replace("%PHOTO%", Photo(1))
        .replace("%LIMIT%", m_pDir->filePath("limit.jpg"))
        .replace("%OVER%", m_pDir->filePath("over.jpg"))
        .replace("%DIR%", m_pDir->path());

    QList<QStringList> lstRows;
    // The header and the line go through the same CSV reader in lenient mode, and come back as the
    // header row and one member row.
    QVERIFY(CsvReader::Parse((strHeader + "\n" + strLine + "\n").toUtf8(), lstRows, nullptr, CsvReader::Lenient));
    QCOMPARE(lstRows.size(), 2);
    CFaceInfo info;
    QCOMPARE(ImportBackground::ParseFaceInfo(lstRows.at(0), lstRows.at(1), info, m_pDir->path()), nCode);
    QCOMPARE(Fields(info), lstFields);
    // Only this row checks that the whole file was loaded.
    if (QTest::currentDataTag() == QLatin1String("photo at the limit"))
        QCOMPARE(info.m_baPhoto.size(), ImportBackground::kPhotoLimit);
    // Every failing case leaves the photo empty.
    if (nCode != 0)
        QVERIFY(info.m_baPhoto.isEmpty());
}

// The same two lines are given in three encodings, and the parser must read each of them.
void TestFaceImport::parseEncodedFile_data()
{
    QTest::addColumn<QByteArray>("baFile");

    // The first attribute carries a Chinese name, which the file's header must match exactly.
    const QString strText =
        QStringLiteral("%1,%2,\u5907\u6CE8\n\u5F20\u4E09,Z1,\u8D35\u5BBE\n").arg(Title(0), Title(7));
    QTextCodec* pUtf16 = QTextCodec::codecForName("UTF-16LE");
    // FF FE is the UTF-16 little-endian byte order mark.
    QTest::newRow("UTF-16 LE with its mark") << (QByteArray("\xFF\xFE", 2) + pUtf16->fromUnicode(strText));
    QTest::newRow("UTF-8 without a mark") << strText.toUtf8();
    QTest::newRow("UTF-8 with a mark") << (QByteArray("\xEF\xBB\xBF") + strText.toUtf8());
}

// Attribute 1 is renamed to the third column's title and enabled, so that column's value lands in
// m_mapCustom[1].
void TestFaceImport::parseEncodedFile()
{
    QFETCH(QByteArray, baFile);
    CCustomProperty prop;
    QCOMPARE(Svc()->FaceGetPropertyInfo(1, prop), 0);
    prop.m_strName = QStringLiteral("\u5907\u6CE8").toStdString();
    prop.m_bEnable = 1;
    QCOMPARE(Svc()->FaceEditProperty(prop), 0);

    QList<QStringList> lstRows;
    QVERIFY(CsvReader::Parse(baFile, lstRows, nullptr, CsvReader::Lenient));
    QCOMPARE(lstRows.size(), 2);
    CFaceInfo info;
    QCOMPARE(ImportBackground::ParseFaceInfo(lstRows.at(0), lstRows.at(1), info), 0);
    QCOMPARE(QString::fromStdString(info.m_strName), QStringLiteral("\u5F20\u4E09"));
    QCOMPARE(QString::fromStdString(info.m_strIdNo), QStringLiteral("Z1"));
    QCOMPARE(QString::fromStdString(info.m_mapCustom[1]), QStringLiteral("\u8D35\u5BBE"));
}

void TestFaceImport::headerMatchesSpreadsheetSafeTitle()
{
    // An attribute named like a formula is written as '-VIP by the template's writer.
    CCustomProperty prop;
    QCOMPARE(Svc()->FaceGetPropertyInfo(2, prop), 0);
    prop.m_strName = "-VIP";
    prop.m_bEnable = 1;
    QCOMPARE(Svc()->FaceEditProperty(prop), 0);
    CFaceInfo info;
    // "'-VIP" in the header matches attribute 2's name "-VIP", so "gold" is stored as attribute 2.
    QCOMPARE(ImportBackground::ParseFaceInfo({Title(7), "'-VIP", "'Plain"}, {"V1", "gold", "x"}, info), 0);
    QCOMPARE(QString::fromStdString(info.m_mapCustom[2]), QStringLiteral("gold"));
    // Only a formula-like title loses the apostrophe: "'Plain" is not "Plain".
    QCOMPARE(ImportBackground::FindColumn({"'Plain"}, "Plain"), -1);
}

// An empty language means English, with no translation loaded.
void TestFaceImport::templateOfEitherLanguage_data()
{
    QTest::addColumn<QString>("writer"); // the language the template was saved in
    QTest::addColumn<QString>("reader"); // the language of the client importing it

    QTest::newRow("English template, Chinese client") << "" << "Chs";
    QTest::newRow("Chinese template, English client") << "Chs" << "";
    QTest::newRow("Chinese template, Chinese client") << "Chs" << "Chs";
    QTest::newRow("English template, English client") << "" << "";
}

// The template's header follows the language it was saved in; a client in any language the
// client ships reads every fixed column of it.
void TestFaceImport::templateOfEitherLanguage()
{
    QFETCH(QString, writer);
    QFETCH(QString, reader);

    // Each language is left at once, so that a failing check leaves the next test in English.
    LoginDlg::LoadTranslation(writer);
    const QString strHeader = TemplateHeader();
    // The check is taken while the writer's language is loaded, to prove the two languages give
    // different titles.
    const bool bEnglishHeader = Title(0) == QLatin1String("Name") && Title(8) == QLatin1String("Image Path");
    LoginDlg::LoadTranslation(QString());
    // the languages really title the columns apart
    QCOMPARE(bEnglishHeader, writer.isEmpty());

    // A birth date written with slashes is kept as text, unchanged.
    const QString strLine = QStringLiteral("Ann,0,1990/5/3,CN,GD,SZ,1,A100,%1").arg(Photo(1));
    QList<QStringList> lstRows;
    QVERIFY(CsvReader::Parse((strHeader + "\n" + strLine + "\n").toUtf8(), lstRows, nullptr, CsvReader::Lenient));
    QCOMPARE(lstRows.size(), 2);
    CFaceInfo info;
    LoginDlg::LoadTranslation(reader);
    const bool bEnglishReader = Title(7) == QLatin1String("ID No.");
    // The header saved in one language is parsed while the other language is loaded.
    const int nCode = ImportBackground::ParseFaceInfo(lstRows.at(0), lstRows.at(1), info, m_pDir->path());
    LoginDlg::LoadTranslation(QString());
    QCOMPARE(bEnglishReader, reader.isEmpty());
    QCOMPARE(nCode, 0);
    QCOMPARE(Fields(info), (QStringList{"Ann", "1", "1990/5/3", "SZ", "1", "A100", "photo1.jpg"}));
    QCOMPARE(QString::fromStdString(info.m_strCountry), QStringLiteral("CN"));
    QCOMPARE(QString::fromStdString(info.m_strProvince), QStringLiteral("GD"));
    // The photo is the whole file, byte for byte in size.
    QCOMPARE(info.m_baPhoto.size(), int(QFileInfo(Photo(1)).size()));
}

// The hook returns strFile only for an Open request. Browse fills the path field, and btnFirst
// starts the import, which runs on a worker, so this returns before the import finishes.
void TestFaceImport::StartImport(FaceImportDlg& dlg, const QString& strFile)
{
    FaceFileChooser::SetFileChooser(
        [strFile](QWidget*, FaceFileChooser::Purpose purpose, const QString&, const QString&, const QString&) {
            return purpose == FaceFileChooser::Open ? strFile : QString();
        });
    dlg.show();
    dlg.findChild<QPushButton*>("btnBrowse")->click();
    QVERIFY(!dlg.findChild<QLineEdit*>("Edit")->text().isEmpty());
    dlg.findChild<QPushButton*>("btnFirst")->click();
}

// Texts of one column of the failed-rows table. Column 0 is the name, 1 the gender text and 6 the
// reason.
QStringList TestFaceImport::FailedRows(FaceImportDlg& dlg, int nCol)
{
    auto* pTable = dlg.findChild<QTableWidget*>("tableWidget");
    QStringList lst;
    for (int i = 0; i < pTable->rowCount(); ++i)
        lst << pTable->item(i, nCol)->text();
    return lst;
}

// Three lines: Ann and Cid are complete, and Bob has no ID number. So two members are stored and
// only Bob is listed, his gender cell 1 shown as the female text.
void TestFaceImport::importReportsFailedLines()
{
    const QString strFile = m_pDir->filePath("three.csv");
    WriteFile(strFile, QString("%1\nAnn,0,1990/1/2,CN,GD,SZ,0,A1,%2\nBob,1,,,,,0,,%3\nCid,1,,,,,1,C3,%4\n")
                           .arg(TemplateHeader(), Photo(1), Photo(2), Photo(3))
                           .toUtf8());
    FaceImportDlg dlg(m_nLib);
    QSignalSpy refresh(&dlg, &FaceImportDlg::RefreshLater);
    QSignalSpy progress(dlg.findChild<QProgressBar*>("UploadProcessBar"), &QProgressBar::valueChanged);
    StartImport(dlg, strFile);
    // Right after Import the worker is still busy.
    QVERIFY(!dlg.IsIdle());
    QTRY_VERIFY(dlg.IsIdle());
    QCOMPARE(m_pMessages->All(), QStringList{"Import finished."});
    QCOMPARE(MemberCount(m_nLib), 2);
    QCOMPARE(FailedRows(dlg, 0), QStringList{"Bob"});
    QCOMPARE(FailedRows(dlg, 1), QStringList{FaceLibForm::GetGenderText(false)});
    QCOMPARE(FailedRows(dlg, 6), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_FACE_ID_EMPTY)});
    QCOMPARE(FailedRows(dlg, 6), QStringList{"Empty ID number."});
    // The bar climbs and shows 100 once, as the last value.
    QList<int> lstValue;
    for (const QList<QVariant>& args : progress)
        lstValue << args.at(0).toInt();
    QVERIFY(!lstValue.isEmpty());
    QCOMPARE(lstValue.last(), 100);
    QCOMPARE(lstValue.count(100), 1);
    QVERIFY(std::is_sorted(lstValue.begin(), lstValue.end()));
    // The page held its reloads back during the import and reloads at its end.
    QCOMPARE(refresh.size(), 2);
    // The first RefreshLater carries (true, true) as the import starts, and the last carries
    // (false, true) at its end.
    QCOMPARE(refresh.at(0), (QList<QVariant>{true, true}));
    QCOMPARE(refresh.at(1), (QList<QVariant>{false, true}));
    QVERIFY(dlg.findChild<QPushButton*>("btnBrowse")->isEnabled());
}

// A header with no member lines, with or without a byte order mark and CRLF, counts as empty like
// a zero-byte file. A path that cannot be read gets its own message.
void TestFaceImport::wholeFileMessages_data()
{
    QTest::addColumn<QString>("strFile");
    QTest::addColumn<QByteArray>("baData"); // written when the name is a file
    QTest::addColumn<QString>("strMessage");

    QTest::newRow("header only") << "header.csv" << (TemplateHeader() + "\n").toUtf8() << "Empty file.";
    QTest::newRow("template with its mark")
        << "mark.csv" << (QByteArray("\xEF\xBB\xBF") + TemplateHeader().toUtf8() + "\r\n") << "Empty file.";
    QTest::newRow("empty file") << "empty.csv" << QByteArray() << "Empty file.";
    QTest::newRow("missing file") << "" << QByteArray() << "Please select a valid file.";
}

void TestFaceImport::wholeFileMessages()
{
    QFETCH(QString, strFile);
    QFETCH(QByteArray, baData);
    QFETCH(QString, strMessage);
    // A missing name stands for a file that cannot be read: the folder itself.
    QString strPath = m_pDir->path();
    if (!strFile.isEmpty()) {
        strPath = m_pDir->filePath(strFile);
        WriteFile(strPath, baData);
    }
    FaceImportDlg dlg(m_nLib);
    QSignalSpy refresh(&dlg, &FaceImportDlg::RefreshLater);
    StartImport(dlg, strPath);
    QTRY_VERIFY(dlg.IsIdle());
    QCOMPARE(m_pMessages->All(), QStringList{strMessage});
    QCOMPARE(FailedRows(dlg, 0), QStringList());
    // Even a whole-file failure ends with the same RefreshLater arguments as a finished import.
    QCOMPARE(refresh.last(), (QList<QVariant>{false, true}));
    QVERIFY(dlg.findChild<QPushButton*>("btnFirst")->isEnabled());
}

// The same path is rewritten with a valid line. Pressing Import again empties the failed table at
// once, before the worker ends. Bob's failure left no member, so the count is 1.
void TestFaceImport::secondImportClearsFailedRows()
{
    const QString strFile = m_pDir->filePath("fail.csv");
    WriteFile(strFile, QString("%1\nBob,1,,,,,0,,%2\n").arg(TemplateHeader(), Photo(1)).toUtf8());
    FaceImportDlg dlg(m_nLib);
    StartImport(dlg, strFile);
    QTRY_VERIFY(dlg.IsIdle());
    QCOMPARE(FailedRows(dlg, 0), QStringList{"Bob"});
    WriteFile(strFile, QString("%1\nAnn,1,,,,,0,A9,%2\n").arg(TemplateHeader(), Photo(1)).toUtf8());
    dlg.findChild<QPushButton*>("btnFirst")->click();
    QCOMPARE(FailedRows(dlg, 0), QStringList());
    QTRY_VERIFY(dlg.IsIdle());
    QCOMPARE(FailedRows(dlg, 0), QStringList());
    QCOMPARE(MemberCount(m_nLib), 1);
}

void TestFaceImport::closeAsksWhileImporting()
{
    const int nLines = 8;
    QString strText = TemplateHeader() + "\n";
    for (int i = 0; i < nLines; ++i)
        strText += QString("M%1,0,,,,,0,ID%1,%2\n").arg(i).arg(Photo(i));
    const QString strFile = m_pDir->filePath("slow.csv");
    WriteFile(strFile, strText.toUtf8());
    // Each of the eight imports is delayed 300 ms, about 2.4 s in all, which leaves time to try
    // closing mid-import.
    SimControl::DelayNext("FaceImport", nLines, 300);

    FaceImportDlg dlg(m_nLib);
    QSignalSpy refresh(&dlg, &FaceImportDlg::RefreshLater);
    QSignalSpy finished(&dlg, &QDialog::finished);
    StartImport(dlg, strFile);
    QTRY_VERIFY(MemberCount(m_nLib) >= 1);

    QString strAsked;
    // Declines the close question and captures its text.
    AnswerQuestion(false, &strAsked);
    dlg.findChild<QPushButton*>("btnCancel")->click();
    QCOMPARE(strAsked, QStringLiteral("Closing the page will stop face data import. Continue?"));
    QVERIFY(dlg.isVisible());
    QVERIFY(!dlg.IsIdle());
    const int nBefore = MemberCount(m_nLib);
    // After the refusal the import goes on and adds more members.
    QTRY_VERIFY(MemberCount(m_nLib) > nBefore);

    AnswerQuestion(true);
    // Accepting closes the dialog once and sends the same end-of-import RefreshLater arguments.
    dlg.OnCloseWindow();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(refresh.last(), (QList<QVariant>{false, true}));
    // The line in work may still land; then nothing more does.
    const int nStopped = MemberCount(m_nLib);
    // 700 ms covers more than two 300 ms steps, so at most the line in work is added.
    QTest::qWait(700);
    QVERIFY(MemberCount(m_nLib) <= nStopped + 1);
    QVERIFY(MemberCount(m_nLib) < nLines);
    // A stopped import shows no "Import finished." message.
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestFaceImport::escapeAndDestructionStopTheWorker_data()
{
    QTest::addColumn<bool>("bEscape");
    QTest::newRow("escape") << true;
    QTest::newRow("destruction") << false;
}

void TestFaceImport::escapeAndDestructionStopTheWorker()
{
    QFETCH(bool, bEscape);
    // Twenty lines of 200 ms each, so the import is still running when the dialog goes.
    const int nLines = 20;
    QString strText = TemplateHeader() + "\n";
    for (int i = 0; i < nLines; ++i)
        strText += QString("M%1,0,,,,,0,ID%1,%2\n").arg(i).arg(Photo(i));
    const QString strFile = m_pDir->filePath("slow.csv");
    WriteFile(strFile, strText.toUtf8());
    SimControl::DelayNext("FaceImport", nLines, 200);

    auto* pDlg = new FaceImportDlg(m_nLib);
    QSignalSpy refresh(pDlg, &FaceImportDlg::RefreshLater);
    StartImport(*pDlg, strFile);
    QTRY_VERIFY(MemberCount(m_nLib) >= 1);
    if (bEscape) {
        QTest::keyClick(pDlg, Qt::Key_Escape);
        // Escape hides the dialog without asking.
        QVERIFY(!pDlg->isVisible());
    }
    // No question: the destructor stops the worker and waits one step at most.
    delete pDlg;
    // Ending by escape or deletion sends (false, false), unlike a close or a finished import,
    // which both end with (false, true).
    QCOMPARE(refresh.last(), (QList<QVariant>{false, false}));
    const int nStopped = MemberCount(m_nLib);
    QVERIFY(nStopped < nLines);
    QTest::qWait(500);
    // 500 ms later the count has not moved, so the worker no longer adds members.
    QCOMPARE(MemberCount(m_nLib), nStopped);
}

TORVEL_TEST_MAIN(TestFaceImport)
#include "tst_face_import.moc"
