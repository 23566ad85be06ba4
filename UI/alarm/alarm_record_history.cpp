/*
 * Lets the operator search stored alarms, page through the results, view or acknowledge the
 * checked records, and export the last successful search to a CSV file. A search goes through
 * BuildQueryCond, then Query, which asks the service for the total count, then refreshBtnData,
 * which fetches only the rows of the page on show. The model and the delegate both read
 * m_lstRecords, so every change to that list is followed by a model Refresh. An export keeps three
 * things alive together: the worker, a repeating timer that asks it for batches, and the open
 * writer. IsExportSucceed and EndExport end all three at once.
 */
#include "alarm_record_history.h"

#include "ui_alarm_record_history.h"

#include "alarm_common.h"
#include "alarm_history_delegate.h"
#include "alarm_history_model_ex.h"
#include "alarm_level_check.h"
#include "alarm_record_confirm_dlg.h"
#include "alarm_record_form.h"
#include "alarm_record_history_detail_info_dlg.h"
#include "alarm_sub_type.h"
#include "csv_writer.h"
#include "pop_info.h"
#include "progress_bar_dialog.h"
#include "request_export.h"
#include "txt_err_code.h"
#include "txt_rc.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QIntValidator>
#include <QListView>
#include <QPointer>
#include <QTimer>

namespace {

// One level check box is built per level, numbered 0 to 4, after the Select All box.
const int kHistoryLevelCount = 5;
const int kRowHeight = 30;
// Codes from here on name a group of alarm types, not a type.
const long long kFirstGroupCode = 1203;
// Used both as the date-time edits' display format and, through them, as the form that the filter
// times are read back in.
const char* const kTimeFormat = "yyyy/MM/dd HH:mm:ss";

// A function-local static, so a chooser set through SetFileChooser applies to every page. An empty
// std::function makes exportFileBtn_slot fall back to QFileDialog.
AlarmRecordHistory::FileChooser& Chooser()
{
    static AlarmRecordHistory::FileChooser s_chooser;
    return s_chooser;
}

// Produces a comma-separated list with no trailing comma: {1, 2, 3} gives "1,2,3", and an empty
// list gives an empty string.
std::string Join(const QList<qint64>& lst)
{
    std::string str;
    for (qint64 l : lst) {
        if (!str.empty())
            str += ",";
        str += ToString(static_cast<long long>(l));
    }
    return str;
}

} // namespace

// The model and the delegate hold a pointer to m_lstRecords instead of a copy, so they always show
// the list this page last filled.
AlarmRecordHistory::AlarmRecordHistory(QWidget* parent)
    : QWidget(parent), ui(new Ui::AlarmRecordHistory), m_pModel(nullptr), m_nPageCount(1), m_nRecordTotal(0),
      m_nLastTotal(0), m_pSelectAll(nullptr), m_pExport(nullptr), m_pExportTimer(nullptr), m_pExportFile(nullptr)
{
    ui->setupUi(this);
    ui->timeCheckBox->setText(tr("Start Time"));
    ui->devNameCheckBox->setText(tr("Alarm Source"));
    ui->alarmTypeCheckBox->setText(tr("Alarm Type"));
    ui->alarmStatusCheckBox->setText(tr("Alarm Status"));
    ui->subTypeCheck->setText(tr("Alarm Sub Type"));
    ui->configUserCheckBox->setText(tr("Acknowledged By"));
    ui->queryBtn->setObjectName(QStringLiteral("btnFirst"));
    ui->resetBtn->setObjectName(QStringLiteral("btnFour"));
    ui->startDateTimeEdit->setObjectName(QStringLiteral("NoPopupDateTimeEdit"));
    ui->endDateTimeEdit->setObjectName(QStringLiteral("NoPopupDateTimeEdit"));
    ui->startDateTimeEdit->setCalendarPopup(false);
    ui->endDateTimeEdit->setCalendarPopup(false);
    ui->btnSubType->setObjectName(QStringLiteral("btnIcon"));
    ui->homeBtn->setObjectName(QStringLiteral("FirstPage"));
    ui->prevBtn->setObjectName(QStringLiteral("PrevPage"));
    ui->nextBtn->setObjectName(QStringLiteral("NextPage"));
    ui->lastBtn->setObjectName(QStringLiteral("LastPage"));
    ui->btnDivider->setObjectName(QStringLiteral("btnRightPanelCtrlLight"));
    ui->historyDetailInfoBtn->SetIcons(QStringLiteral(":/pic/button/detail_normal.png"), QString(), QString());
    ui->historyConfirmBtn->SetIcons(QStringLiteral(":/pic/button/acknowledge_normal.png"), QString(), QString());
    ui->exportBtn->SetIcons(QStringLiteral(":/pic/button/export.png"), QString(), QString());
    // Each popup view is parented to its own combo box, which owns and deletes it.
    for (QComboBox* pBox : {static_cast<QComboBox*>(ui->alarmStatusCombo), ui->perPageNumberCombo,
                            static_cast<QComboBox*>(ui->configUserCombo)})
        pBox->setView(new QListView(pBox));

    ui->devNameEdit->SetRule(1, 64, 0);

    AlarmRecordHistoryViewEx* pView = ui->hitoryTableView;
    // The model has no Qt parent; the destructor detaches it from the view before deleting it.
    m_pModel = new ALarmHistoryModelEx(pView, &m_lstRecords, nullptr);
    pView->setModel(m_pModel);
    pView->setItemDelegate(new AlarmHistoryDelegate(pView, &m_lstRecords, this));
    // These are the widths of columns 0 to 8 in order. The preview column is then narrowed and
    // hidden, and one more column is hidden.
    const int kWidths[] = {20, 150, 150, 150, 100, 100, 100, 120, 120};
    for (int column = 0; column < 9; ++column)
        pView->setColumnWidth(column, kWidths[column]);
    pView->setColumnWidth(ALarmHistoryModelEx::ColPreview, 20);
    pView->setColumnHidden(ALarmHistoryModelEx::ColRemarkHidden, true);
    pView->setColumnHidden(ALarmHistoryModelEx::ColPreview, true);
    // The free-text remark takes what the other columns leave.
    pView->SetStretchColumn(ALarmHistoryModelEx::ColRemark);
    QHeaderView* pHeader = pView->horizontalHeader();
    pView->verticalHeader()->setDefaultSectionSize(kRowHeight);

    // The page edit starts at 1, so CurrentPage has a valid number before the first search.
    ui->pageEdit->setText(QStringLiteral("1"));
    ui->pageEdit->setValidator(new QIntValidator(ui->pageEdit));

    // InitControls runs before FitFilterWidth, so the status combo already holds its item texts
    // when its size hint is measured.
    InitControls();
    ui->alarmTypeCombo->SetCurrentCode(ALARM_GROUP_DEVICE);
    FitFilterWidth();

    // Select All is added before the five level boxes, so it comes first in the level layout.
    // Checking it and calling OnSelectLevelAll starts with every level checked.
    m_pSelectAll = new CustomCheck(this);
    m_pSelectAll->setText(tr("Select All"));
    ui->oAlarmLevelLayout->addWidget(m_pSelectAll);
    for (int nLevel = 0; nLevel < kHistoryLevelCount; ++nLevel) {
        auto* pCheck = new AlarmLevelCheck(nLevel, this);
        ui->oAlarmLevelLayout->addWidget(pCheck);
        m_lstLevelCheck.append(pCheck);
        connect(pCheck, &AlarmLevelCheck::clicked, this, &AlarmRecordHistory::OnSelectLevel);
    }
    m_pSelectAll->setChecked(true);
    OnSelectLevelAll();

    connect(ui->queryBtn, &QPushButton::clicked, this, &AlarmRecordHistory::queryBtn_slot);
    connect(ui->resetBtn, &QPushButton::clicked, this, &AlarmRecordHistory::resetBtn_slot);
    // CustomCheck::clicked is overloaded; qOverload<> picks the overload without arguments.
    connect(ui->timeCheckBox, qOverload<>(&CustomCheck::clicked), this, &AlarmRecordHistory::setTimeEnableed_slot);
    connect(ui->devNameCheckBox, qOverload<>(&CustomCheck::clicked), this, &AlarmRecordHistory::setDevName_slot);
    connect(ui->alarmTypeCheckBox, qOverload<>(&CustomCheck::clicked), this, &AlarmRecordHistory::setALarmType_slot);
    connect(ui->alarmStatusCheckBox, qOverload<>(&CustomCheck::clicked), this,
            &AlarmRecordHistory::setAlarmStatus_slot);
    connect(ui->configUserCheckBox, qOverload<>(&CustomCheck::clicked), this, &AlarmRecordHistory::setConfigUser_slot);
    connect(ui->subTypeCheck, qOverload<>(&CustomCheck::clicked), this, &AlarmRecordHistory::setAlarmSubType_slot);
    connect(ui->btnSubType, &QPushButton::clicked, this, &AlarmRecordHistory::subTypeBtn_slot);
    connect(m_pSelectAll, qOverload<>(&CustomCheck::clicked), this, &AlarmRecordHistory::OnSelectLevelAll);
    connect(ui->historyDetailInfoBtn, &QPushButton::clicked, this, &AlarmRecordHistory::historyDetailBtn_slot);
    connect(ui->historyConfirmBtn, &QPushButton::clicked, this, &AlarmRecordHistory::historyConfirmBtn_slot);
    connect(ui->exportBtn, &QPushButton::clicked, this, &AlarmRecordHistory::exportFileBtn_slot);
    connect(pView, &QAbstractItemView::doubleClicked, this, &AlarmRecordHistory::doubleClickedHistory_slot);
    connect(pView, &QAbstractItemView::entered, this, &AlarmRecordHistory::mouseEnterHitoryTableView);
    connect(pHeader, &QHeaderView::sectionPressed, this, &AlarmRecordHistory::onHistoryViewHeaderClicked);
    // Typing a page number fetches that page at once. SetPageText blocks this signal whenever the
    // code sets the text itself.
    connect(ui->pageEdit, &QLineEdit::textChanged, this, &AlarmRecordHistory::setCurrentPage);
    connect(ui->perPageNumberCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AlarmRecordHistory::perPageChangedResetBtn_slot);
    connect(ui->homeBtn, &QPushButton::clicked, this, &AlarmRecordHistory::homBtnClicked);
    connect(ui->prevBtn, &QPushButton::clicked, this, &AlarmRecordHistory::prevBtnClicked);
    connect(ui->nextBtn, &QPushButton::clicked, this, &AlarmRecordHistory::nextBtnClicked);
    connect(ui->lastBtn, &QPushButton::clicked, this, &AlarmRecordHistory::lastBtnClicked);
    connect(pView, &AlarmRecordHistoryViewEx::getAlarmInfoSignal, m_pModel, &ALarmHistoryModelEx::getAlarmInfoSlot);
    connect(m_pModel, &ALarmHistoryModelEx::openPictureSignal, ui->oLinkAction,
            &AlarmRecordLinkAction::openPictureSignal);
    connect(ui->oLinkAction, &AlarmRecordLinkAction::openPictureResultSignal, m_pModel,
            &ALarmHistoryModelEx::openPictureResultSlot);
    connect(this, &AlarmRecordHistory::ResetCtrlSignal, ui->oLinkAction, &AlarmRecordLinkAction::ResetCtrlSignal);

    // The worker's reports reach the finishing step once each, a turn of the loop later.
    m_pExport = new RequestExport(nullptr);
    connect(m_pExport, qOverload<bool, QString>(&RequestExport::isSucceed), this, &AlarmRecordHistory::IsExportSucceed,
            Qt::QueuedConnection);
    // The overload without a path reports through the same handler with an empty path.
    connect(
        m_pExport, qOverload<bool>(&RequestExport::isSucceed), this,
        [this](bool bSucceed) { IsExportSucceed(bSucceed, QString()); }, Qt::QueuedConnection);

    ui->frmDivider->hide();
    ui->frmLink->hide();
    ui->oLinkAction->hide();
    ui->subTypeCheck->hide();
    ui->btnSubType->hide();
    // The switches start off, their controls disabled, until the operator turns them on.
    ResetFilters();
}

// Ends any running export first, removing its unfinished file, because EndExport still calls the
// worker. Clearing the view's model before deleting the model leaves the view no dangling pointer.
AlarmRecordHistory::~AlarmRecordHistory()
{
    EndExport(false);
    delete m_pExport;
    ui->hitoryTableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void AlarmRecordHistory::SetFileChooser(const FileChooser& chooser)
{
    Chooser() = chooser;
}

// ensurePolished applies the style before the size hint is read. The widest of the start edit's
// minimum width and the three hints becomes a fixed width for all seven filter controls.
void AlarmRecordHistory::FitFilterWidth()
{
    // The filter controls share one width, at least the form's, and enough for a whole date-time
    // and status in the client's own font; the type and user boxes show long names in their
    // drop-down lists.
    const QList<QWidget*> lstFixed{ui->startDateTimeEdit, ui->endDateTimeEdit, ui->devNameEdit, ui->alarmStatusCombo,
                                   ui->alarmTypeCombo,    ui->configUserCombo, ui->btnSubType};
    int nWidth = ui->startDateTimeEdit->minimumWidth();
    for (QWidget* pControl : {static_cast<QWidget*>(ui->startDateTimeEdit), static_cast<QWidget*>(ui->endDateTimeEdit),
                              static_cast<QWidget*>(ui->alarmStatusCombo)}) {
        pControl->ensurePolished();
        nWidth = qMax(nWidth, pControl->sizeHint().width());
    }
    for (QWidget* pControl : lstFixed)
        pControl->setFixedWidth(nWidth);
}

void AlarmRecordHistory::InitControls()
{
    ui->alarmStatusCombo->clear();
    // The two status items carry 0 and 1 as user data; BuildQueryCond sends that number, not the
    // shown text.
    ui->alarmStatusCombo->addItem(AlarmRecordForm::GetAlarmStatusName(false), 0);
    ui->alarmStatusCombo->addItem(AlarmRecordForm::GetAlarmStatusName(true), 1);
    ui->alarmStatusCombo->setCurrentIndex(0);
    m_nPageCount = 1;
    m_nRecordTotal = 0;
    // Before the first search: page 1 of 1, nowhere to page to.
    ShowPager(1);
    // The default span covers the whole of today: 00:00:00 to 23:59:59.
    const QDate today = QDate::currentDate();
    for (QDateTimeEdit* pEdit :
         {static_cast<QDateTimeEdit*>(ui->startDateTimeEdit), static_cast<QDateTimeEdit*>(ui->endDateTimeEdit)})
        pEdit->setDisplayFormat(QLatin1String(kTimeFormat));
    ui->startDateTimeEdit->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    ui->endDateTimeEdit->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    // Blocks the combo's signals, so clearing it and refilling it does not reach
    // perPageChangedResetBtn_slot and fetch a page before any search has run.
    const QSignalBlocker blocker(ui->perPageNumberCombo);
    ui->perPageNumberCombo->clear();
    ui->perPageNumberCombo->addItems({QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("50")});
    ui->perPageNumberCombo->setCurrentIndex(0);
}

// The records, the checked ids, the last condition and the last total are all cleared. As a
// result, Export returns at once until the next successful search.
void AlarmRecordHistory::Reset()
{
    ResetFilters();
    m_lstRecords.clear();
    // Neither the last user's marks nor the last user's search reach the next user's actions.
    m_pModel->ClearChecked();
    m_lastCond = CAlarmQueryCond();
    m_nLastTotal = 0;
    m_pModel->Refresh();
    // The acknowledge button is enabled only when the permission query returns exactly 1.
    ui->historyConfirmBtn->setEnabled(CServiceManager::GetInstance()->SessionQueryUserPermission(kAckPermission) == 1);
    emit ResetCtrlSignal();
}

void AlarmRecordHistory::ResetFilters()
{
    for (CustomCheck* pSwitch : {ui->devNameCheckBox, ui->alarmTypeCheckBox, ui->alarmStatusCheckBox, ui->timeCheckBox,
                                 ui->subTypeCheck, ui->configUserCheckBox})
        pSwitch->setChecked(false);
    for (QWidget* pControl : {static_cast<QWidget*>(ui->devNameEdit), static_cast<QWidget*>(ui->alarmTypeCombo),
                              static_cast<QWidget*>(ui->alarmStatusCombo), static_cast<QWidget*>(ui->startDateTimeEdit),
                              static_cast<QWidget*>(ui->endDateTimeEdit), static_cast<QWidget*>(ui->btnSubType),
                              static_cast<QWidget*>(ui->configUserCombo)})
        pControl->setEnabled(false);
    m_pSelectAll->setChecked(true);
    OnSelectLevelAll();
}

// Reads the shown choice (20, 30 or 50) as a number. refreshBtnData raises a result of 0 to 1.
int AlarmRecordHistory::PageSize() const
{
    return ui->perPageNumberCombo->currentText().toInt();
}

int AlarmRecordHistory::CurrentPage() const
{
    return ui->pageEdit->text().toInt();
}

// Blocks the edit's textChanged, so setCurrentPage does not fetch too; the caller calls
// refreshBtnData once.
void AlarmRecordHistory::SetPageText(int nPage)
{
    const QSignalBlocker blocker(ui->pageEdit);
    ui->pageEdit->setText(QString::number(nPage));
}

// Adds a condition item only for a switch that is on and has a value. With every switch off and
// all levels selected, the condition holds just the final item and the page size.
void AlarmRecordHistory::BuildQueryCond(int nCount, CAlarmQueryCond& cond)
{
    if (ui->devNameCheckBox->isChecked() && !ui->devNameEdit->text().isEmpty())
        cond.items.emplace_back(3, 5, ui->devNameEdit->text().toUtf8().toStdString());
    const QVariant typeData = ui->alarmTypeCombo->currentData(Qt::UserRole);
    if (ui->alarmTypeCheckBox->isChecked() && typeData.isValid()) {
        const long long lCode = typeData.toLongLong();
        std::string strTypes;
        // A code below kFirstGroupCode is sent as it is. A code at or above it is expanded by the
        // service into its member types, sent as a comma-separated list.
        if (lCode < kFirstGroupCode) {
            strTypes = ToString(lCode);
        } else {
            std::list<long long> lstType;
            CServiceManager::GetInstance()->GetAlarmType(static_cast<int>(lCode), lstType);
            strTypes = Join(QList<qint64>(lstType.begin(), lstType.end()));
        }
        cond.items.emplace_back(2, 9, strTypes);
    }
    if (ui->subTypeCheck->isChecked() && !m_lstSubType.isEmpty())
        cond.items.emplace_back(10, 9, Join(m_lstSubType));
    const QVariant statusData = ui->alarmStatusCombo->currentData(Qt::UserRole);
    if (ui->alarmStatusCheckBox->isChecked() && statusData.isValid())
        cond.items.emplace_back(5, 0, ToString(statusData.toInt()));
    // The level item is added whenever Select All is off. It lists the checked levels, and the
    // list is empty if none is checked.
    if (!m_pSelectAll->isChecked()) {
        QList<qint64> lstLevel;
        for (AlarmLevelCheck* pCheck : m_lstLevelCheck) {
            if (pCheck->isChecked())
                lstLevel << pCheck->GetLevel();
        }
        cond.items.emplace_back(4, 9, Join(lstLevel));
    }
    if (ui->timeCheckBox->isChecked()) {
        // Seconds since the epoch are narrowed to unsigned int before being turned into text.
        const unsigned int nStart = static_cast<unsigned int>(ui->startDateTimeEdit->dateTime().toSecsSinceEpoch());
        const unsigned int nEnd = static_cast<unsigned int>(ui->endDateTimeEdit->dateTime().toSecsSinceEpoch());
        cond.items.emplace_back(1, 3, ToString(nStart));
        cond.items.emplace_back(1, 4, ToString(nEnd));
    }
    if (ui->configUserCheckBox->isChecked() && ui->configUserCombo->currentIndex() >= 0)
        cond.items.emplace_back(6, 0, ui->configUserCombo->currentText().toUtf8().toStdString());
    // This item, with an empty value, is appended to every condition after all the filter items.
    cond.items.emplace_back(1, 7, std::string());
    cond.pageSize = nCount;
    cond.pageStart = 0;
}

void AlarmRecordHistory::Query(bool bFirstPage)
{
    // An empty or reversed span is refused before anything is cleared, so the table on show stays
    // as it was.
    if (ui->timeCheckBox->isChecked() && ui->startDateTimeEdit->dateTime() >= ui->endDateTimeEdit->dateTime()) {
        ShowAlarmMsg(0, tr("The start time should be earlier than the end time."));
        return;
    }
    if (bFirstPage) {
        SetPageText(1);
        emit ResetCtrlSignal();
    }
    // The checks and the rows are cleared before the service call. On failure the table is
    // therefore refreshed empty, and m_lastCond and m_nLastTotal keep the previous successful
    // search.
    m_pModel->ClearChecked();
    m_lstRecords.clear();
    CAlarmQueryCond cond;
    BuildQueryCond(PageSize(), cond);
    int nTotal = 0;
    // This call returns only the total. The rows themselves are fetched page by page by
    // refreshBtnData.
    const int rc = CServiceManager::GetInstance()->AlarmQueryElement(cond, nTotal);
    if (rc != 0) {
        ShowAlarmMsg(0, TxtErrCode::GetInstance()->GetErrorText(rc));
        m_pModel->Refresh();
        return;
    }
    m_nRecordTotal = nTotal;
    m_lastCond = cond;
    m_nLastTotal = nTotal;
    refreshBtnData();
}

// Rounds the page count up and keeps it at least 1. For example, 45 records at 20 a page gives
// 45/20 = 2, and since 40 < 45, 3 pages. Page 3 then fetches offset 40 with a count of 45 - 40 =
// 5. With 0 records there is 1 page, and the count is 0.
void AlarmRecordHistory::refreshBtnData()
{
    const int nPageSize = qMax(1, PageSize());
    int nPage = CurrentPage();
    m_nPageCount = qMax(1, m_nRecordTotal / nPageSize);
    if (m_nPageCount * nPageSize < m_nRecordTotal)
        ++m_nPageCount;
    // A result that shrank (or a number typed past the end) shows its last page, never one
    // beyond it.
    const int nShown = qBound(1, nPage, m_nPageCount);
    if (nShown != nPage) {
        nPage = nShown;
        SetPageText(nPage);
    }
    ShowPager(nPage);
    const int nOffset = nPageSize * (nPage - 1);
    int nCount = nPageSize;
    const bool bLast = nPage == m_nPageCount;
    // Only the last page asks for fewer rows than the page size. qMax stops the count from going
    // negative.
    if (bLast)
        nCount = qMax(0, m_nRecordTotal - nOffset);
    std::list<CAlarmBean> lstAlarm;
    const int rc =
        CServiceManager::GetInstance()->AlarmGetElement(nOffset, static_cast<unsigned int>(nCount), lstAlarm);
    // On a fetch error, m_lstRecords and the table keep their previous contents, while the pager
    // already shows the new page.
    if (rc != 0) {
        ShowAlarmMsg(0, TxtErrCode::GetInstance()->GetErrorText(rc));
        return;
    }
    m_lstRecords = QList<CAlarmBean>(lstAlarm.begin(), lstAlarm.end());
    m_pModel->Refresh();
}

void AlarmRecordHistory::ShowPager(int nPage)
{
    // Home and Prev are off on page 1, and Next and Last are off on the last page. With one page,
    // all four are off.
    ui->homeBtn->setEnabled(nPage != 1);
    ui->prevBtn->setEnabled(nPage != 1);
    ui->totalNumberLable->setText(QStringLiteral("/%1").arg(m_nPageCount));
    const bool bLast = nPage == m_nPageCount;
    ui->nextBtn->setEnabled(!bLast);
    ui->lastBtn->setEnabled(!bLast);
}

// Clamps an out-of-range entry in place: "0" or text that is not a number becomes 1, and a number
// past the end becomes the page count. Then the page is fetched; refreshBtnData also clamps.
void AlarmRecordHistory::setCurrentPage(QString strText)
{
    const int nPage = strText.toInt();
    if (nPage < 1)
        SetPageText(1);
    else if (nPage > m_nPageCount)
        SetPageText(m_nPageCount);
    refreshBtnData();
}

// A new page size changes every offset, so the page goes back to 1.
void AlarmRecordHistory::perPageChangedResetBtn_slot(int nIndex)
{
    Q_UNUSED(nIndex);
    SetPageText(1);
    refreshBtnData();
}

void AlarmRecordHistory::homBtnClicked()
{
    SetPageText(1);
    refreshBtnData();
}

// The guards keep Prev and Next from moving outside 1 to the page count, even when the edit holds
// an out-of-range value.
void AlarmRecordHistory::prevBtnClicked()
{
    const int nPage = CurrentPage();
    if (nPage < 2)
        return;
    SetPageText(nPage - 1);
    refreshBtnData();
}

void AlarmRecordHistory::nextBtnClicked()
{
    const int nPage = CurrentPage();
    if (nPage >= m_nPageCount)
        return;
    SetPageText(nPage + 1);
    refreshBtnData();
}

void AlarmRecordHistory::lastBtnClicked()
{
    SetPageText(m_nPageCount);
    refreshBtnData();
}

void AlarmRecordHistory::queryBtn_slot()
{
    Query(true);
}

// Turns every filter off, then searches all records from page 1.
void AlarmRecordHistory::resetBtn_slot()
{
    ResetFilters();
    Query(true);
}

// Re-runs the search but keeps the current page. refreshBtnData moves to the last page if the
// result has become shorter.
void AlarmRecordHistory::addDataToHistory_slot()
{
    Query(false);
}

void AlarmRecordHistory::playRecordBtn_slot() {}

void AlarmRecordHistory::setTimeEnableed_slot()
{
    const bool bOn = ui->timeCheckBox->isChecked();
    ui->startDateTimeEdit->setEnabled(bOn);
    ui->endDateTimeEdit->setEnabled(bOn);
}

void AlarmRecordHistory::setDevName_slot()
{
    ui->devNameEdit->setEnabled(ui->devNameCheckBox->isChecked());
}

void AlarmRecordHistory::setALarmType_slot()
{
    ui->alarmTypeCombo->setEnabled(ui->alarmTypeCheckBox->isChecked());
}

void AlarmRecordHistory::setAlarmStatus_slot()
{
    ui->alarmStatusCombo->setEnabled(ui->alarmStatusCheckBox->isChecked());
}

void AlarmRecordHistory::setConfigUser_slot()
{
    ui->configUserCombo->setEnabled(ui->configUserCheckBox->isChecked());
}

void AlarmRecordHistory::setAlarmSubType_slot()
{
    ui->btnSubType->setEnabled(ui->subTypeCheck->isChecked());
}

// The dialog edits its own copy of the selection; m_lstSubType changes only when the dialog is
// accepted.
void AlarmRecordHistory::subTypeBtn_slot()
{
    AlarmSubType dlg(nullptr);
    dlg.SetSelected(m_lstSubType);
    if (dlg.exec() == QDialog::Accepted)
        dlg.GetSelected(m_lstSubType);
}

// Sets every level to Select All's state, then recomputes Select All from the levels.
void AlarmRecordHistory::OnSelectLevelAll()
{
    const bool bAll = m_pSelectAll->isChecked();
    for (AlarmLevelCheck* pCheck : m_lstLevelCheck)
        pCheck->setChecked(bAll);
    OnSelectLevel();
}

// Select All stays checked only while every level is checked. Unchecking a single level therefore
// clears it, and BuildQueryCond then sends the level list.
void AlarmRecordHistory::OnSelectLevel()
{
    bool bAll = true;
    for (AlarmLevelCheck* pCheck : m_lstLevelCheck)
        bAll = bAll && pCheck->isChecked();
    m_pSelectAll->setChecked(bAll);
}

void AlarmRecordHistory::ShowDetails(const CAlarmBean& alarm)
{
    // The dialog gets its own copy of the record, taken before it opens.
    const CAlarmBean copy = alarm;
    ALarmRecordHistoryDetailInfoDlg dlg(copy, this);
    dlg.exec();
}

void AlarmRecordHistory::historyDetailBtn_slot()
{
    // Only the first id the model returns is shown. An id that is not on the page on show leads to
    // the prompt.
    const QList<qint64>& lstChecked = m_pModel->GetCheckedIds();
    if (!lstChecked.isEmpty()) {
        for (const CAlarmBean& alarm : m_lstRecords) {
            if (alarm.m_lAlarmId == lstChecked.first()) {
                ShowDetails(alarm);
                return;
            }
        }
    }
    ShowAlarmMsg(1, tr("Please select one record."));
}

void AlarmRecordHistory::doubleClickedHistory_slot(QModelIndex index)
{
    if (!index.isValid() || index.row() >= m_lstRecords.size())
        return;
    // Copies the record before Refresh, then makes it the only checked row, so the detail and
    // acknowledge buttons act on it.
    const CAlarmBean alarm = m_lstRecords.at(index.row());
    m_pModel->SetCheckedIds({alarm.m_lAlarmId});
    m_pModel->Refresh();
    ShowDetails(alarm);
}

// Checked ids that are not on the page on show are skipped.
void AlarmRecordHistory::historyConfirmBtn_slot()
{
    const QList<qint64> lstChecked = m_pModel->GetCheckedIds();
    if (lstChecked.isEmpty()) {
        ShowAlarmMsg(1, tr("Please select at least one record."));
        return;
    }
    // The checked records of this page in row order; those acknowledged already (by anyone,
    // with or without a remark) are never acknowledged over again.
    QList<bool> lstAlready;
    QList<qint64> lstToAck;
    for (const CAlarmBean& alarm : m_lstRecords) {
        if (!lstChecked.contains(alarm.m_lAlarmId))
            continue;
        lstAlready << (alarm.m_bChecked != 0);
        if (alarm.m_bChecked == 0)
            lstToAck << alarm.m_lAlarmId;
    }
    if (lstToAck.isEmpty()) {
        ShowAlarmMsg(1, tr("The selected alarm record(s) have been acknowledged."));
        return;
    }
    AlarmRecordConfirmDlg dlg(nullptr);
    dlg.SetAlarmIds(lstToAck);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The page is fetched again after acknowledging, so the status column shows the new state.
    Query(false);
    for (int i = 0; i < lstAlready.size(); ++i) {
        if (lstAlready.at(i))
            ShowAlarmMsg(1,
                         tr("Failed to acknowledge alarm (the No. %1 alarm record has been acknowledged).").arg(i + 1));
    }
}

void AlarmRecordHistory::mouseEnterHitoryTableView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void AlarmRecordHistory::onHistoryViewHeaderClicked(int column)
{
    // A press on the check column's header toggles every row; presses on other columns are
    // ignored.
    if (column == ALarmHistoryModelEx::ColCheck)
        m_pModel->ToggleCheckAll();
}

// Connected by name by setupUi. Button checked means the link frame is hidden, so showing the
// frame unchecks the button.
void AlarmRecordHistory::on_btnDivider_clicked()
{
    if (ui->frmLink->isHidden()) {
        ui->frmLink->show();
        ui->btnDivider->setChecked(false);
    } else {
        ui->frmLink->hide();
        ui->btnDivider->setChecked(true);
    }
}

void AlarmRecordHistory::exportFileBtn_slot()
{
    // One export at a time, and only of a search that found something.
    if (m_pExportTimer != nullptr || m_nLastTotal == 0)
        return;
    const QString strPath = Chooser() ? Chooser()(this)
                                      : QFileDialog::getSaveFileName(this, tr("Export Alarm"),
                                                                     QStringLiteral("Alarm File"), tr("Alarm(*.csv)"));
    if (strPath.isEmpty())
        return;
    // The file must open and take the header row before the worker starts. Otherwise the writer is
    // deleted and nothing is exported.
    auto* pWriter = new CsvWriter(strPath);
    if (!pWriter->Open() || !pWriter->WriteRow(RequestExport::HeaderFields())) {
        delete pWriter;
        ShowAlarmMsg(0, tr("Failed to open file."));
        return;
    }
    m_pExportFile = pWriter;
    m_pExport->Start(m_lastCond, m_nLastTotal, pWriter);

    // The dialog's progress range is the record total. Progress comes both from the worker,
    // queued, and from this page's own update_progress signal.
    QPointer<ProgressBarDialog> pDlg = new ProgressBarDialog(this, m_nLastTotal);
    connect(m_pExport, &RequestExport::update_progress, pDlg.data(), &ProgressBarDialog::OnChangeProgress,
            Qt::QueuedConnection);
    connect(this, &AlarmRecordHistory::update_progress, pDlg.data(), &ProgressBarDialog::OnChangeProgress);
    connect(this, &AlarmRecordHistory::export_finished, pDlg.data(), &ProgressBarDialog::OnFinished);
    // A failed export leaves no progress to watch: the dialog goes with the message.
    connect(this, &AlarmRecordHistory::export_failed, pDlg.data(), &QDialog::reject);
    // Closing the dialog also goes to IsExportSucceed. If the export has already ended, the timer
    // check there ignores it.
    connect(pDlg.data(), &ProgressBarDialog::close_dialog, this,
            [this](bool bSucceed) { IsExportSucceed(bSucceed, QString()); });

    // Each timeout asks the worker for one batch, every kExportIntervalMs milliseconds, until
    // EndExport stops the timer.
    m_pExportTimer = new QTimer(this);
    connect(m_pExportTimer, &QTimer::timeout, m_pExport, &RequestExport::OnRequest);
    m_pExportTimer->setSingleShot(false);
    m_pExportTimer->start(kExportIntervalMs);

    QPointer<AlarmRecordHistory> pSelf(this);
    // The dialog runs a nested event loop, and the export's timer and signals are handled inside
    // it.
    pDlg->exec();
    // The page may have gone while the dialog ran; it took the dialog with it.
    if (pSelf.isNull())
        return;
    delete pDlg.data();
}

// Acts only once per export: the first report ends the export and clears the timer, so later
// reports return here. Success also requires the writer to commit.
void AlarmRecordHistory::IsExportSucceed(bool bSucceed, QString strPath)
{
    if (m_pExportTimer == nullptr)
        return;
    if (bSucceed && m_pExportFile != nullptr && m_pExportFile->Commit()) {
        emit export_finished();
        QString strShown;
        // The path is converted for display, and its folder is passed to the message as well.
        CCommonUtil::ConvertFolderPath(strPath, strShown);
        PopInfo::GetInstance()->ShowMsg(
            PopMsg(2, tr("Alarm record(s) exported successfully.") + QLatin1Char('\n') + strShown,
                   QFileInfo(strPath).path().toUtf8().toStdString(), -1, strShown.toUtf8().toStdString()));
        EndExport(true);
        return;
    }
    // On failure, the file is cancelled before the message, and the progress dialog is rejected
    // through export_failed.
    EndExport(false);
    ShowAlarmMsg(1, tr("Failed to export alarm record(s)."));
    emit export_failed();
}

// Safe to call with no export running: the timer and file checks skip. The worker is told to stop
// in every case.
void AlarmRecordHistory::EndExport(bool bKeepFile)
{
    if (m_pExportTimer != nullptr) {
        m_pExportTimer->stop();
        delete m_pExportTimer;
        m_pExportTimer = nullptr;
    }
    m_pExport->Stop();
    if (m_pExportFile != nullptr) {
        // A stopped or failed export leaves no half file, and an existing file of that name as
        // it was.
        if (!bKeepFile)
            m_pExportFile->Cancel();
        delete m_pExportFile;
        m_pExportFile = nullptr;
    }
}
