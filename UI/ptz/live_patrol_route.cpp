/*
 * Runs the patrol editor's table, checks and preview. Each table row has a TableRowData in
 * m_listRowData at the same index, and m_nRowCount counts them. Row moves swap the rows' contents,
 * never their widgets. OK and Preview both clamp the pauses, run CheckStatusAndNumber, then
 * BuildTrackList, and then write the route with add or modify. A preview's write is undone by
 * EndPreview, which restores m_oEditCruise or deletes the new number. For editing, SetEditRoute
 * must come before InitRoute, and m_bClosed keeps closeDlg from going out twice.
 */
#include "live_patrol_route.h"
#include "svc_access.h"
#include "ui_live_patrol_route.h"

#include "custom_edit.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "video_play.h"
#include "widget_title.h"

#include "ServiceManager.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Screen slot shared by the VideoPlay and AvSetScreenWnd in the constructor, so the live picture
// lands in this editor's window.
const int kPreviewScreen = 8;
// Bounds in seconds of a point's pause, given to each row's edit; a new row starts at 10.
const int kMinStay = 5;
const int kMaxStay = 1800;
// Service result on which an edited route counts as gone: a failed modify with it closes the
// editor through CloseForLostRoute.
const int kRouteMissing = 5040;

void ShowFailure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, std::string(), -1, std::string()));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Preset box of a row

PresetCmbInTabWgt::PresetCmbInTabWgt(QWidget* parent) : QComboBox(parent) {}

PresetCmbInTabWgt::~PresetCmbInTabWgt() = default;

// The signal goes out before the base popup, so the row can refill the box before the list
// appears; refilling also drops the current choice.
void PresetCmbInTabWgt::showPopup()
{
    emit showPresetList();
    QComboBox::showPopup();
}

// ---------------------------------------------------------------------------------------------
// Row

TableRowData::TableRowData(CHN_ID lChnId)
    : QObject(nullptr), m_pCheckBox(new QCheckBox), m_pPresetCmb(new PresetCmbInTabWgt), m_pStayEdit(new CustomEdit),
      m_pOperWgt(new QWidget), m_lChnId(lChnId)
{
    m_pPresetCmb->setView(new QListView(m_pPresetCmb));
    m_pPresetCmb->setEnabled(true);
    connect(m_pPresetCmb, &PresetCmbInTabWgt::showPresetList, this, &TableRowData::getPresetList);
    // SetNumRange takes the maximum first, as the dialog's other edits do: pauses run from 5 to
    // 1800.
    m_pStayEdit->SetNumRange(kMaxStay, kMinStay);
    m_pStayEdit->setText(QStringLiteral("10"));
}

// Only appends; callers that replace the list clear the box first. A preset 3 named Gate becomes
// "3[Gate]" with item data 3.
void TableRowData::SetPresetList(const std::list<CResourceBean>& lstPreset)
{
    for (const CResourceBean& preset : lstPreset) {
        const int nId = static_cast<int>(preset.m_lResId);
        m_pPresetCmb->addItem(QStringLiteral("%1[%2]").arg(nId).arg(QString::fromStdString(preset.m_strResName)), nId);
    }
    m_pPresetCmb->setCurrentIndex(-1);
}

// Reads the number from the item data, not the text, so a name with digits or brackets cannot
// confuse it.
int TableRowData::PresetId() const
{
    if (m_pPresetCmb->currentIndex() < 0)
        return 0;
    bool bOk = false;
    const int nId = m_pPresetCmb->currentData().toInt(&bOk);
    return bOk ? nId : 0;
}

void TableRowData::SelectPreset(int nPresetId)
{
    m_pPresetCmb->setCurrentIndex(nPresetId > 0 ? m_pPresetCmb->findData(nPresetId) : -1);
}

// Runs on each popup: the list always reflects the camera, so presets made while the editor is
// open show up.
void TableRowData::getPresetList()
{
    m_pPresetCmb->clear();
    std::list<CResourceBean> lstPreset;
    // On a read failure the box stays empty after the error message, and nothing is chosen.
    if (int nRet = Svc()->PtzGetPresetList(m_lChnId, lstPreset)) {
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nRet));
        lstPreset.clear();
    }
    SetPresetList(lstPreset);
}

// ---------------------------------------------------------------------------------------------
// Editor

LivePatrolRoute::LivePatrolRoute(QWidget* parent)
    : QDialog(parent), m_nRowCount(0), m_lChnId(-1), m_bEdit(0), m_lEditCruiseId(-1), m_lCruiseId(0), m_bPreview(0),
      m_bMax(0), m_pVideoPlay(nullptr), m_hPlayWnd(0), ui(new Ui::LivePatrolRoute), m_nPreviewCruiseId(0),
      m_bClosed(false)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("DialogBK"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    ui->oName->SetRule(2, 20, 1);
    // Route numbers 1 to 15 here; InitRoute narrows this for two device types.
    ui->oNumber->SetNumRange(15, 1);
    ui->oNumber->setValidator(new QIntValidator(this));

    QTableWidget* t = ui->tableWidget;
    t->setColumnCount(4);
    t->setHorizontalHeaderLabels({QStringLiteral("√"), tr("Go to Preset"), tr("Pause(s)"), tr("Operation")});
    const int widths[] = {55, 200, 122, 115};
    for (int i = 0; i < 4; ++i)
        t->setColumnWidth(i, widths[i]);
    t->horizontalHeader()->setStretchLastSection(true);

    ui->btnAddRoute->SetIcons(QStringLiteral(":/pic/button/add_normal.png"),
                              QStringLiteral(":/pic/button/add_active.png"), QString());
    ui->btnDelRoute->SetIcons(QStringLiteral(":/pic/button/del_normal.png"),
                              QStringLiteral(":/pic/button/del_active.png"), QString());
    ui->btnTop->SetIcons(QStringLiteral(":/pic/button/top.png"), QString(), QString());
    ui->btnUp->SetIcons(QStringLiteral(":/pic/button/up.png"), QString(), QString());
    ui->btnDown->SetIcons(QStringLiteral(":/pic/button/down.png"), QString(), QString());
    ui->btnBottom->SetIcons(QStringLiteral(":/pic/button/bottom.png"), QString(), QString());
    ui->btnNewPreset->SetIcons(QStringLiteral(":/pic/button/add_normal.png"),
                               QStringLiteral(":/pic/button/add_active.png"), QString());

    // The slots are connected by the form's names already; the style sheet addresses these.
    ui->btnCancel->setObjectName(QStringLiteral("btnCruiseCancel"));
    ui->btnOk->setObjectName(QStringLiteral("btnCruiseOk"));
    ui->line->setObjectName(QStringLiteral("VerLine"));
    ui->line_2->setObjectName(QStringLiteral("HorLine"));
    ui->frame_2->setObjectName(QStringLiteral("PanelBackground8"));

    ui->widgetTitle->SetTitle(tr("Add Patrol"));
    setWindowTitle(tr("Add Patrol"));
    // The title bar's close runs Cancel even while a preview disables the button.
    connect(ui->widgetTitle, &WidgetTitle::closeWdtSig, ui->btnCancel, [this] { emit ui->btnCancel->clicked(false); });
    connect(ui->widgetTitle, &WidgetTitle::maxWdtSig, this, &LivePatrolRoute::OnMaxDialog);

    // The checked state means idle: the button is unchecked only while a preview runs, and every
    // path that ends one checks it again.
    ui->btnPreview->setCheckable(true);
    ui->btnPreview->setChecked(true);
    ui->btnPreview->setObjectName(QStringLiteral("btnCruisePreview"));
    ui->label_layout->hide();
    ui->label_tip->setFixedSize(480, 30);
    ui->label_tip->setWordWrap(true);
    ui->label_tip->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(t->horizontalHeader(), &QHeaderView::sectionPressed, this, &LivePatrolRoute::OnWidgetHeaderClicked);

    // The live picture in which the operator steers the camera.
    m_pVideoPlay = new VideoPlay(true, 0, kPreviewScreen, this, 3);
    m_hPlayWnd = m_pVideoPlay->GetPlayWnd();
    // Binds the preview window's handle to screen slot 8, so a later PlayChannel draws into this
    // dialog.
    Svc()->AvSetScreenWnd(kPreviewScreen, &m_hPlayWnd, 1);
    ui->splitter->addWidget(m_pVideoPlay);
}

LivePatrolRoute::~LivePatrolRoute()
{
    // The rows' widgets belong to the table; their records to the editor.
    qDeleteAll(m_listRowData);
    delete ui;
}

void LivePatrolRoute::Fail(const QString& strText)
{
    ShowFailure(strText);
}

void LivePatrolRoute::FailCode(int nCode)
{
    ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nCode));
}

void LivePatrolRoute::SetEditRoute(int nRoute, const QString& strName, const QString& strText)
{
    // Only records the route; InitRoute reads its points and needs these fields set first.
    m_bEdit = 1;
    m_lEditCruiseId = nRoute;
    m_strEditName = strName;
    m_strCruiseText = strText;
}

void LivePatrolRoute::InitRoute()
{
    // An edited route keeps its number, since OK modifies the route under that number.
    if (m_bEdit)
        ui->oNumber->setEnabled(false);
    m_listPreset.clear();
    CDeviceBean dev;
    // The device id is the low 32 bits of the channel id.
    Svc()->DevGetElement(static_cast<DEV_ID>(m_lChnId & 0xFFFFFFFF), dev);
    if (dev.m_nDevType == 36871 || dev.m_nDevType == 36865) {
        ui->oNumber->SetNumRange(4, 1);
        ui->oNumber->setValidator(new QIntValidator(this));
    }
    // Without the preset list no row can name a preset, so an edited route is not loaded either.
    if (int nRet = Svc()->PtzGetPresetList(m_lChnId, m_listPreset)) {
        m_listPreset.clear();
        FailCode(nRet);
        return;
    }
    // Not editing, or editing with a negative number: the dialog starts empty as a new route.
    if (!m_bEdit || m_lEditCruiseId < 0) {
        m_lEditCruiseId = -1;
        m_strEditName.clear();
        return;
    }
    ui->oName->setText(m_strEditName);
    ui->oNumber->setText(QString::number(m_lEditCruiseId));
    CCruiseBean route;
    route.m_nCruiseId = static_cast<int>(m_lEditCruiseId);
    route.m_strCruiseName = m_strEditName.toStdString();
    if (int nRet = Svc()->PtzGetCruise(m_lChnId, route)) {
        FailCode(nRet);
        return;
    }
    // m_oEditCruise keeps the route as read, which EndPreview writes back after a preview.
    FillTable(route);
    m_oEditCruise = route;
}

// Each new row lists m_listPreset as of now, with nothing chosen.
TableRowData* LivePatrolRoute::NewRow()
{
    auto* pRow = new TableRowData(m_lChnId);
    pRow->SetPresetList(m_listPreset);
    return pRow;
}

void LivePatrolRoute::FillTable(const CCruiseBean& route)
{
    m_listRowData.clear();
    m_nRowCount = 0;
    for (const CTrackBean& point : route.m_listTrack) {
        // Points outside presets 1 to 255 are dropped, so m_nRowCount can be less than the stored
        // point count.
        if (point.m_nPresetId < 1 || point.m_nPresetId > 255)
            continue;
        TableRowData* pRow = NewRow();
        pRow->SelectPreset(point.m_nPresetId);
        pRow->m_pStayEdit->setText(QString::number(point.m_nStayTime));
        m_listRowData.append(pRow);
        InsertRow(m_nRowCount, pRow);
        ++m_nRowCount;
    }
}

// The cell widgets pass to the table here, which is why the destructor deletes only the row
// records.
void LivePatrolRoute::InsertRow(int nRow, TableRowData* pRow)
{
    QTableWidget* t = ui->tableWidget;
    t->verticalScrollBar()->setValue(0);
    t->insertRow(nRow);
    t->setCellWidget(nRow, 0, pRow->m_pCheckBox);
    t->setCellWidget(nRow, 1, pRow->m_pPresetCmb);
    t->setCellWidget(nRow, 2, pRow->m_pStayEdit);
    // The button sits in the row's m_pOperWgt through this layout; GetOperationCombo finds the row
    // by that parent.
    auto* pBtn = new QPushButton;
    pBtn->setObjectName(QStringLiteral("btnOperator_pre"));
    auto* pLayout = new QHBoxLayout;
    pLayout->setAlignment(Qt::AlignCenter);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(pBtn);
    pRow->m_pOperWgt->setLayout(pLayout);
    t->setCellWidget(nRow, 3, pRow->m_pOperWgt);
    t->verticalScrollBar()->setValue(nRow);
    connect(pBtn, &QPushButton::clicked, this, &LivePatrolRoute::OnBtnOpreation);
}

// ---------------------------------------------------------------------------------------------
// Row buttons

void LivePatrolRoute::on_btnAddRoute_clicked()
{
    // Caps rows at kMaxRows, 32; BuildTrackList also stops at this count.
    if (m_nRowCount >= kMaxRows) {
        Fail(tr("Up to 32 presets are allowed."));
        return;
    }
    TableRowData* pRow = NewRow();
    m_listRowData.append(pRow);
    InsertRow(m_nRowCount, pRow);
    ++m_nRowCount;
}

void LivePatrolRoute::on_btnDelRoute_clicked()
{
    // Indexes are collected in rising order before anything is removed.
    QList<int> lstTicked;
    for (int i = 0; i < m_listRowData.size(); ++i) {
        if (m_listRowData[i]->m_pCheckBox->isChecked())
            lstTicked << i;
    }
    if (lstTicked.isEmpty()) {
        Fail(tr("Please select at least one item."));
        return;
    }
    // Removal runs from the last index down, so earlier ones stay valid: with rows 1 and 3 ticked,
    // 3 goes first; removing 1 first would move the old row 3 to index 2.
    for (int k = lstTicked.size() - 1; k >= 0; --k) {
        const int nRow = lstTicked[k];
        ui->tableWidget->removeRow(nRow);
        delete m_listRowData.takeAt(nRow);
        --m_nRowCount;
    }
}

// Returns the single ticked index; with none or two or more ticked it reports and gives -1, so
// every move button does nothing.
int LivePatrolRoute::GetCheckedRow()
{
    int nFound = -1;
    int nTicked = 0;
    for (int i = 0; i < m_listRowData.size(); ++i) {
        if (m_listRowData[i]->m_pCheckBox->isChecked()) {
            nFound = i;
            ++nTicked;
        }
    }
    if (nTicked != 1) {
        Fail(tr("Please select one item."));
        return -1;
    }
    return nFound;
}

// Swaps the values shown in rows a and b: tick, pause and chosen preset. The widgets stay in
// place, so a moved tick follows its content. An index outside the list gives null and no swap.
void LivePatrolRoute::SwapRows(int a, int b)
{
    TableRowData* pA = m_listRowData.value(a);
    TableRowData* pB = m_listRowData.value(b);
    if (!pA || !pB)
        return;
    // Row A's values are saved before B's are written into it.
    const bool bTickA = pA->m_pCheckBox->isChecked();
    const QString strStayA = pA->m_pStayEdit->text();
    const int nPresetA = pA->PresetId();
    const QString strTextA = pA->m_pPresetCmb->currentText();
    const int nPresetB = pB->PresetId();
    const QString strTextB = pB->m_pPresetCmb->currentText();
    // The rows' lists may differ (one opened after a new preset lists more): the chosen preset
    // moves by its number, and a list that lacks it gets it.
    auto choose = [this](TableRowData* pRow, int nPreset, const QString& strText) {
        if (nPreset <= 0) {
            pRow->m_pPresetCmb->setCurrentIndex(-1);
            return;
        }
        if (pRow->m_pPresetCmb->findData(nPreset) < 0) {
            pRow->m_pPresetCmb->clear();
            pRow->SetPresetList(m_listPreset);
        }
        if (pRow->m_pPresetCmb->findData(nPreset) < 0)
            pRow->m_pPresetCmb->addItem(strText, nPreset);
        pRow->SelectPreset(nPreset);
    };
    // Swapping the tick too keeps the moved row ticked, so the next press of Up or Down acts on
    // the same content.
    pA->m_pCheckBox->setChecked(pB->m_pCheckBox->isChecked());
    pB->m_pCheckBox->setChecked(bTickA);
    pA->m_pStayEdit->setText(pB->m_pStayEdit->text());
    pB->m_pStayEdit->setText(strStayA);
    choose(pA, nPresetB, strTextB);
    choose(pB, nPresetA, strTextA);
}

void LivePatrolRoute::on_btnUp_clicked()
{
    const int r = GetCheckedRow();
    if (r > 0)
        SwapRows(r, r - 1);
}

void LivePatrolRoute::on_btnDown_clicked()
{
    const int r = GetCheckedRow();
    if (r >= 0 && r <= m_nRowCount - 2)
        SwapRows(r, r + 1);
}

void LivePatrolRoute::on_btnTop_clicked()
{
    // Moves the row to the top by repeated swaps: row 3 swaps with 2, then 2 with 1, then 1 with
    // 0. With -1 the loop does not run.
    for (int r = GetCheckedRow(); r > 0; --r)
        SwapRows(r, r - 1);
}

void LivePatrolRoute::on_btnBottom_clicked()
{
    const int r = GetCheckedRow();
    if (r < 0)
        return;
    // From row r down to the last: with 5 rows and r = 2 it swaps (2,3) then (3,4).
    for (int i = r; i <= m_nRowCount - 2; ++i)
        SwapRows(i, i + 1);
}

// True for an empty table as well.
bool LivePatrolRoute::IsAllChecked() const
{
    for (TableRowData* pRow : m_listRowData) {
        if (!pRow->m_pCheckBox->isChecked())
            return false;
    }
    return true;
}

void LivePatrolRoute::OnWidgetHeaderClicked(int col)
{
    if (col != 0)
        return;
    // A header click ticks all rows unless all are ticked already, in which case it unticks them
    // all.
    const bool bTick = !IsAllChecked();
    for (TableRowData* pRow : m_listRowData)
        pRow->m_pCheckBox->setChecked(bTick);
}

// Works only when called from a row's operation button, found through sender(); otherwise null.
PresetCmbInTabWgt* LivePatrolRoute::GetOperationCombo()
{
    auto* pBtn = qobject_cast<QPushButton*>(sender());
    if (!pBtn)
        return nullptr;
    for (TableRowData* pRow : m_listRowData) {
        if (pRow->m_pOperWgt == pBtn->parentWidget())
            return pRow->m_pPresetCmb;
    }
    return nullptr;
}

void LivePatrolRoute::OnBtnOpreation()
{
    PresetCmbInTabWgt* pCmb = GetOperationCombo();
    if (!pCmb)
        return;
    // With nothing chosen it sends 0 and false, so the receiver can tell "no preset" apart from a
    // number.
    const bool bSelected = pCmb->currentIndex() >= 0;
    const int nId = bSelected ? pCmb->currentData().toInt() : 0;
    emit prePresetId(nId, bSelected);
}

// The panel makes the preset; the list is read again after the signal, so rows made or reloaded
// later use it.
void LivePatrolRoute::on_btnNewPreset_clicked()
{
    emit newPreset(this);
    m_listPreset.clear();
    if (Svc()->PtzGetPresetList(m_lChnId, m_listPreset) != 0)
        m_listPreset.clear();
}

// ---------------------------------------------------------------------------------------------
// Checks, points, OK and Cancel

bool LivePatrolRoute::RefreshCruiseList()
{
    // On failure m_listCruise keeps its earlier contents.
    std::list<CCruiseBean> lst;
    if (int nRet = Svc()->PtzGetCruiseList(m_lChnId, lst)) {
        FailCode(nRet);
        return false;
    }
    // OK's name check relies on this fresh list, read during CheckStatusAndNumber.
    m_listCruise = lst;
    return true;
}

bool LivePatrolRoute::BuildTrackList()
{
    m_oTrackList.clear();
    // Points get indexes 0, 1, 2… in table order.
    for (int i = 0; i < m_nRowCount && i < kMaxRows; ++i) {
        TableRowData* pRow = m_listRowData[i];
        const int nPreset = pRow->PresetId();
        // One row with no preset fails the whole list, and nothing is stored.
        if (nPreset < 1 || nPreset > 255) {
            Fail(tr("The preset cannot be empty."));
            return false;
        }
        CTrackBean point;
        point.m_nIndex = i;
        point.m_nPresetId = nPreset;
        point.m_nReserved2 = 0;
        point.m_nStayTime = pRow->m_pStayEdit->text().toInt();
        m_oTrackList.push_back(point);
    }
    return true;
}

// The order matters: status first, so a running or recording patrol stops the action before the
// number or the list is looked at.
bool LivePatrolRoute::CheckStatusAndNumber(bool bNewNumberMustBeFree, int& nNumber)
{
    CCruiseStatus status;
    if (int nRet = Svc()->GetCruiseStatus(m_lChnId, status)) {
        FailCode(nRet);
        return false;
    }
    if (status.m_bTrackRecord || status.m_bCruiseRun) {
        Fail(tr("Cannot preview or save settings during a patrol or when a patrol route is being recorded."));
        return false;
    }
    nNumber = ui->oNumber->text().toInt();
    if (nNumber < 1 || nNumber > 15) {
        Fail(tr("Please enter the route number."));
        return false;
    }
    if (!RefreshCruiseList())
        return false;
    // Only a new route needs a free number; an edited one is stored under its own.
    if (bNewNumberMustBeFree) {
        for (const CCruiseBean& r : m_listCruise) {
            if (r.m_nCruiseId == nNumber) {
                Fail(tr("The route number already exists. Please try another one."));
                return false;
            }
        }
    }
    return true;
}

// m_bClosed is set after accept, so a Cancel that led here does not send closeDlg a second time.
void LivePatrolRoute::CloseForLostRoute()
{
    emit getPatrolList();
    accept();
    m_bClosed = true;
    emit closeDlg();
}

void LivePatrolRoute::on_btnOk_clicked()
{
    // An emptied pause is the shortest one, never 0 s; a typed value is clamped.
    for (TableRowData* pRow : m_listRowData) {
        pRow->m_pStayEdit->OnEditEnd();
        if (pRow->m_pStayEdit->text().isEmpty())
            pRow->m_pStayEdit->setText(QString::number(kMinStay));
    }
    // An edited route is checked with bNewNumberMustBeFree false.
    int nNumber = 0;
    if (!CheckStatusAndNumber(!m_bEdit, nNumber))
        return;
    const QString strName = ui->oName->text();
    if (strName.isEmpty()) {
        Fail(tr("Please enter the route name."));
        return;
    }
    // bPass means the name may stay as is: for the edited route it still matches the name loaded,
    // or for an existing number it matches that route's name. Otherwise the name must be unused:
    // renaming route 2 to Gate fails while route 5 is Gate.
    bool bPass = false;
    if (nNumber == m_lEditCruiseId) {
        bPass = strName == m_strEditName;
    } else {
        for (const CCruiseBean& r : m_listCruise) {
            if (r.m_nCruiseId == nNumber)
                bPass = strName == QString::fromStdString(r.m_strCruiseName);
        }
    }
    if (!bPass) {
        for (const CCruiseBean& r : m_listCruise) {
            if (QString::fromStdString(r.m_strCruiseName) == strName) {
                Fail(tr("The route name already exists. Please try another one."));
                return;
            }
        }
    }
    // Checked before BuildTrackList, so a one-point route is refused even when its preset is
    // valid.
    if (m_nRowCount < 2) {
        Fail(tr("A patrol route must include at least two presets."));
        return;
    }
    CCruiseBean route;
    route.m_nCruiseId = nNumber;
    route.m_strCruiseName = strName.toStdString();
    if (!BuildTrackList())
        return;
    route.m_listTrack = m_oTrackList;
    // Add for a new route, modify for an edited one, under the number entered.
    const int nRet = m_bEdit ? Svc()->PtzModifyCruise(m_lChnId, route) : Svc()->PtzAddCruise(m_lChnId, route);
    if (nRet == 0) {
        emit getPatrolList();
        emit sendCruiseInfo(nNumber);
        accept();
        m_bClosed = true;
        emit closeDlg();
        return;
    }
    // The error is shown first; only a vanished edited route closes the editor as well.
    FailCode(nRet);
    if (m_bEdit && nRet == kRouteMissing)
        CloseForLostRoute();
}

void LivePatrolRoute::on_btnCancel_clicked()
{
    // Records the number in the field even on cancel.
    m_lCruiseId = ui->oNumber->text().toLongLong();
    // A running preview is ended first, so the route on the camera is restored or deleted before
    // the editor closes.
    if (m_bPreview) {
        m_bPreview = 0;
        ui->btnPreview->setChecked(true);
        OnStopPreview();
        if (m_bClosed)
            return; // the edited route was gone: the editor has closed already
    }
    m_bClosed = true;
    emit closeDlg();
}

// ---------------------------------------------------------------------------------------------
// Preview

void LivePatrolRoute::PlayPreviewVideo()
{
    m_pVideoPlay->PlayChannel(m_lChnId, 0);
}

void LivePatrolRoute::SetEditDisabled(bool bDisabled)
{
    QWidget* widgets[] = {ui->btnAddRoute, ui->btnDelRoute, ui->btnTop, ui->btnUp,   ui->btnDown,     ui->btnBottom,
                          ui->btnCancel,   ui->btnOk,       ui->oName,  ui->oNumber, ui->tableWidget, ui->btnNewPreset};
    for (QWidget* w : widgets)
        w->setEnabled(!bDisabled);
}

void LivePatrolRoute::on_btnPreview_clicked()
{
    if (m_bPreview) {
        // Stopping never depends on the camera or the list being readable: the camera must not
        // be left patrolling with the editor locked.
        m_bPreview = 0;
        OnStopPreview();
        ui->btnPreview->setChecked(true);
        return;
    }
    // Until a start succeeds the button stays as it was before the click.
    ui->btnPreview->setChecked(true);
    // Same pause clamping as OK, so the previewed points match what OK would store.
    for (TableRowData* pRow : m_listRowData) {
        pRow->m_pStayEdit->OnEditEnd();
        if (pRow->m_pStayEdit->text().isEmpty())
            pRow->m_pStayEdit->setText(QString::number(kMinStay));
    }
    int nNumber = 0;
    if (!CheckStatusAndNumber(!m_bEdit, nNumber))
        return;
    if (m_nRowCount < 2) {
        Fail(tr("A patrol route must include at least two presets."));
        return;
    }
    if (!BuildTrackList())
        return;
    // Only a successful start marks the preview and unchecks the button.
    if (OnPreview(m_oTrackList)) {
        m_bPreview = 1;
        ui->btnPreview->setChecked(false);
    }
}

// Stores the route on the camera, as add or modify, and only then asks the panel to start it. On
// failure the editor stays unlocked and nothing starts.
N_BOOL LivePatrolRoute::OnPreview(std::list<CTrackBean> oTrackList)
{
    m_lCruiseId = ui->oNumber->text().toLongLong();
    CCruiseBean route;
    route.m_nCruiseId = static_cast<int>(m_lCruiseId);
    route.m_strCruiseName = ui->oName->text().toStdString();
    route.m_listTrack = oTrackList;
    const int nRet = m_bEdit ? Svc()->PtzModifyCruise(m_lChnId, route) : Svc()->PtzAddCruise(m_lChnId, route);
    if (nRet != 0) {
        FailCode(nRet);
        if (m_bEdit && nRet == kRouteMissing)
            CloseForLostRoute();
        return 0;
    }
    // Remembers the number stored, so the stop, restore and delete later target it even if the
    // field changes.
    m_nPreviewCruiseId = route.m_nCruiseId;
    emit lStartCruiseId(m_nPreviewCruiseId);
    // Locks everything but Preview and the title bar while the route runs.
    SetEditDisabled(true);
    ui->btnPreview->setText(tr("Stop Preview"));
    return 1;
}

// Asks the panel to stop the patrol; the second argument is true for a new route. It then restores
// through EndPreview.
N_BOOL LivePatrolRoute::OnStopPreview()
{
    emit lStopCruiseId(m_nPreviewCruiseId, !m_bEdit);
    return EndPreview() ? 1 : 0;
}

// SetEditDisabled(false) also re-enables the number, so edit mode disables it again here.
bool LivePatrolRoute::EndPreview()
{
    SetEditDisabled(false);
    // No preview runs from here on, whatever the write-back gives.
    ui->btnPreview->setText(tr("Preview"));
    // An edited route gets its loaded copy back; a new one is deleted, so a cancelled new route
    // leaves nothing behind.
    if (m_bEdit) {
        ui->oNumber->setEnabled(false);
        if (int nRet = Svc()->PtzModifyCruise(m_lChnId, m_oEditCruise)) {
            FailCode(nRet);
            if (nRet == kRouteMissing)
                CloseForLostRoute();
            return false;
        }
    } else {
        // The number this editor stored, whatever number a notice carries.
        emit lDelCruiseId(m_nPreviewCruiseId);
    }
    return true;
}

// For a stop notice from outside: no stop request goes out, only the unlock and write-back. It
// does nothing when no preview runs.
void LivePatrolRoute::OnStopPreview(int lPreviewId)
{
    Q_UNUSED(lPreviewId);
    if (!m_bPreview)
        return;
    m_bPreview = 0;
    ui->btnPreview->setChecked(true);
    EndPreview();
}

// Toggles between normal and maximized; the layout label shows only when maximized, and the tip
// widens from 480 to 840.
void LivePatrolRoute::OnMaxDialog()
{
    if (m_bMax) {
        ui->label_layout->hide();
        ui->label_tip->setFixedSize(480, 30);
        showNormal();
        m_bMax = 0;
    } else {
        ui->label_layout->show();
        ui->label_tip->setFixedSize(840, 30);
        showMaximized();
        m_bMax = 1;
    }
}

void LivePatrolRoute::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close the editor and Return presses no button.
    event->accept();
}

void LivePatrolRoute::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_Mapped);
    QDialog::showEvent(event);
}
