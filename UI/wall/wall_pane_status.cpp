#include "wall_pane_status.h"
#include "ui_wall_pane_status.h"

#include <QEvent>
#include <QLayout>
#include <QMovie>

WallPaneStatus::WallPaneStatus(QWidget* parent) : QWidget(parent), ui(new Ui::WallPaneStatus), m_pAlarmMovie(nullptr)
{
    ui->setupUi(this);
    ui->btnAlarm->setObjectName(QStringLiteral("AlarmChannel"));
    ui->btnClose->setObjectName(QStringLiteral("CloseBtn3"));
    // The animation runs only while the alarm shows: a wall page holds thousands of strips, and
    // an animation running in each of them keeps the event loop busy for nothing.
    m_pAlarmMovie = new QMovie(QStringLiteral(":/pic/gif/alarm.gif"));
    ui->labelAlarming->setMovie(m_pAlarmMovie);
    ui->labelAlarming->hide();
    ui->btnAlarm->hide();
    ui->labelStatus->hide();
    ui->btnClose->hide();
    ui->btnClose->installEventFilter(this);
}

WallPaneStatus::~WallPaneStatus()
{
    delete m_pAlarmMovie;
    delete ui;
}

int WallPaneStatus::ShowItems(bool bClose, bool bStatus, bool bAlarm)
{
    const int nShown = (bClose ? 1 : 0) + (bStatus ? 1 : 0) + (bAlarm ? 1 : 0);
    // A pane asks again at every report and move; the strip changes only when the items do.
    const int nMask = (bClose ? 1 : 0) | (bStatus ? 2 : 0) | (bAlarm ? 4 : 0);
    if (nMask == m_nShown)
        return nShown;
    m_nShown = nMask;
    // Each item shown would lay the strip out at once; laid out once, after all of them.
    QLayout* pItems = ui->frame->layout();
    pItems->setEnabled(false);
    ui->btnClose->setVisible(bClose);
    ui->labelStatus->setVisible(bStatus);
    ui->labelAlarming->setVisible(bAlarm);
    pItems->setEnabled(true);
    pItems->activate();
    if (!bAlarm)
        m_pAlarmMovie->stop();
    else if (m_pAlarmMovie->state() != QMovie::Running)
        m_pAlarmMovie->start();
    resize(nShown == 0 ? 1 : 16 * nShown, height());
    update();
    return nShown;
}

QPushButton* WallPaneStatus::GetCloseBtn() const
{
    return ui->btnClose;
}

QPushButton* WallPaneStatus::GetAlarmBtn() const
{
    return ui->btnAlarm;
}

QLabel* WallPaneStatus::GetStatusLabel() const
{
    return ui->labelStatus;
}

QLabel* WallPaneStatus::GetAlarmLabel() const
{
    return ui->labelAlarming;
}

bool WallPaneStatus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->btnClose && event->type() == QEvent::Enter)
        setCursor(Qt::ArrowCursor);
    return QWidget::eventFilter(watched, event);
}
