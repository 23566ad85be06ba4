// module_viewer <page> [user password]: starts the service and the client's look as the client
// does, logs in, and shows one module page that the main window does not host.

#include "accessctrl_form.h"
#include "alarmconfig_form.h"
#include "alarmhost_form.h"
#include "app_lifecycle.h"
#include "face_configform.h"
#include "face_form.h"
#include "face_libform.h"
#include "face_liveform.h"
#include "face_recordform.h"
#include "vehicle_liveform.h"
#include "txt_err_code.h"
#include "vehicle_configform.h"
#include "vehicle_form.h"
#include "vehicle_recordalarm.h"
#include "window_placer.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QApplication>
#include <QStyleFactory>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

const int kPageWidth = 1280;
const int kPageHeight = 800;

// The pages by the name given on the command line.
const std::map<std::string, std::function<QWidget*()>>& Pages()
{
    static const std::map<std::string, std::function<QWidget*()>> s_pages = {
        {"access", [] { return new AccessCtrlForm(); }},
        {"alarmhost", [] { return new AlarmHostForm(); }},
        {"alarmplan", [] { return new AlarmConfigForm(); }},
        // The face module page: InitPage below, OnClosePage when its window closes.
        {"face", [] { return new FaceForm(); }},
        // Kept hidden by the face module: shown here on its own, loaded as a tab click loads it.
        {"face-tasks",
         [] {
             auto* pForm = new FaceConfigForm();
             pForm->RefreshTaskList();
             return pForm;
         }},
        {"face-lib", [] { return new FaceLibForm(); }},
        // Not a module page: opened as the face module opens its tab.
        {"face-live",
         [] {
             auto* pPage = new FaceLiveForm();
             pPage->InitPage();
             return pPage;
         }},
        {"face-records", [] { return new FaceRecordForm(); }},
        {"vehicle-tasks",
         [] {
             // A plain tab, not a module page: it loads when it is initialised.
             auto* pForm = new VehicleConfigForm();
             pForm->InitPage();
             return pForm;
         }},
        // The vehicle module page: InitPage below, OnClosePage when its window closes.
        {"vehicle", [] { return new VehicleForm(); }},
        // Not a module page: opened as the vehicle module opens its alarm record tab.
        {"vehicle-alarms",
         [] {
             auto* pPage = new VehicleRecordAlarm();
             pPage->ResetPage();
             return pPage;
         }},
        // Not a module page: opened as the vehicle module opens its realtime tab.
        {"vehicle-live",
         [] {
             auto* pPage = new VehicleLiveForm();
             pPage->InitPage();
             return pPage;
         }},
    };
    return s_pages;
}

int Usage()
{
    std::string strNames;
    for (const auto& page : Pages())
        strNames += (strNames.empty() ? "" : "|") + page.first;
    std::fprintf(stderr, "usage: module_viewer %s [user password]\n", strNames.c_str());
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    AppLifecycle::RegisterIdTypes();
    QApplication app(argc, argv);

    // Dialogs and drop-down lists are placed as in the client.
    WindowPlacer::Install();
    if (argc != 2 && argc != 4)
        return Usage();
    const auto itPage = Pages().find(argv[1]);
    if (itPage == Pages().end())
        return Usage();
    const std::string strUser = argc == 4 ? argv[2] : "admin";
    const std::string strPassword = argc == 4 ? argv[3] : "admin123";

    // The page speaks the language the client last ran in, as the client starts in it.
    CServiceManager* pSvc = CServiceManager::GetInstance();
    AppLifecycle::LoadStoredLanguage(pSvc);
    const QString strSheet =
        AppLifecycle::ReadStyleSheet(CCommonUtil::GetModulePath() + QStringLiteral("res/style_torvel.qss"));
    if (!strSheet.isEmpty())
        app.setStyleSheet(strSheet);

    const int nStart = AppLifecycle::StartService(pSvc);
    if (nStart != 0)
        return AppLifecycle::StartFailureStatus(nStart);
    const int nLogin = pSvc->SessionLogin(strUser, strPassword, 0);
    if (nLogin != 0) {
        std::fprintf(stderr, "log-in failed: %s\n",
                     TxtErrCode::GetInstance()->GetErrorText(nLogin).toUtf8().constData());
        pSvc->CleanupService();
        return 1;
    }

    int nResult = 0;
    {
        std::unique_ptr<QWidget> pPage(itPage->second());
        // Module pages open as the main window would open them; plain pages need nothing.
        if (auto* pModule = qobject_cast<PageForm*>(pPage.get())) {
            pModule->InitPage();
            pModule->OnOpenPage();
        }
        pPage->resize(kPageWidth, kPageHeight);
        pPage->show();
        nResult = QApplication::exec();
        // The window closed as a tab would: the page stops what it plays.
        if (auto* pModule = qobject_cast<PageForm*>(pPage.get()))
            pModule->OnClosePage();
    }
    pSvc->SessionLogout();
    pSvc->CleanupService();
    CServiceManager::DelInstance();
    return nResult;
}
