#pragma once
// The node of the playback record-file tree: icon, text, and the item buttons at the right edge
// of the cell while the row is selected or under the mouse (its view counts button slots from
// the right).

#include "parent_delegate.h"

class FileItemDelegate : public ParentDelegate
{
    Q_OBJECT

public:
    FileItemDelegate(bool bCheckable, bool bAutoWidth, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    void SetCheckable(bool bCheckable) override;
    void SetAutoWidth(bool bAutoWidth) override;

private:
    // what the model asked for
    bool m_bCheckable;
    bool m_bAutoWidth;
};
