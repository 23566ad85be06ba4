#pragma once
// The modal acknowledgement of one or more alarm records: who acknowledges (the logged-in user)
// and an optional remark of at most 128 characters, sent in one call. Accepted means the records
// were acknowledged.

#include "dialogex.h"

#include <QList>

#include <list>

namespace Ui {
class AlarmRecordConfirmDlg;
}

class AlarmRecordConfirmDlg : public DialogEx
{
    Q_OBJECT

public:
    static const int kMaxRemarkLength = 128;

    explicit AlarmRecordConfirmDlg(QWidget* parent = nullptr);
    ~AlarmRecordConfirmDlg() override;

    // Reads the logged-in user and takes the record ids; without a user the dialog keeps no ids.
    void SetAlarmIds(const QList<qint64>& lstId);

signals:
    void removeData_sig();
    void addData_sig();

private slots:
    void on_okBtn_clicked();
    void on_cancleBtn_clicked();

private:
    // the form and the records to acknowledge
    Ui::AlarmRecordConfirmDlg* ui;
    std::list<long long> m_lstAlarmId;
};
