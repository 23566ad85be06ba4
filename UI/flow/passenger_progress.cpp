/*
 * A dimming cover laid over its parent widget. Through an event filter on the parent, it sizes
 * itself to the parent's whole area on each resize, and again when shown, and it swallows the
 * parent's close events while visible. The Stop button and the title bar's close button both emit
 * stop_search. The cover does not hide itself, so the owner decides when it goes away. It starts
 * hidden.
 */
#include "passenger_progress.h"
#include "ui_passenger_progress.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

PassengerProgress::PassengerProgress(QWidget* parent)
    : QWidget(parent), ui(new Ui::PassengerProgress), m_pWatched(parent)
{
    ui->setupUi(this);
    // With no parent nothing is watched, so the cover follows no size and blocks no close.
    if (m_pWatched != nullptr)
        m_pWatched->installEventFilter(this);
    ui->widget_progress->setObjectName(QStringLiteral("WidgetBK"));
    ui->frame_progress->setObjectName(QStringLiteral("PanelBackgroud5"));
    ui->frame_stop->setObjectName(QStringLiteral("PanelBackground8"));
    ui->btnStopSearch->setObjectName(QStringLiteral("btnOk"));
    // The title bar's maximise button is hidden below, so only its close button stays; it is wired
    // to stop_search further down.
    ui->widgetTitle->SetTitle(tr("Progress"));
    // The box belongs to the tab it covers: it neither moves nor grows.
    ui->widgetTitle->SetMovable(false);
    ui->widgetTitle->GetMaxButton()->hide();
    connect(ui->btnStopSearch, &QPushButton::clicked, this, &PassengerProgress::stop_search);
    connect(ui->widgetTitle, &WidgetTitle::closeWdtSig, this, &PassengerProgress::stop_search);
    // Starts hidden; the owner shows it when a search begins.
    hide();
}

PassengerProgress::~PassengerProgress()
{
    delete ui;
}

void PassengerProgress::SetProgress(int nProgress)
{
    ui->progressSearch->setValue(nProgress);
}

bool PassengerProgress::eventFilter(QObject* watched, QEvent* event)
{
    // Events of other objects, and all events while the cover is hidden, pass through unchanged.
    if (watched != m_pWatched || !isVisible())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Close) {
        // A search is running under the cover: the tab stays until it ends.
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        // Child coordinates are relative to the parent, so 0,0 with the parent's new size covers
        // all of it.
        setGeometry(0, 0, size.width(), size.height());
    }
    // The resize still goes on to the parent itself; the filter only follows it.
    return QWidget::eventFilter(watched, event);
}

void PassengerProgress::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // Black at alpha 150 of 255 darkens the tab but leaves it visible; the box is a child, so it
    // is drawn over the fill.
    painter.fillRect(rect(), QColor(0, 0, 0, 150));
}

void PassengerProgress::showEvent(QShowEvent* event)
{
    // Resizes while hidden were not followed.
    if (m_pWatched != nullptr)
        setGeometry(0, 0, m_pWatched->width(), m_pWatched->height());
    // Raising puts the cover above siblings made after it, so nothing of the tab shows through.
    raise();
    QWidget::showEvent(event);
}
