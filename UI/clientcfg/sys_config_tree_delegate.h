#pragma once
// Draws the rows of the client-configuration tree: a full-width band in the row's state colour,
// the fold picture of a group and the text, on rows of one fixed height.

#include <QStyledItemDelegate>

class SysConfigTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
