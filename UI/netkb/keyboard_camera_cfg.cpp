/*
 * Connects the camera list widgets to the shared panel logic. The panel base reloads, deletes and
 * picks the entry to edit through the model's checked numbers, while this class reads the
 * service's cameras into m_lstCamera and runs the Add picker and the Edit dialog. An edit goes to
 * the service first and changes the list only once the service returns 0.
 */
#include "keyboard_camera_cfg.h"

#include "camera_info_model_ex.h"
#include "keyboard_cam_modify_dlg.h"
#include "keyboard_device_dlg.h"
#include "ui_keyboard_camera_cfg.h"

#include "ServiceManager.h"

#include <list>

namespace {

// m_lParam3 of a keyboard-update event about the cameras
const long long kCamerasChanged = 2;

} // namespace

KeyboardCameraCfg::KeyboardCameraCfg(QWidget* parent)
    : KeyboardNumberPanel(parent), ui(new Ui::KeyboardCameraCfg), m_pModel(nullptr)
{
    ui->setupUi(this);
    ui->oAddCameraInfo->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QString(), QString());
    ui->oModifyCameraInfo->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QString(), QString());
    ui->oDelCameraInfo->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QString(), QString());

    // The model reads and reorders m_lstCamera through a pointer and has no parent, so the
    // destructor detaches and deletes it by hand while the list still exists.
    m_pModel = new CameraInfoModelEx(ui->cameraTableView, &m_lstCamera, nullptr);
    m_pModel->sort(CameraInfoModelEx::ColName, Qt::AscendingOrder);
    // Only update events whose third parameter equals kCamerasChanged reload this list.
    SetUpList(ui->cameraTableView, m_pModel, ui->oCameraInfoSearch, {kCamerasChanged});
    ui->cameraTableView->setColumnWidth(CameraInfoModelEx::ColCheck, 25);
    ui->cameraTableView->setColumnWidth(CameraInfoModelEx::ColNumber, 100);
    ui->cameraTableView->setColumnWidth(CameraInfoModelEx::ColName, 200);
    ui->cameraTableView->setColumnWidth(CameraInfoModelEx::ColStream, 150);

    ui->cameraTitle->setText(tr("Camera Relation"));
    Load();
    CServiceManager::GetInstance()->NetKBAttachDeviceUpdateEvent(this);
}

KeyboardCameraCfg::~KeyboardCameraCfg()
{
    // No callback may reach the list once it starts to go.
    CServiceManager::GetInstance()->NetKBDetachDeviceUpdateEvent(this);
    disconnect(ui->oCameraInfoSearch, nullptr, this, nullptr);
    // The view lets go of the model before it is deleted, so the view holds no pointer to the
    // freed model.
    ui->cameraTableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

int KeyboardCameraCfg::ReadEntries()
{
    std::list<CNetKBCameraInfo> lstRead;
    // Entries are appended to whatever the list already holds, so callers clear it first; nothing
    // is appended unless the service returns 0.
    const int rc = CServiceManager::GetInstance()->NetKBGetCamera(lstRead);
    if (rc == 0)
        m_lstCamera.append(QList<CNetKBCameraInfo>(lstRead.begin(), lstRead.end()));
    return rc;
}

void KeyboardCameraCfg::ClearEntries()
{
    m_lstCamera.clear();
}

void KeyboardCameraCfg::on_oAddCameraInfo_clicked()
{
    Keyboard_Device_Dlg dlg(this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // A failed read leaves the list empty; the next update event or showing reads it again.
    ClearEntries();
    ReadEntries();
    m_pModel->Refresh();
}

void KeyboardCameraCfg::on_oModifyCameraInfo_clicked()
{
    QList<int> lstUsed;
    const int nPos = EntryToEdit(lstUsed);
    if (nPos < 0)
        return;
    KeyboardCamModifyDlg dlg(this);
    // modifyCameraIno copies the entry into m_editInfo, and the dialog emits it just before
    // accept, so m_editInfo holds the new values whenever exec returns Accepted.
    connect(&dlg, &KeyboardCamModifyDlg::sendCurrentCamInfo, this, &KeyboardCameraCfg::modifyCameraIno);
    dlg.SetCameraInfo(m_lstCamera.at(nPos), lstUsed);
    if (dlg.exec() == QDialog::Accepted) {
        const int rc = CServiceManager::GetInstance()->NetKBModifyCamera(m_editInfo);
        if (rc != 0) {
            // The list shows what the service keeps, never the refused values.
            ShowFailure(rc);
            Reload();
        } else if (nPos < m_lstCamera.size()) {
            m_lstCamera[nPos] = m_editInfo;
            m_pModel->Refresh();
        }
    }
    // Edit clears the checks whether the dialog was accepted or not.
    EndEdit();
}

void KeyboardCameraCfg::on_oDelCameraInfo_clicked()
{
    // Each checked number is removed through the service first; the model drops it from the list
    // only when the service returns 0.
    DeleteChecked([](int nNumber) { return CServiceManager::GetInstance()->NetKBRemoveCamera(nNumber); });
}

void KeyboardCameraCfg::modifyCameraIno(CNetKBCameraInfo info)
{
    m_editInfo = info;
}

void KeyboardCameraCfg::on_cameraTableView_doubleClicked(QModelIndex index)
{
    Q_UNUSED(index);
    // A double-click edits the single checked entry, not the row that was clicked.
    on_oModifyCameraInfo_clicked();
}
