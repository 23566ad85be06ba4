/*
 * Builds the parts that the live-view, preset and alarm-output action tabs share: a device tree
 * that offers only devices of the listed classes, with channels of one type and capability, and a
 * table with one row per channel action. Column 0 holds a check box cell widget and column 1 the
 * channel name, with the full channel id under Qt::UserRole. Column 2, when a tab has one, is
 * filled by that tab's FillValueCell. SetRows refills rows in place, and the add button appends
 * rows, checking the per-source limit against the table and the per-plan limit against
 * OtherSourceActions.
 */
#include "alarmconfig_linkchn.h"

#include "ui_alarmconfig_linkchn.h"

#include "checked_id_model.h"

#include "ServiceManager.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <iterator>

namespace {

const int kMaxSourceActions = 16;
const int kMaxPlanActions = 256;
const int kEncodingClasses[] = {0, 4, 5};

// Null when the cell holds no widget or holds a widget that is not a check box; callers skip such
// rows.
QCheckBox* RowCheck(const QTableWidget* pTable, int nRow)
{
    return qobject_cast<QCheckBox*>(pTable->cellWidget(nRow, 0));
}

} // namespace

// ---- LinkChnPanel ----

LinkChnPanel::LinkChnPanel(QWidget* parent, int nChnType, unsigned int nAbility)
    : DevicePanel(parent, false), m_nChnType(nChnType), m_nAbility(nAbility)
{
}

void LinkChnPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    const int nRet = CServiceManager::GetInstance()->DevGetChannelList(devId, static_cast<tagChannelType>(m_nChnType),
                                                                       m_nAbility, lstChn);
    if (nRet != 0)
        ShowError(nRet);
}

QSize LinkChnPanel::sizeHint() const
{
    return QSize(250, DevicePanel::sizeHint().height());
}

bool LinkChnPanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    // Devices outside the listed classes are dropped before DevicePanel applies its own test.
    if (std::find(std::begin(kEncodingClasses), std::end(kEncodingClasses), dev.m_nDevClass) ==
        std::end(kEncodingClasses))
        return false;
    return DevicePanel::FilterDevice(dev, bForceNode);
}

// ---- AlarmConfigLinkChn ----

AlarmConfigLinkChn::AlarmConfigLinkChn(DevicePanel* pTree, const QStringList& lstHeader, int nValueWidth,
                                       QWidget* parent)
    : QWidget(parent), ui(new Ui::AlarmConfigLinkChn), m_pTree(pTree)
{
    ui->setupUi(this);
    // The form's placeholder is swapped for the tab's tree and deleted. ui->oTree is then nulled
    // so that nothing reaches the deleted widget through it.
    ui->horizontalLayout->replaceWidget(ui->oTree, m_pTree);
    delete ui->oTree;
    ui->oTree = nullptr;
    m_pTree->setObjectName(QStringLiteral("oTree"));
    m_pTree->setMinimumWidth(220);
    // Room the page gives beyond the minimums goes to the table, whose names and times are cut
    // first; the tree scrolls.
    ui->horizontalLayout->setStretch(0, 0);
    ui->horizontalLayout->setStretch(2, 1);

    ui->btnDel->setObjectName(QStringLiteral("IconToolBtn_Del"));
    ui->btnAdd->setObjectName(QStringLiteral("btnStep1"));
    ui->btnAdd->setIcon(QIcon(QStringLiteral(":/pic/widget/import_normal.png")));
    ui->frame->setObjectName(QStringLiteral("TableViewframe"));

    QTableWidget* pTable = ui->oTable;
    pTable->setColumnCount(lstHeader.size());
    pTable->setHorizontalHeaderLabels(lstHeader);
    pTable->verticalHeader()->setVisible(false);
    pTable->verticalHeader()->setDefaultSectionSize(25);
    // The channel column takes what the others leave: a name cut short cannot be told apart
    // from its neighbours.
    pTable->setColumnWidth(0, 30);
    pTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    if (lstHeader.size() > 2)
        pTable->setColumnWidth(2, nValueWidth);
    pTable->setMouseTracking(true);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(pTable->horizontalHeader(), &QHeaderView::sectionClicked, this, &AlarmConfigLinkChn::checkAll);
}

AlarmConfigLinkChn::~AlarmConfigLinkChn()
{
    delete ui;
}

int AlarmConfigLinkChn::RowCount() const
{
    return ui->oTable->rowCount();
}

CHN_ID AlarmConfigLinkChn::RowChannel(int nRow) const
{
    const QTableWidgetItem* pItem = ui->oTable->item(nRow, 1);
    // The id is read back as a 64-bit value; -1 marks a missing item, such as a row out of range.
    return pItem ? pItem->data(Qt::UserRole).toLongLong() : -1;
}

QTableWidget* AlarmConfigLinkChn::Table() const
{
    return ui->oTable;
}

void AlarmConfigLinkChn::SetRows(const QList<QPair<CHN_ID, int>>& lstRow)
{
    // The rows already built are refilled, not rebuilt: under the client's style sheet a cell
    // widget costs far more to make than to refill, and switching sources refills whole tables.
    QTableWidget* pTable = ui->oTable;
    // Example: 5 rows and 3 entries are cut to 3 rows, which are refilled. 2 rows and 4 entries
    // refill rows 0 and 1 and add rows 2 and 3 one at a time.
    if (pTable->rowCount() > lstRow.size())
        pTable->setRowCount(lstRow.size());
    for (int nRow = 0; nRow < lstRow.size(); ++nRow) {
        if (nRow >= pTable->rowCount())
            pTable->setRowCount(nRow + 1);
        FillRow(nRow, lstRow.at(nRow).first, lstRow.at(nRow).second);
    }
}

void AlarmConfigLinkChn::AppendRow(CHN_ID lChn, int nValue)
{
    const int nRow = ui->oTable->rowCount();
    ui->oTable->setRowCount(nRow + 1);
    FillRow(nRow, lChn, nValue);
}

void AlarmConfigLinkChn::FillRow(int nRow, CHN_ID lChn, int nValue)
{
    QTableWidget* pTable = ui->oTable;
    // A reused check box is unchecked, so a refilled row never keeps the old row's check.
    if (QCheckBox* pCheck = RowCheck(pTable, nRow))
        pCheck->setChecked(false);
    else
        pTable->setCellWidget(nRow, 0, new QCheckBox());
    // A channel the library cannot resolve keeps its row and its action, shown by its id, so
    // that saving the plan never drops an action the operator did not delete.
    CChannelBean chn;
    const bool bKnown = CServiceManager::GetInstance()->GetChnInfo(lChn, chn) == 0;
    const QString strText =
        bKnown ? QString::fromStdString(chn.m_strChnName) : QString::number(static_cast<qlonglong>(lChn));
    QTableWidgetItem* pItem = pTable->item(nRow, 1);
    // This must be read before setData below overwrites the old id; otherwise it would always be
    // true for an existing item.
    const bool bSameChannel = pItem != nullptr && pItem->data(Qt::UserRole).toLongLong() == lChn;
    if (pItem == nullptr) {
        pItem = new QTableWidgetItem;
        pTable->setItem(nRow, 1, pItem);
    }
    pItem->setText(strText);
    pItem->setToolTip(strText);
    pItem->setData(Qt::UserRole, static_cast<qlonglong>(lChn));
    FillValueCell(nRow, lChn, nValue, bSameChannel);
}

void AlarmConfigLinkChn::FillValueCell(int nRow, CHN_ID lChn, int nValue, bool bSameChannel)
{
    Q_UNUSED(nRow);
    Q_UNUSED(lChn);
    Q_UNUSED(nValue);
    Q_UNUSED(bSameChannel);
}

bool AlarmConfigLinkChn::IsAllChecked() const
{
    for (int nRow = 0; nRow < ui->oTable->rowCount(); ++nRow) {
        const QCheckBox* pCheck = RowCheck(ui->oTable, nRow);
        // Rows without a check box are skipped, so an empty table counts as all checked.
        if (pCheck && !pCheck->isChecked())
            return false;
    }
    return true;
}

bool AlarmConfigLinkChn::HoldsChannel(CHN_ID lChn) const
{
    for (int nRow = 0; nRow < ui->oTable->rowCount(); ++nRow) {
        if (RowChannel(nRow) == lChn)
            return true;
    }
    return false;
}

void AlarmConfigLinkChn::checkAll(int nCol)
{
    if (nCol != 0)
        return;
    // Toggles: if every row is checked, all are unchecked; otherwise all are checked.
    const bool bCheck = !IsAllChecked();
    for (int nRow = 0; nRow < ui->oTable->rowCount(); ++nRow) {
        if (QCheckBox* pCheck = RowCheck(ui->oTable, nRow))
            pCheck->setChecked(bCheck);
    }
}

void AlarmConfigLinkChn::on_btnAdd_clicked()
{
    QList<CHN_ID> lstChn;
    if (!m_pTree->GetCheckedChannels(lstChn, true))
        return;
    // Channels the table already holds are dropped, so they neither count toward the limits nor
    // get a second row.
    lstChn.erase(std::remove_if(lstChn.begin(), lstChn.end(), [this](CHN_ID lChn) { return HoldsChannel(lChn); }),
                 lstChn.end());
    const int nRows = RowCount();
    // The limit messages only warn: the loop below still adds channels until a limit is reached.
    if (nRows + lstChn.size() > kMaxSourceActions)
        CheckedIdModel::ShowFailure(tr("Up to %1 triggered actions are allowed.").arg(kMaxSourceActions));
    const qint32 nOthers = OtherSourceActions();
    if (nRows + nOthers + lstChn.size() > kMaxPlanActions)
        CheckedIdModel::ShowFailure(tr("Up to %1 triggered actions of the same type (live view, goto preset, or "
                                       "alarm output) are allowed in one alarm plan.")
                                        .arg(kMaxPlanActions));
    for (CHN_ID lChn : lstChn) {
        // Limits are checked against the current row count. Example: 10 rows, 244 other actions
        // and 4 new channels make 258, over 256, so the plan message shows. Rows are then added
        // only while RowCount() + 244 < 256, which gives 2 new rows.
        if (RowCount() >= kMaxSourceActions || RowCount() + nOthers >= kMaxPlanActions)
            break;
        AppendRow(lChn, -1);
    }
}

void AlarmConfigLinkChn::on_btnDel_clicked()
{
    // Rows are removed from the bottom up, so a removal never shifts a row that has not been
    // visited yet.
    for (int nRow = ui->oTable->rowCount() - 1; nRow >= 0; --nRow) {
        const QCheckBox* pCheck = RowCheck(ui->oTable, nRow);
        if (pCheck && pCheck->isChecked())
            ui->oTable->removeRow(nRow);
    }
}
