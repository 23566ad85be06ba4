/*
 * Serves one page of members as table rows, and reads the page's list on every call, so the table
 * shows whatever that list holds when it is next read. The base class keeps the checks by the ids
 * that RowId gives. A swap reported through changePos reorders the list itself.
 */
#include "face_libmemebermodel.h"

#include "face_libform.h"

#include "RecognitionBeans.h"

FaceLibMemeberModel::FaceLibMemeberModel(QTableView* view, QList<CFaceInfo*>* pList, QObject* parent)
    : CheckedIdModel(view, parent), m_pMembers(pList)
{
    // The attribute columns are named by the page once it knows the attributes.
    m_lstHeader << QStringLiteral("√") << tr("Name") << tr("Gender") << tr("Date of Birth") << tr("Native Place")
                << tr("ID No.") << QString() << QString() << QString() << QString() << QString() << tr("Operation");
    // The connection is direct, so the page's list is swapped within the emit, before any later
    // read of the rows.
    connect(this, &ModelEx::changePos, this, &FaceLibMemeberModel::OnChangePos, Qt::DirectConnection);
}

int FaceLibMemeberModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_pMembers == nullptr ? 0 : m_pMembers->size();
}

int FaceLibMemeberModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

int FaceLibMemeberModel::RowId(int nRow) const
{
    // Narrows the member id to int for the base class's per-id checks; the UserRole value keeps
    // the full id.
    return static_cast<int>(m_pMembers->at(nRow)->m_lId);
}

QVariant FaceLibMemeberModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColCount)
        return QVariant();
    const CFaceInfo& member = *m_pMembers->at(index.row());
    switch (role) {
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::UserRole:
        return QVariant::fromValue<qlonglong>(member.m_lId);
    case Qt::DisplayRole:
        break;
    default:
        return CheckedIdModel::data(index, role);
    }
    switch (index.column()) {
    case ColName:
        return QString::fromStdString(member.m_strName);
    case ColGender:
        return FaceLibForm::GetGenderText(member.m_nGender != 0);
    case ColBirth:
        return QString::fromStdString(member.m_strBirth);
    case ColNativePlace:
        // Joins country, province and city with single spaces; an empty part leaves two spaces
        // together.
        return QStringLiteral("%1 %2 %3")
            .arg(QString::fromStdString(member.m_strCountry), QString::fromStdString(member.m_strProvince),
                 QString::fromStdString(member.m_strCity));
    case ColIdNo:
        return QString::fromStdString(member.m_strIdNo);
    case ColCheck:
    case ColOperation:
        return QString();
    default: {
        // A member without a value for the attribute shows an empty cell.
        const auto it = member.m_mapCustom.find(index.column() - ColFirstProperty + 1);
        if (it == member.m_mapCustom.end())
            return QVariant();
        return QString::fromStdString(it->second);
    }
    }
}

void FaceLibMemeberModel::CheckAll()
{
    ToggleAllChecks();
}

void FaceLibMemeberModel::OnChangePos(int a, int b)
{
    // A position past the end of the list leaves the list unchanged.
    if (m_pMembers != nullptr && a < m_pMembers->size() && b < m_pMembers->size())
        m_pMembers->swapItemsAt(a, b);
}
