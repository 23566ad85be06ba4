/*
 * The operation-log page. It turns the checked filters into a condition, narrows that condition by
 * the logged-in user's rank and asks the service how many records match. The page size chosen in
 * cbxPage turns that count into a page count. on_refeshBtn_clicked then fetches the current page
 * into m_lstLog, which LogModel reads in place. The navigation buttons and the page edit only move
 * m_nCurPage and fetch again. Reset, log-in and a logs-changed event from the service all end in a
 * fresh query with every filter off, and Export writes the records the service returns to a CSV
 * file.
 */
#include "log_form.h"

#include "ui_log_form.h"

#include "csv_writer.h"
#include "custom_edit.h"
#include "custom_icon_btn.h"
#include "log_detail_info_dlg.h"
#include "log_model.h"
#include "pop_info.h"
#include "svc_access.h"
#include "tableviewex.h"
#include "txt_err_code.h"
#include "txt_rc.h"

#include "ConfigBeans.h"
#include "SessionBeans.h"
#include "SvcTypes.h"

#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QIntValidator>
#include <QListView>

namespace {

// User levels as the session reports them: level 0 sees every record and level 2 only his own,
// while NarrowByRank handles any other level as an administrator.
const int kLevelSuper = 0;
const int kLevelOperator = 2;
// These counts match the ids that GetLogTypeName and GetLogModuleName know. The ids also serve as
// the combo boxes' item data, which is what goes into the condition.
const int kLogTypeCount = 3;
const int kModuleCount = 11;
const int kModuleVideoWall = 9;
// These are item data of the result box, not stored results. A stored result of 0 means success,
// as LogModel reads it, so BuildCondition maps the choice onto a comparison with 0.
const int kResultSucceeded = 1;
const int kResultFailed = 0;
const int kTimeColumnWidth = 200;

// A function-local static shared by every page. It stays empty until SetFileChooser sets it, and
// an empty std::function tests false in on_exportBtn_clicked.
LogForm::FileChooser& Chooser()
{
    static LogForm::FileChooser s_chooser;
    return s_chooser;
}

} // namespace

LogForm::LogForm(QWidget* parent)
    : PageForm(parent), ui(new Ui::LogForm), m_pModel(nullptr), m_nPageCount(0), m_nCurPage(0), m_nTotal(0),
      m_nPageSize(0)
{
    ui->setupUi(this);
    ui->startTimeEdit->setDisplayFormat(QStringLiteral("yyyy/MM/dd hh:mm"));
    ui->endTimeEdit->setDisplayFormat(QStringLiteral("yyyy/MM/dd hh:mm"));

    ui->logTopFrame->setObjectName(QStringLiteral("PanelBackgroud"));
    setObjectName(QStringLiteral("PanelBackgroud1"));
    ui->firstPageBtn->setObjectName(QStringLiteral("FirstPage"));
    ui->prevBtn->setObjectName(QStringLiteral("PrevPage"));
    ui->nextBtn->setObjectName(QStringLiteral("NextPage"));
    ui->lastBtn->setObjectName(QStringLiteral("LastPage"));
    ui->refeshBtn->setObjectName(QStringLiteral("IconToolBtn_Refresh"));
    ui->queryBtn->setObjectName(QStringLiteral("btnFirst"));
    ui->resetBtn->setObjectName(QStringLiteral("btnFour"));
    ui->line->setObjectName(QStringLiteral("HorLine"));
    ui->detailInfoBtn->SetIcons(QStringLiteral(":/pic/button/detail_normal.png"), QString(), QString());
    ui->exportBtn->SetIcons(QStringLiteral(":/pic/button/export.png"), QString(), QString());
    // Each list view is parented to its own box, so the box deletes it.
    for (QComboBox* pBox : {ui->cbxSubject, ui->cbxOper, ui->cbxResult, ui->cbxPage})
        pBox->setView(new QListView(pBox));
    ui->editUser->SetRule(1, 32, 0);
    ui->editDevName->SetRule(1, 32, 0);

    // Each filter's input is enabled only while its check box is on. BuildCondition reads only
    // checked filters, so a disabled input never reaches the condition.
    connect(ui->userCheckBox, &QCheckBox::toggled, ui->editUser, &QWidget::setEnabled);
    connect(ui->subjectCheckBox, &QCheckBox::toggled, ui->cbxSubject, &QWidget::setEnabled);
    connect(ui->devNameCheckBox, &QCheckBox::toggled, ui->editDevName, &QWidget::setEnabled);
    connect(ui->OpCheckBox, &QCheckBox::toggled, ui->cbxOper, &QWidget::setEnabled);
    connect(ui->ResultCheckBox, &QCheckBox::toggled, ui->cbxResult, &QWidget::setEnabled);
    connect(ui->timeCheckBox, &QCheckBox::toggled, ui->startTimeEdit, &QWidget::setEnabled);
    connect(ui->timeCheckBox, &QCheckBox::toggled, ui->endTimeEdit, &QWidget::setEnabled);

    InitFilters();

    // The model reads m_lstLog in place and has no parent, so the page deletes it. m_lstLog must
    // outlive the model.
    m_pModel = new LogModel(ui->logTableView, &m_lstLog, nullptr);
    ui->logTableView->setModel(m_pModel);
    ui->logTableView->setSortingEnabled(true);
    ui->logTableView->horizontalHeader()->setStretchLastSection(true);
    ui->logTableView->setColumnWidth(LogModel::ColTime, kTimeColumnWidth);
    connect(ui->logTableView, &QAbstractItemView::doubleClicked, this, &LogForm::readTableData_slot);
    connect(ui->logTableView, &QAbstractItemView::entered, this, &LogForm::mouseEnterLogView);
    connect(ui->pageEdit, &QLineEdit::editingFinished, this, &LogForm::setCurrentPage);

    // The first query has no filters, only the narrowing by rank. QueryLogs already shows page one
    // at the first page size.
    QueryLogs(QString());
    // Switching to the second size, 20, recomputes the page count from the total just counted and
    // shows page one again.
    ui->cbxPage->setCurrentIndex(1);
    ui->logTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->pageEdit->setValidator(new QIntValidator(ui->pageEdit));
    // Attached last, once the table and paging exist, because an event queues a reset that queries
    // and fills them.
    Svc()->AttachServiceEvent(this, EVENT_GROUP_LOG);
}

LogForm::~LogForm()
{
    // No callback runs once this returns, so nothing is queued for a page that is going.
    Svc()->DetachServiceEvent(this, EVENT_GROUP_LOG);
    // The view lets go of the model before the model is deleted, so the view never reads a freed
    // model.
    ui->logTableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void LogForm::InitPage()
{
    // Unchecking the boxes disables their inputs through the toggled connections; the query then
    // runs under the current session's rank.
    on_resetBtn_clicked();
}

void LogForm::showEvent(QShowEvent* event)
{
    PageForm::showEvent(event);
}

void LogForm::Update(CEventBean& event)
{
    // Only the logs-changed event is handled; every other event of the group is ignored.
    if (event.m_nEventType != kEventLogsChanged)
        return;
    // Called on the library's thread: the reset touches widgets, so it runs on the GUI thread.
    QMetaObject::invokeMethod(
        this, [this] { on_resetBtn_clicked(); }, Qt::QueuedConnection);
}

QString LogForm::GetLogTypeName(int nId)
{
    switch (nId) {
    case 0:
        return tr("Login/Logout");
    case 1:
        return tr("Configuration");
    case 2:
        return tr("Operation");
    default:
        return QString();
    }
}

QString LogForm::GetLogModuleName(int nId)
{
    switch (nId) {
    case 0:
        return tr("Video Playing");
    case 1:
        return tr("Device Management");
    case 2:
        return tr("Storage");
    case 3:
        return tr("Alarm");
    case 4:
        return tr("User Management");
    case 5:
        return tr("System Configuration");
    case 6:
        return tr("Log Management");
    case 7:
        return tr("Login/Logout");
    case 8:
        return tr("PTZ");
    case 9:
        return tr("Video Wall");
    case 10:
        return tr("E-map");
    default:
        return QString();
    }
}

void LogForm::SetFileChooser(const FileChooser& chooser)
{
    Chooser() = chooser;
}

void LogForm::InitFilters()
{
    // The id is the item data, so BuildCondition sends the id rather than the translated name.
    for (int nId = 0; nId < kLogTypeCount; ++nId)
        ui->cbxSubject->addItem(GetLogTypeName(nId), nId);
    CCustomizedInfo custom;
    Svc()->GetSysConfig(SYS_CFG_CUSTOMIZED, custom);
    for (int nId = 0; nId < kModuleCount; ++nId) {
        // The video-wall module is listed only when the customized system configuration's flag is
        // non-zero.
        if (nId == kModuleVideoWall && custom.m_bDxWall == 0)
            continue;
        ui->cbxOper->addItem(GetLogModuleName(nId), nId);
    }
    ui->cbxResult->addItem(tr("Succeeded"), kResultSucceeded);
    ui->cbxResult->addItem(tr("Failed"), kResultFailed);
    for (int nSize : {10, 20, 30})
        ui->cbxPage->addItem(QString::number(nSize), nSize);
    ui->cbxPage->setCurrentIndex(0);
    // Two digits and the drop-down arrow need more than the bar's usual 50 pixels in the
    // client's style.
    ui->cbxPage->ensurePolished();
    // ensurePolished applies the style first so that sizeHint reflects it. The width never shrinks
    // below the current one.
    ui->cbxPage->setFixedWidth(qMax(ui->cbxPage->width(), ui->cbxPage->sizeHint().width()));
    const QDate today = QDate::currentDate();
    // The default span runs from 00:00 today up to 00:00 of the next day.
    ui->startTimeEdit->setDateTime(QDateTime(today, QTime(0, 0)));
    ui->endTimeEdit->setDateTime(QDateTime(today.addDays(1), QTime(0, 0)));
}

bool LogForm::BuildCondition(QString& strCondition) const
{
    strCondition.clear();
    // Equal times are refused too: 10:00 to 10:00 is an empty span. The check is made only when
    // the time filter is on.
    if (ui->timeCheckBox->isChecked() && ui->startTimeEdit->dateTime() >= ui->endTimeEdit->dateTime()) {
        PopInfo::GetInstance()->ShowMsg(
            PopMsg(0, tr("The start time should be earlier than the end time."), std::string(), -1, std::string()));
        return false;
    }
    // An empty combo box has index -1 and adds no clause, just as an empty text edit adds none.
    if (ui->subjectCheckBox->isChecked() && ui->cbxSubject->currentIndex() >= 0)
        TxtRc::AddIntCondition(QStringLiteral("fl_log_type"), ui->cbxSubject->currentData().toInt(), strCondition);
    if (ui->OpCheckBox->isChecked() && ui->cbxOper->currentIndex() >= 0)
        TxtRc::AddIntCondition(QStringLiteral("fl_log_module"), ui->cbxOper->currentData().toInt(), strCondition);
    if (ui->userCheckBox->isChecked() && !ui->editUser->text().isEmpty())
        TxtRc::AddLikeCondition(QStringLiteral("fl_log_user"), ui->editUser->text(), strCondition);
    // Combo data 1 (Succeeded) passes true and 0 (Failed) passes false. Both compare against the
    // stored value 0, which means success.
    if (ui->ResultCheckBox->isChecked() && ui->cbxResult->currentIndex() >= 0)
        TxtRc::AddIntCompareCondition(ui->cbxResult->currentData().toInt() == kResultSucceeded,
                                      QStringLiteral("fl_log_result"), 0, strCondition);
    if (ui->devNameCheckBox->isChecked() && !ui->editDevName->text().isEmpty())
        TxtRc::AddLikeCondition(QStringLiteral("fl_log_devname"), ui->editDevName->text(), strCondition);
    if (ui->timeCheckBox->isChecked())
        TxtRc::AddTimeRangeCondition(QStringLiteral("fl_log_time"), ui->startTimeEdit->dateTime(),
                                     ui->endTimeEdit->dateTime(), strCondition);
    return true;
}

QString LogForm::NarrowByRank(const QString& strCondition)
{
    // The session's own record gives the name and the level that the narrowing depends on.
    CUserBean self;
    Svc()->SessionQueryUserInfo(self);
    const QString strSelf = QString::fromUtf8(self.m_strUserName.c_str());
    QString strNarrowed = strCondition;
    // Level 0 returns the condition unchanged. Level 2 adds a comparison on fl_log_user with the
    // user's own name.
    if (self.m_nLevel == kLevelSuper)
        return strNarrowed;
    if (self.m_nLevel == kLevelOperator) {
        TxtRc::AddStringCompareCondition(true, QStringLiteral("fl_log_user"), strSelf, strNarrowed);
        return strNarrowed;
    }
    // An administrator sees his own records and the operators'. Without the user list he still
    // has his own name, so the clause is never empty.
    std::list<CUserBean> lstUser;
    Svc()->UserQueryElement(lstUser);
    QStringList lstName;
    for (const CUserBean& user : lstUser) {
        const QString strName = QString::fromUtf8(user.m_strUserName.c_str());
        // Duplicate names are skipped, and the list keeps the service's order.
        if ((strName == strSelf || user.m_nLevel == kLevelOperator) && !lstName.contains(strName))
            lstName << strName;
    }
    // Example: the user list returns only op1 and op2, so adm1 is put first and the clause lists
    // adm1, op1, op2.
    if (!lstName.contains(strSelf))
        lstName.prepend(strSelf);
    TxtRc::AddStringInCondition(QStringLiteral("fl_log_user"), lstName, strNarrowed);
    return strNarrowed;
}

bool LogForm::QueryLogs(const QString& strCondition)
{
    // The narrowing is applied on every query, so even a query with no filters stays within the
    // user's rank.
    const QByteArray condition = NarrowByRank(strCondition).toUtf8();
    // Counted into a local: a failed count leaves the total, and so the paging, as they were.
    unsigned int nTotal = 0;
    // LogGetElement takes no condition, so the pages fetched later come from the result of this
    // query.
    const int nRet = Svc()->LogQueryElement(condition.constData(), &nTotal);
    if (nRet != 0) {
        ShowMsg(0, TxtErrCode::GetInstance()->GetErrorText(nRet));
        return false;
    }
    m_nTotal = nTotal;
    // Recomputes the page count at the current size and shows page one; the text argument is not
    // used.
    on_cbxPage_currentIndexChanged(ui->cbxPage->currentText());
    return true;
}

void LogForm::ShowMsg(int nKind, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, std::string(), -1, std::string()));
}

void LogForm::on_queryBtn_clicked()
{
    QString strCondition;
    // When the time span is refused nothing is queried, and the table keeps its page.
    if (BuildCondition(strCondition))
        QueryLogs(strCondition);
}

void LogForm::on_resetBtn_clicked()
{
    for (QCheckBox* pBox : {ui->userCheckBox, ui->subjectCheckBox, ui->devNameCheckBox, ui->OpCheckBox,
                            ui->ResultCheckBox, ui->timeCheckBox})
        pBox->setChecked(false);
    on_queryBtn_clicked();
}

void LogForm::on_cbxPage_currentIndexChanged(QString /*strText*/)
{
    // A missing item or missing data gives 0, which leaves the paging as it was.
    m_nPageSize = ui->cbxPage->currentData().toInt();
    if (m_nPageSize <= 0)
        return;
    const quint32 nSize = static_cast<quint32>(m_nPageSize);
    // Rounds up: 45 records at 20 a page give 2 + 1 = 3 pages, 40 records give exactly 2, and 0
    // records give 0.
    m_nPageCount = m_nTotal / nSize + (m_nTotal % nSize != 0 ? 1 : 0);
    // Any size change goes back to page one, since the old page index points to different records
    // at the new size.
    m_nCurPage = 0;
    on_refeshBtn_clicked();
}

void LogForm::on_refeshBtn_clicked()
{
    // The first page size is chosen while the filters are built, before the table exists.
    if (m_pModel == nullptr) {
        ui->pageLabel->setText(QStringLiteral("/1"));
        return;
    }
    // Cleared first, so a zero total or a failed fetch leaves an empty table rather than the
    // previous page.
    m_lstLog.clear();
    if (m_nTotal == 0) {
        // With no records the label still shows one page, although m_nPageCount is 0.
        ui->pageLabel->setText(QStringLiteral("/1"));
        m_pModel->Refresh();
        return;
    }
    std::list<CLogBean> lstLog;
    // The offset is page index times size: page index 2 at 20 a page asks for 20 records from
    // offset 40.
    const int nRet = Svc()->LogGetElement(static_cast<int>(static_cast<quint32>(m_nPageSize) * m_nCurPage),
                                          static_cast<unsigned int>(m_nPageSize), lstLog);
    if (nRet != 0) {
        ShowMsg(0, TxtErrCode::GetInstance()->GetErrorText(nRet));
        m_pModel->Refresh();
        return;
    }
    for (const CLogBean& log : lstLog)
        m_lstLog.append(log);
    // The edit shows the page 1-based and is rewritten only when its number differs.
    if (ui->pageEdit->text().toUInt() != m_nCurPage + 1)
        ui->pageEdit->setText(QString::number(m_nCurPage + 1));
    ui->pageLabel->setText(QStringLiteral("/%1").arg(m_nPageCount));
    m_pModel->Refresh();
}

void LogForm::on_firstPageBtn_clicked()
{
    m_nCurPage = 0;
    on_refeshBtn_clicked();
}

void LogForm::on_prevBtn_clicked()
{
    if (m_nCurPage == 0)
        return;
    --m_nCurPage;
    on_refeshBtn_clicked();
}

void LogForm::on_nextBtn_clicked()
{
    // With 3 pages, index 2 is the last page and stays. With 0 pages, 1 >= 0 stops the move too.
    if (m_nCurPage + 1 >= m_nPageCount)
        return;
    ++m_nCurPage;
    on_refeshBtn_clicked();
}

void LogForm::on_lastBtn_clicked()
{
    // Guards m_nPageCount - 1, which would wrap around on the unsigned 0.
    if (m_nPageCount == 0)
        return;
    m_nCurPage = m_nPageCount - 1;
    on_refeshBtn_clicked();
}

void LogForm::setCurrentPage()
{
    // Text that is no number reads as 0 and is shown as page 1.
    qint64 nPage = ui->pageEdit->text().toLongLong();
    if (nPage <= 0) {
        ui->pageEdit->setText(QStringLiteral("1"));
        nPage = 1;
    }
    // Example: typing 9 with 3 pages rewrites the edit to 3 and shows page index 2.
    if (nPage > static_cast<qint64>(m_nPageCount)) {
        ui->pageEdit->setText(QString::number(m_nPageCount));
        nPage = m_nPageCount;
    }
    // Nothing was found: there is no page to fetch.
    if (nPage == 0)
        return;
    m_nCurPage = static_cast<quint32>(nPage - 1);
    on_refeshBtn_clicked();
}

void LogForm::on_detailInfoBtn_clicked()
{
    // With no current index the row is -1, and the message is shown instead of the dialog.
    const int nRow = ui->logTableView->currentIndex().row();
    if (nRow < 0 || nRow >= m_lstLog.size()) {
        ShowMsg(1, tr("Please select a record."));
        return;
    }
    LogDetailInfoDlg dlg(this);
    // The text is read from the model, so the description carries the result sentence just as the
    // table shows it.
    dlg.SetInfo(m_pModel->index(nRow, LogModel::ColTime).data().toString(),
                m_pModel->index(nRow, LogModel::ColUser).data().toString(),
                m_pModel->index(nRow, LogModel::ColDescription).data().toString());
    dlg.exec();
}

void LogForm::readTableData_slot(QModelIndex /*index*/)
{
    on_detailInfoBtn_clicked();
}

void LogForm::mouseEnterLogView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void LogForm::on_exportBtn_clicked()
{
    // A chooser set through SetFileChooser replaces the dialog. An empty path from either one
    // means cancelled.
    const QString strPath =
        Chooser() ? Chooser()(this)
                  : QFileDialog::getSaveFileName(this, tr("Export Log"), tr("Log File"), tr("log (*.csv)"));
    if (strPath.isEmpty())
        return;
    std::list<CLogBean> lstLog;
    // Offset 0 and count 0 go to the same call the pages use, and every record it returns is
    // written.
    const int nRet = Svc()->LogGetElement(0, 0, lstLog);
    if (nRet != 0) {
        ShowMsg(0, TxtErrCode::GetInstance()->GetErrorText(nRet));
        return;
    }
    CsvWriter writer(strPath);
    if (!writer.Open()) {
        ShowMsg(0, tr("Failed to open file."));
        return;
    }
    // The description carries no result, so the result has a column of its own: a failed
    // operation must not read as done.
    bool bOk = writer.WriteRow({tr("Log Time"), tr("Username"), tr("Log Description"), tr("Result")});
    // Writing stops at the first row that fails.
    for (auto it = lstLog.cbegin(); bOk && it != lstLog.cend(); ++it) {
        bOk = writer.WriteRow({QString::fromUtf8(it->m_strTime.c_str()), QString::fromUtf8(it->m_strUser.c_str()),
                               LogModel::Describe(*it, false), LogModel::ResultText(*it)});
    }
    // A failed row or a failed commit goes through Cancel before the failure message.
    if (!bOk || !writer.Commit()) {
        writer.Cancel();
        ShowMsg(0, tr("Failed to write file."));
        return;
    }
    ShowMsg(1, tr("Logs exported successfully."));
}
