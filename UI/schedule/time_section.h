#pragma once
// One recording period typed as two times of day, hh:mm ~ hh:mm. Hour 24 stands for the end of
// the day and always goes with minute 00; the host validates the periods of a day together and
// marks a wrong one with the red frame.

#include <QWidget>

class QLineEdit;
class QTime;
struct tagPlanPeriod;

namespace Ui {
class TimeSection;
}

class TimeSection : public QWidget
{
    Q_OBJECT

public:
    explicit TimeSection(QWidget* parent = nullptr);
    ~TimeSection() override;

    // Shows a period; clears the red frame. "23:59:59" shows as 24:00.
    void SetTime(const tagPlanPeriod& period);
    // Writes begin and end as "hh:mm:00" ("24:00:00" for hour 24); no other field changes.
    void GetTime(tagPlanPeriod& period) const;
    // The period for validation: hour 24 gives 23:59:59, an empty edit counts as 0.
    void GetTimeRange(QTime& start, QTime& end) const;
    void ShowErrorFrame(bool bShow);
    // Zero padding of an edit that finished editing: 7 becomes 07, empty or 0 becomes 00.
    static void PadEdit(QLineEdit* pEdit);

signals:
    // One of the edits finished editing and has been padded.
    void editingFinished();

private slots:
    void OnStartHEditFinished();
    void OnStartMEditFinished();
    void OnEndHEditFinished();
    void OnEndMEditFinished();
    void OnTimeChanged();

private:
    // the form
    Ui::TimeSection* ui;
};
