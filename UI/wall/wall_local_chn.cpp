/*
 * Lists, as a drag source, the input channels of the decoders bound to one wall. SetWall gathers
 * each decoder that appears in the wall's bindings, and RebuildTree adds the online decoders that
 * have inputs, each with its inputs below it. Service events arrive in Update, which only emits
 * update_signal; the queued connection runs OnUpdate later from the widget's event loop, and
 * OnUpdate reruns SetWall. The filter text is kept and applied again after every rebuild.
 */
#include "wall_local_chn.h"
#include "ui_wall_local_chn.h"

#include "search_edit.h"
#include "treemodel.h"
#include "treeviewex.h"

#include "ServiceManager.h"
#include "VideoWallBeans.h"

namespace {

// The service event types that lead to a rebuild; see Update.
const int kEventDecoders = 40;
const int kEventDecoderChannels = 41;
const int kEventWalls = 44;
const int kDevTypeAdu = 128;

} // namespace

WallLocalChn::WallLocalChn(QWidget* parent)
    : QWidget(parent), ui(new Ui::WallLocalChn), m_pModel(nullptr), m_lWallId(-1)
{
    ui->setupUi(this);
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &WallLocalChn::on_Filter);
    // Queued, so a service callback never rebuilds the tree inside Update itself.
    connect(this, &WallLocalChn::update_signal, this, &WallLocalChn::OnUpdate, Qt::QueuedConnection);
    m_pModel = new TreeModel(ui->treeView, false, false, true, false, 0, nullptr);
    ui->treeView->setModel(m_pModel);
    // offline inputs can still be dragged; decoders cannot, as they have children
    ui->treeView->SetDragEnabled(true, false, false);
    // Both event groups are detached in the destructor before the model is deleted.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DECODER);
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_WALL);
}

WallLocalChn::~WallLocalChn()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DECODER);
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_WALL);
    disconnect(ui->oSearchEdit, nullptr, this, nullptr);
    // The view lets go of the model before the model is deleted.
    ui->treeView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

QString WallLocalChn::InputIcon(int nInputType, int nStatus)
{
    // Input types 0 to 6 pick an icon, and any other type gets an empty path. Type 2 gives
    // ":/pic/tree_node/HDMI.png" when online and "HDMI_offline.png" otherwise.
    static const char* const kKinds[] = {"BNC", "VGA", "HDMI", "DVI_D", "DVI_I", "DP", "SDI"};
    if (nInputType < 0 || nInputType > 6)
        return QString();
    return QStringLiteral(":/pic/tree_node/%1%2.png")
        .arg(QLatin1String(kKinds[nInputType]), IsOnlineStatus(nStatus) ? QString() : QStringLiteral("_offline"));
}

void WallLocalChn::SetWall(WALL_ID lWallId)
{
    m_lWallId = lWallId;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CVideoWallInfo wall;
    pSvc->VideoWallGetWall(lWallId, wall);
    // Rebuilt from scratch each time. A decoder bound through several channels is entered once,
    // and channels whose info cannot be read are skipped.
    m_mapDecoder.clear();
    for (const auto& kv : wall.m_mapBind) {
        CChannelBean chn;
        chn.m_nChnType = CHN_TYPE_DECODE;
        if (pSvc->GetChnInfo(kv.second.m_lChnId, chn) != 0)
            continue;
        if (m_mapDecoder.count(chn.m_lDevId))
            continue;
        CDeviceBean dev;
        pSvc->DevGetElement(chn.m_lDevId, dev);
        m_mapDecoder[chn.m_lDevId] = dev;
    }
    RebuildTree();
}

void WallLocalChn::RebuildTree()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    m_pModel->BeginUpdate(true);
    for (const auto& kv : m_mapDecoder) {
        const CDeviceBean& dev = kv.second;
        // Offline decoders, and decoders whose input list fails or is empty, get no node.
        if (!IsOnlineStatus(dev.m_nStatus))
            continue;
        // The member list is reused for each decoder, so it is cleared first.
        m_lstChannel.clear();
        if (pSvc->DevGetChannelList(kv.first, CHN_TYPE_DEC_INPUT, 0, m_lstChannel) != 0 || m_lstChannel.empty())
            continue;
        TreeItem decoder;
        // The decoder id is stored narrowed to int, while inputs store their channel id as
        // qlonglong.
        decoder.m_bean.m_varData = QVariant::fromValue<int>(static_cast<int>(kv.first));
        decoder.m_bean.m_strText = QString::fromStdString(dev.m_strName);
        decoder.m_bean.m_nNodeType = TREE_NODE_DEVICE;
        decoder.m_bean.m_nState = dev.m_nStatus;
        decoder.m_strIcon = dev.m_nDevType == kDevTypeAdu ? QStringLiteral(":/pic/tree_node/dev_ADU.png")
                                                          : QStringLiteral(":/pic/tree_node/dev_dc.png");
        TreeItem* pDecoder = m_pModel->AddItem(decoder, nullptr);
        for (const CChannelBean& chn : m_lstChannel) {
            TreeItem input;
            input.m_bean.m_varData = QVariant::fromValue<qlonglong>(chn.m_lChnId);
            input.m_bean.m_strText = QString::fromStdString(chn.m_strChnName);
            // the node counts as online so that an offline input can still be dragged; only its
            // icon tells that it is offline
            input.m_bean.m_nNodeType = TREE_NODE_OUTPUT;
            input.m_bean.m_nState = 0;
            input.m_strIcon = InputIcon(chn.m_nInputType, chn.m_nStatus);
            m_pModel->AddItem(input, pDecoder);
        }
    }
    m_pModel->EndUpdate(true, true);
    // Rebuilding replaces every item, so a non-empty filter is applied again.
    if (!m_strFilter.isEmpty())
        m_pModel->SetFilter(m_strFilter);
}

void WallLocalChn::Update(CEventBean& event)
{
    switch (event.m_nEventType) {
    case kEventDecoders:
    case kEventDecoderChannels:
        emit update_signal();
        break;
    case kEventWalls:
        // Only the low 32 bits of m_lParam1 are compared, sign-extended, so a parameter of
        // 0x100000005 matches wall 5.
        if (static_cast<qint64>(static_cast<qint32>(event.m_lParam1)) == m_lWallId.load())
            emit update_signal();
        break;
    default:
        break;
    }
}

void WallLocalChn::OnUpdate()
{
    // Until SetWall has given a wall id, updates are ignored.
    if (m_lWallId.load() != -1)
        SetWall(m_lWallId.load());
}

void WallLocalChn::on_Filter(QString str)
{
    m_pModel->SetFilter(str);
    // The filter is kept so RebuildTree can apply it again.
    m_strFilter = str;
}
