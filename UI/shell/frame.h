#pragma once
// The client's one main window: owns the eighteen module pages and shows them through the tab bar
// of its title bar or through detached auxiliary windows; carries out the window commands, brings
// each user's working state back after a login and stores it again at logout and exit, and turns
// the service events it observes into messages and alarm voice texts.

#include "module_btn.h"
#include "page_form.h"
#include "waitingdlg.h"

#include "Observer.h"
#include "SvcTypes.h"

#include <QList>
#include <QPoint>
#include <QRect>

#include <list>
#include <map>
#include <string>
#include <vector>

class AlarmViewWidget;
class AuxiliaryMonitorForm;
class CAlarmBean;
class CEventBean;
class CViewBean;
class Celebrate;
class CustomForm;
class FramePop;
class LoginDlg;
class PicTransferThread;
class PlaySoundHandle;
class QMutex;
class QSettings;
class QThread;

namespace Ui {
class Frame;
}

class Frame : public WaitTaskWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit Frame(QWidget* parent = nullptr);
    ~Frame() override;

    // The start after the first login: maximised, then the user's state brought back.
    void Init();

    // Whether the logged-in user may use a module button (capability, then permission).
    static bool IsModuleAvailable(PAGE_BTN_E enBtn);
    // Whether the module that opens a page is available.
    static bool IsPageAvailable(TAB_PAGE_E ePage);

    // Brings a page to the front wherever it is, opening it as a main-window tab when it is nowhere.
    void ShowPage(TAB_PAGE_E ePage);
    // Places the pop-up on the status bar's top edge.
    void PlacePop();

    // Shows the window after a login (its state brought back first), or hides it before a
    // logout (its state saved and every page closed). Called by the login dialog by name.
    Q_INVOKABLE void ShowFrame(bool bShow);
    void HideAllWindows();
    void CloseAllPages();

    // The state of the logged-in user: brought back after a login, stored before a logout.
    void InitAfterLogin();
    void SaveUserState();
    void RestoreLiveScreens();
    void SaveScreenViews();
    // The per-user screen file as a whole, and one live page's group of it.
    static void LoadScreenViews(std::map<int, CViewBean>& mapView);
    void WriteScreenFile(const std::map<int, CViewBean>& mapView);
    static void ReadScreenGroup(int nScreen, CViewBean& view, QSettings& settings);
    static void WriteScreenGroup(const CViewBean& view, QSettings& settings);
    // The screen file of the logged-in user on the server of the current login.
    static QString ScreenFilePath(const QString& strServer, const QString& strUser);

    // The observer callback, on a service-library thread: copies what the window acts on.
    void Update(CEventBean& event) override;
    // Builds the voice texts of one alarm and hands them to the sound thread.
    int SendAlarmSoundText(const CAlarmBean& alarm, const std::list<std::string>& lstText);
    // Type name, organisation, device, alarm time and alarm source texts of an alarm.
    static int GetAlarmTextFields(const CAlarmBean& alarm, QString& strType, QString& strOrg, QString& strDev,
                                  QString& strTime, QString& strSource);

    // The module pages, indexed by TAB_PAGE_E.
    PageForm* GetPage(TAB_PAGE_E ePage) const;
    const QList<AuxiliaryMonitorForm*>& GetAuxWindows() const { return m_lstAux; }
    FramePop* GetFramePop() const { return m_pFramePop; }
    AlarmViewWidget* GetAlarmView() const { return m_pAlarmView; }

signals:
    void report_event(CEventBean* pEvent);
    void sendSoundText(QString strText);

public slots:
    void showTab_slot(int nBtn);
    void OnShowLive();
    void OnTransferFinished();
    void showMax(bool bMax);
    void showMin();
    void OnSwitchUser();
    void OnSwitchCloudDev();
    void OnLockUser();
    void OnExit();
    void OnVideoFullScreen(TAB_PAGE_E ePage, bool bFull);
    void OnDragTabOut(TAB_PAGE_E ePage);
    void OnDeleteAuxScreen(quintptr nKey);
    void OnLocateChnOnMap(CHN_ID lChn);
    void resetAlarmRecordTab();
    void showAlarmViewSlot();
    void showViewSlot(bool bShow);
    void OnHideFramePop();
    void OnReportEvent(CEventBean* pEvent);

protected:
    void showEvent(QShowEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void moveEvent(QMoveEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    // Asks whether to quit (or to stop running downloads); true on Yes.
    bool ConfirmQuit();
    // Hides everything, saves, closes every page and ends the event loop.
    void QuitClient();
    // Asks, when downloads run, whether to stop them; true when the command may go on.
    bool ConfirmStopDownloads(const QString& strQuestion);
    AuxiliaryMonitorForm* CreateAuxWindow();
    bool HasRunningDownload() const;

    // the form
    Ui::Frame* ui;
    // the module pages, owned; and the detached windows, owned
    PageForm* m_pPages[TAB_PAGE_NONE];
    QList<AuxiliaryMonitorForm*> m_lstAux;
    // pop-up, overlay, home page
    FramePop* m_pFramePop;
    Celebrate* m_pCelebrate;
    CustomForm* m_pHome;
    // window state
    bool m_bMaximized;
    TAB_PAGE_E m_eLastLivePage;
    AlarmViewWidget* m_pAlarmView;
    LoginDlg* m_pLoginDlg;
    // the alarm-sound handler and its thread
    QThread* m_pSoundThread;
    PlaySoundHandle* m_pSoundHandle;
    // picture-transfer threads and the lock they share
    std::vector<PicTransferThread*> m_vecTransfer;
    QMutex* m_pTransferMutex;
    // where to go back to after maximising
    QPoint m_ptNormal;
    QRect m_rcNormal;
    // the server and user of the current login, cached so that a state saved after the session
    // has ended (forced relogin) still lands under the right user
    QString m_strServer;
    QString m_strUser;
    bool m_bLoggedIn;
};
