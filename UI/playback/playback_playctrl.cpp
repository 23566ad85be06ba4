/*
 * Drives the playback page's control bar. SetPlaybackType decides which buttons show for the
 * playback type, and RefreshStatus enables them and moves the speed slider from the page's play
 * status. The slider indexes a speed table installed by InstallSpeedTable; moving it, by hand or
 * through SetSpeed, shows that step's name and emits changePlaySpeed with its value. Button slots
 * mostly turn clicks into signals for the page, while the play and sync buttons keep their state
 * in an inverted checked flag. SetPlaybackType must come before the slider does anything, since
 * until then no table is installed.
 */
#include "playback_playctrl.h"
#include "svc_access.h"

#include "common_header.h"
#include "play_ctrl_layout.h"
#include "playback_types.h"
#include "ui_playback_playctrl.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QCursor>
#include <QThread>

namespace {

// Slider steps from fastest backward to fastest forward; step 7 is normal speed.
const PLAYBACK_SPEED_E kNormalSpeeds[] = {PLAYBACK_SPEED_BACK_16X, PLAYBACK_SPEED_BACK_8X,   PLAYBACK_SPEED_BACK_4X,
                                          PLAYBACK_SPEED_BACK_2X,  PLAYBACK_SPEED_BACK_1X,   PLAYBACK_SPEED_QUARTER,
                                          PLAYBACK_SPEED_HALF,     PLAYBACK_SPEED_NORMAL,    PLAYBACK_SPEED_2X,
                                          PLAYBACK_SPEED_4X,       PLAYBACK_SPEED_REMOTE_8X, PLAYBACK_SPEED_REMOTE_16X};
// Synchronous playback offers the same steps; a table of its own keeps the two modes apart.
const PLAYBACK_SPEED_E kSyncSpeeds[] = {PLAYBACK_SPEED_BACK_16X, PLAYBACK_SPEED_BACK_8X,   PLAYBACK_SPEED_BACK_4X,
                                        PLAYBACK_SPEED_BACK_2X,  PLAYBACK_SPEED_BACK_1X,   PLAYBACK_SPEED_QUARTER,
                                        PLAYBACK_SPEED_HALF,     PLAYBACK_SPEED_NORMAL,    PLAYBACK_SPEED_2X,
                                        PLAYBACK_SPEED_4X,       PLAYBACK_SPEED_REMOTE_8X, PLAYBACK_SPEED_REMOTE_16X};
// Local files play forward only, at the local fast rates.
const PLAYBACK_SPEED_E kLocalSpeeds[] = {PLAYBACK_SPEED_NORMAL, PLAYBACK_SPEED_2X, PLAYBACK_SPEED_4X, PLAYBACK_SPEED_8X,
                                         PLAYBACK_SPEED_16X};
const int kNormalSteps = 12;
const int kLocalSteps = 5;
// Each table step needs a name, so the name arrays must have exactly as many entries as their
// tables.
static_assert(sizeof(kNormalSpeeds) / sizeof(kNormalSpeeds[0]) == kNormalSteps, "one name per step");
static_assert(g_nSpeedNameCount == kNormalSteps, "one name per step");
static_assert(g_nFastSpeedNameCount == kLocalSteps, "one name per step");

// Playback types of the page.
using namespace playback_type;

const int kSourceCenter = 1;

bool IsSearchType(int nType)
{
    // Tag and lock searches, the four event types from kTypeEvent and the eight VCA types from
    // kTypeVca all count as search playback.
    return nType == kTypeTag || nType == kTypeLock || (nType >= kTypeEvent && nType <= kTypeEvent + 3) ||
           (nType >= kTypeVca && nType <= kTypeVca + 7);
}

} // namespace

PlaybackPlayctrl::PlaybackPlayctrl(QWidget* parent)
    : QWidget(parent), ui(new Ui::PlaybackPlayctrl), m_pLayoutPicker(nullptr), m_nPlaybackType(0),
      m_pSpeedValues(nullptr), m_pSpeedNames(nullptr), m_nSpeedCount(0)
{
    // Registration lets PLAYBACK_SPEED_E travel through queued signal connections.
    qRegisterMetaType<PLAYBACK_SPEED_E>("PLAYBACK_SPEED_E");
    ui->setupUi(this);
    // Pictures and colours come from the style sheet by these names.
    ui->frame->setObjectName(QStringLiteral("PlayCtrlPanel"));
    ui->btnCloseAll->setObjectName(QStringLiteral("CloseAll"));
    ui->btnSnapAll->setObjectName(QStringLiteral("SnapAll"));
    for (QLabel* pDivider : {ui->divider, ui->divider_2, ui->divider_3, ui->divider_4, ui->divider_smart})
        pDivider->setObjectName(QStringLiteral("PlayCtrlDivider"));
    ui->btnLock->setObjectName(QStringLiteral("BtnLockRecord"));
    ui->btnTag->setObjectName(QStringLiteral("QuickTag"));
    ui->btnTagDetail->setObjectName(QStringLiteral("CustomTag"));
    ui->btnSmartEdit->setObjectName(QStringLiteral("SmartAreaEdit"));
    ui->btnSmartAll->setObjectName(QStringLiteral("SmartAreaAll"));
    ui->btnSmartClear->setObjectName(QStringLiteral("SmartAreaClear"));
    ui->btnSenMinus->setObjectName(QStringLiteral("btnSpeedDe"));
    ui->btnSenPlus->setObjectName(QStringLiteral("btnSpeedIn"));
    ui->btnSmartSearch->setObjectName(QStringLiteral("SmartAreaSearch"));
    ui->btnSync->setObjectName(QStringLiteral("Sync"));
    ui->btnPlay->setObjectName(QStringLiteral("Resume"));
    ui->btnStop->setObjectName(QStringLiteral("CloseOne"));
    ui->sldSpeed->setObjectName(QStringLiteral("PlaybackSpeed"));
    ui->btnDownload->setObjectName(QStringLiteral("DownLoadBtn"));
    ui->btnFull->setObjectName(QStringLiteral("btnFullScreen"));
    ui->btnSync->setCheckable(true);
    ui->btnPlay->setCheckable(true);
    ui->btnFull->setCheckable(true);

    // Nothing in this file shows these three buttons again; SetPlaybackType only hides them once
    // more.
    ui->btnLock->hide();
    ui->btnTag->hide();
    ui->btnTagDetail->hide();

    m_pLayoutPicker = new PlayCtrlLayout(this);
    m_pLayoutPicker->SetLayoutList({VIDEO_LAYOUT_E(0), VIDEO_LAYOUT_E(2), VIDEO_LAYOUT_E(3), VIDEO_LAYOUT_E(4),
                                    VIDEO_LAYOUT_E(7), VIDEO_LAYOUT_E(8), VIDEO_LAYOUT_E(9), VIDEO_LAYOUT_E(10),
                                    VIDEO_LAYOUT_E(11), VIDEO_LAYOUT_E(12), VIDEO_LAYOUT_E(13), VIDEO_LAYOUT_E(14),
                                    VIDEO_LAYOUT_E(15)});
    // The layout picker stays hidden until the layout button toggles it.
    m_pLayoutPicker->hide();

    SetSyncState(false);
    emit sync_play(false);

    // The slider starts at normal speed, but until the page names a playback type there is no
    // table to move it by.
    connect(ui->sldSpeed, &QSlider::valueChanged, this, &PlaybackPlayctrl::OnSpeedChanged);
    InstallSpeedTable(kNormalSpeeds, g_strSpeedNames, kNormalSteps);
    ui->sldSpeed->setRange(0, kNormalSteps - 1);
    // Moving to step 7 fires OnSpeedChanged while the table is still in place, so the label shows
    // the normal speed; once the table is removed, SetSpeed and OnSpeedChanged log and return
    // until SetPlaybackType runs.
    SetSpeed(PLAYBACK_SPEED_NORMAL);
    InstallSpeedTable(nullptr, nullptr, 0);

    ui->btnSmartEdit->setCheckable(true);
    ui->btnLock->setCheckable(true);
    // Smart sensitivity runs from 1 to 8 and starts at 5; GetSensitivity reads it straight from
    // this slider.
    ui->sldSmart->setRange(1, 8);
    ui->sldSmart->setValue(5);
    ApplySmartRule();
    SetFullScreen(false);

    connect(ui->btnDownload, &QPushButton::clicked, this, &PlaybackPlayctrl::OnBtnDownLoad);
    connect(ui->btnSmartEdit, &QPushButton::clicked, this, &PlaybackPlayctrl::OnBtnSmartCusotm);
    connect(ui->btnSmartAll, &QPushButton::clicked, this, &PlaybackPlayctrl::OnBtnSmartAll);
    connect(ui->btnSmartClear, &QPushButton::clicked, this, &PlaybackPlayctrl::OnBtnSmartClear);
    connect(ui->btnSmartSearch, &QPushButton::clicked, this, &PlaybackPlayctrl::OnSamrtRecordSearch);
    connect(ui->btnLock, &QPushButton::clicked, this, &PlaybackPlayctrl::OnBtnLockRecord);
    connect(ui->btnPlay, &QPushButton::clicked, this, &PlaybackPlayctrl::OnBtnPlayClicked);
    connect(ui->btnSync, &QPushButton::clicked, this, &PlaybackPlayctrl::OnBtnSyncClicked);
}

PlaybackPlayctrl::~PlaybackPlayctrl()
{
    delete m_pLayoutPicker;
    delete ui;
}

// ---- operations of the page ----

void PlaybackPlayctrl::SetPlaybackType(int nType)
{
    m_nPlaybackType = nType;
    // Every call starts from the normal table at normal speed, so a new type never keeps the old
    // speed; if the slider already sits at step 7, no valueChanged fires and no changePlaySpeed is
    // sent.
    InstallSpeedTable(kNormalSpeeds, g_strSpeedNames, kNormalSteps);
    ui->sldSpeed->setRange(0, kNormalSteps - 1);
    SetSpeed(PLAYBACK_SPEED_NORMAL);

    const bool bKnown = nType == kTypeNormal || nType == kTypeSmart || nType == kTypeLocalRecord ||
                        nType == kTypeLocalPicture || IsSearchType(nType);
    // Dividers follow the type even for an unknown one, because this runs before the check below.
    const bool bDividers = nType != kTypeLocalPicture;
    for (QLabel* pDivider : {ui->divider, ui->divider_2, ui->divider_3, ui->divider_4})
        pDivider->setVisible(bDividers);
    if (!bKnown) {
        UI_LOG(3, QStringLiteral("Invalid playback type [%1]").arg(nType));
        return;
    }

    const bool bNormal = nType == kTypeNormal;
    const bool bSearch = IsSearchType(nType);
    const bool bSmart = nType == kTypeSmart;
    const bool bLocal = nType == kTypeLocalRecord;
    for (QWidget* pWidget : {static_cast<QWidget*>(ui->btnLayout), static_cast<QWidget*>(ui->btnSnapAll),
                             static_cast<QWidget*>(ui->btnSync)})
        pWidget->setVisible(bNormal);
    // The Close All button shows only for normal and local record playback.
    ui->btnCloseAll->setVisible(bNormal || bLocal);
    if (!bNormal) {
        ui->btnLock->hide();
        ui->btnTag->hide();
        ui->btnTagDetail->hide();
    }
    for (QWidget* pWidget : {static_cast<QWidget*>(ui->btnStepBack), static_cast<QWidget*>(ui->btnStepForward),
                             static_cast<QWidget*>(ui->btnDownload)})
        pWidget->setVisible(bNormal || bSearch);
    ui->btnPlay->setVisible(bNormal || bSearch || bSmart || bLocal);
    for (QWidget* pWidget : {static_cast<QWidget*>(ui->btnStop), static_cast<QWidget*>(ui->sldSpeed),
                             static_cast<QWidget*>(ui->label_speed)})
        pWidget->setVisible(bNormal || bSearch || bLocal);
    ui->smart_frame->setVisible(bSmart);

    if (bLocal) {
        // Shrinking the range first announces the clamped step (16x), then normal speed.
        InstallSpeedTable(kLocalSpeeds, g_strFastSpeedNames, kLocalSteps);
        ui->sldSpeed->setRange(0, kLocalSteps - 1);
        SetSpeed(PLAYBACK_SPEED_NORMAL);
    }
    // Smart playback refreshes the area buttons' tooltip and enabled state from the edit button.
    if (bSmart)
        ApplySmartRule();
}

void PlaybackPlayctrl::RefreshStatus(bool bSync, int nSource, bool bNoRecord, const CPlayStatusBean& status,
                                     bool bLocking)
{
    // A failed read leaves the record as constructed: no frame steps.
    CChannelBean chn;
    CServiceManager::GetInstance()->GetChnInfo(status.lChnId, chn);
    const bool bPlaying = status.bPlaying != 0;
    // The play look shows whenever nothing plays or playback is paused; otherwise the button
    // offers Pause.
    const bool bShowPlay = !bPlaying || status.bPaused != 0;
    const bool bFrameStep = chn.m_bFrameStep != 0;

    switch (m_nPlaybackType) {
    case kTypeNormal: {
        // Lock and tag marks need nSource equal to kSourceCenter and playback running.
        const bool bMarks = nSource == kSourceCenter && bPlaying;
        ui->btnLock->setEnabled(bMarks);
        ui->btnLock->setChecked(bLocking);
        UpdateLockTip();
        ui->btnTag->setEnabled(bMarks);
        ui->btnTagDetail->setEnabled(bMarks);
        SetPlayState(bShowPlay);
        // While it offers Play, the button needs a record or sync mode; while it offers Pause, it
        // is always enabled.
        ui->btnPlay->setEnabled(bShowPlay ? (!bNoRecord || bSync) : true);
        ui->btnStop->setEnabled(bSync || bPlaying);
        // Moving the slider to the reported speed fires OnSpeedChanged and emits changePlaySpeed
        // again, but only when the step actually changes.
        SetSpeed(status.enSpeed);
        ui->sldSpeed->setEnabled(bSync || bPlaying);
        SetSyncState(bSync);
        // Frame steps need channel support, running playback and a mode other than sync.
        ui->btnStepBack->setEnabled(bFrameStep && !bSync && bPlaying);
        ui->btnStepForward->setEnabled(bFrameStep && !bSync && bPlaying);
        break;
    }
    case kTypeEvent:
    case kTypeLocalRecord:
    case kTypeVca:
        SetPlayState(bShowPlay);
        ui->btnPlay->setEnabled(bPlaying);
        ui->btnStop->setEnabled(bPlaying);
        SetSpeed(status.enSpeed);
        ui->sldSpeed->setEnabled(bPlaying);
        ui->btnStepBack->setEnabled(bFrameStep && bPlaying);
        ui->btnStepForward->setEnabled(bFrameStep && bPlaying);
        break;
    // Any type without a case here reaches this branch, which logs and changes no control.
    default:
        UI_LOG(3, QStringLiteral("Invalid playback type [%1]").arg(m_nPlaybackType));
        break;
    }
}

void PlaybackPlayctrl::SetFullScreen(bool bFull)
{
    ui->btnFull->setChecked(bFull);
    ui->btnFull->setToolTip(bFull ? tr("Exit Full Screen") : tr("Full Screen"));
}

bool PlaybackPlayctrl::IsCursorOver() const
{
    // The bar's own rectangle on the screen: its parent may stand anywhere inside the window.
    const QPoint ptTopLeft = mapToGlobal(QPoint(0, 0));
    const QPoint pt = QCursor::pos();
    // Strict comparisons leave the border out: with the bar's top left at (100, 50) and a width of
    // 200, x counts only from 101 to 299.
    return ptTopLeft.x() < pt.x() && pt.x() < ptTopLeft.x() + width() && ptTopLeft.y() < pt.y() &&
           pt.y() < ptTopLeft.y() + height();
}

int PlaybackPlayctrl::GetSensitivity() const
{
    return ui->sldSmart->value();
}

// ---- state of the controls ----

void PlaybackPlayctrl::SetPlayState(bool bShowPlay)
{
    // The checked flag stands for playing: checked shows Pause, unchecked shows Play.
    ui->btnPlay->setChecked(!bShowPlay);
    ui->btnPlay->setToolTip(bShowPlay ? tr("Play") : tr("Pause"));
}

void PlaybackPlayctrl::SetSyncState(bool bSync)
{
    // The checked flag is inverted: checked means normal playback, unchecked means synchronous.
    ui->btnSync->setChecked(!bSync);
    ui->btnSync->setToolTip(bSync ? tr("Synchronous Playback") : tr("Normal Playback"));
}

void PlaybackPlayctrl::SetSpeed(int enSpeed)
{
    if (!m_pSpeedValues) {
        UI_LOG(4, QStringLiteral("pSpeedList is null"));
        return;
    }
    // Linear search for the step that holds enSpeed; the normal table has no PLAYBACK_SPEED_8X, so
    // that speed leaves the slider where it was.
    for (int i = 0; i < m_nSpeedCount; ++i) {
        if (m_pSpeedValues[i] == enSpeed) {
            ui->sldSpeed->setValue(i);
            return;
        }
    }
}

void PlaybackPlayctrl::UpdateLockTip()
{
    ui->btnLock->setToolTip(ui->btnLock->isChecked() ? tr("Stop Locking") : tr("Start Locking"));
}

void PlaybackPlayctrl::ApplySync(bool bSync)
{
    SetSyncState(bSync);
    // The sync signal goes out before the table swap; both tables list the same speeds in the same
    // order, so step 7 is normal speed in either.
    emit sync_play(bSync);
    if (bSync)
        InstallSpeedTable(kSyncSpeeds, g_strSpeedNames, kNormalSteps);
    else
        InstallSpeedTable(kNormalSpeeds, g_strSpeedNames, kNormalSteps);
    ui->sldSpeed->setRange(0, kNormalSteps - 1);
    SetSpeed(PLAYBACK_SPEED_NORMAL);
}

void PlaybackPlayctrl::ApplySmartRule()
{
    const bool bDrawing = ui->btnSmartEdit->isChecked();
    ui->btnSmartEdit->setToolTip(bDrawing ? tr("Motion Detection: Finish Drawing") : tr("Motion Detection: Draw Area"));
    // All and Clear work only while drawing is on and the edit button is enabled.
    const bool bActive = bDrawing && ui->btnSmartEdit->isEnabled();
    ui->btnSmartAll->setEnabled(bActive);
    ui->btnSmartClear->setEnabled(bActive);
}

void PlaybackPlayctrl::InstallSpeedTable(const PLAYBACK_SPEED_E* pValues, const QString* pNames, int nCount)
{
    // Only pointers are kept, so the arrays must outlive the widget, as the file's static tables
    // do; null with a count of 0 turns speed handling off.
    m_pSpeedValues = pValues;
    m_pSpeedNames = pNames;
    m_nSpeedCount = nCount;
}

// ---- slots ----

void PlaybackPlayctrl::OnBtnPlayClicked()
{
    // The click has toggled the button already; its look waits for the page's refresh.
    const bool bChecked = ui->btnPlay->isChecked();
    // Example: while the button shows Play (unchecked), a click checks it, so bChecked is true;
    // SetPlayState(true) unchecks it again and play_record(true) asks the page to play.
    SetPlayState(bChecked);
    emit play_record(bChecked);
}

void PlaybackPlayctrl::OnBtnSyncClicked()
{
    // Since checked means normal playback, negating the click's new state gives the mode chosen: a
    // click that unchecks the button turns sync on.
    ApplySync(!ui->btnSync->isChecked());
}

void PlaybackPlayctrl::OnSpeedChanged(int nIndex)
{
    if (!m_pSpeedValues || !m_pSpeedNames) {
        UI_LOG(3, QStringLiteral("Invalid param (pSpeedList: %1, pSpeedShow: %2)")
                      .arg(reinterpret_cast<quintptr>(m_pSpeedValues), 0, 16)
                      .arg(reinterpret_cast<quintptr>(m_pSpeedNames), 0, 16));
        return;
    }
    // Steps outside the installed table are ignored rather than read past its end.
    if (nIndex < 0 || nIndex >= m_nSpeedCount)
        return;
    ui->label_speed->setText(m_pSpeedNames[nIndex] + QStringLiteral("x"));
    emit changePlaySpeed(m_pSpeedValues[nIndex]);
}

void PlaybackPlayctrl::on_btnLayout_clicked()
{
    m_pLayoutPicker->ToggleAbove(ui->btnLayout);
}

void PlaybackPlayctrl::OnBtnDownLoad()
{
    emit download_event();
}

void PlaybackPlayctrl::OnBtnSmartCusotm(bool bOn)
{
    // The click has already toggled the button; setting it from bOn keeps the check state and the
    // area signal in step.
    ui->btnSmartEdit->setChecked(bOn);
    ApplySmartRule();
    emit smart_area(bOn);
}

void PlaybackPlayctrl::OnBtnSmartAll()
{
    emit clear_all_area(true);
}

void PlaybackPlayctrl::OnBtnSmartClear()
{
    emit clear_all_area(false);
}

void PlaybackPlayctrl::OnSamrtRecordSearch()
{
    // Starting the search also ends area drawing, unchecking the edit button and telling the page
    // through smart_area(false).
    emit samrtrecord_search(true);
    ui->btnSmartEdit->setChecked(false);
    ApplySmartRule();
    emit smart_area(false);
}

void PlaybackPlayctrl::OnBtnLockRecord(bool bChecked)
{
    // The click has already toggled the button, so the tooltip follows its new state.
    UpdateLockTip();
    emit rec_lock(bChecked);
}

void PlaybackPlayctrl::OnSetBtnLockStatus(bool bLocking)
{
    // setChecked does not emit clicked, so the page's status reaches the button without sending a
    // new rec_lock request.
    ui->btnLock->setChecked(bLocking);
    UpdateLockTip();
}
