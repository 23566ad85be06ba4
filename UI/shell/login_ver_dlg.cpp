#include "login_ver_dlg.h"
#include "svc_access.h"

#include "ui_login_ver_dlg.h"

#include "my_messag_box.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace {

// The name the address gives, made fit for a file inside the chosen folder: the nine characters
// that no file name may hold (a separator among them) and control characters become "_", and a
// name that would step out of the folder or is empty becomes "download".
QString SafeFileName(const QString& strName)
{
    static const QString strForbidden = QStringLiteral("\\/:*?\"<>|");
    QString strSafe = strName;
    for (QChar& ch : strSafe) {
        if (strForbidden.contains(ch) || ch.category() == QChar::Other_Control)
            ch = QLatin1Char('_');
    }
    bool bOnlyDots = true;
    for (const QChar ch : strSafe) {
        if (ch != QLatin1Char('.') && !ch.isSpace())
            bOnlyDots = false;
    }
    if (bOnlyDots)
        return QStringLiteral("download");
    return strSafe;
}

} // namespace

LoginVerDlg::LoginVerDlg(QWidget* parent)
    : DialogEx(parent), ui(new Ui::LoginVerDlg), m_pManager(new QNetworkAccessManager()), m_pReply(nullptr)
{
    ui->setupUi(this);
    ui->lineEdit->setText(CCommonUtil::GetModulePath());
    ui->progressBar->hide();
    ui->btnStop->hide();

    // Names the style sheet knows, given after the slots were connected by the form's names.
    ui->btnBrowse->setObjectName(QStringLiteral("btnPublicNomal"));
    ui->btnDownload->setObjectName(QStringLiteral("btnOk"));
    ui->btnStop->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->frame->setObjectName(QStringLiteral("UpgradeFrame"));
    ui->progressBar->setObjectName(QStringLiteral("ProgressBarUpdate"));
}

LoginVerDlg::~LoginVerDlg()
{
    if (m_pReply != nullptr) {
        m_pReply->disconnect(this);
        if (m_pReply->isRunning()) {
            m_pReply->abort();
            m_file.close();
            m_file.remove();
        }
    }
    m_file.close();
    delete m_pManager;
    delete ui;
}

void LoginVerDlg::SetVersion(const QString& strVersion, const QString& strUrl, bool bShowNotice)
{
    ui->label->setText(
        tr("A new version (%1) of client software is available. Please download and install.").arg(strVersion));
    m_strUrl = strUrl;
    ui->label->setVisible(bShowNotice);
}

QString LoginVerDlg::GetSavePath(const QUrl& url)
{
    QString strName = url.fileName(QUrl::FullyDecoded);
    strName = strName.isEmpty() ? QStringLiteral("download") : SafeFileName(strName);
    const QString strFolder = ui->lineEdit->text();

    const int nDot = strName.lastIndexOf(QLatin1Char('.'));
    const QString strStem = strFolder + (nDot < 0 ? strName : strName.left(nDot));
    const QString strExt = nDot < 0 ? QString() : strName.mid(nDot);
    const std::string strFree =
        CCommonUtil::GenSameFileName(strStem.toUtf8().toStdString(), strExt.toUtf8().toStdString());
    return QString::fromUtf8(strFree.c_str()) + strExt;
}

void LoginVerDlg::on_btnDownload_clicked()
{
    const QUrl url(m_strUrl, QUrl::TolerantMode);
    m_file.setFileName(GetSavePath(url));
    // NewOnly: a file that appeared since the name was chosen is never overwritten.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        MyMessagBox::ShowMsg(2, tr("You have no write permission to the directory. Please choose a different path."));
        return;
    }

    m_pReply = m_pManager->get(QNetworkRequest(url));
    connect(m_pReply, &QNetworkReply::downloadProgress, this, &LoginVerDlg::downloadProgress);
    connect(m_pReply, &QNetworkReply::finished, this, &LoginVerDlg::downloadFinished);
    connect(m_pReply, &QNetworkReply::readyRead, this, &LoginVerDlg::downloadReadyRead);

    ui->progressBar->setValue(0);
    SetTransferring(true);
}

void LoginVerDlg::on_btnCancel_clicked()
{
    reject();
}

void LoginVerDlg::on_btnBrowse_clicked()
{
    QString strFolder =
        QFileDialog::getExistingDirectory(this, tr("Download Path"), ui->lineEdit->text(), QFileDialog::ShowDirsOnly);
    if (strFolder.isEmpty())
        return;
    if (!strFolder.endsWith(QLatin1Char('/')))
        strFolder += QLatin1Char('/');
    ui->lineEdit->setText(strFolder);
}

void LoginVerDlg::on_btnStop_clicked()
{
    // An aborted transfer finishes as a failed one: message, partial file removed.
    if (m_pReply != nullptr)
        m_pReply->abort();
    SetTransferring(false);
}

void LoginVerDlg::downloadProgress(qint64 received, qint64 total)
{
    if (total == 0) {
        UI_LOG(4, QStringLiteral("Total byte is 0"));
        return;
    }
    // A negative total is a size the server did not tell.
    if (total < 0)
        return;
    ui->progressBar->setValue(int(received * 100 / total));
    ui->progressBar->repaint();
}

void LoginVerDlg::downloadReadyRead()
{
    if (m_pReply != nullptr)
        m_file.write(m_pReply->readAll());
}

void LoginVerDlg::downloadFinished()
{
    QNetworkReply* pReply = m_pReply;
    if (pReply == nullptr)
        return;
    m_pReply = nullptr;
    pReply->deleteLater();
    if (pReply->error() == QNetworkReply::NoError)
        m_file.write(pReply->readAll());
    m_file.close();

    if (pReply->error() != QNetworkReply::NoError) {
        m_file.remove();
        SetTransferring(false);
        // Told once the reply has finished its own work: an abort reports its end from inside
        // abort(), and the box's event loop must not run while the reply is still in there.
        QTimer::singleShot(0, this, [this]() { MyMessagBox::ShowMsg(2, tr("Failed to download.")); });
        return;
    }
    pReply->close();
    accept();
}

void LoginVerDlg::SetTransferring(bool bTransferring)
{
    ui->btnBrowse->setEnabled(!bTransferring);
    ui->progressBar->setVisible(bTransferring);
    ui->btnStop->setVisible(bTransferring);
    ui->btnDownload->setVisible(!bTransferring);
    ui->btnCancel->setVisible(!bTransferring);
}
