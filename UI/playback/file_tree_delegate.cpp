/*
 * Paints each cell of the record-file tree itself instead of leaving it to the style. The column 0
 * band is widened left over the indentation, and the text is centred in the cell. Column 0 also
 * gets the record picture, plus the playing mark when FileTreeModel::kPlayingRole says so. Every
 * row is kRowHeight high.
 */
#include "file_tree_delegate.h"
#include "svc_access.h"

#include "file_tree_model.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QThread>
#include <QTreeView>

namespace {

const int kRowHeight = 24;
// Column 0 paints over the indentation, so that its band starts at the view's left edge.
const int kIndentCover = 50;
const int kPictureLeft = 20;
const int kPictureSize = 19;

} // namespace

FileTreeDelegate::FileTreeDelegate(QTreeView* pView, QObject* parent) : QStyledItemDelegate(parent), m_pView(pView) {}

void FileTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A cell with no node behind it is logged and left unpainted.
    if (!index.internalPointer()) {
        UI_LOG(4, QStringLiteral("pTreeItem is null"));
        return;
    }
    painter->save();
    QRect rc = option.rect;
    if (index.column() == 0)
        rc.setLeft(rc.left() - kIndentCover);
    QColor fill(QStringLiteral("#F4F5F7"));
    if (option.state & QStyle::State_Selected)
        fill = QColor(QStringLiteral("#B6D9E9"));
    else if (option.state & QStyle::State_MouseOver)
        fill = QColor(QStringLiteral("#D4EAF4"));
    painter->fillRect(rc, fill);
    painter->setPen(QColor(QStringLiteral("#D5D9DC")));
    painter->drawLine(rc.bottomLeft(), rc.bottomRight());
    painter->setPen(Qt::black);
    // The text is centred in the cell's own rectangle, not in the widened band.
    painter->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    if (index.column() == 0) {
        const QRect& r = option.rect;
        // Centres the picture vertically. With top 0 and bottom 23 (a 24 px row), it sits at y =
        // (23 - 0 - 19) / 2 = 2.
        const QPoint pt(r.left() + kPictureLeft, r.top() + (r.bottom() - r.top() - kPictureSize) / 2);
        painter->drawPixmap(pt, QPixmap(QStringLiteral(":/pic/status/record.png")));
        if (index.data(FileTreeModel::kPlayingRole).toBool())
            painter->drawPixmap(pt, QPixmap(QStringLiteral(":/pic/status/playing_sign.png")));
    }
    painter->restore();
}

QSize FileTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(index);
    return QSize(option.rect.width(), kRowHeight);
}
