/*
 * Gives list cells an in-place editor: a one-line QLineEdit of at most 32 characters and 30 pixels
 * high. It is filled from the cell's display text and writes its text back to the model under the
 * edit role when the edit is committed.
 */
#include "edit_delegate.h"

#include <QLineEdit>

namespace {

const int kMaxLength = 32;
const int kEditorHeight = 30;

} // namespace

EditDelegate::EditDelegate(QObject* parent) : QItemDelegate(parent) {}

QWidget* EditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(option);
    // An invalid index gets no editor, so the view starts no edit for it.
    if (!index.isValid())
        return nullptr;
    auto* pEdit = new QLineEdit(parent);
    pEdit->setMaxLength(kMaxLength);
    pEdit->setFixedHeight(kEditorHeight);
    return pEdit;
}

void EditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* pEdit = qobject_cast<QLineEdit*>(editor);
    if (!index.isValid() || pEdit == nullptr)
        return;
    pEdit->setText(index.data(Qt::DisplayRole).toString());
}

void EditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* pEdit = qobject_cast<QLineEdit*>(editor);
    if (!index.isValid() || pEdit == nullptr || model == nullptr)
        return;
    model->setData(index, pEdit->text(), Qt::EditRole);
}

void EditDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    Q_UNUSED(index);
    // The editor covers exactly the cell's rectangle as the view lays it out.
    editor->setGeometry(option.rect);
}
