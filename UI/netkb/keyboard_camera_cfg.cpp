#include "keyboard_camera_cfg.h"

#include "camera_info_model_ex.h"
#include "keyboard_cam_modify_dlg.h"
#include "keyboard_device_dlg.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "ui_keyboard_camera_cfg.h"

#include "ServiceManager.h"

#include <QHeaderView>
#include <QShowEvent>

#include <list>

namespace {

// m_lParam3 of a keyboard-update event about the cameras
const long long kCamerasChanged = 2;

} // namespace

KeyboardCameraCfg::KeyboardCameraCfg(QWidget* parent)
    : QWidget(parent), ui(new Ui::KeyboardCameraCfg), m_pModel(nullptr)
{
    ui->setupUi(this);
    ui->oAddCameraInfo->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QString(), QString());
    ui->oModifyCameraInfo->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QString(), QString());
    ui->oDelCameraInfo->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QString(), QString());

    m_pModel = new CameraInfoModelEx(ui->cameraTableView, &m_lstCamera, nullptr);
    m_pModel->sort(CameraInfoModelEx::ColName, Qt::AscendingOrder);
    ui->cameraTableView->setModel(m_pModel);
    ui->cameraTableView->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    ui->cameraTableView->setColumnWidth(CameraInfoModelEx::ColCheck, 25);
    ui->cameraTableView->setColumnWidth(CameraInfoModelEx::ColNumber, 100);
    ui->cameraTableView->setColumnWidth(CameraInfoModelEx::ColName, 200);
    ui->cameraTableView->setColumnWidth(CameraInfoModelEx::ColStream, 150);

    connect(ui->cameraTableView, &QAbstractItemView::entered, this, &KeyboardCameraCfg::mouseEnterCameraInfoView);
    connect(ui->cameraTableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &KeyboardCameraCfg::onCameraInfoViewHeaderClicked);
    connect(ui->oCameraInfoSearch, &SearchEdit::input_changed, this, &KeyboardCameraCfg::onFilter);
    connect(this, &KeyboardCameraCfg::sendRefresh, this, &KeyboardCameraCfg::refreshSlot, Qt::QueuedConnection);

    ui->cameraTitle->setText(tr("Camera Relation"));
    LoadCameras();
    CServiceManager::GetInstance()->NetKBAttachDeviceUpdateEvent(this);
}

KeyboardCameraCfg::~KeyboardCameraCfg()
{
    // No callback may reach the list once it starts to go.
    CServiceManager::GetInstance()->NetKBDetachDeviceUpdateEvent(this);
    disconnect(ui->oCameraInfoSearch, nullptr, this, nullptr);
    ui->cameraTableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void KeyboardCameraCfg::Update(CEventBean& event)
{
    if (event.m_lParam3 == kCamerasChanged)
        emit sendRefresh();
}

void KeyboardCameraCfg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A read that failed earlier (at start-up, before the log-in) must not leave the list empty.
    if (!event->spontaneous())
        Reload();
}

void KeyboardCameraCfg::LoadCameras()
{
    std::list<CNetKBCameraInfo> lstRead;
    const int rc = CServiceManager::GetInstance()->NetKBGetCamera(lstRead);
    if (rc != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(rc), "", -1, ""));
    else
        m_lstCamera.append(QList<CNetKBCameraInfo>(lstRead.begin(), lstRead.end()));
    // Also after a failure: the caller may have emptied the list, and the view must know.
    m_pModel->Refresh();
}

void KeyboardCameraCfg::Reload()
{
    m_lstCamera.clear();
    LoadCameras();
}

void KeyboardCameraCfg::refreshSlot()
{
    Reload();
}

void KeyboardCameraCfg::on_oAddCameraInfo_clicked()
{
    Keyboard_Device_Dlg dlg(this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    m_lstCamera.clear();
    std::list<CNetKBCameraInfo> lstRead;
    CServiceManager::GetInstance()->NetKBGetCamera(lstRead);
    m_lstCamera.append(QList<CNetKBCameraInfo>(lstRead.begin(), lstRead.end()));
    m_pModel->Refresh();
}

void KeyboardCameraCfg::on_oModifyCameraInfo_clicked()
{
    if (m_pModel->m_lstChecked.size() != 1) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select an item."), "", -1, ""));
        return;
    }
    const int nChecked = m_pModel->m_lstChecked.first();
    int nPos = -1;
    QList<int> lstUsed;
    for (int i = 0; i < m_lstCamera.size(); ++i) {
        if (m_lstCamera.at(i).nKeyboardNo == nChecked)
            nPos = i;
        lstUsed.append(m_lstCamera.at(i).nKeyboardNo);
    }
    // The checked number may have left the list with a reload: there is nothing to edit.
    if (nPos < 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select an item."), "", -1, ""));
        return;
    }
    KeyboardCamModifyDlg dlg(this);
    connect(&dlg, &KeyboardCamModifyDlg::sendCurrentCamInfo, this, &KeyboardCameraCfg::modifyCameraIno);
    dlg.SetCameraInfo(m_lstCamera.at(nPos), lstUsed);
    if (dlg.exec() == QDialog::Accepted) {
        const int rc = CServiceManager::GetInstance()->NetKBModifyCamera(m_editInfo);
        if (rc != 0) {
            // The list shows what the service keeps, never the refused values.
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(rc), "", -1, ""));
            Reload();
        } else if (nPos < m_lstCamera.size()) {
            m_lstCamera[nPos] = m_editInfo;
            m_pModel->Refresh();
        }
    }
    m_pModel->m_lstChecked.clear();
    ui->cameraTableView->viewport()->update();
}

void KeyboardCameraCfg::on_oDelCameraInfo_clicked()
{
    if (m_pModel->m_lstChecked.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select one or more items."), "", -1, ""));
        return;
    }
    if (MyMessagBox::ShowMsg(1, tr("Do you want to delete it?")) != 1)
        return;
    QList<CNetKBCameraInfo> lstGone;
    for (int nNumber : qAsConst(m_pModel->m_lstChecked)) {
        for (const CNetKBCameraInfo& info : qAsConst(m_lstCamera)) {
            if (info.nKeyboardNo == nNumber)
                lstGone.append(info);
        }
    }
    for (const CNetKBCameraInfo& info : qAsConst(lstGone)) {
        const int rc = CServiceManager::GetInstance()->NetKBRemoveCamera(info.nKeyboardNo);
        if (rc != 0) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(rc), "", -1, ""));
            break;
        }
        m_lstCamera.removeAll(info);
    }
    m_pModel->m_lstChecked.clear();
    m_pModel->Refresh();
}

void KeyboardCameraCfg::mouseEnterCameraInfoView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void KeyboardCameraCfg::onCameraInfoViewHeaderClicked(int section)
{
    if (section == CameraInfoModelEx::ColCheck)
        m_pModel->ToggleCheckAll();
}

void KeyboardCameraCfg::onFilter(QString str)
{
    m_pModel->Filter(str);
}

void KeyboardCameraCfg::modifyCameraIno(CNetKBCameraInfo info)
{
    m_editInfo = info;
}

void KeyboardCameraCfg::on_cameraTableView_doubleClicked(QModelIndex index)
{
    Q_UNUSED(index);
    on_oModifyCameraInfo_clicked();
}
