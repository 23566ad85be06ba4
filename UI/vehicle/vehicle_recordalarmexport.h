#pragma once
// The export of the plate alarm records that the alarm record tab's conditions find.

#include "vehicle_recordexportthread.h"

class ExportAlarmRecordThread : public VehicleRecordExportThread
{
    Q_OBJECT

public:
    ExportAlarmRecordThread(const QString& strFilePath, int nTotal);
};
