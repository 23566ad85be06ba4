#pragma once
// What the message bar was asked to show, and answering a modal dialog from inside its exec().

#include "pop_info.h"

#include <QApplication>
#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

namespace testsupport {

// Every message the bar was given since construction, shown or still waiting. The bar is put
// on a long interval so that messages wait instead of timing out, and released at the end.
class MessageLog : public QObject
{
public:
    MessageLog()
    {
        PopInfo* pBar = PopInfo::GetInstance();
        pBar->SetInterval(600000);
        connect(pBar, &PopInfo::already_show_msg, this, [this](PopMsg& msg) { m_lstMsg << msg; });
    }
    ~MessageLog() override { PopInfo::ReleaseInstance(); }

    // The bar hands a message on once it is done with it: finish every waiting one first.
    const QList<PopMsg>& All()
    {
        while (PopInfo::GetInstance()->WaitingCount() > 0)
            PopInfo::GetInstance()->reject();
        return m_lstMsg;
    }
    QStringList Texts()
    {
        QStringList lst;
        for (const PopMsg& msg : All())
            lst << msg.strMsg;
        return lst;
    }
    void Clear()
    {
        All();
        m_lstMsg.clear();
    }

private:
    QList<PopMsg> m_lstMsg;
};

// Runs fn on the first visible modal dialog of type T, from the event loop of its exec().
template <class T> void WhenModalShown(std::function<void(T*)> fn)
{
    QTimer* pTimer = new QTimer;
    pTimer->setInterval(5);
    QObject::connect(pTimer, &QTimer::timeout, [pTimer, fn]() {
        T* pDlg = qobject_cast<T*>(QApplication::activeModalWidget());
        if (pDlg == nullptr || !pDlg->isVisible())
            return;
        pTimer->stop();
        pTimer->deleteLater();
        fn(pDlg);
    });
    pTimer->start();
}

} // namespace testsupport
