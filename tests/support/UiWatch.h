#pragma once
// Helpers of the widget tests: recording the message bar, acting on a modal window or a context
// menu once it shows (from the nested loop of its exec()), and reading the client log.

#include "my_messag_box.h"
#include "pop_info.h"

#include "CommonUtil.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace testsupport {

// The messages the bar was given since the recorder started, with their kinds.
class Messages : public QObject
{
public:
    Messages()
    {
        PopInfo* pBar = PopInfo::GetInstance();
        pBar->SetInterval(600000);
        connect(pBar, &PopInfo::already_show_msg, this, [this](PopMsg& msg) {
            lstShown << msg.strMsg;
            lstKinds << msg.nType;
            lstRecords << msg;
        });
    }
    ~Messages() override { PopInfo::ReleaseInstance(); }
    // Every message so far, shown or still waiting: the bar hands a message on once it is done.
    QStringList All()
    {
        while (PopInfo::GetInstance()->WaitingCount() > 0)
            PopInfo::GetInstance()->reject();
        return lstShown;
    }
    QList<int> Kinds()
    {
        All();
        return lstKinds;
    }
    // The whole records, with their paths and files.
    QList<PopMsg> Records()
    {
        All();
        return lstRecords;
    }
    void Clear()
    {
        All();
        lstShown.clear();
        lstKinds.clear();
        lstRecords.clear();
    }

    QStringList lstShown;
    QList<int> lstKinds;
    QList<PopMsg> lstRecords;
};

// The owner of every watcher still waiting; a test's cleanup stops them, so that none acts on a
// later test's windows.
inline QObject& Watchers()
{
    static QObject root;
    return root;
}

inline void StopWatching()
{
    qDeleteAll(Watchers().findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly));
}

// Runs act once on the first visible top-level widget of class T.
template <class T> void WhenShown(const std::function<void(T*)>& act)
{
    auto* pTimer = new QTimer(&Watchers());
    auto bDone = std::make_shared<bool>(false);
    QObject::connect(pTimer, &QTimer::timeout, [pTimer, act, bDone]() {
        if (*bDone)
            return;
        const QWidgetList lstTop = QApplication::topLevelWidgets();
        for (QWidget* pWidget : lstTop) {
            T* pTarget = qobject_cast<T*>(pWidget);
            if (pTarget == nullptr || !pTarget->isVisible())
                continue;
            *bDone = true;
            pTimer->stop();
            pTimer->deleteLater();
            act(pTarget);
            return;
        }
    });
    pTimer->start(10);
}

// Answers the next question box.
inline void AnswerQuestion(bool bYes, QString* pText = nullptr)
{
    WhenShown<MyMessagBox>([bYes, pText](MyMessagBox* pBox) {
        if (pText)
            *pText = pBox->findChild<QLabel*>(QStringLiteral("Poplabel"))->text();
        pBox->findChild<QPushButton*>(bYes ? QStringLiteral("btnOk") : QStringLiteral("btnCancel"))->click();
    });
}

// Records the texts of the next context menu, closes it and then triggers the action with the
// given text, as a click on it does.
class MenuCatcher : public QObject
{
public:
    explicit MenuCatcher(const QString& strTrigger = QString()) : m_strTrigger(strTrigger)
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &MenuCatcher::Poll);
        m_timer.start();
    }

    bool bSeen = false;
    QStringList lstTexts;

private:
    void Poll()
    {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return;
        m_timer.stop();
        bSeen = true;
        QAction* pChosen = nullptr;
        for (QAction* pAction : pMenu->actions()) {
            lstTexts << pAction->text();
            if (pAction->text() == m_strTrigger)
                pChosen = pAction;
        }
        pMenu->close();
        if (pChosen)
            pChosen->trigger();
    }

    QString m_strTrigger;
    QTimer m_timer;
};

// The client log of the current data folder.
inline QString ClientLog()
{
    QFile file(CCommonUtil::GetDefaultDataPath() + QStringLiteral("logs/client.log"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace testsupport
