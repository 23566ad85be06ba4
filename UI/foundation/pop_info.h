#pragma once
// The message record and the message bar: failures and notices are queued and shown
// one after another at the bottom-right corner of the main window's screen, every message shown
// or skipped is handed on to the history through already_show_msg.

#include "CommonBeans.h"

#include <QDialog>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QVector>

#include <list>
#include <string>

class QTimer;

namespace Ui {
class PopInfo;
}

// One message: kind 0 failure or warning, 1 information, 2 file saved ("Open Folder"),
// 3 background task ("View Task").
class PopMsg
{
public:
    PopMsg();
    PopMsg(int nType, const QString& strMsg, const std::string& strPath, int lTaskType, const std::string& strFile);

    int nType;
    QString strMsg;      // elided to 720 pixels of the application font
    QString strTime;     // "hh:mm:ss" of the moment the record was built
    std::string strPath; // kind 2: the folder of the saved file (UTF-8)
    int lTaskType;       // kind 3: 1 recording downloads, 2 batch configuration; else -1
    std::string strFile; // kind 2: the full path of the saved file (UTF-8)

    // Same message apart from its time.
    bool SameAs(const PopMsg& other) const;
};

Q_DECLARE_METATYPE(PopMsg)

class PopInfo : public QDialog
{
    Q_OBJECT

public:
    // Each shown message stays this long.
    static const int kIntervalMs = 3000;
    // From this many waiting messages on, a message identical to the last waiting one is folded
    // into it: shown once, handed to the history in full.
    static const int kFoldFrom = 5;
    // At most this many messages wait; beyond it the oldest waiting one is skipped (handed to
    // the history without being shown), as "Close" does.
    static const int kMaxWaiting = 50;

    static PopInfo* GetInstance();
    static void ReleaseInstance();

    // Queues the message and shows the bar if it is hidden (GUI thread).
    void ShowMsg(const PopMsg& msg);
    // Reports a batch: the failure summary as a kind-0 message, or, when nothing failed and
    // bShowSuccess, "Operation succeeded." as a kind-1 message.
    void ShowBatchResult(const std::list<CBatchTaskResult>& lstResult, bool bShowSuccess);

    // The time each message stays (tests shorten it).
    void SetInterval(int nMs);
    int Interval() const;
    // Messages waiting to be shown (folded repeats not counted).
    int WaitingCount() const { return m_lstMsg.size(); }

    // Written by the main window each time it maximises itself. Until it is set the bar sits
    // at the bottom-right corner of the primary screen.
    QPointer<QWidget> pMainFrame;
    int m_nScreenWidth;

signals:
    void already_show_msg(PopMsg& msg);
    void show_history();
    void show_task(int lTaskType);

public slots:
    // Escape and the window system's close act as "Close".
    void reject() override;

private slots:
    void OnTimeout();
    void on_btnHistory_clicked();
    void on_btnNext_clicked();
    void on_btnClose_clicked();
    void on_btnOpen_clicked();

private:
    explicit PopInfo(QWidget* parent = nullptr);
    ~PopInfo() override;

    struct WaitingMsg
    {
        PopMsg msg;
        QVector<PopMsg> vecFolded; // identical messages that arrived right after it
    };

    void Enqueue(const PopMsg& msg);
    void PlaceBar();
    void HandOn(WaitingMsg& waiting);

    Ui::PopInfo* ui;
    QList<WaitingMsg> m_lstMsg;
    QTimer* m_pTimer;
    QString m_strPath;
    int m_lTaskType;
    std::string m_strFile;

    static PopInfo* s_pInstance;
};
