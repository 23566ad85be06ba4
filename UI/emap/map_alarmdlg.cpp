#include "map_alarmdlg.h"

#include "alarm_record_form.h"
#include "svc_access.h"
#include "ui_map_alarmdlg.h"

#include <QStringList>
#include <QTextDocument>
#include <QTimer>

#include <list>

MapAlarmDlg::MapAlarmDlg(QWidget* parent)
    : QDialog(parent), ui(new Ui::MapAlarmDlg), m_pointId(-1), m_pRefreshTimer(nullptr), m_bReadFailed(false)
{
    ui->setupUi(this);
    ui->alarmTxt->setReadOnly(true);
    ui->alarmTxt->document()->setMaximumBlockCount(kLines);
    m_pRefreshTimer = new QTimer(this);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &MapAlarmDlg::setAlarmTxt);
}

MapAlarmDlg::~MapAlarmDlg()
{
    delete ui;
}

void MapAlarmDlg::SetPointId(COMMON_ID lPointId)
{
    ui->alarmTxt->clear();
    m_pointId = lPointId;
    m_bReadFailed = false;
    m_pRefreshTimer->start(kRefreshMs);
}

void MapAlarmDlg::StartRefresh()
{
    if (!m_pRefreshTimer->isActive())
        m_pRefreshTimer->start(kRefreshMs);
}

void MapAlarmDlg::closeEvent(QCloseEvent* event)
{
    if (m_pRefreshTimer->isActive())
        m_pRefreshTimer->stop();
    QDialog::closeEvent(event);
}

void MapAlarmDlg::hideEvent(QHideEvent* event)
{
    m_pRefreshTimer->stop();
    QDialog::hideEvent(event);
}

void MapAlarmDlg::setAlarmTxt()
{
    // Set for a point while hidden: nothing to show, so nothing to ask.
    if (!isVisible()) {
        m_pRefreshTimer->stop();
        return;
    }
    std::list<long long> lstAlarmId;
    const int nRet = Svc()->EmapGetRelatedAlarm(m_pointId, lstAlarmId);
    if (nRet != 0) {
        // An unanswered question is no answer "no alarms": the lines shown stay.
        if (!m_bReadFailed)
            UI_LOG(4, QStringLiteral("EmapGetRelatedAlarm failed for point %1: %2").arg(m_pointId).arg(nRet));
        m_bReadFailed = true;
        return;
    }
    m_bReadFailed = false;

    QStringList lstLines;
    for (long long lAlarmId : lstAlarmId) {
        // Only the first lines are shown: the alarms behind them are not read.
        if (lstLines.size() >= kLines)
            break;
        CAlarmBean alarm;
        if (Svc()->AlarmGetElement(lAlarmId, alarm) != 0)
            continue;
        lstLines << QStringLiteral("%1  %2").arg(
            QString::fromUtf8(alarm.m_strAlarmTime.c_str()),
            AlarmRecordForm::GetAlarmTypeName(alarm.m_nAlarmType, alarm.m_nSubType));
    }
    while (lstLines.size() < kLines)
        lstLines << QString();

    // Written only when it changed, so that a steady list keeps the operator's selection.
    const QString strText = lstLines.join(QLatin1Char('\n'));
    if (ui->alarmTxt->toPlainText() != strText)
        ui->alarmTxt->setPlainText(strText);
}
