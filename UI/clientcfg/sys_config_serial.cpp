/*
 * Shows and stores the keyboard's serial record (SYS_CFG_COMM) on a page of four combo boxes whose
 * item data are the values the record stores. The constructor fills the boxes and then loads.
 * LoadConfig reads the record, selects the matching items and keeps the record in m_stParam.
 * SaveConfig starts from that kept copy, takes the four shown fields from the boxes and writes
 * only when something differs. comNumChanged enables the line settings only while a port other
 * than "None" is chosen.
 */
#include "sys_config_serial.h"
#include "ui_sys_config_serial.h"

#include "svc_access.h"
#include "sys_config_page_kit.h"

#include "SvcTypes.h"

#include <QListView>

using namespace SysConfigKit;

namespace {

// The data of the "None" port item; comNumChanged compares the chosen port against it.
const int kNoPort = -1;

} // namespace

SysConfigSerial::SysConfigSerial(QWidget* parent) : QWidget(parent), ui(new Ui::SysConfigSerial)
{
    ui->setupUi(this);
    for (QComboBox* pCombo : {ui->oPort, ui->oBaud, ui->oDatabit, ui->oProtocol})
        pCombo->setView(new QListView(pCombo));
    // COM1 is stored as 0, so "no port" needs a value of its own, and -1 is used.
    ui->oPort->addItem(tr("None"), kNoPort);
    ui->oPort->addItem(tr("COM1"), 0);
    ui->oPort->addItem(tr("COM2"), 1);
    ui->oPort->addItem(tr("COM3"), 2);
    for (int nBaud : {1200, 2400, 4800, 9600, 19200})
        ui->oBaud->addItem(QString::number(nBaud), nBaud);
    for (int nBits : {5, 6, 7, 8})
        ui->oDatabit->addItem(QString::number(nBits), nBits);
    ui->oProtocol->addItem(tr("Pelco-P"), 0);
    ui->oProtocol->addItem(tr("LC-K"), 1);
    // The page starts on "None" with the line boxes disabled; LoadConfig below then selects the
    // stored values and re-runs the enabling.
    ui->oPort->setCurrentIndex(0);
    for (QComboBox* pCombo : {ui->oBaud, ui->oDatabit, ui->oProtocol})
        pCombo->setEnabled(false);
    ui->btnDefault->setObjectName(QStringLiteral("btnPublic"));
    // activated is emitted only for an operator's choice, not for the selections LoadConfig makes,
    // which is why LoadConfig calls comNumChanged itself.
    connect(ui->oPort, QOverload<int>::of(&QComboBox::activated), this, &SysConfigSerial::comNumChanged);
    LoadConfig();
}

SysConfigSerial::~SysConfigSerial()
{
    delete ui;
}

void SysConfigSerial::LoadConfig()
{
    CCommParam param;
    Svc()->GetSysConfig(SYS_CFG_COMM, static_cast<void*>(&param));
    SelectByData(ui->oPort, param.m_nComPort);
    SelectByData(ui->oBaud, param.m_nBaudRate);
    SelectByData(ui->oDatabit, param.m_nDataBits);
    SelectByData(ui->oProtocol, param.m_nKbProtocol);
    m_stParam = param;
    // The argument is ignored; the slot reads the port box itself.
    comNumChanged(0);
}

void SysConfigSerial::comNumChanged(int)
{
    const int nPort = DataOrKept(ui->oPort, m_stParam.m_nComPort);
    for (QComboBox* pCombo : {ui->oBaud, ui->oDatabit, ui->oProtocol})
        pCombo->setEnabled(nPort != kNoPort);
}

int SysConfigSerial::SaveConfig()
{
    CCommParam param = m_stParam;
    param.m_nComPort = DataOrKept(ui->oPort, m_stParam.m_nComPort);
    param.m_nBaudRate = DataOrKept(ui->oBaud, m_stParam.m_nBaudRate);
    param.m_nDataBits = DataOrKept(ui->oDatabit, m_stParam.m_nDataBits);
    param.m_nKbProtocol = DataOrKept(ui->oProtocol, m_stParam.m_nKbProtocol);
    // An unchanged page sends nothing to the service and counts as success.
    if (param == m_stParam)
        return 0;
    const int nRet = Svc()->SetSysConfig(SYS_CFG_COMM, static_cast<void*>(&param));
    // The copy is replaced only on success, so after a failed write the next save compares against
    // the last stored record and tries again.
    if (nRet == 0)
        m_stParam = param;
    return nRet;
}

void SysConfigSerial::on_btnDefault_clicked()
{
    // On false nothing is reloaded or reported. On true the page rereads the reset record before
    // showing success.
    if (!AskAndReset(SYS_CFG_COMM, ClientTexts))
        return;
    LoadConfig();
    ShowSaveSuccess(ClientTexts);
}
