/*
 * Fills a tree with decoder devices and their decoding channels, draggable into the wall editor.
 * For DX walls a combo box picks one ADU or CDU device and the tree shows that device alone. For
 * DC and card walls every eligible device is listed, with channels kept by output format.
 * LoadDevices caches device records in m_mapDevice, and decoder events reach OnUpdate through a
 * queued signal to reload everything.
 */
#include "decoder_panel.h"
#include "ui_decoder_panel.h"

#include "search_edit.h"
#include "treemodel.h"
#include "treeviewex.h"

#include "ServiceManager.h"
#include "VideoWallBeans.h"

#include <QCoreApplication>
#include <QDebug>
#include <QListView>
#include <QThread>

#include <algorithm>

namespace {

const int kNoFormat = 27;
const int kEventDecoders = 40;
const int kEventDecoderChannels = 41;
const int kDevAdu = 128;
const int kDevCdu = 129;
const int kDevCard = 512;
const unsigned kDcBits = 0x004 | 0x008 | 0x200;

} // namespace

DecoderPanel::DecoderPanel(QWidget* parent)
    : QWidget(parent), ui(new Ui::DecoderPanel), m_pModel(nullptr), m_nFmt(kNoFormat), m_nWallType(VIDEOWALL_TYPE_DC),
      m_bNewWall(true)
{
    ui->setupUi(this);
    ui->cbxDevType->setView(new QListView(ui->cbxDevType));
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &DecoderPanel::on_Filter);
    connect(ui->cbxDevType, QOverload<int>::of(&QComboBox::activated), this, &DecoderPanel::OnAduChanged);
    m_pModel = new TreeModel(ui->treeView, false, true, false, false, 0, nullptr);
    ui->treeView->setModel(m_pModel);
    ui->treeView->SetDragEnabled(true, false, false);
    // The queued connection makes OnUpdate run later from this object's event loop instead of
    // inside Update.
    connect(this, &DecoderPanel::update_signal, this, &DecoderPanel::OnUpdate, Qt::QueuedConnection);
    LoadDevices();
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DECODER);
}

DecoderPanel::~DecoderPanel()
{
    // Detaching first stops event delivery before the model and form are torn down.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DECODER);
    disconnect(ui->oSearchEdit, nullptr, this, nullptr);
    ui->treeView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void DecoderPanel::LoadDevices()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // The cache is cleared first, so a failed list leaves no devices at all; a device whose
    // details fail to load is skipped.
    m_mapDevice.clear();
    std::list<DEV_ID> lstIds;
    if (int rc = pSvc->DevGetDeviceList(DEVICE_TYPE_DECODE, lstIds)) {
        qDebug() << "DevGetDCDeviceList failed! " << rc;
        return;
    }
    for (DEV_ID lId : lstIds) {
        CDeviceBean dev;
        if (pSvc->DevGetElement(lId, dev) == 0)
            m_mapDevice[lId] = dev;
    }
}

void DecoderPanel::InitPanel(int nWallType, bool bNewWall)
{
    m_nWallType = nWallType;
    m_bNewWall = bNewWall;
    LoadDevices();
    const bool bDx = nWallType == VIDEOWALL_TYPE_DX;
    ui->cbxDevType->setVisible(bDx);
    ui->oSearchEdit->setVisible(!bDx);
    // bNewWall becomes the limit check, so for a new wall the ADUs already at their maximum number
    // of walls are left out.
    if (bDx)
        RefreshAduList(bNewWall);
    else
        LoadDecoderTree(false);
}

DEV_ID DecoderPanel::SelectedAdu() const
{
    return ui->cbxDevType->currentIndex() >= 0 ? ui->cbxDevType->currentData().toLongLong() : 0;
}

void DecoderPanel::RefreshAduList(bool bCheckWallLimit)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // Read before clear, which drops the current selection.
    const DEV_ID lTaken = SelectedAdu();
    ui->cbxDevType->clear();
    for (const auto& kv : m_mapDevice) {
        if (kv.second.m_nDevType != kDevAdu && kv.second.m_nDevType != kDevCdu)
            continue;
        if (bCheckWallLimit) {
            CADUCapability cap;
            pSvc->DxDevGetCap(kv.first, cap);
            // A device whose wall count equals or exceeds its m_nMaxWall is logged and not listed.
            if (pSvc->VideoWallGetDevWallNum(kv.first) >= cap.m_nMaxWall) {
                CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 1,
                                        "UI/decoder_panel", __LINE__,
                                        QStringLiteral("Adu %1 reach max wall %2").arg(kv.first).arg(cap.m_nMaxWall));
                continue;
            }
        }
        // Ids are stored as int, and every findData casts the id the same way so that the
        // QVariants compare equal.
        ui->cbxDevType->addItem(QString::fromStdString(kv.second.m_strName), static_cast<int>(kv.first));
    }
    // When the earlier ADU is still listed, it is reselected and loaded without emitting
    // adu_changed, since the choice has not changed.
    if (lTaken >= 1) {
        const int nIndex = ui->cbxDevType->findData(static_cast<int>(lTaken));
        if (nIndex >= 0) {
            ui->cbxDevType->setCurrentIndex(nIndex);
            LoadAduTree(lTaken, false);
            return;
        }
        // a locked choice does not move to another ADU
        ui->cbxDevType->setCurrentIndex(ui->cbxDevType->isEnabled() && ui->cbxDevType->count() > 0 ? 0 : -1);
    }
    // Otherwise listeners are told of the current ADU before the tree is rebuilt.
    const DEV_ID lId = SelectedAdu();
    emit adu_changed(lId);
    LoadAduTree(lId, false);
}

TreeItem* DecoderPanel::AddDeviceNode(const CDeviceBean& dev)
{
    const bool bOnline = IsOnlineStatus(dev.m_nStatus);
    QString strKind = QStringLiteral("dev_dc");
    if (m_nWallType == VIDEOWALL_TYPE_DX)
        strKind = QStringLiteral("dev_ADU");
    else if (m_nWallType == VIDEOWALL_TYPE_CARD)
        strKind = QStringLiteral("dev_decard");
    TreeItem node;
    node.m_bean.m_varData = QVariant::fromValue<qlonglong>(dev.m_lDevId);
    node.m_bean.m_strText = QString::fromStdString(dev.m_strName);
    node.m_bean.m_nNodeType = TREE_NODE_DEVICE;
    node.m_bean.m_nState = dev.m_nStatus;
    node.m_strIcon =
        QStringLiteral(":/pic/tree_node/%1%2.png").arg(strKind, bOnline ? QString() : QStringLiteral("_offline"));
    return m_pModel->AddItem(node, nullptr);
}

void DecoderPanel::AddChannelNode(const CChannelBean& chn, TreeItem* pParent)
{
    TreeItem node;
    node.m_bean.m_varData = QVariant::fromValue<qlonglong>(chn.m_lChnId);
    node.m_bean.m_strText = QString::fromStdString(chn.m_strChnName);
    node.m_bean.m_nNodeType = TREE_NODE_DECODE;
    node.m_bean.m_nState = chn.m_nStatus2;
    node.m_strIcon = QStringLiteral(":/pic/tree_node/chn_dc.png");
    qint32 nStatus = 0;
    // A directly connected receiver fills nStatus; with no receiver it stays 0 and the channel
    // gets no bind mark.
    emit get_decchn_status(chn.m_lChnId, nStatus);
    if (nStatus == 1)
        node.m_lstStatusIcon.append(QStringLiteral(":/pic/status/res_bind.png"));
    m_pModel->AddItem(node, pParent);
}

void DecoderPanel::LoadAduTree(DEV_ID lAdu, bool bKeepState)
{
    m_pModel->BeginUpdate(bKeepState);
    auto it = m_mapDevice.find(lAdu);
    // An id absent from the cache leaves the tree empty, and an offline device is shown without
    // channels.
    if (it != m_mapDevice.end()) {
        TreeItem* pDevice = AddDeviceNode(it->second);
        std::list<CChannelBean> lstChn;
        if (IsOnlineStatus(it->second.m_nStatus) &&
            CServiceManager::GetInstance()->DevGetChannelList(lAdu, CHN_TYPE_DECODE, 0, lstChn) == 0) {
            for (const CChannelBean& chn : lstChn)
                AddChannelNode(chn, pDevice);
        }
    }
    m_pModel->EndUpdate(true, bKeepState);
    if (!m_strFilter.isEmpty())
        m_pModel->SetFilter(m_strFilter);
}

void DecoderPanel::LoadDecoderTree(bool bKeepState)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    m_pModel->BeginUpdate(bKeepState);
    for (const auto& kv : m_mapDevice) {
        const int nType = kv.second.m_nDevType;
        bool bEligible = false;
        // kDcBits includes kDevCard, so a card device qualifies for a DC wall only when
        // CheckDecDevWallExist reports 0 for card walls; a card wall takes card devices only when
        // it reports 0 for DC walls.
        if (m_nWallType == VIDEOWALL_TYPE_DC)
            bEligible = (static_cast<unsigned>(nType) & kDcBits) != 0 &&
                        (nType != kDevCard || pSvc->CheckDecDevWallExist(kv.first, VIDEOWALL_TYPE_CARD) == 0);
        else if (m_nWallType == VIDEOWALL_TYPE_CARD)
            bEligible = nType == kDevCard && pSvc->CheckDecDevWallExist(kv.first, VIDEOWALL_TYPE_DC) == 0;
        if (!bEligible)
            continue;
        // The device node is added before its channels are checked, so a device with no matching
        // channel still appears.
        TreeItem* pDevice = AddDeviceNode(kv.second);
        std::list<CChannelBean> lstChn;
        if (!IsOnlineStatus(kv.second.m_nStatus) || pSvc->DevGetChannelList(kv.first, CHN_TYPE_DECODE, 0, lstChn) != 0)
            continue;
        for (const CChannelBean& chn : lstChn) {
            const auto& fmts = chn.m_listDecFmt;
            const bool bShown =
                m_nFmt == kNoFormat ? !fmts.empty() : std::find(fmts.begin(), fmts.end(), m_nFmt) != fmts.end();
            if (bShown)
                AddChannelNode(chn, pDevice);
        }
    }
    m_pModel->EndUpdate(true, bKeepState);
    if (!m_strFilter.isEmpty())
        m_pModel->SetFilter(m_strFilter);
}

void DecoderPanel::SelectAdu(DEV_ID lAdu)
{
    ui->cbxDevType->setCurrentIndex(ui->cbxDevType->findData(static_cast<int>(lAdu)));
    LoadAduTree(lAdu, false);
    // The combo is locked after loading and adu_changed is not emitted; RefreshAduList then keeps
    // the locked combo from moving to another ADU.
    ui->cbxDevType->setEnabled(false);
}

void DecoderPanel::SetResolution(int nFmt)
{
    m_nFmt = nFmt;
    // A DX tree does not filter by format, so it is not rebuilt.
    if (m_nWallType != VIDEOWALL_TYPE_DX)
        LoadDecoderTree(false);
}

void DecoderPanel::GetShownChannels(std::list<CHN_ID>& lstChannels) const
{
    // Ids are appended, and the caller's list is not cleared.
    QList<qlonglong> lstIds;
    m_pModel->GetShownIds(TREE_NODE_DECODE, lstIds, QModelIndex());
    for (qlonglong lId : lstIds)
        lstChannels.push_back(lId);
}

void DecoderPanel::Update(CEventBean& event)
{
    // Only the two decoder event types trigger a reload; other events are ignored.
    if (event.m_nEventType == kEventDecoders || event.m_nEventType == kEventDecoderChannels)
        emit update_signal();
}

void DecoderPanel::OnUpdate()
{
    // The current ADU is taken before InitPanel rebuilds the combo and is selected again
    // afterwards.
    const DEV_ID lTaken = m_nWallType == VIDEOWALL_TYPE_DX ? SelectedAdu() : -1;
    InitPanel(m_nWallType, m_bNewWall);
    if (lTaken > 0)
        ui->cbxDevType->setCurrentIndex(ui->cbxDevType->findData(static_cast<int>(lTaken)));
}

void DecoderPanel::OnAduChanged(int nIndex)
{
    Q_UNUSED(nIndex);
    // The value is -1 when nothing is selected; the tree is rebuilt before adu_changed so
    // receivers see the new channels.
    const DEV_ID lId = ui->cbxDevType->currentIndex() >= 0 ? ui->cbxDevType->currentData().toLongLong() : -1;
    LoadAduTree(lId, false);
    emit adu_changed(lId);
}

void DecoderPanel::OnChnStatusChanged()
{
    // bKeepState is true only on this path, so a status change refreshes the bind marks while
    // keeping the tree's state.
    if (m_nWallType == VIDEOWALL_TYPE_DX)
        LoadAduTree(SelectedAdu(), true);
    else
        LoadDecoderTree(true);
}

void DecoderPanel::on_Filter(QString str)
{
    // Stored so that each later rebuild applies it again; an empty text is not reapplied.
    m_pModel->SetFilter(str);
    m_strFilter = str;
}
