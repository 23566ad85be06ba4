/*
 * Gives the live blacklist table its five columns over the page's list of blacklist alarms. The
 * list is read through a pointer on every call, so the rows follow the page's list as soon as the
 * model is refreshed. A row is reached by walking the list from its start.
 */
#include "facelive_blackrecordmodel.h"

#include "RecognitionBeans.h"

#include <iterator>

namespace {

// The order must match the header texts in the constructor: adding a column needs both.
enum Column { ColTime = 0, ColName, ColIdNo, ColSimilarity, ColSource };

} // namespace

FaceBlackAlarmRecordModel::FaceBlackAlarmRecordModel(QTableView* view, std::list<CFaceBalckAlarmInfo>* pList,
                                                     QObject* parent)
    : FaceAlarmRecordModelEx(view, parent), m_pList(pList)
{
    m_lstHeader << tr("Alarm Time") << tr("Name") << tr("ID No.") << tr("Similarity") << tr("Alarm Source");
}

int FaceBlackAlarmRecordModel::RowCount() const
{
    // Without a list the table is empty.
    return m_pList == nullptr ? 0 : static_cast<int>(m_pList->size());
}

const CFaceBalckAlarmInfo& FaceBlackAlarmRecordModel::Row(int nRow) const
{
    // nRow must be below RowCount; data checks that before Cell or AlarmId reach here.
    return *std::next(m_pList->begin(), nRow);
}

qlonglong FaceBlackAlarmRecordModel::AlarmId(int nRow) const
{
    return Row(nRow).m_lAlarmId;
}

QVariant FaceBlackAlarmRecordModel::Cell(int nRow, int nColumn) const
{
    const CFaceBalckAlarmInfo& row = Row(nRow);
    switch (nColumn) {
    case ColTime:
        return QString::fromStdString(row.m_strAlarmTime);
    case ColName:
        return QString::fromStdString(row.m_strName);
    case ColIdNo:
        return QString::fromStdString(row.m_strIdNo);
    case ColSimilarity:
        // Similarity as a percent: 87 gives "87%".
        return QStringLiteral("%1%").arg(row.m_nSimilarity);
    case ColSource:
        return QString::fromStdString(row.m_strSrcName);
    default:
        return QVariant();
    }
}
