/*
 * Writes one CSV row per fetched record for the passing or alarm export. The header comes from the
 * shared column list. Each call fetches the record at the given index from the library's kept set
 * of the export's record type. The plate column holds what the writer returns for the saved plate
 * picture, and every other column holds the same text the query table shows. A failed or empty
 * fetch reports the record as skipped, and a row the writer refuses reports a write failure.
 */
#include "vehicle_recordexportthread.h"

#include "record_export_writer.h"
#include "svc_access.h"
#include "vehicle_recordquery.h"

#include <QStringList>

#include <list>

namespace {

// The columns of the file, in order; the cause is not among them.
const VehicleRecordQuery::Column kColumns[] = {
    VehicleRecordQuery::PlateImage, VehicleRecordQuery::PlateNo,     VehicleRecordQuery::PlateColor,
    VehicleRecordQuery::PlateType,  VehicleRecordQuery::VehicleType, VehicleRecordQuery::VehicleColor,
    VehicleRecordQuery::CameraName, VehicleRecordQuery::SnapTime,    VehicleRecordQuery::Speed};

} // namespace

VehicleRecordExportThread::VehicleRecordExportThread(const QString& strFilePath, int nTotal, int nRecordType)
    : RecordExportThread(strFilePath, nTotal), m_nRecordType(nRecordType)
{
}

QStringList VehicleRecordExportThread::HeaderFields() const
{
    QStringList lstHeader;
    for (VehicleRecordQuery::Column eColumn : kColumns)
        lstHeader << VehicleRecordQuery::tr(VehicleRecordQuery::ColumnHeader(eColumn));
    return lstHeader;
}

VehicleRecordExportThread::RecordOutcome VehicleRecordExportThread::ExportRecord(int nIndex, RecordExportWriter& writer)
{
    std::list<CVehicleRecordLogInfo> lstRecord;
    // One record per call: nIndex is the offset into the kept set and 1 is the count.
    if (Svc()->VehicleRecordGetElement(nIndex, 1, m_nRecordType, lstRecord) != 0 || lstRecord.empty())
        return Skipped;
    for (const CVehicleRecordLogInfo& record : lstRecord) {
        QStringList lstField;
        for (VehicleRecordQuery::Column eColumn : kColumns) {
            // The writer saves the picture under a name built from the record id, the word plate
            // and the record's file name, and the cell holds what it returns.
            if (eColumn == VehicleRecordQuery::PlateImage)
                lstField << writer.WritePicture(record.recordId, QStringLiteral("plate"),
                                                QString::fromLocal8Bit(record.platePicName.c_str()), record.platePic);
            else
                lstField << VehicleRecordQuery::ColumnText(eColumn, record);
        }
        if (!writer.WriteRow(lstField))
            return WriteFailed;
    }
    return Written;
}
