/*
 * A picker dialog. Activating a wall in the combo reads that wall, its capability and its current
 * scene, then draws them on a canvas in picker mode. OK stores the canvas's selected pane, which
 * is readable through GetSelPane, and refuses when nothing is selected.
 */
#include "wall_select_dlg.h"
#include "svc_access.h"
#include "ui_wall_select_dlg.h"

#include "wall_messages.h"
#include "wall_scene.h"

#include "ServiceManager.h"

#include <QListView>

WallSelectDlg::WallSelectDlg(QWidget* parent)
    : QDialog(parent), ui(new Ui::WallSelectDlg), m_pScene(nullptr), m_pSelPane(nullptr)
{
    ui->setupUi(this);
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->cbxWall->setView(new QListView(ui->cbxWall));

    // the canvas takes the place the form keeps for it
    m_pScene = new WallScene(true, this);
    m_pScene->setSizePolicy(ui->oWallArea->sizePolicy());
    ui->verticalLayout->replaceWidget(ui->oWallArea, m_pScene);
    // The placeholder is deleted and its pointer cleared, so the form does not keep a dangling
    // pointer to it.
    delete ui->oWallArea;
    ui->oWallArea = nullptr;
    m_pScene->setObjectName(QStringLiteral("oWallArea"));
    // picker mode: panes are chosen, nothing on them is offered
    m_pScene->SetMode(0);

    ui->cbxWall->clear();
    std::list<CVideoWallInfo> lstWall;
    Svc()->VideoWallGetList(lstWall);
    for (const CVideoWallInfo& wall : lstWall)
        ui->cbxWall->addItem(QString::fromStdString(wall.m_strName), QVariant::fromValue<qlonglong>(wall.m_lWallId));
    // No wall is preselected, so the canvas stays empty until the operator activates an entry.
    ui->cbxWall->setCurrentIndex(-1);
    // activated fires only on the operator's choice, not on the setCurrentIndex call above.
    connect(ui->cbxWall, QOverload<int>::of(&QComboBox::activated), this, &WallSelectDlg::OnSelWall);
}

WallSelectDlg::~WallSelectDlg()
{
    delete ui;
}

void WallSelectDlg::OnSelWall(int nIndex)
{
    // Each entry's item data holds the wall id stored when the combo was filled.
    const qlonglong lWallId = ui->cbxWall->itemData(nIndex).toLongLong();
    CVideoWallInfo info;
    int rc = Svc()->VideoWallGetWall(lWallId, info);
    if (rc != 0) {
        ShowWallFailure(rc);
        return;
    }
    CADUCapability cap;
    Svc()->VideoWallGetCap(info, cap);
    CVideoWallScene scene;
    rc = Svc()->VideoWallGetCurScene(lWallId, info.m_nWallType, scene);
    if (rc != 0) {
        ShowWallFailure(rc);
        return;
    }
    // Every window is locked and the LEDs are removed before the scene is shown, so the picker
    // cannot change the wall.
    for (CVideoWallSceneWndBean& wnd : scene.m_listWnd)
        wnd.m_bLocked = 1;
    scene.m_listLed.clear();
    m_pScene->SetWall(info, cap);
    m_pScene->SetScene(scene);
}

void WallSelectDlg::on_btnOK_clicked()
{
    WallPane* pPane = m_pScene->GetSelPane();
    if (!pPane) {
        ShowWallInfo(tr("Please select a window that is bound to a decoding channel."));
        return;
    }
    // The pane is stored only on OK; after Cancel, GetSelPane still returns null.
    m_pSelPane = pPane;
    accept();
}

void WallSelectDlg::on_btnCancel_clicked()
{
    reject();
}
