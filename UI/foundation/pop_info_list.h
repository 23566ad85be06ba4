#pragma once
// The message history window: every message the message bar has shown or skipped,
// newest first, in a table of kind, time and text.

#include "pop_info.h"

#include <QList>
#include <QWidget>

class AlarmHistoryViewEx;
class MsgModel;

namespace Ui {
class PopInfoList;
}

class PopInfoList : public QWidget
{
    Q_OBJECT

public:
    explicit PopInfoList(QWidget* parent = nullptr);
    ~PopInfoList() override;

    const QList<PopMsg>& Messages() const { return m_lstMsg; }
    MsgModel* Model() const { return m_pModel; }
    AlarmHistoryViewEx* View() const;

public slots:
    // Puts a copy of the message on top of the history.
    void OnShowMsg(PopMsg& msg);

private:
    Ui::PopInfoList* ui;
    QList<PopMsg> m_lstMsg;
    MsgModel* m_pModel;
};
