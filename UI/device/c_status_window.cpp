/*
 * Builds the rows of the device-status window and keeps them current from a background pass.
 * RefreshStatus reads every device with its cameras, keeps the recorder and camera devices, each
 * followed by its cameras, in m_listAll, and carries the recording flags over from the previous
 * reload. It then restarts the status thread on a copy of those rows and shows only the device
 * rows in m_listShow. The thread's queued reports update both lists through per-list lookups by
 * code and by device id. Expanding a device row inserts its cameras below it, and every change to
 * m_listShow rebuilds its lookup before the model refreshes.
 */
#include "c_status_window.h"

#include "column_fitter.h"
#include "custom_check.h"
#include "dev_status_table_view.h"
#include "encode_dev_status_model_ex.h"
#include "ui_c_status_window.h"

#include "ServiceManager.h"

#include <QCursor>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolTip>

CStatusWindow::CStatusWindow(QWidget* parent)
    : DialogEx(parent), ui(new Ui::CStatusWindow), m_pModel(nullptr), m_delegate(nullptr), m_pTimer(nullptr)
{
    ui->setupUi(this);
    ui->checkBox->setText(tr("Refresh every"));
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QStringLiteral("autoRefreshTimer"));
    // The model reads m_listShow through this pointer, so the list is changed in place and
    // followed by m_pModel->Refresh.
    m_pModel = new EncodeDevStatusModelEx(ui->tableView, &m_listShow, nullptr);
    ui->tableView->setModel(m_pModel);
    ui->tableView->setItemDelegate(&m_delegate);
    ui->tableView->setSortingEnabled(false);
    // The loop below reads this array up to ColCount, so it needs one entry per column.
    const int aWidths[] = {150, 80, 100, 80, 75, 150};
    for (int nColumn = 0; nColumn < EncodeDevStatusModelEx::ColCount; ++nColumn)
        ui->tableView->setColumnWidth(nColumn, aWidths[nColumn]);
    // The names take what the other columns leave. Disk amounts arrive after the rows: their
    // column holds a large one from the start, so that it neither cuts them nor jumps.
    ui->tableView->SetStretchColumn(EncodeDevStatusModelEx::ColName);
    CDiskListInfo largest;
    largest.m_nState = 1;
    largest.m_nTotalMB = 99999 * 1024;
    ColumnFitter::Attach(ui->tableView)
        ->SetTypicalText(EncodeDevStatusModelEx::ColDisk, EncodeDevStatusModelEx::DiskSummary(largest));
    ui->btnRefresh->setObjectName(QStringLiteral("btnPublic"));

    connect(ui->btnRefresh, &QPushButton::clicked, this, &CStatusWindow::OnClickBtnRefresh);
    connect(ui->btnCancel, &QPushButton::clicked, this, &CStatusWindow::OnClickBtnCancel);
    // Queued, so the thread's reports run these slots on the GUI thread when the event loop
    // delivers them.
    connect(&m_refreshThread, &RefreshStatusThread::rec_status_changed, this, &CStatusWindow::OnRecStatusChanged,
            Qt::QueuedConnection);
    connect(&m_refreshThread, &RefreshStatusThread::disk_status_changed, this, &CStatusWindow::OnDiskChanged,
            Qt::QueuedConnection);
    connect(ui->tableView, &DevStatusTableView::expand_row, this, &CStatusWindow::OnExpandRow);
    connect(ui->tableView, &QAbstractItemView::entered, this, &CStatusWindow::mouseEnterDevView);
    connect(m_pTimer, &QTimer::timeout, this, &CStatusWindow::OnAutoRefresh);
    setWindowFlags(windowFlags() | Qt::Dialog);
}

CStatusWindow::~CStatusWindow()
{
    // The pass is stopped and waited for before the model and the form are deleted.
    StopStatusThread();
    // The disk records still on their way go with the pass's thread object.
    ui->tableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

// ---- reload ----

QByteArray CStatusWindow::CarryKey(const CDevStatusBean& row)
{
    // Entries equal for the carry-over share this key, so only few need the full comparison.
    const std::string& strCode = row.m_bIsDev ? row.m_deviceInfo.m_strDevCode : row.m_cameraInfo.m_strCameraCode;
    QByteArray key(strCode.c_str(), static_cast<int>(strCode.size()));
    // The prefix keeps a device and a camera with the same code apart: device code "X" gives "dX",
    // camera code "X" gives "cX".
    key.prepend(row.m_bIsDev ? 'd' : 'c');
    return key;
}

int CStatusWindow::RefreshStatus()
{
    std::map<DEV_ID, std::list<CCameraInfo>> mapDevCamera;
    const int nResult = CServiceManager::GetInstance()->DevGetAllDevAndCameraMap(mapDevCamera);
    // On failure the map and both lists keep their previous contents, and the running pass is left
    // alone.
    if (nResult != 0)
        return nResult;
    m_mapDevCamera.swap(mapDevCamera);

    QList<CDevStatusBean> listPrevious;
    // The old rows move aside so their recording flags can be looked up once the new rows are
    // built.
    listPrevious.swap(m_listAll);
    for (const auto& kv : m_mapDevCamera) {
        CDevStatusBean device;
        // A device the service cannot describe is left out together with its cameras.
        if (CServiceManager::GetInstance()->DevGetElement(kv.first, device.m_deviceInfo) != 0)
            continue;
        device.m_bIsDev = 1;
        device.m_bHasChild = !kv.second.empty();
        const int nType = device.m_deviceInfo.m_nDevType;
        // Only recorders and camera-devices have a state to show here.
        if (!EncodeDevStatusModelEx::IsRecorder(nType) && !EncodeDevStatusModelEx::IsCamera(nType))
            continue;
        m_listAll.append(device);
        // Cameras are appended right after their device, and only if it passed the filter; each
        // carries the device's id in m_nDevId, which OnExpandRow matches on.
        for (const CCameraInfo& camera : kv.second) {
            CDevStatusBean channel;
            channel.m_bIsDev = 0;
            channel.m_cameraInfo = camera;
            channel.m_nDevId = static_cast<int>(kv.first);
            m_listAll.append(channel);
        }
    }

    // The recording flags carry over; the last equal previous entry decides.
    QHash<QByteArray, QList<int>> previousByKey;
    // Previous rows are grouped by key, so each new row is compared only with those of the same
    // kind and code.
    for (int i = 0; i < listPrevious.size(); ++i)
        previousByKey[CarryKey(listPrevious.at(i))].append(i);
    for (CDevStatusBean& row : m_listAll) {
        const auto it = previousByKey.constFind(CarryKey(row));
        if (it == previousByKey.constEnd())
            continue;
        // A new row with no equal previous entry keeps the flag it was built with.
        for (int i : it.value()) {
            if (listPrevious.at(i) == row)
                row.m_bRecording = listPrevious.at(i).m_bRecording;
        }
    }
    // The lookup is rebuilt before the pass starts, so the new pass's reports resolve to the new
    // row positions.
    BuildIndex(m_listAll, m_indexAll);

    StartStatusThread();

    // Only device rows are shown after a reload, so camera rows opened before disappear.
    m_listShow.clear();
    for (const CDevStatusBean& row : qAsConst(m_listAll)) {
        if (row.m_bIsDev)
            m_listShow.append(row);
    }
    ShownChanged();
    return 0;
}

void CStatusWindow::ShownChanged()
{
    BuildIndex(m_listShow, m_indexShow);
    m_pModel->Refresh();
}

void CStatusWindow::BuildIndex(const QList<CDevStatusBean>& lst, Index& index)
{
    index.byCode.clear();
    index.deviceRow.clear();
    for (int i = 0; i < lst.size(); ++i) {
        const CDevStatusBean& row = lst.at(i);
        const std::string& strCamera = row.m_cameraInfo.m_strCameraCode;
        const std::string& strDevice = row.m_deviceInfo.m_strDevCode;
        // A row is listed under its camera code and, when that differs, under its device code too.
        // A device row with code "D1" and an empty camera code is listed under "D1" only.
        if (!strCamera.empty())
            index.byCode[QByteArray(strCamera.c_str(), static_cast<int>(strCamera.size()))].append(i);
        if (!strDevice.empty() && strDevice != strCamera)
            index.byCode[QByteArray(strDevice.c_str(), static_cast<int>(strDevice.size()))].append(i);
        // Only the first device row with a given id is recorded; a later one with the same id is
        // never reached by a disk report.
        if (row.m_bIsDev && !index.deviceRow.contains(row.m_deviceInfo.m_lDevId))
            index.deviceRow.insert(row.m_deviceInfo.m_lDevId, i);
    }
}

// ---- the status pass ----

void CStatusWindow::StopStatusThread()
{
    if (m_refreshThread.isRunning()) {
        // The flag is set before wait(), which blocks the GUI thread until the thread has
        // finished.
        m_refreshThread.m_bStop = true;
        m_refreshThread.wait();
    }
}

void CStatusWindow::StartStatusThread()
{
    StopStatusThread();
    // The flag is cleared and the rows copied only after the old pass has ended, so the old thread
    // never sees the new list.
    m_refreshThread.m_bStop = false;
    m_refreshThread.m_listDev = m_listAll;
    m_refreshThread.start(QThread::InheritPriority);
}

void CStatusWindow::OnRecStatusChanged(QString strDevCode, bool bRecording)
{
    const QByteArray code = strDevCode.toUtf8();
    // An empty code would name every row that lacks one.
    if (code.isEmpty())
        return;
    // value() gives an empty list for an unknown code, so a report for a row that no longer exists
    // changes nothing.
    for (int i : m_indexAll.byCode.value(code))
        m_listAll[i].m_bRecording = bRecording ? 1 : 0;
    for (int i : m_indexShow.byCode.value(code))
        m_listShow[i].m_bRecording = bRecording ? 1 : 0;
    // Only a repaint is needed, because the number of rows stays the same.
    ui->tableView->viewport()->update();
}

void CStatusWindow::OnDiskChanged(long lDevId, quintptr lParam)
{
    // The record is taken from the thread under the key sent with the signal, and the unique_ptr
    // frees it when the slot returns.
    const std::unique_ptr<CDiskListInfo> pDisk = m_refreshThread.TakeDisk(lParam);
    const qint64 lId = lDevId;
    const auto all = m_indexAll.deviceRow.constFind(lId);
    if (all != m_indexAll.deviceRow.constEnd())
        m_listAll[all.value()].m_diskInfo = *pDisk;
    const auto shown = m_indexShow.deviceRow.constFind(lId);
    if (shown != m_indexShow.deviceRow.constEnd())
        m_listShow[shown.value()].m_diskInfo = *pDisk;
    ui->tableView->viewport()->update();
}

// ---- rows ----

void CStatusWindow::OnExpandRow(int nRow)
{
    // Out-of-range rows are ignored.
    if (nRow < 0 || nRow >= m_listShow.size())
        return;
    CDevStatusBean& row = m_listShow[nRow];
    // The flag toggles for camera rows too, but only device rows change the list.
    row.m_bExpand = !row.m_bExpand;
    if (!row.m_bIsDev)
        return;
    const qint64 lDevId = row.m_deviceInfo.m_lDevId;
    if (row.m_bExpand) {
        // Cameras are inserted right below the device in m_listAll's order. The copies carry the
        // current recording and disk state, since reports update both lists.
        int nAt = nRow + 1;
        for (const CDevStatusBean& entry : qAsConst(m_listAll)) {
            if (!entry.m_bIsDev && static_cast<qint64>(entry.m_nDevId) == lDevId)
                m_listShow.insert(nAt++, entry);
        }
    } else {
        // Walking backwards keeps the positions of the rows not yet visited valid while rows are
        // removed.
        for (int i = m_listShow.size() - 1; i >= 0; --i) {
            const CDevStatusBean& entry = m_listShow.at(i);
            if (!entry.m_bIsDev && static_cast<qint64>(entry.m_nDevId) == lDevId)
                m_listShow.removeAt(i);
        }
    }
    ShownChanged();
}

void CStatusWindow::mouseEnterDevView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
    if (index.isValid() && index.column() == EncodeDevStatusModelEx::ColDisk && index.row() < m_listShow.size()) {
        const CDiskListInfo& disks = m_listShow.at(index.row()).m_diskInfo;
        // States -1 and 0 get no tooltip; any other state lists each disk as "Disk<number> :
        // <state text>", one per line.
        if (disks.m_nState != -1 && disks.m_nState != 0) {
            QStringList lstLines;
            for (const CDiskInfo& disk : disks.m_listDisk) {
                lstLines << tr("Disk%1 : %2")
                                .arg(QString::number(disk.m_nDiskNo),
                                     EncodeDevStatusModelEx::DiskStateText(disk.m_nState));
            }
            QToolTip::setPalette(QPalette(QColor(255, 0, 0)));
            QToolTip::showText(QCursor::pos(), lstLines.join(QLatin1Char('\n')));
            return;
        }
    }
    // An empty text hides any tooltip shown before.
    QToolTip::showText(QCursor::pos(), QString());
}

// ---- buttons and timer ----

void CStatusWindow::OnAutoRefresh()
{
    RefreshStatus();
}

void CStatusWindow::OnClickBtnRefresh()
{
    RefreshStatus();
}

void CStatusWindow::OnClickBtnCancel()
{
    // The window is only hidden; the timer and the pass keep running.
    hide();
}

void CStatusWindow::on_checkBox_clicked()
{
    if (ui->checkBox->isChecked()) {
        // The spin box counts seconds: a value of 5 gives a 5000 ms interval.
        m_pTimer->setInterval(ui->spinBox->value() * 1000);
        m_pTimer->start();
    } else {
        m_pTimer->stop();
    }
}

void CStatusWindow::on_spinBox_valueChanged(int nValue)
{
    // QTimer restarts a running timer with the new interval; an unticked box leaves it stopped.
    m_pTimer->setInterval(nValue * 1000);
}
