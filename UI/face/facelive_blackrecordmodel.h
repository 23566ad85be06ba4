#pragma once
// The rows of the live blacklist alarm table, read from the page's shown list on every call
// (newest first); the page changes the list and then refreshes the model.

#include "modelex.h"

#include <list>

class CFaceBalckAlarmInfo;

class FaceBlackAlarmRecordModel : public ModelEx
{
    Q_OBJECT

public:
    // pList: the page's rows; the page owns them.
    FaceBlackAlarmRecordModel(QTableView* view, std::list<CFaceBalckAlarmInfo>* pList, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // the page's rows (not owned)
    std::list<CFaceBalckAlarmInfo>* m_pList;
};
