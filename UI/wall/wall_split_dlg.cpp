/*
 * Shows a wall's screens so the operator can splice or unsplice them. The splice buttons' state
 * follows the selection after every change. OK either applies the result to the wall or, in mode
 * 2, only computes it, and GetSceneWndList returns it either way.
 */
#include "wall_split_dlg.h"
#include "ui_wall_layout.h"
#include "ui_wall_split_dlg.h"

#include "ServiceManager.h"

WallSplitDlg::WallSplitDlg(const CVideoWallScene& scene, int nMode, QWidget* parent)
    : DialogEx(parent), ui(new Ui::WallSplitDlg), m_nMode(nMode)
{
    ui->setupUi(this);
    ui->label->setObjectName(QStringLiteral("TipText"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // A wall id of -1 leaves the grid empty, but the buttons are still connected.
    if (scene.m_lWallId != -1) {
        CServiceManager::GetInstance()->VideoWallGetWall(scene.m_lWallId, m_oWall);
        ui->oWallWnd->SetWall(m_oWall);
        ui->oWallWnd->SetEditMode(false);
        // The buttons get their first state here, before any window has been spliced.
        OnSelWndChanged();
        // Mode 2 splices the scene's own windows; otherwise the wall's present windows are read
        // from the service.
        if (m_nMode == 2)
            ui->oWallWnd->SetWindows(scene.m_listWnd);
        else
            ui->oWallWnd->LoadSplicedWindows();
    }
    connect(ui->oConfigCtrl->ui->splice, &QPushButton::clicked, this, &WallSplitDlg::OnSplice);
    connect(ui->oConfigCtrl->ui->unsplice, &QPushButton::clicked, this, &WallSplitDlg::OnUnsplice);
    connect(ui->oWallWnd, &WallWnd::select_changed, this, &WallSplitDlg::OnSelWndChanged);
}

WallSplitDlg::~WallSplitDlg()
{
    delete ui;
}

std::list<CVideoWallSceneWndInfo> WallSplitDlg::GetSceneWndList() const
{
    return ui->oWallWnd->GetResultWindows();
}

void WallSplitDlg::on_btnOK_clicked()
{
    // failures of the window calls are already in the message bar; the caller refreshes anyway
    ui->oWallWnd->ApplyWindows(m_oWall.m_lWallId, m_nMode);
    accept();
}

void WallSplitDlg::on_btnCancel_clicked()
{
    reject();
}

void WallSplitDlg::OnSelWndChanged()
{
    bool bSplice = false;
    bool bUnsplice = false;
    bool bEnable = false;
    ui->oWallWnd->GetSpliceButtonState(bSplice, bUnsplice, bEnable);
    ui->oConfigCtrl->SetSpliceButtons(bSplice, bUnsplice, bEnable);
}

void WallSplitDlg::OnSplice()
{
    ui->oWallWnd->SpliceSelected();
    // Splicing and unsplicing clear the selection, so the buttons are recomputed afterwards.
    OnSelWndChanged();
}

void WallSplitDlg::OnUnsplice()
{
    ui->oWallWnd->UnspliceSelected();
    OnSelWndChanged();
}
