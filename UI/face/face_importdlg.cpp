/*
 * Imports face library members from a CSV file in the background while a dialog shows progress.
 * The dialog starts an ImportBackground worker on its own QThread and drives it through queued
 * signals. Only the stop request is a direct call, which sets an atomic flag. The worker splits
 * the whole file and matches header titles to template columns and custom attributes. For each
 * data line it parses the cells, has the service check the photo, and imports the member; each
 * failed line travels to the dialog as a heap copy held in the dialog's PendingCopies. Progress
 * ends at exactly 100, which the dialog takes as the end of the import and the moment to let the
 * library page reload.
 */
#include "face_importdlg.h"
#include "svc_access.h"

#include "CommonUtil.h"
#include "csv_reader.h"
#include "face_filechooser.h"
#include "face_libform.h"
#include "face_messages.h"
#include "my_messag_box.h"
#include "txt_err_code.h"
#include "ui_face_importdlg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QThread>

#include <list>

namespace {

// The fixed columns of the template, as GetTemplateColText numbers them.
enum TemplateCol {
    ColName = 0,
    ColGender = 1,
    ColBirth = 2,
    ColCountry = 3,
    ColProvince = 4,
    ColCity = 5,
    ColIdType = 6,
    ColIdNo = 7,
    ColImagePath = 8,
    // The number of fixed columns; ParseFaceInfo walks from 0 up to this bound.
    ColFixedCount = 9
};

// The failed-items table: titles are translated where the table is built.
struct FailedColumn
{
    const char* pTitle;
    int nWidth;
};
// The last entry has width 0, so InitTable leaves that column's width to the header's stretching
// of the last section.
const FailedColumn kFailedColumns[] = {
    {QT_TRANSLATE_NOOP("FaceImportDlg", "Name"), 100},
    {QT_TRANSLATE_NOOP("FaceImportDlg", "Gender"), 70},
    {QT_TRANSLATE_NOOP("FaceImportDlg", "Date of Birth"), 100},
    {QT_TRANSLATE_NOOP("FaceImportDlg", "Native Place"), 90},
    {QT_TRANSLATE_NOOP("FaceImportDlg", "ID Type"), 90},
    {QT_TRANSLATE_NOOP("FaceImportDlg", "ID No."), 120},
    {QT_TRANSLATE_NOOP("FaceImportDlg", "Error Info"), 0},
};

} // namespace

// ---------------------------------------------------------------------------------------------
// ImportBackground

ImportBackground::ImportBackground(PendingCopies<CFaceInfo>* pCopies, QObject* parent)
    : QObject(parent), m_bStop(false), m_pCopies(pCopies)
{
}

int ImportBackground::FindColumn(const QStringList& lstHeader, const QString& strTitle)
{
    // An empty title would match every blank header cell, so it never matches.
    if (strTitle.isEmpty())
        return -1;
    for (int i = 0; i < lstHeader.size(); ++i) {
        const QString& strCell = lstHeader.at(i);
        // An exact match wins. Otherwise only a title starting with one of = + - @ may match a
        // cell that carries a leading apostrophe: "'-VIP" matches "-VIP", but "'VIP" does not
        // match "VIP".
        if (strCell == strTitle)
            return i;
        // A title such as "-VIP" comes back from a spreadsheet-safe writer as "'-VIP".
        if (strCell.size() > 1 && strCell.at(0) == QLatin1Char('\'') && strCell.midRef(1) == strTitle &&
            QStringLiteral("=+-@").contains(strTitle.at(0)))
            return i;
    }
    return -1;
}

int ImportBackground::SetFaceField(int nCol, const QString& strCell, CFaceInfo& info, const QString& strBaseDir)
{
    switch (nCol) {
    case ColName:
        info.m_strName = strCell.toStdString();
        return 0;
    case ColGender:
        // The template writes 0 for male, which becomes m_nGender 1; GetGenderText shows any
        // nonzero value as male. Any other text, blank included, gives 0.
        info.m_nGender = strCell == QLatin1String("0") ? 1 : 0;
        return 0;
    case ColBirth:
        info.m_strBirth = strCell.toStdString();
        return 0;
    case ColCountry:
        info.m_strCountry = strCell.toStdString();
        return 0;
    case ColProvince:
        info.m_strProvince = strCell.toStdString();
        return 0;
    case ColCity:
        info.m_strCity = strCell.toStdString();
        return 0;
    case ColIdType:
        // A cell that is not a number gives 0, the first ID type.
        info.m_nIdType = strCell.toInt();
        return 0;
    case ColIdNo:
        // Of the fixed fields only the ID number is required; an empty cell fails the line.
        if (strCell.isEmpty())
            return SVC_ERR_FACE_ID_EMPTY;
        info.m_strIdNo = strCell.toStdString();
        return 0;
    case ColImagePath: {
        // The stored photo name is the last part of the cell's path, whether or not the file
        // exists.
        info.m_strPhotoName = CCommonUtil::GetFileName(strCell).toStdString();
        // A path written relative belongs with the file that names it, not with wherever the
        // client happens to run.
        const QString strPath = strBaseDir.isEmpty() ? strCell : QDir(strBaseDir).filePath(strCell);
        // A missing file reports size 0 and passes this check, then fails to open below and
        // returns SVC_ERR_IO, as an empty cell does.
        if (QFileInfo(strPath).size() > kPhotoLimit)
            return SVC_ERR_IMAGE_TOO_LARGE;
        QFile file(strPath);
        if (strCell.isEmpty() || !file.open(QIODevice::ReadOnly))
            return SVC_ERR_IO;
        info.m_baPhoto = file.readAll();
        return 0;
    }
    default:
        // An out-of-range column is logged and ignored rather than failing the line.
        UI_LOG(3, QStringLiteral("Invalid template col [%1]").arg(nCol));
        return 0;
    }
}

int ImportBackground::ParseFaceInfo(const QStringList& lstHeader, const QStringList& lstCell, CFaceInfo& info,
                                    const QString& strBaseDir)
{
    // Each fixed column is looked up by every title it has in the shipped languages, current
    // language first, so a file written by a client in another language still imports. A column
    // absent from the header, or past the end of a short line, is skipped and its field keeps its
    // default.
    for (int nCol = 0; nCol < ColFixedCount; ++nCol) {
        int nAt = -1;
        for (const QString& strTitle : FaceLibForm::GetTemplateColTitles(nCol)) {
            nAt = FindColumn(lstHeader, strTitle);
            if (nAt >= 0)
                break;
        }
        if (nAt < 0 || nAt >= lstCell.size())
            continue;
        // The first failing cell ends the parse; fields set before it stay in info, so the
        // failed-lines table can show them.
        if (const int rc = SetFaceField(nCol, lstCell.at(nAt), info, strBaseDir))
            return rc;
    }
    std::list<CCustomProperty> lstProp;
    CServiceManager::GetInstance()->GetAllCustomProperty(lstProp);
    // Custom attributes are matched by their own names, and only while enabled. A value is stored
    // under the attribute's id; an attribute without a column is left out of the map.
    for (const CCustomProperty& prop : lstProp) {
        if (prop.m_bEnable != 1)
            continue;
        const int nAt = FindColumn(lstHeader, QString::fromStdString(prop.m_strName));
        if (nAt >= 0 && nAt < lstCell.size())
            info.m_mapCustom[prop.m_lId] = lstCell.at(nAt).toStdString();
    }
    return 0;
}

void ImportBackground::OnStopImport()
{
    m_bStop = true;
}

void ImportBackground::FailLine(const CFaceInfo& info, const QString& strError)
{
    emit show_error_msg(m_pCopies->Copy(info), strError);
}

void ImportBackground::OnImportFile(int nLibId, QString strFileName)
{
    // Cleared at the start so that a stop left over from an earlier import does not end this one.
    m_bStop = false;
    QFile file(strFileName);
    // A missing or unreadable file still ends with progress 100, which returns the dialog to idle.
    if (!QFileInfo(strFileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        emit set_progress(100);
        emit show_error_msg(tr("Please select a valid file."));
        UI_LOG(4, QStringLiteral("Open file [%1] failed").arg(strFileName));
        return;
    }
    if (m_bStop)
        return;
    // The whole file is split first, so quoted cells may span lines and progress counts lines.
    QList<QStringList> lstRows;
    CsvReader::Parse(file.readAll(), lstRows, nullptr, CsvReader::Lenient);
    file.close();
    // Fewer than two rows means a header alone or nothing at all; both are reported as empty.
    if (lstRows.size() < 2 || lstRows.first().isEmpty()) {
        emit set_progress(100);
        emit show_error_msg(tr("Empty file."));
        return;
    }
    const QStringList lstHeader = lstRows.takeFirst();
    // Relative photo paths are resolved against this folder.
    const QString strBaseDir = QFileInfo(strFileName).absolutePath();
    const int nLines = lstRows.size();
    int nShown = 0;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    for (int i = 0; i < nLines; ++i) {
        // A stop returns without progress 100 or the closing message; the side that asked for the
        // stop clears the page's importing state itself.
        if (m_bStop)
            return;
        CFaceInfo info;
        // Each step runs only if the one before it succeeded. A failing line is reported, and the
        // loop goes on with the next line.
        if (const int rc = ParseFaceInfo(lstHeader, lstRows.at(i), info, strBaseDir)) {
            FailLine(info, TxtErrCode::GetInstance()->GetErrorText(rc));
        } else if (m_bStop) {
            return;
        } else if (pSvc->FaceProcessPic(info) != 0) {
            FailLine(info, tr("Failed to parse image."));
        } else if (m_bStop) {
            return;
        } else if (const int rcImport = pSvc->FaceImport(nLibId, info)) {
            FailLine(info, TxtErrCode::GetInstance()->GetErrorText(rcImport));
        }
        // 100 belongs to the end alone: it is what tells the dialog the import is over.
        const int nProgress = static_cast<int>((i + 1) * 100LL / nLines);
        // With 250 lines, i = 0 and i = 1 both give 0, so nothing is sent until i = 2 gives 1.
        // With 3 lines the values are 33, 66 and a held-back 100. The 64-bit product keeps (i + 1)
        // * 100 from overflowing.
        if (nProgress != nShown && nProgress < 100) {
            nShown = nProgress;
            emit set_progress(nProgress);
        }
    }
    // After lines were read, this is the one place that sends 100.
    emit set_progress(100);
    emit show_error_msg(tr("Import finished."));
}

// ---------------------------------------------------------------------------------------------
// FaceImportDlg

FaceImportDlg::FaceImportDlg(int libId, QWidget* parent)
    : DialogEx(parent), ui(new Ui::FaceImportDlg), m_pThread(nullptr), m_pWorker(nullptr), m_nLibId(libId),
      m_bIdle(true)
{
    ui->setupUi(this);
    ui->labelTip->setObjectName(QStringLiteral("TipText"));
    ui->btnUpload->setObjectName(QStringLiteral("btnFirst"));
    ui->lineEdit->setObjectName(QStringLiteral("Edit"));
    ui->btnDownload->setObjectName(QStringLiteral("CommandBrowseBtn"));
    ui->progressBar->setObjectName(QStringLiteral("UploadProcessBar"));
    ui->btnClose->setObjectName(QStringLiteral("btnCancel"));
    ui->frameBottom->setObjectName(QStringLiteral("PanelBackgroud2_4"));

    // The worker has no parent, which moveToThread requires; the destructor deletes both the
    // thread and the worker by hand.
    m_pThread = new QThread;
    m_pWorker = new ImportBackground(&m_copies);
    m_pWorker->moveToThread(m_pThread);
    m_pThread->start();

    ui->progressBar->setRange(0, 100);
    ui->oProgress->hide();
    InitTable();

    // These signals come from the worker thread, so each is queued to run in the dialog's thread.
    connect(m_pWorker, qOverload<QString>(&ImportBackground::show_error_msg), this,
            qOverload<QString>(&FaceImportDlg::OnShowImportMsg), Qt::QueuedConnection);
    connect(m_pWorker, qOverload<CFaceInfo*, QString>(&ImportBackground::show_error_msg), this,
            qOverload<CFaceInfo*, QString>(&FaceImportDlg::OnShowImportMsg), Qt::QueuedConnection);
    // Queued without waiting: a worker that waited on the dialog could never be joined by it.
    connect(m_pWorker, &ImportBackground::set_progress, this, &FaceImportDlg::OnSetProgress, Qt::QueuedConnection);
    // Queued, so OnImportFile runs on the worker thread and the dialog stays responsive.
    connect(this, &FaceImportDlg::import_file, m_pWorker, &ImportBackground::OnImportFile, Qt::QueuedConnection);
    // Direct, so the flag is set at once from the dialog's thread; a queued stop would only be
    // delivered after OnImportFile returned.
    connect(this, &FaceImportDlg::SigStopImport, m_pWorker, &ImportBackground::OnStopImport, Qt::DirectConnection);
    connect(ui->btnDownload, &QPushButton::clicked, this, &FaceImportDlg::download_template);
}

FaceImportDlg::~FaceImportDlg()
{
    // Stops a running import and tells the page it may react to events again, without asking for a
    // reload now.
    if (!m_bIdle) {
        emit SigStopImport();
        emit RefreshLater(false, false);
    }
    // The worker looks at the flag before every blocking step, so the wait is one step long.
    m_pWorker->OnStopImport();
    // quit ends the event loop once the current slot returns, and wait blocks until then, so the
    // worker no longer runs when it is deleted.
    m_pThread->quit();
    m_pThread->wait();
    delete m_pThread;
    delete m_pWorker;
    delete ui;
}

void FaceImportDlg::InitTable()
{
    QTableWidget* pTable = ui->tableWidget;
    const int nCols = static_cast<int>(sizeof(kFailedColumns) / sizeof(kFailedColumns[0]));
    pTable->setColumnCount(nCols);
    QStringList lstTitle;
    for (const FailedColumn& col : kFailedColumns)
        lstTitle << tr(col.pTitle);
    pTable->setHorizontalHeaderLabels(lstTitle);
    // A title longer than its column in the current language widens the column rather than cut.
    for (int i = 0; i < nCols; ++i) {
        if (kFailedColumns[i].nWidth > 0)
            pTable->setColumnWidth(i, qMax(kFailedColumns[i].nWidth, pTable->horizontalHeader()->sectionSizeHint(i)));
    }
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    pTable->setMouseTracking(true);
    pTable->verticalHeader()->setDefaultSectionSize(25);
    pTable->verticalHeader()->hide();
    pTable->horizontalHeader()->setStretchLastSection(true);
}

void FaceImportDlg::on_btnBrowse_clicked()
{
    const QString strFile =
        FaceFileChooser::Choose(this, FaceFileChooser::Open, tr("Select File"), QString(), tr("Import File(*.csv)"));
    if (strFile.isEmpty())
        return;
    QString strShown;
    // The path shown in the edit is what on_btnUpload passes to the worker.
    CCommonUtil::ConvertFolderPath(strFile, strShown);
    ui->lineEdit->setText(strShown);
}

void FaceImportDlg::on_btnUpload_clicked()
{
    if (ui->lineEdit->text().isEmpty()) {
        MyMessagBox::ShowMsg(MyMessagBox::KindNotice, tr("Please select the file to import."));
        return;
    }
    // Clears the failures of any earlier import.
    ui->tableWidget->clearContents();
    ui->tableWidget->setRowCount(0);
    ui->btnBrowse->setEnabled(false);
    ui->btnUpload->setEnabled(false);
    ui->oProgress->show();
    ui->progressBar->setValue(0);
    m_bIdle = false;
    // Importing true: the page ignores member events until the import ends.
    emit RefreshLater(true, true);
    emit import_file(m_nLibId, ui->lineEdit->text());
}

bool FaceImportDlg::ConfirmClose()
{
    if (m_bIdle)
        return true;
    // Any answer but 1 keeps the import running and the dialog open.
    if (MyMessagBox::ShowMsg(MyMessagBox::KindYesNo, tr("Closing the page will stop face data import. Continue?")) != 1)
        return false;
    // The import may have ended while the question was open.
    if (!m_bIdle) {
        emit SigStopImport();
        // Unlike the destructor, this asks the page to reload at once.
        emit RefreshLater(false, true);
    }
    return true;
}

void FaceImportDlg::on_btnClose_clicked()
{
    if (ConfirmClose())
        reject();
}

void FaceImportDlg::OnCloseWindow()
{
    if (ConfirmClose())
        DialogEx::OnCloseWindow();
}

void FaceImportDlg::OnShowImportMsg(QString strErrMsg)
{
    facemsg::ShowFailure(strErrMsg);
}

void FaceImportDlg::OnShowImportMsg(CFaceInfo* pFaceInfo, QString strError)
{
    if (!pFaceInfo) {
        UI_LOG(4, QStringLiteral("pFaceInfo is null"));
        return;
    }
    // Takes the copy back from m_copies; the unique_ptr frees it when the slot returns.
    const std::unique_ptr<CFaceInfo> info = m_copies.Take(pFaceInfo);
    QTableWidget* pTable = ui->tableWidget;
    const int nRow = pTable->rowCount();
    pTable->insertRow(nRow);
    // Native place is country, province and city joined by spaces; the error goes in the last,
    // stretched column.
    const QStringList lstCell = {
        QString::fromStdString(info->m_strName),
        FaceLibForm::GetGenderText(info->m_nGender != 0),
        QString::fromStdString(info->m_strBirth),
        QStringLiteral("%1 %2 %3")
            .arg(QString::fromStdString(info->m_strCountry), QString::fromStdString(info->m_strProvince),
                 QString::fromStdString(info->m_strCity)),
        FaceLibForm::GetIdTypeText(info->m_nIdType),
        QString::fromStdString(info->m_strIdNo),
        strError,
    };
    for (int i = 0; i < lstCell.size(); ++i) {
        auto* pItem = new QTableWidgetItem(lstCell.at(i));
        // The tooltip carries the cell's full text, which a narrow column may cut.
        pItem->setToolTip(lstCell.at(i));
        pTable->setItem(nRow, i, pItem);
    }
}

void FaceImportDlg::OnSetProgress(int nProgress)
{
    ui->progressBar->setValue(nProgress);
    // Only 100 means the import is over: the controls come back, the dialog is idle, and the page
    // is asked to reload.
    if (nProgress != 100)
        return;
    ui->oProgress->hide();
    ui->btnBrowse->setEnabled(true);
    ui->btnUpload->setEnabled(true);
    m_bIdle = true;
    emit RefreshLater(false, true);
}
