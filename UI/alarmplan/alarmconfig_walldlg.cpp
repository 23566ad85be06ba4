#include "alarmconfig_walldlg.h"

#include "ui_alarmconfig_walldlg.h"

#include "checked_id_model.h"
#include "play_select_stream.h"
#include "txt_err_code.h"
#include "wall_ctrlpanel.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_split_dlg.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QListView>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

// The canvas's local mode: every window operation changes only the scene it holds.
const int kTaskMode = 2;
// Device classes whose channels a task can show.
const int kEncoderClasses[] = {0, 4, 5};
const unsigned int kAbilityLive = 1;

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

void ShowErrorCode(int nCode)
{
    CheckedIdModel::ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nCode));
}

} // namespace

// ---- WallTaskChnPanel ----

WallTaskChnPanel::WallTaskChnPanel(QWidget* parent) : DevicePanel(parent, false)
{
    SetTreeMode(true, true, true, false);
}

void WallTaskChnPanel::SelectChn(CHN_ID lChnId)
{
    OnSetSelectChn(lChnId);
}

bool WallTaskChnPanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    if (std::find(std::begin(kEncoderClasses), std::end(kEncoderClasses), dev.m_nDevClass) ==
        std::end(kEncoderClasses))
        return false;
    return DevicePanel::FilterDevice(dev, bForceNode);
}

void WallTaskChnPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& channels)
{
    const int nRet = Svc()->DevGetChannelList(devId, CHN_TYPE_VIDEO, kAbilityLive, channels);
    if (nRet != 0)
        ShowError(nRet);
}

// ---- AlarmConfigWallDlg ----

AlarmConfigWallDlg::AlarmConfigWallDlg(qint64 lTaskId, qint64 lWallId, QWidget* parent)
    : QDialog(parent), ui(new Ui::AlarmConfigWallDlg), m_lTaskId(lTaskId), m_bAdd(lTaskId == -1),
      m_bLoadFailed(false)
{
    // The form builds the canvas without a parent (its layout adopts it), reading nothing of a
    // wall until one is set.
    ui->setupUi(this);
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowContextHelpButtonHint);
    ui->oNameEdit->SetRule(1, 64, 1);
    ui->oDescEdit->SetLengthRange(128, 0);
    ui->titleButton->setObjectName(QStringLiteral("PanelCtrl"));
    ui->frame->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->frame_2->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->oBtnPanel->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->btnToSel->setObjectName(QStringLiteral("btnPlayToScreen"));
    ui->btnToAll->setObjectName(QStringLiteral("btnPlayToWall"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->cbxWall->setView(new QListView(ui->cbxWall));
    // before any scene: in this mode the canvas never reads the wall's own
    ui->oWallArea->SetMode(kTaskMode);

    connect(ui->oWallArea, &WallScene::select_changed, this, &AlarmConfigWallDlg::OnSelChanged);
    connect(ui->oWallArea, &WallScene::sel_chn, this, &AlarmConfigWallDlg::OnSelCamera);
    connect(ui->btnToSel, &QPushButton::clicked, this, &AlarmConfigWallDlg::OnPlayToSelScreen);
    connect(ui->btnToAll, &QPushButton::clicked, this, &AlarmConfigWallDlg::OnPlayToWall);
    // only the operator's choice reloads the canvas, not a selection made here
    connect(ui->cbxWall, QOverload<int>::of(&QComboBox::activated), this, &AlarmConfigWallDlg::OnSelWall);
    connect(ui->oCtrlPanel->GetSpliceButton(), &QPushButton::clicked, this, &AlarmConfigWallDlg::OnSplitJoint);
    connect(ui->oCtrlPanel->GetRenumberButton(), &QPushButton::clicked, this, &AlarmConfigWallDlg::OnSortByPos);

    LoadWalls();
    if (m_bAdd) {
        // An unknown wall leaves none chosen: a first item shown as chosen, with nothing of it
        // on the canvas, would be stored as the task's wall.
        ui->cbxWall->setCurrentIndex(-1);
        if (lWallId != -1) {
            const int nIndex = ui->cbxWall->findData(static_cast<qlonglong>(lWallId));
            if (nIndex >= 0) {
                ui->cbxWall->setCurrentIndex(nIndex);
                OnSelWall(nIndex);
            }
        }
    } else {
        m_bLoadFailed = !LoadTask();
    }
    ui->oCtrlPanel->SetScene(ui->oWallArea);
    ui->oCtrlPanel->HideLedCtrl();
    ui->oCtrlPanel->SetCurPane(ui->oWallArea->GetSelPane());
}

AlarmConfigWallDlg::~AlarmConfigWallDlg()
{
    delete ui;
}

int AlarmConfigWallDlg::exec()
{
    if (m_bLoadFailed) {
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void AlarmConfigWallDlg::LoadWalls()
{
    ui->cbxWall->clear();
    std::list<CVideoWallInfo> lstWall;
    Svc()->VideoWallGetList(lstWall);
    for (const CVideoWallInfo& wall : lstWall)
        ui->cbxWall->addItem(QString::fromStdString(wall.m_strName), static_cast<qlonglong>(wall.m_lWallId));
}

bool AlarmConfigWallDlg::LoadTask()
{
    CVideoWallScene scene;
    const int nRet = Svc()->AlarmGetTask(m_lTaskId, scene);
    if (nRet != 0) {
        // A default layout opened in its place would be stored over the task by OK.
        ShowErrorCode(nRet);
        return false;
    }
    CVideoWallInfo wall;
    Svc()->VideoWallGetWall(scene.m_lWallId, wall);
    CADUCapability cap;
    Svc()->VideoWallGetCap(wall, cap);
    ui->oNameEdit->setText(QString::fromStdString(scene.m_strName));
    ui->oDescEdit->setPlainText(QString::fromStdString(scene.m_strRemark));
    ui->cbxWall->setCurrentIndex(ui->cbxWall->findData(static_cast<qlonglong>(scene.m_lWallId)));
    if (wall.m_nWallType == VIDEOWALL_TYPE_DX && cap.m_nWindowLayer == 0)
        cap.m_nWindowSplit = 0;
    ShowScene(wall, cap, scene);
    return true;
}

void AlarmConfigWallDlg::ShowScene(const CVideoWallInfo& wall, const CADUCapability& cap, CVideoWallScene& scene)
{
    scene.m_listLed.clear();
    // Sequence marks of the wall's own windows would make the local canvas stop those
    // sequences on the wall itself (stop all, stop a window's sequence); a task has none running.
    scene.m_bWallSeqRun = 0;
    for (CVideoWallSceneWndBean& wnd : scene.m_listWnd) {
        wnd.m_lSeqId = 0;
        wnd.m_bSeqPaused = 0;
    }
    ui->oWallArea->SetWall(wall, cap);
    ui->oWallArea->SetScene(scene);
    ui->oWallArea->SortByPos();
}

void AlarmConfigWallDlg::OnSelWall(int nIndex)
{
    const WALL_ID lWallId = ui->cbxWall->itemData(nIndex).toInt();
    CVideoWallInfo wall;
    int nRet = Svc()->VideoWallGetWall(lWallId, wall);
    if (nRet != 0) {
        ShowErrorCode(nRet);
        return;
    }
    CADUCapability cap;
    Svc()->VideoWallGetCap(wall, cap);
    CVideoWallScene scene;
    nRet = Svc()->VideoWallGetCurScene(lWallId, wall.m_nWallType, scene);
    if (nRet != 0) {
        ShowErrorCode(nRet);
        return;
    }
    if (cap.m_nWindowLayer != 0) {
        // windows are placed freely: the task starts from an empty wall
        scene.m_listWnd.clear();
    } else {
        // the wall's windows stay where the decoder has them, each an empty single pane
        for (CVideoWallSceneWndBean& wnd : scene.m_listWnd) {
            wnd.m_nLayout = 0;
            wnd.m_mapSubWnd.clear();
        }
        if (wall.m_nWallType == VIDEOWALL_TYPE_DX)
            cap.m_nWindowSplit = 0;
    }
    ShowScene(wall, cap, scene);
    ui->oCtrlPanel->SetScene(ui->oWallArea);
    ui->oCtrlPanel->HideLedCtrl();
}

void AlarmConfigWallDlg::OnSplitJoint()
{
    CVideoWallScene scene = ui->oWallArea->GetScene();
    WallSplitDlg dlg(scene, kTaskMode, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    scene.m_listWnd.clear();
    for (const CVideoWallSceneWndInfo& info : dlg.GetSceneWndList()) {
        CVideoWallSceneWndBean wnd;
        static_cast<CVideoWallSceneWndInfo&>(wnd) = info;
        wnd.m_nLayout = 0;
        // the canvas finds windows by id: temporary ids come from its own counter, so they can
        // repeat neither one another nor a window drawn on it before
        wnd.m_lWndId = WallScene::NewLocalWndId();
        scene.m_listWnd.push_back(wnd);
    }
    ui->oWallArea->SetScene(scene);
    ui->oCtrlPanel->SetScene(ui->oWallArea);
}

void AlarmConfigWallDlg::OnSortByPos()
{
    ui->oWallArea->SortByPos();
}

void AlarmConfigWallDlg::PlayCheckedChannels(bool bScreen)
{
    QList<CHN_ID> lstChn;
    if (!ui->oDevicePanel->GetCheckedChannels(lstChn, true))
        return;
    WallPane* pPane = ui->oWallArea->GetSelPane();
    if (!pPane) {
        CheckedIdModel::ShowFailure(tr("Please select a window."));
        return;
    }
    PlaySelectStream dlg(this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    pPane->EmitBatchPlay(lstChn, dlg.GetStreamType(), bScreen);
    ui->oDevicePanel->ClearChecked();
}

void AlarmConfigWallDlg::OnPlayToSelScreen()
{
    PlayCheckedChannels(true);
}

void AlarmConfigWallDlg::OnPlayToWall()
{
    PlayCheckedChannels(false);
}

void AlarmConfigWallDlg::OnSelChanged()
{
    ui->oCtrlPanel->SetCurPane(ui->oWallArea->GetSelPane());
}

void AlarmConfigWallDlg::OnSelCamera(CHN_ID lChnId)
{
    if (lChnId <= 0)
        return;
    // by the whole id: the low half alone names the device's first channel as well
    ui->oDevicePanel->SelectChn(lChnId);
}

void AlarmConfigWallDlg::OnPlayStream(CHN_ID lChnId, int lStream)
{
    WallPane* pPane = ui->oWallArea->GetSelPane();
    if (!pPane) {
        Log(4, __LINE__, QStringLiteral("pSelPane is null"));
        return;
    }
    pPane->PlayChannel(lChnId, lStream, 0);
    ui->oCtrlPanel->SetCurPane(pPane);
}

void AlarmConfigWallDlg::SetCurPane(WallPane* pPane)
{
    ui->oCtrlPanel->SetCurPane(pPane ? pPane : ui->oWallArea->GetSelPane());
}

void AlarmConfigWallDlg::on_btnOK_clicked()
{
    if (ui->oNameEdit->text().isEmpty()) {
        CheckedIdModel::ShowFailure(tr("Please enter the task name."));
        return;
    }
    // The task's wall is the chosen one, and only while the canvas shows a scene of it: after a
    // failed load of the chosen wall the canvas still holds another's windows.
    const int nIndex = ui->cbxWall->currentIndex();
    const WALL_ID lWallId = nIndex >= 0 ? ui->cbxWall->itemData(nIndex).toInt() : -1;
    if (nIndex < 0 || ui->oWallArea->GetWallInfo().m_lWallId != lWallId) {
        CheckedIdModel::ShowFailure(tr("Please select a video wall."));
        return;
    }
    CVideoWallScene scene = ui->oWallArea->GetScene();
    scene.m_lSceneId = m_lTaskId;
    scene.m_lWallId = lWallId;
    scene.m_strName = ui->oNameEdit->text().toStdString();
    scene.m_strRemark = ui->oDescEdit->GetText().toStdString();
    scene.m_listLed.clear();
    std::vector<CVideoWallSceneWndBean> vecWnd(scene.m_listWnd.begin(), scene.m_listWnd.end());
    std::stable_sort(vecWnd.begin(), vecWnd.end(), [](const CVideoWallSceneWndBean& a, const CVideoWallSceneWndBean& b) {
        return a.m_nWndNo < b.m_nWndNo;
    });
    scene.m_listWnd.assign(vecWnd.begin(), vecWnd.end());
    const int nRet = m_bAdd ? Svc()->AlarmAddTask(scene) : Svc()->AlarmModifyTask(scene);
    if (nRet != 0) {
        ShowErrorCode(nRet);
        return;
    }
    accept();
}

void AlarmConfigWallDlg::on_btnCancel_clicked()
{
    reject();
}

void AlarmConfigWallDlg::Log(int nLevel, int nLine, const QString& strText) const
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel,
                            "UI/alarmconfig_walldlg", nLine, strText);
}
