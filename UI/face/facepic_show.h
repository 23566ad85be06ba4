#pragma once
// The picture pair beside the live alarm tables: the face a camera saw beside the matched
// library photo with the similarity (blacklist) or beside the whole scene (whitelist). "Show
// Details" opens the matching detail dialog, which the pair keeps in step with the alarm it
// shows while the dialog is open, so that the dialog's Previous and Next, which the page turns
// into a new table selection, show the neighbouring alarms.

#include "RecognitionBeans.h"

#include <QWidget>

namespace Ui {
class FacePicShow;
}
class FaceLiveRecordDetail;
class FaceLiveSnapDetail;
class QLabel;

class FacePicShow : public QWidget
{
    Q_OBJECT

public:
    explicit FacePicShow(QWidget* parent = nullptr);
    ~FacePicShow() override;

    void SetAlarmInfo(const CFaceAlarmLogInfo& info);
    // Lays the similarity strip over the bottom of the pair, at the pair's size now, and shows it.
    void ShowSimilarity();

    const CFaceAlarmLogInfo& GetAlarmInfo() const { return m_alarm; }

signals:
    void show_pre();
    void show_next();
    // A new alarm is shown.
    void refreshDetail();

public slots:
    void on_btnAlarmDetail_clicked();
    void OnRefreshDetail();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What the snapshot dialog shows of a whitelist alarm.
    CFaceSnapLogInfo SnapOfAlarm() const;

    // the form and the similarity strip laid over it
    Ui::FacePicShow* ui;
    QLabel* m_pSimilarLabel;
    // the detail dialogs: whitelist alarms show as snapshots, blacklist alarms in full
    FaceLiveSnapDetail* m_pSnapDetail;
    FaceLiveRecordDetail* m_pRecordDetail;
    // the alarm shown
    CFaceAlarmLogInfo m_alarm;
};
