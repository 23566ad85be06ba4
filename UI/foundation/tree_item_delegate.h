#pragma once
// The standard node of every tree: background by selection and hover, a fold arrow in front of
// top-level nodes, the icon with its status icons, the check box, the elided text and the item
// buttons after it; rows are 28 pixels high.

#include "parent_delegate.h"

class TreeItemDelegate : public ParentDelegate
{
    Q_OBJECT

public:
    TreeItemDelegate(bool bCheckable, bool bAutoWidth, bool bShowLines, bool bButtonsAlways, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    void SetCheckable(bool bCheckable) override;
    void SetAutoWidth(bool bAutoWidth) override;

private:
    // what the model asked for
    bool m_bShowLines;
    bool m_bCheckable;
    bool m_bAutoWidth;
    bool m_bButtonsAlways;
};
