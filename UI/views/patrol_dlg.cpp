/*
 * Loads a private copy of the sequence record into the form and lets the operator copy channels
 * from the checkable tree into the ordered list. On OK it validates the name, the list and the
 * interval, collects the form back into the copy, and stores it with an add or a modify call. The
 * dialog closes only when that call succeeds. The channel count is held to kMaxChannels whenever
 * the tree's checks change.
 */
#include "patrol_dlg.h"

#include "pop_info.h"
#include "txt_err_code.h"
#include "ui_patrol_dlg.h"

#include "ServiceManager.h"
#include "ViewBeans.h"

#include <QIcon>

namespace {

// The interval bounds in seconds, the same as MultiSeqEditDlg's.
const int kMinInterval = 5;
const int kMaxInterval = 300;

} // namespace

PatrolDlg::PatrolDlg(CPatrolBean* pBean, QWidget* parent)
    : DialogEx(parent), ui(new Ui::PatrolDlg), m_pBean(new CPatrolBean), m_bAdd(pBean == nullptr)
{
    ui->setupUi(this);
    ui->oDescEdit->SetLengthRange(128, 0);
    ui->oInterval->SetNumRange(kMaxInterval, kMinInterval);
    ui->oList->SetEditMode(true);
    ui->oEnable->setText(tr("Enable Sequence Resource"));
    // The slots are connected by the form's names; the style sheet addresses these.
    ui->frame->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->btnVideoChannel->setObjectName(QStringLiteral("PanelCtrl"));
    ui->btnAdd->setObjectName(QStringLiteral("btnStep1"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnAdd->setIcon(QIcon(QStringLiteral(":/pic/widget/import_normal.png")));
    ui->frame_2->setFrameShape(QFrame::NoFrame);
    ui->oNameEdit->SetRule(1, 64, 1);
    connect(ui->oChn, &DevicePanel::check_changed, this, &PatrolDlg::SelchlChanged);

    // The caller's record is copied, so its fields stay as they were whatever the operator does; a
    // new sequence starts from a default-built record.
    if (pBean != nullptr)
        *m_pBean = *pBean;
    LoadBean();
}

PatrolDlg::~PatrolDlg()
{
    delete ui;
    // The record copy belongs to the dialog.
    delete m_pBean;
}

void PatrolDlg::LoadBean()
{
    ui->oNameEdit->setText(QString::fromStdString(m_pBean->m_strName));
    ui->oDescEdit->setPlainText(QString::fromStdString(m_pBean->m_strRemark));
    ui->oInterval->setText(QString::number(m_pBean->m_nInterval));
    ui->oEnable->setChecked(m_pBean->m_nEnable != 0);
    ui->oList->SetResList(m_pBean->m_vecRes);
}

void PatrolDlg::ShowMsg(int nKind, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, std::string(), -1, std::string()));
}

void PatrolDlg::SelchlChanged()
{
    QList<CHN_ID> lstChn;
    if (!ui->oChn->GetCheckedChannels(lstChn, false))
        return;
    // Checks and rows together may not pass 256: with 250 rows, a seventh check makes 257 and
    // RestoreLastCheck takes it back.
    if (lstChn.size() + ui->oList->GetRowCount() > kMaxChannels) {
        ui->oChn->RestoreLastCheck();
        ShowMsg(1, tr("The number of selected video channels reached the upper limit."));
    }
}

void PatrolDlg::on_btnAdd_clicked()
{
    QList<CHN_ID> lstChn;
    if (!ui->oChn->GetCheckedChannels(lstChn, true))
        return;
    for (CHN_ID lChnId : lstChn) {
        CPatrolRes res;
        res.m_lChnId = lChnId;
        ui->oList->AddRes(res);
    }
    // The copied channels are unchecked, so the next count in SelchlChanged starts from the list's
    // rows alone.
    ui->oChn->ClearChecked();
}

bool PatrolDlg::CollectBean()
{
    m_pBean->m_strName = ui->oNameEdit->text().toStdString();
    m_pBean->m_strRemark = ui->oDescEdit->GetText().toStdString();
    m_pBean->m_nInterval = ui->oInterval->text().toInt();
    m_pBean->m_nEnable = ui->oEnable->isChecked() ? 1 : 0;
    // False when a row has no stream; in that case the list has already told the operator and
    // scrolled to that row.
    return ui->oList->GetResList(m_pBean->m_vecRes);
}

void PatrolDlg::on_btnOK_clicked()
{
    if (ui->oNameEdit->text().isEmpty()) {
        ShowMsg(0, tr("Please enter sequence resource name."));
        return;
    }
    if (ui->oList->GetRowCount() == 0) {
        ShowMsg(0, tr("Please add at least one video channel."));
        return;
    }
    // The edit corrects a typed value only when it loses the focus, which a click on OK does not
    // guarantee. An empty field is no interval: it gets the least one, for the operator to
    // confirm.
    ui->oInterval->OnEditEnd();
    if (ui->oInterval->text().isEmpty()) {
        ui->oInterval->setText(QString::number(kMinInterval));
        ui->oInterval->setFocus();
        return;
    }
    if (!CollectBean())
        return;
    // Rows whose channel is gone are not stored; a sequence of none of them plays nothing.
    if (m_pBean->m_vecRes.empty()) {
        ShowMsg(0, tr("Please add at least one video channel."));
        return;
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // One call stores the whole record; nothing here updates the page's table.
    const int nRet = m_bAdd ? pSvc->PatrolAddElement(*m_pBean) : pSvc->PatrolModifyElement(*m_pBean);
    if (nRet != 0) {
        // A failed store keeps the dialog open and shows the error text for its code.
        ShowMsg(0, TxtErrCode::GetInstance()->GetErrorText(nRet));
        return;
    }
    accept();
}

void PatrolDlg::on_btnCancel_clicked()
{
    reject();
}
