#include "record_tag_delegate.h"

#include "common_header.h"
#include "treemodel.h"

RecordTagDelegate::RecordTagDelegate(bool bCheckable, bool bAutoWidth, QObject* parent)
    : ParentDelegate(parent), m_bCheckable(bCheckable), m_bAutoWidth(bAutoWidth)
{
}

void RecordTagDelegate::SetCheckable(bool bCheckable)
{
    m_bCheckable = bCheckable;
}

void RecordTagDelegate::SetAutoWidth(bool bAutoWidth)
{
    m_bAutoWidth = bAutoWidth;
}

void RecordTagDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Resolved here only for the text colour; the shared painter logs a missing node.
    const TreeItem* item = index.isValid() && qobject_cast<const TreeModel*>(index.model())
                               ? static_cast<const TreeItem*>(index.internalPointer())
                               : nullptr;
    const bool bHighlight = item && item->m_bHighlight;
    PaintRecordNode(painter, option, index, m_bCheckable, bHighlight ? g_clrRecordPlayLine : g_clrFileListText);
}

QSize RecordTagDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return RecordNodeSize(option, index, m_bCheckable, m_bAutoWidth);
}
