/*
 * Runs the multi-channel download window. Checked channels from the tree or the favourites are
 * capped at kMaxChannels, and a span of up to a week is searched by one SearchRecordThread.
 * OnTaskDone stores that thread's per-channel results in m_mapResult, then fills the file table
 * and both filter combos. The combos hide rows by comparing the channel id and record type stored
 * in the cells. Download starts one task per checked visible row on the file tab, or one
 * whole-span task per result channel on the time tab, all through a DownloadStarter. Only when at
 * least one task starts are the speed saved, the checks cleared and the window accepted.
 */
#include "multi_download_window.h"

#include "by_file_item.h"
#include "channel_collect_dialog.h"
#include "custom_date_time_edit.h"
#include "download_starter.h"
#include "login_dlg.h"
#include "pop_info.h"
#include "search_record_thread.h"
#include "txt_err_code.h"
#include "txt_rc.h"
#include "ui_multi_download_window.h"

#include "ServiceManager.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QStyleOptionFrame>

namespace {

// Format of the searched range's boxes; DownloadByTime parses the boxes' text back with this same
// format, so writing and reading must agree.
const char* const kRangeFormat = "yyyy/MM/dd hh:mm:ss";
// tree node type of a channel
const int kNodeChannel = 8;
// the "All" items of the two filters
const int kAllChannels = 0;
const int kAllTypes = RECORD_TYPE_ALL;

// Pops a message of the given kind carrying only its text; the other PopMsg fields are passed
// empty or -1.
void ShowMsg(int nKind, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, "", -1, ""));
}

// The channel's name, or an empty string when the library cannot report the channel; fromStdString
// takes the stored name as UTF-8.
QString ChannelName(CHN_ID lChnId)
{
    CChannelBean chn;
    if (CServiceManager::GetInstance()->GetChnInfo(lChnId, chn) != 0)
        return QString();
    return QString::fromStdString(chn.m_strChnName);
}

} // namespace

// Builds the form, the six-column file table, the tree and favourites switch buttons and the
// filters, sizes the time widgets, loads the speed, and connects the tree, filter and login
// signals; the range boxes, the favourites button and the Top speed radio all start hidden.
MultiDownloadWindow::MultiDownloadWindow(QWidget* parent)
    : WaitTaskDialog(parent), ui(new Ui::MultiDownloadWindow), m_nRecordSource(RECORD_SRC_DEVICE)
{
    ui->setupUi(this);
    ui->widgetTitle->SetTitle(tr("Recording Download"));
    ui->widgetTitle->HideMaxButton();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);

    CustomTableWdt* pTable = ui->FileTableWdt;
    const QStringList lstHeader{QStringLiteral("√"), tr("Channel Name"), tr("Start Time"),
                                tr("End Time"),      tr("Total Length"), tr("Recording Type")};
    // One width per header; both lists hold six entries, so the loop below stays inside nWidths.
    const int nWidths[] = {20, 180, 140, 140, 100, 100};
    pTable->setColumnCount(lstHeader.size());
    pTable->setHorizontalHeaderLabels(lstHeader);
    for (int i = 0; i < lstHeader.size(); ++i)
        pTable->setColumnWidth(i, nWidths[i]);
    pTable->verticalHeader()->hide();
    // Passes the channel (1) and recording-type (5) columns, the ones OnNameAndTypeFilter and
    // DownloadByFile read stored values from.
    ByFileItem::SetUpColumns(pTable, 1, 5);

    ui->oCollect->SetMode(4);
    ui->oCollect->SetCheckable(true);
    ui->oCollect->SetDragMode(false, false, false);

    // Each switch button is told the panel it shows and the stacked widget holding it; the group
    // button starts checked, so the tree is the first panel shown.
    ui->btnGroup->m_pPanel = ui->oGroupPanel;
    ui->btnGroup->m_pParentPanel = ui->stackedWidget;
    ui->btnCollect->m_pPanel = ui->oCollect;
    ui->btnCollect->m_pParentPanel = ui->stackedWidget;
    ui->btnGroup->setCheckable(true);
    ui->btnCollect->setCheckable(true);
    ui->channel_collect->AddCtrlButton(ui->btnGroup);
    ui->channel_collect->AddCtrlButton(ui->btnCollect);
    ui->channel_collect->InitPointButton();
    ui->btnGroup->setChecked(true);
    ui->cbxChnName->setView(new QListView(ui->cbxChnName));
    ui->cbxVideoType->setView(new QListView(ui->cbxVideoType));

    // Names the style sheet knows these widgets by; the slots above stay connected by Designer name.
    for (QWidget* pPanel : {static_cast<QWidget*>(ui->oLeftPanel), static_cast<QWidget*>(ui->leftFrame),
                            static_cast<QWidget*>(ui->oRightPanel), static_cast<QWidget*>(ui->rightFrame)})
        pPanel->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->channel_collect->setObjectName(QStringLiteral("PanelCtrl"));
    ui->btnGroup->setObjectName(QStringLiteral("btnChannel"));
    ui->btnCollect->setObjectName(QStringLiteral("btnCollect"));
    ui->btnSearch->setObjectName(QStringLiteral("btnPublic"));
    ui->oStartTime->setObjectName(QStringLiteral("CustomPopDateTimeEdit"));
    ui->oEndTime->setObjectName(QStringLiteral("CustomPopDateTimeEdit"));
    ui->btnDownLoad->setObjectName(QStringLiteral("btnOk"));

    // The search span defaults to the whole of today, 00:00:00 to 23:59:59.
    const QDate today = QDate::currentDate();
    ui->oStartTime->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    ui->oEndTime->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    ui->oStartTime->SetCalendarMode(2);
    ui->oEndTime->SetCalendarMode(2);
    ui->oStartTime->SetTimeFormat(0);
    ui->oEndTime->SetTimeFormat(0);
    // The whole date and time stay readable whatever the font: the edits are never squeezed below
    // the width their text needs.
    for (CustomDateTimeEdit* pEdit : {ui->oStartTime, ui->oEndTime})
        pEdit->setMinimumWidth(pEdit->sizeHint().width());
    // So are the searched range's boxes: as wide as a whole date and time with the style's frame
    // and padding.
    const QString strSample = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)).toString(QLatin1String(kRangeFormat));
    for (QLineEdit* pEdit : {ui->lineEdit_start, ui->lineEdit_end}) {
        const QMargins text = pEdit->textMargins();
        const QMargins contents = pEdit->contentsMargins();
        QStyleOptionFrame option;
        option.initFrom(pEdit);
        // The style's frame width is counted only when the box draws a frame.
        option.lineWidth = pEdit->hasFrame() ? pEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, pEdit) : 0;
        const QFontMetrics fm = pEdit->fontMetrics();
        // Two pixels of text margin on each side and one for the cursor, as the box lays out.
        const int nText = fm.horizontalAdvance(strSample) + 5 + text.left() + text.right() + contents.left() +
                          contents.right();
        // The style adds its own frame and padding around the text size. For example, a sample
        // advancing 150 px with no margins asks for 155 px of contents; the box is never made
        // narrower than its existing minimum width.
        const QSize size =
            pEdit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(nText, fm.height()), pEdit);
        pEdit->setFixedWidth(qMax(pEdit->minimumWidth(), size.width()));
    }

    // The range boxes stay hidden until a search finds recordings; DownloadByTime refuses while
    // they are hidden.
    ShowTimeRange(false);
    m_lstSelection.clear();
    ui->stackedWidget->setCurrentWidget(ui->oGroupPanel);

    // On a failed read LoadSpeed sets 0, which ShowSpeed shows as Normal.
    int nSpeed = DOWNLOAD_SPEED_NORMAL;
    DownloadStarter::LoadSpeed(nSpeed);
    DownloadStarter::ShowSpeed(nSpeed, ui->radio_low, ui->radio_high, ui->radio_instant);

    // The title's close button clicks Cancel, so both paths reject the window.
    connect(ui->widgetTitle, &WidgetTitle::closeWdtSig, ui->btnCancel, &QPushButton::click);
    connect(ui->oGroupPanel, &DevicePanel::check_changed, this, &MultiDownloadWindow::OnChnSelChanged);
    connect(ui->cbxChnName, QOverload<int>::of(&QComboBox::activated), this, &MultiDownloadWindow::OnNameAndTypeFilter);
    connect(ui->cbxVideoType, QOverload<int>::of(&QComboBox::activated), this,
            &MultiDownloadWindow::OnNameAndTypeFilter);
    connect(ui->oGroupPanel, &DevicePanel::open_collect_dialog, this, &MultiDownloadWindow::OnOpenCollectDialog);
    // Login signals show or hide the favourites button and the tree's favourite marks.
    connect(LoginDlg::GetInstance(), &LoginDlg::hide_collect, this, &MultiDownloadWindow::OnHideShowCollectPanel);
    connect(LoginDlg::GetInstance(), &LoginDlg::hide_chn_col_btn, ui->oGroupPanel,
            &MultiDownloadChnPanel::OnShowColFlag);
    connect(ui->oGroupPanel, &DevicePanel::del_collect_chn, ui->oCollect, &CollectPanel::OnDeleteOneChn);

    // The source is fixed to the devices' own recordings; every search condition and download task
    // of the window uses it.
    m_nRecordSource = RECORD_SRC_DEVICE;
    ui->btnCollect->hide();
    ui->radio_instant->hide();
}

MultiDownloadWindow::~MultiDownloadWindow()
{
    delete ui;
}

void MultiDownloadWindow::ShowTimeRange(bool bShow)
{
    for (QWidget* pWidget : {static_cast<QWidget*>(ui->label_start), static_cast<QWidget*>(ui->lineEdit_start),
                             static_cast<QWidget*>(ui->label_end), static_cast<QWidget*>(ui->lineEdit_end)})
        pWidget->setVisible(bShow);
}

// Keeps the tree's checks to at most kMaxChannels. Within the cap the new checks simply become
// m_lstSelection. Past it, the channels accepted before stay, newly checked ones fill the free
// places in tree order, and the tree is rechecked to that list. Example: 16 accepted plus a group
// of 4 checked gives 20; a warning shows, none of the 4 fits, and the tree returns to the 16.
void MultiDownloadWindow::OnChnSelChanged()
{
    QList<CHN_ID> lstChecked;
    ui->oGroupPanel->GetCheckedChannels(lstChecked, false);
    if (lstChecked.size() <= kMaxChannels) {
        if (lstChecked != m_lstSelection)
            m_lstSelection = lstChecked;
        return;
    }
    ShowMsg(1, tr("Up to %1 video channels are allowed at a time.").arg(kMaxChannels));
    for (CHN_ID lChn : lstChecked) {
        if (m_lstSelection.size() >= kMaxChannels)
            break;
        if (!m_lstSelection.contains(lChn))
            m_lstSelection.append(lChn);
    }
    // Takes back the surplus checks; the tree reports the change, which now fits.
    ui->oGroupPanel->SetCheckedItems(QList<qint64>(m_lstSelection.begin(), m_lstSelection.end()), kNodeChannel, true);
}

// Reads the checked channels of whichever panel is showing, trims them to the first kMaxChannels
// with a warning, checks the span and hands one condition per channel to a background search.
// Example: 00:00:00 to 23:59:59 gives nSpan 86399, well within kMaxSpan (604800 seconds, seven
// days).
void MultiDownloadWindow::on_btnSearch_clicked()
{
    QList<CHN_ID> lstChn;
    if (ui->stackedWidget->currentWidget() == ui->oGroupPanel)
        ui->oGroupPanel->GetCheckedChannels(lstChn, false);
    else
        ui->oCollect->GetCheckedChannels(lstChn, false);
    if (lstChn.size() > kMaxChannels) {
        ShowMsg(1, tr("Up to %1 video channels are allowed at a time.").arg(kMaxChannels));
        lstChn = lstChn.mid(0, kMaxChannels);
    }
    if (lstChn.isEmpty()) {
        ShowMsg(1, tr("Please select video channels."));
        return;
    }
    const N_TIME_T tStart = static_cast<N_TIME_T>(ui->oStartTime->dateTime().toTime_t());
    const N_TIME_T tEnd = static_cast<N_TIME_T>(ui->oEndTime->dateTime().toTime_t());
    // Computed as qint64 so a reversed span stays negative and is caught by the check below.
    const qint64 nSpan = qint64(tEnd) - qint64(tStart);
    if (nSpan <= 0) {
        ShowMsg(1, tr("The start time should be earlier than the end time."));
        return;
    }
    if (nSpan > kMaxSpan) {
        ShowMsg(1, tr("The search time should not exceed one week."));
        return;
    }

    // Old results, rows and filters go before the search starts, so nothing from the previous
    // search remains to be downloaded.
    ClearResults();
    QList<CRecordBean> lstCondition;
    for (CHN_ID lChn : lstChn) {
        CRecordBean cond;
        cond.lChnId = lChn;
        cond.enSrc = m_nRecordSource;
        // Every type is searched; the type filter narrows the rows afterwards.
        cond.enType = RECORD_TYPE_ALL;
        cond.lBeginTime = tStart;
        cond.lEndTime = tEnd;
        lstCondition.append(cond);
    }
    // The finished thread is taken up in OnTaskDone, which ignores threads of any other kind.
    StartTask(new SearchRecordThread(lstCondition));
}

// Also hides the searched range, so DownloadByTime refuses until the next search finds something.
void MultiDownloadWindow::ClearResults()
{
    m_mapResult.clear();
    ShowTimeRange(false);
    ui->FileTableWdt->setRowCount(0);
    ui->cbxChnName->clear();
    ui->cbxVideoType->clear();
}

// Shows the searched span in the read-only range boxes only when something was found, then reports
// the first failed channel's error or else "No recording." if nothing was found. It takes the
// results, fills the table and clears the checks of both channel panels. nResult is not used; the
// outcome is read from the thread itself.
void MultiDownloadWindow::OnTaskDone(int nResult, TaskThread* pThread)
{
    Q_UNUSED(nResult);
    auto* pSearch = qobject_cast<SearchRecordThread*>(pThread);
    if (pSearch == nullptr)
        return;
    if (pSearch->Found()) {
        const QString strFormat = QString::fromLatin1(kRangeFormat);
        ui->lineEdit_start->setText(ui->oStartTime->dateTime().toString(strFormat));
        ui->lineEdit_end->setText(ui->oEndTime->dateTime().toString(strFormat));
        // No focus and read-only: the boxes show what was searched, and DownloadByTime trusts
        // their text as that span.
        ui->lineEdit_start->setFocusPolicy(Qt::NoFocus);
        ui->lineEdit_end->setFocusPolicy(Qt::NoFocus);
        ui->lineEdit_start->setReadOnly(true);
        ui->lineEdit_end->setReadOnly(true);
        ShowTimeRange(true);
    }
    // A channel that could not be searched is not a channel without recordings: its error is
    // told beside whatever the others found.
    if (pSearch->FailedCount() > 0)
        ShowMsg(0, TxtErrCode::GetInstance()->GetErrorText(pSearch->FirstError()));
    else if (!pSearch->Found())
        ShowMsg(1, tr("No recording."));
    m_mapResult = pSearch->Results();
    FillFileTab();
    // Both panels' checks are cleared after every finished search, whether it found anything or
    // not.
    ui->oGroupPanel->ClearChecked();
    ui->oCollect->ClearChecked();
}

// Counts the rows first so the table is sized once, then makes one row per record. The filters
// gain an All item, one entry per result channel, and the Normal and Event types that occur; other
// types show only under All. With no results nothing is added and the combos stay empty. Example:
// channel 7 with 3 records and channel 9 with 2 gives 5 rows and channel entries All, 7, 9.
void MultiDownloadWindow::FillFileTab()
{
    if (m_mapResult.empty())
        return;
    CustomTableWdt* pTable = ui->FileTableWdt;
    ui->cbxChnName->addItem(tr("All"), kAllChannels);
    ui->cbxVideoType->addItem(tr("All"), kAllTypes);
    int nRows = 0;
    for (const auto& entry : m_mapResult)
        nRows += static_cast<int>(entry.second.size());
    // Painting is held off while the rows are filled and turned back on at the end.
    pTable->setUpdatesEnabled(false);
    pTable->setRowCount(nRows);
    int nRow = 0;
    for (const auto& entry : m_mapResult) {
        // The name is read once per channel and shared by its rows; a channel the library cannot
        // report gets an empty name.
        const QString strName = ChannelName(entry.first);
        for (const CRecordBean& rec : entry.second) {
            ByFileItem::FillRecordRow(pTable, nRow++, rec, strName);
            if ((rec.enType == RECORD_TYPE_NORMAL || rec.enType == RECORD_TYPE_EVENT) &&
                ui->cbxVideoType->findData(rec.enType) < 0)
                ui->cbxVideoType->addItem(TxtRc::GetRecordTypeName(rec.enType), rec.enType);
        }
        // Channels are matched by id stored as qint64, the type the filter reads back with
        // toLongLong, so two channels of one name stay separate entries.
        if (ui->cbxChnName->findData(static_cast<qint64>(entry.first)) < 0)
            ui->cbxChnName->addItem(strName, static_cast<qint64>(entry.first));
    }
    pTable->setUpdatesEnabled(true);
    // Both filters open on All, so every new row is shown.
    ui->cbxChnName->setCurrentIndex(ui->cbxChnName->findData(kAllChannels));
    ui->cbxVideoType->setCurrentIndex(ui->cbxVideoType->findData(kAllTypes));
}

// Hides each row that fails either combo's choice by comparing stored cell values: channel id in
// column 1, type in column 5. The index is ignored and both combos are read each time, so a change
// to either applies both filters. Rows whose hidden state already matches are not touched.
void MultiDownloadWindow::OnNameAndTypeFilter(int nIndex)
{
    Q_UNUSED(nIndex);
    CustomTableWdt* pTable = ui->FileTableWdt;
    const int nType = ui->cbxVideoType->currentData().toInt();
    const qint64 lChn = ui->cbxChnName->currentData().toLongLong();
    const int nRows = pTable->rowCount();
    pTable->setUpdatesEnabled(false);
    for (int row = 0; row < nRows; ++row) {
        // The channel is told by its id, so two channels of one name filter apart.
        const bool bChn = lChn == kAllChannels || ByFileItem::ValueAt(pTable, row, 1) == lChn;
        const bool bType = nType == kAllTypes || ByFileItem::ValueAt(pTable, row, 5) == nType;
        const bool bHide = !(bChn && bType);
        if (pTable->isRowHidden(row) != bHide)
            pTable->setRowHidden(row, bHide);
    }
    pTable->setUpdatesEnabled(true);
}

// Starts one task per row that is both visible and checked, using the row's stored channel, type,
// begin and end; rows hidden by a filter are skipped even when checked. With nothing chosen it
// warns and returns false. Otherwise the first refusal, if any, is shown, and the result is
// whether at least one task started. Example: 3 chosen, 1 refused shows that refusal and returns
// true.
bool MultiDownloadWindow::DownloadByFile(int nSpeed)
{
    CustomTableWdt* pTable = ui->FileTableWdt;
    DownloadStarter starter(nSpeed);
    int nChosen = 0;
    for (int row = 0; row < pTable->rowCount(); ++row) {
        if (pTable->isRowHidden(row) || !pTable->IsRowChecked(row))
            continue;
        ++nChosen;
        starter.Start(ByFileItem::ValueAt(pTable, row, 1), m_nRecordSource,
                      static_cast<int>(ByFileItem::ValueAt(pTable, row, 5)),
                      static_cast<N_TIME_T>(ByFileItem::ValueAt(pTable, row, 2)),
                      static_cast<N_TIME_T>(ByFileItem::ValueAt(pTable, row, 3)));
    }
    if (nChosen == 0) {
        ShowMsg(0, tr("Please select at least one item."));
        return false;
    }
    starter.ShowFirstRefusal();
    return starter.StartedCount() > 0;
}

// Downloads the searched span of each channel in m_mapResult, all types, in ascending channel id.
// It needs a search that found something, which the visible range boxes show. The span is parsed
// back from the boxes' text, so it is the span that was searched, not whatever the date edits hold
// now.
bool MultiDownloadWindow::DownloadByTime(int nSpeed)
{
    if (ui->lineEdit_start->isHidden() || ui->lineEdit_end->isHidden()) {
        ShowMsg(0, tr("Please search first."));
        return false;
    }
    const QString strFormat = QString::fromLatin1(kRangeFormat);
    const QDateTime start = QDateTime::fromString(ui->lineEdit_start->text(), strFormat);
    const QDateTime end = QDateTime::fromString(ui->lineEdit_end->text(), strFormat);
    // Text that fails to parse gives an invalid date-time and is refused like a reversed span.
    if (!start.isValid() || !end.isValid() || start >= end) {
        ShowMsg(1, tr("The start time should be earlier than the end time."));
        return false;
    }
    DownloadStarter starter(nSpeed);
    for (const auto& entry : m_mapResult)
        starter.Start(entry.first, m_nRecordSource, RECORD_TYPE_ALL, static_cast<N_TIME_T>(start.toTime_t()),
                      static_cast<N_TIME_T>(end.toTime_t()));
    starter.ShowFirstRefusal();
    return starter.StartedCount() > 0;
}

// Reads the checked speed and starts the downloads of the shown tab. Only when at least one task
// started does it save the speed, uncheck every row and accept the window.
void MultiDownloadWindow::on_btnDownLoad_clicked()
{
    const int nSpeed = DownloadStarter::CheckedSpeed(ui->radio_low, ui->radio_instant);
    const bool bByFile = ui->tabWidget->currentWidget() == ui->tab_file;
    const bool bStarted = bByFile ? DownloadByFile(nSpeed) : DownloadByTime(nSpeed);
    // A refused start is no download: the speed, the checks and the window stay for another try.
    if (!bStarted)
        return;
    // SaveSpeed re-reads record 3 before writing and shows its own failure; its result is ignored,
    // so the window closes even when saving fails.
    DownloadStarter::SaveSpeed(nSpeed);
    // Every row is unchecked, hidden ones too, so the next showing of the window starts with no
    // row chosen.
    for (int row = 0; row < ui->FileTableWdt->rowCount(); ++row)
        ui->FileTableWdt->SetRowChecked(row, false);
    accept();
}

void MultiDownloadWindow::on_btnCancel_clicked()
{
    reject();
}

// Opens the favourites dialog for the channel modally, blocking this window until it closes.
void MultiDownloadWindow::OnOpenCollectDialog(CHN_ID lChnId)
{
    ChannelCollectDialog dlg(lChnId, 4, this);
    dlg.exec();
}

// Follows the login's signal to show or hide the favourites switch button.
void MultiDownloadWindow::OnHideShowCollectPanel(bool bShow)
{
    ui->btnCollect->setVisible(bShow);
}
