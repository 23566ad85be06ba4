/*
 * Lists the alarm outputs related to one channel, one row each, with name, state and a cell
 * holding Trigger and Clear buttons. A row's buttons find their row from their position in the
 * view and read the output's id stored on the name item. The "all" buttons use the ids of online
 * outputs gathered during the load. Each action goes through OperateOutputs, which reports the
 * outcome and reloads the table.
 */
#include "alarm_out_ctrl_dlg.h"

#include "ui_alarm_out_ctrl_dlg.h"

#include "alarm_common.h"
#include "pop_info.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>

AlarmOutCtrlDlg::AlarmOutCtrlDlg(CHN_ID lChnId, QWidget* parent)
    : DialogEx(parent), ui(new Ui::AlarmOutCtrlDlg), m_lChnId(lChnId)
{
    ui->setupUi(this);
    ui->btnTriggerAll->SetIcons(QStringLiteral(":/pic/button/trigger_normal.png"),
                                QStringLiteral(":/pic/button/trigger_active.png"), QString());
    ui->btnClearAll->SetIcons(QStringLiteral(":/pic/button/clear_normal.png"),
                              QStringLiteral(":/pic/button/clear_active.png"), QString());
    ui->btnClose->setObjectName(QStringLiteral("btnFirst"));

    QTableWidget* pTable = ui->tableWidget;
    pTable->setColumnCount(3);
    pTable->setHorizontalHeaderLabels({tr("Channel"), tr("Status"), tr("Operation")});
    // Name and state get fixed widths, and the operation column takes the rest.
    pTable->setColumnWidth(ColChannel, 200);
    pTable->setColumnWidth(ColStatus, 80);
    pTable->horizontalHeader()->setStretchLastSection(true);
    pTable->verticalHeader()->hide();
    pTable->setMouseTracking(true);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    pTable->setSelectionBehavior(QAbstractItemView::SelectRows);

    LoadRelatedOutputs();
}

AlarmOutCtrlDlg::~AlarmOutCtrlDlg()
{
    delete ui;
}

void AlarmOutCtrlDlg::LoadRelatedOutputs()
{
    // A failed listing is not told: the table shows whatever came back.
    std::list<CChannelBean> lstOut;
    CServiceManager::GetInstance()->GetRelatedChnList(m_lChnId, CHN_TYPE_ALARM_OUT, lstOut);
    if (lstOut.empty()) {
        ui->btnClearAll->setEnabled(false);
        ui->btnTriggerAll->setEnabled(false);
    }

    QTableWidget* pTable = ui->tableWidget;
    // The old rows go before the new list is written, and the usable ids start anew so they match
    // the rows.
    pTable->clearContents();
    pTable->setRowCount(0);
    m_lstUsable.clear();
    int nRow = 0;
    for (const CChannelBean& out : lstOut) {
        pTable->setRowCount(nRow + 1);
        auto* pName = new QTableWidgetItem(QString::fromUtf8(out.m_strChnName.c_str()));
        // OperateRowOf reads this id back to know which output a row's button acts on.
        pName->setData(Qt::UserRole, static_cast<qlonglong>(out.m_lChnId));
        pTable->setItem(nRow, ColChannel, pName);

        auto* pCell = new QWidget(pTable);
        auto* pLayout = new QHBoxLayout(pCell);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->setAlignment(Qt::AlignCenter);
        auto* pTrigger = new QPushButton(pCell);
        pTrigger->setObjectName(QStringLiteral("Action_Trigger"));
        pTrigger->setToolTip(tr("Trigger"));
        auto* pClear = new QPushButton(pCell);
        pClear->setObjectName(QStringLiteral("Action_Clear"));
        pClear->setToolTip(tr("Clear"));
        pLayout->addWidget(pTrigger);
        pLayout->addWidget(pClear);
        pTable->setCellWidget(nRow, ColOperation, pCell);

        // Only online outputs get working buttons and join the list the "all" buttons use; offline
        // ones keep disabled buttons.
        if (IsOnlineStatus(out.m_nStatus)) {
            m_lstUsable.push_back(out.m_lChnId);
            connect(pTrigger, &QPushButton::clicked, this, &AlarmOutCtrlDlg::OnTrigger);
            connect(pClear, &QPushButton::clicked, this, &AlarmOutCtrlDlg::OnClear);
        } else {
            pTrigger->setEnabled(false);
            pClear->setEnabled(false);
        }

        QString strState;
        // State 0 shows Triggered and hides Trigger, and state 1 shows Cleared and hides Clear, so
        // only the opposite action is offered. Any other value leaves both buttons shown.
        if (out.m_nAlarmOutStatus == 0) {
            strState = tr("Triggered");
            pTrigger->hide();
        } else if (out.m_nAlarmOutStatus == 1) {
            strState = tr("Cleared");
            pClear->hide();
        } else {
            strState = tr("Unknown");
        }
        auto* pState = new QTableWidgetItem(strState);
        pState->setTextAlignment(Qt::AlignCenter);
        pTable->setItem(nRow, ColStatus, pState);
        ++nRow;
    }
}

void AlarmOutCtrlDlg::OperateOutputs(int nAction, const std::list<CHN_ID>& lstOut)
{
    std::list<CBatchTaskResult> lstResult;
    // One result entry per output, each carrying its id; the service call works on this list.
    for (CHN_ID lId : lstOut) {
        CBatchTaskResult result;
        result.m_lId = lId;
        lstResult.push_back(result);
    }
    const int rc = CServiceManager::GetInstance()->AlarmOutTrigger(nAction, lstResult);
    // A failed call shows the error text; on success the per-output results are shown.
    if (rc != 0)
        ShowAlarmMsg(0, TxtErrCode::GetInstance()->GetErrorText(rc));
    else
        PopInfo::GetInstance()->ShowBatchResult(lstResult, true);
    // The table is reloaded either way, so states and buttons reflect what the service now
    // reports.
    LoadRelatedOutputs();
}

void AlarmOutCtrlDlg::OperateRowOf(int nAction)
{
    auto* pButton = qobject_cast<QPushButton*>(sender());
    if (pButton == nullptr)
        return;
    QTableWidget* pTable = ui->tableWidget;
    QWidget* pCell = pButton->parentWidget();
    // The button's parent is the cell widget. Its top-left corner, mapped into the viewport, lies
    // inside the row, so indexAt gives that row.
    const int nRow = pTable->indexAt(pCell->mapTo(pTable->viewport(), QPoint(0, 0))).row();
    if (nRow < 0) {
        AlarmLog(4, __FILE__, __LINE__, QStringLiteral("Invalid row [%1]").arg(nRow));
        return;
    }
    QTableWidgetItem* pItem = pTable->item(nRow, ColChannel);
    if (pItem == nullptr) {
        AlarmLog(4, __FILE__, __LINE__, QStringLiteral("pItem is nul"));
        return;
    }
    // Acts on that one output only.
    OperateOutputs(nAction, {static_cast<CHN_ID>(pItem->data(Qt::UserRole).toLongLong())});
}

void AlarmOutCtrlDlg::OnTrigger()
{
    OperateRowOf(ALARM_OUT_TRIGGER);
}

void AlarmOutCtrlDlg::OnClear()
{
    OperateRowOf(ALARM_OUT_CLEAR);
}

void AlarmOutCtrlDlg::on_btnTriggerAll_clicked()
{
    OperateOutputs(ALARM_OUT_TRIGGER, m_lstUsable);
}

void AlarmOutCtrlDlg::on_btnClearAll_clicked()
{
    OperateOutputs(ALARM_OUT_CLEAR, m_lstUsable);
}

void AlarmOutCtrlDlg::on_btnClose_clicked()
{
    // Close ends the dialog as rejected.
    reject();
}
