/*
 * Builds and serves the Recordings tree. SetRecordData, SetRecordMap and ClearRecords replace the
 * copy in m_mapRecord, and RefreshTree rebuilds the whole model from that copy: a channel row for
 * each channel, then a row for each record of each source. A record row stores only a key made of
 * its source and index. RecordOf turns that key, with the parent row's channel id, back into the
 * record. ChooseRecord copies the record, rebuilds the tree to move the playing mark and emits
 * playRecord. With a play time above 0 the mark follows that time and the play source; otherwise
 * it follows the record last chosen here.
 */
#include "playback_file_view.h"
#include "svc_access.h"

#include "local_time_format.h"

#include "treemodel.h"
#include "treeviewex.h"
#include "ui_playback_file_view.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QThread>

namespace {

const int kDelegateRecordFiles = 1;
// This is the id of the only button a record row gets, and on_pushTreeItemButton acts on it alone.
const int kBtnPlay = 0;
// where the record rows' painter starts their times, and the room kept after them
const int kRecordTextLeft = 54;
const int kRecordTextSpare = 6;

// A record row names its record by source and position in that source's list (the channel is
// its parent row's), never by address: the lists may be replaced while the tree still shows.
qulonglong RowKey(RECORD_SRC_E enSrc, int nIndex)
{
    // The source goes in the high 32 bits and the index in the low 32. For example, source value 2
    // and index 5 give 2·2^32+5 = 8589934597, and RecordOf splits it back with >>32 and
    // &0xFFFFFFFF.
    return (static_cast<qulonglong>(static_cast<quint32>(enSrc)) << 32) | static_cast<quint32>(nIndex);
}

QString SourceIcon(RECORD_SRC_E enSrc)
{
    switch (enSrc) {
    case RECORD_SRC_CENTER:
        return QStringLiteral(":/pic/button/center_record.png");
    case RECORD_SRC_DEVICE:
    // Local recordings use the device icon; an unknown source gets no icon.
    case RECORD_SRC_LOCAL:
        return QStringLiteral(":/pic/button/device_record.png");
    case RECORD_SRC_BACKUP:
        return QStringLiteral(":/pic/button/backup_record.png");
    default:
        return QString();
    }
}

bool IsRecordRow(const TreeItem* pItem)
{
    // Any node that is not an org or camera node counts as a record row, and a null item never
    // does.
    return pItem && pItem->m_bean.m_nNodeType != TREE_NODE_ORG && pItem->m_bean.m_nNodeType != TREE_NODE_CAMERA;
}

} // namespace

PlaybackFileView::PlaybackFileView(QWidget* parent)
    : QWidget(parent), ui(new Ui::PlaybackFileView), m_pModel(nullptr), m_lPlayTime(-1), m_enPlaySrc(RECORD_SRC_NONE),
      m_lPlayBegin(-1), m_lPlayEnd(-1)
{
    ui->setupUi(this);
    m_pModel = new TreeModel(ui->treeView, false, false, false, false, kDelegateRecordFiles, nullptr);
    ui->treeView->setModel(m_pModel);
    ui->treeView->SetButtonAlignRight(true);
    ui->treeView->SetExpandOnClick(true);
    connect(ui->treeView, &TreeViewEx::click_left_button, this, &PlaybackFileView::on_pushTreeItemButton);
    connect(ui->treeView, &TreeViewEx::mouse_double_click, this, &PlaybackFileView::OnTreeDoubleClicked);
    ui->treeView->setObjectName(QStringLiteral("RecordTreeList"));
    ui->treeView->verticalScrollBar()->setObjectName(QStringLiteral("TimelineScrollbarVertical"));
    // A recording's times are never cut: the list is as wide as they need beside the scroll bar.
    ui->treeView->ensurePolished();
    const QString strWidest =
        LocalTimeFormat::WidestText(LocalTimeFormat::FormatPattern(), QFontMetrics(ui->treeView->font()));
    // The minimum width is the painter's 54-pixel offset, plus the widest formatted time in this
    // font, plus 6 spare pixels, plus the scroll bar's width.
    ui->treeView->setMinimumWidth(kRecordTextLeft + QFontMetrics(ui->treeView->font()).horizontalAdvance(strWidest) +
                                  kRecordTextSpare + ui->treeView->verticalScrollBar()->sizeHint().width());
    RefreshTree();
}

PlaybackFileView::~PlaybackFileView()
{
    // The view's signals are cut and the model is detached before it is deleted, so the tree never
    // reaches a freed model.
    disconnect(ui->treeView, nullptr, this, nullptr);
    ui->treeView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

// ---- data from the page ----

QMap<RECORD_SRC_E, RECORD_LIST> PlaybackFileView::ClipRecordsToDay(const QMap<RECORD_SRC_E, RECORD_LIST>& mapRecords,
                                                                   N_TIME_T lDayBegin, N_TIME_T lDayEnd)
{
    QMap<RECORD_SRC_E, RECORD_LIST> mapClipped;
    for (auto it = mapRecords.constBegin(); it != mapRecords.constEnd(); ++it) {
        // operator[] creates the source's entry even when none of its records are kept.
        RECORD_LIST& lstOut = mapClipped[it.key()];
        for (const CRecordBean& rec : it.value()) {
            // A record that ends exactly at the day's begin, or starts exactly at its end, is
            // dropped. With a day of 0..86400, a record of 86000..87000 is kept and cut to
            // 86000..86400.
            if (rec.lEndTime <= lDayBegin || rec.lBeginTime >= lDayEnd)
                continue;
            lstOut.push_back(rec);
            CRecordBean& kept = lstOut.back();
            kept.lBeginTime = qMax(kept.lBeginTime, lDayBegin);
            kept.lEndTime = qMin(kept.lEndTime, lDayEnd);
        }
    }
    return mapClipped;
}

void PlaybackFileView::SetRecordData(CHN_ID lChnId, QDate date, QMap<RECORD_SRC_E, RECORD_LIST>* pRecords)
{
    // Resetting the span to -1 makes the next positive SetPlayTime rebuild the tree and find the
    // new mark.
    m_lPlayTime = -1;
    m_lPlayBegin = -1;
    m_lPlayEnd = -1;
    int nDayBegin = 0;
    int nDayEnd = 0;
    CCommonUtil::GetDayBeginEndTime(date, nDayBegin, nDayEnd);
    m_mapRecord.clear();
    if (pRecords)
        m_mapRecord.insert(lChnId, ClipRecordsToDay(*pRecords, nDayBegin, nDayEnd));
    else
        m_mapRecord.insert(lChnId, {});
    RefreshTree();
}

void PlaybackFileView::SetRecordMap(const QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& mapRecords)
{
    m_lPlayTime = -1;
    m_oCurRecord.lChnId = -1;
    m_lPlayBegin = -1;
    m_lPlayEnd = -1;
    m_mapRecord = mapRecords;
    RefreshTree();
}

void PlaybackFileView::GetRecordMap(QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& mapOut) const
{
    mapOut = m_mapRecord;
}

void PlaybackFileView::ClearRecords()
{
    m_mapRecord.clear();
    // The play time is kept here; only the source and the records are cleared.
    m_enPlaySrc = RECORD_SRC_NONE;
    RefreshTree();
}

void PlaybackFileView::SetPlayTime(N_TIME_T lTime)
{
    m_lPlayTime = lTime;
    // With a marked span of 1000..1600, times from 1000 to 1600 change nothing. A time of 1601
    // rebuilds the tree, which may mark the next record.
    if (lTime < m_lPlayBegin || lTime > m_lPlayEnd)
        RefreshTree();
}

void PlaybackFileView::SetPlaySource(RECORD_SRC_E enSrc)
{
    m_enPlaySrc = enSrc;
    RefreshTree();
}

// ---- the tree ----

void PlaybackFileView::RefreshTree()
{
    m_pModel->BeginUpdate(true);
    CServiceManager* pSvc = CServiceManager::GetInstance();
    LocalTimeFormat timeFormat;
    for (auto itChn = m_mapRecord.constBegin(); itChn != m_mapRecord.constEnd(); ++itChn) {
        const CHN_ID lChnId = itChn.key();
        // Negative channel ids get no row.
        if (lChnId < 0)
            continue;
        CChannelBean chn;
        // A channel whose info cannot be read is logged and left out, together with all its
        // recordings.
        if (pSvc->GetChnInfo(lChnId, chn) != 0) {
            UI_LOG(4, QStringLiteral("Fail to Get (chn: %1) channel bean").arg(lChnId));
            continue;
        }
        TreeItem chnProto;
        chnProto.m_bean.m_strText = QString::fromUtf8(chn.m_strChnName.c_str());
        chnProto.m_bean.m_nNodeType = TREE_NODE_CAMERA;
        // RecordOf reads the channel id back from this parent row.
        chnProto.m_bean.m_varData = static_cast<qlonglong>(lChnId);
        TreeItem* pChnItem = m_pModel->AddItem(chnProto, nullptr);

        for (auto itSrc = itChn.value().constBegin(); itSrc != itChn.value().constEnd(); ++itSrc) {
            const RECORD_SRC_E enSrc = itSrc.key();
            const QString strIcon = SourceIcon(enSrc);
            // The index restarts at 0 for each source, so it equals the record's position in that
            // source's list.
            int nIndex = 0;
            for (const CRecordBean& rec : itSrc.value()) {
                TreeItem recProto;
                recProto.m_bean.m_strText =
                    timeFormat.Format(rec.lBeginTime) + QLatin1Char('~') + timeFormat.Format(rec.lEndTime);
                recProto.m_bean.m_varData = RowKey(enSrc, nIndex++);
                recProto.m_strIcon = strIcon;
                recProto.m_lstButton.append(TreeItemButton(kBtnPlay, QStringLiteral(":/pic/button/play_normal.png")));
                recProto.m_lstHoverIcon.append(QStringLiteral(":/pic/button/play_active.png"));
                bool bPlaying = false;
                if (m_lPlayTime > 0) {
                    // If several records of the play source hold the time, each one is marked and
                    // the span is taken from the last of them.
                    if (rec.IsInRange(m_lPlayTime) && m_enPlaySrc == enSrc) {
                        bPlaying = true;
                        m_lPlayBegin = rec.lBeginTime;
                        m_lPlayEnd = rec.lEndTime;
                    }
                } else {
                    // With no play time, the mark goes on the row equal to the record last chosen
                    // here.
                    bPlaying = rec == m_oCurRecord;
                }
                if (bPlaying)
                    recProto.m_lstStatusIcon.append(QStringLiteral(":/pic/status/playback_playing_sign.png"));
                m_pModel->AddItem(recProto, pChnItem);
            }
        }
    }
    m_pModel->EndUpdate(false, true);
}

const CRecordBean* PlaybackFileView::RecordOf(const QModelIndex& index) const
{
    const auto* pItem = static_cast<const TreeItem*>(index.internalPointer());
    // Channel rows have no parent and so give no record.
    if (!pItem || !pItem->Parent())
        return nullptr;
    const CHN_ID lChnId = pItem->Parent()->m_bean.m_varData.toLongLong();
    const qulonglong lKey = pItem->m_bean.m_varData.toULongLong();
    const auto enSrc = static_cast<RECORD_SRC_E>(static_cast<qint32>(lKey >> 32));
    const int nIndex = static_cast<int>(lKey & 0xFFFFFFFFu);
    const auto itChn = m_mapRecord.constFind(lChnId);
    if (itChn == m_mapRecord.constEnd())
        return nullptr;
    const auto itSrc = itChn.value().constFind(enSrc);
    if (itSrc == itChn.value().constEnd() || nIndex < 0 || nIndex >= static_cast<int>(itSrc.value().size()))
        return nullptr;
    // std::next walks to the position, so the list does not need to be indexable.
    return &*std::next(itSrc.value().begin(), nIndex);
}

void PlaybackFileView::ChooseRecord(const QModelIndex& index)
{
    const CRecordBean* pRecord = RecordOf(index);
    if (!pRecord)
        return;
    m_oCurRecord = *pRecord;
    // When no play time is set, this rebuild moves the mark onto the chosen row before the page
    // hears of it.
    RefreshTree();
    // A copy of its own: a receiver may hand the view new records while the signal runs.
    CRecordBean rec = m_oCurRecord;
    emit playRecord(&rec);
}

void PlaybackFileView::OnTreeDoubleClicked(QModelIndex& index)
{
    // Double-clicking a channel row does nothing here.
    if (!index.isValid() || !IsRecordRow(static_cast<const TreeItem*>(index.internalPointer())))
        return;
    ChooseRecord(index);
}

void PlaybackFileView::on_pushTreeItemButton(long nButton, QModelIndex& index)
{
    // Only the play button of a record row starts playback.
    if (nButton != kBtnPlay || !index.isValid() || !IsRecordRow(static_cast<const TreeItem*>(index.internalPointer())))
        return;
    ChooseRecord(index);
}
