/*
 * The personnel tab keeps the persons in two places: the form's m_lstPerson in the library's
 * order, and the model's own copy in shown order with its display texts, which SetPersons brings
 * into line with the form's list. The selected person id lives in the view and is set by
 * selectionChanged; the checked ids live in the model. A full reread of the list happens on show
 * and after the operator adds, edits or deletes, while library events change one person at a time
 * through Update, EventReportSignal and EventReportSlot. The card table is cleared and read again
 * from the service on every SelectPersonSlot.
 */
#include "accessctrl_peopleform.h"

#include "ui_accessctrl_peopleform.h"

#include "access_messages.h"
#include "accessctrl_carddlg.h"
#include "accessctrl_persondlg.h"
#include "column_fitter.h"
#include "my_messag_box.h"
#include "svc_access.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTableWidget>

namespace {

const int kPersonColumns = 8;
// One width per model column, starting with the check column.
const int kPersonWidths[kPersonColumns] = {20, 100, 80, 150, 100, 100, 100, 150};
// One width for each of the three card columns: number, card number and operation.
const int kCardWidths[] = {50, 100, 30};

// Linear search by id; the first match wins, and -1 means the person is not in the list.
int IndexOfPerson(const QList<CAcsPerson>& lstPerson, qint64 lId)
{
    for (int i = 0; i < lstPerson.size(); ++i) {
        if (lstPerson.at(i).lPersonId == lId)
            return i;
    }
    return -1;
}

// Seven texts for columns 1 to 7; the check column has none, so data() reads index column - 1.
QStringList DisplayTexts(const CAcsPerson& person)
{
    return {QString::fromStdString(person.strName),       AccessCtrlPersonForm::getGenderText(person.nGender),
            QString::fromStdString(person.strIdentityNo), QString::fromStdString(person.strTelephone),
            QString::fromStdString(person.strCompany),    QString::fromStdString(person.strDepartment),
            QString::fromStdString(person.strDescription)};
}

} // namespace

AccessCtrlPersonForm::AccessCtrlPersonForm(QWidget* parent)
    : QWidget(parent), ui(new Ui::AccessCtrlPersonForm), m_pModel(nullptr)
{
    ui->setupUi(this);
    const QString strAddNormal = QStringLiteral(":/pic/button/add_normal.png");
    const QString strAddActive = QStringLiteral(":/pic/button/add_active.png");
    ui->btnAdd->SetIcons(strAddNormal, strAddActive, QString());
    ui->btnModify->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"),
                            QStringLiteral(":/pic/button/edit_active.png"), QString());
    ui->btnDelete->SetIcons(QStringLiteral(":/pic/button/del_normal.png"),
                            QStringLiteral(":/pic/button/del_active.png"), QString());
    ui->btnBind->SetIcons(strAddNormal, strAddActive, QString());
    ui->frame_3->setObjectName(QStringLiteral("FramePeopleform1"));
    ui->frame_2->setObjectName(QStringLiteral("PanelFrame5"));

    AcsPersonViewEx* pView = ui->tableViewPerson;
    // The model starts from the form's list, empty at this point, and is sorted by column 1 (name)
    // ascending, with the header's indicator set to match.
    m_pModel = new AcsPersonModelEx(pView, m_lstPerson, nullptr);
    m_pModel->sort(1, Qt::AscendingOrder);
    pView->setModel(m_pModel);
    pView->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
    for (int i = 0; i < kPersonColumns; ++i)
        pView->setColumnWidth(i, kPersonWidths[i]);
    pView->setSelectionMode(QAbstractItemView::SingleSelection);
    pView->setSelectionBehavior(QAbstractItemView::SelectRows);

    QTableWidget* pCards = ui->tableWidgetCard;
    pCards->setMouseTracking(true);
    pCards->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pCards->setSelectionMode(QAbstractItemView::NoSelection);
    pCards->setColumnCount(3);
    pCards->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    pCards->horizontalHeader()->setStretchLastSection(true);
    // the "No." column numbers the rows already
    pCards->verticalHeader()->setVisible(false);
    pCards->setHorizontalHeaderLabels({tr("No."), tr("Card Number"), tr("Operation")});
    for (int i = 0; i < 3; ++i)
        pCards->setColumnWidth(i, kCardWidths[i]);
    // the widths are the least a column gets: a header in the client's font is never cut
    ColumnFitter::Attach(pCards);

    // A press on a header section reaches onPersonViewHeaderClicked, which acts only on the check
    // column.
    connect(pView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &AccessCtrlPersonForm::onPersonViewHeaderClicked);
    connect(pView, &AcsPersonViewEx::SelectPersonSignal, this, &AccessCtrlPersonForm::SelectPersonSlot);
    // Update runs on the library thread; emitting through this self-connection lets
    // EventReportSlot run on the form's own thread.
    connect(this, &AccessCtrlPersonForm::EventReportSignal, this, &AccessCtrlPersonForm::EventReportSlot);
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &AccessCtrlPersonForm::onFilter);
    // Person events are delivered from here until the destructor detaches.
    Svc()->AttachServiceEvent(this, EVENT_GROUP_PERSON);
}

AccessCtrlPersonForm::~AccessCtrlPersonForm()
{
    // No callback may run into a form being taken apart.
    Svc()->DetachServiceEvent(this, EVENT_GROUP_PERSON);
    // The model was built without a parent, so the form deletes it itself.
    delete m_pModel;
    delete ui;
}

QString AccessCtrlPersonForm::getGenderText(int nGender)
{
    return nGender != 0 ? tr("Male") : tr("Female");
}

void AccessCtrlPersonForm::resetForm()
{
    // Only the form's list and the checks are cleared; the model keeps its own rows until
    // showEvent replaces them.
    m_lstPerson.clear();
    m_pModel->m_lstCheckedId.clear();
    m_pModel->Refresh();
    ui->tableWidgetCard->clearContents();
    ui->tableWidgetCard->setRowCount(0);
    SetSelectedId(-1);
}

void AccessCtrlPersonForm::refreshCardList()
{
    // Rereads the cards of the selected person; with no selection (-1) the card table is simply
    // emptied.
    SelectPersonSlot(SelectedId());
}

void AccessCtrlPersonForm::refreshPage()
{
    reloadPersonList();
    SelectPersonSlot(SelectedId());
}

qint64 AccessCtrlPersonForm::SelectedId() const
{
    // The selection lives in the view, which updates it in selectionChanged.
    return ui->tableViewPerson->m_lSelectedId;
}

void AccessCtrlPersonForm::SetSelectedId(qint64 lId)
{
    ui->tableViewPerson->m_lSelectedId = lId;
}

void AccessCtrlPersonForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    std::list<CAcsPerson> lstRead;
    // Cleared before the read, so a failed read shows an empty table, unlike reloadPersonList,
    // which keeps the old rows.
    m_lstPerson.clear();
    if (!accessmsg::Failed(Svc()->GetACSPersonlist(lstRead)))
        m_lstPerson = QList<CAcsPerson>(lstRead.begin(), lstRead.end());
    m_pModel->SetPersons(m_lstPerson);
    // Each show starts with no selection and an empty card table.
    SetSelectedId(-1);
    SelectPersonSlot(-1);
}

void AccessCtrlPersonForm::reloadPersonList()
{
    QScrollBar* pScroll = ui->tableViewPerson->verticalScrollBar();
    // Saved because replacing the model's rows can move the scroll bar; it is restored at the end.
    const int nScroll = pScroll->value();
    std::list<CAcsPerson> lstRead;
    // On a failure the rows on screen and the list behind them stay as they were.
    if (accessmsg::Failed(Svc()->GetACSPersonlist(lstRead)))
        return;
    m_lstPerson = QList<CAcsPerson>(lstRead.begin(), lstRead.end());
    QSet<qint64> setIds;
    for (const CAcsPerson& person : m_lstPerson)
        setIds.insert(person.lPersonId);
    QList<qint64>& lstChecked = m_pModel->m_lstCheckedId;
    // Checks of persons no longer listed are dropped, walking backwards so removeAt skips nothing:
    // checks [5, 9, 12] with persons 5 and 12 left become [5, 12].
    for (int i = lstChecked.size() - 1; i >= 0; --i) {
        if (!setIds.contains(lstChecked.at(i)))
            lstChecked.removeAt(i);
    }
    m_pModel->SetPersons(m_lstPerson);
    // The search is applied again only when set; ApplyFilter also unchecks hidden rows and clears
    // the selection.
    if (!m_strSearch.isEmpty())
        m_pModel->ApplyFilter(m_strSearch);
    m_pModel->Refresh();
    pScroll->setValue(nScroll);
}

void AccessCtrlPersonForm::AfterPersonsChanged()
{
    // The id is cleared before the reload, and the card table after it, so no card list is left
    // from a person who may be gone.
    SetSelectedId(-1);
    reloadPersonList();
    SelectPersonSlot(-1);
}

void AccessCtrlPersonForm::onFilter(QString strFilter)
{
    // ApplyFilter sets the view's selected id to -1, so the SelectPersonSlot call below empties
    // the card table after every change to the search.
    m_pModel->ApplyFilter(strFilter);
    m_strSearch = strFilter;
    SelectPersonSlot(SelectedId());
}

void AccessCtrlPersonForm::SelectPersonSlot(COMMON_ID lPersonId)
{
    QTableWidget* pCards = ui->tableWidgetCard;
    pCards->clearContents();
    pCards->setRowCount(0);
    // With no person there are no cards to read.
    if (lPersonId == -1)
        return;
    std::list<CAcsPersonCard> lstCard;
    // An unknown person simply has no cards to show.
    Svc()->GetACSPersonCardList(lPersonId, lstCard);
    if (lstCard.empty())
        return;
    // The rows are sized once, then filled in list order; the No. column counts from 1, so the
    // third card shows 3.
    pCards->setRowCount(static_cast<int>(lstCard.size()));
    int row = 0;
    for (const CAcsPersonCard& card : lstCard) {
        auto* pNumber = new QTableWidgetItem(QString::number(row + 1));
        pNumber->setTextAlignment(Qt::AlignCenter);
        pCards->setItem(row, 0, pNumber);
        auto* pCardNo = new QTableWidgetItem(QString::fromStdString(card.strCardNo));
        pCardNo->setTextAlignment(Qt::AlignCenter);
        // The card id rides in the card number's UserRole, where DeleteCardSlot reads it back.
        pCardNo->setData(Qt::UserRole, QVariant::fromValue<qint64>(card.lCardId));
        pCards->setItem(row, 1, pCardNo);

        // A container with a zero-margin layout centres the button in its cell; setCellWidget
        // gives the table ownership of it.
        auto* pCell = new QWidget(pCards);
        auto* pLayout = new QHBoxLayout(pCell);
        pLayout->setContentsMargins(0, 0, 0, 0);
        auto* pDelete = new QPushButton(pCell);
        pDelete->setObjectName(QStringLiteral("IconOperatorBtn_Del"));
        pLayout->addWidget(pDelete, 0, Qt::AlignHCenter | Qt::AlignVCenter);
        // All delete buttons share one slot, which finds its row from the button's position.
        connect(pDelete, &QPushButton::clicked, this, &AccessCtrlPersonForm::DeleteCardSlot);
        pCards->setCellWidget(row, 2, pCell);
        ++row;
    }
}

void AccessCtrlPersonForm::on_btnAdd_clicked()
{
    // -1 asks the dialog for a new person.
    AccessCtrlPersonDlg dlg(-1, this);
    if (dlg.exec() == QDialog::Accepted)
        AfterPersonsChanged();
}

void AccessCtrlPersonForm::on_btnModify_clicked()
{
    // Edit works on the checks, not the selection, and needs exactly one checked person.
    if (m_pModel->m_lstCheckedId.size() != 1) {
        accessmsg::ShowFailure(tr("Please select one item."));
        return;
    }
    AccessCtrlPersonDlg dlg(m_pModel->m_lstCheckedId.first(), this);
    // A person that could not be read is not offered for editing: OK would store the blank
    // fields over it. The list is read again, since the person may be gone.
    if (!dlg.IsLoaded()) {
        AfterPersonsChanged();
        return;
    }
    if (dlg.exec() == QDialog::Accepted)
        AfterPersonsChanged();
}

void AccessCtrlPersonForm::on_btnDelete_clicked()
{
    QList<qint64>& lstChecked = m_pModel->m_lstCheckedId;
    if (lstChecked.isEmpty()) {
        accessmsg::ShowFailure(tr("Please select at least one item."));
        return;
    }
    // Any answer other than 1 leaves the persons untouched.
    if (MyMessagBox::ShowMsg(MyMessagBox::KindYesNo, tr("Do you want to delete it?")) != 1)
        return;
    std::list<CBatchTaskResult> lstBatch;
    // One batch item per checked id; the per-person results are shown only when the call as a
    // whole did not fail.
    for (qint64 lId : lstChecked)
        lstBatch.emplace_back(lId, 0);
    if (!accessmsg::Failed(Svc()->BatchDeleteACSPerson(lstBatch)))
        PopInfo::GetInstance()->ShowBatchResult(lstBatch, false);
    // The checks are cleared whatever the outcome, and the list is read again.
    lstChecked.clear();
    AfterPersonsChanged();
}

void AccessCtrlPersonForm::on_btnBind_clicked()
{
    // Bind works on the selected row, not on the checks.
    const qint64 lId = SelectedId();
    if (lId == -1) {
        accessmsg::ShowFailure(tr("Please select one item."));
        return;
    }
    const int nIndex = IndexOfPerson(m_lstPerson, lId);
    QString strName = nIndex >= 0 ? QString::fromStdString(m_lstPerson.at(nIndex).strName) : QString();
    // A person missing from the cached list, or one with an empty name, is read from the service;
    // a failed read shows its message and opens no dialog.
    if (strName.isEmpty()) {
        CAcsPerson person;
        person.lPersonId = lId;
        if (accessmsg::Failed(Svc()->ACSPersonCtrl(ACS_PERSON_QUERY, person)))
            return;
        strName = QString::fromStdString(person.strName);
    }
    AccessCtrlCardDlg dlg(lId, strName, this);
    if (dlg.exec() == QDialog::Accepted)
        SelectPersonSlot(SelectedId());
}

void AccessCtrlPersonForm::DeleteCardSlot()
{
    auto* pButton = qobject_cast<QPushButton*>(sender());
    if (pButton == nullptr)
        return;
    QTableWidget* pCards = ui->tableWidgetCard;
    // The button's parent is the cell container, whose position inside the table's viewport maps
    // back to its row.
    const int row = pCards->indexAt(pButton->parentWidget()->pos()).row();
    if (row < 0) {
        UI_LOG(3, QStringLiteral("Invalid row [%1]").arg(row));
        return;
    }
    QTableWidgetItem* pItem = pCards->item(row, 1);
    if (pItem == nullptr) {
        UI_LOG(4, QStringLiteral("pItem is null"));
        return;
    }
    // Only a successful delete rereads the card table; a failure shows the code's text.
    if (!accessmsg::Failed(Svc()->DeleteACSPersonCardInfo(pItem->data(Qt::UserRole).toLongLong())))
        SelectPersonSlot(SelectedId());
}

void AccessCtrlPersonForm::onPersonViewHeaderClicked(int column)
{
    // Only a press on the check column's header toggles the checks.
    if (column == 0)
        m_pModel->ToggleCheckAll();
}

void AccessCtrlPersonForm::Update(CEventBean& event)
{
    // An event without entries is dropped; only the first entry's object id goes on, with
    // m_lParam2 as the kind.
    if (event.m_listEntry.empty())
        return;
    emit EventReportSignal(event.m_nEventType, static_cast<int>(event.m_lParam2),
                           event.m_listEntry.front().m_lObjectId);
}

void AccessCtrlPersonForm::EventReportSlot(int nCode, int nKind, qint64 lId)
{
    // Any card event rereads the selected person's cards, whichever person it names.
    if (nCode == EVENT_ACS_PERSON_CARD) {
        SelectPersonSlot(SelectedId());
        return;
    }
    if (nCode != EVENT_ACS_PERSON)
        return;
    // Kind 1 removes the person and its check; kinds 0 and 2 fetch the person, where 2 only
    // updates a person already listed and 0 also appends a new one; every other kind is ignored.
    if (nKind == 1) {
        // The library no longer knows a deleted person, so it goes by its id, unasked.
        const int nIndex = IndexOfPerson(m_lstPerson, lId);
        if (nIndex < 0)
            return;
        m_lstPerson.removeAt(nIndex);
        m_pModel->m_lstCheckedId.removeOne(lId);
    } else if (nKind == 0 || nKind == 2) {
        CAcsPerson fetched;
        fetched.lPersonId = lId;
        // An event whose person cannot be fetched is dropped without a message.
        if (Svc()->ACSPersonCtrl(ACS_PERSON_QUERY, fetched) != 0)
            return;
        // A person equal to one already listed changes nothing, and the table is left alone.
        if (m_lstPerson.contains(fetched))
            return;
        // An added person the list holds already (read since) is brought up to date, not
        // shown twice.
        const int nIndex = IndexOfPerson(m_lstPerson, lId);
        if (nIndex >= 0)
            m_lstPerson[nIndex] = fetched;
        else if (nKind == 0)
            m_lstPerson.append(fetched);
        else
            return;
    } else {
        return;
    }
    // Reached only when the list really changed.
    ShowChangedList();
}

void AccessCtrlPersonForm::ShowChangedList()
{
    QScrollBar* pScroll = ui->tableViewPerson->verticalScrollBar();
    const int nScroll = pScroll->value();
    // Every change an event makes clears the selection and the card table.
    m_pModel->SetPersons(m_lstPerson);
    SetSelectedId(-1);
    SelectPersonSlot(-1);
    pScroll->setValue(nScroll);
}

// ---- AcsPersonModelEx ----

AcsPersonModelEx::AcsPersonModelEx(QTableView* view, const QList<CAcsPerson>& persons, QObject* parent)
    : ModelEx(view, parent), m_pPersonView(view)
{
    // The check, header and swap hooks are set up once, here.
    SetPersonsQuietly(persons);
    InitHeader();
    // DirectConnection makes each swap that ModelEx reports happen at once, keeping m_lstPerson
    // and m_vecText aligned with the rows while ModelEx goes on.
    connect(this, &ModelEx::changePos, this, &AcsPersonModelEx::OnChangePos, Qt::DirectConnection);
}

void AcsPersonModelEx::InitHeader()
{
    m_lstHeader << QString(QChar(0x221A)) << tr("Name") << tr("Gender") << tr("ID Number") << tr("Phone Number")
                << tr("Company") << tr("Department") << tr("Remarks");
}

// With rows [A, B, C] and a new list [C, D, A]: A stays at row 0, B is skipped, C moves to row 1,
// the tail is cut to [A, C], and D is appended, giving [A, C, D].
void AcsPersonModelEx::SetPersonsQuietly(const QList<CAcsPerson>& persons)
{
    // A new list mostly repeats the last one (an event changes one person of thousands): persons
    // still there are updated where their rows stand, the others leave and new ones come last,
    // for the refresh to sort. Nothing unchanged is copied or converted again, and rows already
    // in order are not moved.
    QHash<qint64, int> hashNew;
    hashNew.reserve(persons.size());
    // Walking backwards lets the first occurrence of a repeated id win in the hash; a later
    // duplicate is never marked as taken and is appended as a row of its own.
    for (int i = persons.size() - 1; i >= 0; --i)
        hashNew.insert(persons.at(i).lPersonId, i);
    QVector<bool> vecTaken(persons.size(), false);
    int nKept = 0;
    for (int row = 0; row < m_lstPerson.size(); ++row) {
        const int nNew = hashNew.value(m_lstPerson.at(row).lPersonId, -1);
        if (nNew < 0 || vecTaken.at(nNew))
            continue;
        vecTaken[nNew] = true;
        // Persons and texts are swapped together so that each row keeps its own texts.
        if (nKept != row) {
            m_lstPerson.swapItemsAt(nKept, row);
            std::swap(m_vecText[nKept], m_vecText[row]);
        }
        const CAcsPerson& person = persons.at(nNew);
        // A person unchanged keeps the texts it already has.
        if (!(m_lstPerson.at(nKept) == person)) {
            m_lstPerson[nKept] = person;
            m_vecText[nKept] = DisplayTexts(person);
        }
        ++nKept;
    }
    // Rows from nKept on are persons the new list no longer holds.
    m_lstPerson.erase(m_lstPerson.begin() + nKept, m_lstPerson.end());
    m_vecText.resize(nKept);
    for (int i = 0; i < persons.size(); ++i) {
        if (!vecTaken.at(i)) {
            m_lstPerson.append(persons.at(i));
            m_vecText.append(DisplayTexts(persons.at(i)));
        }
    }
}

void AcsPersonModelEx::SetPersons(const QList<CAcsPerson>& persons)
{
    SetPersonsQuietly(persons);
    Refresh();
}

int AcsPersonModelEx::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : m_lstPerson.size();
}

int AcsPersonModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kPersonColumns;
}

QVariant AcsPersonModelEx::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lstPerson.size())
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        // The check column shows only its check state, never text.
        if (column == 0)
            return QString();
        return column < kPersonColumns ? QVariant(m_vecText.at(row).at(column - 1)) : QVariant();
    }
    // The id is given for every column; the view reads it both on a press and on a selection.
    if (role == Qt::UserRole)
        return QVariant::fromValue<qint64>(m_lstPerson.at(row).lPersonId);
    if (role == Qt::CheckStateRole && column == 0)
        return m_lstCheckedId.contains(m_lstPerson.at(row).lPersonId) ? Qt::Checked : Qt::Unchecked;
    return ModelEx::data(index, role);
}

bool AcsPersonModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    // Checked appends the row's id and Unchecked removes one occurrence; any other state and any
    // other role change nothing.
    if (role == Qt::CheckStateRole && index.column() == 0 && index.row() < m_lstPerson.size()) {
        const qint64 lId = m_lstPerson.at(index.row()).lPersonId;
        const int nState = value.toInt();
        if (nState == Qt::Unchecked) {
            m_lstCheckedId.removeOne(lId);
            NotifyCheckChanged(index);
        } else if (nState == Qt::Checked) {
            m_lstCheckedId.append(lId);
            NotifyCheckChanged(index);
        }
    }
    return true;
}

void AcsPersonModelEx::ApplyFilter(const QString& text)
{
    // Filter comes from ModelEx; what follows deals with the view and the checks.
    Filter(text);
    if (m_pPersonView == nullptr)
        return;
    m_pPersonView->clearSelection();
    if (auto* pView = qobject_cast<AcsPersonViewEx*>(m_pPersonView))
        pView->m_lSelectedId = -1;
    // Hidden rows lose their checks, so Delete and Edit never act on persons the operator cannot
    // see.
    for (int row = 0; row < m_lstPerson.size(); ++row) {
        if (m_pPersonView->isRowHidden(row))
            m_lstCheckedId.removeOne(m_lstPerson.at(row).lPersonId);
    }
}

// With 10 persons, 4 shown and none checked, a press checks those 4; since 4 is not 10, the next
// press checks the same 4 again, and only when all 10 are checked does a press clear them.
void AcsPersonModelEx::ToggleCheckAll()
{
    // Compared with the whole list, hidden rows included: under a filter every press checks
    // the shown rows, and only a list wholly checked is cleared.
    const int n = m_lstCheckedId.size();
    const int m = m_lstPerson.size();
    m_lstCheckedId.clear();
    if (n != m) {
        for (int row = 0; row < m; ++row) {
            if (m_pPersonView == nullptr || !m_pPersonView->isRowHidden(row))
                m_lstCheckedId.append(m_lstPerson.at(row).lPersonId);
        }
    }
    Refresh();
}

void AcsPersonModelEx::OnChangePos(int a, int b)
{
    // Positions out of range are ignored, so neither list is indexed past its end.
    if (a < 0 || b < 0 || a >= m_lstPerson.size() || b >= m_lstPerson.size())
        return;
    m_lstPerson.swapItemsAt(a, b);
    std::swap(m_vecText[a], m_vecText[b]);
}

// ---- AcsPersonViewEx ----

AcsPersonViewEx::AcsPersonViewEx(QWidget* parent) : TableViewEx(parent), m_lSelectedId(-1)
{
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void AcsPersonViewEx::mousePressEvent(QMouseEvent* event)
{
    // The base clears the current index of a press beside the rows.
    TableViewEx::mousePressEvent(event);
    // A press beside the rows or on the check column does not change which person's cards are
    // shown.
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid() || index.column() == 0)
        return;
    emit SelectPersonSignal(index.data(Qt::UserRole).toLongLong());
}

void AcsPersonViewEx::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    TableViewEx::selectionChanged(selected, deselected);
    const QModelIndexList lstIndex = selected.indexes();
    // Only newly selected indexes arrive here, so a change that only deselects gives -1.
    m_lSelectedId = lstIndex.isEmpty() ? -1 : lstIndex.first().data(Qt::UserRole).toLongLong();
}
