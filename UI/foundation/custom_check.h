#pragma once
// A check box with its caption in a separate label beside it, so that the caption can be
// styled or wrapped apart from the box. Clicking the label does not change the box.

#include <QWidget>

namespace Ui {
class CustomCheck;
}

class CustomCheck : public QWidget
{
    Q_OBJECT

public:
    explicit CustomCheck(QWidget* parent = nullptr);
    ~CustomCheck() override;

    void setChecked(bool checked);
    bool isChecked() const;
    void setText(const QString& text);

signals:
    void clicked();
    void clicked(bool checked);
    void toggled(bool checked);

private:
    // the form
    Ui::CustomCheck* ui;
};
