#pragma once
// Paints the rows of the batch-configuration tree from their items: a task row is a dark header
// with its fold icon, its title and count, a bar while any device still waits or a summary once
// none does, and an action icon; a result row shows the device, its versions and its status.

#include <QStyledItemDelegate>

class QTreeView;
class TaskTreeItem;

class UpgradeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // What a task row shows, worked out from its results alone.
    struct TaskRowLook
    {
        bool bTitle = false; // a title is drawn (known kinds only)
        QString strTitle;    // by kind, with the count of results
        int nAverage = 0;    // average progress of the results
        bool bBar = false;   // some result still waits: a bar, else the summary
        QString strBarText;  // the average followed by "%"
        QString strSummary;  // "n succeeded, m failed."
        QString strIcon;     // the action image; empty for none
    };

    UpgradeDelegate(QTreeView* view, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void PaintTaskRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    static TaskRowLook LookOf(const TaskTreeItem& task, bool bHover);

private:
    void PaintResultRow(QPainter* painter, const QStyleOptionViewItem& option, const TaskTreeItem& item) const;

    // the tree the painter was made for
    QTreeView* m_pView;
};
