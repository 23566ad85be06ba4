/*
 * Gives each list tile the picture id the list reads back.
 */
#include "map_piclistitem.h"

PicListItem::PicListItem(qint64 nPicId, QListWidget* pList) : QListWidgetItem(pList), m_nPicId(nPicId) {}

PicListItem::~PicListItem() = default;
