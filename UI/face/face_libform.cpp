/*
 * Runs the face library page: the libraries of one type on the left, and on the right the shown
 * library's members, one page at a time, as a table or as a grid of photo tiles. Switching type or
 * library resets paging and queries the service. Each query replaces the owned member copies in
 * m_lstMember, which both views and the table model read. Import, edit and delete go through
 * dialogs and the service. The page reloads when the service reports a change to the shown
 * library, unless an import is running. It also supplies the type, gender, ID type and template
 * column texts that the other face dialogs use.
 */
#include "face_libform.h"
#include "svc_access.h"

#include "RecognitionBeans.h"
#include "csv_writer.h"
#include "face_filechooser.h"
#include "face_importdlg.h"
#include "face_libmemberdelegate.h"
#include "face_libmemberdlg.h"
#include "face_libmemebermodel.h"
#include "face_messages.h"
#include "face_showpictruewdt.h"
#include "login_dlg.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "ui_face_libform.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QDir>
#include <QHeaderView>
#include <QImageReader>
#include <QIntValidator>
#include <QListView>
#include <QPixmap>
#include <QTranslator>
#include <QVector>

#include <list>

namespace {

// The member table's column widths, by FaceLibMemeberModel::Column.
const int kColumnWidths[] = {20, 100, 80, 120, 150, 150, 100, 100, 100, 100, 100, 150};
// The custom attributes the table has columns for.
const int kPropertyCount = 5;

// A member's photo at the tile's size; decoding at that size costs a fraction of a full decode.
QPixmap TilePicture(const QByteArray& baPhoto)
{
    // The reader needs a device over a non-const array, hence the copy. Setting the scaled size
    // before reading lets the decoder produce the tile size directly.
    QByteArray baData = baPhoto;
    QBuffer buffer(&baData);
    QImageReader reader(&buffer);
    reader.setScaledSize(QSize(FaceLibForm::kPicWidth, FaceLibForm::kPicHeight));
    QImage image = reader.read();
    // A photo that cannot be decoded shows the failure picture instead, which is brought to tile
    // size below like any other.
    if (image.isNull())
        image = QImage(QStringLiteral(":/pic/status/load_pic_fail_2.png"));
    // Scales only when the reader did not already deliver the tile size; the aspect ratio is not
    // kept.
    if (image.size() != QSize(FaceLibForm::kPicWidth, FaceLibForm::kPicHeight))
        image = image.scaled(FaceLibForm::kPicWidth, FaceLibForm::kPicHeight, Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    return QPixmap::fromImage(image);
}

} // namespace

FaceLibForm::FaceLibForm(QWidget* pParent)
    : QWidget(pParent), ui(new Ui::FaceLibForm), m_pTypeGroup(nullptr), m_pModel(nullptr), m_bImporting(false),
      m_nTotal(0), m_nPageCount(1), m_nCurPage(1), m_nShownLibId(-1), m_nLibType(0)
{
    // Lets report_event carry a CEventBean pointer across its queued connection.
    qRegisterMetaType<CEventBean*>("CEventBean*");

    ui->setupUi(this);
    // The style sheet paints the page's ground, which a plain widget leaves to its parent.
    setAttribute(Qt::WA_StyledBackground);
    ui->btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"),
                         QString());
    ui->btnDownload->SetIcons(QStringLiteral(":/pic/button/download.png"), QString(), QString());
    // The style sheet's names; the slots connected by the Designer names stay connected.
    ui->oLeftPanel->setObjectName(QStringLiteral("PanelBackgroud2_1"));
    ui->frameRightB->setObjectName(QStringLiteral("PanelBackgroud2_2"));
    ui->oBlackBtn->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->oWhiteBtn->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->oTitle->setObjectName(QStringLiteral("CustomAttributes"));
    ui->btnImport->setObjectName(QStringLiteral("btnIcon"));
    ui->homeBtn->setObjectName(QStringLiteral("FirstPage"));
    ui->prevBtn->setObjectName(QStringLiteral("PrevPage"));
    ui->nextBtn->setObjectName(QStringLiteral("NextPage"));
    ui->lastBtn->setObjectName(QStringLiteral("LastPage"));

    ui->oTitle->setCheckable(true);
    ui->oTitle->setChecked(true);
    ui->oBlackBtn->setCheckable(true);
    ui->oWhiteBtn->setCheckable(true);
    // An exclusive group, so only one of blacklist and whitelist is checked at a time.
    m_pTypeGroup = new QButtonGroup(this);
    m_pTypeGroup->setExclusive(true);
    m_pTypeGroup->addButton(ui->oBlackBtn);
    m_pTypeGroup->addButton(ui->oWhiteBtn);
    ui->oBlackBtn->setChecked(true);

    ui->perPageNumberCombo->setView(new QListView(ui->perPageNumberCombo));
    // The per-page sizes; PageSize reads the current text.
    ui->perPageNumberCombo->addItems({QStringLiteral("16"), QStringLiteral("24"), QStringLiteral("32")});
    ui->perPageNumberCombo->setCurrentIndex(0);

    ui->pageEdit->setValidator(new QIntValidator(ui->pageEdit));
    ui->pageEdit->setMinimumWidth(40);

    // The model reads the member list in place and keeps the table view's checked ids.
    m_pModel = new FaceLibMemeberModel(ui->tableView, &m_lstMember, this);
    ui->tableView->setModel(m_pModel);
    ui->tableView->SetCheckable(true);
    ui->tableView->horizontalHeader()->setStretchLastSection(true);
    ui->tableView->setItemDelegate(new FaceLibMemberDelegate(ui->tableView, ui->tableView));
    // One width per model column; kColumnWidths holds twelve, matching the twelve header texts
    // InitHeader sets.
    for (int i = 0; i < FaceLibMemeberModel::ColCount; ++i)
        ui->tableView->setColumnWidth(i, kColumnWidths[i]);

    InitHeader();
    m_bImporting = false;
    // The page starts on blacklists with no library shown.
    SetLibType(0);

    ui->btnTable->setCheckable(true);
    ui->btnPic->setCheckable(true);
    ui->btnTable->setChecked(true);
    ui->tableWidget->hide();
    ui->AllChk->hide();

    connect(ui->tableView, &QTableView::entered, this, &FaceLibForm::mouseEnterEncView);
    connect(ui->tableView->horizontalHeader(), &QHeaderView::sectionPressed, this, &FaceLibForm::OnCheckAll);
    connect(ui->tableView, &FaceLibMemberViewEx::signalEdit, this, &FaceLibForm::OnEditMember);
    connect(ui->tableView, &FaceLibMemberViewEx::signalDel, this, &FaceLibForm::OnDelMember);
    connect(ui->oLibList, &FaceLibList::query_lib, this, &FaceLibForm::OnQueryLib);
    connect(ui->oTitle, &QPushButton::toggled, this, &FaceLibForm::OnoTitleclicked);
    connect(ui->AllChk, &QCheckBox::clicked, this, &FaceLibForm::OnAllChkChanged);
    connect(ui->pageEdit, &QLineEdit::editingFinished, this, &FaceLibForm::OnCurrentPageChanged);
    // Queued even though both ends are this page, so Update only copies the event and the handling
    // runs later in the page's thread.
    connect(this, &FaceLibForm::report_event, this, &FaceLibForm::OnReportEvent, Qt::QueuedConnection);
    Svc()->AttachServiceEvent(this, EVENT_GROUP_FACE_LIB);
}

FaceLibForm::~FaceLibForm()
{
    // No callback may run once anything of the page starts to go.
    Svc()->DetachServiceEvent(this, EVENT_GROUP_FACE_LIB);
    // Frees event copies that were queued but never delivered.
    m_pendingEvents.Clear();
    // The view lets go of the model before the member copies it reads are deleted.
    ui->tableView->setModel(nullptr);
    delete ui;
    qDeleteAll(m_lstMember);
}

QString FaceLibForm::GetGenderText(bool bMale)
{
    return bMale ? tr("Male") : tr("Female");
}

QString FaceLibForm::GetLibTypeText(int nType)
{
    switch (nType) {
    case 0:
        return tr("Blacklist");
    case 1:
        return tr("Whitelist");
    default:
        UI_LOG(3, QStringLiteral("Invalid face type [%1]").arg(nType));
        // An unknown type gives an empty text, unlike GetIdTypeText, which falls back to Other.
        return QString();
    }
}

QString FaceLibForm::GetIdTypeText(int nType)
{
    switch (nType) {
    case 0:
        return tr("ID");
    case 1:
        return tr("Passport");
    case 2:
        return tr("Driver's License");
    case 3:
        return tr("Other");
    default:
        UI_LOG(3, QStringLiteral("Invalid ID type [%1]").arg(nType));
        return tr("Other");
    }
}

namespace {

// The fixed columns' titles of the member template, by column.
const char* const kTemplateCols[] = {
    QT_TRANSLATE_NOOP("FaceLibForm", "Name"),
    QT_TRANSLATE_NOOP("FaceLibForm", "Gender (0-Male 1-Female)"),
    QT_TRANSLATE_NOOP("FaceLibForm", "Date of Birth (yyyy/M/d)"),
    QT_TRANSLATE_NOOP("FaceLibForm", "Country"),
    QT_TRANSLATE_NOOP("FaceLibForm", "Province"),
    QT_TRANSLATE_NOOP("FaceLibForm", "City"),
    QT_TRANSLATE_NOOP("FaceLibForm", "ID Type (0-ID 1-Passport 2-Driver's License)"),
    QT_TRANSLATE_NOOP("FaceLibForm", "ID No."),
    QT_TRANSLATE_NOOP("FaceLibForm", "Image Path"),
};
const int kTemplateColCount = static_cast<int>(sizeof(kTemplateCols) / sizeof(kTemplateCols[0]));

// Every fixed column's titles in the languages the client ships: the source text and its
// translation in each translation file beside the program. Read once; the files do not change
// while the client runs.
const QVector<QStringList>& ShippedTemplateTitles()
{
    // Built on the first call only; a translation file that fails to load is skipped.
    static const QVector<QStringList> s_titles = [] {
        QVector<QStringList> titles(kTemplateColCount);
        for (int i = 0; i < kTemplateColCount; ++i)
            titles[i] << QLatin1String(kTemplateCols[i]);
        const QDir dir(LoginDlg::LanguageFolder());
        for (const QString& strFile : dir.entryList({QStringLiteral("lang_*.qm")}, QDir::Files, QDir::Name)) {
            QTranslator translator;
            if (!translator.load(dir.filePath(strFile)))
                continue;
            for (int i = 0; i < kTemplateColCount; ++i) {
                const QString strTitle = translator.translate("FaceLibForm", kTemplateCols[i]);
                // A missing translation, or one already held, is not added, so no list holds
                // duplicates.
                if (!strTitle.isEmpty() && !titles[i].contains(strTitle))
                    titles[i] << strTitle;
            }
        }
        return titles;
    }();
    return s_titles;
}

} // namespace

QString FaceLibForm::GetTemplateColText(int nIndex)
{
    if (nIndex < 0 || nIndex >= kTemplateColCount) {
        UI_LOG(3, QStringLiteral("Invalid template col [%1]").arg(nIndex));
        return QString();
    }
    // Returned in the language loaded now; an index out of range gives an empty string.
    return tr(kTemplateCols[nIndex]);
}

QStringList FaceLibForm::GetTemplateColTitles(int nIndex)
{
    const QString strCurrent = GetTemplateColText(nIndex);
    if (strCurrent.isEmpty())
        return QStringList();
    // The current language comes first, so FindColumn tries it before any other.
    QStringList lstTitle{strCurrent};
    for (const QString& strTitle : ShippedTemplateTitles().at(nIndex)) {
        if (strTitle != strCurrent)
            lstTitle << strTitle;
    }
    return lstTitle;
}

void FaceLibForm::InitHeader()
{
    std::list<CCustomProperty> lstProp;
    Svc()->GetAllCustomProperty(lstProp);
    // The header is built only when there are exactly five custom attributes; any other count
    // leaves the header as it was.
    if (static_cast<int>(lstProp.size()) != kPropertyCount)
        return;
    QStringList lstHeader;
    // The columns are the check mark, five fixed texts, the five attributes, then Operation:
    // twelve in all.
    lstHeader << QStringLiteral("√") << tr("Name") << tr("Gender") << tr("Date of Birth") << tr("Native Place")
              << tr("ID No.");
    for (const CCustomProperty& prop : lstProp)
        lstHeader << QString::fromStdString(prop.m_strName);
    lstHeader << tr("Operation");
    m_pModel->SetHeaderTexts(lstHeader);
    for (const CCustomProperty& prop : lstProp)
        ui->tableView->setColumnHidden(static_cast<int>(prop.m_lId) + 5, prop.m_bEnable == 0);
    m_pModel->Refresh();
}

void FaceLibForm::ResetPage()
{
    ui->oBlackBtn->setChecked(true);
    SetLibType(0);
    ui->oProperty->Refresh();
    InitHeader();
}

void FaceLibForm::ClearMembers()
{
    // The page owns each member copy, so clearing deletes them; the checked ids go too, since they
    // refer to the old rows.
    qDeleteAll(m_lstMember);
    m_lstMember.clear();
    m_pModel->m_lstCheckedId.clear();
}

int FaceLibForm::PageSize() const
{
    // A per-page text that is not a positive number still yields 1, so the page-count division
    // never divides by zero.
    return qMax(1, ui->perPageNumberCombo->currentText().toInt());
}

void FaceLibForm::SetLibType(int nType)
{
    m_nLibType = nType;
    ClearMembers();
    m_nTotal = 0;
    m_nPageCount = 1;
    m_nCurPage = 1;
    // -1 means no library is shown; OnCurrentPageChanged then queries nothing.
    m_nShownLibId = -1;
    ui->oLibList->SetLibType(nType);
    ui->AllChk->setChecked(false);
    ui->perPageNumberCombo->setCurrentIndex(0);
    ui->pageEdit->setText(QStringLiteral("1"));
    ui->totalNumberLable->setText(QStringLiteral("/1"));
    UpdatePageCtrl();
    RefreshView();
}

void FaceLibForm::OnQueryLib(int lLibId)
{
    ui->pageEdit->setText(QStringLiteral("1"));
    ui->totalNumberLable->setText(QStringLiteral("/1"));
    m_nShownLibId = lLibId;
    m_nTotal = 0;
    // A library id of -1 empties the view without asking the service.
    if (lLibId == -1) {
        ClearMembers();
        UpdatePageCtrl();
        RefreshView();
        return;
    }
    // Starts at the first member; pageEdit was set to 1 above, so UpdatePageCtrl reads page 1.
    RunQuery(0);
}

void FaceLibForm::QueryPage()
{
    // Page 3 at 16 per page starts at member 32.
    RunQuery(PageSize() * (ui->pageEdit->text().toInt() - 1));
}

void FaceLibForm::RunQuery(int nStart)
{
    CFaceMemberQueryCond cond;
    cond.m_nPageSize = PageSize();
    // A page number of 0 or less clamps to the first member.
    cond.m_nStart = qMax(0, nStart);
    int nTotal = 0;
    std::list<CFaceInfo> lstFound;
    const int nRet = Svc()->FaceQueryLib(m_nShownLibId, cond, nTotal, lstFound);
    // The old copies are cleared only after the query returns.
    ClearMembers();
    if (nRet != 0) {
        // Members left from before would be deleted or edited under this library's id.
        facemsg::ShowError(nRet);
        m_nTotal = 0;
    } else {
        m_nTotal = nTotal;
        // The page keeps its own copies, apart from the query's list.
        for (const CFaceInfo& info : lstFound)
            m_lstMember << new CFaceInfo(info);
    }
    UpdatePageCtrl();
    RefreshView();
}

void FaceLibForm::UpdatePageCtrl()
{
    const int nSize = PageSize();
    // Ceiling division: 33 members at 16 per page give (16 + 33 - 1) / 16 = 3 pages. No members
    // give 0, which is raised to 1 below.
    m_nPageCount = (nSize + m_nTotal - 1) / nSize;
    if (m_nPageCount <= 0)
        m_nPageCount = 1;
    ui->totalNumberLable->setText(QStringLiteral("/%1").arg(m_nPageCount));
    // The current page is whatever the edit holds.
    m_nCurPage = ui->pageEdit->text().toInt();
    ui->homeBtn->setEnabled(m_nCurPage > 1);
    ui->prevBtn->setEnabled(m_nCurPage > 1);
    // On the last page both forward buttons are disabled; home and previous need page 2 or later.
    ui->nextBtn->setEnabled(m_nCurPage != m_nPageCount);
    ui->lastBtn->setEnabled(m_nCurPage != m_nPageCount);
}

void FaceLibForm::RefreshView()
{
    if (ui->btnPic->isChecked()) {
        ShowPictures();
    } else {
        // The table's checked ids are dropped on every refresh; the grid's checks live in its
        // tiles.
        m_pModel->m_lstCheckedId.clear();
        m_pModel->Refresh();
    }
}

void FaceLibForm::ShowPictures()
{
    PicTableWidget* pGrid = ui->tableWidget;
    pGrid->clear();
    ui->AllChk->setChecked(false);
    pGrid->setRowCount(0);
    pGrid->setColumnCount(kPicColumns);
    int nRows = 0;
    for (int i = 0; i < m_lstMember.size(); ++i) {
        const CFaceInfo* pMember = m_lstMember.at(i);
        // With n tile columns, member i goes to row i / n, column i % n; a row is inserted when i
        // reaches a new one.
        const int nRow = i / kPicColumns;
        if (nRow >= nRows) {
            pGrid->insertRow(nRow);
            nRows = nRow + 1;
        }
        auto* pTile = new FaceShowPictrueWdt(static_cast<int>(pMember->m_lId), true, pGrid);
        pTile->SetPicSize(kPicWidth, kPicHeight);
        pTile->SetData({TilePicture(pMember->m_baPhoto)},
                       {QString::fromStdString(pMember->m_strName), QString::fromStdString(pMember->m_strIdNo)});
        // The tile grows below its picture for the name and ID lines, which it would otherwise cut.
        pTile->setFixedSize(pTile->sizeHint().expandedTo(QSize(kPicWidth + 2, kPicHeight + 2)));
        pGrid->setCellWidget(nRow, i % kPicColumns, pTile);
        // Keeps the all-check box in step with the tiles.
        connect(pTile, &FaceShowPictrueWdt::checkStateChanged, this, &FaceLibForm::OnPicCheckStateChanged);
    }
    pGrid->setRowCount(nRows);
    pGrid->resizeRowsToContents();
    pGrid->resizeColumnsToContents();
}

void FaceLibForm::on_oBlackBtn_clicked()
{
    // Clicking the type already shown does nothing, so the list is not reset.
    if (m_nLibType != 0)
        SetLibType(0);
}

void FaceLibForm::on_oWhiteBtn_clicked()
{
    if (m_nLibType != 1)
        SetLibType(1);
}

void FaceLibForm::on_btnTable_clicked()
{
    ui->btnTable->setChecked(true);
    ui->btnPic->setChecked(false);
    ui->tableView->show();
    ui->tableWidget->hide();
    ui->AllChk->hide();
    // Switching back to the table drops the checks made before.
    m_pModel->m_lstCheckedId.clear();
    m_pModel->Refresh();
}

void FaceLibForm::on_btnPic_clicked()
{
    ui->btnPic->setChecked(true);
    ui->btnTable->setChecked(false);
    ui->tableWidget->show();
    ui->AllChk->show();
    ui->tableView->hide();
    ShowPictures();
}

void FaceLibForm::on_perPageNumberCombo_activated(int)
{
    // Goes back to page 1, since the old page may not exist at the new size.
    ui->pageEdit->setText(QStringLiteral("1"));
    QueryPage();
}

void FaceLibForm::on_homeBtn_clicked()
{
    ui->pageEdit->setText(QStringLiteral("1"));
    QueryPage();
}

void FaceLibForm::on_prevBtn_clicked()
{
    const int nPage = ui->pageEdit->text().toInt();
    // There is nothing before page 1.
    if (nPage < 2)
        return;
    ui->pageEdit->setText(QString::number(nPage - 1));
    QueryPage();
}

void FaceLibForm::on_nextBtn_clicked()
{
    const int nPage = ui->pageEdit->text().toInt();
    // There is nothing past the last page.
    if (nPage >= m_nPageCount)
        return;
    ui->pageEdit->setText(QString::number(nPage + 1));
    QueryPage();
}

void FaceLibForm::on_lastBtn_clicked()
{
    ui->pageEdit->setText(QString::number(m_nPageCount));
    QueryPage();
}

void FaceLibForm::OnCurrentPageChanged()
{
    // A typed page is clamped to 1 through the page count: 0 becomes 1, and 9 of 3 becomes 3. A
    // query runs only when the page changed and a library is shown.
    int nPage = ui->pageEdit->text().toInt();
    if (nPage <= 0)
        nPage = 1;
    else if (nPage > m_nPageCount)
        nPage = m_nPageCount;
    ui->pageEdit->setText(QString::number(nPage));
    if (nPage != m_nCurPage && m_nShownLibId != -1)
        QueryPage();
}

bool FaceLibForm::RefuseInUse()
{
    // The service says whether a monitoring task uses the shown library; such a library refuses
    // deletes, edits and imports.
    if (!Svc()->isFaceLibMonitor(m_nShownLibId))
        return false;
    MyMessagBox::ShowMsg(MyMessagBox::KindNotice, tr("This face library is in use and cannot be edited."));
    return true;
}

void FaceLibForm::on_btnDel_clicked()
{
    if (RefuseInUse())
        return;
    QList<int> lstId;
    // The checked ids come from whichever view is showing.
    if (ui->btnPic->isChecked())
        ui->tableWidget->GetCheckedIds(lstId);
    else
        lstId = m_pModel->m_lstCheckedId;
    std::list<CBatchTaskResult> lstBatch;
    // Each id starts with result 0; the service fills in each outcome, which ShowBatchResult shows
    // on success.
    for (int nId : lstId)
        lstBatch.emplace_back(nId, 0);
    if (lstBatch.empty()) {
        facemsg::ShowFailure(tr("Please select at least one image."));
        return;
    }
    if (MyMessagBox::ShowMsg(MyMessagBox::KindYesNo, tr("Do you want to delete it?")) != 1)
        return;
    // The list updates through the library's event, not here.
    const int nRet = Svc()->FaceDelete(m_nShownLibId, lstBatch);
    if (nRet != 0)
        facemsg::ShowError(nRet);
    else
        PopInfo::GetInstance()->ShowBatchResult(lstBatch, false);
}

void FaceLibForm::OnDelMember(int nRow)
{
    if (nRow < 0 || nRow >= m_lstMember.size())
        return;
    if (RefuseInUse())
        return;
    if (MyMessagBox::ShowMsg(MyMessagBox::KindYesNo, tr("Do you want to delete it?")) != 1)
        return;
    // The row may have gone while the question was open.
    if (nRow >= m_lstMember.size())
        return;
    std::list<CBatchTaskResult> lstBatch;
    // The row indexes m_lstMember, the current page's copies.
    lstBatch.emplace_back(m_lstMember.at(nRow)->m_lId, 0);
    const int nRet = Svc()->FaceDelete(m_nShownLibId, lstBatch);
    if (nRet != 0)
        facemsg::ShowError(nRet);
}

void FaceLibForm::OnEditMember(int nRow)
{
    if (nRow < 0 || nRow >= m_lstMember.size())
        return;
    if (RefuseInUse())
        return;
    // The dialog gets a reference to the page's member copy.
    FaceLibMemberDlg dlg(m_nShownLibId, *m_lstMember.at(nRow), this);
    dlg.exec();
}

void FaceLibForm::on_btnImport_clicked()
{
    if (m_nShownLibId == -1) {
        facemsg::ShowInfo(tr("Please select a library."));
        return;
    }
    if (RefuseInUse())
        return;
    // Modal: the page waits here until the dialog closes, while the import runs on the dialog's
    // worker thread.
    FaceImportDlg dlg(m_nShownLibId, this);
    // The dialog's template button uses this page's download.
    connect(&dlg, &FaceImportDlg::download_template, this, &FaceLibForm::on_btnDownload_clicked);
    connect(&dlg, &FaceImportDlg::RefreshLater, this, &FaceLibForm::OnRefreshLater);
    dlg.exec();
}

void FaceLibForm::on_btnDownload_clicked()
{
    const QString strFile = FaceFileChooser::Choose(this, FaceFileChooser::Save, tr("Download Template"),
                                                    tr("Template"), tr("Template File(*.csv)"));
    if (strFile.isEmpty())
        return;
    std::list<CCustomProperty> lstProp;
    Svc()->GetAllCustomProperty(lstProp);
    QStringList lstTitle;
    // The first eight fixed titles, Name through ID No., come first; enabled custom attributes
    // follow, and Image Path comes last. Import finds columns by title, so this order is not what
    // makes a file readable.
    for (int i = 0; i < 8; ++i)
        lstTitle << GetTemplateColText(i);
    for (const CCustomProperty& prop : lstProp) {
        if (prop.m_bEnable != 0)
            lstTitle << QString::fromStdString(prop.m_strName);
    }
    lstTitle << GetTemplateColText(8);
    CsvWriter writer(strFile);
    // A failure to open, to write the row or to commit reports the same message.
    if (!writer.Open() || !writer.WriteRow(lstTitle) || !writer.Commit()) {
        facemsg::ShowFailure(tr("Failed to open file."));
        return;
    }
    facemsg::ShowInfo(tr("Template downloaded successfully."));
}

void FaceLibForm::OnoTitleclicked(bool bChecked)
{
    ui->oProperty->setVisible(bChecked);
}

void FaceLibForm::OnAllChkChanged()
{
    ui->tableWidget->SetAllChecked(ui->AllChk->isChecked());
}

void FaceLibForm::OnPicCheckStateChanged()
{
    ui->AllChk->setChecked(ui->tableWidget->IsAllChecked());
}

void FaceLibForm::OnCheckAll(int nColumn)
{
    // Only a press on the check-mark column toggles every row.
    if (nColumn == 0)
        m_pModel->CheckAll();
}

void FaceLibForm::mouseEnterEncView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void FaceLibForm::OnRefreshLater(bool bImporting, bool bRefresh)
{
    // The import's start sends (true, true), which only sets the flag. Its end sends (false, true)
    // and reloads. The dialog's destructor sends (false, false), which clears the flag without
    // reloading.
    m_bImporting = bImporting;
    if (!bImporting && bRefresh)
        OnQueryLib(m_nShownLibId);
}

void FaceLibForm::Update(CEventBean& event)
{
    // Attribute changes always pass; member events pass only with a nonzero second parameter. The
    // event is copied because the slot runs later, through the queued signal.
    if (event.m_nEventType == EVENT_FACE_PROPERTY || (event.m_nEventType == EVENT_FACE_MEMBER && event.m_lParam2 != 0))
        emit report_event(m_pendingEvents.Copy(event));
}

void FaceLibForm::OnReportEvent(CEventBean* pEvent)
{
    if (pEvent == nullptr)
        return;
    // Takes the copy back; the unique_ptr frees it when the slot returns.
    const std::unique_ptr<CEventBean> event = m_pendingEvents.Take(pEvent);
    if (event->m_nEventType == EVENT_FACE_PROPERTY) {
        // Attribute changes rebuild the header even during an import.
        InitHeader();
        return;
    }
    // Member events are dropped while importing; the end of the import reloads instead.
    if (m_bImporting)
        return;
    for (const CEventEntry& entry : event->m_listEntry) {
        // Only an entry for the shown library causes a reload, and one reload covers all entries.
        if (entry.m_lObjectId == m_nShownLibId) {
            OnQueryLib(m_nShownLibId);
            return;
        }
    }
}
