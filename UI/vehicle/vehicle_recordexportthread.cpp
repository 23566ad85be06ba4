#include "vehicle_recordexportthread.h"

#include "record_export_writer.h"
#include "svc_access.h"
#include "vehicle_recordquery.h"

#include <QCoreApplication>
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
    : m_strFilePath(strFilePath), m_nTotal(nTotal), m_nRecordType(nRecordType), m_nSkipped(0)
{
}

int VehicleRecordExportThread::Fail(const QString& strReason)
{
    UI_LOG(4, QStringLiteral("Open file [%1] failed").arg(m_strFilePath));
    m_strError = strReason;
    return 1;
}

int VehicleRecordExportThread::DoTask()
{
    // Made here, so that its file belongs to this thread.
    RecordExportWriter writer(m_strFilePath);
    if (!writer.Open())
        return Fail(writer.ErrorString());
    QStringList lstHeader;
    for (VehicleRecordQuery::Column eColumn : kColumns)
        lstHeader << QCoreApplication::translate(metaObject()->className(), VehicleRecordQuery::ColumnHeader(eColumn));
    if (!writer.WriteRow(lstHeader)) {
        writer.Cancel();
        return Fail(writer.ErrorString());
    }
    // One record a call keeps a single record in memory however large the export is.
    std::list<CVehicleRecordLogInfo> lstRecord;
    for (int i = 0; i < m_nTotal; ++i) {
        // A failed fetch must not leave the previous record in the list to be written twice.
        lstRecord.clear();
        if (Svc()->VehicleRecordGetElement(i, 1, m_nRecordType, lstRecord) != 0 || lstRecord.empty()) {
            ++m_nSkipped;
            continue;
        }
        for (const CVehicleRecordLogInfo& record : lstRecord) {
            QStringList lstField;
            for (VehicleRecordQuery::Column eColumn : kColumns) {
                if (eColumn == VehicleRecordQuery::PlateImage)
                    lstField << writer.WritePicture(record.recordId, QStringLiteral("plate"),
                                                    QString::fromLocal8Bit(record.platePicName.c_str()),
                                                    record.platePic);
                else
                    lstField << VehicleRecordQuery::ColumnText(eColumn, record);
            }
            if (!writer.WriteRow(lstField)) {
                const QString strReason = writer.ErrorString();
                writer.Cancel();
                return Fail(strReason);
            }
        }
    }
    if (!writer.Commit())
        return Fail(writer.ErrorString());
    return 0;
}
