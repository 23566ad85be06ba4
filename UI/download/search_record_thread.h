#pragma once
// The search of the multi-channel download window: the recordings of each channel over the
// span, one channel after another, kept per channel in ascending channel id. A channel whose
// search fails is left out but counted, so the window can tell a failure from "no recording".

#include "waitingdlg.h"

#include "AvBeans.h"

#include <QList>

#include <map>

class SearchRecordThread : public TaskThread
{
    Q_OBJECT

public:
    explicit SearchRecordThread(const QList<CRecordBean>& lstCondition);

    int DoTask() override;

    // what the search found, read by the window once the thread has ended
    bool Found() const { return m_nFound != 0; }
    const std::map<CHN_ID, RECORD_LIST>& Results() const { return m_mapResult; }
    int FailedCount() const { return m_nFailed; }
    int FirstError() const { return m_nFirstError; }

private:
    // one condition per channel: the channel, the source and the span
    QList<CRecordBean> m_lstCondition;
    // 1 once a channel yielded a recording
    int m_nFound;
    std::map<CHN_ID, RECORD_LIST> m_mapResult;
    // channels whose search failed, and the first failure's code
    int m_nFailed;
    int m_nFirstError;
};
