#pragma once
// The task window: the recording downloads the library runs (started from the download dialogs)
// and the batch configurations it applies to many channels, followed through the library's task
// events (group 15) whether the window is shown or not. The window starts no task; it stops,
// resumes, opens and forgets them by task id. Its rows live in memory only.

#include "dialogex.h"

#include "EventBeans.h"
#include "Observer.h"

#include <QList>
#include <QModelIndex>

class CDownloadTaskBean;
class CNewSubRecplanBean;
class DownloadInfoModel;
class DownloadTaskItem;
class QButtonGroup;
class TaskTreeModel;

namespace Ui {
class TaskWindow;
}

class TaskWindow : public DialogEx, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit TaskWindow(QWidget* parent = nullptr);
    ~TaskWindow() override;

    // Task events, on a library thread.
    void Update(CEventBean& event) override;

    // 1 the download tab, 2 the configuration tab; any other value changes nothing.
    void ShowTab(int nTab);
    // Some download is Downloading or Waiting.
    bool HasRunningTask() const;
    // Asks the library to stop every Downloading or Waiting download; the rows change when the
    // library reports.
    void StopAllTasks();

signals:
    // A task event has been handled.
    void update_status();
    // Asks the download model to check every row, or to uncheck all.
    void check_event();
    // internal: a copy carried from the library's thread to the GUI thread
    void report_event(const CEventBean& event);

private slots:
    void onEventReport(const CEventBean& event);
    void OnBtnOpeartor(int row, int column);
    void OnBtnOpenFolderAndDel(int row, int column);
    void on_pushButtonStopAll_clicked();
    void on_pushButton_CleanFinishedTask_clicked();
    void OnSelectAll();
    void on_tableView_RecDownload_entered(const QModelIndex& index);
    void OnMouseLeaveView();
    void OnShowDownloadTab();
    void OnShowConfigTab();
    void on_pushButtonClose_clicked();

private:
    // A known task follows its report; a new one enters on Waiting.
    void OnDownloadReport(const CDownloadTaskBean& task);
    void OnConfigStarted(int nBatchId, const std::list<CEventEntry>& lstChn);
    void OnConfigDone(const CNewSubRecplanBean& result);
    // The row's file, in the form the file system expects.
    QString FilePath(const DownloadTaskItem& item) const;
    // Opens a file or folder with the program the system sets for it; false when none started.
    bool OpenUrl(const QString& strPath);
    void OpenFile(const QString& strPath);
    // Plays a downloaded file with the system's player, telling when there is none.
    void PlayFile(const DownloadTaskItem& item);
    void OpenFolder(const DownloadTaskItem& item);
    void Resume(const DownloadTaskItem& item);
    // Takes a row out of the list and forgets its check.
    void RemoveRow(int row);
    // Widens the check, span and progress columns to their header and texts; the header buttons
    // above follow the column widths.
    void FitColumns();
    void SyncHeaderButtons();
    void ShowTaskMsg(const QString& strText, int nTab);
    void ShowInfo(const QString& strText);

    // the form
    Ui::TaskWindow* ui;
    // the download rows, newest first; owned
    QList<DownloadTaskItem*> tasks;
    // the download table's model (owned) and the configuration tree's model (a child)
    DownloadInfoModel* m_pDownloadModel;
    TaskTreeModel* m_pTreeModel;
    // the two tab buttons
    QButtonGroup* m_pTabGroup;
};
