/*
 * Implements the schedule editor around the week table. It holds two copies of a template, the one
 * last loaded or stored and the one being edited; the table and its delegate change the edited
 * copy's plan in place, and comparing the two copies tells whether there are changes. Templates
 * come from CServiceManager into a menu of twenty slots indexed by template id. Storing goes out
 * through click_ok, whose receiver sets the result. RefreshRows must run after every change to the
 * holiday list, since row labels, the Copy To list and the Holiday button all follow it. The mode
 * set by SetMode decides which buttons show and, in mode 1, that templates 1 and 2 cannot be
 * edited.
 */
#include "recplan_edit.h"
#include "ui_recplan_edit.h"

#include "add_holiday_dlg.h"
#include "rec_plan_delegate.h"
#include "rec_plan_template_rename.h"
#include "rec_plan_time_section.h"
#include "template_dlg.h"

#include "my_messag_box.h"
#include "pop_info.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QThread>

#include <algorithm>

namespace {

// Size of m_actions; a template's id is its slot.
const int kTemplateSlots = 20;
// Same height as the table's closed rows.
const int kClosedRowHeight = 22;
// The Holiday button adds one more only while at most this many exist: 16 in all.
const int kMaxHolidaysBeforeAdd = 15;

// Shows the text the error table gives for a service code.
void ShowServiceFailure(int nCode)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}

} // namespace

RecPlanEdit::RecPlanEdit(QWidget* parent)
    : QWidget(parent), ui(new Ui::RecPlanEdit), m_nMode(0), m_pModel(nullptr), m_pActionGroup(nullptr),
      m_nCurTemplate(0), m_bHolidayEnabled(true)
{
    // Empty slots before LoadTemplates, which deletes any action it finds.
    std::fill(std::begin(m_actions), std::end(m_actions), nullptr);
    ui->setupUi(this);
    setMinimumWidth(1000);

    // The slots are connected under the form's names; the style sheet addresses these.
    ui->oEditTemp->setObjectName(QStringLiteral("CommandLinkBtn"));
    ui->oEditTemp->setCursor(Qt::PointingHandCursor);
    ui->oClearBtn->setObjectName(QStringLiteral("ClearBtn"));
    ui->oClearBtn->setCursor(Qt::PointingHandCursor);
    ui->oAddHolidayBtn->setObjectName(QStringLiteral("btnPublic"));
    ui->oSaveBtn->setObjectName(QStringLiteral("btnPublic"));
    ui->oRenameBtn->setObjectName(QStringLiteral("btnPublic"));
    ui->btnSelTemp->setObjectName(QStringLiteral("btnPublic"));

    // These stay hidden until SetMode shows the ones its mode uses.
    ui->oAddHolidayBtn->hide();
    ui->checkStartPlan->hide();
    ui->oRenameBtn->hide();
    ui->oSaveBtn->hide();
    ui->oEditTemp->show();

    RecPlanTableViewEx* pTable = ui->templateTableView;
    pTable->m_bResourceMode = false;
    // The table and its painter work on the plan being edited, in place, for the editor's life.
    pTable->m_pPlan = &m_workTemplate.m_plan;
    pTable->m_pDelegate->m_pPlan = &m_workTemplate.m_plan;

    m_pActionGroup = new QActionGroup(this);
    connect(m_pActionGroup, &QActionGroup::triggered, this, &RecPlanEdit::OnActionTriggered);
    LoadTemplates();

    // The model reads m_rows through a pointer, so the row list must stay in this object.
    m_pModel = new PlanModel(pTable, &m_rows, nullptr);
    pTable->setModel(m_pModel);
    RefreshRows();
    connect(pTable, &RecPlanTableViewEx::del_row, this, &RecPlanEdit::OnDelRow);
}

RecPlanEdit::~RecPlanEdit()
{
    // The model is detached from the table before it is deleted.
    ui->templateTableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void RecPlanEdit::SetMode(int nMode)
{
    m_nMode = nMode;
    ui->oRenameBtn->setVisible(nMode == 1);
    ui->oEditTemp->setVisible(nMode != 1);
    ui->checkStartPlan->setVisible(nMode == 2);
    ui->oSaveBtn->setVisible(nMode == 1 || nMode == 2);
    ui->templateTableView->m_bResourceMode = nMode == 2;
    // The template dialog holds nothing but the table: it is as large as the table with a day
    // opened needs.
    if (nMode == 1) {
        ui->templateTableView->setMinimumSize(ui->templateTableView->OpenDaySize());
        setMinimumSize(minimumSize().expandedTo(layout()->minimumSize()));
    }
    // The template dialog opens on "All Day".
    if (nMode == 1 && m_actions[1] != nullptr)
        OnActionTriggered(m_actions[1]);
}

// Both copies get the same plan, so nothing counts as changed. With holidays off both lose their
// holidays, so they still match.
void RecPlanEdit::SetPlan(const CPlanBean& plan)
{
    m_savedTemplate.m_plan = plan;
    m_workTemplate.m_plan = plan;
    if (!m_bHolidayEnabled) {
        m_savedTemplate.m_plan.m_listHoliday.clear();
        m_workTemplate.m_plan.m_listHoliday.clear();
    }
    // The open row is closed before the rows are rebuilt.
    ui->templateTableView->SelectRow(-1);
    RefreshRows();
    m_pModel->Refresh();
}

// Returns the edited copy, unsaved edits included.
void RecPlanEdit::GetPlan(CPlanBean& plan) const
{
    plan = m_workTemplate.m_plan;
}

void RecPlanEdit::SetEditable(bool b)
{
    ui->btnSelTemp->setEnabled(b);
    ui->oClearBtn->setEnabled(b);
    ui->oEditTemp->setEnabled(b);
    ui->templateTableView->setEnabled(b);
    ui->templateTableView->m_pTimeSection->EnableCopyTo(b);
    ui->templateTableView->SetEditable(b);
    UpdateHolidayButton(b);
}

// Holiday stays disabled after RefreshRows, because UpdateHolidayButton also requires the Clear
// button, which SetEditable(false) has just disabled.
void RecPlanEdit::ResetPlan()
{
    ui->templateTableView->SetEditable(false);
    SetEditable(false);
    m_savedTemplate.m_plan = CPlanBean();
    m_workTemplate.m_plan = CPlanBean();
    RefreshRows();
}

// Turning holidays off drops the dated holidays of the edited plan; while the flag is off, SetPlan
// and LoadTemplate drop them from each plan they load.
void RecPlanEdit::SetHolidayEnabled(bool b)
{
    m_bHolidayEnabled = b;
    ui->oAddHolidayBtn->setVisible(b);
    if (!b)
        m_workTemplate.m_plan.m_listHoliday.clear();
}

void RecPlanEdit::SetPlanEnabled(bool b)
{
    ui->checkStartPlan->setChecked(b);
}

bool RecPlanEdit::IsPlanEnabled() const
{
    return ui->checkStartPlan->isChecked();
}

// Resources are checked only in mode 2, where the resource combos show.
bool RecPlanEdit::CheckInput()
{
    if (m_nMode != 2)
        return true;
    bool bResult = true;
    ui->templateTableView->checkCombox(bResult);
    return bResult;
}

void RecPlanEdit::SetResources(const QStringList& lstResources)
{
    ui->templateTableView->m_pTimeSection->AddResources(lstResources);
}

void RecPlanEdit::UpdateHolidayButton(bool b)
{
    // Example: 15 holidays pass (15 ≤ 15), so a 16th can be added; with 16 the button is disabled.
    const bool bRoom = m_workTemplate.m_plan.m_listHoliday.size() <= size_t(kMaxHolidaysBeforeAdd);
    ui->oAddHolidayBtn->setEnabled(b && ui->oClearBtn->isEnabled() && bRoom);
}

// Closes every row: no strip shows and the delegate marks no row.
void RecPlanEdit::ResetRowHeights()
{
    RecPlanTableViewEx* pTable = ui->templateTableView;
    for (int nRow = 0; nRow < m_rows.size(); ++nRow)
        pTable->setRowHeight(nRow, kClosedRowHeight);
    pTable->m_pTimeSection->hide();
    pTable->m_pDelegate->m_nEditRow = -1;
    // No row is open any more: the next click on any row opens it rather than editing it.
    pTable->m_nCurRow = -1;
    pTable->m_nPrevRow = -1;
}

// Rebuilds the template menu: the old actions and menu are deleted first. A failing service call
// shows its error and stops, leaving the button with no menu. Labels: id 2 is Work Day, id 1 is
// All Day, otherwise the stored name, or "Template N" with N = id − 2, so id 5 reads "Template 3".
void RecPlanEdit::LoadTemplates()
{
    for (QAction*& pAction : m_actions) {
        if (pAction != nullptr) {
            m_pActionGroup->removeAction(pAction);
            delete pAction;
            pAction = nullptr;
        }
    }
    // The replaced menu goes with its entries, so that menus do not pile up under the editor.
    if (QMenu* pOld = ui->btnSelTemp->menu()) {
        ui->btnSelTemp->setMenu(nullptr);
        delete pOld;
    }

    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<long long> lstId;
    int nCode = pSvc->TempQueryElement(lstId);
    if (nCode != 0) {
        ShowServiceFailure(nCode);
        return;
    }
    auto* pMenu = new QMenu(this);
    for (long long lId : lstId) {
        CPlanTemplateBean tmpl;
        nCode = pSvc->TempGetElement(lId, tmpl);
        if (nCode != 0) {
            ShowServiceFailure(nCode);
            delete pMenu;
            return;
        }
        QString strLabel;
        if (lId == 2)
            strLabel = tr("Work Day");
        else if (lId == 1)
            strLabel = tr("All Day");
        else if (!tmpl.m_strName.empty())
            strLabel = QString::fromUtf8(tmpl.m_strName.c_str());
        else
            strLabel = tr("Template %1").arg(lId - 2);
        // Negative ids compare as huge ones: only the menu's twenty slots are offered.
        if (static_cast<unsigned long long>(tmpl.m_nId) > static_cast<unsigned long long>(kTemplateSlots - 1)) {
            CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 3,
                                    "UI/recplan_edit", __LINE__,
                                    QStringLiteral("Invalid template id: %1").arg(tmpl.m_nId));
            continue;
        }
        // Parented to the action group, and stored in the slot of its template id.
        auto* pAction = new QAction(strLabel, m_pActionGroup);
        m_actions[tmpl.m_nId] = pAction;
        pMenu->addAction(pAction);
    }
    ui->btnSelTemp->setMenu(pMenu);
}

// Ignores actions not in the menu. In mode 1 with changes pending, answering 1 stores the edits
// first and stays put if storing fails; any other answer drops the edits. The slot index is also
// the id that LoadTemplate asks for.
void RecPlanEdit::OnActionTriggered(QAction* pAction)
{
    const auto it = std::find(std::begin(m_actions), std::end(m_actions), pAction);
    if (pAction == nullptr || it == std::end(m_actions))
        return;
    const int nIndex = int(it - std::begin(m_actions));

    if (m_nMode == 1 && m_workTemplate != m_savedTemplate) {
        if (MyMessagBox::ShowMsg(1, tr("The recording schedule has been changed. Save the settings?")) == 1) {
            bool bResult = false;
            emit click_ok(bResult);
            // A refused store keeps the operator on the edited template: loading the chosen one
            // would throw away the edits they just asked to keep.
            if (!bResult)
                return;
            m_savedTemplate.m_nId = m_workTemplate.m_nId;
            m_savedTemplate.m_strName = m_workTemplate.m_strName;
            m_savedTemplate.m_plan = m_workTemplate.m_plan;
        }
    }

    // Recorded before loading, so Rename relabels this template's action.
    m_nCurTemplate = nIndex;
    if (m_nMode == 1)
        ui->btnSelTemp->setText(pAction->text());
    LoadTemplate(nIndex);
}

// On a service failure the current plan stays. Otherwise both copies get the loaded template, so
// no change is pending.
void RecPlanEdit::LoadTemplate(int nIndex)
{
    CPlanTemplateBean tmpl;
    const int nCode = CServiceManager::GetInstance()->TempGetElement(nIndex, tmpl);
    if (nCode != 0) {
        ShowServiceFailure(nCode);
        return;
    }
    m_savedTemplate.m_nId = m_workTemplate.m_nId = tmpl.m_nId;
    m_savedTemplate.m_strName = m_workTemplate.m_strName = tmpl.m_strName;
    m_savedTemplate.m_plan = m_workTemplate.m_plan = tmpl.m_plan;
    if (!m_bHolidayEnabled) {
        m_savedTemplate.m_plan.m_listHoliday.clear();
        m_workTemplate.m_plan.m_listHoliday.clear();
    }
    RefreshRows();

    RecPlanTableViewEx* pTable = ui->templateTableView;
    // The built-in templates can be looked at in the template dialog, not changed.
    const bool bEditable = !(m_nMode == 1 && (nIndex == 1 || nIndex == 2));
    ui->oSaveBtn->setEnabled(bEditable);
    ui->oClearBtn->setEnabled(bEditable);
    ui->oRenameBtn->setEnabled(bEditable);
    pTable->setEnabled(bEditable);
    pTable->m_pTimeSection->EnableCopyTo(bEditable);
    pTable->SetEditable(bEditable);
    // Comes after RefreshRows, whose own call assumes an editable table, so a built-in template
    // keeps Holiday disabled.
    UpdateHolidayButton(bEditable);
    m_pModel->Refresh();
}

// Rows 0 to 7 are the weekdays and the holiday row, then one row per dated holiday in list order,
// each renumbered from 1. Example: with two holidays, rows 8 and 9 get m_nIndex 1 and 2.
void RecPlanEdit::RefreshRows()
{
    m_rows.clear();
    for (int nDay = 0; nDay < 8; ++nDay)
        m_rows.append(qMakePair(RecPlanTableViewEx::GetDayName(nDay), QString()));
    int nNumber = 1;
    for (CExPlanBean& holiday : m_workTemplate.m_plan.m_listHoliday) {
        holiday.m_nIndex = nNumber++;
        m_rows.append(qMakePair(QString::fromUtf8(holiday.m_strDate.c_str()), QString()));
    }
    if (m_pModel != nullptr)
        m_pModel->Refresh();
    ResetRowHeights();
    UpdateCopyToItems();
    UpdateHolidayButton(true);
}

void RecPlanEdit::UpdateCopyToItems()
{
    QStringList lstItems;
    // "All" comes first, so Copy To index 0 is All and row r is index r + 1.
    lstItems << tr("All");
    for (const auto& row : qAsConst(m_rows))
        lstItems << row.first;
    ui->templateTableView->m_pTimeSection->SetCopyToItems(lstItems);
}

void RecPlanEdit::on_oAddHolidayBtn_clicked()
{
    AddHolidayDlg dlg(this);
    // Only an accepted dialog (result 1) adds a date.
    if (dlg.exec() != 1)
        return;
    std::list<CExPlanBean>& lstHoliday = m_workTemplate.m_plan.m_listHoliday;
    CExPlanBean holiday;
    // A provisional number; RefreshRows renumbers every holiday.
    holiday.m_nIndex = int(lstHoliday.size());
    holiday.m_strDate = dlg.GetDate().toUtf8().toStdString();
    // Dates are kept in text order, which for four-digit years is the calendar's.
    auto it = std::find_if(lstHoliday.begin(), lstHoliday.end(),
                           [&holiday](const CExPlanBean& h) { return !(h.m_strDate < holiday.m_strDate); });
    // The search stops at the first date not before the new one: if it is equal the date is
    // refused, otherwise the new date goes in before it. Example: with A and C stored, adding B
    // lands between them.
    if (it != lstHoliday.end() && it->m_strDate == holiday.m_strDate) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("The date already exists."), "", -1, ""));
        return;
    }
    lstHoliday.insert(it, holiday);
    RefreshRows();
}

// Renames only the edited copy and the labels; the name is stored only on Save, and an empty name
// is accepted.
void RecPlanEdit::on_oRenameBtn_clicked()
{
    RecPlanTemplateRename dlg(this);
    dlg.SetName(ui->btnSelTemp->text());
    if (dlg.exec() != 1)
        return;
    const QString strName = dlg.GetName();
    ui->btnSelTemp->setText(strName);
    if (m_nCurTemplate >= 0 && m_nCurTemplate < kTemplateSlots && m_actions[m_nCurTemplate] != nullptr)
        m_actions[m_nCurTemplate]->setText(strName);
    m_workTemplate.m_strName = strName.toUtf8().toStdString();
}

void RecPlanEdit::on_oClearBtn_clicked()
{
    // Empties only the edited copy, so the stored one now differs and counts as changed.
    m_workTemplate.m_plan = CPlanBean();
    RefreshRows();
}

// The table has already removed the holiday from the plan; here the rows are rebuilt and the
// delegate marks no row.
void RecPlanEdit::OnDelRow()
{
    ui->templateTableView->m_pDelegate->m_nEditRow = -1;
    RefreshRows();
}

void RecPlanEdit::on_oEditTemp_clicked()
{
    {
        TemplateDlg dlg(this);
        dlg.exec();
    }
    LoadTemplates();
}

// A store that succeeds updates the stored copy, except in mode 2, where it is left as it is.
void RecPlanEdit::on_oSaveBtn_clicked()
{
    bool bResult = false;
    emit click_ok(bResult);
    if (bResult && m_nMode != 2) {
        m_savedTemplate.m_nId = m_workTemplate.m_nId;
        m_savedTemplate.m_strName = m_workTemplate.m_strName;
        m_savedTemplate.m_plan = m_workTemplate.m_plan;
    }
}
