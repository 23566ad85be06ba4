#pragma once
// Helpers of the shell's tests: answering the modal notices that the login raises, acting on a
// window once it shows, reading the client log, and a stand-in of the main window.

#include "my_messag_box.h"

#include "CommonUtil.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace shelltest {

// Answers every notice or question box that shows up with its positive button and keeps the
// texts in the order they were shown.
class NoticeCatcher : public QObject
{
    Q_OBJECT

public:
    NoticeCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, &NoticeCatcher::Poll);
        m_timer.start(20);
    }

    QStringList texts;

private slots:
    void Poll()
    {
        const QWidgetList lstTop = QApplication::topLevelWidgets();
        for (QWidget* pWidget : lstTop) {
            auto* pBox = qobject_cast<MyMessagBox*>(pWidget);
            if (pBox == nullptr || !pBox->isVisible())
                continue;
            auto* pLabel = pBox->findChild<QLabel*>(QStringLiteral("Poplabel"));
            texts << (pLabel != nullptr ? pLabel->text() : QString());
            if (auto* pOk = pBox->findChild<QPushButton*>(QStringLiteral("btnOk")))
                pOk->click();
        }
    }

private:
    QTimer m_timer;
};

// Runs act once on the first visible top-level widget of class T (the nested loop of a modal
// dialog keeps timers running).
template <class T> void WhenShown(const std::function<void(T*)>& act, int nAfterMs = 0)
{
    auto* pTimer = new QTimer();
    auto bDone = std::make_shared<bool>(false);
    QObject::connect(pTimer, &QTimer::timeout, [pTimer, act, bDone, nAfterMs]() {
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
            QTimer::singleShot(nAfterMs, pTarget, [pTarget, act]() { act(pTarget); });
            return;
        }
    });
    pTimer->start(20);
}

// The client log of the current data folder.
inline QString ClientLog()
{
    QFile file(CCommonUtil::GetDefaultDataPath() + QStringLiteral("logs/client.log"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// True when QCoreApplication::exit() was called since the last check; the request is then
// cleared, so that later nested event loops of the test run again.
inline bool TakeAppExitRequest()
{
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe]() { probe.exit(0); });
    // An event loop started after an exit request returns -1 at once.
    if (probe.exec() != -1)
        return false;
    // Only the application's own loop clears the request, when it returns.
    QTimer::singleShot(0, qApp, []() { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    return true;
}

} // namespace shelltest

// The main window as the login dialog sees it: it shows itself after a login and hides itself
// (saving its state) when asked, and records each request.
class MainWindowStandIn : public QWidget
{
    Q_OBJECT

public:
    Q_INVOKABLE void ShowFrame(bool bShow)
    {
        lstCalls << bShow;
        setVisible(bShow);
    }

    QList<bool> lstCalls;
};
