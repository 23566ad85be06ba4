/*
 * Builds the title bar from its form, gives its frame and buttons the style sheet's names, puts
 * the tab bar first in the button row and turns button clicks into the bar's signals. Mouse
 * handlers move the whole top-level window by the cursor's step since the last press or move.
 */
#include "auxiliary_title_form.h"

#include "ui_auxiliary_title_form.h"

#include "custom_tab_widget.h"

#include <QMouseEvent>

AuxiliaryTitleForm::AuxiliaryTitleForm(QWidget* parent)
    : QWidget(parent), m_pTabWidget(nullptr), ui(new Ui::AuxiliaryTitleForm), m_ptPress(0, 0), m_bPressed(false),
      m_bMax(false)
{
    ui->setupUi(this);

    // The same names as the main window's title bar, so the style sheet draws both alike.
    ui->frame->setObjectName(QStringLiteral("MainFrameTitle"));
    ui->closeBtn->setObjectName(QStringLiteral("FrameClose"));
    ui->maxBtn->setObjectName(QStringLiteral("FrameMaxRestore"));
    ui->maxBtn->setCheckable(true);

    m_pTabWidget = new CCustomTabWidget(this);
    m_pTabWidget->setObjectName(QStringLiteral("MainCustomTab"));
    ui->horizontalLayout->insertWidget(0, m_pTabWidget);

    connect(ui->closeBtn, &QPushButton::clicked, this, &AuxiliaryTitleForm::closeWnd);
    connect(ui->maxBtn, &QPushButton::clicked, this, &AuxiliaryTitleForm::showMax);
}

AuxiliaryTitleForm::~AuxiliaryTitleForm()
{
    delete ui;
}

void AuxiliaryTitleForm::SetMaximized(bool bMax)
{
    m_bMax = bMax;
}

QPushButton* AuxiliaryTitleForm::GetMaxButton() const
{
    return ui->maxBtn;
}

void AuxiliaryTitleForm::mousePressEvent(QMouseEvent* event)
{
    m_ptPress = event->globalPos();
    m_bPressed = true;
}

void AuxiliaryTitleForm::mouseReleaseEvent(QMouseEvent*)
{
    m_bPressed = false;
}

void AuxiliaryTitleForm::mouseDoubleClickEvent(QMouseEvent*)
{
    // Asks for the opposite of the state the window last wrote through SetMaximized; the flag
    // itself changes only when the window writes it back.
    emit showMax(!m_bMax);
}

void AuxiliaryTitleForm::mouseMoveEvent(QMouseEvent* event)
{
    // Moving needs the left button held, a press seen on this bar and a window that is not
    // maximised.
    if (!(event->buttons() & Qt::LeftButton) || !m_bPressed || m_bMax)
        return;
    QWidget* pWindow = window();
    const QPoint ptGlobal = event->globalPos();
    // Each step moves by the change since the previous one: a press at (100,50) and a move to
    // (110,55) shift the window by (10,5), and the next step counts from (110,55).
    pWindow->move(pWindow->pos() + ptGlobal - m_ptPress);
    m_ptPress = ptGlobal;
}
