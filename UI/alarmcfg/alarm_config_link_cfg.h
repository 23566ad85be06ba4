#pragma once
// The editor of one source's alarm linkage: the operator picks a camera or a device, an alarm
// type from the menu built for that source (and, for alarm-input alarms, the input), and edits
// what the alarm triggers: a mail, and per linked camera or device live view for a while, a PTZ
// preset, an alarm output and the DX video wall. "Save" stores the record; a change of source,
// type or input offers to save pending edits first. The "Alarm Parameters" tab embeds the
// alarm-input panel for alarm-input alarms.
//
// The library calls Update on its own thread until the editor detaches, which its destructor
// does first.

#include "AlarmBeans.h"
#include "DeviceBeans.h"
#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"

#include <QString>
#include <QWidget>

#include <list>
#include <string>

class AlarmInput;
class QAbstractButton;
class QAction;
class QActionGroup;
class QButtonGroup;
class QMenu;

namespace Ui {
class AlarmConfigLinkCfg;
}

class AlarmConfigLinkCfg : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // Room for the library's linkable alarm types.
    static const int kMaxActions = 100;
    // The alarm type meaning "none chosen".
    static const int kNoAlarmType = 1202;

    explicit AlarmConfigLinkCfg(QWidget* parent = nullptr);
    ~AlarmConfigLinkCfg() override;

    // Forgets the source and disables the editing controls.
    void Reset();
    // Offers to save edits that differ from the loaded record; "No" puts the loaded record back.
    void AskSaveChanges();
    // The table as a record; with bShowMsg a row without any action is reported and nothing is
    // collected, without it such a row is left out.
    bool CollectLinkCfg(CAlarmLinkActCfg& rec, bool bShowMsg);
    // Fills the cells of an existing, empty row for a target (found by its code when it has one).
    void AddLinkRow(int nRow, long long lId, const std::string& strCode);

    // The linkage target and device code under which a source's linkage is stored. A camera's
    // linkage is keyed by its full channel id, so the cameras of one recorder keep their own.
    static void LinkTarget(const CDeviceBean& dev, int nAlarmType, bool bDeviceMode, long long lSourceId,
                           long long& lTarget, std::string& strCode);

    // Library thread: copies the event and hands it to the GUI thread.
    void Update(CEventBean& event) override;

signals:
    void report_event(CEventBean* pEventBean);
    void eventType(int lEventType);
    void alarmConfigLinkCfgMove();

public slots:
    void OnSelCamera(CHN_ID lChnId);
    void OnSelDevice(DEV_ID lDevId);
    void OnActionTriggered(QAction* pAction);
    void checkAll(int nCol);
    void on_tableWidget_cellClicked(int row, int column);
    void on_oSaveBtn_clicked();
    void on_btnCopy_clicked();
    void on_oAlarmParaBtn_clicked();
    void on_oAddBtn_clicked();
    void on_oDeleteBtn_clicked();
    void onEventReport(CEventBean* pEventBean);
    void on_btnMail_clicked();
    void showByEventType(int lEventType);
    void showTabByIndex(int lIndex);
    void onAlarmDXWallClicked(QAbstractButton* pButton);
    void showInputNumberSlot(std::list<CResourceBean> oList);
    void changeBySwitchId();
    void onAlarmConfigLinkCfgMove();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void LoadLinkCfg();
    void FillTable();
    // Saves the alarm-input panel when it belongs to the shown alarm type; the service's code.
    int SaveAlarmInput();
    bool SaveLinkCfg(bool bShowMsg);
    void SetEditEnabled(bool bOn);

    // one row of the action table
    void ShowLinkAct(int nRow, const CAlarmLinkActBean& act);
    CAlarmLinkActBean ReadLinkAct(int nRow) const;
    long long RowId(int nRow) const;

    // The menu of alarm types for a camera of that device, and for a device; null for a device
    // type that has no alarms to link. The default type comes back in nDefault.
    QMenu* BuildCameraMenu(const CDeviceBean& dev, int& nDefault);
    QMenu* BuildDeviceMenu(const CDeviceBean& dev, int& nDefault);
    void AddTypeActions(QMenu* pMenu, std::initializer_list<int> types);
    QAction* ActionOf(int nAlarmType) const;
    void SetTypeMenu(QMenu* pMenu);

    // the form
    Ui::AlarmConfigLinkCfg* ui;
    // one action per linkable alarm type, in the library's order, and the group owning them
    QAction* m_pActions[kMaxActions];
    QActionGroup* m_pActionGroup;
    // the chosen alarm type, kNoAlarmType for none
    int m_nAlarmType;
    // the source: its device (-1 none), the alarm input it is edited for, camera or device
    long long m_lDevId;
    QString m_strAlarmInput;
    bool m_bDeviceMode;
    CHN_ID m_lCameraId;
    // the linkage as last read or saved
    CAlarmLinkActCfg m_loadedCfg;
    // the DX-wall boxes of all rows (one row at most on the wall)
    QButtonGroup* m_pDxWallGroup;
    // companions
    AlarmInput* m_pAlarmInput;
    // false once the device's list of alarm inputs came back empty
    bool m_bEditable;
    // the DX wall is offered (customisation)
    bool m_bDxWall;
    // The device type the device menu was built for, -1 for none. Kept per editor, so a page
    // built anew (after a change of language) builds its menu again.
    int m_nMenuDevType;
};
