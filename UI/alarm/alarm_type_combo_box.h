#pragma once
// The alarm type box of the alarm filters: a two-level tree of alarm groups and their types in
// its pop-up, whose current item's code (Qt::UserRole) is a type, a whole group (5000-5008) or,
// in show-all mode, "All" (1202).

#include <QComboBox>

class QTreeWidget;
class QTreeWidgetItem;

class AlarmTypeComboBox : public QComboBox
{
    Q_OBJECT

public:
    // the code of "All"
    static const int kAllCode = 1202;

    explicit AlarmTypeComboBox(QWidget* parent = nullptr);
    ~AlarmTypeComboBox() override;

    // Show-all mode: "All" on top and no recovery (end-of-alarm) types.
    void SetShowAll(bool bShowAll);
    void LoadAlarmTypes();
    // Makes the item with this code current (the first one, groups before their types); false
    // when no item has it.
    bool SetCurrentCode(int nCode);
    QTreeWidget* GetTree() const { return m_pTree; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void SelectItem(QTreeWidgetItem* pItem);

    // the pop-up tree, model and view of the box
    QTreeWidget* m_pTree;
    bool m_bShowAll;
};
