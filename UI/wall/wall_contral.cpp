/*
 * Runs the screen power page of one wall. The constructor fills the port and protocol lists from
 * the service, then LoadConfig selects the stored port, protocol and on/off times. After that the
 * three check-box handlers run once so each edit's enabled state matches its box. Save writes the
 * screen-control record and then the timing record, and reports one combined result. Switch on and
 * immediate switch-off send a power command at once; a delayed switch-off instead starts a
 * single-shot timer that keeps the pending panel shown until it fires, the delay is cancelled, or
 * an immediate switch-off succeeds.
 */
#include "wall_contral.h"
#include "ui_wall_contral.h"

#include "ServiceManager.h"
#include "wall_messages.h"

#include <QCoreApplication>
#include <QListView>
#include <QMovie>
#include <QThread>
#include <QTimer>

namespace {

const char* const kTimeFormat = "hh:mm:ss";
// Converts the delay in minutes to timer milliseconds.
const int kMsecsPerMinute = 60000;

} // namespace

WallContral::WallContral(qint64 lWallId, QWidget* parent)
    : QWidget(parent), ui(new Ui::WallContral), m_lWallId(lWallId), m_pDelayTimer(nullptr), m_pMovie(nullptr)
{
    ui->setupUi(this);
    ui->pop_delayclose->hide();

    // The timer has no Qt parent, so the destructor deletes it; single-shot because one delay
    // hides the panel once.
    m_pDelayTimer = new QTimer;
    m_pDelayTimer->setSingleShot(true);
    connect(m_pDelayTimer, &QTimer::timeout, this, &WallContral::OnDelayTimeOut);
    m_pMovie = new QMovie(QStringLiteral(":/pic/gif/delaying.gif"));
    ui->icon->setMovie(m_pMovie);
    m_pMovie->start();

    ui->pop_delayclose->setStyleSheet(QStringLiteral("border-radius:3px;background-color:rgba(0,0,0,153)"));
    ui->icon->setStyleSheet(QStringLiteral("background-color:rgba(0,0,0,0)"));
    ui->delaylabel->setStyleSheet(QStringLiteral("background-color:transparent;color:rgb(255,255,255)"));
    ui->oCancelBtn->setStyleSheet(QStringLiteral("background-color:rgba(98,168,246,255);color:rgb(255,255,255)"));
    ui->oCOM->setView(new QListView(ui->oCOM));
    ui->oProtocal->setView(new QListView(ui->oProtocal));

    CServiceManager* pSvc = CServiceManager::GetInstance();
    CVideoWallInfo wall;
    // The COM list is fetched with the wall id from the returned record rather than m_lWallId.
    pSvc->VideoWallGetWall(m_lWallId, wall);
    std::list<CVideoWallComCfgInfo> lstCom;
    if (pSvc->VideoWallGetComInfoList(wall.m_lWallId, lstCom) == 0) {
        // ports are named by their position, whatever values the decoder gives them
        int nPos = 0;
        // Each item's data holds the port number, which LoadConfig matches with findData and
        // OnSaveConfig reads back.
        for (const CVideoWallComCfgInfo& com : lstCom)
            ui->oCOM->addItem(QStringLiteral("COM%1").arg(++nPos), com.m_nPort);
    }
    // The protocol items carry 0, 1 and 2 as data, and the stored m_nProtocol is matched against
    // these values.
    ui->oProtocal->addItem(QStringLiteral("UA"), 0);
    ui->oProtocal->addItem(QStringLiteral("UA-A"), 1);
    ui->oProtocal->addItem(QStringLiteral("MODBUS"), 2);
    ui->delayedCheckBox->setChecked(false);
    ui->delayedCheckBox->setText(tr("Turn Off In"));
    ui->oDelayTime->setEnabled(false);

    ui->frame->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->oDelayTime->SetNumRange(720, 1);
    // The default delay, in minutes, that the box shows once the delay check box enables it.
    ui->oDelayTime->setText(QStringLiteral("10"));
    ui->saveButton->setObjectName(QStringLiteral("btnFour"));
    ui->openAllButton->setObjectName(QStringLiteral("btnFour"));
    ui->closeAllButton->setObjectName(QStringLiteral("btnFour"));

    connect(ui->oOnChk, &QCheckBox::stateChanged, this, &WallContral::OnTimingOnChkChanged);
    connect(ui->oOffChk, &QCheckBox::stateChanged, this, &WallContral::OnTimingOffChkChanged);
    connect(ui->delayedCheckBox, &CustomCheck::toggled, this, &WallContral::OnDelayChkChanged);
    connect(ui->saveButton, &QPushButton::clicked, this, &WallContral::OnSaveConfig);
    connect(ui->openAllButton, &QPushButton::clicked, this, &WallContral::OnSwitchOnAll);
    connect(ui->closeAllButton, &QPushButton::clicked, this, &WallContral::OnSwitchOffAll);
    connect(ui->oCancelBtn, &QPushButton::clicked, this, &WallContral::OnCanelSwitchOff);

    // The handlers run after loading because setChecked only emits stateChanged or toggled when
    // the state actually changes. Calling them here aligns every edit with its box in every case.
    LoadConfig();
    OnTimingOnChkChanged();
    OnTimingOffChkChanged();
    OnDelayChkChanged();
}

WallContral::~WallContral()
{
    delete m_pDelayTimer;
    delete m_pMovie;
    delete ui;
}

void WallContral::LoadConfig()
{
    if (m_lWallId == -1) {
        CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 4, "UI/wall_contral",
                                __LINE__, "Invalid wall");
        return;
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (pSvc->VideoWallGetScreenCtrlInfo(m_lWallId, m_oCtrlInfo) != 0)
        return;
    // findData gives -1 for a port that is not in the list, which leaves the combo box with no
    // current item.
    ui->oCOM->setCurrentIndex(ui->oCOM->findData(m_oCtrlInfo.m_nPort));
    ui->oProtocal->setCurrentIndex(ui->oProtocal->findData(m_oCtrlInfo.m_nProtocol));
    CVideoWallTimingSwitchInfo timing;
    // The whole control record stays in m_oCtrlInfo, so OnSaveConfig sends back unchanged every
    // field it does not edit. A failure here leaves the timing controls as the form set them.
    if (pSvc->VideoWallGetTimingSwitchInfo(m_lWallId, timing) != 0)
        return;
    ui->oOnChk->setChecked(timing.m_bOnEnable != 0);
    ui->oOffChk->setChecked(timing.m_bOffEnable != 0);
    ui->openTimeEdit->setTime(
        QTime::fromString(QString::fromStdString(timing.m_strOnTime), QLatin1String(kTimeFormat)));
    ui->closeTimeEdit->setTime(
        QTime::fromString(QString::fromStdString(timing.m_strOffTime), QLatin1String(kTimeFormat)));
}

void WallContral::OnTimingOnChkChanged()
{
    ui->openTimeEdit->setEnabled(ui->oOnChk->isChecked());
}

void WallContral::OnTimingOffChkChanged()
{
    ui->closeTimeEdit->setEnabled(ui->oOffChk->isChecked());
}

void WallContral::OnDelayChkChanged()
{
    ui->oDelayTime->setEnabled(ui->delayedCheckBox->isChecked());
}

void WallContral::OnSaveConfig()
{
    const bool bOn = ui->oOnChk->isChecked();
    const bool bOff = ui->oOffChk->isChecked();
    // equal times only clash when both switches would run
    if (bOn && bOff && ui->openTimeEdit->time() == ui->closeTimeEdit->time()) {
        ShowWallInfo(tr("The turn on/off times must be different."));
        return;
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    // With no ports listed, the port is sent as 0.
    m_oCtrlInfo.m_nPort = ui->oCOM->count() > 0 ? ui->oCOM->currentData().toUInt() : 0;
    m_oCtrlInfo.m_nProtocol = ui->oProtocal->currentData().toInt();
    const int nCtrlResult = pSvc->VideoWallSetScreenCtrlInfo(m_lWallId, m_oCtrlInfo);

    CVideoWallTimingSwitchInfo timing;
    timing.m_bOnEnable = bOn ? 1 : 0;
    timing.m_bOffEnable = bOff ? 1 : 0;
    // A disabled time is left at the record's default string instead of taking the edit's value.
    if (bOn)
        timing.m_strOnTime = ui->openTimeEdit->time().toString(QLatin1String(kTimeFormat)).toUtf8().toStdString();
    if (bOff)
        timing.m_strOffTime = ui->closeTimeEdit->time().toString(QLatin1String(kTimeFormat)).toUtf8().toStdString();
    // Both saves always run. If the control save returned 3, the page reports 3 whatever the
    // timing save gave; the timing code is reported only when the control save returned 0.
    const int nTimingResult = pSvc->VideoWallSetTimingSwitchInfo(m_lWallId, timing);

    // one answer for the one Save: success only when both parts were stored
    ShowResult(nCtrlResult != 0 ? nCtrlResult : nTimingResult);
}

void WallContral::ShowResult(int nResult)
{
    if (nResult == 0)
        ShowWallInfo(tr("Operation succeeded."));
    else
        ShowWallFailure(nResult);
}

void WallContral::StopPending()
{
    // Only an active timer has a pending switch-off to clear, so an idle call leaves the panel as
    // it is.
    if (m_pDelayTimer->isActive()) {
        m_pDelayTimer->stop();
        ui->pop_delayclose->hide();
    }
}

void WallContral::OnSwitchOnAll()
{
    ShowResult(CServiceManager::GetInstance()->VideoWallManualSwitchPower(m_lWallId, SCREEN_SWITCH_ON));
}

void WallContral::OnSwitchOffAll()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    if (ui->delayedCheckBox->isChecked()) {
        // a value still being typed is brought into range as if editing had ended
        ui->oDelayTime->OnEditEnd();
        // An empty box at this point means no delay was entered, so nothing is sent.
        if (ui->oDelayTime->text().isEmpty()) {
            ShowWallFailure(tr("Please set a timer to turn off the screen."));
            return;
        }
        CVideoWallDelaySwitchInfo info;
        info.m_nSwitchType = SCREEN_SWITCH_OFF;
        info.m_nDelayMin = ui->oDelayTime->text().toInt();
        // The service is asked first; the local timer and panel only start once it returned 0.
        if (int rc = pSvc->VideoWallDelaySwitchPower(m_lWallId, info)) {
            ShowWallFailure(rc);
            return;
        }
        // The local timer runs for the same delay and then hides the panel; for example, 10
        // minutes run 600000 ms.
        m_pDelayTimer->start(info.m_nDelayMin * kMsecsPerMinute);
        ui->pop_delayclose->show();
        return;
    }
    const int rc = pSvc->VideoWallManualSwitchPower(m_lWallId, SCREEN_SWITCH_OFF);
    ShowResult(rc);
    // A successful immediate switch-off also clears any pending panel and its timer.
    if (rc == 0)
        StopPending();
}

void WallContral::OnCanelSwitchOff()
{
    const int rc = CServiceManager::GetInstance()->VideoWallDelDelaySwitchPower(m_lWallId);
    ShowResult(rc);
    // When the service refuses the cancel, the pending panel and timer stay as they are.
    if (rc == 0)
        StopPending();
}

void WallContral::OnDelayTimeOut()
{
    ui->pop_delayclose->hide();
}
