/*
 * Edits one channel's PTZ guard. LoadGuard reads the setting through the service into the on/off
 * buttons, the idle-time edit, the mode box and the list. OK writes the controls back with
 * PtzSetGuard and closes the dialog only when the device accepts. When the list opens, it emits
 * the reload signal that matches the mode box's item data; the slots here refill it from the
 * device and reselect the remembered position. Picking a mode reloads the list and selects its
 * first item. The constructor reads nothing from the device, so the values show only once
 * LoadGuard runs.
 */
#include "live_watch_dlg.h"
#include "svc_access.h"
#include "ui_live_watch_dlg.h"

#include "pop_info.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

#include <QButtonGroup>
#include <QListView>

namespace {

// Guard mode codes of CWatchBean::m_nWatchMode. The mode box offers only 0 and 1; a stored 2 is
// shown as patrol mode with the recorded-patrol entry selected.
const int kModePreset = 0;
const int kModePatrol = 1;
const int kModeRecorded = 2;
// Idle seconds the edit accepts, and the range LoadGuard clamps a stored time into.
const int kMinIdle = 10;
const int kMaxIdle = 3600;

} // namespace

int LiveWatchDlg::s_nCurMode = -1;
int LiveWatchDlg::s_nRememberedIndex = -1;

WatchCmb::WatchCmb(QWidget* parent) : QComboBox(parent) {}

void WatchCmb::showPopup()
{
    // Read before the refill clears the box, so the slots can select the same position in the new
    // list: position 2 stays selected if the new list still has three items.
    LiveWatchDlg::s_nRememberedIndex = currentIndex();
    // -1 when there is no mode box or it shows no item, which leads to the empty list below.
    const int nMode = m_pModeBox && m_pModeBox->currentIndex() >= 0 ? m_pModeBox->currentData().toInt() : -1;
    if (nMode == 0)
        emit showPresetList();
    else if (nMode == 1)
        emit showCruiseList();
    else
        clear(); // no mode shown: nothing to choose from
    // The refill slots run inside the emit, so the list opens already refilled.
    QComboBox::showPopup();
}

LiveWatchDlg::LiveWatchDlg(CHN_ID lChnId, QWidget* parent)
    : DialogEx(parent), ui(new Ui::LiveWatchDlg), m_pGroup(nullptr), m_lChnId(lChnId), m_nSelectId(0),
      m_nSelectIndex(-1)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The slots are connected by the form's names; the style sheet addresses these.
    ui->btnOk->setObjectName(QStringLiteral("btnWatchOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnWatchCancel"));
    setWindowTitle(tr("Auto Guard"));
    SetTitle(tr("Auto Guard"));
    m_pGroup = new QButtonGroup(this);
    m_pGroup->setExclusive(true);
    m_pGroup->addButton(ui->radButOn);
    m_pGroup->addButton(ui->radButOff);
    ui->radButOff->setChecked(true);
    ui->cmbMode->setView(new QListView(ui->cmbMode));
    ui->cmbMode->addItem(tr("Preset"), kModePreset);
    ui->cmbMode->addItem(tr("Patrol"), kModePatrol);
    ui->cmbMode->setEditable(false);
    ui->cmbMode->setCurrentIndex(-1);
    ui->oTime->SetNumRange(kMaxIdle, kMinIdle);
    ui->cmbPreset->SetModeBox(ui->cmbMode);
    // activated is emitted only for the operator's pick, so the setCurrentIndex calls in LoadGuard
    // do not reset the list to its first item.
    connect(ui->cmbMode, QOverload<int>::of(&QComboBox::activated), this, &LiveWatchDlg::OnGetModeStatus);
    connect(ui->cmbPreset, &WatchCmb::showPresetList, this, &LiveWatchDlg::OnGetPresetList);
    connect(ui->cmbPreset, &WatchCmb::showCruiseList, this, &LiveWatchDlg::OnGetCruiseList);
}

LiveWatchDlg::~LiveWatchDlg()
{
    delete ui;
}

void LiveWatchDlg::ShowFailure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, "", -1, ""));
}

int LiveWatchDlg::ModeShown() const
{
    // A mode box without a current item counts as preset, for the label, the list and what OK
    // saves.
    return ui->cmbMode->currentIndex() >= 0 ? ui->cmbMode->currentData().toInt() : 0;
}

void LiveWatchDlg::LoadGuard()
{
    ui->cmbPreset->clear();
    CWatchBean guard;
    if (int rc = Svc()->PtzGetGuard(m_lChnId, guard)) {
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(rc));
        return;
    }
    (guard.m_bWatchEnable ? ui->radButOn : ui->radButOff)->setChecked(true);
    // Never set reads 0; a time outside what can be entered shows at its nearest limit.
    const int nIdle = guard.m_nIdleTime == 0 ? kMinIdle : qBound(kMinIdle, guard.m_nIdleTime, kMaxIdle);
    // Example: a stored 0 or 5 shows 10, 7200 shows 3600 and 120 shows 120.
    ui->oTime->setText(QString::number(nIdle));
    // Mode 2 is the recorded patrol, which lives in the patrol list as entry 16.
    const bool bPatrol = guard.m_nWatchMode == kModePatrol || guard.m_nWatchMode == kModeRecorded;
    if (bPatrol) {
        // setCurrentIndex does not emit activated, so the matching list is loaded here explicitly.
        ui->cmbMode->setCurrentIndex(ui->cmbMode->findData(kModePatrol));
        OnGetCruiseList();
    } else if (guard.m_nWatchMode == kModePreset) {
        ui->cmbMode->setCurrentIndex(ui->cmbMode->findData(kModePreset));
        OnGetPresetList();
    } else {
        return;
    }
    // Without a stored id the first list item is selected, as when the operator picks the mode.
    if (guard.m_nWatchId == 0) {
        OnGetModeStatus(ui->cmbMode->currentIndex());
        return;
    }
    s_nCurMode = bPatrol ? kModePatrol : kModePreset;
    ui->labPreset->setText(bPatrol ? tr("Patrol") : tr("Preset"));
    // -1 when the device no longer lists the id; nothing is then selected and OK refuses to save.
    const int nIndex = ui->cmbPreset->findData(guard.m_nWatchId);
    ui->cmbPreset->setCurrentIndex(nIndex);
    m_nSelectIndex = nIndex;
    s_nRememberedIndex = nIndex;
}

void LiveWatchDlg::OnGetPresetList()
{
    ui->cmbPreset->clear();
    m_listPreset.clear();
    // On failure the list is emptied again, so no partial result is shown and the box stays empty.
    if (int rc = Svc()->PtzGetPresetList(m_lChnId, m_listPreset)) {
        m_listPreset.clear();
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(rc));
    }
    for (const CResourceBean& p : m_listPreset) {
        const int nId = static_cast<int>(p.m_lResId);
        ui->cmbPreset->addItem(QStringLiteral("%1[%2]").arg(nId).arg(QString::fromStdString(p.m_strResName)), nId);
    }
    // The position is restored, not the id: a remembered 4 with three presets selects nothing.
    ui->cmbPreset->setCurrentIndex(s_nRememberedIndex < ui->cmbPreset->count() ? s_nRememberedIndex : -1);
}

void LiveWatchDlg::OnGetCruiseList()
{
    ui->cmbPreset->clear();
    m_listCruise.clear();
    if (int rc = Svc()->PtzGetCruiseList(m_lChnId, m_listCruise)) {
        m_listCruise.clear();
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(rc));
    }
    for (const CCruiseBean& r : m_listCruise) {
        // The library's number 0 is the recorded patrol, which a guard names 16.
        const int nId = r.m_nCruiseId == 0 ? kRecordedPatrolEntry : r.m_nCruiseId;
        const QString strName =
            nId == kRecordedPatrolEntry ? tr("Recorded Patrol") : QString::fromStdString(r.m_strCruiseName);
        ui->cmbPreset->addItem(QStringLiteral("%1[%2]").arg(nId).arg(strName), nId);
    }
    ui->cmbPreset->setCurrentIndex(s_nRememberedIndex < ui->cmbPreset->count() ? s_nRememberedIndex : -1);
}

void LiveWatchDlg::OnGetModeStatus(int nIndex)
{
    Q_UNUSED(nIndex);
    s_nCurMode = ModeShown();
    if (s_nCurMode == kModePatrol) {
        ui->labPreset->setText(tr("Patrol"));
        OnGetCruiseList();
    } else {
        ui->labPreset->setText(tr("Preset"));
        OnGetPresetList();
    }
    // The first item, or none in an empty list; this also replaces the remembered position for
    // later refills.
    const int nIndexFirst = ui->cmbPreset->count() > 0 ? 0 : -1;
    ui->cmbPreset->setCurrentIndex(nIndexFirst);
    m_nSelectIndex = nIndexFirst;
    s_nRememberedIndex = nIndexFirst;
}

void LiveWatchDlg::on_btnOk_clicked()
{
    CWatchBean guard;
    guard.m_bWatchEnable = ui->radButOn->isChecked() ? 1 : 0;
    s_nCurMode = ModeShown();
    if (ui->cmbPreset->currentIndex() < 0) {
        ShowFailure(s_nCurMode == kModePatrol ? tr("Please set preset patrol or recorded patrol first.")
                                              : tr("Please set preset(s) first."));
        return;
    }
    if (ui->oTime->text().isEmpty()) {
        ShowFailure(tr("Please enter the idle state time."));
        return;
    }
    ui->oTime->OnEditEnd();
    m_nSelectId = ui->cmbPreset->currentData().toInt();
    if (s_nCurMode == kModePatrol) {
        // Entry 16 is saved as recorded patrol: choosing 16[Recorded Patrol] gives mode 2 with id
        // 16, and any other patrol gives mode 1 with its own id.
        guard.m_nWatchMode = m_nSelectId == kRecordedPatrolEntry ? kModeRecorded : kModePatrol;
        guard.m_nWatchId = m_nSelectId;
    } else {
        guard.m_nWatchMode = kModePreset;
        guard.m_nWatchId = m_nSelectId;
    }
    guard.m_nIdleTime = ui->oTime->text().toInt();
    if (int rc = Svc()->PtzSetGuard(m_lChnId, guard)) {
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(rc));
        return;
    }
    accept();
}

void LiveWatchDlg::on_btnCancel_clicked()
{
    reject();
}
