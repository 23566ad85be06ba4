#include "decode_delegate.h"

#include "decode_manager_view_ex.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace {

QPixmap Icon(const QString& strPath)
{
    // Every row paints four icons: they are read from the resources once.
    QPixmap pixmap;
    if (!QPixmapCache::find(strPath, &pixmap)) {
        pixmap.load(strPath);
        QPixmapCache::insert(strPath, pixmap);
    }
    return pixmap;
}

} // namespace

DecodeDelegate::DecodeDelegate(DecodeManagerViewEx* view, int nButtonColumn)
    : NoFocusDelegate(nullptr), m_pView(view), m_nButtonColumn(nButtonColumn)
{
}

void DecodeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The shared painter already keeps a selected row in its status colour.
    NoFocusDelegate::paint(painter, option, index);
    if (index.column() != m_nButtonColumn || !index.isValid() || m_pView == nullptr)
        return;
    const QRect rc = option.rect;
    m_pView->SetRowRect(rc, index);
    const int y = rc.top() + (rc.bottom() - rc.top() - 23) / 2;
    for (int nButton = 0; nButton < 4; ++nButton)
        painter->drawPixmap(rc.left() + nButton * 32, y, Icon(m_pView->GetBtnIcon(index.row(), nButton)));
}
