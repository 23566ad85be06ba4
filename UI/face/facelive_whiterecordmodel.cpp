/*
 * Shows the page's whitelist alarms as table rows of alarm time and source name. It reads the
 * page's list in place through the pointer given at construction, so the table sees whatever the
 * list holds when it asks.
 */
#include "facelive_whiterecordmodel.h"

#include "RecognitionBeans.h"

#include <iterator>

namespace {

// These are column indices, and their order must match the order of the headers the constructor
// appends.
enum Column { ColTime = 0, ColSource };

} // namespace

FaceWhiteAlarmRecordModel::FaceWhiteAlarmRecordModel(QTableView* view, std::list<CFaceWhiteAlarmInfo>* pList,
                                                     QObject* parent)
    : FaceAlarmRecordModelEx(view, parent), m_pList(pList)
{
    m_lstHeader << tr("Alarm Time") << tr("Alarm Source");
}

int FaceWhiteAlarmRecordModel::RowCount() const
{
    // A null list reads as an empty table rather than failing.
    return m_pList == nullptr ? 0 : static_cast<int>(m_pList->size());
}

const CFaceWhiteAlarmInfo& FaceWhiteAlarmRecordModel::Row(int nRow) const
{
    // Walks nRow steps from the front of the list, so the list must be set and nRow must lie in
    // [0, RowCount()).
    return *std::next(m_pList->begin(), nRow);
}

qlonglong FaceWhiteAlarmRecordModel::AlarmId(int nRow) const
{
    return Row(nRow).m_lAlarmId;
}

QVariant FaceWhiteAlarmRecordModel::Cell(int nRow, int nColumn) const
{
    const CFaceWhiteAlarmInfo& row = Row(nRow);
    switch (nColumn) {
    case ColTime:
        return QString::fromStdString(row.m_strAlarmTime);
    case ColSource:
        return QString::fromStdString(row.m_strSrcName);
    default:
        // Any column past the source has no value.
        return QVariant();
    }
}
