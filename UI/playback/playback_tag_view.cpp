/*
 * The view holds the page's tags in a channel-keyed map and rebuilds the whole tree from it after
 * each change. Each shown tag is also stored in a hash under its row's key text, so an action
 * reads the stored tag. RefreshTree is the single rebuild path. It remembers the current row,
 * skips channels the service cannot describe, highlights the tag last played as a span, and
 * selects a tag that SetAddedTag named. Playing runs through PlayTag, whose effect depends on the
 * type last given to SetPlaybackType.
 */
#include "playback_tag_view.h"
#include "svc_access.h"

#include "pop_info.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "ui_playback_tag_view.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QScrollBar>
#include <QThread>

namespace {

const int kDelegateRecordTags = 2;
// The id of each tag row's play button; on_pushTreeItemButton ignores any other id.
const int kTagBtnPlay = 0;
// Match the page's normal and tag playback types, the only two under which PlayTag acts.
const int kTagTypeNormal = 0;
const int kTagTypeTag = 100;

// Tag rows are built with the camera node type and channel rows with the device type, so the node
// type tells them apart.
bool IsTagRow(const TreeItem* pItem)
{
    return pItem && pItem->m_bean.m_nNodeType == TREE_NODE_CAMERA;
}

} // namespace

PlaybackTagView::PlaybackTagView(QWidget* parent)
    : QWidget(parent), ui(new Ui::PlaybackTagView), m_pModel(nullptr), m_nPlaybackType(kTagTypeNormal), m_nPlaySrc(0)
{
    ui->setupUi(this);
    m_pModel = new TreeModel(ui->treeView_tag, false, false, false, false, kDelegateRecordTags, nullptr);
    ui->treeView_tag->setModel(m_pModel);
    ui->treeView_tag->SetButtonAlignRight(true);
    ui->treeView_tag->SetExpandOnClick(true);
    ui->frame->setObjectName(QStringLiteral("PanelBackgroud3"));
    ui->treeView_tag->setObjectName(QStringLiteral("RecordTreeList"));
    ui->treeView_tag->verticalScrollBar()->setObjectName(QStringLiteral("TimelineScrollbarVertical"));
    connect(ui->treeView_tag, &TreeViewEx::click_left_button, this, &PlaybackTagView::on_pushTreeItemButton);
    connect(ui->treeView_tag, &TreeViewEx::mouse_double_click, this, &PlaybackTagView::OnTreeDoubleClicked);
}

PlaybackTagView::~PlaybackTagView()
{
    // The tree's signals are cut first so they cannot reach a view being destroyed. The model is
    // then detached from the tree before it is deleted, so the tree never holds a freed model.
    disconnect(ui->treeView_tag, nullptr, this, nullptr);
    ui->treeView_tag->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

QString PlaybackTagView::TagKey(const CPlaybackTagInfo& oTag)
{
    // Example: channel 5 with tag id "a" gives "5$a$" followed by the local time text. Two tags
    // that share channel, id and time share a key, and the hash keeps the last one inserted.
    return QString::number(oTag.lChnId) + QLatin1Char('$') + QString::fromUtf8(oTag.strTagId.c_str()) +
           QLatin1Char('$') + QString::fromUtf8(CCommonUtil::GetLocalTimeString(oTag.lTagTime).c_str());
}

void PlaybackTagView::SetPlaybackType(int nType)
{
    m_nPlaybackType = nType;
}

void PlaybackTagView::SetTagMap(const std::map<CHN_ID, RECORDTAG_LIST>& mapTags)
{
    // The guard allows passing the view's own map back, as GetTagMap's output could be.
    if (&mapTags != &m_mapTags)
        m_mapTags = mapTags;
    RefreshTree(true);
}

void PlaybackTagView::SetTagList(CHN_ID lChnId, QDate oDate, const RECORDTAG_LIST* pTagList, int nPlaySrc)
{
    m_nPlaySrc = nPlaySrc;
    int nDayStart = 0;
    int nDayEnd = 0;
    CCommonUtil::GetDayBeginEndTime(oDate, nDayStart, nDayEnd);
    RECORDTAG_LIST lstKept;
    // The day search returns tags at both ends of the day, so both ends belong to it.
    if (pTagList) {
        for (const CPlaybackTagInfo& tag : *pTagList) {
            if (tag.lTagTime >= nDayStart && tag.lTagTime <= nDayEnd)
                lstKept.push_back(tag);
        }
    }
    // The played-tag highlight is dropped only for a null or empty list. A list whose tags all
    // fall outside the day keeps it.
    if (!pTagList || pTagList->empty())
        m_oPlayedTag = CPlaybackTagInfo();
    // The map is replaced by this one channel, even when no tag was kept; that channel still gets
    // a row if the service knows it.
    m_mapTags.clear();
    m_mapTags[lChnId] = lstKept;
    RefreshTree(true);
}

void PlaybackTagView::FinishTagModifyDel(const CPlaybackTagInfo& oTag, bool bDelete)
{
    // Tags are matched by channel and then by id; the time is not compared.
    auto it = m_mapTags.find(oTag.lChnId);
    if (it == m_mapTags.end()) {
        UI_LOG(4, QStringLiteral(" modify or del tag not find %1~%2")
                      .arg(oTag.lChnId)
                      .arg(QString::fromUtf8(oTag.strTagId.c_str())));
        return;
    }
    RECORDTAG_LIST& lst = it->second;
    for (auto itTag = lst.begin(); itTag != lst.end(); ++itTag) {
        if (itTag->strTagId != oTag.strTagId)
            continue;
        if (bDelete)
            lst.erase(itTag);
        else
            itTag->strTagName = oTag.strTagName;
        break;
    }
    // False keeps the keyword box and the current filter.
    RefreshTree(false);
}

void PlaybackTagView::SetAddedTag(const CPlaybackTagInfo& oTag)
{
    m_strAddedKey = TagKey(oTag);
}

void PlaybackTagView::GetTagMap(std::map<CHN_ID, RECORDTAG_LIST>& mapOut) const
{
    if (&mapOut != &m_mapTags)
        mapOut = m_mapTags;
}

void PlaybackTagView::Clear()
{
    m_mapTags.clear();
    RefreshTree(true);
}

void PlaybackTagView::RefreshTree(bool bClearSearch)
{
    // The current row's data (a tag's key text) is saved so the same row can be selected again
    // after the rebuild.
    const QVariant varCurrent = m_pModel->GetCurrentData();
    m_pModel->BeginUpdate(!bClearSearch);
    // The hash is rebuilt together with the rows, so every tag row's key has a stored tag.
    m_hashRowTags.clear();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    for (const auto& entry : m_mapTags) {
        CChannelBean chn;
        // A channel the service cannot describe is left out with all its tags, and none of them
        // enter the hash.
        if (pSvc->GetChnInfo(entry.first, chn) != 0)
            continue;
        TreeItem chnProto;
        chnProto.m_bean.m_strText = QString::fromUtf8(chn.m_strChnName.c_str());
        chnProto.m_bean.m_nNodeType = TREE_NODE_DEVICE;
        chnProto.m_bean.m_varData = static_cast<qlonglong>(entry.first);
        TreeItem* pChnItem = m_pModel->AddItem(chnProto, nullptr);
        for (const CPlaybackTagInfo& tag : entry.second) {
            const QString strKey = TagKey(tag);
            m_hashRowTags.insert(strKey, tag);
            TreeItem tagProto;
            tagProto.m_bean.m_strText = QString::fromUtf8(tag.strTagName.c_str());
            tagProto.m_bean.m_nNodeType = TREE_NODE_CAMERA;
            tagProto.m_bean.m_varData = strKey;
            tagProto.m_lstButton.append(TreeItemButton(kTagBtnPlay, QStringLiteral(":/pic/button/play_normal.png")));
            tagProto.m_lstHoverIcon.append(QStringLiteral(":/pic/button/play_active.png"));
            // The highlight compares channel and id only, so a renamed played tag stays
            // highlighted.
            tagProto.m_bHighlight = tag.lChnId == m_oPlayedTag.lChnId && tag.strTagId == m_oPlayedTag.strTagId;
            m_pModel->AddItem(tagProto, pChnItem);
        }
    }
    if (bClearSearch)
        emit clear_search();
    m_pModel->EndUpdate(false, !bClearSearch);
    // A key named by SetAddedTag takes priority over the saved row. It is cleared so only one
    // rebuild uses it.
    if (!m_strAddedKey.isEmpty()) {
        m_pModel->SetCurrentItem(m_strAddedKey, TREE_NODE_CAMERA);
        m_strAddedKey.clear();
    } else {
        m_pModel->SetCurrentItem(varCurrent, TREE_NODE_CAMERA);
    }
}

const CPlaybackTagInfo* PlaybackTagView::TagOf(const TreeItem* pItem) const
{
    if (!IsTagRow(pItem))
        return nullptr;
    auto it = m_hashRowTags.constFind(pItem->m_bean.m_varData.toString());
    return it == m_hashRowTags.constEnd() ? nullptr : &it.value();
}

const CPlaybackTagInfo* PlaybackTagView::TagOf(const QModelIndex& index) const
{
    // An index from another model is rejected, because its internal pointer is not one of this
    // model's items.
    if (!index.isValid() || index.model() != m_pModel)
        return nullptr;
    return TagOf(static_cast<const TreeItem*>(index.internalPointer()));
}

bool PlaybackTagView::GetSelectedTag(CPlaybackTagInfo& oTag)
{
    // The current item may be a channel row, which gives null, so the operator is asked to choose
    // a tag.
    const CPlaybackTagInfo* pTag = TagOf(m_pModel->GetCurrentItem());
    if (!pTag) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a tag."), "", -1, ""));
        return false;
    }
    oTag = *pTag;
    return true;
}

void PlaybackTagView::OnFilter(QString strText)
{
    m_pModel->SetFilter(strText);
}

void PlaybackTagView::PlayTag(const QModelIndex& index)
{
    const CPlaybackTagInfo* pTag = TagOf(index);
    if (!pTag)
        return;
    // A copy: a receiver may feed the view new tags while the signal runs.
    CPlaybackTagInfo tag = *pTag;
    // Type 100 emits the span request, records the tag as played and rebuilds without clearing the
    // search, which moves the highlight. Type 0 emits only the time. Any other type does nothing.
    if (m_nPlaybackType == kTagTypeTag) {
        emit play_RecTag(&tag);
        m_oPlayedTag = tag;
        RefreshTree(false);
    } else if (m_nPlaybackType == kTagTypeNormal) {
        emit playRecTag(tag.lTagTime);
    }
}

void PlaybackTagView::on_pushTreeItemButton(long lButton, QModelIndex& index)
{
    if (lButton != kTagBtnPlay)
        return;
    PlayTag(index);
}

void PlaybackTagView::OnTreeDoubleClicked(QModelIndex& index)
{
    // A double click on a channel row passes these checks, and TagOf then returns null for it.
    if (!index.isValid() || index.row() < 0 || !index.model())
        return;
    PlayTag(index);
}
