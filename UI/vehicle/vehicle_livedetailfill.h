#pragma once
// What the live vehicle views share when they show a record: its texts as the tables and the
// detail dialogs word them, and the two pictures every detail dialog shows (scene and plate).

#include <QString>

#include <string>

class CVehicleRecordLogInfo;
class QColor;
class QLabel;

namespace vehiclelive {

// The framed widths of the pictures in the detail dialogs.
const int kScenePicWidth = 400;
const int kPlatePicWidth = 200;

// Text of the record as stored: UTF-8, up to the first NUL.
QString RecordText(const std::string& strText);
QString SnapTimeText(const CVehicleRecordLogInfo& record);

// The value labels and pictures that both detail dialogs fill alike.
struct DetailLabels
{
    QLabel* pTime = nullptr;
    QLabel* pChannel = nullptr;
    QLabel* pPlateNumber = nullptr;
    QLabel* pPlateColor = nullptr;
    QLabel* pPlateType = nullptr;
    QLabel* pVehicleType = nullptr;
    QLabel* pVehicleColor = nullptr;
    QLabel* pSpeed = nullptr;
    QLabel* pScenePic = nullptr;
    QLabel* pPlatePic = nullptr;
};

// The scene (fail picture when missing) and the plate (unidentified picture when missing),
// framed at their widths, and the eight facts.
void FillDetail(const DetailLabels& labels, const CVehicleRecordLogInfo& record);

// A picture shown framed in the dialogs: grey 2-pixel outline.
QColor DetailFrameColor();

} // namespace vehiclelive
