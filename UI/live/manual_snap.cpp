/*
 * Runs the manual snapshot dialog and keeps the stored snapshot format forced to BMP (0) while it
 * runs. FormatGuard notes the operator's format in the client's settings file and writes 0 into
 * the snapshot config; its destructor writes the noted format back and drops the note, and
 * RecoverSnapFormat does the same at a later start if the note survived. Once shown, the dialog
 * emits start_Snap, takes each picture path in OnGetSnapItem and places a ManualSnapItem in the
 * next of three columns. It forwards format, remark and check changes to every item, and deletes
 * unsaved files once on rejection or destruction.
 */
#include "manual_snap.h"
#include "svc_access.h"
#include "ui_manual_snap.h"

#include "client_settings.h"
#include "dialog_title.h"
#include "manual_snapitem.h"
#include "mulit_line_edit.h"
#include "pop_info.h"

#include "ServiceManager.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QRadioButton>
#include <QSettings>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// The client's note of the format a running manual snapshot replaced.
const char* const kForcedFormatKey = "ManualSnapshot/ForcedFormat";

// The whole snapshot config is read and written back with only the format changed, so the other
// snapshot settings keep their stored values.
void WriteFormat(int nFormat)
{
    CSnapshotParam param;
    Svc()->GetSysConfig(SYS_CFG_SNAPSHOT, param);
    param.m_nFormat = nFormat;
    Svc()->SetSysConfig(SYS_CFG_SNAPSHOT, param);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The stored format while the dialog runs

ManualSnap::FormatGuard::FormatGuard(const CSnapshotParam& param) : m_nFormat(param.m_nFormat)
{
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    // A note still there means the stored BMP was forced, not chosen: the noted one is the
    // operator's.
    const QVariant vNoted = settings.value(QLatin1String(kForcedFormatKey));
    // A note left by an earlier run means the stored format is the forced 0. Example: the operator
    // had JPEG (1), a run wrote 0 and the client ended; here the stored value is 0 but the note
    // holds 1, so 1 is kept.
    if (vNoted.isValid())
        m_nFormat = vNoted.toInt();
    // The note is written and synced before the forced write, so a client ending between the two
    // still finds it at the next start.
    settings.setValue(QLatin1String(kForcedFormatKey), m_nFormat);
    settings.sync();

    // A copy of the caller's config with only the format set to BMP.
    CSnapshotParam forced = param;
    forced.m_nFormat = 0;
    Svc()->SetSysConfig(SYS_CFG_SNAPSHOT, forced);
}

ManualSnap::FormatGuard::~FormatGuard()
{
    // The format is written back before the note is removed, so the note goes only once a restore
    // has been attempted.
    WriteFormat(m_nFormat);
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    settings.remove(QLatin1String(kForcedFormatKey));
}

void ManualSnap::RecoverSnapFormat()
{
    QSettings settings(ClientSettings::DataConfigPath(), QSettings::IniFormat);
    const QVariant vNoted = settings.value(QLatin1String(kForcedFormatKey));
    // No note: nothing was forced, or the guard restored it already.
    if (!vNoted.isValid())
        return;
    WriteFormat(vNoted.toInt());
    settings.remove(QLatin1String(kForcedFormatKey));
}

// ---------------------------------------------------------------------------------------------
// The dialog

ManualSnap::ManualSnap(int nFormat, QWidget* parent)
    : DialogEx(parent), ui(new Ui::ManualSnap), m_nRow(0), m_nColumn(0), m_bDeleted(false)
{
    ui->setupUi(this);
    // The form is built after the title bar; the bar stays on top of it.
    m_pTitle->raise();
    SetMaxEnable(false);
    SetTitle(tr("Manual Snapshot"));

    connect(ui->JPEGbutton, &QRadioButton::toggled, this, &ManualSnap::OnSetItemFormat);
    connect(ui->BMPbutton, &QRadioButton::toggled, this, &ManualSnap::OnSetItemFormat);
    // Rejection and the destructor both call DeletePicture; m_bDeleted lets only the first one
    // act.
    connect(this, &QDialog::rejected, this, &ManualSnap::DeletePicture);

    // 1 checks JPEG and 0 checks BMP. Any other value checks neither. No pictures exist yet, so
    // the toggled signals this raises change no item.
    if (nFormat == 1) {
        ui->JPEGbutton->setChecked(true);
        ui->framedown->show();
    } else if (nFormat == 0) {
        ui->BMPbutton->setChecked(true);
        ui->framedown->hide();
    }

    // Its slot was connected by name; the new name gives it the style of a first button.
    ui->btnsaveselected->setObjectName(QStringLiteral("btnFirst"));

    ui->remaksTextEdit->SetLengthRange(250, 0);
    ui->remaksTextEdit->setMouseTracking(true);
    ui->remaksTextEdit->setReadOnly(false);

    QTableWidget* pTable = ui->tableWidget;
    pTable->setMouseTracking(true);
    pTable->setShowGrid(false);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->setSelectionMode(QAbstractItemView::NoSelection);
    pTable->setFocusPolicy(Qt::NoFocus);
    // One row of three cells to start; OnGetSnapItem adds rows as pictures arrive.
    pTable->setRowCount(1);
    pTable->setColumnCount(3);
    pTable->horizontalHeader()->setDefaultSectionSize(194);
    pTable->verticalHeader()->setDefaultSectionSize(247);

    connect(ui->SelectAllcheckBox, &QCheckBox::stateChanged, this, &ManualSnap::OnSetSelectAll);
    connect(ui->remaksTextEdit, &QTextEdit::textChanged, this, &ManualSnap::SetItemMarks);

    ui->framedown->hide();
}

ManualSnap::~ManualSnap()
{
    // However the dialog ended, what was taken for it and not saved goes.
    DeletePicture();
    delete ui;
}

void ManualSnap::showEvent(QShowEvent* event)
{
    // A window system's restore is no new request for pictures.
    if (!event->spontaneous())
        emit start_Snap();
    QWidget::showEvent(event);
}

void ManualSnap::OnGetSnapItem(QString& strPath)
{
    // With native separators, lastIndexOf(QDir::separator()) finds the last separator on every
    // platform. Example: "C:\snap\cam1\a.bmp" gives the folder "C:\snap\cam1". Only the first
    // picture sets the folder.
    strPath = QDir::toNativeSeparators(strPath);
    if (m_strSnapFolder.isEmpty())
        m_strSnapFolder = strPath.left(strPath.lastIndexOf(QDir::separator()));

    auto* pItem = new ManualSnapItem(strPath);
    // A new picture takes the format chosen at its arrival: 0 when BMP is checked, otherwise 1.
    pItem->SetPicFormat(ui->BMPbutton->isChecked() ? 0 : 1);
    m_lstItems.append(pItem);

    // m_nColumn runs up to 3. Example: the fourth picture finds 3, so row 1 is added, the table
    // gets two rows and the picture goes to column 0.
    if (m_nColumn > 2) {
        ++m_nRow;
        ui->tableWidget->setRowCount(m_nRow + 1);
        m_nColumn = 0;
    }
    ui->tableWidget->setCellWidget(m_nRow, m_nColumn, pItem);
    ++m_nColumn;

    connect(pItem, &ManualSnapItem::Checked_Changed, this, &ManualSnap::CheckSelectAll);
}

void ManualSnap::on_btnsaveselected_clicked()
{
    const QString strFolder = ManualSnapItem::ChooseSaveFolder(this);
    if (strFolder.isEmpty())
        return;
    // Only checked pictures count. The message appears only when some copy failed, e.g. "Failed to
    // save 1 of 3 pictures.".
    int nChosen = 0;
    int nFailed = 0;
    for (ManualSnapItem* pItem : m_lstItems) {
        if (!pItem->IsChecked())
            continue;
        ++nChosen;
        if (!pItem->SavePic(strFolder))
            ++nFailed;
    }
    if (nFailed > 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Failed to save %1 of %2 pictures.").arg(nFailed).arg(nChosen),
                                               std::string(), -1, std::string()));
}

void ManualSnap::OnSetSelectAll(int nState)
{
    Q_UNUSED(nState);
    // The box's own state is read, so the value passed in plays no part.
    const bool bChecked = ui->SelectAllcheckBox->isChecked();
    for (ManualSnapItem* pItem : m_lstItems)
        pItem->SetChecked(bChecked);
}

void ManualSnap::CheckSelectAll(int nState)
{
    // Checking every picture one by one never sets "Select All" here.
    if (nState == Qt::Checked)
        return;
    // Unchecking one picture clears "Select All" without unchecking the others.
    disconnect(ui->SelectAllcheckBox, &QCheckBox::stateChanged, this, &ManualSnap::OnSetSelectAll);
    ui->SelectAllcheckBox->setChecked(false);
    connect(ui->SelectAllcheckBox, &QCheckBox::stateChanged, this, &ManualSnap::OnSetSelectAll);
}

void ManualSnap::OnSetItemFormat(bool bChecked)
{
    Q_UNUSED(bChecked);
    // Both radio buttons call this, so one switch arrives twice (one button off, one on). Reading
    // the BMP button makes both calls set the same format.
    const bool bBmp = ui->BMPbutton->isChecked();
    for (ManualSnapItem* pItem : m_lstItems) {
        if (bBmp) {
            pItem->SetPicFormat(0);
            ui->framedown->hide();
        } else {
            pItem->SetPicFormat(1);
        }
    }
}

void ManualSnap::SetItemMarks()
{
    const QString strRemark = ui->remaksTextEdit->toPlainText();
    // Every edit hands the whole remark text to every picture.
    for (ManualSnapItem* pItem : m_lstItems)
        pItem->SetPicMarks(strRemark);
}

void ManualSnap::DeletePicture()
{
    // Once set, later calls do nothing, so files saved after the first call are not touched again.
    if (m_bDeleted)
        return;
    m_bDeleted = true;
    for (ManualSnapItem* pItem : m_lstItems)
        pItem->DeleteOriginalImage();
    // Removing a directory succeeds only when it is empty: a folder with other files stays.
    if (!m_strSnapFolder.isEmpty() && QFileInfo(m_strSnapFolder).isDir())
        QDir().rmdir(m_strSnapFolder);
}
