/*
 * Shows the managed decoders and keeps the list current. Events reach Update and are queued onto
 * the page's thread as update_signal. They then start a single-shot timer whose timeout rebuilds
 * m_lstDevices from the library and refreshes the model. Add and edit open DevDecoderInfo, and
 * deletion is one library call on this thread. Decoders found by the discovery panel are added by
 * a DevAddDcThread, whose refusals OnTaskDone reports.
 */
#include "dev_decoder.h"
#include "svc_access.h"

#include "decoder_dev_model_ex.h"
#include "dev_add_dc_thread.h"
#include "dev_decoder_info.h"
#include "dev_search_form.h"
#include "device_page_util.h"
#include "my_messag_box.h"
#include "no_focus_delegate.h"
#include "pop_info.h"
#include "search_edit.h"
#include "tableviewex.h"
#include "txt_err_code.h"
#include "txt_rc.h"
#include "ui_dev_decoder.h"

#include "ServiceManager.h"

#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QTimer>

#include <list>

DevDecoder::DevDecoder(QWidget* parent)
    : WaitTaskWidget(parent, true, false), ui(new Ui::DevDecoder), m_pModel(nullptr), m_pActCfg(nullptr),
      m_pReloadTimer(nullptr)
{
    ui->setupUi(this);
    ui->oSearch->SetMode(1);
    ui->oTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->Divider->setObjectName(QStringLiteral("SearchDivider"));
    ui->btnAdd->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QString(), QString());
    ui->btnEdit->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QString(), QString());
    ui->btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QString(), QString());
    ui->btnCfg->SetIcons(QStringLiteral(":/pic/button/config.png"), QString(), QString());

    SetSearchListVisible(true);

    // The model keeps a pointer to m_lstDevices, not a copy, so the list must outlive it; the
    // destructor detaches and deletes the model first.
    m_pModel = new DecoderDevModelEx(ui->oTableView, &m_lstDevices, nullptr);
    ui->oTableView->setModel(m_pModel);
    ui->oTableView->setItemDelegate(new NoFocusDelegate(ui->oTableView));
    // One width per column in Column order; the loop reads ColCount entries, which is six.
    const int aWidths[] = {25, 220, 220, 220, 200, 180};
    for (int nColumn = 0; nColumn < DecoderDevModelEx::ColCount; ++nColumn)
        ui->oTableView->setColumnWidth(nColumn, aWidths[nColumn]);
    ui->oTableView->SetStretchColumn(DecoderDevModelEx::ColName);

    m_pActCfg = new QAction(tr("Configuration"), this);
    connect(m_pActCfg, &QAction::triggered, this, &DevDecoder::on_remoteCfg);

    connect(ui->oTableView, &QWidget::customContextMenuRequested, this, &DevDecoder::show_ViewContextMenu);
    connect(ui->oTableView, &QAbstractItemView::entered, this, &DevDecoder::mouseEnterRecView);
    connect(ui->oTableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &DevDecoder::onTableViewHeaderClicked);
    connect(ui->oSearchWidget, &SearchEdit::input_changed, this, &DevDecoder::onFilter);
    connect(ui->oSearch, &DevSearchForm::click_title, this, &DevDecoder::on_pushButton_clicked);
    connect(ui->oSearch, &DevSearchForm::add_to_group, this, &DevDecoder::addToGroup_slot);

    // Every status event asks for a reload; a burst of them costs one.
    m_pReloadTimer = new QTimer(this);
    m_pReloadTimer->setObjectName(QStringLiteral("reloadTimer"));
    // Single shot, and OnUpdate only starts it when idle, so a burst ends in one ReloadDevList.
    // For example, events at 0, 100 and 300 ms with a 500 ms interval give one reload at 500 ms.
    m_pReloadTimer->setSingleShot(true);
    m_pReloadTimer->setInterval(kCoalesceMs);
    connect(m_pReloadTimer, &QTimer::timeout, this, &DevDecoder::ReloadDevList);
    // Queued so that OnUpdate, and with it the timer, runs on the page's thread whichever thread
    // Update is called on.
    connect(this, &DevDecoder::update_signal, this, &DevDecoder::OnUpdate, Qt::QueuedConnection);

    // The first list is read before events are attached; any later event asks for a full reload
    // anyway.
    ReloadDevList();
    Svc()->AttachServiceEvent(this, EVENT_GROUP_DEVICE);
}

DevDecoder::~DevDecoder()
{
    // Events are detached first, so no new one is queued while the model and form are torn down.
    Svc()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
    disconnect(ui->oSearchWidget, nullptr, this, nullptr);
    ui->oTableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void DevDecoder::Update(CEventBean& event)
{
    if (event.m_nEventType == EVENT_DEV_STATUS || event.m_nEventType == EVENT_DEV_LIST)
        emit update_signal();
}

void DevDecoder::OnUpdate()
{
    if (!m_pReloadTimer->isActive())
        m_pReloadTimer->start();
}

void DevDecoder::ReloadDevList()
{
    // The list is emptied first. If the library refuses the id list, the table ends up empty and
    // the error is shown, and ids whose record cannot be read are skipped.
    m_lstDevices.clear();
    std::list<DEV_ID> lstIds;
    const int nResult = Svc()->DevGetDeviceList(1, lstIds);
    if (nResult != 0) {
        DevicePageUtil::ShowMessage(0, DevicePageUtil::ErrorText(nResult));
        lstIds.clear();
    }
    for (DEV_ID lId : lstIds) {
        CDeviceBean dev;
        if (Svc()->DevGetElement(lId, dev) == 0)
            m_lstDevices.append(dev);
    }
    m_pModel->Refresh();
    ui->lblNum->setText(tr("Managed Device(%1)").arg(m_lstDevices.size()));
}

void DevDecoder::on_btnAdd_clicked()
{
    // The limit is checked against the listed decoders, so with 32 listed no dialog opens.
    if (m_lstDevices.size() >= kMaxDevices) {
        DevicePageUtil::ShowMessage(1, tr("The number of decoding devices reached the upper limit."));
        return;
    }
    DevDecoderInfo dlg(this);
    // Null puts the dialog in add mode; the table is not reloaded here.
    dlg.SetDevice(nullptr);
    dlg.exec();
}

void DevDecoder::on_btnEdit_clicked()
{
    // Editing needs exactly one checked device; none or several give the same prompt.
    if (m_pModel->CheckedIds().size() != 1) {
        DevicePageUtil::ShowMessage(0, tr("Please select a device."));
        return;
    }
    const CDeviceBean* pDev = m_pModel->FirstCheckedDevice();
    // A checked id that is missing from the list gives null, and while the add button is disabled
    // nothing is edited.
    if (!pDev || !ui->btnAdd->isEnabled())
        return;
    const CDeviceBean copy = *pDev;
    DevDecoderInfo dlg(this);
    dlg.SetDevice(&copy);
    dlg.exec();
}

void DevDecoder::on_oTableView_doubleClicked(QModelIndex /*index*/)
{
    on_btnEdit_clicked();
}

void DevDecoder::on_btnDel_clicked()
{
    const QList<qint64> lstChecked = m_pModel->CheckedIds();
    if (lstChecked.isEmpty()) {
        DevicePageUtil::ShowMessage(0, tr("Please select one or more devices."));
        return;
    }
    if (MyMessagBox::ShowMsg(1, tr("Deleting the device may affect existing services. Continue?")) != 1)
        return;
    // The deletion is one library call made on this thread.
    std::list<DEV_ID> lstIds(lstChecked.begin(), lstChecked.end());
    const int nResult = Svc()->DevDelElements(lstIds);
    if (nResult != 0) {
        DevicePageUtil::ShowMessage(0, DevicePageUtil::ErrorText(nResult));
        return;
    }
    // Checks are cleared only after success; a refusal keeps them for a retry.
    m_pModel->SetCheckedIds(QList<qint64>());
    ui->oTableView->viewport()->update();
}

void DevDecoder::on_btnCfg_clicked()
{
    if (m_pModel->CheckedIds().size() != 1) {
        DevicePageUtil::ShowMessage(0, tr("Please select a device."));
        return;
    }
    if (const CDeviceBean* pDev = m_pModel->FirstCheckedDevice())
        Svc()->DevGotoRemoteConfig(pDev->m_lDevId, 0);
}

void DevDecoder::on_remoteCfg()
{
    on_btnCfg_clicked();
}

void DevDecoder::show_ViewContextMenu(QPoint /*pos*/)
{
    const QModelIndex current = ui->oTableView->currentIndex();
    // The menu follows the current index, not the clicked point; a row past the end of the list
    // gives no menu.
    if (!current.isValid() || current.row() >= m_lstDevices.size())
        return;
    QMenu menu;
    // Only an online decoder gets Configuration; otherwise the menu opens empty.
    if (IsOnlineStatus(m_lstDevices.at(current.row()).m_nStatus))
        menu.addAction(m_pActCfg);
    menu.exec(QCursor::pos());
}

void DevDecoder::addToGroup_slot(ORG_ID /*lGroupId*/, QList<CDeviceBean>& oDevList)
{
    // A negative result means there is no room and starts nothing; otherwise it is the number of
    // places left, which caps the task.
    const int nFree = DevicePageUtil::RoomFor(1, kMaxDevices, oDevList.size(),
                                              tr("The number of decoding devices reached the upper limit."));
    // The group id is unused, so decoders are added into no group.
    if (nFree >= 0)
        StartTask(new DevAddDcThread(oDevList, nFree));
}

void DevDecoder::OnTaskDone(int /*nResult*/, TaskThread* pThread)
{
    // Only the decoder add task is reported; its result code is not used, since DoTask always
    // returns 0.
    auto* pAdd = qobject_cast<DevAddDcThread*>(pThread);
    if (pAdd && pAdd->GetRefusedCount() > 0) {
        DevicePageUtil::ShowMessage(0, tr("%1 device(s) could not be added: %2")
                                           .arg(pAdd->GetRefusedCount())
                                           .arg(DevicePageUtil::ErrorText(pAdd->GetFirstRefusal())));
    }
}

void DevDecoder::onTableViewHeaderClicked(int nColumn)
{
    if (nColumn == DecoderDevModelEx::ColCheck)
        m_pModel->ToggleCheckAll();
}

void DevDecoder::mouseEnterRecView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void DevDecoder::onFilter(QString str)
{
    m_pModel->Filter(str);
}

void DevDecoder::SetSearchListVisible(bool bVisible)
{
    ui->oSearch->SetListVisible(bVisible);
    ui->pushButton->setStyleSheet(DevSearchForm::DividerStyle(bVisible));
}

void DevDecoder::on_pushButton_clicked()
{
    SetSearchListVisible(!ui->oSearch->IsListVisible());
}

void DevDecoder::UpdatePermission()
{
    // A query result of 1 grants management, and the four buttons and the discovery panel follow
    // it.
    const bool bAllowed = Svc()->SessionQueryUserPermission(kPermManageDevices) == 1;
    TxtRc::SetRight(ui->btnAdd, bAllowed);
    TxtRc::SetRight(ui->btnCfg, bAllowed);
    TxtRc::SetRight(ui->btnDel, bAllowed);
    TxtRc::SetRight(ui->btnEdit, bAllowed);
    ui->oSearch->UpdatePermission();
}
