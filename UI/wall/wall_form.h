#pragma once
// The TV-wall page: a tab per wall holding its canvas, a switch between the windows and the
// virtual LEDs, and the service's change reports of windows and LEDs handed to the canvases
// until one of them takes the report.

#include "page_form.h"

#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"
#include "pending_events.h"

#include <QList>

class LogicDevicePanel;
class WallScenePanel;
class WallVideoWall;
class PlayCtrlLayout;
class QPushButton;
class QTabWidget;
class WallScene;

class WallForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit WallForm(QWidget* parent = nullptr);
    ~WallForm() override;

    void InitPage() override;
    void Update(CEventBean& event) override;

    // The walls' canvases, in tab order.
    const QList<WallScene*>& GetScenes() const { return m_listScene; }
    WallScene* GetCurScene() const;
    WallVideoWall* GetCurWall() const;
    QTabWidget* GetTabs() const { return m_pTabs; }
    WallScenePanel* GetScenePanel() const { return m_pScenePanel; }

signals:
    void report_event(CEventBean* pEvent);

public slots:
    void OnReportEvent(CEventBean* pEvent);
    // 0 windows, 1 virtual LEDs, on every canvas.
    void OnShowType(int nType);
    // The commands on the shown wall.
    void OnOpenByCoord();
    void OnCloseAll();
    void OnSplit(VIDEO_LAYOUT_E enLayout);
    void OnStartAll();
    void OnStopAll();
    void OnShowLayouts();
    // Scenes of the shown wall: switch, save what it shows, add, rename, delete.
    void OnSwitchScene(COMMON_ID lSceneId);
    void OnSaveScene();
    void OnAddScene(COMMON_ID lCount);
    void OnEditScene(COMMON_ID lSceneId);
    void OnDelScene(COMMON_ID lSceneId);
    void OnAddLed();
    void OnTabChanged(int nIndex);

private:
    void LoadWalls();

    // the walls and the switch between windows and LEDs
    QTabWidget* m_pTabs;
    QPushButton* m_pBtnWindows;
    QPushButton* m_pBtnLeds;
    QList<WallScene*> m_listScene;
    // the commands on the shown wall and the split picker
    QPushButton* m_pBtnOpen;
    QPushButton* m_pBtnCloseAll;
    QPushButton* m_pBtnSplit;
    QPushButton* m_pBtnStartAll;
    QPushButton* m_pBtnStopAll;
    PlayCtrlLayout* m_pLayouts;
    QPushButton* m_pBtnSaveScene;
    QPushButton* m_pBtnAddLed;
    // the cameras, dragged onto the wall, and the shown wall's scenes
    LogicDevicePanel* m_pTree;
    WallScenePanel* m_pScenePanel;
    // event copies on their way to the GUI thread
    PendingEvents m_pendingEvents;
};
