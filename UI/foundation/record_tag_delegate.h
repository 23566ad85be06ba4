#pragma once
// The node of the playback record-tag tree: as a record file, with the text of a highlighted
// node (the tag being played) in a colour of its own.

#include "parent_delegate.h"

class RecordTagDelegate : public ParentDelegate
{
    Q_OBJECT

public:
    RecordTagDelegate(bool bCheckable, bool bAutoWidth, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    void SetCheckable(bool bCheckable) override;
    void SetAutoWidth(bool bAutoWidth) override;

private:
    // what the model asked for
    bool m_bCheckable;
    bool m_bAutoWidth;
};
