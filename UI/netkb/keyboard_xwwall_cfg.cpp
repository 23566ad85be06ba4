/*
 * Runs the keyboard video-wall list. The constructor builds an XWWallInfoModelEx over m_lstWall
 * and hands it to SetUpList with the two wall-change codes. It then loads the list, and only after
 * that attaches to the service's update events. ReadEntries and ClearEntries fill and empty
 * m_lstWall for the base's Load and Reload. Add, Edit and Delete go to the service, then reread or
 * patch m_lstWall and refresh the model.
 */
#include "keyboard_xwwall_cfg.h"

#include "keyboard_xwwall_dlg.h"
#include "keyboard_xwwall_mod_dlg.h"
#include "ui_keyboard_xwwall_cfg.h"
#include "xwwall_info_model_ex.h"

#include "ServiceManager.h"

#include <list>

namespace {

// m_lParam3 of keyboard-update events about the walls
const long long kWallsChanged = 0x80;
// SetUpList receives both values; an event carrying either one is treated as being about this
// list.
const long long kWallsChangedToo = 0x8000;

} // namespace

KeyboardXWWallCfg::KeyboardXWWallCfg(QWidget* parent)
    : KeyboardNumberPanel(parent), ui(new Ui::KeyboardXWWallCfg), m_pModel(nullptr)
{
    ui->setupUi(this);
    ui->btn_AddXWWallInfo->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QString(), QString());
    ui->btn_ModifyXWWallInfo->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QString(), QString());
    ui->btn_DelXWWallInfo->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QString(), QString());

    // The model holds a pointer to m_lstWall and has no Qt parent; the destructor deletes it.
    m_pModel = new XWWallInfoModelEx(ui->XWWallTableView, &m_lstWall, nullptr);
    m_pModel->sort(XWWallInfoModelEx::ColWall, Qt::AscendingOrder);
    SetUpList(ui->XWWallTableView, m_pModel, ui->frame_XWWallInfoSearch, {kWallsChanged, kWallsChangedToo});
    ui->XWWallTableView->setColumnWidth(XWWallInfoModelEx::ColCheck, 25);
    ui->XWWallTableView->setColumnWidth(XWWallInfoModelEx::ColNumber, 100);
    ui->XWWallTableView->setColumnWidth(XWWallInfoModelEx::ColWall, 200);

    ui->XWWallTitle->setText(tr("DX Video Wall Relation"));
    Load();
    CServiceManager::GetInstance()->NetKBAttachDeviceUpdateEvent(this);
}

KeyboardXWWallCfg::~KeyboardXWWallCfg()
{
    // No callback may reach the list once it starts to go.
    CServiceManager::GetInstance()->NetKBDetachDeviceUpdateEvent(this);
    disconnect(ui->frame_XWWallInfoSearch, nullptr, this, nullptr);
    // The view lets go of the model before the model is deleted, so it never reaches a freed
    // model.
    ui->XWWallTableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

int KeyboardXWWallCfg::ReadEntries()
{
    std::list<CNetKBXWWallInfo> lstRead;
    const int rc = CServiceManager::GetInstance()->NetKBGetXWWall(lstRead);
    // On a failed read the list keeps what it had, and the service's code goes back to the caller.
    if (rc == 0)
        m_lstWall.append(QList<CNetKBXWWallInfo>(lstRead.begin(), lstRead.end()));
    return rc;
}

void KeyboardXWWallCfg::ClearEntries()
{
    m_lstWall.clear();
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
    // A failed read leaves the list empty; the next update event or showing reads it again.
    ClearEntries();
    ReadEntries();
    m_pModel->Refresh();
}

void KeyboardXWWallCfg::on_btn_ModifyXWWallInfo_clicked()
{
    QList<int> lstUsed;
    const int nPos = EntryToEdit(lstUsed);
    if (nPos < 0)
        return;
    KeyboardXWWallModDlg dlg(this);
    // The dialog's signal fills m_editInfo just before the dialog accepts, so an accepted exec
    // finds the edited entry there.
    connect(&dlg, &KeyboardXWWallModDlg::sendCurrentWallInfo, this, &KeyboardXWWallCfg::modifyXWWallIno);
    dlg.SetWallInfo(m_lstWall.at(nPos), lstUsed);
    if (dlg.exec() == QDialog::Accepted) {
        const int rc = CServiceManager::GetInstance()->NetKBModifyXWWall(m_editInfo);
        if (rc != 0) {
            // The list shows what the service keeps, never the refused values.
            ShowFailure(rc);
            Reload();
        } else if (nPos < m_lstWall.size()) {
            m_lstWall[nPos] = m_editInfo;
            m_pModel->Refresh();
        }
    }
    EndEdit();
}

void KeyboardXWWallCfg::on_btn_DelXWWallInfo_clicked()
{
    DeleteChecked([](int nNumber) { return CServiceManager::GetInstance()->NetKBRemoveXWWall(nNumber); });
}

void KeyboardXWWallCfg::modifyXWWallIno(CNetKBXWWallInfo& info)
{
    m_editInfo = info;
}

void KeyboardXWWallCfg::on_XWWallTableView_doubleClicked(QModelIndex index)
{
    Q_UNUSED(index);
    // The index is ignored: the edit works on the one checked entry, just as the Edit button does.
    on_btn_ModifyXWWallInfo_clicked();
}
