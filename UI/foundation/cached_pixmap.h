#pragma once
// A picture that table delegates paint on every row, read from the resources once.

#include <QPixmap>
#include <QString>

QPixmap CachedPixmap(const QString& strPath);
