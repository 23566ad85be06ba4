#pragma once
// Paints every cell of the week schedule table: the day label, and the row's 24-hour band with
// its periods as bars, the hour lines and the row lines. Dated holiday rows are darker.

#include <QItemDelegate>

class CPlanBean;

class RecPlanDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit RecPlanDelegate(QObject* pParent = nullptr);

    void SetEditRow(int nRow);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // the plan shown, owned by the editor
    CPlanBean* m_pPlan = nullptr;
    // the row whose day strip is open, −1 none
    int m_nEditRow = -1;
};
