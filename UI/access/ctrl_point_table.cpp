/*
 * Shared helpers for device control-point tables. Each row has a check mark, two name cells, a
 * status cell, a state cell and an operation cell with two buttons, and one of those buttons is
 * hidden according to the point's state. ReadPicked loads the picked device and its channels.
 * Rebuild sets every row's names and an unchecked mark at once, then hands LazyRowWidgets a
 * callback that builds a row's widgets through AddRow. The channel id sits in the name item's
 * UserRole, so RowCommandIds and CheckedIds can read it whether or not the row has widgets. Send
 * wraps the ids into a batch command and shows its result.
 */
#include "ctrl_point_table.h"

#include "custom_center_check.h"
#include "device_panel.h"
#include "lazy_row_widgets.h"
#include "pop_info.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Widths for columns 0 to 4; the last column stretches.
const int kColumnWidths[] = {30, 200, 200, 150, 150};

// The status pictures, read once: a table fills hundreds of cells with the same few.
QIcon StatusIcon(const QString& strIcon)
{
    // The cache is keyed by resource path. An empty path gives a null icon and is not cached.
    static QHash<QString, QIcon> s_icons;
    if (strIcon.isEmpty())
        return QIcon();
    auto it = s_icons.find(strIcon);
    if (it == s_icons.end())
        it = s_icons.insert(strIcon, QIcon(strIcon));
    return it.value();
}

// Cell widgets are made on the viewport, where the table keeps them: made elsewhere, each would be
// styled twice, once more when the table moves it there. A cell that holds a status button
// already keeps it.
void SetStatusCell(QTableWidget* pTable, int nRow, int nCol, const QString& strText, const QString& strIcon)
{
    // An existing button is reused, so a refill changes only its text and icon. A cell without a
    // button gets a new one.
    auto* pButton = qobject_cast<QPushButton*>(pTable->cellWidget(nRow, nCol));
    if (pButton == nullptr) {
        pButton = new QPushButton(pTable->viewport());
        pButton->setObjectName(QStringLiteral("StatusInTable"));
        pTable->setCellWidget(nRow, nCol, pButton);
    }
    pButton->setText(strText);
    pButton->setIcon(StatusIcon(strIcon));
}

QPushButton* NewActionButton(QWidget* pCell, const QString& strName, const QString& strTip)
{
    auto* pButton = new QPushButton(pCell);
    pButton->setObjectName(strName);
    pButton->setToolTip(strTip);
    // The cell must already have a layout; AddRow gives it an QHBoxLayout before calling this.
    pCell->layout()->addWidget(pButton);
    return pButton;
}

void Log(const char* pszFile, int nLevel, int nLine, const QString& strText)
{
    // Logs the process id and thread id with the caller's file and line.
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, pszFile, nLine,
                            strText);
}

CustomCenterCheck* RowCheck(const QTableWidget* pTable, int nRow)
{
    // Returns null while the row has no widgets yet.
    return qobject_cast<CustomCenterCheck*>(pTable->cellWidget(nRow, CtrlPointTable::ColCheck));
}

bool IsRowChecked(const QTableWidget* pTable, int nRow)
{
    return LazyRowWidgets::IsChecked(pTable, nRow, CtrlPointTable::ColCheck);
}

// The two name cells, which also hold the row's channel: the whole channel id, since its low
// half is only the device, shared by every door and point.
void SetNameCells(QTableWidget* pTable, int nRow, const CDeviceBean& dev, const CChannelBean& chn)
{
    auto* pName = new QTableWidgetItem(QString::fromUtf8(chn.m_strChnName.c_str()));
    // Stored as qint64 under UserRole; RowCommandIds and CheckedIds read it back from here.
    pName->setData(Qt::UserRole, static_cast<qint64>(chn.m_lChnId));
    pTable->setItem(nRow, CtrlPointTable::ColName, pName);
    pTable->setItem(nRow, CtrlPointTable::ColDevice, new QTableWidgetItem(QString::fromUtf8(dev.m_strName.c_str())));
}

} // namespace

CtrlPointLook CtrlPointTable::LookOf(int nState, int nFirstState, const QString& strFirstText, int nSecondState,
                                     const QString& strSecondText)
{
    CtrlPointLook look;
    // The first state shows the open picture and hides the first button, and the second state
    // shows the closed picture and hides the second. Any other state shows "--" with no icon and
    // keeps the look's default nHiddenButton.
    if (nState == nFirstState) {
        look.strText = strFirstText;
        look.strIcon = QStringLiteral(":/pic/status/status_open.png");
        look.nHiddenButton = 0;
    } else if (nState == nSecondState) {
        look.strText = strSecondText;
        look.strIcon = QStringLiteral(":/pic/status/status_close.png");
        look.nHiddenButton = 1;
    } else {
        look.strText = QStringLiteral("--");
    }
    return look;
}

void CtrlPointTable::SetupColumns(QTableWidget* pTable, const QStringList& lstHeaders)
{
    // Six columns: the check column plus the five headers the caller passes.
    pTable->setColumnCount(6);
    pTable->setHorizontalHeaderLabels(QStringList{QStringLiteral("√")} + lstHeaders);
    for (int col = 0; col < int(sizeof(kColumnWidths) / sizeof(kColumnWidths[0])); ++col)
        pTable->setColumnWidth(col, kColumnWidths[col]);
    pTable->horizontalHeader()->setStretchLastSection(true);
    pTable->verticalHeader()->hide();
    pTable->setMouseTracking(true);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->setSelectionMode(QAbstractItemView::SingleSelection);
}

void CtrlPointTable::ReadPicked(DevicePanel* pPanel, int nChnType, unsigned int nMask, QAbstractButton* pFirst,
                                QAbstractButton* pSecond, CDeviceBean& dev, std::list<CChannelBean>& lstChn)
{
    // When no device is picked (id 0 or less), dev and lstChn are left as they were passed in.
    const qint64 lDevId = pPanel->GetCurrentId(TREE_NODE_DEVICE);
    if (lDevId > 0) {
        CServiceManager* pSvc = CServiceManager::GetInstance();
        pSvc->DevGetElement(lDevId, dev);
        pSvc->DevGetChannelList(lDevId, nChnType, nMask, lstChn);
    }
    // Both buttons follow whether any channel is in the list.
    pFirst->setEnabled(!lstChn.empty());
    pSecond->setEnabled(!lstChn.empty());
}

void CtrlPointTable::Rebuild(QTableWidget* pTable, const CDeviceBean& dev, const std::list<CChannelBean>& lstChn,
                             const std::function<bool(const CChannelBean&)>& fnKeep,
                             const std::function<void(int, const CDeviceBean&, const CChannelBean&)>& fnAdd)
{
    // Every row gets its names and an empty check mark now, so that commands and check marks
    // reach rows still without widgets; the rows in view get their widgets, laid out once. Rows
    // that stay keep their widgets, refilled when seen, so that picking a device again costs no
    // more than the first time.
    auto pRows = std::make_shared<std::vector<CChannelBean>>();
    // The kept channels sit in a shared vector that the lazy callback captures, so it can still
    // read them after Rebuild returns.
    std::copy_if(lstChn.begin(), lstChn.end(), std::back_inserter(*pRows), fnKeep);
    const int nRows = static_cast<int>(pRows->size());
    // Updates stay off during the fill, so the table repaints once.
    pTable->setUpdatesEnabled(false);
    pTable->setRowCount(nRows);
    for (int row = 0; row < nRows; ++row) {
        SetNameCells(pTable, row, dev, (*pRows)[row]);
        LazyRowWidgets::SetChecked(pTable, row, ColCheck, false);
    }
    LazyRowWidgets::Of(pTable)->Reset(nRows, [pRows, dev, fnAdd](int row) { fnAdd(row, dev, (*pRows)[row]); });
    pTable->doItemsLayout();
    pTable->setUpdatesEnabled(true);
}

CtrlPointTable::RowButtons CtrlPointTable::AddRow(QTableWidget* pTable, int nRow, const CDeviceBean& dev,
                                                  const CChannelBean& chn, const CtrlPointLook& look,
                                                  const QString& strFirstName, const QString& strFirstTip,
                                                  const QString& strSecondName, const QString& strSecondTip)
{
    // The check box takes over the mark the row held while it had no widgets.
    if (RowCheck(pTable, nRow) == nullptr) {
        auto* pCheck = new CustomCenterCheck(pTable->viewport());
        pCheck->setChecked(LazyRowWidgets::TakePendingCheck(pTable, nRow, ColCheck));
        pTable->setCellWidget(nRow, ColCheck, pCheck);
    }
    // A row normally already has its names from Rebuild; this fills them if they are missing.
    if (pTable->item(nRow, ColName) == nullptr)
        SetNameCells(pTable, nRow, dev, chn);

    RowButtons buttons;
    // An offline row shows only its status. The state and operation widgets are removed, so no
    // command button remains on it.
    if (!IsOnlineStatus(chn.m_nStatus)) {
        SetStatusCell(pTable, nRow, ColStatus, QCoreApplication::translate("CtrlPointTable", "Offline"),
                      QStringLiteral(":/pic/status/status_offline.png"));
        pTable->removeCellWidget(nRow, ColState);
        pTable->removeCellWidget(nRow, ColOperation);
        return buttons;
    }
    SetStatusCell(pTable, nRow, ColStatus, QCoreApplication::translate("CtrlPointTable", "Online"),
                  QStringLiteral(":/pic/status/status_online.png"));
    SetStatusCell(pTable, nRow, ColState, look.strText, look.strIcon);

    QWidget* pCell = pTable->cellWidget(nRow, ColOperation);
    // Buttons already in the cell are found by object name. If either one is missing, a new cell
    // replaces the old one.
    if (pCell != nullptr) {
        buttons.pFirst = pCell->findChild<QPushButton*>(strFirstName);
        buttons.pSecond = pCell->findChild<QPushButton*>(strSecondName);
    }
    if (buttons.pFirst == nullptr || buttons.pSecond == nullptr) {
        pCell = new QWidget(pTable->viewport());
        auto* pLayout = new QHBoxLayout(pCell);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->setAlignment(Qt::AlignCenter);
        buttons.pFirst = NewActionButton(pCell, strFirstName, strFirstTip);
        buttons.pSecond = NewActionButton(pCell, strSecondName, strSecondTip);
        pTable->setCellWidget(nRow, ColOperation, pCell);
    }
    // nHiddenButton 0 hides the first button and 1 hides the second; any other value shows both.
    buttons.pFirst->setVisible(look.nHiddenButton != 0);
    buttons.pSecond->setVisible(look.nHiddenButton != 1);
    return buttons;
}

bool CtrlPointTable::RowCommandIds(QTableWidget* pTable, QObject* pSender, const char* pszFile, int nMissingRowLevel,
                                   std::list<qint64>& lstId)
{
    auto* pButton = qobject_cast<QPushButton*>(pSender);
    if (pButton == nullptr)
        return false;
    // The row that holds the button's cell, whether or not the table has laid its rows out yet.
    int nRow = -1;
    // A linear scan for the first row whose operation cell is the button's parent.
    for (int row = 0; row < pTable->rowCount() && nRow < 0; ++row) {
        if (pTable->cellWidget(row, ColOperation) == pButton->parentWidget())
            nRow = row;
    }
    if (nRow < 0) {
        // nRow is always -1 here.
        Log(pszFile, nMissingRowLevel, __LINE__, QStringLiteral("Invalid row [%1]").arg(nRow));
        return false;
    }
    const QTableWidgetItem* pItem = pTable->item(nRow, ColName);
    if (pItem == nullptr) {
        Log(pszFile, 4, __LINE__, QStringLiteral("pItem is null"));
        return false;
    }
    // lstId is replaced by the single id of that row.
    lstId = {pItem->data(Qt::UserRole).toLongLong()};
    return true;
}

bool CtrlPointTable::CheckedCommandIds(const QTableWidget* pTable, std::list<qint64>& lstId)
{
    // An empty table gives false. Rows with none checked give true and an empty list, which Send
    // reports with its none text.
    if (pTable->rowCount() == 0)
        return false;
    lstId = CheckedIds(pTable);
    return true;
}

std::list<qint64> CtrlPointTable::CheckedIds(const QTableWidget* pTable)
{
    std::list<qint64> lstId;
    for (int row = 0; row < pTable->rowCount(); ++row) {
        const QTableWidgetItem* pItem = pTable->item(row, ColName);
        if (IsRowChecked(pTable, row) && pItem != nullptr)
            lstId.push_back(pItem->data(Qt::UserRole).toLongLong());
    }
    return lstId;
}

bool CtrlPointTable::IsAllChecked(const QTableWidget* pTable)
{
    // An empty table counts as all checked.
    for (int row = 0; row < pTable->rowCount(); ++row) {
        if (!IsRowChecked(pTable, row))
            return false;
    }
    return true;
}

void CtrlPointTable::SetAllChecked(QTableWidget* pTable, bool bChecked)
{
    for (int row = 0; row < pTable->rowCount(); ++row)
        LazyRowWidgets::SetChecked(pTable, row, ColCheck, bChecked);
}

void CtrlPointTable::Send(const std::list<qint64>& lstId, const QString& strNoneText,
                          const std::function<int(std::list<CBatchTaskResult>&)>& fnCommand)
{
    if (lstId.empty()) {
        // With nothing picked, the none text is shown and no command is sent.
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, strNoneText, "", -1, ""));
        return;
    }
    std::list<CBatchTaskResult> lstEntry;
    for (qint64 lId : lstId) {
        CBatchTaskResult entry;
        entry.m_lId = lId;
        lstEntry.push_back(entry);
    }
    // A nonzero rc shows its error text. Otherwise the entries the command filled are shown as
    // per-item results.
    const int rc = fnCommand(lstEntry);
    if (rc != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(rc), "", -1, ""));
    else
        PopInfo::GetInstance()->ShowBatchResult(lstEntry, false);
}
