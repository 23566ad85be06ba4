/*
 * Each member-table cell is painted as the base delegate paints it; the Operation column also gets
 * Edit and Delete icons. At each paint the delegate hands the Operation cell's rectangle to the
 * view, whose hit tests then use where the cell was last drawn. The view's per-row icon state
 * lights at most one icon, with a blue fill under its active picture.
 */
#include "face_libmemberdelegate.h"

#include "cached_pixmap.h"
#include "face_libmemberviewex.h"
#include "face_libmemebermodel.h"

#include <QPainter>

FaceLibMemberDelegate::FaceLibMemberDelegate(FaceLibMemberViewEx* pView, QObject* parent)
    : NoFocusDelegate(parent), m_pView(pView)
{
}

void FaceLibMemberDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    NoFocusDelegate::paint(painter, option, index);
    if (index.column() != FaceLibMemeberModel::ColOperation)
        return;
    if (m_pView != nullptr)
        m_pView->SetItemRect(option.rect, index);

    // A selected row shows both icons in their active pictures, whatever the pointer does.
    const bool bSelected = option.state & QStyle::State_Selected;
    QString strEdit =
        bSelected ? QStringLiteral(":/pic/button/edit_active.png") : QStringLiteral(":/pic/button/edit_normal.png");
    QString strDel =
        bSelected ? QStringLiteral(":/pic/button/del_active.png") : QStringLiteral(":/pic/button/del_normal.png");
    const QRect rcEdit = FaceLibMemberViewEx::EditIconRect(option.rect);
    const QRect rcDel = FaceLibMemberViewEx::DeleteIconRect(option.rect);
    // Without a view no icon is lit; the fill goes down before the pixmap so the icon draws over
    // it.
    const int nState = m_pView != nullptr ? m_pView->GetIconState(index.row()) : FaceLibMemberViewEx::IconNone;
    const QColor clrLit(51, 156, 255);
    if (nState == FaceLibMemberViewEx::IconDelete) {
        painter->fillRect(rcDel, clrLit);
        strDel = QStringLiteral(":/pic/button/del_active.png");
    } else if (nState == FaceLibMemberViewEx::IconEdit) {
        painter->fillRect(rcEdit, clrLit);
        strEdit = QStringLiteral(":/pic/button/edit_active.png");
    }
    painter->drawPixmap(rcEdit.topLeft(), CachedPixmap(strEdit));
    painter->drawPixmap(rcDel.topLeft(), CachedPixmap(strDel));
}
