/*
 * Shows a plan's alarm sources in a four-column table. The model reads the widget's own
 * QList<AlarmSrcItem> directly, so row n is element n. The widget loads, adds to and deletes from
 * that list, then calls Refresh on the model. The model only reads the list, except that sorting
 * swaps elements through OnChangePos. Checks are kept as item keys in m_lstCheckedId, so they
 * follow the records rather than row positions. SetSearch stores a search built from the type
 * combo and the keyword, and Filter applies it by hiding view rows, never by removing records.
 */
#include "alarmconfig_srclist.h"

#include "ui_alarmconfig_srclist.h"

#include "alarm_common.h"
#include "alarm_record_form.h"
#include "alarm_type_combo_box.h"

#include "ServiceManager.h"
#include "SvcTypes.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

// ---- AlarmSrcModel ----

AlarmSrcModel::AlarmSrcModel(QTableView* view, QList<AlarmSrcItem>* items, QObject* parent)
    : CheckedIdModel(view, parent), m_pItems(items)
{
    SetHeaders();
    // A null view is accepted; only the selection mode is then not set.
    if (view != nullptr)
        view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Direct connection: the swap happens inside the emit, so anything that reads the rows right
    // after the signal already sees the new order.
    connect(this, &ModelEx::changePos, this, &AlarmSrcModel::OnChangePos, Qt::DirectConnection);
}

void AlarmSrcModel::SetHeaders()
{
    m_lstHeader.clear();
    m_lstHeader << QStringLiteral("√") << tr("No.") << tr("Alarm Source") << tr("Alarm Type");
}

int AlarmSrcModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invisible root has children, so any valid parent gets 0 rows.
    return parent.isValid() ? 0 : m_pItems->size();
}

int AlarmSrcModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

int AlarmSrcModel::RowId(int nRow) const
{
    // The check list stores this key, not the row, so a check stays on its source when sorting
    // swaps records or the filter hides rows; nRow must be within the list.
    return m_pItems->at(nRow).nKey;
}

QVariant AlarmSrcModel::data(const QModelIndex& index, int role) const
{
    // Guards against a stale index after the list shrank, such as the view asking for row 5 when
    // only 4 records are left.
    if (!index.isValid() || index.row() >= m_pItems->size() || index.column() > 3)
        return QVariant();
    if (role != Qt::DisplayRole)
        return CheckedIdModel::data(index, role);
    const CAlarmSrcBean& src = m_pItems->at(index.row()).src;
    switch (index.column()) {
    case 1:
        // One-based place of the record in the list, not its visible position: with rows 0, 1, 2
        // and row 1 hidden, the second visible row still shows 3.
        return QString::number(index.row() + 1);
    case 2:
        // Read on every paint: a device or channel renamed meanwhile shows its new name.
        return GetAlarmSrcName(src);
    case 3:
        return AlarmRecordForm::GetAlarmTypeName(src.m_nAlarmType, src.m_nSubType);
    default:
        // Column 0 gets empty display text, so the keyword search never matches it.
        return QString();
    }
}

void AlarmSrcModel::CheckAll()
{
    ToggleAllChecks();
}

void AlarmSrcModel::SetSearch(const std::list<long long>& lstType, int nSubTypeOf, long long lSubType,
                              const QString& strKey)
{
    // Only stores the search; nothing is hidden until a refresh runs Filter again with
    // m_strFilter.
    m_lstSearchType = lstType;
    m_nSearchSubTypeOf = nSubTypeOf;
    m_lSearchSubType = lSubType;
    m_strFilter = strKey;
}

bool AlarmSrcModel::PassesSearch(int nRow, const QString& strKey) const
{
    const CAlarmSrcBean& src = m_pItems->at(nRow).src;
    // A sub-type search takes precedence over the type list: both the type and the sub-type must
    // match, and m_lstSearchType is not read.
    if (m_nSearchSubTypeOf != 0) {
        if (src.m_nAlarmType != m_nSearchSubTypeOf || src.m_nSubType != m_lSearchSubType)
            return false;
    } else if (!m_lstSearchType.empty() &&
               std::find(m_lstSearchType.begin(), m_lstSearchType.end(), src.m_nAlarmType) == m_lstSearchType.end()) {
        return false;
    }
    // An empty keyword keeps every row that passed the type test.
    if (strKey.isEmpty())
        return true;
    // The keyword is matched against the display text of each column, row numbers included: the
    // key "3" keeps rows 3 and 13, as well as any source or type name that contains 3.
    for (int column = 0; column < 4; ++column) {
        if (index(nRow, column).data(Qt::DisplayRole).toString().contains(strKey, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void AlarmSrcModel::Filter(const QString& text)
{
    // Without a view there is nothing to hide, and m_strFilter is left as it was.
    if (m_pView == nullptr)
        return;
    for (int row = 0; row < m_pItems->size(); ++row) {
        const bool bShow = PassesSearch(row, text);
        // Only rows whose state changes are touched: hiding a row re-lays out the view.
        if (m_pView->isRowHidden(row) == bShow)
            m_pView->setRowHidden(row, !bShow);
    }
    // Kept so that the next refresh or sort applies the same keyword again.
    m_strFilter = text;
}

void AlarmSrcModel::OnChangePos(int a, int b)
{
    // Out-of-range positions are ignored and leave the list unchanged.
    if (a >= 0 && b >= 0 && a < m_pItems->size() && b < m_pItems->size())
        m_pItems->swapItemsAt(a, b);
}

// ---- AlarmConfigSrcList ----

AlarmConfigSrcList::AlarmConfigSrcList(QWidget* parent)
    : QWidget(parent), ui(new Ui::AlarmConfigSrcList), m_pItems(new QList<AlarmSrcItem>), m_pModel(nullptr)
{
    ui->setupUi(this);
    // The model has no parent, so the destructor deletes it. It reads m_pItems, which must
    // therefore outlive it.
    m_pModel = new AlarmSrcModel(ui->oAlarmSrcTable, m_pItems, nullptr);
    ui->oAlarmSrcTable->setModel(m_pModel);
    // Narrow check column; column 3 keeps the view's default width.
    ui->oAlarmSrcTable->setColumnWidth(0, 20);
    ui->oAlarmSrcTable->setColumnWidth(1, 100);
    ui->oAlarmSrcTable->setColumnWidth(2, 200);
    ui->btnDel->setObjectName(QStringLiteral("IconToolBtn_Del"));
    ui->btnSearch->setObjectName(QStringLiteral("IconToolBtn_Search"));
    ui->oAlarmTypeCbx->SetShowAll(true);
    // A click on any cell, the check column included, announces that row's source.
    connect(ui->oAlarmSrcTable, &QTableView::clicked, this, &AlarmConfigSrcList::OnClickTable);
    // Pressing the header of the check column toggles all checks.
    connect(ui->oAlarmSrcTable->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &AlarmConfigSrcList::onTableViewHeaderClicked);
}

AlarmConfigSrcList::~AlarmConfigSrcList()
{
    // The model is deleted before m_pItems, the list it reads.
    delete m_pModel;
    delete ui;
    delete m_pItems;
}

void AlarmConfigSrcList::SetEditable(bool bEditable)
{
    // Read-only mode hides the check column and the delete button; SetAlarmSources reads the
    // button's hidden state to tell the two modes apart.
    ui->oAlarmSrcTable->setColumnHidden(0, !bEditable);
    ui->btnDel->setVisible(bEditable);
}

void AlarmConfigSrcList::SetAlarmSources(const QList<CAlarmSrcBean>& lstSrc)
{
    m_pItems->clear();
    // Keys restart at 0 and equal the positions, so loading three sources gives keys 0, 1 and 2.
    for (int i = 0; i < lstSrc.size(); ++i)
        m_pItems->append(AlarmSrcItem{i, lstSrc.at(i)});
    m_pModel->Refresh();
    // The new rows reuse the old keys, so checks kept from the previous list would land on other
    // sources.
    m_pModel->m_lstCheckedId.clear();
    // If the list is editable or empty, no row is chosen or announced.
    if (!ui->btnDel->isHidden() || m_pItems->isEmpty())
        return;
    // In read-only mode the first source is checked, selected and announced, so the actions step
    // starts on it.
    m_pModel->m_lstCheckedId.append(m_pItems->first().nKey);
    ui->oAlarmSrcTable->selectRow(0);
    emit click_alarm_src((*m_pItems)[0].src);
}

void AlarmConfigSrcList::AddAlarmSources(const QList<CAlarmSrcBean>& lstSrc)
{
    for (const CAlarmSrcBean& src : lstSrc) {
        // Equality of the source decides. A source repeated within lstSrc is added only once,
        // because the copy appended first is found on the next pass.
        const bool bListed = std::any_of(m_pItems->begin(), m_pItems->end(),
                                         [&src](const AlarmSrcItem& item) { return item.src == src; });
        if (bListed)
            continue;
        // A new key is one past the largest key, not the count. With keys 0 and 2 left after a
        // delete, the count 2 would repeat an existing key, while the largest plus one gives 3. An
        // empty list starts at 1.
        int nKey = 1;
        if (!m_pItems->isEmpty()) {
            nKey = std::max_element(m_pItems->begin(), m_pItems->end(),
                                    [](const AlarmSrcItem& a, const AlarmSrcItem& b) { return a.nKey < b.nKey; })
                       ->nKey +
                   1;
        }
        m_pItems->append(AlarmSrcItem{nKey, src});
    }
    m_pModel->Refresh();
}

void AlarmConfigSrcList::GetAlarmSources(QList<CAlarmSrcBean>& lstSrc) const
{
    lstSrc.clear();
    for (const AlarmSrcItem& item : *m_pItems)
        lstSrc.append(item.src);
}

int AlarmConfigSrcList::GetSourceCount() const
{
    return m_pItems->size();
}

void AlarmConfigSrcList::on_btnSearch_clicked()
{
    bool bOk = false;
    // The combo's user data is the chosen id; an item without a number gives 0.
    long long lValue = ui->oAlarmTypeCbx->currentData(Qt::UserRole).toLongLong(&bOk);
    if (!bOk)
        lValue = 0;

    // A sub-type is listed under its group with its own id, which is no alarm type: it stands
    // for the panel or door alarms of that sub-type.
    int nSubTypeOf = 0;
    // The tree's current item counts only if its own id equals the combo's value, so a stale tree
    // selection cannot turn a plain type into a sub-type search.
    const QTreeWidgetItem* pCurrent = ui->oAlarmTypeCbx->GetTree()->currentItem();
    if (pCurrent != nullptr && pCurrent->parent() != nullptr &&
        pCurrent->data(0, Qt::UserRole).toLongLong() == lValue) {
        // The parent item's id names the group. Sub-types of the panel group filter on the panel
        // alarm type, door sub-types on the door type, and any other group leaves a plain search.
        const int nGroup = pCurrent->parent()->data(0, Qt::UserRole).toInt();
        if (nGroup == ALARM_GROUP_PANEL)
            nSubTypeOf = ALARM_TYPE_PANEL;
        else if (nGroup == ALARM_GROUP_DOOR)
            nSubTypeOf = ALARM_TYPE_DOOR;
    }

    std::list<long long> lstAllowed;
    // A sub-type search leaves the list empty; PassesSearch does not read it in that case.
    if (nSubTypeOf == 0) {
        if (lValue == ALARM_GROUP_PANEL) {
            // The group lists sub-type ids; its rows carry the panel alarm type.
            lstAllowed.push_back(ALARM_TYPE_PANEL);
        } else if (lValue == ALARM_GROUP_DOOR) {
            lstAllowed.push_back(ALARM_TYPE_DOOR);
        } else if (lValue >= 1203) {
            // From 1203 up, the service expands the id into the alarm types it covers.
            CServiceManager::GetInstance()->GetAlarmType(static_cast<int>(lValue), lstAllowed);
        } else if (lValue <= 1201) {
            // Up to 1201, the id is itself an alarm type.
            lstAllowed.push_back(lValue);
        }
    }

    // The keyword is read from the edit at each search, so pressing Enter and clicking the button
    // act alike.
    m_pModel->SetSearch(lstAllowed, nSubTypeOf, lValue, ui->oKeyEdit->text());
    // Checks are dropped before rows can hide, so Delete never removes a checked row that the
    // search has hidden.
    m_pModel->m_lstCheckedId.clear();
    m_pModel->Refresh();
}

void AlarmConfigSrcList::on_oKeyEdit_returnPressed()
{
    on_btnSearch_clicked();
}

void AlarmConfigSrcList::OnClickTable(const QModelIndex& index)
{
    // A click that arrives after the list shrank is ignored.
    if (!index.isValid() || index.row() >= m_pItems->size())
        return;
    emit click_alarm_src((*m_pItems)[index.row()].src);
}

void AlarmConfigSrcList::on_btnDel_clicked()
{
    // With nothing checked, only a message is shown and the list is untouched.
    if (m_pModel->m_lstCheckedId.isEmpty()) {
        CheckedIdModel::ShowFailure(tr("Please select at least one item."));
        return;
    }
    // Checks hold keys, so each key is looked up, and one no longer listed is skipped. Keys are
    // unique, so one erase per key is enough.
    for (int nKey : m_pModel->m_lstCheckedId) {
        auto it = std::find_if(m_pItems->begin(), m_pItems->end(),
                               [nKey](const AlarmSrcItem& item) { return item.nKey == nKey; });
        if (it != m_pItems->end())
            m_pItems->erase(it);
    }
    m_pModel->m_lstCheckedId.clear();
    m_pModel->Refresh();
    // Runs the search again so rows excluded by the current type and keyword stay hidden after the
    // refresh; this also reads the keyword edit anew.
    on_btnSearch_clicked();
}

void AlarmConfigSrcList::onTableViewHeaderClicked(int column)
{
    if (column == 0)
        m_pModel->CheckAll();
}
