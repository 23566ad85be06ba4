/*
 * Turns a record into the texts and framed pictures of the detail dialogs. Coded fields take
 * VehicleForm's words, and VehiclePicture supplies the pictures and the speed text.
 */
#include "vehicle_livedetailfill.h"

#include "vehicle_form.h"
#include "vehicle_picture.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"

#include <QColor>
#include <QLabel>

namespace vehiclelive {

QString RecordText(const std::string& strText)
{
    // c_str ends the text at the first NUL, even when the string holds bytes beyond it.
    return QString::fromUtf8(strText.c_str());
}

QString SnapTimeText(const CVehicleRecordLogInfo& record)
{
    // The snap time is narrowed to int before the library formats it as local time.
    return QString::fromUtf8(CCommonUtil::GetLocalTimeString(static_cast<int>(record.snapTime)).c_str());
}

QColor DetailFrameColor()
{
    return QColor(210, 210, 210);
}

void FillDetail(const DetailLabels& labels, const CVehicleRecordLogInfo& record)
{
    // Each picture has its own fallback resource and width, and both share the one frame colour.
    labels.pScenePic->setPixmap(VehiclePicture::Prepare(record.snapPic, QStringLiteral(":/pic/status/load_pic_fail_2.png"),
                                                        kScenePicWidth, DetailFrameColor()));
    labels.pPlatePic->setPixmap(VehiclePicture::Prepare(record.platePic,
                                                        QStringLiteral(":/pic/status/vehicle_unidentified_details.png"),
                                                        kPlatePicWidth, DetailFrameColor()));
    labels.pChannel->setText(RecordText(record.channelName));
    labels.pTime->setText(SnapTimeText(record));
    labels.pPlateColor->setText(VehicleForm::PlateColorText(record.plateColor));
    labels.pPlateNumber->setText(RecordText(record.plateNumber));
    labels.pPlateType->setText(VehicleForm::PlateTypeText(record.plateType));
    // The speed and its unit code make one text.
    labels.pSpeed->setText(VehiclePicture::SpeedText(record.speed, record.speedUnit));
    labels.pVehicleColor->setText(VehicleForm::VehicleColorText(record.vehicleColor));
    labels.pVehicleType->setText(VehicleForm::VehicleTypeText(record.vehicleType));
}

} // namespace vehiclelive
