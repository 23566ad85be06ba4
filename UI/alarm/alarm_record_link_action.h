#pragma once
// The side panel of an alarm page that holds the alarm's linked pictures in its one tab,
// "Image". It only passes the page's requests in and the results out.

#include "SvcTypes.h"

#include <QWidget>

class AlarmRecordLinkPicture;

namespace Ui {
class AlarmRecordLinkAction;
}

class AlarmRecordLinkAction : public QWidget
{
    Q_OBJECT

public:
    explicit AlarmRecordLinkAction(QWidget* parent = nullptr);
    ~AlarmRecordLinkAction() override;

    AlarmRecordLinkPicture* GetPicture() const { return m_pPicture; }

signals:
    void openPictureSignal(qint64 lSrcId, N_TIME_T tAlarmTime, ALARM_TYPE_E eType);
    void openPictureResultSignal(qint64 lSrcId, N_TIME_T tAlarmTime, ALARM_TYPE_E eType, bool bHasPicture);
    void ResetCtrlSignal();

private:
    // the form and the pictures tab
    Ui::AlarmRecordLinkAction* ui;
    AlarmRecordLinkPicture* m_pPicture;
};
