/*
 * Holds the timeline's data for one channel and day (records by source, tags, locks, play, cut and
 * lock times) and shares it by pointer with the view's model, delegate and header, wired once in
 * the constructor; the Set*Data calls copy new data in and refresh the model. The date button and
 * a popup calendar choose the day, and the slider's value v sets the header's zoom level 11 - v. A
 * one-second timer drives the play line: outside sync it emits get_play_time and the page answers
 * with SetPlayTime; in sync it advances its own time by the speed and every fifth tick emits
 * sync_play_time.
 */
#include "play_back_timeline_form.h"
#include "ui_play_back_timeline_form.h"

#include "CommonUtil.h"
#include "ConfigBeans.h"
#include "DeviceBeans.h"
#include "ServiceManager.h"
#include "custom_calendar.h"
#include "local_time_format.h"
#include "play_back_timeline_delegate.h"
#include "record_result_model.h"
#include "time_line_view_header.h"
#include "timeline_view.h"

#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

namespace {

// The date button's text is written in this format and parsed back with it, so every use must keep
// the same format.
const char* const kDateFormat = "yyyy/MM/dd";
// the narrowest the date button gets
const int kDateButtonWidth = 115;

// Local noon of the day in epoch seconds; centring the header there puts the day in the middle of
// the ruler.
int Noon(const QDate& oDate)
{
    return static_cast<int>(QDateTime(oDate, QTime(12, 0, 0)).toSecsSinceEpoch());
}

} // namespace

// The model, view, delegate and header get pointers to this form's fields, so they must not
// outlive it; the destructor detaches the model before deleting it.
PlayBackTimelineForm::PlayBackTimelineForm(QWidget* parent)
    : QWidget(parent), m_lLockBeginTime(-1), m_lLockEndTime(-1), m_lCutBeginTime(-1), m_enPlaySrc(0),
      m_enSyncSrc(RECORD_SRC_DEVICE), m_pCalendar(nullptr), ui(new Ui::PlayBackTimelineForm), m_lChnId(-1),
      m_lPlayTime(-1), model(nullptr), m_bSync(false), m_enSyncSpeed(PLAYBACK_SPEED_NORMAL), m_nSyncTick(0),
      m_bSyncPlaying(false), m_dSyncTime(0), m_bRowVisible{true, true, true}
{
    ui->setupUi(this);
    TimelineView* pView = ui->tableView;
    TimeLineViewHeader* pHeader = pView->Header();

    m_bSync = false;
    Reset();
    pView->viewport()->update();
    m_dSyncTime = 0;
    m_lChnId = -1;
    timer.setInterval(1000);
    m_nSyncTick = 0;
    m_bSyncPlaying = false;
    m_enPlaySrc = 0;

    m_pCalendar = new CustomCalendar(this);
    m_pCalendar->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_pCalendar->setFixedSize(285, 240);
    m_pCalendar->hide();
    m_pCalendar->installEventFilter(this);
    connect(m_pCalendar, &CustomCalendar::calendar_clicked, this, &PlayBackTimelineForm::OnEditDateChanged);
    connect(m_pCalendar, &CustomCalendar::currentpage_changed, this, &PlayBackTimelineForm::OnCalendarPageChanged);

    model = new RecordResultModel(pView, &m_mapRecords, &m_lChnId, &m_lPlayTime, &m_lCutBeginTime);
    pView->setModel(model);
    pView->SetData(&m_mapRecords, &m_lChnId, &m_lPlayTime);
    pHeader->setSectionResizeMode(QHeaderView::Stretch);
    pView->Delegate()->SetLockMark(&m_lLockBeginTime, &m_lLockEndTime);

    // Slider value 1 maps to zoom level 11 - 1 = 10, the level set next, so slider and header
    // agree from the start.
    ui->verticalSlider->setMaximum(11);
    ui->verticalSlider->setValue(1);
    pHeader->SetZoomLevel(10);

    ui->frame_pane->setObjectName(QStringLiteral("FramePlaybackTimeLine"));
    ui->label_pbtime_top->setObjectName(QStringLiteral("LabelPlayBacktimeTop"));
    ui->verticalSlider->setObjectName(QStringLiteral("playBackVerSlider"));
    ui->pushButton_zoomin->setObjectName(QStringLiteral("TimelineZoomin"));
    ui->pushButton_zoomout->setObjectName(QStringLiteral("TimelineZoomout"));
    ui->btnSearch->setObjectName(QStringLiteral("WallCalendar"));
    ui->btn_Timeline_Left->setObjectName(QStringLiteral("TimelineLeft"));
    ui->btn_Timeline_Right->setObjectName(QStringLiteral("TimelineRight"));
    pView->verticalScrollBar()->setObjectName(QStringLiteral("TimelineScrollbarVertical"));
    ui->oPanel->setObjectName(QStringLiteral("PanelBackgroud3"));
    ui->frame_btnleft->setObjectName(QStringLiteral("FramePlaybacktimeBtnLeft"));
    ui->frame_left_in->setObjectName(QStringLiteral("FramePlaybacktimeLeftin"));
    ui->frame_btnright->setObjectName(QStringLiteral("FramePlaybacktimeBtnRight"));
    ui->frame_right_in->setObjectName(QStringLiteral("FramePlaybacktimeRighttin"));
    ui->btnNormal->setObjectName(QStringLiteral("PlaybacktimeNormal"));
    ui->btnEvent->setObjectName(QStringLiteral("PlaybacktimeEvent"));
    ui->btnVCA->setObjectName(QStringLiteral("PlaybacktimeVCA"));
    ui->btnSmart->setObjectName(QStringLiteral("PlaybacktimeSmart"));
    for (QLabel* pLabel : {ui->label_Normal, ui->label_Event, ui->label_VCA, ui->label_Smart})
        pLabel->setObjectName(QStringLiteral("PlaybacktimeTextLabel"));
    ui->label_Normal->setText(tr("Normal"));
    ui->label_Event->setText(tr("Event"));
    ui->label_VCA->setText(tr("VCA"));
    ui->label_Smart->setText(tr("Smart"));

    CCustomizedInfo oInfo;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_CUSTOMIZED, oInfo);
    // The VCA legend is hidden when the customised configuration turns VCA off.
    if (oInfo.m_bVca == 0) {
        ui->btnVCA->hide();
        ui->label_VCA->hide();
    }
    ui->btndateEdit->setIcon(QIcon(QStringLiteral(":/pic/button/calendar.png")));
    ui->btndateEdit->setIconSize(QSize(24, 24));
    FitDateButton();
    ui->btnSearch->hide();

    SetPlaySource(0);

    connect(pView, &TimelineView::playRecordView, this, &PlayBackTimelineForm::OnPlayRecord);
    connect(pView, &TimelineView::time_line_change, this, &PlayBackTimelineForm::OnTimelineWheel);
    connect(pView, &TimelineView::date_changed, this, &PlayBackTimelineForm::OnHeaderDateChanged);
    connect(pView, &TimelineView::show_lock, this, &PlayBackTimelineForm::show_lock);
    connect(this, &PlayBackTimelineForm::dateChanged, this, &PlayBackTimelineForm::OnEditDateChanged);
    connect(ui->btn_Timeline_Left, &QPushButton::clicked, pHeader, &TimeLineViewHeader::onClickLeft);
    connect(ui->btn_Timeline_Right, &QPushButton::clicked, pHeader, &TimeLineViewHeader::onClickRight);
    connect(this, &PlayBackTimelineForm::sig_strChnName, this, &PlayBackTimelineForm::OnSetChnName);
    connect(pHeader, &TimeLineViewHeader::sig_repaint, this, &PlayBackTimelineForm::OnRepaint);
    connect(ui->btnSearch, &QPushButton::clicked, this, &PlayBackTimelineForm::click_search);
    connect(&timer, &QTimer::timeout, this, &PlayBackTimelineForm::OnSyncTimeOut);

    // From here OnSyncTimeOut runs every second for the form's whole life.
    timer.start();
    pView->verticalScrollBar()->hide();
    ui->verticalSlider->hide();

    ui->frame_btnleft->show();
    ui->btndateEdit->show();
    ui->btnSmart->hide();
    ui->label_Smart->hide();
    pHeader->SetScrollBeyondDay(true);
    pView->Delegate()->SetTagList(&m_lstTags);
    pHeader->SetLockList(&m_lstLocks);
    pView->SetLockList(&m_lstLocks);
}

// The timer stops first so no tick reaches the header during teardown, and the view drops the
// model before the model is deleted.
PlayBackTimelineForm::~PlayBackTimelineForm()
{
    timer.stop();
    delete m_pCalendar;
    m_pCalendar = nullptr;
    ui->tableView->setModel(nullptr);
    delete model;
    delete ui;
}

TimelineView* PlayBackTimelineForm::View() const
{
    return ui->tableView;
}

// Visibility is applied after each refresh so the rows follow m_bRowVisible whatever the refresh
// did to them.
void PlayBackTimelineForm::RefreshModel()
{
    model->Refresh();
    ApplyRowsVisible();
}

void PlayBackTimelineForm::ApplyRowsVisible()
{
    for (int i = 0; i < 3; ++i)
        ui->tableView->setRowHidden(i, !m_bRowVisible[i]);
}

// Outside sync the play line is cleared, since the old play time does not belong to the new data.
// Afterwards only the Device row is shown, whatever sources the map holds.
void PlayBackTimelineForm::SetRecordData(CHN_ID lChnId, QDate oDate, const QMap<RECORD_SRC_E, RECORD_LIST>& records,
                                         int nRecordType, int lCutBeginTime)
{
    m_lChnId = lChnId;
    m_lCutBeginTime = lCutBeginTime;
    if (!m_bSync) {
        m_lPlayTime = -1;
        ui->tableView->Header()->SetPlayTime(-1);
    }
    // The caller may pass m_mapRecords itself; copying it onto itself is skipped.
    if (&records != &m_mapRecords)
        m_mapRecords = records;
    RefreshModel();
    ui->tableView->Delegate()->SetRecordType(nRecordType);
    SetSourceRowsVisible(false, true, false);

    QString strName;
    CChannelBean oChn;
    // The title stays empty for an id of 0 or below, or when the channel lookup fails.
    if (m_lChnId > 0 && CServiceManager::GetInstance()->GetChnInfo(m_lChnId, oChn) == 0)
        strName = QString::fromUtf8(oChn.m_strChnName.c_str());
    emit sig_strChnName(strName);

    // A new date goes to OnEditDateChanged, which moves the ruler to the day and emits
    // date_changed; the same date emits nothing.
    if (oDate.toString(kDateFormat) != ui->btndateEdit->text())
        emit dateChanged(oDate);
}

// The date is not used; only the channel and the tags change.
void PlayBackTimelineForm::SetTagData(CHN_ID lChnId, QDate, const RECORDTAG_LIST& tags)
{
    m_lChnId = lChnId;
    if (!m_bSync) {
        m_lPlayTime = -1;
        ui->tableView->Header()->SetPlayTime(-1);
    }
    if (&tags != &m_lstTags)
        m_lstTags = tags;
    RefreshModel();
}

// Unlike records and tags, new locks leave the play time as it is.
void PlayBackTimelineForm::SetLockData(CHN_ID lChnId, QDate, const RECORDLOCK_LIST& locks)
{
    m_lChnId = lChnId;
    if (&locks != &m_lstLocks)
        m_lstLocks = locks;
    RefreshModel();
}

void PlayBackTimelineForm::ClearData()
{
    m_mapRecords.clear();
    m_lstTags.clear();
    m_lstLocks.clear();
    SetPlaySource(0);
    RefreshModel();
}

// Clears the records but keeps tags and locks, and moves the ruler and the button to today.
void PlayBackTimelineForm::Reset()
{
    m_bSync = false;
    m_bSyncPlaying = false;
    m_nSyncTick = 0;
    m_lChnId = -1;
    m_enSyncSpeed = PLAYBACK_SPEED_NORMAL;
    m_lLockBeginTime = -1;
    m_lLockEndTime = -1;
    m_lPlayTime = -1;
    m_lCutBeginTime = -1;
    TimeLineViewHeader* pHeader = ui->tableView->Header();
    pHeader->SetPlayTime(-1);
    const QDate oToday = QDate::currentDate();
    ui->btndateEdit->setText(oToday.toString(kDateFormat));
    pHeader->SetCenterTime(Noon(oToday));
    m_mapRecords.clear();
}

// In sync every window shows the shared sync source, so the argument is ignored; the active
// source's label turns white and the others grey.
void PlayBackTimelineForm::SetPlaySource(int enSrc)
{
    const int nSrc = m_bSync ? m_enSyncSrc : enSrc;
    m_enPlaySrc = nSrc;
    ui->tableView->Delegate()->SetPlaySource(nSrc);
    ui->tableView->viewport()->update();
    const QString strOn = QStringLiteral("QLabel{color:#ffffff;}");
    const QString strOff = QStringLiteral("QLabel{color:#999999;}");
    ui->label_center->setStyleSheet(nSrc == RECORD_SRC_CENTER ? strOn : strOff);
    ui->label_device->setStyleSheet(nSrc == RECORD_SRC_DEVICE ? strOn : strOff);
    ui->label_backup->setStyleSheet(nSrc == RECORD_SRC_BACKUP ? strOn : strOff);
}

void PlayBackTimelineForm::SetSourceRowsVisible(bool bCenter, bool bDevice, bool bBackup)
{
    m_bRowVisible[0] = bCenter;
    m_bRowVisible[1] = bDevice;
    m_bRowVisible[2] = bBackup;
    ui->label_center->setVisible(bCenter);
    ui->label_device->setVisible(bDevice);
    ui->label_backup->setVisible(bBackup);
    ApplyRowsVisible();
    // Each row adds 26 px over a base of 16: one row 42, two 68, three 94. With no row shown the
    // maximum height is left as it was.
    const int nCount = int(bCenter) + int(bDevice) + int(bBackup);
    static const int kHeights[4] = {0, 42, 68, 94};
    if (nCount > 0)
        ui->tableView->setMaximumHeight(kHeights[nCount]);
}

// Ignored in sync, where OnSyncTimeOut moves the play time itself.
void PlayBackTimelineForm::SetPlayTime(int lTime)
{
    if (m_bSync)
        return;
    m_lPlayTime = lTime;
    ui->tableView->Header()->SetPlayTime(lTime);
    ui->tableView->viewport()->update();
    update();
}

void PlayBackTimelineForm::GetPlayTime(int& lTime)
{
    lTime = ui->tableView->Header()->GetPlayTime();
}

int PlayBackTimelineForm::GetVisibleStartTime()
{
    return ui->tableView->Header()->GetBeginTime();
}

// Resetting the slider to 1 brings the zoom back to level 10 through
// on_verticalSlider_valueChanged, when the value actually changes.
void PlayBackTimelineForm::SetDate(QDate oDate)
{
    ui->tableView->Header()->SetCenterTime(Noon(oDate));
    ui->verticalSlider->setValue(1);
    ui->btndateEdit->setText(oDate.toString(kDateFormat));
}

// Type 300 swaps the date controls for the Smart legend, hides the backup label and keeps the
// header within the day; any other type shows the date controls and hides the legend.
void PlayBackTimelineForm::SetPlaybackType(int nType)
{
    const bool bSmart = nType == 300;
    ui->frame_btnleft->setVisible(!bSmart);
    ui->btndateEdit->setVisible(!bSmart);
    ui->btnSmart->setVisible(bSmart);
    ui->label_Smart->setVisible(bSmart);
    if (bSmart)
        ui->label_backup->hide();
    ui->tableView->Header()->SetScrollBeyondDay(!bSmart);
}

void PlayBackTimelineForm::SetScrollBeyondDay(bool bOn)
{
    ui->tableView->Header()->SetScrollBeyondDay(bOn);
}

void PlayBackTimelineForm::SetPanelVisible(bool bVisible)
{
    ui->oPanel->setVisible(bVisible);
}

void PlayBackTimelineForm::SetTitleVisible(bool bVisible)
{
    ui->oTitle->setVisible(bVisible);
}

void PlayBackTimelineForm::SetSearchBtnVisible(bool bVisible)
{
    ui->btnSearch->setVisible(bVisible);
}

void PlayBackTimelineForm::SetSyncPlay(bool bOn)
{
    m_bSync = bOn;
}

void PlayBackTimelineForm::SetSyncSpeed(int enSpeed)
{
    m_enSyncSpeed = enSpeed;
}

void PlayBackTimelineForm::SetSyncTime(int lTime)
{
    m_dSyncTime = lTime;
}

// Resuming with no sync time yet (0 or below) starts it at the left edge of the visible window.
void PlayBackTimelineForm::SetSyncPause(bool bPause)
{
    if (bPause) {
        m_bSyncPlaying = false;
        return;
    }
    m_bSyncPlaying = true;
    if (m_dSyncTime <= 0)
        m_dSyncTime = ui->tableView->Header()->GetBeginTime();
}

// Outside sync the request goes straight to the page. In sync the form takes the source and time
// as its own and sets the tick to 1, so the next sync_play_time comes on the fifth timeout (the
// counter goes 2, 3, 4, 5, and 5 emits).
void PlayBackTimelineForm::OnPlayRecord(N_TIME_T lTime, RECORD_SRC_E enSrc)
{
    if (!m_bSync) {
        emit playRecord(lTime, enSrc);
        return;
    }
    m_bSyncPlaying = true;
    m_enPlaySrc = enSrc;
    m_enSyncSrc = enSrc;
    m_dSyncTime = lTime;
    m_nSyncTick = 1;
    SetPlaySource(enSrc);
    emit playSyncRecord(lTime, enSrc);
}

// The header scrolled into another day: only the button text follows, since SetDate would pull the
// ruler back to noon and undo the scroll.
void PlayBackTimelineForm::OnHeaderDateChanged(QDate oDate)
{
    ui->btndateEdit->setText(oDate.toString(kDateFormat));
    emit date_changed(oDate);
}

// Reached from a calendar click or from dateChanged; it centres the ruler on the day, hides the
// calendar and tells the page.
void PlayBackTimelineForm::OnEditDateChanged(QDate oDate)
{
    SetDate(oDate);
    m_pCalendar->hide();
    emit date_changed(oDate);
}

void PlayBackTimelineForm::OnCalendarPageChanged(int nYear, int nMonth)
{
    emit pop_calendar_daliyrec(QDate(nYear, nMonth, 1));
}

void PlayBackTimelineForm::OnSetChnName(QString strName)
{
    ui->label_pbtime_top->setText(strName);
}

void PlayBackTimelineForm::OnRepaint()
{
    ui->tableView->viewport()->update();
}

// Sizes the button for the widest date text in its font, so no date resizes it, and never narrower
// than kDateButtonWidth.
void PlayBackTimelineForm::FitDateButton()
{
    QPushButton* pBtn = ui->btndateEdit;
    pBtn->ensurePolished();
    const QString strSample = LocalTimeFormat::WidestText(QString::fromLatin1(kDateFormat), QFontMetrics(pBtn->font()));
    // The button measures itself with the sample, icon, padding and border included.
    const QString strText = pBtn->text();
    pBtn->setText(strSample);
    const int nWidth = pBtn->sizeHint().width();
    pBtn->setText(strText);
    pBtn->setFixedWidth(qMax(kDateButtonWidth, nWidth));
}

// A second click closes an open calendar. Otherwise the calendar opens on the button's date, its
// bottom at the button's top and 20 px to its left, with old month marks cleared before new ones
// are asked for.
void PlayBackTimelineForm::on_btndateEdit_clicked()
{
    if (m_pCalendar->isVisible()) {
        m_pCalendar->hide();
        return;
    }
    const QDate oDate = QDate::fromString(ui->btndateEdit->text(), kDateFormat);
    m_pCalendar->SetDateTime(QDateTime(oDate, QTime(0, 0, 0)));
    const QPoint p = ui->btndateEdit->parentWidget()->mapToGlobal(ui->btndateEdit->pos());
    m_pCalendar->move(p.x() - 20, p.y() - m_pCalendar->height());
    m_pCalendar->ClearRecMonthResult();
    m_pCalendar->show();
    m_pCalendar->raise();
    emit pop_calendar_daliyrec(oDate);
}

// A lock is being marked while its begin is set and its end is not yet.
bool PlayBackTimelineForm::IsMarkingLock() const
{
    return m_lLockBeginTime > 0 && m_lLockEndTime <= 0;
}

// While a lock is being marked, a shown lock must not replace its range; a null lock clears the
// mark.
void PlayBackTimelineForm::OnShowLock(CPlaybackLockInfo* pInfo)
{
    if (IsMarkingLock())
        return;
    m_lLockBeginTime = pInfo != nullptr ? pInfo->lBeginTime : -1;
    m_lLockEndTime = pInfo != nullptr ? pInfo->lEndTime : -1;
    ui->tableView->viewport()->update();
    update();
}

void PlayBackTimelineForm::OnDelLock(CPlaybackLockInfo& oInfo)
{
    // Copy the id first: oInfo may be the very lock this removes.
    const std::string strId = oInfo.strLockId;
    // Only the first lock with that id goes; erase invalidates the iterator, hence the break.
    for (auto it = m_lstLocks.begin(); it != m_lstLocks.end(); ++it) {
        if (it->strLockId == strId) {
            m_lstLocks.erase(it);
            break;
        }
    }
    // The removal stands even while marking, but the mark in progress is kept.
    if (IsMarkingLock())
        return;
    m_lLockBeginTime = -1;
    m_lLockEndTime = -1;
    ui->tableView->viewport()->update();
    // The header paints from m_lstLocks as well, so it is repainted too.
    ui->tableView->Header()->viewport()->update();
    update();
}

// QSlider keeps the value within 0 to 11, so presses past either end change nothing.
void PlayBackTimelineForm::on_pushButton_zoomin_clicked()
{
    ui->verticalSlider->setValue(ui->verticalSlider->value() + 1);
}

void PlayBackTimelineForm::on_pushButton_zoomout_clicked()
{
    ui->verticalSlider->setValue(ui->verticalSlider->value() - 1);
}

// Slider value v gives zoom level 11 - v: 0 gives 11, 11 gives 0.
void PlayBackTimelineForm::on_verticalSlider_valueChanged(int value)
{
    if (ui->tableView->Header() != nullptr)
        ui->tableView->Header()->SetZoomLevel(11 - value);
}

void PlayBackTimelineForm::OnTimelineWheel(bool bIn)
{
    ui->verticalSlider->setValue(ui->verticalSlider->value() + (bIn ? 1 : -1));
}

// Outside sync the page is only asked for the play time. In sync and playing, the time advances by
// the speed's magnification each second; the counter emits when it holds a multiple of 5 and
// restarts at 1, so from 1 it emits every fifth tick and from 0 on the first. The threshold is
// five ticks' travel: magnification 2 sends 10. Paused, the last time is still written to the
// header.
void PlayBackTimelineForm::OnSyncTimeOut()
{
    if (!m_bSync) {
        emit get_play_time();
        return;
    }
    if (m_bSyncPlaying) {
        const double f = CCommonUtil::GetPlaybackSpeedMagnification(m_enSyncSpeed);
        m_dSyncTime += f;
        if (m_nSyncTick % 5 == 0) {
            m_nSyncTick = 1;
            emit sync_play_time(static_cast<RECORD_SRC_E>(m_enSyncSrc), static_cast<N_TIME_T>(m_dSyncTime),
                                static_cast<N_TIME_T>(std::fabs(5 * f)));
        } else {
            ++m_nSyncTick;
        }
    }
    // In sync the play time is set here directly, bypassing SetPlayTime's sync check.
    m_lPlayTime = static_cast<int>(m_dSyncTime);
    ui->tableView->Header()->SetPlayTime(m_lPlayTime);
    ui->tableView->viewport()->update();
}

// The calendar hides as soon as it loses activation, such as on a click elsewhere, and the event
// is consumed.
bool PlayBackTimelineForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pCalendar && event->type() == QEvent::WindowDeactivate) {
        m_pCalendar->hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
