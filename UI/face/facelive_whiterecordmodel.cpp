#include "facelive_whiterecordmodel.h"

#include "face_alarmrows.h"

#include "RecognitionBeans.h"

namespace {

enum Column { ColTime = 0, ColSource, ColCount };

} // namespace

FaceWhiteAlarmRecordModel::FaceWhiteAlarmRecordModel(QTableView* view, std::list<CFaceWhiteAlarmInfo>* pList,
                                                     QObject* parent)
    : ModelEx(view, parent), m_pList(pList)
{
    // No slot for changePos: a header sort leaves the rows in arrival order.
    m_lstHeader << tr("Alarm Time") << tr("Alarm Source");
}

int FaceWhiteAlarmRecordModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_pList == nullptr ? 0 : static_cast<int>(m_pList->size());
}

int FaceWhiteAlarmRecordModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant FaceWhiteAlarmRecordModel::data(const QModelIndex& index, int role) const
{
    const CFaceWhiteAlarmInfo* pRow = index.isValid() ? facerows::RowAt(m_pList, index.row()) : nullptr;
    if (pRow == nullptr)
        return QVariant();
    if (role != Qt::DisplayRole) {
        const QVariant answer = facerows::RowRole(*pRow, role);
        return answer.isValid() ? answer : ModelEx::data(index, role);
    }
    switch (index.column()) {
    case ColTime:
        return QString::fromStdString(pRow->m_strAlarmTime);
    case ColSource:
        return QString::fromStdString(pRow->m_strSrcName);
    default:
        return QVariant();
    }
}
