#include "facelive_blackrecordmodel.h"

#include "face_alarmrows.h"

#include "RecognitionBeans.h"

namespace {

enum Column { ColTime = 0, ColName, ColIdNo, ColSimilarity, ColSource, ColCount };

} // namespace

FaceBlackAlarmRecordModel::FaceBlackAlarmRecordModel(QTableView* view, std::list<CFaceBalckAlarmInfo>* pList,
                                                     QObject* parent)
    : ModelEx(view, parent), m_pList(pList)
{
    // No slot for changePos: a header sort leaves the rows in arrival order.
    m_lstHeader << tr("Alarm Time") << tr("Name") << tr("ID No.") << tr("Similarity") << tr("Alarm Source");
}

int FaceBlackAlarmRecordModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_pList == nullptr ? 0 : static_cast<int>(m_pList->size());
}

int FaceBlackAlarmRecordModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant FaceBlackAlarmRecordModel::data(const QModelIndex& index, int role) const
{
    const CFaceBalckAlarmInfo* pRow = index.isValid() ? facerows::RowAt(m_pList, index.row()) : nullptr;
    if (pRow == nullptr)
        return QVariant();
    if (role != Qt::DisplayRole) {
        const QVariant answer = facerows::RowRole(*pRow, role);
        return answer.isValid() ? answer : ModelEx::data(index, role);
    }
    switch (index.column()) {
    case ColTime:
        return QString::fromStdString(pRow->m_strAlarmTime);
    case ColName:
        return QString::fromStdString(pRow->m_strName);
    case ColIdNo:
        return QString::fromStdString(pRow->m_strIdNo);
    case ColSimilarity:
        return QStringLiteral("%1%").arg(pRow->m_nSimilarity);
    case ColSource:
        return QString::fromStdString(pRow->m_strSrcName);
    default:
        return QVariant();
    }
}
