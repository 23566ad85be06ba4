#pragma once
// A cell editor of at most 32 characters on one line, for list cells that are renamed in place.

#include <QItemDelegate>

class EditDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit EditDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};
