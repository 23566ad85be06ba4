#include "keyboard_xwwall_cfg.h"

#include "keyboard_xwwall_dlg.h"
#include "keyboard_xwwall_mod_dlg.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "ui_keyboard_xwwall_cfg.h"
#include "xwwall_info_model_ex.h"

#include "ServiceManager.h"

#include <QHeaderView>
#include <QShowEvent>

#include <list>

namespace {

// m_lParam3 of keyboard-update events about the walls
const long long kWallsChanged = 0x80;
const long long kWallsChangedToo = 0x8000;

} // namespace

KeyboardXWWallCfg::KeyboardXWWallCfg(QWidget* parent)
    : QWidget(parent), ui(new Ui::KeyboardXWWallCfg), m_pModel(nullptr)
{
    ui->setupUi(this);
    ui->btn_AddXWWallInfo->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QString(), QString());
    ui->btn_ModifyXWWallInfo->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QString(), QString());
    ui->btn_DelXWWallInfo->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QString(), QString());

    m_pModel = new XWWallInfoModelEx(ui->XWWallTableView, &m_lstWall, nullptr);
    m_pModel->sort(XWWallInfoModelEx::ColWall, Qt::AscendingOrder);
    ui->XWWallTableView->setModel(m_pModel);
    ui->XWWallTableView->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    ui->XWWallTableView->setColumnWidth(XWWallInfoModelEx::ColCheck, 25);
    ui->XWWallTableView->setColumnWidth(XWWallInfoModelEx::ColNumber, 100);
    ui->XWWallTableView->setColumnWidth(XWWallInfoModelEx::ColWall, 200);

    connect(ui->XWWallTableView, &QAbstractItemView::entered, this, &KeyboardXWWallCfg::mouseEnterXWWallInfoView);
    connect(ui->XWWallTableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &KeyboardXWWallCfg::onXWWallInfoViewHeaderClicked);
    connect(ui->frame_XWWallInfoSearch, &SearchEdit::input_changed, this, &KeyboardXWWallCfg::onFilter);
    connect(this, &KeyboardXWWallCfg::sendRefresh, this, &KeyboardXWWallCfg::refreshSlot, Qt::QueuedConnection);

    ui->XWWallTitle->setText(tr("DX Video Wall Relation"));
    LoadWalls();
    CServiceManager::GetInstance()->NetKBAttachDeviceUpdateEvent(this);
}

KeyboardXWWallCfg::~KeyboardXWWallCfg()
{
    // No callback may reach the list once it starts to go.
    CServiceManager::GetInstance()->NetKBDetachDeviceUpdateEvent(this);
    disconnect(ui->frame_XWWallInfoSearch, nullptr, this, nullptr);
    ui->XWWallTableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void KeyboardXWWallCfg::Update(CEventBean& event)
{
    if (event.m_lParam3 == kWallsChanged || event.m_lParam3 == kWallsChangedToo)
        emit sendRefresh();
}

void KeyboardXWWallCfg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A read that failed earlier (at start-up, before the log-in) must not leave the list empty.
    if (!event->spontaneous())
        Reload();
}

void KeyboardXWWallCfg::LoadWalls()
{
    std::list<CNetKBXWWallInfo> lstRead;
    const int rc = CServiceManager::GetInstance()->NetKBGetXWWall(lstRead);
    if (rc != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(rc), "", -1, ""));
    else
        m_lstWall.append(QList<CNetKBXWWallInfo>(lstRead.begin(), lstRead.end()));
    // Also after a failure: the caller may have emptied the list, and the view must know.
    m_pModel->Refresh();
}

void KeyboardXWWallCfg::Reload()
{
    m_lstWall.clear();
    LoadWalls();
}

void KeyboardXWWallCfg::refreshSlot()
{
    Reload();
}

void KeyboardXWWallCfg::on_btn_AddXWWallInfo_clicked()
{
    Keyboard_XWWall_Dlg dlg(this);
    const int nResult = dlg.exec();
    // Whatever the picker did, the checks of this list are over.
    m_pModel->m_lstChecked.clear();
    if (nResult != QDialog::Accepted) {
        ui->XWWallTableView->viewport()->update();
        return;
    }
    m_lstWall.clear();
    std::list<CNetKBXWWallInfo> lstRead;
    CServiceManager::GetInstance()->NetKBGetXWWall(lstRead);
    m_lstWall.append(QList<CNetKBXWWallInfo>(lstRead.begin(), lstRead.end()));
    m_pModel->Refresh();
}

void KeyboardXWWallCfg::on_btn_ModifyXWWallInfo_clicked()
{
    if (m_pModel->m_lstChecked.size() != 1) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select an item."), "", -1, ""));
        return;
    }
    const int nChecked = m_pModel->m_lstChecked.first();
    int nPos = -1;
    QList<int> lstUsed;
    for (int i = 0; i < m_lstWall.size(); ++i) {
        if (m_lstWall.at(i).nKeyboardNo == nChecked)
            nPos = i;
        lstUsed.append(m_lstWall.at(i).nKeyboardNo);
    }
    // The checked number may have left the list with a reload: there is nothing to edit.
    if (nPos < 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select an item."), "", -1, ""));
        return;
    }
    KeyboardXWWallModDlg dlg(this);
    connect(&dlg, &KeyboardXWWallModDlg::sendCurrentWallInfo, this, &KeyboardXWWallCfg::modifyXWWallIno);
    dlg.SetWallInfo(m_lstWall.at(nPos), lstUsed);
    if (dlg.exec() == QDialog::Accepted) {
        const int rc = CServiceManager::GetInstance()->NetKBModifyXWWall(m_editInfo);
        if (rc != 0) {
            // The list shows what the service keeps, never the refused values.
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(rc), "", -1, ""));
            Reload();
        } else if (nPos < m_lstWall.size()) {
            m_lstWall[nPos] = m_editInfo;
            m_pModel->Refresh();
        }
    }
    m_pModel->m_lstChecked.clear();
    ui->XWWallTableView->viewport()->update();
}

void KeyboardXWWallCfg::on_btn_DelXWWallInfo_clicked()
{
    if (m_pModel->m_lstChecked.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select one or more items."), "", -1, ""));
        return;
    }
    if (MyMessagBox::ShowMsg(1, tr("Do you want to delete it?")) != 1)
        return;
    QList<CNetKBXWWallInfo> lstGone;
    for (int nNumber : qAsConst(m_pModel->m_lstChecked)) {
        for (const CNetKBXWWallInfo& info : qAsConst(m_lstWall)) {
            if (info.nKeyboardNo == nNumber)
                lstGone.append(info);
        }
    }
    for (const CNetKBXWWallInfo& info : qAsConst(lstGone)) {
        const int rc = CServiceManager::GetInstance()->NetKBRemoveXWWall(info.nKeyboardNo);
        if (rc != 0) {
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(rc), "", -1, ""));
            break;
        }
        m_lstWall.removeAll(info);
    }
    m_pModel->m_lstChecked.clear();
    m_pModel->Refresh();
}

void KeyboardXWWallCfg::mouseEnterXWWallInfoView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void KeyboardXWWallCfg::onXWWallInfoViewHeaderClicked(int section)
{
    if (section == XWWallInfoModelEx::ColCheck)
        m_pModel->ToggleCheckAll();
}

void KeyboardXWWallCfg::onFilter(QString str)
{
    m_pModel->Filter(str);
}

void KeyboardXWWallCfg::modifyXWWallIno(CNetKBXWWallInfo& info)
{
    m_editInfo = info;
}

void KeyboardXWWallCfg::on_XWWallTableView_doubleClicked(QModelIndex index)
{
    Q_UNUSED(index);
    on_btn_ModifyXWWallInfo_clicked();
}
