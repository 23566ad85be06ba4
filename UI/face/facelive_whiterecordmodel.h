#pragma once
// The rows of the live whitelist alarm table, read from the page's shown list on every call
// (newest first); the page changes the list and then refreshes the model.

#include "modelex.h"

#include <list>

class CFaceWhiteAlarmInfo;

class FaceWhiteAlarmRecordModel : public ModelEx
{
    Q_OBJECT

public:
    // pList: the page's rows; the page owns them.
    FaceWhiteAlarmRecordModel(QTableView* view, std::list<CFaceWhiteAlarmInfo>* pList, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // the page's rows (not owned)
    std::list<CFaceWhiteAlarmInfo>* m_pList;
};
