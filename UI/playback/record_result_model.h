#pragma once
// The timeline's model: three rows, one per record source, in one column. It holds no data of
// its own; the row painter reads the timeline form's records through the pointers given here.

#include "modelex.h"

#include "AvBeans.h"

#include <QMap>

class QTableView;

class RecordResultModel : public ModelEx
{
    Q_OBJECT

public:
    RecordResultModel(QTableView* view, QMap<RECORD_SRC_E, RECORD_LIST>* pRec, CHN_ID* pChn, int* pPlayTime,
                      int* pCutBegin, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    // the table and the form's data, not owned
    QTableView* m_pTable;
    QMap<RECORD_SRC_E, RECORD_LIST>* m_pRec;
    CHN_ID* m_pChn;
};
