/*
 * A search page of alarm records whose widgets come from a form found by object name, so BindForm
 * has to run before any method that touches them, as every widget pointer starts null. The time
 * range with its three quick buttons and the source name each count only while their check box is
 * ticked, and they become items of a CAlarmQueryCond through AppendTimeItems, AppendSourceItem and
 * CloseQueryCond. A query is checked, counted, set back to page one and then fetched. ShowPage
 * refreshes the paging and rebuilds the grid at the column count given to BindForm, and a tile's
 * click shows its record in the detail frame.
 */
#include "face_recordquery.h"

#include "custom_icon_btn.h"
#include "face_filechooser.h"
#include "face_messages.h"
#include "face_recordexportthread.h"
#include "face_recordpictures.h"
#include "face_showpictruewdt.h"
#include "my_messag_box.h"
#include "pictablewidget.h"
#include "svc_access.h"
#include "txt_rc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtConcurrent>

#include <functional>

#include <list>

namespace {

// The display format of both time edits.
const char* const kTimeFormat = "yyyy/MM/dd HH:mm:ss";

// Today's date at the given time of day, in local time.
QDateTime TodayAt(const QTime& time)
{
    return QDateTime(QDate::currentDate(), time);
}

} // namespace

FaceRecordQuery::FaceRecordQuery(QWidget* parent)
    : FaceRecordPage(parent, kRecordType), m_pTimeChk(nullptr), m_pStartTimeEdit(nullptr), m_pEndTimeEdit(nullptr),
      m_pAlarmSrcChk(nullptr), m_pAlarmSrcEdit(nullptr), m_pPerPageCombo(nullptr), m_pPageEdit(nullptr),
      m_pTotalLabel(nullptr), m_pHomeBtn(nullptr), m_pPrevBtn(nullptr), m_pNextBtn(nullptr), m_pLastBtn(nullptr),
      m_pTable(nullptr), m_pFrameDetail(nullptr), m_nColumns(1)
{
}

FaceRecordQuery::~FaceRecordQuery() = default;

// Every name must match a child of this page's form, because each result is used directly;
// nColumns divides record indexes in ShowRecords, so it must be at least 1.
void FaceRecordQuery::BindForm(int nColumns, QWidget* pPagingBar, const QString& strPagingBarName)
{
    m_nColumns = nColumns;
    m_pTimeChk = findChild<QCheckBox*>(QStringLiteral("oTimeChk"));
    m_pStartTimeEdit = findChild<QDateTimeEdit*>(QStringLiteral("oStartTimeEdit"));
    m_pEndTimeEdit = findChild<QDateTimeEdit*>(QStringLiteral("oEndTimeEdit"));
    m_lstQuickBtn = {findChild<QPushButton*>(QStringLiteral("btnToday")),
                     findChild<QPushButton*>(QStringLiteral("btnLast7Days")),
                     findChild<QPushButton*>(QStringLiteral("btnLast1Month"))};
    m_pAlarmSrcChk = findChild<QCheckBox*>(QStringLiteral("oAlarmSrcChk"));
    m_pAlarmSrcEdit = findChild<QLineEdit*>(QStringLiteral("oAlarmSrcEdit"));
    m_pPerPageCombo = findChild<QComboBox*>(QStringLiteral("perPageNumberCombo"));
    m_pPageEdit = findChild<QLineEdit*>(QStringLiteral("pageEdit"));
    m_pTotalLabel = findChild<QLabel*>(QStringLiteral("totalNumberLable"));
    m_pHomeBtn = findChild<QPushButton*>(QStringLiteral("homeBtn"));
    m_pPrevBtn = findChild<QPushButton*>(QStringLiteral("prevBtn"));
    m_pNextBtn = findChild<QPushButton*>(QStringLiteral("nextBtn"));
    m_pLastBtn = findChild<QPushButton*>(QStringLiteral("lastBtn"));
    m_pTable = findChild<PicTableWidget*>(QStringLiteral("tableWidget"));
    m_pFrameDetail = findChild<QWidget*>(QStringLiteral("frameDetail"));
    auto* pExportBtn = findChild<CustomIconBtn*>(QStringLiteral("exportBtn"));
    auto* pQueryBtn = findChild<QPushButton*>(QStringLiteral("queryBtn"));
    auto* pResetBtn = findChild<QPushButton*>(QStringLiteral("resetBtn"));

    pExportBtn->SetIcons(QStringLiteral(":/pic/button/export.png"), QString(), QString());
    pExportBtn->setIconSize(QSize(24, 24));
    for (QDateTimeEdit* pEdit : {m_pStartTimeEdit, m_pEndTimeEdit})
        pEdit->setDisplayFormat(QLatin1String(kTimeFormat));
    // The default range is the whole of today, from midnight to 23:59:59.
    m_pStartTimeEdit->setDateTime(TodayAt(QTime(0, 0, 0)));
    m_pEndTimeEdit->setDateTime(TodayAt(QTime(23, 59, 59)));
    m_pager.Bind(m_pPerPageCombo, m_pPageEdit, m_pTotalLabel, m_pHomeBtn, m_pPrevBtn, m_pNextBtn, m_pLastBtn);
    m_pFrameDetail->hide();

    // The style sheet's names; the slots connected by the Designer names stay connected.
    pQueryBtn->setObjectName(QStringLiteral("btnFirst"));
    pResetBtn->setObjectName(QStringLiteral("btnFour"));
    for (QPushButton* pBtn : m_lstQuickBtn)
        pBtn->setObjectName(QStringLiteral("QuickSearchBtn"));
    m_pHomeBtn->setObjectName(QStringLiteral("FirstPage"));
    m_pPrevBtn->setObjectName(QStringLiteral("PrevPage"));
    m_pNextBtn->setObjectName(QStringLiteral("NextPage"));
    m_pLastBtn->setObjectName(QStringLiteral("LastPage"));
    pPagingBar->setObjectName(strPagingBarName);

    // Running the enable slots once makes the inputs match their check boxes before any change
    // signal is connected.
    UpdatePageState();
    setTimeEnabled_slot();
    setDevNameEnabled_slot();
    connect(m_pTimeChk, &QCheckBox::stateChanged, this, &FaceRecordQuery::setTimeEnabled_slot);
    connect(m_pAlarmSrcChk, &QCheckBox::stateChanged, this, &FaceRecordQuery::setDevNameEnabled_slot);
    connect(m_pTable, &PicTableWidget::picClicked, this, &FaceRecordQuery::OnCellClicked);
    connect(m_pPageEdit, &QLineEdit::editingFinished, this, &FaceRecordQuery::setCurrentPage);
    connect(m_pPerPageCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FaceRecordQuery::OnPerPageChanged);
}

void FaceRecordQuery::InitPage()
{
    ResetConditions();
    m_lstRecord.clear();
    m_pTable->clear();
    m_pTable->setRowCount(0);
    m_pFrameDetail->hide();
}

void FaceRecordQuery::ResetConditions()
{
    m_pTimeChk->setChecked(false);
    m_pAlarmSrcChk->setChecked(false);
    // Only the date changes: the edit keeps its time of day, which is midnight from BindForm
    // unless the user edited it.
    m_pStartTimeEdit->setDate(QDate::currentDate());
    m_pEndTimeEdit->setDateTime(TodayAt(QTime(23, 59, 59)));
    m_pAlarmSrcEdit->clear();
    m_pPageEdit->setText(QStringLiteral("1"));
    m_pTotalLabel->setText(QStringLiteral("/1"));
}

void FaceRecordQuery::AppendTimeItems(CAlarmQueryCond& cond) const
{
    // Without the time box ticked, no time item is added; the times are sent as seconds since the
    // epoch.
    if (!m_pTimeChk->isChecked())
        return;
    cond.items.emplace_back(1, 3, ToString(m_pStartTimeEdit->dateTime().toTime_t()));
    cond.items.emplace_back(1, 4, ToString(m_pEndTimeEdit->dateTime().toTime_t()));
}

void FaceRecordQuery::AppendSourceItem(CAlarmQueryCond& cond) const
{
    // A ticked box with an empty name adds no item.
    if (m_pAlarmSrcChk->isChecked() && !m_pAlarmSrcEdit->text().isEmpty())
        cond.items.emplace_back(3, 5, m_pAlarmSrcEdit->text().toStdString());
}

// Every query closes with the alarm type and an empty item, and it always asks for the first page
// at the pager's page size.
void FaceRecordQuery::CloseQueryCond(CAlarmQueryCond& cond, const char* pszAlarmType) const
{
    cond.items.emplace_back(2, 0, pszAlarmType);
    cond.items.emplace_back(1, 7, std::string());
    cond.pageSize = m_pager.PageSize();
    cond.pageStart = 0;
}

void FaceRecordQuery::setTimeEnabled_slot()
{
    const bool bOn = m_pTimeChk->isChecked();
    m_pStartTimeEdit->setEnabled(bOn);
    m_pEndTimeEdit->setEnabled(bOn);
    for (QPushButton* pBtn : m_lstQuickBtn)
        pBtn->setEnabled(bOn);
}

void FaceRecordQuery::setDevNameEnabled_slot()
{
    m_pAlarmSrcEdit->setEnabled(m_pAlarmSrcChk->isChecked());
}

void FaceRecordQuery::on_btnToday_clicked()
{
    m_pStartTimeEdit->setDate(QDate::currentDate());
    m_pEndTimeEdit->setDateTime(TodayAt(QTime(23, 59, 59)));
}

void FaceRecordQuery::on_btnLast7Days_clicked()
{
    // Seven days counting today: on the 10th, the start date is the 4th; the month button goes
    // back 29 days in the same way, for thirty days.
    m_pStartTimeEdit->setDate(QDate::currentDate().addDays(-6));
    m_pEndTimeEdit->setDateTime(TodayAt(QTime(23, 59, 59)));
}

void FaceRecordQuery::on_btnLast1Month_clicked()
{
    m_pStartTimeEdit->setDate(QDate::currentDate().addDays(-29));
    m_pEndTimeEdit->setDateTime(TodayAt(QTime(23, 59, 59)));
}

void FaceRecordQuery::on_queryBtn_clicked()
{
    // A start equal to or later than the end is refused; with the time box unticked, the times are
    // not compared.
    if (m_pTimeChk->isChecked() && m_pStartTimeEdit->dateTime() >= m_pEndTimeEdit->dateTime()) {
        facemsg::ShowFailure(tr("The start time should be earlier than the end time."));
        return;
    }
    // When the count fails, the page number and the records already shown stay as they were.
    if (!CountSearch())
        return;
    m_pager.SetPageBox(1);
    QueryPage();
}

void FaceRecordQuery::on_resetBtn_clicked()
{
    // The cleared conditions tick neither box, so this query has no time or source item.
    ResetConditions();
    on_queryBtn_clicked();
}

void FaceRecordQuery::ShowPage()
{
    // The detail may belong to a record that is not on the new page.
    m_pFrameDetail->hide();
    UpdatePageState();
    ShowRecords();
}

void FaceRecordQuery::UpdatePageState()
{
    m_pager.Update(m_nTotal);
}

void FaceRecordQuery::ShowRecords()
{
    m_pTable->clear();
    m_pTable->setRowCount(0);
    m_pTable->setColumnCount(m_nColumns);
    // Decoding is most of a page's cost; the pictures of the tiles are decoded side by side.
    const std::function<QList<QImage>(const CFaceAlarmLogInfo&)> fnPictures = [this](const CFaceAlarmLogInfo& record) {
        return TilePictures(record);
    };
    // blockingMapped waits for every record and keeps their order, so entry i belongs to
    // m_lstRecord[i].
    const QList<QList<QImage>> lstPictures =
        QtConcurrent::blockingMapped<QList<QList<QImage>>>(m_lstRecord, fnPictures);
    int nRows = 0;
    for (int i = 0; i < m_lstRecord.size(); ++i) {
        // Records fill the grid row by row: with 3 columns, record 7 goes to row 2, column 1, and
        // a new row is inserted the first time its index is reached.
        const int nRow = i / m_nColumns;
        if (nRow >= nRows) {
            m_pTable->insertRow(nRow);
            nRows = nRow + 1;
        }
        const CFaceAlarmLogInfo& record = m_lstRecord.at(i);
        auto* pTile = new FaceShowPictrueWdt(static_cast<int>(record.m_lId), false);
        pTile->SetPicSize(facerecord::kTileWidth, facerecord::kTileHeight);
        QList<QPixmap> lstPixmap;
        for (const QImage& image : lstPictures.at(i))
            lstPixmap << QPixmap::fromImage(image);
        pTile->SetData(lstPixmap, TileTexts(record));
        // The tile grows below its pictures for the text lines, which it would otherwise cut.
        pTile->setFixedSize(pTile->sizeHint());
        m_pTable->setCellWidget(nRow, i % m_nColumns, pTile);
    }
    // With no records the table ends with zero rows.
    m_pTable->setRowCount(nRows);
    m_pTable->resizeRowsToContents();
    m_pTable->resizeColumnsToContents();
}

void FaceRecordQuery::OnCellClicked(int nId)
{
    m_pFrameDetail->hide();
    // Only the records of the page shown are searched; an id that is not among them leaves the
    // detail hidden.
    const long long lId = nId;
    for (const CFaceAlarmLogInfo& record : m_lstRecord) {
        if (record.m_lId == lId) {
            ShowDetail(record);
            m_pFrameDetail->show();
            return;
        }
    }
}

void FaceRecordQuery::on_exportBtn_clicked()
{
    ExportSearch(tr("Export Alarm Records"), ExportFileName(), tr("Alarm Records(*.csv)"));
}
