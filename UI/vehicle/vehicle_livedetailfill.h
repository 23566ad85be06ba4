#pragma once
// What the live vehicle views share when they show a record: its texts as the tables and the
// detail dialogs word them, and the two pictures every detail dialog shows (scene and plate).

#include <QLabel>
#include <QString>

#include <string>

class CVehicleRecordLogInfo;
class QColor;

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

// The labels both dialog forms name alike.
template <class Form> DetailLabels LabelsOf(const Form* pForm)
{
    DetailLabels labels;
    labels.pTime = pForm->labelPassingTime;
    labels.pChannel = pForm->labelChnName;
    labels.pPlateNumber = pForm->labelPlateNum;
    labels.pPlateColor = pForm->labelPlateColor;
    labels.pPlateType = pForm->labelPlateType;
    labels.pVehicleType = pForm->labelVehicleType;
    labels.pVehicleColor = pForm->labelVehicleColor;
    labels.pSpeed = pForm->labelSpeed;
    labels.pScenePic = pForm->label_largePic;
    labels.pPlatePic = pForm->label_littlePic;
    return labels;
}

// The style sheet's names for the parts both forms share (the slots stay connected by the
// forms' names), and the pictures kept in their top left corners.
template <class Form> void StyleDetailForm(const Form* pForm)
{
    pForm->frameDetails->setObjectName(QStringLiteral("PanelFrame5"));
    pForm->frameTitle->setObjectName(QStringLiteral("PanelBackground8_1"));
    for (QWidget* pCaption : {static_cast<QWidget*>(pForm->Title), static_cast<QWidget*>(pForm->Time),
                              static_cast<QWidget*>(pForm->ChnName), static_cast<QWidget*>(pForm->PlateNum),
                              static_cast<QWidget*>(pForm->PlateCor), static_cast<QWidget*>(pForm->PlateType),
                              static_cast<QWidget*>(pForm->VehicleType), static_cast<QWidget*>(pForm->VehicleCor),
                              static_cast<QWidget*>(pForm->Speed)})
        pCaption->setObjectName(QStringLiteral("OptionLabel"));
    pForm->downframe->setObjectName(QStringLiteral("PanelBackgroud2_4"));
    pForm->btnPre->setObjectName(QStringLiteral("btnStep"));
    pForm->btnNext->setObjectName(QStringLiteral("btnStep"));
    pForm->label_largePic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pForm->label_littlePic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// A picture shown framed in the dialogs: grey 2-pixel outline.
QColor DetailFrameColor();

} // namespace vehiclelive
