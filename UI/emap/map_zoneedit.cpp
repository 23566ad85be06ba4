#include "map_zoneedit.h"

#include "map_pointedit.h"
#include "pop_info.h"
#include "svc_access.h"
#include "txt_err_code.h"
#include "ui_map_zoneedit.h"

#include <QImage>
#include <QListView>

namespace {

void ShowZoneMsg(int nType, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nType, strText, "", -1, ""));
}

} // namespace

MapZoneEdit::MapZoneEdit(const CEmapPointBean& element, QWidget* parent)
    : DialogEx(parent), ui(new Ui::MapZoneEdit), m_bAddMode(element.m_lId == -1), m_oElement(element)
{
    ui->setupUi(this);
    // Maps and hot zones follow the name rule of every e-map element.
    ui->mapNameEdit->SetRule(1, MapPointEdit::kMaxNameLength, 1);
    // The slots are connected by the form's names; the style sheet addresses these.
    ui->okBtn->setObjectName(QStringLiteral("btnOk"));
    ui->cancleBtn->setObjectName(QStringLiteral("btnCancel"));
    // One title for both modes: only the OK button's text tells an edit from an add.
    setWindowTitle(tr("Add Map"));
    ui->cbxColor->setView(new QListView(ui->cbxColor));
    setFixedSize(size());

    ui->mapNameEdit->setText(QString::fromUtf8(element.m_strName.c_str()));
    // The whole id: pictures beyond 32 bits differ from others only in their high half.
    ui->oPicList->LoadPicList(element.m_lLinkId);

    if (element.m_lParentId != 0) {
        MapPointEdit::FillColorBox(ui->cbxColor, element.m_nColor);
    } else {
        // A root map is drawn on no other map: it has no outline colour.
        ui->cbxColor->setEnabled(false);
    }

    ui->okBtn->setText(m_bAddMode ? tr("Add") : tr("OK"));
}

MapZoneEdit::~MapZoneEdit()
{
    delete ui;
}

void MapZoneEdit::on_okBtn_clicked()
{
    m_oElement.m_strName = ui->mapNameEdit->text().toUtf8().toStdString();
    if (m_oElement.m_strName.empty()) {
        ShowZoneMsg(0, tr("Please enter the map name."));
        return;
    }
    const qint64 lPicId = ui->oPicList->GetCurPicId();
    if (lPicId < 0) {
        ShowZoneMsg(0, tr("Please select a picture."));
        return;
    }
    m_oElement.m_lLinkId = lPicId;
    // An empty box (a root map, or a stored index outside the table) saves the first colour.
    m_oElement.m_nColor = ui->cbxColor->currentData().toInt();

    CEmapPic pic;
    const int nPicRet = Svc()->PicGetElement(lPicId, pic);
    if (nPicRet != 0) {
        UI_LOG(4, QStringLiteral("map picture %1 not read: %2").arg(lPicId).arg(nPicRet));
        return;
    }
    // A map whose picture does not open could never be shown: the picture is decoded once to
    // prove it opens, and dropped.
    if (QImage(pic.m_strPath).isNull()) {
        ShowZoneMsg(1, tr("Failed to load the image (insufficient memory)."));
        return;
    }

    const int nRet = m_bAddMode ? Svc()->EmapAddElement(m_oElement) : Svc()->EmapModifyElement(m_oElement);
    if (nRet != 0) {
        ShowZoneMsg(0, TxtErrCode::GetInstance()->GetErrorText(nRet));
        return;
    }
    accept();
}

void MapZoneEdit::on_cancleBtn_clicked()
{
    reject();
}
