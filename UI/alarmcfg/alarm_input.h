#pragma once
// The parameters of a device's alarm inputs: enabled, name, ID and contact (normally open or
// closed), one input at a time. It also hands the device's list of inputs to its host.

#include "AlarmBeans.h"
#include "DeviceBeans.h"

#include <QWidget>

#include <list>

namespace Ui {
class AlarmInput;
}

class AlarmInput : public QWidget
{
    Q_OBJECT

public:
    explicit AlarmInput(QWidget* parent = nullptr);
    ~AlarmInput() override;

    // 0 when there is something to show; otherwise the failed call's code, or 1 for a device
    // without inputs or parameters.
    int LoadInputs(long long lDevId);
    void CollectParam();
    // The service's code; the stored records follow only a successful save.
    int SaveParam(long long lDevId);

signals:
    void showInputNumberSig(std::list<CResourceBean> oList);

public slots:
    void changeBySwitchId();

private:
    void InitStatusCombo();
    void ShowParam(const tagAlarmInputParam& param);
    // The chosen entry's input number, or -1 without a choice.
    long long ChosenNumber() const;

    // the form
    Ui::AlarmInput* ui;
    // the device's input parameters as last read and saved, and the one shown
    std::list<tagAlarmInputParam> m_lstParam;
    tagAlarmInputParam m_oParam;
};
