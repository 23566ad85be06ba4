#pragma once
// Rows of the checkable record-file tree: a flat coloured band per cell (selected, under the
// mouse, plain) with a bottom rule, the text centred, and in column 0 the record picture with
// the playing mark over it for the recording that plays now.

#include <QStyledItemDelegate>

class QTreeView;

class FileTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit FileTreeDelegate(QTreeView* pView, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // not owned
    QTreeView* m_pView;
};
