/*
 * Holds what the two keyboard lists share. SetUpList wires a table view, its KeyboardNumberModel
 * and a search box; the panel then reloads, deletes and finds the entry to edit through the
 * model's checked numbers. Subclasses fill and clear their own list through ReadEntries and
 * ClearEntries. Service update events arrive through Update and become a queued sendRefresh, so
 * the reload runs later from the event loop.
 */
#include "keyboard_number_panel.h"

#include "keyboard_number_model.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "search_edit.h"
#include "txt_err_code.h"

#include "EventBeans.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QTableView>

KeyboardNumberPanel::KeyboardNumberPanel(QWidget* parent) : QWidget(parent), m_pView(nullptr), m_pNumberModel(nullptr)
{
}

void KeyboardNumberPanel::SetUpList(QTableView* pView, KeyboardNumberModel* pModel, SearchEdit* pSearch,
                                    const QList<long long>& lstChanges)
{
    m_pView = pView;
    m_pNumberModel = pModel;
    m_lstChanges = lstChanges;
    pView->setModel(pModel);
    pView->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(pView, &QAbstractItemView::entered, this, &KeyboardNumberPanel::OnViewEntered);
    connect(pView->horizontalHeader(), &QHeaderView::sectionPressed, this, &KeyboardNumberPanel::OnHeaderPressed);
    connect(pSearch, &SearchEdit::input_changed, this, &KeyboardNumberPanel::onFilter);
    // Queued, so Update, which the service calls, only emits; ClearEntries and ReadEntries run
    // afterwards from the event loop.
    connect(this, &KeyboardNumberPanel::sendRefresh, this, &KeyboardNumberPanel::refreshSlot, Qt::QueuedConnection);
}

void KeyboardNumberPanel::Update(CEventBean& event)
{
    // Events whose third parameter is not in lstChanges are ignored.
    if (m_lstChanges.contains(event.m_lParam3))
        emit sendRefresh();
}

void KeyboardNumberPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A read that failed earlier (at start-up, before the log-in) must not leave the list empty.
    if (!event->spontaneous())
        Reload();
}

void KeyboardNumberPanel::Load()
{
    const int rc = ReadEntries();
    if (rc != 0)
        ShowFailure(rc);
    // Also after a failure: the caller may have emptied the list, and the view must know.
    m_pNumberModel->Refresh();
}

void KeyboardNumberPanel::Reload()
{
    ClearEntries();
    Load();
}

void KeyboardNumberPanel::DeleteChecked(const std::function<int(int)>& remove)
{
    if (m_pNumberModel->m_lstChecked.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please select one or more items."), "", -1, ""));
        return;
    }
    // Deletion goes ahead only when the question returns 1.
    if (MyMessagBox::ShowMsg(1, tr("Do you want to delete it?")) != 1)
        return;
    const int rc = m_pNumberModel->RemoveChecked(remove);
    if (rc != 0)
        ShowFailure(rc);
    // The checks are cleared even after a refusal, so the entries that stayed in the list show
    // unchecked.
    m_pNumberModel->m_lstChecked.clear();
    m_pNumberModel->Refresh();
}

int KeyboardNumberPanel::EntryToEdit(QList<int>& lstUsed)
{
    // Edit needs exactly one checked number; none or several show the same prompt.
    if (m_pNumberModel->m_lstChecked.size() != 1) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select an item."), "", -1, ""));
        return -1;
    }
    const int nPos = m_pNumberModel->FindEntry(m_pNumberModel->m_lstChecked.first(), lstUsed);
    // The checked number may have left the list with a reload: there is nothing to edit.
    if (nPos < 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select an item."), "", -1, ""));
    return nPos;
}

void KeyboardNumberPanel::EndEdit()
{
    m_pNumberModel->m_lstChecked.clear();
    // Only the viewport is repainted, because the rows themselves have not changed.
    m_pView->viewport()->update();
}

void KeyboardNumberPanel::ShowFailure(int nCode)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}

void KeyboardNumberPanel::OnViewEntered(const QModelIndex& index)
{
    m_pNumberModel->SetHoverRow(index.row());
}

void KeyboardNumberPanel::OnHeaderPressed(int section)
{
    // Column 0 is the check column of both lists.
    if (section == 0)
        m_pNumberModel->ToggleCheckAll();
}

void KeyboardNumberPanel::onFilter(QString str)
{
    m_pNumberModel->Filter(str);
}

void KeyboardNumberPanel::refreshSlot()
{
    Reload();
}
