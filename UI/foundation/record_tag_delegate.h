#pragma once
// The rows of the playback record-tag tree: a channel row in one line, a tag row in two (its
// name over its time, the time being the last "$"-part of the row's key), the played tag in a
// colour of its own, and the play button while the row is selected or under the mouse.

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

    // Row heights.
    static const int kChannelRowHeight = 34;
    static const int kTagRowHeight = 48;
    static const int kRowWidth = 222;

private:
    // what the model asked for
    bool m_bCheckable;
    bool m_bAutoWidth;
};
