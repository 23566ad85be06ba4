#pragma once
// The view of the checkable record-file tree: no editing, its own header, the nodes' expanded
// flags kept with the view, and a "Download" tip over the download cell of a row that offers one.

#include <QTreeView>

class FileTreeViewEx : public QTreeView
{
    Q_OBJECT

public:
    explicit FileTreeViewEx(QWidget* parent = nullptr);

public slots:
    void on_collapsed(QModelIndex index);
    void on_expanded(QModelIndex index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
