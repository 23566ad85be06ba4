// Mail. No network: each letter is written, as a message file with its settings' sender and
// receivers, into the data folder's "mail/", one file per letter in sending order.

#include "ServiceManager.h"

#include "site/Site.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>

#include <atomic>

namespace {

// A header value as a letter may carry it: plain when it is printable ASCII, otherwise one UTF-8
// encoded word, so that a translated subject reads right in any mail reader and a line break in
// it cannot start a header of its own.
QByteArray HeaderValue(const std::string& strValue)
{
    const QByteArray value = QByteArray::fromStdString(strValue);
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F)
            return "=?UTF-8?B?" + value.toBase64() + "?=";
    }
    return value;
}

int WriteLetter(const QString& strFolder, const CEmailParam& param, const CEmailLetter& letter)
{
    QDir dir(strFolder);
    if (!dir.mkpath(QStringLiteral("mail")))
        return SVC_ERR_FILE_WRITE;
    // Names sort in sending order, also for letters sent within one millisecond.
    static std::atomic<unsigned int> s_nSeq{0};
    const QString strName = QStringLiteral("%1-%2.eml")
                                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")))
                                .arg(++s_nSeq, 6, 10, QLatin1Char('0'));
    QSaveFile file(dir.filePath(QStringLiteral("mail/") + strName));
    if (!file.open(QIODevice::WriteOnly))
        return SVC_ERR_FILE_WRITE;
    QByteArray text;
    text += "From: " + QByteArray::fromStdString(param.m_strSender) + "\r\n";
    QList<QByteArray> lstTo;
    for (const std::string* p : {&param.m_strReceiver1, &param.m_strReceiver2, &param.m_strReceiver3}) {
        if (!p->empty())
            lstTo << QByteArray::fromStdString(*p);
    }
    text += "To: " + lstTo.join(", ") + "\r\n";
    text += "Subject: " + HeaderValue(letter.m_strSubject) + "\r\n";
    text += "Content-Type: text/html; charset=UTF-8\r\n\r\n";
    text += QByteArray::fromStdString(letter.m_strBody) + "\r\n";
    if (file.write(text) != text.size() || !file.commit())
        return SVC_ERR_FILE_WRITE;
    return SVC_OK;
}

} // namespace

int CServiceManager::SendMail(const CEmailLetter& letter)
{
    // Linkage mails go out with whatever is stored; the stored defaults are not refused here.
    if (int rc = m_pSite->enter("SendMail"))
        return rc;
    CEmailParam param;
    GetSysConfig(202, param);
    return WriteLetter(m_pSite->folder(), param, letter);
}

int CServiceManager::SendMail(const CEmailParam& param, const CEmailLetter& letter)
{
    if (int rc = m_pSite->enter("SendMail"))
        return rc;
    if (param.m_strSmtpServer.empty())
        return SVC_ERR_SMTP_SERVER;
    if (param.m_bServerAuth != 0 && (param.m_strUser.empty() || param.m_strPassword.empty()))
        return SVC_ERR_SMTP_AUTH;
    if (param.m_strReceiver1.find('@') == std::string::npos)
        return SVC_ERR_MAIL_RECEIVER;
    CEmailParam one = param;
    one.m_strReceiver2.clear();
    one.m_strReceiver3.clear();
    return WriteLetter(m_pSite->folder(), one, letter);
}
