#pragma once
// A drop-down form of the alarm level filter: "Select All" and the five level items in the
// list, the checked levels as "1; 2; ..." in the box.

#include <QComboBox>
#include <QList>

class CustomCheck;
class QLineEdit;
class QListWidget;

class AlarmLevelComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit AlarmLevelComboBox(QWidget* parent = nullptr);

    // The checked levels, in list order.
    void GetCheckedLevels(QList<int>& lstLevel) const;

public slots:
    void OnCheckStateChanged();
    void OncheckAll(bool bChkAll);

private:
    void UpdateText();

    // "Select All", the list of items (model and view) and the read-only text
    CustomCheck* m_pCheckAll;
    QListWidget* m_pListWidget;
    QLineEdit* m_pLineEdit;
};
