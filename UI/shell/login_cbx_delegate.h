#pragma once
// Draws a delete mark on the saved-server entry under the mouse and reports a press on it.

#include <QStyledItemDelegate>

class LoginCbxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit LoginCbxDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The top-left corner of the delete mark in an item's rectangle.
    static QPoint MarkOrigin(const QRect& rcItem);

signals:
    void deleteItem(QModelIndex index);
};
