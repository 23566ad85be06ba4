#pragma once
// A table cell that carries a number beside its text: the download lists read channel ids,
// times, types and sources back from these values, never from the texts. The lists build their
// cells and their recording rows through the helpers here, so every list shows them alike.

#include "AvBeans.h"

#include <QTableWidgetItem>

class ByFileItem : public QTableWidgetItem
{
public:
    explicit ByFileItem(qint64 lValue);
    ~ByFileItem() override;

    qint64 GetValue() const;

    // A read-only centred cell with its text and number.
    static ByFileItem* MakeCell(const QString& strText, qint64 lValue);
    // The number of a cell of the table; 0 for a cell that is not a ByFileItem.
    static qint64 ValueAt(const QTableWidget* pTable, int nRow, int nColumn);
    // Puts a check box into column 0 of the row.
    static void AddCheckCell(QTableWidget* pTable, int nRow);
    // Fills an inserted row with one recording: the check box, then channel, start, end, length
    // and recording type in columns 1 to 5.
    static void FillRecordRow(QTableWidget* pTable, int nRow, const CRecordBean& rec, const QString& strChnName);
    // How a list's columns share its width: the free-text column takes what the others leave,
    // and a column of recording types is as wide as the longest type name, whichever rows the
    // list shows first (-1: none).
    static void SetUpColumns(QTableWidget* pTable, int nStretchColumn, int nTypeColumn);
    // The local date and time of a moment, and the text of a length in seconds.
    static QString TimeText(N_TIME_T t);
    static QString LengthText(int nSeconds);

private:
    // the number behind the text
    qint64 m_lValue;
};
