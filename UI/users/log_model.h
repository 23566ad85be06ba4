#pragma once
// The operation-log table: time, user and a description composed from the record's text code,
// its parameters, its user and its result. The rows are the page's own list, read in place.

#include "modelex.h"

#include "LogBeans.h"

#include <QList>

class QTableView;

class LogModel : public ModelEx
{
    Q_OBJECT

public:
    enum Column { ColTime = 0, ColUser = 1, ColDescription = 2, ColCount = 3 };

    LogModel(QTableView* view, QList<CLogBean>* list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // What a record says, its placeholders filled from its parameters; bWithResult wraps a
    // configuration or operation record into the sentence with its user and result.
    static QString Describe(const CLogBean& log, bool bWithResult);
    // Whether the record's operation succeeded, or why it failed.
    static QString ResultText(const CLogBean& log);

private slots:
    void OnChangePos(int a, int b);

private:
    // the page's records (owned by the page) and the view the model was made for
    QList<CLogBean>* m_pList;
    QTableView* m_pTableView;
};
