/*
 * A press left of the button area arms a drag on this title bar. Moves then either hand the drag
 * to the window system once or move the parent widget by the mouse's travel. A double-click there
 * and the maximise button both emit maxWdtSig, the close button emits closeWdtSig, and the owner
 * acts on them.
 */
#include "widget_title.h"

#include "ui_widget_title.h"

#include "title_drag.h"

#include <QMouseEvent>
#include <QMovie>

WidgetTitle::WidgetTitle(QWidget* parent)
    : QWidget(parent), ui(new Ui::WidgetTitle), m_bPressed(false), m_pMovie(nullptr), m_bMovable(true),
      m_bSystemMoveTried(false)
{
    ui->setupUi(this);

    // The slots are connected by the form's names; the style sheet addresses these.
    ui->titleFrame->setObjectName(QStringLiteral("FrameTitle"));
    ui->closeBtn->setObjectName(QStringLiteral("FrameClose"));
    ui->videoMaxBtn->setObjectName(QStringLiteral("FrameMaxRestore"));

    ui->videoMaxBtn->setCheckable(true);
    ui->lblAlarm->hide();
    // The movie is owned by the bar and runs from the start, while its label stays hidden.
    m_pMovie = new QMovie(QStringLiteral(":/pic/gif/alarm2.gif"), QByteArray(), this);
    m_pMovie->start();
    ui->lblAlarm->setMovie(m_pMovie);
    setWindowFlags(Qt::FramelessWindowHint);
}

WidgetTitle::~WidgetTitle()
{
    delete ui;
}

void WidgetTitle::SetTitle(const QString& strTitle)
{
    ui->label->setText(strTitle);
}

QString WidgetTitle::GetTitle() const
{
    return ui->label->text();
}

QPushButton* WidgetTitle::GetMaxButton() const
{
    return ui->videoMaxBtn;
}

void WidgetTitle::HideMaxButton()
{
    ui->videoMaxBtn->hide();
}

void WidgetTitle::SetMovable(bool bMovable)
{
    m_bMovable = bMovable;
}

void WidgetTitle::ShowAlarmIcon(bool bShow)
{
    ui->lblAlarm->setVisible(bShow);
}

// The bar keeps its mouse events (accepted) so that they never reach the window below it.
void WidgetTitle::mousePressEvent(QMouseEvent* event)
{
    // Example: on a 400-pixel bar a press at x 329 arms the drag (329 + 70 < 400), while a press
    // at x 330 does not.
    if (qRound(event->localPos().x()) + kButtonsWidth < width()) {
        m_ptPress = event->globalPos();
        m_bPressed = true;
        m_bSystemMoveTried = false;
    }
}

void WidgetTitle::mouseReleaseEvent(QMouseEvent*)
{
    m_bPressed = false;
}

void WidgetTitle::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (qRound(event->localPos().x()) + kButtonsWidth < width())
        emit maxWdtSig();
}

void WidgetTitle::mouseMoveEvent(QMouseEvent* event)
{
    QWidget* pTarget = parentWidget();
    // Moves take effect only while the left button is held after an armed press, on a movable bar
    // that has a parent.
    if (!(event->buttons() & Qt::LeftButton) || !m_bPressed || !m_bMovable || pTarget == nullptr)
        return;
    // The window system is asked only on the first move of each press. If it refuses, the manual
    // moves below follow.
    if (!m_bSystemMoveTried) {
        m_bSystemMoveTried = true;
        if (TryStartSystemMove(pTarget)) {
            // The window system owns the drag now and may swallow the release.
            m_bPressed = false;
            return;
        }
    }
    const QPoint ptGlobal = event->globalPos();
    // Example: anchor (100, 100), cursor now (110, 105) and parent at (50, 50); the parent goes to
    // (60, 55) and the anchor becomes (110, 105).
    pTarget->move(pTarget->pos() + ptGlobal - m_ptPress);
    m_ptPress = ptGlobal;
}

void WidgetTitle::on_videoMaxBtn_clicked()
{
    emit maxWdtSig();
}

void WidgetTitle::on_closeBtn_clicked()
{
    emit closeWdtSig();
}
