#pragma once
// Adds members to one face library from a CSV file in the member template's format. The file is
// read and every line imported on a worker thread of the dialog's own; the dialog follows the
// progress and lists the lines that failed, with the reason.

#include "RecognitionBeans.h"
#include "dialogex.h"
#include "pending_copies.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

class QThread;

namespace Ui {
class FaceImportDlg;
}

// The worker of an import; lives on the dialog's worker thread.
class ImportBackground : public QObject
{
    Q_OBJECT

public:
    // The largest photo a member may bring.
    static const int kPhotoLimit = 524288;

    // pCopies: where the copies of failed lines wait for the dialog; it outlives the worker.
    explicit ImportBackground(PendingCopies<CFaceInfo>* pCopies, QObject* parent = nullptr);

    // Fills a member from one data line; 0, or the code of the first cell that fails. A relative
    // photo path is taken from strBaseDir (the file's folder).
    static int ParseFaceInfo(const QStringList& lstHeader, const QStringList& lstCell, CFaceInfo& info,
                             const QString& strBaseDir = QString());
    // One cell of a fixed template column; 0 or a failure code.
    static int SetFaceField(int nCol, const QString& strCell, CFaceInfo& info, const QString& strBaseDir = QString());
    // The column of a title in the header, -1 when absent. A title that a spreadsheet-safe writer
    // prefixed with an apostrophe still matches.
    static int FindColumn(const QStringList& lstHeader, const QString& strTitle);

signals:
    // a message about the whole file
    void show_error_msg(QString strMsg);
    // one failed line: a copy held in the pending copies, and the reason
    void show_error_msg(CFaceInfo* pFaceInfo, QString strError);
    void set_progress(int nProgress);

public slots:
    void OnImportFile(int nLibId, QString strFileName);
    // Any thread: the import ends after the step in work.
    void OnStopImport();

private:
    void FailLine(const CFaceInfo& info, const QString& strError);

    // asked to stop; read before every blocking step
    std::atomic<bool> m_bStop;
    // the dialog's holder of failed lines on their way
    PendingCopies<CFaceInfo>* m_pCopies;
};

class FaceImportDlg : public DialogEx
{
    Q_OBJECT

public:
    explicit FaceImportDlg(int libId, QWidget* parent = nullptr);
    ~FaceImportDlg() override;

    bool IsIdle() const { return m_bIdle; }

signals:
    void download_template();
    // bImporting: the page holds back its own reloads while true; bRefresh: reload now.
    void RefreshLater(bool bImporting, bool bRefresh);
    void SigStopImport();
    void import_file(int nLibId, QString strFileName);

public slots:
    void OnCloseWindow() override;

private slots:
    void on_btnBrowse_clicked();
    void on_btnUpload_clicked();
    void on_btnClose_clicked();
    void OnShowImportMsg(QString strErrMsg);
    void OnShowImportMsg(CFaceInfo* pFaceInfo, QString strError);
    void OnSetProgress(int nProgress);

private:
    void InitTable();
    // Asks before stopping a running import; false when the operator keeps it running.
    bool ConfirmClose();

    // the form
    Ui::FaceImportDlg* ui;
    // failed lines' copies on their way from the worker; freed here if never shown
    PendingCopies<CFaceInfo> m_copies;
    // the worker and its thread
    QThread* m_pThread;
    ImportBackground* m_pWorker;
    // the library imported into, and whether no import runs
    int m_nLibId;
    bool m_bIdle;
};
