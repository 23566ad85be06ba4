#include "by_file_item.h"

#include "custom_center_check.h"
#include "txt_rc.h"

#include "CommonUtil.h"

#include <QFontMetrics>
#include <QHeaderView>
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
    pItem->setFlags(Qt::NoItemFlags);
    return pItem;
}

qint64 ByFileItem::ValueAt(const QTableWidget* pTable, int nRow, int nColumn)
{
    const auto* pItem = dynamic_cast<const ByFileItem*>(pTable->item(nRow, nColumn));
    return pItem != nullptr ? pItem->GetValue() : 0;
}

void ByFileItem::AddCheckCell(QTableWidget* pTable, int nRow)
{
    pTable->setCellWidget(nRow, 0, new CustomCenterCheck(pTable));
}

void ByFileItem::FillRecordRow(QTableWidget* pTable, int nRow, const CRecordBean& rec, const QString& strChnName)
{
    AddCheckCell(pTable, nRow);
    pTable->setItem(nRow, 1, MakeCell(strChnName, rec.lChnId));
    pTable->setItem(nRow, 2, MakeCell(TimeText(rec.lBeginTime), rec.lBeginTime));
    pTable->setItem(nRow, 3, MakeCell(TimeText(rec.lEndTime), rec.lEndTime));
    const int nLength = rec.lEndTime - rec.lBeginTime;
    pTable->setItem(nRow, 4, MakeCell(LengthText(nLength), nLength));
    pTable->setItem(nRow, 5, MakeCell(TxtRc::GetRecordTypeName(rec.enType), rec.enType));
}

void ByFileItem::FitColumns(QTableWidget* pTable)
{
    // The first rows stand for the rest: their times, lengths and types share one form.
    const int kRowsMeasured = 100;
    // room the view's cell margins and focus frame take around a text
    const int kCellSpare = 12;
    QHeaderView* pHeader = pTable->horizontalHeader();
    const QFontMetrics fm(pTable->font());
    const int nRows = qMin(pTable->rowCount(), kRowsMeasured);
    // Column 0 holds the check boxes under a bare mark and keeps its width.
    for (int i = 1; i < pTable->columnCount(); ++i) {
        int nWidth = pHeader->sectionSizeHint(i);
        for (int row = 0; row < nRows; ++row) {
            if (const QTableWidgetItem* pItem = pTable->item(row, i))
                nWidth = qMax(nWidth, fm.horizontalAdvance(pItem->text()) + kCellSpare);
            else if (const QWidget* pCell = pTable->cellWidget(row, i))
                nWidth = qMax(nWidth, pCell->sizeHint().width());
        }
        if (nWidth > pTable->columnWidth(i))
            pTable->setColumnWidth(i, nWidth);
    }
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
