/*
 * Shows the entries of a sequence, or the one channel of a view resource, as rows of check box,
 * channel name, stream box and preset box. AddRes resolves each entry's channel, stores its id in
 * the name item and builds the boxes from the channel's info. GetResList reads the rows back in
 * table order. The edit-mode and patrol flags decide which options the boxes offer, whether they
 * are enabled, and whether the tool row and the check column show. Choices made outside the editor
 * leave as signals carrying the context given to SetViewRes.
 */
#include "patrol_list.h"

#include "column_fitter.h"
#include "svc_access.h"

#include "pop_info.h"
#include "preset_combo_box.h"
#include "ui_patrol_list.h"

#include "DeviceBeans.h"
#include "ServiceManager.h"
#include "ViewBeans.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QTableWidgetItem>
#include <QThread>

#include <list>

namespace {

// Applied to the table when it leaves edit mode.
const char* const kDarkStyle = "QHeaderView::section{background-color:#263040;color:#ffffff;"
                               "border:none;border-bottom:1px solid #5e6a7a;border-right:1px solid #5e6a7a;}"
                               "QTableWidget{background-color:#263040;gridline-color:#263040;color:#ffffff;"
                               "border-left:1px solid #5e6a7a;}";

// A channel offers presets when m_bPtz is nonzero; in wall mode it also needs the ability bit of
// value 8.
bool HasPresets(const CChannelBean& chn, bool bWallMode)
{
    return chn.m_bPtz != 0 && (!bWallMode || (chn.m_nAbility & 8) != 0);
}

} // namespace

PatrolList::PatrolList(QWidget* parent)
    : QWidget(parent), m_bWallMode(false), ui(new Ui::PatrolList), m_pContext(nullptr), m_bEditMode(true),
      m_bIsPatrol(true)
{
    ui->setupUi(this);
    QTableWidget* pTable = ui->tableWidget;
    pTable->setColumnCount(4);
    pTable->setHorizontalHeaderLabels(QStringList()
                                      << QStringLiteral("√") << tr("Channel Name") << tr("Stream") << tr("Preset"));
    // The fitter lowers the header's least section size; widths set before it would be held to
    // the font's minimum instead.
    ColumnFitter::Attach(pTable);
    pTable->setColumnWidth(ColCheck, 30);
    pTable->setColumnWidth(ColName, 120);
    pTable->setColumnWidth(ColStream, 120);
    pTable->setMouseTracking(true);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    pTable->verticalHeader()->setVisible(false);
    pTable->horizontalHeader()->setStretchLastSection(true);
    connect(pTable->horizontalHeader(), &QHeaderView::sectionClicked, this, &PatrolList::checkAll);

    ui->btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"),
                         QString());
    // The slots are connected by the form's names; the style sheet addresses these.
    for (QPushButton* pBtn : {ui->btnTop, ui->btnUp, ui->btnDown, ui->btnBottom})
        pBtn->setObjectName(QStringLiteral("IconToolBtn"));
}

PatrolList::~PatrolList()
{
    delete ui;
}

// Each call overwrites the one static string it returns, so the text must be used or copied before
// the next call. An unknown type gives an empty name, and 255 is the value the stream boxes use
// for Auto.
QString& PatrolList::GetStreamName(int nStreamType)
{
    static QString s_strName;
    switch (nStreamType) {
    case 0:
        s_strName = tr("Main");
        break;
    case 1:
        s_strName = tr("Sub");
        break;
    case 2:
        s_strName = tr("Third");
        break;
    case 255:
        s_strName = tr("Auto");
        break;
    default:
        s_strName.clear();
        break;
    }
    return s_strName;
}

// Turns an entry's device code and channel id into the channel id the table stores. Without a
// code, the id passes through as given. With a code, the device is read: a channel of that device
// is kept, and anything else is replaced by the device id. The result is false only when the
// device cannot be read.
bool PatrolList::ResolveDevCode(const std::string& strDevCode, CHN_ID lChnId, CHN_ID& lOut)
{
    if (strDevCode.empty()) {
        lOut = lChnId;
        return true;
    }
    CDeviceBean dev;
    if (Svc()->DevGetElement(strDevCode, dev) != 0)
        return false;
    // For example, a positive lChnId on device dev keeps its value, while 0, or a channel of
    // another device, becomes dev.m_lDevId.
    lOut = (lChnId > 0 && DevIdOfChn(lChnId) == dev.m_lDevId) ? lChnId : static_cast<CHN_ID>(dev.m_lDevId);
    return true;
}

// ---- flags and look ----

void PatrolList::SetEditMode(bool bEdit)
{
    m_bEditMode = bEdit;
    // Only leaving edit mode restyles the table and names its scroll bars for the style sheet.
    if (!bEdit) {
        QTableWidget* pTable = ui->tableWidget;
        pTable->verticalScrollBar()->setObjectName(QStringLiteral("TimelineScrollbarVertical"));
        pTable->horizontalScrollBar()->setObjectName(QStringLiteral("WallScrollbarHorizontal"));
        pTable->setStyleSheet(QString::fromLatin1(kDarkStyle));
    }
    UpdateButtons();
}

void PatrolList::UpdateButtons()
{
    // The tool row and the check column belong to an edited sequence only; a single channel or a
    // read-only view hides them.
    const bool bEditable = m_bEditMode && m_bIsPatrol;
    for (QPushButton* pBtn : {static_cast<QPushButton*>(ui->btnDel), ui->btnTop, ui->btnUp, ui->btnDown, ui->btnBottom})
        pBtn->setVisible(bEditable);
    ui->tableWidget->setColumnHidden(ColCheck, !bEditable);
}

bool PatrolList::CellsEnabled() const
{
    // A sequence shown outside its editor is for reading only.
    return !m_bIsPatrol || m_bEditMode;
}

// ---- rows ----

void PatrolList::ClearRows()
{
    ui->tableWidget->setRowCount(0);
}

void PatrolList::SetResList(std::vector<CPatrolRes>& lstRes)
{
    m_pContext = nullptr;
    // One layout and paint for the whole list, not one per row.
    ui->tableWidget->setUpdatesEnabled(false);
    ClearRows();
    for (CPatrolRes& res : lstRes)
        AddRes(res);
    ui->tableWidget->setUpdatesEnabled(true);
}

void PatrolList::AddRes(CPatrolRes& res)
{
    QTableWidget* pTable = ui->tableWidget;
    pTable->verticalScrollBar()->setValue(0);
    const int nRow = pTable->rowCount();
    pTable->insertRow(nRow);
    // The check box comes first, so the row exists even when its channel cannot be read below.
    pTable->setCellWidget(nRow, ColCheck, new QCheckBox(pTable));

    CHN_ID lChnId = 0;
    if (!ResolveDevCode(res.m_strDevCode, res.m_lChnId, lChnId))
        lChnId = 0;
    CChannelBean chn;
    // When the lookup fails, the row keeps only its check box: GetResList skips it and
    // ExchangeRows moves only its mark.
    if (Svc()->GetChnInfo(lChnId, chn) != 0)
        return;
    auto* pItem = new QTableWidgetItem(QString::fromStdString(chn.m_strChnName));
    // The name item carries the channel id; ReadChannel, GetResList, ExchangeRows and
    // onPresetChanged read it back from there.
    pItem->setData(Qt::UserRole, static_cast<qlonglong>(lChnId));
    pTable->setItem(nRow, ColName, pItem);
    SetStreamCell(nRow, res.m_nStream, &chn);
    // SetPresetCell reads the channel id from the name item set above, so it must come after it; a
    // channel without presets leaves the preset cell empty.
    if (HasPresets(chn, m_bWallMode))
        SetPresetCell(nRow, res.m_nPreset, &chn);
    pTable->verticalScrollBar()->setValue(nRow);
}

int PatrolList::GetRowCount() const
{
    return ui->tableWidget->rowCount();
}

bool PatrolList::ReadChannel(int nRow, CHN_ID& lChnId, CChannelBean& chn)
{
    const QTableWidgetItem* pItem = ui->tableWidget->item(nRow, ColName);
    if (pItem == nullptr) {
        UI_LOG(4, QStringLiteral("pItem is null"));
        return false;
    }
    lChnId = pItem->data(Qt::UserRole).toLongLong();
    return Svc()->GetChnInfo(lChnId, chn) == 0;
}

void PatrolList::SetStreamCell(int nRow, int nStream, const CChannelBean* pChn)
{
    CHN_ID lChnId = 0;
    CChannelBean chn;
    // Without a given channel, it is read from the row's name item; a row without one gets no
    // stream box.
    if (pChn != nullptr)
        chn = *pChn;
    else if (!ReadChannel(nRow, lChnId, chn))
        return;

    auto* pBox = new QComboBox(ui->tableWidget);
    pBox->setView(new QListView(pBox));
    if (!m_bEditMode)
        pBox->setObjectName(QStringLiteral("WallCombox"));
    // Auto (255) is offered only for a single channel outside wall mode; Sub and Third need the
    // channel's stream count to reach 2 and 3.
    if (!m_bWallMode && !m_bIsPatrol)
        pBox->addItem(GetStreamName(255), 255);
    pBox->addItem(GetStreamName(0), 0);
    if (chn.m_nStreamNum >= 2)
        pBox->addItem(GetStreamName(1), 1);
    if (chn.m_nStreamNum >= 3)
        pBox->addItem(GetStreamName(2), 2);

    int nSelect = nStream;
    // A stored Auto that is not offered is mapped: in a sequence it becomes Sub when the channel
    // has more than one stream, otherwise Main. For example, a sequence entry of 255 on a
    // two-stream channel shows Sub.
    if ((m_bWallMode || m_bIsPatrol) && nStream == 255)
        nSelect = (m_bIsPatrol && chn.m_nStreamNum > 1) ? 1 : 0;
    ui->tableWidget->setCellWidget(nRow, ColStream, pBox);
    // A value not in the box, such as 2 on a two-stream channel, selects nothing; RowStream then
    // gives -1 and GetResList stops at this row.
    pBox->setCurrentIndex(pBox->findData(nSelect));
    pBox->setEnabled(CellsEnabled());
    // activated fires for the operator's choices only, so the selection set above emits no
    // change_stream.
    connect(pBox, QOverload<int>::of(&QComboBox::activated), this, &PatrolList::onStreamChanged);
}

void PatrolList::SetPresetCell(int nRow, int nPreset, const CChannelBean* pChn)
{
    CHN_ID lChnId = 0;
    CChannelBean chn;
    if (pChn != nullptr) {
        chn = *pChn;
        // Even when the channel is given, its id comes from the name item, which must already be
        // set.
        lChnId = ui->tableWidget->item(nRow, ColName)->data(Qt::UserRole).toLongLong();
    } else if (!ReadChannel(nRow, lChnId, chn)) {
        return;
    }
    if (!HasPresets(chn, m_bWallMode)) {
        // A row whose channel has no presets, as after ExchangeRows, loses the old box.
        ui->tableWidget->removeCellWidget(nRow, ColPreset);
        return;
    }

    auto* pBox = new PresetComboBox(lChnId, ui->tableWidget);
    pBox->setView(new QListView(pBox));
    if (!m_bEditMode)
        pBox->setObjectName(QStringLiteral("WallCombox"));
    // A stored preset that the channel no longer lists leaves the box empty, and RowPreset then
    // reads 0.
    if (nPreset != 0) {
        // Only the stored preset, while it still exists; opening the list reads them all.
        std::list<CResourceBean> lstPreset;
        Svc()->PtzGetPresetList(lChnId, lstPreset);
        for (const CResourceBean& preset : lstPreset) {
            if (preset.m_lResId == nPreset) {
                pBox->addItem(QStringLiteral("%1[%2]").arg(nPreset).arg(QString::fromStdString(preset.m_strResName)),
                              nPreset);
                break;
            }
        }
    } else {
        // Preset 0 is shown as a blank entry carrying 0.
        pBox->addItem(QStringLiteral(" "), 0);
    }
    ui->tableWidget->setCellWidget(nRow, ColPreset, pBox);
    pBox->setCurrentIndex(0);
    pBox->setEnabled(CellsEnabled());
    connect(pBox, QOverload<int>::of(&QComboBox::activated), this, &PatrolList::onPresetChanged);
}

int PatrolList::RowStream(int nRow) const
{
    auto* pBox = qobject_cast<QComboBox*>(ui->tableWidget->cellWidget(nRow, ColStream));
    if (pBox == nullptr || pBox->currentIndex() < 0)
        return -1;
    const QVariant value = pBox->currentData();
    return value.isValid() ? value.toInt() : -1;
}

// The selected preset, or 0 when there is no box or no selection; negative values also read as 0.
int PatrolList::RowPreset(int nRow) const
{
    auto* pBox = qobject_cast<QComboBox*>(ui->tableWidget->cellWidget(nRow, ColPreset));
    if (pBox == nullptr || pBox->currentIndex() < 0)
        return 0;
    const int nPreset = pBox->currentData().toInt();
    return nPreset < 0 ? 0 : nPreset;
}

QCheckBox* PatrolList::RowCheck(int nRow) const
{
    return qobject_cast<QCheckBox*>(ui->tableWidget->cellWidget(nRow, ColCheck));
}

bool PatrolList::GetResList(std::vector<CPatrolRes>& lstRes)
{
    // The output is cleared first; on failure it holds the rows before the failing one.
    lstRes.clear();
    QTableWidget* pTable = ui->tableWidget;
    for (int nRow = 0; nRow < pTable->rowCount(); ++nRow) {
        QTableWidgetItem* pItem = pTable->item(nRow, ColName);
        // A row whose channel could not be read is left out of the sequence.
        if (pItem == nullptr)
            continue;
        CPatrolRes res;
        res.m_lChnId = pItem->data(Qt::UserRole).toLongLong();
        res.m_nPreset = RowPreset(nRow);
        res.m_nStream = RowStream(nRow);
        res.m_strDevCode.clear();
        // A row without a stream is scrolled to, and the whole list is refused.
        if (res.m_nStream < 0) {
            pTable->scrollToItem(pItem);
            ShowFailure(tr("Please select a stream type."));
            return false;
        }
        lstRes.push_back(res);
    }
    return true;
}

void PatrolList::SetViewRes(N_LPVOID pContext, const CViewRes& res)
{
    m_pContext = pContext;
    // Any nonzero type is a sequence; 0 is one channel with its own stream and preset.
    m_bIsPatrol = res.m_nResType != 0;
    // The flags are set before the rows are built, so the new cells get the right options and
    // enabled state.
    UpdateButtons();
    ClearRows();
    if (m_bIsPatrol) {
        CPatrolBean patrol;
        // An unreadable sequence, or a channel id of 0 or less below, leaves the table empty.
        if (Svc()->PatrolGetElement(res.m_lSeqId, patrol) != 0)
            return;
        for (CPatrolRes& entry : patrol.m_vecRes)
            AddRes(entry);
        return;
    }
    if (res.m_lChnId <= 0)
        return;
    CPatrolRes entry;
    entry.m_lChnId = res.m_lChnId;
    entry.m_nStream = res.m_nStream;
    entry.m_nPreset = res.m_nPreset;
    entry.m_strDevCode = res.m_strDevCode;
    AddRes(entry);
}

// ---- cells ----

void PatrolList::onStreamChanged(int nIndex)
{
    auto* pBox = qobject_cast<QComboBox*>(sender());
    if (pBox == nullptr)
        return;
    const int nStream = pBox->itemData(nIndex).toInt();
    // A negative value is sent as Auto (255).
    emit change_stream(m_pContext, nStream < 0 ? 255 : nStream);
}

void PatrolList::onPresetChanged(int nIndex)
{
    auto* pBox = qobject_cast<QComboBox*>(sender());
    if (pBox == nullptr)
        return;
    // The box keeps its channel to itself; the row's name item carries it too.
    CHN_ID lChnId = 0;
    // The row is found by its preset box; if no row matches, the channel id sent stays 0.
    for (int nRow = 0; nRow < ui->tableWidget->rowCount(); ++nRow) {
        if (ui->tableWidget->cellWidget(nRow, ColPreset) != pBox)
            continue;
        if (const QTableWidgetItem* pItem = ui->tableWidget->item(nRow, ColName))
            lChnId = pItem->data(Qt::UserRole).toLongLong();
        break;
    }
    const int nPreset = pBox->itemData(nIndex).toInt();
    emit change_preset(m_pContext, lChnId, nPreset < 0 ? 0 : nPreset);
}

// ---- tool row ----

void PatrolList::ShowFailure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, std::string(), -1, std::string()));
}

void PatrolList::on_btnDel_clicked()
{
    // Outside the editor, or for a single channel, Delete empties the table and asks the owner to
    // drop everything for the context.
    if (!m_bEditMode || !m_bIsPatrol) {
        ClearRows();
        emit delete_all(m_pContext);
        return;
    }
    QTableWidget* pTable = ui->tableWidget;
    bool bRemoved = false;
    // Rows are removed bottom up, so removing one does not shift the rows still to be visited.
    for (int nRow = pTable->rowCount() - 1; nRow >= 0; --nRow) {
        QCheckBox* pCheck = RowCheck(nRow);
        if (pCheck != nullptr && pCheck->isChecked()) {
            pTable->removeRow(nRow);
            bRemoved = true;
        }
    }
    if (!bRemoved)
        ShowFailure(tr("Please select at least one item."));
}

// Returns the row of the one checked box; with none or several checked, it tells the operator and
// gives -1.
int PatrolList::SingleCheckedRow()
{
    int nFound = -1;
    for (int nRow = 0; nRow < ui->tableWidget->rowCount(); ++nRow) {
        QCheckBox* pCheck = RowCheck(nRow);
        if (pCheck == nullptr || !pCheck->isChecked())
            continue;
        if (nFound >= 0) {
            nFound = -1;
            break;
        }
        nFound = nRow;
    }
    if (nFound < 0)
        ShowFailure(tr("Please select one item."));
    return nFound;
}

void PatrolList::on_btnUp_clicked()
{
    const int nRow = SingleCheckedRow();
    if (nRow > 0)
        ExchangeRows(nRow - 1, nRow);
}

void PatrolList::on_btnDown_clicked()
{
    const int nRow = SingleCheckedRow();
    if (nRow >= 0 && nRow < GetRowCount() - 1)
        ExchangeRows(nRow, nRow + 1);
}

// With row 3 checked, rows 2, 1 and 0 each move down one place and the checked row becomes row 0;
// a result of -1 or 0 moves nothing.
void PatrolList::on_btnTop_clicked()
{
    // Step by step, so that the rows passed over keep their order.
    for (int nRow = SingleCheckedRow(); nRow > 0; --nRow)
        ExchangeRows(nRow - 1, nRow);
}

void PatrolList::on_btnBottom_clicked()
{
    const int nRow = SingleCheckedRow();
    if (nRow < 0)
        return;
    for (int n = nRow; n < GetRowCount() - 1; ++n)
        ExchangeRows(n, n + 1);
}

// Swaps the contents of two rows: the check marks, the name items, and then the stream and preset
// cells, rebuilt for the exchanged channels.
void PatrolList::ExchangeRows(int a, int b)
{
    QCheckBox* pCheckA = RowCheck(a);
    QCheckBox* pCheckB = RowCheck(b);
    if (pCheckA != nullptr && pCheckB != nullptr) {
        const bool bA = pCheckA->isChecked();
        pCheckA->setChecked(pCheckB->isChecked());
        pCheckB->setChecked(bA);
    }
    QTableWidget* pTable = ui->tableWidget;
    // A row without a channel has no cells to give: only the marks change places.
    if (pTable->item(a, ColName) == nullptr || pTable->item(b, ColName) == nullptr)
        return;
    QTableWidgetItem* pItemA = pTable->takeItem(a, ColName);
    QTableWidgetItem* pItemB = pTable->takeItem(b, ColName);
    pTable->setItem(a, ColName, pItemB);
    pTable->setItem(b, ColName, pItemA);

    // Both values are read before either cell is rebuilt, since setCellWidget deletes the box it
    // replaces. At this point the boxes still hold the old rows' values while the name items are
    // already swapped. Rebuilding row a therefore reads B's channel and gives it B's stream.
    const int nStreamA = RowStream(a);
    const int nStreamB = RowStream(b);
    SetStreamCell(a, nStreamB);
    SetStreamCell(b, nStreamA);
    const int nPresetA = RowPreset(a);
    const int nPresetB = RowPreset(b);
    // The preset values are read after the stream cells are rebuilt, which leaves the preset boxes
    // untouched.
    SetPresetCell(a, nPresetB);
    SetPresetCell(b, nPresetA);
}

void PatrolList::checkAll(int nColumn)
{
    if (nColumn != ColCheck)
        return;
    // Every box checked, or no rows at all, counts as all checked; rows without a box are skipped.
    bool bAll = true;
    for (int nRow = 0; nRow < GetRowCount(); ++nRow) {
        QCheckBox* pCheck = RowCheck(nRow);
        if (pCheck != nullptr && !pCheck->isChecked()) {
            bAll = false;
            break;
        }
    }
    // If all boxes were checked, every box is unchecked; otherwise every box is checked.
    for (int nRow = 0; nRow < GetRowCount(); ++nRow) {
        if (QCheckBox* pCheck = RowCheck(nRow))
            pCheck->setChecked(!bAll);
    }
}
