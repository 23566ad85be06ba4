#pragma once
// The editor of one alarm-to-wall task: a name, a wall, windows laid out on the wall canvas
// with a channel and stream in each pane, and remarks. The canvas runs in its local mode, so
// nothing the operator does here reaches the wall's decoders; OK stores the layout as the task.

#include "device_panel.h"

#include "SvcTypes.h"

#include <QDialog>

class CADUCapability;
class CVideoWallInfo;
class CVideoWallScene;
class WallPane;

namespace Ui {
class AlarmConfigWallDlg;
}

// The editor's channel tree: video channels of encoding devices, with check boxes, draggable.
class WallTaskChnPanel : public DevicePanel
{
    Q_OBJECT

public:
    explicit WallTaskChnPanel(QWidget* parent = nullptr);

    // Makes the channel's node current.
    void SelectChn(CHN_ID lChnId);

protected:
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& channels) override;
};

class AlarmConfigWallDlg : public QDialog
{
    Q_OBJECT

public:
    // lTaskId -1 adds a task, for the wall lWallId or, with -1, with no wall chosen; any other
    // id edits that task (lWallId is then not read).
    AlarmConfigWallDlg(qint64 lTaskId, qint64 lWallId, QWidget* parent = nullptr);
    ~AlarmConfigWallDlg() override;

    // A task that could not be read is not edited: the run ends at once, rejected.
    int exec() override;

    // Hands the pane, or the canvas's selected one for null, to the tool bar.
    void SetCurPane(WallPane* pPane);

private slots:
    void OnSelWall(int nIndex);
    void OnSplitJoint();
    void OnSortByPos();
    void OnPlayToSelScreen();
    void OnPlayToWall();
    void OnSelChanged();
    void OnSelCamera(CHN_ID lChnId);
    void OnPlayStream(CHN_ID lChnId, int lStream);
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void LoadWalls();
    // Loads a stored task into the canvas; false when it cannot be read.
    bool LoadTask();
    // Gives the canvas a wall and a scene of it, as a task starts from.
    void ShowScene(const CVideoWallInfo& wall, const CADUCapability& cap, CVideoWallScene& scene);
    void PlayCheckedChannels(bool bScreen);
    void Log(int nLevel, int nLine, const QString& strText) const;

    // the form
    Ui::AlarmConfigWallDlg* ui;
    // the edited task (-1 while adding), and whether OK adds it
    qint64 m_lTaskId;
    bool m_bAdd;
    // the task could not be read: the dialog is not run
    bool m_bLoadFailed;
};
