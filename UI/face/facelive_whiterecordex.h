#pragma once
// The live whitelist alarm table.

#include "facelive_alarmrecordview.h"

class FaceWhiteAlarmRecordEx : public FaceAlarmRecordViewEx
{
    Q_OBJECT

public:
    explicit FaceWhiteAlarmRecordEx(QWidget* parent = nullptr) : FaceAlarmRecordViewEx(parent) {}
};
