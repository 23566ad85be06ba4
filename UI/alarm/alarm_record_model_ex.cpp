#include "alarm_record_model_ex.h"

#include "alarm_common.h"
#include "txt_err_code.h"
#include "video_play_dlg.h"
#include "widget_form.h"

#include "ServiceManager.h"

#include <QCursor>
#include <QTableView>

namespace {

// The window's right edge stays this far left of the cursor.
const int kCursorGap = 32;

} // namespace

ALarmRecordModelEx::ALarmRecordModelEx(QTableView* view, QList<CAlarmBean>* records, QObject* parent)
    : AlarmModelBase(view, records, parent), m_pPreviewParent(view)
{
    m_lstHeader << QStringLiteral("\u221a") << tr("Alarm Time") << tr("Alarm Source") << tr("Alarm Type")
                << tr("Alarm Level") << tr("Remarks") << tr("Preview");
}

ALarmRecordModelEx::~ALarmRecordModelEx()
{
    // Preview windows under the view go with it; those under another window go with the model.
    // A model that goes first leaves none of them reporting to it.
    for (WidgetForm* pWdt : m_mapPreview) {
        disconnect(pWdt, nullptr, this, nullptr);
        if (pWdt->parentWidget() != m_pView.data())
            pWdt->deleteLater();
    }
}

int ALarmRecordModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

void ALarmRecordModelEx::Filter(const QString& text)
{
    Q_UNUSED(text);
    if (m_pView == nullptr)
        return;
    const int nRows = rowCount();
    for (int row = 0; row < nRows; ++row) {
        const bool bShow = m_lstLevel.contains(m_pRecords->at(row).m_nLevel);
        if (m_pView->isRowHidden(row) == bShow)
            m_pView->setRowHidden(row, !bShow);
    }
}

void ALarmRecordModelEx::openPreviewSlot(int nRow)
{
    if (nRow < 0 || nRow >= rowCount())
        return;
    const CAlarmBean& alarm = m_pRecords->at(nRow);
    const N_TIME_T tAlarm = GetAlarmSeconds(alarm.m_strAlarmTime);
    const long long lSrcId = alarm.m_lSrcId;
    CServiceManager* pSvc = CServiceManager::GetInstance();

    CDeviceBean device;
    if (pSvc->DevGetElement(lSrcId, device) != 0) {
        ShowAlarmMsg(0, tr("The device does not exist."));
        return;
    }
    if (!IsOnlineStatus(device.m_nStatus)) {
        ShowAlarmMsg(0, tr("The device is offline."));
        return;
    }
    if (device.m_llParentId == -1)
        return;

    const QString strCaption = QString::fromUtf8(device.m_strName.c_str());
    bool bLive = true;
    N_TIME_T tStart = 0;
    N_TIME_T tEnd = 0;
    RECORD_LIST lstRecord;
    if (device.m_nDevType == kRecordingDevType1 || device.m_nDevType == kRecordingDevType2) {
        CAlarmParam param;
        pSvc->GetSysConfig(SYS_CFG_ALARM, param);
        tStart = tAlarm - param.m_nPlayBefore;
        tEnd = tAlarm + param.m_nPlayAfter;
        const int rc = pSvc->AvSearchRecord(lSrcId, RECORD_SRC_DEVICE, RECORD_TYPE_ALL, tStart, tEnd, lstRecord);
        if (rc != 0)
            ShowAlarmMsg(0, TxtErrCode::GetInstance()->GetErrorText(rc));
        else if (lstRecord.empty())
            ShowAlarmMsg(1, tr("No recording found within the specified period of time."));
        else
            bLive = false;
    }

    auto it = m_mapPreview.find(lSrcId);
    if (it != m_mapPreview.end()) {
        WidgetForm* pWdt = it.value();
        if (!bLive)
            pWdt->GetPlayDlg()->PlayRecord(lSrcId, tStart, tEnd, lstRecord);
        PlaceAtCursor(pWdt);
        pWdt->raise();
        return;
    }

    // Built under its final parent and flags: re-parenting it afterwards would replace the native
    // window the video is already playing into.
    QWidget* pParent = m_pPreviewParent ? m_pPreviewParent.data() : static_cast<QWidget*>(m_pView.data());
    auto* pWdt = new WidgetForm(bLive, pParent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    if (bLive)
        pWdt->GetPlayDlg()->PlayLive(lSrcId);
    else
        pWdt->GetPlayDlg()->PlayRecord(lSrcId, tStart, tEnd, lstRecord);
    pWdt->SetTitle(strCaption);
    pWdt->m_lId = lSrcId;
    connect(pWdt, &WidgetForm::wdtClosedSelf, this, &ALarmRecordModelEx::wdtClosedSelfSlot);
    connect(pWdt, &WidgetForm::closePlayView, this, &ALarmRecordModelEx::closePlayView);
    // A window that goes with the view leaves the map at once, so the map never holds a
    // window that is gone.
    connect(pWdt, &QObject::destroyed, this, [this, pWdt]() {
        for (auto it = m_mapPreview.begin(); it != m_mapPreview.end();) {
            if (it.value() == pWdt)
                it = m_mapPreview.erase(it);
            else
                ++it;
        }
    });
    PlaceAtCursor(pWdt);
    pWdt->show();
    m_mapPreview.insert(lSrcId, pWdt);
}

void ALarmRecordModelEx::PlaceAtCursor(QWidget* pPlayWdt)
{
    const QPoint ptCursor = QCursor::pos();
    pPlayWdt->move(ptCursor.x() - pPlayWdt->width() - kCursorGap, ptCursor.y());
    KeepInView(pPlayWdt);
}

void ALarmRecordModelEx::KeepInView(QWidget* pPlayWdt)
{
    if (pPlayWdt == nullptr) {
        AlarmLog(4, __FILE__, __LINE__, QStringLiteral("pPlayWdt is null"));
        return;
    }
    if (m_pView == nullptr)
        return;
    const int nHeight = pPlayWdt->height();
    const int nTop = m_pView->mapToGlobal(QPoint(0, 0)).y();
    const int nBottom = nTop + m_pView->height();
    if (pPlayWdt->y() + nHeight > nBottom)
        pPlayWdt->move(pPlayWdt->x(), nBottom - nHeight);
    else if (pPlayWdt->y() < nTop)
        pPlayWdt->move(pPlayWdt->x(), nTop);
}

void ALarmRecordModelEx::wdtClosedSelfSlot(WidgetForm* pPlayWdt)
{
    if (pPlayWdt == nullptr)
        return;
    // Only the map's own window for that source leaves the map.
    auto it = m_mapPreview.find(pPlayWdt->m_lId);
    if (it != m_mapPreview.end() && it.value() == pPlayWdt)
        m_mapPreview.erase(it);
    disconnect(pPlayWdt, nullptr, this, nullptr);
    // The window is still inside its own close handling: it goes once that has returned.
    pPlayWdt->deleteLater();
}

void ALarmRecordModelEx::hideViewSlot()
{
    // Each close takes its window out of the map, so the walk is over a copy.
    const QList<WidgetForm*> lstWdt = m_mapPreview.values();
    for (WidgetForm* pWdt : lstWdt)
        pWdt->close();
    m_mapPreview.clear();
}

void ALarmRecordModelEx::closePlayView()
{
    auto* pWdt = qobject_cast<WidgetForm*>(sender());
    if (pWdt == nullptr)
        return;
    ShowAlarmMsg(1, tr("%1 is disconnected from the network.").arg(pWdt->GetTitle()));
    pWdt->close();
}
