/*
 * Builds the cells of the download lists, each holding a number beside its text, and fits the list
 * columns through ColumnFitter. Readers get the numbers back through ValueAt.
 */
#include "by_file_item.h"

#include "column_fitter.h"
#include "txt_rc.h"

#include "CommonUtil.h"

#include <QTableWidget>

ByFileItem::ByFileItem(qint64 lValue) : QTableWidgetItem(QTableWidgetItem::Type), m_lValue(lValue) {}

ByFileItem::~ByFileItem() = default;

qint64 ByFileItem::GetValue() const
{
    return m_lValue;
}

ByFileItem* ByFileItem::MakeCell(const QString& strText, qint64 lValue)
{
    auto* pItem = new ByFileItem(lValue);
    pItem->setData(Qt::DisplayRole, strText);
    pItem->setData(Qt::TextAlignmentRole, int(Qt::AlignCenter));
    // With no flags, the cell can be neither selected nor edited.
    pItem->setFlags(Qt::NoItemFlags);
    return pItem;
}

qint64 ByFileItem::ValueAt(const QTableWidget* pTable, int nRow, int nColumn)
{
    // The check cell in column 0 is a plain QTableWidgetItem, so it reads as 0 here.
    const auto* pItem = dynamic_cast<const ByFileItem*>(pTable->item(nRow, nColumn));
    return pItem != nullptr ? pItem->GetValue() : 0;
}

void ByFileItem::AddCheckCell(QTableWidget* pTable, int nRow)
{
    // The check lives in the cell's item, not in a check-box widget: a week of 16 channels lists
    // about 10,000 files, and building (then deleting) a widget per row was most of a search's
    // time on the GUI thread.
    auto* pItem = new QTableWidgetItem;
    pItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    pItem->setCheckState(Qt::Unchecked);
    pTable->setItem(nRow, 0, pItem);
}

void ByFileItem::FillRecordRow(QTableWidget* pTable, int nRow, const CRecordBean& rec, const QString& strChnName)
{
    AddCheckCell(pTable, nRow);
    pTable->setItem(nRow, 1, MakeCell(strChnName, rec.lChnId));
    pTable->setItem(nRow, 2, MakeCell(TimeText(rec.lBeginTime), rec.lBeginTime));
    pTable->setItem(nRow, 3, MakeCell(TimeText(rec.lEndTime), rec.lEndTime));
    // The length is end minus start in seconds: a recording from 1000 to 1600 shows the text for
    // 600 and keeps 600 as its number.
    const int nLength = rec.lEndTime - rec.lBeginTime;
    pTable->setItem(nRow, 4, MakeCell(LengthText(nLength), nLength));
    pTable->setItem(nRow, 5, MakeCell(TxtRc::GetRecordTypeName(rec.enType), rec.enType));
}

void ByFileItem::SetUpColumns(QTableWidget* pTable, int nStretchColumn, int nTypeColumn)
{
    ColumnFitter* pFitter = ColumnFitter::Attach(pTable);
    pFitter->SetStretchColumn(nStretchColumn);
    if (nTypeColumn < 0)
        return;
    QString strLongest;
    // Tries every type from RECORD_TYPE_NORMAL through RECORD_TYPE_ALL and keeps the name that
    // needs the most width. On a tie the earlier name stays.
    for (int nType = RECORD_TYPE_NORMAL; nType <= RECORD_TYPE_ALL; ++nType) {
        const QString strName = TxtRc::GetRecordTypeName(nType);
        if (ColumnFitter::TextNeed(pTable, strName) > ColumnFitter::TextNeed(pTable, strLongest))
            strLongest = strName;
    }
    pFitter->SetTypicalText(nTypeColumn, strLongest);
}

QString ByFileItem::TimeText(N_TIME_T t)
{
    return QString::fromStdString(CCommonUtil::GetLocalTimeString(t));
}

QString ByFileItem::LengthText(int nSeconds)
{
    std::string str;
    CCommonUtil::SecCountToString2(nSeconds, str);
    return QString::fromStdString(str);
}
