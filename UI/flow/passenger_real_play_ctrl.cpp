/*
 * Builds the bar under the grid from its form and gives its widgets the object names the style
 * sheet matches. Clicks are only forwarded: close-all and full screen become signals, and the
 * layout button toggles a picker the bar owns. The picker starts hidden. SetFullScreen keeps the
 * full-screen button's check and tooltip in line with the mode the tab chose.
 */
#include "passenger_real_play_ctrl.h"
#include "ui_passenger_real_play_ctrl.h"

#include "play_ctrl_layout.h"

PassengerRealPlayCtrl::PassengerRealPlayCtrl(QWidget* parent)
    : QWidget(parent), ui(new Ui::PassengerRealPlayCtrl), m_pLayout(nullptr)
{
    ui->setupUi(this);
    ui->frame->setObjectName(QStringLiteral("PlayCtrlPanel"));
    ui->btnCloseAll->setObjectName(QStringLiteral("CloseAll"));
    ui->label_divider->setObjectName(QStringLiteral("PlayCtrlDivider"));

    m_pLayout = new PlayCtrlLayout(this);
    m_pLayout->hide();

    // Checkable so SetFullScreen can show the mode; a click itself only emits sig_fullscreen.
    ui->btnFullScreen->setCheckable(true);
    ui->btnFullScreen->setToolTip(tr("Full Screen"));

    connect(ui->btnLayout, &QPushButton::clicked, this, &PassengerRealPlayCtrl::OnBtnLayoutClicked);
    connect(ui->btnCloseAll, &QPushButton::clicked, this, &PassengerRealPlayCtrl::sig_closeall);
    connect(ui->btnFullScreen, &QPushButton::clicked, this, &PassengerRealPlayCtrl::sig_fullscreen);
}

PassengerRealPlayCtrl::~PassengerRealPlayCtrl()
{
    delete m_pLayout;
    delete ui;
}

void PassengerRealPlayCtrl::SetFullScreen(bool bFull)
{
    ui->btnFullScreen->setChecked(bFull);
    ui->btnFullScreen->setToolTip(bFull ? tr("Exit Full Screen") : tr("Full Screen"));
}

void PassengerRealPlayCtrl::OnBtnLayoutClicked()
{
    m_pLayout->ToggleAbove(ui->btnLayout);
}
