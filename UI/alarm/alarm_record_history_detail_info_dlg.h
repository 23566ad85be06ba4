#pragma once
// One alarm record, read-only: type, source, time, whether, by whom and when it was
// acknowledged, and the remark.

#include "dialogex.h"

#include "AlarmBeans.h"

namespace Ui {
class ALarmRecordHistoryDetailInfoDlg;
}

class ALarmRecordHistoryDetailInfoDlg : public DialogEx
{
    Q_OBJECT

public:
    ALarmRecordHistoryDetailInfoDlg(const CAlarmBean& alarm, QWidget* parent = nullptr);
    ~ALarmRecordHistoryDetailInfoDlg() override;

private slots:
    void on_hCloseBtn_clicked();

private:
    // the form
    Ui::ALarmRecordHistoryDetailInfoDlg* ui;
};
