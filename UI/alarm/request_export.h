#pragma once
// Writes the result of the history's last search to a file, 200 records a request, one request
// a timer tick, so that the progress dialog stays responsive between batches.

#include "AlarmBeans.h"

#include <QObject>

#include <list>

class CsvWriter;

class RequestExport : public QObject
{
    Q_OBJECT

public:
    static const int kBatchSize = 200;

    explicit RequestExport(QObject* parent = nullptr);

    // Starts over: the search to export, its record count, and the open file.
    void Start(const CAlarmQueryCond& cond, int nTotal, CsvWriter* pWriter);
    // Drops the file; later ticks and batches do nothing.
    void Stop();

    // The line of the file for one record.
    static QStringList RecordFields(const CAlarmBean& alarm);
    // The first line of the file.
    static QStringList HeaderFields();

signals:
    void records(const std::list<CAlarmBean>& lstAlarm);
    // The number of records one batch wrote.
    void update_progress(int iProgress);
    // The last batch was written (true, the file's name) or a request or write failed (false).
    void isSucceed(bool bSucceed, QString strPath);
    void isSucceed(bool bSucceed);

public slots:
    void OnRequest();
    void OnExport(const std::list<CAlarmBean>& lstAlarm);

private:
    // the search (its filter; count and start are set per batch) and the records it found
    CAlarmQueryCond m_cond;
    int m_nTotal;
    int m_nRemaining;
    int m_nBatchSize;
    // the file being written (the page's), null outside an export
    CsvWriter* m_pWriter;
    // completion or failure was reported
    bool m_bDone;
};
