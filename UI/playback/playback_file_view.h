#pragma once
// The "Recordings" list of the playback page: one row per channel and under it one row per
// recording (start over end time, the storage it comes from, a play button), with a mark on the
// recording that plays. Choosing a row asks the page to play that recording. The view keeps its
// own copy of the records and rebuilds its tree from it after every change; while the play time
// stays inside the marked recording nothing is rebuilt.

#include "AvBeans.h"

#include <QDate>
#include <QMap>
#include <QModelIndex>
#include <QWidget>

class TreeModel;

namespace Ui {
class PlaybackFileView;
}

class PlaybackFileView : public QWidget
{
    Q_OBJECT

public:
    explicit PlaybackFileView(QWidget* parent = nullptr);
    ~PlaybackFileView() override;

    // One channel's recordings of a day, clipped to the day; every other channel is dropped.
    void SetRecordData(CHN_ID lChnId, QDate date, QMap<RECORD_SRC_E, RECORD_LIST>* pRecords);
    // Records as they come, unclipped; nothing is marked until a play time arrives.
    void SetRecordMap(const QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& mapRecords);
    void GetRecordMap(QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& mapOut) const;
    void ClearRecords();
    void SetPlayTime(N_TIME_T lTime);
    // 0 when the playback closed.
    void SetPlaySource(RECORD_SRC_E enSrc);

    // The records of one source that overlap a day, cut to it; a source without any stays,
    // empty.
    static QMap<RECORD_SRC_E, RECORD_LIST> ClipRecordsToDay(const QMap<RECORD_SRC_E, RECORD_LIST>& mapRecords,
                                                            N_TIME_T lDayBegin, N_TIME_T lDayEnd);

signals:
    // The record lives only while the signal is delivered: receivers copy it.
    void playRecord(CRecordBean* pRecord);

private slots:
    void OnTreeDoubleClicked(QModelIndex& index);
    void on_pushTreeItemButton(long nButton, QModelIndex& index);

private:
    void RefreshTree();
    // The row's record in m_mapRecord (by channel, source and position), or null.
    const CRecordBean* RecordOf(const QModelIndex& index) const;
    void ChooseRecord(const QModelIndex& index);

    // the form and the model
    Ui::PlaybackFileView* ui;
    TreeModel* m_pModel;
    // the records shown: channel -> source -> list
    QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>> m_mapRecord;
    // the running playback: time (0 or less: none), source (0: none) and the marked span
    N_TIME_T m_lPlayTime;
    RECORD_SRC_E m_enPlaySrc;
    N_TIME_T m_lPlayBegin;
    N_TIME_T m_lPlayEnd;
    // the record last chosen here
    CRecordBean m_oCurRecord;
};
