#pragma once
// Error-code texts: the translated sentence for every result code of the service
// library, its in-sentence form and the one-line summary of a batch operation.

#include "CommonBeans.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <atomic>
#include <list>

class TxtErrCode : public QObject
{
    Q_OBJECT

public:
    // Builds a complete table in the language loaded now; the shared instance has no parent.
    explicit TxtErrCode(QObject* parent = nullptr);
    ~TxtErrCode() override;

    // The shared instance, created (with its table filled) on first use and after a release.
    // The table is complete before any thread can see the instance. Never null.
    static TxtErrCode* GetInstance();
    // Drops the shared instance (GUI thread: language switch, main-window teardown). While
    // background tasks run it stays alive for them and is deleted once none runs any more.
    static void ReleaseInstance();

    // The table text of nCode, or "Unknown error(%1)." with the code filled in.
    QString GetErrorText(int nCode) const;
    // GetErrorText prepared for use inside another sentence.
    QString GetErrorTextInline(int nCode) const;
    // "Result: %1 succeeded, %2 failed." when an item failed, else empty.
    QString GetBatchResultText(const std::list<CBatchTaskResult>& lstResult) const;

    // The in-sentence form of any text (the rule of GetErrorTextInline).
    static QString ToInline(const QString& strText);

    int Count() const { return m_mapErr.size(); }

private:
    void InitErrorTexts();
    // Deletes released instances that no background task can read any more (GUI thread).
    static void PurgeRetired();

    QMap<int, QString> m_mapErr;

    static std::atomic<TxtErrCode*> s_pInstance;
};
