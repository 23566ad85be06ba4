/*
 * Lists local pictures per channel in a tree and links that tree both ways with a picture viewer.
 * RefreshTree rebuilds the rows from the view's own map and stores each picture's address in its
 * row. PictureOf maps a row back to a picture only after finding that address in the map. A click
 * or double click emits picture_preview with the picture's channel and its position in the
 * channel's list. PictureChanged does the reverse and makes the row of a given position current.
 */
#include "playback_picture_view.h"
#include "ui_playback_picture_view.h"

#include "local_time_format.h"
#include "treemodel.h"
#include "treeviewex.h"

#include "ServiceManager.h"

#include <QScrollBar>

namespace {

const int kDelegatePlain = 4;

} // namespace

PlaybackPictureView::PlaybackPictureView(QWidget* parent)
    : QWidget(parent), ui(new Ui::PlaybackPictureView), m_pModel(nullptr)
{
    ui->setupUi(this);
    m_pModel = new TreeModel(ui->treeView, false, false, false, false, kDelegatePlain, nullptr);
    ui->treeView->setModel(m_pModel);
    connect(ui->treeView, &TreeViewEx::click_left_button, this, &PlaybackPictureView::on_pushTreeItemButton);
    connect(ui->treeView, &TreeViewEx::mouse_double_click, this, &PlaybackPictureView::OnTreeDoubleClicked);
    ui->treeView->SetButtonAlignRight(true);
    ui->treeView->setObjectName(QStringLiteral("RecordTreeList"));
    ui->treeView->verticalScrollBar()->setObjectName(QStringLiteral("TimelineScrollbarVertical"));
    RefreshTree();
}

PlaybackPictureView::~PlaybackPictureView()
{
    disconnect(ui->treeView, nullptr, this, nullptr);
    ui->treeView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

CHN_ID PlaybackPictureView::ChannelOf(const CSnapBean& snap)
{
    // Packs lChnNo into the high 32 bits and lChnId into the low 32; going through quint32 keeps a
    // negative value from spreading sign bits, so lChnNo 2 and lChnId 5 give 0x0000000200000005.
    return static_cast<CHN_ID>((static_cast<quint64>(static_cast<quint32>(snap.lChnNo)) << 32) |
                               static_cast<quint32>(snap.lChnId));
}

void PlaybackPictureView::SetPictures(const std::map<CHN_ID, SNAP_LIST>& mapPictures)
{
    if (&mapPictures != &m_mapPictures)
        m_mapPictures = mapPictures;
    RefreshTree();
}

void PlaybackPictureView::Clear()
{
    m_mapPictures.clear();
    RefreshTree();
}

void PlaybackPictureView::RefreshTree()
{
    m_pModel->BeginUpdate(true);
    CServiceManager* pSvc = CServiceManager::GetInstance();
    LocalTimeFormat timeText;
    const QString strIcon = QStringLiteral(":/pic/button/picture_active.png");
    for (const auto& entry : m_mapPictures) {
        // Channels with no pictures get no row at all.
        if (entry.second.empty())
            continue;
        CChannelBean chn;
        if (pSvc->GetChnInfo(entry.first, chn) != 0)
            continue;
        TreeItem chnProto;
        chnProto.m_bean.m_strText = QString::fromUtf8(chn.m_strChnName.c_str());
        chnProto.m_bean.m_nNodeType = TREE_NODE_CAMERA;
        chnProto.m_bean.m_varData = static_cast<qlonglong>(entry.first);
        TreeItem* pChnItem = m_pModel->AddItem(chnProto, nullptr);
        for (const CSnapBean& snap : entry.second) {
            TreeItem picProto;
            picProto.m_bean.m_strText = timeText.Format(snap.lSnapTime);
            // Stored as qlonglong; PictureChanged hands SetCurrentItem the same type, so the two
            // values can match.
            picProto.m_bean.m_varData = static_cast<qlonglong>(reinterpret_cast<quintptr>(&snap));
            picProto.m_strIcon = strIcon;
            m_pModel->AddItem(picProto, pChnItem);
        }
    }
    m_pModel->EndUpdate(false, true);
}

const CSnapBean* PlaybackPictureView::PictureOf(const TreeItem* pItem) const
{
    // Channel rows hold a channel id, not an address.
    if (!pItem || pItem->m_bean.m_nNodeType == TREE_NODE_CAMERA)
        return nullptr;
    const auto* pWanted =
        reinterpret_cast<const CSnapBean*>(static_cast<quintptr>(pItem->m_bean.m_varData.toLongLong()));
    // The address is trusted only while it names a picture the view holds.
    for (const auto& entry : m_mapPictures) {
        for (const CSnapBean& snap : entry.second) {
            if (&snap == pWanted)
                return &snap;
        }
    }
    return nullptr;
}

void PlaybackPictureView::Preview(const QModelIndex& index)
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.model() != m_pModel)
        return;
    const CSnapBean* pSnap = PictureOf(static_cast<const TreeItem*>(index.internalPointer()));
    if (!pSnap)
        return;
    const CHN_ID lChnId = ChannelOf(*pSnap);
    // The channel and row are read before the rebuild, because afterwards the index may no longer
    // name a live row; a picture's row under its channel is its place in that channel's list.
    const int nRow = index.row();
    RefreshTree();
    emit picture_preview(lChnId, nRow);
}

void PlaybackPictureView::on_pushTreeItemButton(long lButton, QModelIndex& index)
{
    Q_UNUSED(lButton);
    Preview(index);
}

void PlaybackPictureView::OnTreeDoubleClicked(QModelIndex& index)
{
    Preview(index);
}

void PlaybackPictureView::PictureChanged(CHN_ID lChnId, int nIndex)
{
    if (m_mapPictures.empty())
        return;
    auto it = m_mapPictures.find(lChnId);
    // An unknown channel, an empty list or an out-of-range position leaves the current row as it
    // is; position 3 of a two-picture list does nothing.
    if (it == m_mapPictures.end() || it->second.empty() || nIndex < 0 || nIndex >= static_cast<int>(it->second.size()))
        return;
    const CSnapBean& wanted = *std::next(it->second.cbegin(), nIndex);
    // Selects the first picture equal to the one at nIndex, which is that picture unless an
    // earlier one compares equal to it.
    for (const CSnapBean& snap : it->second) {
        if (snap == wanted) {
            m_pModel->SetCurrentItem(static_cast<qlonglong>(reinterpret_cast<quintptr>(&snap)), TREE_NODE_ANY);
            return;
        }
    }
}
