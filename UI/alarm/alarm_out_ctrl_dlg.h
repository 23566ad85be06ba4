#pragma once
// The alarm outputs beside a video window's channel, each with its state, switched one by one
// or all at once; the table is read again after every action, so it shows what the device
// reports.

#include "dialogex.h"

#include "SvcTypes.h"

#include <list>

namespace Ui {
class AlarmOutCtrlDlg;
}

class AlarmOutCtrlDlg : public DialogEx
{
    Q_OBJECT

public:
    // The outputs' column; its items carry the output's channel id under Qt::UserRole.
    enum Column { ColChannel = 0, ColStatus = 1, ColOperation = 2 };

    AlarmOutCtrlDlg(CHN_ID lChnId, QWidget* parent = nullptr);
    ~AlarmOutCtrlDlg() override;

    // (Re)reads the outputs related to the channel into the table.
    void LoadRelatedOutputs();
    // Sends one action (0 trigger, 1 clear) for these outputs, reports, and reloads.
    void OperateOutputs(int nAction, const std::list<CHN_ID>& lstOut);

    CHN_ID GetChannel() const { return m_lChnId; }
    // The outputs whose buttons work, in row order.
    const std::list<CHN_ID>& GetUsableOutputs() const { return m_lstUsable; }

private slots:
    void OnTrigger();
    void OnClear();
    void on_btnTriggerAll_clicked();
    void on_btnClearAll_clicked();
    void on_btnClose_clicked();

private:
    void OperateRowOf(int nAction);

    // the form
    Ui::AlarmOutCtrlDlg* ui;
    // the video window's channel, and the outputs that can be switched
    CHN_ID m_lChnId;
    std::list<CHN_ID> m_lstUsable;
};
