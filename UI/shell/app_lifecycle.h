#pragma once
// The steps of the client's start-up and teardown that main() runs in order, kept apart from
// main() so that each can be checked on its own.

#include <QFont>
#include <QString>

class CServiceManager;
class QWidget;

class AppLifecycle
{
public:
    // Ignores SIGPIPE and blocks every signal in the calling thread, before any other thread
    // exists, so that every later thread inherits the blocked mask.
    static void BlockAllSignals();
    // The identifier types that travel in queued signals.
    static void RegisterIdTypes();
    // The application font of a language code.
    static QFont FontForLanguage(const QString& strCode);
    // Takes up the language the site stores, as every program of the client starts in it: its
    // translations and locale, the error texts built in it and its font. Returns its code.
    static QString LoadStoredLanguage(CServiceManager* pSvc);
    // The style sheet text of the file, up to its first NUL byte; empty when it does not open.
    static QString ReadStyleSheet(const QString& strPath);
    // Shows a window and lets it paint itself before a blocking call follows; waits for the
    // window system at most the time given.
    static void ShowPainted(QWidget* pWindow, int nTimeoutMs);
    // Starts the service; without a facade the failure is written to stderr and 1 returned.
    // Any other failure is logged through the facade and its code returned.
    static int StartService(CServiceManager* pSvc);
    // The exit status of a failed start: the failure's code, unless the system would cut it down
    // to 0 and report success.
    static int StartFailureStatus(int nResult);
    // Waits, up to the time given, until no background task runs any more; true when none runs.
    static bool WaitForTasks(int nTimeoutMs);
};
