#pragma once
// The export of the passing records that the passing record tab's conditions find.

#include "vehicle_recordexportthread.h"

class ExportPassingRecordThread : public VehicleRecordExportThread
{
    Q_OBJECT

public:
    ExportPassingRecordThread(const QString& strFilePath, int nTotal);
};
