#pragma once
// The header of the checkable record-file tree: a 30 px band with the titles of the first
// three columns.

#include <QHeaderView>

class FileTreeViewHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit FileTreeViewHeader(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
