#pragma once
// Downloads a new client version from a given address into a folder the operator chooses, with
// a progress bar and a stop button. exec() ends Accepted after a completed download.

#include "dialogex.h"

#include <QFile>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

namespace Ui {
class LoginVerDlg;
}

class LoginVerDlg : public DialogEx
{
    Q_OBJECT

public:
    explicit LoginVerDlg(QWidget* parent);
    // A transfer still running is stopped and its partial file removed.
    ~LoginVerDlg() override;

    // The version offered, where to download it from, and whether the notice line shows.
    void SetVersion(const QString& strVersion, const QString& strUrl, bool bShowNotice);

    // The file the download of strUrl goes to: inside the chosen folder, under the address's
    // file name made safe, and never the name of a file that exists already.
    QString GetSavePath(const QUrl& url);

private slots:
    void on_btnDownload_clicked();
    void on_btnCancel_clicked();
    void on_btnBrowse_clicked();
    void on_btnStop_clicked();
    void downloadProgress(qint64 received, qint64 total);
    void downloadFinished();
    void downloadReadyRead();

private:
    // Idle: folder, Download and Cancel usable. Transferring: progress and Stop.
    void SetTransferring(bool bTransferring);

    // the form
    Ui::LoginVerDlg* ui;
    // where the package comes from
    QString m_strUrl;
    // the transfer: its manager, the running or last reply and the file being written
    QNetworkAccessManager* m_pManager;
    QNetworkReply* m_pReply;
    QFile m_file;
};
