/*
 * Runs picture management: the list shows the stored pictures with multiple selection, and a
 * delete confirms, sends the selected ids in one batch, reports each one's result and removes only
 * the tiles whose deletion succeeded.
 */
#include "map_picdlg.h"

#include "my_messag_box.h"
#include "pop_info.h"
#include "svc_access.h"
#include "txt_err_code.h"
#include "ui_map_picdlg.h"

#include <list>

MapPicDlg::MapPicDlg(QWidget* parent) : DialogEx(parent), ui(new Ui::MapPicDlg)
{
    ui->setupUi(this);
    ui->oPicList->SetMultiSelect();
    // The add tile has id -1, so it becomes the current row and no stored picture is current.
    ui->oPicList->LoadPicList(-1);
    ui->btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"),
                         QString());
    // The slot is connected by the form's name; the style sheet knows the button by this one.
    ui->okBtn->setObjectName(QStringLiteral("btnCancel"));
}

MapPicDlg::~MapPicDlg()
{
    delete ui;
}

void MapPicDlg::on_btnDel_clicked()
{
    QList<qint64> lstIds;
    ui->oPicList->GetSelPicIds(lstIds);
    if (lstIds.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select at least one picture."), "", -1, ""));
        return;
    }
    if (MyMessagBox::ShowMsg(MyMessagBox::KindYesNo,
                             tr("Deleting the picture will remove all related maps. Continue?")) != 1)
        return;

    std::list<CBatchTaskResult> lstResult;
    for (qint64 lId : lstIds) {
        CBatchTaskResult result;
        result.m_lId = lId;
        lstResult.push_back(result);
    }
    // A nonzero return fails the whole batch and nothing is removed; otherwise each result carries
    // its own error code.
    const int nRet = Svc()->PicDelElements(lstResult);
    if (nRet != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nRet), "", -1, ""));
        return;
    }
    PopInfo::GetInstance()->ShowBatchResult(lstResult, false);
    // Failed ids keep their tiles and stay selected.
    for (const CBatchTaskResult& result : lstResult) {
        if (result.m_nErrCode == 0)
            ui->oPicList->RemovePic(result.m_lId);
    }
}

void MapPicDlg::on_okBtn_clicked()
{
    reject();
}
