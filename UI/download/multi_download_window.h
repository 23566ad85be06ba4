#pragma once
// "Recording Download" of the status bar: the operator checks up to 16 channels (in the channel
// tree or the favourites), picks a span of at most a week, searches the devices' recordings of
// all of them in one background task, and downloads the chosen files or the whole span of every
// channel that has recordings. The window only starts downloads; the task window follows them.
// Hiding and showing the window keeps its selections, results and filters.

#include "waitingdlg.h"

#include "AvBeans.h"

#include <QList>

#include <map>

namespace Ui {
class MultiDownloadWindow;
}

class MultiDownloadWindow : public WaitTaskDialog
{
    Q_OBJECT
    friend class BenchMultiDownload;

public:
    // Channels searched at a time, and the longest span searched (seconds).
    static const int kMaxChannels = 16;
    static const int kMaxSpan = 604800;

    explicit MultiDownloadWindow(QWidget* parent = nullptr);
    ~MultiDownloadWindow() override;

public slots:
    void on_btnSearch_clicked();
    void on_btnDownLoad_clicked();
    void on_btnCancel_clicked();
    void OnChnSelChanged();
    void OnNameAndTypeFilter(int nIndex);
    void OnOpenCollectDialog(CHN_ID lChnId);
    void OnHideShowCollectPanel(bool bShow);

protected:
    void OnTaskDone(int nResult, TaskThread* pThread) override;

private:
    // Empties the results, the table, the filters and the shown span.
    void ClearResults();
    void FillFileTab();
    void ShowTimeRange(bool bShow);
    // Starts the downloads of the current tab; false when none could start.
    bool DownloadByFile(int nSpeed);
    bool DownloadByTime(int nSpeed);

    // the form
    Ui::MultiDownloadWindow* ui;
    // the devices' own recordings, always
    int m_nRecordSource;
    // the channels of the channel tree last accepted as checked (at most 16)
    QList<CHN_ID> m_lstSelection;
    // the last search's recordings of each channel that had any, by ascending channel id
    std::map<CHN_ID, RECORD_LIST> m_mapResult;
};
