/*
 * Builds a wall tab around a canvas. SetWall reads the decoder's capability, hands both the wall
 * and the capability to the canvas, and loads the current scene. The scene commands open their
 * dialogs, call the service and only report failures. The tab itself shows no result of a command.
 */
#include "wall_video_wall.h"
#include "svc_access.h"
#include "ui_wall_video_wall.h"

#include "my_messag_box.h"
#include "view_save_dlg.h"
#include "wall_messages.h"
#include "wall_scene.h"
#include "wall_scene_edit.h"

#include "CommonBeans.h"
#include "ServiceManager.h"

WallVideoWall::WallVideoWall(int nMode, CVideoWallInfo& wall, bool bLoadCurrent, QWidget* parent)
    : QWidget(parent), ui(new Ui::WallVideoWall), m_pScene(nullptr)
{
    ui->setupUi(this);
    // The canvas is created without a parent and then added to the layout. The destructor deletes
    // it explicitly, before the form.
    m_pScene = new WallScene(bLoadCurrent);
    m_pScene->SetMode(nMode);
    SetWall(wall);
    ui->verticalLayout->addWidget(m_pScene);
}

WallVideoWall::~WallVideoWall()
{
    delete m_pScene;
    delete ui;
}

void WallVideoWall::SetWall(CVideoWallInfo& wall)
{
    CADUCapability cap;
    Svc()->VideoWallGetCap(wall, cap);
    m_oWall = wall;
    m_oCapability = cap;
    m_pScene->SetWall(m_oWall, m_oCapability);
    m_pScene->LoadCurScene();
}

void WallVideoWall::SaveScene()
{
    ViewSaveDlg dlg(this);
    dlg.setWindowTitle(tr("Save Scene"));
    CVideoWallSceneInfo cur;
    Svc()->VideoWallGetCurSceneInfo(m_oWall.m_lWallId, cur);
    dlg.SetCurName(cur.m_lSceneId, QString::fromStdString(cur.m_strName));
    if (dlg.exec() != QDialog::Accepted)
        return;

    // A plain save overwrites the scene the wall is showing now.
    COMMON_ID lTarget = cur.m_lSceneId;
    QString strName;
    // For "save as", the name is compared byte for byte, as a std::string, with the wall's scene
    // names.
    if (dlg.GetSaveAsName(strName)) {
        const std::string strUtf8 = strName.toStdString();
        std::list<CVideoWallSceneInfo> lstScene;
        Svc()->VideoWallGetSceneList(m_oWall.m_lWallId, lstScene);
        const CVideoWallSceneInfo* pSame = nullptr;
        for (const CVideoWallSceneInfo& scene : lstScene) {
            if (scene.m_strName == strUtf8) {
                pSame = &scene;
                break;
            }
        }
        if (pSame) {
            // Only answer 1 from the box overwrites the same-named scene; any other answer
            // abandons the save.
            if (MyMessagBox::ShowMsg(1, tr("This scene name is already in use. Overwrite the scene?")) != 1)
                return;
            lTarget = pSame->m_lSceneId;
        } else {
            CVideoWallSceneInfo info;
            info.m_lWallId = m_oWall.m_lWallId;
            info.m_strName = strUtf8;
            // The id read back from info after the add becomes the target of the save below.
            const int rc = Svc()->VideoWallAddScene(m_oWall.m_lWallId, info);
            if (rc != 0) {
                ShowWallFailure(rc);
                return;
            }
            lTarget = info.m_lSceneId;
        }
    }
    const int rc = Svc()->VideoWallSaveScene(m_oWall.m_lWallId, lTarget);
    if (rc != 0)
        ShowWallFailure(rc);
}

void WallVideoWall::AddScene(COMMON_ID nCount)
{
    // The scene tree's count is checked against the capability; with a maximum of 32 and 32
    // listed, the add is refused before the dialog opens.
    if (m_oCapability.m_nMaxScene <= static_cast<qint32>(nCount)) {
        ShowWallInfo(tr("No more scenes allowed."));
        return;
    }
    WallSceneEdit dlg(this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    CVideoWallSceneInfo info;
    info.m_lWallId = m_oWall.m_lWallId;
    info.m_strName = dlg.GetName().toStdString();
    const int rc = Svc()->VideoWallAddScene(m_oWall.m_lWallId, info);
    if (rc != 0)
        ShowWallFailure(rc);
}

void WallVideoWall::EditScene(COMMON_ID lSceneId)
{
    CVideoWallSceneInfo info;
    Svc()->VideoWallGetSceneInfo(m_oWall.m_lWallId, lSceneId, info);
    WallSceneEdit dlg(this);
    dlg.SetName(QString::fromStdString(info.m_strName));
    if (dlg.exec() != QDialog::Accepted)
        return;
    info.m_strName = dlg.GetName().toStdString();
    const int rc = Svc()->VideoWallEditSceneName(m_oWall.m_lWallId, info);
    if (rc != 0)
        ShowWallFailure(rc);
}

void WallVideoWall::DelScene(COMMON_ID lSceneId)
{
    std::list<CBatchTaskResult> lstScene;
    // The delete takes a batch list; here it holds only this scene.
    lstScene.emplace_back(lSceneId, 0);
    const int rc = Svc()->VideoWallDelScene(m_oWall.m_lWallId, lstScene);
    if (rc != 0)
        ShowWallFailure(rc);
}

void WallVideoWall::RefreshChnStatus()
{
    m_pScene->RefreshPaneStatus();
}
