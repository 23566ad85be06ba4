/*
 * Lists record locks per channel in a tree and turns clicks on it into play, select and unlock
 * requests for the page. The view holds its own map of lock lists. RefreshTree rebuilds every row
 * from that map and stores in each lock row the address of its lock, so every change to the map
 * goes with a rebuild. LockOf turns a row back into a lock only after finding that address in the
 * map, and the slots, Details and GetSelectedLock all go through it. PlayLock builds a short-lived
 * record from a lock's span for playRecord.
 */
#include "playback_lock_file.h"
#include "svc_access.h"

#include "local_time_format.h"
#include "playback_lock_detail.h"
#include "pop_info.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "ui_playback_lock_file.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QScrollBar>
#include <QThread>

namespace {

const int kLockDelegateRecordFiles = 1;
const int kLockBtnPlay = 0;

// Carries only channel, span and source into the record; the lock's identifier and remarks are not
// passed on.
CRecordBean RecordOf(const CPlaybackLockInfo& lock)
{
    CRecordBean rec;
    rec.lChnId = lock.lChnId;
    rec.lBeginTime = lock.lBeginTime;
    rec.lEndTime = lock.lEndTime;
    rec.enSrc = lock.enSrc;
    return rec;
}

} // namespace

PlaybackLockFile::PlaybackLockFile(QWidget* parent) : QWidget(parent), ui(new Ui::PlaybackLockFile), m_pModel(nullptr)
{
    ui->setupUi(this);
    connect(ui->oLockView, &TreeViewEx::click_left_button, this, &PlaybackLockFile::on_pushTreeItemButton);
    connect(ui->oLockView, &TreeViewEx::mouse_double_click, this, &PlaybackLockFile::OnTreeDoubleClicked);
    m_pModel = new TreeModel(ui->oLockView, false, false, false, false, kLockDelegateRecordFiles, nullptr);
    ui->oLockView->setModel(m_pModel);
    ui->oLockView->SetButtonAlignRight(true);
    ui->oLockView->SetExpandOnClick(true);
    ui->frameLockOperator->setObjectName(QStringLiteral("PanelBackgroud10"));
    ui->btnDetail->setObjectName(QStringLiteral("btnLockDetail"));
    ui->oLockView->setObjectName(QStringLiteral("RecordTreeList"));
    ui->oLockView->verticalScrollBar()->setObjectName(QStringLiteral("TimelineScrollbarVertical"));
    RefreshTree();
}

PlaybackLockFile::~PlaybackLockFile()
{
    // The view's signals are cut and its model detached before the model is freed, so nothing
    // reaches a deleted model during teardown.
    disconnect(ui->oLockView, nullptr, this, nullptr);
    ui->oLockView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

QString PlaybackLockFile::LockText(const CPlaybackLockInfo& oLock, LocalTimeFormat& format)
{
    return format.Format(oLock.lBeginTime) + QLatin1Char('~') + format.Format(oLock.lEndTime);
}

void PlaybackLockFile::SetLockData(const std::map<CHN_ID, RECORDLOCK_LIST>& mapLocks)
{
    // The address test skips self-assignment when the page passes this view's own map back in; the
    // tree is rebuilt either way.
    if (&mapLocks != &m_mapLocks)
        m_mapLocks = mapLocks;
    RefreshTree();
}

void PlaybackLockFile::SetChannelLocks(CHN_ID lChnId, QDate oDate, const RECORDLOCK_LIST& lstLocks)
{
    Q_UNUSED(oDate);
    // A copy first: the list may be one of the view's own.
    RECORDLOCK_LIST lstCopy = lstLocks;
    // Every other channel's locks are dropped, so the map afterwards holds exactly this one
    // channel.
    m_mapLocks.clear();
    m_mapLocks[lChnId] = std::move(lstCopy);
    RefreshTree();
}

void PlaybackLockFile::GetLockData(std::map<CHN_ID, RECORDLOCK_LIST>& mapOut) const
{
    if (&mapOut != &m_mapLocks)
        mapOut = m_mapLocks;
}

void PlaybackLockFile::Clear()
{
    m_mapLocks.clear();
    RefreshTree();
}

void PlaybackLockFile::RefreshTree()
{
    m_pModel->BeginUpdate(true);
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // Asking the time zone for both ends of 16,000 locks was most of a rebuild.
    LocalTimeFormat format;
    for (auto& entry : m_mapLocks) {
        CChannelBean chn;
        // Channels whose information cannot be read are left out together with their locks; a
        // channel with an empty list still gets its row.
        if (pSvc->GetChnInfo(entry.first, chn) != 0)
            continue;
        TreeItem chnProto;
        chnProto.m_bean.m_strText = QString::fromUtf8(chn.m_strChnName.c_str());
        chnProto.m_bean.m_nNodeType = TREE_NODE_CAMERA;
        chnProto.m_bean.m_varData = static_cast<int>(entry.first);
        TreeItem* pChnItem = m_pModel->AddItem(chnProto, nullptr);
        for (CPlaybackLockInfo& lock : entry.second) {
            TreeItem lockProto;
            lockProto.m_bean.m_strText = LockText(lock, format);
            // The row keeps the lock's address inside m_mapLocks, which stays valid only until the
            // map next changes.
            lockProto.m_bean.m_varData = static_cast<qulonglong>(reinterpret_cast<quintptr>(&lock));
            lockProto.m_strIcon = QStringLiteral(":/pic/button/center_lock.png");
            lockProto.m_lstButton.append(TreeItemButton(kLockBtnPlay, QStringLiteral(":/pic/button/play_normal.png")));
            lockProto.m_lstHoverIcon.append(QStringLiteral(":/pic/button/play_active.png"));
            m_pModel->AddItem(lockProto, pChnItem);
        }
    }
    m_pModel->EndUpdate(false, true);
}

CPlaybackLockInfo* PlaybackLockFile::LockOf(const TreeItem* pItem) const
{
    // Channel rows carry a channel id, not an address, so they never name a lock.
    if (!pItem || pItem->m_bean.m_nNodeType == TREE_NODE_CAMERA)
        return nullptr;
    const auto* pWanted =
        reinterpret_cast<const CPlaybackLockInfo*>(static_cast<quintptr>(pItem->m_bean.m_varData.toULongLong()));
    // The address is trusted only while it names a lock the view holds.
    for (const auto& entry : m_mapLocks) {
        for (const CPlaybackLockInfo& lock : entry.second) {
            if (&lock == pWanted)
                return const_cast<CPlaybackLockInfo*>(&lock);
        }
    }
    // A stale or foreign address finds no match and yields null, which every caller treats as no
    // lock chosen.
    return nullptr;
}

void PlaybackLockFile::PlayLock(CPlaybackLockInfo* pLock)
{
    CRecordBean rec = RecordOf(*pLock);
    emit playRecord(&rec);
}

void PlaybackLockFile::on_pushTreeItemButton(long lButton, QModelIndex& index)
{
    if (!index.isValid() || index.model() != m_pModel)
        return;
    CPlaybackLockInfo* pLock = LockOf(static_cast<const TreeItem*>(index.internalPointer()));
    if (!pLock)
        return;
    // Any button on a lock row also selects that lock through show_lock; only the play button
    // starts playback first.
    if (lButton == kLockBtnPlay)
        PlayLock(pLock);
    emit show_lock(pLock);
}

void PlaybackLockFile::OnTreeDoubleClicked(QModelIndex& index)
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.model() != m_pModel)
        return;
    CPlaybackLockInfo* pLock = LockOf(static_cast<const TreeItem*>(index.internalPointer()));
    if (!pLock)
        return;
    PlayLock(pLock);
    emit show_lock(pLock);
}

void PlaybackLockFile::on_btnUnlock_clicked()
{
    CPlaybackLockInfo* pLock = LockOf(ui->oLockView->GetCurrentItem());
    if (pLock)
        emit unlock_record(pLock);
}

void PlaybackLockFile::on_btnDetail_clicked()
{
    CPlaybackLockInfo* pLock = LockOf(ui->oLockView->GetCurrentItem());
    if (!pLock)
        return;
    // The dialog works on a copy, so nothing done in it changes the view's lock, and its result is
    // not read.
    PlaybackLockDetail dlg(nullptr);
    dlg.SetLockInfo(*pLock);
    dlg.exec();
}

bool PlaybackLockFile::GetSelectedLock(CPlaybackLockInfo& oLock)
{
    const CPlaybackLockInfo* pLock = LockOf(m_pModel->GetCurrentItem());
    if (!pLock) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select one item."), "", -1, ""));
        return false;
    }
    // The caller gets a copy, so it keeps nothing that points into the view's lists.
    oLock.lChnId = pLock->lChnId;
    oLock.enSrc = pLock->enSrc;
    oLock.strLockId = pLock->strLockId;
    oLock.lBeginTime = pLock->lBeginTime;
    oLock.lEndTime = pLock->lEndTime;
    oLock.strRemarks = pLock->strRemarks;
    return true;
}

void PlaybackLockFile::SelectLock(const CPlaybackLockInfo* pLock)
{
    if (pLock) {
        for (const auto& entry : m_mapLocks) {
            for (const CPlaybackLockInfo& lock : entry.second) {
                // Matches by value, not by address, so a lock taken from another copy of the data
                // still finds its row; the first equal lock wins.
                if (lock == *pLock) {
                    // This address is the same value that RefreshTree stored in the row.
                    m_pModel->SetCurrentItem(static_cast<qulonglong>(reinterpret_cast<quintptr>(&lock)), TREE_NODE_ANY);
                    return;
                }
            }
        }
    }
    ui->oLockView->clearSelection();
    ui->oLockView->setCurrentIndex(QModelIndex());
}

void PlaybackLockFile::RemoveLock(const CPlaybackLockInfo& oLock)
{
    auto it = m_mapLocks.find(oLock.lChnId);
    if (it == m_mapLocks.end()) {
        UI_LOG(3, QStringLiteral("Del chn [%1] lock rec [%2] not exist")
                      .arg(oLock.lChnId)
                      .arg(QString::fromLatin1(oLock.strLockId.c_str())));
        return;
    }
    // A copy of the id: the given lock may be one of the view's own.
    const std::string strId = oLock.strLockId;
    RECORDLOCK_LIST& lst = it->second;
    // Only the first lock with that identifier is erased; when none matches, the list stays as it
    // was but the tree is still rebuilt.
    for (auto itLock = lst.begin(); itLock != lst.end(); ++itLock) {
        if (itLock->strLockId == strId) {
            lst.erase(itLock);
            break;
        }
    }
    RefreshTree();
}

void PlaybackLockFile::OnFilter(QString strText)
{
    // Filtering is left to the model and leaves the map untouched.
    m_pModel->SetFilter(strText);
}
