/*
 * Paints the status table from the model's roles. Each cell gets its background colour and a
 * bottom separator, then per column the name with its fold sign and indent, plain text, the online
 * state, or the recording or disk state looked up through StateLook. Pictures go through the
 * process-wide QPixmapCache keyed by resource path, so repeat paints reuse a loaded picture while
 * it stays cached. Columns it doesn't handle fall back to the default painting.
 */
#include "dev_status_view_delegate.h"

#include "encode_dev_status_model_ex.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace {

QPixmap Picture(const QString& strPath)
{
    QPixmap pixmap;
    // A picture that fails to load comes back null, and DrawIcon then skips it.
    if (!QPixmapCache::find(strPath, &pixmap)) {
        pixmap.load(strPath);
        QPixmapCache::insert(strPath, pixmap);
    }
    return pixmap;
}

// An icon at the cell's left edge, vertically centred as an icon of nHeight pixels.
void DrawIcon(QPainter* painter, const QRect& rect, const QString& strPath, int nHeight)
{
    const QPixmap pixmap = Picture(strPath);
    if (pixmap.isNull())
        return;
    // For a cell 30 pixels high and a 16-pixel icon, the icon starts 7 pixels below the cell's
    // top.
    const QRect target(rect.left(), rect.top() + (rect.height() - nHeight) / 2, nHeight, nHeight);
    painter->drawPixmap(target, pixmap);
}

} // namespace

DevStatusViewDelegate::DevStatusViewDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void DevStatusViewDelegate::StateLook(const QString& strValue, QString& strText, QString& strIcon)
{
    strIcon.clear();
    // Only these three strings get an icon; any other value is shown as it is, with no icon.
    if (strValue == QLatin1String("true")) {
        strText = tr("Yes");
        strIcon = QStringLiteral(":/pic/status/recording.png");
    } else if (strValue == QLatin1String("false")) {
        strText = tr("No");
        strIcon = QStringLiteral(":/pic/status/not_recording.png");
    } else if (strValue == QLatin1String("NA")) {
        strText = QStringLiteral("--");
        strIcon = QStringLiteral(":/pic/status/not_recording.png");
    } else {
        strText = strValue;
    }
}

void DevStatusViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect rect = option.rect;
    painter->save();
    // The fill stops above the bottom pixel row, which the separator line takes.
    painter->fillRect(rect.adjusted(0, 0, 0, -1), index.data(Qt::BackgroundRole).value<QColor>());
    painter->setPen(QColor(0x26, 0x30, 0x40));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    const int nAlign = Qt::AlignLeft | Qt::AlignVCenter;
    switch (index.column()) {
    case EncodeDevStatusModelEx::ColName: {
        const int nFold = index.data(EncodeDevStatusModelEx::FoldRole).toInt();
        // Fold values 2 and 1 pick the two fold pictures; any other value draws nothing in the
        // sign's place.
        if (nFold == 2)
            DrawIcon(painter, rect, QStringLiteral(":/pic/tree/tree_fold.png"), 20);
        else if (nFold == 1)
            DrawIcon(painter, rect, QStringLiteral(":/pic/tree/tree_unfold.png"), 20);
        // Device names start 25 pixels in, past the 20-pixel sign. The table view treats presses
        // up to x 19 as hits on this sign. Camera names start at 45 pixels, under their device.
        const int nIndent = index.data(EncodeDevStatusModelEx::IsDeviceRole).toBool() ? 25 : 45;
        painter->drawText(rect.adjusted(nIndent, 0, 0, 0), nAlign, index.data().toString());
        break;
    }
    case EncodeDevStatusModelEx::ColType:
    case EncodeDevStatusModelEx::ColAddress:
        painter->drawText(rect, nAlign, index.data().toString());
        break;
    case EncodeDevStatusModelEx::ColStatus: {
        const bool bOnline = index.data().toBool();
        DrawIcon(painter, rect,
                 bOnline ? QStringLiteral(":/pic/status/online.png") : QStringLiteral(":/pic/status/offline.png"), 16);
        // The text starts 20 pixels in, clear of the 16-pixel icon.
        painter->drawText(rect.adjusted(20, 0, 0, 0), nAlign, bOnline ? tr("Online") : tr("Offline"));
        break;
    }
    case EncodeDevStatusModelEx::ColRecording:
    case EncodeDevStatusModelEx::ColDisk: {
        QString strText;
        QString strIcon;
        StateLook(index.data().toString(), strText, strIcon);
        // The value "NA" shows "--" with the not-recording icon.
        if (!strText.isEmpty() && !strIcon.isEmpty())
            DrawIcon(painter, rect, strIcon, 16);
        painter->drawText(rect.adjusted(20, 0, 0, 0), nAlign, strText);
        break;
    }
    default:
        // The painter is restored before the base class paints, so the base gets it in its
        // original state and save and restore stay paired.
        painter->restore();
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->restore();
}
