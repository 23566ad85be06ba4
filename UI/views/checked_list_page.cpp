/*
 * Connects a record list page to its CheckedIdModel. A press on header section 0 toggles all
 * checks, a hovered cell sets the hover row, and search text filters the table. Change events with
 * the page's code are copied over to the GUI thread, where each one asks the model for a queued
 * ReloadList, and a burst of them is served by one reload.
 */
#include "checked_list_page.h"

#include "checked_id_model.h"
#include "search_edit.h"

#include <QHeaderView>
#include <QTableView>

CheckedListPage::CheckedListPage(QWidget* parent, int nChangeEvent)
    : PageForm(parent), m_nChangeEvent(nChangeEvent), m_pListModel(nullptr)
{
}

void CheckedListPage::BindTable(QTableView* pTable, SearchEdit* pSearch, CheckedIdModel* pModel)
{
    m_pListModel = pModel;
    // Queued signals carry only registered types, and report_event passes a CEventBean* from one
    // thread to another.
    qRegisterMetaType<CEventBean*>("CEventBean*");
    connect(pTable, &QTableView::entered, this, &CheckedListPage::mouseEnterEncView);
    connect(pTable->horizontalHeader(), &QHeaderView::sectionPressed, this, &CheckedListPage::onTableViewHeaderClicked);
    connect(pSearch, &SearchEdit::input_changed, this, &CheckedListPage::onFilter);
    // The connection is queued, so OnReportEvent runs in the page's thread even though Update is
    // called on the library's thread.
    connect(this, &CheckedListPage::report_event, this, &CheckedListPage::OnReportEvent, Qt::QueuedConnection);
}

void CheckedListPage::Update(CEventBean& event)
{
    if (event.m_nEventType != m_nChangeEvent)
        return;
    emit report_event(m_pendingEvents.Copy(event));
}

void CheckedListPage::OnReportEvent(CEventBean* pEvent)
{
    m_pendingEvents.Take(pEvent);
    // The library reports each changed record apart; the copies of one batch arrive together and
    // are served by one reload.
    m_pListModel->QueueReload([this]() { ReloadList(); });
}

void CheckedListPage::onTableViewHeaderClicked(int nColumn)
{
    if (nColumn == 0)
        m_pListModel->ToggleAllChecks();
}

void CheckedListPage::mouseEnterEncView(QModelIndex index)
{
    m_pListModel->SetHoverRow(index.row());
}

void CheckedListPage::onFilter(QString str)
{
    m_pListModel->Filter(str);
}
