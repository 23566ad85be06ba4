#pragma once
// "Clip": the channel and the two marked times of a playing recording, adjustable, and a speed;
// "OK" downloads that span as one download task and remembers the speed.

#include "dialogex.h"

#include "SvcTypes.h"

namespace Ui {
class RecordCut;
}

class RecordCut : public DialogEx
{
    Q_OBJECT

public:
    RecordCut(CHN_ID lChnId, N_TIME_T tBegin, N_TIME_T tEnd, int nSource, int nRecordType, QWidget* parent = nullptr);
    ~RecordCut() override;

private slots:
    void onBtnOkClicked();
    void onBtnCancelClicked();

private:
    void LoadSpeed();
    void SaveSpeed(int nSpeed);

    // the form
    Ui::RecordCut* ui;
    // what is being played
    CHN_ID m_lChnId;
    int m_nSource;
    int m_nRecordType;
};
