// The words of the coded face fields: gender, library type and ID type, and the log line an
// unknown code leaves.

#include "TestMain.h"
#include "UiWatch.h"
#include "face_libform.h"

#include <QtTest>

namespace facevocabulary {

// How many lines of the client log hold the text.
int LogLines(const QString& strText)
{
    // count() gives the number of times the text occurs in the whole client log, so callers read
    // it before and after a call and compare the difference, since earlier rows leave their own
    // lines in the log.
    return testsupport::ClientLog().count(strText);
}

} // namespace facevocabulary

using facevocabulary::LogLines;

class TestFaceVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void genderText();
    void libTypeText_data();
    void libTypeText();
    void idTypeText_data();
    void idTypeText();
};

void TestFaceVocabulary::genderText()
{
    // true maps to "Male" and false to "Female"; no other input exists.
    QCOMPARE(FaceLibForm::GetGenderText(true), QStringLiteral("Male"));
    QCOMPARE(FaceLibForm::GetGenderText(false), QStringLiteral("Female"));
}

void TestFaceVocabulary::libTypeText_data()
{
    // Each row gives a type code, the text expected for it, and whether exactly one log line is
    // expected; codes other than 0 and 1 give an empty string.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("logged");
    QTest::newRow("blacklist") << 0 << QStringLiteral("Blacklist") << false;
    QTest::newRow("whitelist") << 1 << QStringLiteral("Whitelist") << false;
    QTest::newRow("2") << 2 << QString() << true;
    QTest::newRow("-1") << -1 << QString() << true;
}

void TestFaceVocabulary::libTypeText()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(bool, logged);
    // For example, type 2 gives "Invalid face type [2]". The bracketed code ties the new line to
    // this row's input.
    const QString strLine = QStringLiteral("Invalid face type [%1]").arg(type);
    const int nBefore = LogLines(strLine);
    // The bare prefix is counted too, so a call that logs a line for some other code, or logs two
    // lines, still fails the row.
    const int nAnyBefore = LogLines(QStringLiteral("Invalid face type"));
    QCOMPARE(FaceLibForm::GetLibTypeText(type), text);
    QCOMPARE(LogLines(strLine) - nBefore, logged ? 1 : 0);
    QCOMPARE(LogLines(QStringLiteral("Invalid face type")) - nAnyBefore, logged ? 1 : 0);
}

void TestFaceVocabulary::idTypeText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("logged");
    // Codes 0 to 3 have their own words. Code 3 gives "Other" with no log line, while out-of-range
    // codes such as 4 and -1 also fall back to "Other" but log one line.
    QTest::newRow("ID card") << 0 << QStringLiteral("ID") << false;
    QTest::newRow("passport") << 1 << QStringLiteral("Passport") << false;
    QTest::newRow("driver's licence") << 2 << QStringLiteral("Driver's License") << false;
    QTest::newRow("other") << 3 << QStringLiteral("Other") << false;
    QTest::newRow("4") << 4 << QStringLiteral("Other") << true;
    QTest::newRow("-1") << -1 << QStringLiteral("Other") << true;
}

void TestFaceVocabulary::idTypeText()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(bool, logged);
    const int nBefore = LogLines(QStringLiteral("Invalid ID type"));
    QCOMPARE(FaceLibForm::GetIdTypeText(type), text);
    // The log is read straight after the call, so its tail is the line this call wrote.
    const QString strLog = testsupport::ClientLog();
    QCOMPARE(LogLines(QStringLiteral("Invalid ID type")) - nBefore, logged ? 1 : 0);
    if (logged) {
        // level 3, written by the library member page's source
        const QString strLast = strLog.section(QLatin1Char('\n'), -2, -2);
        QVERIFY2(strLast.contains(QStringLiteral("Invalid ID type [%1]").arg(type)), qPrintable(strLast));
        QVERIFY2(strLast.contains(QStringLiteral("face_libform")), qPrintable(strLast));
    }
}

TORVEL_TEST_MAIN(TestFaceVocabulary)
#include "tst_face_vocabulary.moc"
