#pragma once
// The rows of the live blacklist alarm table: time, name, ID number, similarity and source.

#include "facelive_alarmrecordmodel.h"

#include <list>

class CFaceBalckAlarmInfo;

class FaceBlackAlarmRecordModel : public FaceAlarmRecordModelEx
{
    Q_OBJECT

public:
    // pList: the page's rows; the page owns them.
    FaceBlackAlarmRecordModel(QTableView* view, std::list<CFaceBalckAlarmInfo>* pList, QObject* parent = nullptr);

protected:
    int RowCount() const override;
    qlonglong AlarmId(int nRow) const override;
    QVariant Cell(int nRow, int nColumn) const override;

private:
    const CFaceBalckAlarmInfo& Row(int nRow) const;

    // the page's rows (not owned)
    std::list<CFaceBalckAlarmInfo>* m_pList;
};
