/*
 * Serves the live plate alarm table from the page's record list, which it reads afresh on every
 * call, so the page changes the list and then refreshes. Column 0 hands the delegate the raw plate
 * picture bytes, and the user role hands it the record id. The other nine columns are texts
 * formatted by shared helpers. Rows are never reordered.
 */
#include "vehicle_alarmrecordmodel.h"

#include "vehicle_form.h"
#include "vehicle_livedetailfill.h"
#include "vehicle_picture.h"

#include "RecognitionBeans.h"

namespace {

// The columns in header order. ColumnCount follows the last one and so equals their number, ten.
enum Column {
    ColPlatePic = 0,
    ColPlateNumber,
    ColPlateColor,
    ColPlateType,
    ColVehicleType,
    ColVehicleColor,
    ColChannel,
    ColTime,
    ColCause,
    ColSpeed,
    ColumnCount
};

} // namespace

VehicleAlarmRecordModel::VehicleAlarmRecordModel(QTableView* view, QList<CVehicleRecordLogInfo>* records,
                                                 QObject* parent)
    : ModelEx(view, parent), m_pRecords(records)
{
    // No slot for changePos: the rows keep the page's order, newest first.
    m_lstHeader << tr("Plate Image") << tr("Plate No.") << tr("Plate Color") << tr("Plate Type") << tr("Vehicle Type")
                << tr("Vehicle Color") << tr("Camera Name") << tr("Snapshot Time") << tr("Cause") << tr("Speed");
}

int VehicleAlarmRecordModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_pRecords == nullptr ? 0 : m_pRecords->size();
}

int VehicleAlarmRecordModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant VehicleAlarmRecordModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const CVehicleRecordLogInfo& record = m_pRecords->at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        // The bytes themselves, not text: the delegate paints them as a thumbnail and shows no
        // text for them.
        case ColPlatePic:
            return record.platePic;
        case ColPlateNumber:
            return vehiclelive::RecordText(record.plateNumber);
        case ColPlateColor:
            return VehicleForm::PlateColorText(record.plateColor);
        case ColPlateType:
            return VehicleForm::PlateTypeText(record.plateType);
        case ColVehicleType:
            return VehicleForm::VehicleTypeText(record.vehicleType);
        case ColVehicleColor:
            return VehicleForm::VehicleColorText(record.vehicleColor);
        case ColChannel:
            return vehiclelive::RecordText(record.channelName);
        case ColTime:
            return vehiclelive::SnapTimeText(record);
        case ColCause:
            return VehicleForm::VehicleCauseText(record.cause);
        case ColSpeed:
            return VehiclePicture::SpeedText(record.speed, record.speedUnit);
        default:
            return QVariant();
        }
    // Every column is centred, the picture column included.
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    // The id the delegate keys its kept thumbnails by.
    case Qt::UserRole:
        return static_cast<qlonglong>(record.recordId);
    default:
        return ModelEx::data(index, role);
    }
}

// Ignores both arguments, so a header click leaves every row where it is.
void VehicleAlarmRecordModel::sort(int, Qt::SortOrder) {}
