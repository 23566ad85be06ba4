/*
 * Shows a frameless, always-on-top strip with two stacked pages, the alarm list and the message
 * list, which SwitchPage() and TogglePage() choose between. m_bShown records whether the strip is
 * meant to be visible, apart from isHidden(), so hides that expect the strip to return leave it
 * set. The alarm-sound switch is kept in an atomic that both the service library's observer
 * callback and the sound button write. The icon is redrawn only on the GUI thread, through
 * alarmSound_changed. The link-video check box is passed on as showViewSig.
 */
#include "frame_pop.h"

#include "ui_frame_pop.h"

#include "pop_alarm_list.h"
#include "pop_info.h"
#include "pop_info_list.h"

#include "ConfigBeans.h"
#include "ServiceManager.h"

namespace {

const char* const kSoundOnStyle = "QPushButton{background-image: url(:/pic/video/sound_on_normal.png);border:0px;}"
                                  " QPushButton:hover{background-image: url(:/pic/video/sound_on_active.png);}";
const char* const kSoundOffStyle = "QPushButton{background-image: url(:/pic/video/sound_off_normal.png);border:0px;}"
                                   " QPushButton:hover{background-image: url(:/pic/video/sound_off_active.png);}";

} // namespace

FramePop::FramePop(QWidget* parent)
    : QDialog(parent), ui(new Ui::FramePop), m_pAlarmList(nullptr), m_pInfoList(nullptr), m_bShowLinkView(false),
      m_bAlarmSound(false), m_bShown(false)
{
    ui->setupUi(this);
    ui->checkLinkView->setText(tr("Display Link Video"));
    ui->pushButton->setObjectName(QStringLiteral("CloseBtn1"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint);

    // Inserted in enum order, so each Page value is also the stack index that setCurrentIndex()
    // receives.
    m_pAlarmList = new PopAlarmList(this);
    ui->stackedWidget->insertWidget(PageAlarm, m_pAlarmList);
    m_pInfoList = new PopInfoList(this);
    ui->stackedWidget->insertWidget(PageInfo, m_pInfoList);

    connect(PopInfo::GetInstance(), &PopInfo::show_history, this, &FramePop::OnShowHistoryMsg);
    connect(m_pAlarmList, &PopAlarmList::showAlarmRecSig, this, &FramePop::showAlarmRecord);
    // Update() emits on the library's thread; the icon is changed on the strip's own thread.
    connect(this, &FramePop::alarmSound_changed, this, &FramePop::UpdateAlarmSound);
    connect(ui->checkLinkView, &CustomCheck::toggled, this, &FramePop::showLinkView);

    // Connected before this call, so a change of state here goes through showLinkView() and emits
    // showViewSig.
    ui->checkLinkView->setChecked(true);

    CServiceManager* pSvc = CServiceManager::GetInstance();
    // Attached before the stored switch is read and drawn below; the destructor detaches it again.
    pSvc->AlarmSoundAttachEvent(this);
    CAlarmParam alarm;
    pSvc->GetSysConfig(SYS_CFG_ALARM, alarm);
    m_bAlarmSound = alarm.m_bAlarmSound != 0;
    UpdateAlarmSound();
}

FramePop::~FramePop()
{
    // Returns only once no callback into this object runs any more.
    CServiceManager::GetInstance()->AlarmSoundDetachEvent(this);
    delete ui;
}

void FramePop::Update(int& nValue)
{
    m_bAlarmSound = nValue != 0;
    emit alarmSound_changed();
}

void FramePop::SetMainFrame(QWidget* pFrame)
{
    m_pAlarmList->GetModel()->SetPreviewParent(pFrame);
}

void FramePop::ClearAlarmList()
{
    m_pAlarmList->Clear();
}

void FramePop::SwitchPage(int nPage)
{
    // For example SwitchPage(2) or SwitchPage(-1) hides the strip and clears m_bShown.
    if (nPage != PageAlarm && nPage != PageInfo) {
        hide();
        m_bShown = false;
        return;
    }
    show();
    const bool bAlarm = nPage == PageAlarm;
    ui->label->setText(bAlarm ? tr("Latest Alarm") : tr("Message"));
    ui->stackedWidget->setCurrentIndex(nPage);
    ui->btnAlarmSound->setVisible(bAlarm);
    ui->checkLinkView->setVisible(bAlarm);
    m_bShown = true;
}

void FramePop::TogglePage(int nPage)
{
    // Pressing the alarm button while the alarm page is up closes the strip; while the message
    // page is up it swaps pages instead.
    if (isHidden() || ui->stackedWidget->currentIndex() != nPage) {
        SwitchPage(nPage);
    } else {
        hide();
        m_bShown = false;
    }
}

void FramePop::showAlarmWin_slot()
{
    TogglePage(PageAlarm);
}

void FramePop::showInfoWin_slot()
{
    TogglePage(PageInfo);
}

void FramePop::OnShowHistoryMsg()
{
    // A second press of the history button keeps the messages open.
    if (isHidden() || ui->stackedWidget->currentIndex() != PageInfo)
        SwitchPage(PageInfo);
}

void FramePop::HiddenAlarmForm()
{
    // Leaves m_bShown as it was, so IsPopShown() still reports the strip as wanted.
    hide();
}

void FramePop::showAlarmRecord()
{
    // Still meant to be shown: it comes back after the main window is restored.
    hide();
    emit show_alarm_record();
}

void FramePop::UpdateAlarmSound()
{
    ui->btnAlarmSound->setStyleSheet(QLatin1String(m_bAlarmSound ? kSoundOnStyle : kSoundOffStyle));
}

void FramePop::on_pushButton_clicked()
{
    hide();
    m_bShown = false;
}

void FramePop::on_btnAlarmSound_clicked()
{
    // The icon follows once the library reports the stored change through Update().
    const bool bOn = !m_bAlarmSound.load();
    // Stored at once, so a second press before the library reports back toggles from the new
    // value.
    m_bAlarmSound = bOn;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CAlarmParam alarm;
    // The rest of the alarm configuration is read back first, so only the sound flag changes when
    // it is written.
    pSvc->GetSysConfig(SYS_CFG_ALARM, alarm);
    alarm.m_bAlarmSound = bOn ? 1 : 0;
    pSvc->SetSysConfig(SYS_CFG_ALARM, alarm);
}

void FramePop::showLinkView(bool bShow)
{
    m_bShowLinkView = bShow;
    emit showViewSig(bShow);
}
