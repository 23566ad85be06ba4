#include "dialog_title.h"

#include "ui_dialog_title.h"

#include "title_drag.h"

#include <QMouseEvent>

DialogTitle::DialogTitle(QWidget* parent)
    : QWidget(parent), m_bMax(false), ui(new Ui::DialogTitle), m_bPressed(false), m_bSystemMoveTried(false)
{
    ui->setupUi(this);

    // The slots are connected by the form's names; the style sheet addresses these.
    ui->frame->setObjectName(QStringLiteral("FrameTitle"));
    ui->closeBtn->setObjectName(QStringLiteral("FrameClose"));
    ui->videoMaxBtn->setObjectName(QStringLiteral("FrameMaxRestore"));

    // The bar's buttons are for the mouse: taking the keyboard's focus (or being the dialog's
    // default button) they would close the dialog on the Enter meant for its form.
    for (QPushButton* pButton : {ui->closeBtn, ui->videoMaxBtn}) {
        pButton->setFocusPolicy(Qt::NoFocus);
        pButton->setAutoDefault(false);
    }
    ui->videoMaxBtn->setCheckable(true);
    ui->videoMaxBtn->setChecked(false);
    ui->titleFrame->setFrameShape(QFrame::NoFrame);
    setWindowFlags(Qt::FramelessWindowHint);
}

DialogTitle::~DialogTitle()
{
    delete ui;
}

void DialogTitle::SetTitle(const QString& strTitle)
{
    ui->label->setText(strTitle);
}

QString DialogTitle::GetTitle() const
{
    return ui->label->text();
}

QPushButton* DialogTitle::GetMaxButton() const
{
    return ui->videoMaxBtn;
}

void DialogTitle::SetMaxBtnVisible(bool bVisible)
{
    ui->videoMaxBtn->setVisible(bVisible);
}

void DialogTitle::SetMaxChecked(bool bChecked)
{
    ui->videoMaxBtn->setChecked(bChecked);
}

// The bar keeps its mouse events (accepted) so that they never reach the dialog below it, whose
// own press and move handling would start an edge resize.
void DialogTitle::mousePressEvent(QMouseEvent* event)
{
    if (qRound(event->localPos().x()) + kButtonsWidth < width()) {
        m_ptPress = event->globalPos();
        m_bPressed = true;
        m_bSystemMoveTried = false;
    }
}

void DialogTitle::mouseReleaseEvent(QMouseEvent*)
{
    m_bPressed = false;
}

void DialogTitle::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (qRound(event->localPos().x()) + kButtonsWidth < width())
        emit maxWdtSig();
}

void DialogTitle::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_bPressed && !m_bMax) {
        QWidget* pWindow = window();
        if (!m_bSystemMoveTried) {
            m_bSystemMoveTried = true;
            if (TryStartSystemMove(pWindow)) {
                // The window system owns the drag now and may swallow the release.
                m_bPressed = false;
                return;
            }
        }
        const QPoint ptGlobal = event->globalPos();
        pWindow->move(pWindow->pos() + ptGlobal - m_ptPress);
        m_ptPress = ptGlobal;
    }
}

void DialogTitle::on_videoMaxBtn_clicked()
{
    emit maxWdtSig();
}

void DialogTitle::on_closeBtn_clicked()
{
    emit closeWdtSig();
}
