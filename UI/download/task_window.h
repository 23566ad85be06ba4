#pragma once
// The task window following the library's download tasks; its task table and config tree come with the download work.

#include "dialogex.h"

#include "AvBeans.h"
#include "EventBeans.h"
#include "Observer.h"

#include <QList>

class QButtonGroup;
class QPushButton;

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
    // internal: a copy carried from the library's thread to the GUI thread
    void report_event(const CEventBean& event);

private slots:
    void onEventReport(const CEventBean& event);
    void OnShowDownloadTab();
    void OnShowConfigTab();

private:
    // Takes in one download report: a known task follows it, a new one enters on Waiting.
    void OnDownloadReport(const CDownloadTaskBean& task);

    // tab buttons and their pages
    QPushButton* m_pBtnConfig;
    QPushButton* m_pBtnDownload;
    QButtonGroup* m_pTabGroup;
    QWidget* m_pTabDownload;
    QWidget* m_pTabConfig;
    // the download tasks, newest first
    QList<CDownloadTaskBean> m_lstTask;
};
