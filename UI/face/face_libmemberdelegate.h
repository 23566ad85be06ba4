#pragma once
// Paints the member table's cells, and in the Operation column the Edit and Delete icons as
// the view's pointer state lights them. It tells the view where each Operation cell was
// painted, which the view's hit tests use.

#include "no_focus_delegate.h"

#include <QPointer>

class FaceLibMemberViewEx;

class FaceLibMemberDelegate : public NoFocusDelegate
{
    Q_OBJECT

public:
    explicit FaceLibMemberDelegate(FaceLibMemberViewEx* pView, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // the view whose cells and pointer state the icons follow
    QPointer<FaceLibMemberViewEx> m_pView;
};
