#include "file_item_delegate.h"

#include "common_header.h"

FileItemDelegate::FileItemDelegate(bool bCheckable, bool bAutoWidth, QObject* parent)
    : ParentDelegate(parent), m_bCheckable(bCheckable), m_bAutoWidth(bAutoWidth)
{
}

void FileItemDelegate::SetCheckable(bool bCheckable)
{
    m_bCheckable = bCheckable;
}

void FileItemDelegate::SetAutoWidth(bool bAutoWidth)
{
    m_bAutoWidth = bAutoWidth;
}

void FileItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    PaintRecordNode(painter, option, index, m_bCheckable, g_clrFileListText);
}

QSize FileItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return RecordNodeSize(option, index, m_bCheckable, m_bAutoWidth);
}
