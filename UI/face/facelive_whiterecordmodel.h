#pragma once
// The rows of the live whitelist alarm table: time and source.

#include "facelive_alarmrecordmodel.h"

#include <list>

class CFaceWhiteAlarmInfo;

class FaceWhiteAlarmRecordModel : public FaceAlarmRecordModelEx
{
    Q_OBJECT

public:
    // pList: the page's rows; the page owns them.
    FaceWhiteAlarmRecordModel(QTableView* view, std::list<CFaceWhiteAlarmInfo>* pList, QObject* parent = nullptr);

protected:
    int RowCount() const override;
    qlonglong AlarmId(int nRow) const override;
    QVariant Cell(int nRow, int nColumn) const override;

private:
    const CFaceWhiteAlarmInfo& Row(int nRow) const;

    // the page's rows (not owned)
    std::list<CFaceWhiteAlarmInfo>* m_pList;
};
