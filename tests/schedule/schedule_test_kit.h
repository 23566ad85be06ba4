#pragma once
// What the schedule tests share: the four edits of a time range in their screen order, typing
// into one as the operator does, periods written as "hh:mm~hh:mm", whether a range is drawn with
// the red frame; and for the page and its Copy To dialog, picking and ticking tree nodes and
// following the batch reports of a copy.

#include "time_section.h"
#include "treemodel.h"
#include "treeviewex.h"

#include "EventBeans.h"
#include "Observer.h"
#include "ScheduleBeans.h"
#include "ServiceManager.h"

#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QTest>

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

namespace schedtest {

// Start hour, start minute, end hour, end minute, left to right.
inline QList<QLineEdit*> EditsOf(TimeSection* pSection)
{
    QList<QLineEdit*> lstEdits = pSection->findChildren<QLineEdit*>();
    std::sort(lstEdits.begin(), lstEdits.end(), [pSection](QLineEdit* a, QLineEdit* b) {
        return a->mapTo(pSection, QPoint()).x() < b->mapTo(pSection, QPoint()).x();
    });
    return lstEdits;
}

// Replaces the edit's text by typing the keys (an empty text: deletes it), then presses Return.
inline void TypeInto(QLineEdit* pEdit, const QString& strKeys)
{
    pEdit->setFocus();
    pEdit->selectAll();
    if (strKeys.isEmpty())
        QTest::keyClick(pEdit, Qt::Key_Backspace);
    else
        QTest::keyClicks(pEdit, strKeys);
    QTest::keyClick(pEdit, Qt::Key_Return);
}

// What the range shows, as "hh:mm~hh:mm" from the edits' texts.
inline QString Shown(TimeSection* pSection)
{
    const QList<QLineEdit*> lstEdits = EditsOf(pSection);
    return QStringLiteral("%1:%2~%3:%4")
        .arg(lstEdits[0]->text(), lstEdits[1]->text(), lstEdits[2]->text(), lstEdits[3]->text());
}

// "08:00~12:00" as a stored period; "" as an empty one.
inline tagPlanPeriod Period(const QString& strRange)
{
    tagPlanPeriod p;
    if (strRange.isEmpty())
        return p;
    const QStringList lstEnds = strRange.split(QLatin1Char('~'));
    p.m_strBegin = (lstEnds.at(0) + QStringLiteral(":00")).toStdString();
    p.m_strEnd = (lstEnds.at(1) + QStringLiteral(":00")).toStdString();
    return p;
}

// The frame is drawn along the range's left edge: red only while the range is marked wrong.
inline bool FramedRed(TimeSection* pSection)
{
    const QImage image = pSection->grab().toImage();
    return image.pixelColor(0, image.height() / 2) == QColor(255, 0, 0);
}

// The indexes of every node of a tree panel for which match() holds, depth first.
inline QModelIndexList NodesOf(QWidget* pPanel, const std::function<bool(const TreeItem&)>& match)
{
    const QAbstractItemModel* pModel = pPanel->findChild<TreeViewEx*>()->model();
    QModelIndexList lstFound;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < pModel->rowCount(parent); ++row) {
            const QModelIndex index = pModel->index(row, 0, parent);
            const auto* pItem = static_cast<const TreeItem*>(index.internalPointer());
            if (pItem != nullptr && match(*pItem))
                lstFound << index;
            walk(index);
        }
    };
    walk(QModelIndex());
    return lstFound;
}

inline QModelIndexList CameraNodes(QWidget* pPanel, CHN_ID lChn)
{
    return NodesOf(pPanel, [lChn](const TreeItem& item) {
        return item.m_bean.m_nNodeType == TREE_NODE_CAMERA && item.m_bean.m_varData.toLongLong() == lChn;
    });
}

// The ids of the camera nodes, depth first (a camera in two groups twice).
inline QList<CHN_ID> ListedCameras(QWidget* pPanel)
{
    QList<CHN_ID> lstIds;
    for (const QModelIndex& index :
         NodesOf(pPanel, [](const TreeItem& item) { return item.m_bean.m_nNodeType == TREE_NODE_CAMERA; }))
        lstIds << static_cast<const TreeItem*>(index.internalPointer())->m_bean.m_varData.toLongLong();
    return lstIds;
}

// Makes the node current and reports the click, as the view does when the operator clicks it.
inline void ClickNode(QWidget* pPanel, const QModelIndex& index)
{
    auto* pView = pPanel->findChild<TreeViewEx*>();
    pView->setCurrentIndex(index);
    QModelIndex clicked = index;
    emit pView->click_left_button(-1, clicked);
}

// Ticks every node of the camera.
inline bool TickCamera(QWidget* pPanel, CHN_ID lChn)
{
    const QModelIndexList lstNodes = CameraNodes(pPanel, lChn);
    for (const QModelIndex& index : lstNodes) {
        if (!pPanel->findChild<TreeViewEx*>()->model()->setData(index, Qt::Checked, Qt::CheckStateRole))
            return false;
    }
    return !lstNodes.isEmpty();
}

// The batch-configuration reports of the task group: starts (sub-code 2) and channel results
// (sub-code 3), as the library's thread delivers them.
class BatchReports : public IObserver<CEventBean>
{
public:
    BatchReports() { CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_TASK); }
    ~BatchReports() override { CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_TASK); }

    void Update(CEventBean& event) override
    {
        if (event.m_nEventType != EVENT_TASK_REPORT)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (event.m_lParam3 == 2) {
            std::vector<CHN_ID> lstChn;
            for (const CEventEntry& entry : event.m_listEntry)
                lstChn.push_back(entry.m_lObjectId);
            m_starts.push_back(lstChn);
        } else if (event.m_lParam3 == 3 && event.m_pRecplanResult) {
            m_results.push_back(*event.m_pRecplanResult);
        }
    }
    std::vector<std::vector<CHN_ID>> Starts()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_starts;
    }
    std::vector<CNewSubRecplanBean> Results()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_results;
    }

private:
    std::mutex m_mutex;
    std::vector<std::vector<CHN_ID>> m_starts;
    std::vector<CNewSubRecplanBean> m_results;
};

} // namespace schedtest
