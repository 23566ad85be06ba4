// The client's entry point: brings the client up in a fixed order (signals, style, identifier
// types, single instance, imported configuration, language, font, style sheet, splash, service,
// login), runs the event loop and tears the main window and the service down again.

#include "app_lifecycle.h"
#include "login_dlg.h"
#include "frame.h"
#include "quit_signal_notifier.h"
#include "single_application.h"
#include "splash_screen.h"
#include "txt_err_code.h"
#include "window_placer.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QApplication>
#include <QStyleFactory>
#include <QThread>

namespace {

// Long enough for a login or a query to come back from the service, short enough that an end
// requested by the system is not held up for long by a call that hangs.
const int kTaskDrainMs = 10000;

void Log(int nLevel, int nLine, const QString& strText)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, __FILE__, nLine,
                            strText);
}

// Stops the service once no background task uses it any more.
void CleanupService(CServiceManager* pSvc)
{
    if (!AppLifecycle::WaitForTasks(kTaskDrainMs))
        Log(4, __LINE__, QStringLiteral("Background tasks still running at exit"));
    pSvc->CleanupService();
}

} // namespace

int main(int argc, char* argv[])
{
    AppLifecycle::BlockAllSignals();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    AppLifecycle::RegisterIdTypes();

    SingleApplication app(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (app.IsRunning())
        return 0;
    WindowPlacer::Install();

    // Termination signals stay blocked in every thread; they arrive here as a request to quit,
    // which ends the client the way the operator's exit does. A request made before the event
    // loop runs is remembered, because starting the loop would forget it.
    bool bQuitRequested = false;
    QuitSignalNotifier quitNotifier;
    QObject::connect(&quitNotifier, &QuitSignalNotifier::quit_requested, [&bQuitRequested](int nSignal) {
        bQuitRequested = true;
        Log(2, __LINE__, QStringLiteral("Quit requested by signal %1").arg(nSignal));
        QCoreApplication::exit(0);
    });

    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (pSvc != nullptr)
        pSvc->TakeImportCfgEffect();
    const QString strLanguage = AppLifecycle::LoadStoredLanguage(pSvc);

    const QString strStyleSheet = CCommonUtil::GetModulePath() + QStringLiteral("res/style_torvel.qss");
    const QString strSheet = AppLifecycle::ReadStyleSheet(strStyleSheet);
    if (!strSheet.isEmpty())
        app.setStyleSheet(strSheet);

    // Shown and painted before the blocking start of the service.
    const int kSplashPaintMs = 1000;
    SplashScreen* pSplash = new SplashScreen();
    AppLifecycle::ShowPainted(pSplash, kSplashPaintMs);

    const int nStart = AppLifecycle::StartService(pSvc);
    if (nStart != 0)
        return AppLifecycle::StartFailureStatus(nStart);

    Frame* pFrame = new Frame();
    app.SetMainWindow(pFrame);
    pFrame->hide();

    LoginDlg* pLogin = LoginDlg::GetInstance();
    if (!LoginDlg::AutoLogin()) {
        pSplash->hide();
        if (bQuitRequested || pLogin->exec() != QDialog::Accepted) {
            delete pFrame;
            CleanupService(pSvc);
            return 0;
        }
        const QString strChosen = pLogin->GetLanguage();
        if (strChosen != strLanguage) {
            AppLifecycle::ShowPainted(pSplash, kSplashPaintMs);
            pSvc->SetSysConfig(SYS_CFG_LANGUAGE, strChosen.toUtf8().toStdString());
            pSvc->AlarmInitSubType();
            delete pFrame;
            pFrame = new Frame();
            app.SetMainWindow(pFrame);
            pFrame->hide();
        }
    }

    pLogin->CheckCollectRoot();
    pFrame->Init();
    delete pSplash;
    pFrame->show();

    if (!bQuitRequested)
        QApplication::exec();

    delete pFrame;
    CleanupService(pSvc);
    CServiceManager::DelInstance();
    return 0;
}
