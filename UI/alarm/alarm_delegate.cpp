#include "alarm_delegate.h"

#include "cached_pixmap.h"

#include "alarm_record_form.h"
#include "alarm_record_model_ex.h"
#include "alarm_record_view_ex.h"

#include <QPainter>

namespace {

const QColor kLineColour(38, 48, 64);
const int kBadgeSize = 12;
// the room left of the level's name in a narrow cell
const int kLevelIndent = 4;
const int kIconSize = 15;

} // namespace

AlarmDelegate::AlarmDelegate(AlarmRecordViewEx* view, QList<CAlarmBean>* records, QObject* parent)
    : QStyledItemDelegate(parent), m_pView(view), m_pRecords(records)
{
}

void AlarmDelegate::PaintLevel(QPainter* painter, const QRect& rc, int nLevel)
{
    // The name ends 5 pixels before a badge that sits at the cell's centre. A cell too narrow
    // for that starts the name at its left edge with the badge after it, and keeps the badge
    // whole at its right edge when even that does not fit, cutting the name instead: nothing
    // is drawn into the neighbouring columns.
    const QString strName = AlarmRecordForm::GetAlarmLevelName(nLevel);
    const int nWidth = AlarmRecordForm::GetTextWidth(painter, strName);
    const int nCentre = (rc.left() + rc.right()) / 2;
    const int nMargin = (rc.bottom() - rc.top() - 11) / 2;
    int xName = nCentre - 11 - nWidth;
    int xBadge = nCentre - 6;
    if (xName < rc.left() + kLevelIndent) {
        xName = rc.left() + kLevelIndent;
        xBadge = qMin(xName + nWidth + 5, rc.right() + 1 - kBadgeSize);
    }
    painter->save();
    painter->setClipRect(rc, Qt::IntersectClip);
    painter->save();
    painter->setClipRect(QRect(rc.left(), rc.top(), xBadge - 5 - rc.left(), rc.height()), Qt::IntersectClip);
    painter->drawText(QPoint(xName, rc.top() + nMargin + 11), strName);
    painter->restore();
    painter->setPen(QColor(255, 255, 255));
    painter->setBrush(AlarmRecordForm::GetAlarmLevelColor(nLevel));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawRoundedRect(QRect(xBadge, rc.top() + nMargin, kBadgeSize, kBadgeSize), 2, 2);
    painter->restore();
}

void AlarmDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    opt.state &= ~QStyle::State_HasFocus;
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.isValid())
        opt.palette.setBrush(QPalette::All, QPalette::HighlightedText, foreground.value<QColor>());
    QStyledItemDelegate::paint(painter, opt, index);

    const QRect& rc = option.rect;
    const QPen penOld = painter->pen();
    painter->setPen(kLineColour);
    painter->drawLine(rc.bottomLeft(), rc.bottomRight());
    painter->setPen(penOld);

    if (m_pRecords == nullptr || index.row() < 0 || index.row() >= m_pRecords->size())
        return;
    if (index.column() == ALarmRecordModelEx::ColLevel) {
        PaintLevel(painter, rc, m_pRecords->at(index.row()).m_nLevel);
    } else if (index.column() == ALarmRecordModelEx::ColPreview && m_pView != nullptr) {
        const bool bHover = m_pView->GetHoverIconRow() == index.row();
        const QPixmap pm = CachedPixmap(bHover ? QStringLiteral(":/pic/minibtn/play_recording_hl.png")
                                               : QStringLiteral(":/pic/minibtn/play_recording.png"));
        painter->drawPixmap(rc.left() + AlarmRecordViewEx::kIconLeft,
                            rc.top() + (rc.bottom() - rc.top() - kIconSize) / 2, pm);
    }
}
