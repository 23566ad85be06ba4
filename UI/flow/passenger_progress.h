#pragma once
// The cover the report tab lays over itself while a statistics search runs: the whole tab dimmed,
// with a small centred box that shows the search's progress and a Stop button. While shown it
// follows the tab's size and keeps the tab from being closed.

#include <QWidget>

namespace Ui {
class PassengerProgress;
}

class PassengerProgress : public QWidget
{
    Q_OBJECT

public:
    // The parent is the covered widget.
    explicit PassengerProgress(QWidget* parent);
    ~PassengerProgress() override;

    // Percent.
    void SetProgress(int nProgress);

signals:
    // Stop, or the box's close button.
    void stop_search();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // the form
    Ui::PassengerProgress* ui;
    // the covered widget
    QWidget* m_pWatched;
};
