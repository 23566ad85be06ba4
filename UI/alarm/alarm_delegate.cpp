#include "alarm_delegate.h"

#include "cached_pixmap.h"

#include "alarm_record_form.h"
#include "alarm_record_model_ex.h"
#include "alarm_record_view_ex.h"

#include <QPainter>

namespace {

const QColor kLineColour(38, 48, 64);
const int kBadgeSize = 12;
const int kIconSize = 15;

} // namespace

AlarmDelegate::AlarmDelegate(AlarmRecordViewEx* view, QList<CAlarmBean>* records, QObject* parent)
    : QStyledItemDelegate(parent), m_pView(view), m_pRecords(records)
{
}

void AlarmDelegate::PaintLevel(QPainter* painter, const QRect& rc, int nLevel)
{
    // The name ends 5 pixels before a badge that sits at the cell's centre.
    const QString strName = AlarmRecordForm::GetAlarmLevelName(nLevel);
    const int nWidth = AlarmRecordForm::GetTextWidth(painter, strName);
    const int nCentre = (rc.left() + rc.right()) / 2;
    const int nMargin = (rc.bottom() - rc.top() - 11) / 2;
    painter->drawText(QPoint(nCentre - 11 - nWidth, rc.top() + nMargin + 11), strName);
    const QPen penText = painter->pen();
    painter->setPen(QColor(255, 255, 255));
    painter->setBrush(AlarmRecordForm::GetAlarmLevelColor(nLevel));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawRoundedRect(QRect(nCentre - 6, rc.top() + nMargin, kBadgeSize, kBadgeSize), 2, 2);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(penText);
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
