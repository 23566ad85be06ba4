/*
 * Shows the sharing records the service returns in a six-column table and withdraws one on a click
 * in its last column. RefreshList asks the service manager for the records. For each record it
 * writes five text cells and a coloured "Cancel Sharing" cell, and it keeps the record in
 * m_vecShare at the same index as its row. A click in the cancel column hands that stored record
 * to the unsharing call. A failure shows the error text in a pop-up and leaves the table as it is;
 * a success rebuilds the table from the service.
 */
#include "dev_cloud_share_list.h"

#include "pop_info.h"
#include "txt_err_code.h"
#include "ui_dev_cloud_share_list.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QHeaderView>

namespace {

// Index of the Operation column, the sixth of the six headers set in the constructor; the click
// handler reacts to this column only.
const int kCancelColumn = 5;

} // namespace

DevCloudShareList::DevCloudShareList(QWidget* parent) : DialogEx(parent), ui(new Ui::DevCloudShareList)
{
    ui->setupUi(this);
    QTableWidget* pTable = ui->tableWidget;
    pTable->setColumnCount(6);
    pTable->setHorizontalHeaderLabels({tr("Device Name"), tr("Share To"), tr("User Permissions"), tr("Valid Until"),
                                       tr("Description"), tr("Operation")});
    // Widths of the first five columns only; the Operation column gets none because the stretching
    // last section fills what remains.
    const int kWidths[] = {100, 80, 110, 125, 120};
    for (int c = 0; c < 5; ++c)
        pTable->setColumnWidth(c, kWidths[c]);
    pTable->horizontalHeader()->setStretchLastSection(true);
    pTable->verticalHeader()->hide();
    pTable->setMouseTracking(true);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // The client's common push button; the slot stays connected by the form's name.
    ui->btnClose->setObjectName(QStringLiteral("btnPublic"));
    // The table is filled at construction, so the dialog shows the records as soon as it opens.
    RefreshList();
}

DevCloudShareList::~DevCloudShareList()
{
    delete ui;
}

void DevCloudShareList::RefreshList()
{
    QTableWidget* pTable = ui->tableWidget;
    // The items, the rows and the stored records are cleared together, so row i and record i stay
    // in step after the rebuild.
    pTable->clearContents();
    pTable->setRowCount(0);
    m_vecShare.clear();
    std::list<CShareDevInfo> lstShare;
    CServiceManager::GetInstance()->MyCloudGetShareList(lstShare);
    for (const CShareDevInfo& info : lstShare) {
        const int row = pTable->rowCount();
        // Rows are added one at a time, so row always equals the index this record gets in
        // m_vecShare below.
        pTable->setRowCount(row + 1);
        const QString texts[] = {QString::fromStdString(info.m_strDevName), QString::fromStdString(info.m_strOtherUser),
                                 QString::fromStdString(info.m_strPermission),
                                 QString::fromStdString(CCommonUtil::GetLocalTimeString(info.m_nValidUntil)),
                                 QString::fromStdString(info.m_strDesc)};
        for (int c = 0; c < 5; ++c)
            pTable->setItem(row, c, new QTableWidgetItem(texts[c]));
        auto* pCancel = new QTableWidgetItem(tr("Cancel Sharing"));
        pCancel->setForeground(QColor(0x33, 0x66, 0xcc));
        pTable->setItem(row, kCancelColumn, pCancel);
        m_vecShare.push_back(info);
    }
}

void DevCloudShareList::on_tableWidget_cellClicked(int row, int column)
{
    // Clicks outside the cancel column, and rows with no stored record, do nothing.
    if (column != kCancelColumn || row < 0 || row >= static_cast<int>(m_vecShare.size()))
        return;
    const int nResult = CServiceManager::GetInstance()->MyCloudUnShareDevice(m_vecShare[static_cast<size_t>(row)]);
    if (nResult != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nResult), "", -1, ""));
        return;
    }
    // A success reloads from the service rather than removing the row here, so the table shows
    // what the service now holds.
    RefreshList();
}

void DevCloudShareList::on_btnClose_clicked()
{
    reject();
}
