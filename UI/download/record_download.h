#pragma once
// "Download Recording": by the playback page's view, the found recording files per channel and
// source, time ranges to edit, the recording tags or the recording locks. One download task
// starts per ticked row; the dialog closes once at least one started and remembers the speed.

#include "AvBeans.h"
#include "dialogex.h"

#include <QMap>

#include <map>

class DownloadStarter;
class QButtonGroup;

namespace Ui {
class RecordDownload;
}

class RecordDownload : public DialogEx
{
    Q_OBJECT

public:
    // mode: the playback page's view (0 normal, 1000 event, 3000 VCA, 100 tags, 200 locks); any
    // other value shows the file list alone, as 1000 does.
    RecordDownload(const QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& records, const CRecordBean& currentRecord,
                   const std::map<CHN_ID, RECORDTAG_LIST>& tags, const std::map<CHN_ID, RECORDLOCK_LIST>& locks,
                   int nMode, QWidget* parent = nullptr);
    ~RecordDownload() override;

    // The channel's name, empty when the library does not know it.
    static void GetChannelName(CHN_ID lChnId, QString& strName);

private slots:
    void OnChangeType();
    void OnAddTimeRow();
    void OnBtnTimeloadItemDel();
    void OnDownBtnClicked();
    void on_btnCancel_clicked();

private:
    void InitMode(int nMode);
    void InitFileColumns();
    void AddFileRow(const CRecordBean& rec, const QString& strChnName);
    void AddTimeRow(N_TIME_T tBegin, N_TIME_T tEnd);
    void AddTagRow(const CPlaybackTagInfo& tag, const QString& strChnName);
    void AddLockRow(const CPlaybackLockInfo& lock, const QString& strChnName);
    // Each walks its list and starts one download per ticked row; bTicked tells whether any row
    // was ticked.
    void DownloadByFile(DownloadStarter& starter, bool& bTicked);
    void DownloadByTime(DownloadStarter& starter, bool& bTicked);
    void DownloadByTag(DownloadStarter& starter, bool& bTicked);
    void DownloadByLock(DownloadStarter& starter, bool& bTicked);
    void SaveSpeed();

    // the form and its mode buttons
    Ui::RecordDownload* ui;
    QButtonGroup* m_pModeGroup;
    // the request: mode, the current record and the three collections
    int m_nMode;
    CHN_ID m_lChnId;
    int m_nRecordType;
    N_TIME_T m_lBeginTime;
    N_TIME_T m_lEndTime;
    QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> m_mapRecords;
    std::map<CHN_ID, RECORDTAG_LIST> m_mapTags;
    std::map<CHN_ID, RECORDLOCK_LIST> m_mapLocks;
    // the speed of the last download request
    int m_nSpeed;
};
