/*
 * Gives the timeline table a fixed shape of three rows in one column. It hands the record map,
 * channel, play time and cut-begin pointers to the view's PlayBackTimelineDelegate, which paints
 * the rows from them.
 */
#include "record_result_model.h"

#include "ServiceManager.h"
#include "play_back_timeline_delegate.h"

#include <QCoreApplication>
#include <QTableView>
#include <QThread>

RecordResultModel::RecordResultModel(QTableView* view, QMap<RECORD_SRC_E, RECORD_LIST>* pRec, CHN_ID* pChn,
                                     int* pPlayTime, int* pCutBegin, QObject* parent)
    : ModelEx(nullptr, parent), m_pTable(view), m_pRec(pRec), m_pChn(pChn)
{
    m_lstHeader << QString();
    // With no view, or a delegate of another type, the pointers reach no painter; the failure is
    // logged at level 4 and the model still serves its fixed shape.
    auto* pDelegate = view != nullptr ? qobject_cast<PlayBackTimelineDelegate*>(view->itemDelegate()) : nullptr;
    if (pDelegate == nullptr) {
        CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 4,
                                "UI/playback_timelineform", __LINE__, QStringLiteral("pDelegate is null"));
        return;
    }
    pDelegate->SetData(pRec, pChn, pPlayTime, pCutBegin);
}

int RecordResultModel::rowCount(const QModelIndex&) const
{
    return 3;
}

int RecordResultModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool RecordResultModel::setData(const QModelIndex& index, const QVariant&, int)
{
    // Accepts any value for a valid index without storing it.
    return index.isValid();
}
