#pragma once
// The item delegate of every list table: no focus frame, selected text in the model's own
// text colour, a thin line under every cell and a fixed row height.

#include <QStyledItemDelegate>

class NoFocusDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit NoFocusDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // The height the size hint gives; subclasses may change it.
    int m_nHeight;
};
