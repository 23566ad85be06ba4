/*
 * A passing record export: the shared export thread, bound to the passing record type.
 */
#include "vehicle_recordpassingexport.h"

#include "vehicle_recordpassing.h"

ExportPassingRecordThread::ExportPassingRecordThread(const QString& strFilePath, int nTotal)
    : VehicleRecordExportThread(strFilePath, nTotal, VehicleRecordPassing::kRecordType)
{
}
