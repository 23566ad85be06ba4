#pragma once
// The group panel and the member list of the chosen group, side by side, as one widget.

#include <QWidget>

namespace Ui {
class devManage_widgetGroup;
}

class devManage_widgetGroup : public QWidget
{
    Q_OBJECT

public:
    explicit devManage_widgetGroup(QWidget* parent = nullptr);
    ~devManage_widgetGroup() override;

private:
    // the form
    Ui::devManage_widgetGroup* ui;
};
