#include "keyboard_cam_modify_dlg.h"

#include "keyboard_number_edit.h"
#include "ui_keyboard_cam_modify_dlg.h"

#include "ServiceManager.h"

#include <QListView>

namespace {

const int kMaxCameraNo = 99999999;

} // namespace

KeyboardCamModifyDlg::KeyboardCamModifyDlg(QWidget* parent)
    : DialogEx(parent), ui(new Ui::KeyboardCamModifyDlg), m_llCameraId(-1), m_nInitNo(-1)
{
    ui->setupUi(this);
    ui->keyboardCode->SetNumRange(kMaxCameraNo, 1);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Edit Item"));
    // Names for the style sheet; the slots stay connected by the form's names.
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnOK->setObjectName(QStringLiteral("btnPublic"));
    ui->camName->setObjectName(QStringLiteral("editPublic"));
    // A plain list as the drop-down, so that the style sheet reaches its rows.
    ui->cbxStreamType->setView(new QListView(ui->cbxStreamType));
}

KeyboardCamModifyDlg::~KeyboardCamModifyDlg()
{
    delete ui;
}

void KeyboardCamModifyDlg::SetCameraInfo(const CNetKBCameraInfo& info, const QList<int>& lstUsed)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    ui->keyboardCode->setText(QString::number(info.nKeyboardNo));
    m_llCameraId = info.llCameraId;
    CCameraBean camera;
    pSvc->GroupGetCamera(m_llCameraId, camera);
    ui->camName->setText(QString::fromStdString(camera.m_strName));
    m_lstUsed = lstUsed;
    m_nInitNo = info.nKeyboardNo;

    // The low half of a group-camera id is its device's id.
    const DEV_ID lDev = static_cast<DEV_ID>(static_cast<qint32>(m_llCameraId & 0xFFFFFFFFLL));
    int nStreams = 0;
    pSvc->DevGetMaxStreamNum(lDev, nStreams);
    ui->cbxStreamType->clear();
    ui->cbxStreamType->addItem(tr("Main Stream"));
    if (nStreams == 2 || nStreams == 3)
        ui->cbxStreamType->addItem(tr("Sub Stream"));
    if (nStreams == 3)
        ui->cbxStreamType->addItem(tr("Third Stream"));
    // A stream the device no longer offers falls back to the main stream.
    if (info.nStreamType >= 0 && info.nStreamType < ui->cbxStreamType->count())
        ui->cbxStreamType->setCurrentIndex(info.nStreamType);
}

void KeyboardCamModifyDlg::on_btnOK_clicked()
{
    const int nNumber =
        TakeKeyboardNumber(ui->keyboardCode, m_nInitNo, m_lstUsed, tr("Please enter a keyboard number."),
                           tr("The keyboard number already exists. Please try again."));
    if (nNumber < 0)
        return;
    CNetKBCameraInfo info;
    info.nKeyboardNo = nNumber;
    info.llCameraId = m_llCameraId;
    info.nStreamType = ui->cbxStreamType->currentIndex();
    emit sendCurrentCamInfo(info);
    accept();
}

void KeyboardCamModifyDlg::on_btnCancel_clicked()
{
    close();
}
