/*
 * Implements the page buttons, their rows and the column coordinator. A button maps to one page of
 * a stacked container and shows or hides that container. A group keeps its buttons' check marks
 * and its arrow picture consistent, and it emits a signal on each open or fold, which the column
 * panel passes to the OpenClosePanel of every other group. Gaining the first button or losing the
 * last also emits a signal, and the other groups then show or hide their arrows and reopen on
 * their first page. A button whose page or container pointer is unset is logged rather than used.
 */
#include "panelctrl_btn.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QStackedWidget>
#include <QThread>

namespace {

// Only the picture: the panel row's own rules give the arrow its transparent background.
const char* const kPointOpenStyle = "image: url(:/pic/button/pull_down.png);";
const char* const kPointFoldedStyle = "image: url(:/pic/button/pull_up.png);";

// Every log line of this file goes through here with the same level argument and this file's name,
// so only the line number and the text vary.
void Log(int nLine, const QString& strText)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 4, __FILE__, nLine,
                            strText);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// PanelCtrlBtn

PanelCtrlBtn::PanelCtrlBtn(QWidget* parent) : QPushButton(parent), m_pPanel(nullptr), m_pParentPanel(nullptr) {}

bool PanelCtrlBtn::CheckPanels(int nLine) const
{
    if (m_pPanel != nullptr && m_pParentPanel != nullptr)
        return true;
    // The pointers are printed in hex, so the log shows which of the two is 0.
    Log(nLine, QStringLiteral("Invalid param (panel: %1, parent panel: %2)")
                   .arg(reinterpret_cast<quintptr>(m_pPanel), 0, 16)
                   .arg(reinterpret_cast<quintptr>(m_pParentPanel), 0, 16));
    return false;
}

void PanelCtrlBtn::ShowPanel()
{
    // A button with an unset pointer does nothing beyond the log line.
    if (CheckPanels(__LINE__))
        m_pParentPanel->setCurrentWidget(m_pPanel);
}

void PanelCtrlBtn::SetPanelVisible(bool bVisible)
{
    if (CheckPanels(__LINE__))
        m_pParentPanel->setVisible(bVisible);
}

bool PanelCtrlBtn::IsPanelShown()
{
    if (!CheckPanels(__LINE__))
        return false;
    // Both conditions are needed: a hidden container may still have this page current, and a
    // visible one may be showing another button's page.
    return m_pParentPanel->isVisible() && m_pParentPanel->currentWidget() == m_pPanel;
}

// ---------------------------------------------------------------------------------------------
// PanelCtrlBtnGroup

PanelCtrlBtnGroup::PanelCtrlBtnGroup(QWidget* parent) : QFrame(parent), m_pPointBtn(nullptr) {}

void PanelCtrlBtnGroup::AddCtrlButton(PanelCtrlBtn* pBtn)
{
    // A null button or one already added is ignored, so adding a button twice duplicates neither
    // the entry nor the connection.
    if (pBtn == nullptr || m_lstCtrlBtn.contains(pBtn))
        return;
    m_lstCtrlBtn.append(pBtn);
    pBtn->show();
    // The first button makes a hidden group visible, and the column is told so that the other
    // groups show their arrows and reopen.
    if (isHidden()) {
        show();
        emit ShowHideMutexPanelPoint(this, true);
    }
    connect(pBtn, &PanelCtrlBtn::clicked, this, &PanelCtrlBtnGroup::OnClickCtrlButton, Qt::UniqueConnection);
}

void PanelCtrlBtnGroup::RemoveCtrlButton(PanelCtrlBtn* pBtn)
{
    // removeAll returns 0 for a button that is not in the group, and then nothing changes.
    if (pBtn == nullptr || m_lstCtrlBtn.removeAll(pBtn) == 0)
        return;
    pBtn->hide();
    // A button taken out no longer speaks for the group.
    disconnect(pBtn, &PanelCtrlBtn::clicked, this, &PanelCtrlBtnGroup::OnClickCtrlButton);

    // When the last button is gone, the group folds the container, turns the arrow to folded,
    // hides itself and tells the column; the other groups then hide their arrows.
    if (m_lstCtrlBtn.isEmpty()) {
        pBtn->setChecked(false);
        pBtn->SetPanelVisible(false);
        SetPointStyle(false);
        hide();
        emit ShowHideMutexPanelPoint(this, false);
        return;
    }

    PanelCtrlBtn* pFirst = m_lstCtrlBtn.first();
    // The arrow stands for the first button's page, so it follows the new first button.
    if (m_pPointBtn != nullptr)
        m_pPointBtn->m_pPanel = pFirst->m_pPanel;
    // If the removed button was the checked one, the check mark and the shown page move to the new
    // first button; otherwise the current selection stays.
    if (pBtn->isChecked()) {
        pBtn->setChecked(false);
        pFirst->setChecked(true);
        pFirst->ShowPanel();
    }
}

void PanelCtrlBtnGroup::InitPointButton()
{
    // The unique connection lets this run again without doubling clicks; a group without an arrow
    // stays unconnected.
    if (m_pPointBtn != nullptr)
        connect(m_pPointBtn, &PanelCtrlBtn::clicked, this, &PanelCtrlBtnGroup::OnClickPoint, Qt::UniqueConnection);
}

void PanelCtrlBtnGroup::SetPointStyle(bool bOpen)
{
    if (m_pPointBtn != nullptr)
        SetPointPicture(m_pPointBtn, bOpen);
}

void PanelCtrlBtnGroup::SetPointPicture(QPushButton* pPoint, bool bOpen)
{
    pPoint->setStyleSheet(QString::fromLatin1(bOpen ? kPointOpenStyle : kPointFoldedStyle));
}

void PanelCtrlBtnGroup::CheckFirstOnly(bool bFirstChecked)
{
    // With bFirstChecked false every button ends unchecked; three buttons and true give checked,
    // unchecked, unchecked.
    for (int i = 0; i < m_lstCtrlBtn.size(); ++i)
        m_lstCtrlBtn.at(i)->setChecked(i == 0 && bFirstChecked);
}

void PanelCtrlBtnGroup::OpenClosePanel(bool bOpen)
{
    // An emptied group is hidden and stays folded: it has no page left to open.
    if (m_lstCtrlBtn.isEmpty()) {
        // The container is reached through the arrow here, because the group has no button left.
        if (m_pPointBtn != nullptr)
            m_pPointBtn->SetPanelVisible(false);
        SetPointStyle(false);
        return;
    }

    if (bOpen) {
        CheckFirstOnly(true);
        // The arrow is preferred because its page is the first button's; without an arrow, the
        // first button opens its own page.
        PanelCtrlBtn* pOpener = m_pPointBtn != nullptr ? m_pPointBtn : m_lstCtrlBtn.first();
        pOpener->ShowPanel();
        pOpener->SetPanelVisible(true);
    } else {
        CheckFirstOnly(false);
        // Folding goes through the first button's container.
        m_lstCtrlBtn.first()->SetPanelVisible(false);
    }
    SetPointStyle(bOpen);
}

void PanelCtrlBtnGroup::OnClickCtrlButton()
{
    if (m_lstCtrlBtn.isEmpty())
        return;
    // sender() is the clicked button; a call that does not come from a PanelCtrlBtn yields null
    // and is logged.
    PanelCtrlBtn* pClickBtn = qobject_cast<PanelCtrlBtn*>(sender());
    if (pClickBtn == nullptr) {
        Log(__LINE__, QStringLiteral("pClickBtn is null"));
        return;
    }

    // Only when the page is not already on display: the other groups fold first, then this page
    // becomes current and its container is shown. Clicking the button whose page is already shown
    // only re-marks the check marks.
    if (!pClickBtn->IsPanelShown()) {
        emit OpenCloseMutexPanel(false, this);
        pClickBtn->ShowPanel();
        pClickBtn->SetPanelVisible(true);
    }
    for (PanelCtrlBtn* pBtn : qAsConst(m_lstCtrlBtn))
        pBtn->setChecked(pBtn == pClickBtn);
    // After any button click the panel is open, so the arrow points down.
    SetPointStyle(true);
}

void PanelCtrlBtnGroup::OnClickPoint()
{
    if (m_pPointBtn == nullptr || m_lstCtrlBtn.isEmpty())
        return;

    // The arrow always opens on the first button's page, whichever button was used last.
    bool bOpen = false;
    // On an open panel the arrow folds it and lets the other groups open; on a folded panel it
    // folds the others first and then opens this one.
    if (m_pPointBtn->IsPanelShown()) {
        emit OpenCloseMutexPanel(true, this);
        m_pPointBtn->SetPanelVisible(false);
    } else {
        emit OpenCloseMutexPanel(false, this);
        m_pPointBtn->ShowPanel();
        m_pPointBtn->SetPanelVisible(true);
        bOpen = true;
    }
    SetPointStyle(bOpen);
    // The check marks follow the arrow: the first button is checked when the panel opens, and none
    // is checked when it folds.
    CheckFirstOnly(bOpen);
}

// ---------------------------------------------------------------------------------------------
// PanelCtrlBtnGroupPanel

PanelCtrlBtnGroupPanel::PanelCtrlBtnGroupPanel(QWidget* parent) : QWidget(parent)
{
    // Never shown; the widget only relays signals between the groups.
    hide();
}

void PanelCtrlBtnGroupPanel::AddGroup(PanelCtrlBtnGroup* pGroup)
{
    // The duplicate check also keeps the two connections from being made twice.
    if (pGroup == nullptr || m_lstGroup.contains(pGroup))
        return;
    m_lstGroup.append(pGroup);
    connect(pGroup, &PanelCtrlBtnGroup::OpenCloseMutexPanel, this, &PanelCtrlBtnGroupPanel::OnOpenCloseMutexPanel);
    connect(pGroup, &PanelCtrlBtnGroup::ShowHideMutexPanelPoint, this,
            &PanelCtrlBtnGroupPanel::OnShowHideMutexPanelPoint);
}

void PanelCtrlBtnGroupPanel::OnOpenCloseMutexPanel(bool bOpen, PanelCtrlBtnGroup* pGroup)
{
    // The sender is skipped because it has already opened or folded itself.
    for (PanelCtrlBtnGroup* pOther : qAsConst(m_lstGroup))
        if (pOther != pGroup)
            pOther->OpenClosePanel(bOpen);
}

void PanelCtrlBtnGroupPanel::OnShowHideMutexPanelPoint(PanelCtrlBtnGroup* pGroup, bool bShow)
{
    for (PanelCtrlBtnGroup* pOther : qAsConst(m_lstGroup)) {
        // The group that changed has already set itself up.
        if (pOther == pGroup)
            continue;
        // Alone in the column a group has nothing to share its height with: no arrow.
        if (pOther->m_pPointBtn != nullptr)
            pOther->m_pPointBtn->setVisible(bShow);
        // The column changed: the group opens on its first page, with one check mark and the
        // arrow matching.
        if (!pOther->GetCtrlButtons().isEmpty())
            pOther->OpenClosePanel(true);
    }
}
