#pragma once
// The face records page: the blacklist and whitelist alarm record tabs side by side. Each tab
// keeps its conditions, results and page while the other is shown.

#include <QWidget>

class FaceRecordBlack;
class FaceRecordWhite;

namespace Ui {
class FaceRecordForm;
}

class FaceRecordForm : public QWidget
{
    Q_OBJECT

public:
    explicit FaceRecordForm(QWidget* parent = nullptr);
    ~FaceRecordForm() override;

    // Resets both tabs, the hidden one too; the current tab stays.
    void InitPage();

    FaceRecordBlack* GetBlackForm() const;
    FaceRecordWhite* GetWhiteForm() const;

private:
    // the form (owned)
    Ui::FaceRecordForm* ui;
};
