// Letters as the stand-in writes them: a subject in any language reaches the reader as it was
// written, and nothing in it can add a header of its own.

#include "ConfigBeans.h"
#include "ServiceManager.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The one letter the site wrote, as bytes.
QByteArray OnlyLetter(const testsupport::TestSite& site)
{
    QDir dir(site.folder() + QStringLiteral("mail"));
    const QStringList lstNames = dir.entryList({QStringLiteral("*.eml")}, QDir::Files);
    if (lstNames.size() != 1)
        return QByteArray();
    QFile file(dir.filePath(lstNames.first()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The subject a mail reader shows: the header's value, its encoded word decoded.
QString ReadSubject(const QByteArray& letter)
{
    const QRegularExpressionMatch line =
        QRegularExpression(QStringLiteral("^Subject: (.*)\r$"), QRegularExpression::MultilineOption)
            .match(QString::fromLatin1(letter));
    const QString strValue = line.captured(1);
    const QRegularExpressionMatch word = QRegularExpression(QStringLiteral("^=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?=$"))
                                             .match(strValue);
    if (word.hasMatch())
        return QString::fromUtf8(QByteArray::fromBase64(word.captured(1).toLatin1()));
    return strValue;
}

} // namespace

class TestMail : public QObject
{
    Q_OBJECT

private slots:
    void subjectReadsAsWritten_data();
    void subjectReadsAsWritten();
};

void TestMail::subjectReadsAsWritten_data()
{
    QTest::addColumn<QString>("strSubject");
    QTest::addColumn<bool>("bPlain");
    QTest::newRow("English") << "Test Mail" << true;
    QTest::newRow("Chinese") << QStringLiteral("测试邮件") << false;
    QTest::newRow("line break") << "Alarm\r\nBcc: someone@example.com" << false;
    QTest::newRow("empty") << "" << true;
}

void TestMail::subjectReadsAsWritten()
{
    QFETCH(QString, strSubject);
    QFETCH(bool, bPlain);
    testsupport::LoggedInSite site;
    QVERIFY(site.isLoggedIn());
    CEmailParam param;
    param.m_strSmtpServer = "smtp.example.com";
    param.m_bServerAuth = 0;
    param.m_strSender = "cctv@example.com";
    param.m_strReceiver1 = "ops@example.com";
    CEmailLetter letter;
    letter.m_strSubject = strSubject.toStdString();
    letter.m_strBody = "<p>body</p>";
    QCOMPARE(CServiceManager::GetInstance()->SendMail(param, letter), 0);

    const QByteArray bytes = OnlyLetter(site);
    const QByteArray header = bytes.left(bytes.indexOf("\r\n\r\n") + 2);
    QVERIFY2(!header.isEmpty(), bytes.constData());
    // Every header line is ASCII, and the letter has exactly its own headers.
    for (const char c : header)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, header.constData());
    QStringList lstNames;
    for (const QByteArray& line : header.split('\n')) {
        if (!line.trimmed().isEmpty())
            lstNames << QString::fromLatin1(line.left(line.indexOf(':')));
    }
    QCOMPARE(lstNames, (QStringList{"From", "To", "Subject", "Content-Type"}));
    QCOMPARE(ReadSubject(bytes), strSubject);
    QCOMPARE(header.contains("Subject: " + strSubject.toUtf8() + "\r\n"), bPlain);
}

TORVEL_TEST_MAIN(TestMail)
#include "tst_mail.moc"
