#include "ctrl_point_table.h"

#include "custom_center_check.h"
#include "pop_info.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>

namespace {

const int kColumnWidths[] = {30, 200, 200, 150, 150};

QPushButton* NewStatusButton(QTableWidget* pTable, const QString& strText, const QString& strIcon)
{
    auto* pButton = new QPushButton(strText, pTable);
    pButton->setObjectName(QStringLiteral("StatusInTable"));
    if (!strIcon.isEmpty())
        pButton->setIcon(QIcon(strIcon));
    return pButton;
}

QPushButton* NewActionButton(QWidget* pCell, const QString& strName, const QString& strTip)
{
    auto* pButton = new QPushButton(pCell);
    pButton->setObjectName(strName);
    pButton->setToolTip(strTip);
    pCell->layout()->addWidget(pButton);
    return pButton;
}

void Log(const char* pszFile, int nLevel, int nLine, const QString& strText)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, pszFile, nLine,
                            strText);
}

CustomCenterCheck* RowCheck(const QTableWidget* pTable, int nRow)
{
    return qobject_cast<CustomCenterCheck*>(pTable->cellWidget(nRow, CtrlPointTable::ColCheck));
}

} // namespace

void CtrlPointTable::SetupColumns(QTableWidget* pTable, const QStringList& lstHeaders)
{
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

void CtrlPointTable::ReadDevice(qint64 lDevId, int nChnType, unsigned int nMask, CDeviceBean& dev,
                                std::list<CChannelBean>& lstChn)
{
    if (lDevId <= 0)
        return;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    pSvc->DevGetElement(lDevId, dev);
    pSvc->DevGetChannelList(lDevId, nChnType, nMask, lstChn);
}

CtrlPointTable::RowButtons CtrlPointTable::AddRow(QTableWidget* pTable, int nRow, const CDeviceBean& dev,
                                                  const CChannelBean& chn, const CtrlPointLook& look,
                                                  const QString& strFirstName, const QString& strFirstTip,
                                                  const QString& strSecondName, const QString& strSecondTip)
{
    pTable->setCellWidget(nRow, ColCheck, new CustomCenterCheck(pTable));
    // The whole channel id: its low half is only the device, shared by every door and point.
    auto* pName = new QTableWidgetItem(QString::fromUtf8(chn.m_strChnName.c_str()));
    pName->setData(Qt::UserRole, static_cast<qint64>(chn.m_lChnId));
    pTable->setItem(nRow, ColName, pName);
    pTable->setItem(nRow, ColDevice, new QTableWidgetItem(QString::fromUtf8(dev.m_strName.c_str())));

    RowButtons buttons;
    if (!IsOnlineStatus(chn.m_nStatus)) {
        pTable->setCellWidget(nRow, ColStatus,
                              NewStatusButton(pTable, QCoreApplication::translate("CtrlPointTable", "Offline"),
                                              QStringLiteral(":/pic/status/status_offline.png")));
        return buttons;
    }
    pTable->setCellWidget(nRow, ColStatus,
                          NewStatusButton(pTable, QCoreApplication::translate("CtrlPointTable", "Online"),
                                          QStringLiteral(":/pic/status/status_online.png")));
    pTable->setCellWidget(nRow, ColState, NewStatusButton(pTable, look.strText, look.strIcon));

    auto* pCell = new QWidget(pTable);
    auto* pLayout = new QHBoxLayout(pCell);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setAlignment(Qt::AlignCenter);
    buttons.pFirst = NewActionButton(pCell, strFirstName, strFirstTip);
    buttons.pSecond = NewActionButton(pCell, strSecondName, strSecondTip);
    if (look.nHiddenButton == 0)
        buttons.pFirst->hide();
    else if (look.nHiddenButton == 1)
        buttons.pSecond->hide();
    pTable->setCellWidget(nRow, ColOperation, pCell);
    return buttons;
}

bool CtrlPointTable::RowIdOfSender(QTableWidget* pTable, QObject* pSender, const char* pszFile, int nMissingRowLevel,
                                   qint64& lChnId)
{
    auto* pButton = qobject_cast<QPushButton*>(pSender);
    if (pButton == nullptr)
        return false;
    // The row that holds the button's cell, whether or not the table has laid its rows out yet.
    int nRow = -1;
    for (int row = 0; row < pTable->rowCount() && nRow < 0; ++row) {
        if (pTable->cellWidget(row, ColOperation) == pButton->parentWidget())
            nRow = row;
    }
    if (nRow < 0) {
        Log(pszFile, nMissingRowLevel, __LINE__, QStringLiteral("Invalid row [%1]").arg(nRow));
        return false;
    }
    const QTableWidgetItem* pItem = pTable->item(nRow, ColName);
    if (pItem == nullptr) {
        Log(pszFile, 4, __LINE__, QStringLiteral("pItem is null"));
        return false;
    }
    lChnId = pItem->data(Qt::UserRole).toLongLong();
    return true;
}

std::list<qint64> CtrlPointTable::CheckedIds(const QTableWidget* pTable)
{
    std::list<qint64> lstId;
    for (int row = 0; row < pTable->rowCount(); ++row) {
        const CustomCenterCheck* pCheck = RowCheck(pTable, row);
        const QTableWidgetItem* pItem = pTable->item(row, ColName);
        if (pCheck != nullptr && pCheck->isChecked() && pItem != nullptr)
            lstId.push_back(pItem->data(Qt::UserRole).toLongLong());
    }
    return lstId;
}

bool CtrlPointTable::IsAllChecked(const QTableWidget* pTable)
{
    for (int row = 0; row < pTable->rowCount(); ++row) {
        const CustomCenterCheck* pCheck = RowCheck(pTable, row);
        if (pCheck == nullptr || !pCheck->isChecked())
            return false;
    }
    return true;
}

void CtrlPointTable::SetAllChecked(QTableWidget* pTable, bool bChecked)
{
    for (int row = 0; row < pTable->rowCount(); ++row) {
        if (CustomCenterCheck* pCheck = RowCheck(pTable, row))
            pCheck->setChecked(bChecked);
    }
}

void CtrlPointTable::Send(const std::list<qint64>& lstId, const QString& strNoneText,
                          const std::function<int(std::list<CBatchTaskResult>&)>& fnCommand)
{
    if (lstId.empty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, strNoneText, "", -1, ""));
        return;
    }
    std::list<CBatchTaskResult> lstEntry;
    for (qint64 lId : lstId) {
        CBatchTaskResult entry;
        entry.m_lId = lId;
        lstEntry.push_back(entry);
    }
    const int rc = fnCommand(lstEntry);
    if (rc != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(rc), "", -1, ""));
    else
        PopInfo::GetInstance()->ShowBatchResult(lstEntry, false);
}
