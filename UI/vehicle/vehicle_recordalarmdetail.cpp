/*
 * Extends the shared detail panel with the monitoring task's photo. SetAlarmInfo shows the scene
 * through the base class and fetches the task photo into the same record. It shows that photo 160
 * pixels wide in the grey frame and keeps the full-size picture for its button, then fills the
 * values. The photo's frame and button are shown only after a successful fetch.
 */
#include "vehicle_recordalarmdetail.h"

#include "ui_vehicle_recordalarmdetail.h"

#include "svc_access.h"
#include "vehicle_picture.h"

#include "RecognitionBeans.h"

namespace {

const int kPhotoWidth = 160;

} // namespace

VehicleRecordAlarmDetail::VehicleRecordAlarmDetail(QWidget* parent)
    : VehicleRecordDetail(parent), ui(new Ui::VehicleRecordAlarmDetail)
{
    ui->setupUi(this);
    // This stays hidden until a record's task photo has been fetched.
    ui->frameConPic->hide();
    BindForm(ui->labelPic, ui->btnShowOrgSnap);
    StyleAs(ui->oConPic, QStringLiteral("OptionValueLabel"));
    StyleAs(ui->btnShowOrgVeh, QStringLiteral("btnOk"));
    ui->label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui->oConPic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Neither button has a picture to open before the first record.
    ui->btnShowOrgSnap->hide();
    ui->btnShowOrgVeh->hide();
}

VehicleRecordAlarmDetail::~VehicleRecordAlarmDetail()
{
    delete ui;
}

void VehicleRecordAlarmDetail::SetAlarmInfo(CVehicleRecordLogInfo& record)
{
    ui->btnShowOrgSnap->show();
    ui->btnShowOrgVeh->show();
    ShowSnapshot(record);
    if (Svc()->VehicleGetConPicSingle(record) != 0) {
        ui->frameConPic->hide();
        ui->btnShowOrgVeh->hide();
        UI_LOG(2, QStringLiteral("Get conpic failed"));
    } else {
        bool bDecoded = false;
        // An undecodable photo still shows the fail picture, but its full-size button stays
        // hidden.
        m_conPixmap = Decode(record.conPic, bDecoded);
        ui->btnShowOrgVeh->setVisible(bDecoded);
        ui->oConPic->setPixmap(
            VehiclePicture::Prepare(bDecoded ? record.conPic : QByteArray(), kFailPicture, kPhotoWidth, kFrameColor));
        ui->frameConPic->show();
    }
    ShowValues(record);
}

void VehicleRecordAlarmDetail::ClearInfo()
{
    // The task photo's label is emptied too; its frame and the buttons keep their state.
    VehicleRecordDetail::ClearInfo();
    ui->oConPic->clear();
}

void VehicleRecordAlarmDetail::on_btnShowOrgSnap_clicked()
{
    ShowFullScreen(m_orgPixmap);
}

void VehicleRecordAlarmDetail::on_btnShowOrgVeh_clicked()
{
    ShowFullScreen(m_conPixmap);
}
