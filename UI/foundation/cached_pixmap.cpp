/*
 * Serves a path's pixmap from the shared cache, loading it on a miss.
 */
#include "cached_pixmap.h"

#include <QPixmapCache>

QPixmap CachedPixmap(const QString& strPath)
{
    QPixmap pixmap;
    if (!QPixmapCache::find(strPath, &pixmap)) {
        pixmap.load(strPath);
        QPixmapCache::insert(strPath, pixmap);
    }
    return pixmap;
}
