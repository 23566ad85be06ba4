/*
 * Serves the report rows from the tab's list, which it reads through a pointer. Each cell is one
 * stored UTF-8 string turned into text, and every cell is centred. Other roles go to ModelEx.
 * Writes report success without storing anything and sorting is ignored, so the table always shows
 * the list in the order the tab built it.
 */
#include "passenger_model_ex.h"

namespace {

// Must equal the number of header texts given in the constructor and the cases in CellText.
const int kColumns = 5;

} // namespace

CPassengerModelEx::CPassengerModelEx(QTableView* view, const QList<CPassengerInfo>* pRows, QObject* parent)
    : ModelEx(view, parent), m_pRows(pRows)
{
    m_lstHeader << tr("Channel Name") << tr("Statistics Time") << tr("People Entered") << tr("People Left")
                << tr("Result");
    SetCheckable(true);
}

CPassengerModelEx::~CPassengerModelEx() = default;

int CPassengerModelEx::rowCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent);
    // A null row pointer gives an empty table rather than a failure.
    return m_pRows ? m_pRows->size() : 0;
}

int CPassengerModelEx::columnCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent);
    return kColumns;
}

QString CPassengerModelEx::CellText(const CPassengerInfo& row, int nColumn)
{
    const std::string* pField = nullptr;
    // Columns 0 to 4 map to the five stored fields; any other column yields an empty string.
    switch (nColumn) {
    case 0:
        pField = &row.m_strChnName;
        break;
    case 1:
        pField = &row.m_strTime;
        break;
    case 2:
        pField = &row.m_strEnter;
        break;
    case 3:
        pField = &row.m_strLeave;
        break;
    case 4:
        pField = &row.m_strResult;
        break;
    default:
        return QString();
    }
    // The explicit length makes the conversion use exactly the stored bytes as UTF-8.
    return QString::fromUtf8(pField->data(), static_cast<int>(pField->size()));
}

QVariant CPassengerModelEx::data(const QModelIndex& index, int role) const
{
    // Rows past the list's current size yield nothing, so an index kept from before the list
    // shrank reads no element.
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.row() >= rowCount())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::DisplayRole) {
        if (index.column() >= kColumns)
            return QVariant();
        return CellText(m_pRows->at(index.row()), index.column());
    }
    // Every role not handled above, including any check state, is answered by ModelEx.
    return ModelEx::data(index, role);
}

bool CPassengerModelEx::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Q_UNUSED(value);
    Q_UNUSED(role);
    // Nothing is edited or checked here; the view's check handling must not fail on it.
    return index.isValid() && index.row() >= 0 && index.column() >= 0;
}

void CPassengerModelEx::sort(int column, Qt::SortOrder order)
{
    // The order is the grouping the tab chose (by channel or by time); a header only moves its
    // indicator.
    Q_UNUSED(column);
    Q_UNUSED(order);
}
