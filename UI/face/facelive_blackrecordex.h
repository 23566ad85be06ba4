#pragma once
// The live blacklist alarm table.

#include "facelive_alarmrecordview.h"

class FaceBlackAlarmRecordEx : public FaceAlarmRecordViewEx
{
    Q_OBJECT

public:
    explicit FaceBlackAlarmRecordEx(QWidget* parent = nullptr) : FaceAlarmRecordViewEx(parent) {}
};
