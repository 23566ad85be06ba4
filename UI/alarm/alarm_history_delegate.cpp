/*
 * Draws the history rows through NoFocusDelegate first and then paints over two columns. The level
 * column gets AlarmDelegate's name and badge, and the preview column gets a picture icon picked
 * from the cell's UserRole flag and the view's hover row.
 */
#include "alarm_history_delegate.h"

#include "cached_pixmap.h"

#include "alarm_delegate.h"
#include "alarm_history_model_ex.h"
#include "alarm_record_history_view_ex.h"

#include <QPainter>

namespace {

const int kHistoryIconSize = 15;

} // namespace

AlarmHistoryDelegate::AlarmHistoryDelegate(AlarmRecordHistoryViewEx* view, QList<CAlarmBean>* records, QObject* parent)
    : NoFocusDelegate(parent), m_pView(view), m_pRecords(records)
{
    m_nHeight = 100;
}

void AlarmHistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    NoFocusDelegate::paint(painter, option, index);
    // Rows outside the record list keep only the base painting.
    if (m_pRecords == nullptr || index.row() < 0 || index.row() >= m_pRecords->size())
        return;
    const QRect& rc = option.rect;
    if (index.column() == ALarmHistoryModelEx::ColLevel) {
        AlarmDelegate::PaintLevel(painter, rc, m_pRecords->at(index.row()).m_nLevel);
    } else if (index.column() == ALarmHistoryModelEx::ColPreview && m_pView != nullptr) {
        QString strIcon = QStringLiteral(":/pic/button/picture_normal.png");
        // A true UserRole flag means there is no picture, and it wins over hover, so a hovered row
        // without a picture keeps that icon.
        if (index.data(Qt::UserRole).toBool())
            strIcon = QStringLiteral(":/pic/button/nopicture.png");
        else if (m_pView->GetHoverIconRow() == index.row())
            strIcon = QStringLiteral(":/pic/button/picture_active.png");
        // The icon is centred vertically: in a rect whose bottom is 29 below its top, (29-15)/2
        // puts it 7 pixels down.
        painter->drawPixmap(rc.left(), rc.top() + (rc.bottom() - rc.top() - kHistoryIconSize) / 2,
                            CachedPixmap(strIcon));
    }
}
