/*
 * The pass-through record tab. Its conditions are a time range, with quick date buttons, and an
 * alarm source. The search runs through FaceRecordPage's count and page reads. Each page becomes a
 * grid of picture tiles whose column count follows the widget's width. Tile pictures are made once
 * per page into m_lstTilePic, and m_bGridShowsPage says whether the grid's tiles belong to this
 * page. That lets a resize or the detail panel opening only rearrange the tiles instead of
 * building them again. Clicking a tile shows its record in the detail panel beside the grid.
 */
#include "face_recordpassing.h"
#include "ui_face_recordpassing.h"

#include "face_exportprecordthread.h"
#include "face_filechooser.h"
#include "face_messages.h"
#include "face_recordpictures.h"
#include "face_showpictruewdt.h"
#include "pictablewidget.h"
#include "svc_access.h"
#include "txt_rc.h"

#include "CommonUtil.h"

#include <QDateTime>
#include <QEvent>
#include <QPainter>

#include <list>

namespace {

// Shared by both time edits and by the width measurement in the constructor.
const char* const kTimeFormat = "yyyy/MM/dd HH:mm:ss";
// A tile's picture area, the width its picture is scaled to, and its cell.
const int kPicWidth = 220;
const int kPicHeight = 270;
const int kScaledWidth = 230;
const int kCellWidth = 244;
const int kCellHeight = 294;

QTime EndOfDay()
{
    return QTime(23, 59, 59);
}

// The face at 230 pixels wide in its light frame; the fail picture when the face does not decode.
QPixmap TilePicture(const CFaceAlarmLogInfo& record)
{
    QPixmap pixFace;
    // A missing, undecodable or zero-width face falls back to the fail picture, so the next line
    // never divides by a zero face width.
    if (record.m_baFacePic.isEmpty() || !pixFace.loadFromData(record.m_baFacePic) || pixFace.width() <= 0)
        pixFace = QPixmap(facerecord::FailPicturePath());
    // The height keeps the aspect ratio at 230 wide: a 100 x 150 face becomes 230 x 345.
    const int nHeight = pixFace.height() * kScaledWidth / pixFace.width();
    QPixmap pixTile = pixFace.scaled(kScaledWidth, nHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter painter(&pixTile);
    painter.setPen(QPen(QColor(210, 210, 210), 2, Qt::SolidLine));
    // Corners at 0 and at width and height minus 1 keep the frame on the picture's edge pixels.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(kScaledWidth - 1, nHeight - 1)));
    return pixTile;
}

} // namespace

FaceRecordPassing::FaceRecordPassing(QWidget* parent)
    : FaceRecordPage(parent, FACE_RECORD_PASSING), ui(new Ui::FaceRecordPassing), m_nSelId(-1), m_bGridShowsPage(false)
{
    ui->setupUi(this);
    ui->exportBtn->SetIcons(QStringLiteral(":/pic/button/export.png"), QString(), QString());
    // The style sheet's names; the slots connected by the form's names stay connected.
    ui->queryBtn->setObjectName(QStringLiteral("btnFirst"));
    ui->resetBtn->setObjectName(QStringLiteral("btnFour"));
    ui->homeBtn->setObjectName(QStringLiteral("FirstPage"));
    ui->prevBtn->setObjectName(QStringLiteral("PrevPage"));
    ui->nextBtn->setObjectName(QStringLiteral("NextPage"));
    ui->lastBtn->setObjectName(QStringLiteral("LastPage"));
    for (QPushButton* pBtn : {ui->btnToday, ui->btnLast7Days, ui->btnLast1Month}) {
        pBtn->setObjectName(QStringLiteral("rcdformLabel1"));
        pBtn->setCheckable(true);
        // The filter sets the dates on the press; the clicked slots only mark which button is
        // checked.
        pBtn->installEventFilter(this);
    }
    ui->downframe->setObjectName(QStringLiteral("PanelBackgroud"));

    ui->tableWidget->clear();
    ui->tableWidget->setRowCount(0);
    ui->tableWidget->setColumnCount(0);
    ui->labelTotal->setText(tr("Total 0"));

    // The widest time the fields show, with room for the frame and the calendar button: at the
    // client's larger fonts 160 pixels would cut it.
    const QString strWidest = QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)).toString(QLatin1String(kTimeFormat));
    for (QDateTimeEdit* pEdit : {ui->oStartTimeEdit, ui->oEndTimeEdit}) {
        pEdit->setDisplayFormat(QLatin1String(kTimeFormat));
        pEdit->setDate(QDate::currentDate());
        // The field grows to the text's width plus 48 pixels, but never below 160.
        pEdit->setMinimumWidth(qMax(160, pEdit->fontMetrics().horizontalAdvance(strWidest) + 48));
    }
    ui->oEndTimeEdit->setTime(EndOfDay());
    // All condition inputs are enabled whatever the form file set.
    for (QWidget* pInput : std::initializer_list<QWidget*>{ui->oStartTimeEdit, ui->oEndTimeEdit, ui->oAlarmSrcEdit,
                                                           ui->btnToday, ui->btnLast7Days, ui->btnLast1Month})
        pInput->setEnabled(true);

    m_pager.Bind(ui->perPageNumberCombo, ui->pageEdit, ui->totalNumberLable, ui->homeBtn, ui->prevBtn, ui->nextBtn,
                 ui->lastBtn);
    ui->pageEdit->setMinimumWidth(40);
    // With m_nTotal at 0 and the box at 1 there is one page, so all four paging buttons start
    // disabled.
    m_pager.Update(m_nTotal);
    connect(ui->tableWidget, &PicTableWidget::picClicked, this, &FaceRecordPassing::OnCellClicked);
    connect(ui->pageEdit, &QLineEdit::editingFinished, this, &FaceRecordPassing::setCurrentPage);
    connect(ui->perPageNumberCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FaceRecordPassing::OnPerPageChanged);
}

FaceRecordPassing::~FaceRecordPassing()
{
    delete ui;
}

void FaceRecordPassing::InitPage()
{
    // The per-page choice is kept; only conditions, records and tiles are cleared.
    ResetConditions();
    m_lstRecord.clear();
    m_lstTilePic.clear();
    // Reset together with the list, so the next ShowRecords builds the grid rather than
    // rearranging stale tiles.
    m_bGridShowsPage = false;
    ui->tableWidget->clearContents();
    SetDetailVisible(false);
}

void FaceRecordPassing::ResetConditions()
{
    ui->oStartTimeEdit->setDate(QDate::currentDate());
    ui->oEndTimeEdit->setDateTime(QDateTime(QDate::currentDate(), EndOfDay()));
    ui->oAlarmSrcEdit->clear();
    // The box and count label are written directly, without m_pager.Update, so the buttons keep
    // their earlier state until the next page is shown.
    ui->pageEdit->setText(QStringLiteral("1"));
    ui->totalNumberLable->setText(QStringLiteral("/1"));
    ui->labelTotal->setText(tr("Total 0"));
}

void FaceRecordPassing::BuildQueryCond(CAlarmQueryCond& cond)
{
    cond.pageSize = m_pager.PageSize();
    cond.pageStart = 0;
    // Start and end go as toTime_t values turned into text.
    cond.items.emplace_back(1, 3, ToString(ui->oStartTimeEdit->dateTime().toTime_t()));
    cond.items.emplace_back(1, 4, ToString(ui->oEndTimeEdit->dateTime().toTime_t()));
    if (!ui->oAlarmSrcEdit->text().isEmpty())
        cond.items.emplace_back(3, 5, ui->oAlarmSrcEdit->text().toStdString());
    cond.items.emplace_back(1, 7, std::string());
}

// ---- conditions ----

bool FaceRecordPassing::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Acts on the press, before the button's clicked signal, and passes the event on so the click
    // still goes through.
    if (pEvent->type() == QEvent::MouseButtonPress) {
        const QDateTime dtNow = QDateTime::currentDateTime();
        QDate startDate;
        if (pWatched == ui->btnToday)
            startDate = dtNow.date();
        else if (pWatched == ui->btnLast7Days)
            startDate = dtNow.date().addDays(-6);
        else if (pWatched == ui->btnLast1Month)
            startDate = dtNow.date().addDays(-29);
        if (startDate.isValid()) {
            // Only the start's date moves; its time of day is the operator's.
            ui->oStartTimeEdit->setDate(startDate);
            // The end moves to today at 23:59:59 whatever it held.
            ui->oEndTimeEdit->setDateTime(QDateTime(dtNow.date(), EndOfDay()));
        }
    }
    return WaitTaskWidget::eventFilter(pWatched, pEvent);
}

void FaceRecordPassing::CheckQuickButton(QObject* pButton)
{
    // Works like an exclusive group: only the clicked button stays checked.
    for (QPushButton* pBtn : {ui->btnToday, ui->btnLast7Days, ui->btnLast1Month})
        pBtn->setChecked(pBtn == pButton);
}

void FaceRecordPassing::on_btnToday_clicked()
{
    CheckQuickButton(ui->btnToday);
}

void FaceRecordPassing::on_btnLast7Days_clicked()
{
    CheckQuickButton(ui->btnLast7Days);
}

void FaceRecordPassing::on_btnLast1Month_clicked()
{
    CheckQuickButton(ui->btnLast1Month);
}

// ---- search and paging ----

void FaceRecordPassing::on_queryBtn_clicked()
{
    Query();
}

void FaceRecordPassing::on_resetBtn_clicked()
{
    ResetConditions();
    // Reset, then search, so the reset at once shows today's records without a source filter.
    Query();
}

void FaceRecordPassing::Query()
{
    // Equal times are refused too, and then nothing is counted or read.
    if (ui->oStartTimeEdit->dateTime() >= ui->oEndTimeEdit->dateTime()) {
        facemsg::ShowFailure(tr("The start time should be earlier than the end time."));
        return;
    }
    // A new search starts from page 1. If CountSearch fails, the old page stays shown.
    m_pager.SetPageBox(1);
    if (CountSearch())
        QueryPage();
}

void FaceRecordPassing::ShowPage()
{
    // Tile pictures are made here once per page, and every rebuild in ShowRecords reuses them.
    m_lstTilePic.clear();
    m_bGridShowsPage = false;
    for (const CFaceAlarmLogInfo& record : m_lstRecord)
        m_lstTilePic << TilePicture(record);
    if (m_lstRecord.isEmpty()) {
        ui->labelTotal->setText(tr("Total 0"));
    } else {
        // The first record's offset comes from the box: page 3 at 16 a page gives 32, so a full
        // page shows "33 - 48 Total n". A box of 0 counts as page 1.
        const long long nFirst = m_pager.PageSize() * (qMax(1LL, m_pager.PageBox()) - 1);
        ui->labelTotal->setText(tr("%1 - %2 Total %3").arg(nFirst + 1).arg(nFirst + m_lstRecord.size()).arg(m_nTotal));
    }
    // A new page drops the selection and closes the detail panel, whose record may not be on it.
    m_nSelId = -1;
    if (ui->frameDetail->isVisible())
        SetDetailVisible(false);
    // Updated after the label, so the buttons match the box the label used.
    m_pager.Update(m_nTotal);
    ShowRecords();
}

// ---- grid and detail ----

void FaceRecordPassing::ShowRecords()
{
    PicTableWidget* pGrid = ui->tableWidget;
    const int nColumns = ColumnsForGrid();
    if (m_bGridShowsPage) {
        // The grid holds this page's tiles already: they move to their new cells.
        pGrid->ArrangeTiles(nColumns, kCellWidth, kCellHeight);
        return;
    }
    // Emptying the rows removes the old tiles before the new ones go in.
    pGrid->clear();
    pGrid->setRowCount(0);
    pGrid->setColumnCount(nColumns);
    // Ceiling division: 17 records in 4 columns make 5 rows.
    const int nRows = (m_lstRecord.size() + nColumns - 1) / nColumns;
    pGrid->setRowCount(nRows);
    for (int i = 0; i < m_lstRecord.size(); ++i) {
        const CFaceAlarmLogInfo& record = m_lstRecord.at(i);
        const int nRow = i / nColumns;
        const int nCol = i % nColumns;
        // The record's id is narrowed to int here; OnCellClicked widens it back to compare.
        auto* pTile = new FaceShowPictrueWdt(static_cast<int>(record.m_lId), false, pGrid->viewport());
        pTile->SetPicSize(kPicWidth, kPicHeight);
        pTile->SetAlarmSource(QString::fromStdString(record.m_strSrcName));
        pTile->SetTime(QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(record.m_tTime))));
        // value(i) gives a null pixmap if the picture list is shorter than the page.
        pTile->SetData({m_lstTilePic.value(i)}, QStringList());
        pGrid->setCellWidget(nRow, nCol, pTile);
        pGrid->setColumnWidth(nCol, kCellWidth);
        pGrid->setRowHeight(nRow, kCellHeight);
    }
    m_bGridShowsPage = true;
}

int FaceRecordPassing::ColumnsForGrid() const
{
    // A grid narrower than one cell still shows the records, one a row.
    return qMax(1, ui->tableWidget->width() / kCellStride);
}

void FaceRecordPassing::SetDetailVisible(bool bVisible)
{
    ui->frameDetail->setVisible(bVisible);
    // The layout is redone at once, so the grid's width is already final when ShowRecords reads it
    // next.
    if (layout() != nullptr) {
        layout()->invalidate();
        layout()->activate();
    }
}

void FaceRecordPassing::OnCellClicked(int nId)
{
    // The grid's int id is widened to compare with the record's id type.
    const long long lId = nId;
    for (CFaceAlarmLogInfo& record : m_lstRecord) {
        if (record.m_lId != lId)
            continue;
        m_nSelId = nId;
        ui->oDetailForm->SetAlarmInfo(record);
        // Opening the panel narrows the grid, so it is laid out again and the clicked tile
        // reselected. When the panel is already open, only the details change.
        if (ui->frameDetail->isHidden()) {
            SetDetailVisible(true);
            ShowRecords();
            ui->tableWidget->SelectById(nId);
        }
        return;
    }
    // An id not on this page closes the panel and lets the grid widen again.
    if (!ui->frameDetail->isHidden()) {
        SetDetailVisible(false);
        ShowRecords();
    }
}

void FaceRecordPassing::resizeEvent(QResizeEvent* event)
{
    // Each tile costs a style sheet's work: a width that keeps the column count keeps the grid,
    // which would be built again exactly as it stands.
    if (!m_bGridShowsPage || ColumnsForGrid() != ui->tableWidget->columnCount())
        ShowRecords();
    // The selection is restored after a rebuild, which would otherwise lose it.
    if (m_nSelId != -1)
        ui->tableWidget->SelectById(m_nSelId);
    WaitTaskWidget::resizeEvent(event);
}

// ---- export ----

void FaceRecordPassing::on_exportBtn_clicked()
{
    ExportSearch(tr("Export Pass-Thru Records"), tr("Pass-Thru Records"), tr("Pass-Thru Records(*.csv)"));
}

FaceRecordExportThread* FaceRecordPassing::MakeExportThread(const QString& strPath, int nCount)
{
    // nCount is the match count ExportSearch took in its own set.
    return new ExportRecordPassingThread(strPath, nCount);
}
