/*
 * Once shown, the overlay keeps its host's size through a filter on the host and swallows the
 * host's close events. Button presses leave only as signals, and the pause button's state changes
 * only through SetPaused.
 */
#include "wall_patrol_progress.h"
#include "ui_wall_patrol_progress.h"

#include <QEvent>
#include <QPainter>

WallPatrolProgress::WallPatrolProgress(QWidget* parent)
    : QWidget(parent), ui(new Ui::WallPatrolProgress), m_pHost(parent)
{
    ui->setupUi(this);
    // The filter sits on the host, so the host's resizes and closes reach eventFilter.
    if (m_pHost)
        m_pHost->installEventFilter(this);
    ui->btnPause->setObjectName(QStringLiteral("btnPatrolPauseOrResume"));
    ui->btnStop->setObjectName(QStringLiteral("btnPatrolStop"));
    ui->btnPause->setCheckable(true);
    connect(ui->btnStop, &QPushButton::clicked, this, &WallPatrolProgress::stop_patrol);
    connect(ui->btnPause, &PauseAndResumeBtn::btn_left_clicked, this, &WallPatrolProgress::pause_patrol);
    hide();
}

WallPatrolProgress::~WallPatrolProgress()
{
    delete ui;
}

void WallPatrolProgress::SetPaused(bool bPaused)
{
    ui->btnPause->setChecked(bPaused);
    ui->btnPause->setToolTip(bPaused ? tr("Resume") : tr("Pause"));
}

void WallPatrolProgress::SetPauseDisabled(bool bDisabled)
{
    ui->btnPause->setDisabled(bDisabled);
}

void WallPatrolProgress::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Covered at each show, because the filter ignores host resizes while the overlay is hidden.
    CoverHost();
}

void WallPatrolProgress::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // An alpha of 150 out of 255 darkens the wall while leaving it visible.
    painter.fillRect(rect(), QColor(0, 0, 0, 150));
}

bool WallPatrolProgress::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden overlay lets the host resize and close normally.
    if (watched == m_pHost && !isHidden()) {
        if (event->type() == QEvent::Resize) {
            CoverHost();
        } else if (event->type() == QEvent::Close) {
            // The wall cannot be left while a sequence runs on all of it: stop the sequence first.
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WallPatrolProgress::CoverHost()
{
    if (!m_pHost)
        return;
    setGeometry(0, 0, m_pHost->width(), m_pHost->height());
    // Children the host made after the overlay would otherwise stay clickable above it.
    raise();
}
