#pragma once
// Which texts of a list do not fit their columns: a header, or a cell of the first rows, whose
// text is wider than its column leaves room for. An empty list means every date, time, length and
// name is shown whole. Sizes are judged under the client's own font and style sheet (ClientStyle).

#include "app_lifecycle.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

inline QStringList CutTexts(const QTableWidget* pTable, int nRows = 20)
{
    // the room a view keeps between a cell's edges and its text
    const int kMargins = 8;
    QStringList lstCut;
    const QFontMetrics fm(pTable->font());
    const QFontMetrics fmHeader(pTable->horizontalHeader()->font());
    for (int col = 0; col < pTable->columnCount(); ++col) {
        const int nWidth = pTable->columnWidth(col);
        if (const QTableWidgetItem* pHeader = pTable->horizontalHeaderItem(col)) {
            if (fmHeader.horizontalAdvance(pHeader->text()) + kMargins > nWidth)
                lstCut << QStringLiteral("header: %1").arg(pHeader->text());
        }
        for (int row = 0; row < qMin(nRows, pTable->rowCount()); ++row) {
            const QTableWidgetItem* pItem = pTable->item(row, col);
            if (pItem && fm.horizontalAdvance(pItem->text()) + kMargins > nWidth)
                lstCut << QStringLiteral("%1,%2: %3").arg(row).arg(col).arg(pItem->text());
        }
    }
    return lstCut;
}

// The width of all the columns together.
inline int ColumnsWidth(const QTableWidget* pTable)
{
    int nWidth = 0;
    for (int col = 0; col < pTable->columnCount(); ++col)
        nWidth += pTable->columnWidth(col);
    return nWidth;
}

// The client's font and style sheet for the life of the object: the font, paddings and borders
// the operator's windows are sized under.
class ClientStyle
{
public:
    ClientStyle() : m_oldFont(QApplication::font())
    {
        QApplication::setFont(AppLifecycle::FontForLanguage(QStringLiteral("Eng")));
        m_strSheet = AppLifecycle::ReadStyleSheet(QStringLiteral(TORVEL_STYLE_SHEET));
        qApp->setStyleSheet(m_strSheet);
    }
    bool Loaded() const { return !m_strSheet.isEmpty(); }
    ~ClientStyle()
    {
        qApp->setStyleSheet(QString());
        QApplication::setFont(m_oldFont);
    }
    ClientStyle(const ClientStyle&) = delete;
    ClientStyle& operator=(const ClientStyle&) = delete;

private:
    // the font the tests had before
    const QFont m_oldFont;
    QString m_strSheet;
};
