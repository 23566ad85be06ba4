#pragma once
// The table of the user editor's permissions. A released mouse button over a row tells the
// editor which row to show (switch_row) and, in the check column, that the check may have
// changed (click_check); both come after the model has taken the click.

#include <QModelIndex>
#include <QTableView>

class PrivilegeView : public QTableView
{
    Q_OBJECT

public:
    explicit PrivilegeView(QWidget* parent = nullptr);

signals:
    void switch_row(QModelIndex index);
    void click_check(QModelIndex index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // whether a release in the check column reports a check
    bool m_bClickCheck;
};
