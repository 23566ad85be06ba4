/*
 * Runs the multi-mode download dialog. From the playback page's records, tags and locks it builds
 * the file, time, tag or lock page that nMode allows, each a table of checkable rows whose cells
 * store the values needed to download. OK reads the speed, walks the checked rows of the page
 * whose mode button is checked and hands each row to one shared DownloadStarter. The speed is
 * saved and the dialog accepted only when at least one task started. Mode 100 shows only tags, 200
 * only locks, 0 files and times, and any other value files alone.
 */
#include "record_download.h"
#include "svc_access.h"
#include "ui_record_download.h"

#include "CommonUtil.h"
#include "DeviceBeans.h"
#include "ServiceManager.h"
#include "by_file_item.h"
#include "custom_edit.h"
#include "download_starter.h"
#include "pop_info.h"
#include "txt_rc.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QThread>

namespace {

// Indices of the stacked widget's pages that the mode buttons switch between.
enum { PageFile = 0, PageTime = 1, PageTag = 2, PageLock = 3 };

void ShowDownloadMsg(int nKind, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, "", -1, ""));
}

// Widths are set only for the first lstWidth columns; later columns keep their default width, as
// the Operation and Stop After columns do here.
void SetColumns(QTableWidget* pTable, const QStringList& lstHeader, const QList<int>& lstWidth)
{
    pTable->setColumnCount(lstHeader.size());
    pTable->setHorizontalHeaderLabels(lstHeader);
    for (int i = 0; i < lstWidth.size(); ++i)
        pTable->setColumnWidth(i, lstWidth[i]);
    pTable->verticalHeader()->hide();
}

} // namespace

// Copies the records, tags and locks along with the current record's channel, type and span, which
// the time page's rows default to. The four mode buttons form one exclusive group, so at most one
// page is chosen at a time.
RecordDownload::RecordDownload(const QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& records,
                               const CRecordBean& currentRecord, const std::map<CHN_ID, RECORDTAG_LIST>& tags,
                               const std::map<CHN_ID, RECORDLOCK_LIST>& locks, int nMode, QWidget* parent)
    : DialogEx(parent), ui(new Ui::RecordDownload), m_pModeGroup(nullptr), m_nMode(nMode),
      m_lChnId(currentRecord.lChnId), m_nRecordType(currentRecord.enType), m_lBeginTime(currentRecord.lBeginTime),
      m_lEndTime(currentRecord.lEndTime), m_mapRecords(records), m_mapTags(tags), m_mapLocks(locks), m_nSpeed(0)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_pModeGroup = new QButtonGroup(this);
    m_pModeGroup->setExclusive(true);
    for (QPushButton* pBtn : {ui->btnByFile, ui->btnByTime, ui->btnByTag, ui->btnByLock}) {
        pBtn->setCheckable(true);
        m_pModeGroup->addButton(pBtn);
    }

    InitMode(m_nMode);

    for (QPushButton* pBtn : {ui->btnByFile, ui->btnByTime, ui->btnByTag, ui->btnByLock}) {
        pBtn->setObjectName(QStringLiteral("CustomTabBtn2"));
        // Any mode button's click goes to OnChangeType, which reads which button is now checked.
        connect(pBtn, &QPushButton::clicked, this, &RecordDownload::OnChangeType);
    }
    ui->btnAdd->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"),
                         QString());
    connect(ui->btnAdd, &QPushButton::clicked, this, &RecordDownload::OnAddTimeRow);
    connect(ui->btnOk, &QPushButton::clicked, this, &RecordDownload::OnDownBtnClicked);

    // A failed read leaves 0, shown as Normal.
    int nSpeed = 0;
    DownloadStarter::LoadSpeed(nSpeed);
    DownloadStarter::ShowSpeed(nSpeed, ui->radioNormal, ui->radioHigh, ui->radioTop);
}

RecordDownload::~RecordDownload()
{
    delete ui;
}

// Gives an empty name when the library cannot report the channel; the stored name is decoded as
// UTF-8.
void RecordDownload::GetChannelName(CHN_ID lChnId, QString& strName)
{
    CChannelBean oChn;
    strName = CServiceManager::GetInstance()->GetChnInfo(lChnId, oChn) == 0
                  ? QString::fromUtf8(oChn.m_strChnName.c_str())
                  : QString();
}

// The file table adds a Source column (6) whose stored value DownloadByFile passes on as the
// record source.
void RecordDownload::InitFileColumns()
{
    SetColumns(ui->tableFile,
               {QStringLiteral("√"), tr("Video Channel"), tr("Start Time"), tr("End Time"), tr("Total Length"),
                tr("Recording Type"), tr("Source")},
               {20, 180, 140, 140, 120, 120, 100});
    ByFileItem::SetUpColumns(ui->tableFile, 1, 5);
}

// Shows the mode buttons nMode allows and fills their pages once. Example: nMode 0 shows File and
// Time, fills the file rows and one time row, and opens the File page; nMode 100 shows only Tag
// and opens the Tag page. The file columns are set up in every mode.
void RecordDownload::InitMode(int nMode)
{
    InitFileColumns();
    const bool bFile = nMode != 100 && nMode != 200;
    const bool bTime = nMode == 0;
    ui->btnByFile->setVisible(bFile);
    ui->btnByTime->setVisible(bTime);
    ui->btnByTag->setVisible(nMode == 100);
    ui->btnByLock->setVisible(nMode == 200);

    if (bFile) {
        ui->tableFile->setUpdatesEnabled(false);
        // One row per record, grouped by channel and then by source, both in the maps' key order;
        // each channel's name is read once.
        for (auto it = m_mapRecords.cbegin(); it != m_mapRecords.cend(); ++it) {
            QString strName;
            GetChannelName(it.key(), strName);
            for (const RECORD_LIST& lst : it.value()) {
                for (const CRecordBean& rec : lst)
                    AddFileRow(rec, strName);
            }
        }
        ui->tableFile->setUpdatesEnabled(true);
        ui->btnByFile->setChecked(true);
        ui->stackedWidget->setCurrentIndex(PageFile);
    }
    if (bTime) {
        SetColumns(ui->tableTime, {QStringLiteral("√"), tr("Start Time"), tr("End Time"), tr("Operation")},
                   {20, 200, 200});
        // The time page starts with one row spanning the current record.
        AddTimeRow(m_lBeginTime, m_lEndTime);
    }
    if (nMode == 100) {
        SetColumns(ui->tableTag,
                   {QStringLiteral("√"), tr("Channel Name"), tr("Tag Name"), tr("Tag Time"), tr("Start Before(s)"),
                    tr("Stop After(s)")},
                   {20, 180, 180, 150, 150});
        for (const auto& kv : m_mapTags) {
            QString strName;
            GetChannelName(kv.first, strName);
            for (const CPlaybackTagInfo& tag : kv.second)
                AddTagRow(tag, strName);
        }
        ByFileItem::SetUpColumns(ui->tableTag, 2, -1);
        ui->btnByTag->setChecked(true);
        ui->stackedWidget->setCurrentIndex(PageTag);
    }
    if (nMode == 200) {
        SetColumns(ui->tableLock,
                   {QStringLiteral("√"), tr("Channel Name"), tr("Start Time"), tr("End Time"), tr("Total Length"),
                    tr("Description")},
                   {20, 180, 140, 140, 150, 100});
        for (const auto& kv : m_mapLocks) {
            QString strName;
            GetChannelName(kv.first, strName);
            for (const CPlaybackLockInfo& lock : kv.second)
                AddLockRow(lock, strName);
        }
        ui->btnByLock->setChecked(true);
        ui->stackedWidget->setCurrentIndex(PageLock);
    }
}

// Appends a row filled like the multi-download table's, plus the storage source, whose value is
// stored in column 6.
void RecordDownload::AddFileRow(const CRecordBean& rec, const QString& strChnName)
{
    QTableWidget* pTable = ui->tableFile;
    const int nRow = pTable->rowCount();
    pTable->insertRow(nRow);
    ByFileItem::FillRecordRow(pTable, nRow, rec, strChnName);
    pTable->setItem(nRow, 6, ByFileItem::MakeCell(TxtRc::GetStorageSourceName(rec.enSrc), rec.enSrc));
}

// Appends a checkable row of two date-time edits and a delete button. The edits, not table items,
// hold the times, which DownloadByTime reads back through cellWidget.
void RecordDownload::AddTimeRow(N_TIME_T tBegin, N_TIME_T tEnd)
{
    QTableWidget* pTable = ui->tableTime;
    const int nRow = pTable->rowCount();
    pTable->insertRow(nRow);
    ByFileItem::AddCheckCell(pTable, nRow);
    int nColumn = 1;
    for (N_TIME_T t : {tBegin, tEnd}) {
        auto* pEdit = new QDateTimeEdit(pTable);
        pEdit->setDisplayFormat(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        pEdit->setCalendarPopup(true);
        pEdit->setObjectName(QStringLiteral("PopupDateTimeEdit"));
        // fromSecsSinceEpoch gives local time, so the edit shows the record's wall-clock time.
        pEdit->setDateTime(QDateTime::fromSecsSinceEpoch(t));
        pTable->setCellWidget(nRow, nColumn++, pEdit);
    }
    auto* pCell = new QWidget(pTable);
    auto* pLayout = new QHBoxLayout(pCell);
    pLayout->setContentsMargins(0, 0, 0, 0);
    auto* pDel = new QPushButton(pCell);
    pDel->setObjectName(QStringLiteral("IconOperatorBtn_Del"));
    pLayout->addWidget(pDel, 0, Qt::AlignCenter);
    // All delete buttons share one slot, which finds its row from the button's position.
    connect(pDel, &QPushButton::clicked, this, &RecordDownload::OnBtnTimeloadItemDel);
    pTable->setCellWidget(nRow, 3, pCell);
}

// Stores the tag's channel id in column 1 and its time in column 3, which DownloadByTag reads. The
// before and after seconds are range-limited edits that start at 30 each.
void RecordDownload::AddTagRow(const CPlaybackTagInfo& tag, const QString& strChnName)
{
    QTableWidget* pTable = ui->tableTag;
    const int nRow = pTable->rowCount();
    pTable->insertRow(nRow);
    ByFileItem::AddCheckCell(pTable, nRow);
    pTable->setItem(nRow, 1, ByFileItem::MakeCell(strChnName, tag.lChnId));
    pTable->setItem(nRow, 2, ByFileItem::MakeCell(QString::fromUtf8(tag.strTagName.c_str()), tag.lTagTime));
    pTable->setItem(nRow, 3, ByFileItem::MakeCell(ByFileItem::TimeText(tag.lTagTime), tag.lTagTime));
    for (int nColumn : {4, 5}) {
        auto* pEdit = new CustomEdit(pTable);
        pEdit->SetNumRange(600, 5);
        pEdit->setText(QStringLiteral("30"));
        pTable->setCellWidget(nRow, nColumn, pEdit);
    }
}

// The stored length is end minus begin in seconds: begin 1000 and end 1600 give 600.
void RecordDownload::AddLockRow(const CPlaybackLockInfo& lock, const QString& strChnName)
{
    QTableWidget* pTable = ui->tableLock;
    const int nRow = pTable->rowCount();
    pTable->insertRow(nRow);
    ByFileItem::AddCheckCell(pTable, nRow);
    pTable->setItem(nRow, 1, ByFileItem::MakeCell(strChnName, lock.lChnId));
    pTable->setItem(nRow, 2, ByFileItem::MakeCell(ByFileItem::TimeText(lock.lBeginTime), lock.lBeginTime));
    pTable->setItem(nRow, 3, ByFileItem::MakeCell(ByFileItem::TimeText(lock.lEndTime), lock.lEndTime));
    const int nLength = lock.lEndTime - lock.lBeginTime;
    pTable->setItem(nRow, 4, ByFileItem::MakeCell(ByFileItem::LengthText(nLength), nLength));
    pTable->setItem(nRow, 5, ByFileItem::MakeCell(QString::fromUtf8(lock.strRemarks.c_str()), 0));
}

// Shows the page of whichever mode button is checked; when none of the first three is checked, the
// lock page is shown.
void RecordDownload::OnChangeType()
{
    if (ui->btnByFile->isChecked())
        ui->stackedWidget->setCurrentIndex(PageFile);
    else if (ui->btnByTime->isChecked())
        ui->stackedWidget->setCurrentIndex(PageTime);
    else if (ui->btnByTag->isChecked())
        ui->stackedWidget->setCurrentIndex(PageTag);
    else
        ui->stackedWidget->setCurrentIndex(PageLock);
}

void RecordDownload::OnAddTimeRow()
{
    AddTimeRow(m_lBeginTime, m_lEndTime);
}

// The sender is a delete button; its parent cell widget sits inside the row, and indexAt maps that
// widget's position to the row to remove.
void RecordDownload::OnBtnTimeloadItemDel()
{
    auto* pBtn = qobject_cast<QWidget*>(sender());
    if (pBtn == nullptr || pBtn->parentWidget() == nullptr)
        return;
    const QModelIndex index = ui->tableTime->indexAt(pBtn->parentWidget()->pos());
    if (!index.isValid())
        return;
    ui->tableTime->removeRow(index.row());
}

// Starts one task per checked file row with its stored channel, source, type and span, and sets
// bTicked at the first checked row. A checked row without a channel item logs and ends the walk,
// so later rows do not start.
void RecordDownload::DownloadByFile(DownloadStarter& starter, bool& bTicked)
{
    QTableWidget* pTable = ui->tableFile;
    for (int nRow = 0; nRow < pTable->rowCount(); ++nRow) {
        if (!ui->tableFile->IsRowChecked(nRow))
            continue;
        bTicked = true;
        if (pTable->item(nRow, 1) == nullptr) {
            UI_LOG(4, QStringLiteral("pItem is null"));
            return;
        }
        starter.Start(ByFileItem::ValueAt(pTable, nRow, 1), static_cast<int>(ByFileItem::ValueAt(pTable, nRow, 6)),
                      static_cast<int>(ByFileItem::ValueAt(pTable, nRow, 5)),
                      static_cast<N_TIME_T>(ByFileItem::ValueAt(pTable, nRow, 2)),
                      static_cast<N_TIME_T>(ByFileItem::ValueAt(pTable, nRow, 3)));
    }
}

// Every task here uses the current record's channel and type from the devices' recordings, with
// the span read from the row's edits. A checked row whose start is not before its end shows a
// message and ends the walk; rows before it have already started.
void RecordDownload::DownloadByTime(DownloadStarter& starter, bool& bTicked)
{
    QTableWidget* pTable = ui->tableTime;
    for (int nRow = 0; nRow < pTable->rowCount(); ++nRow) {
        if (!ui->tableTime->IsRowChecked(nRow))
            continue;
        bTicked = true;
        auto* pBegin = qobject_cast<QDateTimeEdit*>(pTable->cellWidget(nRow, 1));
        auto* pEnd = qobject_cast<QDateTimeEdit*>(pTable->cellWidget(nRow, 2));
        if (pBegin == nullptr || pEnd == nullptr) {
            UI_LOG(4, QStringLiteral("pDateTime is null"));
            return;
        }
        const auto tBegin = static_cast<N_TIME_T>(pBegin->dateTime().toSecsSinceEpoch());
        const auto tEnd = static_cast<N_TIME_T>(pEnd->dateTime().toSecsSinceEpoch());
        if (tBegin >= tEnd) {
            ShowDownloadMsg(1, tr("The start time should be earlier than the end time."));
            return;
        }
        starter.Start(m_lChnId, RECORD_SRC_DEVICE, m_nRecordType, tBegin, tEnd);
    }
}

// Each checked tag becomes a span from the tag time minus the row's first edit to the tag time
// plus its second, taken from the center's recordings, all types. Example: a tag at 5000 with 30
// and 30 gives 4970 to 5030. A missing edit counts as 0 seconds for its side.
void RecordDownload::DownloadByTag(DownloadStarter& starter, bool& bTicked)
{
    QTableWidget* pTable = ui->tableTag;
    for (int nRow = 0; nRow < pTable->rowCount(); ++nRow) {
        if (!ui->tableTag->IsRowChecked(nRow))
            continue;
        bTicked = true;
        int nSeconds[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            if (auto* pEdit = qobject_cast<CustomEdit*>(pTable->cellWidget(nRow, 4 + i))) {
                // A value still being typed is brought into its range as leaving the editor would.
                pEdit->OnEditEnd();
                nSeconds[i] = pEdit->text().toInt();
            }
        }
        const auto tTag = static_cast<N_TIME_T>(ByFileItem::ValueAt(pTable, nRow, 3));
        starter.Start(ByFileItem::ValueAt(pTable, nRow, 1), RECORD_SRC_CENTER, RECORD_TYPE_ALL, tTag - nSeconds[0],
                      tTag + nSeconds[1]);
    }
}

// Each checked lock downloads its stored begin to end from the center's recordings, all types.
void RecordDownload::DownloadByLock(DownloadStarter& starter, bool& bTicked)
{
    QTableWidget* pTable = ui->tableLock;
    for (int nRow = 0; nRow < pTable->rowCount(); ++nRow) {
        if (!ui->tableLock->IsRowChecked(nRow))
            continue;
        bTicked = true;
        starter.Start(ByFileItem::ValueAt(pTable, nRow, 1), RECORD_SRC_CENTER, RECORD_TYPE_ALL,
                      static_cast<N_TIME_T>(ByFileItem::ValueAt(pTable, nRow, 2)),
                      static_cast<N_TIME_T>(ByFileItem::ValueAt(pTable, nRow, 3)));
    }
}

// The checked mode button picks the page to walk. A page with nothing checked warns and keeps the
// dialog open; otherwise the dialog's fate rests on the starter's counts.
void RecordDownload::OnDownBtnClicked()
{
    // Kept in m_nSpeed so SaveSpeed writes back the speed the tasks were started with.
    m_nSpeed = DownloadStarter::CheckedSpeed(ui->radioNormal, ui->radioTop);

    DownloadStarter starter(m_nSpeed);
    bool bTicked = false;
    if (ui->btnByFile->isChecked())
        DownloadByFile(starter, bTicked);
    else if (ui->btnByTime->isChecked())
        DownloadByTime(starter, bTicked);
    else if (ui->btnByTag->isChecked())
        DownloadByTag(starter, bTicked);
    else
        DownloadByLock(starter, bTicked);

    if (!bTicked) {
        ShowDownloadMsg(0, tr("Please select at least one item."));
        return;
    }
    // A refused start is not a start: its error is shown, and without any start the dialog stays.
    starter.ShowFirstRefusal();
    if (starter.StartedCount() == 0)
        return;
    SaveSpeed();
    accept();
}

// DownloadStarter::SaveSpeed re-reads record 3 before writing and shows its own failure.
void RecordDownload::SaveSpeed()
{
    DownloadStarter::SaveSpeed(m_nSpeed);
}

void RecordDownload::on_btnCancel_clicked()
{
    reject();
}
