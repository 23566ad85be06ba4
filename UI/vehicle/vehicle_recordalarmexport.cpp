/*
 * An alarm record export: the shared export thread, bound to the alarm record type.
 */
#include "vehicle_recordalarmexport.h"

#include "vehicle_recordalarm.h"

ExportAlarmRecordThread::ExportAlarmRecordThread(const QString& strFilePath, int nTotal)
    : VehicleRecordExportThread(strFilePath, nTotal, VehicleRecordAlarm::kRecordType)
{
}
