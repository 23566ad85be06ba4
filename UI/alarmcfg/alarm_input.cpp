/*
 * The alarm-input panel reads a device's alarm inputs and their records from the service, lists
 * the inputs in a chooser by number, shows the chosen input's record and sends edits back.
 * LoadInputs must run first: it fills m_lstParam, which changeBySwitchId and SaveParam search by
 * input number. m_oParam holds the shown record and is what SaveParam sends. After a successful
 * send, the cached record of that number is updated, so switching inputs shows the saved values.
 */
#include "alarm_input.h"

#include "ui_alarm_input.h"

#include "ServiceManager.h"

#include <QListView>

AlarmInput::AlarmInput(QWidget* parent) : QWidget(parent), ui(new Ui::AlarmInput)
{
    ui->setupUi(this);
    m_oParam.m_nStatus = 0;
    ui->oAlarmNameEdit->SetRule(6, 20, 1);
    ui->oAlarmIdEdit->SetRule(1, 20, 1);
    ui->oSwitchInIdCombo->setView(new QListView(ui->oSwitchInIdCombo));
    ui->oStatusCombo->setView(new QListView(ui->oStatusCombo));
    InitStatusCombo();
    connect(ui->oSwitchInIdCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AlarmInput::changeBySwitchId);
}

AlarmInput::~AlarmInput()
{
    delete ui;
}

void AlarmInput::InitStatusCombo()
{
    // The item data 1 and 2 are the stored status values, and ShowParam picks index status - 1, so
    // this order must stay: status 2 shows index 1.
    ui->oStatusCombo->addItem(tr("N.O."), 1);
    ui->oStatusCombo->addItem(tr("N.C."), 2);
}

int AlarmInput::LoadInputs(long long lDevId)
{
    m_lstParam.clear();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CResourceBean> lstIn;
    const int nRet = pSvc->DevGetSwitchInList(lDevId, lstIn);
    // The list is emitted before any return code is checked, so listeners get it even when the
    // call fails or comes back empty.
    emit showInputNumberSig(lstIn);
    if (nRet != 0)
        return nRet;
    // Returns 1 for a device with no inputs, the same code as for one with no records.
    if (lstIn.empty())
        return 1;
    {
        // Filling the chooser must not show a record before the records are read.
        const QSignalBlocker blocker(ui->oSwitchInIdCombo);
        ui->oSwitchInIdCombo->clear();
        for (const CResourceBean& in : lstIn)
            ui->oSwitchInIdCombo->addItem(tr("Alarm Input %1").arg(in.m_lResId + 1), in.m_lResId);
    }
    if (int nCfg = pSvc->DevGetAlarmInputConfig(lDevId, m_lstParam))
        return nCfg;
    if (m_lstParam.empty())
        return 1;
    // The shown input is the first of the chooser; its record is found by number, whatever
    // order the device lists its records in.
    const tagAlarmInputParam& first = m_lstParam.front();
    // The first record's m_nReserved stays in m_oParam and is sent with whichever input is saved.
    m_oParam.m_nReserved = first.m_nReserved;
    ui->oSwitchInIdCombo->setCurrentIndex(0);
    changeBySwitchId();
    return 0;
}

long long AlarmInput::ChosenNumber() const
{
    const QVariant data = ui->oSwitchInIdCombo->currentData();
    // Returns -1 when the chooser is empty, which matches no record.
    return data.isValid() ? data.toLongLong() : -1;
}

void AlarmInput::ShowParam(const tagAlarmInputParam& param)
{
    m_oParam.m_bEnable = param.m_bEnable;
    m_oParam.m_strId = param.m_strId;
    m_oParam.m_strName = param.m_strName;
    m_oParam.m_nStatus = param.m_nStatus;
    ui->oEnableCheck->setChecked(param.m_bEnable != 0);
    ui->oAlarmIdEdit->setText(QString::fromStdString(param.m_strId));
    ui->oAlarmNameEdit->setText(QString::fromStdString(param.m_strName));
    // A status of 0 gives index -1, which leaves the combo with no choice.
    ui->oStatusCombo->setCurrentIndex(param.m_nStatus - 1);
}

void AlarmInput::changeBySwitchId()
{
    // By the chosen input's number, not by its place in the chooser: a device numbering its
    // inputs from 1 would otherwise show and save its neighbour.
    const long long lNumber = ChosenNumber();
    // When no record matches, the fields keep the previously shown input's values.
    for (const tagAlarmInputParam& param : m_lstParam) {
        if (param.m_lNumber == lNumber) {
            ShowParam(param);
            return;
        }
    }
}

void AlarmInput::CollectParam()
{
    m_oParam.m_lNumber = ChosenNumber();
    m_oParam.m_bEnable = ui->oEnableCheck->isChecked() ? 1 : 0;
    m_oParam.m_strId = ui->oAlarmIdEdit->text().toStdString();
    m_oParam.m_strName = ui->oAlarmNameEdit->text().toStdString();
    const QVariant status = ui->oStatusCombo->currentData();
    m_oParam.m_nStatus = status.isValid() ? status.toInt() : 0;
}

int AlarmInput::SaveParam(long long lDevId)
{
    CollectParam();
    if (int nRet = CServiceManager::GetInstance()->DevSetAlarmInputConfig(lDevId, m_oParam))
        return nRet;
    // The cache changes only after the service accepts; on failure it keeps the old values.
    for (tagAlarmInputParam& param : m_lstParam) {
        if (param.m_lNumber == m_oParam.m_lNumber) {
            param.m_bEnable = m_oParam.m_bEnable;
            param.m_strId = m_oParam.m_strId;
            param.m_strName = m_oParam.m_strName;
            param.m_nStatus = m_oParam.m_nStatus;
        }
    }
    return 0;
}
