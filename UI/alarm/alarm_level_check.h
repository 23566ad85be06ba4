#pragma once
// One item of the alarm level filter: a check box named after the level beside a square in the
// level's colour. The alarm lists put five of them in a row and filter by their states.

#include <QWidget>

namespace Ui {
class AlarmLevelCheck;
}

class AlarmLevelCheck : public QWidget
{
    Q_OBJECT

public:
    // nLevel 0 to 4; any other level gets an empty name and a white square.
    explicit AlarmLevelCheck(int nLevel, QWidget* parent = nullptr);
    ~AlarmLevelCheck() override;

    bool isChecked() const;
    // Emits no clicked(): only the operator's click does.
    void setChecked(bool bChecked);
    int GetLevel() const { return m_nLevel; }

signals:
    void clicked();

private:
    // the form
    Ui::AlarmLevelCheck* ui;
    // the level the item stands for
    int m_nLevel;
};
