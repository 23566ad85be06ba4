/*
 * Paints each row of the configuration tree by hand: a row with children as a task row and a
 * childless row as a result row. Both sit on a background that reaches 40 pixels left of the cell,
 * where the task row's fold icon is also drawn. LookOf works out a task row's title, progress bar
 * or summary, and action icon from the task's kind and from its children's progress and state.
 * Pixmaps come through CachedPixmap, and every row is 30 pixels high.
 */
#include "upgrade_delegate.h"
#include "cached_pixmap.h"

#include "task_tree_item.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QTreeView>

namespace {

const QColor kResultSelected(0x4f, 0x63, 0x81);
const QColor kResultHover(0x5a, 0x70, 0x91);
const QColor kResultNormal(0x40, 0x4d, 0x61);
const QColor kTaskBackground(0x19, 0x24, 0x33);
const QColor kSeparator(0x26, 0x30, 0x40);
const QColor kText(0xff, 0xff, 0xff);
const int kUpgradeRowHeight = 30;
const int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

// A rectangle from its inclusive edges.
QRect Edges(int nLeft, int nTop, int nRight, int nBottom)
{
    // Both corners lie inside the rectangle, e.g. Edges(10, 0, 20, 5) is 11 wide and 6 high.
    return QRect(QPoint(nLeft, nTop), QPoint(nRight, nBottom));
}

void PaintBackground(QPainter* painter, const QRect& rc, const QColor& clr)
{
    // The fill starts 40 pixels left of the cell rect, so the indentation area is painted too.
    painter->fillRect(Edges(rc.left() - 40, rc.top(), rc.right(), rc.bottom()), clr);
    painter->setPen(kSeparator);
    painter->drawLine(QPoint(rc.left() - 40, rc.bottom()), QPoint(rc.right(), rc.bottom()));
}

} // namespace

UpgradeDelegate::UpgradeDelegate(QTreeView* view, QObject* parent) : QStyledItemDelegate(parent), m_pView(view) {}

QSize UpgradeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(index);
    // Height is fixed at 30; the width is whatever the view offers.
    return QSize(option.rect.width(), kUpgradeRowHeight);
}

UpgradeDelegate::TaskRowLook UpgradeDelegate::LookOf(const TaskTreeItem& task, bool bHover)
{
    TaskRowLook look;
    const int nCount = task.ChildCount();
    // Each title is one sentence with its count, so a translation may place the count anywhere.
    switch (task.nKind) {
    // Kinds outside 0 to 3 return with bTitle false, so the row shows only its background and fold
    // icon.
    case 0:
    case 1:
        look.strTitle = tr("%1 Items)").arg(nCount);
        break;
    case 2:
        look.strTitle = tr("Recording Schedule Configuration(%1 Items)").arg(nCount);
        break;
    case 3:
        look.strTitle = tr("Alarm Configuration(%1 Items)").arg(nCount);
        break;
    default:
        return look;
    }
    look.bTitle = true;
    // A task without results has a title only: no average, bar, summary or icon.
    if (nCount == 0)
        return look;

    int nSum = 0;
    for (int i = 0; i < nCount; ++i)
        nSum += task.Child(i)->nProgress;
    // Integer average of the children's progress: 100, 100 and 50 give 83.
    look.nAverage = nSum / nCount;

    int nSucceeded = 0;
    // Stops at the first state-1 child; results in any state other than 0 or 1 count as failed,
    // e.g. states 0, 2, 0 give "2 succeeded, 1 failed."
    for (int i = 0; i < nCount && !look.bBar; ++i) {
        const int nState = task.Child(i)->nState;
        if (nState == 1)
            look.bBar = true;
        else if (nState == 0)
            ++nSucceeded;
    }
    if (look.bBar) {
        look.strBarText = QString::number(look.nAverage) + QStringLiteral("%");
    } else {
        look.strSummary = tr("%1 succeeded, %2 failed.").arg(nSucceeded).arg(nCount - nSucceeded);
    }

    const QString strState = bHover ? QStringLiteral("active") : QStringLiteral("normal");
    // The stop icon shows while the average is under 100; at 100 only kind 1 gets the folder icon
    // and other kinds none. Hover selects the "active" image.
    if (look.nAverage < 100)
        look.strIcon = QStringLiteral(":/pic/bigbtn/download_stop_%1.png").arg(strState);
    else if (task.nKind == 1)
        look.strIcon = QStringLiteral(":/pic/bigbtn/open_folder_%1.png").arg(strState);
    return look;
}

void UpgradeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* pItem = static_cast<const TaskTreeItem*>(index.internalPointer());
    if (!index.isValid() || pItem == nullptr)
        return;
    // Task rows are told apart by having children, so a task with no results is painted as a
    // result row.
    if (pItem->HasChildren())
        PaintTaskRow(painter, option, index);
    else
        PaintResultRow(painter, option, *pItem);
}

void UpgradeDelegate::PaintResultRow(QPainter* painter, const QStyleOptionViewItem& option,
                                     const TaskTreeItem& item) const
{
    const QRect rc = option.rect;
    const int L = rc.left();
    const int T = rc.top();
    const int R = rc.right();
    const int B = rc.bottom();
    painter->save();
    QColor clr = kResultNormal;
    if (option.state & QStyle::State_Selected)
        clr = kResultSelected;
    else if (option.state & QStyle::State_MouseOver)
        clr = kResultHover;
    PaintBackground(painter, rc, clr);
    painter->setPen(kText);
    painter->drawText(Edges(L, T, L + 350, T + 30), kTextFlags, item.strTitle);
    // Version lines are drawn only for row type 0; configuration results use type 2 and show title
    // and status only.
    if (item.nRowType == 0) {
        painter->drawText(Edges(L + 350, T, L + 550, T + 15), kTextFlags, tr("Current Version") + item.strCurVersion);
        painter->drawText(Edges(L + 350, T + 15, L + 550, T + 30), kTextFlags, tr("New Version") + item.strNewVersion);
    }
    // The status lies in the 200 pixels left of the rightmost 32, the same span a task row uses
    // for its bar.
    painter->drawText(Edges(R - 232, T, R - 32, B), kTextFlags, item.strStatus);
    painter->restore();
}

void UpgradeDelegate::PaintTaskRow(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const auto* pTask = static_cast<const TaskTreeItem*>(index.internalPointer());
    if (pTask == nullptr)
        return;
    const QRect rc = option.rect;
    const int L = rc.left();
    const int T = rc.top();
    const int R = rc.right();
    const int B = rc.bottom();
    painter->save();
    PaintBackground(painter, rc, kTaskBackground);
    const QPixmap fold = CachedPixmap(pTask->bExpanded ? QStringLiteral(":/pic/tree/tree_fold.png")
                                                       : QStringLiteral(":/pic/tree/tree_unfold.png"));
    // Centred vertically: for a 30-high row B - T is 29, so the 23-pixel icon starts 3 below the
    // top, in the indentation left of the cell.
    painter->drawPixmap(L - 20, T + (B - 23 - T) / 2, fold);

    const TaskRowLook look = LookOf(*pTask, option.state & QStyle::State_MouseOver);
    if (!look.bTitle) {
        painter->restore();
        return;
    }
    painter->setPen(kText);
    painter->drawText(rc, kTextFlags, look.strTitle);
    if (pTask->ChildCount() == 0) {
        painter->restore();
        return;
    }
    // A 14-pixel strip centred in the row: (29 - 14) / 2 puts it 7 below the top.
    const int nStatusTop = T + (B - T - 14) / 2;
    if (look.bBar) {
        QStyleOptionProgressBar bar;
        bar.rect = Edges(R - 232, nStatusTop, R - 32, nStatusTop + 14);
        bar.minimum = 0;
        bar.maximum = 100;
        bar.progress = look.nAverage;
        bar.text = look.strBarText;
        bar.textVisible = true;
        bar.state = QStyle::State_Enabled | QStyle::State_Horizontal;
        bar.fontMetrics = painter->fontMetrics();
        // Drawn with the application's style, as the painter has no widget of its own for the bar.
        QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, painter);
    } else {
        painter->drawText(Edges(R - 232, nStatusTop, R - 32, B), kTextFlags, look.strSummary);
    }
    if (!look.strIcon.isEmpty())
        painter->drawPixmap(QRect(R - 32, T + (B - T - 31) / 2, 32, 32), CachedPixmap(look.strIcon));
    painter->restore();
}
