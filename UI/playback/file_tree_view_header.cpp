/*
 * Draws the record-file tree's header as a fixed 30 px band, each section filled, titled and
 * underlined by hand.
 */
#include "file_tree_view_header.h"

#include <QPainter>

namespace {

const int kHeight = 30;

} // namespace

FileTreeViewHeader::FileTreeViewHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setFixedHeight(kHeight);
}

void FileTreeViewHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    // The painter state is saved first and restored at the end, so these pens and fills never
    // reach other sections.
    painter->fillRect(rect, QColor(QStringLiteral("#DCE1E4")));
    painter->setPen(QColor(QStringLiteral("#3F4447")));
    QString strTitle;
    // Sections from index 3 on get an empty title but the same fill and bottom line.
    switch (logicalIndex) {
    case 0:
        strTitle = tr("Start Time");
        break;
    case 1:
        strTitle = tr("Time Span");
        break;
    case 2:
        strTitle = tr("Recording Type");
        break;
    default:
        break;
    }
    painter->drawText(rect, Qt::AlignCenter, strTitle);
    painter->setPen(QColor(QStringLiteral("#B2B6B9")));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}
