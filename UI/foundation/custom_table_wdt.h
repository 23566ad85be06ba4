#pragma once
// A table widget whose rows carry a check box in column 0 (a QCheckBox itself, a
// CustomCenterCheck, or a checkable item where a widget per row would cost too much in long
// lists) and whose column-0 header click checks or unchecks all rows.

#include <QTableWidget>

class QCheckBox;
class QTableWidgetItem;

class CustomTableWdt : public QTableWidget
{
    Q_OBJECT

public:
    explicit CustomTableWdt(QWidget* parent = nullptr);

    bool IsRowChecked(int row) const;
    void SetRowChecked(int row, bool bChecked);
    // True when every row's box is checked (also for a table without rows).
    bool IsAllRowsChecked() const;
    void SetCheckAllEnabled(bool bEnabled);

public slots:
    void CheckAllTableRow(int col);

private:
    QCheckBox* RowCheckBox(int row) const;
    QTableWidgetItem* RowCheckItem(int row) const;

    // state
    bool m_bCheckAll;
};
