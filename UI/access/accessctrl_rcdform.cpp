/*
 * Shows the access-control entry/exit log. RcdModelEx holds one page of CAcsLog records for a
 * table with a check column, and AccessCtrlRcdForm builds the query, pages through the result and
 * exports it. The Query button runs queryRecords, which fetches the first page together with the
 * count of all matches and keeps the conditions in m_lastQuery. Later page turns, page-size
 * changes and the export all reuse m_lastQuery with a new offset and count; they do not read the
 * condition fields again. Paging turns on the page edit: the arrow buttons only change its text,
 * and its textChanged slot fetches the page. A total of 0 stops paging and export.
 */
#include "accessctrl_rcdform.h"

#include "ui_accessctrl_rcdform.h"

#include "access_messages.h"
#include "alarm_record_form.h"
#include "csv_writer.h"
#include "no_focus_delegate.h"
#include "svc_access.h"

#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QIntValidator>
#include <QListView>

namespace {

// Column 0 is the check mark and columns 1 to 10 hold the record texts. The header list and
// kWidths must both match this count.
const int kRcdColumns = 11;
// The door events are the sub-types of this alarm type.
const int kDoorAlarmType = 801;
const char* const kTimeFormat = "yyyy/MM/dd HH:mm:ss";

// A function-local static shared by every form, so a chooser set through SetFileChooser applies to
// all of them. An empty std::function makes on_btnExport_clicked fall back to the file dialog.
AccessCtrlRcdForm::FileChooser& Chooser()
{
    static AccessCtrlRcdForm::FileChooser s_chooser;
    return s_chooser;
}

void ShowInfo(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, strText, "", -1, ""));
}

QString EventTimeText(N_TIME_T t)
{
    // The cast comes before the multiply, so the seconds are scaled to milliseconds in 64 bits.
    // The result is shown in local time.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(t) * 1000)
        .toLocalTime()
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime DayStart(const QDate& date)
{
    return QDateTime(date, QTime(0, 0, 0));
}

QDateTime DayEnd(const QDate& date)
{
    // The range covers whole days to the second, so a record at 00:00:00 of the next day falls
    // outside.
    return QDateTime(date, QTime(23, 59, 59));
}

} // namespace

// ---- RcdModelEx ----

RcdModelEx::RcdModelEx(QTableView* view, const QList<CAcsLog>& records, QObject* parent)
    : ModelEx(view, parent), m_pRcdView(view)
{
    if (!records.isEmpty())
        m_lstRecord = records;
    InitHeader();
    // With a direct connection the swap happens inside the emit of changePos, before ModelEx goes
    // on.
    connect(this, &ModelEx::changePos, this, &RcdModelEx::OnChangePos, Qt::DirectConnection);
}

RcdModelEx::~RcdModelEx() = default;

void RcdModelEx::InitHeader()
{
    // The first header belongs to the check column, whose cells have no text. Pressing it makes
    // the form toggle all marks.
    m_lstHeader << QString(QChar(0x221A)) << tr("Channel Name") << tr("Door No.") << tr("Name") << tr("Alarm Type")
                << tr("Time") << tr("Card Number") << tr("Phone Number") << tr("Company") << tr("Department")
                << tr("Authorization");
}

QString RcdModelEx::CellText(const CAcsLog& log, int column)
{
    // Column numbers are the table's. Column 0 and unknown columns give an empty string.
    switch (column) {
    case 1:
        return QString::fromStdString(log.m_strDoorName);
    case 2:
        return QString::fromStdString(log.m_strDoorNo);
    case 3:
        return QString::fromStdString(log.m_strPersonName);
    case 4:
        // The alarm type name is looked up among the sub-types of kDoorAlarmType.
        return AlarmRecordForm::GetAlarmTypeName(kDoorAlarmType, log.m_nAlarmType);
    case 5:
        return EventTimeText(log.m_tEventTime);
    case 6:
        return QString::fromStdString(log.m_strCardNo);
    case 7:
        return QString::fromStdString(log.m_strPhone);
    case 8:
        return QString::fromStdString(log.m_strCompany);
    case 9:
        return QString::fromStdString(log.m_strDepartment);
    case 10:
        return AccessCtrlRcdForm::GetAuthorizationText(log.m_strPeriod, log.m_strLocks);
    default:
        return QString();
    }
}

QStringList RcdModelEx::RecordTexts(const CAcsLog& log)
{
    QStringList lst;
    // Column 0 is skipped, so an export row has ten texts in the order of WriteExport's header.
    for (int column = 1; column < kRcdColumns; ++column)
        lst << CellText(log, column);
    return lst;
}

void RcdModelEx::SetRecords(const QList<CAcsLog>& records)
{
    m_lstRecord = records;
    Refresh();
}

int RcdModelEx::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent has no rows or columns.
    return parent.isValid() ? 0 : m_lstRecord.size();
}

int RcdModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kRcdColumns;
}

QVariant RcdModelEx::data(const QModelIndex& index, int role) const
{
    // Rows past the end of the list give no data.
    if (!index.isValid() || index.row() >= m_lstRecord.size())
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        if (column == 0)
            return QString();
        if (column >= kRcdColumns)
            return QVariant();
        return CellText(m_lstRecord.at(row), column);
    }
    if (role == Qt::CheckStateRole && column == 0)
        return m_lstCheckedRow.contains(row) ? Qt::Checked : Qt::Unchecked;
    return ModelEx::data(index, role);
}

bool RcdModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    // Only the check role of column 0 changes anything. Checking appends the row and unchecking
    // removes one occurrence. Every other call is accepted without change and returns true.
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const int nState = value.toInt();
        if (nState == Qt::Unchecked) {
            m_lstCheckedRow.removeOne(index.row());
            NotifyCheckChanged(index);
        } else if (nState == Qt::Checked) {
            m_lstCheckedRow.append(index.row());
            NotifyCheckChanged(index);
        }
    }
    return true;
}

void RcdModelEx::ToggleCheckAll()
{
    // Only the sizes are compared. With 5 records and 5 marks, every mark is cleared. With 5
    // records and 3 marks, all shown rows get marked.
    const bool bAllMarked = m_lstCheckedRow.size() == m_lstRecord.size();
    m_lstCheckedRow.clear();
    if (!bAllMarked) {
        for (int row = 0; row < m_lstRecord.size(); ++row) {
            // Without a view, every row counts as shown.
            if (m_pRcdView == nullptr || !m_pRcdView->isRowHidden(row))
                m_lstCheckedRow.append(row);
        }
    }
    Refresh();
}

void RcdModelEx::OnChangePos(int a, int b)
{
    // Positions outside the list are ignored.
    if (a < 0 || b < 0 || a >= m_lstRecord.size() || b >= m_lstRecord.size())
        return;
    // detaches first, so the form's list keeps the service's order
    m_lstRecord.swapItemsAt(a, b);
}

// ---- RcdViewEx ----

RcdViewEx::RcdViewEx(QWidget* parent) : TableViewEx(parent)
{
    // Mouse tracking delivers move events even when no button is pressed.
    setMouseTracking(true);
}

// ---- AccessCtrlRcdForm ----

AccessCtrlRcdForm::AccessCtrlRcdForm(QWidget* parent)
    : QWidget(parent), ui(new Ui::AccessCtrlRcdForm), m_pModel(nullptr), m_pDelegate(nullptr), m_nPageCount(1),
      m_nTotal(0)
{
    ui->setupUi(this);
    // The style sheet addresses these by name; the slots stay connected under the form's names.
    ui->btnFirst->setObjectName(QStringLiteral("FirstPage"));
    ui->btnLast->setObjectName(QStringLiteral("LastPage"));
    ui->btnPrev->setObjectName(QStringLiteral("PrevPage"));
    ui->btnNext->setObjectName(QStringLiteral("NextPage"));
    ui->btnExport->setObjectName(QStringLiteral("btnIcon"));
    ui->btnQuery->setObjectName(QStringLiteral("btnFirst"));
    ui->btnReset->setObjectName(QStringLiteral("btnFour"));
    // The shortcut buttons are checkable and filtered. eventFilter sets the range on the press,
    // and the clicked slot then checks the button.
    for (QPushButton* pBtn : {ui->labelLast7Days, ui->labelLast1Months, ui->labelLast3Months}) {
        pBtn->setObjectName(QStringLiteral("rcdformLabel1"));
        pBtn->setCheckable(true);
        pBtn->installEventFilter(this);
    }
    ui->dateTimeEditStart->setObjectName(QStringLiteral("NoPopupDateTimeEdit"));
    ui->dateTimeEditEnd->setObjectName(QStringLiteral("NoPopupDateTimeEdit"));
    ui->frame_7->setObjectName(QStringLiteral("FrameRcd"));
    // Paging stays off until a search gives a result.
    for (QPushButton* pBtn : {ui->btnFirst, ui->btnPrev, ui->btnNext, ui->btnLast})
        pBtn->setEnabled(false);

    for (CustomEdit* pEdit : {ui->lineEditDoorName, ui->lineEditPersonName, ui->lineEditCardNo})
        pEdit->SetRule(1, 20, 0);

    // The model gets the view and the form's still-empty list. It has no Qt parent, and the
    // destructor deletes it.
    m_pModel = new RcdModelEx(ui->tableViewRcd, m_lstRecords);
    m_pModel->sort(5, Qt::AscendingOrder);
    ui->tableViewRcd->setModel(m_pModel);
    m_pDelegate = new NoFocusDelegate(this);
    ui->tableViewRcd->setItemDelegate(m_pDelegate);
    // One width per column; this must stay kRcdColumns long.
    const int kWidths[kRcdColumns] = {20, 100, 100, 100, 100, 100, 100, 100, 150, 150, 200};
    for (int i = 0; i < kRcdColumns; ++i)
        ui->tableViewRcd->setColumnWidth(i, kWidths[i]);

    ui->dateTimeEditStart->setDisplayFormat(QString::fromLatin1(kTimeFormat));
    ui->dateTimeEditEnd->setDisplayFormat(QString::fromLatin1(kTimeFormat));
    // The range starts as today, 00:00:00 to 23:59:59.
    resetCondition();

    ui->labelTotalRecord->setText(tr("%1 Record(s)").arg(0));
    ui->comboBoxRecordNoPerPage->setView(new QListView(ui->comboBoxRecordNoPerPage));
    ui->comboBoxRecordNoPerPage->clear();
    // PageSize reads the current text, so every item must be a number.
    ui->comboBoxRecordNoPerPage->addItems({QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("50")});
    ui->comboBoxRecordNoPerPage->setCurrentIndex(0);

    ui->customEditPage->setText(QStringLiteral("1"));
    // The validator only limits the edit to integers. currentPageChangedSlot clamps the value to
    // the page range.
    ui->customEditPage->setValidator(new QIntValidator(this));
    ui->customEditPage->setMinimumWidth(40);
    ui->labelTotalPage->setText(QStringLiteral("/ 1"));

    // These connections come after the initial values are set, so setting those values fetched
    // nothing.
    connect(ui->comboBoxRecordNoPerPage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AccessCtrlRcdForm::currentIndexChangedSlot);
    connect(ui->customEditPage, &QLineEdit::textChanged, this, &AccessCtrlRcdForm::currentPageChangedSlot);
    connect(ui->tableViewRcd->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &AccessCtrlRcdForm::onRcdViewHeaderClicked);
    connect(ui->dateTimeEditStart, &QDateTimeEdit::dateTimeChanged, this, &AccessCtrlRcdForm::setTimeOption);
    connect(ui->dateTimeEditEnd, &QDateTimeEdit::dateTimeChanged, this, &AccessCtrlRcdForm::setTimeOption);
}

AccessCtrlRcdForm::~AccessCtrlRcdForm()
{
    delete m_pModel;
    delete ui;
}

void AccessCtrlRcdForm::SetFileChooser(const FileChooser& chooser)
{
    Chooser() = chooser;
}

QString AccessCtrlRcdForm::GetAuthorizationText(const std::string& strPeriod, const std::string& strLocks)
{
    // "--" appears only when both are empty. Either one alone still gives the full text with the
    // other part blank.
    if (strPeriod.empty() && strLocks.empty())
        return QStringLiteral("--");
    return tr("Period:%1  Locks:%2").arg(QString::fromStdString(strPeriod), QString::fromStdString(strLocks));
}

QPair<QDateTime, QDateTime> AccessCtrlRcdForm::ShortcutRange(int nShortcut, const QDateTime& now)
{
    const QDate today = now.date();
    // Any value that is not a known shortcut also gets 7 days. kLast30Days counts days, and
    // kLast3Months counts calendar months, which QDate clamps to a valid day.
    QDate first = today.addDays(-7);
    if (nShortcut == kLast30Days)
        first = today.addDays(-30);
    else if (nShortcut == kLast3Months)
        first = today.addMonths(-3);
    return qMakePair(DayStart(first), DayEnd(today));
}

bool AccessCtrlRcdForm::eventFilter(QObject* watched, QEvent* event)
{
    // The filter acts on the press and lets the event through, so the button's clicked signal
    // still follows.
    if (event->type() == QEvent::MouseButtonPress) {
        int nShortcut = -1;
        if (watched == ui->labelLast7Days)
            nShortcut = kLast7Days;
        else if (watched == ui->labelLast1Months)
            nShortcut = kLast30Days;
        else if (watched == ui->labelLast3Months)
            nShortcut = kLast3Months;
        if (nShortcut >= 0) {
            const QPair<QDateTime, QDateTime> range = ShortcutRange(nShortcut, QDateTime::currentDateTime());
            // the edits' change unchecks the shortcuts; the click that follows checks this one
            ui->dateTimeEditStart->setDateTime(range.first);
            ui->dateTimeEditEnd->setDateTime(range.second);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AccessCtrlRcdForm::setTimeOption()
{
    // Any change to either edit, by hand or by a shortcut, unchecks all three shortcuts.
    CheckShortcut(-1);
}

void AccessCtrlRcdForm::CheckShortcut(int nShortcut)
{
    ui->labelLast7Days->setChecked(nShortcut == kLast7Days);
    ui->labelLast1Months->setChecked(nShortcut == kLast30Days);
    ui->labelLast3Months->setChecked(nShortcut == kLast3Months);
}

void AccessCtrlRcdForm::on_labelLast7Days_clicked()
{
    CheckShortcut(kLast7Days);
}

void AccessCtrlRcdForm::on_labelLast1Months_clicked()
{
    CheckShortcut(kLast30Days);
}

void AccessCtrlRcdForm::on_labelLast3Months_clicked()
{
    CheckShortcut(kLast3Months);
}

int AccessCtrlRcdForm::PageSize() const
{
    // Text that is not a number would give 0. The minimum of 1 keeps the page arithmetic from
    // dividing by zero.
    return qMax(1, ui->comboBoxRecordNoPerPage->currentText().toInt());
}

int AccessCtrlRcdForm::CurrentPage() const
{
    // Empty or non-numeric text gives 0.
    return ui->customEditPage->text().toInt();
}

void AccessCtrlRcdForm::SetPageText(int nPage)
{
    // Blocking signals keeps textChanged from running currentPageChangedSlot.
    const QSignalBlocker blocker(ui->customEditPage);
    ui->customEditPage->setText(QString::number(nPage));
}

void AccessCtrlRcdForm::getQueryCondition(CAcsLogQueryInfo& query)
{
    std::list<CAcsLogQueryCond> lstCond;
    auto add = [&lstCond](int nField, int nCompare, const std::string& strValue) {
        CAcsLogQueryCond cond;
        cond.m_nField = nField;
        cond.m_nCompare = nCompare;
        cond.m_strValue = strValue;
        lstCond.push_back(cond);
    };
    const QDateTime start = ui->dateTimeEditStart->dateTime();
    const QDateTime end = ui->dateTimeEditEnd->dateTime();
    // Times are sent as seconds since the epoch in decimal text, so 90000 ms becomes "90".
    if (start.isValid())
        add(ACS_LOG_FIELD_TIME, ACS_LOG_TIME_FROM, std::to_string(start.toMSecsSinceEpoch() / 1000));
    if (end.isValid())
        add(ACS_LOG_FIELD_TIME, ACS_LOG_TIME_TO, std::to_string(end.toMSecsSinceEpoch() / 1000));
    const std::pair<CustomEdit*, int> texts[] = {{ui->lineEditDoorName, ACS_LOG_FIELD_DOOR},
                                                 {ui->lineEditPersonName, ACS_LOG_FIELD_PERSON},
                                                 {ui->lineEditCardNo, ACS_LOG_FIELD_CARD}};
    // An empty field adds no condition; each non-empty field adds a contains match.
    for (const auto& text : texts) {
        if (!text.first->text().isEmpty())
            add(text.second, ACS_LOG_CONTAINS, text.first->text().toStdString());
    }
    // These values ask for the first page only. refreshRecords replaces both the offset and the
    // count for later pages.
    query.m_nCount = PageSize();
    query.m_nOffset = 0;
    query.m_nCondCount = static_cast<int>(lstCond.size());
    query.m_listCond = lstCond;
}

void AccessCtrlRcdForm::on_btnQuery_clicked()
{
    // Equal times are refused too.
    if (ui->dateTimeEditStart->dateTime() >= ui->dateTimeEditEnd->dateTime()) {
        accessmsg::ShowFailure(tr("The start time should be earlier than the end time."));
        return;
    }
    // queryRecords sets page 1 first, so updatePageButtons then disables First and Prev.
    queryRecords();
    updatePageButtons();
}

void AccessCtrlRcdForm::queryRecords()
{
    // A failed search leaves no result to page through or export.
    m_nTotal = 0;
    m_nPageCount = 1;
    ui->labelTotalRecord->setText(tr("%1 Record(s)").arg(0));
    SetPageText(1);
    ui->labelTotalPage->setText(QStringLiteral("/ 1"));
    CAcsLogQueryInfo query;
    getQueryCondition(query);
    std::list<CAcsLog> lstLog;
    int nTotal = 0;
    // The service returns the rows of the first page and the count of all matches in nTotal.
    const int rc = Svc()->FindACSLogs(query, lstLog, &nTotal);
    // Marks are cleared on success and on failure, since the rows change either way.
    m_pModel->m_lstCheckedRow.clear();
    if (rc != 0) {
        m_lstRecords.clear();
        m_pModel->SetRecords(m_lstRecords);
        accessmsg::ShowErrorCode(rc);
        return;
    }
    // A negative count is treated as no records.
    m_nTotal = qMax(0, nTotal);
    // The conditions are kept only on success, so later pages and the export always follow the
    // last good search.
    m_lastQuery = query;
    const int nPageSize = PageSize();
    // This is ceiling division with a minimum of 1. 45 records at 20 per page give 45/20 = 2, and
    // 2*20 < 45 raises it to 3 pages. 0 records give 1 page.
    m_nPageCount = qMax(1, m_nTotal / nPageSize);
    if (m_nPageCount * nPageSize < m_nTotal)
        ++m_nPageCount;
    ui->labelTotalRecord->setText(tr("%1 Record(s)").arg(m_nTotal));
    ui->labelTotalPage->setText(QStringLiteral("/ %1").arg(m_nPageCount));
    m_lstRecords = QList<CAcsLog>(lstLog.begin(), lstLog.end());
    m_pModel->SetRecords(m_lstRecords);
}

void AccessCtrlRcdForm::updatePageButtons()
{
    const int nPageSize = PageSize();
    m_nPageCount = qMax(1, m_nTotal / nPageSize);
    if (m_nPageCount * nPageSize < m_nTotal)
        ++m_nPageCount;
    const int nPage = CurrentPage();
    // With a single page all four buttons stay off. On page 1 of 3 only Next and Last are on.
    ui->btnFirst->setEnabled(nPage != 1);
    ui->btnPrev->setEnabled(nPage != 1);
    ui->btnNext->setEnabled(nPage != m_nPageCount);
    ui->btnLast->setEnabled(nPage != m_nPageCount);
}

void AccessCtrlRcdForm::refreshRecords()
{
    updatePageButtons();
    const int nPageSize = PageSize();
    const int nPage = CurrentPage();
    // the result that was counted: its conditions, at the page size shown now
    CAcsLogQueryInfo query = m_lastQuery;
    query.m_nOffset = (nPage - 1) * nPageSize;
    // The last page asks only for the remainder. With 45 records at 20 per page, page 3 gives
    // offset 40 and count 5.
    query.m_nCount = nPage == m_nPageCount ? m_nTotal - query.m_nOffset : nPageSize;
    std::list<CAcsLog> lstLog;
    int nTotal = 0;
    const int rc = Svc()->FindACSLogs(query, lstLog, &nTotal);
    // A failed fetch keeps the current rows and marks, while the page edit already shows the new
    // number.
    if (accessmsg::Failed(rc))
        return;
    m_pModel->m_lstCheckedRow.clear();
    m_lstRecords = QList<CAcsLog>(lstLog.begin(), lstLog.end());
    m_pModel->SetRecords(m_lstRecords);
}

void AccessCtrlRcdForm::on_btnFirst_clicked()
{
    // This only changes the edit; its textChanged slot does the fetch.
    if (m_nTotal != 0)
        ui->customEditPage->setText(QStringLiteral("1"));
}

void AccessCtrlRcdForm::on_btnLast_clicked()
{
    if (m_nTotal != 0)
        ui->customEditPage->setText(QString::number(m_nPageCount));
}

void AccessCtrlRcdForm::on_btnPrev_clicked()
{
    const int nPage = CurrentPage();
    // Prev stops at page 1, and Next below stops at the page count.
    if (nPage >= 2)
        ui->customEditPage->setText(QString::number(nPage - 1));
}

void AccessCtrlRcdForm::on_btnNext_clicked()
{
    const int nPage = CurrentPage();
    if (nPage < m_nPageCount)
        ui->customEditPage->setText(QString::number(nPage + 1));
}

void AccessCtrlRcdForm::currentPageChangedSlot(QString text)
{
    const int nPage = text.toInt();
    // An out-of-range entry is replaced: 0 or empty becomes 1, and 9 with 3 pages becomes 3.
    if (nPage < 1 || nPage > m_nPageCount) {
        // the corrected number comes back here once and fetches that page
        ui->customEditPage->setText(QString::number(nPage < 1 ? 1 : m_nPageCount));
        return;
    }
    // Before a successful search there is nothing to fetch.
    if (m_nTotal != 0)
        refreshRecords();
}

void AccessCtrlRcdForm::currentIndexChangedSlot(int index)
{
    Q_UNUSED(index);
    // Before a search, the new size applies only to the next query, which reads PageSize.
    if (m_nTotal == 0)
        return;
    // The page edit goes back to 1 without a fetch, so the refresh below is the only request.
    SetPageText(1);
    const int nPageSize = PageSize();
    m_nPageCount = qMax(1, m_nTotal / nPageSize);
    if (m_nPageCount * nPageSize < m_nTotal)
        ++m_nPageCount;
    ui->labelTotalPage->setText(QStringLiteral("/ %1").arg(m_nPageCount));
    refreshRecords();
}

void AccessCtrlRcdForm::onRcdViewHeaderClicked(int section)
{
    // Only the check column's header toggles the marks.
    if (section == 0)
        m_pModel->ToggleCheckAll();
}

void AccessCtrlRcdForm::resetCondition()
{
    // Only the conditions are reset; the results stay. Setting the edits also unchecks the
    // shortcuts through setTimeOption.
    const QDate today = QDate::currentDate();
    ui->dateTimeEditStart->setDateTime(DayStart(today));
    ui->dateTimeEditEnd->setDateTime(DayEnd(today));
    ui->lineEditDoorName->clear();
    ui->lineEditPersonName->clear();
    ui->lineEditCardNo->clear();
}

void AccessCtrlRcdForm::on_btnReset_clicked()
{
    resetCondition();
}

void AccessCtrlRcdForm::resetForm()
{
    resetCondition();
    m_lstRecords.clear();
    m_pModel->m_lstCheckedRow.clear();
    m_pModel->SetRecords(m_lstRecords);
    m_nPageCount = 1;
    m_nTotal = 0;
    // The old conditions are dropped along with the old results.
    m_lastQuery = CAcsLogQueryInfo();
    ui->labelTotalRecord->setText(tr("%1 Record(s)").arg(0));
    {
        // Blocking signals keeps currentIndexChangedSlot from running for this reset.
        const QSignalBlocker blocker(ui->comboBoxRecordNoPerPage);
        ui->comboBoxRecordNoPerPage->setCurrentIndex(0);
    }
    SetPageText(1);
    ui->labelTotalPage->setText(QStringLiteral("/ 1"));
    for (QPushButton* pBtn : {ui->btnFirst, ui->btnPrev, ui->btnNext, ui->btnLast})
        pBtn->setEnabled(false);
}

bool AccessCtrlRcdForm::WriteExport(const QString& strPath, QString& strError)
{
    // The writer is finished with Commit on success and with Cancel on every failure path.
    CsvWriter writer(strPath);
    if (!writer.Open()) {
        strError = tr("Failed to open file.");
        return false;
    }
    // Ten headers in the order of RcdModelEx::RecordTexts, columns 1 to 10.
    const QStringList lstHeader = {tr("Door Name"),  tr("Door No."),     tr("Person Name"), tr("Alarm Type"),
                                   tr("Event Time"), tr("Card Number"),  tr("Telephone"),   tr("Company"),
                                   tr("Department"), tr("Authorization")};
    bool bOk = writer.WriteRow(lstHeader);
    CAcsLogQueryInfo query = m_lastQuery;
    // The export requests kExportBatch records at a time. 450 records take offsets 0, 200 and 400,
    // so three calls.
    query.m_nCount = kExportBatch;
    int nBound = m_nTotal;
    // Each batch is written as it comes; the bound follows the library's latest count.
    for (int nOffset = 0; bOk && nOffset < nBound; nOffset += kExportBatch) {
        query.m_nOffset = nOffset;
        std::list<CAcsLog> lstLog;
        // Each call updates nBound, so the loop ends at the library's latest count.
        const int rc = Svc()->FindACSLogs(query, lstLog, &nBound);
        if (rc != 0) {
            writer.Cancel();
            strError = TxtErrCode::GetInstance()->GetErrorText(rc);
            return false;
        }
        for (const CAcsLog& log : lstLog)
            bOk = bOk && writer.WriteRow(RcdModelEx::RecordTexts(log));
    }
    if (!bOk || !writer.Commit()) {
        strError = writer.ErrorString();
        writer.Cancel();
        return false;
    }
    return true;
}

void AccessCtrlRcdForm::on_btnExport_clicked()
{
    // Nothing can be exported before a successful search.
    if (m_nTotal == 0) {
        ShowInfo(tr("No record(s)."));
        return;
    }
    const FileChooser& chooser = Chooser();
    const QString strPath =
        chooser ? chooser(this)
                : QFileDialog::getSaveFileName(this, tr("Export Log"), tr("Log File"), tr("Log(*.csv)"));
    // An empty path means the operator cancelled.
    if (strPath.isEmpty())
        return;
    QString strError;
    if (!WriteExport(strPath, strError)) {
        accessmsg::ShowFailure(strError);
        return;
    }
    ShowInfo(tr("Entry/exit records exported successfully."));
}
