#pragma once
// The strip under the two-way audio video: the talking channel and the talk's state. The tab
// writes its two labels directly.

#include <QWidget>

namespace Ui {
class IntercomStatus;
}

class IntercomStatus : public QWidget
{
    Q_OBJECT

public:
    explicit IntercomStatus(QWidget* parent = nullptr);
    ~IntercomStatus() override;

    // the form
    Ui::IntercomStatus* ui;
};
