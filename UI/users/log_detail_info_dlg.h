#pragma once
// One operation-log record in full, read-only: its time, its user and its description.

#include "dialogex.h"

#include <QString>

namespace Ui {
class LogDetailInfoDlg;
}

class LogDetailInfoDlg : public DialogEx
{
    Q_OBJECT

public:
    explicit LogDetailInfoDlg(QWidget* parent = nullptr);
    ~LogDetailInfoDlg() override;

    void SetInfo(const QString& strTime, const QString& strUser, const QString& strDescription);

private slots:
    void on_pushButton_clicked();

private:
    // the form
    Ui::LogDetailInfoDlg* ui;
    // the record on show
    QString m_strTime;
    QString m_strUser;
    QString m_strDescription;
};
