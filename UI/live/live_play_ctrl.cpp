/*
 * Holds the buttons of the live play-control bar together with a layout picker that it owns. Pause
 * and Resume share one slot, and ShowPaused keeps exactly one of them visible; both the buttons'
 * own clicks and UpdateSeqButtons call it. Hiding the bar also closes the picker.
 */
#include "live_play_ctrl.h"
#include "ui_live_play_ctrl.h"

#include "play_ctrl_layout.h"

#include <QLabel>

LivePlayCtrl::LivePlayCtrl(QWidget* parent)
    : QWidget(parent), m_pUi(new Ui_LivePlayCtrl), m_pLayout(nullptr), m_bPaused(false)
{
    // The slots connected by Designer name stay connected after the renaming below.
    m_pUi->setupUi(this);

    m_pUi->frame->setObjectName(QStringLiteral("PlayCtrlPanel"));
    m_pUi->btnSaveAs->setObjectName(QStringLiteral("SaveViewAs"));
    m_pUi->btnStop->setObjectName(QStringLiteral("CloseAll"));
    m_pUi->btnSnapAll->setObjectName(QStringLiteral("SnapAll"));
    m_pUi->btnPause->setObjectName(QStringLiteral("Pause"));
    m_pUi->btnResume->setObjectName(QStringLiteral("Resume"));
    m_pUi->btnPrev->setObjectName(QStringLiteral("Previous"));
    m_pUi->btnNext->setObjectName(QStringLiteral("Next"));
    m_pUi->btnFull->setObjectName(QStringLiteral("btnFullScreen"));
    for (QLabel* pDivider :
         {m_pUi->divider, m_pUi->divider_1, m_pUi->divider_2, m_pUi->divider_3, m_pUi->divider_4, m_pUi->divider_5})
        pDivider->setObjectName(QStringLiteral("PlayCtrlDivider"));
    // Checkable, so that the button's checked state shows whether full screen is on.
    m_pUi->btnFull->setCheckable(true);

    // Hidden until the layout button opens it.
    m_pLayout = new PlayCtrlLayout(this);
    m_pLayout->hide();

    // Start state: Pause is visible, and the full-screen button is unchecked with its entry
    // tooltip.
    ShowPaused(false);
    SetFullScreen(false);
}

LivePlayCtrl::~LivePlayCtrl()
{
    delete m_pLayout;
    delete m_pUi;
}

void LivePlayCtrl::SetFullScreen(bool bOn)
{
    m_pUi->btnFull->setChecked(bOn);
    m_pUi->btnFull->setToolTip(bOn ? tr("Exit Full Screen") : tr("Full Screen"));
}

void LivePlayCtrl::UpdateSeqButtons(bool bEnabled, bool bPaused)
{
    m_pUi->btnNext->setEnabled(bEnabled);
    m_pUi->btnPrev->setEnabled(bEnabled);
    m_pUi->btnPause->setEnabled(bEnabled);
    m_pUi->btnResume->setEnabled(bEnabled);
    ShowPaused(bPaused);
}

void LivePlayCtrl::ShowPaused(bool bPaused)
{
    m_bPaused = bPaused;
    m_pUi->btnPause->setVisible(!bPaused);
    m_pUi->btnResume->setVisible(bPaused);
}

void LivePlayCtrl::hideEvent(QHideEvent* event)
{
    // Keeps the picker from staying open on its own after the bar hides, as happens in full
    // screen.
    m_pLayout->hide();
    QWidget::hideEvent(event);
}

void LivePlayCtrl::on_btnLayout_clicked()
{
    // Opens the picker above the layout button, or closes it if it is already open.
    m_pLayout->ToggleAbove(m_pUi->btnLayout);
}

void LivePlayCtrl::on_btnPause_clicked()
{
    ShowPaused(true);
}

void LivePlayCtrl::on_btnResume_clicked()
{
    ShowPaused(false);
}
