/*
 * Runs the record search tab shared by the passing and alarm tabs. BindForm finds the form's
 * widgets by their Designer names, styles them and fills the conditions. A query builds a
 * condition from those widgets, counts the matching set through m_resultSet, and reads one page
 * from the library into m_listRecord and the table. Paging reads again from the kept set, first
 * making sure the set is still this tab's, and a cell click hands that page's record to the
 * subclass's detail panel. Export counts the same conditions again for its thread, which takes the
 * library's set from the tab.
 */
#include "vehicle_recordquery.h"

#include "column_fitter.h"
#include "custom_icon_btn.h"
#include "face_messages.h"
#include "my_messag_box.h"
#include "result_set_owner.h"
#include "svc_access.h"
#include "txt_rc.h"
#include "vehicle_form.h"
#include "vehicle_picture.h"
#include "vehicle_recordexportthread.h"

#include "CommonUtil.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegExpValidator>
#include <QTableWidget>

#include <climits>

namespace {

// This is the display format of both time edits; the seconds let the end of a day show as
// 23:59:59.
const char* const kTimeFormat = "yyyy/MM/dd HH:mm:ss";
const int kRowHeight = 46;
// The width of the plate thumbnails, and also the table's icon size.
const int kThumbWidth = 100;
// The least width of each time edit; showEvent widens it if the text needs more.
const int kConditionWidth = 160;
const int kPerPageWidth = 50;
// the room a cell's text needs beside its text
const int kCellPadding = 16;
// The last second of a searched day, so an end time covers the whole day.
const QTime kEndOfDay(23, 59, 59);

VehicleRecordQuery::Clock& TheClock()
{
    // A single clock shared by every tab, empty until SetClock fills it.
    static VehicleRecordQuery::Clock s_clock;
    return s_clock;
}

VehicleRecordQuery::FileChooser& TheChooser()
{
    // A single file chooser shared by every tab, empty until SetFileChooser fills it.
    static VehicleRecordQuery::FileChooser s_chooser;
    return s_chooser;
}

QString Utf8(const std::string& str)
{
    // Up to the first NUL, as the library's fixed fields end there.
    return QString::fromUtf8(str.c_str());
}

// The code a condition combo's current item stands for; -1 for "All" or no item.
int ComboCode(const QComboBox* pBox)
{
    // An empty combo has no current item.
    if (pBox->currentIndex() < 0)
        return -1;
    const QVariant code = pBox->currentData();
    // An item added without data reads as All too.
    return code.isValid() ? code.toInt() : -1;
}

} // namespace

// Every widget pointer stays null until BindForm. Counts go through m_resultSet, which calls the
// library with this tab's record type.
VehicleRecordQuery::VehicleRecordQuery(int nRecordType, QWidget* parent)
    : WaitTaskWidget(parent, true, false), m_nRecordType(nRecordType), m_pStartTimeEdit(nullptr),
      m_pEndTimeEdit(nullptr), m_pNameEdit(nullptr), m_pPlateBox(nullptr), m_pPlateEdit(nullptr),
      m_pVehicleTypeBox(nullptr), m_pPlateCorBox(nullptr), m_pVehicleCorBox(nullptr), m_pPerPageCombo(nullptr),
      m_pPageEdit(nullptr), m_pTotalLabel(nullptr), m_pPageCountLabel(nullptr), m_pHomeBtn(nullptr),
      m_pPrevBtn(nullptr), m_pNextBtn(nullptr), m_pLastBtn(nullptr), m_pShowBtn(nullptr), m_pTable(nullptr),
      m_pFrameDetail(nullptr), m_nTotal(0), m_nTotalPage(1), m_nCurPage(1),
      m_resultSet(ResultSetOwner::Vehicle, nRecordType, [](const CAlarmQueryCond& cond, int nType, int& nTotal) {
          // m_resultSet calls this for each count and each recount.
          return Svc()->VehicleRecordQueryElement(cond, nType, nTotal);
      })
{
    // The tab paints its own ground (the style sheet names this class), the same as the vehicle
    // page's tab pane behind it: shown on its own, it is as dark as inside the page.
    setAttribute(Qt::WA_StyledBackground);
}

VehicleRecordQuery::~VehicleRecordQuery() = default;

void VehicleRecordQuery::SetClock(const Clock& clock)
{
    // This affects every tab, and Now reads it on each call; an empty function brings back the
    // system clock.
    TheClock() = clock;
}

QDateTime VehicleRecordQuery::Now()
{
    // Today's date for BindForm, the quick buttons and the reset is read from here.
    return TheClock() ? TheClock()() : QDateTime::currentDateTime();
}

void VehicleRecordQuery::SetFileChooser(const FileChooser& chooser)
{
    // An empty chooser brings back QFileDialog for every tab.
    TheChooser() = chooser;
}

QString VehicleRecordQuery::PageText(const char* pszText) const
{
    // The tabs share these texts, so they are extracted and looked up under this class alone:
    // a tab's own class name would find no translation for them.
    return tr(pszText);
}

// Returns untranslated source text marked in the VehicleRecordQuery context, so callers translate
// it through PageText or VehicleRecordQuery::tr; a value outside the enum gives an empty string.
const char* VehicleRecordQuery::ColumnHeader(Column eColumn)
{
    switch (eColumn) {
    case PlateImage:
        return QT_TRANSLATE_NOOP("VehicleRecordQuery", "Plate Image");
    case PlateNo:
        return QT_TRANSLATE_NOOP("VehicleRecordQuery", "Plate No.");
    case PlateColor:
        return QT_TRANSLATE_NOOP("VehicleRecordQuery", "Plate Color");
    case PlateType:
        return QT_TRANSLATE_NOOP("VehicleRecordQuery", "Plate Type");
    case VehicleType:
        return QT_TRANSLATE_NOOP("VehicleRecordQuery", "Vehicle Type");
    case VehicleColor:
        return QT_TRANSLATE_NOOP("VehicleRecordQuery", "Vehicle Color");
    case CameraName:
        return QT_TRANSLATE_NOOP("VehicleRecordQuery", "Camera Name");
    case SnapTime:
        return QT_TRANSLATE_NOOP("VehicleRecordQuery", "Snapshot Time");
    case Cause:
        return QT_TRANSLATE_NOOP("VehicleRecordQuery", "Cause");
    case Speed:
        return QT_TRANSLATE_NOOP("VehicleRecordQuery", "Speed");
    }
    return "";
}

// The table, the detail panels and the export all take a column's text from here; PlateImage has
// none, because its cell shows the thumbnail instead.
QString VehicleRecordQuery::ColumnText(Column eColumn, const CVehicleRecordLogInfo& record)
{
    switch (eColumn) {
    case PlateImage:
        return QString();
    case PlateNo:
        return Utf8(record.plateNumber);
    case PlateColor:
        return VehicleForm::PlateColorText(record.plateColor);
    case PlateType:
        return VehicleForm::PlateTypeText(record.plateType);
    case VehicleType:
        return VehicleForm::VehicleTypeText(record.vehicleType);
    case VehicleColor:
        return VehicleForm::VehicleColorText(record.vehicleColor);
    case CameraName:
        return Utf8(record.channelName);
    case SnapTime:
        // The common utility turns the time into local time text, which is then read as UTF-8.
        return Utf8(CCommonUtil::GetLocalTimeString(record.snapTime));
    case Cause:
        return VehicleForm::VehicleCauseText(record.cause);
    case Speed:
        return VehiclePicture::SpeedText(record.speed, record.speedUnit);
    }
    return QString();
}

// Run once, after the subclass's setupUi; every widget named below must exist in that form,
// because each one found is used directly.
void VehicleRecordQuery::BindForm(const QList<ColumnDef>& lstColumn)
{
    m_pStartTimeEdit = findChild<QDateTimeEdit*>(QStringLiteral("oStartTimeEdit"));
    m_pEndTimeEdit = findChild<QDateTimeEdit*>(QStringLiteral("oEndTimeEdit"));
    m_lstQuickBtn = {findChild<QPushButton*>(QStringLiteral("btnToday")),
                     findChild<QPushButton*>(QStringLiteral("btnLast7Days")),
                     findChild<QPushButton*>(QStringLiteral("btnLast1Month"))};
    m_pNameEdit = findChild<QLineEdit*>(QStringLiteral("oNameEdit"));
    m_pPlateBox = findChild<QComboBox*>(QStringLiteral("oplateBox"));
    m_pPlateEdit = findChild<QLineEdit*>(QStringLiteral("oPlatelineEdit"));
    m_pVehicleTypeBox = findChild<QComboBox*>(QStringLiteral("oVehicleTypeBox"));
    m_pPlateCorBox = findChild<QComboBox*>(QStringLiteral("oPlateCorBox"));
    m_pVehicleCorBox = findChild<QComboBox*>(QStringLiteral("oVehicleCorBox"));
    m_pPerPageCombo = findChild<QComboBox*>(QStringLiteral("perPageNumberCombo"));
    m_pPageEdit = findChild<QLineEdit*>(QStringLiteral("pageEdit"));
    m_pTotalLabel = findChild<QLabel*>(QStringLiteral("labelTotal"));
    m_pPageCountLabel = findChild<QLabel*>(QStringLiteral("totalNumberLable"));
    m_pHomeBtn = findChild<QPushButton*>(QStringLiteral("homeBtn"));
    m_pPrevBtn = findChild<QPushButton*>(QStringLiteral("prevBtn"));
    m_pNextBtn = findChild<QPushButton*>(QStringLiteral("nextBtn"));
    m_pLastBtn = findChild<QPushButton*>(QStringLiteral("lastBtn"));
    m_pShowBtn = findChild<QPushButton*>(QStringLiteral("btnShow"));
    m_pTable = findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    m_pFrameDetail = findChild<QFrame*>(QStringLiteral("frameDetail"));
    auto* pExportBtn = findChild<CustomIconBtn*>(QStringLiteral("exportBtn"));
    auto* pQueryBtn = findChild<QPushButton*>(QStringLiteral("queryBtn"));
    auto* pResetBtn = findChild<QPushButton*>(QStringLiteral("resetBtn"));
    auto* pDownFrame = findChild<QWidget*>(QStringLiteral("downframe"));
    auto* pShowFrame = findChild<QWidget*>(QStringLiteral("frame"));

    // The detail panel stays closed until a row is clicked.
    m_pFrameDetail->hide();

    // The style sheet's names; the slots connected by the Designer names stay connected.
    pQueryBtn->setObjectName(QStringLiteral("btnFirst"));
    pResetBtn->setObjectName(QStringLiteral("btnFour"));
    m_pHomeBtn->setObjectName(QStringLiteral("FirstPage"));
    m_pPrevBtn->setObjectName(QStringLiteral("PrevPage"));
    m_pNextBtn->setObjectName(QStringLiteral("NextPage"));
    m_pLastBtn->setObjectName(QStringLiteral("LastPage"));
    for (QPushButton* pBtn : m_lstQuickBtn)
        pBtn->setObjectName(QStringLiteral("rcdformLabel1"));
    pDownFrame->setObjectName(QStringLiteral("PanelBackgroud2_2"));
    m_pShowBtn->setObjectName(QStringLiteral("btnHideVertical"));
    m_pFrameDetail->setObjectName(QStringLiteral("PanelFrame5_1"));
    pShowFrame->setObjectName(QStringLiteral("PanelFrame5_1"));

    pExportBtn->SetIcons(QStringLiteral(":/pic/button/export.png"), QString(), QString());
    pExportBtn->setIconSize(QSize(24, 24));
    // The dates move on the press itself, before any click completes (see eventFilter).
    for (QPushButton* pBtn : m_lstQuickBtn) {
        pBtn->setCheckable(true);
        // eventFilter catches their presses.
        pBtn->installEventFilter(this);
    }
    m_pShowBtn->setCheckable(true);
    m_pShowBtn->setChecked(true);

    // Every combo in the tab, the subclass's own included, gets a QListView popup owned by that
    // combo.
    for (QComboBox* pBox : findChildren<QComboBox*>())
        pBox->setView(new QListView(pBox));

    // At most seven characters: a capital letter first, then up to six capitals or digits. The
    // first part of the plate comes from the combo, not from this edit.
    m_pPlateEdit->setMaxLength(7);
    m_pPlateEdit->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^[A-Z][0-9A-Z]{0,6}$"), Qt::CaseSensitive), m_pPlateEdit));

    // A fresh tab shows one page of nothing.
    m_nTotal = 0;
    m_nTotalPage = 1;
    m_pTotalLabel->setText(PageText(QT_TRANSLATE_NOOP("VehicleRecordQuery", "Total 0")));

    // Both edits start at midnight today and the end then moves to 23:59:59, so the first search
    // covers all of today.
    const QDateTime now = Now();
    for (QDateTimeEdit* pEdit : {m_pStartTimeEdit, m_pEndTimeEdit}) {
        pEdit->setDisplayFormat(QLatin1String(kTimeFormat));
        pEdit->setDateTime(QDateTime(now.date(), QTime(0, 0, 0)));
    }
    m_pEndTimeEdit->setTime(kEndOfDay);

    m_pPerPageCombo->clear();
    // The page sizes offered; PageSize reads the chosen text back as a number.
    m_pPerPageCombo->addItems({QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("50")});
    m_pPerPageCombo->setCurrentIndex(0);

    m_pPageEdit->setText(QStringLiteral("1"));
    // Only whole numbers can be typed, but zero or a negative one still gets through;
    // setCurrentPage corrects it.
    m_pPageEdit->setValidator(new QIntValidator(this));
    m_pPageEdit->setMinimumWidth(40);
    m_pPageEdit->setMaximumWidth(60);

    // m_lstColumn keeps the subclass's column order, which SetTableRow, the id lookup in
    // OnCellClicked and showEvent's width fix all follow.
    m_lstColumn.clear();
    QStringList lstHeader;
    for (const ColumnDef& col : lstColumn) {
        m_lstColumn << col.eColumn;
        lstHeader << PageText(ColumnHeader(col.eColumn));
    }
    m_pTable->setColumnCount(m_lstColumn.size());
    m_pTable->setHorizontalHeaderLabels(lstHeader);
    // Widths as the subclass asked, for example 110 for the plate image and 150 for the others.
    for (int i = 0; i < lstColumn.size(); ++i)
        m_pTable->setColumnWidth(i, lstColumn.at(i).nWidth);
    m_pTable->setShowGrid(false);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setMouseTracking(true);
    m_pTable->horizontalHeader()->setVisible(true);
    m_pTable->horizontalHeader()->setHighlightSections(false);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pTable->verticalHeader()->hide();
    m_pTable->setIconSize(QSize(kThumbWidth, kThumbWidth));
    // The widths above where the page has room; narrower, the columns keep their headers whole.
    ColumnFitter::Attach(m_pTable);

    InitCondition();
    UpdatePageCtrl();

    // These are connected last, so that filling and selecting the per-page combo and the page edit
    // above call no slot.
    connect(m_pTable, &QTableWidget::cellClicked, this, &VehicleRecordQuery::OnCellClicked);
    connect(m_pPageEdit, &QLineEdit::editingFinished, this, &VehicleRecordQuery::setCurrentPage);
    connect(m_pPerPageCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VehicleRecordQuery::OnPerPageChanged);
}

void VehicleRecordQuery::showEvent(QShowEvent* pEvent)
{
    // The designed widths unless the style's font needs more for a whole date and time or a
    // whole per-page number; known only once the style sheet has polished them.
    for (QDateTimeEdit* pEdit : {m_pStartTimeEdit, m_pEndTimeEdit})
        pEdit->setFixedWidth(qMax(kConditionWidth, pEdit->sizeHint().width()));
    m_pPerPageCombo->setMaximumWidth(qMax(kPerPageWidth, m_pPerPageCombo->sizeHint().width()));
    // A snapshot time is read whole, on one line.
    const int nTimeColumn = m_lstColumn.indexOf(SnapTime);
    if (nTimeColumn >= 0) {
        CVehicleRecordLogInfo sample;
        // A fixed sample time, turned into text the same way as a record's, measures the width a
        // time needs in the table's font.
        sample.snapTime = static_cast<N_TIME_T>(QDateTime(QDate(2000, 12, 28), QTime(20, 58, 58)).toSecsSinceEpoch());
        const int nNeeded = m_pTable->fontMetrics().horizontalAdvance(ColumnText(SnapTime, sample)) + kCellPadding;
        // The time column is only ever widened here, never narrowed below the subclass's width.
        if (m_pTable->columnWidth(nTimeColumn) < nNeeded)
            m_pTable->setColumnWidth(nTimeColumn, nNeeded);
    }
    WaitTaskWidget::showEvent(pEvent);
}

// Each condition combo gets All first, with data -1, which ComboCode reads as no condition. The
// other items carry their code as data and VehicleForm's text for that code.
void VehicleRecordQuery::InitCondition()
{
    InitPlateProvince();
    const QString strAll = PageText(QT_TRANSLATE_NOOP("VehicleRecordQuery", "All"));
    m_pVehicleTypeBox->addItem(strAll, -1);
    for (int nCode : {0, 1, 999})
        m_pVehicleTypeBox->addItem(VehicleForm::VehicleTypeText(nCode), nCode);
    m_pPlateCorBox->addItem(strAll, -1);
    m_pVehicleCorBox->addItem(strAll, -1);
    QList<int> lstColor;
    // Colour codes 0 to 12 and then 99, offered in both the plate and the vehicle colour combos,
    // each with the text from its own VehicleForm table.
    for (int nCode = 0; nCode <= 12; ++nCode)
        lstColor << nCode;
    lstColor << 99;
    for (int nCode : lstColor) {
        m_pPlateCorBox->addItem(VehicleForm::PlateColorText(nCode), nCode);
        m_pVehicleCorBox->addItem(VehicleForm::VehicleColorText(nCode), nCode);
    }
}

void VehicleRecordQuery::InitPlateProvince()
{
    std::list<std::string> lstProvince;
    const int nResult = Svc()->VehicleGetPlateProvince(lstProvince);
    // A failed province list is reported, but All is still added below, so the combo is never
    // empty.
    if (nResult != 0)
        facemsg::ShowError(nResult);
    // All carries no data here; GetQueryCond tells it apart by index 0 instead.
    m_pPlateBox->addItem(PageText(QT_TRANSLATE_NOOP("VehicleRecordQuery", "All")));
    for (const std::string& strProvince : lstProvince)
        m_pPlateBox->addItem(QString::fromUtf8(strProvince.c_str()));
}

// The base tab adds no conditions of its own; the alarm tab adds its cause.
void VehicleRecordQuery::AppendTypeItems(CAlarmQueryCond&) const {}

void VehicleRecordQuery::ResetTypeConditions() {}

// Builds the items in a fixed order: the time range, the name, the plate, the three type and
// colour codes, the subclass's items, and a final item keyed 1, 7 with no value. The count starts
// at record 0 with the chosen page size.
void VehicleRecordQuery::GetQueryCond(CAlarmQueryCond& cond) const
{
    // Times go as seconds since the epoch, written as text.
    cond.items.emplace_back(1, 3, ToString(m_pStartTimeEdit->dateTime().toSecsSinceEpoch()));
    cond.items.emplace_back(1, 4, ToString(m_pEndTimeEdit->dateTime().toSecsSinceEpoch()));
    // The name as typed: spaces around it are part of what the operator looks for.
    if (!m_pNameEdit->text().isEmpty())
        cond.items.emplace_back(0, 5, m_pNameEdit->text().toUtf8().toStdString());
    QString strPlate;
    // Index 0 is All. Otherwise the chosen item is joined to the typed text with no space, so an
    // item followed by A123 is searched as one string.
    if (m_pPlateBox->currentIndex() > 0)
        strPlate = m_pPlateBox->currentText();
    strPlate += m_pPlateEdit->text();
    // The plate is added only when either part is set, so All with an empty edit adds nothing.
    if (!strPlate.isEmpty())
        cond.items.emplace_back(15, 5, strPlate.toUtf8().toStdString());
    const int nKeys[] = {16, 17, 18};
    const QComboBox* pBoxes[] = {m_pVehicleTypeBox, m_pPlateCorBox, m_pVehicleCorBox};
    for (int i = 0; i < 3; ++i) {
        const int nCode = ComboCode(pBoxes[i]);
        if (nCode != -1)
            cond.items.emplace_back(nKeys[i], 0, ToString(nCode));
    }
    AppendTypeItems(cond);
    cond.items.emplace_back(1, 7, std::string());
    // The count starts at the first record; QueryPage later chooses its own offset when it reads.
    cond.pageStart = 0;
    cond.pageSize = PageSize();
}

int VehicleRecordQuery::PageSize() const
{
    // Never below 1, so the page arithmetic never divides by zero; an empty combo's text reads as
    // 0 and gives 1.
    return qMax(1, m_pPerPageCombo->currentText().toInt());
}

long long VehicleRecordQuery::PageEditValue() const
{
    // Text that is not a number reads as 0, which callers treat as page 1 or correct.
    return m_pPageEdit->text().toLongLong();
}

void VehicleRecordQuery::SetPageEdit(long long nPage)
{
    m_pPageEdit->setText(QStringLiteral("%1").arg(nPage));
}

void VehicleRecordQuery::SetTotalText(int nFirst, int nLast)
{
    // For example, offset 20 with 20 records gives 21 - 40. An empty page passes nLast = nFirst -
    // 1, so Total 0 shows whatever m_nTotal holds.
    if (nLast < nFirst)
        m_pTotalLabel->setText(PageText(QT_TRANSLATE_NOOP("VehicleRecordQuery", "Total 0")));
    else
        m_pTotalLabel->setText(
            PageText(QT_TRANSLATE_NOOP("VehicleRecordQuery", "%1 - %2 Total %3")).arg(nFirst).arg(nLast).arg(m_nTotal));
}

// Moves the dates on the press, before the click slot checks the button. For example, Last 7 Days
// pressed on the 10th makes the start the 4th (keeping its time of day) and the end the 10th at
// 23:59:59.
bool VehicleRecordQuery::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::MouseButtonPress) {
        const int nIndex = m_lstQuickBtn.indexOf(qobject_cast<QPushButton*>(pWatched));
        if (nIndex >= 0) {
            static const int kDaysBack[] = {0, 6, 29};
            const QDate today = Now().date();
            m_pStartTimeEdit->setDate(today.addDays(-kDaysBack[nIndex]));
            m_pEndTimeEdit->setDateTime(QDateTime(today, kEndOfDay));
        }
    }
    // The press is never consumed, so it still reaches the button and its click follows.
    return WaitTaskWidget::eventFilter(pWatched, pEvent);
}

// The three quick buttons act like a radio group: only the clicked one stays checked, and the
// dates were already set in eventFilter.
void VehicleRecordQuery::on_btnToday_clicked()
{
    for (int i = 0; i < m_lstQuickBtn.size(); ++i)
        m_lstQuickBtn.at(i)->setChecked(i == 0);
}

void VehicleRecordQuery::on_btnLast7Days_clicked()
{
    for (int i = 0; i < m_lstQuickBtn.size(); ++i)
        m_lstQuickBtn.at(i)->setChecked(i == 1);
}

void VehicleRecordQuery::on_btnLast1Month_clicked()
{
    for (int i = 0; i < m_lstQuickBtn.size(); ++i)
        m_lstQuickBtn.at(i)->setChecked(i == 2);
}

void VehicleRecordQuery::on_btnShow_clicked()
{
    // Toggles the detail frame and keeps the show button's checked state in step with it.
    const bool bShow = !m_pFrameDetail->isVisible();
    m_pFrameDetail->setVisible(bShow);
    m_pShowBtn->setChecked(bShow);
}

// Puts every condition back to its first state and the page labels to one empty page. It neither
// searches nor touches m_nTotal and the result set.
void VehicleRecordQuery::ResetCondition()
{
    const QDate today = Now().date();
    // The start keeps its time of day; only its date goes back to today.
    m_pStartTimeEdit->setDate(today);
    m_pEndTimeEdit->setDateTime(QDateTime(today, kEndOfDay));
    m_pNameEdit->clear();
    m_pPlateEdit->clear();
    for (QComboBox* pBox : {m_pPlateBox, m_pVehicleTypeBox, m_pPlateCorBox, m_pVehicleCorBox})
        pBox->setCurrentIndex(0);
    // Then the subclass's own conditions, such as the alarm cause.
    ResetTypeConditions();
    m_pPageEdit->setText(QStringLiteral("1"));
    m_pPageCountLabel->setText(QStringLiteral("/1"));
    m_pTotalLabel->setText(PageText(QT_TRANSLATE_NOOP("VehicleRecordQuery", "Total 0")));
}

// Does everything ResetCondition does, and also drops the page's records, the table, the detail
// and the result set, leaving the tab as it was before its first search.
void VehicleRecordQuery::ResetPage()
{
    ResetCondition();
    m_listRecord.clear();
    m_pTable->clearContents();
    m_pTable->setRowCount(0);
    m_pFrameDetail->hide();
    m_pShowBtn->setChecked(false);
    ClearDetail();
    // The last search is forgotten with its table, so no paging button reads an old result.
    m_nTotal = 0;
    m_resultSet.Forget();
    UpdatePageCtrl();
}

void VehicleRecordQuery::on_queryBtn_clicked()
{
    QueryRecord();
}

void VehicleRecordQuery::on_resetBtn_clicked()
{
    ResetCondition();
    // Reset searches straight away with the fresh conditions.
    QueryRecord();
}

// Starts a new search: it checks the time range, goes back to page 1, counts the set for the
// current conditions and reads its first page.
void VehicleRecordQuery::QueryRecord()
{
    // Equal times count as an empty range and are refused too.
    if (m_pStartTimeEdit->dateTime() >= m_pEndTimeEdit->dateTime()) {
        facemsg::ShowFailure(
            PageText(QT_TRANSLATE_NOOP("VehicleRecordQuery", "The start time should be earlier than the end time.")));
        return;
    }
    m_pPageEdit->setText(QStringLiteral("1"));
    CAlarmQueryCond cond;
    GetQueryCond(cond);
    // m_resultSet keeps this search for later recounts. On failure the tab's total and table stay
    // as they were, though the page edit already shows 1.
    const int nResult = m_resultSet.Count(cond);
    if (nResult != 0) {
        facemsg::ShowError(nResult);
        return;
    }
    m_nTotal = m_resultSet.Total();
    QueryPage();
}

// Called before a page read. A failed recount is reported and stops the read. If m_resultSet had
// to count again, the total is refreshed and the page edit is clamped to the new last page. For
// example, 45 records at 20 a page give 3 pages, so a page 5 in the edit becomes 3.
bool VehicleRecordQuery::EnsureOwnResultSet()
{
    bool bRecounted = false;
    const int nResult = m_resultSet.Ensure(bRecounted);
    if (nResult != 0) {
        facemsg::ShowError(nResult);
        return false;
    }
    if (!bRecounted)
        return true;
    m_nTotal = m_resultSet.Total();
    // The set may have shrunk since the page was chosen.
    const int nSize = PageSize();
    const long long nPageCount = qMax(1, (m_nTotal + nSize - 1) / nSize);
    if (PageEditValue() > nPageCount)
        SetPageEdit(nPageCount);
    return true;
}

void VehicleRecordQuery::QueryPage()
{
    // Before its first search (or after a reset) the tab has no result set of its own to read.
    if (!m_resultSet.HasSearch() || !EnsureOwnResultSet())
        return;
    // Reads the page named in the edit: offset = size × (page − 1). For example, page 3 at 30 a
    // page reads records 60 to 89, shown as 61 - 90.
    const int nSize = PageSize();
    const long long nPage = qMax(1LL, PageEditValue());
    // Worked out in long long and capped at INT_MAX, so a huge typed page number cannot overflow
    // int; a page below 1 reads as page 1.
    const int nOffset = static_cast<int>(qMin<long long>(INT_MAX, nSize * (nPage - 1)));
    std::list<CVehicleRecordLogInfo> lstRecord;
    const int nResult = Svc()->VehicleRecordGetElement(nOffset, nSize, m_nRecordType, lstRecord);
    if (nResult != 0) {
        facemsg::ShowError(nResult);
        return;
    }
    // The swap happens only after a successful read, so a failed read keeps the old records and
    // table.
    m_listRecord.swap(lstRecord);
    SetTotalText(nOffset + 1, nOffset + static_cast<int>(m_listRecord.size()));
    // A new page closes the detail, whose record may no longer be in the list.
    m_pFrameDetail->hide();
    m_pShowBtn->setChecked(false);
    UpdatePageCtrl();
    FillTable();
}

void VehicleRecordQuery::UpdatePageCtrl()
{
    const int nSize = PageSize();
    // The page count is at least 1. For example, 41 records at 20 a page give (20 + 41 − 1) / 20 =
    // 3.
    m_nTotalPage = (nSize + m_nTotal - 1) / nSize;
    if (m_nTotalPage == 0)
        m_nTotalPage = 1;
    m_pPageCountLabel->setText(QStringLiteral("/%1").arg(m_nTotalPage));
    // The current page is taken from the page edit, so the edit must be set before this runs.
    // First and Previous are off on page 1, and Next and Last on the last page.
    m_nCurPage = static_cast<int>(PageEditValue());
    m_pHomeBtn->setEnabled(m_nCurPage != 1);
    m_pPrevBtn->setEnabled(m_nCurPage != 1);
    m_pNextBtn->setEnabled(m_nCurPage != m_nTotalPage);
    m_pLastBtn->setEnabled(m_nCurPage != m_nTotalPage);
}

void VehicleRecordQuery::FillTable()
{
    // Updates are off while the rows are rebuilt, so the table repaints once at the end.
    m_pTable->setUpdatesEnabled(false);
    m_pTable->clearContents();
    // Going to zero rows first drops the old items and row heights before the new count is set.
    m_pTable->setRowCount(0);
    m_pTable->setRowCount(static_cast<int>(m_listRecord.size()));
    int nRow = 0;
    for (const CVehicleRecordLogInfo& record : m_listRecord) {
        m_pTable->setRowHeight(nRow, kRowHeight);
        SetTableRow(nRow, record);
        ++nRow;
    }
    m_pTable->setUpdatesEnabled(true);
}

void VehicleRecordQuery::SetTableRow(int nRow, const CVehicleRecordLogInfo& record)
{
    for (int nCol = 0; nCol < m_lstColumn.size(); ++nCol) {
        const Column eColumn = m_lstColumn.at(nCol);
        // One centred item per column, in the subclass's column order; the plate image cell has no
        // text.
        auto* pItem = new QTableWidgetItem(ColumnText(eColumn, record));
        pItem->setTextAlignment(Qt::AlignCenter);
        if (eColumn == PlateImage)
            pItem->setIcon(QIcon(VehiclePicture::Prepare(
                record.platePic, QStringLiteral(":/pic/status/vehicle_unidentified_list.png"), kThumbWidth)));
        else if (eColumn == PlateNo)
            pItem->setData(Qt::UserRole, static_cast<qulonglong>(record.recordId));
        m_pTable->setItem(nRow, nCol, pItem);
    }
}

void VehicleRecordQuery::on_homeBtn_clicked()
{
    SetPageEdit(1);
    QueryPage();
}

void VehicleRecordQuery::on_prevBtn_clicked()
{
    const long long nPage = PageEditValue();
    // Stops on page 1 and on a non-number in the edit.
    if (nPage < 2)
        return;
    SetPageEdit(nPage - 1);
    QueryPage();
}

void VehicleRecordQuery::on_nextBtn_clicked()
{
    const long long nPage = PageEditValue();
    // Stops when already on or past the last page.
    if (nPage >= m_nTotalPage)
        return;
    SetPageEdit(nPage + 1);
    QueryPage();
}

void VehicleRecordQuery::on_lastBtn_clicked()
{
    // Goes to the page count from the last UpdatePageCtrl; EnsureOwnResultSet lowers it if the set
    // has shrunk.
    SetPageEdit(m_nTotalPage);
    QueryPage();
}

// Clamps the typed page to the range 1 to the page count, then reads only if that differs from the
// page shown. For example, typing 9 with 3 pages shows page 3, and reads it unless page 3 is
// already shown.
void VehicleRecordQuery::setCurrentPage()
{
    const long long nPage = PageEditValue();
    if (nPage <= 0)
        SetPageEdit(1);
    else if (nPage > m_nTotalPage)
        SetPageEdit(m_nTotalPage);
    if (PageEditValue() != m_nCurPage)
        QueryPage();
}

void VehicleRecordQuery::OnPerPageChanged(int)
{
    // A new page size starts again from page 1.
    SetPageEdit(1);
    QueryPage();
}

void VehicleRecordQuery::OnCellClicked(int nRow, int)
{
    // A click on any cell of a row finds the record by the id on that row's plate number cell. A
    // tab without a PlateNo column gives index −1 and no item, so nothing happens.
    const int nIdColumn = m_lstColumn.indexOf(PlateNo);
    const QTableWidgetItem* pItem = m_pTable->item(nRow, nIdColumn);
    if (!pItem)
        return;
    const long long lId = pItem->data(Qt::UserRole).toLongLong();
    // Searched within the current page only; the first record with that id wins.
    for (CVehicleRecordLogInfo& record : m_listRecord) {
        if (record.recordId == lId) {
            // The panel's picture fetches write into the page's own copy, which keeps them.
            ShowDetail(record);
            m_pFrameDetail->show();
            m_pShowBtn->setChecked(true);
            return;
        }
    }
}

void VehicleRecordQuery::on_exportBtn_clicked()
{
    // Cancelling the dialog gives an empty path and nothing happens.
    const QStringList lstText = ExportDialogTexts();
    const QString strPath =
        TheChooser() ? TheChooser()(this, lstText.value(0), lstText.value(1), lstText.value(2))
                     : QFileDialog::getSaveFileName(this, lstText.value(0), lstText.value(1), lstText.value(2));
    if (strPath.isEmpty())
        return;
    // The conditions on screen, as they stand; the export reads its set one record at a time.
    CAlarmQueryCond cond;
    GetQueryCond(cond);
    // The export fetches its records one at a time, so a page of 1 is enough for this count.
    cond.pageSize = 1;
    cond.pageStart = 0;
    int nTotal = 0;
    const int nResult = Svc()->VehicleRecordQueryElement(cond, m_nRecordType, nTotal);
    // A failed count is reported and no export starts.
    if (nResult != 0) {
        facemsg::ShowError(nResult);
        return;
    }
    // The export's count replaced the set the tab's pages come from.
    ResultSetOwner::Claim(ResultSetOwner::Vehicle, m_nRecordType);
    StartTask(MakeExportThread(strPath, nTotal));
}

void VehicleRecordQuery::OnTaskDone(int nResult, TaskThread* pThread)
{
    // Only export threads are answered here; any other task is ignored.
    auto* pExport = qobject_cast<VehicleRecordExportThread*>(pThread);
    if (!pExport)
        return;
    // A nonzero result names the file as unwritten. Otherwise a message box says the export
    // finished, adding the number of skipped records when there were any.
    if (nResult != 0) {
        facemsg::ShowFailure(
            PageText(QT_TRANSLATE_NOOP("VehicleRecordQuery", "Export failed: %1 could not be written."))
                .arg(QFileInfo(pExport->GetPath()).fileName()));
        return;
    }
    if (pExport->GetSkipped() > 0)
        MyMessagBox::ShowMsg(2, PageText(QT_TRANSLATE_NOOP("VehicleRecordQuery", "Export finished, %1 skipped."))
                                    .arg(pExport->GetSkipped()));
    else
        MyMessagBox::ShowMsg(2, PageText(QT_TRANSLATE_NOOP("VehicleRecordQuery", "Export finished.")));
}
